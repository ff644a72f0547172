// The builders of the events of a worker without employment bond: per builder
// a table of cases on small changes to the demo data, each a payroll value and
// what the event holds for it, a code outside each table and the rows refused
// because their payroll fact is gone (listed with the worker, so the lot is
// not signed); and the events built from the demo data, originals and
// rectifications, valid against their official schemas and signed.
#include "CasosConstrutor.h"
#include "LinhasTrabalhoTeste.h"
#include "MotorTeste.h"
#include "export/engine/BaseExportacaoController.h"
#include "esocial/events/XmlTeste.h"
#include "esocial/service/ServicoTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/ExportacaoSemVinculo.h"
#include "export/validation/ValidarEventosController.h"

using exporttest::Caso;
using exporttest::data;
using exporttest::executar;
using exporttest::valor;
using namespace esocial;

namespace {

// The receipt that rectifications and exclusions carry in their rows. The tests expect a
// rectification to give it back unchanged in nrRecibo.
const QString kRecibo = QStringLiteral("1.1.0000000000000002399");

// A row of the end of an activity: the termination of the worker in cpRes.
rExportacao termino(int codigo, int opera = 0, const QString& cpRes = QStringLiteral("201811"))
{
    // CpRes and TpRes point at the termination in the payroll. With 201811 and type 0 the demo's
    // worker 6 has one; with 201810 there is none and the row is refused. Compe stays 201811 in
    // both cases.
    rExportacao r;
    r.Empre = 1;
    r.Filia = 1;
    r.Codig = codigo;
    r.Compe = QStringLiteral("201811");
    r.CpRes = cpRes;
    r.TpRes = 0;
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 30));
    r.Opera = opera;
    // Originals start without a receipt. A test that wants an original with one sets Recib
    // afterwards.
    r.Recib = opera == 0 ? QString() : kRecibo;
    r.Ambie = 1;
    return r;
}

// The item must exist. The reference points into q, which has to outlive it.
TEvtTSVTermino& evt2399(TQzeSocial& q, int i = 0) { return q.NaoPeriodicos().S2399.Items(i).EvtTSVTermino(); }

// The end of the activity: date, reason and, per statement, "ideDmDev?
// tpInsc:nrInsc lotacao items=n grau simples" with its health plans.
QString fim(TQzeSocial& q)
{
    // Turns the event into one line of text, so that a case can compare the whole of it with a
    // single string. A director without payslip gives just "2018-11-30 mtv=01".
    const s2399::TInfoTSVTermino& t = evt2399(q).InfoTSVTermino;
    QStringList l{data(t.dtTerm) + " mtv=" + t.mtvDesligTSV};
    for (int i = 0; i < t.verbasResc.dmDev.Count(); ++i) {
        const s2399::TDmDevCollectionItem& d = t.verbasResc.dmDev.Items(i);
        // Reads the first establishment and lot of the statement, which must have one. The cast is
        // needed because the collection is read through a const reference while the optional
        // groups are reached through a changeable item.
        auto& e = const_cast<TideEstabLotItem&>(d.ideEstabLot.Items(0));
        // The identifier is reduced to "id" or "-": the cases check that there is one, not its
        // text. Optional groups are asked for with their Inst() method before being read and show
        // "-" when absent.
        QString s = QStringLiteral("dm %1 %2:%3 %4 itens=%5 grau=%6 simples=%7")
                        .arg(d.ideDmDev.isEmpty() ? QStringLiteral("-") : QStringLiteral("id"), TpInscToStr(e.tpInsc),
                             e.nrInsc, e.codLotacao)
                        .arg(e.detVerbas.Count())
                        .arg(e.infoAgNocivoInst() ? GrauExpToStr(e.infoAgNocivo().grauExp) : QStringLiteral("-"),
                             e.infoSimplesInst() ? IndSimplesToStr(e.infoSimples().indSimples) : QStringLiteral("-"));
        // Without a health plan nothing is added, so the statement ends at "simples=".
        if (e.infoSaudeColetInst()) {
            const TDetOperCollection& ops = e.infoSaudeColet().detOper;
            for (int j = 0; j < ops.Count(); ++j) {
                // Collected anew for each operator, so the dependants of one plan do not run into
                // the next. A wife of kind 01 with 40.00 gives "[01:40.00]".
                QStringList deps;
                for (int k = 0; k < ops.Items(j).detPlano.Count(); ++k)
                    deps << TpDepToStr(ops.Items(j).detPlano.Items(k).tpDep) + ":" +
                                valor(ops.Items(j).detPlano.Items(k).vlrPgDep);
                s += " " + ops.Items(j).cnpjOper + "[" + deps.join(u',') + "]";
            }
        }
        l << s;
    }
    // The bar separates the parts so that a case can pick one: section 0 is the date and reason,
    // section 1 the first statement.
    return l.join(u'|');
}

// The demo's 1/1 (with his monthly and 13th-salary payslips of 201811 and the
// health plan of his wife) made a director without bond who leaves office on
// 30/11/2018.
const QStringList diretorComFolha = {
    "Update TabFpFun3 Set Categ_Fun3 = 721 Where Empre_Fun3 = 1 And Codig_Fun3 = 1",
    "Insert Into TabFpResc (Empre_Resc, Funci_Resc, Compe_Resc, Tipor_Resc, Dtres_Resc, Tpavi_Resc, Moeso_Resc) "
    "Values (1, 1, '201811', 0, Date '2018-11-30', '2', 5)",
};

// A second operator paid for the worker's son only.
const QStringList segundaOperadora = {
    "Insert Into TabFpBene (Codig_Bene, Descr_Bene, Nocgc_Bene, Rgans_Bene, Event_Bene) "
    "Values (2, 'ODONTO', '27865757000102', '412345', 400)",
    "Insert Into TabFpMben (Empre_Mben, Funci_Mben, Compe_Mben, Codig_Mben, Seque_Mben) Values (1, 1, '201811', 2, 1)",
    "Insert Into TabFpCben (Empre_Cben, Funci_Cben, Compe_Cben, Codig_Cben, Seque_Cben, Titul_Cben, Vlfun_Cben) "
    "Values (1, 1, '201811', 2, 1, 2, 30)",
};

