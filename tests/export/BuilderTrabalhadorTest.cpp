// The builders of the admission (S-2200), the registration change (S-2205)
// and the contract change (S-2206): per builder a table of cases on small
// changes to the demo data, each a payroll value and what the event holds for
// it; codes outside each table and rows that can no longer become an event,
// which the builder lists (so the lot is not signed) instead of writing; and
// the events of the demo workers, original and rectification, signed, valid
// against their official schemas and verified by xmlsec1.
#include "CasosConstrutor.h"
#include "LinhasTrabalhoTeste.h"
#include "MotorTeste.h"
#include "esocial/events/XmlTeste.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/ExportacaoTrabalhador.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/validation/ValidarEventosController.h"

#include <functional>

using exporttest::Base;
using exporttest::Caso;
using exporttest::ExportDb;
using exporttest::executar;
using namespace esocial;

namespace {

// Receipt number for rows that refer to an event already sent: rectifications (operation 1) and
// the exclusions built as event 3000 (operation 2). The tests compare it as plain text, so what
// matters is that the event repeats exactly the text given in the row.
const QString R = QStringLiteral("1.2.0000000000000000001");
// The demo drivers' licences lack their state, which the event requires.
const QString kUfCnh = QStringLiteral("Update TabFpFun3 Set Ufcnh_Fun3 = 'MG'");

// Builds the key and operation of one row to export, always for company 1. Operation 0 is an
// inclusion, 1 a rectification and 2 is used here for exclusions, the last two together with a
// receipt. The sequence keeps its default, which pairs with work rows written with sequence 0;
// comSequencia sets another one.
rExportacao linha(int filial, int codigo, int opera = 0, const QString& recibo = QString())
{
    rExportacao r;
    r.Empre = 1;
    r.Filia = filial;
    r.Codig = codigo;
    r.Compe = QStringLiteral("201811");
    // The age cases of the court permit fit this date: a worker born in June 2005 is 13 on it, one
    // born in June 2003 is 15 and one born in June 2002 is 16. Moving it could push those cases
    // over an age limit and change what they test.
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = opera;
    r.Recib = recibo;
    // The payroll's environment number is not the code the event carries: 1 here comes out as
    // tpAmb 2, the third value in the texts expected by S2200Identification.
    r.Ambie = 1;
    return r;
}

// Dates are compared as ISO text, with "-" for an empty one, so a field that was never filled can
// be told from a wrong date in a failed comparison.
QString data(TDateTime d) { return d.isEmpty() ? QStringLiteral("-") : d.date().toString(Qt::ISODate); }
// Anything other than tpSim reads as "N", so this text cannot reveal a value outside the
// enumeration; FillingValidationKeysTheWorkerEvents covers that with a cast value.
QString sn(tpSimNao v) { return v == tpSim ? QStringLiteral("S") : QStringLiteral("N"); }

// Returns a reference into the component, not a copy: the case readers only look at it, while the
// filling validation test writes wrong values through it. The index follows the order of the rows
// given to the builder, counted from 0, and must exist.
TEvtAdmissao& evt2200(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2200.Items(i).EvtAdmissao(); }
TEvtAltCadastral& evt2205(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2205.Items(i).EvtAltCadastral(); }
TEvtAltContratual& evt2206(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2206.Items(i).EvtAltContratual(); }

// Makes an update of one worker of company 1 in the main worker table. The text in sets goes into
// the SQL as it stands, so the caller writes the quotes, DATE and NULL. It is read as Latin-1, so
// text with accents would arrive garbled; keep it to plain ASCII.
QString func(const char* sets, int codigo = 1)
{
    return QStringLiteral("Update TabFpFunc Set %1 Where Empre_Func = 1 And Codig_Func = %2")
        .arg(QLatin1String(sets))
        .arg(codigo);
}
// Same contract as func, for the columns kept in TabFpFun3. Calls for the same worker add up as
// long as they set different columns; when two set the same column, the one run last wins.
QString fun3(const char* sets, int codigo = 1)
{
    return QStringLiteral("Update TabFpFun3 Set %1 Where Empre_Fun3 = 1 And Codig_Fun3 = %2")
        .arg(QLatin1String(sets))
        .arg(codigo);
}
// Registers a vacation for worker 1 of company 1 from gozo1 to gozo2. The item number is fixed at
// 9, so two calls on one database would insert the same key values; a test that needs two
// vacations has to vary it.
QString ferias(const char* gozo1, const char* gozo2)
{
    return QStringLiteral("Insert Into TabFpFeri (Empre_Feri, Funci_Feri, Itemf_Feri, Gozo1_Feri, Gozo2_Feri) "
                          "Values (1, 1, 9, DATE '%1', DATE '%2')")
        .arg(QLatin1String(gozo1), QLatin1String(gozo2));
}

// What the leave group of an admission says: its start and motive, or "-".
QString afastamento(TQzeSocial& q)
{
    // The start date decides whether the group counts as filled. The motive is an enumeration and
    // always holds some value, so it is printed only beside a start date and cannot make an empty
    // group look reported.
    const TAfastamento& a = evt2200(q).Vinculo.Afastamento;
    return a.DtIniAfast.isEmpty() ? QStringLiteral("-")
                                  : data(a.DtIniAfast) + ' ' + MotivosAfastamentoToStr(a.codMotAfast);
}

QString localTrabalho(const TLocalTrabGeral& l)
{
    // Gives kind of inscription, number and description, as in "1 27865757000102 ..." for a CNPJ
    // or "4 510012345678 ..." for a CNO. Reading the three together shows that kind and number
    // were taken from the same source.
    return TpInscToStr(l.TpInsc) + ' ' + l.NrInsc + ' ' + l.DescComp;
}

}  // namespace

// Identification of the admission: the row's operation and receipt, the company's inscription.
TEST(BuilderTrabalhador, S2200Identification)
{
    // Joins the identification in a fixed order: rectification flag, receipt, environment, kind of
    // inscription and number. An original has an empty receipt, which leaves two spaces in a row
    // in the expected text: "1  2 1 ..." is flag 1, no receipt, environment 2, CNPJ.
    const auto ide = [](TQzeSocial& q) {
        const TEvtAdmissao& e = evt2200(q);
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(IndRetificacaoToStr(e.IdeEvento.indRetif), e.IdeEvento.NrRecibo, TpAmbToStr(e.IdeEvento.TpAmb),
                 TpInscToStr(e.IdeEmpregador.TpInsc), e.IdeEmpregador.NrInsc);
    };
    // A case holds its name, the SQL changes, the event code, the table, the rows, a reader and
    // the text the reader must give. Two optional fields follow: text expected in the builder's
    // list, used with a null reader, and the work rows to insert first. The second argument pair
    // sets the database mode and the SQL common to the cases.
    executar({
        {"An inclusion is an original without receipt", {}, 2200, 2200, {linha(1, 1)}, ide, "1  2 1 27865757000102"},
        {"A rectification carries the row's receipt", {}, 2200, 2200, {linha(1, 1, 1, R)}, ide,
         "2 " + R + " 2 1 27865757000102"},
        {"A company without CNPJ is identified by its CPF",
         {"Update TabGrEmpr Set Nocgc_Empr = NULL, Nocpf_Empr = '284.193.706-22' Where Codig_Empr = 1"}, 2200, 2200,
         {linha(1, 1)}, ide, "1  2 2 28419370622"},
        {"A branch's worker is identified by the company of the row", {}, 2200, 2200, {linha(2, 1)}, ide,
         "1  2 1 27865757000102"},
    }, Base::Unica, {kUfCnh});
}

