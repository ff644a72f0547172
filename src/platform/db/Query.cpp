/*
 * Runs one SQL statement on Firebird and holds its whole result in memory. setSql splits the text
 * into an engine statement with ? marks and a list of parameter slots, and ParamRef writes values
 * into those slots. open and exec both go through run and runOnce, which prepare when needed,
 * build the input message from the slots, execute, and copy the rows into m_rows. Moves and Field
 * reads then work on m_rows without the engine. The prepared statement outlives close();
 * releaseStatement hands it to the database for reuse or frees it.
 */
#include "Query.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "Database.h"
#include "FbApi.h"
#include "Transaction.h"
#include "platform/ScaledMath.h"
#include "platform/Win1252.h"

namespace db {

using namespace Firebird;

namespace {

using plat::pow10;

// Only ASCII letters and the underscore start a parameter name, so the colon of an array bound
// such as 1:5 is left in the text.
bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// Message metadata reports nullability apart from the type, so the codes match without masking a
// null bit. A column that ends as Other is stored as null by runOnce, whatever the engine sent.
FieldType fieldTypeOf(unsigned sqlType)
{
    switch (sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        return FieldType::Text;
    case SQL_SHORT:
        return FieldType::SmallInt;
    case SQL_LONG:
        return FieldType::Integer;
    case SQL_INT64:
        return FieldType::BigInt;
    case SQL_FLOAT:
        return FieldType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Double;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BLOB:
        return FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::Other;
    }
}

// The result steers the rest of the class: Select and SelectForUpdate are read through a cursor,
// plain Select alone is kept for reuse, Ddl empties the database's caches, and the other types are
// simply executed.
StatementType statementTypeOf(unsigned t)
{
    switch (t) {
    case isc_info_sql_stmt_select:
        return StatementType::Select;
    case isc_info_sql_stmt_select_for_upd:
        return StatementType::SelectForUpdate;
    case isc_info_sql_stmt_insert:
        return StatementType::Insert;
    case isc_info_sql_stmt_update:
        return StatementType::Update;
    case isc_info_sql_stmt_delete:
        return StatementType::Delete;
    case isc_info_sql_stmt_ddl:
        return StatementType::Ddl;
    case isc_info_sql_stmt_exec_procedure:
        return StatementType::ExecProcedure;
    default:
        return StatementType::Other;
    }
}

// A message buffer aligned for any field type.
class Buffer {
public:
    // Rounds up to whole 8-byte words and adds one, so that a message of length 0 still has
    // storage behind data(). A size of 13 gives (13 + 7) / 8 + 1 = 3 words, all zero.
    explicit Buffer(unsigned size) : m_words((size + 7) / 8 + 1, 0) {}
    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_words.data()); }

private:
    std::vector<std::uint64_t> m_words;
};

// Scope guard for a reference-counted engine interface: it is released on every way out,
// exceptions included. p may be filled in later, as runOnce does with inGuard. Copying a filled
// guard would release the interface twice.
template <typename T>
struct Released {
    T* p = nullptr;
    ~Released()
    {
        if (p)
            p->release();
    }
};

// Collects a whole blob into memory. The id has a meaning only inside a transaction that can see
// the row, so the caller passes the one that fetched it.
QByteArray readBlob(IAttachment* att, ITransaction* tra, ISC_QUAD id)
{
    fb::Status st;
    IBlob* blob = att->openBlob(&st, tra, &id, 0, nullptr);
    st.check();
    QByteArray out;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
        // RESULT_SEGMENT means the chunk was full before the segment ended, and the next call
        // brings the rest, so both results append. A segment of 50000 bytes arrives as 32768 and
        // then 17232.
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
            out.append(chunk, got);
            continue;
        }
        if (r == IStatus::RESULT_NO_DATA)
            break;
        Error e = st.error();
        blob->release();
        throw e;
    }
    // A successful close also gives up the interface, so release() belongs to the failed close
    // alone.
    blob->close(&st);
    if (st.failed()) {
        Error e = st.error();
        blob->release();
        throw e;
    }
    return out;
}

// Stores the bytes as a new blob in the caller's transaction and returns the id to bind as the
// parameter's value. Empty input skips the loop and gives an empty blob, which is not NULL.
ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const QByteArray& bytes)
{
    fb::Status st;
    ISC_QUAD id{};
    IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    st.check();
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // Firebird limits a segment to less than 64 KB, so long values go in pieces: 70000 bytes
        // as 32768, 32768 and 4464.
        const unsigned n = static_cast<unsigned>(std::min<qsizetype>(bytes.size() - pos, 32768));
        blob->putSegment(&st, n, bytes.constData() + pos);
        if (st.failed()) {
            Error e = st.error();
            blob->cancel(&st);
            blob->release();
            throw e;
        }
        pos += n;
    }
    blob->close(&st);
    if (st.failed()) {
        Error e = st.error();
        blob->release();
        throw e;
    }
    return id;
}

// Writes a scaled integer as decimal text with its exact digits, never passing through a double.
// With scale 2, the value -5 has the digits "5", padded to "005", which become "0.05" and then
// "-0.05". A scale of 0 or less prints the integer as it stands.
QString scaledText(std::int64_t value, int scale)
{
    if (scale <= 0)
        return QString::number(value);
    const bool negative = value < 0;
    // Digits of the absolute value, without overflow at the minimum.
    QString digits = QString::number(static_cast<quint64>(negative ? -(value + 1) + 1ULL : value));
    if (digits.size() <= scale)
        digits = QString(scale - digits.size() + 1, u'0') + digits;
    digits.insert(digits.size() - scale, u'.');
    return negative ? u'-' + digits : digits;
}

