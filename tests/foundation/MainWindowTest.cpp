// The main window offscreen: the command table, opening screens, logout,
// the control-panel button, the close guard, the base form's checks and the
// progress windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "foundation/LoginContext.h"
#include "foundation/forms/FormStyle.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/shell/CommandTable.h"
#include "foundation/shell/MainWindow.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

namespace {

// A screen of the registration kind, named as the class without its "T".
class TFrmTeste : public TFormStyle {
public:
    // The name goes to the base form unchanged. Screens are found again by this form name, not by
    // the registered class, so it must be the class name without its "T". The minimum size keeps a
    // screen without contents from having no area.
    TFrmTeste(QWidget* AOwner, const QString& nome) : TFormStyle(AOwner, nome) { setMinimumSize(200, 100); }
};

// The registry takes a creator that receives only the owner, so the form name has to be fixed at
// compile time. Each instantiation is an ordinary function with its own name built in.
template <const char* Nome>
QWidget* criar(QWidget* AOwner)
{
    return new TFrmTeste(AOwner, QString::fromLatin1(Nome));
}

// A string literal cannot be a template argument, but an array with static storage can, which is
// why the names are declared here as objects and not written inside the angle brackets.
constexpr char NomeEmpregador[] = "FrmTabEmpregador";
constexpr char NomeDependentes[] = "FrmTabDependentes";
constexpr char NomeLotacao[] = "FrmTabLotacao";
constexpr char NomeUsuario[] = "FrmUsuario";

// Carries out pending deleteLater calls. The tests run outside an event loop, where processEvents
// alone does not deliver DeferredDelete events, so they are sent explicitly first; the second call
// then handles whatever the deletions posted.
void descartarFechados()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Relative luminance of a colour (sRGB), as contrast ratios are measured.
double luminancia(QRgb cor)
{
    // Undoes the sRGB gamma for one channel. The curve is linear near black: 10 (10/255 = 0.0392)
    // still takes the division, 11 already takes the power. 0 gives 0 and 255 gives 1.
    const auto canal = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black measures 0, white 1 and every other colour lies between
    // them.
    return 0.2126 * canal(qRed(cor)) + 0.7152 * canal(qGreen(cor)) + 0.0722 * canal(qBlue(cor));
}

// The contrast of a caption as painted: its background is the area's commonest
// colour, its text the pixel that stands out most from it (1: nothing drawn on it).
double contrasteLegenda(const QImage& area)
{
    // Counts the pixels of each colour. Alpha is forced to opaque so that two pixels differing
    // only in alpha count as one colour.
    QHash<QRgb, int> contagem;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++contagem[area.pixel(x, y) | 0xff000000u];
    QRgb fundo = 0;
    // Starting below zero lets the first colour win whatever its count. With an empty area there
    // is no colour at all, both loops are skipped and the result stays 1.
    int maior = -1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > maior) {
            maior = it.value();
            fundo = it.key();
        }
    const double lFundo = luminancia(fundo);
    double contraste = 1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
        const double l = luminancia(it.key());
        // The lighter value goes on top, so the ratio is at least 1 for light text on dark as well
        // as for dark text on light. Black and white give (1 + 0.05) / (0 + 0.05) = 21. Keeping
        // the maximum ignores the softened edge pixels of the letters, which lie between text and
        // background.
        contraste = std::max(contraste, (std::max(l, lFundo) + 0.05) / (std::min(l, lFundo) + 0.05));
    }
    return contraste;
}

// Gives each test a fresh main window with a logged-in user, one selected company, default menu
// services and four screens registered. Tests change the global session variables and the services
// freely, because both are reset before and after each of them.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context is cleared before the session values are set, otherwise they would be lost
        // again. The window comes last, when session, services and screens are already in place.
        pLimparContextoLogin();
        StrUsuarioLogado = QStringLiteral("ADMIN");
        IntProcessamento = ProcessamentoEmpresa;
        IntEmpresaAtual = 1;
        servicosMenu() = TServicosMenu();
        TRegistroTelas::registrar(QStringLiteral("TFrmTabEmpregador"), criar<NomeEmpregador>);
        TRegistroTelas::registrar(QStringLiteral("TFrmTabDependentes"), criar<NomeDependentes>);
        TRegistroTelas::registrar(QStringLiteral("TFrmTabLotacao"), criar<NomeLotacao>);
        TRegistroTelas::registrar(QStringLiteral("TFrmUsuario"), criar<NomeUsuario>);
        janela = std::make_unique<TmdiMenu>();
    }
    void TearDown() override
    {
        // Callbacks set by a test capture its local variables by reference, and those are gone by
        // now. The window with its timers and then the callbacks must therefore go before
        // descartarFechados runs events, or a timer could call into dead variables.
        janela.reset();
        for (const char* classe : {"TFrmTabEmpregador", "TFrmTabDependentes", "TFrmTabLotacao", "TFrmUsuario"})
            TRegistroTelas::remover(QString::fromLatin1(classe));
        servicosMenu() = TServicosMenu();
        descartarFechados();
        pLimparContextoLogin();
    }

    QAction* competencia() const { return janela->acao(QString::fromLatin1(NomeComandoCompetencia)); }

    // Records the messages the program would show, so tests can read their text, title and kind
    // without anyone answering a box. Declared before the window, it is destroyed after it and
    // still catches messages given while the window goes away.
    plat::ScopedRecordingMessages mensagens;
    std::unique_ptr<TmdiMenu> janela;
};

