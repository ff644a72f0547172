// The employer data-access object against the stand-in database.
#include <gtest/gtest.h>

#include <functional>

#include "PayrollDatabase.h"
#include "RecordFiller.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/T1000DAO.h"
#include "payroll/records/RecordIO.h"
#include "platform/Messages.h"
#include "platform/SecretBox.h"
#include "support/ForeignSecret.h"
#include "support/QtPrint.h"

namespace {

// Loads an employer with Obter, changes it, saves it with Gravar and then checks the three tables
// behind it: TABGREMPR, TABGREMP2 and TABFIEMPR. The checks mostly read the tables by their own
// SQL, so that an error in writing is not hidden by a matching error in reading. The login
// competence and the company filter are global state that Obter and Gravar depend on, so SetUp
// gives them afresh before each test. Warnings land in a recording object, where a test can
// compare the whole list of them.
const QString Aviso = QStringLiteral("Não foi possível alterar o registro");

// Company 1 with its complement and fiscal rows of 201807 and 201808; company 2
// without a complement row. Login competence 201808, every company allowed.
class T1000DAOTest : public ::testing::Test {
protected:

    // The login context is cleared before the competence and the filter are set, so that nothing
    // left by an earlier test remains and the new settings are not lost.
    void SetUp() override
    {
        pLimparContextoLogin();
        pDefinirCompetencia(QStringLiteral("201808"));
        // Needed for Obter to find anything: a default CompanyFilter lets no company through, as
        // the last case of the filter test shows.
        StrFiltroEmpresas = foundation::CompanyFilter::all();
        pdb.exec("Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, NOCGC_EMPR, NONAT_EMPR, CDATI_EMPR, ESTAB_EMPR)"
                 " Values (1, 'EMPRESA UM', '11222333000181', '2062', '6201501', 0)");
        // Columns not named here, such as COOPE_EMP2 and SITPJ_EMP2, stay NULL, and the reading
        // test relies on that. The password goes in unprotected on purpose.
        pdb.exec("Insert Into TABGREMP2 (CODIG_EMP2, ESOCI_EMP2, EDUCA_EMP2, NDDD2_EMP2, NTEL2_EMP2, CONST_EMP2,"
                 " CLTRI_EMP2, NOMCT_EMP2, RGETT_EMP2, CPTES_EMP2, PASCT_EMP2)"
                 " Values (1, 'S', 'N', '11', '55554444', 1, 99, 'CONTATO', 'ETT-77', '201801', 'antiga')");
        // The two fiscal rows differ in both amounts, so a test can tell which month was read or
        // written: 1.1111 belongs to 201807 and 1.2345 to 201808.
        pdb.exec("Insert Into TABFIEMPR (CODIG_EMPR, COMPE_EMPR, PCFAP_EMPR, PESAT_EMPR)"
                 " Values (1, '201807', 1.1111, 1)");
        pdb.exec("Insert Into TABFIEMPR (CODIG_EMPR, COMPE_EMPR, PCFAP_EMPR, PESAT_EMPR)"
                 " Values (1, '201808', 1.2345, 2)");
        // Company 2 has no fiscal row either, so its amounts must read as zero.
        pdb.exec("Insert Into TABGREMPR (CODIG_EMPR, RAZAO_EMPR, ESTAB_EMPR) Values (2, 'EMPRESA DOIS', 0)");
    }

