// The builders of the periodic events, of the preliminary admission and of
// the exclusion: per builder a table of cases on small changes to the demo
// data, each a payroll value and what the event holds for it, and a code
// outside each table, which the builder lists (and so the lot is not signed)
// instead of writing.
#include "CasosConstrutor.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/ExportacaoNaoPeriodicos.h"
#include "export/builders/ExportacaoPeriodicos.h"

#include <functional>

using exporttest::Caso;
using exporttest::data;
using exporttest::executar;
using exporttest::sn;
using exporttest::valor;
using namespace esocial;

namespace {

// Builds the export row a case hands to the builder. Employer, environment and operation date are
// fixed, so a case states only what it varies: linha(1, 1) is an original monthly row of November
// 2018 for worker 1 of branch 1. In the cases below, apura 1 is a monthly and 2 an annual
// assessment, opera 0 is an original, 1 an alteration and 2 an exclusion, and recibo is the
// receipt of the event being altered or excluded.
rExportacao linha(int filial, int codigo, const QString& compe = QStringLiteral("201811"), int apura = 1, int opera = 0,
                  const QString& recibo = QString())
{
    rExportacao r;
    r.Empre = 1;
    r.Filia = filial;
    r.Codig = codigo;
    r.Compe = compe;
    r.Apura = apura;
    // A fixed date keeps the rows the same on whatever day the tests run.
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = opera;
    r.Recib = recibo;
    r.Ambie = 1;
    return r;
}

// This and the next four helpers reach straight into a collection by index, without looking at its
// count, so they need the builder to have written the event first. Cases whose row is expected to
// be listed pass nullptr as reader and never come here.
TEvtExclusao& evt3000(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S3000.Items(i).EvtExclusao(); }
TEvtRemun& evt1200(TQzeSocial& q) { return q.Eventos().Periodicos().S1200.Items(0).evtRemun(); }
TEvtPgtos& evt1210(TQzeSocial& q) { return q.Eventos().Periodicos().S1210.Items(0).evtPgtos(); }
TEvtAqProd& evt1250(TQzeSocial& q) { return q.Eventos().Periodicos().S1250.Items(0).EvtAqProd(); }
TEvtFechaEvPer& evt1299(TQzeSocial& q) { return q.Eventos().Periodicos().S1299.Items(0).EvtFechaEvPer(); }

// What an exclusion says: kind, receipt, worker's CPF and NIS, period.
QString exclusao(TQzeSocial& q)
{
    const TInfoExclusao& i = evt3000(q).InfoExclusao;
    // Every field is printed even when empty, so a value that must be absent is checked as well:
    // "nis= " shows that no NIS was written. The assessment indicator is printed too when there is
    // no period, which is why a termination ends in "per=/1".
    return QStringLiteral("%1 %2 cpf=%3 nis=%4 per=%5/%6")
        .arg(TipoEventoToStr(i.tpEvento), i.nrRecEvt, i.IdeTrabalhador.cpfTrab, i.IdeTrabalhador.nisTrab,
             i.IdeFolhaPagto.perApur, IndApuracaoToStr(i.IdeFolhaPagto.indApuracao));
}

// The dmDev items of a remuneration: "ideDmDev categ matricula grauExp" each.
QString remuneracoes(TQzeSocial& q)
{
    QStringList itens;
    const auto& dm = evt1200(q).dmDev;
    for (int i = 0; i < dm.Count(); ++i) {
        // Items() is called on a const reference; the cast lifts the const so that the item's
        // nested groups can be reached. Nothing is changed through it.
        auto& d = const_cast<s1200::TDMDevCollectionItem&>(dm.Items(i));
        // Only the first establishment and its first remuneration are read, so each dmDev gives
        // exactly one entry in the text.
        auto& r = d.infoPerApur().ideEstabLot.Items(0).remunPerApur.Items(0);
        itens << QStringLiteral("%1 %2 m=%3 g=%4")
                     .arg(d.ideDmDev.isEmpty() ? QStringLiteral("-") : QStringLiteral("dm"))
                     .arg(d.codCateg)
                     .arg(r.matricula)
                     .arg(r.infoAgNocivoInst() ? GrauExpToStr(r.infoAgNocivo().grauExp) : QStringLiteral("-"));
    }
    return itens.join(u'|');
}

}  // namespace

