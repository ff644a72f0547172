/*
 * Writes the S-2200 body entirely through shared writers; their call order is the group order.
 */
#include "esocial/service/naoperiodicos/S2200.h"

namespace esocial {

void TEvtAdmissao::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarTrabalhador(Trabalhador, QStringLiteral("trabalhador"), 0, 2);
    GerarVinculo(Vinculo, 2);
}

}  // namespace esocial
