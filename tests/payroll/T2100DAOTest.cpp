// The initial-registration data-access object against the stand-in database.
#include <gtest/gtest.h>

#include <functional>

#include "DaoTestSupport.h"
#include "PayrollDatabase.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/T2100DAO.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

namespace {

using payrolltest::stored;

// The text must match the shown warning exactly. It is expected both when the row to change does
// not exist and when the database refuses a step.
const QString Aviso = QStringLiteral("Não foi possível alterar o registro");
// The tables a refused write must leave as they were.
const QStringList Tabelas{"TABFPFUNC", "TABFPFUN2", "TABFPFUN3", "TABFPESTG", "TABFPDEPE"};
// Row filters for stored, which reads a column straight from the table. Both point at employee 5
// of the login company.
const QString Funcionario5 = QStringLiteral("EMPRE_FUNC = 1 And CODIG_FUNC = 5");
const QString Complemento5 = QStringLiteral("EMPRE_FUN3 = 1 And CODIG_FUN3 = 5");

// Login company 1. Employee 5 with every complement row; employee 6 with none;
// employee 5 has dependant 1.
class T2100DAOTest : public ::testing::Test {
public:
    // This and the members below are public because the failure cases reach them through a
    // T2100DAOTest reference. A test body belongs to a derived class, and C++ denies it protected
    // members through a reference to the base.
    void SetUp() override
    {
        pLimparContextoLogin();
        // Set after the clearing, so that the clearing cannot undo it. ObterFunc takes no company
        // and depends on this value.
        IntEmpresaAtual = 1;
        for (const char* sql : {
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC, CARGO_FUNC, ALVAR_FUNC, DEFIC_FUNC,"
                 " DTADM_FUNC, CUSTO_FUNC) Values (1, 5, 'ANA', 20, 'S', '3', '2018-03-01', 'ADM')",
                 "Insert Into TABFPFUN2 (EMPRE_FUN2, CODIG_FUN2, EMAIL_FUN2) Values (1, 5, 'ana@x.com')",
                 "Insert Into TABFPFUN3 (EMPRE_FUN3, CODIG_FUN3, CATEG_FUN3, PESTA_FUN3, MATRI_FUN3, DEFIC_FUN3,"
                 " LOTAC_FUN3) Values (1, 5, 101, '123', 'M-5', 'BAIXA VISAO', 4)",
                 "Insert Into TABFPESTG (EMPRE_ESTG, FUNCI_ESTG, NATUR_ESTG) Values (1, 5, 'O')",
                 "Insert Into TABFPFUNC (EMPRE_FUNC, CODIG_FUNC, NOMEF_FUNC) Values (1, 6, 'CAIO')",
                 "Insert Into TABFPDEPE (EMPRE_DEPE, FUNCI_DEPE, ITEMD_DEPE, NOMED_DEPE, DTNAS_DEPE, TESOC_DEPE)"
                 " Values (1, 5, 1, 'FILHO', '2010-05-05', 3)",
             })
            pdb.exec(QString::fromUtf8(sql));
    }


