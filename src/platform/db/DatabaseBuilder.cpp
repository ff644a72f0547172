#include "DatabaseBuilder.h"

#include <QDir>
#include <QFile>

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

}  // namespace db
