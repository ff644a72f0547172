/*
 * Writes the S-2205 body: identification groups, then alteracao, which encloses the change date
 * and the worker's data, here tagged dadosTrabalhador instead of trabalhador.
 */
#include "esocial/service/naoperiodicos/S2205.h"

namespace esocial {

void TEvtAltCadastral::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeTrabalhador(IdeTrabalhador);
    Grupo(QStringLiteral("alteracao"));
    Campo(dfe::tcDat, QStringLiteral("dtAlteracao"), 10, 10, 1, dtAlteracao);
    GerarTrabalhador(Trabalhador, QStringLiteral("dadosTrabalhador"), 0, 1);
    Grupo(QStringLiteral("/alteracao"));
}

}  // namespace esocial
