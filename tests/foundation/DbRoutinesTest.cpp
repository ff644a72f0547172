// Shared routines on the payroll database: procedure runner, payroll
// parameters, company filter and access, first competence, fiscal row.
#include "FoundationDb.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/db/Error.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testsupport::FoundationDb;

// Each test works on a database of its own, where FoundationDb has logged in ADMIN as supervisor
// of system FP. The routines under test read the login from global variables, so a test changes
// the user by setting those, and FoundationDb clears them when it is destroyed.
class DbRoutinesTest : public ::testing::Test {
protected:
    FoundationDb db;

    // StrSistema is left alone, so a system set by a test stays in force across later logins of
    // that test.
    void loginAs(const char* user, bool supervisor)
    {
        StrUsuarioLogado = QString::fromLatin1(user);
        BolSupervisor = supervisor;
    }
    // Companies 100 .. 100 + count - 1 (only their codes).
    void addCompanies(int count)
    {
        db.exec({QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < %1) DO BEGIN "
                                "INSERT INTO TABGREMPR (CODIG_EMPR) VALUES (:I); I = I + 1; END END")
                     .arg(100 + count)});
    }
    // Links the user to companies 100 .. 100 + count - 1.
    void linkCompanies(const char* user, int count)
    {
        db.exec({QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < %1) DO BEGIN "
                                "INSERT INTO TABFPEUSU (USUAR_EUSU, EMPRE_EUSU) VALUES ('%2', :I); I = I + 1; END END")
                     .arg(100 + count)
                     .arg(QString::fromLatin1(user))});
    }
    // How many companies the filter lets through when applied as the screens apply it.
    int companiesThroughFilter()
    {
        // The filter is built for whoever is logged in at the time of the call, so loginAs() has
        // to come first. sql() receives the column with its alias and returns the condition that
        // completes the Where.
        return db.scalar(QStringLiteral("Select Count(*) From TabGrEmpr A Where ")
                         + fFiltroEmpresasUsuario().sql(QStringLiteral("A.Codig_Empr")))
            .toInt();
    }
};

TEST_F(DbRoutinesTest, AbrirProcedureBindsNonEmptyArgumentsOnTheScratchDataset)
{
    // The result row stays on Dm->IdsKorven, which the next call reuses, so fields have to be read
    // before another procedure is opened. The return value tells whether there is a row to read.
    ASSERT_TRUE(fAbrirProcedure(QStringLiteral("SpFpParg_Uni"), {QStringLiteral("LOGU"), QStringLiteral("01"), 0}));
    EXPECT_EQ(Dm->IdsKorven.field(QStringLiteral("Valor_Parg")).asString(), QStringLiteral("2"));

    // A blank first argument leaves the dataset as it was.
    EXPECT_FALSE(fAbrirProcedure(QStringLiteral("SpFpParg_Uni"), {QStringLiteral("  "), QStringLiteral("01"), 0}));
    EXPECT_TRUE(Dm->IdsKorven.isOpen());
    EXPECT_EQ(Dm->IdsKorven.field(QStringLiteral("Valor_Parg")).asString(), QStringLiteral("2"));
    // An empty argument list is treated like a blank first argument: nothing is opened and the
    // answer is false.
    EXPECT_FALSE(fAbrirProcedure(QStringLiteral("SpFpParg_Uni"), {}));

    // An empty trailing argument is left out and the procedure's default applies.
    EXPECT_TRUE(fAbrirProcedure(QStringLiteral("SpFpFech_Uni"), {1, QString()}));
    EXPECT_EQ(Dm->IdsKorven.field(QStringLiteral("Compe_Fech")).asString(), QStringLiteral("201810"));

    // Values are bound, never written into the statement.
    EXPECT_FALSE(fAbrirProcedure(QStringLiteral("SpFpUser_Uni"), {QStringLiteral("A' OR ''='")}));
    // A procedure name cannot be bound like a value, so its form is checked before a statement is
    // built from it. A well-formed name that the database does not know gets as far as the server
    // and comes back as a db::Error.
    EXPECT_THROW(fAbrirProcedure(QStringLiteral("SpFpUser_Uni(1); --"), {QStringLiteral("ADMIN")}), std::invalid_argument);
    EXPECT_THROW(fAbrirProcedure(QStringLiteral("SpNaoExiste_Uni"), {1}), db::Error);

    // The variant with a data set puts the row on the caller's query, for when the shared one is
    // not to be used.
    db::Query other(Dm->IdbKorven, &Dm->ItrKorven);
    EXPECT_TRUE(fAbrirProcedureDataSet(QStringLiteral("SpFpUser_Uni"), other, {QStringLiteral("ADMIN")}));
    EXPECT_EQ(other.field(QStringLiteral("Impre_User")).asString(), QStringLiteral("2"));
}