// Reads the static tables only, so it needs no window, session or registered screen.
TEST(CommandTable, TabsGroupsAndCaptionsAsShown)
{
    QStringList abas;
    for (const TAbaMenu& aba : abasMenu())
        abas << aba.legenda + (aba.visivel ? QString() : QStringLiteral(" (oculta)"));
    EXPECT_EQ(abas, QStringList({"Arquivos", "Tabelas", "Exportações", "Processamentos", "Importações (oculta)",
                                 "Logout", "Janelas"}));

    QStringList rapido;
    QStringList aplicacao;
    // Maps "tab/group/caption" to the screen class. A repeated key would replace the earlier
    // entry, so the size checked at the end counts distinct commands and also falls when two rows
    // become identical.
    QHash<QString, QString> telaPorLegenda;
    for (const TComandoMenu& c : comandosMenu()) {
        if (c.local == TLocalComando::AcessoRapido)
            rapido << c.legenda;
        if (c.local == TLocalComando::MenuAplicacao)
            aplicacao << c.legenda;
        // The key is joined without trimming, so a lost or added blank changes it. Looking up a
        // key that does not exist gives an empty class name, which then fails the comparison.
        if (c.local == TLocalComando::Aba)
            telaPorLegenda.insert(c.aba + QLatin1Char('/') + c.legendaGrupo + QLatin1Char('/') + c.legenda, c.tela);
    }
    EXPECT_EQ(rapido, QStringList({"Analisador", "Exportação em XML", "Alterar Esquema de Cores", "Parâmetros", "Ajuda",
                                   "Painel de Controle", "Painel de Controle"}));
    EXPECT_EQ(aplicacao, QStringList({"Parâmetros", "Competência/Empresa"}));
    // Captions keep their blanks as shown.
    EXPECT_EQ(telaPorLegenda.value("Arquivos/Arquivos/ Usuários"), "TFrmUsuario");
    // Here the group caption itself ends in a blank and the command caption begins with one:
    // "Arquivos", "Arquivos " and " Logradouros".
    EXPECT_EQ(telaPorLegenda.value("Arquivos/Arquivos / Logradouros"), "TFrmTipLog");
    EXPECT_EQ(telaPorLegenda.value("Tabelas/Tabelas/S-1010 Rubricas "), "TFrmTabRubricas");
    EXPECT_EQ(telaPorLegenda.value("Tabelas/Tabelas/S-2200  Dependentes"), "TFrmTabDependentes");
    EXPECT_EQ(telaPorLegenda.value("Tabelas/Tabelas/S-2200 - Cadastro Inicial do Vínculo"), "TFrmTabCadIniVinculo");
    EXPECT_EQ(telaPorLegenda.value("Exportações/Xml/Exportação em XML"), "TFrmExportacao");
    EXPECT_EQ(telaPorLegenda.value("Processamentos/Analisador/ Analisador"), "TFrmAnalisador");
    EXPECT_EQ(telaPorLegenda.value("Processamentos/Alteração em Lote/S-1010 Rubricas"), "TFrmAltLotRubricas");
    EXPECT_EQ(telaPorLegenda.value("Importações/Importação/Importação XML"), "TFrmImportacaoXML");
    // For these commands only the presence of the caption is checked, not which screen class, if
    // any, the row carries.
    EXPECT_TRUE(telaPorLegenda.contains("Logout/Logout/ Logout"));
    EXPECT_TRUE(telaPorLegenda.contains("Logout/Sair/ Sair"));
    EXPECT_TRUE(telaPorLegenda.contains("Processamentos/Exclusão da Homologação/Limpar Banco de Dados de Homologação"));
    EXPECT_EQ(telaPorLegenda.size(), 32);
}

