/*
 * Runs the modal login dialog, from building its fields to starting or ending the session. Values
 * from the command line wait in file-level variables until the constructor and showEvent read
 * them, so they must be set before the dialog is created. The button, Enter in the password field
 * and the auto-login timer all lead to gravarClick, which hands the screen's data to the login
 * service. A successful login stores FDados and FLogado and then accepts; done reads both to
 * choose between going on and ending the program.
 */
#include "FrmAbertura.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/login/SessionWindow.h"
#include "foundation/routines/SystemRoutines.h"
#include "foundation/shell/MainWindow.h"
#include "platform/Messages.h"
#include "platform/db/Database.h"

bool TFrmAbertura::BolPermitirAutoLogin = true;

namespace {

QString g_argumentoAutoLogin;
QString g_bancoLinhaComando;
QPointer<TFrmAbertura> g_instancia;

// These texts are both the combo's items and the values compared later. pEscolherLocal also
// selects by position, so Local must stay item 0 and Remoto item 1.
const QString Local = QStringLiteral("LOCAL");
const QString Remoto = QStringLiteral("REMOTO");

// Keeps a field in upper case while the user types.
void manterMaiusculas(QLineEdit* campo)
{
    // textEdited fires for the user's edits but not for setText, so the correction below does not
    // call this again. setText moves the cursor to the end, hence the saved position: typing "b"
    // inside "AC" gives "AbC" with the cursor at 2, and it stays at 2 in "ABC".
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo != texto) {
            const int posicao = campo->cursorPosition();
            campo->setText(maiusculo);
            campo->setCursorPosition(posicao);
        }
    });
}

}  // namespace

void TFrmAbertura::definirArgumentoAutoLogin(const QString& cArgumento)
{
    g_argumentoAutoLogin = cArgumento;
}

// Takes effect when pCarregarConfiguracoes next runs; an empty name leaves the saved settings in
// force.
void TFrmAbertura::definirBancoLinhaComando(const QString& cBanco)
{
    g_bancoLinhaComando = cBanco;
}

TFrmAbertura* TFrmAbertura::instancia()
{
    return g_instancia.data();
}

void TFrmAbertura::Abertura(bool bMenu)
{
    // Set before the dialog is built, because the constructor puts it in the window title.
    StrVersaoSistema = fVersaoSistema();
    TFrmAbertura dialogo(bMenu, mdiMenu);
    if (mdiMenu)
        dialogo.setWindowIcon(mdiMenu->windowIcon());
    dialogo.exec();
}