TEST_F(DbRoutinesTest, CboCheckOfTheRegistrationScreens)
{
    const struct {
        const char* code;
        const char* description;  // nullptr: no row
    } cases[] = {
        {"724315", "SOLDADOR"},
        {" 724315 ", "SOLDADOR"},
        {"999999", nullptr},
        {"7243150000000", nullptr},
    };
    for (const auto& c : cases) {
        // A fatal check, because the field read below needs a row.
        ASSERT_EQ(fAbrirProcedure(QStringLiteral("SpFpCbo_Uni"), {QString::fromLatin1(c.code)}), c.description != nullptr)
            << c.code;
        if (c.description)
            EXPECT_EQ(Dm->IdsKorven.field(QStringLiteral("Descr_Cbo")).asString(), QString::fromLatin1(c.description));
    }
}

TEST_F(DbRoutinesTest, ParametroFolhaCompanyThenGeneralThenBuiltInDefault)
{
    // The values carry spaces on purpose, to show which path trims them. The company row holding a
    // single space must count as not filled in.
    db.exec({"Insert Into TabFpParg Values ('CALC', '53', 0, '  7  ')",
             "Insert Into TabFpParg Values ('CALC', '53', 5, ' ')",
             "Insert Into TabFpParg Values ('EMPR', '01', 5, ' 3 ')"});
    struct Case {
        const char* mod;
        const char* cod;
        const char* company;
        const char* expected;
    };
    // The lookup goes from the company's row to the general row of company 0 and then to the
    // built-in default. For CALC 53 the stored "  7  " comes back unchanged when asked for company
    // 0, but as "7" when company 5 falls back to it.
    const Case cases[] = {
        {"LOGU", "01", "0", "2"},         // stored general value
        {"CALC", "53", "5", "7"},         // blank company value: the general one, trimmed
        {"CALC", "53", "0", "  7  "},     // the general value as stored
        {"EMPR", "01", "5", " 3 "},       // the company's own value as stored
        {"RPGT", "15", "0", "2"},         // first of its two slots
        {"FERI", "07", "5", "2"},         // FERI04's default
        {"PAIN", "01", "0", "1"},
        {"PROC", "01", "3", "0"},         // company 3 has no row: the general value
        {"ZZZZ", "01", "0", ""},
        {"CALC", "66", "0", "7,3300"},
        {"RELA", "02", "0", "SSSSSS    SSSSSSS   C         C         E         N         G"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fParametroFolha(QString::fromLatin1(c.mod), QString::fromLatin1(c.cod), QString::fromLatin1(c.company)),
                  QString::fromLatin1(c.expected))
            << c.mod << c.cod << " " << c.company;

    db.exec({"Insert Into TabFpParg Values ('FERI', '04', 5, '1')"});
    // FERI 07 is answered from FERI 04, stored rows included: company 5 now gets its own "1",
    // while company 6 has no row and still gets the default "2".
    EXPECT_EQ(fParametroFolha(QStringLiteral("FERI"), QStringLiteral("07"), QStringLiteral("5")), QStringLiteral("1"));
    EXPECT_EQ(fParametroFolha(QStringLiteral("FERI"), QStringLiteral("07"), QStringLiteral("6")), QStringLiteral("2"));
    // The company has to be a number; other text is refused with an exception.
    EXPECT_THROW(fParametroFolha(QStringLiteral("LOGU"), QStringLiteral("01"), QStringLiteral("1;0")), EConvertError);
}

TEST_F(DbRoutinesTest, PadraoParametroFolhaTable)
{
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("EXPL02")), QString(60, QLatin1Char('0')));
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("RPGT90")), QStringLiteral("SSSSSSSSSSSSSSNN1"));
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("RPGT10")), QStringLiteral("Recibo de Pagamento de Autonomo"));
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("INFO09")), QStringLiteral("00"));
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("GPS08")), QStringLiteral("3"));
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("RAIS18")), QString());
    // The table has no default for FERI07 itself. The "2" that fParametroFolha returns for it
    // comes from the detour to FERI04, which is made there and not here.
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("FERI07")), QString());
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("RESC49")), QStringLiteral("2"));
    EXPECT_EQ(fPadraoParametroFolha(QStringLiteral("LOGU02")), QStringLiteral("1"));
}

