// The data-access objects of the table events against the stand-in database.
#include <gtest/gtest.h>

#include <functional>

#include "DaoTestSupport.h"
#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/TableEventDAOs.h"
#include "platform/Messages.h"
#include "platform/db/Error.h"
#include "support/QtPrint.h"

namespace {

using payrolltest::stored;

// Expected when the main row of a write does not exist: a schedule, a process or a post.
const QString Aviso = QStringLiteral("Não foi possível alterar o registro");
// The tables a refused write must leave as they were.
const QStringList Tabelas{"TABFPLOCA", "TABFPLOTA", "TABFPJOR1", "TABFPJOR2",
                             "TABFPCARG", "TABFPEVEN", "TABFPPROC", "TABFPSUSP"};
// Expected when the schedule itself can be written but its intervals are refused.
const QString AvisoIntervalos = QStringLiteral("Não foi possível alterar os intervalos da jornada");

// Login company 1; company 12; company 2 a branch of 1. Work place 7 in 1 and
// 12, allotment 7 in 1 and 12, environment 4 in companies 0 and 1, schedule 3
// with two intervals, post 20, pay item 350 with NULL incidences, process
// "P-1" of the branch with a suspension, and one of company 1 with another.
class TableEventDAOTest : public ::testing::Test {
protected:
    // Clears the login context, makes company 1 the login company and inserts the rows below for
    // each test.
    void SetUp() override
    {
        pLimparContextoLogin();
        IntEmpresaAtual = 1;
        // The same codes are repeated across companies with different descriptions, so the text
        // read back tells which company's row was used. The second interval has no length and pay
        // item 350 no incidences, which gives the tests their NULLs. P-1 exists only in branch 2,
        // and P-2 only in company 1 with two suspensions.
        for (const char* sql : {
                 "Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, MATRI_EMPR) Values (1, 'MATRIZ', 0)",
                 "Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, MATRI_EMPR) Values (2, 'FILIAL', 1)",
                 "Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, MATRI_EMPR) Values (12, 'OUTRA', 0)",
                 "Insert Into TABFPLOCA (EMPRE_LOCA, CODIG_LOCA, DESCR_LOCA, S1005_LOCA, NOCGC_LOCA, PROAP_LOCA,"
                 " REGPT_LOCA) Values (1, 7, 'OBRA DA MATRIZ', '1', '11222333000181', 'X', 1)",
                 "Insert Into TABFPLOCA (EMPRE_LOCA, CODIG_LOCA, DESCR_LOCA) Values (12, 7, 'OBRA DA OUTRA')",
                 "Insert Into TABFPLOTA (EMPRE_LOTA, CODIG_LOTA, DESCR_LOTA) Values (1, 7, 'LOTACAO DA MATRIZ')",
                 "Insert Into TABFPLOTA (EMPRE_LOTA, CODIG_LOTA, DESCR_LOTA) Values (12, 7, 'LOTACAO DA OUTRA')",
                 "Insert Into TABFPAMB1 (EMPRE_AMB1, CODIG_AMB1, DESCR_AMB1) Values (0, 4, 'AMBIENTE GERAL')",
                 "Insert Into TABFPAMB1 (EMPRE_AMB1, CODIG_AMB1, DESCR_AMB1) Values (1, 4, 'AMBIENTE DA MATRIZ')",
                 "Insert Into TABFPAMB2 (EMPRE_AMB2, CODIG_AMB2, FATOR_AMB2) Values (1, 4, '01.01.001')",
                 "Insert Into TABFPJOR1 (CODIG_JOR1, DESCR_JOR1, ENTRA_JOR1, SAIDA_JOR1) Values (3, 'COMERCIAL', '08:00', '18:00')",
                 "Insert Into TABFPJOR2 (CODIG_JOR2, SEQUE_JOR2, INTER_JOR2, TEMPO_JOR2, ENTRA_JOR2, SAIDA_JOR2)"
                 " Values (3, 1, 1, 60, '12:00', '13:00')",
                 "Insert Into TABFPJOR2 (CODIG_JOR2, SEQUE_JOR2, INTER_JOR2) Values (3, 2, 2)",
                 "Insert Into TABFPCARG (CODIG_CARG, DESCR_CARG, NOCBO_CARG, S1040_CARG, DTLEI_CARG)"
                 " Values (20, 'TORNEIRO', '841410', 'S', '2010-01-01')",
                 "Insert Into TABFPEVEN (CODIG_EVEN, DESCR_EVEN, PERCE_EVEN) Values (350, 'ADICIONAL', 12.3456)",
                 "Insert Into TABFPPROC (EMPRE_PROC, NUMER_PROC, TIPOP_PROC, AUTOR_PROC, MUNIC_PROC)"
                 " Values (2, 'P-1', 1, 1, 3106200)",
                 "Insert Into TABGRMUNI (CODIG_MUNI, DESCR_MUNI, ESTAD_MUNI, CDRAI_MUNI) Values (3106200, 'BELO HORIZONTE', 'MG', '3106200')",
                 "Insert Into TABFPSUSP (EMPRE_SUSP, NPROC_SUSP, CODIG_SUSP, INDIC_SUSP) Values (2, 'P-1', '01', 1)",
                 "Insert Into TABFPPROC (EMPRE_PROC, NUMER_PROC, TIPOP_PROC, AUTOR_PROC) Values (1, 'P-2', 2, 1)",
                 "Insert Into TABFPSUSP (EMPRE_SUSP, NPROC_SUSP, CODIG_SUSP, INDIC_SUSP) Values (1, 'P-2', '01', 2)",
                 "Insert Into TABFPSUSP (EMPRE_SUSP, NPROC_SUSP, CODIG_SUSP, INDIC_SUSP) Values (1, 'P-2', '02', 3)",
             })
            pdb.exec(QString::fromUtf8(sql));
    }


