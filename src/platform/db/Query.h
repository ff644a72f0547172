#pragma once
// A statement on a database and a transaction: the stand-in for the IBX
// datasets, queries and SQL objects.
//
//   db::Query q(database);                 // runs in database.defaultTransaction()
//   q.setSql("Select Nome_Empr From TabGrEmpr Where Codig_Empr = :Codig");
//   q.param("codig").setInteger(1);        // names without regard to case
//   q.open();                              // fetches every row now
//   for (q.first(); !q.eof(); q.next())
//       names << q.field("NOME_EMPR").asString();
//
// Parameters are ":name" (a name may appear more than once and binds every
// place; ":name" inside string literals, quoted identifiers and comments is
// text) and "?" (addressed by position). Parameters never set are NULL.
// open() runs a select (or an "Execute Procedure" with outputs, or a statement
// with RETURNING, which give one row) and materialises all its rows, so ending
// the transaction later leaves them readable. exec() runs any statement; the
// outputs of "Execute Procedure" / RETURNING come back as one row.
// Text travels as Windows-1252 (a character without a Windows-1252 form is
// refused with db::Error before anything is sent); NUMERIC/DECIMAL as scaled
// integers (asCurrency/asInt64), never through a double; dates as TDateTime
// (0 = 30/12/1899 is a real date; NULL rules are the callers'), timestamps
// with their time. A Query owns its prepared statement; its Database must
// outlive it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/Currency.h"
#include "platform/TDateTime.h"

namespace Firebird {
class IStatement;
class IMessageMetadata;
}