// Production, with the company's start in the given competence (its
// periodic events are due four months later).
QStringList producaoDesde(const char* competencia)
{
    // Example: a start in 201807 makes the periodic events due from 201811, so a termination of
    // 201811 carries its pay. A start in 201808 moves that to 201812, and the same termination
    // carries none.
    return {QStringLiteral("Update TabFpUser Set Impre_User = '1' Where Descr_User = 'ADMIN'"),
            QStringLiteral("Update TabGrEmp2 Set CptEs_Emp2 = '%1' Where Codig_Emp2 = 1").arg(QLatin1String(competencia))};
}

// The first list is taken by value, so shared lists such as diretorComFolha stay as they are. The
// second goes after it because its statements may change rows that the first one inserts.
QStringList mais(QStringList a, const QStringList& b)
{
    a += b;
    return a;
}

}  // namespace

// S-2399: the rectification by the operation, the worker and category, the
// reason only for directors, the termination payslips only from the
// company's first periodic competence on and never for a termination without
// payslip, health plans grouped by operator with the dependants' own kind.
TEST(BuilderSemVinculo, S2399EndOfActivity)
{
    // Retification, receipt, environment and employer in one line. An empty receipt leaves two
    // spaces in a row, as in "1  2 27865757000102".
    const auto ide = [](TQzeSocial& q) {
        const TIdeEvento2& i = evt2399(q).IdeEvento;
        return IndRetificacaoToStr(i.indRetif) + " " + i.NrRecibo + " " + TpAmbToStr(i.TpAmb) + " " +
               evt2399(q).IdeEmpregador.NrInsc;
    };
    const auto trabalhador = [](TQzeSocial& q) {
        const TideTrabSemVinc& t = evt2399(q).IdeTrabSemVInc;
        return t.cpfTrab + " " + t.nisTrab + " " + QString::number(t.codCateg);
    };
    // termino(6) leaves the receipt empty, so it is put in by hand to prove that the builder drops
    // it for an original.
    rExportacao originalComRecibo = termino(6);
    originalComRecibo.Recib = kRecibo;
    // A case with a reader compares its text; one with nullptr gives the expected list of fields
    // or refusals instead. To pick part of a statement, count its words from 0: "dm", the
    // identifier, the inscription, the lot, "itens=", "grau=" as word 5, "simples=" as word 6, and
    // the health plans from word 7 on. The two competence cases differ by one month, to hold the
    // limit from both sides.
    executar({
        {"An original leaves the receipt out, even when the row has one", {}, 2399, 2399, {originalComRecibo}, ide,
         "1  2 27865757000102"},
        {"Any other operation rectifies the row's receipt", {}, 2399, 2399, {termino(6, 1)}, ide,
         "2 " + kRecibo + " 2 27865757000102"},
        {"The worker and his category", {}, 2399, 2399, {termino(6)}, trabalhador, "38164520780 12573940286 721"},
        {"A director without payslip: his reason, no pay", {}, 2399, 2399, {termino(6)}, fim, "2018-11-30 mtv=01"},
        {"A reason of one digit is written with two",
         {"Update TabFpResc Set Moeso_Resc = 5 Where Empre_Resc = 1 And Funci_Resc = 6"}, 2399, 2399, {termino(6)},
         fim, "2018-11-30 mtv=05"},
        {"An intern gets no reason", {"Update TabFpFun3 Set Categ_Fun3 = 901 Where Empre_Fun3 = 1 And Codig_Fun3 = 6"},
         2399, 2399, {termino(6)}, fim, "2018-11-30 mtv="},
        {"A director with payslips: one statement each, the plan of his wife", diretorComFolha, 2399, 2399,
         {termino(1)}, fim,
         "2018-11-30 mtv=05|dm id 1:27865757000102 0001.0001 itens=8 grau=- simples=- 16381319000144[01:40.00]"
         "|dm id 1:27865757000102 0001.0001 itens=1 grau=- simples=-"},
        {"A second operator with the son only: its own group, the son's kind", mais(diretorComFolha, segundaOperadora),
         2399, 2399, {termino(1)},
         [](TQzeSocial& q) { return fim(q).section(u'|', 1, 1).section(u' ', 7); },
         "16381319000144[01:40.00] 27865757000102[03:30.00]"},
        {"A public servant without bond: the degree of exposure of each statement",
         {"Update TabFpFun3 Set Categ_Fun3 = 201 Where Empre_Fun3 = 1 And Codig_Fun3 = 1", diretorComFolha.at(1)},
         2399, 2399, {termino(1)}, [](TQzeSocial& q) { return fim(q).section(u'|', 1, 1).section(u' ', 5, 5); },
         "grau=1"},
        {"A termination in the first periodic competence carries its pay", mais(diretorComFolha, producaoDesde("201807")),
         2399, 2399, {termino(1)}, [](TQzeSocial& q) { return QString::number(evt2399(q).InfoTSVTermino.verbasResc.dmDev.Count()); },
         "2"},
        {"One before it carries none", mais(diretorComFolha, producaoDesde("201808")), 2399, 2399, {termino(1)},
         [](TQzeSocial& q) { return QString::number(evt2399(q).InfoTSVTermino.verbasResc.dmDev.Count()); }, "0"},
        {"A dependant's kind outside the table: listed",
         mais(diretorComFolha, {"Update TabFpDepe Set Tesoc_Depe = 5 Where Empre_Depe = 1 And Funci_Depe = 1"}), 2399,
         2399, {termino(1)}, nullptr, {}, "[Funcionário: 0001.000001 JOSÉ CARLOS DA SILVA]\r\n DetPlano.tpTpDep"},
        {"A termination no longer in the payroll: refused with the worker", {}, 2399, 2399,
         {termino(6, 0, QStringLiteral("201810"))}, nullptr, {},
         "[Funcionário: 0001.000006 SÉRGIO TAVARES CAMPOS]\r\n A rescisão da competência 201810 (tipo 0) não existe mais "
         "na folha"},
        {"A worker no longer in the payroll: refused", {}, 2399, 2399, {termino(99)}, nullptr, {},
         "[Funcionário: 0001.000099]\r\n O funcionário não existe mais na folha"},
    });
}