TEST_F(DbRoutinesTest, FiltroEmpresasForSupervisorAndSmallUsers)
{
    using foundation::CompanyFilter;
    loginAs("ADMIN", true);
    // A supervisor is not restricted, whatever companies are linked to him.
    EXPECT_EQ(fFiltroEmpresasUsuario(), CompanyFilter::all());
    loginAs("USUARIO", false);
    EXPECT_EQ(fFiltroEmpresasUsuario(), CompanyFilter::in({1}));
    EXPECT_EQ(companiesThroughFilter(), 1);
    loginAs("OUTRO", false);
    // A user without linked companies may see all of them, so an empty list must not turn into a
    // filter that lets nothing through.
    EXPECT_EQ(fFiltroEmpresasUsuario(), CompanyFilter::all());
    StrSistema = QStringLiteral("PT");
    loginAs("USUARIO", false);
    // The same user was limited to company 1 under FP; under PT the links do not restrict him.
    EXPECT_EQ(fFiltroEmpresasUsuario(), CompanyFilter::all());
}

TEST_F(DbRoutinesTest, FiltroEmpresasWorksForUsersWithThousandsOfCompanies)
{
    addCompanies(3200);
    using Kind = foundation::CompanyFilter::Kind;
    struct Case {
        int linked;
        Kind kind;
    };
    // Below the limit a list of the user's companies, above it the companies he lacks;
    // either list may be longer than the server accepts in one IN.
    const Case cases[] = {{1200, Kind::In}, {1499, Kind::In}, {1500, Kind::NotIn}, {3000, Kind::NotIn}};
    // Counted from the table because the demo companies are there besides the 3200 added ones, and
    // a NotIn list has to name those too.
    const int companies = db.scalar(QStringLiteral("Select Count(*) From TabGrEmpr")).toInt();
    int done = 0;
    for (const Case& c : cases) {
        linkCompanies("MUITAS", c.linked);
        db.exec({QStringLiteral("Delete From TabFpEusu Where Usuar_Eusu = 'MUITAS' And Empre_Eusu >= %1").arg(100 + c.linked)});
        loginAs("MUITAS", false);
        const foundation::CompanyFilter filter = fFiltroEmpresasUsuario();
        EXPECT_EQ(filter.kind(), c.kind) << c.linked;
        EXPECT_EQ(filter.codes().size(), c.kind == Kind::In ? c.linked : companies - c.linked) << c.linked;
        // Running the condition on the server proves that a list split into several parts still
        // selects exactly the linked companies, in either form.
        EXPECT_EQ(companiesThroughFilter(), c.linked) << c.linked;
        // The next turn links codes from 100 upwards again, so it has to start without the links
        // of this one.
        db.exec({"Delete From TabFpEusu Where Usuar_Eusu = 'MUITAS'"});
        ++done;
    }
    EXPECT_EQ(done, 4);
}

