/*
 * Moves values between record objects and database rows, driven by the column metadata of each
 * record class. On the way in, fillRecord pairs metadata columns with fields of the current row
 * and stores each value in the record's member at the type its kind calls for. On the way out, the
 * sql functions build statement text with parameters named after the columns, and bindColumns
 * fills them by passing each column through writtenValue and then bindValue. The text and the
 * binding both take the spelling from the metadata, so a statement must be built and bound with
 * the same record class.
 */
#include "RecordIO.h"

#include <stdexcept>

#include "foundation/routines/NumberRoutines.h"
#include "platform/SecretBox.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace payroll {

namespace {

// The cast is unchecked: T must be the exact type the record holds for the column's kind. The
// switches in readColumn and writtenValue make that choice, so a new kind needs the same T in
// both.
template <class T>
T& member(TRecord& record, const ColumnInfo& column)
{
    return *static_cast<T*>(column.address(record));
}

template <class T>
const T& member(const TRecord& record, const ColumnInfo& column)
{
    // The const_cast is there because address() takes a non-const record; the result becomes const
    // again, so nothing is written through it.
    return *static_cast<const T*>(column.address(const_cast<TRecord&>(record)));
}

// Turns a failed lookup into an exception, so callers can use the result unchecked. They go on
// with its columnName() and not with the name passed in, which keeps SQL text and parameter names
// in one spelling.
const ColumnInfo& requireColumn(const RecordMeta& meta, const QString& name)
{
    const ColumnInfo* c = meta.column(name);
    if (!c) {
        throw std::invalid_argument(QStringLiteral("%1 has no column %2")
                                        .arg(QLatin1String(meta.className), name)
                                        .toStdString());
    }
    return *c;
}

void readColumn(TRecord& record, const ColumnInfo& c, const db::Field& f, bool minusOneWhenNull)
{
    const bool null = f.isNull();
    switch (c.kind) {
    case ColumnKind::Text: member<TText>(record, c) = null ? QString() : f.asString(); break;
    case ColumnKind::RawText: member<QString>(record, c) = null ? QString() : f.asString(); break;
    // The flag acts on this kind alone: an Int64 column named in minusOneWhenNull still reads NULL
    // as 0.
    case ColumnKind::Integer: member<int>(record, c) = null ? (minusOneWhenNull ? -1 : 0) : f.asInteger(); break;
    case ColumnKind::Date: member<TDateTime>(record, c) = null ? TDateTime() : f.asDate(); break;
    case ColumnKind::Decimal:
    case ColumnKind::Currency:
        member<Currency>(record, c) = null ? Currency() : f.asCurrency();
        // A NULL amount and a stored 0 both leave 0 in the member, and this flag tells them apart
        // when writtenValue runs. It is set on every read, so a record filled again does not keep
        // the flag of the previous row.
        record.setAmountEmpty(c.columnName(), null);
        break;
    case ColumnKind::Int64: member<std::int64_t>(record, c) = null ? 0 : f.asInt64(); break;
    case ColumnKind::Char: {
        const QString s = null ? QString() : f.asString();
        // Just the first character is kept: "AB" reads as 'A'. Empty text gives the null
        // character, which writtenValue turns into NULL.
        member<QChar>(record, c) = s.isEmpty() ? QChar() : s.at(0);
        break;
    }
    case ColumnKind::Stream: {
        // Not owned: the bytes go into the buffer the record refers to, if any.
        QBuffer* buffer = member<QBuffer*>(record, c);
        // Without a buffer the bytes are dropped, though fillRecord still counts the column. With
        // one, a NULL field empties it, so bytes of an earlier row do not linger.
        if (buffer)
            buffer->setData(null ? QByteArray() : f.asBytes());
        break;
    }
    }
}

// The kind of a column as a message names it.
QString kindInWords(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Int64: return QStringLiteral("número inteiro");
    case ColumnKind::Date: return QStringLiteral("data");
    case ColumnKind::Decimal:
    case ColumnKind::Currency: return QStringLiteral("valor");
    default: return QStringLiteral("texto");
    }
}