    // Records the warnings shown, which the write tests compare with an empty list or with a
    // single text.
    plat::ScopedRecordingMessages messages;
    payrolltest::PayrollDatabase pdb;
};

TEST_F(TableEventDAOTest, ACompanyBelowOneMeansTheLoginCompanyExceptForWorkEnvironments)
{
    // Code 7 exists in companies 1 and 12, so the description shows that 0 was read as the login
    // company. The next line checks the same for a negative number.
    EXPECT_EQ(T1005DAO().ObterLocal(7, 0)->DESCR_LOCA, "OBRA DA MATRIZ");
    EXPECT_EQ(T1005DAO().ObterLocal(7, -1)->DESCR_LOCA, "OBRA DA MATRIZ");
    EXPECT_EQ(T1005DAO().ObterLocal(7, 12)->DESCR_LOCA, "OBRA DA OUTRA");
    // Reads the work place, not the allotment. ObterLota below is the allotment reader, and both
    // follow the same company rule.
    EXPECT_EQ(T1020DAO().Obter(7, 0)->DESCR_LOCA, "OBRA DA MATRIZ");
    EXPECT_EQ(T1020DAO().ObterLota(7, 0)->DESCR_LOTA, "LOTACAO DA MATRIZ");
    EXPECT_EQ(T1020DAO().ObterLota(7, 12)->DESCR_LOTA, "LOTACAO DA OUTRA");
    // Here 0 is a company key in its own right, holding the general environments. Replacing it
    // with the login company would return AMBIENTE DA MATRIZ.
    T1060DAO amb;
    EXPECT_EQ(amb.ObterAmb1(4, 0)->DESCR_AMB1, "AMBIENTE GERAL");
    EXPECT_EQ(amb.ObterAmb1(4, 1)->DESCR_AMB1, "AMBIENTE DA MATRIZ");
    // The only factor row belongs to company 1, so company 0 must give an empty list and not fall
    // back on it.
    EXPECT_TRUE(amb.ObterAmb2(4, 0).empty());
    // Stops before front() is called, which is undefined on an empty list.
    ASSERT_EQ(amb.ObterAmb2(4, 1).size(), 1u);
    EXPECT_EQ(amb.ObterAmb2(4, 1).front()->FATOR_AMB2, "01.01.001");
}

// A reader reads the columns it uses and no other: an old column holding text
// where the record keeps a number stops nothing unless the reader uses it, and
// then the message names the table, the column and the row.
TEST_F(TableEventDAOTest, AColumnThatCannotBeReadAsItsKindIsNamedOnlyWhenTheReaderUsesIt)
{
    // A column turned into text, the text put in it, and whether the pay item reader uses that
    // column.
    struct Caso {
        const char* coluna;
        const char* texto;
        bool usada;
    } casos[] = {
        {"PERIO_EVEN", "MENSAL", false},
        {"EXPRE_EVEN", "X", false},
        {"NATUR_EVEN", "ABC", true},
    };
    // The changes add up: when NATUR_EVEN is tried, the first two columns already hold text, and
    // the error must still name only NATUR_EVEN.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        // The type has to change before the update, since a numeric column would not take a text
        // such as MENSAL.
        pdb.exec(QStringLiteral("Alter Table TABFPEVEN Alter %1 Type VarChar(20)").arg(QLatin1String(c.coluna)));
        pdb.exec(QStringLiteral("Update TABFPEVEN Set %1 = '%2' Where CODIG_EVEN = 350")
                     .arg(QLatin1String(c.coluna), QLatin1String(c.texto)));
        T1010DAO dao;
        // The unreadable column must not disturb the rest of the row, so the description still
        // comes through.
        if (!c.usada) {
            EXPECT_EQ(dao.Obter(350)->DESCR_EVEN, QStringLiteral("ADICIONAL"));
            continue;
        }
        try {
            dao.Obter(350);
            // Reached only if the read succeeds, which would mean the text was quietly turned into
            // some number.
            ADD_FAILURE() << "read";
        } catch (const db::Error& e) {
            // The message has to lead to the exact cell: column, table, expected kind and the key
            // of the row.
            EXPECT_EQ(e.message(), QStringLiteral("A coluna NATUR_EVEN da tabela TABFPEVEN não pode ser lida como "
                                                  "número inteiro (linha CODIG_EVEN = 350)"));
        }
    }
}