    // One object serves all the reads and writes of a test, including every pass of the
    // table-driven loops.
    T2100DAO dao;
    // Collects the warnings a write shows, so that a test can demand none or exactly one.
    plat::ScopedRecordingMessages messages;
    payrolltest::PayrollDatabase pdb;
};

TEST_F(T2100DAOTest, TheEmployeeOfTheLoginCompanyComesWithWhatItsScreenShows)
{
    // Only the employee code is passed; company 1 comes from the login context.
    auto func = dao.ObterFunc(5);
    EXPECT_EQ(func->NOMEF_FUNC, "ANA");
    EXPECT_EQ(func->ALVAR_FUNC, "S");
    EXPECT_EQ(func->DEFIC_FUNC, "3");
    // Stops the test here if a complement is null, since the next lines dereference them.
    ASSERT_TRUE(func->TABFPFUN2 && func->TABFPFUN3 && func->TABFPESTG);
    EXPECT_EQ(func->TABFPFUN3->PESTA_FUN3, "123");
    EXPECT_EQ(func->TABFPESTG->NATUR_ESTG, "O");

    // A missing employee is no error: the record comes back with keys 1 and 99, empty fields and
    // its complement objects already created. The failure cases rely on this when they edit the
    // complement of employee 99 before saving.
    auto ninguem = dao.ObterFunc(99);
    EXPECT_EQ(ninguem->EMPRE_FUNC, 1) << "the keys asked for";
    EXPECT_EQ(ninguem->CODIG_FUNC, 99);
    EXPECT_TRUE(ninguem->NOMEF_FUNC.isEmpty());
    ASSERT_TRUE(ninguem->TABFPFUN2 && ninguem->TABFPFUN3 && ninguem->TABFPESTG);

    auto depe = dao.ObterDepe(1, 5, 1);
    EXPECT_EQ(depe->TESOC_DEPE, 3);
    EXPECT_EQ(depe->DTNAS_DEPE, TDateTime::fromDate(QDate(2010, 5, 5)));
}

TEST_F(T2100DAOTest, MissingComplementRowsAreInsertedSoNothingTypedIsLost)
{
    // Employee 6 has only the main row, yet the record read offers all three complements to fill
    // in. Saving has to insert them, because a plain update would match no row and drop the values
    // without an error.
    auto func = dao.ObterFunc(6);
    func->TABFPFUN2->EMAIL_FUN2 = QStringLiteral("caio@x.com");
    func->TABFPFUN3->CATEG_FUN3 = 103;
    func->TABFPESTG->NATUR_ESTG = QStringLiteral("N");
    EXPECT_TRUE(dao.GravarFunc(*func));
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(stored(pdb, "TABFPFUN2", "EMAIL_FUN2", "EMPRE_FUN2 = 1 And CODIG_FUN2 = 6"),
              QVariant(QStringLiteral("caio@x.com")));
    // The number is compared as text, so the expected value is the string 103 and not an integer.
    EXPECT_EQ(stored(pdb, "TABFPFUN3", "CATEG_FUN3", "EMPRE_FUN3 = 1 And CODIG_FUN3 = 6"), QVariant(QStringLiteral("103")));
    EXPECT_EQ(stored(pdb, "TABFPESTG", "NATUR_ESTG", "EMPRE_ESTG = 1 And FUNCI_ESTG = 6"), QVariant(QStringLiteral("N")));
}

// One edit to a record just read, and the value its column must hold after the save.
struct WriteCase {
    const char* name;
    // Runs on the record between the read and the save.
    std::function<void(TTabFpFunc&)> edit;
    const char* table;
    const char* column;
    QString where;
    QVariant expected;  // invalid: NULL
};

TEST_F(T2100DAOTest, EachColumnIsWrittenByItsRule)
{
    // A default-constructed QVariant is invalid, which stands for NULL in the expected column.
    const QVariant Null;
    // Zero has no single meaning: date 0 is a real day, 30/12/1899, and only -1 or less becomes
    // NULL; post 0 and birth country 0 become NULL, while contract 0 stays 0. Two cases check
    // columns the save must leave alone: the registration number stays M-5 although edited, and
    // allotment 4 survives although the record does not carry it.
    const WriteCase cases[] = {
        {"admission 0 as 30/12/1899", [](TTabFpFunc& f) { f.DTADM_FUNC = TDateTime(0); }, "TABFPFUNC", "DTADM_FUNC",
         Funcionario5, QVariant::fromValue(TDateTime(0))},
        {"admission -1 as NULL", [](TTabFpFunc& f) { f.DTADM_FUNC = TDateTime(-1); }, "TABFPFUNC", "DTADM_FUNC",
         Funcionario5, Null},
        {"admission below -1 as NULL", [](TTabFpFunc& f) { f.DTADM_FUNC = TDateTime(-2); }, "TABFPFUNC", "DTADM_FUNC",
         Funcionario5, Null},
        {"post 0 as NULL", [](TTabFpFunc& f) { f.CARGO_FUNC = 0; }, "TABFPFUNC", "CARGO_FUNC", Funcionario5, Null},
        {"cost centre empty as NULL", [](TTabFpFunc& f) { f.CUSTO_FUNC = ""; }, "TABFPFUNC", "CUSTO_FUNC",
         Funcionario5, Null},
        {"licence flag as held", [](TTabFpFunc& f) { f.ALVAR_FUNC = "N"; }, "TABFPFUNC", "ALVAR_FUNC", Funcionario5,
         QStringLiteral("N")},
        {"contract 0 as 0", [](TTabFpFunc& f) { f.TABFPFUN3->CONTR_FUN3 = 0; }, "TABFPFUN3", "CONTR_FUN3",
         Complemento5, QStringLiteral("0")},
        {"birth country 0 as NULL", [](TTabFpFunc& f) { f.TABFPFUN3->PNASC_FUN3 = 0; }, "TABFPFUN3", "PNASC_FUN3",
         Complemento5, Null},
        {"workplace disability code written", [](TTabFpFunc& f) { f.TABFPFUN3->PESTA_FUN3 = "456"; }, "TABFPFUN3",
         "PESTA_FUN3", Complemento5, QStringLiteral("456")},
        {"registration number not written", [](TTabFpFunc& f) { f.TABFPFUN3->MATRI_FUN3 = "OUTRA"; }, "TABFPFUN3",
         "MATRI_FUN3", Complemento5, QStringLiteral("M-5")},
        {"allotment outside the record kept", [](TTabFpFunc&) {}, "TABFPFUN3", "LOTAC_FUN3", Complemento5,
         QStringLiteral("4")},
        {"weekly hours", [](TTabFpFunc& f) { f.TABFPFUN3->HRSEM_FUN3 = Currency::fromScaled(4400, 2); }, "TABFPFUN3",
         "HRSEM_FUN3", Complemento5, QVariant::fromValue(Currency::fromScaled(4400, 2))},
        {"internship school municipality 0 as NULL", [](TTabFpFunc& f) { f.TABFPESTG->IEMUN_ESTG = 0; }, "TABFPESTG",
         "IEMUN_ESTG", "EMPRE_ESTG = 1 And FUNCI_ESTG = 5", Null},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        // Read again for each case. Earlier saves stay in the database, which does no harm because
        // a case checks the column it edits itself, or one that no other case edits.
        auto func = dao.ObterFunc(5);
        c.edit(*func);
        EXPECT_TRUE(dao.GravarFunc(*func));
        EXPECT_EQ(messages->texts(), QStringList());
        // Read from the table and not through the object, so a reader that turns NULL into a
        // default cannot hide what was really stored.
        const QVariant v = stored(pdb, c.table, c.column, c.where);
        // NULL is tested first because an invalid value has no type to compare. Dates and money
        // are compared as their own types, and everything else as text.
        if (!c.expected.isValid())
            EXPECT_FALSE(v.isValid()) << v.toString().toStdString();
        else if (c.expected.metaType() == QMetaType::fromType<TDateTime>())
            EXPECT_EQ(v.value<TDateTime>(), c.expected.value<TDateTime>());
        else if (c.expected.metaType() == QMetaType::fromType<Currency>())
            EXPECT_EQ(v.value<Currency>(), c.expected.value<Currency>());
        else
            EXPECT_EQ(v.toString(), c.expected.toString());
    }
}

// A write that must be refused, with the one warning it has to show.
struct FailureCase {
    const char* name;
    // Takes the fixture so that a case can use its data-access object or change the database
    // before writing. The result is that of the save.
    std::function<bool(T2100DAOTest&)> write;
    QString warning;
};

TEST_F(T2100DAOTest, AFailingStepLeavesEveryRowAsItWasWithOneWarning)
{
    // Builds a write that changes the name in TABFPFUNC and the category in TABFPFUN3 before
    // applying its own edit. If a later step fails without undoing the earlier ones, those changes
    // show up in the tables.
    auto gravar = [](int codigo, std::function<void(TTabFpFunc&)> edit) {
        // Captured by value because the returned function runs after gravar and its arguments are
        // gone.
        return [codigo, edit](T2100DAOTest& t) {
            auto func = t.dao.ObterFunc(codigo);
            func->NOMEF_FUNC = QStringLiteral("NOVO NOME");
            func->TABFPFUN3->CATEG_FUN3 = 999;
            // Applied last, so a case may replace the values set above, as the 101-character name
            // does.
            edit(*func);
            return t.dao.GravarFunc(*func);
        };
    };
    // The hours limit follows from a 32-bit count of hundredths: 2147483647 gives 21474836,47, and
    // 30000000,00 would need 3000000000. The long name is tried on employee 6, who has no
    // complement rows, so a stray insert would show as well.
    const FailureCase cases[] = {
        {"an employee that does not exist", gravar(99, [](TTabFpFunc&) {}), Aviso},
        {"the last of the four updates refused by the database",
         [gravar](T2100DAOTest& t) {
             // The check constraint lets the earlier updates pass and makes the internship row,
             // with level 99, the one refused. It stays in place for the later cases, which do not
             // use that level.
             t.pdb.exec("Alter Table TABFPESTG Add Constraint CK_NIVEL_TESTE Check (NIVEL_ESTG Is Null Or NIVEL_ESTG <> 99)");
             return gravar(5, [](TTabFpFunc& f) { f.TABFPESTG->NIVEL_ESTG = 99; })(t);
         },
         Aviso},
        {"weekly hours beyond what the column stores",
         gravar(5, [](TTabFpFunc& f) { f.TABFPFUN3->HRSEM_FUN3 = Currency::fromInt(30000000); }),
         QStringLiteral("O campo HRSEM_FUN3 não aceita o valor 30000000,00: o maior valor aceito é 21474836,47.")},
        {"a name longer than its column",
         gravar(6, [](TTabFpFunc& f) { f.NOMEF_FUNC = QString(101, QLatin1Char('A')); }),
         QStringLiteral("O campo NOMEF_FUNC aceita no máximo 100 caracteres; o valor informado tem 101.")},
        {"a dependant that does not exist",
         [](T2100DAOTest& t) {
             auto depe = t.dao.ObterDepe(1, 5, 1);
             // Only item 1 exists for employee 5, so the update finds no row under key 7.
             depe->ITEMD_DEPE = 7;
             return t.dao.GravarDepe(*depe);
         },
         Aviso},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The write is handed over as a function, so the helper itself runs it. Tabelas covers the
        // complements and the dependants as well as the main table.
        payrolltest::expectRefused(pdb, *messages, Tabelas, [&] { return c.write(*this); }, c.warning);
    }
}

TEST_F(T2100DAOTest, TheDependantsBirthDateFollowsTheNoDateRule)
{
    auto depe = dao.ObterDepe(1, 5, 1);
    // -1 means no date here too, so the stored 2010-05-05 must turn into NULL and not into a day
    // in 1899.
    depe->DTNAS_DEPE = TDateTime(-1);
    depe->NOCPF_DEPE = QStringLiteral("12345678909");
    EXPECT_TRUE(dao.GravarDepe(*depe));
    const QString where = QStringLiteral("EMPRE_DEPE = 1 And FUNCI_DEPE = 5 And ITEMD_DEPE = 1");
    EXPECT_FALSE(stored(pdb, "TABFPDEPE", "DTNAS_DEPE", where).isValid());
    // A second column changed in the same save, which shows that the row was written and not just
    // its date cleared.
    EXPECT_EQ(stored(pdb, "TABFPDEPE", "NOCPF_DEPE", where), QVariant(QStringLiteral("12345678909")));
    EXPECT_EQ(stored(pdb, "TABFPDEPE", "NOMED_DEPE", where), QVariant(QStringLiteral("FILHO"))) << "not written";
}

}  // namespace
