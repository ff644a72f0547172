/*
 * Works out the folder the program keeps its files in and builds paths below it. The override set
 * at run time wins, then a non-empty ESOCIAL_BASE_DIR, then the executable's folder, and the
 * current directory when no application object exists yet.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

namespace plat {

namespace {
std::optional<QString>& overrideFolder()
{
    static std::optional<QString> folder;
    return folder;
}
}

QString Paths::withTrailingSlash(const QString& folder)
{
    QString f = folder;
    f.replace(u'\\', u'/');
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

QString Paths::baseFolder()
{
    if (overrideFolder())
        return *overrideFolder();
    const QByteArray env = qgetenv("ESOCIAL_BASE_DIR");
    if (!env.isEmpty())
        return withTrailingSlash(QString::fromLocal8Bit(env));
    if (QCoreApplication::instance())
        return withTrailingSlash(QCoreApplication::applicationDirPath());
    return withTrailingSlash(QDir::currentPath());
}

void Paths::setBaseFolder(const QString& folder) { overrideFolder() = withTrailingSlash(folder); }

void Paths::resetBaseFolder() { overrideFolder().reset(); }

QString Paths::under(const QString& relative)
{
    // Leading slashes go because baseFolder() already ends in one: "/docs/a" under "/opt/x/" gives
    // "/opt/x/docs/a".
    QString r = QDir::fromNativeSeparators(relative);
    while (r.startsWith(u'/'))
        r.remove(0, 1);
    return baseFolder() + r;
}

}  // namespace plat
