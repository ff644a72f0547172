/*
 * Writes the body of the dock worker event as a list of remunAvNP groups, one per establishment
 * and tax unit, with no group of its own around the list.
 */
#include "esocial/events/periodicos/S1270.h"

using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtContratAvNP::GerarConteudo()
{
    GerarLista(remunAvNp, QStringLiteral("remunAvNP"), 999, QStringLiteral("Lista de Remunerações"),
               [this](const TRemunAvNPItem& item) {
                   Campo(tcInt, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(item.tpInsc));
                   Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, item.nrInsc);
                   Campo(tcStr, QStringLiteral("codLotacao"), 1, 30, 1, item.codLotacao);
                   // Pairs a tag with a reference to the item's value. The row order is the tag
                   // order in the XML, so a new base must be inserted at its layout position.
                   const struct {
                       const char* tag;
                       const Currency& valor;
                   } bases[] = {{"vrBcCp00", item.vrBcCp00}, {"vrBcCp15", item.vrBcCp15}, {"vrBcCp20", item.vrBcCp20},
                                {"vrBcCp25", item.vrBcCp25}, {"vrBcCp13", item.vrBcCp13}, {"vrBcFgts", item.vrBcFgts},
                                {"vrDescCP", item.vrDescCP}};
                   for (const auto& b : bases)
                       Campo(tcDe2, QString::fromLatin1(b.tag), 1, 14, 1, b.valor);
               });
}

}  // namespace esocial