    // The stored value: an invalid QVariant for NULL, else of the kind of `like`.
    QVariant stored(const QString& table, const QString& column, const QString& where, const QVariant& like)
    {
        pdb.refresh();
        // The three texts go into the statement unquoted and unescaped, so they must be SQL
        // written in the tests. The arg call with three texts replaces the markers in one pass, so
        // a percent sign inside the condition is left alone.
        db::Query q(pdb.database(), &pdb.transaction(),
                    QStringLiteral("Select %1 As V From %2 Where %3").arg(column, table, where));
        q.open();
        // A valid text, so that a missing row cannot be taken for a NULL column, which is returned
        // as an invalid QVariant.
        if (q.isEmpty())
            return QStringLiteral("<no row>");
        const db::Field f = q.field("V");
        if (f.isNull())
            return QVariant();
        // The kind of the sample value picks the conversion, not the column's type. An invalid
        // sample, used where NULL is expected, falls through to text, which then shows in the
        // failure message.
        if (like.metaType() == QMetaType::fromType<TDateTime>())
            return QVariant::fromValue(f.asDate());
        if (like.metaType() == QMetaType::fromType<Currency>())
            return QVariant::fromValue(f.asCurrency());
        if (like.metaType() == QMetaType::fromType<int>())
            return f.asInteger();
        return f.asString();
    }