namespace {

// A row of a change of contract of the worker, as the operations registry
// writes it.
rExportacao alteracao(int codigo, int opera = 0)
{
    // Dtope matches the Dtope_2306 of the rows in linhas2306. Without such a row the builder finds
    // no date of change and refuses, naming 20/11/2018. No termination is set, since a change of
    // contract has none.
    rExportacao r;
    r.Empre = 1;
    r.Filia = 1;
    r.Codig = codigo;
    r.Compe = QStringLiteral("201811");
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = opera;
    r.Recib = opera == 0 ? QString() : kRecibo;
    r.Ambie = 1;
    return r;
}

// The registry's rows of a change of contract on 10/11/2018 of the intern (1/5)
// and of the director (1/6), originals and alterations.
const QStringList linhas2306 = {
    "Insert Into TabFp2306 (Empre_2306, Filia_2306, Codig_2306, Compe_2306, Dtope_2306, Opera_2306, Ambie_2306, "
    "Seque_2306, DtAlt_2306) Select 1, 1, Codig_Func, '201811', Date '2018-11-20', Opera, 1, 0, Date '2018-11-10' "
    "From TabFpFunc, (Select 0 As Opera From Rdb$Database Union All Select 1 From Rdb$Database) "
    "Where Empre_Func = 1 And Codig_Func In (5, 6)",
};

// Reads the first event; the cases that use it build a single row.
TEvtTSVAltContr& evt2306(TQzeSocial& q) { return q.NaoPeriodicos().S2306.Items(0).EvtTSVAltContr(); }

// The change: "date nature post/function unit pay".
QString mudanca(TQzeSocial& q)
{
    // Shows post and function even when empty, so a director without a post reads "cargo=/" and
    // cannot be confused with the "0000" of a category that must have one.
    const s2306::TinfoTSVAlteracao& a = evt2306(q).infoTSVAlteracao;
    const s2306::TinfoComplementares& c = a.infoComplementares;
    // The amount is written next to its unit because they depend on each other: 12000.00 by month
    // is "5:12000.00", and a pay in no unit is "7:0.00" even though the payroll has a salary.
    return QStringLiteral("%1 nat=%2 cargo=%3/%4 sal=%5:%6")
        .arg(data(a.dtAlteracao), NatAtividadeToStr(a.natAtividade), c.cargoFuncao.codCargo, c.cargoFuncao.codFuncao,
             UndSalFixoToStr(c.Remuneracao.UndSalFixo), valor(c.Remuneracao.VrSalFx));
}

// The internship: nature, level, grant, end, school, agent and supervisor.
QString estagio(TQzeSocial& q)
{
    // One line for the whole internship, with bars between the internship, the school, the agent
    // and the supervisor. A field filled from the wrong group shows up in the wrong section.
    const TinfoEstagiario& e = evt2306(q).infoTSVAlteracao.infoComplementares.infoEstagiario;
    // The town codes are numbers and need an arg() of their own, because the form with several
    // arguments takes strings only. Each call fills the lowest placeholders left: nine strings,
    // then %10, then %11 to %13, and so on. A new field has to be put in at the same place in both
    // the text and the calls.
    return QStringLiteral("%1 %2 %3 %4 %5 | %6 %7, %8 %9 %10 %11 %12 | %13 %14 %15 | %16 %17")
        .arg(NatEstagioToStr(e.natEstagio), NivelEstagioToStr(e.nivEstagio), e.areaAtuacao, valor(e.vlrBolsa),
             data(e.dtPrevTerm), e.instEnsino.cnpjInstEnsino, e.instEnsino.dscLograd, e.instEnsino.nrLograd,
             e.instEnsino.Cep)
        .arg(e.instEnsino.codMunic)
        .arg(UFToStr(e.instEnsino.Uf), e.instEnsino.bairro, e.ageIntegracao.cnpjAgntInteg)
        .arg(e.ageIntegracao.codMunic)
        .arg(UFToStr(e.ageIntegracao.Uf), e.supervisorEstagio.cpfSupervisor, e.supervisorEstagio.nmSuperv);
}

// An update of one column of the director (1/6). The value goes into the statement as it is, so a
// text needs its own quotes: "'9'" for PRAIS_FUNC, but "0" for CARGO_FUNC. The parameter hides the
// function valor inside this body.
QString diretor(const char* coluna, const char* valor)
{
    const QString c = QLatin1String(coluna);
    // The ending of the column chooses the table, and the last four letters of the table name give
    // the key columns. CATEG_FUN3 leads to TabFpFun3 with Empre_Fun3 and Codig_Fun3; a column with
    // another ending goes to TabFpFunc.
    const QString tabela = c.endsWith(QLatin1String("_FUN3")) ? QStringLiteral("TabFpFun3") : QStringLiteral("TabFpFunc");
    const QString sufixo = tabela.right(4);
    return QStringLiteral("Update %1 Set %2 = %3 Where Empre_%4 = 1 And Codig_%4 = 6")
        .arg(tabela, c, QLatin1String(valor), sufixo);
}

}  // namespace

