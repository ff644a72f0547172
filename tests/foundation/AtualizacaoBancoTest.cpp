// The schema upgrade at login on the stand-in payroll database.
#include "FoundationDb.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FoundationDb;

// Builds the expected lists. QStringList equality compares position by position, so these checks
// fix the order of statements as well as which ones ran.
QStringList ids(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list)
        out << QString::fromLatin1(s);
    return out;
}

bool allProbes(const TResultadoSondas& r)
{
    return r.todas();
}

// Turns the probe results into the numbers of those that failed, counting from 1 because the
// TSonda values are cast straight from the loop index. A database lacking only the first item
// gives "1". The same list serves as expected value and as failure message.
QStringList falseProbes(const TResultadoSondas& r)
{
    QStringList out;
    for (int i = 1; i <= QuantidadeSondas; ++i)
        if (!r[static_cast<TSonda>(i)])
            out << QString::number(i);
    return out;
}

// Follows one database from its old layout through a full upgrade to a second call that finds
// nothing to do.
TEST(AtualizacaoBanco, PreUpgradeDatabaseIsBroughtUpToDateOnce)
{
    FoundationDb db;
    // The probes run on the connection and transaction of Dm. In the result below only number 2 is
    // absent from the failures, so it is the one that already holds before the upgrade.
    TAtualizacaoBanco upgrade(Dm->IdbKorven, Dm->ItrKorven);
    // TABFP1070 exists; everything else the upgrade adds is missing.
    EXPECT_EQ(falseProbes(upgrade.sondar()),
              ids({"1", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18"}));

    QList<bool> buttons;
    // The callback collects each on/off switch in order, so the number of calls can be checked
    // along with their values.
    const TResultadoAtualizacao first = upgrade.executar([&](bool on) { buttons << on; });
    EXPECT_TRUE(first.necessaria);
    EXPECT_TRUE(first.falhos.isEmpty()) << first.falhos.join(QLatin1Char(',')).toStdString();
    // The delete/drop of old tables and their in-place migration do not apply to absent tables.
    EXPECT_EQ(first.executados,
              ids({"01", "02", "03", "04", "05", "06", "07", "08", "11", "12", "15", "16", "17", "18", "19", "20", "21",
                   "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "33a", "34", "35", "36",
                   "37"}));
    // The switch goes off once and on once for the whole run, although 34 statements were executed
    // in between.
    EXPECT_EQ(buttons, (QList<bool>{false, true}));
    // sondar is called again after the upgrade, so this reads the new state of the database; the
    // earlier results would still show the failures.
    EXPECT_TRUE(allProbes(upgrade.sondar())) << falseProbes(upgrade.sondar()).join(',').toStdString();

    // The free function must reach the same verdict as the object above. When no upgrade is needed
    // even statements 22, 26, 28 and 34, which run in every partial upgrade tested below, stay out
    // of executados.
    const TResultadoAtualizacao second = pAtualizarBanco();
    EXPECT_FALSE(second.necessaria);
    EXPECT_TRUE(second.executados.isEmpty());
    EXPECT_TRUE(second.falhos.isEmpty());
}

// Uses the upgraded schema through its tables and stored procedures, because passing probes alone
// do not show that the procedures accept and return the changed columns.
TEST(AtualizacaoBanco, UpgradedObjectsWork)
{
    FoundationDb db;
    ASSERT_TRUE(pAtualizarBanco().falhos.isEmpty());

    // Registrations filled from the company and employee codes.
    EXPECT_EQ(db.scalar("Select Matri_Fun3 From TabFpFun3 Where Empre_Fun3 = 1 And Codig_Fun3 = 1"),
              QStringLiteral("0001.000001"));
    // The check above samples one employee; this one covers the whole table. Null and the empty
    // string are different values in Firebird, so both are tested.
    EXPECT_EQ(db.scalar("Select Count(*) From TabFpFun3 Where Matri_Fun3 Is Null Or Matri_Fun3 = ''"),
              QStringLiteral("0"));
    // The Is Null test is needed because a null compared with <> 0 is unknown, and such a row
    // would otherwise escape the count.
    EXPECT_EQ(db.scalar("Select Count(*) From TabFp1020 Where Local_1020 Is Null Or Local_1020 <> 0"),
              QStringLiteral("0"));

    // The procedures cover the new and widened columns.
    db::StoredProc basuIns(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("SPFPBASU_INS"));
    // The value 1000 goes in through the insert procedure and comes back through the query
    // procedure, so either one lacking the pNatur parameter or the NATUR_BASU column makes the
    // test fail.
    basuIns.param(QStringLiteral("pCodig")).setInteger(999);
    basuIns.param(QStringLiteral("pDescr")).setString(QStringLiteral("BASE TESTE"));
    basuIns.param(QStringLiteral("pNatur")).setInteger(1000);
    basuIns.execProc();
    db::StoredProc basuUni(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("SPFPBASU_UNI"));
    basuUni.param(QStringLiteral("pCodig")).setInteger(999);
    basuUni.open();
    // Stops the test when the procedure returns no row, before a field is read from an empty
    // result. The other queries below do the same.
    ASSERT_FALSE(basuUni.eof());
    EXPECT_EQ(basuUni.field(QStringLiteral("NATUR_BASU")).asInteger(), 1000);

    db::StoredProc fun3(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("SPFPFUN3_UNI"));
    // Company 2 with employee 1 gives 0002.000001: four digits for the company, a dot, then six
    // for the employee. A second company shows that the prefix follows the row.
    fun3.param(QStringLiteral("pEmpre")).setInteger(2);
    fun3.param(QStringLiteral("pCodig")).setInteger(1);
    fun3.open();
    ASSERT_FALSE(fun3.eof());
    EXPECT_EQ(fun3.field(QStringLiteral("MATRI_FUN3")).asString(), QStringLiteral("0002.000001"));

    // Seventy characters must survive both the update and the read. A column or a procedure output
    // narrower than that would raise an error instead of returning the same text.
    const QString seventy = QString(70, QLatin1Char('X'));
    db.exec({QStringLiteral("Update TabGrEmp2 Set Isorg_Emp2 = '%1' Where Codig_Emp2 = 1").arg(seventy)});
    db::StoredProc emp2(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("SPGREMP2_UNI"));
    emp2.param(QStringLiteral("pCodig")).setInteger(1);
    emp2.open();
    ASSERT_FALSE(emp2.eof());
    EXPECT_EQ(emp2.field(QStringLiteral("ISORG_EMP2")).asString(), seventy);
    // This test never writes ESOCI_EMP2, so the value is the one already in the row after the
    // upgrade.
    EXPECT_EQ(emp2.field(QStringLiteral("ESOCI_EMP2")).asString(), QStringLiteral("S"));

    db.exec({"Insert Into TabEsParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('TEST', '99', 0, 'x')"});
    db::StoredProc parg(Dm->IdbKorven, &Dm->ItrKorven, QStringLiteral("SPESPARG_UNI"));
    parg.param(QStringLiteral("pModul")).setString(QStringLiteral("TEST"));
    parg.param(QStringLiteral("pCodig")).setString(QStringLiteral("99"));
    parg.param(QStringLiteral("pEmpre")).setInteger(0);
    parg.open();
    ASSERT_FALSE(parg.eof());
    EXPECT_EQ(parg.field(QStringLiteral("VALOR_PARG")).asString(), QStringLiteral("x"));

    // New work tables with their keys.
    db.exec({"Insert Into TabFp2206 (Empre_2206, Filia_2206, Codig_2206, Compe_2206, Dtope_2206, Opera_2206, "
             "Ambie_2206, Seque_2206, Dtalt_2206, Dscal_2206) Values (1, 1, 1, '201811', '2018-11-05', 1, 1, 1, "
             "'2018-11-01', 'Mudança de função')"});
    // The eight columns from Empre_2206 to Seque_2206 repeat the row just inserted. Another
    // Dtalt_2206 does not make it a new row, so the insert must be refused.
    EXPECT_THROW(db.exec({"Insert Into TabFp2206 (Empre_2206, Filia_2206, Codig_2206, Compe_2206, Dtope_2206, "
                          "Opera_2206, Ambie_2206, Seque_2206, Dtalt_2206) Values (1, 1, 1, '201811', '2018-11-05', 1, "
                          "1, 1, '2018-11-02')"}),
                 db::Error);
    // Ends the transaction in which the refused insert ran, so that nothing stays pending when the
    // test finishes.
    Dm->ItrKorven.rollback();
}

// The work tables (TABFPnnnn with PROTO_nnnn) whose protocol column leads no index.
QString protocolosSemIndice(FoundationDb& db)
{
    // The column name is derived from the table name: Substring from position 6 drops TABFP, so
    // TABFP1200 is matched with PROTO_1200. Field position 0 demands that the column come first in
    // the index, since a later segment does not serve a search by protocol alone. Trim removes the
    // padding of the system tables' names, and Coalesce turns the null that List gives for no rows
    // into an empty string.
    return db.scalar(
        "Select Coalesce(List(Tabela, ','), '') From (Select Trim(F.Rdb$Relation_Name) Tabela "
        "From Rdb$Relation_Fields F Where F.Rdb$Relation_Name Starting With 'TABFP' "
        "And F.Rdb$Field_Name = 'PROTO_' || Trim(Substring(F.Rdb$Relation_Name From 6)) "
        "And Not Exists (Select 1 From Rdb$Indices I Join Rdb$Index_Segments S On S.Rdb$Index_Name = I.Rdb$Index_Name "
        "Where I.Rdb$Relation_Name = F.Rdb$Relation_Name And S.Rdb$Field_Name = F.Rdb$Field_Name "
        "And S.Rdb$Field_Position = 0) Order By 1)");
}

// Takes the index step through three states: a full upgrade, tables present with two indexes gone,
// and a table that has to be created again.
TEST(AtualizacaoBanco, EveryWorkTableGetsAnIndexOnItsProtocol)
{
    FoundationDb db;
    // The payroll product's own work tables (TABFP1000 ...) hold no such index.
    EXPECT_TRUE(protocolosSemIndice(db).contains(QStringLiteral("TABFP1000")));
    ASSERT_TRUE(pAtualizarBanco().falhos.isEmpty());
    EXPECT_EQ(protocolosSemIndice(db), QString());
    // The name is checked too, because the Drop Index statements below rely on it.
    EXPECT_EQ(db.scalar("Select Count(*) From Rdb$Indices Where Rdb$Index_Name = 'IX_TABFP1200_PROTO'"),
              QStringLiteral("1"));

    // A database the previous version brought up to date: every table there, no such index;
    // the indexes are made (besides the statements that always run), and the rows stay.
    db.exec({"Insert Into TabFp1200 (Empre_1200, Filia_1200, Codig_1200, Compe_1200, Apura_1200, Dtope_1200, "
             "Opera_1200, Ambie_1200, Seque_1200, Proto_1200) Values (1, 1, 1, '201811', 1, '2018-12-03', 1, 1, 1, "
             "'1.2.201812.0000000000000000001')",
             "Drop Index IX_TABFP1200_PROTO", "Drop Index IX_TABFP1000_PROTO"});
    // Exactly the two tables whose indexes were dropped are reported, in name order, which
    // confirms the starting state for the next run.
    EXPECT_EQ(protocolosSemIndice(db), QStringLiteral("TABFP1000,TABFP1200"));
    TResultadoAtualizacao r = pAtualizarBanco();
    // Two missing indexes are enough to make an upgrade necessary. Statement 37 is the one that
    // puts them back; the other four also run when no index is missing, as the TABFP1070 test
    // shows.
    EXPECT_EQ(r.executados, ids({"22", "26", "28", "34", "37"}));
    EXPECT_TRUE(r.falhos.isEmpty());
    EXPECT_EQ(protocolosSemIndice(db), QString());
    // The row was inserted before its index was dropped, so finding it again shows that the table
    // was not rebuilt to get the index.
    EXPECT_EQ(db.scalar("Select Count(*) From TabFp1200 Where Proto_1200 = '1.2.201812.0000000000000000001'"),
              QStringLiteral("1"));

    // A work table made again by the upgrade gets its index in the same run.
    db.exec({"Drop Table TabFp1250"});
    // Dropping the table removes its index as well. Statements 31 and 32 now join the list, and 37
    // must stay after them: run earlier, it would not find the new table and would leave it
    // without an index.
    r = pAtualizarBanco();
    EXPECT_EQ(r.executados, ids({"22", "26", "28", "31", "32", "34", "37"}));
    EXPECT_TRUE(r.falhos.isEmpty());
    EXPECT_EQ(protocolosSemIndice(db), QString());
    // Nothing is left over for another run, so the partial repairs end in the same state as a full
    // upgrade.
    EXPECT_FALSE(pAtualizarBanco().necessaria);
}

// Separates the decision to upgrade from the choice of statements: a missing table makes the run
// necessary although no statement is chosen on its account.
TEST(AtualizacaoBanco, OnlyTheNeverSkippedStatementsRunWhenTabFp1070IsMissing)
{
    FoundationDb db;
    ASSERT_TRUE(pAtualizarBanco().falhos.isEmpty());
    db.exec({"Drop Table TabFp1070"});
    const TResultadoAtualizacao r = pAtualizarBanco();
    EXPECT_TRUE(r.necessaria);
    // These four are the fixed part of any run listed in these tests. Statement 37 is absent
    // because the first upgrade already made the indexes.
    EXPECT_EQ(r.executados, ids({"22", "26", "28", "34"}));
    EXPECT_TRUE(r.falhos.isEmpty());
}

// A failure must stay confined to its own statement: it is reported, its work is undone and the
// sequence goes on.
TEST(AtualizacaoBanco, AFailingStatementIsRolledBackAndTheNextStillRuns)
{
    FoundationDb db;
    // Without TABFP1020 the first two statements fail.
    db.exec({"Drop Table TabFp1020"});
    const TResultadoAtualizacao r = pAtualizarBanco();
    EXPECT_EQ(r.falhos, ids({"01", "02"}));
    // executados holds only statements that succeeded, so with 01 and 02 in falhos it begins at
    // 03. Finding 36 in it shows that the run continued almost to the end of the list.
    EXPECT_EQ(r.executados.first(), QStringLiteral("03"));
    EXPECT_TRUE(r.executados.contains(QStringLiteral("36")));
    // A transaction left open by a failed statement would carry over into whatever uses the shared
    // ItrKorven next.
    EXPECT_FALSE(Dm->ItrKorven.inTransaction());
    TAtualizacaoBanco upgrade(Dm->IdbKorven, Dm->ItrKorven);
    // Only probe 1 still fails, so the two failures did not hold back the work that the other
    // probes look for.
    EXPECT_EQ(falseProbes(upgrade.sondar()), ids({"1"}));
}

// Covers the path that the fresh database skips: old tables that hold rows are altered in place,
// and their receipts and stored returns must come through unchanged.
TEST(AtualizacaoBanco, RowsOfTheOldClosingAndSalaryTablesAreKept)
{
    FoundationDb db;
    // TABFP1299 and TABFP2205 as earlier versions created them, holding events already sent.
    db.exec({
        "CREATE TABLE TABFP1299 (EMPRE_1299 INTEGER NOT NULL, COMPE_1299 VARCHAR(6) NOT NULL, APURA_1299 INTEGER NOT "
        "NULL, DTOPE_1299 DATE NOT NULL, OPERA_1299 INTEGER NOT NULL, AMBIE_1299 INTEGER NOT NULL, SEQUE_1299 INTEGER "
        "NOT NULL, PROTO_1299 VARCHAR(30), EVENT_1299 VARCHAR(36), DTREC_1299 TIMESTAMP, DTEST_1299 TIMESTAMP, "
        "DTPRO_1299 TIMESTAMP, RECIB_1299 VARCHAR(100), HASHE_1299 VARCHAR(100), XMLEN_1299 BLOB SUB_TYPE 0 SEGMENT "
        "SIZE 80, XMLRT_1299 BLOB SUB_TYPE 0 SEGMENT SIZE 80, FLUXO_1299 INTEGER, STATU_1299 INTEGER, RESPO_1299 "
        "INTEGER, CONSTRAINT PK_1299_ANTIGA PRIMARY KEY (EMPRE_1299, COMPE_1299, APURA_1299, DTOPE_1299, OPERA_1299, "
        "AMBIE_1299, SEQUE_1299))",
        "INSERT INTO TABFP1299 (EMPRE_1299, COMPE_1299, APURA_1299, DTOPE_1299, OPERA_1299, AMBIE_1299, SEQUE_1299, "
        "RECIB_1299, STATU_1299, XMLRT_1299) VALUES (1, '201811', 1, '2018-12-03', 0, 0, 1, '1.2.0000000000001234567', "
        "4, 'eJzLSM3JyQcABiwCFQ==')",
        "INSERT INTO TABFP1299 (EMPRE_1299, COMPE_1299, APURA_1299, DTOPE_1299, OPERA_1299, AMBIE_1299, SEQUE_1299, "
        "RECIB_1299, STATU_1299) VALUES (1, '201810', 1, '2018-11-05', 0, 0, 1, '1.2.0000000000001230000', 4)",
        "CREATE TABLE TABFP2205 (EMPRE_2205 INTEGER NOT NULL, FILIA_2205 INTEGER NOT NULL, CODIG_2205 INTEGER NOT "
        "NULL, COMPE_2205 VARCHAR(6) NOT NULL, DTOPE_2205 DATE NOT NULL, OPERA_2205 INTEGER NOT NULL, AMBIE_2205 "
        "INTEGER NOT NULL, SEQUE_2205 INTEGER NOT NULL, PROTO_2205 VARCHAR(30), EVENT_2205 VARCHAR(36), DTREC_2205 "
        "TIMESTAMP, DTEST_2205 TIMESTAMP, DTPRO_2205 TIMESTAMP, RECIB_2205 VARCHAR(100), HASHE_2205 VARCHAR(100), "
        "XMLEN_2205 BLOB SUB_TYPE 0 SEGMENT SIZE 80, XMLRT_2205 BLOB SUB_TYPE 0 SEGMENT SIZE 80, FLUXO_2205 INTEGER, "
        "STATU_2205 INTEGER, RESPO_2205 INTEGER, CONSTRAINT PK_TABFP2205 PRIMARY KEY (EMPRE_2205, FILIA_2205, "
        "CODIG_2205, COMPE_2205, DTOPE_2205, OPERA_2205, AMBIE_2205, SEQUE_2205))",
        "INSERT INTO TABFP2205 (EMPRE_2205, FILIA_2205, CODIG_2205, COMPE_2205, DTOPE_2205, OPERA_2205, AMBIE_2205, "
        "SEQUE_2205, RECIB_2205, STATU_2205) VALUES (1, 1, 2, '201811', '2018-11-20', 1, 0, 1, "
        "'1.1.0000000000009876543', 4)",
    });
    TAtualizacaoBanco upgrade(Dm->IdbKorven, Dm->ItrKorven);
    const TResultadoSondas before = upgrade.sondar();
    // The table being there without its REABE column is the combination that calls for migration.
    // Were either condition different, the statements expected below would not be the right ones.
    ASSERT_TRUE(before[TSonda::Tabela1299]);
    ASSERT_FALSE(before[TSonda::Reabe1299]);

    const TResultadoAtualizacao r = upgrade.executar();
    EXPECT_TRUE(r.falhos.isEmpty()) << r.falhos.join(',').toStdString();
    // Except for 12, which also runs on a database without the old tables, these statements appear
    // only when there is something to migrate.
    for (const char* id : {"09", "09a", "10", "10a", "12", "13", "14", "14a"})
        EXPECT_TRUE(r.executados.contains(QString::fromLatin1(id))) << id;
    // These three ran in the first test, where both tables were absent; here the tables exist, so
    // they must be left out.
    for (const char* id : {"11", "15", "16"})
        EXPECT_FALSE(r.executados.contains(QString::fromLatin1(id))) << id;
    EXPECT_TRUE(upgrade.sondar().todas()) << falseProbes(upgrade.sondar()).join(',').toStdString();

    EXPECT_EQ(db.scalar("Select Count(*) From TabFp1299"), QStringLiteral("2"));
    // Old rows receive N in the new column. Joining a null to text gives null in SQL, so this
    // comparison would also fail if the column had been left unfilled.
    EXPECT_EQ(db.scalar("Select Recib_1299 || '/' || Reabe_1299 From TabFp1299 Where Compe_1299 = '201811'"),
              QStringLiteral("1.2.0000000000001234567/N"));
    // The blob is cast to text so that its content can be compared with what was inserted,
    // character for character.
    EXPECT_EQ(db.scalar("Select Cast(Xmlrt_1299 As Varchar(100)) From TabFp1299 Where Compe_1299 = '201811'"),
              QStringLiteral("eJzLSM3JyQcABiwCFQ=="));
    // The key now holds REABE_1299, in the column order of a new table.
    EXPECT_EQ(db.scalar("Select Trim(S.Rdb$Field_Name) From Rdb$Relation_Constraints C Join Rdb$Index_Segments S On "
                        "S.Rdb$Index_Name = C.Rdb$Index_Name Where C.Rdb$Relation_Name = 'TABFP1299' And "
                        "C.Rdb$Constraint_Type = 'PRIMARY KEY' And S.Rdb$Field_Position = 3"),
                      QStringLiteral("REABE_1299"));
    // Positions count from zero: EMPRE, COMPE and APURA take 0 to 2, and REABE takes 3. Firebird
    // appends an added column at the end, so reaching position 3 requires moving it.
    EXPECT_EQ(db.scalar("Select Rdb$Field_Position From Rdb$Relation_Fields Where Rdb$Relation_Name = 'TABFP1299' "
                        "And Rdb$Field_Name = 'REABE_1299'"),
              QStringLiteral("3"));
    // Apart from REABE_1299 this row repeats the key of the stored 201811 row. It is accepted only
    // because S differs from N in the widened key; the old seven-column key would refuse it.
    db.exec({"INSERT INTO TABFP1299 (EMPRE_1299, COMPE_1299, APURA_1299, REABE_1299, DTOPE_1299, OPERA_1299, "
             "AMBIE_1299, SEQUE_1299) VALUES (1, '201811', 1, 'S', '2018-12-03', 0, 0, 1)"});

    // The old row had no Dtalt_2205. After the migration it holds 2018-11-20, the same date as the
    // row's Dtope_2205, and the receipt is unchanged.
    EXPECT_EQ(db.scalar("Select Recib_2205 || ' ' || Dtalt_2205 From TabFp2205"),
              QStringLiteral("1.1.0000000000009876543 2018-11-20"));
    // Employee 3 has no row yet, so a duplicate key cannot be the cause of the error.
    EXPECT_THROW(db.exec({"INSERT INTO TABFP2205 (EMPRE_2205, FILIA_2205, CODIG_2205, COMPE_2205, DTOPE_2205, "
                          "OPERA_2205, AMBIE_2205, SEQUE_2205) VALUES (1, 1, 3, '201811', '2018-11-20', 1, 0, 1)"}),
                 db::Error);  // DTALT_2205 is required as in a new table
    Dm->ItrKorven.rollback();
}

}  // namespace
