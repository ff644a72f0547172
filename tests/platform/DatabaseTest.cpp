// The database layer against a real Firebird: each case runs through the
// embedded engine and again against the test server (skipped only when no
// server is configured; scripts/test.sh always starts one).
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "support/QtPrint.h"
#include "support/TestDatabase.h"

using testsupport::DbEngine;
using testsupport::TestDatabase;

namespace {

// Gives each test an empty database of its own, so tables and rows never pass from one test to
// another. Queries built with a null transaction run in the database's default one, which is why
// the tests end such work through transaction().
class DatabaseTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        if (GetParam() == DbEngine::Server && !TestDatabase::serverAvailable())
            GTEST_SKIP() << "ESOCIAL_FB_SERVER is not set";
        // Comes after the skip check: GTEST_SKIP returns from SetUp and the test body is then not
        // run, so nothing touches the null m_db.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Empty, GetParam());
    }

    db::Database& database() { return m_db->database(); }
    db::Transaction& transaction() { return m_db->transaction(); }

    // Runs one statement in the default transaction and leaves it uncommitted; the caller has to
    // commit.
    void exec(const QString& sql)
    {
        db::Query q(database());
        q.setSql(sql);
        q.exec();
    }
    // The table name is pasted into the text because SQL takes no parameter there. The count runs
    // in the default transaction, so it also sees that transaction's own uncommitted rows.
    int count(const QString& table)
    {
        db::Query q(database(), nullptr, QStringLiteral("Select Count(*) From %1").arg(table));
        q.open();
        return q.field(0).asInteger();
    }

    std::unique_ptr<TestDatabase> m_db;
};

TEST_P(DatabaseTest, TextRoundTripsThroughWin1252AndRefusesWhatItCannotHold)
{
    m_db->runScript(QStringLiteral("Create Table TabText (Id Integer Not Null, Texto Varchar(40), Fixo Char(6));"));
    // The euro sign, the double dagger and the florin sign exist in Windows-1252 but not in
    // Latin-1, so a conversion through Latin-1 would lose them and fail here.
    const QString text = QStringLiteral("Ação ç € ‡ ƒ");
    db::Query ins(database(), nullptr, QStringLiteral("Insert Into TabText (Id, Texto, Fixo) Values (:Id, :Texto, :Fixo)"));
    ins.param("Id").setInteger(1);
    ins.param("Texto").setString(text);
    ins.param("Fixo").setString(QStringLiteral("ç€"));
    ins.exec();
    transaction().commit();

    db::Query sel(database(), nullptr,
                  QStringLiteral("Select Texto, Octet_Length(Texto) As Bytes, Fixo From TabText Where Id = 1"));
    sel.open();
    ASSERT_EQ(sel.recordCount(), 1);
    EXPECT_EQ(sel.field("texto").asString(), text);
    // The text has 12 characters, so 12 bytes are expected; UTF-8 would have needed 20.
    EXPECT_EQ(sel.field("BYTES").asInteger(), text.size());  // one byte a character: stored as WIN1252
    EXPECT_EQ(sel.field("Fixo").asString(), QStringLiteral("ç€    "));  // CHAR padding as stored

    ins.param("Id").setInteger(2);
    // Only Id and Texto change; Fixo keeps the value bound for the first insert. The refusal must
    // name both the character and the parameter, so a user can find the field at fault.
    ins.param("Texto").setString(QStringLiteral("seta → aqui"));
    try {
        ins.exec();
        FAIL() << "a character outside Windows-1252 was accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("→"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Texto"))) << e.what();
    }
    // Here the character stands in the SQL text itself and not in a parameter, a separate path to
    // the engine that must refuse it too.
    db::Query literal(database(), nullptr, QStringLiteral("Insert Into TabText (Id, Texto) Values (3, '→')"));
    EXPECT_THROW(literal.exec(), db::Error);
    transaction().commit();
    // Both refused inserts left nothing behind, and the commit after them still worked: only the
    // row with Id 1 exists.
    EXPECT_EQ(count(QStringLiteral("TabText")), 1);
}