TEST_F(MainWindowTest, InitialCaptionPanelsAndHiddenGroups)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("KORVEN - eSocial"));
    EXPECT_EQ(janela->minimumHeight(), 300);
    QStringList paineis;
    for (int i = 0; i < 7; ++i)
        paineis << janela->painel(i);
    EXPECT_EQ(paineis, QStringList({"Servidor", "Caminho", "Usuário", "Versão banco", "Ambiente", "Administrador", ""}));
    EXPECT_EQ(janela->rotuloPainel(1)->maximumWidth(), 500) << "the folder's panel gives way to the others";
    // The last argument is a margin in pixels added to the text's own width, so this panel must
    // come out exactly 19 pixels wider than its text in the label's font.
    janela->definirPainel(PainelUsuario, QStringLiteral(" Usuário: ADMIN"), 19);
    EXPECT_EQ(janela->rotuloPainel(PainelUsuario)->width(),
              janela->rotuloPainel(PainelUsuario)->fontMetrics().horizontalAdvance(" Usuário: ADMIN") + 19);
    QWidget* homologacao = janela->findChild<QWidget*>(QString::fromLatin1(NomeGrupoHomologacao));
    ASSERT_NE(homologacao, nullptr);
    // A child of a hidden window reports itself as not visible, so the check on the group below
    // only means something once the window is shown.
    janela->show();
    EXPECT_FALSE(homologacao->isVisible()) << "no test-environment rows known";
    EXPECT_TRUE(janela->menuRecolhido()) << "the bar is collapsed to its tabs after show";
    EXPECT_TRUE(janela->TimerVerificarDadosExportacaoAtualizacaoContinua()->isActive());
    // 300000 ms are five minutes between two checks.
    EXPECT_EQ(janela->TimerVerificarDadosExportacaoAtualizacaoContinua()->interval(), 300000);
}

// At the main window's normal width every status panel lies whole inside the
// bar and shows its whole text, before the login and with a session's longest
// texts; only the database folder's panel gives way, its text elided and whole
// in its hint.
TEST_F(MainWindowTest, StatusPanelsWholeAtTheNormalWidth)
{
    // Long enough that, together with the other panels, the text cannot fit, so the folder's panel
    // has to shrink.
    const QString pasta = QStringLiteral(" Caminho: /home/departamento-pessoal/bases/empresas-clientes/2018/PALUM/");
    // One login situation: the panels it sets, in order. An empty list leaves the texts the window
    // was created with.
    struct Caso {
        const char* nome;
        std::vector<std::tuple<int, QString, int>> paineis;  // panel, text, margin (as the login sets them)
    } casos[] = {
        {"before the login", {}},
        {"test environment, long folder",
         {{PainelServidor, QStringLiteral(" Servidor: LOCAL"), 17},
          {PainelCaminho, pasta, 59},
          {PainelUsuario, QStringLiteral(" Usuário: ADMIN"), 19},
          {PainelVersaoBanco, QStringLiteral(" Versão Banco: 00.050"), 9},
          {PainelAmbiente, QStringLiteral(" Ambiente: 2 - Produção Restrita ( Ambiente de Teste )"), 35},
          {PainelAdministrador, QStringLiteral(" Modo Administrador: Não"), 12}}},
        {"remote server, short folder",
         {{PainelServidor, QStringLiteral(" Servidor: servidor-folha.escritorio.local"), 17},
          {PainelCaminho, QStringLiteral(" Caminho: /dados/"), 59},
          {PainelAmbiente, QStringLiteral(" Ambiente: 1 - Produção ( Ambiente Oficial )"), 35}}},
    };
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // The cases share one window and build on each other. The third sets only three panels, so
    // user, database version and administrator mode keep the texts of the second.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const auto& [painel, texto, margem] : c.paineis)
            janela->definirPainel(painel, texto, margem);
        // Resized after the texts are set, so the layout has to fit them into the normal width. If
        // a panel insisted on more room, the window would grow past 1200 and the assertion below
        // would stop the test.
        janela->resize(1200, 760);
        QCoreApplication::processEvents();
        ASSERT_EQ(janela->width(), 1200) << "nothing in the bar widens the window";
        QStatusBar* barra = janela->statusBar();
        // Covers the six panels that have a text from the start; the seventh begins empty and is
        // left out.
        for (int i = 0; i < 6; ++i) {
            QLabel* rotulo = janela->rotuloPainel(i);
            // The label's position is relative to its parent, so it is mapped to the bar before
            // the two rectangles are compared.
            const QRect r(rotulo->mapTo(barra, QPoint(0, 0)), rotulo->size());
            EXPECT_TRUE(barra->rect().contains(r)) << i << " " << r.x() << "+" << r.width() << " in " << barra->width();
            const int texto = rotulo->fontMetrics().horizontalAdvance(rotulo->text());
            if (i != PainelCaminho) {
                EXPECT_GE(rotulo->contentsRect().width(), texto) << i << " " << rotulo->text().toStdString();
            }
        }
        QLabel* caminho = janela->rotuloPainel(PainelCaminho);
        // Even when it gives way, the folder's panel must keep room for about four wide letters
        // and the ellipsis.
        EXPECT_GE(caminho->width(), caminho->fontMetrics().horizontalAdvance(QStringLiteral("MMMM…")));
        if (!c.paineis.empty()) {
            EXPECT_EQ(caminho->toolTip(), caminho->text().trimmed());
        }
    }
    EXPECT_EQ(janela->painel(PainelCaminho), QStringLiteral(" Caminho: /dados/")) << "the text itself is kept whole";
}

