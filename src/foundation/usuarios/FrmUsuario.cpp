/*
 * Drives a form with two states: either the user field is open and the rest locked, or a user is
 * loaded and the password fields, save and cancel are open instead. Enter in the user field or a
 * pick in the lookup calls fValidarUsuarioTela(true), which reads the row through the shared
 * Dm->IdsKorven and copies what saving needs. Saving repeats the check without loading, then
 * fExecutarUsuario() compares scrambled passwords and hands a TTabFpUser to TUsuarioDAO. Success
 * and cancelling both end in dxBarLbCancelarClick(), which restores the first state.
 */
#include "foundation/usuarios/FrmUsuario.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/forms/AjudaTela.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/PasswordScramble.h"
#include "foundation/usuarios/UsuarioDAO.h"
#include "platform/Messages.h"

namespace {

QLineEdit* criarCampo(QWidget* pai, const char* nome, const char* dica, int tamanho, bool senha)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setToolTip(QString::fromUtf8(dica));
    campo->setStatusTip(QString::fromUtf8(dica));
    campo->setMaxLength(tamanho);
    if (senha)
        campo->setEchoMode(QLineEdit::Password);
    // Everything typed here is upper case, as the login reads it.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        // textEdited fires for typing but not for setText(), so this does not call itself.
        // setText() moves the cursor to the end, which would misplace the next letter when typing
        // in the middle.
        const int pos = campo->cursorPosition();
        campo->setText(texto.toUpper());
        campo->setCursorPosition(pos);
    });
    return campo;
}

