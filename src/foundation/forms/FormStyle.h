#pragma once
// Base of the system's screens. A screen created normally (as an MDI child or
// on its own) gets the main window's icon, keeps the application title fixed
// while it paints, locks the main window's "Competência/Empresa" command while
// it is one of the registration screens that depend on the session's
// competence, and refuses to open when it needs one company and the session
// has none. A screen created for a modal dialog skips all of that.
#include <QDialog>
class QAbstractItemView;
#include <QString>
#include <exception>
#include <functional>

// Silent abort of a screen's creation: the user has been told why already.
class EAbortSilencioso : public std::exception {
public:
    const char* what() const noexcept override { return "criação da tela cancelada"; }
};

class TFormStyle : public QDialog {
public:
    enum class TCriacao {
        Normal,  // Create: icon, title on paint, competence lock, company check
        Modal,   // CreateModal: system menu only, normal style, centred; no checks
    };

    // cNome is the form's component name (the class name without its "T").
    // Throws EAbortSilencioso when the company check refuses the screen.
    TFormStyle(QWidget* AOwner, const QString& cNome, TCriacao eCriacao = TCriacao::Normal);
    ~TFormStyle() override;

    // The screen's own paint handler; it runs before the title is set again.
    std::function<void(QObject* Sender)> FOnPaint2;

    void pSetarTitleAplicacao(QObject* Sender);

    // Enables the main window's "Competência/Empresa" command (bBloquear true)
    // or disables it (false) when fTela is one of the registration screens
    // that lock it. The command stays disabled while any such screen lives.
    static void pTelaCompe(QWidget* fTela, bool bBloquear);
    // Refuses (warning and EAbortSilencioso) a company-bound screen when the
    // session does not hold one single company.
    static void pVerEmpresaSetada(QWidget* fTela);

    // Screens that lock the competence command, and those that need a company.
    static const QStringList& telasQueBloqueiamCompetencia();
    static const QStringList& telasQueExigemEmpresa();
    // Number of locking screens alive now.
    static int telasBloqueandoCompetencia();

    TCriacao criacao() const { return FCriacao; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A screen shown as a window of its own opens inside the screen, whole.
    void showEvent(QShowEvent* event) override;

private:
    TCriacao FCriacao;
    bool FAjustada = false;
    bool FBloqueiaCompetencia = false;
};

// Sets the application's title ("KORVEN eSocial").
void pDefinirTituloAplicacao();

// Gives a grid the focus with its first row chosen when no row is (the lookup
// dialogs' search box hands the keyboard to the grid this way).
void pFocarGrade(QAbstractItemView* grade);

// A window at the size its content asks for (or the larger size it was given),
// no larger than the available area of its screen, and moved inside it
// (centred when bCentralizar).
void pAjustarJanelaATela(QWidget* janela, bool bCentralizar = false);