    T1000DAO dao;
    plat::ScopedRecordingMessages messages;
    payrolltest::PayrollDatabase pdb;
};

// The same company needs two conditions because the key column has a different name in the
// complement table.
const QString Empresa1 = QStringLiteral("CODIG_EMPR = 1");
const QString Complemento1 = QStringLiteral("CODIG_EMP2 = 1");

TEST_F(T1000DAOTest, ReadsTheCompanyWithItsComplementAndTheLoginCompetencesFiscalRow)
{
    auto empresa = dao.Obter(1);
    // Fatal checks, because the lines below go through both pointers.
    ASSERT_TRUE(empresa->TABGREMP2);
    ASSERT_TRUE(empresa->TABFIEMPR);
    EXPECT_EQ(empresa->CODIG_EMPR, 1);
    EXPECT_EQ(empresa->RAZAO_EMPR, "EMPRESA UM");
    EXPECT_EQ(empresa->TABGREMP2->CLTRI_EMP2, 99);
    EXPECT_EQ(empresa->TABGREMP2->RGETT_EMP2, "ETT-77") << "the employer event and screen need it";
    EXPECT_EQ(empresa->TABGREMP2->COOPE_EMP2, -1) << "nullable integer read from NULL";
    EXPECT_EQ(empresa->TABGREMP2->SITPJ_EMP2, 0) << "other integers read NULL as 0";
    EXPECT_EQ(empresa->TABGREMP2->PASCT_EMP2, "antiga") << "a password stored in clear before reads as it is";
    // fromRaw counts ten-thousandths: 12345 is 1.2345, the amount of 201808. The row of 201807
    // would give 11111.
    EXPECT_EQ(empresa->TABFIEMPR->PCFAP_EMPR, Currency::fromRaw(12345));
    EXPECT_EQ(empresa->TABFIEMPR->PESAT_EMPR, Currency::fromInt(2));
}

TEST_F(T1000DAOTest, ACompanyWithoutComplementRowReadsTheNullableIntegersAsMinusOne)
{
    auto empresa = dao.Obter(2);
    EXPECT_EQ(empresa->RAZAO_EMPR, "EMPRESA DOIS");
    // Both parts must be there although neither has a row, so that callers can use them without a
    // check.
    ASSERT_TRUE(empresa->TABGREMP2);
    ASSERT_TRUE(empresa->TABFIEMPR);
    const TTabGrEmp2& c = *empresa->TABGREMP2;
    // These seven use -1 for "no value", because 0 is a value of its own for them; the three
    // integers below make no such difference and read 0.
    for (int v : {c.CONST_EMP2, c.COOPE_EMP2, c.REGIS_EMP2, c.ISNDU_EMP2, c.REGPT_EMP2, c.CONAP_EMP2, c.CONDF_EMP2})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(c.SITPJ_EMP2, 0);
    EXPECT_EQ(c.SITPF_EMP2, 0);
    EXPECT_EQ(c.PATRO_EMP2, 0);
    EXPECT_TRUE(empresa->TABFIEMPR->PCFAP_EMPR.isZero());
    EXPECT_TRUE(empresa->TABFIEMPR->PESAT_EMPR.isZero());
}

TEST_F(T1000DAOTest, AColumnNoReaderUsesMayHoldTextWhereTheRecordKeepsANumber)
{
    // A reader that converted every column to the record's type would stumble over this text,
    // although no caller needs the column.
    pdb.exec("Update TABGREMP2 Set CDCRP_EMP2 = 'ABC' Where CODIG_EMP2 = 1");
    auto empresa = dao.Obter(1);
    EXPECT_EQ(empresa->RAZAO_EMPR, "EMPRESA UM");
    EXPECT_EQ(empresa->TABGREMP2->CLTRI_EMP2, 99);
    // Saving must leave the column out as well: writing the number the record holds would replace
    // ABC.
    EXPECT_TRUE(dao.Gravar(*empresa));
    EXPECT_EQ(stored("TABGREMP2", "CDCRP_EMP2", Complemento1, QString()), QStringLiteral("ABC")) << "left as it was";
}

TEST_F(T1000DAOTest, SavingACompanyWithoutComplementRowStoresIt)
{
    // The complement part comes back filled with defaults and has no row behind it, so the save
    // has to create one.
    auto empresa = dao.Obter(2);
    empresa->TABGREMP2->NOMCT_EMP2 = QStringLiteral("Fulana");
    EXPECT_TRUE(dao.Gravar(*empresa));
    EXPECT_EQ(stored("TABGREMP2", "NOMCT_EMP2", "CODIG_EMP2 = 2", QString()), QStringLiteral("Fulana"));
    // A missing row would give the text "<no row>" here and fail the comparison, so this also
    // shows that the row was created.
    EXPECT_EQ(stored("TABGREMP2", "CONST_EMP2", "CODIG_EMP2 = 2", 0), QVariant()) << "-1 read, NULL written";
    EXPECT_TRUE(messages->entries().isEmpty());
}

TEST_F(T1000DAOTest, ACompanyOutsideTheUsersFilterReadsEmpty)
{
    using foundation::CompanyFilter;
    // Holds 1 and the 2500 codes from 1000 to 3499, so company 1 is in it and company 2 is not.
    // The length tests that a filter of 2501 codes still works, both as a list of allowed and as a
    // list of excluded companies.
    QList<int> longList{1};
    for (int code = 1000; code < 3500; ++code)
        longList << code;
    struct Case {
        CompanyFilter filter;
        int company;
        bool found;
    };
    const Case cases[] = {
        {CompanyFilter::in({2}), 1, false},
        {CompanyFilter::in({2}), 2, true},
        {CompanyFilter::notIn({1}), 1, false},
        {CompanyFilter::notIn({1}), 2, true},
        {CompanyFilter::equal(2), 1, false},
        {CompanyFilter::equal(2), 2, true},
        {CompanyFilter::in(longList), 1, true},
        {CompanyFilter::in(longList), 2, false},
        {CompanyFilter::notIn(longList), 1, false},
        {CompanyFilter(), 1, false},
    };
    for (const Case& c : cases) {
        // Replaces the global filter that SetUp opened to every company; the next test gets it
        // back from its own SetUp.
        StrFiltroEmpresas = c.filter;
        auto empresa = dao.Obter(c.company);
        // A company that is filtered out gives a new record with code 0, not a null pointer or an
        // error. The message shows only the first 60 characters of the filter, as the long list
        // would swamp it.
        EXPECT_EQ(empresa->CODIG_EMPR, c.found ? c.company : 0) << c.filter.sql("A").left(60).toStdString();
        if (!c.found) {
            EXPECT_TRUE(empresa->RAZAO_EMPR.isEmpty());
            ASSERT_TRUE(empresa->TABGREMP2);
            ASSERT_TRUE(empresa->TABFIEMPR);
            // The same defaults as for a company without a complement row.
            EXPECT_EQ(empresa->TABGREMP2->CONST_EMP2, -1);
            EXPECT_TRUE(empresa->TABFIEMPR->PCFAP_EMPR.isZero());
        }
    }
}

// One edit of a loaded employer and the single column to look at afterwards. The type of expected
// matters as much as its value, because stored converts the column to that type: a Currency must
// be given as a Currency, not as text.
struct WriteCase {
    const char* name;
    std::function<void(TTabGrEmpr&)> edit;
    QString table;
    QString column;
    QString where;
    QVariant expected;  // invalid: NULL
};

TEST_F(T1000DAOTest, WritesEachColumnByItsRule)
{
    // Amounts are in ten-thousandths: 12345600 is 1234.56 and 5678 is 0.5678. The cases "left
    // alone" expect the value from SetUp, so they show that Gravar does not write those columns at
    // all.
    const WriteCase cases[] = {
        {"CNPJ as its digits", [](TTabGrEmpr& e) { e.NOCGC_EMPR = "12.345.678/0001-90"; },
         "TABGREMPR", "NOCGC_EMPR", Empresa1, QStringLiteral("12345678000190")},
        {"CPF of blanks and punctuation as NULL", [](TTabGrEmpr& e) { e.NOCPF_EMPR = " .-"; },
         "TABGREMPR", "NOCPF_EMPR", Empresa1, QVariant()},
        {"activity code as its digits", [](TTabGrEmpr& e) { e.CDATI_EMPR = "6201-5/01"; },
         "TABGREMPR", "CDATI_EMPR", Empresa1, QStringLiteral("6201501")},
        {"name as held", [](TTabGrEmpr& e) { e.RAZAO_EMPR = "  Razão Nova "; },
         "TABGREMPR", "RAZAO_EMPR", Empresa1, QStringLiteral("Razão Nova")},
        {"exemption date -1 as NULL", [](TTabGrEmpr& e) { e.TABGREMP2->ISEMI_EMP2 = TDateTime(-1); },
         "TABGREMP2", "ISEMI_EMP2", Complemento1, QVariant()},
        {"exemption date 0 as 30/12/1899", [](TTabGrEmpr& e) { e.TABGREMP2->ISEMI_EMP2 = TDateTime(0); },
         "TABGREMP2", "ISEMI_EMP2", Complemento1, QVariant::fromValue(TDateTime(0))},
        {"municipality 0 as NULL", [](TTabGrEmpr& e) { e.TABGREMP2->MUNEF_EMP2 = 0; },
         "TABGREMP2", "MUNEF_EMP2", Complemento1, QVariant()},
        {"municipality as held", [](TTabGrEmpr& e) { e.TABGREMP2->MUNEF_EMP2 = 3550308; },
         "TABGREMP2", "MUNEF_EMP2", Complemento1, 3550308},
        {"construction 0 as 0", [](TTabGrEmpr& e) { e.TABGREMP2->CONST_EMP2 = 0; },
         "TABGREMP2", "CONST_EMP2", Complemento1, 0},
        {"construction -1 as NULL", [](TTabGrEmpr& e) { e.TABGREMP2->CONST_EMP2 = -1; },
         "TABGREMP2", "CONST_EMP2", Complemento1, QVariant()},
        {"tax relief -1 as held", [](TTabGrEmpr& e) { e.TABGREMP2->DARFP_EMP2 = -1; },
         "TABGREMP2", "DARFP_EMP2", Complemento1, -1},
        {"SIAFI empty as NULL", [](TTabGrEmpr& e) { e.TABGREMP2->SIAFI_EMP2 = ""; },
         "TABGREMP2", "SIAFI_EMP2", Complemento1, QVariant()},
        {"temporary-work register", [](TTabGrEmpr& e) { e.TABGREMP2->RGETT_EMP2 = "RG-1"; },
         "TABGREMP2", "RGETT_EMP2", Complemento1, QStringLiteral("RG-1")},
        {"own regime empty as empty", [](TTabGrEmpr& e) { e.TABGREMP2->RPPEF_EMP2 = ""; },
         "TABGREMP2", "RPPEF_EMP2", Complemento1, QStringLiteral("")},
        {"certificate file blank as NULL", [](TTabGrEmpr& e) { e.TABGREMP2->PFXCT_EMP2 = "   "; },
         "TABGREMP2", "PFXCT_EMP2", Complemento1, QVariant()},
        {"entity CNPJ as its digits", [](TTabGrEmpr& e) { e.TABGREMP2->CNPEF_EMP2 = "12.345.678/0001-90"; },
         "TABGREMP2", "CNPEF_EMP2", Complemento1, QStringLiteral("12345678000190")},
        {"subceiling", [](TTabGrEmpr& e) { e.TABGREMP2->VSUEF_EMP2 = Currency::fromRaw(12345600); },
         "TABGREMP2", "VSUEF_EMP2", Complemento1, QVariant::fromValue(Currency::fromRaw(12345600))},
        {"eSocial flag left alone", [](TTabGrEmpr& e) { e.TABGREMP2->ESOCI_EMP2 = "N"; },
         "TABGREMP2", "ESOCI_EMP2", Complemento1, QStringLiteral("S")},
        {"second telephone left alone", [](TTabGrEmpr& e) { e.TABGREMP2->NTEL2_EMP2 = ""; },
         "TABGREMP2", "NTEL2_EMP2", Complemento1, QStringLiteral("55554444")},
        {"FAP with four decimals", [](TTabGrEmpr& e) { e.TABFIEMPR->PCFAP_EMPR = Currency::fromRaw(5678); },
         "TABFIEMPR", "PCFAP_EMPR", "CODIG_EMPR = 1 And COMPE_EMPR = '201808'",
         QVariant::fromValue(Currency::fromRaw(5678))},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, so that one edit alone separates the record from the stored
        // row. What earlier cases saved stays in the tables, so a new case must not count on
        // SetUp's value for a column edited above it.
        auto empresa = dao.Obter(1);
        c.edit(*empresa);
        EXPECT_TRUE(dao.Gravar(*empresa));
        const QVariant v = stored(c.table, c.column, c.where, c.expected);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(v.isValid()) << "expected NULL, got " << v.toString().toStdString();
        } else if (c.expected.metaType() == QMetaType::fromType<TDateTime>()) {
            // Needed before the comparison: an invalid QVariant converts to a default TDateTime,
            // which could pass for the expected date 0.
            ASSERT_TRUE(v.isValid());
            EXPECT_EQ(v.value<TDateTime>(), c.expected.value<TDateTime>());
        } else if (c.expected.metaType() == QMetaType::fromType<Currency>()) {
            // Needs no check for NULL: that would convert to a default Currency, zero, and neither
            // expected amount is zero.
            EXPECT_EQ(v.value<Currency>(), c.expected.value<Currency>());
        } else {
            // NULL turns into an empty text, so without this check the case "own regime empty as
            // empty" would pass on NULL.
            ASSERT_TRUE(v.isValid()) << "NULL stored";
            EXPECT_EQ(v.toString(), c.expected.toString());
        }
    }
    EXPECT_TRUE(messages->entries().isEmpty());
}

