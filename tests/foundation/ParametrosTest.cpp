// The eSocial parameter store and its typed readers.
#include "FoundationDb.h"
#include "foundation/params/ParamDAO.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Messages.h"
#include "platform/SecretBox.h"
#include "platform/Settings.h"
#include "support/ForeignSecret.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testsupport::FoundationDb;

// The update runs before every test here and TabEsParg starts empty, so a reader meets only the
// rows its own test wrote. put and stored go to the table in plain SQL, past TParamDAO and
// pGravarParametro, which lets a test plant a raw value or look at the raw column.
class ParametrosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
        // half-updated database. The delete has to come after the update: parameter rows left by
        // it would hide the built-in defaults.
        ASSERT_TRUE(pAtualizarBanco().falhos.isEmpty());
        db.exec({"Delete From TabEsParg"});
    }
    // Stores the value exactly as given, without trimming or encryption. With no Matching clause
    // the statement goes by the primary key, so a second put for the same module, code and company
    // replaces the value instead of adding a row.
    void put(const char* mod, const char* cod, int company, const QString& value)
    {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Update Or Insert Into TabEsParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) "
                                   "Values (:m, :c, :e, :v)"));
        q.param(QStringLiteral("m")).setString(QString::fromLatin1(mod));
        q.param(QStringLiteral("c")).setString(QString::fromLatin1(cod));
        q.param(QStringLiteral("e")).setInteger(company);
        q.param(QStringLiteral("v")).setString(value);
        q.exec();
        // The commit makes the row visible to readers that work in another transaction.
        Dm->ItrKorven.commit();
    }
    // Reads the column as it lies in the table, so an encrypted value comes back encrypted. A
    // missing row compares equal to an empty string, which the failing write test relies on.
    QString stored(const char* mod, const char* cod, int company)
    {
        // The first arg call fills %1 and %2 in one pass, and the second then puts the number into
        // %3.
        return db.scalar(QStringLiteral("Select Valor_Parg From TabEsParg Where Modul_Parg = '%1' And Codig_Parg = '%2' "
                                        "And Empre_Parg = %3")
                             .arg(QString::fromLatin1(mod), QString::fromLatin1(cod))
                             .arg(company));
    }

    FoundationDb db;
    // Records the messages raised during a test, so that their exact texts, or their absence, can
    // be checked.
    plat::ScopedRecordingMessages messages;
};

// A missing row is no error and gives no null pointer: callers get an object with empty texts and
// company 0, and must look at its contents to tell that nothing was found.
TEST_F(ParametrosTest, ObterOfAMissingRowGivesAnEmptyObject)
{
    const auto obj = TParamDAO().Obter(QStringLiteral("ANAL"), QStringLiteral("01"), QStringLiteral("3"));
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->VALOR_PARG().isEmpty());
    EXPECT_TRUE(obj->MODUL_PARG().isEmpty());
    EXPECT_EQ(obj->EMPRE_PARG(), 0);
    // The company comes in as text and has to convert to an integer. "x" therefore throws, and is
    // not treated as a missing row.
    EXPECT_THROW(TParamDAO().Obter(QStringLiteral("ANAL"), QStringLiteral("01"), QStringLiteral("x")), EConvertError);
}

TEST_F(ParametrosTest, GravarInsertsThenUpdatesOnTheKeyAndTrims)
{
    TTabEsParg obj;
    // The blanks around EXML must be gone from the stored key, otherwise the count below, which
    // asks for exactly 'EXML', would find nothing.
    obj.setMODUL_PARG(QStringLiteral(" EXML "));
    obj.setCODIG_PARG(QStringLiteral("02"));
    obj.setEMPRE_PARG(0);
    obj.setVALOR_PARG(QStringLiteral(" 1 "));
    EXPECT_TRUE(TParamDAO().Gravar(obj));
    obj.setVALOR_PARG(QStringLiteral("3"));
    EXPECT_TRUE(TParamDAO().Gravar(obj));
    // Joins the row count and the value in one text. "1:3" proves that the second write changed
    // the first row; a second row beside it would give "2:3".
    EXPECT_EQ(db.scalar("Select Count(*) || ':' || Max(Valor_Parg) From TabEsParg Where Modul_Parg = 'EXML'"),
              QStringLiteral("1:3"));
    const auto read = TParamDAO().Obter(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("0"));
    EXPECT_EQ(read->MODUL_PARG(), QStringLiteral("EXML"));
    EXPECT_EQ(read->VALOR_PARG(), QStringLiteral("3"));
    EXPECT_TRUE(messages->entries().isEmpty());
}

