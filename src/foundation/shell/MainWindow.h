#pragma once
// The main window: an MDI frame with a tabbed command bar holding every
// command of the system (CommandTable.h), a quick-access bar, the application
// button's menu and a status bar with the session's panels. It opens the
// screens of every subsystem (ScreenRegistry.h), keeps the control-panel
// button up to date with two timers and runs the login at start-up and after
// a logout.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "foundation/login/SessionWindow.h"
#include "foundation/shell/CommandTable.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class TSistemaDeLogInterno;

// A screen came out of its factory shown or already placed in the MDI area.
class EFormularioInvalido : public std::runtime_error {
public:
    EFormularioInvalido();
};

class TmdiMenu : public QMainWindow, public IJanelaSessao {
public:
    explicit TmdiMenu(QWidget* parent = nullptr);
    ~TmdiMenu() override;

    // Start-up: session variables, connection log, login; false when the
    // first login was abandoned (the program ends).
    bool FormCreate();

    // Opens the screen of a class as an MDI child, or brings the open one
    // (same form name, without regard to case) forward in the normal state.
    // Returns the screen, or nullptr when the screen is not available or its
    // creation was refused. Throws EFormularioInvalido.
    QWidget* pAbrirTela(const QString& cClasse, const QString& cLegenda = QString());
    // bModal: creates the screen anew and shows it modally (returns when it
    // closes); otherwise as pAbrirTela. Returns false when there was no screen.
    bool pAbrirTelaModal(const QString& cClasse, bool bModal = true, const QString& cLegenda = QString());

    // Adds the pending rows of every event; false when not available.
    bool pAdicionarDadosExportacao();
    void pVerificarDadosExportacao();
    // bSemDados: no rows wait; the normal button shows, else the attention button.
    void pExibirBotaoPainel(bool bSemDados);
    // Batch change of the field behind the editor that opened the popup menu.
    void pAlterarEmLote(QWidget* editor);
    void pNotificar(const QString& cMensagem);
    // Logout: with no screen open, runs the login again; else warns.
    void pLogout();
    // Shows the "Exclusão da Homologação" group only when test rows wait.
    void pAtualizarGrupoHomologacao();

    // Runs a command of the table.
    void pExecutarComando(const TComandoMenu& comando);
    // The command (action) of a caption / component name, for callers and tests.
    QAction* acao(const QString& cNomeOuLegenda) const;
    void pHabilitarCompetenciaEmpresa(bool bHabilitar);

    // The forms that the window owns (open screens).
    QList<QWidget*> formularios() const;
    bool possuiFormularios() const;
    QMdiArea* areaMdi() const { return FMdi; }
    QMenu* PopAlteracaoEmLote() const { return FPopAlteracaoEmLote; }
    QTimer* TimerVerificarDadosExportacao() const { return FTimerVerificar; }
    QTimer* TimerVerificarDadosExportacaoAtualizacaoContinua() const { return FTimerContinuo; }
    bool menuRecolhido() const;
    void pRecolherMenu();
    void pExpandirMenu(int nAba);
    QString esquemaCor() const { return FEsquemaCor; }
    void pDefinirEsquemaCor(const QString& cEsquema);
    // The colour schemes' names, as the scheme dialog lists them.
    static QStringList esquemasCor();

    // IJanelaSessao
    void definirTitulo(const QString& cTitulo) override;
    QString titulo() const override;
    void definirPainel(int nPainel, const QString& cTexto, int nMargem) override;
    QString painel(int nPainel) const override;
    QLabel* rotuloPainel(int nPainel) const;

    // Close guard (a double click on the command bar refuses the next close once).
    bool guardaFechamento() const { return FGuardaFechamento; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarMenu();
    void montarBarraStatus();
    QAction* criarAcao(const TComandoMenu& comando);
    void FormShow();
    void pTimerVerificar();
    void pTimerContinuo();
    void pOrganizarLado(bool bHorizontal);
    void pOrganizarIcones();
    void pAnalisador(const TComandoMenu& comando);
    void pAjuda();
    QWidget* pCriarTela(const QString& cClasse, const QString& cLegenda);
    void pRegistrarFormulario(QWidget* form);

    QWidget* FMenu = nullptr;  // dxMenu
    QTabBar* FAbas = nullptr;
    QStackedWidget* FPaginas = nullptr;
    QToolBar* FAcessoRapido = nullptr;
    QToolButton* FBotaoAplicacao = nullptr;
    QMenu* FMenuAplicacao = nullptr;
    QMenu* FPopAlteracaoEmLote = nullptr;
    QMdiArea* FMdi = nullptr;
    QList<QLabel*> FPaineis;
    QTimer* FTimerVerificar = nullptr;
    QTimer* FTimerContinuo = nullptr;
    QHash<QString, QAction*> FAcoes;      // by component name and by caption
    QHash<QString, QWidget*> FGrupos;     // group widgets by component name
    QList<int> FIndiceAbaVisivel;         // page index of each tab of the bar
    QList<QPointer<QWidget>> FFormularios;
    std::unique_ptr<TSistemaDeLogInterno> FLogConexao;
    QString FEsquemaCor = QStringLiteral("Blue");
    bool FGuardaFechamento = false;
    bool FMostrada = false;
    bool FRecolhido = false;
};

// The process's main window (nullptr until created).
extern TmdiMenu* mdiMenu;

// Ends the program: leaves the event loop, or makes the start-up stop when
// the loop has not started yet.
void pTerminarAplicacao();
bool aplicacaoTerminada();
void pReiniciarTerminoAplicacao();  // tests