// Firebird counts time in ten-thousandths of a second and QTime in milliseconds, so the last digit
// is dropped: 123456 becomes 12345 ms, or 00:00:12.345.
QTime timeOf(std::int64_t fractions)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(fractions / 10));
}

// The reverse of timeOf: 12345 ms becomes 123450. An invalid time is sent as midnight.
ISC_TIME iscTime(const QTime& time)
{
    return static_cast<ISC_TIME>(time.isValid() ? time.msecsSinceStartOfDay() * 10 : 0);
}

// A character above U+FFFF needs two QChars, which fromUcs4 produces; a single QChar could not
// show it in the error messages.
QString charText(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

}  // namespace

// ---------------------------------------------------------------- Query

Query::Query(Database& database, Transaction* transaction, const QString& sql)
    : m_database(&database), m_transaction(transaction)
{
    // A null transaction is accepted here and means the database's default one.
    if (transaction && &transaction->database() != &database)
        throw Error(QStringLiteral("The transaction belongs to another database."));
    // The destructor undoes this registration, unless detachDatabase has cut the link first.
    database.attachQuery(this);
    setSql(sql);
}

Query::~Query()
{
    releaseStatement();
    if (m_database)
        m_database->detachQuery(this);
}

Database& Query::database() const
{
    if (!m_database)
        throw Error(QStringLiteral("The query's database no longer exists."));
    return *m_database;
}

Transaction& Query::transaction() const
{
    // Looked up on each call, so a query without a transaction of its own follows whatever default
    // the database has at that moment.
    Transaction* t = m_transaction ? m_transaction : database().defaultTransaction();
    if (!t)
        throw Error(QStringLiteral("The query has no transaction and its database has no default transaction."));
    return *t;
}

// Null returns the query to the default transaction. The prepared statement stays, because
// Firebird ties it to the attachment and lets it run in another transaction.
void Query::setTransaction(Transaction* transaction)
{
    if (transaction && &transaction->database() != &database())
        throw Error(QStringLiteral("The transaction belongs to another database."));
    m_transaction = transaction;
}

// Changing the text drops the rows, gives up the old statement and rebuilds the slots. Parameter
// values are lost, even for names that occur in the new text too.
void Query::setSql(const QString& sql)
{
    close();
    releaseStatement();
    m_sql = sql;
    m_fields.clear();
    parseSql();
}

void Query::setParamCheck(bool check)
{
    if (check == m_paramCheck)
        return;
    m_paramCheck = check;
    // Named markers are recognised only while parsing, so the text is parsed again and values
    // already set are lost. With the check off, ":name" reaches the engine as written, which the
    // body of a procedure or trigger needs.
    setSql(m_sql);
}

