// Users screen: who may choose whom, the password rules, the supervisor flag,
// a password set here logging in, and the stored password never shown.
#include "FoundationDb.h"
#include "LoginSupport.h"
#include "foundation/login/LoginService.h"
#include "foundation/routines/PasswordScramble.h"
#include "foundation/usuarios/FrmUsuario.h"
#include "foundation/usuarios/UsuarioDAO.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::FoundationDb;

// Drives the users screen by keystrokes and checks the result in the messages, in the state of the
// fields and in TabFpUser. This function reads a user's row back as "password|supervisor flag", or
// as an empty string when the user does not exist, and commits so that the read leaves no
// transaction open. UsuarioTest opens the screen as a given user, chooses a user with Enter, which
// loads the record and unlocks the fields, and saves with Enter in the confirmation field.
// UsuarioLoginTest goes one step further and logs in with the password just set, so both sides
// must scramble it alike.
QString senhaGravada(const QString& usuario)
{
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("Select Senha_User, Acess_User From TabFpUser Where Descr_User = :u"));
    q.param(QStringLiteral("u")).setString(usuario);
    q.open();
    const QString s = q.eof() ? QString() : q.field(0).asString() + QLatin1Char('|') + q.field(1).asString();
    Dm->ItrKorven.commit();
    return s;
}

class UsuarioTest : public ::testing::Test {
protected:
    FoundationDb db;
    plat::ScopedRecordingMessages msgs;
    // Declared last, so it is destroyed first, while the database and the message recorder still
    // exist.
    std::unique_ptr<TFrmUsuario> tela;

    void abrirComo(const char* usuario)
    {
        // Must be set before the screen is built, because the constructor puts this name into the
        // user field and the rules depend on who is logged in.
        StrUsuarioLogado = QString::fromLatin1(usuario);
        tela = std::make_unique<TFrmUsuario>(nullptr);
    }
    void digitar(QLineEdit* campo, const QString& texto)
    {
        campo->clear();
        QTest::keyClicks(campo, texto);
    }
    void escolher(const QString& usuario)
    {
        digitar(tela->cxTxtUsuario, usuario);
        QTest::keyClick(tela->cxTxtUsuario, Qt::Key_Return);
    }
    // Clears and retypes all three fields, so an empty argument really means an empty field and
    // nothing remains from an earlier attempt.
    void gravar(const QString& atual, const QString& nova, const QString& confirma)
    {
        digitar(tela->cxTxtSenhaAtual, atual);
        digitar(tela->cxTxtNovaSenha, nova);
        digitar(tela->cxTxtConfirma, confirma);
        QTest::keyClick(tela->cxTxtConfirma, Qt::Key_Return);
    }
};

TEST_F(UsuarioTest, ChoosingAUserFollowsTheRules)
{
    // A third user whose LOGON_USER is 'S', which marks him as logged in. Even a supervisor may
    // not choose him.
    db.exec({QStringLiteral("INSERT INTO TABFPUSER (DESCR_USER, SENHA_USER, ACESS_USER, LOGON_USER) "
                            "VALUES ('LOGADO', '=>?89:', 'N', 'S')")});
    struct Caso {
        const char* logado;
        const char* escolhido;
        const char* mensagem;  // nullptr: loaded
    } casos[] = {
        {"USUARIO", "USUARIO", nullptr},
        {"USUARIO", "ADMIN", "Operação não permitida. Usuário deve ser supervisor !"},
        {"ADMIN", "", "Informe o Usuário !"},
        {"ADMIN", "NINGUEM", "Usuário não cadastrado !"},
        {"ADMIN", "LOGADO", "Operação não permitida. Usuário logado !"},
        {"ADMIN", "USUARIO", nullptr},
        {"ADMIN", "ADMIN", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.logado) + " -> " + c.escolhido);
        msgs->clear();
        abrirComo(c.logado);
        EXPECT_EQ(tela->cxTxtUsuario->text(), QString::fromLatin1(c.logado));
        // The password fields start locked and open only once a user has been accepted. After a
        // refusal they must still be locked, which is checked below.
        EXPECT_FALSE(tela->cxTxtNovaSenha->isEnabled());
        escolher(QString::fromLatin1(c.escolhido));
        EXPECT_EQ(msgs->texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(tela->cxTxtNovaSenha->isEnabled(), c.mensagem == nullptr);
        // The flag can be changed only by a supervisor, and not on himself.
        const bool podeMarcar = c.mensagem == nullptr && QByteArray(c.logado) == "ADMIN" && QByteArray(c.escolhido) != "ADMIN";
        EXPECT_EQ(tela->cxChkSupervisor->isEnabled(), podeMarcar);
    }
}

