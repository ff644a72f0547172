#pragma once
// Builds a fresh payroll database: creates the file (dialect 3, WIN1252) and
// runs schema.sql, then demo.sql when asked, from a scripts folder. The demo
// rows of the work tables that the login's schema upgrade creates are a
// step of their own (demo-upgraded.sql), run once the upgrade is done.
#include <QString>
#include <QStringList>

namespace db {

class Database;

// Creates databaseName and runs the scripts. params as Database's (a server
// needs "user_name=" and "password="). Throws db::Error (db::ScriptError for
// a failing statement); a missing script is reported by name before the
// database is created. The scripts run without forced writes; they are
// switched on at the end unless forcedWrites is false (test databases).
void buildDatabase(const QString& databaseName, const QString& scriptsFolder, bool withDemo,
                   const QStringList& params = {}, bool forcedWrites = true);

// buildDatabase for a database file of this machine, built under a temporary
// name beside it and renamed to filePath only when complete: a build that
// fails or is stopped never leaves a file under filePath (the temporary file
// of a failed build is removed). Refuses a filePath that exists already.
void buildDatabaseFile(const QString& filePath, const QString& scriptsFolder, bool withDemo,
                       const QStringList& params = {});

// The demo step after the schema upgrade: runs demo-upgraded.sql of the
// scripts folder on the open database. Throws db::Error (db::ScriptError for
// a failing statement).
void runDemoAfterUpgrade(Database& database, const QString& scriptsFolder);

}  // namespace db