TEST_F(T1000DAOTest, AFailingFirstUpdateWarnsOnceWhileTheOthersAreCommitted)
{
    auto empresa = dao.Obter(1);
    empresa->RAZAO_EMPR = QStringLiteral("NÃO GRAVA");
    // The bad legal-nature code spoils the whole TABGREMPR statement, so the new name is lost with
    // it.
    empresa->NONAT_EMPR = QStringLiteral("123456");  // six digits: the column holds five
    empresa->TABGREMP2->NOMCT_EMP2 = QStringLiteral("NOVO CONTATO");
    empresa->TABFIEMPR->PCFAP_EMPR = Currency::fromRaw(9999);

    // False does not mean that nothing was saved: the complement and the fiscal row are already
    // committed.
    EXPECT_FALSE(dao.Gravar(*empresa));
    EXPECT_EQ(messages->texts(), QStringList{Aviso});
    EXPECT_EQ(messages->entries().front().kind, plat::MessageKind::Warning);

    // What a second connection sees is what was committed.
    auto other = pdb.testDatabase().newConnection();
    db::Transaction t(*other);
    // Inner joins, so all three rows must exist for a result; the competence picks the one fiscal
    // row that Gravar updates.
    db::Query q(*other, &t,
                "Select A.RAZAO_EMPR, B.NOMCT_EMP2, C.PCFAP_EMPR From TABGREMPR A"
                " Join TABGREMP2 B On B.CODIG_EMP2 = A.CODIG_EMPR"
                " Join TABFIEMPR C On C.CODIG_EMPR = A.CODIG_EMPR And C.COMPE_EMPR = '201808'"
                " Where A.CODIG_EMPR = 1");
    q.open();
    EXPECT_EQ(q.field("RAZAO_EMPR").asString(), QStringLiteral("EMPRESA UM"));
    EXPECT_EQ(q.field("NOMCT_EMP2").asString(), QStringLiteral("NOVO CONTATO"));
    EXPECT_EQ(q.field("PCFAP_EMPR").asCurrency(), Currency::fromRaw(9999));
}

