/*
 * Runs the main window: builds the command bar and the status panels from tables, opens screens
 * inside the MDI area or modally, and checks for data waiting to be exported. An action made from
 * a table row carries a copy of that row to pExecutarComando, which picks the work and shows
 * exceptions as messages. FAcoes and FGrupos find actions and groups by name, and FFormularios
 * tracks the open screens. FormCreate performs the login; the first show starts a single check
 * through FormShow, and a second timer repeats that check for as long as the window lives.
 */
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/LoginContext.h"
#include "foundation/Version.h"
#include "foundation/forms/FormStyle.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/log/SistemaDeLogInterno.h"
#include "foundation/login/FrmAbertura.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TDateTime.h"

// Set by the constructor and cleared by the destructor, so it is null while no main window exists
// and users have to test it.
TmdiMenu* mdiMenu = nullptr;

namespace {

// QCoreApplication::exit only ends an event loop that is running. Code outside the loop, such as
// FormCreate after the login, learns from this flag that the end was requested.
bool g_terminada = false;

struct TPainelDesenho {
    const char* texto;
    int largura;            // 0: the default width
    bool bReduzivel = false;  // gives way to the others (its text elided, whole in its hint)
};

// The database folder has no bound: its panel takes what the others leave,
// so that every panel stays whole at the main window's normal width.
const TPainelDesenho PaineisStatus[] = {
    {"Servidor", 220}, {"Caminho", 500, true}, {"Usuário", 170}, {"Versão banco", 150},
    {"Ambiente", 100}, {"Administrador", 148}, {"", 0},
};

// A status panel that can be narrower than its text: the text is elided in
// the middle (the start and the end of a path are what tells it apart).
class TPainelReduzivel : public QLabel {
public:
    using QLabel::QLabel;
    // QLabel reports the full width of its text as the minimum, and the layout would then never
    // shrink the panel. A few characters' width is asked for instead, with the height left as
    // QLabel computes it.
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("MMMM…")), QLabel::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // QLabel's own painting is not called, because it would draw the whole text; that is why
        // the frame is drawn here by hand.
        QPainter pintor(this);
        drawFrame(&pintor);
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        pintor.drawText(area, static_cast<int>(alignment()),
                        fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

// The colour schemes of the command bar, the first one the default: each
// sets the bar's background and, where the bar is dark, every caption on it
// light (the labels, the quick-access and group buttons, the tabs).
struct TEsquemaCor {
    const char* nome;
    const char* estilo;
};

// The selectors start from #dxMenu, the object name that montarMenu gives to the bar. Renaming
// that widget would leave every scheme without effect.
const TEsquemaCor EsquemasCor[] = {
    {"Blue", "#dxMenu { background: #dbe6f4; }"},
    {"Black", "#dxMenu { background: #3c3c3c; } #dxMenu QLabel { color: #f0f0f0; }"
              " #dxMenu QToolButton { color: #f0f0f0; background: transparent; border: none; padding: 2px; }"
              " #dxMenu QToolButton:hover, #dxMenu QToolButton:pressed { background: #5a5a5a; }"
              " #dxMenu QToolButton:disabled { color: #9a9a9a; }"
              " #dxMenu QTabBar::tab { color: #f0f0f0; background: #3c3c3c; padding: 4px 12px; }"
              " #dxMenu QTabBar::tab:selected { background: #5a5a5a; }"},
    {"Silver", "#dxMenu { background: #e4e6ea; }"},
};

// The style sheet of a scheme; an unknown name gets the default scheme's.
QString estiloEsquema(const QString& cEsquema)
{
    for (const TEsquemaCor& esquema : EsquemasCor)
        if (cEsquema == QLatin1String(esquema.nome))
            return QString::fromLatin1(esquema.estilo);
    return QString::fromLatin1(EsquemasCor[0].estilo);
}

// Small buttons of a group, three to a column, as on a ribbon.
void pPosicionarBotao(QGridLayout* grade, QToolButton* botao)
{
    // The count before the insertion gives the cell, filling downwards first: the fifth button
    // finds n = 4 and lands in row 4 % 3 = 1, column 4 / 3 = 1. This holds as long as nothing is
    // removed from the grid.
    const int n = grade->count();
    botao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grade->addWidget(botao, n % 3, n / 3, Qt::AlignLeft);
}

}  // namespace

void pTerminarAplicacao()
{
    g_terminada = true;
    QCoreApplication::exit(0);
}

bool aplicacaoTerminada()
{
    return g_terminada;
}

void pReiniciarTerminoAplicacao()
{
    g_terminada = false;
}

EFormularioInvalido::EFormularioInvalido()
    : std::runtime_error("Os formulários devem ser criados com o FormStyle = fsNormal e Visible = False")
{
}

TmdiMenu::TmdiMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiMenu"));
    mdiMenu = this;
    definirJanelaSessao(this);
    setWindowTitle(QStringLiteral("KORVEN - eSocial"));
    setMinimumHeight(300);
    // Closing only hides the window; the object lives on until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    FMdi = new QMdiArea(this);
    FMdi->installEventFilter(this);
    FMdi->setObjectName(QStringLiteral("mdiArea"));
    FMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(FMdi);