TEST_F(TableEventDAOTest, AMissingRowReadsAsAnEmptyRecord)
{
    // The code stays 0 and does not echo the 99 asked for, so a caller can tell a missing row by
    // its key.
    auto local = T1005DAO().ObterLocal(99, 0);
    EXPECT_EQ(local->CODIG_LOCA, 0);
    EXPECT_TRUE(local->DESCR_LOCA.isEmpty());
    auto jor = T1050DAO().ObterJor1(99);
    // The length of a missing schedule is 0, whereas an interval with a NULL length reads -1.
    EXPECT_EQ(jor->TEMPO_JOR1, 0);
    auto proc = T1070DAO().ObterProcesso(1, QStringLiteral("NADA"));
    // The municipality object exists even when no process was found, so callers can read its
    // fields without a null check.
    ASSERT_TRUE(proc->TABGRMUNI);
    EXPECT_TRUE(proc->NUMER_PROC.isEmpty());
}

TEST_F(TableEventDAOTest, PayItemIncidencesNotInformedAreMinusOneBothWays)
{
    T1010DAO dao;
    auto even = dao.Obter(350);
    // NULL in these four columns is read as -1, which keeps not informed apart from a real 0.
    for (int v : {even->IINSS_EVEN, even->IFGTS_EVEN, even->IIRRF_EVEN, even->ISIND_EVEN})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(even->INDSR_EVEN, 0) << "other integers read NULL as 0";
    EXPECT_EQ(dao.Obter(999)->IINSS_EVEN, -1) << "a missing pay item too";
    // The raw value counts ten-thousandths, so 123456 is the 12.3456 stored by the setup.
    EXPECT_EQ(even->PERCE_EVEN, Currency::fromRaw(123456));

    // Only one of the four incidences is filled in; the others go back to the writer as the -1
    // they were read as.
    even->IFGTS_EVEN = 11;
    even->PERCE_EVEN = Currency::fromRaw(98765);
    // Fatal, because the stored values below mean nothing if the save was refused.
    ASSERT_TRUE(dao.Gravar(*even));
    // The column was NULL before the save and now holds -1. The writer stores the mark itself and
    // does not turn it back into NULL, and both forms read as -1.
    EXPECT_EQ(stored(pdb, "TABFPEVEN", "IINSS_EVEN", "CODIG_EVEN = 350"), QVariant(QStringLiteral("-1")));
    EXPECT_EQ(stored(pdb, "TABFPEVEN", "IFGTS_EVEN", "CODIG_EVEN = 350"), QVariant(QStringLiteral("11")));
    EXPECT_EQ(stored(pdb, "TABFPEVEN", "PERCE_EVEN", "CODIG_EVEN = 350").value<Currency>(), Currency::fromRaw(98765));
}