TEST_F(T1000DAOTest, TheFiscalUpdateUsesTheLoginCompetence)
{
    auto empresa = dao.Obter(1);
    // Sets the record's own competence against the login's, 201808, to show which one chooses the
    // row.
    empresa->TABFIEMPR->COMPE_EMPR = QStringLiteral("201807");
    empresa->TABFIEMPR->PCFAP_EMPR = Currency::fromRaw(20000);
    empresa->TABFIEMPR->PESAT_EMPR = Currency::fromInt(3);
    EXPECT_TRUE(dao.Gravar(*empresa));
    const QVariant like = QVariant::fromValue(Currency());
    EXPECT_EQ(stored("TABFIEMPR", "PCFAP_EMPR", "CODIG_EMPR = 1 And COMPE_EMPR = '201808'", like).value<Currency>(),
              Currency::fromRaw(20000));
    EXPECT_EQ(stored("TABFIEMPR", "PESAT_EMPR", "CODIG_EMPR = 1 And COMPE_EMPR = '201808'", like).value<Currency>(),
              Currency::fromInt(3));
    // 11111 is the 1.1111 from SetUp: the month named in the record was not touched.
    EXPECT_EQ(stored("TABFIEMPR", "PCFAP_EMPR", "CODIG_EMPR = 1 And COMPE_EMPR = '201807'", like).value<Currency>(),
              Currency::fromRaw(11111));
}