// cadIni and the leave or vacation running on the obligation date (the
// restricted environment's non-periodic events start in 2017-03).
TEST(BuilderTrabalhador, S2200InitialRegistrationAndLeaveAroundTheObligationDate)
{
    // The limit is the month, not a period in days: admitted on the last day of February gives
    // "S", on the first of March "N". The termination cases further down use the same limit, so a
    // termination in February fills the group and one in March or later leaves it empty.
    const auto cadIni = [](TQzeSocial& q) { return sn(evt2200(q).Vinculo.cadIni); };
    // A leave is reported when it began before the obligation date, not before the admission, and
    // had not ended before that date: a return on the day itself still counts, one a day earlier
    // does not. Vacations follow the same limits with motive 15. The cases sit on both sides of
    // each limit, so a "less than" turned into "less or equal" makes one of them fail.
    executar({
        {"Admitted years before the obligation: initial registration", {}, 2200, 2200, {linha(1, 1)}, cadIni, "S"},
        {"Admitted in the month before the obligation competence", {func("Dtadm_Func = DATE '2017-02-28'")}, 2200, 2200,
         {linha(1, 1)}, cadIni, "S"},
        {"Admitted in the obligation competence: an admission", {func("Dtadm_Func = DATE '2017-03-01'")}, 2200, 2200,
         {linha(1, 1)}, cadIni, "N"},
        {"No leave, no vacation", {}, 2200, 2200, {linha(1, 1)}, afastamento, "-"},
        {"On leave since before the obligation date, not back",
         {func("Dtafa_Func = DATE '2017-01-10', Tpafa_Func = 1, Rtafa_Func = NULL")}, 2200, 2200, {linha(1, 1)},
         afastamento, "2017-01-10 01"},
        {"Back on the obligation date itself: still on leave on it",
         {func("Dtafa_Func = DATE '2017-01-10', Tpafa_Func = 3, Rtafa_Func = DATE '2017-03-01'")}, 2200, 2200,
         {linha(1, 1)}, afastamento, "2017-01-10 03"},
        {"Back the day before: no leave",
         {func("Dtafa_Func = DATE '2017-01-10', Tpafa_Func = 1, Rtafa_Func = DATE '2017-02-28'")}, 2200, 2200,
         {linha(1, 1)}, afastamento, "-"},
        {"A leave starting on the obligation date is not an initial leave",
         {func("Dtafa_Func = DATE '2017-03-01', Tpafa_Func = 1, Rtafa_Func = NULL")}, 2200, 2200, {linha(1, 1)},
         afastamento, "-"},
        {"A leave from before the admission is not this bond's",
         {func("Dtafa_Func = DATE '2011-01-10', Tpafa_Func = 1, Rtafa_Func = NULL")}, 2200, 2200, {linha(1, 1)},
         afastamento, "-"},
        {"On vacation across the obligation date: the vacation start, motive 15",
         {ferias("2017-02-20", "2017-03-10")}, 2200, 2200, {linha(1, 1)}, afastamento, "2017-02-20 15"},
        {"A vacation ending the day before the obligation date is not reported",
         {ferias("2017-02-01", "2017-02-28")}, 2200, 2200, {linha(1, 1)}, afastamento, "-"},
        {"A vacation from before the admission is not reported",
         {func("Dtadm_Func = DATE '2017-02-25'"), ferias("2017-02-20", "2017-03-10")}, 2200, 2200, {linha(1, 1)},
         afastamento, "-"},
        {"A transferred bond: on leave on the transfer date, with the succession",
         {func("Dtadm_Func = DATE '2018-01-02', Dtafa_Func = DATE '2018-01-05', Tpafa_Func = 1, Rtafa_Func = NULL"),
          fun3("Tpadm_Fun3 = 2, Inics_Fun3 = DATE '2018-01-15', Cnpjs_Fun3 = '11222333000181', Matrs_Fun3 = 'A-77'")},
         2200, 2200, {linha(1, 1)},
         [](TQzeSocial& q) {
             // For a transferred bond the day that counts is the transfer, not the obligation
             // date: the leave began ten days before the transfer and is still open, so it is
             // reported although the worker is no initial registration ("N"). The next case has
             // the same admission and leave without the transfer and must give "-".
             const TSucessaoVinc& s = evt2200(q).Vinculo.SucessaoVinc;
             return sn(evt2200(q).Vinculo.cadIni) + ' ' + afastamento(q) + ' ' + s.cnpjEmpregAnt + ' ' +
                    s.MatricAnt + ' ' + data(s.dtTransf);
         },
         "N 2018-01-05 01 11222333000181 A-77 2018-01-15"},
        {"A bond that is not a transfer reports no leave after the obligation",
         {func("Dtadm_Func = DATE '2018-01-02', Dtafa_Func = DATE '2018-01-05', Tpafa_Func = 1, Rtafa_Func = NULL")},
         2200, 2200, {linha(1, 1)}, afastamento, "-"},
        {"A leave motive outside the table is listed",
         {func("Dtafa_Func = DATE '2017-01-10', Tpafa_Func = 2, Rtafa_Func = NULL")}, 2200, 2200,
         {linha(1, 1)}, nullptr,
         {}, "Afastamento.tpMotivosAfastamento (valor 2)"},
        {"A termination before the obligation competence fills desligamento",
         {func("Cpres_Func = '01', Dtres_Func = DATE '2017-02-28'")}, 2200, 2200, {linha(1, 1)},
         [](TQzeSocial& q) { return data(evt2200(q).Vinculo.Desligamento.DtDeslig); }, "2017-02-28"},
        {"A termination in the obligation competence is not part of the initial registration",
         {func("Cpres_Func = '01', Dtres_Func = DATE '2017-03-01'")}, 2200, 2200, {linha(1, 1)},
         [](TQzeSocial& q) { return data(evt2200(q).Vinculo.Desligamento.DtDeslig); }, "-"},
        {"Nor a later one (the termination event reports it)",
         {func("Cpres_Func = '02', Dtres_Func = DATE '2018-11-20'")}, 2200, 2200, {linha(1, 1)},
         [](TQzeSocial& q) { return data(evt2200(q).Vinculo.Desligamento.DtDeslig); }, "-"},
    }, Base::Unica, {kUfCnh});
}

