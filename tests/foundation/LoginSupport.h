/*
 * Prepares the surroundings a login needs, so that each test starts from a known state.
 * LoginDatabase does all its work in the constructor: it builds the file, adds users and rights in
 * one transaction, commits and closes, leaving the file for the code under test to open.
 * RecordingSessionWindow registers itself as the current session window for as long as it lives
 * and keeps the title and panel texts it is given. The settings helpers clear the login keys or
 * write one in the system scope, and are called separately from the two classes.
 */
#pragma once
// Shared pieces of the login and session tests: a fresh demo database named
// PALUM.GDB in a folder of its own, a data module, a recording session window
// and clean login settings.
#include <QHash>
#include <QSettings>
#include <memory>

#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/login/LoginSettings.h"
#include "foundation/login/SessionWindow.h"
#include "foundation/routines/PasswordScramble.h"
#include "platform/Settings.h"
#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "support/TempFolder.h"
#include "support/TestDatabase.h"

namespace testsupport {

// Stands in for the session window through the global pointer set by definirJanelaSessao, so it
// has to exist before the code that writes to the window runs.
class RecordingSessionWindow : public IJanelaSessao {
public:
    RecordingSessionWindow() { definirJanelaSessao(this); }
    ~RecordingSessionWindow() override
    {
        // Unregisters only itself: if another window has been registered since, that one stays
        // current.
        if (janelaSessao() == this)
            definirJanelaSessao(nullptr);
    }
    void definirTitulo(const QString& cTitulo) override { m_titulo = cTitulo; }
    QString titulo() const override { return m_titulo; }
    // The third argument is ignored and only the latest text of each panel is kept. A panel never
    // written reads back as an empty string.
    void definirPainel(int nPainel, const QString& cTexto, int) override { m_paineis[nPainel] = cTexto; }
    QString painel(int nPainel) const override { return m_paineis.value(nPainel); }

private:
    QString m_titulo;
    QHash<int, QString> m_paineis;
};

// Every login setting removed from both scopes.
inline void limparConfiguracoesLogin()
{
    const char* todas[] = {chaves::Usuario, chaves::Servidor, chaves::Drive, chaves::Sysdba,
                           chaves::Local, chaves::Impressora, chaves::Cor, chaves::SysdbaPadrao,
                           chaves::SysdbaAlternativa, chaves::TokenAutoLogin};
    // Opened directly on the system scope, with the same organisation and application names as
    // plat::Settings, so both address the same keys.
    QSettings sistema(QSettings::IniFormat, QSettings::SystemScope, plat::Settings::Organisation,
                      plat::Settings::Application);
    for (const char* chave : todas) {
        plat::Settings::remove(QString::fromLatin1(chave));
        sistema.remove(QString::fromLatin1(chave));
    }
    // Writes the removals out at once, without waiting for the object's destruction.
    sistema.sync();
}

// Writes to the system scope only; a value of the same key in the user scope is left as it is.
inline void gravarConfiguracaoSistema(const char* chave, const QString& valor)
{
    QSettings sistema(QSettings::IniFormat, QSettings::SystemScope, plat::Settings::Organisation,
                      plat::Settings::Application);
    sistema.setValue(QString::fromLatin1(chave), valor);
    sistema.sync();
}

// A demo database as the login finds it: <folder>/PALUM.GDB, plus users for
// the rights cases: SEMDIREITO (right "1"), SEMLINHA (no right row), GRUPO3
// (context 3), PERDIDO (context 1 with a company that does not exist, not a
// supervisor), VAZIO (no competence, context 9).
class LoginDatabase {
public:
    LoginDatabase()
    {
        m_arquivo = m_pasta.file(QStringLiteral("PALUM.GDB"));
        db::buildDatabase(m_arquivo, TestDatabase::scriptsFolder(), true);
        // This connection serves only for adding the extra rows and is closed at the end of the
        // constructor.
        db::Database banco(m_arquivo, TDm::connectionParams(QStringLiteral("SYSDBA"), QString()));
        banco.open();
        db::Transaction transacao(banco, QStringList());
        db::Query q(banco, &transacao);
        // The users are inserted by plain SQL, so the password is scrambled here first; all the
        // extra users share it.
        const QString senha = fEmbaralharSenha(QStringLiteral("111111"));
        struct Extra {
            const char* usuario;
            int empresa;
            const char* compe;
            const char* proce;
            const char* acess;
        };
        // SUPERPERD has the same missing company 77 as PERDIDO but "S" in the last column, so the
        // pair separates the supervisor's case from the ordinary user's.
        const Extra extras[] = {{"SEMDIREITO", 1, "201811", "1", "N"}, {"SEMLINHA", 1, "201811", "1", "N"},
                                {"GRUPO3", 1, "201810", "3", "S"},     {"PERDIDO", 77, "201811", "1", "N"},
                                {"VAZIO", 1, "", "9", "S"},            {"SUPERPERD", 77, "201811", "1", "S"}};
        for (const Extra& e : extras) {
            q.setSql(QStringLiteral("Insert Into TabFpUser (Descr_User, Senha_User, Empre_User, Compe_User, Pagto_User,"
                                    " Proce_User, Impre_User, Acess_User, Logon_User)"
                                    " Values (:d, :s, :e, :c, 0, :p, '1', :a, 'N')"));
            q.param(QStringLiteral("d")).setString(QString::fromLatin1(e.usuario));
            q.param(QStringLiteral("s")).setString(senha);
            q.param(QStringLiteral("e")).setInteger(e.empresa);
            q.param(QStringLiteral("c")).setString(QString::fromLatin1(e.compe));
            q.param(QStringLiteral("p")).setString(QString::fromLatin1(e.proce));
            q.param(QStringLiteral("a")).setString(QString::fromLatin1(e.acess));
            q.exec();
        }
        // SEMLINHA is left out on purpose, which is what gives it no right row. The others get one
        // for M1003: "1" for SEMDIREITO and a single blank for the rest.
        for (const char* usuario : {"SEMDIREITO", "GRUPO3", "PERDIDO", "VAZIO", "SUPERPERD"}) {
            q.setSql(QStringLiteral("Insert Into TabFpAces (Usuar_Aces, Opcao_Aces, Codig_Aces) Values (:u, 'M1003', :c)"));
            q.param(QStringLiteral("u")).setString(QString::fromLatin1(usuario));
            q.param(QStringLiteral("c")).setString(QString::fromLatin1(qstrcmp(usuario, "SEMDIREITO") == 0 ? "1" : " "));
            q.exec();
        }
        // Without the commit the added rows would not be visible to the connection that the login
        // opens later.
        transacao.commit();
        banco.close();
    }

    QString pasta() const { return m_pasta.path(); }
    QString arquivo() const { return m_arquivo; }

private:
    // Declared before the file path because the constructor builds that path inside this folder.
    TempFolder m_pasta;
    QString m_arquivo;
};

}  // namespace testsupport