// Turns m_sql in one pass into three results: m_engineSql, with a ? for each marker; m_slots, one
// per distinct parameter; and m_placeholders, the slot behind each ? in order. For "a = :X or b =
// :x or c = ?" the slots are X and an unnamed one, and the placeholders are 0, 0, 1.
void Query::parseSql()
{
    m_slots.clear();
    m_placeholders.clear();
    m_engineSql.clear();
    const QString& s = m_sql;
    const qsizetype n = s.size();
    m_engineSql.reserve(n);
    qsizetype i = 0;
    // Copies from i up to but not including end and moves i there. It serves the stretches where a
    // colon or question mark is plain text: quotes and comments.
    auto copyUntil = [&](qsizetype end) {
        m_engineSql += QStringView(s).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = s.at(i);
        if (c == u'\'' || c == u'"') {
            // Literal or quoted identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            // An unclosed quote takes the rest of the text, which leaves the complaint to the
            // engine.
            while (j < n) {
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            copyUntil(std::min(j, n));
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            // The line break itself is left for the next round, which copies it, so the comment
            // still ends where it did.
            qsizetype j = s.indexOf(u'\n', i);
            copyUntil(j < 0 ? n : j);
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == u'?') {
            // Each ? has a slot of its own, without a name, so it can be reached only by index.
            m_slots.push_back(Slot{});
            m_placeholders.push_back(static_cast<int>(m_slots.size() - 1));
            m_engineSql += u'?';
            ++i;
        } else if (c == u':' && m_paramCheck && i + 1 < n && isNameStart(s.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(s.at(j)))
                ++j;
            const QString name = s.mid(i + 1, j - i - 1);
            int slot = -1;
            // Names match in any letter case and the slot keeps the spelling of the first use, so
            // a value set once serves every marker of that name.
            for (size_t k = 0; k < m_slots.size(); ++k)
                if (!m_slots[k].name.isEmpty() && m_slots[k].name.compare(name, Qt::CaseInsensitive) == 0)
                    slot = static_cast<int>(k);
            if (slot < 0) {
                m_slots.push_back(Slot{name, {}});
                slot = static_cast<int>(m_slots.size() - 1);
            }
            m_placeholders.push_back(slot);
            m_engineSql += u'?';
            i = j;
        } else {
            m_engineSql += c;
            ++i;
        }
    }
}

// Counts slots, not ? marks: a name used twice counts once.
int Query::paramCount() const
{
    return static_cast<int>(m_slots.size());
}

// Names come in the order of their first use. Unnamed slots are left out, so the list can be
// shorter than paramCount() and its positions need not match param(int).
QStringList Query::paramNames() const
{
    QStringList names;
    for (const Slot& s : m_slots)
        if (!s.name.isEmpty())
            names << s.name;
    return names;
}

bool Query::hasParam(const QString& name) const
{
    for (const Slot& s : m_slots)
        if (!s.name.isEmpty() && s.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The reference returned points into m_slots and is good only until setSql or setParamCheck
// rebuilds them.
ParamRef Query::param(const QString& name)
{
    for (size_t k = 0; k < m_slots.size(); ++k)
        if (!m_slots[k].name.isEmpty() && m_slots[k].name.compare(name, Qt::CaseInsensitive) == 0)
            return ParamRef(&m_slots[k].value, m_slots[k].name);
    throw Error(QStringLiteral("The statement has no parameter \"%1\".").arg(name));
}

// The index starts at 0 while the message counts from 1, so asking for index 3 of three parameters
// reports number 4.
ParamRef Query::param(int index)
{
    if (index < 0 || index >= paramCount())
        throw Error(QStringLiteral("The statement has no parameter number %1.").arg(index + 1));
    return ParamRef(&m_slots[index].value, m_slots[index].name);
}

// The slots and the prepared statement stay, so the same statement can run again with new values.
void Query::clearParams()
{
    for (Slot& s : m_slots)
        s.value = ParamValue{};
}

// Obtains an engine statement for m_engineSql and describes its result columns in m_fields. It
// does nothing while a statement is held, so callers that need a new one must go through
// releaseStatement first. The transaction is started here because the engine prepares inside one.
void Query::prepare()
{
    if (m_statement)
        return;
    if (m_engineSql.trimmed().isEmpty())
        throw Error(QStringLiteral("The statement text is empty."));
    Transaction& tr = transaction();
    tr.ensureStarted();
    IAttachment* att = database().attachment();
    QByteArray text;
    try {
        text = plat::Win1252::encode(m_engineSql);
    } catch (const plat::EncodingError& e) {
        // The code point is padded to at least four hexadecimal digits: 3b1 is shown as U+03B1.
        throw Error(QStringLiteral("O texto do comando tem o caractere \"%1\" (U+%2), que não existe em Windows-1252.")
                        .arg(charText(e.character()),
                             QString::number(static_cast<uint>(e.character()), 16).toUpper().rightJustified(4, u'0')));
    }
    fb::Status st;
    // Kept statements are found by their encoded text. m_fromKept records the origin because run()
    // repeats a failed execution only for these.
    IStatement* stmt = m_keepPrepared ? database().takeKeptStatement(text) : nullptr;
    m_fromKept = stmt != nullptr;
    if (!stmt) {
        // The 3 is the SQL dialect. Prefetching the metadata brings the type and the columns along
        // with the prepare, which spares further round trips to a server.
        stmt = att->prepare(&st, tr.handle(), static_cast<unsigned>(text.size()), text.constData(), 3,
                            IStatement::PREPARE_PREFETCH_METADATA);
        st.check();
    }
    // Stored before the calls below that may throw, so releaseStatement still finds the handle if
    // one of them fails.
    m_statement = stmt;
    m_preparedText = text;
    m_type = statementTypeOf(stmt->getType(&st));
    st.check();

    IMessageMetadata* out = stmt->getOutputMetadata(&st);
    st.check();
    Released<IMessageMetadata> outGuard{out};
    m_fields.clear();
    const unsigned count = out->getCount(&st);
    for (unsigned k = 0; k < count; ++k) {
        FieldInfo f;
        f.name = QString::fromUtf8(out->getAlias(&st, k));
        // The alias is the name a caller sees in the SELECT; the column's own name stands in when
        // there is none.
        if (f.name.isEmpty())
            f.name = QString::fromUtf8(out->getField(&st, k));
        f.relation = QString::fromUtf8(out->getRelation(&st, k));
        const unsigned type = out->getType(&st, k);
        f.type = fieldTypeOf(type);
        f.size = static_cast<int>(out->getLength(&st, k));
        // The engine gives the scale as a power of ten, so the sign is turned to count decimals:
        // NUMERIC(15,2) reports -2 and is stored as 2.
        f.scale = -out->getScale(&st, k);
        f.subType = out->getSubType(&st, k);
        f.charSet = static_cast<int>(out->getCharSet(&st, k));
        f.nullable = out->isNullable(&st, k);
        st.check();
        m_fields.push_back(f);
    }
}

// Asking for the type prepares the statement if that is still to be done, so this can throw and
// can start the transaction.
StatementType Query::statementType()
{
    prepare();
    return m_type;
}

// Insists on a result: runOnce refuses a statement that has no output columns.
void Query::open()
{
    run(true);
}

// Takes a statement with or without a result; rows it returns are stored just as open() would
// store them.
void Query::exec()
{
    run(false);
}

// Forgets the result only. The prepared statement, the column descriptions and the parameter
// values stay for the next run.
void Query::close()
{
    m_rows.clear();
    m_current = 0;
    m_open = false;
}

// Gives up the engine handle in one of two ways. With m_keepPrepared on, a plain Select goes to
// the database under its encoded text, where a later prepare() can take it; any other statement is
// freed. m_statement is null after both, so a second call does nothing.
void Query::releaseStatement()
{
    if (!m_statement)
        return;
    if (m_keepPrepared && m_database && m_type == StatementType::Select) {
        m_database->keepStatement(m_preparedText, std::exchange(m_statement, nullptr));
        return;
    }
    fb::freeStatement(std::exchange(m_statement, nullptr));
}

// A query bound to this transaction falls back to the database's default; a query bound to another
// one is unaffected.
void Query::forgetTransaction(Transaction* transaction)
{
    if (m_transaction == transaction)
        m_transaction = nullptr;
}

// The statement goes first, while m_database is still set, because releaseStatement may hand it to
// the database. Afterwards database() throws, but rows already read can still be used.
void Query::detachDatabase()
{
    releaseStatement();
    m_database = nullptr;
    m_transaction = nullptr;
}

// Executes once, and a second time only if the failed statement was a kept one. releaseStatement
// keeps nothing but plain Selects, so an INSERT or UPDATE is not repeated.
void Query::run(bool wantRows)
{
    try {
        runOnce(wantRows);
    } catch (const Error&) {
        if (!m_fromKept)
            throw;
        // A statement kept from an earlier query may predate a change of its tables made through
        // another connection (a column's type): prepared afresh, the read runs once more.
        const bool keep = std::exchange(m_keepPrepared, false);
        // With m_keepPrepared off for the moment, the outdated statement is freed instead of going
        // back to the kept ones.
        releaseStatement();
        m_keepPrepared = keep;
        runOnce(wantRows);
    }
}

// One complete execution. The input message takes two passes over the placeholders, first for
// types and lengths, then for the values; after that come the execution, the rows and the affected
// count. close() runs first and m_open is set last, so a run that throws leaves the query closed.
void Query::runOnce(bool wantRows)
{
    close();
    Transaction& tr = transaction();
    // Needed besides the start in prepare(), which returns early when a statement is already held,
    // for instance on a second run after a commit.
    tr.ensureStarted();
    prepare();
    if (m_type == StatementType::Ddl)
        database().freeKeptStatements();  // none holds the tables the statement changes
    IAttachment* att = database().attachment();
    ITransaction* tra = tr.handle();
    fb::Status st;

    // Input message: each "?" gets the type of the value set, the engine converts.
    IMessageMetadata* described = m_statement->getInputMetadata(&st);
    st.check();
    Released<IMessageMetadata> describedGuard{described};
    const unsigned inCount = described->getCount(&st);
    st.check();
    // Values are placed by position, so a difference between parseSql's reading of the text and
    // the engine's must stop the run before values land in the wrong places.
    if (inCount != m_placeholders.size())
        throw Error(QStringLiteral("The statement has %1 parameters but the engine expects %2.")
                        .arg(m_placeholders.size())
                        .arg(inCount));
    IMessageMetadata* inMeta = nullptr;
    Released<IMessageMetadata> inGuard;
    std::unique_ptr<Buffer> inBuffer;
    if (inCount > 0) {
        // Values converted first, so a refused character stops the statement before anything is sent.
        std::vector<QByteArray> texts(inCount);
        for (unsigned k = 0; k < inCount; ++k) {
            const Slot& slot = m_slots[m_placeholders[k]];
            const ParamValue& v = slot.value;
            if (v.kind == ParamKind::String || v.kind == ParamKind::BlobText) {
                try {
                    texts[k] = plat::Win1252::encode(v.text);
                } catch (const plat::EncodingError& e) {
                    // An unnamed parameter is reported by its slot number, counted from 1.
                    const QString who = slot.name.isEmpty() ? QStringLiteral("%1").arg(m_placeholders[k] + 1)
                                                            : QStringLiteral("\"%1\"").arg(slot.name);
                    throw Error(QStringLiteral("O valor do parâmetro %1 tem o caractere \"%2\" (U+%3), que não existe "
                                               "em Windows-1252; nada foi gravado.")
                                    .arg(who, charText(e.character()),
                                         QString::number(static_cast<uint>(e.character()), 16)
                                             .toUpper()
                                             .rightJustified(4, u'0')));
                }
            } else if (v.kind == ParamKind::Bytes) {
                // Raw bytes are taken as they are, without any conversion.
                texts[k] = v.bytes;
            }
        }
        // The builder starts from the engine's own description, so a null parameter can keep its
        // described type while the others are overwritten to suit their values.
        IMetadataBuilder* builder = described->getBuilder(&st);
        st.check();
        Released<IMetadataBuilder> builderGuard{builder};
        for (unsigned k = 0; k < inCount; ++k) {
            const ParamValue& v = m_slots[m_placeholders[k]].value;
            const unsigned dtype = described->getType(&st, k);
            const bool describedText = dtype == SQL_TEXT || dtype == SQL_VARYING;
            auto set = [&](unsigned type, unsigned length, int scale = 0) {
                builder->setType(&st, k, type);
                builder->setLength(&st, k, length);
                // The scale is written each time because the described column may carry its own.
                // The integer 5 for a NUMERIC(15,2) column would otherwise be taken as 0.05.
                builder->setScale(&st, k, scale);
            };
            switch (v.kind) {
            case ParamKind::Unset:
            case ParamKind::Null:
                break;  // the described type, with the NULL flag
            case ParamKind::String:
            case ParamKind::Bytes:
            case ParamKind::BlobText:
                // Text or bytes for a blob column travel as a blob id, and BlobText does so
                // whatever the engine described. Other text goes as VARYING, declared with a
                // length of at least 1; an empty string still sends its real length, 0, in the
                // message.
                if (dtype == SQL_BLOB || v.kind == ParamKind::BlobText) {
                    set(SQL_BLOB, sizeof(ISC_QUAD));
                } else {
                    set(SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(texts[k].size(), 1)));
                    // A text column keeps the character set the engine described for it. For other
                    // targets, such as '10' compared with an INTEGER, the set is named here
                    // according to how the bytes were made.
                    unsigned cs = describedText ? described->getCharSet(&st, k)
                                                : (v.kind == ParamKind::Bytes ? fb::NoneCharSet : fb::Win1252CharSet);
                    builder->setCharSet(&st, k, cs);
                }
                break;
            case ParamKind::Int:
                set(SQL_LONG, 4);
                break;
            case ParamKind::Int64:
                set(SQL_INT64, 8);
                break;
            // The raw value of an amount counts ten-thousandths, hence the scale of -4: 12.50
            // travels as 125000.
            case ParamKind::Currency:
                set(SQL_INT64, 8, -4);
                break;
            case ParamKind::Double:
                set(SQL_DOUBLE, 8);
                break;
            case ParamKind::Date:
                set(SQL_TYPE_DATE, sizeof(ISC_DATE));
                break;
            case ParamKind::Timestamp:
                set(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
                break;
            case ParamKind::Bool:
                set(SQL_BOOLEAN, 1);
                break;
            }
            st.check();
        }
        inMeta = builder->getMetadata(&st);
        st.check();
        inGuard.p = inMeta;
        inBuffer = std::make_unique<Buffer>(inMeta->getMessageLength(&st));
        st.check();
        unsigned char* buf = inBuffer->data();
        // Second pass: the offsets exist only now that the type and length of every parameter are
        // settled.
        for (unsigned k = 0; k < inCount; ++k) {
            const ParamValue& v = m_slots[m_placeholders[k]].value;
            const unsigned off = inMeta->getOffset(&st, k);
            const unsigned nullOff = inMeta->getNullOffset(&st, k);
            const unsigned type = inMeta->getType(&st, k);
            st.check();
            auto* nullFlag = reinterpret_cast<short*>(buf + nullOff);
            *nullFlag = 0;
            unsigned char* p = buf + off;
            switch (v.kind) {
            // The flag alone makes the value NULL; the value's own bytes stay zero, as Buffer left
            // them.
            case ParamKind::Unset:
            case ParamKind::Null:
                *nullFlag = -1;
                break;
            case ParamKind::String:
            case ParamKind::Bytes:
            case ParamKind::BlobText:
                // The message has room only for the blob's id, so the content is written first, in
                // the same transaction that will run the statement.
                if (type == SQL_BLOB) {
                    const ISC_QUAD id = writeBlob(att, tra, texts[k]);
                    std::memcpy(p, &id, sizeof id);
                } else {
                    // A VARYING is a 2-byte length followed by the bytes, with no terminator.
                    const auto len = static_cast<unsigned short>(texts[k].size());
                    std::memcpy(p, &len, sizeof len);
                    std::memcpy(p + sizeof len, texts[k].constData(), len);
                }
                break;
            // v.i has 64 bits but the message declares 4 bytes for SQL_LONG. setInteger takes an
            // int, so narrowing loses nothing.
            case ParamKind::Int: {
                const auto x = static_cast<std::int32_t>(v.i);
                std::memcpy(p, &x, sizeof x);
                break;
            }
            case ParamKind::Int64:
            case ParamKind::Currency:
                std::memcpy(p, &v.i, sizeof v.i);
                break;
            case ParamKind::Double:
                std::memcpy(p, &v.d, sizeof v.d);
                break;
            // Moves the day from TDateTime's count to Firebird's: 30/12/1899 is 0 in the first and
            // 15018 in the second. Only the day is sent.
            case ParamKind::Date: {
                const ISC_DATE d = static_cast<ISC_DATE>(TDateTime(v.d).dayNumber() + fb::DateOffset);
                std::memcpy(p, &d, sizeof d);
                break;
            }
            // Day and time of day are separate members in Firebird, so the single TDateTime number
            // is split in two.
            case ParamKind::Timestamp: {
                const TDateTime t(v.d);
                ISC_TIMESTAMP ts;
                ts.timestamp_date = static_cast<ISC_DATE>(t.dayNumber() + fb::DateOffset);
                ts.timestamp_time = iscTime(t.time());
                std::memcpy(p, &ts, sizeof ts);
                break;
            }
            case ParamKind::Bool: {
                const FB_BOOLEAN b = v.i ? FB_TRUE : FB_FALSE;
                std::memcpy(p, &b, sizeof b);
                break;
            }
            }
        }
    }

    IMessageMetadata* out = m_statement->getOutputMetadata(&st);
    st.check();
    Released<IMessageMetadata> outGuard{out};
    const unsigned outCount = out->getCount(&st);
    const unsigned outLength = out->getMessageLength(&st);
    st.check();
    // One buffer serves all rows. Each fetch overwrites it, so fetchRow must copy every value out
    // before the next one.
    Buffer outBuffer(outLength);
    unsigned char* obuf = outBuffer.data();

    // Where each column sits in the output message, read once for all the rows.
    struct Layout {
        unsigned offset, nullOffset, type, length;
    };
    std::vector<Layout> layout(outCount);
    for (unsigned k = 0; k < outCount; ++k) {
        layout[k] = {out->getOffset(&st, k), out->getNullOffset(&st, k), out->getType(&st, k), out->getLength(&st, k)};
        st.check();
    }

    // Copies the message in obuf into a new row of m_rows. Blob contents are read here too, while
    // the transaction is at hand, so the row needs nothing more from the engine. Numbers are
    // stored unscaled; Field applies the scale from FieldInfo.
    auto fetchRow = [&]() {
        std::vector<Cell> row(outCount);
        for (unsigned k = 0; k < outCount; ++k) {
            Cell& c = row[k];
            const unsigned off = layout[k].offset;
            const unsigned nullOff = layout[k].nullOffset;
            const unsigned type = layout[k].type;
            const unsigned length = layout[k].length;
            // Tested before the value is touched, because the bytes of a null column carry no
            // meaning.
            c.null = *reinterpret_cast<const short*>(obuf + nullOff) != 0;
            if (c.null)
                continue;
            const unsigned char* p = obuf + off;
            switch (type) {
            case SQL_TEXT:
                // A CHAR arrives at its full declared length and its trailing blanks are kept:
                // 'AB' in a single-byte CHAR(5) gives 5 bytes.
                c.bytes = QByteArray(reinterpret_cast<const char*>(p), length);
                break;
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, p, sizeof len);
                c.bytes = QByteArray(reinterpret_cast<const char*>(p + sizeof len), len);
                break;
            }
            // Read through a variable of the stored width, so that a negative number keeps its
            // sign when widened to 64 bits.
            case SQL_SHORT: {
                std::int16_t x;
                std::memcpy(&x, p, sizeof x);
                c.i = x;
                break;
            }
            case SQL_LONG: {
                std::int32_t x;
                std::memcpy(&x, p, sizeof x);
                c.i = x;
                break;
            }
            case SQL_INT64:
                std::memcpy(&c.i, p, sizeof c.i);
                break;
            case SQL_FLOAT: {
                float x;
                std::memcpy(&x, p, sizeof x);
                c.d = x;
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                std::memcpy(&c.d, p, sizeof c.d);
                break;
            // The day stays in Firebird's own count; asDate and asDateTime subtract DateOffset
            // when they read it.
            case SQL_TYPE_DATE: {
                ISC_DATE d;
                std::memcpy(&d, p, sizeof d);
                c.i = d;
                break;
            }
            // Times go in c.t and dates in c.i, which lets a timestamp fill both in one cell.
            case SQL_TYPE_TIME: {
                ISC_TIME t;
                std::memcpy(&t, p, sizeof t);
                c.t = t;
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                std::memcpy(&ts, p, sizeof ts);
                c.i = ts.timestamp_date;
                c.t = ts.timestamp_time;
                break;
            }
            case SQL_BOOLEAN:
                c.i = *p ? 1 : 0;
                break;
            case SQL_BLOB: {
                ISC_QUAD id;
                std::memcpy(&id, p, sizeof id);
                c.bytes = readBlob(att, tra, id);
                break;
            }
            default:
                c.null = true;  // arrays and other types are not read
                break;
            }
        }
        m_rows.push_back(std::move(row));
    };

    if (m_type == StatementType::Select || m_type == StatementType::SelectForUpdate) {
        IResultSet* cursor = m_statement->openCursor(&st, tra, inMeta, inBuffer ? inBuffer->data() : nullptr, out, 0);
        st.check();
        try {
            // The result is read to its end before the cursor closes. That is what makes
            // recordCount() exact and moves in both directions possible, at the price of memory
            // for every row and blob.
            for (;;) {
                const int r = cursor->fetchNext(&st, obuf);
                if (r == IStatus::RESULT_NO_DATA)
                    break;
                if (r != IStatus::RESULT_OK)
                    st.check();
                fetchRow();
            }
        } catch (...) {
            cursor->release();
            // Rows read before the failure are dropped, so a broken read cannot pass for a short
            // result.
            m_rows.clear();
            throw;
        }
        cursor->close(&st);
        if (st.failed()) {
            Error e = st.error();
            cursor->release();
            m_rows.clear();
            throw e;
        }
        if (m_type == StatementType::SelectForUpdate)
            tr.m_wrote = true;  // its rows are held for a change
    } else {
        // Checked ahead of execute, so open() on an UPDATE is refused before the statement runs.
        if (wantRows && outCount == 0)
            throw Error(QStringLiteral("The statement returns no rows; it must be executed, not opened."));
        // INSERT ... RETURNING or EXECUTE PROCEDURE puts its single row straight into obuf.
        // Without output columns both output arguments are null.
        m_statement->execute(&st, tra, inMeta, inBuffer ? inBuffer->data() : nullptr, outCount ? out : nullptr,
                             outCount ? obuf : nullptr);
        st.check();
        // Set after a successful execution, even if no row was touched.
        tr.m_wrote = true;
        // This cache is emptied only once the change has succeeded, while the kept statements had
        // to go before it.
        if (m_type == StatementType::Ddl)
            database().clearProcedureCache();
        if (outCount > 0)
            fetchRow();
    }
    // The statement has already done its work here, so failing to get the count gives -1 and the
    // error is cleared instead of thrown.
    const ISC_UINT64 affected = m_statement->getAffectedRecords(&st);
    m_rowsAffected = st.failed() ? -1 : static_cast<int>(affected);
    st.clear();
    m_current = 0;
    m_open = true;
}

void Query::first()
{
    m_current = 0;
}

// Stops one past the last row, where eof() holds: with 3 rows m_current goes 0, 1, 2, 3 and stays
// at 3.
void Query::next()
{
    if (m_current < recordCount())
        ++m_current;
}

void Query::prior()
{
    if (m_current > 0)
        --m_current;
}

void Query::last()
{
    // An empty result stays at 0, where eof() and bof() are both true, instead of moving to -1.
    m_current = m_rows.empty() ? 0 : recordCount() - 1;
}

bool Query::eof() const
{
    return m_current >= recordCount();
}

// True while row 0 is current, since there is no position ahead of it; a prior() there changes
// nothing.
bool Query::bof() const
{
    return m_current == 0;
}

void Query::moveTo(int row)
{
    // A row equal to recordCount() is accepted: it is the end position that next() reaches.
    if (row < 0 || row > recordCount())
        throw Error(QStringLiteral("Row %1 is out of range.").arg(row));
    m_current = row;
}

// Ignores letter case and outer blanks. When two columns share a name the first one wins, and the
// other can be reached only by index.
int Query::fieldIndex(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (size_t k = 0; k < m_fields.size(); ++k)
        if (m_fields[k].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(k);
    return -1;
}

// The Field holds this query and a column number, not a row. It reads whichever row is current
// when asked and must not outlive the query.
Field Query::field(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Field \"%1\" not found.").arg(name));
    return Field(this, index);
}

Field Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Field number %1 not found.").arg(index + 1));
    return Field(this, index);
}

