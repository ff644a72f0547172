#pragma once
// The family of the periodic events: ideEvento of a period (with the
// rectification part unless the event says otherwise), ideEmpregador, then
// the event's own content (GerarConteudo).
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"

namespace esocial {

class TeSocialEventoPeriodico : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento3 ideEvento;
    TIdeEmpregador ideEmpregador;

protected:
    QString InscricaoEmpregador() const override { return ideEmpregador.NrInsc; }
    void GerarCorpo() override
    {
        GerarIdeEvento3(ideEvento, ComRetificacao());
        GerarIdeEmpregador(ideEmpregador);
        GerarConteudo();
    }
    // Whether indRetif (and nrRecibo for a rectification) are written.
    virtual bool ComRetificacao() const { return true; }
    virtual void GerarConteudo() = 0;

    // The INI text of a periodic event: the event section, ideEvento (without
    // indRetif and nrRecibo unless ComRetificacao), ideEmpregador, then the
    // event's own sections (LerIniConteudo).
    void LerIni(const TLeitorIni& Ini) override;
    virtual void LerIniConteudo(const TLeitorIni& Ini) = 0;

    // The person responsible for the information, left out when nothing of
    // it is filled (the layout makes the group optional).
    void GerarIdeRespInfInformado(const TIdeRespInf& pIdeRespInf)
    {
        if (pIdeRespInf.nmResp.isEmpty() && pIdeRespInf.cpfResp.isEmpty() && pIdeRespInf.telefone.isEmpty() &&
            pIdeRespInf.email.isEmpty())
            return;
        GerarIdeRespInf(pIdeRespInf);
    }
};

}  // namespace esocial
