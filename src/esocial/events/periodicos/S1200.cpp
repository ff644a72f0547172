/*
 * Writes the body of the S-1200 event: the worker first, then the pay statements down to
 * establishment, contract and pay item. The base class walks the periods of a statement and the
 * contents of a contract, and calls back into lambdas given here for the parts that belong to this
 * event. Optional groups are fetched through their ...Existente() getters, which give a null
 * pointer for a missing group, so writing does not create any. The layout version decides where
 * the activity fields and infoTrabInterm go, and the tag remunPerApur or remunPerAnt travels down
 * the calls to tell the two kinds of period apart.
 */
#include "esocial/events/periodicos/S1200.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

using namespace s1200;

void TEvtRemun::GerarConteudo()
{
    GerarIdeTrabalhador();
    GerarDmDev();
}

void TEvtRemun::GerarIdeTrabalhador()
{
    // The group is opened and closed in this method because the optional groups below must be
    // nested inside ideTrabalhador, after the worker's own fields.
    Grupo(QStringLiteral("ideTrabalhador"));
    GerarIdeTrabalhador2(ideTrabalhador, false);
    if (const TInfoMV* mv = ideTrabalhador.infoMVExistente())
        GerarInfoMV(*mv);
    if (const TInfoComplem* complem = ideTrabalhador.infoComplemExistente())
        GerarInfoComplem(*complem);
    if (const TProcJudTrabCollection* proc = ideTrabalhador.procJudTrabExistente())
        GerarProcJudTrab(*proc, true);
    // Under another layout a filled infoInterm is silently left out.
    if (VersaoDF() == ve02_04_02)
        if (const TinfoInterm* interm = ideTrabalhador.infoIntermExistente()) {
            Grupo(QStringLiteral("infoInterm"));
            Campo(tcInt, QStringLiteral("qtdDiasInterm"), 1, 2, 1, interm->qtdDiasInterm);
            Grupo(QStringLiteral("/infoInterm"));
        }
    Grupo(QStringLiteral("/ideTrabalhador"));
}

void TEvtRemun::GerarInfoComplem(const TInfoComplem& pInfoComplem)
{
    Grupo(QStringLiteral("infoComplem"));
    Campo(tcStr, QStringLiteral("nmTrab"), 1, 70, 1, pInfoComplem.nmTrab);
    Campo(tcDat, QStringLiteral("dtNascto"), 10, 10, 1, pInfoComplem.dtNascto);
    // In layout 2.4.01 the activity fields describe the worker. Otherwise GerarDmDev writes them
    // per statement, inside infoComplCont.
    if (VersaoDF() == ve02_04_01)
        CamposAtividade(pInfoComplem.codCBO, pInfoComplem.natAtividade, pInfoComplem.qtdDiasTrab);
    if (const s1200::TSucessaoVinc* suc = pInfoComplem.sucessaoVincExistente()) {
        Grupo(QStringLiteral("sucessaoVinc"));
        Campo(tcStr, QStringLiteral("cnpjEmpregAnt"), 14, 14, 1, suc->cnpjEmpregAnt);
        Campo(tcStr, QStringLiteral("matricAnt"), 1, 30, 0, suc->matricAnt);
        Campo(tcDat, QStringLiteral("dtAdm"), 10, 10, 1, suc->dtAdm);
        Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, suc->observacao);
        Grupo(QStringLiteral("/sucessaoVinc"));
    }
    Grupo(QStringLiteral("/infoComplem"));
}

void TEvtRemun::CamposAtividade(const QString& codCBO, tpNatAtividade natAtividade, int qtdDiasTrab)
{
    Campo(tcStr, QStringLiteral("codCBO"), 1, 6, 1, codCBO);
    // navNaoInformar means "not informed", so the tag is dropped instead of being written with a
    // code for it.
    if (natAtividade != navNaoInformar)
        Campo(tcStr, QStringLiteral("natAtividade"), 1, 1, 0, NatAtividadeToStr(natAtividade));
    Campo(tcInt, QStringLiteral("qtdDiasTrab"), 1, 2, 0, qtdDiasTrab);
}

