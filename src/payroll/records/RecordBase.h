#pragma once
// The machinery every payroll record class is built on.
//
// A record class (TTabGrEmpr, TTabFpFunc, ...) is the in-memory image of one
// row of a payroll table: one public member per column, named exactly like the
// column, declared from ONE column list per class (an X-macro), which also
// yields the class's metadata: table name, key columns and, per column, its
// name, kind and where the member lives. Data-access objects read and write
// columns through that metadata (RecordIO.h) instead of by hand.
//
//   rec.RAZAO_EMPR = "  Korven  ";      // text members trim: holds "Korven"
//   rec.TABGREMP2 = new TTabGrEmp2;      // owned sub-record: the record frees it
//   rec.value("CODIG_EMPR");             // by name, as a QVariant
//
// Empty values: texts empty, numbers 0, dates 0 (30/12/1899), references null.
#include <QBuffer>
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Currency.h"
#include "platform/TDateTime.h"

namespace payroll {

// A text member that stores its value with leading and trailing blanks and
// control characters (everything up to U+0020) removed.
class TText {
public:
    TText() = default;
    TText(const QString& value) : m_value(trim(value)) {}  // NOLINT: converts on purpose
    TText(const char* value) : m_value(trim(QString::fromUtf8(value))) {}  // NOLINT

    TText& operator=(const QString& value)
    {
        m_value = trim(value);
        return *this;
    }
    TText& operator=(const char* value) { return *this = QString::fromUtf8(value); }

    const QString& value() const { return m_value; }
    operator const QString&() const { return m_value; }  // NOLINT
    const QString* operator->() const { return &m_value; }
    bool isEmpty() const { return m_value.isEmpty(); }

    // The trimming rule: characters up to U+0020 go at both ends (a no-break
    // space or other Unicode blanks stay).
    static QString trim(const QString& value);

    friend bool operator==(const TText& a, const TText& b) { return a.m_value == b.m_value; }
    friend bool operator==(const TText& a, const QString& b) { return a.m_value == b; }
    friend bool operator==(const TText& a, const char* b) { return a.m_value == QString::fromUtf8(b); }

private:
    QString m_value;
};

}  // namespace payroll

// An owned sub-record. Writing a new object frees the one held and takes the
// new one; writing null keeps the one held; writing the held object again
// changes nothing. The owner frees what it holds.
template <class T>
class Owned {
public:
    Owned() = default;
    ~Owned() { delete m_object; }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Owned& operator=(T* object)
    {
        if (object && object != m_object) {
            delete m_object;
            m_object = object;
        }
        return *this;
    }
    Owned& operator=(std::unique_ptr<T> object)
    {
        if (object && object.get() != m_object)
            return *this = object.release();
        return *this;
    }
    Owned& operator=(std::nullptr_t) { return *this; }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    friend bool operator==(const Owned& a, const T* b) { return a.m_object == b; }

    // Hands the held object to the caller (the record then holds none).
    std::unique_ptr<T> release()
    {
        T* object = m_object;
        m_object = nullptr;
        return std::unique_ptr<T>(object);
    }

private:
    T* m_object = nullptr;
};

// A list that owns its items (the DAOs' lists of intervals, suspensions, dependants...).
template <class T>
using TObjectList = std::vector<std::unique_ptr<T>>;

namespace payroll {

// Kinds of column a record holds, and the member type of each.
enum class ColumnKind {
    Text,      // TText (trimmed)
    RawText,   // QString, stored untrimmed (COMPE_EMPR, ALVAR_FUN3, OBSEC_AVIS)
    Integer,   // int (32 bits)
    Date,      // TDateTime (days since 30/12/1899; 0 empty; -1 "no date" for writers)
    Decimal,   // Currency (NUMERIC with 2 decimals in the database: never a double)
    Currency,  // Currency (NUMERIC with 4 decimals in the database)
    Int64,     // std::int64_t
    Char,      // QChar (QChar() when empty)
    Stream,    // QBuffer* (not owned; null when none)
};

template <ColumnKind K>
struct ColumnTraits;
template <>
struct ColumnTraits<ColumnKind::Text> { using Type = TText; };
template <>
struct ColumnTraits<ColumnKind::RawText> { using Type = QString; };
template <>
struct ColumnTraits<ColumnKind::Integer> { using Type = int; };
template <>
struct ColumnTraits<ColumnKind::Date> { using Type = TDateTime; };
template <>
struct ColumnTraits<ColumnKind::Decimal> { using Type = ::Currency; };
template <>
struct ColumnTraits<ColumnKind::Currency> { using Type = ::Currency; };
template <>
struct ColumnTraits<ColumnKind::Int64> { using Type = std::int64_t; };
template <>
struct ColumnTraits<ColumnKind::Char> { using Type = QChar; };
template <>
struct ColumnTraits<ColumnKind::Stream> { using Type = QBuffer*; };

QString kindName(ColumnKind kind);

}  // namespace payroll