// S-2306: the date of the row's change; the nature of the activity outside
// the categories without one; the post, which the categories that need one
// carry only when they have it and all others always carry; the pay in its
// unit; the internship of an intern.
TEST(BuilderSemVinculo, S2306ChangeOfContract)
{
    // Both identifications in one line: the event with its receipt, then the employer, and the
    // worker with his category. An original shows two spaces where the receipt would be.
    const auto ide = [](TQzeSocial& q) {
        const TIdeEvento2& i = evt2306(q).IdeEvento;
        const TideTrabSemVinc& t = evt2306(q).IdeTrabSemVinc;
        return IndRetificacaoToStr(i.indRetif) + " " + i.NrRecibo + " " + evt2306(q).IdeEmpregador.NrInsc + " " +
               t.cpfTrab + " " + t.nisTrab + " " + QString::number(t.codCateg);
    };
    // The date is the DtAlt_2306 of the registry, 10/11, and not the 20/11 of the operation. nat=0
    // is what a director shows, as his category carries no nature.
    const QString comum = "2018-11-10 nat=0 ";
    // The cases run on linhas2306 except the last two, which need the registry row or the worker
    // to be missing. The same salary of 12000 is read in three units: '5' becomes 1, the demo's
    // own unit becomes 5, and '9' becomes 7 with nothing paid. Without a post, category 721 leaves
    // it out while 101 sends 0000. URBAN_FUN3 2 gives nature 2, and 3 has no value and is listed.
    executar({
        {"An original", linhas2306, 2306, 2306, {alteracao(6)}, ide, "1  27865757000102 38164520780 12573940286 721"},
        {"An alteration rectifies the receipt", linhas2306, 2306, 2306, {alteracao(6, 1)}, ide,
         "2 " + kRecibo + " 27865757000102 38164520780 12573940286 721"},
        {"A director appointed to his post, paid by month: post, function and pay", linhas2306, 2306, 2306,
         {alteracao(6)}, mudanca, comum + "cargo=0005/0005 sal=5:12000.00"},
        {"A pay in no unit: not applicable, nothing paid", mais(linhas2306, {diretor("PRAIS_FUNC", "'9'")}), 2306,
         2306, {alteracao(6)}, mudanca, comum + "cargo=0005/0005 sal=7:0.00"},
        {"A director without post carries none", mais(linhas2306, {diretor("CARGO_FUNC", "0")}), 2306, 2306,
         {alteracao(6)}, mudanca, comum + "cargo=/ sal=5:12000.00"},
        {"An employee of another category without post: 0000, urban",
         mais(linhas2306, {diretor("CATEG_FUN3", "101"), diretor("CARGO_FUNC", "0"), diretor("PROVI_FUN3", "1"),
                           diretor("SALAR_FUNC", "1500"), diretor("PRAIS_FUNC", "'9'")}),
         2306, 2306, {alteracao(6)}, mudanca, "2018-11-10 nat=1 cargo=0000/ sal=7:0.00"},
        {"Paid by hour, rural", mais(linhas2306, {diretor("CATEG_FUN3", "101"), diretor("URBAN_FUN3", "2"),
                                                  diretor("PRAIS_FUNC", "'5'")}),
         2306, 2306, {alteracao(6)}, mudanca, "2018-11-10 nat=2 cargo=0005/0005 sal=1:12000.00"},
        {"A nature outside the table: listed", mais(linhas2306, {diretor("CATEG_FUN3", "101"), diretor("URBAN_FUN3", "3")}),
         2306, 2306, {alteracao(6)}, nullptr, {}, "infoTSVAlteracao.tpNatAtividade"},
        {"An intern: the internship with school, agent and supervisor", linhas2306, 2306, 2306, {alteracao(5)}, estagio,
         "O 2 ENGENHARIA MECÂNICA 900.00 2019-07-31 | 17217985000104 AV PRESIDENTE ANTÔNIO CARLOS, 6627 31270901 "
         "3106200 MG PAMPULHA | 61600839000155 3106200 MG | 46271893546 MARCOS VIEIRA"},
        {"An intern without agent nor supervisor",
         mais(linhas2306, {"Update TabFpEstg Set Aicgc_Estg = Null, Secpf_Estg = '' Where Funci_Estg = 5"}), 2306,
         2306, {alteracao(5)},
         [](TQzeSocial& q) {
             // The agent is set to Null and the supervisor to an empty text, so both ways of
             // having none are covered. Joining them between brackets shows at once if either one
             // leaves something behind.
             const TinfoEstagiario& e = evt2306(q).infoTSVAlteracao.infoComplementares.infoEstagiario;
             return "[" + e.ageIntegracao.cnpjAgntInteg + e.supervisorEstagio.cpfSupervisor + "]";
         },
         "[]"},
        {"An internship of unknown nature: listed",
         mais(linhas2306, {"Update TabFpEstg Set Natur_Estg = 'X' Where Funci_Estg = 5"}), 2306, 2306,
         {alteracao(5)}, nullptr, {}, "infoEstagiario.tpNatEstagio"},
        {"An internship level outside the table: listed",
         mais(linhas2306, {"Update TabFpEstg Set Nivel_Estg = 5 Where Funci_Estg = 5"}), 2306, 2306, {alteracao(5)},
         nullptr, {}, "infoEstagiario.tpNivelEstagio"},
        {"A row the registry no longer has: refused with the worker", {}, 2306, 2306, {alteracao(6)}, nullptr, {},
         "[Funcionário: 0001.000006 SÉRGIO TAVARES CAMPOS]\r\n A alteração contratual de 20/11/2018 não tem mais "
         "data"},
        {"A worker no longer in the payroll: refused", {}, 2306, 2306, {alteracao(99)}, nullptr, {},
         "[Funcionário: 0001.000099]\r\n O funcionário não existe mais na folha"},
    });
}

