// The login over a fresh demo database: every outcome with its message, the
// saved settings, the session set-up and the auto-login token.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "LoginSupport.h"
#include "foundation/forms/FormStyle.h"
#include "foundation/login/FrmAbertura.h"
#include "foundation/login/LoginService.h"
#include "foundation/shell/MainWindow.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SecretBox.h"
#include "support/ForeignSecret.h"
#include "support/QtPrint.h"

using testsupport::LoginDatabase;
using testsupport::RecordingSessionWindow;

namespace {

// One demo database serves the whole suite, while the data module scope, the message recorder and
// the session window are new for each test. Rows that a login changes, such as logon flags, or a
// schema upgrade may therefore still be there for a later test, so no test should count on an
// untouched database. Settings and session globals live outside the fixture and are cleared in
// SetUp.
class LoginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new LoginDatabase(); }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }

    void SetUp() override
    {
        testsupport::limparConfiguracoesLogin();
        pLimparContextoLogin();
        // Set after the context is cleared, and the session test repeats the two steps in the same
        // order. The expected captions contain this exact text, so changing it means changing them
        // too.
        StrVersaoSistema = QStringLiteral("02.650");
        dm = std::make_unique<TDmScope>();
    }
    // The data module goes before the session context it worked with. The clock reset matters
    // because one test fixes the time, and a fixed clock would otherwise carry over into the
    // following tests of the process.
    void TearDown() override
    {
        dm.reset();
        pLimparContextoLogin();
        plat::Clock::reset();
    }

    // Baseline for a local login on the demo database. Sysdba is left at its default, and a test
    // overwrites just the fields it is about, so a rejection can be traced to that field.
    TDadosLogin dadosLocais(const QString& usuario, const QString& senha) const
    {
        TDadosLogin dados;
        dados.Remoto = false;
        dados.Servidor = QStringLiteral("LOCAL");
        dados.Caminho = banco->pasta();
        dados.Usuario = usuario;
        dados.Senha = senha;
        dados.Impressora = QStringLiteral("LPT1");
        return dados;
    }

    // Static because SetUpTestSuite runs without a fixture object. The suite owns it through a raw
    // pointer, and TearDownTestSuite deletes it after the last test.
    static LoginDatabase* banco;
    // A pointer rather than a plain member, so that SetUp can build the scope after the settings
    // are cleared and TearDown can destroy it before the context is cleared.
    std::unique_ptr<TDmScope> dm;
    // Entries pile up until clear() is called. A test that logs in more than once has to clear
    // them in between, or a count or whole-list comparison would see the earlier messages as well.
    plat::ScopedRecordingMessages mensagens;
    RecordingSessionWindow janela;
};

LoginDatabase* LoginTest::banco = nullptr;

// One login attempt with everything that can be observed afterwards: the result, the single
// message, the field to return to and the state of the connection.
struct CasoLogin {
    const char* nome;
    const char* usuario;
    const char* senha;
    bool remoto;
    const char* servidor;
    const char* caminho;  // "<db>" the database's folder, "<vazia>" an empty folder
    TResultadoLogin resultado;
    const char* mensagem;  // "" for none
    TCampoLogin campo;
    // Expected state after Logar returns. Input errors and failed connections leave it closed;
    // refusals that need the user's row, such as an unknown user or a wrong password, leave it
    // open.
    bool conectado;
};

// The rows follow the order of the checks: input first, then the connection, then the user. A user
// of blanks counts as empty, and "12345" fails on length before any password is compared. A wrong
// password sends the user back to the user field, not the password field. Only an explicit refusal
// blocks the module: a user with no right row or a blank right gets in.
const CasoLogin CasosLogin[] = {
    {"usuario vazio", "  ", "123456", false, "LOCAL", "<db>", TResultadoLogin::UsuarioVazio, "Informe o usuário !",
     TCampoLogin::Usuario, false},
    {"senha curta", "ADMIN", "12345", false, "LOCAL", "<db>", TResultadoLogin::SenhaTamanho,
     "Informe a senha com 6 caracteres !", TCampoLogin::Senha, false},
    {"sem caminho", "ADMIN", "123456", false, "LOCAL", "", TResultadoLogin::CaminhoVazio,
     "Informe o caminho onde está o banco de dados !", TCampoLogin::Caminho, false},
    {"sem servidor", "ADMIN", "123456", true, " ", "<db>", TResultadoLogin::ServidorVazio,
     "Informe o servidor de dados !", TCampoLogin::Servidor, false},
    {"banco inexistente", "ADMIN", "123456", false, "LOCAL", "<vazia>", TResultadoLogin::SemConexao,
     "Não foi possível conectar-se. Verifique o servidor de dados e o caminho especificado.", TCampoLogin::Nenhum,
     false},
    {"servidor que nao responde", "ADMIN", "123456", true, "127.0.0.1/1", "<db>", TResultadoLogin::SemConexao,
     "Não foi possível conectar-se. Verifique o servidor de dados e o caminho especificado.", TCampoLogin::Nenhum,
     false},
    {"usuario desconhecido", "NINGUEM", "123456", false, "LOCAL", "<db>", TResultadoLogin::UsuarioNaoCadastrado,
     "Usuário não cadastrado !", TCampoLogin::Usuario, true},
    {"senha errada", "ADMIN", "654321", false, "LOCAL", "<db>", TResultadoLogin::SenhaInvalida, "Senha Inválida !",
     TCampoLogin::Usuario, true},
    {"sem direito ao modulo", "SEMDIREITO", "111111", false, "LOCAL", "<db>", TResultadoLogin::SemPermissao,
     "Usuário não tem permissão para acessar o módulo eSocial !", TCampoLogin::Usuario, true},
    {"sem linha de direito", "SEMLINHA", "111111", false, "LOCAL", "<db>", TResultadoLogin::Sucesso, "",
     TCampoLogin::Nenhum, true},
    {"direito em branco", "VAZIO", "111111", false, "LOCAL", "<db>", TResultadoLogin::Sucesso, "", TCampoLogin::Nenhum,
     true},
    {"sucesso em minusculas", "admin", "123456", false, "LOCAL", "<db>", TResultadoLogin::Sucesso, "",
     TCampoLogin::Nenhum, true},
};

