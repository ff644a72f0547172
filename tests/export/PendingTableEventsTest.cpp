// Pending rows of the table events S-1005 to S-1070 on the demo database:
// what each routine inserts, that a second run inserts nothing, that an
// establishment's employees count under its head office only, and the edge
// cases of the establishments, pay items and allotments.
#include "ExportDb.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"

using exporttest::ExportDb;

namespace {

using Rotina = void (TAddDadosExportacaoTabIniciaisDAO::*)();

// The keys of a work table's rows ("empresa.filial.código" or "empresa.processo"), in key order.
QString chaves(ExportDb& base, int tabela)
{
    const QString n = QString::number(tabela);
    QString chave;
    if (tabela == 1070)
        chave = QStringLiteral("Empre_%1 || '.' || Trim(Proce_%1)");
    else if (QList<int>{1005, 1020, 1060}.contains(tabela))
        chave = QStringLiteral("Empre_%1 || '.' || Filia_%1 || '.' || Codig_%1");
    else
        chave = QStringLiteral("Empre_%1 || '.' || Codig_%1");
    return base.scalar(QStringLiteral("Select List(K, ',') From (Select %1 As K From TabFp%2 Order By 1)")
                           .arg(chave.arg(n), n));
}

}  // namespace

// Each routine on the demo database (restricted production, company 0 = all
// head offices): the rows made, the common values, and nothing more on a
// second run. Company 2 is an establishment of company 1: its facts come in
// under company 1 and nothing is made under company 2.
TEST(PendingTableEvents, EachRoutineOnTheDemoDataAndASecondRun)
{
    ExportDb base;
    const struct Caso {
        int tabela;
        Rotina rotina;
        QString esperado;
    } casos[] = {
        // The head office and its establishment as establishments; the building site (a work place
        // reported as establishment where an active employee works).
        {1005, &TAddDadosExportacaoTabIniciaisDAO::pS1005, "1.1.0,1.1.2,1.2.0"},
        // Pay items of nature other than 1 and the calculation bases sent as pay items; 903 and
        // 927 are neither listed nor given a nature.
        {1010, &TAddDadosExportacaoTabIniciaisDAO::pS1010, ""},
        // Allotments named by the employees' complements of each company (1/3 is the site's
        // sub-contract, the intern's); company 2's allotment under company 1.
        {1020, &TAddDadosExportacaoTabIniciaisDAO::pS1020, "1.1.1,1.1.3,1.2.1"},
        // Posts of active employees of the head office and of its establishment.
        {1030, &TAddDadosExportacaoTabIniciaisDAO::pS1030, "1.1,1.2,1.3,1.4,1.5"},
        {1040, &TAddDadosExportacaoTabIniciaisDAO::pS1040, "1.5"},
        {1050, &TAddDadosExportacaoTabIniciaisDAO::pS1050, "1.1"},
        {1060, &TAddDadosExportacaoTabIniciaisDAO::pS1060, "1.1.1"},
        {1070, &TAddDadosExportacaoTabIniciaisDAO::pS1070, "1.5004321-77.2017.4.01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        TAddDadosExportacaoTabIniciaisDAO dao(0);
        (dao.*c.rotina)();
        const QString primeira = chaves(base, c.tabela);
        if (!c.esperado.isEmpty()) {
            EXPECT_EQ(primeira, c.esperado);
        }
        EXPECT_FALSE(primeira.isEmpty());
        const QString n = QString::number(c.tabela);
        // Common values: today's competence and date, inclusion, sequence 0, the user's environment, no state.
        EXPECT_EQ(base.scalar(QStringLiteral("Select List(Distinct Compe_%1 || ' ' || Dtope_%1 || ' ' || Opera_%1 || ' ' "
                                             "|| Ambie_%1 || ' ' || Seque_%1 || ' ' || Coalesce(Statu_%1, 'nulo') "
                                             "|| ' ' || Coalesce(Fluxo_%1, 'nulo')) From TabFp%1")
                                  .arg(n)),
                  QStringLiteral("201811 2018-11-20 0 1 0 nulo nulo"));
        EXPECT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp%1 Where Empre_%1 <> 1").arg(n)), 0);

        TAddDadosExportacaoTabIniciaisDAO segunda(0);
        (segunda.*c.rotina)();
        EXPECT_EQ(chaves(base, c.tabela), primeira) << "a second run inserts nothing";
    }
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// Codes up to 799 are pay items, from 800 on calculation bases; nature 1
// items and routine 99 items stay out.
TEST(PendingTableEvents, PayItemsAndBases)
{
    ExportDb base;
    base.exec({QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Natur_Even) "
                              "Values (799, 'ULTIMO PROVENTO', '01', 1099)"),
               QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Natur_Even) "
                              "Values (798, 'ROTINA 99', '99', 1099)"),
               QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Natur_Even) "
                              "Values (797, 'NATUREZA 1', '01', 1)"),
               QStringLiteral("Insert Into TabFpBasu (Codig_Basu, Descr_Basu, Valor_Basu, Maior_Basu, Natur_Basu) "
                              "Values (800, 'BASE 800', 0, 0, 1234)"),
               QStringLiteral("Insert Into TabFpBasu (Codig_Basu, Descr_Basu, Valor_Basu, Maior_Basu) "
                              "Values (995, 'BASE 995', 0, 0)")});
    TAddDadosExportacaoTabIniciaisDAO(0).pS1010();
    const QString codigos = base.scalar(
        "Select List(Codig_1010, ',') From (Select Codig_1010 From TabFp1010 Order By Codig_1010)");
    const QStringList lista = codigos.split(u',');
    for (const char* presente : {"1", "50", "510", "601", "646", "799", "800", "920", "925", "930", "945", "995"})
        EXPECT_TRUE(lista.contains(QLatin1String(presente))) << presente << " in " << codigos.toStdString();
    for (const char* ausente : {"797", "798", "903", "927"})
        EXPECT_FALSE(lista.contains(QLatin1String(ausente))) << ausente << " in " << codigos.toStdString();

    // Rows of nature-1 items not yet accepted leave the table when the company is named.
    base.exec(QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, "
                             "Ambie_1010, Seque_1010, Statu_1010) Values (1, 797, '201811', '2018-11-01', 0, 1, 0, 1)"));
    base.exec(QStringLiteral("Insert Into TabFp1010 (Empre_1010, Codig_1010, Compe_1010, Dtope_1010, Opera_1010, "
                             "Ambie_1010, Seque_1010, Statu_1010) Values (1, 797, '201811', '2018-11-02', 0, 1, 0, 4)"));
    TAddDadosExportacaoTabIniciaisDAO(0).pS1010();
    EXPECT_EQ(base.count("Select Count(*) From TabFp1010 Where Codig_1010 = 797"), 2) << "company 0 deletes nothing";
    TAddDadosExportacaoTabIniciaisDAO(1).pS1010();
    EXPECT_EQ(base.scalar("Select List(Statu_1010) From TabFp1010 Where Codig_1010 = 797"), "4");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// The pay-item run is one unit: an insert or a selection that fails leaves