TEST_P(DatabaseTest, NumbersDatesAndTextRoundTripWithoutDoubles)
{
    m_db->runScript(QStringLiteral(
        "Create Table TabTypes (Id Integer Not Null Primary Key, N152 Numeric(15,2), N184 Numeric(18,4), "
        "I Integer, B Bigint, S Smallint, D Date, T Timestamp, C Char(5), V Varchar(20), "
        "X Blob Sub_Type Text, F Double Precision, Bo Boolean);"));
    db::Query ins(database(), nullptr,
                  QStringLiteral("Insert Into TabTypes Values (:Id, :N152, :N184, :I, :B, :S, :D, :T, :C, :V, :X, :F, :Bo)"));
    const QString longText = QString(QStringLiteral("Conceição € ")).repeated(5000);  // beyond one blob segment
    const TDateTime when = TDateTime::fromDateAndTime(QDate(2024, 2, 29), QTime(13, 45, 30, 250));
    ins.param("Id").setInteger(1);
    ins.param("N152").setCurrency(Currency::fromString(QStringLiteral("0.10")));
    ins.param("N184").setCurrency(Currency::fromString(QStringLiteral("12345678901234.5678")));
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after reading it.
    ins.param("I").setInteger(-2147483647 - 1);
    ins.param("B").setInt64(9223372036854775807LL);
    ins.param("S").setInteger(-32768);
    ins.param("D").setDate(TDateTime(0));  // 30/12/1899 is a date like any other
    ins.param("T").setDateTime(when);
    ins.param("C").setString(QStringLiteral("ab"));
    ins.param("V").setString(QStringLiteral("  keep spaces "));
    ins.param("X").setString(longText);
    ins.param("F").setDouble(0.1);
    ins.param("Bo").setBoolean(true);
    ins.exec();
    EXPECT_EQ(ins.rowsAffected(), 1);

    // This row fills three columns and the next one only the key, so the later reads meet real
    // NULLs beside the full first row.
    db::Query two(database(), nullptr, QStringLiteral("Insert Into TabTypes (Id, N152, D) Values (2, :N, :D)"));
    two.param("N").setCurrency(Currency::fromString(QStringLiteral("0.20")));
    two.param("D").setDate(TDateTime::fromDate(QDate(2024, 2, 29)));
    two.exec();
    db::Query three(database(), nullptr, QStringLiteral("Insert Into TabTypes (Id) Values (3)"));
    three.exec();
    transaction().commit();

    db::Query q(database(), nullptr, QStringLiteral("Select * From TabTypes Order By Id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    // The same stored 0.10 seen two ways: as an amount it counts ten-thousandths, giving 1000;
    // scaledValue() counts in the column's own scale of 2, giving 10.
    EXPECT_EQ(q.field("N152").asCurrency(), Currency::fromRaw(1000));
    EXPECT_EQ(q.field("n152").scaledValue(), 10);
    EXPECT_EQ(q.field("N152").asString(), QStringLiteral("0.10"));
    // Eighteen significant digits are more than a double can hold exactly, so any detour through
    // one would change the last digits.
    EXPECT_EQ(q.field("N184").asCurrency(), Currency::fromRaw(123456789012345678LL));
    EXPECT_EQ(q.field("N184").asString(), QStringLiteral("12345678901234.5678"));
    EXPECT_EQ(q.field("I").asInteger(), -2147483647 - 1);
    EXPECT_EQ(q.field("B").asInt64(), 9223372036854775807LL);
    // Read as an amount it is past the range: refused naming the column, never wrapped.
    try {
        // The fetch of this value and its asInt64() read both succeed; only the conversion to an
        // amount, which needs four more decimal digits, is refused.
        q.field("B").asCurrency();
        ADD_FAILURE() << "a BIGINT past the range of an amount was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"B\""))) << e.what();
    }
    EXPECT_EQ(q.field("S").asInteger(), -32768);
    // The date was set from the value 0, so a layer that took zero to mean "no date" would report
    // NULL here.
    EXPECT_FALSE(q.field("D").isNull());
    EXPECT_EQ(q.field("D").asDate(), TDateTime(0));
    EXPECT_EQ(q.field("T").asDateTime().toDateTime(), when.toDateTime());
    // Read as a date, the same TIMESTAMP drops its time of day, 13:45:30.250.
    EXPECT_EQ(q.field("T").asDate(), TDateTime::fromDate(QDate(2024, 2, 29)));
    EXPECT_EQ(q.field("C").asString(), QStringLiteral("ab   "));
    EXPECT_EQ(q.field("V").asString(), QStringLiteral("  keep spaces "));
    EXPECT_EQ(q.field("X").asString(), longText);
    EXPECT_EQ(q.field("F").asDouble(), 0.1);
    EXPECT_TRUE(q.field("Bo").asBoolean());
    // Adds 0.10 from the first row to 0.20 from the second. The result must equal 0.30 exactly,
    // which the same sum in doubles does not.
    Currency sum = q.field("N152").asCurrency();
    q.next();
    EXPECT_EQ(q.field("D").asDate(), TDateTime::fromDate(QDate(2024, 2, 29)));
    sum += q.field("N152").asCurrency();
    EXPECT_EQ(sum, Currency::fromString(QStringLiteral("0.30")));
    q.next();
    for (const char* name : {"N152", "I", "D", "T", "C", "X", "F", "Bo"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(q.field(QString::fromLatin1(name)).isNull());
    }
    // A NULL reads as a zero amount or an empty string without an error, so code that must tell
    // NULL from zero has to ask isNull() first.
    EXPECT_EQ(q.field("N152").asCurrency(), Currency());
    EXPECT_EQ(q.field("C").asString(), QString());
    q.next();
    EXPECT_TRUE(q.eof());

    // Field list: name, type, size, scale.
    const auto& f = q.fields();
    // The indexes below follow the column order of the Create Table: 1 is N152, 2 is N184, 8 is C
    // and 10 is X. Numeric(18,4) shows up as a BigInt with scale 4, and the size of a Char(5) is
    // given in characters.
    ASSERT_EQ(f.size(), 13u);
    EXPECT_EQ(f[1].name, QStringLiteral("N152"));
    EXPECT_EQ(f[1].scale, 2);
    EXPECT_EQ(f[2].type, db::FieldType::BigInt);
    EXPECT_EQ(f[2].scale, 4);
    EXPECT_EQ(f[8].type, db::FieldType::Text);
    EXPECT_EQ(f[8].size, 5);
    EXPECT_EQ(f[10].type, db::FieldType::Blob);
    EXPECT_TRUE(f[10].isText());
}