namespace {

// Reads the first event, and returns it changeable: the validation test below puts wrong values in
// through this reference.
TEvtTSVInicio& evt2300(TQzeSocial& q) { return q.NaoPeriodicos().S2300.Items(0).EvtTSVInicio(); }

// The start: "cadIni category start nature post/function pay fgts".
QString inicio(TQzeSocial& q)
{
    // Covers what depends on the category. The director of the demo reads "S 721 2017-01-02 nat=0
    // cargo=0005/0005 sal=5:12000.00 fgts=2".
    const s2300::TinfoTSVInicio& i = evt2300(q).infoTSVInicio;
    const s2300::TinfoComplementares& c = i.infoComplementares;
    const TRemuneracao& r = c.Remuneracao;
    // The pay and the FGTS option as the event writes them: only with an amount
    // (or a unit that does not apply), only with a date.
    const bool comSalario = r.VrSalFx > Currency() || r.UndSalFixo == sfNaoaplicavel;
    // The category is a number and has its own arg() between the strings, so the order of the
    // calls must follow the placeholders. An FGTS option with a date reads "1:2017-01-02", one
    // without it just "1" or "2".
    return QStringLiteral("%1 %2 %3 nat=%4 cargo=%5/%6 sal=%7 fgts=%8")
        .arg(SimNaoToStr(i.cadIni))
        .arg(i.codCateg)
        .arg(data(i.dtInicio), NatAtividadeToStr(i.natAtividade), c.cargoFuncao.codCargo, c.cargoFuncao.codFuncao,
             comSalario ? UndSalFixoToStr(r.UndSalFixo) + ":" + valor(r.VrSalFx) : QStringLiteral("-"),
             OpcFGTSToStr(c.Fgts.OpcFGTS) + (c.Fgts.DtOpcFGTS.isEmpty() ? QString() : ":" + data(c.Fgts.DtOpcFGTS)));
}

// The leave at the start: "date reason", or "-".
QString afastamento(TQzeSocial& q)
{
    // The start date decides whether there is a leave. Without it the reason is not shown, as an
    // enumeration holds some value even when nothing was filled.
    const TAfastamento& a = evt2300(q).infoTSVInicio.afastamento;
    return a.DtIniAfast.isEmpty() ? QStringLiteral("-") : data(a.DtIniAfast) + " " + MotivosAfastamentoToStr(a.codMotAfast);
}

// The dependants: "kind name IRRF SF", each.
QString dependentes(TQzeSocial& q)
{
    // The two letters at the end are the income tax and the family allowance, in that order: "03
    // DEPENDENTE 1 SS" counts for both.
    QStringList l;
    const TDependenteCollection& d = evt2300(q).Trabalhador.Dependente;
    for (int i = 0; i < d.Count(); ++i)
        l << TpDepToStr(d.Items(i).tpDep) + " " + d.Items(i).nmDep + " " + SimNaoToStr(d.Items(i).depIRRF) +
                 SimNaoToStr(d.Items(i).depSF);
    // An event without dependants gives "-", which keeps it apart from a reader that returned
    // nothing.
    return l.isEmpty() ? QStringLiteral("-") : l.join(u'|');
}

// A row of the start of the director (6) or the intern (5).
rExportacao inicioDe(int codigo, int opera = 0)
{
    // The start needs the same fields as a change of contract. The date of the activity does not
    // come from this row but from the payroll: 02/01/2017 for the director, 01/08/2018 for the
    // intern.
    rExportacao r = alteracao(codigo, opera);
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    return r;
}

// The director's leave (start, return, reason) and a vacation of his (start, end).
QString licenca(const char* inicio, const char* retorno, int motivo)
{
    // The dates go in as SQL, so the return can be Null for someone still away. Reason 3 is
    // reported as 03; reason 2 has no value and is listed.
    return QStringLiteral("Update TabFpFunc Set Dtafa_Func = %1, Rtafa_Func = %2, Tpafa_Func = %3 "
                          "Where Empre_Func = 1 And Codig_Func = 6")
        .arg(QLatin1String(inicio), QLatin1String(retorno))
        .arg(motivo);
}
QString ferias(const char* gozo1, const char* gozo2)
{
    // The acquisition period and the days are fixed, and just the dates of the vacation itself
    // change. A vacation has no reason code here; the event reports it as reason 15.
    return QStringLiteral("Insert Into TabFpFeri (Empre_Feri, Funci_Feri, Aqui1_Feri, Aqui2_Feri, Itemf_Feri, "
                          "Diasf_Feri, Diasa_Feri, Falta_Feri, Gozo1_Feri, Gozo2_Feri, Compe_Feri) "
                          "Values (1, 6, Date '2016-01-02', Date '2017-01-01', 1, 30, 0, 0, %1, %2, '201702')")
        .arg(QLatin1String(gozo1), QLatin1String(gozo2));
}
QString dependente(int item, const char* nascimento, int parentesco, int tipo, int tipoEsocial)
{
    // %1 appears twice and is filled by one call, so item 1 is also named 'DEPENDENTE 1', which is
    // how the expected text recognises it.
    return QStringLiteral("Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, "
                          "Paren_Depe, Tipod_Depe, Tesoc_Depe) Values (1, 6, %1, 'DEPENDENTE %1', %2, '%3', '%4', %5)")
        .arg(item)
        .arg(QLatin1String(nascimento))
        .arg(parentesco)
        .arg(tipo)
        .arg(tipoEsocial);
}

}  // namespace

