#include "Settings.h"

#include <QSettings>

namespace plat {

namespace {
QSettings userScope()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, Settings::Organisation, Settings::Application);
}
QSettings systemScope()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, Settings::Organisation, Settings::Application);
}

const char* const InstallationSettings[] = {
    installation::SysdbaPadrao,   installation::SysdbaAlternativa, installation::TokenAutoLogin,
    installation::ArquivoChave,   installation::SchemasOficial,    installation::SchemasRestrita,
    installation::ModuloPKCS11,   installation::PastaCertificados, installation::BibliotecaAssinatura,
    installation::TempoRespostaServicos,
};
}

bool Settings::isInstallationSetting(const QString& key)
{
    for (const char* name : InstallationSettings) {
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString Settings::read(const QString& key, const QString& defaultValue)
{
    QString value;
    if (!isInstallationSetting(key))
        value = userScope().value(key).toString();
    if (value.isEmpty())
        value = systemScope().value(key).toString();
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
    QSettings s = systemScope();
    s.setValue(key, value);
    s.sync();
}

void Settings::removeSystem(const QString& key)
{
    QSettings s = systemScope();
    s.remove(key);
    s.sync();
}

void Settings::useFolder(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + QStringLiteral("/user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder + QStringLiteral("/system"));
}

}  // namespace plat