QPushButton* criarBotao(QWidget* pai, const char* nome, const char* legenda)
{
    auto* b = new QPushButton(QString::fromUtf8(legenda), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TFrmUsuario::TFrmUsuario(QWidget* AOwner) : TFormStyle(AOwner, QStringLiteral("FrmUsuario"))
{
    setWindowTitle(QStringLiteral("Usuários"));
    dxBarConsultar = criarBotao(this, "dxBarConsultar", "Consultar");
    dxBarHelp = criarBotao(this, "dxBarHelp", "Help");
    dxBarLbCancelar = criarBotao(this, "dxBarLbCancelar", "Cancelar");
    dxBarLbGravar = criarBotao(this, "dxBarLbGravar", "Gravar");
    // Qt's default tab order follows creation order, and eventFilter() moves on Enter with
    // focusNextChild(), so swapping these lines changes where Enter leads.
    cxTxtUsuario = criarCampo(this, "cxTxtUsuario", "Descrição do Usuário", 10, false);
    cxTxtSenhaAtual = criarCampo(this, "cxTxtSenhaAtual", "Senha atual do usuário.", 6, true);
    cxTxtNovaSenha = criarCampo(this, "cxTxtNovaSenha", "Nova senha do usuário.", 6, true);
    cxTxtConfirma = criarCampo(this, "cxTxtConfirma", "Confirmação da nova senha.", 6, true);
    cxChkSupervisor = new QCheckBox(QStringLiteral("Supervisor"), this);
    cxChkSupervisor->setObjectName(QStringLiteral("cxChkSupervisor"));
    StbMensagem = new QStatusBar(this);
    StbMensagem->setObjectName(QStringLiteral("StbMensagem"));
    StbMensagem->setSizeGripEnabled(false);

    auto* topo = new QHBoxLayout;
    topo->addWidget(dxBarConsultar);
    topo->addWidget(dxBarHelp);
    topo->addStretch(1);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Usuário:"), this), 0, 0);
    grade->addWidget(cxTxtUsuario, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Senha Atual:"), this), 1, 0);
    grade->addWidget(cxTxtSenhaAtual, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Nova Senha:"), this), 2, 0);
    grade->addWidget(cxTxtNovaSenha, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Confirmação:"), this), 3, 0);
    grade->addWidget(cxTxtConfirma, 3, 1);
    grade->addWidget(cxChkSupervisor, 4, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(dxBarLbCancelar);
    rodape->addWidget(dxBarLbGravar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(grade);
    layout->addLayout(rodape);
    layout->addWidget(StbMensagem);

    for (QLineEdit* c : {cxTxtUsuario, cxTxtSenhaAtual, cxTxtNovaSenha, cxTxtConfirma})
        c->installEventFilter(this);
    connect(dxBarConsultar, &QPushButton::clicked, this, [this] { dxBarConsultarClick(); });
    connect(dxBarHelp, &QPushButton::clicked, this, [this] { dxBarHelpClick(); });
    connect(dxBarLbCancelar, &QPushButton::clicked, this, [this] { dxBarLbCancelarClick(); });
    connect(dxBarLbGravar, &QPushButton::clicked, this, [this] { dxBarLbGravarClick(); });

    FormCreate();
}

TFrmUsuario::~TFrmUsuario() = default;

void TFrmUsuario::FormCreate()
{
    pLimparCampos();
    // With false the checkbox is locked whatever FSupervisorLogado holds, so this can run before
    // that flag is read below.
    pHabilitarCampos(false);
    cxTxtUsuario->setText(StrUsuarioLogado);
    FSupervisorLogado = fAbrirProcedure(QStringLiteral("SpFpUser_Uni"), {StrUsuarioLogado})
                        && Dm->IdsKorven.field(QStringLiteral("Acess_User")).asString().trimmed()
                               == QLatin1String("S");
}

// Leaves the user field alone, so the name stays visible after a save or cancel and can be loaded
// again with Enter.
void TFrmUsuario::pLimparCampos()
{
    cxTxtSenhaAtual->clear();
    cxTxtNovaSenha->clear();
    cxTxtConfirma->clear();
    cxChkSupervisor->setChecked(false);
    FSenhaArmazenada.clear();
    FUsuarioLogado = false;
}

// b is true while a user is loaded. The user field is locked then, so the name that was checked is
// the name that gets saved.
void TFrmUsuario::pHabilitarCampos(bool b)
{
    cxTxtUsuario->setEnabled(!b);
    for (QWidget* w : std::initializer_list<QWidget*>{cxTxtSenhaAtual, cxTxtNovaSenha, cxTxtConfirma,
                                                      dxBarLbCancelar, dxBarLbGravar})
        w->setEnabled(b);
    dxBarConsultar->setEnabled(!b);
    // A supervisor can change the flag of others but not his own. The name comes from the field,
    // so its text must be set before calling this with true.
    const bool proprio = cxTxtUsuario->text().trimmed() == StrUsuarioLogado.trimmed();
    cxChkSupervisor->setEnabled(b && FSupervisorLogado && !proprio);
}

bool TFrmUsuario::fValidarUsuarioTela(bool bCarregar)
{
    const QString usuario = cxTxtUsuario->text().trimmed();
    auto recusar = [this](const char* texto) {
        plat::messages().warning(QString::fromUtf8(texto));
        // When saving, the field is locked and cannot take the focus, so only the message appears.
        if (cxTxtUsuario->isEnabled())
            cxTxtUsuario->setFocus();
        return false;
    };
    if (usuario.isEmpty())
        return recusar("Informe o Usuário !");
    const bool proprio = usuario == StrUsuarioLogado.trimmed();
    // Comes before the query, so a non-supervisor gets the same refusal for another name whether
    // or not it exists.
    if (!FSupervisorLogado && !proprio)
        return recusar("Operação não permitida. Usuário deve ser supervisor !");
    if (!fAbrirProcedure(QStringLiteral("SpFpUser_Uni"), {usuario}))
        return recusar("Usuário não cadastrado !");
    const bool logado = Dm->IdsKorven.field(QStringLiteral("Logon_User")).asString().trimmed() == QLatin1String("S");
    // One's own row is exempt; otherwise being logged on would bar a user from changing his own
    // password.
    if (logado && !proprio)
        return recusar("Operação não permitida. Usuário logado !");
    // Saving passes false, so this second read does not overwrite the flag ticked on the screen or
    // the password kept from loading.
    if (bCarregar) {
        cxChkSupervisor->setChecked(Dm->IdsKorven.field(QStringLiteral("Acess_User")).asString().trimmed()
                                    == QLatin1String("S"));
        FSenhaArmazenada = Dm->IdsKorven.field(QStringLiteral("Senha_User")).asString();
        FUsuarioLogado = logado;
        // Must come before setFocus(), as the password field is disabled until here.
        pHabilitarCampos(true);
        cxTxtSenhaAtual->setFocus();
    }
    return true;
}

bool TFrmUsuario::fExecutarUsuario()
{
    const QString atual = cxTxtSenhaAtual->text().toUpper();
    const QString nova = cxTxtNovaSenha->text().toUpper();
    const QString confirma = cxTxtConfirma->text().toUpper();
    const bool proprio = cxTxtUsuario->text().trimmed() == StrUsuarioLogado.trimmed();

    // A typed current password must match for anyone. It may be left empty for another user, or
    // for oneself when no new password is given. So a supervisor can set ABC123 for someone else
    // without the old password, but on his own row the empty text is scrambled and compared.
    if ((!atual.isEmpty() || (proprio && !nova.isEmpty())) && fEmbaralharSenha(atual) != FSenhaArmazenada) {
        plat::messages().warning(QStringLiteral("Senha Atual inválida !"));
        cxTxtSenhaAtual->setFocus();
        return false;
    }
    // An empty new password means keeping the stored one. The length is taken after trimming, so
    // "AB123 " counts as 5 and is refused, while "AB 123" counts as 6 and passes.
    if (!nova.isEmpty() && nova.trimmed().size() != 6) {
        plat::messages().warning(QStringLiteral("Informe a Nova Senha com 6 caracteres !"));
        cxTxtNovaSenha->setFocus();
        return false;
    }
    // This also catches a confirmation filled in without a new password.
    if (nova != confirma) {
        plat::messages().warning(QStringLiteral("Erro na confirmação da senha !"));
        cxTxtConfirma->setFocus();
        return false;
    }
    TTabFpUser usuario;
    usuario.setDESCR_USER(cxTxtUsuario->text());
    // The empty string tells Gravar() to leave the password column out of the update.
    usuario.setSENHA_USER(nova.isEmpty() ? QString() : fEmbaralharSenha(nova));
    // On one's own row the locked box still holds the loaded value, so the flag is written back as
    // it was read.
    usuario.setACESS_USER(cxChkSupervisor->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    return TUsuarioDAO().Gravar(usuario);
}

void TFrmUsuario::cxTxtUsuarioKeyPress()
{
    fValidarUsuarioTela(true);
}

void TFrmUsuario::cxTxtConfirmaKeyPress()
{
    dxBarLbGravarClick();
}

void TFrmUsuario::dxBarConsultarClick()
{
    const std::optional<QString> usuario = TFrmConsuSocial::Consulta(QStringLiteral("TABFPUSER"));
    if (!usuario)
        return;
    // setText() does not emit textEdited, so the name goes in as the lookup returned it, without
    // the upper-casing done for typing.
    cxTxtUsuario->setText(*usuario);
    fValidarUsuarioTela(true);
}

void TFrmUsuario::dxBarLbGravarClick()
{
    if (!cxTxtSenhaAtual->isEnabled())
        return;  // no user chosen
    // Reads the row again, because the user may have logged on since he was loaded.
    if (!fValidarUsuarioTela(false))
        return;
    // If the write fails, the form keeps its state and what was typed, so saving can be tried
    // again.
    if (fExecutarUsuario())
        dxBarLbCancelarClick();
}

void TFrmUsuario::dxBarLbCancelarClick()
{
    pLimparCampos();
    pHabilitarCampos(false);
    if (cxTxtUsuario->isEnabled())
        cxTxtUsuario->setFocus();
}

void TFrmUsuario::dxBarHelpClick()
{
    pAbrirAjudaTela(QStringLiteral("757"));
}

// FocusIn is only observed and still reaches the edit, while Enter is consumed by returning true,
// so neither the edit nor the form acts on it a second time.
bool TFrmUsuario::eventFilter(QObject* watched, QEvent* event)
{
    auto* campo = qobject_cast<QLineEdit*>(watched);
    if (campo && event->type() == QEvent::FocusIn)
        StbMensagem->showMessage(campo->statusTip());
    if (campo && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (campo == cxTxtUsuario)
                cxTxtUsuarioKeyPress();
            else if (campo == cxTxtConfirma)
                cxTxtConfirmaKeyPress();
            else
                focusNextChild();
            return true;
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
