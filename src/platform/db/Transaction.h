#pragma once
// A transaction on one database, in the shape of the IBX transaction
// component. Parameters, one per line as IBX keeps them:
//   "read_committed", "rec_version", "no_rec_version", "concurrency",
//   "consistency", "wait", "nowait", "read", "write", "lock_timeout=N",
//   "no_auto_undo".
// The default list is "read_committed", "rec_version", "wait"; an empty list
// means the server's default (snapshot, wait, write).
// A query run on a transaction that is not started starts it, and starting it
// opens the database when it is not connected. Destroying or closing an active
// transaction rolls it back.
// The transaction knows whether it has written: a statement other than a plain
// select (insert, update, delete, DDL, procedure execution, select for update)
// that ran in it since it started or since its last commit or rollback. A
// selectable procedure that writes is read as a select.
#include <QStringList>

namespace Firebird {
class ITransaction;
}

namespace db {

class Database;

class Transaction {
public:
    static QStringList defaultParams() { return {"read_committed", "rec_version", "wait"}; }

    explicit Transaction(Database& database, const QStringList& params = defaultParams());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Database& database() const;
    QStringList params() const { return m_params; }
    void setParams(const QStringList& params);  // used at the next start(); throws when active

    void start();  // throws db::Error when already started
    void commit();
    void commitRetaining();  // commits and keeps the transaction open
    void rollback();
    void rollbackRetaining();  // undoes and keeps the transaction open
    bool inTransaction() const { return m_handle != nullptr; }
    // Whether it holds work that a commit would save (see above); false when not started.
    bool hasWrites() const { return m_handle != nullptr && m_wrote; }

    // Starts the transaction when it is not started (IBX's auto-start).
    void ensureStarted();

    // Internal: the open transaction handle.
    Firebird::ITransaction* handle() const { return m_handle; }

private:
    friend class Database;
    friend class Query;
    void forget();  // the database is going away or closing: roll back, drop the handle

    Database* m_database;
    QStringList m_params;
    Firebird::ITransaction* m_handle = nullptr;
    bool m_wrote = false;  // set by Query; cleared when it starts and by the retaining ends
};

}  // namespace db