namespace db {

class Database;
class Transaction;
class Query;

enum class FieldType {
    Text,       // CHAR / VARCHAR (size = bytes; CHAR values come padded as stored)
    SmallInt,   // SMALLINT and NUMERIC/DECIMAL stored in 16 bits (scale > 0)
    Integer,    // INTEGER and NUMERIC/DECIMAL stored in 32 bits (scale > 0)
    BigInt,     // BIGINT and NUMERIC/DECIMAL stored in 64 bits (scale > 0)
    Float,
    Double,
    Date,
    Time,
    Timestamp,
    Blob,       // subType 1 = text, 0 = binary
    Boolean,
    Other,
};

struct FieldInfo {
    QString name;      // alias, as the engine reports it (upper case for unquoted names)
    QString relation;  // table of the column, "" for expressions
    FieldType type = FieldType::Other;
    int size = 0;      // bytes (for Text: the declared length)
    int scale = 0;     // decimal places (2 for NUMERIC(15,2)), 0 for whole numbers
    int subType = 0;   // BLOB sub type
    int charSet = 0;   // Firebird character set id of text columns
    bool nullable = true;
    bool isText() const { return type == FieldType::Text || (type == FieldType::Blob && subType == 1); }
};

enum class StatementType { Unknown, Select, SelectForUpdate, Insert, Update, Delete, Ddl, ExecProcedure, Other };

// One value of the current row (a view: it reads the row that is current when
// it is asked, like an IBX field). Readers convert where the conversion is
// lossless or obvious and raise db::Error otherwise. NULL reads as "", 0,
// Currency 0, TDateTime 0 and false.
class Field {
public:
    const FieldInfo& info() const;
    QString name() const { return info().name; }
    bool isNull() const;
    QString asString() const;       // text as stored (CHAR padding kept); numbers and dates formatted
    QByteArray asBytes() const;     // raw bytes of text and BLOB values
    int asInteger() const;          // scaled numbers round half away from zero
    std::int64_t asInt64() const;
    Currency asCurrency() const;    // NUMERIC/DECIMAL exactly (no double on the way)
    double asDouble() const;
    TDateTime asDate() const;       // the date alone (time dropped)
    TDateTime asDateTime() const;   // date and time
    bool asBoolean() const;
    // Unscaled integer and its decimal places, as stored (NUMERIC(15,2) 0.10 gives 10, 2).
    std::int64_t scaledValue() const;

private:
    friend class Query;
    Field(const Query* query, int index) : m_query(query), m_index(index) {}
    const Query* m_query;
    int m_index;
};

// A parameter's value as set (internal).
enum class ParamKind { Unset, Null, String, Bytes, BlobText, Int, Int64, Double, Currency, Date, Timestamp, Bool };
struct ParamValue {
    ParamKind kind = ParamKind::Unset;
    QString text;
    QByteArray bytes;
    std::int64_t i = 0;
    double d = 0;  // doubles and TDateTime values
};

// A parameter of a query or stored procedure, to set its value. Valid until
// the statement text changes.
class ParamRef {
public:
    QString name() const { return m_name; }  // "" for "?" parameters
    void setString(const QString& value);    // to a BLOB parameter it writes a text blob
    void setBytes(const QByteArray& value);  // raw bytes (OCTETS, binary BLOB)
    void setBlobText(const QString& value);
    void setInteger(int value);
    void setInt64(std::int64_t value);
    void setDouble(double value);
    void setCurrency(Currency value);
    void setDate(TDateTime value);      // the date part
    void setDateTime(TDateTime value);  // a timestamp
    void setBoolean(bool value);
    void setNull();
    bool isSet() const;  // false until a setter ran (and after clearParams)

private:
    friend class Query;
    friend class StoredProc;
    ParamRef(ParamValue* value, const QString& name) : m_value(value), m_name(name) {}
    ParamValue* m_value;
    QString m_name;
};

class Query {
public:
    explicit Query(Database& database, Transaction* transaction = nullptr, const QString& sql = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Database& database() const;
    // The transaction given, or the database's default transaction (throws when neither).
    Transaction& transaction() const;
    void setTransaction(Transaction* transaction);  // nullptr: the database's default

    // Setting the text closes the query and forgets the parameter values.
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    // When false the text goes to the engine as it is, without parameter
    // parsing (procedure and trigger bodies, whose ":var" are local
    // variables). Default true.
    void setParamCheck(bool check);
    bool paramCheck() const { return m_paramCheck; }

    // Parameters: distinct names in order of first appearance; "?" slots count too.
    int paramCount() const;
    QStringList paramNames() const;
    bool hasParam(const QString& name) const;
    ParamRef param(const QString& name);  // throws db::Error for an unknown name
    ParamRef param(int index);            // 0-based slot index
    void clearParams();                   // every parameter back to "not set" (NULL)

    // Prepares the statement now (open/exec prepare on demand). Throws db::Error.
    void prepare();
    // When this query ends (or its text changes), its prepared statement goes
    // back to the database, and the next query of the same text that asks for
    // it runs it without preparing it again (Database::kMaxKept): for a
    // read made again and again, such as one per lot of an export. Selects
    // only; a kept statement that fails is prepared afresh and run once more.
    void setKeepPrepared(bool keep) { m_keepPrepared = keep; }
    StatementType statementType();

    void open();   // runs and fetches every row; starts the transaction when needed
    void exec();   // runs any statement; outputs of Execute Procedure / RETURNING become one row
    void close();  // drops the rows (the statement stays prepared)
    bool isOpen() const { return m_open; }
    int rowsAffected() const { return m_rowsAffected; }  // of the last exec/open, -1 when unknown

    // Navigation over the fetched rows.
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void first();
    void next();
    void prior();
    void last();
    bool eof() const;  // past the last row (always true with no rows)
    bool bof() const;
    int recNo() const { return m_current; }  // 0-based current row
    void moveTo(int row);

    // Fields of the result.
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const std::vector<FieldInfo>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;  // without regard to case; -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    Field field(const QString& name) const;  // throws db::Error for an unknown name
    Field field(int index) const;
    bool isNull(const QString& name) const { return field(name).isNull(); }

    // Internal value storage (public for the field/param views).
    struct Cell {
        bool null = true;
        std::int64_t i = 0;  // integers, scaled numbers, dates (ISC_DATE), times, booleans
        std::int64_t t = 0;  // time part of timestamps (1/10000 s)
        double d = 0;        // FLOAT, DOUBLE
        QByteArray bytes;    // text, blobs
    };

private:
    friend class Database;
    friend class Field;
    friend class ParamRef;
    struct Slot {
        QString name;  // empty for "?"
        ParamValue value;
    };

    void parseSql();
    void releaseStatement();  // the database is closing or going away
    void forgetTransaction(Transaction* transaction);
    void detachDatabase();
    void run(bool wantRows);
    void runOnce(bool wantRows);
    const Cell& cell(int index) const;

    Database* m_database;
    Transaction* m_transaction;
    QString m_sql;
    QString m_engineSql;           // the text sent: ":name" replaced by "?"
    bool m_paramCheck = true;
    bool m_keepPrepared = false;
    bool m_fromKept = false;    // m_statement was kept by an earlier query
    QByteArray m_preparedText;  // the engine text of m_statement, as sent
    std::vector<Slot> m_slots;
    std::vector<int> m_placeholders;  // slot of each "?" in the engine text, in order
    Firebird::IStatement* m_statement = nullptr;
    StatementType m_type = StatementType::Unknown;
    std::vector<FieldInfo> m_fields;
    std::vector<std::vector<Cell>> m_rows;
    int m_current = 0;
    bool m_open = false;
    int m_rowsAffected = -1;
};

}  // namespace db