TEST_P(DatabaseTest, AmountsAreRoundedByTheEngineNotThroughADouble)
{
    m_db->runScript(QStringLiteral("Create Table TabAmount (Id Integer, V Numeric(15,2));"));
    db::Query ins(database(), nullptr, QStringLiteral("Insert Into TabAmount Values (:Id, :V)"));
    // Halves go away from zero on both sides. 2.675 is the telling case: the nearest double lies
    // slightly below it and would round to 2.67, while the exact decimal gives 2.68.
    const struct {
        const char* in;
        const char* stored;
    } cases[] = {{"0.125", "0.13"}, {"-0.125", "-0.13"}, {"1234567890123.45", "1234567890123.45"}, {"2.675", "2.68"}};
    int id = 0;
    for (const auto& c : cases) {
        ins.param("Id").setInteger(++id);
        ins.param("V").setCurrency(Currency::fromString(QString::fromLatin1(c.in)));
        ins.exec();
    }
    // Reads in the same uncommitted transaction as the inserts. Ordering by Id makes the rows
    // follow the table of cases, so both can be walked together.
    db::Query q(database(), nullptr, QStringLiteral("Select V From TabAmount Order By Id"));
    q.open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field("V").asString(), QString::fromLatin1(c.stored));
        q.next();
    }
}