// S-2300: the worker by the worker rules with the NIS of a worker without
// bond; the initial registration against the obligation competence; the
// complementary information by category; the leave or vacation running on the
// obligation date (restricted production: 01/03/2017).
TEST(BuilderSemVinculo, S2300StartOfActivity)
{
    // The name is included as well, since this event brings the worker's own registration and not
    // just his identification.
    const auto ide = [](TQzeSocial& q) {
        const TIdeEvento2& i = evt2300(q).IdeEvento;
        const TTrabalhador& t = evt2300(q).Trabalhador;
        return IndRetificacaoToStr(i.indRetif) + " " + i.NrRecibo + " " + evt2300(q).IdeEmpregador.NrInsc + " " +
               t.CpfTrab + " " + t.NisTrab + " " + t.NmTrab;
    };
    rExportacao originalComRecibo = inicioDe(6);
    originalComRecibo.Recib = kRecibo;
    // Moves the case from restricted production, where the obligation date is fixed, to
    // production, where it follows the company's start in CptEs_Emp2.
    const QString producao = QStringLiteral("Update TabFpUser Set Impre_User = '1' Where Descr_User = 'ADMIN'");
    // The byte array is a temporary that lives until the call ends. That is enough, because
    // diretor has built its own string by then.
    const auto categoria = [](int c) { return diretor("CATEG_FUN3", QByteArray::number(c).constData()); };
    // The intern was admitted in 201808. A start of 201807 puts the obligation competence in
    // 201809, so he is an initial registration; 201806 puts it in 201808 itself, and he is not.
    // The leaves are set around 01/03/2017: a return on that day still counts, one on 28/02 does
    // not. The leave of 01/12/2016 comes before the admission of 02/01/2017 and gives way to the
    // vacation from 20/02 to 10/03, which contains the date.
    executar({
        {"An original leaves the receipt out", {}, 2300, 2300, {originalComRecibo}, ide,
         "1  27865757000102 38164520780 12573940286 SÉRGIO TAVARES CAMPOS"},
        {"An alteration rectifies the receipt", {}, 2300, 2300, {inicioDe(6, 1)}, ide,
         "2 " + kRecibo + " 27865757000102 38164520780 12573940286 SÉRGIO TAVARES CAMPOS"},
        {"An intern reports no NIS", {}, 2300, 2300, {inicioDe(5)},
         [](TQzeSocial& q) { return "[" + evt2300(q).Trabalhador.NisTrab + "]"; }, "[]"},
        {"No remarks on the disabilities", {"Update TabFpFun3 Set Dfisi_Fun3 = 'S', Defic_Fun3 = 'PERNA' Where "
                                            "Empre_Fun3 = 1 And Codig_Fun3 = 6"},
         2300, 2300, {inicioDe(6)},
         [](TQzeSocial& q) {
             // The disability itself must be reported while its description 'PERNA' must not,
             // hence "S" followed by empty brackets.
             const TInfoDeficiencia& d = evt2300(q).Trabalhador.InfoDeficiencia;
             return SimNaoToStr(d.DefFisica) + "[" + d.Observacao + "]";
         },
         "S[]"},
        {"A director of before the obligation: initial registration, post, pay, no FGTS option", {}, 2300, 2300,
         {inicioDe(6)}, inicio, "S 721 2017-01-02 nat=0 cargo=0005/0005 sal=5:12000.00 fgts=2"},
        {"A director who opted for the FGTS", {diretor("DTFGT_FUNC", "Date '2017-01-02'")}, 2300, 2300, {inicioDe(6)},
         inicio, "S 721 2017-01-02 nat=0 cargo=0005/0005 sal=5:12000.00 fgts=1:2017-01-02"},
        {"A category that always has a post gets 0000 without one", {categoria(305), diretor("CARGO_FUNC", "0")}, 2300,
         2300, {inicioDe(6)}, inicio, "S 305 2017-01-02 nat=0 cargo=0000/0000 sal=5:12000.00 fgts=1"},
        {"Another category: its post only when it has one, no pay, the nature",
         {categoria(410), diretor("CARGO_FUNC", "0")}, 2300, 2300, {inicioDe(6)}, inicio,
         "S 410 2017-01-02 nat=1 cargo=/ sal=- fgts=1"},
        {"A pay in no unit is reported as such, without amount", {diretor("PRAIS_FUNC", "'0'")}, 2300, 2300,
         {inicioDe(6)}, inicio, "S 721 2017-01-02 nat=0 cargo=0005/0005 sal=7:0.00 fgts=2"},
        {"An intern admitted after the obligation: no initial registration, the internship", {}, 2300, 2300,
         {inicioDe(5)},
         [](TQzeSocial& q) {
             // Adds the internship to the usual line, to show that it is filled in the same event
             // that leaves the pay out.
             const TinfoEstagiario& e = evt2300(q).infoTSVInicio.infoComplementares.infoEstagiario;
             return inicio(q) + " " + NatEstagioToStr(e.natEstagio) + " " + data(e.dtPrevTerm);
         },
         "N 901 2018-08-01 nat=0 cargo=0004/ sal=- fgts=1 O 2019-07-31"},
        {"Admitted in the month before the obligation competence: initial registration",
         {producao, "Update TabGrEmp2 Set CptEs_Emp2 = '201807' Where Codig_Emp2 = 1"}, 2300, 2300, {inicioDe(5)},
         [](TQzeSocial& q) { return SimNaoToStr(evt2300(q).infoTSVInicio.cadIni); }, "S"},
        {"Admitted in the obligation competence itself: none",
         {producao, "Update TabGrEmp2 Set CptEs_Emp2 = '201806' Where Codig_Emp2 = 1"}, 2300, 2300, {inicioDe(5)},
         [](TQzeSocial& q) { return SimNaoToStr(evt2300(q).infoTSVInicio.cadIni); }, "N"},
        {"On leave across the obligation date, not returned", {licenca("Date '2017-02-10'", "Null", 3)}, 2300, 2300,
         {inicioDe(6)}, afastamento, "2017-02-10 03"},
        {"Returned on the obligation date itself: still reported",
         {licenca("Date '2017-02-10'", "Date '2017-03-01'", 3)}, 2300, 2300, {inicioDe(6)}, afastamento,
         "2017-02-10 03"},
        {"Returned before it: none", {licenca("Date '2017-02-10'", "Date '2017-02-28'", 3)}, 2300, 2300, {inicioDe(6)},
         afastamento, "-"},
        {"A leave of before the admission is ignored and the vacation counts",
         {licenca("Date '2016-12-01'", "Null", 3), ferias("Date '2017-02-20'", "Date '2017-03-10'")}, 2300, 2300,
         {inicioDe(6)}, afastamento, "2017-02-20 15"},
        {"A vacation over before the obligation date: none", {ferias("Date '2017-02-01'", "Date '2017-02-28'")}, 2300,
         2300, {inicioDe(6)}, afastamento, "-"},
        {"A leave reason outside the table: listed", {licenca("Date '2017-02-10'", "Null", 2)}, 2300, 2300,
         {inicioDe(6)}, nullptr, {}, "Afastamento.tpMotivosAfastamento"},
        {"A child counts for both; a parent of kind 4 for neither and is left out",
         {dependente(1, "Date '2010-05-01'", 1, 0, 3), dependente(2, "Date '1950-05-01'", 2, 4, 9)}, 2300, 2300,
         {inicioDe(6)}, dependentes, "03 DEPENDENTE 1 SS"},
        {"A worker no longer in the payroll: refused", {}, 2300, 2300, {inicioDe(99)}, nullptr, {},
         "[Funcionário: 0001.000099]\r\n O funcionário não existe mais na folha"},
    });
}

