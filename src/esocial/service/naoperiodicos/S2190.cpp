/*
 * Writes the S-2190 body: event and employer identification first, then one flat group with the
 * worker's three values. A tag with a leading slash closes its group.
 */
#include "esocial/service/naoperiodicos/S2190.h"

namespace esocial {

using namespace dfe;

void TEvtAdmPrelim::GerarCorpo()
{
    GerarIdeEvento(IdeEvento, true);
    GerarIdeEmpregador(IdeEmpregador);
    Grupo(QStringLiteral("infoRegPrelim"));
    Campo(tcStr, QStringLiteral("cpfTrab"), 11, 11, 1, InfoRegPrelim.cpfTrab);
    Campo(tcDat, QStringLiteral("dtNascto"), 10, 10, 1, InfoRegPrelim.dtNascto);
    Campo(tcDat, QStringLiteral("dtAdm"), 10, 10, 1, InfoRegPrelim.dtAdm);
    Grupo(QStringLiteral("/infoRegPrelim"));
}

}  // namespace esocial