// Field's value reads come through here, so an empty result, a closed query and the position after
// the last row all end in the same error.
const Query::Cell& Query::cell(int index) const
{
    if (m_current < 0 || m_current >= recordCount())
        throw Error(QStringLiteral("There is no current row (field \"%1\").").arg(m_fields.at(index).name));
    return m_rows[m_current][index];
}

// ---------------------------------------------------------------- Field

const FieldInfo& Field::info() const
{
    // Needs no current row: the descriptions date from prepare() and survive close().
    return m_query->m_fields.at(m_index);
}

bool Field::isNull() const
{
    return m_query->cell(m_index).null;
}

namespace {
Error conversionError(const FieldInfo& f, const char* to)
{
    return Error(QStringLiteral("Field \"%1\" cannot be read as %2.").arg(f.name, QLatin1String(to)));
}

// These types keep their unscaled value in c.i, and NUMERIC columns are among them: 12.34 in a
// NUMERIC(9,2) arrives as Integer 1234 with scale 2.
bool isWhole(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::BigInt;
}
}  // namespace

// Null gives an empty result without an error, so a caller who must tell it from empty text has to
// ask isNull().
QString Field::asString() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return {};
    const FieldInfo& f = info();
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Blob:
        return plat::Win1252::decode(c.bytes);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        return scaledText(c.i, f.scale);
    case FieldType::Float:
    case FieldType::Double:
        // Fifteen significant digits hide the binary remainder of a decimal, so 0.1 prints as
        // "0.1". Very large values switch to exponent form: 1e20 prints as "1e+20".
        return QString::number(c.d, 'g', 15);
    case FieldType::Date:
        return asDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return timeOf(c.t).toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Timestamp:
        return asDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case FieldType::Boolean:
        return c.i ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Other:
        break;
    }
    throw conversionError(f, "text");
}