// Each case runs with its own service on the shared data module, so the service object carries
// nothing from one case to the next; messages and connection have to be reset by hand.
TEST_F(LoginTest, OutcomesWithTheirMessagesAndFields)
{
    // Declared outside the loop so that the folder exists for as long as a case may point at it.
    // It holds no database, which makes the connection itself fail.
    testsupport::TempFolder vazia;
    for (const CasoLogin& caso : CasosLogin) {
        SCOPED_TRACE(caso.nome);
        mensagens->clear();
        // Some cases leave the connection open. Without this close, the last check of the loop
        // could see the connection of the case before instead of its own.
        Dm->IdbKorven.close();
        TDadosLogin dados = dadosLocais(QString::fromUtf8(caso.usuario), QString::fromUtf8(caso.senha));
        dados.Remoto = caso.remoto;
        dados.Servidor = QString::fromUtf8(caso.servidor);
        const QString caminho = QString::fromUtf8(caso.caminho);
        // The real folders are known only at run time, so the constant table carries markers for
        // them. Other text goes through unchanged, which is how the empty path of "sem caminho"
        // reaches the service.
        dados.Caminho = caminho == QLatin1String("<db>")      ? banco->pasta()
                        : caminho == QLatin1String("<vazia>") ? vazia.path()
                                                               : caminho;
        TServicoLogin servico(*Dm);
        const TResultadoLogin resultado = servico.Logar(dados, TVerificacaoSenha::Digitada);
        EXPECT_EQ(resultado, caso.resultado);
        const QString esperada = QString::fromUtf8(caso.mensagem);
        if (esperada.isEmpty()) {
            EXPECT_TRUE(mensagens->entries().isEmpty()) << mensagens->lastText().toStdString();
        } else {
            // A fatal check, because first() on the next line must not be called on an empty list.
            ASSERT_EQ(mensagens->entries().size(), 1);
            EXPECT_EQ(mensagens->entries().first().kind, plat::MessageKind::Warning);
            EXPECT_EQ(mensagens->lastText(), esperada);
        }
        EXPECT_EQ(TServicoLogin::campoDoResultado(resultado), caso.campo);
        EXPECT_EQ(Dm->IdbKorven.connected(), caso.conectado);
    }
}

// A second copy of the program on a database that another process holds open
// (the embedded engine locks the file): told that the database is in use, not
// to check the server and the path; once the other process lets go, the same
// login succeeds.
TEST_F(LoginTest, ADatabaseOpenInAnotherProcessIsNamedAsInUse)
{
    // A missing tool fails the test instead of skipping it, so the machine that runs the suite
    // must have isql-fb installed.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    ASSERT_FALSE(isql.isEmpty()) << "isql-fb (package firebird3.0-utils) holds the database in another process";
    // This process must let go of the file first; otherwise it could be the one that holds the
    // lock, and isql could not open the database.
    Dm->IdbKorven.close();
    QProcess outro;
    outro.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), banco->pasta() + QStringLiteral("/PALUM.GDB")});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("select 'ABERTO' from rdb$database;\n");
    QByteArray saida;
    // Output may arrive in pieces, so it is gathered over at most 100 rounds of 100 ms, about ten
    // seconds. Seeing the query's answer proves that isql has the database open, while
    // waitForStarted only proves that the process runs.
    for (int i = 0; i < 100 && !saida.contains("ABERTO"); ++i) {
        outro.waitForReadyRead(100);
        saida += outro.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("ABERTO")) << saida.toStdString() << outro.readAllStandardError().toStdString();

    TServicoLogin servico(*Dm);
    TDadosLogin dados = dadosLocais(QStringLiteral("ADMIN"), QStringLiteral("123456"));
    EXPECT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::BancoEmUso);
    // The whole list is compared, so a second message, such as the general one about server and
    // path, would fail the test too.
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("O banco de dados está em uso por outro programa (outra cópia do eSocial ou o "
                                         "servidor Firebird). Feche o outro programa, ou escolha \"Remoto\" e "
                                         "conecte-se pelo servidor de dados.")});
    EXPECT_FALSE(Dm->IdbKorven.connected());

    // End of input makes isql leave, and with it goes its hold on the file. The retry waits for
    // the process to finish, since an earlier attempt could still find the database locked.
    outro.closeWriteChannel();
    ASSERT_TRUE(outro.waitForFinished(10000));
    mensagens->clear();
    dados = dadosLocais(QStringLiteral("ADMIN"), QStringLiteral("123456"));
    EXPECT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso)
        << mensagens->lastText().toStdString();
}