TEST_P(DatabaseTest, CommitRetainedRowsAreSeenByASecondConnectionAndRollbackDiscards)
{
    m_db->runScript(QStringLiteral("Create Table TabShared (Id Integer Not Null Primary Key, Nome Varchar(20));"));
    // Like the main connection: the server's default (snapshot) transaction.
    db::Transaction main(database(), {});
    db::Query ins(database(), &main, QStringLiteral("Insert Into TabShared Values (:Id, :Nome)"));
    ins.param("Id").setInteger(1);
    ins.param("Nome").setString(QStringLiteral("primeiro"));
    ins.exec();  // starts the transaction by itself
    ASSERT_TRUE(main.inTransaction());

    // A private connection with the read_committed transaction.
    std::unique_ptr<db::Database> other = m_db->newConnection();
    // Declared after the connection it belongs to, so it is destroyed first, while that connection
    // still exists.
    db::Transaction privateTr(*other);
    // Without this, the queries on the second connection that pass a null transaction would have
    // none to run in.
    other->setDefaultTransaction(&privateTr);
    EXPECT_FALSE(other->connected());
    db::Query seen(*other, nullptr, QStringLiteral("Select Nome From TabShared Order By Id"));
    seen.open();  // opens the connection on first use
    EXPECT_TRUE(other->connected());
    // The first connection's row is not committed yet, so it stays invisible here.
    EXPECT_EQ(seen.recordCount(), 0);

    // Saves the row but keeps the transaction open, so the next insert continues in it.
    main.commitRetaining();
    EXPECT_TRUE(main.inTransaction());
    // Run again inside the same, still open privateTr. The new row appears only because that
    // transaction is read committed; a snapshot begun at the first open would still give 0 rows.
    seen.open();
    ASSERT_EQ(seen.recordCount(), 1);
    EXPECT_EQ(seen.field("NOME").asString(), QStringLiteral("primeiro"));

    ins.param("Id").setInteger(2);
    ins.param("Nome").setString(QStringLiteral("segundo"));
    ins.exec();  // same, still open, transaction
    // Takes back only the row with Id 2: the first one was saved by commitRetaining, which moved
    // the point a rollback returns to.
    main.rollback();
    EXPECT_FALSE(main.inTransaction());
    seen.open();
    EXPECT_EQ(seen.recordCount(), 1);
    db::Query mine(database(), &main, QStringLiteral("Select Count(*) From TabShared"));
    mine.open();
    EXPECT_EQ(mine.field(0).asInteger(), 1);

    // Rows already fetched stay readable after the transaction ends.
    main.commit();
    // No engine call can be behind this read, since the transaction that produced the row is over;
    // the value comes from what open() already fetched.
    EXPECT_EQ(mine.field(0).asInteger(), 1);
    privateTr.commit();
    EXPECT_EQ(seen.field("Nome").asString(), QStringLiteral("primeiro"));
}

// A transaction knows whether it holds work a commit would save: any statement
// but a plain select that ran in it, until its work ends.
TEST_P(DatabaseTest, ATransactionKnowsWhetherItHasWrittenUntilItsWorkEnds)
{
    m_db->runScript(QStringLiteral("Create Table TabW (Id Integer Not Null Primary Key, Nome Varchar(20));\n"
                                   "Insert Into TabW Values (1, 'um');"));
    const struct {
        const char* sql;
        bool escreve;
    } casos[] = {
        {"Select Nome From TabW", false},
        {"Select Nome From TabW Where Id = 1 For Update With Lock", true},
        {"Insert Into TabW Values (2, 'dois')", true},
        {"Update TabW Set Nome = 'x' Where Id = -1", true},  // a write, even when no row matched
        {"Delete From TabW Where Id = -1", true},
        {"Insert Into TabW Values (1, 'repetido')", false},  // refused: the engine undid it
        {"Execute Block As Begin End", true},
        {"Create Table TabW2 (Id Integer)", true},
    };
    // Each statement gets a fresh transaction that is rolled back at the end, so the rows inserted
    // or changed by one case cannot affect the next.
    for (const auto& c : casos) {
        db::Transaction t(database(), {});
        EXPECT_FALSE(t.hasWrites());
        db::Query q(database(), &t, QString::fromUtf8(c.sql));
        // The repeated key makes the engine throw. The exception is dropped because the state it
        // leaves is what matters, and both checks below must run either way.
        try {
            q.exec();
        } catch (const db::Error&) {
        }
        // Even a refused statement leaves its transaction started, so the caller still has to end
        // it.
        EXPECT_TRUE(t.inTransaction()) << c.sql;
        EXPECT_EQ(t.hasWrites(), c.escreve) << c.sql;
        t.rollback();
    }

    // The work ends with every commit and rollback, retaining or not.
    db::Transaction t(database(), {});
    db::Query ins(database(), &t, QStringLiteral("Insert Into TabW Values (:Id, 'n')"));
    int id = 10;
    // Each call takes a new Id, from 10 up, because some of the endings below keep the row and a
    // repeated key would be refused. The check inside makes sure there is a write to clear before
    // an ending is tried.
    const auto escrever = [&] {
        ins.param("Id").setInteger(id++);
        ins.exec();
        ASSERT_TRUE(t.hasWrites());
    };
    const std::pair<const char*, void (db::Transaction::*)()> fins[] = {
        {"commitRetaining", &db::Transaction::commitRetaining},
        {"rollbackRetaining", &db::Transaction::rollbackRetaining},
        {"commit", &db::Transaction::commit},
        {"rollback", &db::Transaction::rollback},
    };
    for (const auto& [nome, fim] : fins) {
        escrever();  // starts it again when it ended
        (t.*fim)();
        EXPECT_FALSE(t.hasWrites()) << nome;
    }
    // Starting a transaction is not a write in itself.
    t.start();
    EXPECT_FALSE(t.hasWrites());
    t.commit();
}