// Text and blobs give their stored bytes with no detour through Unicode; other types give the
// Windows-1252 bytes of asString().
QByteArray Field::asBytes() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return {};
    const FieldInfo& f = info();
    if (f.type == FieldType::Text || f.type == FieldType::Blob)
        return c.bytes;
    return plat::Win1252::encode(asString());
}

std::int64_t Field::asInt64() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return 0;
    const FieldInfo& f = info();
    // Divides the decimals away by the column's scale: 1200 with scale 2 becomes 12.
    if (isWhole(f.type))
        return f.scale > 0 ? plat::divRoundHalfAway(c.i, pow10(f.scale)) : c.i;
    switch (f.type) {
    case FieldType::Boolean:
        return c.i;
    case FieldType::Float:
    case FieldType::Double:
        // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(c.d);
    // The text must be a whole number once trimmed, which also removes CHAR padding. "12   " gives
    // 12, while "12.5" ends in the conversion error.
    case FieldType::Text: {
        bool ok = false;
        const std::int64_t v = plat::Win1252::decode(c.bytes).trimmed().toLongLong(&ok);
        if (ok)
            return v;
        break;
    }
    default:
        break;
    }
    throw conversionError(f, "an integer");
}

// A value beyond 32 bits is refused rather than wrapped: 2147483648 throws, 2147483647 passes.
int Field::asInteger() const
{
    const std::int64_t v = asInt64();
    if (v < INT32_MIN || v > INT32_MAX)
        throw Error(QStringLiteral("Field \"%1\" holds %2, too large for an integer.").arg(info().name).arg(v));
    return static_cast<int>(v);
}