TEST_F(TableEventDAOTest, AListReaderRefillsTheSameListEachCall)
{
    T1050DAO dao;
    // Kept as a reference to the list inside the object. Copying it would hide the sharing that
    // this test is about.
    const TObjectList<TTabFpJor2>& first = dao.ObterJor2(3);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->TEMPO_JOR2, 60);
    EXPECT_EQ(first[1]->TEMPO_JOR2, -1) << "NULL interval length reads -1";
    const TObjectList<TTabFpJor2>& second = dao.ObterJor2(99);
    // Compares addresses: both calls return the same list.
    EXPECT_EQ(&first, &second);
    // The second call emptied what the first one returned, so a caller must finish with a list, or
    // copy what it needs, before reading again.
    EXPECT_TRUE(first.empty());

    T1070DAO proc;
    const auto& suspensoes = proc.ObterListaSuspensoes(1, QStringLiteral("P-2"));
    EXPECT_EQ(suspensoes.size(), 2u);
    // This call itself refills the list held since the line above: P-2 left two suspensions in it
    // and P-1 leaves one.
    EXPECT_EQ(&proc.ObterListaSuspensoes(2, QStringLiteral("P-1")), &suspensoes);
    EXPECT_EQ(suspensoes.size(), 1u);
}

TEST_F(TableEventDAOTest, ABranchsProcessIsFoundThroughItsHeadOfficeButNotItsSuspensions)
{
    T1070DAO dao;
    // Company 1 has no P-1, but company 2 has company 1 as its head office, so the branch's row is
    // returned with its own key, 2.
    auto proc = dao.ObterProcesso(1, QStringLiteral("P-1"));
    EXPECT_EQ(proc->EMPRE_PROC, 2);
    EXPECT_EQ(proc->TIPOP_PROC, 1);
    ASSERT_TRUE(proc->TABGRMUNI);
    // The municipality is found through the process's code 3106200 and comes filled in with the
    // process.
    EXPECT_EQ(proc->TABGRMUNI->CDRAI_MUNI, "3106200");
    EXPECT_EQ(proc->TABGRMUNI->ESTAD_MUNI, "MG");
    // Suspensions are looked up under exactly the company given. To get those of a branch's
    // process the caller has to pass the company of the record found, here 2.
    EXPECT_TRUE(dao.ObterListaSuspensoes(1, QStringLiteral("P-1")).empty());
    EXPECT_EQ(dao.ObterProcesso(12, QStringLiteral("P-1"))->EMPRE_PROC, 0) << "not a branch of 12";

    // The company's own process comes before a branch's of the same number.
    pdb.exec("Insert Into TABFPPROC (EMPRE_PROC, NUMER_PROC, TIPOP_PROC) Values (1, 'P-1', 9)");
    // With two candidates the type tells them apart: 9 is the row just inserted for company 1, and
    // 1 is the branch's.
    EXPECT_EQ(dao.ObterProcesso(1, QStringLiteral("P-1"))->TIPOP_PROC, 9);
}

// A complete write and the value one column must hold afterwards.
struct WriteCase {
    const char* name;
    // Reads, edits and saves with its own data-access object, and returns the result of the save.
    std::function<bool(TableEventDAOTest&)> write;
    const char* table;
    const char* column;
    const char* where;
    QVariant expected;  // invalid: NULL
};

