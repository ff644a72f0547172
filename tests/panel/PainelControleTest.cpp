// The control panel on the demo database: counts per existing work table,
// the waiting-rows check, the row colours and names, the screen's field
// checks, and the screen opened from the main window's button.
#include <gtest/gtest.h>

#include "PainelDb.h"
#include "export/codes/TabelasEventos.h"
#include "foundation/shell/CommandTable.h"
#include "foundation/shell/MainWindow.h"
#include "foundation/shell/ShellServices.h"
#include "panel/TelasPainel.h"
#include "panel/controlpanel/FrmPainelControle.h"
#include "panel/controlpanel/PainelControleController.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Clock.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace panel;
using paineltest::PainelDb;

namespace {

// Pending and finished rows of pay items for company 1 (one made in
// another month, which counts: table events are counted whatever month their
// rows were made in), besides rows that must never count: another
// environment or company.
void pLinhasExemplo(PainelDb& base)
{
    // One running sequence for the whole set, so rows alike in company, code, competence,
    // operation and environment still get different keys. The loop uses 0 to 4, the three rows
    // after it 5 to 7.
    int seque = 0;
    // Status 4 counts as finished; 1, 3 and no status count as pending. These five rows give 2
    // finished and 3 pending.
    for (const char* status : {"4", "4", "1", "null", "3"})
        base.linha1010(1, 1, seque++, 0, 0, QString::fromLatin1(status));
    // The only row in environment 1. It must stay out of the counts for environment 0 and be the
    // single row counted for environment 1.
    base.linha1010(1, 1, seque++, 0, 1, QStringLiteral("null"));
    // Made in October, yet it raises the pending count of company 1 from 3 to 4 when November is
    // asked.
    base.linha1010(1, 1, seque++, 0, 0, QStringLiteral("null"), QStringLiteral("201810"));
    base.linha1010(2, 1, seque++, 0, 0, QStringLiteral("null"));
}

// The competence is fixed at 201811, the month of the default sample rows, so a test chooses only
// the company and the environment.
TBuscarDadosPainel chave(int empresa, int ambiente)
{
    TBuscarDadosPainel d;
    d.Empresa = empresa;
    d.Competencia = QStringLiteral("201811");
    d.Ambiente = ambiente;
    return d;
}

// Returns a pointer into the list passed in, or nullptr when the table has no row there. The list
// must outlive the pointer, so callers keep the grid in a named variable.
const TDadosGrid* linha(const QList<TDadosGrid>& grade, int tabela)
{
    for (const TDadosGrid& l : grade)
        if (l.Tabela == tabela)
            return &l;
    return nullptr;
}

}  // namespace

TEST(PainelControle, CountsPerExistingWorkTable)
{
    PainelDb base;
    pLinhasExemplo(base);
    // Dropped before the grid is asked for, so the counting has to cope with a table that the
    // database no longer has.
    base.exec(QStringLiteral("Drop Table TabFp1050"));
    TPainelControleController controller;

    const QList<TDadosGrid> grade = controller.fObterDadosGridPrimaria(chave(1, 0));
    // One row per existing work table, in the export's order, and none for a missing one.
    QList<int> tabelas;
    for (const TDadosGrid& l : grade) {
        tabelas << l.Tabela;
        // Holds for empty tables too, as 0 = 0 + 0; for the pay items it is 6 = 2 + 4.
        EXPECT_EQ(l.Registros, l.Finalizados + l.ComErrosPendentes) << l.Tabela;
        EXPECT_TRUE(l.Prazo.isEmpty());
    }
    // The total with S-1050 gone. A work table added to or removed from the grid changes this
    // number.
    EXPECT_EQ(tabelas.size(), 24);
    EXPECT_FALSE(tabelas.contains(1050));
    // Only the first six table numbers are checked for rising order; the order of the other rows
    // is not pinned here.
    EXPECT_TRUE(std::is_sorted(tabelas.begin(), tabelas.begin() + 6));
    // Stops the test when the row is missing, because the lines below dereference the pointer.
    ASSERT_TRUE(linha(grade, 1010));
    // Statuses 4 and 4 make the 2 finished; 1, none and 3 of November plus the October row make
    // the 4 pending.
    EXPECT_EQ(linha(grade, 1010)->Registros, 6);
    EXPECT_EQ(linha(grade, 1010)->Finalizados, 2);
    EXPECT_EQ(linha(grade, 1010)->ComErrosPendentes, 4);
    EXPECT_EQ(linha(grade, 1010)->Competencia, QStringLiteral("Todas"));
    // A table that exists but holds no rows keeps its line in the grid, with a count of zero.
    EXPECT_EQ(linha(grade, 1000)->Registros, 0);

    // The other environment sees only its own row.
    const auto gradeHomologacao = controller.fObterDadosGridPrimaria(chave(1, 1));
    const TDadosGrid* homologacao = linha(gradeHomologacao, 1010);
    ASSERT_TRUE(homologacao);
    EXPECT_EQ(homologacao->Registros, 1);
    EXPECT_EQ(homologacao->ComErrosPendentes, 1);
    EXPECT_TRUE(base.mensagens().entries().isEmpty());
}