// Path rules that need no connection: how folder and server become a database name, how a saved
// drive setting becomes a folder, and how a version number is written.
TEST_F(LoginTest, FolderAndDatabaseNames)
{
    // A local name ignores Servidor, so "LOCAL" does not show up in it. A remote name starts with
    // the server and a colon. The separator follows the path's own style, and one already at the
    // end is not doubled: "/srv/folha/" gives "/srv/folha/PALUM.GDB", while
    // "D:\\PALUMTECH\\DATABASE" gets a backslash.
    struct Caso {
        bool remoto;
        const char* servidor;
        const char* caminho;
        const char* nome;
    } casos[] = {
        {false, "LOCAL", "/dados/folha", "/dados/folha/PALUM.GDB"},
        {false, "LOCAL", "/dados/folha/", "/dados/folha/PALUM.GDB"},
        {true, "srv", "D:\\PALUMTECH\\DATABASE", "srv:D:\\PALUMTECH\\DATABASE\\PALUM.GDB"},
        {true, "10.0.0.5/3050", "/srv/folha/", "10.0.0.5/3050:/srv/folha/PALUM.GDB"},
    };
    for (const Caso& c : casos) {
        TDadosLogin dados;
        dados.Remoto = c.remoto;
        dados.Servidor = QString::fromLatin1(c.servidor);
        dados.Caminho = QString::fromLatin1(c.caminho);
        EXPECT_EQ(TServicoLogin::fNomeBanco(dados), QString::fromLatin1(c.nome));
    }
    // A lone drive letter stands for the standard folder on that drive. The result already ends in
    // a backslash, and the next check shows that fNomeBanco does not add another.
    EXPECT_EQ(fAplicarPadraoDrive(QStringLiteral("D")), QStringLiteral("D:\\PALUMTECH\\DATABASE\\"));
    EXPECT_EQ(TServicoLogin::fNomeBanco(TDadosLogin{true, "srv", fAplicarPadraoDrive("D"), "", "", "", ""}),
              QStringLiteral("srv:D:\\PALUMTECH\\DATABASE\\PALUM.GDB"));
    // With no setting the program's base folder is used; anything that is already a path comes
    // back untouched.
    EXPECT_EQ(fAplicarPadraoDrive(QString()), plat::Paths::baseFolder());
    EXPECT_EQ(fAplicarPadraoDrive(QStringLiteral("/dados/")), QStringLiteral("/dados/"));
    // The number is padded to five digits and split after the second: 50 becomes 00050 and then
    // 00.050, and 12345 becomes 12.345.
    EXPECT_EQ(TServicoLogin::fFormatarVersaoBanco(50), QStringLiteral("00.050"));
    EXPECT_EQ(TServicoLogin::fFormatarVersaoBanco(12345), QStringLiteral("12.345"));
}

TEST_F(LoginTest, SuccessSavesTheSettingsAndShowsTheDatabaseVersion)
{
    // Planted before the login so that the check further down can tell an untouched colour from
    // one the login wrote itself.
    plat::Settings::write(QString::fromLatin1(chaves::Cor), QStringLiteral("Black"));
    TDadosLogin dados = dadosLocais(QStringLiteral("ADMIN"), QStringLiteral("123456"));
    dados.Caminho = banco->pasta();  // without the trailing separator
    dados.Sysdba = QStringLiteral("segredo-do-banco");
    TServicoLogin servico(*Dm);
    ASSERT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso);

    EXPECT_EQ(plat::Settings::read(QString::fromLatin1(chaves::Usuario)), QStringLiteral("ADMIN"));
    // The folder is saved with a closing slash although it was given without one, so code that
    // reads the setting can append a file name directly.
    EXPECT_EQ(plat::Settings::read(QString::fromLatin1(chaves::Drive)), banco->pasta() + QLatin1Char('/'));
    EXPECT_EQ(plat::Settings::read(QString::fromLatin1(chaves::Local)), QStringLiteral("LOCAL"));
    EXPECT_EQ(plat::Settings::read(QString::fromLatin1(chaves::Impressora)), QStringLiteral("LPT1"));
    // Read raw, without the login's own loading routine, so that the checks see the stored form
    // and not the revealed password.
    const QString sysdba = plat::Settings::read(QString::fromLatin1(chaves::Sysdba));
    EXPECT_TRUE(plat::SecretBox::isProtected(sysdba)) << "the database password is never stored in clear";
    EXPECT_EQ(plat::SecretBox::reveal(sysdba), QStringLiteral("segredo-do-banco"));
    EXPECT_EQ(plat::Settings::read(QString::fromLatin1(chaves::Cor)), QStringLiteral("Black")) << "not written here";
    // The number is the one fFormatarVersaoBanco gives for 50, and the leading blank belongs to
    // the panel text.
    EXPECT_EQ(janela.painel(PainelVersaoBanco), QStringLiteral(" Versão Banco: 00.050"));
    EXPECT_EQ(Dm->IdbKorven.databaseName(), banco->pasta() + QStringLiteral("/PALUM.GDB"));
    // Compared without regard to case, as only the character set matters and not how its name is
    // spelled.
    EXPECT_TRUE(Dm->IdbKorven.param(QStringLiteral("lc_ctype")).compare(QStringLiteral("WIN1252"), Qt::CaseInsensitive) == 0);
}