TEST_F(T1000DAOTest, TheCertificatePasswordIsStoredProtectedAndReadInClear)
{
    auto empresa = dao.Obter(1);
    EXPECT_EQ(empresa->TABGREMP2->PASCT_EMP2, "antiga");
    // Nothing was edited, yet the save must replace the clear text with the protected one.
    ASSERT_TRUE(dao.Gravar(*empresa));
    QString raw = stored("TABGREMP2", "PASCT_EMP2", Complemento1, QString()).toString();
    EXPECT_TRUE(raw.startsWith(QLatin1String(plat::SecretBox::Prefix))) << "a clear value is protected at the next save";
    EXPECT_FALSE(raw.contains(QLatin1String("antiga")));
    EXPECT_EQ(dao.Obter(1)->TABGREMP2->PASCT_EMP2, "antiga");

    // The longest password the screen takes, in characters that are three bytes in UTF-8.
    const QString longa(100, QChar(0x20AC));
    // The same object is used again without a reload; only its password changes between the saves.
    empresa->TABGREMP2->PASCT_EMP2 = longa;
    ASSERT_TRUE(dao.Gravar(*empresa));
    raw = stored("TABGREMP2", "PASCT_EMP2", Complemento1, QString()).toString();
    EXPECT_TRUE(plat::SecretBox::isProtected(raw));
    // The 100 characters are 300 bytes before protection, and the protected text must still keep
    // within 445 characters.
    EXPECT_LE(raw.size(), 445);
    EXPECT_EQ(dao.Obter(1)->TABGREMP2->PASCT_EMP2.value(), longa);

    empresa->TABGREMP2->PASCT_EMP2 = QStringLiteral("   ");
    ASSERT_TRUE(dao.Gravar(*empresa));
    EXPECT_FALSE(stored("TABGREMP2", "PASCT_EMP2", Complemento1, QString()).isValid()) << "blank written as NULL";
}