TEST_F(DbRoutinesTest, UsuarioTemAcessoEmpresa)
{
    // Replaces the demo groups with a single group 1 holding companies 1 and 2, so the group
    // answers below depend on these two rows alone.
    db.exec({"Delete From TabFpGrui", "Insert Into TabFpGrui Values (1, 1)", "Insert Into TabFpGrui Values (1, 2)"});
    loginAs("ADMIN", true);
    EXPECT_TRUE(fUsuarioTemAcessoEmpresa(QStringLiteral("2")));
    loginAs("OUTRO", false);  // no rows: no restriction
    EXPECT_TRUE(fUsuarioTemAcessoEmpresa(QStringLiteral("2")));

    loginAs("USUARIO", false);
    EXPECT_TRUE(fUsuarioTemAcessoEmpresa(QStringLiteral("1")));
    EXPECT_FALSE(fUsuarioTemAcessoEmpresa(QStringLiteral("2")));
    // With "GRUPO" the first argument is a group, and access needs a link to each of its
    // companies. USUARIO has only company 1, so group 1 is refused until company 2 is linked
    // below. Company "0" changes its answer at the same point.
    EXPECT_FALSE(fUsuarioTemAcessoEmpresa(QStringLiteral("1"), QStringLiteral("GRUPO")));
    EXPECT_FALSE(fUsuarioTemAcessoEmpresa(QStringLiteral("0")));
    db.exec({"Insert Into TabFpEusu Values ('USUARIO', 2)"});
    EXPECT_TRUE(fUsuarioTemAcessoEmpresa(QStringLiteral("1"), QStringLiteral("GRUPO")));
    EXPECT_TRUE(fUsuarioTemAcessoEmpresa(QStringLiteral("0")));
    EXPECT_TRUE(fUsuarioTemAcessoEmpresa(QStringLiteral("2")));
    // The code has to be a number, so a condition hidden in it raises an error instead of widening
    // the access.
    EXPECT_THROW(fUsuarioTemAcessoEmpresa(QStringLiteral("2 or 1=1")), EConvertError);
}

TEST_F(DbRoutinesTest, CompetenciaInicialFromFinishedProductionRows)
{
    // The test stops here if a statement of the upgrade failed, since results on a half-upgraded
    // schema would mean nothing.
    ASSERT_TRUE(pAtualizarBanco().falhos.isEmpty());
    // Company 3 has the S flag but only a row with Ambie 1, company 4 already has a first
    // competence, and company 5 has the flag N.
    db.exec({"Insert Into TabGrEmpr (Codig_Empr) Values (3)",
             "Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (3, 'S')",
             "Insert Into TabGrEmpr (Codig_Empr) Values (4)",
             "Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Cptes_Emp2) Values (4, 'S', '201901')",
             "Insert Into TabGrEmpr (Codig_Empr) Values (5)",
             "Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (5, 'N')",
             // Company 1: a finished production S-2200 of 201803; a test-environment one of 201701 does not count.
             "Insert Into TabFp2200 (Empre_2200, Filia_2200, Codig_2200, Compe_2200, Dtope_2200, Opera_2200, Ambie_2200, "
             "Seque_2200, Statu_2200) Values (1, 1, 1, '201803', '2018-03-10', 0, 0, 1, 4)",
             "Insert Into TabFp1000 (Empre_1000, Compe_1000, Dtope_1000, Opera_1000, Ambie_1000, Seque_1000, Statu_1000) "
             "Values (3, '201701', '2017-01-10', 0, 1, 1, 4)"});
    pAtualizarCompetenciaInicial();
    // Checked before the first scalar(), which works on the same transaction. The routine has to
    // finish its own work and leave nothing pending.
    EXPECT_FALSE(Dm->ItrKorven.inTransaction());
    // The finished row is of 201803, yet the result is 201801: the row's own competence is not
    // simply copied.
    EXPECT_EQ(db.scalar("Select Cptes_Emp2 From TabGrEmp2 Where Codig_Emp2 = 1"), QStringLiteral("201801"));
    // Company 2 is an establishment of company 1: its head office decides.
    EXPECT_EQ(db.scalar("Select Cptes_Emp2 From TabGrEmp2 Where Codig_Emp2 = 2"), QStringLiteral("201801"));
    // The 201701 row does not count because its Ambie is 1, so company 3 gets the value for a
    // company without finished production rows.
    EXPECT_EQ(db.scalar("Select Cptes_Emp2 From TabGrEmp2 Where Codig_Emp2 = 3"), QStringLiteral("201807"));
    // A first competence that is already filled in is kept.
    EXPECT_EQ(db.scalar("Select Cptes_Emp2 From TabGrEmp2 Where Codig_Emp2 = 4"), QStringLiteral("201901"));
    // Coalesce makes the null visible as a word, which also proves that the row exists; scalar()
    // returns an empty text when there is no row.
    EXPECT_EQ(db.scalar("Select Coalesce(Cptes_Emp2, 'nulo') From TabGrEmp2 Where Codig_Emp2 = 5"), QStringLiteral("nulo"));
}

