// The lookup dialog: every lookup of its table against a fresh demo database,
// the search text bound as a parameter (accents, quotes), the company rules,
// and the dialog's choice, Esc and type-ahead.
#include "FoundationDb.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/lookup/TabelaConsultas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "LacoEventos.h"
#include "support/QtPrint.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

using testsupport::FoundationDb;

// Database and rows are built anew for each test, so a test may update tables freely. The searches
// run through the shared dataset of the data module, and the company and the user filter come from
// session globals, which a test can change before it searches.
class LookupTest : public ::testing::Test {
protected:
    FoundationDb db;

    void SetUp() override
    {
        // The upgrade comes before the inserts so that they meet the current schema. A failed step
        // is fatal here, and the test body is then not run.
        ASSERT_TRUE(pAtualizarBanco().falhos.isEmpty());
        // Rows the demo data lacks: names with a quote, processes, a company not subject to eSocial.
        db.exec({QStringLiteral("INSERT INTO TABFPCBO (CODIG_CBO, DESCR_CBO) VALUES ('999999', 'OPERADOR D''ÁGUA')"),
                 QStringLiteral("INSERT INTO TABFPDEPE (EMPRE_DEPE, FUNCI_DEPE, ITEMD_DEPE, NOMED_DEPE) "
                                "VALUES (1, 2, 3, 'ANA D''ÁVILA')"),
                 QStringLiteral("INSERT INTO TABGRCUST (EMPRE_CUST, LOCAL_CUST, CODIG_CUST, DESCR_CUST) "
                                "VALUES (1, 1, '01.003', 'COPA D''OURO')"),
                 QStringLiteral("INSERT INTO TABFPPROC (EMPRE_PROC, NUMER_PROC, TIPOP_PROC) VALUES (1, '0001234-56.2018', 2)"),
                 QStringLiteral("INSERT INTO TABFPPROC (EMPRE_PROC, NUMER_PROC, TIPOP_PROC) VALUES (1, 'NB 77''A', 3)"),
                 QStringLiteral("INSERT INTO TABFPPROC (EMPRE_PROC, NUMER_PROC, TIPOP_PROC) VALUES (2, '0009999-00.2018', 1)"),
                 QStringLiteral("INSERT INTO TABGREMPR (CODIG_EMPR, RAZAO_EMPR, NOCGC_EMPR) "
                                "VALUES (3, 'COMÉRCIO AVULSO D''OESTE', '11222333000181')"),
                 QStringLiteral("INSERT INTO TABGREMP2 (CODIG_EMP2, ESOCI_EMP2) VALUES (3, 'N')")});
        // The filter is a text computed once from the session's user. A test that switches users
        // has to compute it again, or the lookups would keep the old companies.
        IntEmpresaAtual = 1;
        IntProcessamento = 1;
        StrFiltroEmpresas = fFiltroEmpresasUsuario();
    }

    // The keys the lookup gives back for the rows it finds.
    QStringList chaves(const QString& tabela, const QString& texto, int empresa = 1, const QString& param = {})
    {
        // An unknown table gives a marker text instead of a null access, and since no case expects
        // that text, a misspelled name shows up as a failed comparison.
        const TDefinicaoConsulta* def = TTabelaConsultas::definicao(tabela);
        if (!def)
            return {QStringLiteral("<sem definição>")};
        // The result stays open in the shared dataset after the helper returns, which lets a test
        // look at the statement that was run.
        pExecutarConsulta(*def, Dm->IdsConsulta, texto, {empresa, param});
        QStringList lista;
        for (Dm->IdsConsulta.first(); !Dm->IdsConsulta.eof(); Dm->IdsConsulta.next())
            lista << fChaveConsulta(*def, Dm->IdsConsulta);
        return lista;
    }
};

// One search and the keys it must give, in order. Lookups with a key of several parts join them
// with a semicolon: "000001;02" is employee 000001, item 02.
struct CasoConsulta {
    const char* tabela;
    const char* texto;  // as the user types it
    int empresa;        // IntEmpresa of the caller
    // Extra condition handed to the lookup; empty in all cases but one of the TABGRCUST searches.
    const char* param;
    const char* chaves; // the keys found, joined by "|"
};

