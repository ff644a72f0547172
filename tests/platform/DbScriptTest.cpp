// Parts of the database layer: script splitting and database names (no engine)
// and the builder (its refusal of a missing script, its file put in place only
// when complete).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

TEST(DbScriptSplit, SplitsOnTheTerminatorOutsideLiteralsAndComments)
{
    // Each line sets its own trap: a semicolon in a comment, in a default value, next to a doubled
    // quote and in a quoted name, and the caret inside a string while the caret is the terminator.
    const QString script = QStringLiteral(
        "-- leading comment; with terminator\n"
        "Create Table A (X Varchar(10) Default ';');\n"
        "/* block; comment */ Insert Into A Values ('it''s; fine');\n"
        "Set Term ^ ;\n"
        "Create Procedure P As\n"
        "Begin\n"
        "  Insert Into A Values ('^');\n"
        "End^\n"
        "Set Term ; ^\n"
        "Commit;\n"
        "Select \"Odd;Name\" From A;");
    const auto statements = db::ScriptRunner::split(script);
    // The two Set Term lines only change the terminator and are not returned, while Commit is a
    // statement like the others.
    ASSERT_EQ(statements.size(), 5u);
    EXPECT_EQ(statements[0].text, QStringLiteral("Create Table A (X Varchar(10) Default ';')"));
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[1].text, QStringLiteral("Insert Into A Values ('it''s; fine')"));
    EXPECT_EQ(statements[1].line, 3);
    // Under the caret terminator the semicolons inside the body are kept, and the caret in the
    // string does not cut the statement short.
    EXPECT_EQ(statements[2].text,
              QStringLiteral("Create Procedure P As\nBegin\n  Insert Into A Values ('^');\nEnd"));
    EXPECT_EQ(statements[2].line, 5);
    EXPECT_EQ(statements[3].text, QStringLiteral("Commit"));
    EXPECT_EQ(statements[4].text, QStringLiteral("Select \"Odd;Name\" From A"));
    EXPECT_EQ(statements[4].line, 11);
}

TEST(DbScriptSplit, ReportsUnterminatedTextWithItsLine)
{
    const struct {
        const char* script;
        int line;
    } cases[] = {
        {"Select 1 From Rdb$Database;\nInsert Into A Values ('open);\n", 2},
        {"Select 1 From Rdb$Database;\n\n/* never closed\n", 3},
        {"Set Term ^ ;\nCreate Procedure P As Begin End;\n", 2},  // terminator still "^"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            db::ScriptRunner::split(QString::fromUtf8(c.script), QStringLiteral("x.sql"));
            ADD_FAILURE() << "no error";
        } catch (const db::ScriptError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.source(), QStringLiteral("x.sql"));
        }
    }
}

TEST(DbNames, TellsServerNamesFromPaths)
{
    // A colon alone does not make a name remote. A single drive letter before it means a local
    // path, and so does a slash at the start, as in /tmp/odd:name.fdb. A host, with or without a
    // port, makes it remote, even when only an alias follows.
    const struct {
        const char* name;
        bool remote;
    } cases[] = {
        {"/data/PALUM.FDB", false},
        {"./PALUM.FDB", false},
        {"C:\\PalumTech\\Database\\PALUM.GDB", false},
        {"/tmp/odd:name.fdb", false},
        {"127.0.0.1:/data/PALUM.FDB", true},
        {"127.0.0.1/3051:/data/PALUM.FDB", true},
        {"servidor:PALUM", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::Database::isRemoteName(QString::fromLatin1(c.name)), c.remote) << c.name;
}

TEST(DbParams, NamesAreParsedWithoutOpeningTheDatabase)
{
    // Creating the object does not connect, so a path that does not exist is enough for checks
    // that only read the SQL text.
    db::Database database(QStringLiteral("/nonexistent/never.fdb"));
    db::Query q(database);
    EXPECT_EQ(q.paramCount(), 0);
    q.setSql(QStringLiteral("Update T Set A = :Novo, B = 'x:y' Where C = :Chave_1 And D = :novo"));
    // Names are listed once, in order of first appearance and in their first spelling: :novo joins
    // :Novo. The colon inside 'x:y' belongs to a string.
    EXPECT_EQ(q.paramNames(), (QStringList{"Novo", "Chave_1"}));
    EXPECT_TRUE(q.hasParam(QStringLiteral("NOVO")));
    EXPECT_FALSE(q.hasParam(QStringLiteral("y")));
    // Takes effect on the text already set, so the names found before are dropped.
    q.setParamCheck(false);  // procedure bodies: ":var" is the engine's
    EXPECT_TRUE(q.paramNames().isEmpty());
    EXPECT_THROW(q.open(), db::Error);  // no transaction to run in
}

TEST(DbBuilder, RefusesAMissingScriptBeforeCreatingAnything)
{
    testsupport::TempFolder folder;
    const QString target = folder.file(QStringLiteral("never.fdb"));
    try {
        // The folder is empty, so the first script looked for is already missing. The refusal has
        // to come before the target is created, which the check on the file confirms.
        db::buildDatabase(target, folder.path(), true);
        FAIL() << "built without scripts";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("schema.sql"))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(target));
}

// A database file is built under a temporary name and put in place only when
// complete: a failing script leaves nothing the run command would take as a
// finished demo database.
TEST(DbBuilder, AFileIsPutInPlaceOnlyWhenItsBuildIsComplete)
{
    testsupport::TempFolder folder;
    // Replaces the file if it exists, as the second demo.sql below needs. The file object closes
    // at the end of each call, so the text is on disk before the builder reads it.
    auto write = [&folder](const char* name, const char* text) {
        QFile f(folder.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("schema.sql", "Create Table A (X Integer);\n");
    // The first insert works and the second names a table that does not exist, so the build fails
    // late, with a schema and a row already in the unfinished database.
    write("demo.sql", "Insert Into A Values (1);\nInsert Into Nenhuma Values (2);\n");
    const QString target = folder.file(QStringLiteral("PALUM.GDB"));
    EXPECT_THROW(db::buildDatabaseFile(target, folder.path(), true, {QStringLiteral("user_name=SYSDBA")}),
                 db::ScriptError);
    EXPECT_FALSE(QFile::exists(target));
    const QStringList left = QDir(folder.path()).entryList(QDir::Files);
    // Only the two scripts may remain, in name order as entryList sorts them; a leftover under the
    // temporary name would show up as a third entry.
    EXPECT_EQ(left, (QStringList{QStringLiteral("demo.sql"), QStringLiteral("schema.sql")})) << "no partial file";

    write("demo.sql", "Insert Into A Values (1);\n");
    db::buildDatabaseFile(target, folder.path(), true, {QStringLiteral("user_name=SYSDBA")});
    ASSERT_TRUE(QFile::exists(target));
    // The two scripts and the finished database: the temporary name is gone after a success too.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    const qint64 size = QFileInfo(target).size();
    // The same build would succeed on a free name, so the refusal comes from the target being
    // there already.
    EXPECT_THROW(db::buildDatabaseFile(target, folder.path(), true, {QStringLiteral("user_name=SYSDBA")}), db::Error);
    EXPECT_EQ(QFileInfo(target).size(), size) << "an existing database is kept";
}
