/*
 * Writes the body of the S-1210 event: one beneficiary, whose group stays open around the
 * dependants' deduction and the whole list of payments. GerarInfoPgto writes the fields common to
 * a payment and then hands each kind of detail that exists to its own method. Those methods share
 * the pay item writers, which take the tag as a parameter because the same item layout appears
 * under several group names. Optional parts are reached through the Existente accessors, so
 * generating the event does not create groups.
 */
#include "esocial/events/periodicos/S1210.h"

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

using namespace s1210;

namespace {

// Kinds of payment whose detail is a payroll payment.
bool pagamentoDeFolha(tpTpPgto tipo)
{
    // A tpPgtoRemun1202 payment counts as payroll just as a tpPgtoRemun1200 one does. A kind added
    // to the enum later is not payroll until it is listed here, and its detPgtoFl would then be
    // left out of the output.
    return tipo == tpPgtoRemun1200 || tipo == tpPgtoResc2299 || tipo == tpPgtoResc2399 || tipo == tpPgtoRemun1202;
}

}  // namespace

void TEvtPgtos::GerarConteudo()
{
    Grupo(QStringLiteral("ideBenef"));
    Campo(tcStr, QStringLiteral("cpfBenef"), 11, 11, 1, IdeBenef.CpfBenef);
    // The group depends on deps having been created, not on its amount: a deduction of zero is
    // still written once the getter has been called.
    if (const TDeps* deps = IdeBenef.depsExistente()) {
        Grupo(QStringLiteral("deps"));
        Campo(tcDe2, QStringLiteral("vrDedDep"), 1, 14, 1, deps->vrDedDep);
        Grupo(QStringLiteral("/deps"));
    }
    GerarLista(IdeBenef.InfoPgto, QStringLiteral("infoPgto"), 60, QStringLiteral("Lista de Informações de Pagamento"),
               [this](const TInfoPgtoItem& item) { GerarInfoPgto(item); });
    Grupo(QStringLiteral("/ideBenef"));
}

void TEvtPgtos::GerarInfoPgto(const TInfoPgtoItem& pInfoPgto)
{
    Campo(tcDat, QStringLiteral("dtPgto"), 10, 10, 1, pInfoPgto.DtPgto);
    Campo(tcStr, QStringLiteral("tpPgto"), 1, 2, 1, TpPgtoToStr(pInfoPgto.TpPgto));
    Campo(tcStr, QStringLiteral("indResBr"), 1, 1, 1, SimNaoToStr(pInfoPgto.IndResBr));
    // Only the payroll detail is tied to the kind of payment: a detPgtoFl filled for another kind
    // is skipped. The three details after it are written whenever they exist, whatever TpPgto
    // says, so the caller must fill just the ones that belong to the payment.
    if (pagamentoDeFolha(pInfoPgto.TpPgto))
        if (const TdetPgtoFlCollection* fl = pInfoPgto.detPgtoFlExistente())
            GerarDetPgtoFl(*fl);
    if (const TDetPgtoBenPr* benPr = pInfoPgto.detPgtoBenPrExistente())
        GerarDetPgtoBenPr(*benPr);
    if (const TDetPgtoFerCollection* fer = pInfoPgto.detPgtoFerExistente())
        GerarDetPgtoFer(*fer);
    if (const TDetPgtoAntCollection* ant = pInfoPgto.detPgtoAntExistente())
        GerarDetPgtoAnt(*ant);
    // Two conditions must hold: the beneficiary is marked as not resident in Brazil and the group
    // exists. IndResBr starts as tpSim, so filling IdePgtoExt without also setting tpNao writes
    // nothing.
    if (pInfoPgto.IndResBr == tpNao)
        if (const TPgtoExt* ext = pInfoPgto.IdePgtoExtExistente()) {
            Grupo(QStringLiteral("idePgtoExt"));
            GerarIdePais(ext->idePais);
            GerarEndExt(ext->endExt);
            Grupo(QStringLiteral("/idePgtoExt"));
        }
}

void TEvtPgtos::GerarDetPgtoFl(const TdetPgtoFlCollection& pLista)
{
    GerarLista(pLista, QStringLiteral("detPgtoFl"), 200, QStringLiteral("Lista de Detalhamento de Pagamentos"),
               [this](const TdetPgtoFlItem& item) {
                   // The reference period is optional here, while GerarDetPgtoBenPr requires it.
                   Campo(tcStr, QStringLiteral("perRef"), 7, 7, 0, item.perRef);
                   Campo(tcStr, QStringLiteral("ideDmDev"), 1, 30, 1, item.ideDmDev);
                   Campo(tcStr, QStringLiteral("indPgtoTt"), 1, 1, 1, SimNaoToStr(item.indPagtoTt));
                   Campo(tcDe2, QStringLiteral("vrLiq"), 1, 14, 1, item.vrLiq);
                   Campo(tcStr, QStringLiteral("nrRecArq"), 1, 40, 0, item.nrRecArq);
                   // These items may carry alimony, so they need GerarRubricasComPensao. The
                   // partial items below have no alimony and use the plain GerarRubricas.
                   if (const TRubricasComPensaoCollection* tot = item.retPagtoTotExistente())
                       GerarRubricasComPensao(*tot, QStringLiteral("retPgtoTot"));
                   // A partial payment's items carry the contract from layout 2.4.02 on.
                   if (const TRubricaCollection* parc = item.infoPgtoParcExistente())
                       GerarRubricas(*parc, QStringLiteral("infoPgtoParc"), 99, VersaoDF() == ve02_04_02);
               });
}