// One case per lookup by text with accents, plus the quote cases.
const CasoConsulta casos[] = {
    {"TABFPEVEN", "férias", 1, "", "100"},
    {"TABFPEVEN", "pensão ali", 1, "", "552"},
    {"TABFPCBO", "soldador", 1, "", "724315"},
    {"TABFPCBO", "d'água", 1, "", "999999"},
    {"TABFPCARG", "mecânico", 1, "", "002"},
    {"TABFPLOCA", "produção", 1, "", "001"},
    {"TABFPLOCA", "produção", 2, "", ""},
    {"TABFPUSER", "adm", 1, "", "ADMIN"},
    {"TABGREMPR", "metalúrgica", 1, "", "0001|0002"},
    {"TABFPFUNC", "josé", 1, "", "000001"},
    {"TABFPFUNC", "lucas", 1, "", ""},  // an employee of company 2
    {"TABFPDEPE", "júlia", 2, "", "000001;02"},
    {"TABFPDEPE", "d'ávila", 1, "", "000002;03"},
    {"TABFPSIND", "metalúrgicos", 1, "", "0001"},
    {"TABFPHORC", "às 16", 1, "", "0001"},
    {"TABGRMUNI", "são paulo", 1, "", "00005"},
    {"TABFPPAIS", "bras", 1, "", "105"},
    {"TABGRLOGR", "AV", 1, "", "AV"},
    {"TABGRLOGR", "av", 1, "", ""},  // the street type is compared as typed
    {"TABGRCUST", "administração", 1, "", "0001;01.002"},
    {"TABGRCUST", "d'ouro", 1, "1", "0001;01.003"},
    {"TABGRCNAE", "usinagem", 1, "", "2539001"},
    {"TABGRCNAE", "2599", 1, "", "2599399"},
    {"TABFPJOR1", "jornada", 1, "", "1"},
    {"TABFPCID", "dor", 1, "", "M545"},  // M54 has three characters
    {"TABFPTABE_03", "férias", 1, "", "1020"},
    {"TABFPTABE_18", "maternidade", 1, "", "17"},
    {"TABFPLOTA", "lotação", 1, "", "001"},
    {"TABFPPROC", "2018", 1, "", "2-Judicial;0001234-56.2018"},
    {"TABFPPROC", "77'a", 1, "", "3-Número de Benefício (NB) do INSS;NB 77'A"},
};

TEST_F(LookupTest, EveryLookupFindsItsRowsByTextWithAccentsAndQuotes)
{
    for (const CasoConsulta& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " / " + c.texto);
        // Skipping empty parts turns "" into an empty list. Without it a case that expects nothing
        // would expect one empty key and fail. "0001|0002" becomes two keys.
        const QStringList esperadas = QString::fromUtf8(c.chaves).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        EXPECT_EQ(chaves(QString::fromLatin1(c.tabela), QString::fromUtf8(c.texto), c.empresa,
                         QString::fromLatin1(c.param)),
                  esperadas);
    }
}

// Guards the case table above: a lookup added to the program without a case of its own fails here.
TEST_F(LookupTest, EveryKeyOfTheTableIsCoveredAndEmptyTextListsEveryRow)
{
    QStringList cobertas;
    for (const CasoConsulta& c : casos)
        cobertas << QString::fromLatin1(c.tabela);
    for (const TDefinicaoConsulta& def : TTabelaConsultas::todas()) {
        SCOPED_TRACE(def.cChave.toStdString());
        EXPECT_TRUE(cobertas.contains(def.cChave));
        // A text no row holds finds nothing; the empty text lists rows again.
        EXPECT_TRUE(chaves(def.cChave, QStringLiteral("zzz-nada")).isEmpty());
        // Also shows that each lookup has at least one row in the test data, without which the
        // search for a missing text would prove nothing.
        EXPECT_FALSE(chaves(def.cChave, QString()).isEmpty());
    }
    // Adding or removing a lookup means changing this number along with its case.
    EXPECT_EQ(TTabelaConsultas::todas().size(), 21);
    db::Query todos(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("Select Count(*) From TabFpEven"));
    todos.open();
    // The count is taken straight from the table, so an empty search that dropped or repeated rows
    // would be noticed.
    EXPECT_EQ(chaves(QStringLiteral("TABFPEVEN"), QString()).size(), todos.field(0).asInteger());
}

// Two properties of the bound text: a search longer than the column must not raise an error, and
// quotes in it must stay plain characters.
TEST_F(LookupTest, SearchTextIsNeverPartOfTheStatement)
{
    // Longer than the shortest searched column (user names have 10 characters).
    for (const TDefinicaoConsulta& def : TTabelaConsultas::todas())
        EXPECT_NO_THROW(chaves(def.cChave, QString(150, QLatin1Char('A')))) << def.cChave.toStdString();
    // A text that would widen the condition if it were pasted into the statement.
    for (const TDefinicaoConsulta& def : TTabelaConsultas::todas()) {
        SCOPED_TRACE(def.cChave.toStdString());
        // As a value the text matches no row. Inside the statement its quotes would close the
        // literal and the added condition would be true for every row.
        EXPECT_TRUE(chaves(def.cChave, QStringLiteral("x' or '1' = '1")).isEmpty());
        EXPECT_FALSE(Dm->IdsConsulta.sql().contains(QLatin1String("x'")));
    }
}