    FPopAlteracaoEmLote = new QMenu(this);
    FPopAlteracaoEmLote->setObjectName(QStringLiteral("PopAlteracaoEmLote"));
    QAction* alterar = FPopAlteracaoEmLote->addAction(QStringLiteral("Alterar em lote"));
    alterar->setObjectName(QStringLiteral("AlterarEmLote"));
    connect(alterar, &QAction::triggered, this, [this] {
        // The editor is read when the item is triggered, from the menu's dynamic property
        // "editor". Whoever opens the menu sets that property first, as a QObject*; if it is
        // absent or holds no widget, the result is null.
        QWidget* editor = qobject_cast<QWidget*>(FPopAlteracaoEmLote->property("editor").value<QObject*>());
        pAlterarEmLote(editor);
    });

    montarMenu();
    montarBarraStatus();

    FTimerVerificar = new QTimer(this);
    FTimerVerificar->setObjectName(QStringLiteral("TimerVerificarDadosExportacao"));
    // With 1 ms the timer fires as soon as the event loop is free again. It serves as a one-shot:
    // pTimerVerificar stops it, and whoever wants another check starts it again.
    FTimerVerificar->setInterval(1);
    connect(FTimerVerificar, &QTimer::timeout, this, [this] { pTimerVerificar(); });
    FTimerContinuo = new QTimer(this);
    FTimerContinuo->setObjectName(QStringLiteral("TimerVerificarDadosExportacaoAtualizacaoContinua"));
    // 300000 ms are five minutes. This timer runs from construction on and is not stopped by its
    // handler.
    FTimerContinuo->setInterval(300000);
    connect(FTimerContinuo, &QTimer::timeout, this, [this] { pTimerContinuo(); });
    FTimerContinuo->start();

    // Until the first check has run, the bar shows the OK button and hides the attention one. The
    // call finds both through FAcoes, so it has to come after montarMenu.
    pExibirBotaoPainel(true);
    resize(1200, 760);
}

TmdiMenu::~TmdiMenu()
{
    // The screens go first, while the main window's members are still alive for their destructors
    // to use. Entries whose screen is already gone have become null and are skipped.
    for (const QPointer<QWidget>& form : FFormularios)
        if (form)
            delete form.data();
    // The two global references are cleared only when they still point here, so a window created
    // later keeps its registration.
    if (janelaSessao() == this)
        definirJanelaSessao(nullptr);
    if (mdiMenu == this)
        mdiMenu = nullptr;
}

// ---------------------------------------------------------------------------
// Building the command bar from the table

QAction* TmdiMenu::criarAcao(const TComandoMenu& comando)
{
    auto* acao = new QAction(comando.legenda, this);
    if (!comando.nome.isEmpty())
        acao->setObjectName(comando.nome);
    if (!comando.dica.isEmpty())
        acao->setToolTip(comando.dica);
    // The action outlives this call, so the lambda holds its own copy of the row and does not
    // depend on how long the caller's lives.
    const TComandoMenu copia = comando;
    connect(acao, &QAction::triggered, this, [this, copia] { pExecutarComando(copia); });
    if (!comando.nome.isEmpty())
        FAcoes.insert(comando.nome, acao);
    // Captions may repeat in the table: the first row keeps the caption as its key, and later ones
    // can be found only by component name, if they have one.
    if (!FAcoes.contains(comando.legenda))
        FAcoes.insert(comando.legenda, acao);
    return acao;
}

