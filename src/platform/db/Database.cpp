/*
 * Manages one Firebird attachment and the transactions, queries, prepared statements and procedure
 * descriptions that depend on it. Connection parameters pass through Dpb into the block the engine
 * reads, both for a normal open and for the short attachments that create a database or switch its
 * forced writes. Queries and transactions register here by plain pointer, without ownership, so
 * that close can release their handles before the detach and the destructor can cut their links to
 * this object. The procedure cache and the kept statements last no longer than the attachment.
 */
#include "Database.h"

#include <QFile>
#include <algorithm>
#include <memory>

#include "FbApi.h"
#include "Query.h"
#include "Transaction.h"

namespace db {

using namespace Firebird;

namespace {

// Builds the attachment parameter block from IBX-style "name=value" lines.
class Dpb {
public:
    // Lines are read in order, so a later line for the same key replaces an earlier one. Names
    // ignore case, values are trimmed, and an unknown name throws instead of being ignored. Only
    // the first "=" splits a line, so a password may contain more of them.
    Dpb(const QString& name, const QStringList& params)
    {
        QString user;
        QString password;
        QString role;
        for (const QString& line : params) {
            const qsizetype eq = line.indexOf(u'=');
            const QString key = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
            const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
            if (key.isEmpty())
                continue;
            if (key == u"user_name")
                user = value;
            else if (key == u"password")
                password = value;
            else if (key == u"sql_role_name")
                role = value;
            else if (key != u"lc_ctype" && key != u"sql_dialect")  // always WIN1252, dialect 3
                throw Error(QStringLiteral("Unknown connection parameter \"%1\".").arg(key));
        }
        fb::Status st;
        m_builder = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        st.check();
        // Without a user name the connection is made as SYSDBA; an empty password or role is left
        // out of the block altogether.
        addString(isc_dpb_user_name, user.isEmpty() ? QStringLiteral("SYSDBA") : user);
        if (!password.isEmpty())
            addString(isc_dpb_password, password);
        if (!role.isEmpty())
            addString(isc_dpb_sql_role_name, role);
        addString(isc_dpb_lc_ctype, QStringLiteral("WIN1252"));
        // A plain path goes to the embedded engine only (never to a server on
        // localhost); a name with a host is left to the remote provider.
        if (!Database::isRemoteName(name))
            addString(isc_dpb_config, QStringLiteral("Providers=Engine12"));
    }
    ~Dpb() { m_builder->dispose(); }

