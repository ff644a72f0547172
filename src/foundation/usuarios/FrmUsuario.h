#pragma once
// The "Usuários" screen: a user changes his own password; a supervisor also
// changes other users' password and supervisor flag. Users are neither
// created nor deleted here. Passwords are typed in upper case (the login
// upper-cases what is typed) and stored in the payroll product's scrambled
// form, untrimmed; the stored password is never put on the screen.
#include <QString>

#include "foundation/forms/FormStyle.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TFrmUsuario : public TFormStyle {
public:
    explicit TFrmUsuario(QWidget* AOwner = nullptr);
    ~TFrmUsuario() override;

    QLineEdit* cxTxtUsuario;
    QLineEdit* cxTxtSenhaAtual;
    QLineEdit* cxTxtNovaSenha;
    QLineEdit* cxTxtConfirma;
    QCheckBox* cxChkSupervisor;
    QPushButton* dxBarConsultar;
    QPushButton* dxBarHelp;
    QPushButton* dxBarLbCancelar;
    QPushButton* dxBarLbGravar;
    QStatusBar* StbMensagem;

    void FormCreate();
    // Enter in the user field: validate and load the user.
    void cxTxtUsuarioKeyPress();
    // Enter in the confirmation field: save.
    void cxTxtConfirmaKeyPress();
    void dxBarConsultarClick();
    void dxBarLbGravarClick();
    void dxBarLbCancelarClick();
    void dxBarHelpClick();

    // Whether the logged user is a supervisor (read when the screen opens).
    bool fSupervisorLogado() const { return FSupervisorLogado; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pHabilitarCampos(bool b);
    void pLimparCampos();
    // Checks the user in the field; with bCarregar, loads him (flag, stored
    // password, logged-on flag) and enables the password fields.
    bool fValidarUsuarioTela(bool bCarregar);
    bool fExecutarUsuario();

    bool FSupervisorLogado = false;
    QString FSenhaArmazenada;  // scrambled; memory only
    bool FUsuarioLogado = false;
};
