/*
 * Writes up to three independent groups in a fixed order: substitution, port operators, concurrent
 * activities. Each is read through its Existente accessor, so a group nobody has touched is
 * skipped and writing creates none.
 */
#include "esocial/events/periodicos/S1280.h"

using dfe::tcDe2;
using dfe::tcDe4;
using dfe::tcStr;

namespace esocial {

void TEvtInfoComplPer::GerarConteudo()
{
    if (const TInfoSubstPatr* subst = InfoSubstPatrExistente()) {
        Grupo(QStringLiteral("infoSubstPatr"));
        Campo(tcStr, QStringLiteral("indSubstPatr"), 1, 1, 1, IndSubstPatrOpPortToStr(subst->indSubstPatr));
        Campo(tcDe2, QStringLiteral("percRedContrib"), 1, 5, 1, subst->percRedContrib);
        Grupo(QStringLiteral("/infoSubstPatr"));
    }
    if (const TInfoSubstPatrOpPortColecao* portos = InfoSubstPatrOpPortExistente())
        GerarLista(*portos, QStringLiteral("infoSubstPatrOpPort"), 9999, QStringLiteral("Lista de Operadores Portuários"),
                   [this](const TInfoSubstPatrOpPortItem& item) {
                       Campo(tcStr, QStringLiteral("cnpjOpPortuario"), 14, 14, 1, item.cnpjOpPortuario);
                   });
    if (const TInfoAtivConcom* concom = InfoAtivConcomExistente()) {
        Grupo(QStringLiteral("infoAtivConcom"));
        // The monthly factor goes out with four decimals and the one for the thirteenth salary
        // with two: 0.0833 would shrink to 0.08 if both used tcDe2.
        Campo(tcDe4, QStringLiteral("fatorMes"), 1, 6, 1, concom->fatorMes);
        Campo(tcDe2, QStringLiteral("fator13"), 1, 5, 1, concom->fator13);
        Grupo(QStringLiteral("/infoAtivConcom"));
    }
}

}  // namespace esocial