// Every colour scheme, as the bar is painted at the normal size: each caption of
// the quick-access bar, each tab, and each group's buttons and caption (every
// tab opened in turn) stands out from what lies behind it at least as much as
// normal text must (4.5:1).
TEST_F(MainWindowTest, EveryColourSchemeKeepsTheBarsCaptionsReadable)
{
    janela->resize(1200, 760);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // The image is grabbed from this widget and every rectangle below is mapped to it, so that
    // both use the same origin.
    QWidget* barra = janela->menuWidget();
    auto* abas = barra->findChild<QTabBar*>(QStringLiteral("dxMenuAbas"));
    auto* paginas = barra->findChild<QStackedWidget*>(QStringLiteral("dxMenuPaginas"));
    auto* rapido = barra->findChild<QToolBar*>(QStringLiteral("dxBarAcessoRapido"));
    ASSERT_TRUE(abas && paginas && rapido);
    const double minimo = 4.5;
    // Pins the list of schemes, so the loop below is known to go through these three and a change
    // to the list shows up here.
    ASSERT_EQ(TmdiMenu::esquemasCor(), QStringList({"Blue", "Black", "Silver"}));
    for (const QString& esquema : TmdiMenu::esquemasCor()) {
        SCOPED_TRACE(esquema.toStdString());
        janela->pDefinirEsquemaCor(esquema);
        // Failures are collected as caption plus ratio and compared with an empty list once per
        // scheme. One failing run thus names every unreadable caption: a text measured at 3.21 is
        // listed with "3.2" behind it.
        QStringList ilegiveis;
        // Counts the captions actually measured. Without it, a search that finds no widgets would
        // leave the list of failures empty and the test would pass.
        int medidas = 0;
        // The captions of the widgets, a small margin inside their edges (the text, not a border).
        const auto medir = [&](const QImage& imagem, const QList<QWidget*>& widgets) {
            for (QWidget* w : widgets) {
                // Hidden widgets are not in the image, and the toolbar's own extension button
                // carries no caption. Below 8 pixels of width, the 2-pixel margin on either side
                // would leave fewer than 4 to measure.
                if (!w->isVisible() || w->width() < 8 || w->objectName() == QLatin1String("qt_toolbar_ext_button"))
                    continue;
                const QRect r = QRect(w->mapTo(barra, QPoint(0, 0)), w->size()).adjusted(2, 2, -2, -2);
                const auto* botao = qobject_cast<QToolButton*>(w);
                // The lists passed in hold only tool buttons and labels, so whatever is not a
                // button can be cast to a label unchecked. Passing another kind of widget would
                // break this.
                const QString texto = botao ? botao->text() : static_cast<QLabel*>(w)->text();
                ++medidas;
                if (const double c = contrasteLegenda(imagem.copy(r)); c < minimo)
                    ilegiveis << QStringLiteral("%1 %2").arg(texto).arg(c, 0, 'f', 1);
            }
        };
        for (int i = 0; i < abas->count(); ++i) {
            // After show the bar is collapsed to its tabs, so a tab's groups are painted only once
            // it is expanded. Events are processed before the grab so that the new page is laid
            // out and drawn.
            janela->pExpandirMenu(i);
            QCoreApplication::processEvents();
            const QImage imagem = barra->grab().toImage();
            // Each tab once selected and once not.
            for (int t = 0; t < abas->count(); ++t) {
                const QRect r = abas->tabRect(t).translated(abas->mapTo(barra, QPoint(0, 0))).adjusted(3, 3, -3, -3);
                ++medidas;
                if (const double c = contrasteLegenda(imagem.copy(r)); c < minimo)
                    ilegiveis << QStringLiteral("aba %1 %2").arg(abas->tabText(t)).arg(c, 0, 'f', 1);
            }
            QList<QWidget*> grupo;
            for (QToolButton* b : paginas->currentWidget()->findChildren<QToolButton*>())
                grupo << b;
            for (QLabel* l : paginas->currentWidget()->findChildren<QLabel*>())
                grupo << l;
            medir(imagem, grupo);
            // The application button and the quick-access bar are not part of any tab's page, so
            // one measurement per scheme is enough.
            if (i == 0) {
                QList<QWidget*> botoes{barra->findChild<QToolButton*>(QStringLiteral("dxBotaoAplicacao"))};
                for (QToolButton* b : rapido->findChildren<QToolButton*>())
                    botoes << b;
                medir(imagem, botoes);
            }
        }
        EXPECT_GT(medidas, 40) << "the captions were found";
        EXPECT_EQ(ilegiveis, QStringList());
    }
}