// Both ways of writing report a failure as false or as a message, not as an exception that reaches
// the caller.
TEST_F(ParametrosTest, FailingWriteRollsBackAndWarns)
{
    TTabEsParg obj;
    obj.setMODUL_PARG(QStringLiteral("EXCO"));
    obj.setCODIG_PARG(QStringLiteral("12"));
    obj.setVALOR_PARG(QString(1001, QLatin1Char('x')));  // longer than the column
    EXPECT_FALSE(TParamDAO().Gravar(obj));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Não foi possível alterar o registro")});
    // The failed write must not leave its transaction open, or later work on ItrKorven would join
    // it.
    EXPECT_FALSE(Dm->ItrKorven.inTransaction());

    messages->clear();
    // Here the failure comes from the company, "um", which is no number. Unlike Obter,
    // pGravarParametro turns this into the same warning as a refused write.
    pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("12"), QStringLiteral("proxy"), QStringLiteral("um"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Não foi possível alterar o registro")});
    // Neither attempt may leave a row behind under company 0.
    EXPECT_EQ(stored("EXCO", "12", 0), QString());
}

// The lookup goes from the company's own row to the row of company 0 and then to a built-in
// default. A value made only of blanks counts as missing, which is why company 5 has a row for
// CERT 01 and still gets the general one.
TEST_F(ParametrosTest, LerParametroFallsBackToCompanyZeroThenToTheDefault)
{
    put("CERT", "01", 0, QStringLiteral("  /certificados/geral.pfx  "));
    put("CERT", "01", 5, QStringLiteral("   "));
    put("CERT", "02", 5, QStringLiteral(" 1234 "));
    put("CERT", "02", 0, QStringLiteral("9999"));
    struct Case {
        const char* mod;
        const char* cod;
        const char* company;
        QString expected;
    };
    // The same CERT 01 row comes back in two forms: trimmed when company 5 or 6 falls back to it,
    // with its blanks when company 0 asks for it directly. A company's own value keeps its blanks
    // too, so " 1234 " is returned as it stands and wins over 9999.
    const Case cases[] = {
        {"CERT", "01", "5", QStringLiteral("/certificados/geral.pfx")},    // blank: company 0, trimmed
        {"CERT", "01", "6", QStringLiteral("/certificados/geral.pfx")},    // no row: company 0
        {"CERT", "01", "0", QStringLiteral("  /certificados/geral.pfx  ")},  // as stored
        {"CERT", "02", "5", QStringLiteral(" 1234 ")},                     // the company's own value
        {"PAIN", "01", "0", QStringLiteral("1")},                         // built-in default
        {"PAIN", "01", "4", QStringLiteral("1")},
        {"EXCO", "00", "0", QString()},                                   // no built-in default
    };
    for (const Case& c : cases)
        EXPECT_EQ(fLerParametro(QString::fromLatin1(c.mod), QString::fromLatin1(c.cod), QString::fromLatin1(c.company)),
                  c.expected)
            << c.mod << c.cod << " " << c.company;

    // Company 0 itself never falls back: a blank general value stays blank, PAIN 01 apart.
    put("AMBI", "02", 0, QStringLiteral(" "));
    // Compared after trimming, so the test holds whether the blank comes back as stored or as
    // empty text.
    EXPECT_TRUE(fLerParametro(QStringLiteral("AMBI"), QStringLiteral("02"), QStringLiteral("0")).trimmed().isEmpty());
    // A stored general value takes precedence over the built-in "1" of PAIN 01.
    put("PAIN", "01", 0, QStringLiteral("2"));
    EXPECT_EQ(fLerParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("0")), QStringLiteral("2"));
}