// Each setting is looked up by itself, so one load can mix scopes: here the server comes from the
// user and the user name, drive and mode from the system.
TEST_F(LoginTest, SettingsFallBackFromUserToSystemScope)
{
    testsupport::gravarConfiguracaoSistema(chaves::Usuario, QStringLiteral("SISTEMA"));
    testsupport::gravarConfiguracaoSistema(chaves::Drive, QStringLiteral("D"));
    testsupport::gravarConfiguracaoSistema(chaves::Local, QStringLiteral("REMOTO"));
    testsupport::gravarConfiguracaoSistema(chaves::Servidor, QStringLiteral("servidor-sistema"));
    plat::Settings::write(QString::fromLatin1(chaves::Servidor), QStringLiteral("servidor-usuario"));

    // The drive "D" of the system scope is expanded on loading, just as fAplicarPadraoDrive does.
    // Printer and colour are written in neither scope, so LPT1 and Blue are the built-in defaults.
    TConfiguracoesLogin cfg = pCarregarConfiguracoes();
    EXPECT_EQ(cfg.Usuario, QStringLiteral("SISTEMA"));
    EXPECT_EQ(cfg.Drive, QStringLiteral("D:\\PALUMTECH\\DATABASE\\"));
    EXPECT_TRUE(cfg.Remoto) << "an empty QzLocal of the user lets the system's decide";
    EXPECT_EQ(cfg.Servidor, QStringLiteral("servidor-usuario")) << "the user's value wins";
    EXPECT_EQ(cfg.Impressora, QStringLiteral("LPT1"));
    EXPECT_EQ(cfg.Cor, QStringLiteral("Blue"));

    // Now both scopes hold a mode, REMOTO in the system and LOCAL for the user, and the user's
    // value decides.
    plat::Settings::write(QString::fromLatin1(chaves::Local), QStringLiteral("LOCAL"));
    EXPECT_FALSE(pCarregarConfiguracoes().Remoto);
}

// A password saved in clear is still accepted and flagged on loading. Loading is only half of the
// move to the protected form: the stored text is replaced when a login succeeds with that
// password.
TEST_F(LoginTest, SavedDatabasePasswordInClearIsReadAndStoredProtectedAgain)
{
    // Written straight to the settings, bypassing SecretBox, to produce the unprotected form.
    plat::Settings::write(QString::fromLatin1(chaves::Sysdba), QStringLiteral("antiga"));
    TConfiguracoesLogin cfg = pCarregarConfiguracoes();
    EXPECT_EQ(cfg.Sysdba, QStringLiteral("antiga"));
    EXPECT_TRUE(cfg.SysdbaEmClaro);

    TDadosLogin dados = dadosLocais(QStringLiteral("ADMIN"), QStringLiteral("123456"));
    dados.Sysdba = cfg.Sysdba;
    TServicoLogin servico(*Dm);
    ASSERT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso);
    const QString guardada = plat::Settings::read(QString::fromLatin1(chaves::Sysdba));
    EXPECT_TRUE(plat::SecretBox::isProtected(guardada));
    // Loading again must give the same password, so protecting it has not changed what the program
    // uses.
    EXPECT_EQ(pCarregarConfiguracoes().Sysdba, QStringLiteral("antiga"));
}

TEST_F(LoginTest, SavedPasswordUnderAnotherKeyIsAskedForAgainAndTheLoginGoesOn)
{
    // Hides the fixture's recorder of the same name, and the checks below read this one.
    plat::ScopedRecordingMessages mensagens;
    plat::Settings::write(QString::fromLatin1(chaves::Sysdba),
                          testsupport::protectedUnderAnotherKey(QStringLiteral("masterkey")));
    const TConfiguracoesLogin cfg = pCarregarConfiguracoes();
    // A password that cannot be decrypted is loaded as none at all, and the clear-text flag stays
    // off because the stored value was protected. The user hears of it through one message that
    // names the setting.
    EXPECT_EQ(cfg.Sysdba, QString()) << "never the protected text as a password";
    EXPECT_FALSE(cfg.SysdbaEmClaro);
    EXPECT_EQ(mensagens->texts(), QStringList{plat::SecretBox::undecryptableMessage(QStringLiteral("QzSysdba"))});

    TDadosLogin dados = dadosLocais(QStringLiteral("ADMIN"), QStringLiteral("123456"));
    dados.Sysdba = cfg.Sysdba;
    TServicoLogin servico(*Dm);
    EXPECT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso);
}