// Returns the stored integer without applying the scale: 12.34 in a NUMERIC(9,2) gives 1234, to be
// read together with info().scale.
std::int64_t Field::scaledValue() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return 0;
    if (!isWhole(info().type))
        throw conversionError(info(), "a scaled integer");
    return c.i;
}

Currency Field::asCurrency() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return {};
    const FieldInfo& f = info();
    // A value outside the range of an amount is refused with the field's name.
    try {
        // Goes from the scaled integer straight to an amount, with no double in between to disturb
        // the decimals.
        if (isWhole(f.type))
            return Currency::fromScaled(c.i, f.scale);
        switch (f.type) {
        case FieldType::Float:
        case FieldType::Double:
            return Currency::fromDouble(c.d);
        case FieldType::Text:
            return Currency::parse(plat::Win1252::decode(c.bytes), f.name);
        default:
            break;
        }
    } catch (const Currency::Error& e) {
        // Turned into the layer's own Error, so callers have a single type to catch.
        throw Error(QStringLiteral("Field \"%1\" cannot be read as an amount: %2").arg(f.name, e.message()));
    }
    throw conversionError(f, "an amount");
}

double Field::asDouble() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return 0;
    const FieldInfo& f = info();
    // Converted to double before dividing, which keeps the decimals: 1234 with scale 2 gives
    // 12.34, as near as a double can hold it.
    if (isWhole(f.type))
        return f.scale > 0 ? static_cast<double>(c.i) / static_cast<double>(pow10(f.scale)) : static_cast<double>(c.i);
    switch (f.type) {
    case FieldType::Float:
    case FieldType::Double:
        return c.d;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
        // Dates and times read as TDateTime's number, in days and fractions of a day, so a Time of
        // 06:00 gives 0.25.
        return asDateTime().value();
    case FieldType::Text: {
        bool ok = false;
        const double v = plat::Win1252::decode(c.bytes).trimmed().toDouble(&ok);
        if (ok)
            return v;
        break;
    }
    default:
        break;
    }
    throw conversionError(f, "a number");
}