// Encryption depends on the parameter: CERT 03 and EXCO 15 are protected on writing, EXCO 14 stays
// in clear. Reading undoes it without the caller's help.
TEST_F(ParametrosTest, ProtectedValuesAreStoredEncryptedAndLegacyClearValuesStillRead)
{
    // pGravarParametro takes the value before the company, while fLerParametro takes the company
    // as its third argument.
    pGravarParametro(QStringLiteral("CERT"), QStringLiteral("03"), QStringLiteral("senha do pfx"), QStringLiteral("1"));
    pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("15"), QStringLiteral("proxy#1"), QStringLiteral("0"));
    pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("14"), QStringLiteral("usuario"), QStringLiteral("0"));
    EXPECT_TRUE(stored("CERT", "03", 1).startsWith(QString::fromLatin1(plat::SecretBox::Prefix)));
    // The prefix alone would not prove encryption, so the test also looks for a piece of the clear
    // text behind it.
    EXPECT_FALSE(stored("CERT", "03", 1).contains(QStringLiteral("senha")));
    EXPECT_TRUE(stored("EXCO", "15", 0).startsWith(QString::fromLatin1(plat::SecretBox::Prefix)));
    EXPECT_EQ(stored("EXCO", "14", 0), QStringLiteral("usuario"));

    EXPECT_EQ(fLerParametro(QStringLiteral("CERT"), QStringLiteral("03"), QStringLiteral("1")), QStringLiteral("senha do pfx"));
    EXPECT_EQ(fLerParametro(QStringLiteral("EXCO"), QStringLiteral("15"), QStringLiteral("0")), QStringLiteral("proxy#1"));
    // Obter decrypts as well, so code that works with the object sees the same password as code
    // that uses fLerParametro.
    EXPECT_EQ(TParamDAO().Obter(QStringLiteral("CERT"), QStringLiteral("03"), QStringLiteral("1"))->VALOR_PARG(),
              QStringLiteral("senha do pfx"));

    // Written in clear by an earlier version; company 2 falls back to it.
    put("CERT", "03", 0, QStringLiteral("antiga"));
    // A value without the SecretBox prefix is taken as clear text and returned unchanged, without
    // a warning.
    EXPECT_EQ(fLerParametro(QStringLiteral("CERT"), QStringLiteral("03"), QStringLiteral("2")), QStringLiteral("antiga"));
    EXPECT_TRUE(messages->entries().isEmpty());
}

// When a protected value cannot be opened, the reader gives empty text and one message that names
// the parameter. Returning the stored text instead would send the encrypted form out as if it were
// the password.
TEST_F(ParametrosTest, AProtectedValueThatDoesNotOpenIsNeverUsedAsThePassword)
{
    struct Caso {
        const char* modulo;
        const char* codigo;
        const char* nome;
        const char* guardado;  // null: protected under another installation's key
    };
    // The first two values are encrypted under a key that is not this installation's. The third
    // starts like a protected value but has a damaged body, and must not pass for old clear text.
    const Caso casos[] = {
        {"CERT", "03", "Senha do certificado (parâmetro CERT 03)", nullptr},
        {"EXCO", "15", "Senha do proxy (parâmetro EXCO 15)", nullptr},
        {"CERT", "03", "Senha do certificado (parâmetro CERT 03)", "enc1:danificado"},
    };
    for (const Caso& c : casos) {
        // The check below compares the whole list of messages, so those of the previous case have
        // to go first.
        messages->clear();
        const QString guardado = c.guardado ? QString::fromLatin1(c.guardado)
                                            : testsupport::protectedUnderAnotherKey(QStringLiteral("segredo"));
        put(c.modulo, c.codigo, 3, guardado);
        EXPECT_EQ(fLerParametro(QString::fromLatin1(c.modulo), QString::fromLatin1(c.codigo), QStringLiteral("3")),
                  QString())
            << c.nome;
        // The names contain accented letters and are read as UTF-8; fromLatin1, enough for the
        // plain codes above, would garble them.
        EXPECT_EQ(messages->texts(), QStringList{plat::SecretBox::undecryptableMessage(QString::fromUtf8(c.nome))});
    }
    // The company's certificate settings still load, without a password.
    put("CERT", "00", 3, QStringLiteral("2"));
    // Replaces the damaged row that the last case left for the same key.
    put("CERT", "03", 3, testsupport::protectedUnderAnotherKey(QStringLiteral("segredo")));
    rCertificados r;
    pLerParametrosCertificado(QStringLiteral("3"), r);
    EXPECT_EQ(r.nTipoCertificado, 2);
    EXPECT_EQ(r.cSenha, QString());
}