TEST_F(T1000DAOTest, APasswordUnderAnotherKeyIsAskedForAgainAndTheEmployerIsStillRead)
{
    // The protected text goes into the statement between quotes, past the DAO, which would protect
    // it under the current key.
    pdb.exec(QStringLiteral("Update TABGREMP2 Set PASCT_EMP2 = '%1' Where CODIG_EMP2 = 1")
                 .arg(testsupport::protectedUnderAnotherKey(QStringLiteral("senha"))));
    std::unique_ptr<TTabGrEmpr> empresa;
    // The pointer is declared outside the macro because an assignment within it must remain
    // visible to the lines below.
    ASSERT_NO_THROW(empresa = dao.Obter(1));
    EXPECT_EQ(empresa->RAZAO_EMPR, "EMPRESA UM");
    EXPECT_EQ(empresa->TABGREMP2->NOMCT_EMP2, "CONTATO");
    // The field is empty, so a save without typing the password again works from an empty
    // password, not from the unreadable text.
    EXPECT_EQ(empresa->TABGREMP2->PASCT_EMP2, "") << "never the protected text as a password";
    EXPECT_EQ(messages->texts(),
              QStringList{plat::SecretBox::undecryptableMessage(QString::fromUtf8(NomeSenhaCertificadoEmpresa))});
}

TEST_F(T1000DAOTest, APasswordWhoseProtectedFormDoesNotFitIsRefusedNotStoredInClear)
{
    auto empresa = dao.Obter(1);
    // A password of 100 characters fits once protected, one of 400 does not.
    empresa->TABGREMP2->PASCT_EMP2 = QString(400, QLatin1Char('x'));
    EXPECT_FALSE(dao.Gravar(*empresa));
    EXPECT_EQ(messages->texts(), QStringList{Aviso});
    // The old clear value is still there: neither a cut text nor the long password in clear took
    // its place.
    EXPECT_EQ(stored("TABGREMP2", "PASCT_EMP2", Complemento1, QString()).toString(), QStringLiteral("antiga"));
}

// Every stored column of the three rows, with the password in clear.
QStringList snapshot(payrolltest::PayrollDatabase& pdb, int company, const QString& competence)
{
    // Two snapshots can be compared only if the rows come back in the same order, so each
    // statement names a full key and must give exactly one row.
    pdb.refresh();
    QStringList values;
    const QString statements[] = {
        QStringLiteral("Select * From TABGREMPR Where CODIG_EMPR = %1").arg(company),
        QStringLiteral("Select * From TABGREMP2 Where CODIG_EMP2 = %1").arg(company),
        QStringLiteral("Select * From TABFIEMPR Where CODIG_EMPR = %1 And COMPE_EMPR = '%2'").arg(company).arg(competence),
    };
    for (const QString& sql : statements) {
        db::Query q(pdb.database(), &pdb.transaction(), sql);
        q.open();
        EXPECT_EQ(q.recordCount(), 1) << sql.toStdString();
        for (int i = 0; i < q.fieldCount(); ++i) {
            const db::Field f = q.field(i);
            // Keeps NULL apart from an empty text, which would otherwise look the same in the
            // list.
            QString text = f.isNull() ? QStringLiteral("<null>") : f.asString();
            // Compares the password itself, so that a save may store another protected form of it
            // without counting as a change.
            if (f.name() == QLatin1String("PASCT_EMP2") && !f.isNull())
                text = plat::SecretBox::reveal(text);
            values << f.name() + QLatin1Char('=') + text;
        }
    }
    return values;
}