// The periodic events report a period: their rows count for the competence
// asked; every other event's rows count whatever month they were made in.
TEST(PainelControle, OnlyPeriodicEventsAreCountedByCompetence)
{
    PainelDb base;
    // The two rows differ only in competence, so a count of 1 below can come only from filtering
    // by month.
    for (const char* compe : {"201811", "201810"})
        base.exec(QStringLiteral("Insert Into TabFp1200 (Empre_1200, Filia_1200, Codig_1200, Compe_1200, Apura_1200, "
                                 "Dtope_1200, Opera_1200, Ambie_1200, Seque_1200) "
                                 "Values (1, 1, 1, '%1', 1, Date '2018-11-20', 0, 0, 0)")
                      .arg(QLatin1String(compe)));
    // Made in February 2017, far from the month asked, and still expected among the pending pay
    // items.
    base.linha1010(1, 1, 0, 0, 0, QStringLiteral("null"), QStringLiteral("201702"));
    const QList<TDadosGrid> grade = TPainelControleController().fObterDadosGridPrimaria(chave(1, 0));
    ASSERT_TRUE(linha(grade, 1200));
    EXPECT_EQ(linha(grade, 1200)->Registros, 1);
    // The grid shows the stored form 201811 as 11/2018; events counted over all months show
    // "Todas" instead.
    EXPECT_EQ(linha(grade, 1200)->Competencia, QStringLiteral("11/2018"));
    EXPECT_EQ(linha(grade, 1010)->ComErrosPendentes, 1);
    EXPECT_EQ(linha(grade, 1010)->Competencia, QStringLiteral("Todas"));
}