void TmdiMenu::montarMenu()
{
    // The pages are built first and the commands placed afterwards, because a command finds its
    // page by tab caption. Groups and drop-downs come into being with the first row that mentions
    // them, so the order of the table is the order on screen.
    FMenu = new QWidget(this);
    FMenu->setObjectName(QStringLiteral("dxMenu"));
    // Lets the bar paint the background that the scheme's style sheet gives it.
    FMenu->setAttribute(Qt::WA_StyledBackground);
    auto* coluna = new QVBoxLayout(FMenu);
    coluna->setContentsMargins(2, 2, 2, 2);
    coluna->setSpacing(0);

    // Application button and quick-access bar.
    auto* linhaTopo = new QHBoxLayout();
    FBotaoAplicacao = new QToolButton(FMenu);
    FBotaoAplicacao->setObjectName(QStringLiteral("dxBotaoAplicacao"));
    FBotaoAplicacao->setText(QStringLiteral("KORVEN"));
    FBotaoAplicacao->setPopupMode(QToolButton::InstantPopup);
    FMenuAplicacao = new QMenu(FBotaoAplicacao);
    FMenuAplicacao->setObjectName(QStringLiteral("dxMenuAplicacao"));
    FMenuAplicacao->addSection(QStringLiteral("Configurações"));
    FBotaoAplicacao->setMenu(FMenuAplicacao);
    FAcessoRapido = new QToolBar(FMenu);
    FAcessoRapido->setObjectName(QStringLiteral("dxBarAcessoRapido"));
    FAcessoRapido->setToolButtonStyle(Qt::ToolButtonTextOnly);
    linhaTopo->addWidget(FBotaoAplicacao);
    linhaTopo->addWidget(FAcessoRapido, 1);
    coluna->addLayout(linhaTopo);

    FAbas = new QTabBar(FMenu);
    FAbas->setObjectName(QStringLiteral("dxMenuAbas"));
    FAbas->setDrawBase(false);
    FAbas->setExpanding(false);
    FAbas->installEventFilter(this);
    FMenu->installEventFilter(this);
    FPaginas = new QStackedWidget(FMenu);
    FPaginas->setObjectName(QStringLiteral("dxMenuPaginas"));
    coluna->addWidget(FAbas);
    coluna->addWidget(FPaginas);

    // One page per tab, one framed group per (tab, group), one button per command
    // or per drop-down of commands.
    QHash<QString, QGridLayout*> linhasGrupo;  // "tab|group" -> buttons, three to a column
    QHash<QString, QMenu*> submenus;           // "tab|group|submenu" -> menu
    QHash<QString, QWidget*> paginas;
    for (const TAbaMenu& aba : abasMenu()) {
        auto* pagina = new QWidget(FPaginas);
        auto* linha = new QHBoxLayout(pagina);
        linha->setContentsMargins(4, 2, 4, 2);
        // The stretch has to stay last in the row. Groups are inserted in front of it, which packs
        // them to the left.
        linha->addStretch(1);
        const int indicePagina = FPaginas->addWidget(pagina);
        paginas.insert(aba.legenda, pagina);
        // A hidden tab still gets a page, so its commands have a place to go, but no entry in the
        // tab bar. FIndiceAbaVisivel maps a tab's position to its page: with pages 0, 1 and 2 and
        // the second one hidden, it holds 0 and 2.
        if (aba.visivel) {
            FAbas->addTab(aba.legenda);
            FIndiceAbaVisivel << indicePagina;
        }
    }
    int grupoAcessoRapido = 0;
    for (const TComandoMenu& comando : comandosMenu()) {
        // Created before the place is looked at, so acao() also finds the commands of hidden tabs.
        QAction* acao = criarAcao(comando);
        switch (comando.local) {
        case TLocalComando::AcessoRapido:
            // A separator goes in where the group number changes from one row to the next; 0 means
            // that nothing has been added yet. Groups 1, 1, 2 give one separator, before the third
            // button.
            if (grupoAcessoRapido != 0 && comando.grupo != grupoAcessoRapido)
                FAcessoRapido->addSeparator();
            grupoAcessoRapido = comando.grupo;
            FAcessoRapido->addAction(acao);
            // Inside the switch, continue moves on to the next row of the loop, so only rows of a
            // tab reach the group code below.
            continue;
        case TLocalComando::MenuAplicacao:
            FMenuAplicacao->addAction(acao);
            continue;
        case TLocalComando::Aba:
            break;
        }
        const QString chaveGrupo = comando.aba + QLatin1Char('|') + QString::number(comando.grupo);
        QGridLayout* botoes = linhasGrupo.value(chaveGrupo);
        if (!botoes) {
            // The row's tab caption must be one of those in abasMenu(): the page is used below
            // without a test for null.
            QWidget* pagina = paginas.value(comando.aba);
            auto* grupo = new QFrame(pagina);
            grupo->setFrameShape(QFrame::StyledPanel);
            // The row that opens a group lends its component name to the frame as well, and
            // FGrupos finds the group by it. A name given only on a later row of the group names
            // that row's action but not the frame.
            if (!comando.nome.isEmpty())
                grupo->setObjectName(comando.nome);
            auto* corpo = new QVBoxLayout(grupo);
            corpo->setContentsMargins(4, 2, 4, 2);
            botoes = new QGridLayout();
            botoes->setSpacing(0);
            // The grid joins the frame's layout before any button exists, so that
            // botoes->parentWidget() returns the frame, which then owns the buttons.
            corpo->addLayout(botoes);
            auto* legenda = new QLabel(comando.legendaGrupo, grupo);
            legenda->setAlignment(Qt::AlignHCenter);
            corpo->addWidget(legenda);
            auto* linhaPagina = static_cast<QHBoxLayout*>(pagina->layout());
            // With two groups already in the row, count() is 3 with the stretch, and the new group
            // goes in at index 2, just before it.
            linhaPagina->insertWidget(linhaPagina->count() - 1, grupo);
            linhasGrupo.insert(chaveGrupo, botoes);
            if (!comando.nome.isEmpty())
                FGrupos.insert(comando.nome, grupo);
        }
        if (!comando.submenu.isEmpty()) {
            const QString chaveSub = chaveGrupo + QLatin1Char('|') + comando.submenu;
            QMenu* menu = submenus.value(chaveSub);
            if (!menu) {
                auto* botao = new QToolButton(botoes->parentWidget());
                botao->setText(comando.submenu);
                botao->setPopupMode(QToolButton::InstantPopup);
                botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
                menu = new QMenu(botao);
                menu->setObjectName(comando.submenu);
                botao->setMenu(menu);
                // Opening the drop-down enables its items.
                connect(menu, &QMenu::aboutToShow, menu, [menu] {
                    for (QAction* item : menu->actions())
                        item->setEnabled(true);
                });
                pPosicionarBotao(botoes, botao);
                submenus.insert(chaveSub, menu);
            }
            menu->addAction(acao);
            continue;
        }
        auto* botao = new QToolButton(botoes->parentWidget());
        botao->setDefaultAction(acao);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botao->setAutoRaise(true);
        pPosicionarBotao(botoes, botao);
    }

    // "Minimizar Tudo": an action that no group shows.
    auto* minimizar = new QAction(QStringLiteral("Minimizar Tudo"), this);
    minimizar->setObjectName(QStringLiteral("Minimizar"));
    connect(minimizar, &QAction::triggered, this, [this] {
        const QList<QMdiSubWindow*> janelas = FMdi->subWindowList(QMdiArea::CreationOrder);
        // Walks from the newest window to the oldest.
        for (auto it = janelas.crbegin(); it != janelas.crend(); ++it)
            (*it)->showMinimized();
    });
    // pExecutarComando triggers this key for TAcaoMenu::Minimizar. It is inserted after the
    // table's actions, so it takes the place of a row with the same name or caption; otherwise
    // that command would trigger itself.
    FAcoes.insert(minimizar->objectName(), minimizar);

    // This signal comes before the bar changes its current tab, so currentIndex() is still the
    // previous one. A click on the open tab therefore collapses the bar, while a click on another
    // tab, or on a collapsed bar, opens it. An index of -1 means that the click hit no tab.
    connect(FAbas, &QTabBar::tabBarClicked, this, [this](int indice) {
        if (indice < 0)
            return;
        if (!FRecolhido && FAbas->currentIndex() == indice)
            pRecolherMenu();
        else
            pExpandirMenu(indice);
    });
    // Also runs when the tab is changed from code, as pExpandirMenu does. The range test keeps out
    // the -1 sent when there is no current tab.
    connect(FAbas, &QTabBar::currentChanged, this, [this](int indice) {
        if (indice >= 0 && indice < FIndiceAbaVisivel.size())
            FPaginas->setCurrentIndex(FIndiceAbaVisivel.at(indice));
    });
    // The first tab became current while the tabs were being added, before the signal above was
    // connected, so its page is chosen by hand this once.
    FPaginas->setCurrentIndex(FIndiceAbaVisivel.value(0));

    // The test-environment group shows only when test rows wait (FormShow).
    if (QWidget* grupo = FGrupos.value(QString::fromLatin1(NomeGrupoHomologacao)))
        grupo->setVisible(false);

    pDefinirEsquemaCor(FEsquemaCor);
    setMenuWidget(FMenu);
}

