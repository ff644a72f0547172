/*
 * Gives records access to their columns by name: the name is looked up in the class's metadata,
 * the entry found yields the member's address, and its kind decides the C++ type used there.
 * Reading, writing, comparing and describing all take this path, so a new ColumnKind has to be
 * considered in each of their switches. Beside the members, a record keeps a list of amounts that
 * hold no value, which setValue and setAmountEmpty maintain and amountEmpty reads.
 */
#include "RecordBase.h"

// Moves two indexes inwards and cuts out what lies between, so inner blanks stay. Two blanks, "ab"
// and a tab give begin 2 and end 4, hence mid(2, 2), "ab".
QString payroll::TText::trim(const QString& value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin).unicode() <= 0x20)
        ++begin;
    // Stopping at begin keeps at() in range for a text of blanks alone, which ends up empty.
    while (end > begin && value.at(end - 1).unicode() <= 0x20)
        --end;
    // With nothing to cut, the same QString goes back and shares its data.
    if (begin == 0 && end == value.size())
        return value;
    return value.mid(begin, end - begin);
}

namespace payroll {

QString kindName(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text: return QStringLiteral("text");
    case ColumnKind::RawText: return QStringLiteral("text, not trimmed");
    case ColumnKind::Integer: return QStringLiteral("integer");
    case ColumnKind::Date: return QStringLiteral("date");
    case ColumnKind::Decimal: return QStringLiteral("decimal");
    case ColumnKind::Currency: return QStringLiteral("currency");
    case ColumnKind::Int64: return QStringLiteral("64-bit integer");
    case ColumnKind::Char: return QStringLiteral("character");
    case ColumnKind::Stream: return QStringLiteral("stream");
    }
    return QString();
}

// The result points into the columns vector, so it stays valid as long as the metadata, which is a
// static object per class.
const ColumnInfo* RecordMeta::column(const QString& name) const
{
    for (const ColumnInfo& c : columns) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QStringList RecordMeta::columnNames() const
{
    QStringList names;
    for (const ColumnInfo& c : columns)
        names << c.columnName();
    return names;
}

}  // namespace payroll

using payroll::ColumnInfo;
using payroll::ColumnKind;
using payroll::TText;

namespace {

// The cast is unchecked: T must be exactly the type ColumnTraits gives for the column's kind, and
// the column must come from this record's own metadata, because address casts the record to that
// class.
template <class T>
T& member(TRecord& record, const ColumnInfo& column)
{
    return *static_cast<T*>(column.address(record));
}

QVariant readValue(TRecord& record, const ColumnInfo& c)
{
    switch (c.kind) {
    case ColumnKind::Text: return member<TText>(record, c).value();
    case ColumnKind::RawText: return member<QString>(record, c);
    case ColumnKind::Integer: return member<int>(record, c);
    case ColumnKind::Date: return QVariant::fromValue(member<TDateTime>(record, c));
    case ColumnKind::Decimal:
    case ColumnKind::Currency: return QVariant::fromValue(member<Currency>(record, c));
    // Naming qint64 gives the variant the same type even where std::int64_t is long and not long
    // long.
    case ColumnKind::Int64: return QVariant::fromValue<qint64>(member<std::int64_t>(record, c));
    case ColumnKind::Char: return QVariant::fromValue(member<QChar>(record, c));
    case ColumnKind::Stream: {
        QBuffer* buffer = member<QBuffer*>(record, c);
        return buffer ? QVariant(buffer->data()) : QVariant(QByteArray());
    }
    }
    return QVariant();
}

}  // namespace

QVariant TRecord::value(const QString& column) const
{
    const ColumnInfo* c = meta().column(column);
    if (!c)
        return QVariant();
    return readValue(const_cast<TRecord&>(*this), *c);
}

// Integers are converted before the member is touched, so a failed conversion leaves the old
// number. An invalid QVariant empties texts, characters and amounts but is refused for integers
// and dates, so callers must handle a missing value there.
bool TRecord::setValue(const QString& column, const QVariant& v)
{
    const ColumnInfo* c = meta().column(column);
    if (!c)
        return false;
    switch (c->kind) {
    case ColumnKind::Text:
        member<TText>(*this, *c) = v.toString();
        return true;
    case ColumnKind::RawText:
        member<QString>(*this, *c) = v.toString();
        return true;
    case ColumnKind::Integer: {
        bool ok = false;
        const int i = v.toInt(&ok);
        if (!ok)
            return false;
        member<int>(*this, *c) = i;
        return true;
    }
    case ColumnKind::Date:
        // The exact type is tested, so a text that holds a date is refused, not parsed.
        if (v.metaType() == QMetaType::fromType<TDateTime>()) {
            member<TDateTime>(*this, *c) = v.value<TDateTime>();
            return true;
        }
        if (v.metaType() == QMetaType::fromType<QDate>()) {
            member<TDateTime>(*this, *c) = TDateTime::fromDate(v.toDate());
            return true;
        }
        if (v.metaType() == QMetaType::fromType<QDateTime>()) {
            member<TDateTime>(*this, *c) = TDateTime::fromDateTime(v.toDateTime());
            return true;
        }
        return false;
    case ColumnKind::Decimal:
    case ColumnKind::Currency:
        // A valid zero takes the mark away, which keeps a 0 set by name apart from no value.
        setAmountEmpty(c->columnName(), !v.isValid());
        if (!v.isValid()) {
            member<Currency>(*this, *c) = Currency();
            return true;
        }
        if (v.metaType() == QMetaType::fromType<Currency>()) {
            member<Currency>(*this, *c) = v.value<Currency>();
            return true;
        } else {
            // Other types go through their text form: an int 5 becomes "5" and is then parsed.
            bool ok = false;
            const Currency value = Currency::fromString(v.toString(), &ok);
            if (!ok)
                return false;
            member<Currency>(*this, *c) = value;
            return true;
        }
    case ColumnKind::Int64: {
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        if (!ok)
            return false;
        member<std::int64_t>(*this, *c) = i;
        return true;
    }
    case ColumnKind::Char: {
        if (v.metaType() == QMetaType::fromType<QChar>()) {
            member<QChar>(*this, *c) = v.value<QChar>();
            return true;
        }
        const QString s = v.toString();
        member<QChar>(*this, *c) = s.isEmpty() ? QChar() : s.at(0);
        return true;
    }
    case ColumnKind::Stream: {
        QBuffer* buffer = member<QBuffer*>(*this, *c);
        if (buffer)
            buffer->setData(v.toByteArray());
        return true;
    }
    }
    return false;
}