// The exclusion: the kind by the excluded event's table, the receipt, the
// worker and the payroll period as the kind asks.
TEST(BuilderPeriodicos, S3000Exclusions)
{
    // The receipt put in each row. It has to come back unchanged in nrRecEvt, so the expected
    // texts are built from the same constant.
    const QString R = QStringLiteral("1.2.0000000000000000001");
    // Of the two numbers in a case, the first is the event to build and the second the event whose
    // table the row comes from; here they differ, since S-3000 excludes rows of other tables. The
    // period depends on both kind and assessment: the row 201812 with apura 2 gives "2018/2" for
    // S-1200 but "2018-12/1" for S-1210. The last two cases expect no event, only the text that
    // lists the row.
    executar({
        {"A termination: worker with CPF and NIS, no period", {}, 3000, 2299, {linha(1, 3, "201811", 0, 2, R)},
         exclusao, "S-2299 " + R + " cpf=73615049225 nis=12904567315 per=/1"},
        {"A preliminary admission: the CPF without the NIS", {}, 3000, 2190, {linha(1, 3, "201811", 0, 2, R)},
         exclusao, "S-2190 " + R + " cpf=73615049225 nis= per=/1"},
        {"A monthly remuneration: the month", {}, 3000, 1200, {linha(1, 3, "201808", 1, 2, R)}, exclusao,
         "S-1200 " + R + " cpf=73615049225 nis=12904567315 per=2018-08/1"},
        {"A 13th-salary remuneration: the year", {}, 3000, 1200, {linha(1, 3, "201812", 2, 2, R)}, exclusao,
         "S-1200 " + R + " cpf=73615049225 nis=12904567315 per=2018/2"},
        {"Payments: always the month, no NIS", {}, 3000, 1210, {linha(1, 3, "201812", 2, 2, R)}, exclusao,
         "S-1210 " + R + " cpf=73615049225 nis= per=2018-12/1"},
        {"A rural acquisition: the month and no worker", {}, 3000, 1250, {linha(1, 0, "201811", 0, 2, R)}, exclusao,
         "S-1250 " + R + " cpf= nis= per=2018-11/1"},
        {"The employer of the row identifies the exclusion", {}, 3000, 2299, {linha(1, 3, "201811", 0, 2, R)},
         [](TQzeSocial& q) { return evt3000(q).IdeEmpregador.NrInsc + " " + TpAmbToStr(evt3000(q).IdeEvento.TpAmb); },
         "27865757000102 2"},
        {"A totalisation cannot be excluded by S-3000: the row is listed", {}, 3000, 1295,
         {linha(1, 0, "201811", 1, 2, R)}, nullptr, {},
         "[Linha: S-1295 da empresa 1, competência 201811, apuração 1]\r\n InfoExclusao.tpTipoEvento"},
        {"Nor a closing", {}, 3000, 1299, {linha(1, 0, "201812", 2, 2, R)}, nullptr, {},
         "[Linha: S-1299 da empresa 1, competência 201812, apuração 2]"},
    });
}

// S-2190: one event per row, in row order, each with its own worker.
TEST(BuilderPeriodicos, S2190PreliminaryAdmissions)
{
    // Worker code 1 appears in branch 1 and again in branch 2 and must give two different people,
    // so the case also fails if the worker is looked up by code without the branch.
    executar({
        {"Three rows, three workers in order", {}, 2190, 2190, {linha(1, 1), linha(1, 3), linha(2, 1)},
         [](TQzeSocial& q) {
             QStringList l;
             // Looping to the count rather than to three makes a missing or surplus event change
             // the text.
             for (int i = 0; i < q.NaoPeriodicos().S2190.Count(); ++i) {
                 const TInfoRegPrelim& p = q.NaoPeriodicos().S2190.Items(i).EvtAdmPrelim().InfoRegPrelim;
                 l << p.cpfTrab + " " + data(p.dtNascto) + " " + data(p.dtAdm);
             }
             return l.join(u'|');
         },
         "28419370622 1980-06-14 2012-04-02|73615049225 1985-11-30 2014-01-13|86230451735 1978-04-09 2014-06-02"},
    });
}

