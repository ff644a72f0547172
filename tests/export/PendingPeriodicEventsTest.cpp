// Pending rows of the periodic events S-1200, S-1210, S-1250, S-1295 and
// S-1299: what each routine makes on the demo data and that a second run
// makes nothing; then the cases of the competence (December and its 13th
// salary), of the termination, of the payment date, of the company asked for
// and of the rural suppliers, each on a small change to the demo data.
#include "PendenciasTeste.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/LoginContext.h"

using exporttest::ExportDb;

namespace {

using Rotina = void (TAddDadosExportacaoTabPeriodicosDAO::*)();

// The rows of a work table as "empresa.filial.código/apuração" (the parts the
// table has), in key order.
QString chaves(ExportDb& base, int tabela)
{
    const QString n = QString::number(tabela);
    QString chave = QStringLiteral("Empre_%1");
    if (tabela == 1200 || tabela == 1210 || tabela == 1250)
        chave += QStringLiteral(" || '.' || Filia_%1");
    if (tabela == 1200 || tabela == 1210)
        chave += QStringLiteral(" || '.' || Codig_%1");
    if (tabela == 1200 || tabela == 1295 || tabela == 1299)
        chave += QStringLiteral(" || '/' || Apura_%1");
    if (tabela == 1299)
        chave += QStringLiteral(" || Reabe_%1");
    const QString lista = base.scalar(
        QStringLiteral("Select List(K, ',') From (Select %1 As K From TabFp%2 Order By 1)").arg(chave.arg(n), n));
    return lista == QLatin1String("<null>") ? QString() : lista;
}

Rotina rotina(int tabela)
{
    switch (tabela) {
    case 1200: return &TAddDadosExportacaoTabPeriodicosDAO::pS1200;
    case 1210: return &TAddDadosExportacaoTabPeriodicosDAO::pS1210;
    case 1250: return &TAddDadosExportacaoTabPeriodicosDAO::pS1250;
    case 1295: return &TAddDadosExportacaoTabPeriodicosDAO::pS1295;
    default: return &TAddDadosExportacaoTabPeriodicosDAO::pS1299;
    }
}

void executar(int tabela, int empresa = 0)
{
    TAddDadosExportacaoTabPeriodicosDAO dao(empresa);
    (dao.*rotina(tabela))();
}

// A payslip with one item of pay item 1 (salary, IRRF incidence 11).
QStringList contracheque(int empresa, int funcionario, const QString& compe, const QString& tipo, const QString& pago)
{
    return {QStringLiteral("Insert Into TabFpFicc (Empre_Ficc, Funci_Ficc, Compe_Ficc, Tppgt_Ficc, Itemf_Ficc, "
                           "Dtpgt_Ficc, Local_Ficc, Custo_Ficc, Salar_Ficc) Values (%1, %2, '%3', '%4', 1, Date '%5', "
                           "1, '01.001', 1000)")
                .arg(empresa).arg(funcionario).arg(compe, tipo, pago),
            QStringLiteral("Insert Into TabFpFici (Empre_Fici, Funci_Fici, Compe_Fici, Tppgt_Fici, Itemf_Fici, "
                           "Event_Fici, Refer_Fici, Valor_Fici) Values (%1, %2, '%3', '%4', 1, 1, 30, 1000)")
                .arg(empresa).arg(funcionario).arg(compe, tipo)};
}

const exporttest::RotinasPendentes pendentes{ExportDb::Demo::SemTabelasTrabalho, executar, chaves};

}  // namespace

