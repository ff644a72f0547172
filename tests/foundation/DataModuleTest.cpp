/*
 * Exercises the data module, its query factory and private connections on a throwaway database,
 * checking which connection sees a row before and after a commit, a retained commit or a rollback.
 * The fixture creates the file, opens the main connection on it and commits one empty table, so
 * that its tests start from zero rows. Statements run through a TCustomDAO, on the main connection
 * or on a TConexao handed to it, or directly through db::Query. The last test does without the
 * fixture, because it has to destroy the data module while another connection still reads the
 * file.
 */
#include <gtest/gtest.h>

#include "foundation/data/Conexao.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/data/DataModule.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

namespace {

// A data module on a small database of its own.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = tmp.file("dm.fdb");
        db::Database::create(path);
        // Dm is used from the next line on, so the scope has to exist first, and open() needs the
        // file created above.
        scope = std::make_unique<TDmScope>();
        Dm->IdbKorven.setDatabaseName(path);
        Dm->IdbKorven.open();
        db::Query ddl(Dm->IdbKorven, &Dm->ItrKorven,
                      "create table TABTESTE (CODIG integer not null primary key, DESCR varchar(20))");
        ddl.exec();
        // Without this commit the table would not exist for the private connections that some
        // tests open.
        Dm->ItrKorven.commit();
    }

    // The module goes while the folder member still exists, so its connection is closed before the
    // database file is removed.
    void TearDown() override { scope.reset(); }

    // The result depends on what the given transaction may see: its own uncommitted rows are
    // counted, those of other connections are not.
    int countIn(db::Database& database, db::Transaction& transaction)
    {
        db::Query q(database, &transaction, "select count(*) as N from TABTESTE");
        q.open();
        return q.field("N").asInteger();
    }

    testsupport::TempFolder tmp;
    QString path;
    std::unique_ptr<TDmScope> scope;
};

}  // namespace

TEST_F(DataModuleTest, CommitRetainedRowIsSeenByAPrivateConnection)
{
    TCustomDAO dao;
    auto insert = dao.CriarQuery("insert into TABTESTE (CODIG, DESCR) values (:c, :d)");
    insert->param("c").setInteger(1);
    insert->param("d").setString("um");
    insert->exec();

    TConexao conexao(Dm->IdbKorven);
    EXPECT_EQ(conexao.IBDatabase.databaseName(), path);
    EXPECT_EQ(conexao.IBDatabase.params(), Dm->IdbKorven.params());
    // The same private transaction has to see 0 and later 1, which read_committed allows and a
    // snapshot would not. With rec_version the first count passes over the pending insert instead
    // of waiting for it.
    EXPECT_EQ(conexao.IBTransaction.params(), QStringList({"read_committed", "rec_version", "wait"}));
    TCustomDAO privado(&conexao);
    auto count = privado.CriarQuery("select count(*) as N from TABTESTE");
    count->open();
    EXPECT_EQ(count->field("N").asInteger(), 0) << "not committed yet";

    Dm->ItrKorven.commitRetaining();
    EXPECT_TRUE(Dm->ItrKorven.inTransaction()) << "the main transaction stays open";
    count->open();
    EXPECT_EQ(count->field("N").asInteger(), 1);
}

TEST_F(DataModuleTest, RollbackDiscardsWhatWasNotCommitted)
{
    TCustomDAO dao;
    auto insert = dao.CriarQuery("insert into TABTESTE (CODIG, DESCR) values (:c, 'x')");
    insert->param("c").setInteger(1);
    insert->exec();
    dao.confirmar();
    insert->param("c").setInteger(2);
    insert->exec();
    // Row 1 is committed and row 2 is pending. The transaction sees both, and desfazer() takes
    // back only row 2, leaving 1.
    EXPECT_EQ(countIn(Dm->IdbKorven, Dm->ItrKorven), 2);
    dao.desfazer();
    EXPECT_EQ(countIn(Dm->IdbKorven, Dm->ItrKorven), 1);
}