void TmdiMenu::montarBarraStatus()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("dxStaMenu"));
    barra->setSizeGripEnabled(true);
    for (const TPainelDesenho& desenho : PaineisStatus) {
        const QString texto = QString::fromUtf8(desenho.texto);
        QLabel* rotulo = desenho.bReduzivel ? new TPainelReduzivel(texto, barra) : new QLabel(texto, barra);
        // The number is the panel's position before it is appended, so the names run from Painel0
        // to Painel6 and match the nPainel that definirPainel and painel take.
        rotulo->setObjectName(QStringLiteral("Painel%1").arg(FPaineis.size()));
        rotulo->setFrameShape(QFrame::StyledPanel);
        // definirPainel reads this property later to tell the two kinds of panel apart.
        rotulo->setProperty("reduzivel", desenho.bReduzivel);
        // The design width: the most the reducible panel takes, the least the others do.
        if (desenho.bReduzivel)
            rotulo->setMaximumWidth(desenho.largura);
        else if (desenho.largura > 0)
            rotulo->setMinimumWidth(desenho.largura);
        // Only the reducible panel has a stretch factor, so spare width goes to it, up to its
        // maximum.
        barra->addWidget(rotulo, desenho.bReduzivel ? 1 : 0);
        FPaineis << rotulo;
    }
}

QStringList TmdiMenu::esquemasCor()
{
    QStringList nomes;
    for (const TEsquemaCor& esquema : EsquemasCor)
        nomes << QString::fromLatin1(esquema.nome);
    return nomes;
}

void TmdiMenu::pDefinirEsquemaCor(const QString& cEsquema)
{
    // An empty name becomes "Blue"; an unknown one is stored as given and drawn with the default
    // style. Before the bar exists only the name is kept, and montarMenu applies it at its end.
    FEsquemaCor = cEsquema.isEmpty() ? QStringLiteral("Blue") : cEsquema;
    if (FMenu)
        FMenu->setStyleSheet(estiloEsquema(FEsquemaCor));
}

bool TmdiMenu::menuRecolhido() const
{
    return FRecolhido;
}

void TmdiMenu::pRecolherMenu()
{
    // Only the pages are hidden: the tabs, the application button and the quick-access bar stay in
    // reach. The tab click handler reads the flag to decide between opening and closing.
    FRecolhido = true;
    FPaginas->setVisible(false);
}

void TmdiMenu::pExpandirMenu(int nAba)
{
    FRecolhido = false;
    // An index out of range leaves the current tab alone and just shows the pages again. A valid
    // one swaps the page through currentChanged before the pages become visible.
    if (nAba >= 0 && nAba < FAbas->count())
        FAbas->setCurrentIndex(nAba);
    FPaginas->setVisible(true);
}

QAction* TmdiMenu::acao(const QString& cNomeOuLegenda) const
{
    // Null when the text is neither a registered name nor a registered caption.
    return FAcoes.value(cNomeOuLegenda);
}

void TmdiMenu::pHabilitarCompetenciaEmpresa(bool bHabilitar)
{
    if (QAction* comando = acao(QString::fromLatin1(NomeComandoCompetencia)))
        comando->setEnabled(bHabilitar);
}

// ---------------------------------------------------------------------------
// Start-up, show, close