// Each routine on the demo data of 201811 (restricted production, every head
// office): the rows made, the common values, and nothing more on a second run.
// The establishment's (company 2's) facts come in under its head office.
TEST(PendingPeriodicEvents, EachRoutineOnTheDemoDataAndASecondRun)
{
    ExportDb base;
    const struct Caso {
        int tabela;
        QString esperado;
    } casos[] = {
        // Monthly payslips of the active employees; 1/4 was terminated before the competence
        // and 1/1's 13th-salary payslip is not of a December.
        {1200, "1.1.1/1,1.1.2/1,1.1.3/1,1.2.1/1,1.2.2/1"},
        // Everyone paid in November, 1/2's vacation of 201812 and 1/4's termination included.
        {1210, "1.1.1,1.1.2,1.1.3,1.1.4,1.2.1,1.2.2"},
        // The natural-person farmer of company 1.
        {1250, "1.1"},
        {1295, "1/1"},
        {1299, "1/1N"},
    };
    exporttest::executarCadaRotina(pendentes, base, casos, [&base](const QString& n) {
        // The competence in use, today's date, inclusion, sequence 0, the user's environment, no state.
        EXPECT_EQ(base.scalar(QStringLiteral("Select List(Distinct Compe_%1 || ' ' || Dtope_%1 || ' ' || Opera_%1 || ' ' "
                                             "|| Ambie_%1 || ' ' || Seque_%1 || ' ' || Coalesce(Statu_%1, 'nulo') "
                                             "|| ' ' || Coalesce(Fluxo_%1, 'nulo')) From TabFp%1")
                                  .arg(n)),
                  QStringLiteral("201811 2018-11-20 0 1 0 nulo nulo"));
    });
    exporttest::verificarDespachante(casos);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// The cases of the competence and of the facts, each on a fresh demo database
// changed by its statements, run for the company given.
TEST(PendingPeriodicEvents, EdgeCases)
{
    exporttest::executarCasos(pendentes, {
        // The demo's December: 1/1 with a monthly and a 13th-salary payslip, 1/2 with a vacation payslip.
        {"December: the 13th-salary row comes beside the monthly one of the same employee", "201812", {}, 1200, 0,
         "1.1.1/1,1.1.1/2,1.1.2/1"},
        {"December: an employee with only a 13th-salary payslip gets the annual row", "201812",
         contracheque(1, 3, "201812", "06", "2018-12-20"), 1200, 0, "1.1.1/1,1.1.1/2,1.1.2/1,1.1.3/2"},
        {"A payslip without items gives no monthly row", "201812",
         {contracheque(1, 3, "201812", "01", "2018-12-20").first()}, 1200, 0, "1.1.1/1,1.1.1/2,1.1.2/1"},
        {"December: totalisation and closing of both periods", "201812", {}, 1295, 0, "1/1,1/2"},
        {"December: closing of both periods, neither a reopening", "201812", {}, 1299, 0, "1/1N,1/2N"},
        {"Terminated in the competence: no row; terminated in a later one: a row", "201811",
         {"Alter Table TabFpFunc Alter CpRes_Func Type VarChar(6)",
          "Update TabFpFunc Set CpRes_Func = '201811' Where Empre_Func = 1 And Codig_Func = 2",
          "Update TabFpFunc Set CpRes_Func = '201812' Where Empre_Func = 1 And Codig_Func = 3"},
         1200, 0, "1.1.1/1,1.1.3/1,1.2.1/1,1.2.2/1"},
        {"A company asked for limits the remuneration to its head office", "201811", {}, 1200, 2, ""},
        {"The payments scan every head office whatever company was asked for", "201811", {}, 1210, 2,
         "1.1.1,1.1.2,1.1.3,1.1.4,1.2.1,1.2.2"},
        {"A payslip of an earlier competence paid in this one counts for this one", "201812",
         contracheque(1, 5, "201811", "02", "2018-12-05"), 1210, 0, "1.1.1,1.1.5"},
        {"A payslip whose items have no IRRF incidence gives no payment row", "201812",
         {contracheque(1, 5, "201812", "01", "2018-12-05").first(),
          "Insert Into TabFpFici (Empre_Fici, Funci_Fici, Compe_Fici, Tppgt_Fici, Itemf_Fici, Event_Fici, Refer_Fici, "
          "Valor_Fici) Values (1, 5, '201812', '01', 1, 999, 9, 90)"},
         1210, 0, "1.1.1"},
        {"A supplier with a CNPJ of a company outside the food programme gives no row", "201811",
         {"Update TabGrForn Set Nocgc_Forn = '11.222.333/0001-81' Where Codig_Forn = 1"}, 1250, 0, ""},
        {"The same supplier of a company in the food programme gives a row", "201811",
         {"Update TabGrForn Set Nocgc_Forn = '11.222.333/0001-81' Where Codig_Forn = 1",
          "Update TabGrEmp2 Set Enpaa_Emp2 = 'S' Where Codig_Emp2 = 1"},
         1250, 0, "1.1"},
        {"A supplier without a producer number gives no row", "201811",
         {"Update TabGrForn Set Norur_Forn = ' ' Where Codig_Forn = 1"}, 1250, 0, ""},
        {"Cancelled invoices give no row", "201811", {"Update TabFiLanc Set Sitnf_Lanc = '3'"}, 1250, 0, ""},
        {"A company outside eSocial is not scanned", "201811",
         {"Update TabGrEmp2 Set Esoci_Emp2 = 'N' Where Codig_Emp2 = 1"}, 1299, 0, ""},
    });
}

// The demo's October, after the upgrade's demo step: its periodic events and a
// preliminary admission were sent and accepted (finished rows with receipt,
// event Id and the XML sent and returned, readable), its payroll facts are
// there, and a pending run in October makes none of them again.
TEST(PendingPeriodicEvents, TheDemoOctoberIsFinishedAndMadeNoMore)
{
    ExportDb base(ExportDb::Demo::Completa);
    pDefinirCompetencia(QStringLiteral("201810"));
    const struct Caso {
        int tabela;
        QString chave;  // as chaves() writes it
    } casos[] = {
        {1200, "1.2.1/1"}, {1210, "1.2.1"}, {1250, "1.1"}, {1299, "1/1N"}, {2190, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        if (!c.chave.isEmpty()) {
            EXPECT_EQ(chaves(base, c.tabela), c.chave);
        }
        const QList<TRegistroTrabalho> linhas = TBaseExportacaoDAO().fListarRegistros(1, c.tabela, 1, QStringLiteral("1"));
        ASSERT_EQ(linhas.size(), 1);
        const TRegistroTrabalho& l = linhas.first();
        EXPECT_EQ(l.Statu, 4);
        EXPECT_EQ(l.Fluxo, 2);
        EXPECT_EQ(l.Respo, 201);
        EXPECT_FALSE(l.Dados.Envio) << "a finished row is not offered again";
        EXPECT_EQ(l.Dados.Compe.trimmed(), QStringLiteral("201810"));
        EXPECT_EQ(l.Dados.Event.size(), 36);
        EXPECT_FALSE(l.Dados.Recib.trimmed().isEmpty());
        EXPECT_FALSE(l.Proto.isEmpty());
        for (const char* coluna : {"Xmlen", "Xmlrt"}) {
            const QString xml = TBaseExportacaoDAO::GetXMLBanco(base.bytes(
                QStringLiteral("Select %1_%2 From TabFp%2").arg(QLatin1String(coluna)).arg(c.tabela)));
            EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"%1\"").arg(l.Dados.Event))) << coluna;
        }
    }
    EXPECT_TRUE(base.scalar("Select Recib_1200 From TabFp1200").contains("4512001"));

    // The facts behind them: October's payslip of 2/1, paid in November; the milk of October;
    // 2/2 registered by a preliminary admission.
    EXPECT_EQ(base.count("Select Count(*) From TabFpFicc Where Empre_Ficc = 2 And Funci_Ficc = 1 "
                         "And Compe_Ficc = '201810' And Dtpgt_Ficc = Date '2018-11-05'"),
              1);
    EXPECT_EQ(base.count("Select Count(*) From TabFiLanc Where Compe_Lanc = '201810'"), 1);
    EXPECT_EQ(base.scalar("Select S2190_Fun3 From TabFpFun3 Where Empre_Fun3 = 2 And Codig_Fun3 = 2"), "1");

    // October once more: only the totalisation, which was never sent, is made.
    for (int tabela : {1200, 1210, 1250, 1295, 1299})
        executar(tabela);
    EXPECT_EQ(chaves(base, 1200), "1.2.1/1");
    EXPECT_EQ(chaves(base, 1210), "1.2.1");
    EXPECT_EQ(chaves(base, 1250), "1.1");
    EXPECT_EQ(chaves(base, 1299), "1/1N");
    EXPECT_EQ(chaves(base, 1295), "1/1");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();

    // November's payments hold 2/1's late October payslip.
    pDefinirCompetencia(QStringLiteral("201811"));
    executar(1210);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1210 Where Compe_1210 = '201811' And Filia_1210 = 2 "
                         "And Codig_1210 = 1"),
              1);
}