TEST_P(DatabaseTest, NamedParametersBindEveryPlaceAndIgnoreLiteralsAndComments)
{
    m_db->runScript(QStringLiteral("Create Table TabPar (A Integer, B Integer, T Varchar(30));"
                                   "Insert Into TabPar Values (1, 2, ':literal');"
                                   "Insert Into TabPar Values (3, 1, 'x');"
                                   "Insert Into TabPar Values (5, 5, 'y');"));
    // The names c1, c2 and literal2 sit in a block comment, a line comment and a string, so they
    // are not parameters. The line comment stops at the line break; the condition after it still
    // belongs to the statement. :v and :V differ only in case and share one value.
    db::Query q(database(), nullptr,
                QStringLiteral("Select A From TabPar /* :c1 */ Where (A = :v Or B = :V) -- :c2\n"
                               " And T <> ':literal2' Order By A"));
    EXPECT_EQ(q.paramNames(), QStringList{QStringLiteral("v")});
    EXPECT_TRUE(q.hasParam(QStringLiteral("V")));
    EXPECT_FALSE(q.hasParam(QStringLiteral("c1")));
    EXPECT_FALSE(q.hasParam(QStringLiteral("literal2")));
    q.param("v").setInteger(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);  // A = 1 and B = 1
    EXPECT_EQ(q.field("A").asInteger(), 1);
    q.next();
    EXPECT_EQ(q.field("A").asInteger(), 3);

    // One assignment to N fills both places. The row (5, 5) matches on both sides of the Or but is
    // changed, and counted, once.
    db::Query up(database(), nullptr, QStringLiteral("Update TabPar Set T = :t Where A = :n Or B = :n"));
    up.param("N").setInteger(5);
    up.param("T").setString(QStringLiteral("z"));
    up.exec();
    EXPECT_EQ(up.rowsAffected(), 1);

    // Unnamed places are set by index from 0, in the order they appear. With 3 and 5 the rows (3,
    // 1) and (5, 5) match.
    db::Query pos(database(), nullptr, QStringLiteral("Select Count(*) From TabPar Where A >= ? And B <= ?"));
    EXPECT_EQ(pos.paramCount(), 2);
    pos.param(0).setInteger(3);
    pos.param(1).setInteger(5);
    pos.open();
    EXPECT_EQ(pos.field(0).asInteger(), 2);

    // An unknown name is an error on both sides, so a misspelt parameter or column cannot pass as
    // a NULL.
    EXPECT_THROW(q.param("nope"), db::Error);
    EXPECT_THROW(q.field("nope"), db::Error);

    // A parameter never set is NULL.
    db::Query nul(database(), nullptr, QStringLiteral("Select Count(*) From TabPar Where :x Is Null"));
    nul.open();
    // The condition does not depend on the row, so with :x NULL all three rows count.
    EXPECT_EQ(nul.field(0).asInteger(), 3);
}