// The regime (CLT or statutory), temporary work, pay, work place, working
// hours, union and court permit of the admission; codes outside each table.
TEST(BuilderTrabalhador, S2200BondAndContract)
{
    // The last value is the statutory appointment date, printed to prove the other regime's group
    // stayed empty: a CLT worker must end in "-". The values before it come from the bond and the
    // CLT group, with the union's CNPJ in seventh place.
    const auto celetista = [](TQzeSocial& q) {
        const TVinculo& v = evt2200(q).Vinculo;
        const TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(v.Matricula, TpRegTrabToStr(v.TpRegTrab), TpRegPrevToStr(v.TpRegPrev), data(c.DtAdm),
                 TpAdmissaoToStr(c.TpAdmissao), NatAtividadeToStr(c.NatAtividade), c.cnpjSindCategProf,
                 OpcFGTSToStr(c.FGTS.OpcFGTS), data(v.InfoRegimeTrab.InfoEstatutario.DtNomeacao));
    };
    // The mirror of celetista: the brackets after clt= hold the union's CNPJ from the CLT group
    // and must be empty for a statutory worker. Labels mark the post and the function because in
    // the demo data both are 0002 and could otherwise be swapped unnoticed.
    const auto estatutario = [](TQzeSocial& q) {
        const TVinculo& v = evt2200(q).Vinculo;
        const TInfoEstatutario& s = v.InfoRegimeTrab.InfoEstatutario;
        return QStringLiteral("%1 %2 %3 %4 %5 cargo=%6 funcao=%7 clt=[%8]")
            .arg(TpRegTrabToStr(v.TpRegTrab), data(s.DtNomeacao), IndProvimToStr(s.IndProvim), TpProvToStr(s.TpProv),
                 PlanRPToStr(s.tpPlanRP), v.InfoContrato.CodCargo, v.InfoContrato.CodFuncao,
                 v.InfoRegimeTrab.InfoCeletista.cnpjSindCategProf);
    };
    // Flattens the temporary work group: legal hypothesis, reason, kind of inclusion, client, the
    // client's establishment and the workers replaced. Kind 1 or 2 before each colon is derived
    // from the inscription: 14 digits make a CNPJ, 11 a CPF, and "123" fits neither, so the row is
    // listed.
    const auto temporario = [](TQzeSocial& q) {
        const TTrabTemporario& t = evt2200(q).Vinculo.InfoRegimeTrab.InfoCeletista.TrabTemporario;
        // Both parts must be empty before the group counts as absent. The case of another category
        // relies on it: Tempo_Fun3 and Subst_Fun3 are filled in the payroll, yet neither may reach
        // the event.
        if (t.hipLeg == 0 && t.IdeTrabSubstituido.Count() == 0)
            return QStringLiteral("-");
        QStringList substituidos;
        // The payroll stores the replaced worker's code and the event needs the CPF, so this shows
        // that the lookup worked: code 3 gives that worker's CPF. Code 999 finds nobody, and that
        // case expects an entry in the list instead of an event.
        for (int i = 0; i < t.IdeTrabSubstituido.Count(); ++i)
            substituidos << t.IdeTrabSubstituido.Items(i).CpfTrabSubst;
        // The number takes the first placeholder in a call of its own, since the call with several
        // arguments accepts only strings; those then fill %2 to %8 in order.
        return QStringLiteral("%1 %2 %3 %4:%5 %6:%7 %8")
            .arg(t.hipLeg)
            .arg(t.justContr, InclContrToStr(t.tpinclContr), TpInscToStr(t.IdeTomadorServ.TpInsc),
                 t.IdeTomadorServ.NrInsc, TpInscToStr(t.IdeTomadorServ.ideEstabVinc.TpInsc),
                 t.IdeTomadorServ.ideEstabVinc.NrInsc, substituidos.join(u','));
    };
    // Two fixed decimals keep the comparison free of how the value type prints itself. Payroll
    // units and event codes differ: unit 1 gives 5, 5 gives 1 and 6 stays 6. Unit 8 or "X" gives
    // 7, and then the pay must be 0.00 although the worker earns 3200.
    const auto remuneracao = [](TQzeSocial& q) {
        const TRemuneracao& r = evt2200(q).Vinculo.InfoContrato.Remuneracao;
        return UndSalFixoToStr(r.UndSalFixo) + ' ' + QString::number(r.VrSalFx.toDouble(), 'f', 2);
    };
    // Prints the clause for every kind of contract, so the open-ended case also fixes what it
    // holds there: "1 - S". For fixed terms only a capital "S" in Assec_Fun3 means yes; the
    // lower-case "s" in one case must read as "N".
    const auto duracao = [](TQzeSocial& q) {
        const TDuracao& d = evt2200(q).Vinculo.InfoContrato.Duracao;
        return TpContrToStr(d.TpContr) + ' ' + data(d.dtTerm) + ' ' + sn(d.clauAssec);
    };
    // The source of the place depends on S1005_Loca. Unflagged, the branch supplies CNPJ and name;
    // flagged, the place's own CNPJ is used, or its CNO when the CNPJ is null, giving kind 4 and
    // the number without punctuation. With neither number the row is listed.
    const auto local = [](TQzeSocial& q) {
        return localTrabalho(evt2200(q).Vinculo.InfoContrato.LocalTrabalho.LocalTrabGeral);
    };
    // Prints weekly hours, kind of day, part-time code, description and then the days. With no
    // daily items the text ends in a space after the bracket, so the expected texts of those cases
    // need that space too.
    const auto horario = [](TQzeSocial& q) {
        const THorContratual& h = evt2200(q).Vinculo.InfoContrato.HorContratual;
        QStringList dias;
        // Each item pairs the day with its schedule code, "1/0001" being day 1 on schedule 0001.
        // The items keep the event's order, so days that are missing, repeated or out of order all
        // change the joined text.
        for (int i = 0; i < h.horario.Count(); ++i)
            dias << TpDiaToStr(h.horario.Items(i).Dia) + '/' + h.horario.Items(i).CodHorContrat;
        return QStringLiteral("%1 %2 %3 [%4] %5")
            .arg(QString::number(h.QtdHrsSem.toDouble(), 'f', 2), TpJornadaToStr(h.TpJornada),
                 TmpParcToStr(h.tmpParc), h.DscTpJorn, dias.join(u','));
    };
    // The permit depends on age and category: at 13 it is sent, at 15 it is sent unless the
    // category is 901, at 16 it is not. Only the number is looked at, with "-" standing for none.
    const auto alvara = [](TQzeSocial& q) {
        const QString n = evt2200(q).Vinculo.InfoContrato.AlvaraJudicial.NrProcJud;
        return n.isEmpty() ? QStringLiteral("-") : n;
    };
    // Membership is a collection, so its count is checked before the first item is read. Values 1
    // and 3 of Consi_Func give the union's CNPJ, 2 gives no item.
    const auto sindicato = [](TQzeSocial& q) {
        const TFiliacaoSindical& f = evt2200(q).Vinculo.InfoContrato.FiliacaoSindical;
        return f.Count() == 0 ? QStringLiteral("-") : f.Items(0).CnpjSindTrab;
    };
    // Stores a permit number in the age cases, including those that must not send it. The "-"
    // expected at 16 thus comes from the rule and not from a payroll without a permit; the case of
    // category 901 sets the same number in its own update.
    const QString alvar = fun3("Alvar_Fun3 = '00012345620184010001'");
    // Description of work place 1 in the demo data. Seeing it in the event tells that the place
    // itself was used, since the branch standing in for it shows the company's name.
    const QString sede = QStringLiteral("SEDE - PRODUÇÃO E ADMINISTRAÇÃO");
    // Flags work place 1 as an establishment. The cases on its CNPJ and CNO need this first, or
    // the branch would stand in and the changed numbers would never be read.
    const QString localSede = QStringLiteral("Update TabFpLoca Set S1005_Loca = '1' Where Empre_Loca = 1 And Codig_Loca = 1");
    // The refusals near the end have a null reader and expect text from the list in the form
    // group, type and offending value, such as "Duracao.tpTpContr (valor 3)". These are parts of
    // the list: the regime case includes the heading with the worker's registration, the others
    // leave it out. The payroll value is quoted because the event has no code for it.
    executar({
        {"A CLT worker: the CLT data with the category's union, FGTS optant, no statutory data", {}, 2200, 2200,
         {linha(1, 1)}, celetista, "0001.000001 1 1 2012-04-02 1 1 17433456000148 1 -"},
        {"Without an FGTS option date: not optant", {func("Dtfgt_Func = NULL")}, 2200, 2200, {linha(1, 1)},
         [](TQzeSocial& q) { return OpcFGTSToStr(evt2200(q).Vinculo.InfoRegimeTrab.InfoCeletista.FGTS.OpcFGTS); },
         "2"},
        {"A statutory worker in a commissioned post: the statutory data and the function, no CLT data",
         {fun3("Regim_Fun3 = 2, Estat_Fun3 = 2, Provi_Fun3 = 2, Nomea_Fun3 = DATE '2012-03-01', Posse_Fun3 = DATE "
               "'2012-03-20', Exerc_Fun3 = DATE '2012-04-02', Segre_Fun3 = 2")},
         2200, 2200, {linha(1, 1)}, estatutario, "2 2012-03-01 2 2 2 cargo=0002 funcao=0002 clt=[]"},
        {"A temporary worker (106): the contract, the client and the worker replaced",
         {fun3("Categ_Fun3 = 106, Tempo_Fun3 = 1, Ftemp_Fun3 = 'ACRESCIMO DE DEMANDA', Itemp_Fun3 = 2, Ctemp_Fun3 = "
               "'11.222.333/0001-81', Ptemp_Fun3 = '736.150.492-25', Subst_Fun3 = 3")},
         2200, 2200, {linha(1, 1)}, temporario, "1 ACRESCIMO DE DEMANDA 2 1:11222333000181 2:73615049225 73615049225"},
        {"Another category has no temporary work", {fun3("Tempo_Fun3 = 1, Subst_Fun3 = 3")}, 2200, 2200, {linha(1, 1)},
         temporario, "-"},
        {"A replaced worker missing from the payroll is listed",
         {fun3("Categ_Fun3 = 106, Tempo_Fun3 = 1, Itemp_Fun3 = 2, Ctemp_Fun3 = '11.222.333/0001-81', Ptemp_Fun3 = "
               "'736.150.492-25', Subst_Fun3 = 999")},
         2200, 2200, {linha(1, 1)}, nullptr, {},
         "IdeTrabSubstituido.cpfTrabSubst (trabalhador substituído 999 não encontrado)"},
        {"A client that is neither CPF nor CNPJ is listed",
         {fun3("Categ_Fun3 = 106, Tempo_Fun3 = 1, Itemp_Fun3 = 1, Ctemp_Fun3 = '123', Ptemp_Fun3 = "
               "'11222333000181', Subst_Fun3 = 3")},
         2200, 2200, {linha(1, 1)}, nullptr, {}, "IdeTomadorServ.tpTpInsc (inscrição \"123\" não é CPF nem CNPJ)"},
        {"An apprentice's school by its inscription", {fun3("Iapre_Fun3 = '11222333000181'")}, 2200, 2200,
         {linha(1, 1)},
         [](TQzeSocial& q) {
             // The payroll keeps just the school's number; its kind is worked out from the digits,
             // so 14 of them must give kind 1.
             const TAprend& a = evt2200(q).Vinculo.InfoRegimeTrab.InfoCeletista.aprend;
             return TpInscToStr(a.TpInsc) + ' ' + a.NrInsc;
         },
         "1 11222333000181"},
        {"A unit of pay that is not a number: not applicable, no value", {func("Prais_Func = 'X'")}, 2200, 2200,
         {linha(1, 1)}, remuneracao, "7 0.00"},
        {"Unit 1 is per month", {func("Prais_Func = '1'")}, 2200, 2200, {linha(1, 1)}, remuneracao, "5 3200.00"},
        {"Unit 5 is per hour", {func("Prais_Func = '5'")}, 2200, 2200, {linha(1, 1)}, remuneracao, "1 3200.00"},
        {"Unit 6 is per task", {func("Prais_Func = '6'")}, 2200, 2200, {linha(1, 1)}, remuneracao, "6 3200.00"},
        {"Another unit: not applicable", {func("Prais_Func = '8'")}, 2200, 2200, {linha(1, 1)}, remuneracao, "7 0.00"},
        {"An open-ended contract has no term", {}, 2200, 2200, {linha(1, 1)}, duracao, "1 - S"},
        {"A fixed-term contract: its end and the clause",
         {fun3("Contr_Fun3 = 2, Assec_Fun3 = 'S'"),
          "Update TabFpFun2 Set Dtfco_Fun2 = DATE '2019-01-31' Where Empre_Fun2 = 1 And Codig_Fun2 = 1"},
         2200, 2200, {linha(1, 1)}, duracao, "2 2019-01-31 S"},
        {"A fixed-term contract without the clause", {fun3("Contr_Fun3 = 2, Assec_Fun3 = 's'")}, 2200, 2200,
         {linha(1, 1)}, duracao, "2 - N"},
        {"A work place not flagged as an establishment: the branch stands in", {}, 2200, 2200, {linha(1, 1)}, local,
         "1 27865757000102 METALÚRGICA HORIZONTE LTDA"},
        {"An establishment with CNPJ", {localSede}, 2200, 2200, {linha(1, 1)}, local, "1 27865757000102 " + sede},
        {"An establishment with CNO only",
         {localSede, "Update TabFpLoca Set Nocgc_Loca = NULL, Nocno_Loca = '51.001.23456/78' Where Empre_Loca = 1 And "
                     "Codig_Loca = 1"},
         2200, 2200, {linha(1, 1)}, local, "4 510012345678 " + sede},
        {"An establishment with neither is listed",
         {localSede, "Update TabFpLoca Set Nocgc_Loca = NULL, Nocno_Loca = NULL Where Empre_Loca = 1 And Codig_Loca = 1"},
         2200, 2200, {linha(1, 1)}, nullptr, {}, "LocalTrabGeral.tpTpInsc (local de trabalho 1 sem CNPJ nem CNO)"},
        {"Fixed hours: the week's hours and one item per working day", {}, 2200, 2200, {linha(1, 1)}, horario,
         "44.00 1 0 [] 1/0001,2/0001,3/0001,4/0001,5/0001"},
        {"Another kind of day: its description and no daily items",
         {fun3("Jorns_Fun3 = 9, Parci_Fun3 = 2"),
          "Update TabFpHorc Set Diver_Horc = 'ESCALA 12X36' Where Codig_Horc = 1"},
         2200, 2200, {linha(1, 1)}, horario, "44.00 9 2 [ESCALA 12X36] "},
        {"Without a special description, the schedule's own", {fun3("Jorns_Fun3 = 9")}, 2200, 2200,
         {linha(1, 1)}, horario,
         "44.00 9 0 [SEGUNDA A SEXTA, 07:00 ÀS 16:48] "},
        {"No fixed hours and no weekly hours: no working hours",
         {fun3("Jorna_Fun3 = 2, Hrsem_Fun3 = 0")}, 2200, 2200, {linha(1, 1)}, horario, "0.00 1 0 [] "},
        {"No fixed hours but weekly hours of a known kind of day", {fun3("Jorna_Fun3 = 2")}, 2200, 2200, {linha(1, 1)},
         horario, "44.00 1 0 [] 1/0001,2/0001,3/0001,4/0001,5/0001"},
        {"Union member (1): the union's CNPJ", {func("Consi_Func = '1'")}, 2200, 2200, {linha(1, 1)}, sindicato,
         "17433456000148"},
        {"Union member (3)", {func("Consi_Func = '3'")}, 2200, 2200, {linha(1, 1)}, sindicato, "17433456000148"},
        {"Not a member", {func("Consi_Func = '2'")}, 2200, 2200, {linha(1, 1)}, sindicato, "-"},
        {"A worker of 13 years needs the court permit", {alvar, func("Dtnas_Func = DATE '2005-06-01'")}, 2200, 2200,
         {linha(1, 1)}, alvara, "00012345620184010001"},
        {"One of 15 years too, outside category 901", {alvar, func("Dtnas_Func = DATE '2003-06-01'")}, 2200, 2200,
         {linha(1, 1)}, alvara, "00012345620184010001"},
        {"One of 15 years in category 901 does not",
         {fun3("Alvar_Fun3 = '00012345620184010001', Categ_Fun3 = 901"), func("Dtnas_Func = DATE '2003-06-01'")},
         2200, 2200, {linha(1, 1)}, alvara, "-"},
        {"One of 16 years does not", {alvar, func("Dtnas_Func = DATE '2002-06-01'")}, 2200, 2200, {linha(1, 1)}, alvara,
         "-"},
        {"A regime outside the table is listed under the worker's registration", {fun3("Regim_Fun3 = 3")}, 2200, 2200,
         {linha(1, 1)}, nullptr, {}, "[Funcionário: 0001.000001]\r\n Vinculo.tpTpRegTrab (valor 3)"},
        {"A social-security regime outside the table", {fun3("Previ_Fun3 = 4")}, 2200, 2200, {linha(1, 1)}, nullptr, {},
         "Vinculo.tpTpRegPrev (valor 4)"},
        {"A kind of admission outside the table", {fun3("Tpadm_Fun3 = 5")}, 2200, 2200, {linha(1, 1)}, nullptr, {},
         "InfoCeletista.tpTpAdmissao (valor 5)"},
        {"A nature of activity outside the table", {fun3("Urban_Fun3 = 3")}, 2200, 2200, {linha(1, 1)}, nullptr, {},
         "InfoCeletista.tpNatAtividade (valor 3)"},
        {"A kind of provision outside the table",
         {fun3("Regim_Fun3 = 2, Provi_Fun3 = 6, Nomea_Fun3 = DATE '2012-03-01'")}, 2200, 2200,
         {linha(1, 1)}, nullptr, {},
         "InfoEstatutario.tpTpProv (valor 6)"},
        {"A kind of contract outside the table", {fun3("Contr_Fun3 = 3")}, 2200, 2200, {linha(1, 1)}, nullptr, {},
         "Duracao.tpTpContr (valor 3)"},
        {"A kind of working day outside the table", {fun3("Jorns_Fun3 = 4")}, 2200, 2200, {linha(1, 1)}, nullptr, {},
         "HorContratual.tpTpJornada (valor 4)"},
        {"A day of the week outside the table",
         {"Update TabFpHorj Set Nodia_Horj = 9 Where Codig_Horj = 1 And Nodia_Horj = 5"}, 2200, 2200, {linha(1, 1)},
         nullptr, {}, "HorarioCollectionItem.tpTpDia (valor 9)"},
    }, Base::Unica, {kUfCnh});
}