// S-1200: the period by the row's assessment, the rectification, the
// contract number and exposure degree by category, the simple-regime
// indicator only for an employer of that regime, the health plans grouped by
// operator, a dmDev per payslip.
TEST(BuilderPeriodicos, S1200Remuneration)
{
    // The receipt comes last, so an original ends in a blank: "1 2018-11 1 ". An alteration with
    // receipt 1.1.9 gives "1 2018-11 2 1.1.9".
    const auto periodo = [](TQzeSocial& q) {
        const TIdeEvento3& i = evt1200(q).ideEvento;
        return QStringLiteral("%1 %2 %3 %4")
            .arg(IndApuracaoToStr(i.IndApuracao), i.perApur, IndRetificacaoToStr(i.indRetif), i.NrRecibo);
    };
    // Writes each operator as its CNPJ followed by the dependants' type and amount in brackets, as
    // in "16381319000144[01:40.00]". What the holder pays for himself is not part of the text.
    // Only the first dmDev is read.
    const auto planos = [](TQzeSocial& q) {
        QStringList l;
        auto& remun = const_cast<s1200::TDMDevCollectionItem&>(evt1200(q).dmDev.Items(0))
                          .infoPerApur().ideEstabLot.Items(0).remunPerApur.Items(0);
        // A remuneration without the health group gives "-", which cannot be confused with an
        // operator that has no dependants, written "[]".
        if (!remun.infoSaudeColetInst())
            return QStringLiteral("-");
        const TDetOperCollection& ops = remun.infoSaudeColet().detOper;
        for (int i = 0; i < ops.Count(); ++i) {
            QStringList deps;
            for (int j = 0; j < ops.Items(i).detPlano.Count(); ++j)
                deps << TpDepToStr(ops.Items(i).detPlano.Items(j).tpDep) + ":" + valor(ops.Items(i).detPlano.Items(j).vlrPgDep);
            l << ops.Items(i).cnpjOper + "[" + deps.join(u',') + "]";
        }
        return l.join(u'|');
    };
    // A second operator paid for the worker's son only: its own detOper with that dependant.
    const QStringList doisOperadores = {
        "Insert Into TabFpBene (Codig_Bene, Descr_Bene, Nocgc_Bene, Rgans_Bene, Event_Bene) "
        "Values (2, 'ODONTO', '27865757000102', '412345', 400)",
        "Insert Into TabFpMben (Empre_Mben, Funci_Mben, Compe_Mben, Codig_Mben, Seque_Mben) Values (1, 1, '201811', 2, 1)",
        "Insert Into TabFpCben (Empre_Cben, Funci_Cben, Compe_Cben, Codig_Cben, Seque_Cben, Titul_Cben, Vlfun_Cben) "
        "Values (1, 1, '201811', 2, 1, 2, 30)",
    };
    // The changes in a case's second field are what separates it from the demo data. The 30
    // inserted for dependant 2 under the second operator becomes "27865757000102[03:30.00]", and
    // the wife's 40.00 must stay under the first. The inserted payslip with item 2 gives a second
    // dmDev entry equal to the first, as both belong to the same worker and contract. Assessment 3
    // maps to no period indicator, so that row is listed under IdeEvento.tpIndApuracao.
    executar({
        {"A monthly row: the month, an original", {}, 1200, 1200, {linha(1, 1)}, periodo, "1 2018-11 1 "},
        {"A 13th-salary row: the year", {}, 1200, 1200, {linha(1, 1, "201811", 2)}, periodo, "2 2018 1 "},
        {"An alteration with its receipt: a rectification", {}, 1200, 1200, {linha(1, 1, "201811", 1, 1, "1.1.9")},
         periodo, "1 2018-11 2 1.1.9"},
        {"Another assessment has no period: listed", {}, 1200, 1200, {linha(1, 1, "201811", 3)}, nullptr, {},
         "[Funcionário: 1/1, competência 201811]\r\n IdeEvento.tpIndApuracao"},
        {"The worker from the payslips", {}, 1200, 1200, {linha(1, 3)},
         [](TQzeSocial& q) { return evt1200(q).ideTrabalhador.cpfTrab + " " + evt1200(q).ideTrabalhador.nisTrab; },
         "73615049225 12904567315"},
        {"Category 101: contract number and exposure degree", {}, 1200, 1200, {linha(1, 3)}, remuneracoes,
         "dm 101 m=0001.000003 g=1"},
        {"Category 701: neither", {"Update TabFpFun3 Set Categ_Fun3 = 701 Where Empre_Fun3 = 1 And Codig_Fun3 = 3"},
         1200, 1200, {linha(1, 3)}, remuneracoes, "dm 701 m= g=-"},
        {"Two payslips of the month: two dmDev in order",
         {"Insert Into TabFpFicc (Empre_Ficc, Funci_Ficc, Compe_Ficc, Tppgt_Ficc, Itemf_Ficc, Dtpgt_Ficc, Local_Ficc, "
          "Custo_Ficc, Salar_Ficc) Values (1, 3, '201811', '01', 2, Date '2018-11-15', 1, '01.001', 2750)",
          "Insert Into TabFpFici (Empre_Fici, Funci_Fici, Compe_Fici, Tppgt_Fici, Itemf_Fici, Event_Fici, Refer_Fici, "
          "Valor_Fici) Values (1, 3, '201811', '01', 2, 1, 10, 900)"},
         1200, 1200, {linha(1, 3)}, remuneracoes, "dm 101 m=0001.000003 g=1|dm 101 m=0001.000003 g=1"},
        {"An employer outside the simple regime: no indicator", {}, 1200, 1200, {linha(1, 3)},
         [](TQzeSocial& q) {
             auto& r = const_cast<s1200::TDMDevCollectionItem&>(evt1200(q).dmDev.Items(0))
                           .infoPerApur().ideEstabLot.Items(0).remunPerApur.Items(0);
             // The absent indicator is itself a value, "0", so the case compares it like any
             // other.
             return IndSimplesToStr(r.indSimples);
         },
         "0"},
        {"An employer of the simple regime with payslips that carry no indicator: listed",
         {"Update TabGrEmp2 Set Cltri_Emp2 = 3 Where Codig_Emp2 = 1"}, 1200, 1200, {linha(1, 3)}, nullptr, {},
         "RemunPerApur.tpIndSimples"},
        {"The health plan of the holder and his wife", {}, 1200, 1200, {linha(1, 1)}, planos,
         "16381319000144[01:40.00]"},
        {"Two operators, the second with the son only", doisOperadores, 1200, 1200, {linha(1, 1)}, planos,
         "16381319000144[01:40.00]|27865757000102[03:30.00]"},
        {"A dependant type outside the table: listed",
         {"Update TabFpDepe Set Tesoc_Depe = 5 Where Empre_Depe = 1 And Funci_Depe = 1 And Itemd_Depe = 1"}, 1200, 1200,
         {linha(1, 1)}, nullptr, {}, "DetPlano.tpTpDep"},
    });
}