TEST_F(TableEventDAOTest, WritersStoreEachColumnByItsRule)
{
    // Wraps an edit in a read and a save of work place 7 of company 1, so a case names just the
    // field it changes.
    auto local = [](std::function<void(TTabFpLoca&)> edit) {
        return [edit](TableEventDAOTest&) {
            T1005DAO dao;
            auto l = dao.ObterLocal(7, 1);
            edit(*l);
            return dao.GravarLocal(*l);
        };
    };
    // Posts and functions share TABFPCARG. The row is read the same way for both, and funcao only
    // chooses which writer saves it, which exposes the columns the two treat differently.
    auto cargo = [](std::function<void(TTabFpCarg&)> edit, bool funcao) {
        return [edit, funcao](TableEventDAOTest&) {
            auto c = T1030DAO().Obter(20);
            edit(*c);
            return funcao ? T1040DAO().Gravar(*c) : T1030DAO().Gravar(*c);
        };
    };
    // Saves process P-2 with a new list holding only suspension 09, where the setup had stored 01
    // and 02. The checks then expect to find 09 under the process.
    auto processo = [](std::function<void(TTabFpProc&, TObjectList<TTabFpSusp>&)> edit) {
        return [edit](TableEventDAOTest&) {
            T1070DAO dao;
            auto p = dao.ObterProcesso(1, QStringLiteral("P-2"));
            TObjectList<TTabFpSusp> lista;
            lista.push_back(std::make_unique<TTabFpSusp>());
            lista.back()->CODIG_SUSP = QStringLiteral("09");
            // Runs after the list is filled, so a case can change the suspension as well as the
            // process.
            edit(*p, lista);
            return dao.Gravar(*p, lista);
        };
    };
    const QVariant Null;
    // Empty values follow the column, not one general rule: a blank CNPJ becomes NULL, while an
    // empty process number stays an empty text. Regime -1 becomes NULL and 0 stays 0, yet interval
    // length -1 is stored as -1. Fields the writer does not own keep their old value even when
    // edited, such as the work place's description and the process's type.
    const WriteCase cases[] = {
        {"work place CNPJ blank as NULL", local([](TTabFpLoca& l) { l.NOCGC_LOCA = "  "; }), "TABFPLOCA", "NOCGC_LOCA",
         "EMPRE_LOCA = 1 And CODIG_LOCA = 7", Null},
        {"work place entity flag empty as NULL", local([](TTabFpLoca& l) { l.INTAP_LOCA = ""; }), "TABFPLOCA",
         "INTAP_LOCA", "EMPRE_LOCA = 1 And CODIG_LOCA = 7", Null},
        {"work place process empty as empty", local([](TTabFpLoca& l) { l.PROAP_LOCA = ""; }), "TABFPLOCA",
         "PROAP_LOCA", "EMPRE_LOCA = 1 And CODIG_LOCA = 7", QStringLiteral("")},
        {"work place regime -1 as NULL", local([](TTabFpLoca& l) { l.REGPT_LOCA = -1; }), "TABFPLOCA", "REGPT_LOCA",
         "EMPRE_LOCA = 1 And CODIG_LOCA = 7", Null},
        {"work place regime 0 as 0", local([](TTabFpLoca& l) { l.REGPT_LOCA = 0; }), "TABFPLOCA", "REGPT_LOCA",
         "EMPRE_LOCA = 1 And CODIG_LOCA = 7", QStringLiteral("0")},
        {"work place description not written", local([](TTabFpLoca& l) { l.DESCR_LOCA = "OUTRA"; }), "TABFPLOCA",
         "DESCR_LOCA", "EMPRE_LOCA = 1 And CODIG_LOCA = 7", QStringLiteral("OBRA DA MATRIZ")},
        {"post law date -1 as NULL", cargo([](TTabFpCarg& c) { c.DTLEI_CARG = TDateTime(-1); }, false), "TABFPCARG",
         "DTLEI_CARG", "CODIG_CARG = 20", Null},
        {"post law date 0 as 30/12/1899", cargo([](TTabFpCarg& c) { c.DTLEI_CARG = TDateTime(0); }, false),
         "TABFPCARG", "DTLEI_CARG", "CODIG_CARG = 20", QVariant::fromValue(TDateTime(0))},
        {"function leaves its S-1040 flag", cargo([](TTabFpCarg& c) { c.S1040_CARG = "N"; c.DESCR_CARG = "TORNO"; }, true),
         "TABFPCARG", "S1040_CARG", "CODIG_CARG = 20", QStringLiteral("S")},
        {"function writes its description", cargo([](TTabFpCarg& c) { c.DESCR_CARG = "TORNO"; }, true), "TABFPCARG",
         "DESCR_CARG", "CODIG_CARG = 20", QStringLiteral("TORNO")},
        {"process court 0 as NULL", processo([](TTabFpProc& p, auto&) { p.VARAP_PROC = 0; }), "TABFPPROC", "VARAP_PROC",
         "EMPRE_PROC = 1 And NUMER_PROC = 'P-2'", Null},
        {"process type not written", processo([](TTabFpProc& p, auto&) { p.TIPOP_PROC = 5; }), "TABFPPROC",
         "TIPOP_PROC", "EMPRE_PROC = 1 And NUMER_PROC = 'P-2'", QStringLiteral("2")},
        {"suspension date -1 as NULL",
         processo([](TTabFpProc&, TObjectList<TTabFpSusp>& l) { l[0]->DATAS_SUSP = TDateTime(-1); }), "TABFPSUSP",
         "DATAS_SUSP", "EMPRE_SUSP = 1 And NPROC_SUSP = 'P-2'", Null},
        {"suspension under the process's keys",
         processo([](TTabFpProc&, TObjectList<TTabFpSusp>& l) { l[0]->EMPRE_SUSP = 12; l[0]->NPROC_SUSP = "Z"; }),
         "TABFPSUSP", "CODIG_SUSP", "EMPRE_SUSP = 1 And NPROC_SUSP = 'P-2'", QStringLiteral("09")},
        {"interval length -1 as -1",
         [](TableEventDAOTest&) {
             // Needs its own write because a schedule is saved together with its intervals. The
             // new interval is stored under schedule 3, although its own field says 77.
             T1050DAO dao;
             auto jor = dao.ObterJor1(3);
             TObjectList<TTabFpJor2> lista;
             lista.push_back(std::make_unique<TTabFpJor2>());
             lista.back()->SEQUE_JOR2 = 1;
             lista.back()->TEMPO_JOR2 = -1;
             lista.back()->CODIG_JOR2 = 77;  // not used: the schedule's code is
             return dao.Gravar(*jor, lista);
         },
         "TABFPJOR2", "TEMPO_JOR2", "CODIG_JOR2 = 3", QStringLiteral("-1")},
    };
    // The cases share one database, but each reads its record again, and the column it checks
    // depends on its own write alone.
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a warning from one case is not counted against the next.
        messages->clear();
        EXPECT_TRUE(c.write(*this));
        EXPECT_EQ(messages->texts(), QStringList());
        const QVariant v = stored(pdb, c.table, c.column, c.where);
        // An invalid expectation means NULL, so the column must come back without a value; an
        // empty text would not do, and the process number case depends on that difference.
        if (!c.expected.isValid())
            EXPECT_FALSE(v.isValid()) << v.toString().toStdString();
        else if (c.expected.metaType() == QMetaType::fromType<TDateTime>())
            EXPECT_EQ(v.value<TDateTime>(), c.expected.value<TDateTime>());
        else
            EXPECT_EQ(v.toString(), c.expected.toString());
    }
}