TEST_F(UsuarioTest, PasswordRules)
{
    const QString original = senhaGravada(QStringLiteral("USUARIO"));
    // Each row breaks one rule and satisfies those before it: current password, then length, then
    // confirmation. ABC12 is confirmed correctly, so only its five characters are wrong; ABC123
    // has the right length, so only the differing ABC124 is.
    struct Caso {
        const char* atual;
        const char* nova;
        const char* confirma;
        const char* mensagem;
    } casos[] = {
        {"", "ABC123", "ABC123", "Senha Atual inválida !"},       // own password: the current one is required
        {"111111", "ABC123", "ABC123", "Senha Atual inválida !"},
        {"654321", "ABC12", "ABC12", "Informe a Nova Senha com 6 caracteres !"},
        {"654321", "ABC123", "ABC124", "Erro na confirmação da senha !"},
    };
    abrirComo("USUARIO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        msgs->clear();
        escolher(QStringLiteral("USUARIO"));
        gravar(QString::fromLatin1(c.atual), QString::fromLatin1(c.nova), QString::fromLatin1(c.confirma));
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        // The flag is part of the compared text, so a refused save must leave both the password
        // and the flag as they were.
        EXPECT_EQ(senhaGravada(QStringLiteral("USUARIO")), original);
        // Takes the screen back to its initial state, so the next pass can choose the user again.
        tela->dxBarLbCancelarClick();
    }
    // Typed in small letters: stored upper-cased and scrambled.
    msgs->clear();
    escolher(QStringLiteral("USUARIO"));
    gravar(QStringLiteral("654321"), QStringLiteral("abc123"), QStringLiteral("abc123"));
    EXPECT_TRUE(msgs->entries().isEmpty());
    EXPECT_EQ(senhaGravada(QStringLiteral("USUARIO")), fEmbaralharSenha(QStringLiteral("ABC123")) + QStringLiteral("|N"));
    EXPECT_TRUE(tela->cxTxtUsuario->isEnabled());  // back to the initial state
}

TEST_F(UsuarioTest, SupervisorChangesAnotherUsersFlagWithoutTouchingThePassword)
{
    // Keeps only the part before the separator, since the flag after it is what this test changes.
    const QString senha = senhaGravada(QStringLiteral("USUARIO")).section(QLatin1Char('|'), 0, 0);
    abrirComo("ADMIN");
    escolher(QStringLiteral("USUARIO"));
    EXPECT_FALSE(tela->cxChkSupervisor->isChecked());
    tela->cxChkSupervisor->setChecked(true);
    // Three empty fields mean that no new password is wanted. For a supervisor editing someone
    // else this is a valid save, and only the flag is written.
    gravar(QString(), QString(), QString());
    EXPECT_TRUE(msgs->entries().isEmpty());
    EXPECT_EQ(senhaGravada(QStringLiteral("USUARIO")), senha + QStringLiteral("|S"));

    // And another user's password without his current one.
    escolher(QStringLiteral("USUARIO"));
    // The user was loaded again from the table, so the check mark shows that the flag was stored
    // and is read back.
    EXPECT_TRUE(tela->cxChkSupervisor->isChecked());
    tela->cxChkSupervisor->setChecked(false);
    // Flag and password change in a single save, and the empty current password is accepted
    // because the user is not the supervisor himself.
    gravar(QString(), QStringLiteral("XYZ789"), QStringLiteral("XYZ789"));
    EXPECT_EQ(senhaGravada(QStringLiteral("USUARIO")), fEmbaralharSenha(QStringLiteral("XYZ789")) + QStringLiteral("|N"));
}

TEST_F(UsuarioTest, TheStoredPasswordIsNeverShown)
{
    abrirComo("ADMIN");
    escolher(QStringLiteral("ADMIN"));
    // The stored form and the plain form are both searched for, since showing either would give
    // the password away.
    const QString guardada = fEmbaralharSenha(QStringLiteral("123456"));
    // findChildren() also looks inside nested containers, so a field added to the screen later is
    // covered without changing the test.
    for (QLineEdit* campo : tela->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(campo->text().contains(guardada)) << campo->objectName().toStdString();
        EXPECT_FALSE(campo->text().contains(QStringLiteral("123456"))) << campo->objectName().toStdString();
    }
    EXPECT_EQ(tela->cxTxtSenhaAtual->echoMode(), QLineEdit::Password);
}

