#include "FbApi.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <ibase.h>

#include <cstring>

#include "platform/Win1252.h"

namespace db::fb {

namespace {

// The embedded engine keeps its lock files in FIREBIRD_LOCK, by default one
// folder of the machine (/tmp/firebird) that belongs to whoever created it
// first. Unless the environment names one, each user gets his own, in his
// runtime folder (readable by him only), so the program and the tests run as
// any ordinary user.
void prepareEmbeddedEngine()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return;
    const QString lock = runtime + QStringLiteral("/firebird");
    if (QDir().mkpath(lock)) {
        QFile::setPermissions(lock, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
}

}  // namespace

Firebird::IMaster* master()
{
    static Firebird::IMaster* m = [] {
        prepareEmbeddedEngine();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider()
{
    // Kept for the life of the process.
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    m_status->dispose();
}

bool Status::failed() const
{
    return (m_status->getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check()
{
    if (failed()) {
        Error e = errorFrom(m_status);
        m_wrapper.init();
        throw e;
    }
}

Error Status::error() const
{
    return errorFrom(m_status);
}

Error errorFrom(Firebird::IStatus* status)
{
    char buffer[4096];
    unsigned n = util()->formatStatus(buffer, sizeof buffer, status);
    if (n > sizeof buffer - 1)
        n = static_cast<unsigned>(std::strlen(buffer));
    // The engine's texts quote values in the connection's character set.
    QString text = plat::Win1252::decode(buffer, static_cast<qsizetype>(std::strlen(buffer))).trimmed();
    const intptr_t* errors = status->getErrors();
    long gds = (errors && errors[0] == isc_arg_gds) ? static_cast<long>(errors[1]) : 0;
    int sqlCode = errors ? static_cast<int>(isc_sqlcode(errors)) : 0;
    if (text.isEmpty())
        text = QStringLiteral("Firebird error %1").arg(gds);
    Error erro(text, sqlCode, gds);
    // The codes after the first: each argument is a kind and a value (a
    // counted text a kind, a length and a pointer).
    QList<long> causas;
    for (const intptr_t* a = errors ? errors + 2 : nullptr; a && errors[0] == isc_arg_gds && *a != isc_arg_end;) {
        if (*a == isc_arg_gds)
            causas << static_cast<long>(a[1]);
        a += *a == isc_arg_cstring ? 3 : 2;
    }
    erro.setCauses(std::move(causas));
    return erro;
}

void freeStatement(Firebird::IStatement* statement)
{
    Status st;
    statement->free(&st);
    if (st.failed())
        statement->release();
}

}  // namespace db::fb
