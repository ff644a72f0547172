/*
 * Turns values set by parameter name into a positional call with ? markers and runs it through the
 * one Query the object holds. Whatever needs the parameter list goes through info(), which also
 * sizes m_values to one slot per input on first use of a name. param() hands out references into
 * those slots, and run() copies them into the query just before executing. Values therefore stay
 * for the next call until clearParams() or a new name.
 */
#include "StoredProc.h"

#include "Database.h"
#include "Error.h"

namespace db {

namespace {
// Doubles embedded quotes so the name remains a single delimited identifier: A"B becomes "A""B".
QString quoted(const QString& identifier)
{
    QString inner = identifier;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}
}  // namespace

StoredProc::StoredProc(Database& database, Transaction* transaction, const QString& procedureName)
    : m_database(database), m_name(procedureName.trimmed()), m_query(database, transaction)
{
}

StoredProc::~StoredProc() = default;

void StoredProc::setProcedureName(const QString& name)
{
    m_name = name.trimmed();
    m_values.clear();
    m_loaded = false;
    m_query.setSql({});
}

const ProcedureInfo& StoredProc::info()
{
    if (m_name.isEmpty())
        throw Error(QStringLiteral("No stored procedure name was given."));
    const ProcedureInfo& i = m_database.procedureInfo(m_name);
    // Done once per name: resizing again would wipe the values already set and leave earlier
    // ParamRefs dangling.
    if (!m_loaded) {
        m_values.assign(i.inputs.size(), ParamValue{});
        m_loaded = true;
    }
    return i;
}

QStringList StoredProc::inputNames()
{
    QStringList names;
    for (const ProcedureParam& p : info().inputs)
        names << p.name;
    return names;
}

QStringList StoredProc::outputNames()
{
    QStringList names;
    for (const ProcedureParam& p : info().outputs)
        names << p.name;
    return names;
}

bool StoredProc::hasParam(const QString& name)
{
    for (const ProcedureParam& p : info().inputs)
        if (p.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void StoredProc::clearParams()
{
    for (ParamValue& v : m_values)
        v = ParamValue{};
}

ParamRef StoredProc::param(const QString& name)
{
    const ProcedureInfo& i = info();
    for (size_t k = 0; k < i.inputs.size(); ++k)
        if (i.inputs[k].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return ParamRef(&m_values[k], i.inputs[k].name);
    throw Error(QStringLiteral("The stored procedure %1 has no input parameter \"%2\".").arg(m_name, name));
}

void StoredProc::run(bool selectable)
{
    const ProcedureInfo& i = info();
    // Trailing inputs that were not set and have a default are left out.
    size_t count = i.inputs.size();
    // Arguments are positional, so only the tail can be dropped. With three inputs, the last two
    // having defaults and only the second set, count goes from 3 to 2.
    while (count > 0 && m_values[count - 1].kind == ParamKind::Unset && i.inputs[count - 1].hasDefault)
        --count;
    QStringList args;
    for (size_t j = 0; j < count; ++j)
        args << QStringLiteral("?");
    const QString call = selectable ? QStringLiteral("Select * From %1").arg(quoted(i.name))
                                    : QStringLiteral("Execute Procedure %1").arg(quoted(i.name));
    const QString text = args.isEmpty() ? call : QStringLiteral("%1(%2)").arg(call, args.join(QStringLiteral(", ")));
    // The text changes only with the procedure, the argument count or the kind of call, so
    // repeated calls keep the same statement.
    if (m_query.sql() != text)
        m_query.setSql(text);
    for (size_t j = 0; j < count; ++j)
        *m_query.param(static_cast<int>(j)).m_value = m_values[j];
    if (selectable)
        m_query.open();
    else
        m_query.exec();
}

void StoredProc::execProc()
{
    run(false);
}

void StoredProc::open()
{
    run(true);
}

void StoredProc::close()
{
    m_query.close();
}

}  // namespace db