// Assigning the member directly bypasses the mark, so the mark counts only while the amount is
// zero. After a NULL, SALAR_FUNC = 100 makes this false though the name is still listed; a direct
// 0 makes it true again. Set a real 0 by name.
bool TRecord::amountEmpty(const QString& column) const
{
    const ColumnInfo* c = meta().column(column);
    return c && (c->kind == ColumnKind::Decimal || c->kind == ColumnKind::Currency) &&
           m_emptyAmounts.contains(c->columnName()) && member<Currency>(const_cast<TRecord&>(*this), *c).isZero();
}

void TRecord::setAmountEmpty(const QString& column, bool empty)
{
    const ColumnInfo* c = meta().column(column);
    if (!c || (c->kind != ColumnKind::Decimal && c->kind != ColumnKind::Currency))
        return;
    // Removing first keeps the list free of duplicates. The metadata spelling is stored, so
    // "salar_func" and "SALAR_FUNC" share one entry.
    m_emptyAmounts.removeAll(c->columnName());
    if (empty)
        m_emptyAmounts << c->columnName();
}

// Empty marks are not compared: an amount read as NULL equals one set to 0.
QStringList TRecord::differingColumns(const TRecord& other) const
{
    QStringList names;
    const payroll::RecordMeta& m = meta();
    // A class has one static metadata object, so different addresses mean different classes, whose
    // members cannot be paired; this record's full column list is returned.
    if (&m != &other.meta())
        return m.columnNames();
    for (const ColumnInfo& c : m.columns) {
        TRecord& a = const_cast<TRecord&>(*this);
        TRecord& b = const_cast<TRecord&>(other);
        bool same = true;
        switch (c.kind) {
        case ColumnKind::Text: same = member<TText>(a, c) == member<TText>(b, c); break;
        case ColumnKind::RawText: same = member<QString>(a, c) == member<QString>(b, c); break;
        case ColumnKind::Integer: same = member<int>(a, c) == member<int>(b, c); break;
        case ColumnKind::Date: same = member<TDateTime>(a, c) == member<TDateTime>(b, c); break;
        case ColumnKind::Decimal:
        case ColumnKind::Currency: same = member<Currency>(a, c) == member<Currency>(b, c); break;
        case ColumnKind::Int64: same = member<std::int64_t>(a, c) == member<std::int64_t>(b, c); break;
        case ColumnKind::Char: same = member<QChar>(a, c) == member<QChar>(b, c); break;
        case ColumnKind::Stream: {
            QBuffer* x = member<QBuffer*>(a, c);
            QBuffer* y = member<QBuffer*>(b, c);
            // Compares bytes, not pointers, and a null buffer equals an empty one.
            same = (x ? x->data() : QByteArray()) == (y ? y->data() : QByteArray());
            break;
        }
        }
        if (!same)
            names << c.columnName();
    }
    return names;
}

QString TRecord::describe(const QString& column) const
{
    const ColumnInfo* c = meta().column(column);
    // An unknown name comes back as the caller spelt it; a known one takes the metadata spelling.
    if (!c)
        return column + QStringLiteral("=?");
    TRecord& self = const_cast<TRecord&>(*this);
    QString text;
    switch (c->kind) {
    case ColumnKind::Date: text = member<TDateTime>(self, *c).toString(); break;
    case ColumnKind::Decimal:
    case ColumnKind::Currency: text = member<Currency>(self, *c).toString(4); break;
    case ColumnKind::Char: text = QString(member<QChar>(self, *c)); break;
    // Hex turns arbitrary bytes into printable text, two digits per byte.
    case ColumnKind::Stream: text = QString::fromLatin1(value(column).toByteArray().toHex()); break;
    default: text = value(column).toString(); break;
    }
    return c->columnName() + QLatin1Char('=') + text;
}