TEST_P(DatabaseTest, StoredProceduresAreCalledByParameterName)
{
    m_db->runScript(QStringLiteral(
        "Set Term ^ ;\n"
        "Create Procedure SpSoma (pA Integer, pTexto Varchar(10), pB Integer = 5)\n"
        "Returns (rSoma Integer, rTexto Varchar(20)) As\n"
        "Begin\n"
        "  rSoma = :pA + Coalesce(:pB, -1000);\n"
        "  rTexto = Coalesce(:pTexto, 'nulo') || '!';\n"
        "End^\n"
        "Create Procedure SpLista (pAte Integer) Returns (rN Integer) As\n"
        "Begin\n"
        "  rN = 1;\n"
        "  While (rN <= pAte) Do Begin Suspend; rN = rN + 1; End\n"
        "End^\n"
        "Set Term ; ^\n"));
    // The procedure's names come from the engine in upper case, as Firebird stores unquoted names,
    // while lookups by name ignore case: spSoma, pa and rSoma all work.
    db::StoredProc sp(database(), nullptr, QStringLiteral("spSoma"));
    EXPECT_EQ(sp.inputNames(), (QStringList{"PA", "PTEXTO", "PB"}));
    EXPECT_EQ(sp.outputNames(), (QStringList{"RSOMA", "RTEXTO"}));
    // The inputs are set out of their declared order on purpose: they are matched by name, giving
    // 1 + 10 = 11.
    sp.param("pB").setInteger(10);
    sp.param("pTexto").setString(QStringLiteral("ação"));
    sp.param("pa").setInteger(1);
    sp.execProc();
    EXPECT_EQ(sp.field("rSoma").asInteger(), 11);
    EXPECT_EQ(sp.field("RTEXTO").asString(), QStringLiteral("ação!"));

    // Trailing input left unset takes its default; a middle one is NULL.
    sp.clearParams();
    sp.param("pA").setInteger(1);
    sp.execProc();
    // 1 plus the default 5. pTexto comes before pA's unset neighbour pB but cannot be skipped in
    // the call, so it arrives as NULL and the body turns it into "nulo!".
    EXPECT_EQ(sp.field("rSoma").asInteger(), 6);
    EXPECT_EQ(sp.field("rTexto").asString(), QStringLiteral("nulo!"));
    // Set to NULL explicitly, the default does not apply.
    sp.param("pB").setNull();
    sp.execProc();
    // The explicit NULL reaches the body, where Coalesce turns it into -1000: 1 - 1000 = -999.
    EXPECT_EQ(sp.field("rSoma").asInteger(), -999);

    EXPECT_THROW(sp.param("pC"), db::Error);
    db::StoredProc missing(database(), nullptr, QStringLiteral("SpNaoExiste"));
    // Creating the object with an unknown name is accepted; the error comes when it is run.
    EXPECT_THROW(missing.execProc(), db::Error);

    // Altered on the same connection, the procedure is read again by name.
    m_db->runScript(QStringLiteral(
        "Set Term ^ ;\n"
        "Alter Procedure SpSoma (pA Integer, pTexto Varchar(10), pB Integer = 5, pNovo Integer = 100)\n"
        "Returns (rSoma Integer, rTexto Varchar(20)) As\n"
        "Begin rSoma = pA + pB + pNovo; rTexto = pTexto; End^\n"
        "Set Term ; ^\n"));
    // A fresh object with the name in another case must find the new parameter pNovo, so a
    // description remembered from before the change would fail here.
    db::StoredProc altered(database(), nullptr, QStringLiteral("SPSOMA"));
    altered.param("pA").setInteger(1);
    altered.param("pNovo").setInteger(1000);
    altered.execProc();
    EXPECT_TRUE(altered.field("rSoma").isNull());  // pB is not trailing: NULL, not its default
    altered.param("pB").setInteger(10);
    altered.execProc();
    // 1 + 10 + 1000, now that no input in the sum is NULL.
    EXPECT_EQ(altered.field("rSoma").asInteger(), 1011);

    db::StoredProc list(database(), nullptr, QStringLiteral("SPLISTA"));
    list.param("pAte").setInteger(3);
    // Used instead of execProc because this procedure returns a row for each Suspend; an input of
    // 3 gives the rows 1, 2 and 3.
    list.open();
    ASSERT_EQ(list.recordCount(), 3);
    list.next();
    list.next();
    EXPECT_EQ(list.field("rN").asInteger(), 3);

    db::Query sel(database(), nullptr, QStringLiteral("Select * From SpLista(:n)"));
    sel.param("n").setInteger(2);
    sel.open();
    EXPECT_EQ(sel.recordCount(), 2);

    // An Execute Procedure run as a plain query delivers its outputs as a single row.
    db::Query ex(database(), nullptr, QStringLiteral("Execute Procedure SpSoma(:a, :t)"));
    ex.param("a").setInteger(40);
    ex.param("t").setString(QStringLiteral("x"));
    ex.exec();
    ASSERT_EQ(ex.recordCount(), 1);
    EXPECT_EQ(ex.field("RSOMA").asInteger(), 145);  // 40 + pB's default 5 + pNovo's default 100
}

