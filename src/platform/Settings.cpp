#include "Settings.h"

#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QtGlobal>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {
QSettings userScope()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, Settings::Organisation, Settings::Application);
}
// The environment's system scope (the folders of XDG_CONFIG_DIRS).
QSettings systemScope()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, Settings::Organisation, Settings::Application);
}

// Where an installation setting may come from.
enum class Origin {
    Installation,  // the installation's file only
    Movable,       // the environment's system scope, then the installation's file
};

struct InstallationSetting {
    const char* key;  // a key, or a group: every key under "<group>/"
    Origin origin;
    bool group = false;
};

const InstallationSetting InstallationSettings[] = {
    {installation::SysdbaPadrao, Origin::Installation},
    {installation::SysdbaAlternativa, Origin::Installation},
    {installation::TokenAutoLogin, Origin::Installation},
    {installation::ArquivoChave, Origin::Installation},
    {installation::ModuloPKCS11, Origin::Installation},
    {installation::BibliotecaAssinatura, Origin::Installation},
    {installation::ArquivoCA, Origin::Installation},
    {installation::TamanhoMaximoRespostaKB, Origin::Installation},
    {installation::SchemasOficial, Origin::Movable},
    {installation::SchemasRestrita, Origin::Movable},
    {installation::PastaCertificados, Origin::Movable},
    {installation::TamanhoMaximoLogKB, Origin::Movable},
    {installation::TempoRespostaServicos, Origin::Movable},
    {installation::GrupoSoftwareHouse, Origin::Movable, true},
};

const InstallationSetting* installationSetting(const QString& key)
{
    for (const InstallationSetting& s : InstallationSettings) {
        const QLatin1String name(s.key);
        if (s.group ? key.size() > name.size() && key.startsWith(name, Qt::CaseInsensitive) && key.at(name.size()) == u'/'
                    : key.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

// The test override of useFolder: the installation's file and its owner.
struct Override {
    QString file;
    uid_t owner;
};
std::optional<Override>& testOverride()
{
    static std::optional<Override> o;
    return o;
}

// The installation's owner: the owner of the running executable.
uid_t installationOwner()
{
    if (testOverride())
        return testOverride()->owner;
    struct stat st {};
    if (::stat("/proc/self/exe", &st) == 0)
        return st.st_uid;
    return 0;
}

// Why a path cannot be trusted, or an empty text when it can: it and every
// folder above it belong to root or to the installation's owner and nobody
// else may write them (a sticky folder such as /tmp may be writable by others:
// they cannot move or replace what they do not own in it).
QString untrusted(const QByteArray& path, bool folder)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return QStringLiteral("não pode ser examinado");
    const uid_t owner = installationOwner();
    if (st.st_uid != 0 && st.st_uid != owner)
        return QStringLiteral("pertence ao usuário %1, que não é o dono da instalação").arg(st.st_uid);
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return folder ? QStringLiteral("não é uma pasta") : QStringLiteral("não é um arquivo comum");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(folder && (st.st_mode & S_ISVTX)))
        return QStringLiteral("pode ser alterado por outros usuários");
    return QString();
}

// The installation's file as a canonical path when it is trusted; empty
// otherwise (with the reason when the file exists).
QString trustedPath(QString* reason)
{
    const QString file = Settings::installationFile();
    char* real = ::realpath(QFile::encodeName(file).constData(), nullptr);
    if (!real) {
        if (reason)
            *reason = QStringLiteral("O arquivo de configurações da instalação %1 não existe").arg(file);
        return QString();
    }
    const QByteArray canonical(real);
    ::free(real);
    QString why = untrusted(canonical, false);
    QByteArray step = canonical;
    while (why.isEmpty() && step.size() > 1) {
        const int slash = step.lastIndexOf('/');
        step.truncate(slash > 0 ? slash : 1);
        why = untrusted(step, true);
        if (!why.isEmpty())
            why = QStringLiteral("a pasta %1 %2").arg(QFile::decodeName(step), why);
    }
    // One log line each time the file goes from trusted (or another reason) to this reason.
    static QMutex mutex;
    static QString logged;
    QMutexLocker lock(&mutex);
    if (why.isEmpty()) {
        logged.clear();
        return QFile::decodeName(canonical);
    }
    const QString text = QStringLiteral("Configurações da instalação ignoradas: %1 (%2)").arg(file, why);
    if (reason)
        *reason = text;
    if (logged != text) {
        logged = text;
        qWarning("%s", qUtf8Printable(text));
    }
    return QString();
}

QString installationValue(const QString& key)
{
    const QString path = trustedPath(nullptr);
    if (path.isEmpty())
        return QString();
    return QSettings(path, QSettings::IniFormat).value(key).toString();
}

QSettings installationWriter()
{
    return QSettings(Settings::installationFile(), QSettings::IniFormat);
}
}  // namespace

bool Settings::isInstallationSetting(const QString& key) { return installationSetting(key) != nullptr; }

bool Settings::isProtectedSetting(const QString& key)
{
    const InstallationSetting* s = installationSetting(key);
    return s && s->origin == Origin::Installation;
}

QString Settings::installationFile()
{
    return testOverride() ? testOverride()->file : QString::fromLatin1(InstallationFile);
}

bool Settings::trustedInstallationFile(QString* reason) { return !trustedPath(reason).isEmpty(); }

QString Settings::read(const QString& key, const QString& defaultValue)
{
    QString value;
    const InstallationSetting* s = installationSetting(key);
    if (!s)
        value = userScope().value(key).toString();
    if (value.isEmpty() && (!s || s->origin == Origin::Movable))
        value = systemScope().value(key).toString();
    if (value.isEmpty() && s)
        value = installationValue(key);
    return value.isEmpty() ? defaultValue : value;
}

void Settings::write(const QString& key, const QString& value)
{
    QSettings s = userScope();
    s.setValue(key, value);
    s.sync();
}

void Settings::remove(const QString& key)
{
    QSettings s = userScope();
    s.remove(key);
    s.sync();
}

void Settings::writeSystem(const QString& key, const QString& value)
{
    QSettings s = installationWriter();
    s.setValue(key, value);
    s.sync();
}

void Settings::removeSystem(const QString& key)
{
    QSettings s = installationWriter();
    s.remove(key);
    s.sync();
}

void Settings::useFolder(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder + QStringLiteral("/system"));
    testOverride() = Override{folder + QStringLiteral("/system/") + QLatin1String(Organisation) + u'/' +
                                  QLatin1String(Application) + QStringLiteral(".ini"),
                              ::geteuid()};
}

}  // namespace plat