TFrmAbertura::TFrmAbertura(bool bMenu, QWidget* parent) : QDialog(parent), FMenu(bMenu)
{
    setObjectName(QStringLiteral("FrmAbertura"));
    setWindowTitle(QStringLiteral("KORVEN eSocial ") + StrVersaoSistema);
    setModal(true);
    g_instancia = this;

    CmbServidor = new QComboBox(this);
    CmbServidor->addItems({Local, Remoto});
    EdtServidor = new QLineEdit(this);
    EdtCaminho = new QLineEdit(this);
    EdtUsuario = new QLineEdit(this);
    EdtUsuario->setMaxLength(10);
    manterMaiusculas(EdtUsuario);
    EdtSenha = new QLineEdit(this);
    EdtSenha->setMaxLength(6);
    EdtSenha->setEchoMode(QLineEdit::Password);
    manterMaiusculas(EdtSenha);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnLogar = new QPushButton(QStringLiteral("Logar"), this);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. With that off,
    // Enter is left to eventFilter.
    for (QPushButton* botao : {BtnCancelar, BtnLogar}) {
        botao->setAutoDefault(false);
        botao->setDefault(false);
    }
    PnlAguarde = new QLabel(this);
    PnlAguarde->setAlignment(Qt::AlignCenter);
    PnlAguarde->setFrameShape(QFrame::Panel);
    PnlAguarde->hide();
    TimerAutoLogin = new QTimer(this);
    TimerAutoLogin->setInterval(100);

    CmbServidor->setObjectName(QStringLiteral("CmbServidor"));
    EdtServidor->setObjectName(QStringLiteral("EdtServidor"));
    EdtCaminho->setObjectName(QStringLiteral("EdtCaminho"));
    EdtUsuario->setObjectName(QStringLiteral("EdtUsuario"));
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    BtnCancelar->setObjectName(QStringLiteral("cancelar"));
    BtnLogar->setObjectName(QStringLiteral("gravar"));

    auto* servidor = new QHBoxLayout();
    servidor->addWidget(CmbServidor);
    servidor->addWidget(EdtServidor, 1);
    auto* campos = new QFormLayout();
    campos->addRow(QStringLiteral("Servidor :"), servidor);
    campos->addRow(QStringLiteral("Caminho :"), EdtCaminho);
    campos->addRow(QStringLiteral("Usuário :"), EdtUsuario);
    campos->addRow(QStringLiteral("Senha :"), EdtSenha);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch(1);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnLogar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(campos);
    coluna->addWidget(PnlAguarde);
    coluna->addLayout(botoes);
    setMinimumWidth(460);

    for (QWidget* campo : {static_cast<QWidget*>(CmbServidor), static_cast<QWidget*>(EdtServidor),
                           static_cast<QWidget*>(EdtCaminho), static_cast<QWidget*>(EdtUsuario),
                           static_cast<QWidget*>(EdtSenha)})
        campo->installEventFilter(this);

    connect(BtnLogar, &QPushButton::clicked, this, [this] { gravarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { cancelarClick(); });
    // activated reports only a choice made by the user, so the setCurrentIndex inside
    // pEscolherLocal does not come back here.
    connect(CmbServidor, &QComboBox::activated, this,
            [this](int indice) { pEscolherLocal(CmbServidor->itemText(indice) == Remoto, true); });
    // Stopped at its first tick, so the automatic login is tried once per start of the timer.
    connect(TimerAutoLogin, &QTimer::timeout, this, [this] {
        TimerAutoLogin->stop();
        pLoginAutomatico();
    });

    // FormCreate
    FSilencioso = false;
    BolSemEmpresaLiberada = false;
    // Must come after the widgets are created, since it writes to them.
    pCarregarConfiguracoes();
}

TFrmAbertura::~TFrmAbertura()
{
    // Clears the pointer only if it still names this dialog; a later one may have taken its place.
    if (g_instancia == this)
        g_instancia = nullptr;
}

void TFrmAbertura::pEscolherLocal(bool bRemoto, bool bFocar)
{
    CmbServidor->setCurrentIndex(bRemoto ? 1 : 0);
    if (bRemoto) {
        EdtServidor->setEnabled(true);
        EdtCaminho->setEnabled(true);
        // "LOCAL" is only the filler of the local mode and must not stay as a server name; any
        // other text is kept.
        if (EdtServidor->text() == Local)
            EdtServidor->clear();
        if (bFocar)
            EdtServidor->setFocus();
    } else {
        EdtServidor->setEnabled(false);
        EdtServidor->setText(Local);
        if (bFocar)
            EdtUsuario->setFocus();
    }
}

void TFrmAbertura::pCarregarConfiguracoes()
{
    EdtServidor->clear();
    EdtUsuario->clear();
    EdtCaminho->clear();
    FImpressora.clear();
    // The leading :: reaches the free function, which the member of the same name hides.
    TConfiguracoesLogin cfg = ::pCarregarConfiguracoes();
    // A database given on the command line replaces the saved place but not the saved user. A name
    // accepted as remote is split at its first colon: "srv:/dados/base.fdb" gives the server "srv"
    // and the path "/dados/base.fdb".
    if (!g_bancoLinhaComando.isEmpty()) {
        QString banco = g_bancoLinhaComando;
        if (db::Database::isRemoteName(banco)) {
            const int doisPontos = banco.indexOf(QLatin1Char(':'));
            cfg.Remoto = true;
            cfg.Servidor = banco.left(doisPontos);
            banco = banco.mid(doisPontos + 1);
        } else {
            cfg.Remoto = false;
        }
        const QFileInfo info(banco);
        // The path field holds a folder: "/dados/base.fdb" becomes "/dados", while "/dados/" is
        // kept as it is.
        cfg.Drive = info.isDir() || banco.endsWith(QLatin1Char('/')) ? banco : info.path();
    }
    pEscolherLocal(cfg.Remoto, false);
    // Comes after pEscolherLocal, which in local mode has already filled the field with "LOCAL".
    if (cfg.Remoto)
        EdtServidor->setText(cfg.Servidor);
    EdtCaminho->setText(cfg.Drive);
    EdtUsuario->setText(cfg.Usuario.left(10));
    FSysdba = cfg.Sysdba;
    FImpressora = cfg.Impressora;
    if (mdiMenu)
        mdiMenu->pDefinirEsquemaCor(cfg.Cor);
    FLogado = false;
    if (IJanelaSessao* janela = janelaSessao())
        janela->definirPainel(PainelAdministrador,
                              fUsuarioAdministrador() ? QStringLiteral(" Modo Administrador: Sim")
                                                      : QStringLiteral(" Modo Administrador: Não"),
                              -1);
}

void TFrmAbertura::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow: the auto-login token of the command line, at the first login only.
    if (BolPermitirAutoLogin && !FMenu && fTokenAutoLoginConfere(g_argumentoAutoLogin))
        TimerAutoLogin->start();
    // FormActivate
    QTimer::singleShot(0, this, [this] {
        if (!EdtServidor->text().isEmpty())
            EdtSenha->setFocus();
        else
            EdtServidor->setFocus();
    });
}