// no row of the run, with its warning.
TEST(PendingTableEvents, PayItemRunFailingLeavesNoRowOfTheRun)
{
    {
        ExportDb base;
        base.exec({QStringLiteral("Create Exception E_TESTE 'recusado'"),
                   QStringLiteral("Create Trigger T_TESTE_1010 For TabFp1010 Before Insert As Begin "
                                  "If (New.Codig_1010 = 920) Then Exception E_TESTE; End")});
        TAddDadosExportacaoTabIniciaisDAO(0).pS1010();
        EXPECT_EQ(base.count("Select Count(*) From TabFp1010"), 0);
        EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Não foi possível inserir o registro")});
    }
    {
        ExportDb base;
        // In production a second head office whose obligation competence cannot be read: its
        // selection fails after the first head office's pay items were inserted.
        base.ambienteUsuario(0);
        base.exec({QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr, Matri_Empr) "
                                  "Values (3, 'OUTRA', 0, 3)"),
                   QStringLiteral("Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Cptes_Emp2) Values (3, 'S', 'XX')")});
        TAddDadosExportacaoTabIniciaisDAO(0).pS1010();
        EXPECT_EQ(base.count("Select Count(*) From TabFp1010"), 0);
        EXPECT_EQ(base.mensagens().texts(), QStringList{QStringLiteral("Não foi possível consultar o dado !")});
    }
}