TDateTime Field::asDate() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return {};
    const FieldInfo& f = info();
    switch (f.type) {
    case FieldType::Date:
    case FieldType::Timestamp:
        // Firebird day 15020 less 15018 is day 2, or 01/01/1900. For a timestamp the time in c.t
        // is left out.
        return TDateTime(static_cast<double>(c.i - fb::DateOffset));
    case FieldType::Text: {
        bool ok = false;
        const TDateTime v = TDateTime::fromText(plat::Win1252::decode(c.bytes), &ok);
        if (ok)
            return TDateTime(v.dayNumber());
        break;
    }
    default:
        break;
    }
    throw conversionError(f, "a date");
}

TDateTime Field::asDateTime() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return {};
    const FieldInfo& f = info();
    switch (f.type) {
    case FieldType::Date:
        return TDateTime(static_cast<double>(c.i - fb::DateOffset));
    case FieldType::Timestamp:
        // The time passes through timeOf, so a timestamp is cut to milliseconds.
        return TDateTime::fromDateAndTime(TDateTime::epoch().addDays(c.i - fb::DateOffset), timeOf(c.t));
    case FieldType::Time:
        // A day has 86400 seconds of 10000 units each, so noon, 432000000, gives 0.5.
        return TDateTime(static_cast<double>(c.t) / (86400.0 * 10000.0));
    case FieldType::Text: {
        bool ok = false;
        const TDateTime v = TDateTime::fromText(plat::Win1252::decode(c.bytes), &ok);
        if (ok)
            return v;
        break;
    }
    default:
        break;
    }
    throw conversionError(f, "a date and time");
}