// Installation settings written into a user's own settings change nothing:
// no token of his own logs the supervisor in, no password of his own is the
// database administrator's.
TEST_F(LoginTest, InstallationSettingsOfTheUserAreIgnored)
{
    // The token has the accepted form of 32 lower-case hexadecimal digits, so its refusal comes
    // from the scope it is stored in and not from its shape.
    const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
    plat::Settings::write(QString::fromLatin1(chaves::TokenAutoLogin), token);
    plat::Settings::write(QString::fromLatin1(chaves::SysdbaPadrao), QStringLiteral("do-usuario"));
    plat::Settings::write(QString::fromLatin1(chaves::SysdbaAlternativa), QStringLiteral("do-usuario"));
    plat::Settings::write(QString::fromLatin1(chaves::Usuario), QStringLiteral("ADMIN"));
    EXPECT_FALSE(fTokenAutoLoginConfere(token));
    EXPECT_EQ(fSenhaPadraoSysdba(), QString());
    EXPECT_EQ(fSenhaAlternativaSysdba(), QString());

    // The command-line values are static on the dialog class. They have to be set before the
    // dialog is built and put back at the end, or the dialogs of later tests would start with
    // them.
    TFrmAbertura::definirBancoLinhaComando(banco->arquivo());
    TFrmAbertura::definirArgumentoAutoLogin(token);
    TFrmAbertura::BolPermitirAutoLogin = true;
    pReiniciarTerminoAplicacao();
    {
        // The saved user, the argument and the permission are all in place, so the token's scope
        // is the only thing left to keep the timer from starting.
        TFrmAbertura dialogo(false);
        dialogo.show();
        EXPECT_FALSE(dialogo.TimerAutoLogin->isActive()) << "a token of the user's own settings";
        dialogo.reject();
    }
    EXPECT_TRUE(StrUsuarioLogado.isEmpty());

    // The same values in the system scope are the installation's.
    testsupport::gravarConfiguracaoSistema(chaves::TokenAutoLogin, token);
    // In the system scope the default password is stored protected, and fSenhaPadraoSysdba hands
    // it back revealed.
    testsupport::gravarConfiguracaoSistema(chaves::SysdbaPadrao, plat::SecretBox::protect(QStringLiteral("padrao")));
    EXPECT_TRUE(fTokenAutoLoginConfere(token));
    EXPECT_EQ(fSenhaPadraoSysdba(), QStringLiteral("padrao"));
    TFrmAbertura::definirArgumentoAutoLogin(QString());
    TFrmAbertura::definirBancoLinhaComando(QString());
    pReiniciarTerminoAplicacao();
}

// The system logon name is only a proposal for the user field, in capitals and only if short
// enough. "maria" becomes MARIA, while names of 12 and 10 characters are dropped whole rather than
// cut.
TEST_F(LoginTest, SystemLogonNameIsProposedOnlyWhenItFits)
{
    definirNomeUsuarioSistema(QStringLiteral("maria"));
    EXPECT_EQ(pCarregarConfiguracoes().Usuario, QStringLiteral("MARIA"));
    definirNomeUsuarioSistema(QStringLiteral("joaquimsilva"));  // 12 characters
    EXPECT_EQ(pCarregarConfiguracoes().Usuario, QString());
    definirNomeUsuarioSistema(QStringLiteral("abcdefghij"));  // 10: no room for the terminator
    EXPECT_EQ(pCarregarConfiguracoes().Usuario, QString());
    // Once a user name has been saved it is the one offered, although the logon name set above
    // still proposes nothing.
    plat::Settings::write(QString::fromLatin1(chaves::Usuario), QStringLiteral("ADMIN"));
    EXPECT_EQ(pCarregarConfiguracoes().Usuario, QStringLiteral("ADMIN"));
    // The injected name is not a member of the fixture, so it is removed here to keep it from
    // later tests.
    definirNomeUsuarioSistema(QString());
}

TEST_F(LoginTest, SilentReloginSkipsOnlyThePasswordCheck)
{
    // No password is given. With Digitada anything other than six characters is refused, so
    // success here shows that both the length check and the comparison are skipped.
    TDadosLogin dados = dadosLocais(QStringLiteral("ADMIN"), QString());
    TServicoLogin servico(*Dm);
    EXPECT_EQ(servico.Logar(dados, TVerificacaoSenha::Dispensada), TResultadoLogin::Sucesso);
    EXPECT_TRUE(mensagens->entries().isEmpty());

    // The other checks still hold in silent mode.
    TDadosLogin semDireito = dadosLocais(QStringLiteral("SEMDIREITO"), QString());
    EXPECT_EQ(servico.Logar(semDireito, TVerificacaoSenha::Dispensada), TResultadoLogin::SemPermissao);
    TDadosLogin desconhecido = dadosLocais(QStringLiteral("NINGUEM"), QString());
    EXPECT_EQ(servico.Logar(desconhecido, TVerificacaoSenha::Dispensada), TResultadoLogin::UsuarioNaoCadastrado);
}