// The worker group comes from the shared worker rules; the preliminary
// admission's receipt is carried; one event per row, in row order.
TEST(BuilderTrabalhador, S2200WorkerAndRows)
{
    // The three rows are deliberately out of key order, worker 3 before worker 1 and a branch's
    // worker last, so a builder that sorted or grouped them would fail. The second case stores a
    // preliminary admission with status 4 and a receipt, which the admission must then quote.
    executar({
        {"Three rows, three events in order, each with its worker", {}, 2200, 2200,
         {linha(1, 3), linha(1, 1), linha(2, 1)},
         [](TQzeSocial& q) {
             // Joins CPF and registration of each event, so a worker group taken from one row and
             // a bond taken from another would show up as a wrong pair.
             QStringList l;
             for (int i = 0; i < q.NaoPeriodicos().S2200.Count(); ++i)
                 l << evt2200(q, i).Trabalhador.CpfTrab + '/' + evt2200(q, i).Vinculo.Matricula;
             return l.join(u' ');
         },
         "73615049225/0001.000003 28419370622/0001.000001 86230451735/0002.000001"},
        {"The receipt of the accepted preliminary admission",
         {"Insert Into TabFp2190 (Empre_2190, Filia_2190, Codig_2190, Compe_2190, Dtope_2190, Opera_2190, "
          "Ambie_2190, Seque_2190, Statu_2190, Recib_2190) Values (1, 1, 1, '201811', DATE '2018-11-05', 0, 1, 0, 4, "
          "'1.1.0000000000000000042')"},
         2200, 2200, {linha(1, 1)}, [](TQzeSocial& q) { return evt2200(q).Vinculo.NrRecInfPrelim; },
         "1.1.0000000000000000042"},
    }, Base::Unica, {kUfCnh});
}