TEST_F(TableEventDAOTest, SavingAnEmptyIntervalListDeletesEveryInterval)
{
    T1050DAO dao;
    auto jor = dao.ObterJor1(3);
    // A change to the schedule itself, to show that the same call saves it while removing the
    // intervals.
    jor->DESCR_JOR1 = QStringLiteral("SEM INTERVALO");
    // The list given is the complete set of intervals, so an empty one removes both stored rows. A
    // caller that changes only the schedule must still pass the intervals it wants to keep.
    EXPECT_TRUE(dao.Gravar(*jor, {}));
    EXPECT_TRUE(dao.ObterJor2(3).empty());
    EXPECT_EQ(dao.ObterJor1(3)->DESCR_JOR1, "SEM INTERVALO");
}

// A write that must be refused, with its only warning. Unlike WriteCase, the function needs
// nothing from the fixture.
struct FailureCase {
    const char* name;
    std::function<bool()> write;
    QString warning;
};

TEST_F(TableEventDAOTest, AFailingWriteLeavesTheDatabaseAsItWasWithOneWarning)
{
    // Prepares a save that renames schedule 3 and gives it intervals 5 and 6 instead of 1 and 2.
    // Whatever step fails, a part left behind would show in TABFPJOR1 or in TABFPJOR2.
    auto intervalos = [](std::function<void(TTabFpJor1&, TObjectList<TTabFpJor2>&)> edit) {
        return [edit] {
            T1050DAO dao;
            auto jor = dao.ObterJor1(3);
            jor->DESCR_JOR1 = QStringLiteral("ALTERADA");
            TObjectList<TTabFpJor2> lista;
            for (int seque : {5, 6}) {
                lista.push_back(std::make_unique<TTabFpJor2>());
                lista.back()->SEQUE_JOR2 = seque;
            }
            // Applied last, so that a case can spoil a save that would otherwise be valid.
            edit(*jor, lista);
            return dao.Gravar(*jor, lista);
        };
    };
    // The warning tells which step failed: two intervals numbered 5 give the one about intervals,
    // and schedule 99 the general one. Texts that are too long are named with their limit and
    // size, such as 08:00:00 with 8 characters in a column of 5.
    const FailureCase cases[] = {
        {"two intervals with one sequence",
         intervalos([](TTabFpJor1&, TObjectList<TTabFpJor2>& l) { l[1]->SEQUE_JOR2 = 5; }), AvisoIntervalos},
        {"a schedule that does not exist",
         intervalos([](TTabFpJor1& j, TObjectList<TTabFpJor2>&) { j.CODIG_JOR1 = 99; }), Aviso},
        {"a process that does not exist",
         [] {
             T1070DAO dao;
             auto p = dao.ObterProcesso(1, QStringLiteral("P-2"));
             // The record was read as P-2, but the writer looks for the row by the number the
             // record holds now, and there is no P-9.
             p->NUMER_PROC = QStringLiteral("P-9");
             TObjectList<TTabFpSusp> lista;
             return dao.Gravar(*p, lista);
         },
         Aviso},
        {"a post that does not exist",
         [] {
             auto c = T1030DAO().Obter(20);
             // The setup has only post 20, so the update for 21 matches no row. It must be refused
             // and must not insert a new post.
             c->CODIG_CARG = 21;
             return T1030DAO().Gravar(*c);
         },
         Aviso},
        {"an interval's entry time longer than its column",
         intervalos([](TTabFpJor1&, TObjectList<TTabFpJor2>& l) { l[1]->ENTRA_JOR2 = "08:00:00"; }),
         QStringLiteral("O campo ENTRA_JOR2 aceita no máximo 5 caracteres; o valor informado tem 8.")},
        {"a post description longer than its column",
         [] {
             auto c = T1030DAO().Obter(20);
             // One character over the limit of 100, the smallest text that has to be refused.
             c->DESCR_CARG = QString(101, QLatin1Char('X'));
             return T1030DAO().Gravar(*c);
         },
         QStringLiteral("O campo DESCR_CARG aceita no máximo 100 caracteres; o valor informado tem 101.")},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused write must change nothing, so every case starts from the setup's rows. Tabelas
        // also lists tables that these writes do not aim at.
        payrolltest::expectRefused(pdb, *messages, Tabelas, [&] { return c.write(); }, c.warning);
    }
}

}  // namespace
