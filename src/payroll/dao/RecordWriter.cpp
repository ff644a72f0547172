/*
 * Carries out write tasks in two passes: first the column values are compared with limits read
 * from the Firebird catalogue, then each task runs the statements of its step's kind. gravar puts
 * both passes into one confirmed unit of work and answers with a bool, while executar runs them
 * bare and lets exceptions out. The run functions report failure by throwing, which is what keeps
 * later tasks from running. Key values travel from the task's key record, through bindKeys, into
 * parameters named after the table's key columns.
 */
#include "RecordWriter.h"

#include <QHash>
#include <stdexcept>

#include "platform/db/Query.h"

namespace payroll {

namespace {

// What the catalogue says of a column.
struct ColumnLimit {
    int length = 0;             // text: characters (0: not a text)
    std::int64_t maxScaled = 0;  // scaled number: the largest stored value (0: not a scaled number)
    int scale = 0;              // scaled number: decimals
};

// Reads the limits of all columns of one table in a single query. A column that is neither text
// nor a scaled number keeps zeros in its entry, which the message functions take as "no limit".
QHash<QString, ColumnLimit> columnLimits(const TCustomDAO& dao, const QString& table)
{
    auto query = dao.CriarQuery(QStringLiteral(
        "Select Trim(R.RDB$FIELD_NAME) As NOME, F.RDB$FIELD_TYPE As TIPO, F.RDB$CHARACTER_LENGTH As TAMANHO,"
        " F.RDB$FIELD_PRECISION As PRECISAO, F.RDB$FIELD_SCALE As ESCALA"
        " From RDB$RELATION_FIELDS R Join RDB$FIELDS F On F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE"
        " Where R.RDB$RELATION_NAME = :TABELA"));
    query->param(QStringLiteral("TABELA")).setString(table);
    query->open();
    QHash<QString, ColumnLimit> limits;
    for (query->first(); !query->eof(); query->next()) {
        ColumnLimit limit;
        const int type = query->field("TIPO").asInteger();
        // The catalogue holds the scale as a negative number: -2 stands for two decimals and
        // becomes 2 here.
        const int scale = -query->field("ESCALA").asInteger();
        if (type == 37 || type == 14) {  // VARCHAR, CHAR
            limit.length = query->field("TAMANHO").asInteger();
        } else if (scale > 0) {  // NUMERIC / DECIMAL: what their storage holds
            limit.scale = scale;
            // The bound is that of the integer behind the number, not of the declared precision: a
            // SMALLINT with scale 2 holds up to 32767, that is 327.67. Wider storage types get 0
            // and are not checked.
            limit.maxScaled = type == 7 ? 32767 : type == 8 ? 2147483647LL : 0;
        }
        limits.insert(query->field("NOME").asString(), limit);
    }
    return limits;
}

// The message for the first value of the tasks that does not fit its column.
QString firstValueThatDoesNotFit(const TCustomDAO& dao, const std::vector<WriteTask>& tasks)
{
    // Limits are kept per table for the length of this call, so several tasks on one table query
    // the catalogue once.
    QHash<QString, QHash<QString, ColumnLimit>> byTable;
    for (const WriteTask& task : tasks) {
        const QString table = task.step.meta->table();
        if (!byTable.contains(table))
            byTable.insert(table, columnLimits(dao, table));
        const QHash<QString, ColumnLimit>& limits = byTable[table];
        // Detail steps are checked item by item; the two kinds that write a single row are checked
        // on the record their columns are bound from, which is the key record when the task has no
        // other. Key values themselves are not compared with any limit.
        std::vector<const TRecord*> sources = task.items;
        if (task.step.kind == StepKind::Update || task.step.kind == StepKind::UpdateOrInsert)
            sources = {task.record ? task.record : &task.keys};
        for (const TRecord* source : sources) {
            for (const ColumnWrite& w : task.step.columns) {
                // Catalogue names are in upper case, hence toUpper. A column the catalogue does
                // not list yields a default limit of zeros and passes.
                const ColumnLimit limit = limits.value(w.column.toUpper());
                const QVariant value = writtenValue(*source, w);
                const QString message = limit.length > 0 ? msgTextoNaoCabe(w.column, value, limit.length)
                                                         : msgValorNaoCabe(w.column, value, limit.maxScaled, limit.scale);
                if (!message.isEmpty())
                    return message;
            }
        }
    }
    return QString();
}

// Each parameter bears the name of the table's key column, the same name bindKeys binds, so the
// two must change together.
QString keyConditions(const WriteStep& step)
{
    QStringList conditions;
    for (const KeyFrom& k : step.keys)
        conditions << quoted(step.meta->column(k.column)->columnName()) + QStringLiteral(" = :") + k.column;
    return conditions.join(QStringLiteral(" And "));
}

// The value is read from the key record's column k.from and bound to k.column; the two differ when
// a detail table names its key otherwise than its master.
void bindKeys(db::Query& query, const WriteTask& task)
{
    for (const KeyFrom& k : task.step.keys)
        bindColumn(query, k.column, task.keys, ColumnWrite(k.from));
}

QList<ColumnWrite> keyWrites(const WriteStep& step)
{
    QList<ColumnWrite> keys;
    for (const KeyFrom& k : step.keys)
        keys << ColumnWrite(k.column);
    return keys;
}

// The step's columns but its keys: a key column in the set list would only be
// written with the value it is found by.
QList<ColumnWrite> nonKeyColumns(const WriteStep& step)
{
    QList<ColumnWrite> set;
    for (const ColumnWrite& w : step.columns) {
        bool key = false;
        for (const KeyFrom& k : step.keys)
            key = key || k.column.compare(w.column, Qt::CaseInsensitive) == 0;
        if (!key)
            set << w;
    }
    return set;
}

// An update that matches nothing raises no database error, so the row count is turned into an
// exception; under gravar this undoes the earlier steps too.
void runUpdate(const TCustomDAO& dao, const WriteTask& task)
{
    const QList<ColumnWrite> set = nonKeyColumns(task.step);
    QStringList where;
    for (const KeyFrom& k : task.step.keys)
        where << k.column;
    auto query = dao.CriarQuery(sqlUpdate(*task.step.meta, set, where));
    bindColumns(*query, task.record ? *task.record : task.keys, set);
    bindKeys(*query, task);
    query->exec();
    if (query->rowsAffected() == 0)
        throw std::runtime_error("no row to update in " + task.step.meta->table().toStdString());
}

// An existing row is left untouched, and a new one receives its keys and nothing else; a later
// step in the same task list can then update it.
void runInsertIfMissing(const TCustomDAO& dao, const WriteTask& task)
{
    auto probe = dao.CriarQuery(QStringLiteral("Select 1 From ") + quoted(task.step.meta->table()) +
                                QStringLiteral(" Where ") + keyConditions(task.step));
    bindKeys(*probe, task);
    probe->open();
    if (!probe->isEmpty())
        return;
    auto insert = dao.CriarQuery(sqlInsert(*task.step.meta, keyWrites(task.step)));
    bindKeys(*insert, task);
    insert->exec();
}

// With no items only the delete runs, which leaves the keys without detail rows. The step's
// columns are appended to the keys unfiltered, so a step of this kind must not name a key among
// its columns.
void runReplaceDetails(const TCustomDAO& dao, const WriteTask& task)
{
    auto remove = dao.CriarQuery(QStringLiteral("Delete From ") + quoted(task.step.meta->table()) +
                                 QStringLiteral(" Where ") + keyConditions(task.step));
    bindKeys(*remove, task);
    remove->exec();
    const QList<ColumnWrite> columns = keyWrites(task.step) + task.step.columns;
    for (const TRecord* item : task.items) {
        auto insert = dao.CriarQuery(sqlInsert(*task.step.meta, columns));
        bindKeys(*insert, task);
        bindColumns(*insert, *item, task.step.columns);
        insert->exec();
    }
}

// Keys come first and are taken out of the remaining columns, so that none is listed twice; they
// also serve as the matching list that decides between update and insert.
void runUpdateOrInsert(const TCustomDAO& dao, const WriteTask& task)
{
    const QList<ColumnWrite> set = nonKeyColumns(task.step);
    QStringList matching;
    for (const KeyFrom& k : task.step.keys)
        matching << k.column;
    auto query = dao.CriarQuery(sqlUpdateOrInsert(*task.step.meta, keyWrites(task.step) + set, matching));
    bindKeys(*query, task);
    bindColumns(*query, task.record ? *task.record : task.keys, set);
    query->exec();
}

void runTask(const TCustomDAO& dao, const WriteTask& task)
{
    switch (task.step.kind) {
    case StepKind::Update: runUpdate(dao, task); break;
    case StepKind::InsertIfMissing: runInsertIfMissing(dao, task); break;
    case StepKind::ReplaceDetails: runReplaceDetails(dao, task); break;
    case StepKind::UpdateOrInsert: runUpdateOrInsert(dao, task); break;
    }
}

}  // namespace

// Null or non-text values and a length of 0 count as fitting. With a length of 10, a text of 10
// characters gives an empty message and one of 11 is refused.
QString msgTextoNaoCabe(const QString& column, const QVariant& value, int length)
{
    if (!value.isValid() || value.metaType() != QMetaType::fromType<QString>() || length <= 0)
        return QString();
    const int size = static_cast<int>(value.toString().size());
    if (size <= length)
        return QString();
    return QStringLiteral("O campo %1 aceita no máximo %2 caracteres; o valor informado tem %3.")
        .arg(column)
        .arg(length)
        .arg(size);
}

// Compares in units of the last decimal: with maxScaled 32767 and scale 2, 327.67 becomes 32767
// and fits, while 327.68 becomes 32768 and is refused. The range is symmetric, so -32768 is
// refused as well. Amounts are shown with a decimal comma.
QString msgValorNaoCabe(const QString& column, const QVariant& value, std::int64_t maxScaled, int scale)
{
    if (!value.isValid() || value.metaType() != QMetaType::fromType<Currency>() || maxScaled <= 0)
        return QString();
    const Currency amount = value.value<Currency>();
    const std::int64_t scaled = amount.toScaled(scale);
    if (scaled <= maxScaled && scaled >= -maxScaled)
        return QString();
    return QStringLiteral("O campo %1 não aceita o valor %2: o maior valor aceito é %3.")
        .arg(column, amount.toString(scale).replace(u'.', u','),
             Currency::fromScaled(maxScaled, scale).toString(scale).replace(u'.', u','));
}

bool gravar(const TCustomDAO& dao, const std::vector<WriteTask>& tasks)
{
    if (tasks.empty())
        return true;
    // The warning shown is the refusal of a value that does not fit, or else
    // the one of the step that failed (for the commit: the last step's); the
    // transaction is one for all of them.
    QString refused;
    // Points at the first task from the start, so that the warning has a step to come from even
    // when the catalogue query itself fails.
    const WriteTask* current = &tasks.front();
    return executarEConfirmar(
        dao,
        [&] {
            // The check runs inside the unit of work, so its refusal takes the same failure path
            // as a failing statement; refused outlives the exception and supplies the message.
            refused = firstValueThatDoesNotFit(dao, tasks);
            if (!refused.isEmpty())
                throw std::invalid_argument(refused.toStdString());
            for (const WriteTask& task : tasks) {
                current = &task;
                runTask(dao, task);
            }
        },
        [&] { return refused.isEmpty() ? current->step.warning : refused; });
}

// No exception is caught here: the caller owns the transaction and has to roll back, since earlier
// tasks may already have run when a later one throws.
void executar(const TCustomDAO& dao, const std::vector<WriteTask>& tasks)
{
    const QString refused = firstValueThatDoesNotFit(dao, tasks);
    if (!refused.isEmpty())
        throw std::invalid_argument(refused.toStdString());
    for (const WriteTask& task : tasks)
        runTask(dao, task);
}

}  // namespace payroll