namespace {

// The payments of an S-1210: per InfoPgto its type and residence, then its
// details ("fl" period/total/receipt/partial items/total items with alimony,
// "fer" category/contract/items, "ant" incidences).
QString pagamentos(TQzeSocial& q)
{
    QStringList l;
    s1210::TInfoPgtoCollection& infos = evt1210(q).IdeBenef.InfoPgto;
    for (int i = 0; i < infos.Count(); ++i) {
        s1210::TInfoPgtoItem& p = const_cast<s1210::TInfoPgtoItem&>(infos.Items(i));
        QString t = QStringLiteral("%1 %2 %3").arg(data(p.DtPgto), TpPgtoToStr(p.TpPgto), sn(p.IndResBr));
        // The payroll and vacation details are optional blocks, each tested before it is read. A
        // payment with neither gives just its date, type and residence.
        if (p.detPgtoFlInst())
            for (int j = 0; j < p.detPgtoFl().Count(); ++j) {
                auto& f = const_cast<s1210::TdetPgtoFlItem&>(p.detPgtoFl().Items(j));
                // Alimony is summed over all fully paid rubrics of the detail, not kept per
                // rubric: one rubric shared by three beneficiaries gives "tot=1 pen=3".
                int pensoes = 0;
                if (f.retPagtoToInst())
                    for (int k = 0; k < f.retPagtoTot().Count(); ++k) {
                        auto& r = const_cast<s1210::TRubricasComPensaoItem&>(f.retPagtoTot().Items(k));
                        pensoes += r.pensaoAlimInst() ? r.penAlim().Count() : 0;
                    }
                // The three texts are filled in one call and the counts one at a time, each taking
                // the lowest marker left, so the order of the calls must follow the numbering. An
                // empty period leaves a gap after the bracket, as in "fl[ S rec=...", which is how
                // a termination payment is recognised.
                t += QStringLiteral(" fl[%1 %2 rec=%3 parc=%4 tot=%5 pen=%6]")
                         .arg(f.perRef, sn(f.indPagtoTt), f.nrRecArq)
                         .arg(f.infoPgtoFlInst() ? f.infoPgtoParc().Count() : 0)
                         .arg(f.retPagtoToInst() ? f.retPagtoTot().Count() : 0)
                         .arg(pensoes);
            }
        if (p.detPgtoFerInst())
            for (int j = 0; j < p.detPgtoFer().Count(); ++j) {
                const auto& f = p.detPgtoFer().Items(j);
                // Shows the contract number even when empty, so the director's case differs from
                // the ordinary vacation only in "721 m=" against "101 m=0001.000002".
                t += QStringLiteral(" fer[%1 m=%2 %3 %4d itens=%5]")
                         .arg(f.codCateg)
                         .arg(f.matricula, data(f.dtIniGoz))
                         .arg(f.qtDias)
                         .arg(f.detRubrFer.Count());
            }
        l << t;
    }
    return l.join(u'|');
}

}  // namespace