TEST_F(DataModuleTest, RowsReadStayReadableAfterACommit)
{
    TCustomDAO dao;
    auto insert = dao.CriarQuery("insert into TABTESTE (CODIG, DESCR) values (1, 'um')");
    insert->exec();
    dao.confirmar();
    auto list = dao.CriarQuery("select DESCR from TABTESTE");
    list->open();
    // The commit falls between open() and the first read on purpose: the result must not depend on
    // a cursor that ends with the transaction.
    dao.confirmar();
    ASSERT_FALSE(list->eof());
    EXPECT_EQ(list->field("descr").asString(), "um");
}

TEST_F(DataModuleTest, BlankStatementLeavesTheQueryWithoutText)
{
    TCustomDAO dao;
    EXPECT_TRUE(dao.CriarQuery()->sql().isEmpty());
    EXPECT_TRUE(dao.CriarQuery("   ")->sql().isEmpty());
    EXPECT_EQ(&dao.CriarQuery()->database(), &Dm->IdbKorven);
}

TEST_F(DataModuleTest, PrivateConnectionOutlivesItsDataAccessObject)
{
    TConexao conexao(Dm->IdbKorven);
    {
        TCustomDAO dao(&conexao);
        auto q = dao.CriarQuery("insert into TABTESTE (CODIG) values (7)");
        EXPECT_EQ(&q->database(), &conexao.IBDatabase);
        q->exec();
        dao.confirmar();
    }
    EXPECT_TRUE(conexao.IBDatabase.connected());
    EXPECT_EQ(countIn(conexao.IBDatabase, conexao.IBTransaction), 1);
    // The private transaction would count its own row even if uncommitted; only the main
    // connection's count proves that confirmar() committed it.
    EXPECT_EQ(countIn(Dm->IdbKorven, Dm->ItrKorven), 1);
}

// A connection ended from outside (a server restart, an administrator) makes
// the rollback fail: the private connection and the data module still go
// quietly, and what they had not committed is lost, not half written.
TEST(DataModuleLostConnection, PrivateConnectionAndDataModuleRollBackQuietly)
{
    testsupport::TempFolder tmp;
    const QString path = tmp.file("perdida.fdb");
    db::Database::create(path);
    {
        db::Database ddl(path, TDm::connectionParams(QStringLiteral("SYSDBA"), QString()));
        db::Transaction t(ddl);
        db::Query q(ddl, &t, "create table TABTESTE (CODIG integer not null primary key)");
        q.exec();
        t.commit();
    }
    auto scope = std::make_unique<TDmScope>();
    Dm->IdbKorven.setDatabaseName(path);
    Dm->IdbKorven.open();
    auto conexao = std::make_unique<TConexao>(Dm->IdbKorven);
    conexao->conectar();
    for (db::Database* database : {&Dm->IdbKorven, &conexao->IBDatabase}) {
        db::Query insert(*database, nullptr, "insert into TABTESTE (CODIG) values (:c)");
        // The keys differ because an equal key would make the second insert conflict with the
        // first one, still uncommitted on the other connection.
        insert.param("c").setInteger(database == &Dm->IdbKorven ? 1 : 2);
        insert.exec();
    }
    db::Database administrador(path, TDm::connectionParams(QStringLiteral("SYSDBA"), QString()));
    administrador.open();
    {
        db::Transaction t(administrador);
        // In Firebird, deleting from this table ends the listed connections. The current one is
        // spared, as it does the counting below.
        db::Query encerrar(administrador, &t, "delete from mon$attachments where mon$attachment_id <> current_connection");
        encerrar.exec();
        t.commit();
    }
    // Both destructors now meet a dead connection; an exception leaving either of them would end
    // the test program.
    conexao.reset();
    scope.reset();
    db::Transaction t(administrador);
    db::Query contar(administrador, &t, "select count(*) from TABTESTE");
    contar.open();
    EXPECT_EQ(contar.field(0).asInteger(), 0);
}