// The record is filled from CERT 00 to 04, with the same fallback as fLerParametro: the file path
// exists only for company 0 and still reaches company 1. The registration number arrives trimmed
// although its own row has blanks around it.
TEST_F(ParametrosTest, CertificateSettingsOfACompany)
{
    put("CERT", "00", 1, QStringLiteral("2"));
    put("CERT", "01", 0, QStringLiteral("/pfx/geral.pfx"));
    put("CERT", "02", 1, QStringLiteral("0A1B"));
    // Written through pGravarParametro so that the row is encrypted and the record has to receive
    // it decrypted.
    pGravarParametro(QStringLiteral("CERT"), QStringLiteral("03"), QStringLiteral("segredo"), QStringLiteral("1"));
    put("CERT", "04", 1, QStringLiteral(" 12345678901 "));
    rCertificados r;
    pLerParametrosCertificado(QStringLiteral("1"), r);
    EXPECT_EQ(r.nTipoCertificado, 2);
    EXPECT_EQ(r.cArquivoPFX, QStringLiteral("/pfx/geral.pfx"));
    EXPECT_EQ(r.cNumeroSerie, QStringLiteral("0A1B"));
    EXPECT_EQ(r.cSenha, QStringLiteral("segredo"));
    EXPECT_EQ(r.cNumeroInscricao, QStringLiteral("12345678901"));

    // The record still holds 2 from the first reading. A type that is no number must overwrite it
    // with 0, not leave the old value standing.
    put("CERT", "00", 1, QStringLiteral("x"));
    pLerParametrosCertificado(QStringLiteral("1"), r);
    EXPECT_EQ(r.nTipoCertificado, 0);
}

