#include "DatabaseBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Database.h"
#include "Error.h"
#include "ScriptRunner.h"

namespace db {

namespace {

const QString demoAfterUpgrade = QStringLiteral("demo-upgraded.sql");

}  // namespace

void buildDatabase(const QString& databaseName, const QString& scriptsFolder, bool withDemo, const QStringList& params,
                   bool forcedWrites, const AfterDemo& afterDemo)
{
    const QDir dir(scriptsFolder);
    QStringList scripts{dir.filePath(QStringLiteral("schema.sql"))};
    if (withDemo)
        scripts << dir.filePath(QStringLiteral("demo.sql"));
    const bool upgraded = withDemo && afterDemo;
    for (const QString& path : upgraded ? scripts + QStringList{dir.filePath(demoAfterUpgrade)} : scripts)
        if (!QFile::exists(path))
            throw Error(QStringLiteral("The script \"%1\" does not exist.").arg(QDir::toNativeSeparators(path)));

    Database::create(databaseName, params, 8192, false);
    {
        Database database(databaseName, params);
        database.open();
        {
            ScriptRunner runner(database);
            for (const QString& path : scripts)
                runner.runFile(path);
        }
        if (upgraded) {
            afterDemo(database);
            runDemoAfterUpgrade(database, scriptsFolder);
        }
        database.close();
    }
    if (forcedWrites)
        Database::setForcedWrites(databaseName, params, true);
}

void buildDatabaseFile(const QString& filePath, const QString& scriptsFolder, bool withDemo, const QStringList& params,
                       const AfterDemo& afterDemo)
{
    if (QFileInfo::exists(filePath))
        throw Error(QStringLiteral("The database \"%1\" exists already.").arg(QDir::toNativeSeparators(filePath)));
    const QString partial =
        filePath + QStringLiteral(".parcial-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    try {
        buildDatabase(partial, scriptsFolder, withDemo, params, true, afterDemo);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, filePath)) {
        QFile::remove(partial);
        throw Error(QStringLiteral("The database \"%1\" could not be put in place.").arg(QDir::toNativeSeparators(filePath)));
    }
}

void runDemoAfterUpgrade(Database& database, const QString& scriptsFolder)
{
    const QString path = QDir(scriptsFolder).filePath(demoAfterUpgrade);
    if (!QFile::exists(path))
        throw Error(QStringLiteral("The script \"%1\" does not exist.").arg(QDir::toNativeSeparators(path)));
    ScriptRunner(database).runFile(path);
}

}  // namespace db