TEST_F(DbRoutinesTest, VerificarTabFiEmprCreatesOrCompletesTheRow)
{
    // A new competence copies the latest earlier row.
    pVerificarTabFiEmpr(QStringLiteral("1"), QStringLiteral("201812"));
    // The routine leaves the row it found or created open on the shared dataset, and callers read
    // it from there.
    ASSERT_FALSE(Dm->IdsKorven.eof());
    EXPECT_EQ(Dm->IdsKorven.field(QStringLiteral("Compe_Empr")).asString(), QStringLiteral("201812"));
    EXPECT_EQ(db.scalar("Select Pcirp_Empr || '/' || Apicm_Empr || '/' || Lucro_Empr From TabFiEmpr "
                        "Where Codig_Empr = 1 And Compe_Empr = '201812'"),
              db.scalar("Select Pcirp_Empr || '/' || Apicm_Empr || '/' || Lucro_Empr From TabFiEmpr "
                        "Where Codig_Empr = 1 And Compe_Empr = '201811'"));

    // A company without any fiscal row gets the defaults.
    db.exec({"Insert Into TabGrEmpr (Codig_Empr, Plano_Empr) Values (7, 12)"});
    pVerificarTabFiEmpr(QStringLiteral("7"), QStringLiteral("201811"));
    ASSERT_FALSE(Dm->IdsKorven.eof());
    // In SQL a null operand makes a whole concatenation null, hence the Coalesce around the plan.
    // The -1 shows that a newly created row has no plan yet, although company 7 has plan 12.
    EXPECT_EQ(db.scalar("Select Simpf_Empr || '/' || Lucro_Empr || '/' || Ativa_Empr || '/' || Pcirp_Empr || '/' || "
                        "Coalesce(Plano_Empr, -1) From TabFiEmpr Where Codig_Empr = 7"),
              QStringLiteral("0/1/0/0.00/-1"));

    // A row without a plan takes it from the company.
    pVerificarTabFiEmpr(QStringLiteral("7"), QStringLiteral("201811"));
    // The row exists by now, so this second call only completes it, taking the 12 from the
    // company.
    EXPECT_EQ(Dm->IdsKorven.field(QStringLiteral("Plano_Empr")).asInteger(), 12);
    // ... or from a later competence that has one.
    db.exec({"Insert Into TabFiEmpr (Codig_Empr, Compe_Empr) Values (7, '201810')",
             "Update TabFiEmpr Set Plano_Empr = 15 Where Codig_Empr = 7 And Compe_Empr = '201811'"});
    pVerificarTabFiEmpr(QStringLiteral("7"), QStringLiteral("201810"));
    // The company still has plan 12, so 15 shows that the row of 201811 takes precedence over it.
    EXPECT_EQ(Dm->IdsKorven.field(QStringLiteral("Plano_Empr")).asInteger(), 15);
}

}  // namespace