    void addString(unsigned char tag, const QString& value)
    {
        fb::Status st;
        const QByteArray bytes = value.toUtf8();
        m_builder->insertBytes(&st, tag, bytes.constData(), static_cast<unsigned>(bytes.size()));
        st.check();
    }
    void addInt(unsigned char tag, int value)
    {
        fb::Status st;
        m_builder->insertInt(&st, tag, value);
        st.check();
    }
    unsigned length()
    {
        fb::Status st;
        unsigned n = m_builder->getBufferLength(&st);
        st.check();
        return n;
    }
    // The pointer refers to memory held by the builder, so it must not be used after this Dpb is
    // destroyed or has another item added.
    const unsigned char* buffer()
    {
        fb::Status st;
        const unsigned char* b = m_builder->getBuffer(&st);
        st.check();
        return b;
    }

private:
    IXpbBuilder* m_builder;
};

// A local path needs the file system's own encoding, as QFile uses, while a name with a host is
// sent as UTF-8.
QByteArray fileNameBytes(const QString& name)
{
    return Database::isRemoteName(name) ? name.toUtf8() : QFile::encodeName(name);
}

}  // namespace

Database::Database() = default;

Database::Database(const QString& databaseName, const QStringList& params) : m_name(databaseName), m_params(params) {}

// Closing comes first, while the queries and transactions are still registered and their handles
// can be released. Only then are they told that the database is gone, so those that outlive it
// hold no pointer to it.
Database::~Database()
{
    close();
    for (Query* q : m_queries)
        q->detachDatabase();
    for (Transaction* t : m_transactions)
        t->m_database = nullptr;
}

void Database::setDatabaseName(const QString& name)
{
    close();
    m_name = name;
}

void Database::setParams(const QStringList& params)
{
    m_params = params;
}

QString Database::param(const QString& name) const
{
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(u'=');
        // The first matching line wins. A line without "=", or with nothing before it, is skipped.
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

bool Database::isRemoteName(const QString& name)
{
    const qsizetype colon = name.indexOf(u':');
    if (colon <= 1)  // no host, or a drive letter
        return false;
    const QString host = name.left(colon);
    return !host.startsWith(u'/') && !host.startsWith(u'.') && !host.startsWith(u'\\') && !host.startsWith(u'~');
}

void Database::open()
{
    if (m_attachment)
        return;
    if (m_name.trimmed().isEmpty())
        throw Error(QStringLiteral("No database name was given."));
    Dpb dpb(m_name, m_params);
    fb::Status st;
    const QByteArray file = fileNameBytes(m_name);
    IAttachment* att = fb::provider()->attachDatabase(&st, file.constData(), dpb.length(), dpb.buffer());
    st.check();
    // Stored only after the check, so a failed attach leaves the object disconnected and open can
    // be tried again.
    m_attachment = att;
    m_procedures.clear();
}

void Database::close()
{
    if (!m_attachment)
        return;
    // Statements and transactions belong to the attachment, so they are let go before it is
    // detached. The queries and transactions stay registered, which lets them remain bound to this
    // object across a later open.
    for (Query* q : m_queries)
        q->releaseStatement();
    freeKeptStatements();
    for (Transaction* t : m_transactions)
        t->forget();
    fb::Status st;
    m_attachment->detach(&st);
    // A successful detach also gives up the interface; after a failed one it has to be released
    // here. The error is not thrown, as the destructor also comes this way.
    if (st.failed())
        m_attachment->release();
    m_attachment = nullptr;
    m_procedures.clear();
}

void Database::setDefaultTransaction(Transaction* transaction)
{
    // Null is accepted and clears the default.
    if (transaction && &transaction->database() != this)
        throw Error(QStringLiteral("The default transaction belongs to another database."));
    m_defaultTransaction = transaction;
}

IAttachment* Database::attachment()
{
    open();
    return m_attachment;
}

void Database::create(const QString& databaseName, const QStringList& params, int pageSize, bool forcedWrites)
{
    if (pageSize != 4096 && pageSize != 8192 && pageSize != 16384)
        throw Error(QStringLiteral("Unsupported page size %1.").arg(pageSize));
    // Only a local file can be looked for from here; a remote name goes straight to the server.
    if (!isRemoteName(databaseName) && QFile::exists(databaseName))
        throw Error(QStringLiteral("The database file \"%1\" already exists.").arg(databaseName));
    Dpb dpb(databaseName, params);
    dpb.addInt(isc_dpb_page_size, pageSize);
    dpb.addInt(isc_dpb_sql_dialect, 3);
    dpb.addInt(isc_dpb_set_db_sql_dialect, 3);
    dpb.addString(isc_dpb_set_db_charset, QStringLiteral("WIN1252"));
    dpb.addInt(isc_dpb_force_write, forcedWrites ? 1 : 0);
    fb::Status st;
    const QByteArray file = fileNameBytes(databaseName);
    IAttachment* att = fb::provider()->createDatabase(&st, file.constData(), dpb.length(), dpb.buffer());
    st.check();
    att->detach(&st);
    // The failed status is kept until the interface has been released, and only then thrown, so
    // the error path does not leak the attachment.
    if (st.failed()) {
        att->release();
        st.check();
    }
}

void Database::setForcedWrites(const QString& databaseName, const QStringList& params, bool on)
{
    Dpb dpb(databaseName, params);
    // The attach itself carries the new setting, so attaching and detaching is all that is needed
    // to change it.
    dpb.addInt(isc_dpb_force_write, on ? 1 : 0);
    fb::Status st;
    const QByteArray file = fileNameBytes(databaseName);
    IAttachment* att = fb::provider()->attachDatabase(&st, file.constData(), dpb.length(), dpb.buffer());
    st.check();
    att->detach(&st);
    if (st.failed()) {
        att->release();
        st.check();
    }
}

// A cache hit returns before any query runs. Otherwise one query finds the stored name and a
// second reads its parameters; an unknown procedure throws and is not cached, so the next call
// looks again.
const ProcedureInfo& Database::procedureInfo(const QString& procedureName)
{
    const QString key = procedureName.trimmed().toUpper();
    auto found = m_procedures.constFind(key);
    if (found != m_procedures.constEnd())
        return *found;

    // A separate read-only transaction keeps the lookup out of the caller's own work, and the
    // commit below ends it.
    Transaction tr(*this, {"read_committed", "rec_version", "nowait", "read"});
    // Both spellings are searched at once and the exact one sorts first. For "Calc_Tax" a
    // procedure stored under that spelling is preferred to CALC_TAX. Procedures inside packages
    // are excluded.
    Query q(*this, &tr,
            QStringLiteral("Select Trim(p.Rdb$Procedure_Name) As Proc_Name From Rdb$Procedures p "
                           "Where p.Rdb$Package_Name Is Null And p.Rdb$Procedure_Name In (:Exact, :Upper) "
                           "Order By Case When p.Rdb$Procedure_Name = :Exact Then 0 Else 1 End"));
    q.param("Exact").setString(procedureName.trimmed());
    q.param("Upper").setString(key);
    q.open();
    if (q.isEmpty())
        throw Error(QStringLiteral("The stored procedure \"%1\" does not exist.").arg(procedureName));
    ProcedureInfo info;
    info.name = q.field("Proc_Name").asString();

    // This uses the name found in the catalogue, not the caller's spelling. Type 0 marks an input,
    // and sorting by number within each type keeps both lists in declaration order.
    q.setSql(QStringLiteral("Select Trim(Rdb$Parameter_Name) As Param_Name, Rdb$Parameter_Type As Param_Type, "
                            "Case When Rdb$Default_Value Is Null And Rdb$Default_Source Is Null Then 0 Else 1 End "
                            "As Has_Default From Rdb$Procedure_Parameters "
                            "Where Rdb$Procedure_Name = :Name And Rdb$Package_Name Is Null "
                            "Order By Rdb$Parameter_Type, Rdb$Parameter_Number"));
    q.param("Name").setString(info.name);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        ProcedureParam p{q.field("Param_Name").asString(), q.field("Has_Default").asInteger() != 0};
        (q.field("Param_Type").asInteger() == 0 ? info.inputs : info.outputs).push_back(p);
    }
    tr.commit();
    return *m_procedures.insert(key, info);
}

void Database::attachTransaction(Transaction* t)
{
    m_transactions.push_back(t);
}

// Each place that may still point to the transaction is cleared: the list, the default and the
// queries using it.
void Database::detachTransaction(Transaction* t)
{
    std::erase(m_transactions, t);
    if (m_defaultTransaction == t)
        m_defaultTransaction = nullptr;
    for (Query* q : m_queries)
        q->forgetTransaction(t);
}

void Database::attachQuery(Query* q)
{
    m_queries.push_back(q);
}

void Database::detachQuery(Query* q)
{
    std::erase(m_queries, q);
}

// The text must match byte for byte. The statement leaves the list, so the caller becomes its
// owner and no two queries can share it; null means the caller has to prepare its own.
IStatement* Database::takeKeptStatement(const QByteArray& text)
{
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
        if (it->first == text) {
            IStatement* statement = it->second;
            m_kept.erase(it);
            return statement;
        }
    }
    return nullptr;
}

// Takes over the statement in each case. Without an attachment it is freed at once. The same text
// may be kept more than once, since two queries can hold equal statements at the same time.
void Database::keepStatement(const QByteArray& text, IStatement* statement)
{
    if (!m_attachment) {
        fb::freeStatement(statement);
        return;
    }
    m_kept.emplace_back(text, statement);
    // The new entry is added first, so a ninth statement briefly makes nine before the one at the
    // front, the oldest, is freed.
    if (static_cast<int>(m_kept.size()) > kMaxKept) {
        fb::freeStatement(m_kept.front().second);
        m_kept.erase(m_kept.begin());
    }
}

void Database::freeKeptStatements()
{
    // The list is emptied before the first statement is freed, so m_kept never holds a pointer to
    // a freed one during the loop.
    for (const auto& [text, statement] : std::exchange(m_kept, {}))
        fb::freeStatement(statement);
}

}  // namespace db
