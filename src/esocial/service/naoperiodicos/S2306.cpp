/*
 * Writes the event body as nested groups: Grupo with a name opens a group, and the same name with
 * a leading slash closes it. The calls run in the order the tags appear.
 */
#include "esocial/service/naoperiodicos/S2306.h"

namespace esocial {

void TEvtTSVAltContr::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeTrabSemVinculo(IdeTrabSemVinc);
    const s2306::TinfoTSVAlteracao& a = infoTSVAlteracao;
    const s2306::TinfoComplementares& c = a.infoComplementares;
    Grupo(QStringLiteral("infoTSVAlteracao"));
    Campo(dfe::tcDat, QStringLiteral("dtAlteracao"), 10, 10, 1, a.dtAlteracao);
    GerarNatAtividade(IdeTrabSemVinc.codCateg, a.natAtividade);
    const bool remuneracao = c.Remuneracao.VrSalFx > Currency();
    const bool estagiario = DataDefinida(c.infoEstagiario.dtPrevTerm);
    // The group needs a post code, pay above zero or an internship end date. With pay 0, no code
    // and no date it is left out rather than written empty.
    if (!c.cargoFuncao.codCargo.isEmpty() || remuneracao || estagiario) {
        Grupo(QStringLiteral("infoComplementares"));
        GerarCargoFuncao(c.cargoFuncao);
        if (remuneracao)
            GerarRemuneracaoSemVinculo(c.Remuneracao);
        if (estagiario)
            GerarInfoEstagiario(c.infoEstagiario);
        Grupo(QStringLiteral("/infoComplementares"));
    }
    Grupo(QStringLiteral("/infoTSVAlteracao"));
}

}  // namespace esocial