bool TmdiMenu::FormCreate()
{
    // Has to be set before the log configuration, whose folder is built from it.
    StrCaminhoExe = plat::Paths::baseFolder();
    StrDataVazia = emptyDateText();
    StrSistema = QStringLiteral("FP");
    rSistemaLog configuracao;
    configuracao.Registrar = true;
    configuracao.ExibirAlerta = false;
    configuracao.SalvarArquivo = true;
    configuracao.CaminhoParaSalvarLog = StrCaminhoExe + QString::fromLatin1(plat::folders::InternalLog) + QLatin1Char('/');
    configuracao.NomeDoArquivo = QString::fromLatin1(logfiles::PushNotification);
    configuracao.CabecalhoDosLogs = QString::fromLatin1(logfiles::CabecalhoConexaoBanco);
    FLogConexao = std::make_unique<TSistemaDeLogInterno>(configuracao);

    // The login can end the application instead of leaving a user, so the flag is read before any
    // session data is used. In that case, and when nobody is logged in afterwards, the method
    // returns false.
    TFrmAbertura::Abertura(false);
    if (aplicacaoTerminada())
        return false;
    // The filter belongs to the logged-in user, so it can only be read after the login.
    if (!StrUsuarioLogado.isEmpty())
        StrFiltroEmpresas = fFiltroEmpresasUsuario();
    FGuardaFechamento = false;
    if (QAction* analisador = acao(QStringLiteral("dxBtnAnalisadorRapido")))
        analisador->setVisible(true);
    return !StrUsuarioLogado.isEmpty();
}

void TmdiMenu::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, but the work in FormShow must be
    // done only once.
    if (!FMostrada) {
        FMostrada = true;
        FormShow();
    }
}

void TmdiMenu::FormShow()
{
    pRecolherMenu();
    pAtualizarGrupoHomologacao();
    // The check waits for the event loop, so it does not hold up the window's first appearance.
    FTimerVerificar->start();
}

void TmdiMenu::pAtualizarGrupoHomologacao()
{
    // Without the group or without a logged-in user, the visibility stays as it is and no data is
    // queried.
    QWidget* grupo = FGrupos.value(QString::fromLatin1(NomeGrupoHomologacao));
    if (!grupo || StrUsuarioLogado.isEmpty())
        return;
    // A std::logic_error leaves this false, which hides the group; other exceptions pass on to the
    // caller.
    bool haDados = false;
    try {
        haDados = fHaDadosHomologacao();
    } catch (const std::logic_error&) {
        // The export subsystem is not in this build: there are no test rows to clean.
    }
    grupo->setVisible(haDados);
}

void TmdiMenu::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Runs at each paint of the window, so it must stay cheap, and it must not request a new paint
    // every time or the two would chase each other.
    pDefinirTituloAplicacao();
}