// Session set-up: context, caption and status panels from the user's row.
struct CasoSessao {
    const char* usuario;
    // Decides what the caption shows in the cases below: 1 a company with its CNPJ and competence,
    // 3 a group, 5 all companies.
    int processamento;
    int empresa;
    // Year and month as one text, so "201811" appears in the caption as Novembro/2018.
    const char* compe;
    const char* titulo;
    // True when the user's row points at a company that cannot be used. PERDIDO has company 77 and
    // ends with an empty caption, while SUPERPERD falls back to all companies and keeps the flag
    // off.
    bool semEmpresaLiberada;
};

TEST_F(LoginTest, SessionContextCaptionAndPanels)
{
    // VAZIO is expected to get 201903, the month of this fixed date, while the other users have
    // months of 2018. Without a fixed clock that row would fail in any other month.
    plat::Clock::setFixed(QDateTime(QDate(2019, 3, 15), QTime(10, 0)));
    const CasoSessao casos[] = {
        {"ADMIN", 1, 1, "201811",
         "KORVEN eSocial 02.650 [ EMPRESA: 0001 - METALÚRGICA HORIZONTE LTDA ] [ CNPJ: 27.865.757/0001-02 ]"
         " [ COMPETÊNCIA: Novembro/2018 ]",
         false},
        {"GRUPO3", 3, 1, "201810", "KORVEN eSocial 02.650 [ GRUPO: 0001 - GRUPO HORIZONTE ]", false},
        {"VAZIO", 5, 0, "201903", "KORVEN eSocial 02.650 [ Todas as Empresas ]", false},
        {"SUPERPERD", 5, 0, "201811", "KORVEN eSocial 02.650 [ Todas as Empresas ]", false},
        {"PERDIDO", 1, 77, "201811", "", true},
    };
    for (const CasoSessao& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Context and caption are emptied for every user, so a value left by the one before cannot
        // pass for the current one. This matters most for PERDIDO, whose expected caption is
        // empty.
        pLimparContextoLogin();
        StrVersaoSistema = QStringLiteral("02.650");
        janela.definirTitulo(QString());
        const QString usuario = QString::fromLatin1(c.usuario);
        TDadosLogin dados = dadosLocais(usuario, usuario == QLatin1String("ADMIN") ? QStringLiteral("123456")
                                                                                    : QStringLiteral("111111"));
        TServicoLogin servico(*Dm);
        ASSERT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso);
        // Logar only checks and connects; Logado then fills the globals and the window. A failed
        // Logar ends the test above, so Logado is not run without an accepted user.
        servico.Logado(dados);
        EXPECT_EQ(StrUsuarioLogado, usuario);
        EXPECT_EQ(IntProcessamento, c.processamento);
        EXPECT_EQ(IntEmpresaAtual, c.empresa);
        EXPECT_EQ(StrCompe, QString::fromLatin1(c.compe));
        // The parts are joined year first: "2018" and "11" give "201811".
        EXPECT_EQ(StrAnoCompe + StrMesCompe, StrCompe);
        EXPECT_EQ(IntPagamento, 2) << "Pagto_User 0 reads as 2";
        EXPECT_EQ(janela.titulo(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(BolSemEmpresaLiberada, c.semEmpresaLiberada);
        EXPECT_EQ(janela.painel(PainelUsuario), QStringLiteral(" Usuário: ") + usuario);
        EXPECT_EQ(janela.painel(PainelServidor), QStringLiteral(" Servidor: LOCAL"));
        EXPECT_EQ(janela.painel(PainelCaminho), QStringLiteral(" Caminho: ") + banco->pasta() + QLatin1Char('/'));
    }
}

TEST_F(LoginTest, CompanyFactsAndLogonFlags)
{
    TDadosLogin dados = dadosLocais(QStringLiteral("ADMIN"), QStringLiteral("123456"));
    TServicoLogin servico(*Dm);
    ASSERT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso);
    servico.Logado(dados);
    EXPECT_TRUE(BolSupervisor);
    EXPECT_TRUE(BolEmpresaEsocial);
    EXPECT_EQ(janela.painel(PainelAmbiente), QStringLiteral(" Ambiente: 2 - Produção Restrita ( Ambiente de Teste )"));

    // Reads the flag from the table itself, not from a global. It needs an open connection, which
    // is why the test reopens the database after the session is closed.
    auto logon = [](const char* usuario) {
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("Select Logon_User From TabFpUser Where Descr_User = :d"));
        q.param(QStringLiteral("d")).setString(QString::fromLatin1(usuario));
        q.open();
        return q.field(0).asString();
    };
    EXPECT_EQ(logon("ADMIN"), QStringLiteral("S"));

    // A new login over the session: the previous user's flag goes off first.
    TDadosLogin outro = dadosLocais(QStringLiteral("GRUPO3"), QStringLiteral("111111"));
    // A separate service object knows nothing of the first one, so the previous user whose flag is
    // taken off must come from state kept outside the service.
    TServicoLogin segundo(*Dm);
    ASSERT_EQ(segundo.Logar(outro, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso);
    segundo.Logado(outro);
    EXPECT_EQ(logon("ADMIN"), QStringLiteral("N"));
    EXPECT_EQ(logon("GRUPO3"), QStringLiteral("S"));
    EXPECT_FALSE(BolEmpresaEsocial) << "no company fact for a group";

    // An abandoned login clears the flag and closes the connection.
    segundo.pFecharSessao(false, outro);
    EXPECT_FALSE(Dm->IdbKorven.connected());
    Dm->IdbKorven.open();
    EXPECT_EQ(logon("GRUPO3"), QStringLiteral("N"));
}

