/*
 * Writes the body of the union contribution event as a plain list of contribSind groups, one per
 * item.
 */
#include "esocial/events/periodicos/S1300.h"

using dfe::tcDe2;
using dfe::tcStr;

namespace esocial {

void TEvtContrSindPatr::GerarConteudo()
{
    GerarLista(ContribSind, QStringLiteral("contribSind"), 999, QStringLiteral("Lista de Contribuições Sindicais"),
               [this](const TContribSindItem& item) {
                   // Minimum and maximum are both 14, so the full CNPJ is expected, without
                   // punctuation.
                   Campo(tcStr, QStringLiteral("cnpjSindic"), 14, 14, 1, item.cnpjSindic);
                   Campo(tcStr, QStringLiteral("tpContribSind"), 1, 1, 1, TpContribSindToStr(item.tpContribSind));
                   Campo(tcDe2, QStringLiteral("vlrContribSind"), 1, 14, 1, item.vlrContribSind);
               });
}

}  // namespace esocial