class TRecord;

namespace payroll {

// One column of a record class.
struct ColumnInfo {
    const char* name;  // column name as the database names it (capitals)
    ColumnKind kind;
    void* (*address)(TRecord& record);  // the member of that column in a record

    QString columnName() const { return QString::fromLatin1(name); }
};

// Metadata of a record class.
struct RecordMeta {
    const char* className;  // "TTabGrEmpr"
    const char* tableName;  // "TABGREMPR"
    QStringList keyColumns;  // the table's key, in order ("" for TabEs1010: none)
    std::vector<ColumnInfo> columns;  // in the order of the class's properties
    std::unique_ptr<TRecord> (*create)();

    QString table() const { return QString::fromLatin1(tableName); }
    // The column of that name (without regard to case); null when the class has none.
    const ColumnInfo* column(const QString& name) const;
    QStringList columnNames() const;
};

// Every record class's metadata, in the order of the tables' Parts.
const std::vector<const RecordMeta*>& allRecordMetas();

}  // namespace payroll

// Base of the record classes: by-name access to the columns.
class TRecord {
public:
    virtual ~TRecord() = default;
    virtual const payroll::RecordMeta& meta() const = 0;

    // The value of a column: QString, int, TDateTime, Currency, qint64, QChar or
    // (for a stream) its bytes; an invalid QVariant for an unknown name.
    QVariant value(const QString& column) const;
    // Sets a column from a QVariant of its kind (or convertible to it); texts
    // follow their member's trimming rule. False for an unknown name or a value
    // that does not convert. A stream column takes QByteArray and writes it into
    // the buffer it refers to (nothing when it refers to none).
    bool setValue(const QString& column, const QVariant& value);

    // The columns whose values differ between two records of the same class.
    QStringList differingColumns(const TRecord& other) const;
    // "NAME=value" for a message (dates as dd/mm/yyyy, amounts with 4 decimals).
    QString describe(const QString& column) const;

    // An amount (decimal or currency column) that holds no value: read as NULL
    // or set from an invalid QVariant, and still zero. It is written as NULL,
    // so that a record saved as read leaves an empty amount empty. Any other
    // value set by name, or a non-zero member, gives it a value again.
    bool amountEmpty(const QString& column) const;
    void setAmountEmpty(const QString& column, bool empty);

protected:
    TRecord() = default;
    TRecord(const TRecord&) = default;
    TRecord& operator=(const TRecord&) = default;

private:
    QStringList m_emptyAmounts;  // amount columns holding no value, by their metadata names
};

// --- Declaring a record class from its column list ---------------------------
//
//   #define PAYROLL_COLUMNS_TTabGrMuni(X) X(CODIG_MUNI, Integer) X(DESCR_MUNI, Text) ...
//   class TTabGrMuni : public TRecord {
//   public:
//       PAYROLL_RECORD_MEMBERS(TTabGrMuni)
//   };
//   // in a .cpp:
//   PAYROLL_RECORD_META(TTabGrMuni, "TABGRMUNI", "CODIG_MUNI")

#define PAYROLL_DECLARE_MEMBER(NAME, KIND) \
    typename payroll::ColumnTraits<payroll::ColumnKind::KIND>::Type NAME{};

#define PAYROLL_RECORD_MEMBERS(CLASS)                                      \
    PAYROLL_COLUMNS_##CLASS(PAYROLL_DECLARE_MEMBER)                        \
    static const payroll::RecordMeta& staticMeta();                       \
    const payroll::RecordMeta& meta() const override { return staticMeta(); }

#define PAYROLL_COLUMN_INFO(NAME, KIND)                                                              \
    payroll::ColumnInfo{#NAME, payroll::ColumnKind::KIND,                                            \
                        [](TRecord& r) -> void* { return &static_cast<RecordClass&>(r).NAME; }},

// KEYS: the key columns separated by ","; "" for none.
#define PAYROLL_RECORD_META(CLASS, TABLE, KEYS)                                                       \
    const payroll::RecordMeta& CLASS::staticMeta()                                                   \
    {                                                                                                \
        using RecordClass = CLASS;                                                                   \
        static const payroll::RecordMeta meta{                                                       \
            #CLASS, TABLE, QString::fromLatin1(KEYS).split(u',', Qt::SkipEmptyParts),                \
            {PAYROLL_COLUMNS_##CLASS(PAYROLL_COLUMN_INFO)},                                          \
            []() -> std::unique_ptr<TRecord> { return std::make_unique<CLASS>(); }};                \
        return meta;                                                                                 \
    }