// S-1210: a payment per payment record with its details by block name; the
// period referred to only for payroll payments, the termination's receipt for
// a termination payment, the contract number by category.
TEST(BuilderPeriodicos, S1210Payments)
{
    // A finished termination of 1/4 in the user's environment.
    const QStringList rescisao = {
        "Insert Into TabFp2299 (Empre_2299, Filia_2299, Codig_2299, CpRes_2299, TpRes_2299, Compe_2299, Dtope_2299, "
        "Opera_2299, Ambie_2299, Seque_2299, Statu_2299, Recib_2299) "
        "Values (1, 1, 4, '201811', 0, '201811', Date '2018-11-29', 0, 1, 0, 4, '1.1.0000000000000002299')"};
    // Salary and 13th salary paid on one date form a single payment with two "fl" details, told
    // apart by their periods 2018-11 and 2018. A vacation has its own payment, dated 2018-11-29,
    // ahead of the salary's of 2018-11-30. The termination case needs the inserted TabFp2299 row,
    // because the receipt expected in "rec=" is the one stored there.
    executar({
        {"The month, the beneficiary", {}, 1210, 1210, {linha(1, 1)},
         [](TQzeSocial& q) {
             return IndApuracaoToStr(evt1210(q).IdeEvento.IndApuracao) + " " + evt1210(q).IdeEvento.perApur + " " +
                    evt1210(q).IdeBenef.CpfBenef;
         },
         "1 2018-11 28419370622"},
        // The month's salary and the 13th salary paid together, each rubric paid in full.
        {"A salary payment", {}, 1210, 1210, {linha(1, 1)}, pagamentos,
         "2018-11-30 1 S fl[2018-11 S rec= parc=0 tot=1 pen=0] fl[2018 S rec= parc=0 tot=0 pen=0]"},
        {"A vacation paid before it starts", {}, 1210, 1210, {linha(1, 2)}, pagamentos,
         "2018-11-29 7 S fer[101 m=0001.000002 2018-12-01 30d itens=1]|2018-11-30 1 S fl[2018-11 S rec= parc=0 tot=0 pen=0]"},
        {"A termination payment: no period, the termination's receipt", rescisao, 1210, 1210, {linha(1, 4)},
         pagamentos, "2018-11-29 2 S fl[ S rec=1.1.0000000000000002299 parc=0 tot=0 pen=0]"},
        {"Alimony shared by three: three shares on the paid rubric", {}, 1210, 1210, {linha(1, 3)}, pagamentos,
         "2018-11-30 1 S fl[2018-11 S rec= parc=0 tot=1 pen=3]"},
        {"A director's vacation carries no contract number",
         {"Update TabFpFun3 Set Categ_Fun3 = 721 Where Empre_Fun3 = 1 And Codig_Fun3 = 2"}, 1210, 1210,
         {linha(1, 2)}, pagamentos,
         "2018-11-29 7 S fer[721 m= 2018-12-01 30d itens=1]|2018-11-30 1 S fl[2018-11 S rec= parc=0 tot=0 pen=0]"},
    });
}