namespace {

// The events built from the demo data by one builder, each generated,
// signed, checked against its schema and verified.
struct Assinado {
    // The cases fill this struct by position, so a new field belongs at the end with a default, as
    // tabela has.
    const char* nome;
    QStringList sql;
    int codigo;
    // The name of the schema without version and extension, which verificarAssinados adds.
    const char* schema;
    // Each row must produce an event of its own; the count is compared with the size of this
    // array.
    TArrExportacao linhas;
    QString nrRecibo;  // what the rectification carries
    int tabela = 0;    // for an exclusion, the excluded event
};

// Takes each case from the payroll to the signed XML. It returns void because the ASSERT macros
// leave the function with a plain return. A failed ASSERT therefore also skips the cases after it,
// while a failed EXPECT lets them go on.
void verificarAssinados(const QList<Assinado>& casos)
{
    for (const Assinado& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database for each case, so the updates of one do not reach the next.
        exporttest::ExportDb base;
        base.exec(c.sql);
        servicetest::Componente componente;
        componente.q.Configuracoes().Geral().Salvar = false;
        std::unique_ptr<TConstrutorEvento> construtor = TRegistroConstrutores::Criar(c.codigo);
        // For an exclusion the two codes differ: the builder is that of 3000, while the rows come
        // from the table of the excluded event, such as 2300. In the other cases they are the
        // same.
        const int tabela = c.tabela ? c.tabela : c.codigo;
        ASSERT_TRUE(construtor->fAddDados(componente.q, c.linhas, tabela));
        // Checked before any XML is generated, so a demo value without a counterpart in the layout
        // is reported by field name and not as an error of the schema.
        ASSERT_TRUE(construtor->CamposSemValor().Vazio()) << construtor->CamposSemValor().fMensagem(tabela).toStdString();
        TColecaoEventosBase* lista = nullptr;
        // Finds the collection by the text of its event type, such as "S-2399", so one loop serves
        // all the builders used here. For an exclusion this is "S-3000", not the type of the
        // excluded event. Without a match the pointer stays null and the next check stops the
        // function.
        for (TColecaoEventosBase* l : componente.q.NaoPeriodicos().Colecoes())
            if (TipoEventoToStr(l->TipoEvento()) == QStringLiteral("S-%1").arg(c.codigo))
                lista = l;
        ASSERT_TRUE(lista);
        // A row left out would otherwise go unnoticed, as the loop below looks only at the events
        // that are there.
        ASSERT_EQ(lista->Count(), c.linhas.size());
        const QString schema = testsupport::officialSchemasFolder() + u'/' + QLatin1String(c.schema) +
                               QStringLiteral("-v02_04_02.xsd");
        for (int i = 0; i < lista->Count(); ++i) {
            TeSocialEvento& e = lista->Evento(i);
            // An event that cannot be generated has no XML worth checking. The failure is recorded
            // with its message and the loop goes on to the next event.
            try {
                e.GerarXML();
            } catch (const std::exception& ex) {
                ADD_FAILURE() << ex.what();
                continue;
            }
            // Read after GerarXML and kept, so the schema, the signature and the receipt are all
            // checked on the same bytes.
            const QByteArray xml = e.XML();
            // The validator returns its messages, and an empty text means the XML fits the schema.
            EXPECT_EQ(servicetest::validarComXmllint(xml, schema), QString()) << xml.toStdString();
            const eventstest::Verificacao v = eventstest::verificarComXmlSec1(xml);
            EXPECT_TRUE(v.ok) << v.saida.toStdString();
            // Exclusions are left out of this check. For an original the expected list is empty,
            // which means that the element is absent; an element without content would not pass.
            if (c.tabela == 0) {
                EXPECT_EQ(eventstest::xpath(xml, QStringLiteral("//e:ideEvento/e:nrRecibo")),
                          c.nrRecibo.isEmpty() ? QStringList() : QStringList{c.nrRecibo});
            }
        }
    }
}

}  // namespace

TEST(BuilderSemVinculo, EventsFromTheDemoDataValidateAndVerifySigned)
{
    // The three events appear as original and as rectification, then once each as an exclusion
    // with operation 2. The SQL of a case has to give the builder what it reads: the changes of
    // contract need linhas2306, while their exclusion does without it.
    verificarAssinados({
        {"S-2399 of a director without payslip, original", {}, 2399, "evtTSVTermino", {termino(6)}, {}},
        {"S-2300 of the director on leave across the obligation date, original",
         {licenca("Date '2017-02-10'", "Null", 3)}, 2300, "evtTSVInicio", {inicioDe(6)}, {}},
        {"S-2300 of the intern, rectification", {}, 2300, "evtTSVInicio", {inicioDe(5, 1)}, kRecibo},
        {"S-2306 of the intern, original", linhas2306, 2306, "evtTSVAltContr", {alteracao(5)}, {}},
        {"S-2306 of the director, rectification", linhas2306, 2306, "evtTSVAltContr", {alteracao(6, 1)}, kRecibo},
        {"S-2399 of a director with payslips and health plans, rectification", mais(diretorComFolha, segundaOperadora),
         2399, "evtTSVTermino", {termino(1, 1)}, kRecibo},
        {"The exclusion of a start of activity", {}, 3000, "evtExclusao", {inicioDe(5, 2)}, {}, 2300},
        {"The exclusion of a change of contract", {}, 3000, "evtExclusao", {alteracao(6, 2)}, {}, 2306},
        {"The exclusion of an end of activity", {}, 3000, "evtExclusao", {termino(6, 2)}, {}, 2399},
    });
}