// Reads one column; a value that cannot be read as the column's kind is
// refused naming the table, the column and the row (its key values).
void readNamedColumn(TRecord& record, const ColumnInfo& c, const db::Query& query, int index, bool minusOneWhenNull,
                     const QString& suffix)
{
    // Only db::Error is reworded here; other exceptions pass through unchanged.
    try {
        readColumn(record, c, query.field(index), minusOneWhenNull);
    } catch (const db::Error& e) {
        const RecordMeta& meta = record.meta();
        QStringList row;
        for (const QString& key : meta.keyColumns) {
            // Key fields carry the same suffix as the column being read, so the message names the
            // row of the right table in a join. Keys that the query did not select are left out of
            // the message.
            const int k = key.isEmpty() ? -1 : query.fieldIndex(key + suffix);
            if (k >= 0)
                row << key + QStringLiteral(" = ") + query.field(k).asString().trimmed();
        }
        // The SQL and GDS codes of the first error are carried over, so a caller that examines
        // them sees the same values. A two-part key shows as "EMPRE_LOCA = 1, CODIG_LOCA = 7".
        throw db::Error(QStringLiteral("A coluna %1 da tabela %2 não pode ser lida como %3 (linha %4)")
                            .arg(c.columnName(), meta.table(), kindInWords(c.kind),
                                 row.isEmpty() ? QStringLiteral("sem chave") : row.join(QStringLiteral(", "))),
                        e.sqlCode(), e.gdsCode());
    }
}

}  // namespace

int fillRecord(TRecord& record, const db::Query& query, const FillOptions& options)
{
    const RecordMeta& meta = record.meta();
    // Compared without the field suffix and without regard to case: for a field CDRAI_MUNI_IE the
    // option must list CDRAI_MUNI.
    auto nullable = [&options](const ColumnInfo& c) {
        return options.minusOneWhenNull.contains(c.columnName(), Qt::CaseInsensitive);
    };
    int count = 0;
    if (options.columns.isEmpty()) {
        for (const ColumnInfo& c : meta.columns) {
            // A column the row lacks is skipped and its member keeps the value it had, so a record
            // that is reused can mix old and new values after a partial select.
            const int index = query.fieldIndex(c.columnName() + options.fieldSuffix);
            if (index < 0)
                continue;
            readNamedColumn(record, c, query, index, nullable(c), options.fieldSuffix);
            ++count;
        }
        return count;
    }
    // Columns are read in the order given, and a name listed twice is read and counted twice. An
    // exception partway leaves the earlier columns already filled.
    for (const QString& name : options.columns) {
        const ColumnInfo& c = requireColumn(meta, name);
        const int index = query.fieldIndex(c.columnName() + options.fieldSuffix);
        if (index < 0) {
            throw std::invalid_argument(
                QStringLiteral("the row has no field %1").arg(c.columnName() + options.fieldSuffix).toStdString());
        }
        readNamedColumn(record, c, query, index, nullable(c), options.fieldSuffix);
        ++count;
    }
    return count;
}

// Stream columns are included here, unlike in sqlColumnList, so a statement built from this list
// also writes the buffers.
QList<ColumnWrite> allColumns(const RecordMeta& meta)
{
    QList<ColumnWrite> list;
    for (const ColumnInfo& c : meta.columns)
        list << ColumnWrite(c.columnName());
    return list;
}

// The names are not looked up here; a wrong one shows when the list is used to build or bind a
// statement.
QList<ColumnWrite> keyColumns(const RecordMeta& meta)
{
    QList<ColumnWrite> list;
    for (const QString& k : meta.keyColumns)
        list << ColumnWrite(k);
    return list;
}