// S-1250: per acquisition indicator its producers and invoices, the amounts
// unchanged; an indicator outside the table is listed.
TEST(BuilderPeriodicos, S1250RuralAcquisition)
{
    // The first entry is the acquiring establishment, and one entry per acquisition indicator
    // follows with its producers appended, so the text shows which producer belongs to which
    // indicator.
    const auto compras = [](TQzeSocial& q) {
        const TIdeEstabAdquir& a = evt1250(q).InfoAquisProd.IdeEstabAdquir;
        QStringList l{TpInscToStr(a.tpInscAdq) + ":" + a.nrInscAdq};
        for (int i = 0; i < a.TpAquis.Count(); ++i) {
            const TTpAquisItem& t = a.TpAquis.Items(i);
            QString s = IdAquisToStr(t.indAquis) + " " + valor(t.vlrTotAquis);
            for (int j = 0; j < t.IdeProdutor.Count(); ++j) {
                const TIdeProdutorItem& p = t.IdeProdutor.Items(j);
                // The three deductions are printed even when zero, so an amount wrongly filled
                // would show. The invoice count proves that the cancelled invoice is left out:
                // with one valid invoice, "nfs=1" goes with 2350.00 both as the indicator's total
                // and as the producer's gross value.
                s += QStringLiteral(" %1:%2 %3 %4 %5 %6 nfs=%7 proc=%8")
                         .arg(TpInscToStr(p.tpInscProd), p.nrInscProd, valor(p.vlrBruto), valor(p.vrCPDescPR),
                              valor(p.vrRatDescPR), valor(p.vrSenarDesc))
                         .arg(p.Nfs.Count())
                         .arg(p.InfoProcJud.Count());
            }
            l << s;
        }
        return l.join(u'|');
    };
    // The rows carry code 0, since an acquisition belongs to the establishment and not to a
    // worker.
    executar({
        {"The farmer's invoice of the month (the cancelled one left out)", {}, 1250, 1250, {linha(1, 0)}, compras,
         "1:27865757000102|1 2350.00 2:52998224725 2350.00 0.00 0.00 0.00 nfs=1 proc=0"},
        {"The period is the month, an original", {}, 1250, 1250, {linha(1, 0)},
         [](TQzeSocial& q) {
             return IndApuracaoToStr(evt1250(q).IdeEvento.IndApuracao) + " " + evt1250(q).IdeEvento.perApur + " " +
                    IndRetificacaoToStr(evt1250(q).IdeEvento.indRetif);
         },
         "1 2018-11 1"},
    });
}