TEST_F(MainWindowTest, AnOpenScreenIsReusedByFormName)
{
    QWidget* primeira = janela->pAbrirTela(QStringLiteral("TFrmTabEmpregador"));
    ASSERT_NE(primeira, nullptr);
    // pAbrirTela returns the screen itself; the MDI frame around it is its parent widget.
    auto* sub = qobject_cast<QMdiSubWindow*>(primeira->parentWidget());
    ASSERT_NE(sub, nullptr) << "opened as an MDI child";
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // Minimised first, so that the second opening has a state to restore and not just a window to
    // find.
    sub->showMinimized();
    QWidget* segunda = janela->pAbrirTela(QStringLiteral("TFRMTABEMPREGADOR"));
    EXPECT_EQ(segunda, primeira) << "found again by form name without regard to case";
    EXPECT_FALSE(sub->isMinimized()) << "brought back in the normal state";
    EXPECT_EQ(janela->areaMdi()->subWindowList().size(), 1);

    // Closed, it is created anew.
    primeira->close();
    // The closed screen is deleted only when its deferred deletion runs, and the checks below rely
    // on that. From here on primeira must not be used; terceira is not compared with it, because a
    // new object may get the same address.
    descartarFechados();
    EXPECT_FALSE(janela->possuiFormularios());
    EXPECT_TRUE(janela->areaMdi()->subWindowList().isEmpty());
    QWidget* terceira = janela->pAbrirTela(QStringLiteral("TFrmTabEmpregador"));
    ASSERT_NE(terceira, nullptr);
    EXPECT_EQ(janela->areaMdi()->subWindowList().size(), 1);
}

TEST_F(MainWindowTest, CommandsWithoutTheirScreenSayItIsNotAvailable)
{
    for (const TComandoMenu& c : comandosMenu()) {
        // Skips commands that do something other than open a screen, and the four classes
        // registered by the fixture, which would really open.
        if (c.acao != TAcaoMenu::AbrirTela || TRegistroTelas::registrada(c.tela))
            continue;
        // Cleared for each command, so that exactly one entry proves that this command gave one
        // message and no more.
        mensagens->clear();
        janela->pExecutarComando(c);
        ASSERT_EQ(mensagens->entries().size(), 1) << c.legenda.toStdString();
        EXPECT_EQ(mensagens->lastText(), fMensagemTelaIndisponivel(c.legenda));
    }
    EXPECT_FALSE(janela->possuiFormularios());
    mensagens->clear();
    // The recorder's refusal ends the command at the question, so the confirmation is the last
    // message recorded.
    janela->acao(QStringLiteral("Adicionar Dados"))->trigger();  // answered "No"
    EXPECT_EQ(mensagens->lastText(), QStringLiteral("Deseja realmente adicionar dados na tabela de exportação?"));
    EXPECT_EQ(mensagens->entries().last().title, QStringLiteral("Confirmação"));
}

TEST_F(MainWindowTest, AScreenThatComesOutShownIsRefused)
{
    // This creator shows its form before handing it over, which breaks the rule that a screen
    // arrives hidden and is shown by the main window.
    TRegistroTelas::registrar(QStringLiteral("TFrmVisivel"), [](QWidget* AOwner) -> QWidget* {
        auto* form = new TFrmTeste(AOwner, QStringLiteral("FrmVisivel"));
        form->show();
        return form;
    });
    // Caught by hand and not with EXPECT_THROW, because the text of the exception is checked as
    // well as its type.
    try {
        janela->pAbrirTela(QStringLiteral("TFrmVisivel"));
        FAIL() << "no exception";
    } catch (const EFormularioInvalido& e) {
        EXPECT_STREQ(e.what(), "Os formulários devem ser criados com o FormStyle = fsNormal e Visible = False");
    }
    // Through a command, the error reaches the error box and nothing is left open.
    TComandoMenu comando{TLocalComando::Aba, "Arquivos", 1, "Arquivos", "Visível", TAcaoMenu::AbrirTela,
                         "TFrmVisivel", "", "", ""};
    janela->pExecutarComando(comando);
    EXPECT_EQ(mensagens->entries().last().kind, plat::MessageKind::Error);
    EXPECT_EQ(mensagens->lastText(),
              QStringLiteral("Os formulários devem ser criados com o FormStyle = fsNormal e Visible = False"));
    EXPECT_FALSE(janela->possuiFormularios());
    // This class is not among those TearDown removes, so the test takes it out itself; otherwise
    // later tests would find it registered.
    TRegistroTelas::remover(QStringLiteral("TFrmVisivel"));
}

TEST_F(MainWindowTest, LogoutWithAScreenOpenIsRefused)
{
    StrUsuarioLogado = QStringLiteral("ADMIN");
    ASSERT_NE(janela->pAbrirTela(QStringLiteral("TFrmUsuario")), nullptr);
    // The action is looked up by its exact caption, including the leading blank.
    janela->acao(QStringLiteral(" Logout"))->trigger();
    EXPECT_EQ(mensagens->lastText(), QStringLiteral("Feche todos os formulários antes de executar esta operação !"));
    EXPECT_EQ(mensagens->entries().last().kind, plat::MessageKind::Warning);
    EXPECT_EQ(StrUsuarioLogado, QStringLiteral("ADMIN")) << "the session stays";
}