// Establishments: a company whose own row exists gets only its new work
// place; a company with no qualifying work place gets only its own row.
// An employee terminated before the obligation competence makes nothing.
TEST(PendingTableEvents, EstablishmentsAndTerminatedEmployees)
{
    ExportDb base;
    TAddDadosExportacaoTabIniciaisDAO(1).pS1005();
    ASSERT_EQ(chaves(base, 1005), "1.1.0,1.1.2,1.2.0");
    // A second work place of the branch reported as establishment, with an employee there.
    base.exec({QStringLiteral("Insert Into TabFpLoca (Empre_Loca, Codig_Loca, Descr_Loca, S1005_Loca, Nocgc_Loca) "
                              "Values (2, 7, 'DEPOSITO', '1', '27865757000366')"),
               QStringLiteral("Update TabFpFunc Set Local_Func = 7 Where Empre_Func = 2 And Codig_Func = 2")});
    TAddDadosExportacaoTabIniciaisDAO(1).pS1005();
    EXPECT_EQ(chaves(base, 1005), "1.1.0,1.1.2,1.2.0,1.2.7");

    // Every holder of post 5 (the manager, company 2) terminated before the obligation competence.
    base.exec(QStringLiteral("Update TabFpFunc Set CpRes_Func = '01' Where Cargo_Func = 5"));
    TAddDadosExportacaoTabIniciaisDAO(0).pS1040();
    EXPECT_EQ(base.count("Select Count(*) From TabFp1040"), 0);
    TAddDadosExportacaoTabIniciaisDAO(0).pS1030();
    EXPECT_FALSE(chaves(base, 1030).split(u',').contains(QStringLiteral("1.5")));
    // The obligation filter leaves companies not subject to eSocial out.
    base.exec(QStringLiteral("Update TabGrEmp2 Set Esoci_Emp2 = 'N' Where Codig_Emp2 = 1"));
    TAddDadosExportacaoTabIniciaisDAO(0).pS1070();
    EXPECT_EQ(base.count("Select Count(*) From TabFp1070"), 0);
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}

// Allotments: work-place rows never sent are cleared first, and allotment
// rows come in once none is left; the other environment is left alone.
TEST(PendingTableEvents, AllotmentsReplaceWorkPlaceRowsNeverSent)
{
    ExportDb base;
    const QString linha = QStringLiteral(
        "Insert Into TabFp1020 (Empre_1020, Filia_1020, Codig_1020, Compe_1020, Dtope_1020, Opera_1020, Ambie_1020, "
        "Seque_1020, Local_1020, Statu_1020) Values (1, 1, %1, '201810', '2018-10-01', 0, %2, 0, 0, %3)");
    base.exec({linha.arg(1).arg(1).arg(QStringLiteral("Null")), linha.arg(1).arg(0).arg(QStringLiteral("Null"))});
    TAddDadosExportacaoTabIniciaisDAO(0).pS1020();
    EXPECT_EQ(base.scalar("Select List(Codig_1020 || ':' || Local_1020, ',') From TabFp1020 Where Ambie_1020 = 1"),
              "1:1,3:1,1:1");
    EXPECT_EQ(base.count("Select Count(*) From TabFp1020 Where Ambie_1020 = 0"), 1) << "the other environment stays";

    // A work place that reached eSocial keeps the allotments out.
    base.exec(QStringLiteral("Delete From TabFp1020"));
    base.exec(linha.arg(9).arg(1).arg(4));
    TAddDadosExportacaoTabIniciaisDAO(0).pS1020();
    EXPECT_EQ(chaves(base, 1020), "1.1.9");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
}
