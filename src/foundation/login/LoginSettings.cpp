/*
 * Loads and saves the login's settings, supplies the installation passwords and checks the
 * auto-login token. Values travel as text through plat::Settings, and secrets also pass through
 * SecretBox: protect on writing, revealSetting with the setting's own key on reading. Loading
 * replaces blanks with defaults, so callers receive usable values without testing for them.
 */
#include "LoginSettings.h"

#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "platform/SecretBox.h"
#include "platform/Settings.h"

namespace {

QString g_nomeUsuarioTeste;

QString ler(const char* chave)
{
    return plat::Settings::read(QString::fromLatin1(chave));
}

// A protected setting in clear; one that cannot be opened counts as empty and
// asks for the password to be typed again.
QString revelar(const char* chave)
{
    return plat::SecretBox::revealSetting(ler(chave), QString::fromLatin1(chave));
}

}  // namespace

QString fAplicarPadraoDrive(const QString& cDrive)
{
    const QString drive = cDrive.trimmed();
    if (drive.isEmpty())
        return plat::Paths::baseFolder();
    // "D" is expanded, but "D:" has two characters and is returned as it stands.
    if (drive.size() == 1 && drive.at(0).isLetter())
        return drive + QStringLiteral(":\\PALUMTECH\\DATABASE\\");
    return drive;
}

void definirNomeUsuarioSistema(const QString& cNome)
{
    g_nomeUsuarioTeste = cNome;
}

// Asks for the effective user's passwd entry and turns to USER when there is none. A name that is
// too long is dropped rather than cut, since a shortened one would name a different user.
QString fNomeUsuarioSistema()
{
    QString nome = g_nomeUsuarioTeste;
    if (nome.isEmpty()) {
        if (const passwd* pw = getpwuid(geteuid()))
            nome = QString::fromLocal8Bit(pw->pw_name);
        else
            nome = qEnvironmentVariable("USER");
    }
    // The user field holds 10 characters including the terminating null.
    return nome.size() < 10 ? nome : QString();
}

TConfiguracoesLogin pCarregarConfiguracoes()
{
    TConfiguracoesLogin cfg;
    cfg.Usuario = ler(chaves::Usuario);
    cfg.Servidor = ler(chaves::Servidor);
    cfg.Drive = fAplicarPadraoDrive(ler(chaves::Drive));
    const QString sysdba = ler(chaves::Sysdba);
    // Tested on the raw value, because once revealed a clear and a protected password look alike.
    cfg.SysdbaEmClaro = !sysdba.isEmpty() && !plat::SecretBox::isProtected(sysdba);
    cfg.Sysdba = plat::SecretBox::revealSetting(sysdba, QString::fromLatin1(chaves::Sysdba));
    // Anything but "REMOTO", an empty value included, means a local database.
    cfg.Remoto = ler(chaves::Local).trimmed().compare(QStringLiteral("REMOTO"), Qt::CaseInsensitive) == 0;
    cfg.Impressora = ler(chaves::Impressora);
    if (cfg.Impressora.isEmpty())
        cfg.Impressora = QStringLiteral("LPT1");
    cfg.Cor = ler(chaves::Cor);
    if (cfg.Cor.isEmpty())
        cfg.Cor = QStringLiteral("Blue");
    // Read for compatibility; they have no effect.
    ler(chaves::CaminhoCRM);
    ler(chaves::Skin);
    if (cfg.Usuario.isEmpty())
        cfg.Usuario = fNomeUsuarioSistema().toUpper();
    return cfg;
}

void pGravarConfiguracoes(const TConfiguracoesLogin& cfg)
{
    plat::Settings::write(QString::fromLatin1(chaves::Usuario), cfg.Usuario);
    plat::Settings::write(QString::fromLatin1(chaves::Servidor), cfg.Servidor);
    plat::Settings::write(QString::fromLatin1(chaves::Impressora), cfg.Impressora);
    plat::Settings::write(QString::fromLatin1(chaves::Drive), cfg.Drive);
    // Goes through protect, so a clear value loaded from an earlier installation is not written
    // back clear.
    plat::Settings::write(QString::fromLatin1(chaves::Sysdba), plat::SecretBox::protect(cfg.Sysdba));
    plat::Settings::write(QString::fromLatin1(chaves::Local),
                          cfg.Remoto ? QStringLiteral("REMOTO") : QStringLiteral("LOCAL"));
}

QString fSenhaPadraoSysdba()
{
    return revelar(chaves::SysdbaPadrao);
}

QString fSenhaAlternativaSysdba()
{
    return revelar(chaves::SysdbaAlternativa);
}

// Walks the longer length without an early exit. "ab" against "abc" starts with diferenca at 1, so
// the zero standing in for the absent byte can never make unequal lengths match. The volatile
// variable keeps the loop from being shortened.
bool fIguaisTempoConstante(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = qMax(a.size(), b.size());
    volatile unsigned char diferenca = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a.at(i)) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b.at(i)) : 0;
        diferenca = diferenca | static_cast<unsigned char>(x ^ y);
    }
    return diferenca == 0;
}

bool fTokenAutoLoginValido(const QString& cToken)
{
    // Anchored so that the whole text must match; 33 digits or an upper-case "A" fail.
    static const QRegularExpression formato(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32}")));
    return formato.match(cToken).hasMatch();
}

bool fTokenAutoLoginConfere(const QString& cArgumento)
{
    // The stored token is checked first: an unset one would otherwise equal an empty argument.
    const QString token = revelar(chaves::TokenAutoLogin).trimmed();
    if (!fTokenAutoLoginValido(token))
        return false;
    return fIguaisTempoConstante(cArgumento.trimmed().toUtf8(), token.toUtf8());
}
