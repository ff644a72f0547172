/*
 * Wraps one Firebird transaction handle, whose being non-null is the sole mark of an active
 * transaction. start() translates the text parameters into a parameter block and begins the
 * transaction; commit() and rollback() drop the handle, while the retaining forms keep it for
 * further work. The object registers with its Database when built and unregisters when destroyed,
 * unless the database link is already null.
 */
#include "Transaction.h"

#include "Database.h"
#include "FbApi.h"

namespace db {

using namespace Firebird;

namespace {

struct TpbItem {
    const char* name;
    unsigned char tag;
};
// Names are in lower case because start() lowers each parameter before comparing. lock_timeout is
// absent since it carries a value and is parsed apart.
constexpr TpbItem tpbItems[] = {
    {"read_committed", isc_tpb_read_committed}, {"rec_version", isc_tpb_rec_version},
    {"no_rec_version", isc_tpb_no_rec_version}, {"concurrency", isc_tpb_concurrency},
    {"consistency", isc_tpb_consistency},       {"wait", isc_tpb_wait},
    {"nowait", isc_tpb_nowait},                 {"read", isc_tpb_read},
    {"write", isc_tpb_write},                   {"no_auto_undo", isc_tpb_no_auto_undo},
};

}  // namespace

Transaction::Transaction(Database& database, const QStringList& params) : m_database(&database), m_params(params)
{
    database.attachTransaction(this);
}

Transaction::~Transaction()
{
    forget();
    if (m_database)
        m_database->detachTransaction(this);
}

Database& Transaction::database() const
{
    if (!m_database)
        throw Error(QStringLiteral("The transaction's database no longer exists."));
    return *m_database;
}

void Transaction::setParams(const QStringList& params)
{
    if (inTransaction())
        throw Error(QStringLiteral("The transaction parameters cannot change while it is active."));
    m_params = params;
}

void Transaction::start()
{
    if (inTransaction())
        throw Error(QStringLiteral("The transaction is already active."));
    IAttachment* att = database().attachment();
    fb::Status st;
    IXpbBuilder* tpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    st.check();
    // Disposes of the builder on every way out, including the throws for a bad parameter below.
    struct Dispose {
        IXpbBuilder* b;
        ~Dispose() { b->dispose(); }
    } guard{tpb};
    for (const QString& raw : m_params) {
        const QString line = raw.trimmed().toLower();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u"lock_timeout")) {
            const qsizetype eq = line.indexOf(u'=');
            bool ok = false;
            // "lock_timeout = 10" yields 10; without "=" or with a non-number, ok stays false and
            // the start is refused.
            const int seconds = eq < 0 ? 0 : line.mid(eq + 1).trimmed().toInt(&ok);
            if (!ok)
                throw Error(QStringLiteral("Invalid transaction parameter \"%1\".").arg(raw));
            tpb->insertInt(&st, isc_tpb_lock_timeout, seconds);
            st.check();
            continue;
        }
        bool known = false;
        for (const TpbItem& item : tpbItems) {
            if (line == QLatin1String(item.name)) {
                tpb->insertTag(&st, item.tag);
                st.check();
                known = true;
                break;
            }
        }
        if (!known)
            throw Error(QStringLiteral("Unknown transaction parameter \"%1\".").arg(raw));
    }
    const unsigned length = tpb->getBufferLength(&st);
    st.check();
    // With a length of zero no block is passed, which leaves the choice to the server's defaults.
    const unsigned char* buffer = length ? tpb->getBuffer(&st) : nullptr;
    st.check();
    ITransaction* handle = att->startTransaction(&st, length, buffer);
    st.check();
    // Stored only after the check, so a failed start leaves the object inactive and start() can be
    // called again.
    m_handle = handle;
    m_wrote = false;
}

void Transaction::ensureStarted()
{
    if (!inTransaction())
        start();
}

namespace {
Error notActive()
{
    return Error(QStringLiteral("The transaction is not active."));
}
}  // namespace

void Transaction::commit()
{
    if (!m_handle)
        throw notActive();
    fb::Status st;
    m_handle->commit(&st);
    st.check();  // on failure the transaction stays active: the caller may roll it back
    m_handle = nullptr;
    m_wrote = false;
}

void Transaction::commitRetaining()
{
    if (!m_handle)
        throw notActive();
    fb::Status st;
    m_handle->commitRetaining(&st);
    st.check();
    // Reached only on success: after a failed commit the writes still count as pending.
    m_wrote = false;
}

void Transaction::rollback()
{
    if (!m_handle)
        throw notActive();
    fb::Status st;
    m_handle->rollback(&st);
    if (st.failed()) {
        // The connection may be gone: the handle is of no further use.
        Error e = st.error();
        m_handle->release();
        m_handle = nullptr;
        throw e;
    }
    // m_wrote may remain true here; hasWrites() also tests the handle, and start() clears the
    // flag.
    m_handle = nullptr;
}

void Transaction::rollbackRetaining()
{
    if (!m_handle)
        throw notActive();
    fb::Status st;
    m_handle->rollbackRetaining(&st);
    st.check();
    m_wrote = false;
}

// Unlike rollback(), does nothing when inactive and drops a failure silently, since the destructor
// calls it and must not throw.
void Transaction::forget()
{
    if (!m_handle)
        return;
    fb::Status st;
    m_handle->rollback(&st);
    if (st.failed())
        m_handle->release();
    m_handle = nullptr;
}

}  // namespace db
