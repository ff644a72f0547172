#pragma once
// Runs an SQL script the way isql does, statement by statement:
// "SET TERM ^ ;" changes the terminator (and "SET TERM ; ^" sets it back),
// "--" and "/* */" comments and string literals are honoured, "COMMIT;" and
// "ROLLBACK;" end the script's transaction, "SET SQL DIALECT 3", "SET NAMES",
// "SET AUTODDL" and isql's display settings are skipped; "CREATE DATABASE",
// "CONNECT", "SET SQL DIALECT" other than 3 and "SET TRANSACTION" are refused.
// A DDL statement is committed at once (isql's autoddl); other statements wait
// for COMMIT or the end of the script, which commits. The first failing
// statement rolls back what was not committed and raises db::ScriptError with
// its line and text.
#include <QString>
#include <vector>

namespace db {

class Database;

struct ScriptStatement {
    QString text;  // as written, without the terminator and leading comments
    int line = 0;  // 1-based line of its first character
};

class ScriptRunner {
public:
    explicit ScriptRunner(Database& database);

    // The statements of a script, isql commands included ("SET TERM" excepted:
    // it is applied while splitting). Throws db::ScriptError for an
    // unterminated comment, literal or statement.
    static std::vector<ScriptStatement> split(const QString& script, const QString& source = {});

    // Runs the script; source names it in errors. Returns the number of
    // statements sent to the engine.
    int run(const QString& script, const QString& source = {});
    // Reads a UTF-8 script file and runs it.
    int runFile(const QString& path);

private:
    Database& m_database;
};

}  // namespace db