TEST_F(MainWindowTest, ControlPanelButtonFollowsItsCheck)
{
    bool haDados = true;
    int chamadas = 0;
    // The callback is set after the window was created, so the window has to look it up at the
    // time of each check. It reads haDados by reference, which lets the test change the answer
    // later.
    servicosMenu().fVerificarSeContemDadosParaExportar = [&] {
        ++chamadas;
        return haDados;
    };
    QAction* ok = janela->acao(QString::fromLatin1(NomeBotaoControleOk));
    QAction* atencao = janela->acao(QString::fromLatin1(NomeBotaoControleAtencao));
    ASSERT_TRUE(ok && atencao);
    // Before any check has run, the OK button is the one shown; exactly one of the two is visible
    // at any point tested here.
    EXPECT_TRUE(ok->isVisible());
    EXPECT_FALSE(atencao->isVisible());

    // The 1 ms timer runs the check once and stops.
    janela->TimerVerificarDadosExportacao()->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return chamadas > 0; }, 2000));
    EXPECT_FALSE(janela->TimerVerificarDadosExportacao()->isActive());
    EXPECT_EQ(chamadas, 1);
    EXPECT_FALSE(ok->isVisible());
    EXPECT_TRUE(atencao->isVisible());

    haDados = false;
    // Calls the check directly, without the timer, and shows that the buttons also switch back.
    janela->pVerificarDadosExportacao();
    EXPECT_TRUE(ok->isVisible());
    EXPECT_FALSE(atencao->isVisible());
}