TEST_F(LoginTest, ClosingAfterSuccessUpgradesTheSchemaAndBuildsTheCompanyFilter)
{
    TDadosLogin dados = dadosLocais(QStringLiteral("USUARIO"), QStringLiteral("654321"));
    TServicoLogin servico(*Dm);
    ASSERT_EQ(servico.Logar(dados, TVerificacaoSenha::Digitada), TResultadoLogin::Sucesso);
    // Logado is not called here, yet the logged-in user is checked next: closing after a success
    // sets up the session as well as running the upgrade and building the filter.
    servico.pFecharSessao(true, dados);
    EXPECT_EQ(StrUsuarioLogado, QStringLiteral("USUARIO"));
    // USUARIO may see company 1 only, so the filter is the list with that single number.
    EXPECT_EQ(StrFiltroEmpresas, foundation::CompanyFilter::in({1}));
    // The system catalogue keeps unquoted names in capitals, so the table name has to be written
    // that way to be found.
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select Count(*) From RDB$RELATIONS Where RDB$RELATION_NAME = 'TABFP1200'"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1) << "the upgrade ran";
    db::Query c(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("Select Cptes_Emp2 From TabGrEmp2 Where Codig_Emp2 = 1"));
    c.open();
    EXPECT_FALSE(c.field(0).asString().trimmed().isEmpty()) << "the first competence was filled";
}