bool TFrmAbertura::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == EdtSenha)
                gravarClick();
            else
                focusNextChild();
            // The key is consumed here, so neither the field nor the dialog handles Enter a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TDadosLogin TFrmAbertura::dadosDaTela() const
{
    TDadosLogin dados;
    dados.Remoto = CmbServidor->currentText() == Remoto;
    dados.Servidor = EdtServidor->text().trimmed();
    dados.Caminho = EdtCaminho->text();
    dados.Usuario = EdtUsuario->text().trimmed();
    // In silent mode the password field is not read; gravarClick passes Dispensada along with the
    // empty value.
    dados.Senha = FSilencioso ? QString() : EdtSenha->text();
    dados.Impressora = FImpressora;
    dados.Sysdba = FSysdba;
    return dados;
}

void TFrmAbertura::pFocar(TCampoLogin eCampo)
{
    switch (eCampo) {
    case TCampoLogin::Servidor:
        EdtServidor->setFocus();
        break;
    case TCampoLogin::Caminho:
        EdtCaminho->setFocus();
        break;
    case TCampoLogin::Usuario:
        EdtUsuario->setFocus();
        break;
    case TCampoLogin::Senha:
        EdtSenha->setFocus();
        break;
    case TCampoLogin::Nenhum:
        break;
    }
}

void TFrmAbertura::gravarClick()
{
    // Reset at every attempt, so that FLogado is true only after this attempt succeeds.
    FLogado = false;
    if (!Dm)
        return;
    TDadosLogin dados = dadosDaTela();
    // Made at first use and kept for further attempts; done uses the same object.
    if (!FServico)
        FServico = std::make_unique<TServicoLogin>(*Dm);
    const bool silencioso = FSilencioso;
    auto status = [this, silencioso](const QString& texto) {
        if (texto.isEmpty() || silencioso) {
            PnlAguarde->hide();
            return;
        }
        PnlAguarde->setText(texto);
        PnlAguarde->show();
        // Logar runs inside this click handler, so the label is painted at once instead of waiting
        // for the event loop.
        PnlAguarde->repaint();
    };
    TResultadoLogin resultado = TResultadoLogin::SemConexao;
    try {
        resultado = FServico->Logar(dados, FSilencioso ? TVerificacaoSenha::Dispensada : TVerificacaoSenha::Digitada,
                                  status);
    } catch (const std::exception& erro) {
        // After an exception the dialog stays open with FLogado false, and the user can try again.
        PnlAguarde->hide();
        plat::messages().error(QString::fromUtf8(erro.what()));
        return;
    }
    if (resultado != TResultadoLogin::Sucesso) {
        EdtCaminho->setText(dados.Caminho);
        pFocar(TServicoLogin::campoDoResultado(resultado));
        return;
    }
    EdtCaminho->setText(dados.Caminho);
    EdtSenha->clear();
    // Both are set before accept, which calls done directly, and done reads them.
    FDados = dados;
    FLogado = true;
    accept();
}

void TFrmAbertura::cancelarClick()
{
    // "Cancelar" never logs anyone in: at start-up and after a logout alike the
    // dialog closes without a login, which ends the program.
    reject();
}

void TFrmAbertura::pLoginAutomatico()
{
    // The launcher's token: the saved user, without the password.
    pCarregarConfiguracoes();
    FSilencioso = true;
    gravarClick();
    // A silent login that failed leaves the dialog in the normal mode:
    // what the user types next is checked in full.
    FSilencioso = false;
}

void TFrmAbertura::done(int r)
{
    // accept and reject both end here; the flag keeps the session steps below from running twice
    // for one dialog.
    if (FFechado)
        return;
    FFechado = true;
    QDialog::done(r);
    // FormClose
    if (!Dm) {
        pTerminarAplicacao();
        return;
    }
    if (!FServico)
        FServico = std::make_unique<TServicoLogin>(*Dm);
    try {
        // After a login the function returns here and the program goes on; without one it
        // continues to pTerminarAplicacao.
        if (FLogado) {
            FServico->pFecharSessao(true, FDados);
            return;
        }
        FServico->pFecharSessao(false, FDados);
    } catch (const std::exception& erro) {
        plat::messages().error(QString::fromUtf8(erro.what()));
        // An error after a successful login is shown but does not end the program; after a cancel
        // the program still ends.
        if (FLogado)
            return;
    }
    pTerminarAplicacao();
}