// A failing check in either timer is shown, never thrown into the event loop.
TEST_F(MainWindowTest, TimersShowTheErrorsOfTheirCheck)
{
    int chamadas = 0;
    // The return type must be written out: a body that only throws would be deduced as void, which
    // does not fit a callback returning bool.
    servicosMenu().fVerificarSeContemDadosParaExportar = [&]() -> bool {
        ++chamadas;
        throw std::runtime_error("connection shutdown");
    };
    QTimer* continuo = janela->TimerVerificarDadosExportacaoAtualizacaoContinua();
    for (QTimer* timer : {janela->TimerVerificarDadosExportacao(), continuo}) {
        mensagens->clear();
        // The counter runs on through both timers, so each pass waits for a call beyond those
        // already counted.
        const int antes = chamadas;
        // The continuous timer normally waits five minutes, so both are shortened to 1 ms to fire
        // within the 2-second limit.
        timer->setInterval(1);
        timer->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return chamadas > antes; }, 2000)) << timer->objectName().toStdString();
        // The continuous timer would go on firing and add further messages, so it is stopped
        // before the single expected one is checked.
        timer->stop();
        EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("connection shutdown")});
        EXPECT_EQ(mensagens->entries().last().kind, plat::MessageKind::Error);
    }
    // The busy cursor must be taken back even though the check ended in an exception.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, AddingRowsWalksTheTwentyTwoTablesUnderAProgressWindow)
{
    // The tables come from the export's list of event kinds, which the export registers at start-up.
    EXPECT_TRUE(tabelasAdicionarDados().empty());
    // The list is deliberately not in ascending order: 1200 follows 2399. The comparison below
    // therefore shows that the tables are walked in list order and not sorted.
    servicosMenu().TabelasAdicionarDados = {1000, 1005, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 2190, 2200,
                                            2210, 2230, 2250, 2299, 2300, 2399, 1200, 1210, 1250, 1295, 1299};
    // Clears the list in a destructor, so it also happens when a failed assertion or an exception
    // leaves the test early.
    struct Esquecer {
        ~Esquecer() { servicosMenu().TabelasAdicionarDados.clear(); }
    } esquecer;
    QList<int> tabelas;
    int passosVistos = 0;
    // The progress window exists only during the walk, so it is examined from inside the callback.
    // A failed ASSERT here leaves only the callback, not the whole test.
    servicosMenu().pAddDadoTab = [&](int tabela, int empresa) {
        EXPECT_EQ(empresa, 0);
        ASSERT_NE(FrmProgressDev.data(), nullptr);
        EXPECT_EQ(FrmProgressDev->LblMensagem->text(), QStringLiteral("Adicionando dados..."));
        EXPECT_EQ(FrmProgressDev->PrgProgr->maximum(), 22);
        // At each call the bar must show the number of tables already finished: 0 at the first
        // call and 21 at the last. All 22 calls agreeing means that the bar advances after a
        // table, not before it.
        passosVistos += FrmProgressDev->PrgProgr->value() == tabelas.size() ? 1 : 0;
        tabelas << tabela;
    };
    EXPECT_TRUE(janela->pAdicionarDadosExportacao());
    EXPECT_EQ(tabelas, QList<int>({1000, 1005, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 2190, 2200, 2210, 2230, 2250,
                                   2299, 2300, 2399, 1200, 1210, 1250, 1295, 1299}));
    EXPECT_EQ(passosVistos, 22);
    EXPECT_EQ(FrmProgressDev.data(), nullptr) << "closed at the end";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An error passes on; the progress window is closed first.
    servicosMenu().pAddDadoTab = [](int tabela, int) {
        // 1030 is the fifth table in the list, so the error comes in the middle of the walk, with
        // four tables done and the progress window open.
        if (tabela == 1030)
            throw std::runtime_error("falhou");
    };
    EXPECT_THROW(janela->pAdicionarDadosExportacao(), std::runtime_error);
    EXPECT_EQ(FrmProgressDev.data(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, DoubleClickOnTheBarRefusesTheNextCloseOnce)
{
    janela->show();
    QWidget* abas = janela->findChild<QWidget*>(QStringLiteral("dxMenuAbas"));
    ASSERT_NE(abas, nullptr);
    // The double click arms the guard. The first close uses it up and is refused, so the second
    // one goes through.
    QTest::mouseDClick(abas, Qt::LeftButton);
    EXPECT_TRUE(janela->guardaFechamento());
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->close());
}

TEST_F(MainWindowTest, CompanyBoundScreensNeedOneCompany)
{
    // A company number alone is not enough, as the second case shows, and neither is
    // single-company processing without a number, as the third shows. Only the two together open
    // the screen.
    struct Caso {
        int processamento;
        int empresa;
        bool abre;
    } casos[] = {{ProcessamentoTodas, 0, false}, {ProcessamentoGrupo, 1, false}, {ProcessamentoEmpresa, 0, false},
                 {ProcessamentoEmpresa, 1, true}};
    for (const Caso& c : casos) {
        mensagens->clear();
        IntProcessamento = c.processamento;
        IntEmpresaAtual = c.empresa;
        QWidget* tela = janela->pAbrirTela(QStringLiteral("TFrmTabLotacao"));
        EXPECT_EQ(tela != nullptr, c.abre);
        if (c.abre) {
            EXPECT_TRUE(mensagens->entries().isEmpty());
            tela->close();
            // Deletes the closed screen now, so that it does not linger into the checks after the
            // loop.
            descartarFechados();
        } else {
            ASSERT_EQ(mensagens->entries().size(), 1) << "one warning, no second message";
            EXPECT_EQ(mensagens->lastText(), QStringLiteral("Selecione uma empresa !"));
        }
    }
    // The dependants screen both needs a company and locks the competence command:
    // a refused one leaves the command enabled.
    IntProcessamento = ProcessamentoTodas;
    EXPECT_EQ(janela->pAbrirTela(QStringLiteral("TFrmTabDependentes")), nullptr);
    EXPECT_TRUE(competencia()->isEnabled());
    // The base form counts the living screens that lock the command. A refused screen must not
    // leave its share in that count, or the command would stay disabled for good.
    EXPECT_EQ(TFormStyle::telasBloqueandoCompetencia(), 0);

}

TEST_F(MainWindowTest, RegistrationScreensLockTheCompetenceCommandWhileAnyLives)
{
    // Two locking screens are opened and closed one by one, which tells a count from a simple
    // flag: with a flag, closing the first would already enable the command.
    QWidget* empregador = janela->pAbrirTela(QStringLiteral("TFrmTabEmpregador"));
    ASSERT_NE(empregador, nullptr);
    EXPECT_FALSE(competencia()->isEnabled());
    QWidget* dependentes = janela->pAbrirTela(QStringLiteral("TFrmTabDependentes"));
    ASSERT_NE(dependentes, nullptr);
    empregador->close();
    descartarFechados();
    EXPECT_FALSE(competencia()->isEnabled()) << "still locked by the dependants screen";
    dependentes->close();
    descartarFechados();
    EXPECT_TRUE(competencia()->isEnabled());

    // Other screens leave it alone.
    QWidget* usuarios = janela->pAbrirTela(QStringLiteral("TFrmUsuario"));
    ASSERT_NE(usuarios, nullptr);
    EXPECT_TRUE(competencia()->isEnabled());
}

TEST_F(MainWindowTest, ModalCreationSkipsTheChecksAndPaintingKeepsTheTitle)
{
    // With these values the same form name is refused when opened through the main window, so the
    // silence below shows that modal creation skips the check.
    IntProcessamento = ProcessamentoTodas;
    IntEmpresaAtual = 0;
    {
        // Lives in its own block, so the form is destroyed before the session values are restored
        // and the next screen is opened.
        TFormStyle modal(nullptr, QStringLiteral("FrmTabDependentes"), TFormStyle::TCriacao::Modal);
        EXPECT_TRUE(mensagens->entries().isEmpty());
        EXPECT_TRUE(competencia()->isEnabled());
        EXPECT_TRUE(modal.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(modal.windowFlags() & Qt::WindowMinimizeButtonHint);
    }
    IntProcessamento = ProcessamentoEmpresa;
    IntEmpresaAtual = 1;
    QWidget* tela = janela->pAbrirTela(QStringLiteral("TFrmUsuario"));
    auto* form = dynamic_cast<TFormStyle*>(tela);
    ASSERT_NE(form, nullptr);
    int pinturas = 0;
    form->FOnPaint2 = [&](QObject* sender) {
        EXPECT_EQ(sender, form);
        ++pinturas;
    };
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // A different name is put in on purpose, so that finding the right one afterwards can only
    // come from the painting.
    QCoreApplication::setApplicationName(QStringLiteral("outro"));
    // repaint does nothing on a hidden widget, so visibility is required before the paint handler
    // is expected to run.
    ASSERT_TRUE(form->isVisible());
    form->repaint();
    QCoreApplication::processEvents();
    EXPECT_GT(pinturas, 0) << "the screen's own paint handler still runs";
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("KORVEN eSocial"));
}

TEST(ProgressWindows, OneBarWindowLivesFromExecutarToEncerrar)
{
    TFrmProgressDev::Executar(QStringLiteral("Primeira"));
    TFrmProgressDev* janela = FrmProgressDev.data();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Processando"));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "hourglass while shown";
    // The busy cursor must not be set a second time either. Override cursors stack, so a second
    // one would survive the single Encerrar below and the cursor check there would fail.
    TFrmProgressDev::Executar(QStringLiteral("Segunda"));
    EXPECT_EQ(FrmProgressDev.data(), janela) << "a second Executar only changes the message";
    EXPECT_EQ(janela->LblMensagem->text(), QStringLiteral("Segunda"));
    TFrmProgressDev::IniciarProgresso(3);
    TFrmProgressDev::IncrementarProgresso();
    TFrmProgressDev::IncrementarProgresso();
    EXPECT_EQ(janela->PrgProgr->value(), 2);
    EXPECT_EQ(janela->PrgProgr->maximum(), 3);
    TFrmProgressDev::AlterarMensagem(QStringLiteral("Terceira"));
    EXPECT_EQ(janela->LblMensagem->text(), QStringLiteral("Terceira"));
    TFrmProgressDev::EmpresaCompetencia(QStringLiteral("0001"), QStringLiteral("11/2018"));
    EXPECT_EQ(janela->LblEmpre->text(), QStringLiteral("Empresa: 0001"));
    EXPECT_EQ(janela->LblCompe->text(), QStringLiteral("Competência: 11/2018"));
    EXPECT_EQ(janela->height(), 118);
    TFrmProgressDev::Encerrar();
    // FrmProgressDev becomes null by itself when the window goes, but the local janela does not
    // and must not be used after Encerrar.
    EXPECT_EQ(FrmProgressDev.data(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    descartarFechados();
    // Calls without a window do nothing.
    TFrmProgressDev::IncrementarProgresso();
    TFrmProgressDev::Encerrar();
}

TEST(ProgressWindows, TwoBarWindowLetsTimersRunBetweenSteps)
{
    TFrmProgressoDev* janela = TFrmProgressoDev::Iniciar();
    ASSERT_EQ(FrmProgressoDev.data(), janela);
    EXPECT_EQ(janela->LblPrincipal->text(), QStringLiteral("Progresso Principal"));
    EXPECT_EQ(janela->LblSecundario->text(), QStringLiteral("Processo Secundário"));
    bool disparou = false;
    // A zero timer fires only when events are processed. No loop runs here, so disparou can become
    // true only if SetValorMaximoPrincipal processes events itself.
    QTimer::singleShot(0, [&] { disparou = true; });
    janela->SetValorMaximoPrincipal(2);
    EXPECT_TRUE(disparou) << "pending events run inside the caller's loop";
    janela->SetTitulo(QStringLiteral("Analisando"));
    janela->SetTextoPrincipal(QStringLiteral("Empresas"));
    janela->SetValorMaximoSecundario(5);
    janela->IncPrincipal();
    janela->IncSecundario();
    janela->IncSecundario();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Analisando"));
    EXPECT_EQ(janela->ProgPrincipal->value(), 1);
    EXPECT_EQ(janela->ProgSecundario->value(), 2);
    // Only the second bar goes back to zero, so it can be run again for the next step of the main
    // one.
    janela->LimpaSecundario();
    EXPECT_EQ(janela->ProgSecundario->value(), 0);
    // The first window is still open at this point: the shared pointer moves to the new one, and
    // janela stays valid until it is closed below.
    TFrmProgressoDev* nova = TFrmProgressoDev::Iniciar();
    EXPECT_EQ(FrmProgressoDev.data(), nova) << "a new window at every Iniciar";
    janela->close();
    nova->close();
    EXPECT_EQ(FrmProgressoDev.data(), nullptr);
    // Each window was closed once, so every busy cursor set on opening must have been taken back
    // by now.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    descartarFechados();
}

}  // namespace
