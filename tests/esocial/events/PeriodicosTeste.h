/*
 * Builds sample payroll, payment, production and closing events of the eSocial layouts and lists
 * them in one table that tests can loop over. periodicosTeste gives the rows; a caller runs a
 * row's adicionar on an event tree, then hands the returned reference to the preencher of the same
 * row. Fillers write the header through cabecalho and the required fields first, and those with
 * optional content go on to it when completo is true. Small helpers such as rubrica, saude and
 * pensao fill the blocks that recur. The fillers keep no state between calls, and their values are
 * fixed, so the same calls on a fresh tree give the same data.
 */
#pragma once
// The periodic events as the tests fill them: one row per event kind with its
// root tag, a way to add one to an event tree, and a filling with the required
// fields only or with every group. Used by the event tests and by the lot
// test of the services.
#include "esocial/events/containers/Eventos.h"

#include <QDate>
#include <functional>
#include <vector>

namespace eventstest {

// The two functions of a row belong together: preencher casts the event to the concrete type that
// adicionar creates, so pairing functions from different rows is undefined behaviour, not a
// reported error.
struct PeriodicoTeste {
    // Points to a string literal in the table and is not owned, so it can be kept for the whole
    // run.
    const char* codigo;  // "S-1200"
    QString tag;         // root tag of the event
    // Appends a new event at each call, so two calls give two events of this kind. The tree has to
    // outlive the returned reference.
    std::function<esocial::TeSocialEvento&(esocial::TEventos&)> adicionar;
    // Fills the event: the required fields, or every group.
    std::function<void(esocial::TeSocialEvento&, bool completo)> preencher;
};

namespace periodicos {

// Year, month, day, in QDate's order. Swapped arguments still compile, and an impossible date such
// as month 13 makes an invalid QDate that is not checked here.
inline TDateTime data(int a, int m, int d) { return TDateTime::fromDate(QDate(a, m, d)); }
// Takes text so that an amount such as 189.59 does not first become a binary double. The decimal
// separator in the callers is a point.
inline Currency valor(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

const QString kCnpj = QStringLiteral("11222333000181");
// Stands for the other party: health operator, previous employer, buyer, union. Being different
// from kCnpj, it shows up in the output if the employer and the other party are swapped.
const QString kOutroCnpj = QStringLiteral("44555666000199");
const QString kCpf = QStringLiteral("12345678909");
const QString kProcJud = QStringLiteral("00012345620264030000");

// An unchecked downcast: E must be the real type of the event. The compiler only verifies that the
// two types are related, so each filler has to name the type its row in the table creates.
template <class E>
E& como(esocial::TeSocialEvento& e)
{
    return static_cast<E&>(e);
}

// The head of every periodic event of the tests: a month of 2026, restricted
// production, an employer inscribed by CNPJ.
template <class IdeEvento>
void cabecalho(IdeEvento& ide, esocial::TIdeEmpregador& emp)
{
    using namespace esocial;
    // The header type is a template parameter, so whatever type an event uses fits as long as it
    // has these five members with this spelling. Callers pass ideEvento or IdeEvento, depending on
    // the event.
    ide.IndApuracao = iapuMensal;
    ide.perApur = QStringLiteral("2026-01");
    ide.TpAmb = taProducaoRestrita;
    ide.ProcEmi = peAplicEmpregador;
    ide.VerProc = QStringLiteral("1.0");
    emp.TpInsc = tiCNPJ;
    emp.NrInsc = kCnpj;
}

// Also takes a TRubricasComPensaoItem, as s1210 does. It sets neither matricula nor the pensions,
// which are left to the caller.
inline void rubrica(esocial::TRubricaCollectionItem& r, bool completo)
{
    r.codRubr = QStringLiteral("R001");
    r.ideTabRubr = QStringLiteral("TAB1");
    r.vrRubr = valor("1500.00");
    if (!completo)
        return;
    // The numbers agree with the required part: 30.00 units at 50.00 make the 1500.00 of vrRubr.
    // The factor 1.50 is not part of that product, so change quantity, unit value and total
    // together.
    r.qtdRubr = valor("30.00");
    r.fatorRubr = valor("1.50");
    r.vrUnit = valor("50.00");
}

// Adds one operator with one dependant. The 200.00 of the holder and the 100.00 of the dependant
// are separate amounts, neither derived from the other.
inline void saude(esocial::TInfoSaudeColet& s)
{
    esocial::TDetOperCollectionItem& op = s.detOper.Add();
    op.cnpjOper = kOutroCnpj;
    op.regANS = QStringLiteral("123456");
    op.vrPgTit = valor("200.00");
    esocial::TDetPlanoCollectionItem& dep = op.detPlano.Add();
    dep.tpDep = esocial::tdConjuge;
    dep.cpfDep = QStringLiteral("98765432100");
    dep.nmDep = QStringLiteral("Maria da Silva");
    dep.dtNascto = data(1990, 5, 6);
    dep.vlrPgDep = valor("100.00");
}

inline void processoTrab(esocial::TProcJudTrabCollection& p)
{
    esocial::TProcJudTrabCollectionItem& i = p.Add();
    i.tpTrib = esocial::tptIRRF;
    i.nrProcJud = kProcJud;
    i.codSusp = 1;
}

inline void s1200(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    using namespace esocial::s1200;
    // The required part is one statement with one establishment, one remuneration and one item.
    // The references dm, estab and remun are kept past the early return, because the full part
    // adds to these same objects instead of creating new ones.
    TEvtRemun& e = como<TEvtRemun>(ev);
    cabecalho(e.ideEvento, e.ideEmpregador);
    e.ideTrabalhador.cpfTrab = kCpf;
    TDMDevCollectionItem& dm = e.dmDev.Add();
    dm.ideDmDev = QStringLiteral("DM01");
    dm.codCateg = 101;
    TIdeEstabLotCollectionItem& estab = dm.infoPerApur().ideEstabLot.Add();
    estab.tpInsc = tiCNPJ;
    estab.nrInsc = kCnpj;
    estab.codLotacao = QStringLiteral("LOT01");
    TRemunPer1200CollectionItem& remun = estab.remunPerApur.Add();
    rubrica(remun.itensRemun.Add(), completo);
    if (!completo)
        return;
    e.ideTrabalhador.nisTrab = QStringLiteral("12345678901");
    TInfoMV& mv = e.ideTrabalhador.infoMV();
    mv.indMV = imvDescontadaempregador;
    TRemunOutrEmprCollectionItem& outro = mv.remunOutrEmpr.Add();
    outro.tpInsc = tiCNPJ;
    outro.nrInsc = kOutroCnpj;
    outro.codCateg = 101;
    outro.vlrRemunOE = valor("800.00");
    TInfoComplem& complem = e.ideTrabalhador.infoComplem();
    complem.nmTrab = QStringLiteral("João da Silva");
    complem.dtNascto = data(1985, 2, 3);
    complem.codCBO = QStringLiteral("212405");
    complem.natAtividade = navUrbano;
    complem.qtdDiasTrab = 20;
    // Before a double colon the compiler looks only for namespaces and types, so this s1200 is the
    // namespace inside esocial and not the function being defined.
    s1200::TSucessaoVinc& suc = complem.sucessaoVinc();
    suc.cnpjEmpregAnt = kOutroCnpj;
    suc.matricAnt = QStringLiteral("MAT-ANT");
    suc.dtAdm = data(2020, 1, 2);
    suc.observacao = QStringLiteral("Sucessão de vínculo");
    processoTrab(e.ideTrabalhador.procJudTrab());
    e.ideTrabalhador.infoInterm().qtdDiasInterm = 12;
    estab.qtdDiasAv = 5;
    remun.matricula = QStringLiteral("MAT01");
    remun.indSimples = idsIntegralmente;
    saude(remun.infoSaudeColet());
    remun.infoAgNocivo().grauExp = ge2;
    remun.infoTrabInterm.Add().codConv = QStringLiteral("CONV01");
    // The earlier period hangs from the same statement as the current one. The agreement is of
    // 2025-10-01, takes effect on 2025-11-01 and refers to 2025-10, all before the reported month
    // 2026-01.
    TIdeADCCollectionItem& adc = dm.infoPerAnt().ideADC.Add();
    adc.dtAcConv = data(2025, 10, 1);
    adc.tpAcConv = tacConvencaoColTrab;
    adc.compAcConv = QStringLiteral("2025-10");
    adc.dtEfAcConv = data(2025, 11, 1);
    adc.dsc = QStringLiteral("Convenção coletiva 2025");
    adc.remunSuc = tpNao;
    TIdePeriodoCollectionItem& per = adc.idePeriodo.Add();
    per.perRef = QStringLiteral("2025-10");
    TIdeEstabLotCollectionItem& estabAnt = per.ideEstabLot.Add();
    estabAnt.tpInsc = tiCNPJ;
    estabAnt.nrInsc = kCnpj;
    estabAnt.codLotacao = QStringLiteral("LOT01");
    // The same item type serves current and earlier periods. The values differ on purpose of
    // comparison: ge3 against ge2, CONV02 against CONV01, another indSimples, so data written
    // under the wrong period can be noticed.
    TRemunPer1200CollectionItem& ant = estabAnt.remunPerAnt.Add();
    ant.matricula = QStringLiteral("MAT01");
    ant.indSimples = idsNaosubstituida;
    rubrica(ant.itensRemun.Add(), true);
    ant.infoAgNocivo().grauExp = ge3;
    ant.infoTrabInterm.Add().codConv = QStringLiteral("CONV02");
    // Repeats the occupation code of infoComplem but with navRural and 22 days instead of
    // navUrbano and 20, which keeps the two groups distinguishable.
    TInfoComplCont& cont = dm.infoComplCont();
    cont.codCBO = QStringLiteral("212405");
    cont.natAtividade = navRural;
    cont.qtdDiasTrab = 22;
}

inline void s1202(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    using namespace esocial::s1202;
    // Close to s1200, with two differences in shape: the category goes on the remuneration instead
    // of the statement, and the establishment has no codLotacao.
    TEvtRemunRPPS& e = como<TEvtRemunRPPS>(ev);
    cabecalho(e.ideEvento, e.ideEmpregador);
    e.ideTrabalhador.cpfTrab = kCpf;
    TDMDevCollectionItem& dm = e.dmDev.Add();
    dm.ideDmDev = QStringLiteral("DM01");
    TIdeEstabCollectionItem& estab = dm.infoPerApur().ideEstab.Add();
    estab.tpInsc = tiCNPJ;
    estab.nrInsc = kCnpj;
    TRemunPer1202CollectionItem& remun = estab.remunPerApur.Add();
    remun.codCateg = 301;
    rubrica(remun.itensRemun.Add(), completo);
    if (!completo)
        return;
    e.ideTrabalhador.nisTrab = QStringLiteral("12345678901");
    e.ideTrabalhador.qtdDepFP = 2;
    processoTrab(e.ideTrabalhador.procJudTrab());
    remun.matricula = QStringLiteral("MAT01");
    saude(remun.infoSaudeColet());
    // Here the earlier period rests on a law, not on a collective agreement: dated 2025-06-01, in
    // effect from 2025-07-01, and applied to the period 2025-07.
    TIdeADCCollectionItem& adc = dm.infoPerAnt().ideADC.Add();
    adc.DtLei = data(2025, 6, 1);
    adc.nrLei = QStringLiteral("1234/2025");
    adc.DtEf = data(2025, 7, 1);
    TIdePeriodoCollectionItem& per = adc.idePeriodo.Add();
    per.perRef = QStringLiteral("2025-07");
    TIdeEstabCollectionItem& estabAnt = per.ideEstab.Add();
    estabAnt.tpInsc = tiCNPJ;
    estabAnt.nrInsc = kCnpj;
    TRemunPer1202CollectionItem& ant = estabAnt.remunPerAnt.Add();
    ant.matricula = QStringLiteral("MAT01");
    ant.codCateg = 301;
    rubrica(ant.itensRemun.Add(), true);
}

// The CPF is a parameter so that several pensions on one item can be told apart; the other fields
// are the same at each call.
inline void pensao(esocial::TPensaoAlimCollection& p, const char* cpf)
{
    esocial::TPensaoAlimCollectionItem& i = p.Add();
    i.cpfBenef = QString::fromLatin1(cpf);
    i.dtNasctoBenef = data(2010, 4, 5);
    i.nmBenefic = QStringLiteral("Pedro da Silva");
    i.vlrPensao = valor("300.00");
}

inline void s1210(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    using namespace esocial::s1210;
    // The full filling holds four payments, and TpPgto has to match the detail group filled in
    // each: detPgtoFl for tpPgtoRemun1200, detPgtoBenPr for tpPgtoBenefPrev1207, detPgtoFer for
    // tpPgtoFerias and detPgtoAnt for tpPgtoCompAnt. The required filling stops after the first
    // payment, without a detail group. Each payment is finished before the next is added, so no
    // reference is used after its collection grows.
    TEvtPgtos& e = como<TEvtPgtos>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    e.IdeBenef.CpfBenef = kCpf;
    TInfoPgtoItem& fl = e.IdeBenef.InfoPgto.Add();
    fl.DtPgto = data(2026, 1, 5);
    fl.TpPgto = tpPgtoRemun1200;
    fl.IndResBr = tpSim;
    if (!completo)
        return;
    e.IdeBenef.deps().vrDedDep = valor("189.59");
    // Replaces the tpSim of the required part, to agree with the country and address abroad that
    // the full filling puts in IdePgtoExt.
    fl.IndResBr = tpNao;
    TdetPgtoFlItem& det = fl.detPgtoFl().Add();
    // The reference month is the one before the payment: December 2025, paid on 2026-01-05.
    det.perRef = QStringLiteral("2025-12");
    det.ideDmDev = QStringLiteral("DM01");
    det.indPagtoTt = tpSim;
    det.vrLiq = valor("1200.00");
    det.nrRecArq = QStringLiteral("1.2.0000000000000000001");
    TRubricasComPensaoItem& tot = det.retPagtoTot().Add();
    rubrica(tot, true);
    tot.matricula = QStringLiteral("MAT01");  // the layout has no place for it here
    // Two pensions on one item exercise the repetition. Both calls of penAlim must reach the same
    // collection for the two entries to end up together.
    pensao(tot.penAlim(), "98765432100");
    pensao(tot.penAlim(), "11144477735");
    TRubricaCollectionItem& parc = det.infoPgtoParc().Add();
    rubrica(parc, true);
    parc.matricula = QStringLiteral("MAT01");
    TPgtoExt& ext = fl.IdePgtoExt();
    ext.idePais.codPais = QStringLiteral("105");
    ext.idePais.indNIF = infBeneficiaNIF;
    ext.idePais.nifBenef = QStringLiteral("NIF123");
    ext.endExt.dscLograd = QStringLiteral("Rua Augusta");
    ext.endExt.nrLograd = QStringLiteral("10");
    ext.endExt.complem = QStringLiteral("Apto 2");
    ext.endExt.bairro = QStringLiteral("Baixa");
    ext.endExt.nmCid = QStringLiteral("Lisboa");
    ext.endExt.codPostal = QStringLiteral("1100");

    TInfoPgtoItem& benPr = e.IdeBenef.InfoPgto.Add();
    benPr.DtPgto = data(2026, 1, 6);
    benPr.TpPgto = tpPgtoBenefPrev1207;
    TDetPgtoBenPr& b = benPr.detPgtoBenPr();
    b.perRef = QStringLiteral("2026-01");
    b.ideDmDev = QStringLiteral("BEN01");
    b.indPgtoTt = tpNao;
    b.vrLiq = valor("900.00");
    // One item has the required fields only and the next has all of them, so both forms occur
    // within the same event.
    rubrica(b.retPgtoTot().Add(), false);
    rubrica(b.infoPgtoParc().Add(), true);

    TInfoPgtoItem& fer = e.IdeBenef.InfoPgto.Add();
    fer.DtPgto = data(2026, 1, 7);
    fer.TpPgto = tpPgtoFerias;
    TDetPgtoFerItem& f = fer.detPgtoFer().Add();
    f.codCateg = 101;
    f.matricula = QStringLiteral("MAT01");
    // With 30 days the leave runs from 2026-01-10 to 2026-02-08, and the payment of 2026-01-07
    // comes before its start.
    f.dtIniGoz = data(2026, 1, 10);
    f.qtDias = 30;
    f.vrLiq = valor("2000.00");
    TRubricasComPensaoItem& rf = f.detRubrFer.Add();
    rubrica(rf, true);
    pensao(rf.penAlim(), "98765432100");

    TInfoPgtoItem& ant = e.IdeBenef.InfoPgto.Add();
    ant.DtPgto = data(2026, 1, 8);
    ant.TpPgto = tpPgtoCompAnt;
    TDetPgtoAntItem& a = ant.detPgtoAnt().Add();
    a.codCateg = 101;
    TInfoPgtoAntItem& ia = a.infoPgtoAnt.Add();
    ia.tpBcIRRF = ciiNaoeBasedeCalculo;
    ia.vrBcIRRF = valor("500.00");
}

inline void s1250(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    TEvtAqProd& e = como<TEvtAqProd>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    TIdeEstabAdquir& estab = e.InfoAquisProd.IdeEstabAdquir;
    estab.tpInscAdq = tiCNPJ;
    estab.nrInscAdq = kCnpj;
    TTpAquisItem& aq = estab.TpAquis.Add();
    aq.indAquis = iaAquiProducaoProdutorRuralPessoaFisSegEspGeral;
    // The total equals the gross value of the single producer below. A second producer or another
    // amount means adjusting this total to keep the sample consistent.
    aq.vlrTotAquis = valor("10000.00");
    TIdeProdutorItem& prod = aq.IdeProdutor.Add();
    prod.tpInscProd = tiCPF;
    prod.nrInscProd = kCpf;
    prod.vlrBruto = valor("10000.00");
    prod.vrCPDescPR = valor("120.00");
    prod.vrRatDescPR = valor("10.00");
    prod.vrSenarDesc = valor("20.00");
    if (!completo)
        return;
    // The one invoice carries the whole purchase, so it repeats the producer's 10000.00 and the
    // deductions 120.00, 10.00 and 20.00.
    TNfsItem& nf = prod.Nfs.Add();
    nf.serie = QStringLiteral("1");
    nf.nrDocto = QStringLiteral("123");
    nf.dtEmisNF = data(2026, 1, 12);
    nf.vlrBruto = valor("10000.00");
    nf.vrCPDescPR = valor("120.00");
    nf.vrRatDescPR = valor("10.00");
    nf.vrSenarDesc = valor("20.00");
    TInfoProcJudItem& proc = prod.InfoProcJud.Add();
    proc.nrProcJud = kProcJud;
    proc.codSusp = 7;
    // The amounts 1.00, 2.00 and 3.00 are all different, so two swapped fields would change the
    // output.
    proc.vrCPNRet = valor("1.00");
    proc.vrRatNRet = valor("2.00");
    proc.vrSenarNRet = valor("3.00");
}

inline void respInf(esocial::TIdeRespInf& r)
{
    r.nmResp = QStringLiteral("Carla Souza");
    r.cpfResp = kCpf;
    r.telefone = QStringLiteral("1133334444");
    r.email = QStringLiteral("carla@example.com");
}

// The required form is the header alone; the person responsible is added only in the full form.
inline void s1295(esocial::TeSocialEvento& ev, bool completo)
{
    esocial::TEvtTotConting& e = como<esocial::TEvtTotConting>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    if (completo)
        respInf(e.IdeRespInf);
}

// The flag is unnamed because both fillings are the same here; the parameter stays so that the
// signature fits preencher.
inline void s1298(esocial::TeSocialEvento& ev, bool)
{
    esocial::TEvtReabreEvPer& e = como<esocial::TEvtReabreEvPer>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
}

inline void s1299(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    TEvtFechaEvPer& e = como<TEvtFechaEvPer>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    if (!completo)
        return;
    respInf(e.IdeRespInf);
    TInfoFech& f = e.InfoFech;
    // The assignment runs from right to left, giving tpNao to all six indicators.
    f.evtRemun = f.evtPgtos = f.evtAqProd = f.evtComProd = f.evtContratAvNP = f.evtInfoComplPer = tpNao;
    f.compSemMovto = QStringLiteral("2025-08");
}

inline void s1207(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    using namespace esocial::s1207;
    TEvtBenPrRP& e = como<TEvtBenPrRP>(ev);
    cabecalho(e.ideEvento, e.ideEmpregador);
    e.ideBenef.cpfBenef = kCpf;
    TDMDevCollectionItem& dm = e.dmDev.Add();
    dm.tpBenef = 1;
    dm.nrBenefic = QStringLiteral("BEN123");
    dm.ideDmDev = QStringLiteral("DM01");
    TItensCollectionItem& item = dm.itens.Add();
    item.codRubr = QStringLiteral("R001");
    item.ideTabRubr = QStringLiteral("TAB1");
    item.vrRubr = valor("3000.00");
    // The full form differs only in count: a second item copied from the first. As item refers
    // into the collection that Add extends, this relies on existing items staying in place when it
    // grows.
    if (completo)
        dm.itens.Add() = item;
}

inline void s1260(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    TEvtComProd& e = como<TEvtComProd>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    e.InfoComProd.IdeEstabel.nrInscEstabRural = QStringLiteral("123456789012");
    TTpComercItem& tipo = e.InfoComProd.IdeEstabel.TpComerc.Add();
    tipo.indComerc = icComProdPorProdRuralPFSegEspVendasPJOuIntermPF;
    tipo.vrTotCom = valor("5000.00");
    if (!completo)
        return;
    TIdeAdquirItem& adq = tipo.IdeAdquir.Add();
    adq.tpInsc = tiCNPJ;
    adq.nrInsc = kOutroCnpj;
    // One buyer takes the full 5000.00 of vrTotCom, and its invoice has the same gross value. The
    // 99.00 withheld is a value of its own, not the sum of the invoice deductions, which is 75.00.
    adq.vrComerc = valor("5000.00");
    adq.vrRetPR = valor("99.00");
    TNfsItem& nf = adq.nfs().Add();
    nf.serie = QStringLiteral("2");
    nf.nrDocto = QStringLiteral("456");
    nf.dtEmisNF = data(2026, 1, 14);
    nf.vlrBruto = valor("5000.00");
    nf.vrCPDescPR = valor("60.00");
    nf.vrRatDescPR = valor("5.00");
    nf.vrSenarDesc = valor("10.00");
    TInfoProcJudItem& proc = tipo.InfoProcJud.Add();
    proc.tpProc = tpJudicial;
    proc.nrProcJud = kProcJud;
    proc.codSusp = 3;
    proc.vrCPSusp = valor("4.00");
    proc.vrRatSusp = valor("5.00");
    proc.vrSenarSusp = valor("6.00");
}

inline void s1270(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    TEvtContratAvNP& e = como<TEvtContratAvNP>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    TRemunAvNPItem& r = e.remunAvNp.Add();
    r.tpInsc = tiCNPJ;
    r.nrInsc = kCnpj;
    r.codLotacao = QStringLiteral("LOT01");
    if (!completo)
        return;
    // Apart from this 100.00, the vrBcCp amounts repeat the number in the field's name, such as
    // 15.00 in vrBcCp15, so a value in the wrong field is easy to spot.
    r.vrBcCp00 = valor("100.00");
    r.vrBcCp15 = valor("15.00");
    r.vrBcCp20 = valor("20.00");
    r.vrBcCp25 = valor("25.00");
    r.vrBcCp13 = valor("13.00");
    r.vrBcFgts = valor("80.00");
    r.vrDescCP = valor("9.00");
}

inline void s1280(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    TEvtInfoComplPer& e = como<TEvtInfoComplPer>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    if (!completo)
        return;
    // The accessor is called once per field, so both calls must return the same group; a fresh one
    // each time would lose indSubstPatr. The same holds for InfoAtivConcom below.
    e.InfoSubstPatr().indSubstPatr = spParcialmenteSubstituida;
    e.InfoSubstPatr().percRedContrib = valor("12.50");
    e.InfoSubstPatrOpPort().Add().cnpjOpPortuario = kOutroCnpj;
    // The only value here with four decimals. A conversion that kept two would turn 0.1234 into
    // 0.12, which the other amounts could not reveal.
    e.InfoAtivConcom().fatorMes = valor("0.1234");
    e.InfoAtivConcom().fator13 = valor("0.75");
}

inline void s1300(esocial::TeSocialEvento& ev, bool completo)
{
    using namespace esocial;
    TEvtContrSindPatr& e = como<TEvtContrSindPatr>(ev);
    cabecalho(e.IdeEvento, e.IdeEmpregador);
    TContribSindItem& c = e.ContribSind.Add();
    c.cnpjSindic = kOutroCnpj;
    c.tpContribSind = csContribAssistencial;
    c.vlrContribSind = valor("45.00");
    // Copies the first contribution into a second one. The reference c must remain valid while its
    // own collection grows, as with the items in s1207.
    if (completo)
        e.ContribSind.Add() = c;
}

}  // namespace periodicos

// The periodic events in the order of their container.
inline const std::vector<PeriodicoTeste>& periodicosTeste()
{
    using namespace esocial;
    // Built once, at the first call, and then shared. Each row has to name the same event in its
    // tag, its lambda and its filler. The lambdas state their return type because a deduced one
    // would drop the reference and return a copy, leaving the event in the tree unfilled. A new
    // kind of event needs a filler above and a row here.
    static const std::vector<PeriodicoTeste> t{
        {"S-1200", "evtRemun", [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1200.Add().evtRemun(); },
         periodicos::s1200},
        {"S-1202", "evtRmnRPPS",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1202.Add().evtRmnRPPS(); }, periodicos::s1202},
        {"S-1207", "evtBenPrRP",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1207.Add().evtBenPrRP(); }, periodicos::s1207},
        {"S-1210", "evtPgtos", [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1210.Add().evtPgtos(); },
         periodicos::s1210},
        {"S-1250", "evtAqProd", [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1250.Add().EvtAqProd(); },
         periodicos::s1250},
        {"S-1260", "evtComProd",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1260.Add().EvtComProd(); }, periodicos::s1260},
        {"S-1270", "evtContratAvNP",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1270.Add().EvtContratAvNP(); },
         periodicos::s1270},
        {"S-1280", "evtInfoComplPer",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1280.Add().EvtInfoComplPer(); },
         periodicos::s1280},
        {"S-1295", "evtTotConting",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1295.Add().evtTotConting(); },
         periodicos::s1295},
        {"S-1298", "evtReabreEvPer",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1298.Add().EvtReabreEvPer(); },
         periodicos::s1298},
        {"S-1299", "evtFechaEvPer",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1299.Add().EvtFechaEvPer(); },
         periodicos::s1299},
        {"S-1300", "evtContrSindPatr",
         [](TEventos& e) -> TeSocialEvento& { return e.Periodicos().S1300.Add().EvtContrSindPatr(); },
         periodicos::s1300},
    };
    return t;
}

}  // namespace eventstest
