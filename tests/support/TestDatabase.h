#pragma once
// A fresh Firebird database for one test: created in a temporary folder
// through the embedded engine, or on the test server named by
// ESOCIAL_FB_SERVER ("127.0.0.1/<port>", with ESOCIAL_FB_PASSWORD and the
// server's data folder ESOCIAL_FB_DATA, exported by scripts/fbserver.sh).
// Each database file is unique to the test process (the embedded engine
// locks a file to one process) and is removed at the end.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "support/TempFolder.h"

namespace testsupport {

enum class DbEngine { Embedded, Server };

// For parameterised suites: "Embedded" / "Server".
const char* dbEngineName(DbEngine engine);

class TestDatabase {
public:
    enum class Content {
        Empty,          // a new database with no objects
        Schema,         // db/schema.sql
        SchemaAndDemo,  // db/schema.sql then db/demo.sql
    };

    // A content brought further by a test program's own fixture (the login's
    // schema upgrade, say). It is built once per build of the program, by
    // `build` on a copy of the content's template, and copied for each test
    // like the contents are: every test still starts from a fresh copy.
    struct Derived {
        QString name;  // tells the templates apart: letters, digits and '-'
        // Opens the database file through the embedded engine (user SYSDBA,
        // character set WIN1252), changes it, commits and closes it; throws on
        // failure (no template is then kept).
        std::function<void(const QString& file)> build;
    };

    // True when the test server is configured (ESOCIAL_FB_SERVER set).
    static bool serverAvailable();
    // The folder of the database scripts (db/ of the source tree).
    static QString scriptsFolder();

    // Creates and opens the database; throws db::Error on failure. For the
    // server engine, check serverAvailable() first (GTEST_SKIP otherwise).
    explicit TestDatabase(Content content = Content::Empty, DbEngine engine = DbEngine::Embedded);
    // A fresh copy of the content brought further by `derived`.
    TestDatabase(Content content, const Derived& derived, DbEngine engine = DbEngine::Embedded);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString name() const { return m_name; }       // database name to open (path or host/port:path)
    QStringList params() const { return m_params; }  // user, password, lc_ctype
    DbEngine engine() const { return m_engine; }

    // The open connection and its default transaction (read_committed, rec_version, wait).
    db::Database& database() { return *m_database; }
    db::Transaction& transaction() { return *m_transaction; }

    // A second, unopened connection to the same database (as a private connection would be).
    std::unique_ptr<db::Database> newConnection() const;

    // Runs a script (SET TERM blocks allowed) on the open connection.
    void runScript(const QString& script);

private:
    TestDatabase(Content content, const Derived* derived, DbEngine engine);

    DbEngine m_engine;
    TempFolder m_folder;
    QString m_file;  // the file on disk
    QString m_name;
    QStringList m_params;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Transaction> m_transaction;
};

}  // namespace testsupport