// On the demo, at the session's competence (201811), the pending rows the
// export makes for the establishments and the pay items on a later day
// (dated by that day's month) show their events red, and the main window's
// check finds them waiting.
TEST(PainelControle, DemoRowsMadeInALaterMonthShowRedAtTheSessionCompetence)
{
    PainelDb base;
    // Moves the clock to December 2026 before the export runs, so its rows are dated 202612 while
    // the session stays at 201811. Without this gap the test would not tell the two months apart.
    plat::Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    // The rows come from the export's own code and not from the helper, so the month they carry is
    // the one the export really writes.
    for (int tabela : {1005, 1010})
        TBaseAddDadosExportacaoDAO().pAddDadoTab(nullptr, tabela, 1);
    // Proves that no pay item has another month. It would also pass on an empty table; the pending
    // count checked further down rules that out.
    ASSERT_EQ(base.count(QStringLiteral("Select Count(*) From TabFp1010 Where Compe_1010 <> '202612'")), 0);
    ASSERT_EQ(StrCompe, QStringLiteral("201811"));

    TModeloPainel modelo;
    // Uses the user's own environment, so that the grid and the waiting-rows check at the end look
    // at the same rows.
    modelo.Carregar(TPainelControleController().fObterDadosGridPrimaria(chave(1, fAmbienteUsuario().toInt())));
    for (int tabela : {1005, 1010}) {
        SCOPED_TRACE(tabela);
        // The model is addressed by row number, so the table's position is searched for. If it is
        // absent, l ends equal to the size and the assertion stops the test before at(l) is read.
        int l = 0;
        while (l < modelo.Linhas().size() && modelo.Linhas().at(l).Tabela != tabela)
            ++l;
        ASSERT_LT(l, modelo.Linhas().size());
        EXPECT_GT(modelo.Linhas().at(l).ComErrosPendentes, 0);
        EXPECT_EQ(modelo.data(modelo.index(l, TModeloPainel::colTabelas), Qt::BackgroundRole).value<QColor>(),
                  QColor(Qt::red));
        EXPECT_EQ(modelo.data(modelo.index(l, TModeloPainel::colCompetencia)).toString(), QStringLiteral("Todas"));
    }
    // The check takes no arguments: the company it looks at comes from this global.
    IntEmpresaAtual = 1;
    EXPECT_TRUE(TPainelControleController().fVerificarSeContemDadosParaExportar());
}