void TEvtRemun::GerarDmDev()
{
    GerarLista(dmDev, QStringLiteral("dmDev"), 99, QStringLiteral("Lista de Demonstrativos"),
               [this](const TDMDevCollectionItem& dm) {
                   Campo(tcStr, QStringLiteral("ideDmDev"), 1, 30, 1, dm.ideDmDev);
                   Campo(tcInt, QStringLiteral("codCateg"), 1, 3, 1, dm.codCateg);
                   // Allows up to 180 earlier periods per agreement. The first lambda takes holder
                   // as auto because it receives either a TInfoPerApur or a
                   // TIdePeriodoCollectionItem, unrelated types that both have an ideEstabLot
                   // member.
                   GerarPeriodosDmDev(
                       dm, 180,
                       [this](const auto& holder, const QString& remunTag) {
                           GerarEstabelecimentos(holder.ideEstabLot, remunTag);
                       },
                       [this](const TIdeADCCollectionItem& adc) {
                           Campo(tcDat, QStringLiteral("dtAcConv"), 10, 10, 0, adc.dtAcConv);
                           Campo(tcStr, QStringLiteral("tpAcConv"), 1, 1, 1, TpAcConvToStr(adc.tpAcConv));
                           Campo(tcStr, QStringLiteral("compAcConv"), 7, 7, 0, adc.compAcConv);
                           Campo(tcDat, QStringLiteral("dtEfAcConv"), 10, 10, 0, adc.dtEfAcConv);
                           Campo(tcStr, QStringLiteral("dsc"), 1, 255, 1, adc.dsc);
                           Campo(tcStr, QStringLiteral("remunSuc"), 1, 1, 1, SimNaoToStr(adc.remunSuc));
                       });
                   // infoTrabInterm belongs to the statement in 2.4.01 and to each contract in
                   // 2.4.02. The else branch covers every version other than 2.4.01, and there
                   // infoComplCont appears only if it was created.
                   if (VersaoDF() == ve02_04_01) {
                       GerarInfoTrabInterm(dm.infoTrabInterm);
                   } else if (const TInfoComplCont* cont = dm.infoComplContExistente()) {
                       Grupo(QStringLiteral("infoComplCont"));
                       CamposAtividade(cont->codCBO, cont->natAtividade, cont->qtdDiasTrab);
                       Grupo(QStringLiteral("/infoComplCont"));
                   }
               });
}

void TEvtRemun::GerarEstabelecimentos(const TIdeEstabLotCollection& pLista, const QString& RemunTag)
{
    // The tag doubles as the period flag, so callers must pass the value from TagRemunPerApur() or
    // TagRemunPerAnt().
    const bool periodoAtual = RemunTag == TagRemunPerApur();
    GerarLista(pLista, QStringLiteral("ideEstabLot"), 500,
               QStringLiteral("Lista de Identificação de Estabecimentos/Lotação"),
               [&](const TIdeEstabLotCollectionItem& estab) {
                   Campo(tcInt, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(estab.tpInsc));
                   Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, estab.nrInsc);
                   Campo(tcStr, QStringLiteral("codLotacao"), 1, 30, 1, estab.codLotacao);
                   if (periodoAtual)
                       Campo(tcInt, QStringLiteral("qtdDiasAv"), 1, 2, 0, estab.qtdDiasAv);
                   // An establishment holds both lists, but only the one matching the tag is
                   // written. The two lambdas fix positions: indSimples goes between matricula and
                   // the pay items, while the harmful agent and infoTrabInterm go last, after any
                   // health plan.
                   GerarRemunPer(
                       periodoAtual ? estab.remunPerApur : estab.remunPerAnt, RemunTag, 8,
                       [this](const TRemunPer1200CollectionItem& item) {
                           // The enum's numeric value is itself the code written, so reordering
                           // tpIndSimples would change the output.
                           if (item.indSimples != idsNenhum)
                               Campo(tcStr, QStringLiteral("indSimples"), 1, 1, 0,
                                     QString::number(static_cast<int>(item.indSimples)));
                       },
                       [this](const TRemunPer1200CollectionItem& item) {
                           if (const TInfoAgNocivo* agente = item.infoAgNocivoExistente())
                               GerarInfoAgNocivo(*agente);
                           if (VersaoDF() == ve02_04_02)
                               GerarInfoTrabInterm(item.infoTrabInterm);
                       });
               });
}

// Shared by both places where the list may appear; the callers check the version, not this method.
void TEvtRemun::GerarInfoTrabInterm(const TInfoTrabIntermCollection& pLista)
{
    GerarLista(pLista, QStringLiteral("infoTrabInterm"), 99, QStringLiteral("Lista de infoTrabInterm"),
               [this](const TInfoTrabIntermCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("codConv"), 1, 30, 1, item.codConv);
               });
}

}  // namespace esocial