TEST_F(T1000DAOTest, LoadSaveReloadOfAFullyFilledEmployerChangesNoStoredColumn)
{
    // Every column filled, in the form the writers store (digits, non-negative codes).
    TTabGrEmpr empresa;
    payrolltest::RecordFiller fillEmpresa(pdb.database(), pdb.transaction(), "TABGREMPR");
    fillEmpresa.fill(empresa, 1);
    // Keys and codes are set after fill, which would overwrite them. The codes are bare digits
    // because Gravar strips punctuation, and a stripped code would show as a change.
    empresa.CODIG_EMPR = 3;
    empresa.NOCPF_EMPR = "12345678909";
    empresa.NOCGC_EMPR = "11222333000181";
    empresa.NONAT_EMPR = "2062";
    empresa.CDATI_EMPR = "6201501";
    TTabGrEmp2 complemento;
    payrolltest::RecordFiller fillComplemento(pdb.database(), pdb.transaction(), "TABGREMP2");
    fillComplemento.fill(complemento, 2);
    complemento.CODIG_EMP2 = 3;
    complemento.CNPEF_EMP2 = "12345678000190";
    // These rows are inserted without the DAO, so the password has to be protected here, as Gravar
    // would do.
    complemento.PASCT_EMP2 = plat::SecretBox::protect(QStringLiteral("senha do certificado"));
    TTabFiEmpr fiscal;
    payrolltest::RecordFiller fillFiscal(pdb.database(), pdb.transaction(), "TABFIEMPR");
    fillFiscal.fill(fiscal, 3);
    fiscal.CODIG_EMPR = 3;
    // Obter reads the fiscal row of the login competence, so the row must carry that one to be
    // found.
    fiscal.COMPE_EMPR = StrCompe;
    for (TRecord* r : std::initializer_list<TRecord*>{&empresa, &complemento, &fiscal}) {
        db::Query insert(pdb.database(), &pdb.transaction(), payroll::sqlInsert(r->meta(), payroll::allColumns(r->meta())));
        payroll::bindColumns(insert, *r, payroll::allColumns(r->meta()));
        insert.exec();
    }
    pdb.exec("Update TABGREMP2 Set CPTES_EMP2 = '201801', ENPAA_EMP2 = 'S' Where CODIG_EMP2 = 3");

    const QStringList before = snapshot(pdb, 3, StrCompe);
    auto loaded = dao.Obter(3);
    // Each column is read as stored, or not read at all (left as in a new record).
    const auto misread = [](const TRecord& read, const TRecord& stored, const TRecord& fresh) {
        // A column is wrong only if it differs both from the stored record and from a new one.
        // With 5 stored and 0 in a new record, reading 6 is reported, while 0 counts as not read.
        QStringList wrong;
        const QStringList unread = read.differingColumns(fresh);
        for (const QString& column : read.differingColumns(stored))
            if (unread.contains(column))
                wrong << column;
        return wrong;
    };
    EXPECT_EQ(misread(*loaded, empresa, TTabGrEmpr()), QStringList());
    // The row holds the protected text but Obter returns the clear one, so the record to compare
    // with is changed after its insert.
    complemento.PASCT_EMP2 = QStringLiteral("senha do certificado");
    EXPECT_EQ(misread(*loaded->TABGREMP2, complemento, TTabGrEmp2()), QStringList());
    EXPECT_EQ(misread(*loaded->TABFIEMPR, fiscal, TTabFiEmpr()), QStringList());
    // misread would also accept a record in which nothing was read; a filled name rules that out.
    EXPECT_EQ(loaded->RAZAO_EMPR, empresa.RAZAO_EMPR);

    ASSERT_TRUE(dao.Gravar(*loaded));
    // Covers the columns that Obter does not read as well: if Gravar wrote their defaults, they
    // would show here.
    EXPECT_EQ(snapshot(pdb, 3, StrCompe), before);
    auto reloaded = dao.Obter(3);
    EXPECT_EQ(reloaded->differingColumns(*loaded), QStringList());
    EXPECT_EQ(reloaded->TABGREMP2->differingColumns(*loaded->TABGREMP2), QStringList());
    EXPECT_EQ(reloaded->TABFIEMPR->differingColumns(*loaded->TABFIEMPR), QStringList());
}

}  // namespace