TEST(PainelControle, WaitingRowsCheck)
{
    // A case lists the rows to insert, the user's environment, the company in context and whether
    // the check must find something waiting.
    struct Caso {
        const char* nome;
        QStringList linhas;  // empresa,ambiente,status of S-1010 rows in 201811
        int ambienteUsuario;
        int empresaContexto;
        bool espera;
    } casos[] = {
        {"nothing", {}, 0, 1, false},
        {"finished only", {"1,0,4"}, 0, 1, false},
        {"no status", {"1,0,null"}, 0, 1, true},
        {"error", {"1,0,1"}, 0, 1, true},
        {"waiting in the other environment", {"1,1,null"}, 0, 1, false},
        {"the user's restricted environment", {"1,1,2"}, 1, 1, true},
        {"another company", {"2,0,null"}, 0, 1, false},
        {"all companies compare with 0", {"1,0,null"}, 0, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database for each case, so rows left by one case cannot make the next one report
        // waiting rows.
        PainelDb base;
        base.ambienteUsuario(c.ambienteUsuario);
        int seque = 0;
        for (const QString& l : c.linhas) {
            // For example "1,1,2" becomes company 1, environment 1, status 2, which is waiting for
            // a user whose environment is 1.
            const QStringList v = l.split(u',');
            base.linha1010(v[0].toInt(), 1, seque++, 0, v[1].toInt(), v[2]);
        }
        // Set after the fixture, which logs in on company 1, so the case's own company is the one
        // in force. With 0, the waiting row of company 1 is not found.
        IntEmpresaAtual = c.empresaContexto;
        EXPECT_EQ(TPainelControleController().fVerificarSeContemDadosParaExportar(), c.espera);
    }
}

TEST(PainelControle, RowColoursAndEventNames)
{
    // The model is filled by hand, so colours and names are tested without any database.
    TModeloPainel modelo;
    TDadosGrid pendente;
    pendente.Tabela = 1010;
    pendente.Registros = 3;
    // One pending row out of three is enough to turn the line red.
    pendente.ComErrosPendentes = 1;
    TDadosGrid limpo;
    limpo.Tabela = 1220;
    modelo.Carregar({pendente, limpo});
    // The two indexes are in different columns on purpose: the colour belongs to the whole line
    // and not just to the name or the count.
    const QModelIndex vermelho = modelo.index(0, TModeloPainel::colRegistros);
    const QModelIndex verde = modelo.index(1, TModeloPainel::colTabelas);
    EXPECT_EQ(modelo.data(vermelho, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(modelo.data(vermelho, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(modelo.data(verde, Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 0));
    // An invalid value leaves the text colour to the view; only the red line asks for white.
    EXPECT_FALSE(modelo.data(verde, Qt::ForegroundRole).isValid());
    EXPECT_EQ(modelo.data(modelo.index(0, TModeloPainel::colTabelas)).toString(), QStringLiteral("S-1010 - Tabela de Rubricas"));
    // Event 1220 has no description, so its name cell is empty although the line itself is shown.
    EXPECT_EQ(modelo.data(verde).toString(), QString());
    EXPECT_FALSE(modelo.flags(vermelho) & Qt::ItemIsEditable);

    // Counts how many events of the export's list have a description. Giving a name to another
    // listed event, or taking one away, changes the 40 expected below.
    int comNome = 0;
    for (const QString& n : TTabelasEventos::getListaTabelaseSocial())
        comNome += TPainelControleController::fDescricaoTabela(n.toInt()).isEmpty() ? 0 : 1;
    EXPECT_EQ(comNome, 40);
    // Numbers without a name, including 0, give an empty text and not an error.
    for (int semNome : {1220, 4000, 4999, 0})
        EXPECT_TRUE(TPainelControleController::fDescricaoTabela(semNome).isEmpty()) << semNome;
    // The space at the end is part of the expected text.
    EXPECT_EQ(TPainelControleController::fDescricaoTabela(1200),
              QStringLiteral("S-1200 - Remuneração de trabalhador vinculado ao Regime Geral de Previd Social "));
    EXPECT_EQ(TPainelControleController::fDescricaoTabela(1035), QStringLiteral("S-1035 - Tabela de Carreiras Públicas"));
}

TEST(PainelControle, ScreenChecksCompanyAndCompetence)
{
    PainelDb base;
    pLinhasExemplo(base);
    // Company 3 exists but is marked 'N' for eSocial. Company 4 exists and never gets an access
    // row for ADMIN, so each is refused for a different reason.
    base.exec(QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr) Values (3, 'SEM ESOCIAL', 0)"));
    base.exec(QStringLiteral("Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (3, 'N')"));
    base.exec(QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr) Values (4, 'SEM ACESSO', 0)"));
    base.exec(QStringLiteral("Insert Into TabFpEusu (Usuar_Eusu, Empre_Eusu) Values ('ADMIN', 1)"));

    TFrmPainelControle tela;
    tela.show();
    // The first load: the login's company and competence.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela.CdsTabelas->rowCount() > 0; }, 5000));
    EXPECT_EQ(tela.cxTxtCodig_Empr->text(), QStringLiteral("0001"));
    EXPECT_EQ(tela.FCompetencia, QStringLiteral("201811"));
    EXPECT_EQ(tela.cxMmCodig_Empr->text(), QStringLiteral(" METALÚRGICA HORIZONTE LTDA"));
    EXPECT_FALSE(tela.LblVazio->isVisible());

    // From here the rows of TabFpEusu decide which companies ADMIN may open. The flag is global
    // and is set back at the end of the test.
    BolSupervisor = false;
    struct Caso {
        const char* empresa;
        const char* competencia;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {"0000", "11/2018", "Código da empresa obrigatório !"},
        {"", "11/2018", "Código da empresa obrigatório !"},
        {"3", "11/2018", "Empresa não contém obrigatoriedade para o e-Social !"},
        {"99", "11/2018", "Empresa não cadastrada !"},
        {"4", "11/2018", "O usuário não tem permissão para acessar esta empresa."},
        {"2", "11/2018", "Evento permitido apenas para Empresa Matriz"},
        {"1", "13/2018", "Informe uma competência válida!"},
        {"1", "05/20", "Informe uma competência válida!"},
        {"1", "11/2018", nullptr},
    };
    // Companies 2, 3 and 99 get access rows so that they fail on their own rule and not on
    // permission: 2 is not a head office, 3 is not subject to eSocial, 99 is not registered.
    base.exec(QStringLiteral("Insert Into TabFpEusu (Usuar_Eusu, Empre_Eusu) Values ('ADMIN', 2)"));
    base.exec(QStringLiteral("Insert Into TabFpEusu (Usuar_Eusu, Empre_Eusu) Values ('ADMIN', 3)"));
    base.exec(QStringLiteral("Insert Into TabFpEusu (Usuar_Eusu, Empre_Eusu) Values ('ADMIN', 99)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.competencia);
        // Cleared in each round, so the comparison below sees only the messages of this case.
        base.mensagens().clear();
        tela.cxTxtCodig_Empr->setText(QString::fromLatin1(c.empresa));
        tela.cxTxtCompetencia->setText(QString::fromLatin1(c.competencia));
        // With nullptr both the company and the competence are checked; passing a field limits the
        // check to that field.
        const bool aceito = tela.fValidarCampos(nullptr);
        EXPECT_EQ(aceito, c.mensagem == nullptr);
        // A refused case gives exactly one message, and the accepted one gives none.
        EXPECT_EQ(base.mensagens().texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
        if (QString::fromLatin1(c.competencia) != QLatin1String("11/2018")) {
            EXPECT_EQ(tela.CdsTabelas->rowCount(), 0);  // a bad competence empties the grid
        }
    }
    // Only the company field asked: a good company passes whatever the competence.
    tela.cxTxtCodig_Empr->setText(QStringLiteral("1"));
    tela.cxTxtCompetencia->setText(QStringLiteral("13/2018"));
    EXPECT_TRUE(tela.fValidarCampos(tela.cxTxtCodig_Empr));
    EXPECT_EQ(tela.FEmpresa, 1);
    // Keeps the value of the last accepted case, since 13/2018 was not looked at in this call.
    EXPECT_EQ(tela.FCompetencia, QStringLiteral("201811"));
    BolSupervisor = true;
}

TEST(PainelControle, OpensFromTheMainWindowAndTheCheckLightsTheButton)
{
    PainelDb base;
    pLinhasExemplo(base);
    base.ambienteUsuario(0);
    // The menu services are global: they are reset here so only this test's registrations count,
    // and again at the end so none reach later tests.
    servicosMenu() = TServicosMenu();
    pRegistrarTelasPainel();
    IntProcessamento = ProcessamentoEmpresa;
    TmdiMenu janela;
    QAction* atencao = janela.acao(QString::fromLatin1(NomeBotaoControleAtencao));
    QAction* ok = janela.acao(QString::fromLatin1(NomeBotaoControleOk));
    ASSERT_TRUE(atencao && ok);

    QList<TDadosGrid> vistas;
    // Starts as true so that the check at the end fails if the callback never reaches the screen.
    bool vazio = true;
    // Queued before the button is triggered, because the trigger does not return while the modal
    // screen is open. The callback runs inside that screen's event loop.
    QTimer::singleShot(0, [&] {
        auto* tela = dynamic_cast<TFrmPainelControle*>(QApplication::activeModalWidget());
        ASSERT_TRUE(tela);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tela->CdsTabelas->rowCount() > 0; }, 5000));
        // Copied out before the screen closes, as the assertions run after it is gone.
        vistas = tela->CdsTabelas->Linhas();
        vazio = tela->LblVazio->isVisible();
        tela->close();
    });
    // Returns only once the callback has closed the screen, so vistas and vazio are filled by the
    // next line.
    ok->trigger();
    const TDadosGrid* l = linha(vistas, 1010);
    // Also catches a callback that stopped early: vistas is then empty and linha gives nullptr.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Registros, 6);
    EXPECT_EQ(l->ComErrosPendentes, 4);
    EXPECT_FALSE(vazio);
    // Closing the screen ran the check: rows wait, so the attention button shows.
    EXPECT_TRUE(atencao->isVisible());
    EXPECT_FALSE(ok->isVisible());
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'|').toStdString();
    servicosMenu() = TServicosMenu();
}
