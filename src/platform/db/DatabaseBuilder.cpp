/*
 * Builds a payroll database from the scripts of a folder. buildDatabaseFile wraps buildDatabase,
 * which checks the scripts, creates the database, runs them over one connection and sets the write
 * mode last, so a local file appears under its real name by a single rename. runDemoAfterUpgrade
 * stands apart from both and works on the connection its caller passes in.
 */
#include "DatabaseBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Database.h"
#include "Error.h"
#include "ScriptRunner.h"

namespace db {

void buildDatabase(const QString& databaseName, const QString& scriptsFolder, bool withDemo, const QStringList& params,
                   bool forcedWrites)
{
    const QDir dir(scriptsFolder);
    QStringList scripts{dir.filePath(QStringLiteral("schema.sql"))};
    if (withDemo)
        scripts << dir.filePath(QStringLiteral("demo.sql"));
    for (const QString& path : scripts)
        if (!QFile::exists(path))
            throw Error(QStringLiteral("The script \"%1\" does not exist.").arg(QDir::toNativeSeparators(path)));

    Database::create(databaseName, params, 8192, false);
    {
        // The inner block ends this connection before setForcedWrites addresses the same database
        // by name.
        Database database(databaseName, params);
        database.open();
        ScriptRunner runner(database);
        for (const QString& path : scripts)
            runner.runFile(path);
        database.close();
    }
    if (forcedWrites)
        Database::setForcedWrites(databaseName, params, true);
}

void runDemoAfterUpgrade(Database& database, const QString& scriptsFolder)
{
    const QString path = QDir(scriptsFolder).filePath(QStringLiteral("demo-upgraded.sql"));
    if (!QFile::exists(path))
        throw Error(QStringLiteral("The script \"%1\" does not exist.").arg(QDir::toNativeSeparators(path)));
    ScriptRunner(database).runFile(path);
}

void buildDatabaseFile(const QString& filePath, const QString& scriptsFolder, bool withDemo, const QStringList& params)
{
    if (QFileInfo::exists(filePath))
        throw Error(QStringLiteral("The database \"%1\" exists already.").arg(QDir::toNativeSeparators(filePath)));
    // The process id keeps two programs building the same file apart: process 4321 building
    // pay.fdb works in pay.fdb.parcial-4321.
    const QString partial =
        filePath + QStringLiteral(".parcial-%1").arg(QCoreApplication::applicationPid());
    // A stopped process that had the same id may have left a file here, and creating over it would
    // fail or mix.
    QFile::remove(partial);
    try {
        buildDatabase(partial, scriptsFolder, withDemo, params);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename does not overwrite, so a file that appeared at filePath during the build is
    // kept and the new one is dropped.
    if (!QFile::rename(partial, filePath)) {
        QFile::remove(partial);
        throw Error(QStringLiteral("The database \"%1\" could not be put in place.").arg(QDir::toNativeSeparators(filePath)));
    }
}

}  // namespace db