// Inner quotes are doubled so that they cannot end the identifier early: A"B becomes "A""B".
QString quoted(const QString& identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

namespace {

// The insert statements call this twice with one list, first for names and then for parameters, so
// both come out in the same order. Write rules play no part here; they take effect when values are
// bound.
QString columnList(const RecordMeta& meta, const QList<ColumnWrite>& columns, bool asParams)
{
    QStringList parts;
    for (const ColumnWrite& w : columns) {
        const QString name = requireColumn(meta, w.column).columnName();
        parts << (asParams ? QLatin1Char(':') + name : quoted(name));
    }
    return parts.join(QStringLiteral(", "));
}

QString nameList(const RecordMeta& meta, const QStringList& names)
{
    QStringList parts;
    for (const QString& n : names)
        parts << quoted(requireColumn(meta, n).columnName());
    return parts.join(QStringLiteral(", "));
}

}  // namespace

// A column in both set and where gives the same parameter name in both places, so this text cannot
// move a key from an old value to a new one. With an empty where there is no condition and the
// update addresses all rows of the table.
QString sqlUpdate(const RecordMeta& meta, const QList<ColumnWrite>& set, const QStringList& where)
{
    // Without this check the text would end at "Set " with no assignment after it.
    if (set.isEmpty())
        throw std::invalid_argument("an update needs at least one column");
    QStringList assignments;
    for (const ColumnWrite& w : set) {
        const QString name = requireColumn(meta, w.column).columnName();
        assignments << quoted(name) + QStringLiteral(" = :") + name;
    }
    QStringList conditions;
    for (const QString& k : where) {
        const QString name = requireColumn(meta, k).columnName();
        conditions << quoted(name) + QStringLiteral(" = :") + name;
    }
    QString sql = QStringLiteral("Update ") + quoted(meta.table()) + QStringLiteral(" Set ") +
                  assignments.join(QStringLiteral(", "));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "));
    return sql;
}

QString sqlInsert(const RecordMeta& meta, const QList<ColumnWrite>& columns)
{
    return QStringLiteral("Insert Into ") + quoted(meta.table()) + QStringLiteral(" (") +
           columnList(meta, columns, false) + QStringLiteral(") Values (") + columnList(meta, columns, true) +
           QLatin1Char(')');
}

// The matching names add no parameters of their own; their values come from the columns list, so
// the key columns belong in both.
QString sqlUpdateOrInsert(const RecordMeta& meta, const QList<ColumnWrite>& columns, const QStringList& matching)
{
    return QStringLiteral("Update Or Insert Into ") + quoted(meta.table()) + QStringLiteral(" (") +
           columnList(meta, columns, false) + QStringLiteral(") Values (") + columnList(meta, columns, true) +
           QStringLiteral(") Matching (") + nameList(meta, matching) + QLatin1Char(')');
}

// Streams are dropped from the names, then the overload for named columns does the formatting. To
// select a stream, name it there.
QString sqlColumnList(const RecordMeta& meta, const QString& alias, const QString& suffix)
{
    QStringList names;
    for (const ColumnInfo& c : meta.columns) {
        if (c.kind != ColumnKind::Stream)
            names << c.columnName();
    }
    return sqlColumnList(meta, names, alias, suffix);
}

QString sqlColumnList(const RecordMeta& meta, const QStringList& columns, const QString& alias, const QString& suffix)
{
    QStringList parts;
    for (const QString& name : columns) {
        const ColumnInfo& c = requireColumn(meta, name);
        QString part = quoted(c.columnName());
        // The alias goes in as given, unquoted and unchecked, so it must be a plain identifier
        // chosen by the calling code.
        if (!alias.isEmpty())
            part = alias + QLatin1Char('.') + part;
        // With alias A and suffix _IE, CDRAI_MUNI becomes A."CDRAI_MUNI" As "CDRAI_MUNI_IE".
        // Passing the same suffix in FillOptions lets fillRecord find the field.
        if (!suffix.isEmpty())
            part += QStringLiteral(" As ") + quoted(c.columnName() + suffix);
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// The default list includes streams, unlike sqlColumnList. The text ends after the table name, so
// a caller can append its own condition or order.
QString sqlSelect(const RecordMeta& meta, const QStringList& columns)
{
    return QStringLiteral("Select ") + nameList(meta, columns.isEmpty() ? meta.columnNames() : columns) +
           QStringLiteral(" From ") + quoted(meta.table());
}

// The column's kind selects the branch first, then the rule is applied. Text, integer and date
// columns throw for a rule that belongs to another kind; amounts, 64-bit, character and stream
// columns ignore the rule.
QVariant writtenValue(const TRecord& record, const ColumnWrite& w)
{
    const ColumnInfo& c = requireColumn(record.meta(), w.column);
    auto textValue = [&w, &c](const QString& text) -> QVariant {
        switch (w.rule) {
        case WriteRule::NullIfEmpty:
            return text.isEmpty() ? QVariant() : QVariant(text);
        case WriteRule::NullIfBlank:
            // Trimming serves the test alone: "  " gives NULL, but " ab " is written with its
            // spaces.
            return TText::trim(text).isEmpty() ? QVariant() : QVariant(text);
        case WriteRule::DigitsOrNull: {
            const QString digits = fSomenteNumeros(text);
            return digits.isEmpty() ? QVariant() : QVariant(digits);
        }
        case WriteRule::Protected:
            return TText::trim(text).isEmpty() ? QVariant() : QVariant(plat::SecretBox::protect(text));
        case WriteRule::AsHeld:
            // Empty text stays a valid QVariant holding an empty string, so bindValue sends "" and
            // not NULL.
            return text;
        default:
            throw std::invalid_argument(
                QStringLiteral("rule not valid for the text column %1").arg(c.columnName()).toStdString());
        }
    };
    switch (c.kind) {
    case ColumnKind::Text: return textValue(member<TText>(record, c).value());
    case ColumnKind::RawText: return textValue(member<QString>(record, c));
    case ColumnKind::Integer: {
        const int v = member<int>(record, c);
        // For 0, NullIfNegative writes 0 and NullIfBelowOne writes NULL. A column read with
        // minusOneWhenNull needs one of these two to turn its -1 back into NULL; AsHeld would
        // store -1.
        if ((w.rule == WriteRule::NullIfNegative && v < 0) || (w.rule == WriteRule::NullIfBelowOne && v < 1))
            return QVariant();
        if (w.rule == WriteRule::AsHeld || w.rule == WriteRule::NullIfNegative || w.rule == WriteRule::NullIfBelowOne)
            return v;
        throw std::invalid_argument(
            QStringLiteral("rule not valid for the integer column %1").arg(c.columnName()).toStdString());
    }
    case ColumnKind::Date: {
        const TDateTime v = member<TDateTime>(record, c);
        // The two rules part below -1: -2 is written as a date under AsHeld but as NULL under
        // NullIfNoDate. A date of 0, which is what a NULL field reads as, is written as a date
        // under both.
        if ((w.rule == WriteRule::AsHeld && v.isNullMarker()) || (w.rule == WriteRule::NullIfNoDate && v.value() <= -1.0))
            return QVariant();
        if (w.rule == WriteRule::AsHeld || w.rule == WriteRule::DateAlways || w.rule == WriteRule::NullIfNoDate)
            return QVariant::fromValue(v);
        throw std::invalid_argument(
            QStringLiteral("rule not valid for the date column %1").arg(c.columnName()).toStdString());
    }
    case ColumnKind::Decimal:
    case ColumnKind::Currency:
        // The flag wins over the member: while it is set, NULL is written even if the amount is
        // not 0.
        if (record.amountEmpty(c.columnName()))
            return QVariant();
        return QVariant::fromValue(member<Currency>(record, c));
    // The cast matters because std::int64_t and qint64 can be different types of the same width,
    // and bindValue looks for exactly qint64.
    case ColumnKind::Int64: return QVariant::fromValue(static_cast<qint64>(member<std::int64_t>(record, c)));
    case ColumnKind::Char: {
        const QChar ch = member<QChar>(record, c);
        return ch.isNull() ? QVariant() : QVariant(QString(ch));
    }
    case ColumnKind::Stream: {
        // NULL here means that the record has no buffer; an empty buffer is written as an empty
        // byte array.
        QBuffer* buffer = member<QBuffer*>(record, c);
        return buffer ? QVariant(buffer->data()) : QVariant();
    }
    }
    return QVariant();
}

// Types are compared exactly, with no conversion, so a double or a bool ends in the exception at
// the bottom. NULL is decided by isValid(), the form in which writtenValue returns it.
void bindValue(db::ParamRef p, const QVariant& value)
{
    if (!value.isValid())
        return p.setNull();
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>())
        return p.setString(value.toString());
    if (type == QMetaType::fromType<int>())
        return p.setInteger(value.toInt());
    if (type == QMetaType::fromType<TDateTime>())
        return p.setDate(value.value<TDateTime>());
    if (type == QMetaType::fromType<Currency>())
        return p.setCurrency(value.value<Currency>());
    if (type == QMetaType::fromType<qint64>())
        return p.setInt64(value.toLongLong());
    if (type == QMetaType::fromType<QByteArray>())
        return p.setBytes(value.toByteArray());
    throw std::invalid_argument(QStringLiteral("no parameter form for a value of type %1")
                                    .arg(QString::fromLatin1(type.name()))
                                    .toStdString());
}

// The free parameter name lets one column appear twice in a statement with different values, such
// as an old and a new key.
void bindColumn(db::Query& query, const QString& parameter, const TRecord& record, const ColumnWrite& w)
{
    bindValue(query.param(parameter), writtenValue(record, w));
}

// Works through one list at a time, so the set columns and the key columns of an update can be
// bound in two calls on the same query.
void bindColumns(db::Query& query, const TRecord& record, const QList<ColumnWrite>& columns)
{
    for (const ColumnWrite& w : columns)
        bindColumn(query, requireColumn(record.meta(), w.column).columnName(), record, w);
}

}  // namespace payroll