// Each reader turns one parameter into a yes or no and has its own answer for a missing or
// unreadable value, so a mistyped setting behaves like an absent one.
TEST_F(ParametrosTest, TypedReaders)
{
    struct Case {
        const char* mod;
        const char* cod;
        const char* value;  // nullptr: no row
        std::function<bool()> reader;
        bool expected;
    };
    // Values are compared as numbers: "02" switches fAnalisarTodasEmpresas off just as "2" does.
    // EXML 02 is a choice between several modes shared by two readers: no row or "?" selects
    // fAdicionarDadosPorEvento, "1" selects fAdicionarDadosTodosEventos, and "3" makes the first
    // of them false.
    const Case cases[] = {
        {"AMBI", "01", nullptr, fSomenteEmpresasObrigadas, true},
        {"AMBI", "01", "2", fSomenteEmpresasObrigadas, false},
        {"AMBI", "01", "abc", fSomenteEmpresasObrigadas, true},
        {"ANAL", "01", nullptr, fAnalisarTodasEmpresas, true},
        {"ANAL", "01", "2", fAnalisarTodasEmpresas, false},
        {"ANAL", "01", "02", fAnalisarTodasEmpresas, false},
        {"ANAL", "01", "1", fAnalisarTodasEmpresas, true},
        {"ANAL", "02", "2", fAnalisarAtualizandoDados, false},
        {"ANAL", "02", "x", fAnalisarAtualizandoDados, true},
        {"EXML", "02", nullptr, fAdicionarDadosPorEvento, true},
        {"EXML", "02", nullptr, fAdicionarDadosTodosEventos, false},
        {"EXML", "02", "1", fAdicionarDadosTodosEventos, true},
        {"EXML", "02", "1", fAdicionarDadosPorEvento, false},
        {"EXML", "02", "3", fAdicionarDadosPorEvento, false},
        {"EXML", "02", "?", fAdicionarDadosPorEvento, true},
        {"PAIN", "01", nullptr, TParametrosController::fAtivarPainelControle, true},
        {"PAIN", "01", "2", TParametrosController::fAtivarPainelControle, false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, because a row left by the previous one would spoil the cases that
        // need no row at all.
        db.exec({"Delete From TabEsParg"});
        if (c.value)
            put(c.mod, c.cod, 0, QString::fromLatin1(c.value));
        EXPECT_EQ(c.reader(), c.expected) << c.mod << c.cod << " " << (c.value ? c.value : "(sem linha)");
    }
    // The cleaning date has a built-in default too, and AMBI 02 of company 0 replaces it.
    db.exec({"Delete From TabEsParg"});
    EXPECT_EQ(fDataLimpezaHomologacao(), QStringLiteral("02/08/2017"));
    put("AMBI", "02", 0, QStringLiteral("25/06/2018"));
    EXPECT_EQ(fDataLimpezaHomologacao(), QStringLiteral("25/06/2018"));
}

// Impre_User and the environment code are numbered differently: "2" in the user's row gives "1",
// restricted production, and "1" gives "0", official production. The schema folder and the company
// filter both follow from that code.
TEST_F(ParametrosTest, EnvironmentOfTheUser)
{
    // The blank after the name must not keep the user's row from being found.
    StrUsuarioLogado = QStringLiteral("ADMIN ");
    EXPECT_EQ(fAmbienteUsuario(), QStringLiteral("1"));  // Impre_User "2"
    // The base folder may end in a slash or not; the result has a single one either way.
    EXPECT_EQ(fCaminhoSchemas(QStringLiteral("/base/")), QStringLiteral("/base/Schemas_eSocial/Restrita"));
    // In restricted production AMBI 01 can switch the filter off. The row stays in place for the
    // check further down, where official production ignores it.
    put("AMBI", "01", 0, QStringLiteral("2"));
    EXPECT_FALSE(fFiltrarEmpresasObrigadas());

    db.exec({"Update TabFpUser Set Impre_User = '1' Where Descr_User = 'ADMIN'"});
    EXPECT_EQ(fAmbienteUsuario(), QStringLiteral("0"));
    EXPECT_EQ(fCaminhoSchemas(QStringLiteral("/base")), QStringLiteral("/base/Schemas_eSocial/Oficial"));
    // An installation names its schema folders; a user's own setting changes nothing.
    plat::Settings::write(QString::fromLatin1(plat::installation::SchemasOficial), QStringLiteral("/do/usuario"));
    EXPECT_EQ(fCaminhoSchemas(QStringLiteral("/base")), QStringLiteral("/base/Schemas_eSocial/Oficial"));
    // Only the system-wide setting replaces the folder below the base, and its closing slash is
    // dropped. Each environment has its own key.
    plat::Settings::writeSystem(QString::fromLatin1(plat::installation::SchemasOficial), QStringLiteral("/srv/eSocial/"));
    plat::Settings::writeSystem(QString::fromLatin1(plat::installation::SchemasRestrita), QStringLiteral("/srv/restrita"));
    EXPECT_EQ(fCaminhoSchemas(QStringLiteral("/base")), QStringLiteral("/srv/eSocial"));
    db.exec({"Update TabFpUser Set Impre_User = '2' Where Descr_User = 'ADMIN'"});
    EXPECT_EQ(fCaminhoSchemas(QStringLiteral("/base")), QStringLiteral("/srv/restrita"));
    db.exec({"Update TabFpUser Set Impre_User = '1' Where Descr_User = 'ADMIN'"});
    // SetUp itself empties only TabEsParg, so folder names left here could reach other tests. Both
    // the user's and the system's values are removed.
    for (const char* chave : {plat::installation::SchemasOficial, plat::installation::SchemasRestrita}) {
        plat::Settings::remove(QString::fromLatin1(chave));
        plat::Settings::removeSystem(QString::fromLatin1(chave));
    }
    EXPECT_TRUE(fFiltrarEmpresasObrigadas());  // production always filters

    // Without a setting, or for an unknown user, the answer is restricted production, so official
    // production is reached only by an explicit "1".
    db.exec({"Update TabFpUser Set Impre_User = NULL Where Descr_User = 'ADMIN'"});
    EXPECT_EQ(fAmbienteUsuario(), QStringLiteral("1"));
    StrUsuarioLogado = QStringLiteral("NINGUEM");
    EXPECT_EQ(fAmbienteUsuario(), QStringLiteral("1"));
}

TEST_F(ParametrosTest, EmpresaNaoFechadaAndAllocationRowsOfS1020)
{
    // The payroll is closed up to 201810.
    EXPECT_TRUE(fEmpresaNaoFechada(QStringLiteral("1"), QStringLiteral("201811")));
    // The closing month itself counts as closed: 201810 is refused and 201811 is the first open
    // one.
    EXPECT_FALSE(fEmpresaNaoFechada(QStringLiteral("1"), QStringLiteral("201810")));
    // Company 9 is inserted with nothing but its code, so it has no closed payroll and even an
    // early month is open.
    db.exec({"Insert Into TabGrEmpr (Codig_Empr) Values (9)"});
    EXPECT_TRUE(fEmpresaNaoFechada(QStringLiteral("9"), QStringLiteral("201801")));
    StrUsuarioLogado = QStringLiteral("USUARIO");
    BolSupervisor = false;
    // False can thus also mean that the user may not work with the company, not only that the
    // month is closed.
    EXPECT_FALSE(fEmpresaNaoFechada(QStringLiteral("2"), QStringLiteral("201811")));  // no access

    StrUsuarioLogado = QStringLiteral("ADMIN");  // restricted production
    EXPECT_FALSE(fExisteLotacaoS1020());
    // The three rows pile up, and each differs in what the query looks at. This one has the user's
    // environment but a filled Local_1020, the second has an empty Local_1020 in the other
    // environment, and only the third meets both conditions.
    db.exec({"Insert Into TabFp1020 (Empre_1020, Filia_1020, Codig_1020, Compe_1020, Dtope_1020, Opera_1020, Ambie_1020, "
             "Seque_1020, Local_1020) Values (1, 1, 1, '201811', '2018-11-05', 0, 1, 1, 1)"});
    EXPECT_FALSE(fExisteLotacaoS1020());
    db.exec({"Insert Into TabFp1020 (Empre_1020, Filia_1020, Codig_1020, Compe_1020, Dtope_1020, Opera_1020, Ambie_1020, "
             "Seque_1020, Local_1020) Values (1, 1, 2, '201811', '2018-11-05', 0, 0, 1, NULL)"});
    EXPECT_FALSE(fExisteLotacaoS1020());  // production row, user in restricted production
    db.exec({"Insert Into TabFp1020 (Empre_1020, Filia_1020, Codig_1020, Compe_1020, Dtope_1020, Opera_1020, Ambie_1020, "
             "Seque_1020, Local_1020) Values (1, 1, 3, '201811', '2018-11-05', 0, 1, 1, NULL)"});
    EXPECT_TRUE(fExisteLotacaoS1020());
}

// Gives results that can be foretold from the arguments: 1 and 3 make 201800 + 1 + 3 = 201804. The
// text and quoted forms build on the same number, while the formatted month and the date are
// fixed.
class FakeCompe : public ICompeObrigatoriedadeDAO {
public:
    int GetCompetenciaeSocial(int e, int g) override { return 201800 + e + g; }
    QString GetCompetenciaeSocialString(int e, int g) override { return QString::number(GetCompetenciaeSocial(e, g)); }
    QString GetCompetenciaeSocialQuoted(int e, int g) override { return "'" + GetCompetenciaeSocialString(e, g) + "'"; }
    QString GetCompetenciaeSocialFormatada(int, int) override { return QStringLiteral("2018-07"); }
    TDateTime GetDataObrigatoriedadeeSocial(int, int) override { return TDateTime::fromDate(QDate(2018, 7, 1)); }
};

// Counts cleanups through a pointer to a variable of the test, which it does not own. The object
// itself is handed over to the caller of the factory, so the count has to live outside it and
// outlast it.
class FakeHomologacao : public IExclusaoDadosHomologacaoDAO {
public:
    explicit FakeHomologacao(int* cleanups) : m_cleanups(cleanups) {}
    bool fVerificaSeHaDadosHomologacaoNaBase() override { return true; }
    void pLimparDadosHomologacaoNaBase() override { ++*m_cleanups; }

private:
    int* m_cleanups;
};

TEST(ObrigatoriedadeES, WrappersForwardToTheRegisteredDataAccessObjects)
{
    // An empty factory stands for nothing registered, and a wrapper called in that state throws
    // std::logic_error.
    pRegistrarCompeObrigatoriedadeDAO({});
    pRegistrarExclusaoDadosHomologacaoDAO({});
    EXPECT_THROW(fCompetenciaeSocial(1, 1), std::logic_error);
    EXPECT_THROW(fHaDadosHomologacao(), std::logic_error);

    int created = 0;
    int cleanups = 0;
    pRegistrarCompeObrigatoriedadeDAO([&] {
        ++created;
        return std::make_unique<FakeCompe>();
    });
    pRegistrarExclusaoDadosHomologacaoDAO([&] { return std::make_unique<FakeHomologacao>(&cleanups); });
    EXPECT_EQ(fCompetenciaeSocial(1, 2), 201803);
    EXPECT_EQ(fCompetenciaeSocialString(1, 3), QStringLiteral("201804"));
    EXPECT_EQ(fCompetenciaeSocialQuoted(1, 1), QStringLiteral("'201802'"));
    EXPECT_EQ(fCompetenciaeSocialFormatada(1, 1), QStringLiteral("2018-07"));
    EXPECT_EQ(fDataObrigatoriedadeeSocial(1, 1).toString(), QStringLiteral("01/07/2018"));
    EXPECT_EQ(created, 5);  // one object per call
    EXPECT_TRUE(fHaDadosHomologacao());
    pLimparDadosHomologacao();
    EXPECT_EQ(cleanups, 1);
    // The registrations outlive the test while the factories refer to its local counters, so they
    // must be taken back before those go out of scope.
    pRegistrarCompeObrigatoriedadeDAO({});
    pRegistrarExclusaoDadosHomologacaoDAO({});
}

}  // namespace