// A whole number other than zero is true and its scale plays no part: 0.01, stored as 1, is true.
// Text is refused, even "True".
bool Field::asBoolean() const
{
    const Query::Cell& c = m_query->cell(m_index);
    if (c.null)
        return false;
    const FieldInfo& f = info();
    if (f.type == FieldType::Boolean || isWhole(f.type))
        return c.i != 0;
    throw conversionError(f, "a boolean");
}

// ---------------------------------------------------------------- ParamRef

bool ParamRef::isSet() const
{
    // A parameter given setNull() counts as set, although runOnce sends both states as NULL.
    return m_value->kind != ParamKind::Unset;
}

// Like the other setters it replaces the whole ParamValue, so nothing of an earlier kind remains.
// The text is checked against Windows-1252 only when the statement runs.
void ParamRef::setString(const QString& value)
{
    *m_value = ParamValue{ParamKind::String, value, {}, 0, 0};
}

// For bytes that must reach the column unconverted, whether it is a text or a blob column.
void ParamRef::setBytes(const QByteArray& value)
{
    *m_value = ParamValue{ParamKind::Bytes, {}, value, 0, 0};
}

void ParamRef::setBlobText(const QString& value)
{
    *m_value = ParamValue{ParamKind::BlobText, value, {}, 0, 0};
}

void ParamRef::setInteger(int value)
{
    *m_value = ParamValue{ParamKind::Int, {}, {}, value, 0};
}

void ParamRef::setInt64(std::int64_t value)
{
    *m_value = ParamValue{ParamKind::Int64, {}, {}, value, 0};
}

void ParamRef::setDouble(double value)
{
    *m_value = ParamValue{ParamKind::Double, {}, {}, 0, value};
}

void ParamRef::setCurrency(Currency value)
{
    *m_value = ParamValue{ParamKind::Currency, {}, {}, value.raw(), 0};
}

// The full value is stored; its time of day falls away in runOnce, which sends only the day
// number.
void ParamRef::setDate(TDateTime value)
{
    *m_value = ParamValue{ParamKind::Date, {}, {}, 0, value.value()};
}

void ParamRef::setDateTime(TDateTime value)
{
    *m_value = ParamValue{ParamKind::Timestamp, {}, {}, 0, value.value()};
}

// Shares the integer member of ParamValue; the kind tells runOnce to send it as a BOOLEAN.
void ParamRef::setBoolean(bool value)
{
    *m_value = ParamValue{ParamKind::Bool, {}, {}, value ? 1 : 0, 0};
}

void ParamRef::setNull()
{
    *m_value = ParamValue{ParamKind::Null, {}, {}, 0, 0};
}

}  // namespace db