// The auto-login token of the command line.
TEST_F(LoginTest, AutoLoginTokenIsASettingComparedExactly)
{
    const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(fTokenAutoLoginConfere(token)) << "no token configured: never";
    testsupport::gravarConfiguracaoSistema(chaves::TokenAutoLogin, token);
    EXPECT_TRUE(fTokenAutoLoginConfere(token));
    // Blanks around the argument are dropped before comparing. After that nothing is forgiven:
    // capitals, 31 characters and 33 characters are all refused below.
    EXPECT_TRUE(fTokenAutoLoginConfere(QStringLiteral("  ") + token + QStringLiteral(" ")));
    EXPECT_FALSE(fTokenAutoLoginConfere(token.toUpper()));
    EXPECT_FALSE(fTokenAutoLoginConfere(token.left(31)));
    EXPECT_FALSE(fTokenAutoLoginConfere(token + QLatin1Char('0')));
    EXPECT_FALSE(fTokenAutoLoginConfere(QString()));

    // A token that is not 32 lower-case hexadecimal digits is refused as a setting.
    for (const char* ruim : {"", "abc", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"}) {
        // The same text is stored and then offered, so the two sides match and only the check of
        // the form can refuse it. The last value has the right length but ends in "g".
        testsupport::gravarConfiguracaoSistema(chaves::TokenAutoLogin, QString::fromLatin1(ruim));
        EXPECT_FALSE(fTokenAutoLoginConfere(QString::fromLatin1(ruim))) << ruim;
    }
    // Equal means the same length and the same content: "abd" differs in its last character,
    // "abcd" only by being longer.
    EXPECT_TRUE(fIguaisTempoConstante("abc", "abc"));
    EXPECT_FALSE(fIguaisTempoConstante("abc", "abd"));
    EXPECT_FALSE(fIguaisTempoConstante("abc", "abcd"));
}

TEST_F(LoginTest, AutoLoginWorksOnlyAtTheFirstLoginOfTheProcess)
{
    const QString token = QStringLiteral("fedcba9876543210fedcba9876543210");
    testsupport::gravarConfiguracaoSistema(chaves::TokenAutoLogin, token);
    plat::Settings::write(QString::fromLatin1(chaves::Usuario), QStringLiteral("ADMIN"));
    TFrmAbertura::definirBancoLinhaComando(banco->arquivo());
    TFrmAbertura::definirArgumentoAutoLogin(token);
    TFrmAbertura::BolPermitirAutoLogin = true;
    // The mark that the program is ending is global. It is cleared first so that the later check
    // speaks for this dialog alone.
    pReiniciarTerminoAplicacao();
    {
        TFrmAbertura dialogo(false);
        EXPECT_TRUE(dialogo.EdtSenha->text().isEmpty());
        dialogo.show();
        // Showing the dialog only arms the timer; the login itself runs once events are processed,
        // in the wait below.
        EXPECT_TRUE(dialogo.TimerAutoLogin->isActive());
        // The timer logs the saved user in silently.
        EXPECT_TRUE(QTest::qWaitFor([&dialogo] { return dialogo.logado(); }, 20000));
        EXPECT_TRUE(dialogo.EdtSenha->text().isEmpty()) << "no stored password is put into a widget";
    }
    EXPECT_EQ(StrUsuarioLogado, QStringLiteral("ADMIN"));
    EXPECT_FALSE(aplicacaoTerminada());

    // After a logout the token has no effect.
    TFrmAbertura::BolPermitirAutoLogin = false;
    {
        // The token argument is still the valid one, so the switch alone keeps the timer off.
        TFrmAbertura dialogo(true);
        dialogo.show();
        EXPECT_FALSE(dialogo.TimerAutoLogin->isActive());
        dialogo.reject();
    }
    TFrmAbertura::BolPermitirAutoLogin = true;
    {
        TFrmAbertura::definirArgumentoAutoLogin(QStringLiteral("00000000000000000000000000000000"));
        TFrmAbertura dialogo(false);
        dialogo.show();
        EXPECT_FALSE(dialogo.TimerAutoLogin->isActive()) << "another token";
        dialogo.reject();
    }
    TFrmAbertura::definirArgumentoAutoLogin(QString());
    TFrmAbertura::definirBancoLinhaComando(QString());
    pReiniciarTerminoAplicacao();
}

// "Cancelar" after a logout logs no one in, not even the session's own user:
// the dialog closes without a login and the program ends.
TEST_F(LoginTest, CancelAfterLogoutLogsNoOneInAndEndsTheProgram)
{
    plat::Settings::write(QString::fromLatin1(chaves::Usuario), QStringLiteral("ADMIN"));
    TFrmAbertura::definirBancoLinhaComando(banco->arquivo());
    // Stands in for a running session without a real login, so there is a user whom a wrong
    // "Cancelar" could log back in.
    StrUsuarioLogado = QStringLiteral("ADMIN");
    pReiniciarTerminoAplicacao();
    {
        TFrmAbertura dialogo(true);
        dialogo.show();
        dialogo.cancelarClick();
        EXPECT_FALSE(dialogo.logado());
        EXPECT_FALSE(dialogo.isVisible());
    }
    // Leaving the dialog without a login is what marks the program as ended. The mark is cleared
    // again below so that the next test does not start with it.
    EXPECT_TRUE(aplicacaoTerminada());
    EXPECT_FALSE(Dm->IdbKorven.connected()) << "the session's database was closed";
    pReiniciarTerminoAplicacao();
    TFrmAbertura::definirBancoLinhaComando(QString());
}

// The auto-login token's silent login that fails (the database is gone)
// leaves the dialog in the normal mode: the next "Logar" checks the password.
TEST_F(LoginTest, AFailedAutoLoginLeavesTheNormalMode)
{
    const QString token = QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9");
    testsupport::gravarConfiguracaoSistema(chaves::TokenAutoLogin, token);
    plat::Settings::write(QString::fromLatin1(chaves::Usuario), QStringLiteral("ADMIN"));
    TFrmAbertura::definirArgumentoAutoLogin(token);
    TFrmAbertura::BolPermitirAutoLogin = true;
    // The folder does not exist, so the silent login starts from a valid token and then fails for
    // lack of a connection.
    TFrmAbertura::definirBancoLinhaComando(banco->pasta() + QStringLiteral("/naoexiste/PALUM.GDB"));
    pReiniciarTerminoAplicacao();
    {
        TFrmAbertura dialogo(false);
        dialogo.show();
        EXPECT_TRUE(dialogo.TimerAutoLogin->isActive());
        // Waits for the timer to stop rather than for a login, because this attempt is meant to
        // fail and logado() would not turn true.
        EXPECT_TRUE(QTest::qWaitFor([&dialogo] { return !dialogo.TimerAutoLogin->isActive(); }, 20000));
        EXPECT_FALSE(dialogo.logado());
        EXPECT_FALSE(dialogo.silencioso());
        mensagens->clear();
        // From here the database is reachable and the user exists, so the password is all that
        // decides the next attempts.
        TFrmAbertura::definirBancoLinhaComando(banco->arquivo());
        dialogo.EdtCaminho->setText(banco->pasta());
        dialogo.EdtUsuario->setText(QStringLiteral("ADMIN"));
        // Six characters long, so it passes the length check and reaches the comparison. Had the
        // dialog stayed silent, this wrong password would have been let in.
        dialogo.EdtSenha->setText(QStringLiteral("999999"));
        dialogo.gravarClick();
        EXPECT_FALSE(dialogo.logado());
        EXPECT_EQ(mensagens->lastText(), QStringLiteral("Senha Inválida !"));
        // The same dialog can be used again after a refusal; only the password changes between the
        // two clicks.
        dialogo.EdtSenha->setText(QStringLiteral("123456"));
        dialogo.gravarClick();
        EXPECT_TRUE(dialogo.logado());
    }
    EXPECT_FALSE(aplicacaoTerminada());
    TFrmAbertura::definirArgumentoAutoLogin(QString());
    TFrmAbertura::definirBancoLinhaComando(QString());
}

TEST_F(LoginTest, CancellingTheFirstLoginEndsTheProgram)
{
    pReiniciarTerminoAplicacao();
    {
        TFrmAbertura dialogo(false);
        // Cancelled without being shown: ending the program depends on the missing login, not on a
        // visible window.
        dialogo.cancelarClick();
        EXPECT_FALSE(dialogo.logado());
    }
    EXPECT_TRUE(aplicacaoTerminada());
    pReiniciarTerminoAplicacao();
}

}  // namespace