TEST_F(LookupTest, EmployeesComeFromTheLoginCompanyWhateverTheCallerPasses)
{
    // The session is in company 2 while the searches pass company 1. "lucas", whom the case table
    // does not find in company 1, turns up here, so the session's company is the one used.
    IntEmpresaAtual = 2;
    EXPECT_EQ(chaves(QStringLiteral("TABFPFUNC"), QString(), 1),
              (QStringList{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003"),
                           QStringLiteral("000004")}));
    EXPECT_EQ(chaves(QStringLiteral("TABFPFUNC"), QStringLiteral("lucas"), 1), QStringList{QStringLiteral("000002")});
}

// Company 3 was inserted as not subject to eSocial, which makes it the one that comes and goes
// with the setting, before the user filter narrows the list further.
TEST_F(LookupTest, CompaniesFollowTheUserFilterAndTheESocialFilter)
{
    // AMBI 01 = 1: only companies subject to eSocial.
    EXPECT_EQ(chaves(QStringLiteral("TABGREMPR"), QString()), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
    // Restricted production with AMBI 01 = 2: every company.
    db.exec({QStringLiteral("UPDATE TABESPARG SET VALOR_PARG = '2' WHERE MODUL_PARG = 'AMBI' AND CODIG_PARG = '01'")});
    EXPECT_EQ(chaves(QStringLiteral("TABGREMPR"), QString()),
              (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));
    EXPECT_EQ(chaves(QStringLiteral("TABGREMPR"), QStringLiteral("d'oeste")), QStringList{QStringLiteral("0003")});
    // A plain user linked to company 1 only.
    StrUsuarioLogado = QStringLiteral("USUARIO");
    BolSupervisor = false;
    // Computed again for the new user. The setting now lets every company through, so companies 2
    // and 3 disappear because of the user filter alone.
    StrFiltroEmpresas = fFiltroEmpresasUsuario();
    EXPECT_EQ(chaves(QStringLiteral("TABGREMPR"), QString()), QStringList{QStringLiteral("0001")});
}

TEST_F(LookupTest, UsersShowTheirLoggedOnFlagInWords)
{
    // Gives the two users different flags, so both words appear in the result. The table holds the
    // letter; the words come from the lookup's query result.
    db.exec({QStringLiteral("UPDATE TABFPUSER SET LOGON_USER = 'S' WHERE DESCR_USER = 'USUARIO'")});
    pExecutarConsulta(*TTabelaConsultas::definicao(QStringLiteral("TABFPUSER")), Dm->IdsConsulta, QString(), {});
    QStringList linhas;
    for (Dm->IdsConsulta.first(); !Dm->IdsConsulta.eof(); Dm->IdsConsulta.next())
        linhas << Dm->IdsConsulta.field(QStringLiteral("Descr_User")).asString() + QLatin1Char('=')
                      + Dm->IdsConsulta.field(QStringLiteral("Logon_User")).asString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("ADMIN=NÃO"), QStringLiteral("USUARIO=SIM")}));
}

// Runs Consulta and acts on the dialog while it is shown.
std::optional<QString> consultarCom(const QString& tabela, int empresa, const std::function<void(TFrmConsuSocial&)>& acao)
{
    testsupport::pReabrirLacoEventos();
    // Consulta does not return until the dialog closes, so the action is queued beforehand and
    // runs from the dialog's own event loop.
    QTimer::singleShot(0, [acao] {
        TFrmConsuSocial* form = TFrmConsuSocial::instancia();
        ASSERT_NE(form, nullptr);
        acao(*form);
        // The instance is asked for again because the action may already have closed it. A dialog
        // left open would keep Consulta from returning and hang the test.
        if (TFrmConsuSocial::instancia() && TFrmConsuSocial::instancia()->isVisible())
            TFrmConsuSocial::instancia()->reject();
    });
    return TFrmConsuSocial::Consulta(tabela, 0, empresa);
}