// The filling validation walks the three events: the start keyed by its
// worker (found by CPF, NIS and name), the others by their position.
TEST(BuilderSemVinculo, FillingValidationWalksTheEventsOfAWorkerWithoutBond)
{
    exporttest::ExportDb base;
    // Must come before the builder of S-2306, which refuses a worker whose change is not in the
    // registry.
    base.exec(linhas2306);
    TQzeSocial q;
    // The builders are temporaries, but the events they add belong to q and remain. All three go
    // into the same q, each into its own collection.
    ASSERT_TRUE(TExportacaoTab2300().fAddDadosTab2300(q, {inicioDe(6)}));
    ASSERT_TRUE(TExportacaoTab2306().fAddDadosTab2306(q, {alteracao(5)}));
    ASSERT_TRUE(TExportacaoTab2399().fAddDadosTab2399(q, {termino(6)}));
    // Each case first spoils one field of a finished event with a number outside its enumeration,
    // and then expects that field in the list. The wrong value has to be set after building, since
    // the builders would not produce it. The start is listed under 0001.000006, the change of
    // contract under its position.
    exporttest::validarPreenchimento({
        {2300, &q.NaoPeriodicos().S2300,
         [&] { evt2300(q).infoTSVInicio.infoComplementares.Fgts.OpcFGTS = static_cast<tpOpcFGTS>(7); },
         "[Funcionário: 0001.000006]\r\n FGTS.tpOpcFGTS"},
        {2300, &q.NaoPeriodicos().S2300, [&] { evt2300(q).infoTSVInicio.cadIni = static_cast<tpSimNao>(4); },
         "[Funcionário: 0001.000006]\r\n infoTSVInicio.tpSimNao"},
        {2306, &q.NaoPeriodicos().S2306,
         [&] { evt2306(q).infoTSVAlteracao.infoComplementares.infoEstagiario.instEnsino.Uf = static_cast<tpuf>(99); },
         "[Evento nº: 1]\r\n instEnsino.tpuf"},
    });
}

// A refused row shows its line naming the worker and signs nothing: no
// request leaves, and the row is marked with the error.
TEST(BuilderSemVinculo, RefusedRowsShowTheirLineAndSignNothing)
{
    exporttest::MotorDb base;
    struct Recusa {
        const char* nome;
        int tabela;
        rExportacao dados;
        // Extra columns of the pending row that just this table has. The values are SQL, so
        // '201810' carries its quotes.
        QMap<QString, QString> colunas;
        // A part of the message is enough, as it is looked for inside the whole list.
        QString texto;
    };
    // In the first case the termination is given twice, in the row passed to the engine and in the
    // columns stored in the table. The two must agree for the stored row to be the one being
    // exported.
    const QList<Recusa> recusas = {
        {"An end whose termination is gone", 2399, termino(6, 0, QStringLiteral("201810")),
         {{"CPRES", "'201810'"}, {"TPRES", "0"}},
         "[Funcionário: 0001.000006 SÉRGIO TAVARES CAMPOS]\r\n A rescisão da competência 201810 (tipo 0) não existe"},
        {"A start whose worker is gone", 2300, inicioDe(99), {},
         "[Funcionário: 0001.000099]\r\n O funcionário não existe mais na folha"},
    };
    TBaseExportacaoController motor;
    // The script has no answers, as no request is expected at all.
    servicetest::FakeeSocial fake(servicetest::roteiro(QJsonArray{}));
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.nome);
        // Built from the same data that is exported below, so the row in the table and the row in
        // memory have the same key.
        exporttest::LinhaTeste l{r.tabela, r.dados.Empre, r.dados.Compe, r.dados.Dtope.date(), r.dados.Opera,
                                 r.dados.Ambie, 0, r.colunas};
        // l holds its own copy of the columns, so adding the branch and the worker leaves the case
        // unchanged.
        l.colunas.insert("FILIA", QString::number(r.dados.Filia));
        l.colunas.insert("CODIG", QString::number(r.dados.Codig));
        exporttest::inserir(base, l);
        rDadosSoap dados;
        // The refused row is alone in its export, so nothing remains that could be signed or sent.
        dados.aExportacao = {r.dados};
        QString lista;
        // The handler writes to a variable of this round of the loop. It is replaced in each
        // round, before the engine is called, so it does not write to the list of a round already
        // over.
        motor.OnErrosPreenchimento = [&lista](const QString& texto) { lista += texto; };
        EXPECT_FALSE(motor.fExportarDados(r.tabela, dados));
        EXPECT_TRUE(lista.contains(r.texto)) << lista.toStdString();
        EXPECT_TRUE(fake.pedidos().isEmpty());
        // In SQL a Null joined to a text gives Null. Coalesce keeps the event column from causing
        // it, so "<null>" proves that the status itself is still Null.
        EXPECT_EQ(base.scalar(QStringLiteral("Select Statu_%1 || '/' || Coalesce(Event_%1, '-') From TabFp%1")
                                  .arg(r.tabela)),
                  "<null>");  // left out of its lot, still pending
    }
    // The last handler still refers to a list that ended with the loop, so it is taken off the
    // engine.
    motor.OnErrosPreenchimento = nullptr;
}