TEST(UsuarioDaoTest, PasswordIsKeptUntrimmedWhileOtherTextsAreTrimmed)
{
    TTabFpUser u;
    u.setDESCR_USER(QStringLiteral(" ADMIN "));
    // A blank can be a real character of a scrambled password. Trimming it would shorten the
    // stored value, and the login would no longer match.
    u.setSENHA_USER(QStringLiteral(" MNO "));
    EXPECT_EQ(u.DESCR_USER(), QStringLiteral("ADMIN"));
    EXPECT_EQ(u.SENHA_USER(), QStringLiteral(" MNO "));
}

// A password set on the screen logs in through the login service, even one
// whose scrambled form begins with a blank (",": 0x2C becomes 0x20).
class UsuarioLoginTest : public ::testing::Test {
protected:
    testsupport::LoginDatabase banco;
    testsupport::RecordingSessionWindow janela;
    plat::ScopedRecordingMessages msgs;

    // Settings and login context are shared beyond this object, so they are cleared before and
    // after each test to keep one login from influencing the next.
    void SetUp() override
    {
        testsupport::limparConfiguracoesLogin();
        pLimparContextoLogin();
    }
    void TearDown() override
    {
        testsupport::limparConfiguracoesLogin();
        pLimparContextoLogin();
    }
    TResultadoLogin logar(TDm& dm, const QString& usuario, const QString& senhaDigitada)
    {
        // Closes the current connection first, so that each attempt opens the database again
        // through the login service.
        dm.IdbKorven.close();
        TDadosLogin dados;
        dados.Servidor = QStringLiteral("LOCAL");
        dados.Caminho = banco.pasta();
        dados.Usuario = usuario;
        dados.Senha = senhaDigitada.toUpper();  // the login dialog upper-cases what is typed
        TServicoLogin servico(dm);
        return servico.Logar(dados, TVerificacaoSenha::Digitada);
    }
};

TEST_F(UsuarioLoginTest, APasswordTypedOnTheScreenLogsIn)
{
    TDmScope escopo;
    // The screen needs an open database, and this first login provides it through the same path
    // that is tested later.
    ASSERT_EQ(logar(escopo.dm(), QStringLiteral("ADMIN"), QStringLiteral("123456")), TResultadoLogin::Sucesso);
    StrUsuarioLogado = QStringLiteral("ADMIN");
    // In upper case the second one is ",QWERT", whose scrambled form starts with a blank. It would
    // fail to log in if the value were trimmed on the way in or out.
    for (const char* nova : {"abc123", ",qwert"}) {
        SCOPED_TRACE(nova);
        {
            // The inner block destroys the screen before logar() closes the connection it works
            // on.
            TFrmUsuario tela(nullptr);
            tela.cxTxtUsuario->clear();
            QTest::keyClicks(tela.cxTxtUsuario, QStringLiteral("usuario"));
            QTest::keyClick(tela.cxTxtUsuario, Qt::Key_Return);
            // The current password is left empty, as ADMIN is changing another user's.
            QTest::keyClicks(tela.cxTxtNovaSenha, QString::fromLatin1(nova));
            QTest::keyClicks(tela.cxTxtConfirma, QString::fromLatin1(nova));
            QTest::keyClick(tela.cxTxtConfirma, Qt::Key_Return);
            EXPECT_TRUE(msgs->entries().isEmpty()) << msgs->lastText().toStdString();
        }
        EXPECT_EQ(logar(escopo.dm(), QStringLiteral("USUARIO"), QString::fromLatin1(nova)), TResultadoLogin::Sucesso);
        // The old password must stop working, otherwise the success above could come from a check
        // that accepts anything.
        EXPECT_EQ(logar(escopo.dm(), QStringLiteral("USUARIO"), QStringLiteral("654321")), TResultadoLogin::SenhaInvalida);
        // Drops whatever the rejected login may have recorded, because the next pass expects an
        // empty list after saving.
        msgs->clear();
        // The last attempt was refused, so ADMIN logs in again to give the next pass a working
        // connection.
        ASSERT_EQ(logar(escopo.dm(), QStringLiteral("ADMIN"), QStringLiteral("123456")), TResultadoLogin::Sucesso);
    }
}

}  // namespace
