/*
 * Writes the body of the S-1207 event. The beneficiary's group is closed before the statements
 * start, so the dmDev groups are its siblings and not its children, while the pay items are nested
 * inside their statement. Everything comes from ideBenef and dmDev, which must be filled before
 * generation.
 */
#include "esocial/events/periodicos/S1207.h"

using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

using namespace s1207;

void TEvtBenPrRP::GerarConteudo()
{
    Grupo(QStringLiteral("ideBenef"));
    Campo(tcStr, QStringLiteral("cpfBenef"), 11, 11, 1, ideBenef.cpfBenef);
    Grupo(QStringLiteral("/ideBenef"));
    GerarLista(dmDev, QStringLiteral("dmDev"), 99, QStringLiteral("Lista de Demonstrativos"),
               [this](const TDMDevCollectionItem& dm) {
                   Campo(tcInt, QStringLiteral("tpBenef"), 2, 2, 1, dm.tpBenef);
                   Campo(tcStr, QStringLiteral("nrBenefic"), 3, 20, 1, dm.nrBenefic);
                   Campo(tcStr, QStringLiteral("ideDmDev"), 1, 30, 1, dm.ideDmDev);
                   // The limit is 99 at both levels, so one event has room for 99 times 99 = 9801
                   // pay items.
                   GerarLista(dm.itens, QStringLiteral("itens"), 99, QStringLiteral("Lista de Itens"),
                              [this](const TItensCollectionItem& item) {
                                  Campo(tcStr, QStringLiteral("codRubr"), 1, 30, 1, item.codRubr);
                                  Campo(tcStr, QStringLiteral("ideTabRubr"), 1, 8, 1, item.ideTabRubr);
                                  Campo(tcDe2, QStringLiteral("vrRubr"), 1, 14, 1, item.vrRubr);
                              });
               });
}

}  // namespace esocial