void TmdiMenu::closeEvent(QCloseEvent* event)
{
    // After a double click on the bar or its tabs, the next close request is refused. The guard is
    // cleared in doing so, and the following request goes through.
    if (FGuardaFechamento) {
        FGuardaFechamento = false;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TmdiMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Sets the guard that closeEvent uses up. The double click itself is still passed on below.
    if ((watched == FAbas || watched == FMenu) && event->type() == QEvent::MouseButtonDblClick)
        FGuardaFechamento = true;
    // The hints of the screens' fields stay in the screens' own status bars:
    // the session's panels are never covered by them.
    if (watched == FMdi && event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Session caption and status bar

void TmdiMenu::definirTitulo(const QString& cTitulo)
{
    setWindowTitle(cTitulo);
}

QString TmdiMenu::titulo() const
{
    return windowTitle();
}

void TmdiMenu::definirPainel(int nPainel, const QString& cTexto, int nMargem)
{
    // A panel number out of range is ignored.
    QLabel* rotulo = rotuloPainel(nPainel);
    if (!rotulo)
        return;
    rotulo->setText(cTexto);
    const int largura = rotulo->fontMetrics().horizontalAdvance(cTexto);
    if (rotulo->property("reduzivel").toBool()) {
        // As wide as its text when there is room; elided, the whole text in its hint, when not.
        rotulo->setToolTip(cTexto.trimmed());
        // A margin below 12, negative ones included, counts as 12: a text 300 pixels wide gives a
        // maximum of 312.
        rotulo->setMaximumWidth(largura + std::max(nMargem, 12));
        return;
    }
    // With a margin of 0 or more the width is fixed at text plus margin. With a negative one the
    // panel can only grow: at a minimum of 148, a text of 150 raises it to 162, while a text of
    // 100 leaves it at 148.
    if (nMargem >= 0)
        rotulo->setFixedWidth(largura + nMargem);
    else if (rotulo->minimumWidth() < largura + 12)
        rotulo->setMinimumWidth(largura + 12);
}

QString TmdiMenu::painel(int nPainel) const
{
    QLabel* rotulo = rotuloPainel(nPainel);
    return rotulo ? rotulo->text() : QString();
}

QLabel* TmdiMenu::rotuloPainel(int nPainel) const
{
    return nPainel >= 0 && nPainel < FPaineis.size() ? FPaineis.at(nPainel) : nullptr;
}

// ---------------------------------------------------------------------------
// Screens

QList<QWidget*> TmdiMenu::formularios() const
{
    QList<QWidget*> lista;
    // The QPointer of a deleted screen is null, so the list returned holds live screens only.
    for (const QPointer<QWidget>& form : FFormularios)
        if (form)
            lista << form.data();
    return lista;
}

bool TmdiMenu::possuiFormularios() const
{
    return !formularios().isEmpty();
}

void TmdiMenu::pRegistrarFormulario(QWidget* form)
{
    // Drops the entries of screens that are gone, which keeps the list from growing with each
    // screen opened during a session.
    FFormularios.removeAll(QPointer<QWidget>());
    FFormularios << QPointer<QWidget>(form);
}

QWidget* TmdiMenu::pCriarTela(const QString& cClasse, const QString& cLegenda)
{
    // Null tells the caller that there is no screen, for one of two reasons: the class is not
    // registered, which the user is told, or the screen gave up with EAbortSilencioso, which stays
    // silent. Other exceptions go on to the caller.
    const TFabricaTela fabrica = TRegistroTelas::fabrica(cClasse);
    if (!fabrica) {
        plat::messages().information(fMensagemTelaIndisponivel(cLegenda.isEmpty() ? cClasse : cLegenda));
        return nullptr;
    }
    try {
        return fabrica(this);
    } catch (const EAbortSilencioso&) {
        return nullptr;
    }
}

QWidget* TmdiMenu::pAbrirTela(const QString& cClasse, const QString& cLegenda)
{
    // A screen is opened only once. It is looked for by object name, ignoring case, and a match is
    // brought forward instead of a second one being created.
    const QString nome = TRegistroTelas::nomeFormulario(cClasse);
    QWidget* achado = nullptr;
    for (QWidget* form : formularios())
        if (form->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            achado = form;
    if (achado) {
        // A screen in the MDI area has its subwindow as parent; one opened by pAbrirTelaModal is a
        // window of its own and is raised directly.
        auto* janela = qobject_cast<QMdiSubWindow*>(achado->parentWidget());
        achado->show();
        if (janela) {
            janela->showNormal();
            FMdi->setActiveSubWindow(janela);
        } else {
            achado->showNormal();
            achado->raise();
        }
        pRecolherMenu();
        return achado;
    }

    QWidget* form = pCriarTela(cClasse, cLegenda);
    if (!form)
        return nullptr;
    // A factory has to deliver its form hidden and outside any subwindow. One that breaks this is
    // deleted before the throw, since it is not yet registered or placed anywhere.
    if (!form->isHidden() || qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        delete form;
        throw EFormularioInvalido();
    }
    // A form without a name gets the one that the search above compares, so the next call finds
    // it.
    if (form->objectName().isEmpty())
        form->setObjectName(nome);
    pRegistrarFormulario(form);
    QMdiSubWindow* janela = FMdi->addSubWindow(form);
    // Closing the subwindow deletes it, and the form goes with it as its child. The connection
    // below covers the opposite case, a form that is deleted by itself and would leave an empty
    // frame behind.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->setWindowIcon(windowIcon());
    // Guarded, because when the subwindow goes first the form's destroyed signal arrives while the
    // subwindow is itself being torn down.
    QPointer<QMdiSubWindow> janelaGuardada(janela);
    connect(form, &QObject::destroyed, this, [janelaGuardada] {
        if (janelaGuardada)
            janelaGuardada->deleteLater();
    });
    janela->move(0, 0);
    form->show();
    // At the size its content asks for, within the window's work area (a
    // screen taller than that scrolls its fields).
    janela->resize(janela->sizeHint().boundedTo(FMdi->viewport()->size()).expandedTo(janela->minimumSizeHint()));
    janela->show();
    pRecolherMenu();
    return form;
}

bool TmdiMenu::pAbrirTelaModal(const QString& cClasse, bool bModal, const QString& cLegenda)
{
    if (!bModal)
        return pAbrirTela(cClasse, cLegenda) != nullptr;
    // The call blocks further down until the screen closes, so the bar is collapsed beforehand.
    pRecolherMenu();
    QWidget* form = pCriarTela(cClasse, cLegenda);
    if (!form)
        return false;
    pRegistrarFormulario(form);
    // Turns the form into a top-level dialog with a title and a close button, but none to minimise
    // or maximise.
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint);
    form->setAttribute(Qt::WA_DeleteOnClose);
    pAjustarJanelaATela(form, true);
    // The form may be deleted while its loop runs, so only a guarded pointer can be tested
    // afterwards.
    QPointer<QWidget> guardado(form);
    if (auto* dialogo = qobject_cast<QDialog*>(form)) {
        dialogo->exec();
    } else {
        form->setWindowModality(Qt::ApplicationModal);
        // A form that is no QDialog has no exec(), so a local loop waits for its destruction,
        // which WA_DeleteOnClose brings about on closing. Merely hiding such a form would not end
        // the loop.
        QEventLoop laco;
        connect(form, &QObject::destroyed, &laco, &QEventLoop::quit);
        form->show();
        laco.exec();
    }
    // Covers a form that was hidden without being destroyed.
    if (guardado && !guardado->isVisible())
        guardado->deleteLater();
    // True means that the screen was opened, not that the user accepted anything in it.
    return true;
}

// ---------------------------------------------------------------------------
// Commands

void TmdiMenu::pExecutarComando(const TComandoMenu& comando)
{
    // The outer try turns a std::exception from any command into a message, so it does not travel
    // through Qt's signal code. The collapse at the end runs in either case.
    try {
        switch (comando.acao) {
        case TAcaoMenu::AbrirTela:
            pAbrirTela(comando.tela, comando.legenda);
            break;
        case TAcaoMenu::AbrirTelaModal:
            pAbrirTelaModal(comando.tela, true, comando.legenda);
            break;
        case TAcaoMenu::ExportacaoXml:
            // The rows are added first, so that they are there when the screen opens. The result
            // is not looked at: the screen opens even if nothing could be added.
            if (fAdicionarDadosTodosEventos())
                pAdicionarDadosExportacao();
            pAbrirTelaModal(comando.tela, true, comando.legenda);
            // The modal call returns after the screen has closed, so this check sees what the user
            // did there. It runs once the command is over.
            FTimerVerificar->start();
            break;
        case TAcaoMenu::AdicionarDados:
            // The success message needs both the confirmation and a true result; a refusal ends
            // the command without a message.
            if (plat::messages().confirm(QStringLiteral("Deseja realmente adicionar dados na tabela de exportação?"),
                                         QStringLiteral("Confirmação"))
                && pAdicionarDadosExportacao())
                plat::messages().information(QStringLiteral("Os dados foram adicionados com sucesso !"));
            break;
        case TAcaoMenu::Analisador:
            pAnalisador(comando);
            break;
        case TAcaoMenu::LimparHomologacao:
            // Caught here to show the "unavailable" text with the command's caption; the outer
            // handler would show the exception's own text.
            try {
                pLimparDadosHomologacao();
            } catch (const std::logic_error&) {
                plat::messages().information(fMensagemTelaIndisponivel(comando.legenda));
            }
            break;
        case TAcaoMenu::Logout:
            pLogout();
            break;
        case TAcaoMenu::Sair:
            pTerminarAplicacao();
            break;
        case TAcaoMenu::Cascata:
            FMdi->cascadeSubWindows();
            break;
        case TAcaoMenu::Horizontal:
            pOrganizarLado(true);
            break;
        case TAcaoMenu::Vertical:
            pOrganizarLado(false);
            break;
        case TAcaoMenu::Organizar:
            pOrganizarIcones();
            break;
        case TAcaoMenu::RestaurarTudo:
            for (QMdiSubWindow* janela : FMdi->subWindowList())
                janela->showNormal();
            break;
        case TAcaoMenu::FecharTudo:
            FMdi->closeAllSubWindows();
            break;
        case TAcaoMenu::Minimizar:
            acao(QStringLiteral("Minimizar"))->trigger();
            break;
        case TAcaoMenu::PainelControle:
            pAbrirTelaModal(comando.tela, true, comando.legenda);
            // Called directly and not through the timer, so the two control buttons are up to date
            // as soon as the panel closes.
            pVerificarDadosExportacao();
            break;
        case TAcaoMenu::ParametrosComAtualizacao:
            pAbrirTelaModal(comando.tela, true, comando.legenda);
            pAtualizarGrupoHomologacao();
            break;
        case TAcaoMenu::Parametros:
            pAbrirTelaModal(comando.tela, true, comando.legenda);
            break;
        case TAcaoMenu::CompetenciaEmpresa:
            pAbrirTelaModal(comando.tela, true, comando.legenda);
            FTimerVerificar->start();
            break;
        case TAcaoMenu::Ajuda:
            pAjuda();
            break;
        }
    } catch (const std::exception& erro) {
        plat::messages().error(QString::fromUtf8(erro.what()));
    }
    // Commands from the quick-access bar and the application menu leave the bar to the methods
    // they call.
    if (comando.local == TLocalComando::Aba)
        pRecolherMenu();
}

void TmdiMenu::pAnalisador(const TComandoMenu& comando)
{
    // Tested first, so that a lengthy data update is not run for a screen that cannot open.
    if (!TRegistroTelas::registrada(comando.tela)) {
        plat::messages().information(fMensagemTelaIndisponivel(comando.legenda));
        return;
    }
    // Keeps the user from starting another command during the update. Both ways out, the normal
    // one and the catch, must enable the window again.
    setEnabled(false);
    try {
        const TServicosMenu& servicos = servicosMenu();
        if (fAnalisarAtualizandoDados() && servicos.pAtualizarAnalisador)
            servicos.pAtualizarAnalisador(StrFiltroEmpresas, this);
        pAbrirTelaModal(comando.tela, true, comando.legenda);
    } catch (...) {
        setEnabled(true);
        // An exception during the update can leave the progress window open, so it is closed
        // before the exception goes on to pExecutarComando.
        TFrmProgressDev::Encerrar();
        throw;
    }
    setEnabled(true);
}

void TmdiMenu::pAjuda()
{
    const QString endereco = plat::Settings::read(QStringLiteral("QzAjuda")).trimmed();
    if (endereco.isEmpty()) {
        plat::messages().information(fMensagemTelaIndisponivel(QStringLiteral("Ajuda")));
        return;
    }
    QUrl url(endereco);
    // The help page is added to the configured path, so "/app" becomes "/app/Help". A query
    // already in the setting is replaced.
    url.setPath(url.path() + QStringLiteral("/Help"));
    url.setQuery(QStringLiteral("sistema=7"));
    QDesktopServices::openUrl(url);
}

bool TmdiMenu::pAdicionarDadosExportacao()
{
    // The work belongs to a registered service. Without it the user is told and the result is
    // false, which also holds back the success message of the AdicionarDados command.
    const auto& adicionar = servicosMenu().pAddDadoTab;
    if (!adicionar) {
        plat::messages().information(fMensagemTelaIndisponivel(QStringLiteral("Adicionar Dados")));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor closes the progress window and restores the cursor even when a table fails
    // with an exception. Tables handled before the failure are not undone here.
    struct Restaurar {
        ~Restaurar()
        {
            TFrmProgressDev::Encerrar();
            QApplication::restoreOverrideCursor();
        }
    } restaurar;
    TFrmProgressDev::Executar(QStringLiteral("Adicionando dados..."), this);
    // One step per table, matching the single increment in each turn of the loop.
    TFrmProgressDev::IniciarProgresso(static_cast<int>(tabelasAdicionarDados().size()));
    for (int tabela : tabelasAdicionarDados()) {
        adicionar(tabela, 0);
        TFrmProgressDev::IncrementarProgresso();
    }
    return true;
}

void TmdiMenu::pVerificarDadosExportacao()
{
    const auto& verificar = servicosMenu().fVerificarSeContemDadosParaExportar;
    // Without a registered service the answer counts as "nothing to export", and the OK button
    // shows.
    const bool contem = verificar ? verificar() : false;
    pExibirBotaoPainel(!contem);
}

void TmdiMenu::pExibirBotaoPainel(bool bSemDados)
{
    // The two buttons take turns: one is visible exactly when the other is not.
    if (QAction* ok = acao(QString::fromLatin1(NomeBotaoControleOk)))
        ok->setVisible(bSemDados);
    if (QAction* atencao = acao(QString::fromLatin1(NomeBotaoControleAtencao)))
        atencao->setVisible(!bSemDados);
}

namespace {

// A timer's work: nothing may leave it into the event loop. Errors are shown.
template <class Trabalho>
void pExecutarNoTimer(Trabalho trabalho)
{
    try {
        trabalho();
    } catch (const std::exception& erro) {
        plat::messages().error(QString::fromUtf8(erro.what()));
    } catch (...) {
        plat::messages().error(QStringLiteral("Erro inesperado ao verificar os dados para exportar."));
    }
}

}  // namespace

void TmdiMenu::pTimerVerificar()
{
    // Stopped before the work, which makes the repeating timer a one-shot. Otherwise it could fire
    // again every millisecond, even while an error message is open and running its own event loop.
    FTimerVerificar->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pExecutarNoTimer([this] { pVerificarDadosExportacao(); });
    // Always reached, because pExecutarNoTimer lets no exception out.
    QApplication::restoreOverrideCursor();
}

void TmdiMenu::pTimerContinuo()
{
    // Same check as the single one, but without the wait cursor, as it comes up while the user is
    // working.
    pExecutarNoTimer([this] { pVerificarDadosExportacao(); });
}

void TmdiMenu::pAlterarEmLote(QWidget* editor)
{
    const auto& alterar = servicosMenu().fAlterarEmLote;
    if (!alterar) {
        plat::messages().information(fMensagemTelaIndisponivel(QStringLiteral("Alterar em lote")));
        return;
    }
    // For an editor inside the MDI area, window() is the main window. The nearest QDialog above
    // the editor is therefore preferred, because the question below names the screen by its title.
    QWidget* tela = editor ? editor->window() : nullptr;
    for (QWidget* w = editor; w; w = w->parentWidget())
        if (qobject_cast<QDialog*>(w)) {
            tela = w;
            break;
        }
    // The title goes in lower case into the question: "Rubricas" ends it with "para todas as
    // rubricas ?". Without an editor the text is empty.
    const QString legenda = tela ? tela->windowTitle().toLower() : QString();
    if (!plat::messages().confirm(
            QStringLiteral("Deseja realmente alterar o valor desse campo para todas as ") + legenda + QStringLiteral(" ?"),
            QStringLiteral("Confirmação")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool alterado = false;
    // The cursor is restored on both paths before any message appears, since a message box under
    // the wait cursor would look blocked.
    try {
        alterado = alterar(editor);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (alterado)
        plat::messages().information(QStringLiteral("Campo alterado com sucesso !"));
    else
        plat::messages().warning(QStringLiteral("Erro ao alterar!"));
}

void TmdiMenu::pNotificar(const QString& cMensagem)
{
    // The message covers the session panels for 10000 ms, ten seconds; then the status bar shows
    // them again.
    statusBar()->showMessage(QStringLiteral("Notificação e-Social: ") + cMensagem, 10000);
}

void TmdiMenu::pLogout()
{
    // Switched off before the test below, so it stays off even when open screens prevent the
    // logout.
    TFrmAbertura::BolPermitirAutoLogin = false;
    if (!possuiFormularios()) {
        TFrmAbertura::Abertura(true);
        return;
    }
    plat::messages().warning(QStringLiteral("Feche todos os formulários antes de executar esta operação !"));
}

void TmdiMenu::pOrganizarLado(bool bHorizontal)
{
    QList<QMdiSubWindow*> janelas;
    for (QMdiSubWindow* janela : FMdi->subWindowList())
        if (!janela->isMinimized() && janela->isVisible())
            janelas << janela;
    // Also protects the divisions below, where n must not be 0.
    if (janelas.isEmpty())
        return;
    const QRect area = FMdi->viewport()->rect();
    const int n = static_cast<int>(janelas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* janela = janelas.at(i);
        // A maximised window has to be restored first, or it would not take the geometry given to
        // it.
        janela->showNormal();
        if (bHorizontal) {
            // Integer division: an area 700 high with three windows gives 233 each, at 0, 233 and
            // 466, and one pixel stays free at the bottom.
            const int altura = area.height() / n;
            janela->setGeometry(0, i * altura, area.width(), altura);
        } else {
            const int largura = area.width() / n;
            janela->setGeometry(i * largura, 0, largura, area.height());
        }
    }
}

void TmdiMenu::pOrganizarIcones()
{
    // Minimised windows are lined up along the bottom edge in order of creation, each starting
    // where the previous one ends: with two of width 160 before it, the third stands at x = 320.
    // Other windows are not moved.
    int x = 0;
    const int base = FMdi->viewport()->height();
    for (QMdiSubWindow* janela : FMdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!janela->isMinimized())
            continue;
        janela->move(x, base - janela->height());
        x += janela->width();
    }
}