void TEvtPgtos::GerarDetPgtoBenPr(const TDetPgtoBenPr& pDetPgtoBenPr)
{
    // A payment holds at most one pension-plan detail, so the group is opened and closed by hand
    // instead of by GerarLista. Every field and item list has to be written before the closing
    // tag.
    Grupo(QStringLiteral("detPgtoBenPr"));
    Campo(tcStr, QStringLiteral("perRef"), 7, 7, 1, pDetPgtoBenPr.perRef);
    Campo(tcStr, QStringLiteral("ideDmDev"), 1, 30, 1, pDetPgtoBenPr.ideDmDev);
    Campo(tcStr, QStringLiteral("indPgtoTt"), 1, 1, 1, SimNaoToStr(pDetPgtoBenPr.indPgtoTt));
    Campo(tcDe2, QStringLiteral("vrLiq"), 1, 14, 1, pDetPgtoBenPr.vrLiq);
    if (const TRubricaCollection* tot = pDetPgtoBenPr.retPgtoTotExistente())
        GerarRubricas(*tot, QStringLiteral("retPgtoTot"), 99);
    if (const TRubricaCollection* parc = pDetPgtoBenPr.infoPgtoParcExistente())
        GerarRubricas(*parc, QStringLiteral("infoPgtoParc"), 99);
    Grupo(QStringLiteral("/detPgtoBenPr"));
}

void TEvtPgtos::GerarDetPgtoFer(const TDetPgtoFerCollection& pLista)
{
    GerarLista(pLista, QStringLiteral("detPgtoFer"), 5, QStringLiteral("Lista de Pagamentos de Férias"),
               [this](const TDetPgtoFerItem& item) {
                   Campo(tcInt, QStringLiteral("codCateg"), 1, 3, 1, item.codCateg);
                   // Required from layout 2.4.02 on: an empty one is written so that validation refuses it.
                   if (VersaoDF() == ve02_04_02)
                       Campo(tcStr, QStringLiteral("matricula"), 1, 30, 1, item.matricula);
                   Campo(tcDat, QStringLiteral("dtIniGoz"), 10, 10, 1, item.dtIniGoz);
                   Campo(tcInt, QStringLiteral("qtDias"), 1, 2, 1, item.qtDias);
                   Campo(tcDe2, QStringLiteral("vrLiq"), 1, 14, 1, item.vrLiq);
                   // No existence test is made here because detRubrFer is a plain member, unlike
                   // the retPagtoTot of a payroll payment.
                   GerarRubricasComPensao(item.detRubrFer, QStringLiteral("detRubrFer"));
               });
}

void TEvtPgtos::GerarDetPgtoAnt(const TDetPgtoAntCollection& pLista)
{
    GerarLista(pLista, QStringLiteral("detPgtoAnt"), 99, QStringLiteral("Lista de Pagamentos de Períodos Anteriores"),
               [this](const TDetPgtoAntItem& item) {
                   Campo(tcInt, QStringLiteral("codCateg"), 1, 3, 1, item.codCateg);
                   // One detail groups several taxable bases under a worker category. The inner
                   // lambda needs only its own item, as the category was already written by the
                   // outer one.
                   GerarLista(item.infoPgtoAnt, QStringLiteral("infoPgtoAnt"), 99,
                              QStringLiteral("Lista de infoPgtoAnt"), [this](const TInfoPgtoAntItem& ant) {
                                  Campo(tcStr, QStringLiteral("tpBcIRRF"), 2, 2, 1, CodIncIRRFToStr(ant.tpBcIRRF));
                                  Campo(tcDe2, QStringLiteral("vrBcIRRF"), 1, 14, 1, ant.vrBcIRRF);
                              });
               });
}

// Pay items with alimony (retPgtoTot of a payroll payment, detRubrFer): the
// layout gives them no contract.
void TEvtPgtos::GerarRubricasComPensao(const TRubricasComPensaoCollection& pLista, const QString& Tag)
{
    // The tag also completes the list's description: for detRubrFer it reads "Lista de
    // detRubrFer", so a message can tell which of the two groups is meant.
    GerarLista(pLista, Tag, 99, QStringLiteral("Lista de ") + Tag, [this](const TRubricasComPensaoItem& item) {
        // The false leaves the contract out of the item's fields. The alimony has to follow them,
        // inside the same item.
        CamposRubrica(item, false);
        if (const TPensaoAlimCollection* pensao = item.penAlimExistente())
            GerarPensaoAlim(*pensao, QStringLiteral("penAlim"));
    });
}

}  // namespace esocial