TEST_P(DatabaseTest, ScriptsRunStatementByStatementAndReportTheFailingOne)
{
    // Semicolons are placed in comments, in a string and in the trigger body, where none may end a
    // statement. The trigger body also holds an apostrophe pair inside a comment, which must not
    // open a string.
    const QString script = QStringLiteral(
        "/* header; with a terminator inside */\n"
        "Set Sql Dialect 3;\n"
        "Create Table TabScr (Id Integer, T Varchar(30)); -- comment; here\n"
        "Create Generator GenScr;\n"
        "Set Term ^ ;\n"
        "Create Trigger TrScr For TabScr Before Insert As\n"
        "Begin\n"
        "  If (New.Id Is Null) Then New.Id = Gen_Id(GenScr, 1); -- ';' inside the body\n"
        "End^\n"
        "Set Term ; ^\n"
        "Insert Into TabScr (T) Values ('um; dois');\n"
        "Commit;\n"
        "Insert Into TabScr (T) Values ('tres');\n");
    db::ScriptRunner runner(database());
    // Five counts the table, the generator, the trigger and the two inserts. The Set lines and the
    // Commit take effect but are not counted.
    EXPECT_EQ(runner.run(script), 5);
    db::Query q(database(), nullptr, QStringLiteral("Select Id, T From TabScr Order By Id"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field("T").asString(), QStringLiteral("um; dois"));
    EXPECT_EQ(q.field("Id").asInteger(), 1);
    // Ends the work so far, so the rollback after the failing script below has only that script's
    // rows to discard.
    transaction().commit();

    const QString bad = QStringLiteral(
        "Insert Into TabScr (T) Values ('quatro');\n"
        "\n"
        "Insert Into TabNaoExiste (T)\n"
        "  Values ('x');\n"
        "Insert Into TabScr (T) Values ('cinco');\n");
    try {
        runner.run(bad, QStringLiteral("bad.sql"));
        FAIL() << "the bad statement passed";
    } catch (const db::ScriptError& e) {
        // The line is that of the statement's first word, counted from 1 with the blank line
        // included, and not the second line of the same statement.
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.source(), QStringLiteral("bad.sql"));
        EXPECT_EQ(e.statement(), QStringLiteral("Insert Into TabNaoExiste (T)\n  Values ('x')"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("TABNAOEXISTE"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("bad.sql:3"))) << e.what();
        EXPECT_EQ(e.sqlCode(), -204);
    }
    // What the failed script had not committed is gone; nothing after it ran.
    EXPECT_EQ(count(QStringLiteral("TabScr")), 2);

    EXPECT_THROW(runner.run(QStringLiteral("Create Database '/tmp/x.fdb';")), db::ScriptError);
}

TEST_P(DatabaseTest, EngineErrorsCarryTheirCodesAndText)
{
    m_db->runScript(QStringLiteral("Create Table TabKey (Id Integer Not Null Primary Key);"
                                   "Insert Into TabKey Values (1);"));
    db::Query q(database(), nullptr, QStringLiteral("Insert Into TabKey Values (1)"));
    try {
        q.exec();
        FAIL() << "duplicate key accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_EQ(e.gdsCode(), 335544665L);  // unique key violation
        EXPECT_TRUE(e.message().contains(QStringLiteral("TABKEY"))) << e.what();
    }
    // Clears the transaction the refused insert ran in before the next checks.
    transaction().rollback();
    // open() refuses a statement that returns no rows; a blank text is refused on use.
    db::Query none(database(), nullptr, QStringLiteral("Delete From TabKey"));
    EXPECT_THROW(none.open(), db::Error);
    db::Query blank(database(), nullptr, QStringLiteral("  "));
    EXPECT_TRUE(blank.sql().trimmed().isEmpty());
    EXPECT_THROW(blank.exec(), db::Error);
}

TEST_P(DatabaseTest, ClosingAndReopeningKeepsQueriesUsable)
{
    m_db->runScript(QStringLiteral("Create Table TabRe (Id Integer);"));
    db::Query ins(database(), nullptr, QStringLiteral("Insert Into TabRe Values (:Id)"));
    ins.param("Id").setInteger(1);
    ins.exec();
    database().close();  // rolls back the open transaction
    EXPECT_FALSE(transaction().inTransaction());
    // The query keeps its text and its Id of 1 across the close, so nothing has to be set again.
    ins.exec();  // reopens, restarts, prepares again
    transaction().commit();
    // One row and not two: the first insert was lost with the close, and only the repeated one was
    // committed.
    EXPECT_EQ(count(QStringLiteral("TabRe")), 1);
}

// A read that asks for it leaves its prepared statement to the next query of the same text:
// a few kept, the oldest freed first; a DDL statement of the connection and close() free them;
// a kept statement that predates another connection's change of its table is prepared afresh.
TEST_P(DatabaseTest, KeptStatementsServeTheNextReadOfTheSameText)
{
    m_db->runScript(QStringLiteral("Create Table TabKept (Id Integer Not Null, Dia Date);"
                                   "Insert Into TabKept Values (1, '2019-01-10');"));
    // Each call uses a query that dies on return, which is when a statement can go back to the
    // connection for the next one. The result is the first column as text if there is exactly one
    // row, otherwise an empty string.
    const auto ler = [&](const QString& sql, bool manter = true) {
        db::Query q(database(), nullptr, sql);
        q.setKeepPrepared(manter);
        q.open();
        return q.recordCount() == 1 ? q.field(0).asString() : QString();
    };
    const QString dia = QStringLiteral("Select Dia From TabKept Where Id = 1");
    EXPECT_EQ(ler(dia), QStringLiteral("10/01/2019"));
    EXPECT_EQ(database().keptStatementCount(), 1);
    EXPECT_EQ(ler(dia), QStringLiteral("10/01/2019")) << "the kept statement runs again";
    EXPECT_EQ(database().keptStatementCount(), 1) << "taken and given back, not doubled";
    ler(dia, false);
    EXPECT_EQ(database().keptStatementCount(), 1) << "a query that does not ask keeps nothing";
    // The number in the text makes each statement different, so none can reuse another. Three more
    // than the limit go in, and the count must stop at the limit.
    for (int i = 0; i < db::Database::kMaxKept + 3; ++i)
        ler(QStringLiteral("Select Id + %1 From TabKept").arg(i));
    EXPECT_EQ(database().keptStatementCount(), db::Database::kMaxKept);
    {
        db::Query ins(database(), nullptr, QStringLiteral("Insert Into TabKept Values (2, Null)"));
        // Asks to be kept like the reads do, but an insert is not. The enclosing block ends the
        // query before the count is checked.
        ins.setKeepPrepared(true);
        ins.exec();
    }
    EXPECT_EQ(database().keptStatementCount(), db::Database::kMaxKept) << "selects only";
    transaction().commit();

    exec(QStringLiteral("Alter Table TabKept Add Nota Varchar(10)"));
    EXPECT_EQ(database().keptStatementCount(), 0) << "a DDL statement frees them first";
    // The new column becomes final only with this commit, so it must come before the next read
    // prepares its statement.
    transaction().commit();
    EXPECT_EQ(ler(dia), QStringLiteral("10/01/2019"));
    EXPECT_EQ(database().keptStatementCount(), 1);

    // Another connection changes the column's type and its value: the kept statement would
    // read it with the old type; the read is prepared afresh and gives the new text.
    {
        std::unique_ptr<db::Database> other = m_db->newConnection();
        // The second connection needs its own transaction, so its changes are committed without
        // touching the state of the first one, whose kept statement is meant to go stale.
        db::Transaction tr(*other);
        other->setDefaultTransaction(&tr);
        for (const char* sql : {"Alter Table TabKept Alter Dia Type Varchar(30)",
                                "Update TabKept Set Dia = 'TEXTO ANTIGO' Where Id = 1"}) {
            db::Query q(*other, nullptr, QString::fromLatin1(sql));
            q.exec();
            // Commits after each statement: the column must already be a Varchar before the update
            // writes a text that is no date into it.
            tr.commit();
        }
    }
    // The SQL text is unchanged, so the lookup finds the old statement, and only noticing the
    // table's change avoids reading the text as a date.
    EXPECT_EQ(ler(dia), QStringLiteral("TEXTO ANTIGO"));

    database().close();
    EXPECT_EQ(database().keptStatementCount(), 0);
    EXPECT_EQ(ler(dia), QStringLiteral("TEXTO ANTIGO")) << "reopened, prepared again";
}

TEST_P(DatabaseTest, BuildsThePayrollDatabaseFromItsScripts)
{
    // A second database beside the empty one from SetUp, built on the same engine.
    TestDatabase payroll(TestDatabase::Content::SchemaAndDemo, GetParam());
    db::Query q(payroll.database(), nullptr,
                QStringLiteral("Select Count(*) From Rdb$Relations Where Coalesce(Rdb$System_Flag, 0) = 0"));
    q.open();
    // Only a floor, so adding tables to the schema does not break the test; the system flag leaves
    // out Firebird's own tables.
    EXPECT_GT(q.field(0).asInteger(), 10);
    q.setSql(QStringLiteral("Select Rdb$Character_Set_Name From Rdb$Database"));
    q.open();
    // Trimmed because system names can come back padded with blanks.
    EXPECT_EQ(q.field(0).asString().trimmed(), QStringLiteral("WIN1252"));
}

// The last argument names each run after its engine instead of a bare index, so a failure shows
// which of the two it came from.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::Values(DbEngine::Embedded, DbEngine::Server),
                         [](const auto& info) { return std::string(testsupport::dbEngineName(info.param)); });

}  // namespace
