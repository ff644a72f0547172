#pragma once
// Builds a fresh payroll database: creates the file (dialect 3, WIN1252) and
// runs schema.sql, then demo.sql when asked, from a scripts folder. The demo
// rows of the tables that the eSocial module's schema upgrade creates are a
// step of their own (demo-upgraded.sql), run once the upgrade has run.
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Database;

// Runs after demo.sql on the open database being built (the schema upgrade).
using AfterDemo = std::function<void(Database&)>;

// Creates databaseName and runs the scripts. params as Database's (a server
// needs "user_name=" and "password="). Throws db::Error (db::ScriptError for
// a failing statement); a missing script is reported by name before the
// database is created. The scripts run without forced writes; they are
// switched on at the end unless forcedWrites is false (test databases).
// With withDemo and afterDemo, afterDemo runs after demo.sql and then
// demo-upgraded.sql (runDemoAfterUpgrade).
void buildDatabase(const QString& databaseName, const QString& scriptsFolder, bool withDemo,
                   const QStringList& params = {}, bool forcedWrites = true, const AfterDemo& afterDemo = {});

// buildDatabase for a database file of this machine, built under a temporary
// name beside it and renamed to filePath only when complete: a build that
// fails or is stopped never leaves a file under filePath (the temporary file
// of a failed build is removed). Refuses a filePath that exists already.
void buildDatabaseFile(const QString& filePath, const QString& scriptsFolder, bool withDemo,
                       const QStringList& params = {}, const AfterDemo& afterDemo = {});

// Runs demo-upgraded.sql of the scripts folder on an open database whose
// schema has been upgraded. Throws db::Error as buildDatabase.
void runDemoAfterUpgrade(Database& database, const QString& scriptsFolder);

}  // namespace db