// Refused before signing, naming the worker: an admission whose employee is gone.
TEST(BuilderTrabalhador, S2200RowWhoseEmployeeIsGone)
{
    // The first row is good and the second is not, and the lot is refused all the same. Positions
    // in the list count from 1, hence number 2. The heading uses the position because a worker who
    // is gone has no registration to show.
    executar({
        {"The employee no longer exists", {}, 2200, 2200, {linha(1, 1), linha(1, 99)}, nullptr, {},
         "[Evento nº: 2]\r\n O funcionário 99 da empresa 1 não existe mais no cadastro"},
    }, Base::Unica, {kUfCnh});
}

namespace {

// A row of the change tables as the operations registry writes it, with the
// key of linha(filial, codigo) and the given sequence.
exporttest::LinhaTeste alteracao(int tabela, int filial, int codigo, int seque, QMap<QString, QString> colunas)
{
    // The operation keeps its default, which suits inclusions; callers set it to 1 for a
    // rectification. Column values are SQL text, so a caller writes 'text' in quotes or NULL. The
    // map is a copy: adding the key columns leaves the caller's map alone and replaces any FILIA
    // or CODIG it already held.
    exporttest::LinhaTeste l;
    l.tabela = tabela;
    l.seque = seque;
    colunas.insert(QStringLiteral("FILIA"), QString::number(filial));
    colunas.insert(QStringLiteral("CODIG"), QString::number(codigo));
    l.colunas = colunas;
    return l;
}

rExportacao comSequencia(rExportacao r, int seque)
{
    // Works on a copy, so the result of linha can be passed in directly. The number must equal the
    // one given to alteracao, or the builder cannot pair the row with its change.
    r.Seque = seque;
    return r;
}

}  // namespace

