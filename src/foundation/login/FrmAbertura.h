#pragma once
// The login dialog: local or remote database, folder, user and password. It
// is the only way into the program: run modally at start-up and after a
// logout. Its work is done by TServicoLogin; the dialog holds the fields,
// the wait panel and the auto-login timer.
#include <QDialog>
#include <QPointer>
#include <memory>

#include "foundation/login/LoginService.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TFrmAbertura : public QDialog {
public:
    // Runs the dialog modally; bMenu: opened after a logout. Returns when it
    // closes. A dialog closed without a login ends the program.
    static void Abertura(bool bMenu);

    // True at process start; the main window's logout clears it, so the
    // auto-login token works only at the first login of the process.
    static bool BolPermitirAutoLogin;
    // The first command-line argument (the auto-login token of a launcher).
    static void definirArgumentoAutoLogin(const QString& cArgumento);
    // A database named on the command line ("--database"): a path to
    // PALUM.GDB (or its folder), or "server:path". It takes the place of the
    // saved server and folder in the dialog.
    static void definirBancoLinhaComando(const QString& cBanco);
    // The dialog while it is open.
    static TFrmAbertura* instancia();

    explicit TFrmAbertura(bool bMenu, QWidget* parent = nullptr);
    ~TFrmAbertura() override;

    void gravarClick();    // "Logar"
    void cancelarClick();  // "Cancelar": closes without a login
    bool logado() const { return FLogado; }
    bool silencioso() const { return FSilencioso; }

    QComboBox* CmbServidor;
    QLineEdit* EdtServidor;
    QLineEdit* EdtCaminho;
    QLineEdit* EdtUsuario;
    QLineEdit* EdtSenha;
    QPushButton* BtnCancelar;
    QPushButton* BtnLogar;
    QLabel* PnlAguarde;
    QTimer* TimerAutoLogin;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pCarregarConfiguracoes();
    void pEscolherLocal(bool bRemoto, bool bFocar);
    void pFocar(TCampoLogin eCampo);
    TDadosLogin dadosDaTela() const;
    // The auto-login token's silent login of the saved user (the timer's).
    void pLoginAutomatico();

    bool FMenu;
    bool FSilencioso = false;
    bool FLogado = false;
    bool FFechado = false;
    QString FSysdba;     // saved administrator password (never shown)
    QString FImpressora;
    TDadosLogin FDados;  // what the successful login used
    std::unique_ptr<TServicoLogin> FServico;
};