// S-1299: the period, the answers of the closing, the competence without
// movement only when given; S-1298 and S-1295 their period.
TEST(BuilderPeriodicos, S1299ClosingS1298ReopeningS1295Totalisation)
{
    const auto fechamento = [](TQzeSocial& q) {
        const TInfoFech& f = evt1299(q).InfoFech;
        // The six answers stand together without separators, in the order of the arguments:
        // "SNNNNN" means remuneration yes, the rest no. QString::arg takes at most nine texts in
        // one call, so the tenth, the name of the person responsible, needs a call of its own.
        return QStringLiteral("%1 %2 %3%4%5%6%7%8 %9 %10")
            .arg(IndApuracaoToStr(evt1299(q).IdeEvento.IndApuracao), evt1299(q).IdeEvento.perApur, sn(f.evtRemun),
                 sn(f.evtPgtos), sn(f.evtAqProd), sn(f.evtComProd), sn(f.evtContratAvNP), sn(f.evtInfoComplPer),
                 f.compSemMovto.isEmpty() ? QStringLiteral("-") : f.compSemMovto)
            .arg(evt1299(q).IdeRespInf.nmResp);
    };
    // A finished remuneration of August 2018.
    const QStringList remuneracao = {
        "Insert Into TabFp1200 (Empre_1200, Filia_1200, Codig_1200, Compe_1200, Apura_1200, Dtope_1200, Opera_1200, "
        "Ambie_1200, Seque_1200, Statu_1200, Recib_1200) "
        "Values (1, 1, 1, '201808', 1, Date '2018-09-05', 0, 1, 0, 4, '1.1.0000000000000001200')"};
    // These rows have branch and code 0, as they concern the whole employer. The inserted
    // remuneration is of August 2018, so closing 201808 answers S for it and names no competence
    // without movement, while 201811 finds nothing and names itself. In the annual case the period
    // is the year, "2018", but the competence without movement keeps its month, "2018-12".
    executar({
        {"August 2018 with only the remuneration sent", remuneracao, 1299, 1299,
         {linha(0, 0, "201808", 1)}, fechamento, "1 2018-08 SNNNNN - ANA PAULA FERREIRA"},
        {"A month without any event: the competence without movement", {}, 1299, 1299, {linha(0, 0, "201811", 1)},
         fechamento, "1 2018-11 NNNNNN 2018-11 ANA PAULA FERREIRA"},
        {"The annual period", {}, 1299, 1299, {linha(0, 0, "201812", 2)}, fechamento,
         "2 2018 NNNNNN 2018-12 ANA PAULA FERREIRA"},
        {"A reopening of the annual period", {}, 1298, 1299, {linha(0, 0, "201812", 2)},
         [](TQzeSocial& q) {
             // The reopening is built from a row of the S-1299 table, yet the event lands in the
             // S1298 collection, so it is read there and not through evt1299.
             const TIdeEvento4& i = q.Eventos().Periodicos().S1298.Items(0).EvtReabreEvPer().IdeEvento;
             return IndApuracaoToStr(i.IndApuracao) + " " + i.perApur;
         },
         "2 2018"},
        {"A totalisation: the month and the contact", {}, 1295, 1295, {linha(0, 0, "201811", 1)},
         [](TQzeSocial& q) {
             const TEvtTotConting& e = q.Eventos().Periodicos().S1295.Items(0).evtTotConting();
             return e.IdeEvento.perApur + " " + e.IdeRespInf.cpfResp + " " + e.IdeRespInf.telefone;
         },
         "2018-11 19057364875 3133765500"},
        {"A closing of another assessment: listed", {}, 1299, 1299, {linha(0, 0, "201811", 0)}, nullptr, {},
         "[Linha: empresa 1, competência 201811]\r\n IdeEvento.tpIndApuracao"},
    });
}