// The registration change: the change date of its own work row, the branch as
// employer, the CPF in the worker's identification only.
TEST(BuilderTrabalhador, S2205RegistrationChange)
{
    // The brackets after trab= hold the CPF inside the changed data and must stay empty, since the
    // CPF goes in the identification only. The number before them is the employer's: for a
    // branch's worker it is the branch's own CNPJ, unlike the admission, which uses the company's.
    const auto ide = [](TQzeSocial& q) {
        const TEvtAltCadastral& e = evt2205(q);
        return QStringLiteral("%1 %2 %3 %4 %5 trab=[%6] %7")
            .arg(IndRetificacaoToStr(e.IdeEvento.indRetif), e.IdeEvento.NrRecibo, TpInscToStr(e.IdeEmpregador.TpInsc),
                 e.IdeEmpregador.NrInsc, e.IdeTrabalhador.cpfTrab, e.Trabalhador.CpfTrab, e.Trabalhador.NmTrab);
    };
    // Makes the one column most of these cases need. It adds the SQL quotes itself, so callers
    // pass a bare date, while maps written by hand must include them.
    const auto dtAlt = [](const char* d) {
        return QMap<QString, QString>{{QStringLiteral("DTALT"), QStringLiteral("'%1'").arg(QLatin1String(d))}};
    };
    // The last field of a case inserts the work rows, paired with the rows to export by branch,
    // code and sequence. Two rows of worker 1 with sequences 0 and 1 must give two different
    // dates. Without a work row, or with one holding only the no-date mark, the change is refused,
    // since there is no change date to report.
    executar({
        {"An inclusion: the worker's CPF in its identification, the data under the change", {}, 2205, 2205,
         {linha(1, 1)}, ide, "1  1 27865757000102 28419370622 trab=[] JOSÉ CARLOS DA SILVA", {},
         {alteracao(2205, 1, 1, 0, dtAlt("2018-11-05"))}},
        {"A rectification carries the row's receipt", {}, 2205, 2205, {linha(1, 1, 1, R)},
         [](TQzeSocial& q) { return IndRetificacaoToStr(evt2205(q).IdeEvento.indRetif) + ' ' + evt2205(q).IdeEvento.NrRecibo; },
         "2 " + R, {}, {[] {
             // Called on the spot because the operation has to be changed after alteracao returns.
             // The stored row then has the same operation 1 as the row being exported.
             exporttest::LinhaTeste l = alteracao(2205, 1, 1, 0, {{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")}});
             l.opera = 1;
             return l;
         }()}},
        {"A branch's worker is identified by the branch's CNPJ", {}, 2205, 2205, {linha(2, 1)}, ide,
         "1  1 27865757000285 86230451735 trab=[] FERNANDA LIMA COSTA", {},
         {alteracao(2205, 2, 1, 0, dtAlt("2018-11-05"))}},
        {"One lot of a branch's and a company's worker of one code: each event its own employer and worker", {},
         2205, 2205, {linha(2, 1), linha(1, 1)},
         [](TQzeSocial& q) {
             // Both workers have code 1 and differ only in branch. Checking the two events side by
             // side catches a lookup by code alone and data of the first row kept for the second.
             return evt2205(q, 0).IdeEmpregador.NrInsc + ' ' + evt2205(q, 0).Trabalhador.NmTrab + ", " +
                    evt2205(q, 1).IdeEmpregador.NrInsc + ' ' + evt2205(q, 1).Trabalhador.NmTrab;
         },
         "27865757000285 FERNANDA LIMA COSTA, 27865757000102 JOSÉ CARLOS DA SILVA", {},
         {alteracao(2205, 2, 1, 0, dtAlt("2018-11-05")), alteracao(2205, 1, 1, 0, dtAlt("2018-11-05"))}},
        {"Two rows of one worker: two events, each with its own date", {}, 2205, 2205,
         {linha(1, 1), comSequencia(linha(1, 1), 1)},
         [](TQzeSocial& q) { return data(evt2205(q, 0).dtAlteracao) + ' ' + data(evt2205(q, 1).dtAlteracao); },
         "2018-11-05 2018-11-12", {},
         {alteracao(2205, 1, 1, 0, dtAlt("2018-11-05")), alteracao(2205, 1, 1, 1, dtAlt("2018-11-12"))}},
        {"The dependants are counted at the row's competence", {}, 2205, 2205, {linha(1, 1)},
         [](TQzeSocial& q) {
             // An empty collection gives an empty text instead of reading an item that is not
             // there, so a missing dependant shows as a plain difference in the comparison.
             const TDependenteCollection& d = evt2205(q).Trabalhador.Dependente;
             return d.Count() == 0 ? QString() : d.Items(0).nmDep;
         },
         "PEDRO HENRIQUE DA SILVA", {}, {alteracao(2205, 1, 1, 0, dtAlt("2018-11-05"))}},
        {"A row whose change is no longer registered is refused, naming the worker", {}, 2205, 2205, {linha(1, 1)},
         nullptr, {},
         "[Evento nº: 1]\r\n A alteração cadastral do funcionário 1 da empresa 1 (JOSÉ CARLOS DA SILVA) "
         "(competência 201811) não está mais registrada"},
        {"A change stored with the no-date mark is refused too", {}, 2205, 2205, {linha(1, 1)}, nullptr, {},
         "A alteração cadastral do funcionário 1 da empresa 1 (JOSÉ CARLOS DA SILVA)",
         {alteracao(2205, 1, 1, 0, dtAlt("1899-12-29"))}},
        {"A row whose employee is gone is refused", {}, 2205, 2205, {linha(1, 99)}, nullptr, {},
         "O funcionário 99 da empresa 1 não existe mais no cadastro", {alteracao(2205, 1, 99, 0, dtAlt("2018-11-05"))}},
    }, Base::Unica, {kUfCnh});
}

// The contract change: dates and description of its own work row, the
// contract by the admission's rules, the place's description cut to 80.
TEST(BuilderTrabalhador, S2206ContractChange)
{
    // Both arguments are SQL text: a quoted value or NULL. They are read as UTF-8 because the
    // descriptions have accents, unlike the Latin-1 text of func and fun3. The date of the change
    // is the same in each of these rows.
    const auto linhaAlteracao = [](const char* efeito, const char* descricao) {
        return alteracao(2206, 1, 1, 0,
                         {{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")},
                          {QStringLiteral("DTEFR"), QString::fromUtf8(efeito)},
                          {QStringLiteral("DSCAL"), QString::fromUtf8(descricao)}});
    };
    // The effect date and the description are optional, and a NULL in the work row must leave them
    // empty: "-" for the date and "[]" for the text. The brackets make an empty description
    // visible.
    const auto alteracaoDatas = [](TQzeSocial& q) {
        const TAltContratual& a = evt2206(q).AltContratual;
        return data(a.dtALteracao) + ' ' + data(a.dtEf) + " [" + a.dscAlt + ']';
    };
    // The category is a number, so it is added in a separate call after the six strings. It must
    // print 0, meaning not filled here; the category belongs to the contract, where regime reads
    // it as 101.
    const auto ide = [](TQzeSocial& q) {
        const TEvtAltContratual& e = evt2206(q);
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
            .arg(IndRetificacaoToStr(e.IdeEvento.indRetif), e.IdeEvento.NrRecibo, e.IdeEmpregador.NrInsc,
                 e.IdeVinculo.cpfTrab, e.IdeVinculo.nisTrab, e.IdeVinculo.matricula)
            .arg(e.IdeVinculo.codCateg);
    };
    // Shows which side of the regime was filled: the CLT worker has the union's CNPJ in the
    // brackets, the statutory one has none and carries plan 2 from Segre_Fun3 = 2. Post and
    // category come from the contract and are equal in both.
    const auto regime = [](TQzeSocial& q) {
        const TAltContratual& a = evt2206(q).AltContratual;
        return QStringLiteral("%1 [%2] %3 cat=%4 cargo=%5")
            .arg(TpRegPrevToStr(a.Vinculo.TpRegPrev), a.infoRegimeTrab.InfoCeletista.cnpjSindCategProf,
                 PlanRPToStr(a.infoRegimeTrab.InfoEstatutario.tpPlanRP))
            .arg(a.infoContrato.CodCateg)
            .arg(a.infoContrato.CodCargo);
    };
    // Ten characters over the limit, and plain ASCII, so a cut by characters and a cut by bytes
    // both give 80.
    const QString longa = QString(90, QLatin1Char('X'));
    // Cases that are not about the dates use NULL for both optional columns, but they still need a
    // work row: without it the builder refuses the change before the contract is looked at. The
    // last two cases check that refusal, once with no row and once with a row that has only the
    // no-date mark.
    executar({
        {"The change's dates and description", {}, 2206, 2206, {linha(1, 1)}, alteracaoDatas,
         "2018-11-05 2018-11-01 [PROMOÇÃO]", {}, {linhaAlteracao("'2018-11-01'", "'PROMOÇÃO'")}},
        {"No date of effect and no description: neither is set", {}, 2206, 2206, {linha(1, 1)}, alteracaoDatas,
         "2018-11-05 - []", {}, {linhaAlteracao("NULL", "NULL")}},
        {"The company of the row and the bond's identification without category", {}, 2206, 2206, {linha(1, 1)}, ide,
         "1  27865757000102 28419370622 12057438629 0001.000001 0", {}, {linhaAlteracao("NULL", "NULL")}},
        {"A CLT worker: the category's union, the contract", {}, 2206, 2206, {linha(1, 1)}, regime,
         "1 [17433456000148] 1 cat=101 cargo=0002", {}, {linhaAlteracao("NULL", "NULL")}},
        {"A statutory worker with a segregated plan",
         {fun3("Regim_Fun3 = 2, Segre_Fun3 = 2, Previ_Fun3 = 2")}, 2206, 2206,
         {linha(1, 1)}, regime, "2 [] 2 cat=101 cargo=0002", {}, {linhaAlteracao("NULL", "NULL")}},
        {"A work place's description is cut to 80 characters",
         {"Update TabFpLoca Set S1005_Loca = '1', Descr_Loca = '" + longa + "' Where Empre_Loca = 1 And Codig_Loca = 1"},
         2206, 2206, {linha(1, 1)},
         [](TQzeSocial& q) { return evt2206(q).AltContratual.infoContrato.LocalTrabalho.LocalTrabGeral.DescComp; },
         QString(80, QLatin1Char('X')), {}, {linhaAlteracao("NULL", "NULL")}},
        {"A social-security regime outside the table is listed under the registration", {fun3("Previ_Fun3 = 5")},
         2206, 2206, {linha(1, 1)}, nullptr, {}, "[Funcionário: 0001.000001]\r\n Vinculo.tpTpRegPrev (valor 5)",
         {linhaAlteracao("NULL", "NULL")}},
        {"A row whose change is no longer registered is refused, naming the worker", {}, 2206, 2206, {linha(1, 1)},
         nullptr, {}, "A alteração contratual do funcionário 1 da empresa 1 (JOSÉ CARLOS DA SILVA)"},
        {"A change stored with the no-date mark is refused too", {}, 2206, 2206, {linha(1, 1)}, nullptr, {},
         "A alteração contratual do funcionário 1 da empresa 1 (JOSÉ CARLOS DA SILVA)",
         {alteracao(2206, 1, 1, 0,
                    {{QStringLiteral("DTALT"), QStringLiteral("'1899-12-29'")},
                     {QStringLiteral("DTEFR"), QStringLiteral("NULL")},
                     {QStringLiteral("DSCAL"), QStringLiteral("NULL")}})}},
    }, Base::Unica, {kUfCnh});
}

// The admission sends a place's description whole.
TEST(BuilderTrabalhador, S2200SendsThePlaceDescriptionWhole)
{
    // Same place and same 90 characters as the contract change case, with the opposite result.
    // Since the two events share the contract rules, a cut moved into the shared part would break
    // this test.
    const QString longa = QString(90, QLatin1Char('X'));
    executar({
        {"Ninety characters stay ninety",
         {"Update TabFpLoca Set S1005_Loca = '1', Descr_Loca = '" + longa + "' Where Empre_Loca = 1 And Codig_Loca = 1"},
         2200, 2200, {linha(1, 1)},
         [](TQzeSocial& q) { return evt2200(q).Vinculo.InfoContrato.LocalTrabalho.LocalTrabGeral.DescComp; }, longa},
    }, Base::Unica, {kUfCnh});
}

// The demo workers' events, originals and rectifications, and the exclusions
// of what was sent: signed, valid against the official schemas, verified by xmlsec1.
TEST(BuilderTrabalhador, DemoEventsAreSignedAndValidAgainstTheirSchemas)
{
    ExportDb base;
    base.exec({kUfCnh});
    // The builders of both change events refuse a row without its work row, so these are stored
    // before any event is built: an inclusion for worker 1 and a rectification for worker 3,
    // matching the rows in lotes.
    for (int tabela : {2205, 2206}) {
        QMap<QString, QString> datas{{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")}};
        // Date of effect and description belong to the contract change only; the registration
        // change gets just the date of the change.
        if (tabela == 2206) {
            datas.insert(QStringLiteral("DTEFR"), QStringLiteral("'2018-11-01'"));
            datas.insert(QStringLiteral("DSCAL"), QStringLiteral("'REAJUSTE SALARIAL'"));
        }
        exporttest::inserir(base, alteracao(tabela, 1, 1, 0, datas));
        exporttest::LinhaTeste retificacao = alteracao(tabela, 1, 3, 0, datas);
        retificacao.opera = 1;
        exporttest::inserir(base, retificacao);
    }
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    // Event code and table are kept apart because an exclusion is event 3000 whatever it excludes,
    // while its rows come from the table of the event being excluded.
    struct Lote {
        int codigo;
        int tabela;
        TArrExportacao linhas;
    };
    // The rectification comes second in its lots, which the receipt checks at the end rely on when
    // they read event 1. The exclusions have operation 2 and the receipt of what they exclude.
    const QList<Lote> lotes = {
        {2200, 2200, {linha(1, 1), linha(1, 3, 1, R), linha(2, 1)}},
        {2205, 2205, {linha(1, 1), linha(1, 3, 1, R)}},
        {2206, 2206, {linha(1, 1), linha(1, 3, 1, R)}},
        {3000, 2200, {linha(1, 1, 2, R)}},
        {3000, 2205, {linha(1, 1, 2, R)}},
        {3000, 2206, {linha(1, 1, 2, R)}},
    };
    // The lots fill one component, each builder adding to what is already there. The three
    // exclusion lots therefore end up in the same list.
    for (const Lote& l : lotes) {
        std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(l.codigo);
        ASSERT_TRUE(construtor->fAddDados(comp.q, l.linhas, l.tabela));
        // A builder can return true and still have listed values without a code, so the list is
        // checked as well; its message is printed to tell which field it was.
        EXPECT_TRUE(construtor->CamposSemValor().Vazio())
            << construtor->CamposSemValor().fMensagem(l.tabela).toStdString();
    }
    // Signs the events of all lots in one call, after the last builder has run. The XML read below
    // depends on this step, because the signature checks need signed text.
    ASSERT_NO_THROW(comp.q.AssinarEventos());
    struct Esperado {
        TColecaoEventosBase* lista;
        const char* esquema;
        int quantidade;
    };
    TNaoPeriodicos& n = comp.q.NaoPeriodicos();
    // One event per row: 3 admissions, 2 changes of each kind and 3 exclusions, one from each of
    // the three tables.
    const Esperado esperados[] = {
        {&n.S2200, "evtAdmissao", 3},
        {&n.S2205, "evtAltCadastral", 2},
        {&n.S2206, "evtAltContratual", 2},
        {&n.S3000, "evtExclusao", 3},
    };
    for (const Esperado& e : esperados) {
        // Stops the test on a wrong count. With an empty list the inner loop would not run and the
        // schema and signature checks would pass without looking at anything.
        ASSERT_EQ(e.lista->Count(), e.quantidade) << e.esquema;
        for (int i = 0; i < e.lista->Count(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1 #%2").arg(QLatin1String(e.esquema)).arg(i).toStdString());
            const QByteArray xml = e.lista->Evento(i).XML();
            // An empty answer means the XML is valid; otherwise the text is the validator's
            // complaint and appears in the failure. The schema file is found by the event's name,
            // so the names in esperados must match the official files.
            EXPECT_EQ(servicetest::validarComXmllint(xml, testsupport::officialSchemasFolder() + QStringLiteral("/") +
                                                              QLatin1String(e.esquema) +
                                                              QStringLiteral("-v02_04_02.xsd")),
                      "");
            // Uses the same bytes that were checked against the schema. The outside tool does not
            // share the signing code, so an error made there cannot hide itself.
            const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
            EXPECT_TRUE(v.ok) << v.saida.toStdString();
        }
    }
    // The rectifications carry their receipt.
    EXPECT_EQ(eventstest::xpath(n.S2206.Evento(1).XML(), QStringLiteral("//e:ideEvento/e:nrRecibo")), QStringList{R});
    EXPECT_EQ(eventstest::xpath(n.S2200.Evento(1).XML(), QStringLiteral("//e:ideEvento/e:indRetif")),
              QStringList{QStringLiteral("2")});
}

// The filling validation walks the admission and the contract change and
// keys each by the worker's registration; the registration change by its position.
TEST(BuilderTrabalhador, FillingValidationKeysTheWorkerEvents)
{
    ExportDb base;
    base.exec({kUfCnh});
    // Needed for the builders of the two changes to accept their rows. Only the date of the change
    // is given, so the contract change is built without the other two columns.
    exporttest::inserir(base, alteracao(2206, 1, 1, 0, {{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")}}));
    exporttest::inserir(base, alteracao(2205, 1, 1, 0, {{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")}}));
    TQzeSocial q;
    // Uses the builder classes directly rather than the registry, and signs nothing, as the
    // filling validation works on the objects. If a builder fails the test stops here, since the
    // entries below read event 0 of each list.
    ASSERT_TRUE(TExportacaoTab2200().fAddDadosTab2200(q, {linha(1, 1)}));
    ASSERT_TRUE(TExportacaoTab2205().fAddDadosTab2205(q, {linha(1, 1)}));
    ASSERT_TRUE(TExportacaoTab2206().fAddDadosTab2206(q, {linha(1, 1)}));
    // The builders never produce these wrong values, so each entry writes one into the finished
    // event with a cast and names the line it expects. The entries share one component and do not
    // put the old value back, so the order of the two on the admission should be kept in mind when
    // adding more.
    exporttest::validarPreenchimento({
        {2200, &q.NaoPeriodicos().S2200,
         [&] { evt2200(q).Vinculo.InfoContrato.Duracao.TpContr = static_cast<tpTpContr>(9); },
         "[Funcionário: 0001.000001]\r\n Duracao.tpTpContr"},
        {2200, &q.NaoPeriodicos().S2200,
         [&] { evt2200(q).Trabalhador.Documentos.CNH.categoriaCnh = static_cast<tpCnh>(40); },
         "[Funcionário: 0001.000001]\r\n CNH.tpCnh"},
        {2206, &q.NaoPeriodicos().S2206,
         [&] { evt2206(q).AltContratual.Vinculo.TpRegPrev = static_cast<tpTpRegPrev>(7); },
         "[Funcionário: 0001.000001]\r\n Vinculo.tpTpRegPrev"},
        {2205, &q.NaoPeriodicos().S2205,
         [&] { evt2205(q).Trabalhador.InfoDeficiencia.DefFisica = static_cast<tpSimNao>(5); },
         "[Evento nº: 1]\r\n InfoDeficiencia.tpSimNao"},
    });
}

// Through the engine: a row whose employee is gone shows its line naming the
// worker; nothing is signed or sent.
TEST(BuilderTrabalhador, TheEngineShowsTheRefusalsAndSignsNothing)
{
    exporttest::MotorDb base;
    // Only the refused row: the demo's own change of registration data leaves.
    base.exec({kUfCnh, QStringLiteral("Delete From TabFp2205")});
    // The change itself is registered, so the missing employee 99 is the only reason left for
    // refusing the row.
    exporttest::inserir(base, alteracao(2205, 1, 99, 0, {{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")}}));
    const TArrExportacao linhas = base.linhasParaEnviar(2205);
    // Makes sure the engine gets exactly the refused row. With none, or with a good one beside it,
    // the checks below would prove something else.
    ASSERT_EQ(linhas.size(), 1);
    rDadosSoap dados;
    dados.aExportacao = linhas;
    QString lista;
    // Starts as true so that the false expected later must come from the engine.
    bool resultado = true;
    {
        TBaseExportacaoController motor;
        // The callback stores the text in a variable declared outside the block, which outlives
        // the engine; the engine is destroyed at the end of the block, before the results are
        // checked.
        motor.OnErrosPreenchimento = [&](const QString& l) { lista = l; };
        resultado = motor.fExportarDados(2205, dados);
    }
    EXPECT_FALSE(resultado);
    EXPECT_TRUE(lista.contains(QStringLiteral("[Evento nº: 1]\r\n O funcionário 99 da empresa 1 não existe mais no cadastro: "
                                              "a alteração cadastral não pode ser enviada")))
        << lista.toStdString();
    // The refusal must reach the callback and leave no entry here. The count below adds that no
    // row of the table received an XML.
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp2205 Where XmlEn_2205 Is Not Null")), 0);
}

// Workers of every kind the worker events take: a statutory minor with a
// court permit, a temporary worker on a fixed term replacing a colleague and
// on leave on the obligation date, a union member living abroad on vacation
// across it with an apprentice's school; each event signed and valid against
// its schema.
TEST(BuilderTrabalhador, WorkerVariantsAreValidAgainstTheirSchemas)
{
    ExportDb base;
    // Several updates aim at the same worker and add up because their columns differ: worker 2
    // gets the regime first and the permit and working hours at the end. Worker 2 is 13 at the
    // date of the row, young enough for the permit, and worker 3 has no return date, which keeps
    // the leave open on the obligation date.
    base.exec({kUfCnh,
               // 1/2: statutory servant in a commissioned post, own regime.
               fun3("Regim_Fun3 = 2, Previ_Fun3 = 2, Categ_Fun3 = 301, Estat_Fun3 = 1, Provi_Fun3 = 2, Nomea_Fun3 = "
                    "DATE '2016-07-01', Posse_Fun3 = DATE '2016-07-15', Exerc_Fun3 = DATE '2016-08-01', Segre_Fun3 = 1",
                    2),
               // 1/3: temporary worker replacing 1/1, on leave since before the obligation date.
               fun3("Categ_Fun3 = 106, Tempo_Fun3 = 2, Ftemp_Fun3 = 'SUBSTITUICAO DE EMPREGADO AFASTADO', Itemp_Fun3 = "
                    "1, Ctemp_Fun3 = '27865757000102', Ptemp_Fun3 = '27865757000102', Subst_Fun3 = 1, Contr_Fun3 = 2, "
                    "Assec_Fun3 = 'N'",
                    3),
               "Update TabFpFun2 Set Dtfco_Fun2 = DATE '2019-01-12' Where Empre_Fun2 = 1 And Codig_Fun2 = 3",
               func("Dtafa_Func = DATE '2017-02-10', Tpafa_Func = 3, Rtafa_Func = NULL", 3),
               // 1/1: living abroad, on vacation across the obligation date, union member, apprentice.
               fun3("Presi_Fun3 = 249, Posta_Fun3 = '10001', Iapre_Fun3 = '11222333000181'"),
               func("Consi_Func = '1', Prais_Func = '1'"),
               ferias("2017-02-20", "2017-03-10"),
               // 1/2 is also a minor with a court permit, on working hours of another kind.
               "Update TabFpFunc Set Dtnas_Func = DATE '2005-03-01' Where Empre_Func = 1 And Codig_Func = 2",
               fun3("Alvar_Fun3 = '00012345620184010001', Jorns_Fun3 = 9", 2)});
    // The changed payroll has to go through all three events, so each worker also gets a work row
    // for both changes. The optional columns are NULL, which checks that a contract change without
    // them still fits its schema.
    for (int codigo : {1, 2, 3}) {
        exporttest::inserir(base, alteracao(2206, 1, codigo, 0,
                                            {{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")},
                                             {QStringLiteral("DTEFR"), QStringLiteral("NULL")},
                                             {QStringLiteral("DSCAL"), QStringLiteral("NULL")}}));
        exporttest::inserir(base, alteracao(2205, 1, codigo, 0, {{QStringLiteral("DTALT"), QStringLiteral("'2018-11-05'")}}));
    }
    servicetest::Componente comp;
    comp.q.Configuracoes().Geral().Salvar = false;
    // The order fixes the positions used at the end: events 0, 1 and 2 are workers 1, 2 and 3.
    const TArrExportacao linhas{linha(1, 1), linha(1, 2), linha(1, 3)};
    for (int codigo : {2200, 2205, 2206}) {
        std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(codigo);
        // Event code and table are the same number for these three events, so one variable serves
        // for both.
        ASSERT_TRUE(construtor->fAddDados(comp.q, linhas, codigo));
        EXPECT_TRUE(construtor->CamposSemValor().Vazio()) << construtor->CamposSemValor().fMensagem(codigo).toStdString();
    }
    ASSERT_NO_THROW(comp.q.AssinarEventos());
    TNaoPeriodicos& n = comp.q.NaoPeriodicos();
    const std::pair<TColecaoEventosBase*, const char*> listas[] = {
        {&n.S2200, "evtAdmissao"}, {&n.S2205, "evtAltCadastral"}, {&n.S2206, "evtAltContratual"}};
    for (const auto& [lista, esquema] : listas) {
        // Three rows went into each builder; a shorter list would leave a variant unchecked in the
        // loop below.
        ASSERT_EQ(lista->Count(), 3);
        for (int i = 0; i < lista->Count(); ++i) {
            SCOPED_TRACE(QStringLiteral("%1 #%2").arg(QLatin1String(esquema)).arg(i).toStdString());
            const QByteArray xml = lista->Evento(i).XML();
            EXPECT_EQ(servicetest::validarComXmllint(xml, testsupport::officialSchemasFolder() + QStringLiteral("/") +
                                                              QLatin1String(esquema) + QStringLiteral("-v02_04_02.xsd")),
                      "");
            EXPECT_TRUE(eventstest::verificarComXmlSec1(xml).ok);
        }
    }
    // What the variants put in the admission's XML.
    const auto valores = [&](int i, const char* caminho) {
        return eventstest::xpath(n.S2200.Evento(i).XML(), QString::fromLatin1(caminho));
    };
    // A schema accepts an event whose optional groups are missing, so validity alone would not
    // show that a variant had any effect. These lines look for one trace of each: 249 is the
    // country set in Presi_Fun3 and 15 the motive of the vacation running on the obligation date.
    EXPECT_EQ(valores(0, "//e:endereco/e:exterior/e:paisResid"), QStringList{QStringLiteral("249")});
    EXPECT_EQ(valores(0, "//e:afastamento/e:codMotAfast"), QStringList{QStringLiteral("15")});
    EXPECT_EQ(valores(1, "//e:infoEstatutario/e:tpPlanRP"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(valores(1, "//e:alvaraJudicial/e:nrProcJud"), QStringList{QStringLiteral("00012345620184010001")});
    // Worker 3 replaces worker 1, so code 1 in Subst_Fun3 must come out as that worker's CPF. The
    // leave checked next belongs to worker 3 and began before the obligation date.
    EXPECT_EQ(valores(2, "//e:ideTrabSubstituido/e:cpfTrabSubst"), QStringList{QStringLiteral("28419370622")});
    EXPECT_EQ(valores(2, "//e:afastamento/e:dtIniAfast"), QStringList{QStringLiteral("2017-02-10")});
}