TEST_F(LookupTest, DialogReturnsTheFocusedRowOnEnterAndNothingOnEscOrAnEmptyGrid)
{
    QString titulo;
    QStringList legendas;
    auto escolhido = consultarCom(QStringLiteral("TABFPDEPE"), 2, [&](TFrmConsuSocial& f) {
        titulo = f.windowTitle();
        legendas = f.fLegendas();
        EXPECT_EQ(f.fQuantidadeLinhas(), 7);  // the dependants of the branch's four employees
        // Index 1 is the second row, so the expected key "000001;02" shows that the focused row is
        // returned and not simply the first.
        f.cxDbgConsulta->setCurrentIndex(f.cxDbgConsulta->model()->index(1, 0));
        QTest::keyClick(f.cxDbgConsulta, Qt::Key_Return);
    });
    EXPECT_EQ(titulo, QStringLiteral("Consulta de Dependentes"));
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Código"), QStringLiteral("Funcionário"), QStringLiteral("Item"),
                                     QStringLiteral("Dependente")}));
    EXPECT_EQ(escolhido, std::optional<QString>(QStringLiteral("000001;02")));
    // Without a dataset from the caller the dialog uses the shared one and closes it when it is
    // done.
    EXPECT_FALSE(Dm->IdsConsulta.isOpen());

    auto esc = consultarCom(QStringLiteral("TABFPCARG"), 1,
                            [](TFrmConsuSocial& f) { QTest::keyClick(f.cxTxtPesquisar, Qt::Key_Escape); });
    EXPECT_FALSE(esc.has_value());

    auto vazio = consultarCom(QStringLiteral("TABFPCARG"), 1, [](TFrmConsuSocial& f) {
        QTest::keyClicks(f.cxTxtPesquisar, QStringLiteral("zzz"));
        // Runs the search directly instead of waiting for the timer. The grid is then empty, and
        // Enter has no row to return.
        f.TimerTimer();
        EXPECT_EQ(f.fQuantidadeLinhas(), 0);
        QTest::keyClick(f.cxDbgConsulta, Qt::Key_Return);
    });
    EXPECT_FALSE(vazio.has_value());
}

// Typing only restarts a 300 ms timer, so the five letters of "solda" lead to one query rather
// than five. Until it fires, the grid keeps the old rows.
TEST_F(LookupTest, TypingRestartsTheTimerAndTheQueryRunsWhenItFires)
{
    auto escolhido = consultarCom(QStringLiteral("TABFPCARG"), 1, [](TFrmConsuSocial& f) {
        EXPECT_EQ(f.fQuantidadeLinhas(), 5);
        QTest::keyClicks(f.cxTxtPesquisar, QStringLiteral("solda"));
        EXPECT_TRUE(f.Timer->isActive());
        EXPECT_EQ(f.Timer->interval(), 300);
        EXPECT_EQ(f.fQuantidadeLinhas(), 5);  // nothing ran yet
        // Called by hand in place of the timer's signal; it also has to stop the timer, or the
        // same search would run again.
        f.TimerTimer();
        EXPECT_FALSE(f.Timer->isActive());
        EXPECT_EQ(f.fQuantidadeLinhas(), 1);
        EXPECT_EQ(f.fTextoCelula(0, 1), QStringLiteral("SOLDADOR"));
        QTest::keyClick(f.cxTxtPesquisar, Qt::Key_Up);  // to the grid
        // This is the key of the numeric pad, where the other tests use Key_Return; both must
        // choose the row.
        QTest::keyClick(f.cxDbgConsulta, Qt::Key_Enter);
    });
    EXPECT_EQ(escolhido, std::optional<QString>(QStringLiteral("003")));
}

TEST_F(LookupTest, UnknownKeyOpensAnEmptyDialogCalledConsulta)
{
    QString titulo;
    // Starts at a value no grid can report, so the check for 0 also proves that the action really
    // ran.
    int linhas = -1;
    auto r = consultarCom(QStringLiteral("TABXXXX"), 1, [&](TFrmConsuSocial& f) {
        titulo = f.windowTitle();
        linhas = f.fQuantidadeLinhas();
        QTest::keyClick(f.cxDbgConsulta, Qt::Key_Return);
    });
    EXPECT_EQ(titulo, QStringLiteral("Consulta"));
    EXPECT_EQ(linhas, 0);
    EXPECT_FALSE(r.has_value());
}

TEST_F(LookupTest, CallersDatasetStaysOpen)
{
    db::Query proprio(Dm->IdbKorven, &Dm->ItrKorven);
    testsupport::pReabrirLacoEventos();
    // No row is selected first, so Enter takes the one focused when the dialog opens, which is
    // 063.
    QTimer::singleShot(0, [] { QTest::keyClick(TFrmConsuSocial::instancia()->cxDbgConsulta, Qt::Key_Return); });
    // The last argument makes the dialog work on the caller's own query. That query must outlive
    // the call, and unlike the shared dataset it is left open for the caller to read.
    auto r = TFrmConsuSocial::Consulta(QStringLiteral("TABFPPAIS"), 0, 1, {}, {}, {}, &proprio);
    EXPECT_EQ(r, std::optional<QString>(QStringLiteral("063")));
    EXPECT_TRUE(proprio.isOpen());
}

}  // namespace
