#pragma once
// One attachment to a Firebird database, in the shape of the IBX database
// component: a database name, a list of connection parameters, a default
// transaction, open/close.
//
// Database name: a path without host ("/data/PALUM.FDB") opens the file through
// the embedded engine; "host:path" or "host/port:path" reaches a server
// ("127.0.0.1/3051:/data/PALUM.FDB").
// Parameters, one "name=value" per line as IBX keeps them: "user_name=SYSDBA",
// "password=...", "lc_ctype=WIN1252", "sql_role_name=...". The connection
// character set is always WIN1252 whatever lc_ctype says: text is converted
// between QString and Windows-1252 by this layer. The embedded engine needs no
// password; a server takes user and password from the parameters.
//
// The Database must outlive the transactions and queries bound to it; closing
// it rolls back its open transactions (work not committed is discarded) and
// releases its queries' statements (their fetched rows stay readable).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace Firebird {
class IAttachment;
class IStatement;
}

namespace db {

class Transaction;
class Query;

// A stored procedure's parameters as the catalogue declares them.
struct ProcedureParam {
    QString name;             // as stored (upper case for unquoted names)
    bool hasDefault = false;  // input with a declared default
};
struct ProcedureInfo {
    QString name;  // as stored in the catalogue
    std::vector<ProcedureParam> inputs;   // in declaration order
    std::vector<ProcedureParam> outputs;  // in declaration order
};

class Database {
public:
    Database();
    explicit Database(const QString& databaseName, const QStringList& params = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString databaseName() const { return m_name; }
    void setDatabaseName(const QString& name);  // closes first when connected
    QStringList params() const { return m_params; }
    void setParams(const QStringList& params);  // used at the next open()
    // Value of one "name=value" parameter ("" when absent); name without regard to case.
    QString param(const QString& name) const;

    // Kept for the callers' sake; there is never a login dialog.
    bool loginPrompt() const { return m_loginPrompt; }
    void setLoginPrompt(bool prompt) { m_loginPrompt = prompt; }

    // Opens the attachment (no effect when already connected). Throws db::Error.
    void open();
    // Rolls back the open transactions, releases the queries' statements and
    // detaches. No effect when not connected.
    void close();
    bool connected() const { return m_attachment != nullptr; }

    // The transaction that queries use when none is given. Not owned.
    Transaction* defaultTransaction() const { return m_defaultTransaction; }
    void setDefaultTransaction(Transaction* transaction);

    // True for "host:path" / "host/port:path", false for a plain path.
    static bool isRemoteName(const QString& databaseName);

    // Creates a new database file (dialect 3, default character set WIN1252,
    // the given page size: 4096, 8192 or 16384) and detaches from it. Fails
    // when the file exists. Without forced writes the engine does not wait for
    // the disk at each commit: for throwaway test databases and for the
    // builder, which switches them on when its scripts are done.
    static void create(const QString& databaseName, const QStringList& params = {}, int pageSize = 8192,
                       bool forcedWrites = true);
    // Switches an existing database's forced writes (synchronous writes) on or off.
    static void setForcedWrites(const QString& databaseName, const QStringList& params, bool on);

    // A stored procedure's parameters read from RDB$PROCEDURE_PARAMETERS once
    // per connection and cached. The name is matched as stored, then in upper
    // case. Throws db::Error when there is no such procedure.
    // The reference stays valid until the cache is cleared: by close(), by
    // clearProcedureCache() and by any DDL statement run on this connection
    // (a procedure may have been altered).
    const ProcedureInfo& procedureInfo(const QString& procedureName);
    void clearProcedureCache() { m_procedures.clear(); }

    // Internal: the attachment of an open database (opens it when needed).
    Firebird::IAttachment* attachment();

    // Statements kept prepared for the queries that ask for it
    // (Query::setKeepPrepared): such a query hands its statement here when it
    // ends, and the next one of the same text takes it instead of preparing it
    // again. At most kMaxKept are kept, the oldest freed first; close() frees
    // them, and so does any DDL statement before it runs (a prepared statement
    // holds its tables in use).
    static constexpr int kMaxKept = 8;
    int keptStatementCount() const { return static_cast<int>(m_kept.size()); }
    void freeKeptStatements();

private:
    friend class Transaction;
    friend class Query;
    void attachTransaction(Transaction* t);
    void detachTransaction(Transaction* t);
    void attachQuery(Query* q);
    void detachQuery(Query* q);
    Firebird::IStatement* takeKeptStatement(const QByteArray& text);
    void keepStatement(const QByteArray& text, Firebird::IStatement* statement);

    QString m_name;
    QStringList m_params;
    bool m_loginPrompt = false;
    Firebird::IAttachment* m_attachment = nullptr;
    Transaction* m_defaultTransaction = nullptr;
    std::vector<Transaction*> m_transactions;
    std::vector<Query*> m_queries;
    QHash<QString, ProcedureInfo> m_procedures;  // key: upper-case name
    std::vector<std::pair<QByteArray, Firebird::IStatement*>> m_kept;  // the oldest first
};

}  // namespace db
