#pragma once
// The base of the worker events: the groups that several of them write the
// same way. The worker without bond is identified by ideTrabSemVinculo (change
// of contract and end of activity); post and function, pay and internship are
// shared by the start and the change of contract of a worker without bond;
// verbasResc with its statements is shared by the two terminations.
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"

namespace esocial {

class TEventoTrabalhador : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

protected:
    void GerarIdeTrabSemVinculo(const TideTrabSemVinc& pIde);
    void GerarCargoFuncao(const TcargoFuncao& pCargoFuncao);
    // Pay of a worker without bond: vrSalFx, undSalFixo, dscSalVar.
    void GerarRemuneracaoSemVinculo(const TRemuneracao& pRemuneracao);
    // instEnsino is always written inside infoEstagiario (the layout requires it);
    // ageIntegracao and supervisorEstagio when their key is set.
    void GerarInfoEstagiario(const TinfoEstagiario& pInfoEstagiario);
    // natAtividade only for a category that has one and a value to report.
    void GerarNatAtividade(int codCateg, tpNatAtividade natAtividade);

    // verbasResc: one dmDev per statement (ideDmDev, then what EscreverDmDev
    // writes), the lawsuits when the list exists, infoMV when it exists, then
    // what Fim writes.
    template <class Lista, class EscreverDmDev, class Fim>
    void GerarVerbasResc(const TVerbasResc& pVerbas, const Lista& dmDev, EscreverDmDev escreverDmDev, Fim fim)
    {
        Grupo(QStringLiteral("verbasResc"));
        GerarLista(dmDev, QStringLiteral("dmDev"), 50, QStringLiteral("Lista de Demonstrativos"),
                   [&](const auto& item) {
                       Campo(dfe::tcStr, QStringLiteral("ideDmDev"), 1, 30, 1, item.ideDmDev);
                       escreverDmDev(item);
                   });
        if (const TProcJudTrabCollection* proc = pVerbas.procJudTrabExistente())
            GerarProcJudTrab(*proc, true);
        if (const TInfoMV* mv = pVerbas.infoMVExistente())
            GerarInfoMV(*mv);
        fim();
        Grupo(QStringLiteral("/verbasResc"));
    }
};

}  // namespace esocial
