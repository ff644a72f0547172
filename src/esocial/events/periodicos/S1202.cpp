/*
 * Writes the body of the S-1202 event: the worker's group first, then one dmDev per pay statement.
 * Each statement goes through GerarPeriodosDmDev, which calls back for the establishments of a
 * period and for the law behind earlier periods. Both kinds of period end in
 * GerarEstabelecimentos, which tells them apart by the tag name it receives.
 */
#include "esocial/events/periodicos/S1202.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

using namespace s1202;

void TEvtRemunRPPS::GerarConteudo()
{
    Grupo(QStringLiteral("ideTrabalhador"));
    GerarIdeTrabalhador2(ideTrabalhador, false);
    Campo(tcInt, QStringLiteral("qtdDepFP"), 1, 2, 0, ideTrabalhador.qtdDepFP);
    // The Existente form gives a pointer that can be tested. The procJudTrab getter would create
    // the group merely by being read.
    if (const TProcJudTrabCollection* proc = ideTrabalhador.procJudTrabExistente())
        GerarProcJudTrab(*proc, true);
    Grupo(QStringLiteral("/ideTrabalhador"));

    GerarLista(dmDev, QStringLiteral("dmDev"), 99, QStringLiteral("Lista de Demonstrativos"),
               [this](const TDMDevCollectionItem& dm) {
                   Campo(tcStr, QStringLiteral("ideDmDev"), 1, 30, 1, dm.ideDmDev);
                   GerarPeriodosDmDev(
                       dm, 200,
                       [this](const auto& holder, const QString& remunTag) {
                           // The holder is generic because the current period and an earlier one
                           // are different types: both have an ideEstab member, but they share no
                           // base class.
                           GerarEstabelecimentos(holder.ideEstab, remunTag);
                       },
                       [this](const TIdeADCCollectionItem& adc) {
                           Campo(tcDat, QStringLiteral("dtLei"), 10, 10, 1, adc.DtLei);
                           Campo(tcStr, QStringLiteral("nrLei"), 1, 12, 1, adc.nrLei);
                           Campo(tcDat, QStringLiteral("dtEf"), 10, 10, 0, adc.DtEf);
                       });
               });
}

void TEvtRemunRPPS::GerarEstabelecimentos(const TIdeEstabCollection& pLista, const QString& RemunTag)
{
    // The tag selects the list as well as naming the group: TagRemunPerApur() leads to
    // remunPerApur, and any other tag leads to remunPerAnt.
    const bool periodoAtual = RemunTag == TagRemunPerApur();
    GerarLista(pLista, QStringLiteral("ideEstab"), 24, QStringLiteral("Lista de Identificação de Estabelecimentos"),
               [&](const TIdeEstabCollectionItem& estab) {
                   Campo(tcInt, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(estab.tpInsc));
                   Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, estab.nrInsc);
                   GerarRemunPer(
                       periodoAtual ? estab.remunPerApur : estab.remunPerAnt, RemunTag, 10,
                       [this](const TRemunPer1202CollectionItem& item) {
                           Campo(tcInt, QStringLiteral("codCateg"), 1, 3, 1, item.codCateg);
                       },
                       [](const TRemunPer1202CollectionItem&) {});
               });
}

}  // namespace esocial
