// Every data-access object of the table and worker events against a fresh
// demo database: fully filled rows are read back with every column, and a save of
// what was read (where the DAO writes) changes no stored column, including the
// columns that only other screens write.
#include <gtest/gtest.h>

#include <functional>

#include "PayrollDatabase.h"
#include "RecordFiller.h"
#include "foundation/LoginContext.h"
#include "payroll/dao/OccurrenceDAOs.h"
#include "payroll/dao/T2100DAO.h"
#include "payroll/dao/T2299DAO.h"
#include "payroll/dao/TableEventDAOs.h"
#include "payroll/dao/WorkerDAOs.h"
#include "payroll/records/RecordIO.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

namespace {

// The keys functions store rows under these values and the load functions ask for the same ones.
// Both sides use the constants, so a change cannot leave a DAO looking for a row that is not
// there.
const int Empresa = 7;
const int Codigo = 901;
const TDateTime Data(43210);
const QString Numero = QStringLiteral("0001234-56.2018.5.03");

// The rows a case stores, by table; the keys already set to the case's row.
using Rows = std::map<QString, std::unique_ptr<TRecord>>;

// What a DAO gave back: the records in the order of the case's tables, and the
// save of them (null for a reader only).
struct Loaded {
    // Keeps the DAO and the returned records alive as long as the raw pointers below are used. A
    // shared_ptr<void> still destroys the object by its real type.
    std::vector<std::shared_ptr<void>> owners;
    // Has one entry for each table of the case, in the same order, because the test compares them
    // by index. A null stands for a record the DAO did not find.
    std::vector<const TRecord*> records;
    std::function<bool()> save;
};

// The test fills one record for each table, lets keys set what links them, stores the rows and
// then calls load. A new case needs these four parts and no code in the test itself.
struct Case {
    const char* dao;
    std::vector<const char*> tables;
    // Runs on filled records, so it overrides the key columns and may copy a value from one row to
    // another to make a join meet.
    std::function<void(Rows&)> keys;
    std::function<Loaded(const Rows&)> load;
};

// Found by GoogleTest because it is in the namespace of Case. Without it a failing parameter would
// be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.dao;
}

// A std::function must be copyable, and a lambda that captured a unique_ptr would not be. Shared
// ownership lets the save function and owners hold the same record.
template <class T>
std::shared_ptr<T> share(std::unique_ptr<T> p)
{
    return std::shared_ptr<T>(std::move(p));
}

// A wrong column name is a fatal failure, but it leaves this helper alone: the remaining columns
// of the record stay unset and the caller goes on.
void set(TRecord& r, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    for (const auto& [column, value] : values)
        ASSERT_TRUE(r.setValue(QString::fromLatin1(column), value)) << column;
}

// TDateTime is not one of QVariant's built-in types, so it has to be wrapped explicitly to stand
// in a list of column values.
QVariant date(TDateTime d)
{
    return QVariant::fromValue(d);
}

// A DAO holding a list lives as long as what it returned.
template <class Dao>
std::shared_ptr<Dao> newDao()
{
    return std::make_shared<Dao>();
}

// Built on the first call and kept for the rest of the run. The cases with a null save cover DAOs
// used here as readers; the others also write back what they loaded.
const std::vector<Case>& cases()
{
    static const std::vector<Case> list{
        {"T1005DAO", {"TABFPLOCA"},
         [](Rows& r) { set(*r["TABFPLOCA"], {{"EMPRE_LOCA", Empresa}, {"CODIG_LOCA", 5}}); },
         [](const Rows&) {
             auto dao = newDao<T1005DAO>();
             auto local = share(dao->ObterLocal(5, Empresa));
             // The save function holds its own references to the DAO and the record, so it can run
             // after load has returned.
             return Loaded{{dao, local}, {local.get()}, [dao, local] { return dao->GravarLocal(*local); }};
         }},
        {"T1010DAO", {"TABFPEVEN"},
         [](Rows& r) { set(*r["TABFPEVEN"], {{"CODIG_EVEN", 350}}); },
         [](const Rows&) {
             auto dao = newDao<T1010DAO>();
             auto even = share(dao->Obter(350));
             return Loaded{{dao, even}, {even.get()}, [dao, even] { return dao->Gravar(*even); }};
         }},
        {"T1010DAO.ObterBasu", {"TABFPBASU"},
         [](Rows& r) { set(*r["TABFPBASU"], {{"CODIG_BASU", 985}}); },
         [](const Rows&) {
             // The DAO is a temporary that is gone after this statement. That works because the
             // record is handed over with its ownership; a list returned by reference would be
             // left dangling.
             auto basu = share(T1010DAO().ObterBasu(985));
             return Loaded{{basu}, {basu.get()}, nullptr};
         }},
        {"T1020DAO", {"TABFPLOCA", "TABFPLOTA"},
         [](Rows& r) {
             set(*r["TABFPLOCA"], {{"EMPRE_LOCA", Empresa}, {"CODIG_LOCA", 6}});
             set(*r["TABFPLOTA"], {{"EMPRE_LOTA", Empresa}, {"CODIG_LOTA", 6}});
         },
         [](const Rows&) {
             auto dao = newDao<T1020DAO>();
             auto local = share(dao->Obter(6, Empresa));
             auto lota = share(dao->ObterLota(6, Empresa));
             // The second save runs only if the first returned true, and one false result is
             // enough to fail the case.
             return Loaded{{dao, local, lota}, {local.get(), lota.get()},
                           [dao, local, lota] { return dao->Gravar(*local) && dao->GravarLota(*lota); }};
         }},
        {"T1030DAO", {"TABFPCARG"},
         [](Rows& r) { set(*r["TABFPCARG"], {{"CODIG_CARG", 30}}); },
         [](const Rows&) {
             auto dao = newDao<T1030DAO>();
             auto carg = share(dao->Obter(30));
             return Loaded{{dao, carg}, {carg.get()}, [dao, carg] { return dao->Gravar(*carg); }};
         }},
        {"T1040DAO", {"TABFPCARG"},
         [](Rows& r) { set(*r["TABFPCARG"], {{"CODIG_CARG", 40}}); },
         [](const Rows&) {
             // Uses the same table as the case before it under another code. The stored row is
             // compared in full, so a save here must also keep the columns this DAO does not
             // handle.
             auto dao = newDao<T1040DAO>();
             auto carg = share(dao->Obter(40));
             return Loaded{{dao, carg}, {carg.get()}, [dao, carg] { return dao->Gravar(*carg); }};
         }},
        {"T1050DAO", {"TABFPJOR1", "TABFPJOR2"},
         [](Rows& r) {
             set(*r["TABFPJOR1"], {{"CODIG_JOR1", 50}});
             set(*r["TABFPJOR2"], {{"CODIG_JOR2", 50}, {"SEQUE_JOR2", 1}});
         },
         [](const Rows&) {
             auto dao = newDao<T1050DAO>();
             auto jor1 = share(dao->ObterJor1(50));
             // The list is taken by reference and stays with the DAO, which is why dao is among
             // the owners although jor2 is not.
             const auto& jor2 = dao->ObterJor2(50);
             EXPECT_EQ(jor2.size(), 1u);
             // An empty list gives a null entry instead of calling front() on it, and the test
             // then reports the table by name. The save asks the DAO for the list again, since the
             // local reference does not outlive load.
             return Loaded{{dao, jor1}, {jor1.get(), jor2.empty() ? nullptr : jor2.front().get()},
                           [dao, jor1] { return dao->Gravar(*jor1, dao->ObterJor2(50)); }};
         }},
        {"T1060DAO", {"TABFPAMB1", "TABFPAMB2"},
         [](Rows& r) {
             set(*r["TABFPAMB1"], {{"EMPRE_AMB1", Empresa}, {"CODIG_AMB1", 60}});
             set(*r["TABFPAMB2"], {{"EMPRE_AMB2", Empresa}, {"CODIG_AMB2", 60}});
         },
         [](const Rows&) {
             auto dao = newDao<T1060DAO>();
             auto amb1 = share(dao->ObterAmb1(60, Empresa));
             const auto& amb2 = dao->ObterAmb2(60, Empresa);
             EXPECT_EQ(amb2.size(), 1u);
             // A reader of a header and its list; without a save function the case ends after the
             // comparison of columns.
             return Loaded{{dao, amb1}, {amb1.get(), amb2.empty() ? nullptr : amb2.front().get()}, nullptr};
         }},
        {"T1070DAO", {"TABFPPROC", "TABFPSUSP", "TABGRMUNI"},
         [](Rows& r) {
             set(*r["TABFPPROC"], {{"EMPRE_PROC", Empresa}, {"NUMER_PROC", Numero}});
             set(*r["TABFPSUSP"], {{"EMPRE_SUSP", Empresa}, {"NPROC_SUSP", Numero}});
             set(*r["TABGRMUNI"], {{"CODIG_MUNI", r["TABFPPROC"]->value("MUNIC_PROC")}});
         },
         [](const Rows&) {
             // The municipality row was stored under the code the filler gave MUNIC_PROC, so the
             // lookup from the process can find it. The nested record belongs to proc and needs no
             // owner of its own.
             auto dao = newDao<T1070DAO>();
             auto proc = share(dao->ObterProcesso(Empresa, Numero));
             const auto& susp = dao->ObterListaSuspensoes(Empresa, Numero);
             EXPECT_EQ(susp.size(), 1u);
             return Loaded{{dao, proc}, {proc.get(), susp.empty() ? nullptr : susp.front().get(), proc->TABGRMUNI.get()},
                           [dao, proc] { return dao->Gravar(*proc, dao->ObterListaSuspensoes(Empresa, Numero)); }};
         }},
        {"T2200DAO", {"TABFPFUNC", "TABFPFUN2", "TABFPFUN3", "TABFPDEPE", "TABFPHORJ", "TABFPLOCA"},
         [](Rows& r) {
             set(*r["TABFPFUNC"], {{"EMPRE_FUNC", Empresa}, {"CODIG_FUNC", Codigo}});
             set(*r["TABFPFUN2"], {{"EMPRE_FUN2", Empresa}, {"CODIG_FUN2", Codigo}});
             set(*r["TABFPFUN3"], {{"EMPRE_FUN3", Empresa}, {"CODIG_FUN3", Codigo}});
             set(*r["TABFPDEPE"], {{"EMPRE_DEPE", Empresa}, {"FUNCI_DEPE", Codigo}});
             set(*r["TABFPHORJ"], {{"CODIG_HORJ", 77}});
             set(*r["TABFPLOCA"], {{"EMPRE_LOCA", Empresa}, {"CODIG_LOCA", 8}, {"S1005_LOCA", QStringLiteral("1")}});
         },
         [](const Rows&) {
             // Covers six tables: the employee with two nested records, a dependant, a schedule
             // row and a work place. The two lists stay in the DAO, while the employee and the
             // work place are owned separately.
             auto dao = newDao<T2200DAO>();
             auto func = share(dao->ObterFuncionario(Codigo, Empresa));
             const auto& depe = dao->ObterListaDependentes(Empresa, Codigo);
             const auto& horj = dao->ObterListaJornadas(77);
             auto local = share(dao->ObterLocalDeTrabalho(Empresa, 8));
             // A missing part is reported here but does not stop load; its null pointer goes into
             // the records and fails there again under its table.
             EXPECT_TRUE(func->TABFPFUN2 && func->TABFPFUN3 && local);
             return Loaded{{dao, func, local},
                           {func.get(), func->TABFPFUN2.get(), func->TABFPFUN3.get(),
                            depe.empty() ? nullptr : depe.front().get(), horj.empty() ? nullptr : horj.front().get(),
                            local.get()},
                           nullptr};
         }},
        {"T2190DAO", {"TABFPFUNC"},
         [](Rows& r) { set(*r["TABFPFUNC"], {{"EMPRE_FUNC", Empresa}, {"CODIG_FUNC", Codigo}}); },
         [](const Rows&) {
             auto func = share(T2190DAO().Obter(Empresa, Codigo));
             return Loaded{{func}, {func.get()}, nullptr};
         }},
        {"T2300DAO", {"TABFPFUNC", "TABFPFUN2", "TABFPFUN3", "TABFPESTG", "TABGRMUNI", "TABFPDEPE"},
         [](Rows& r) {
             set(*r["TABFPFUNC"], {{"EMPRE_FUNC", Empresa}, {"CODIG_FUNC", Codigo}});
             set(*r["TABFPFUN2"], {{"EMPRE_FUN2", Empresa}, {"CODIG_FUN2", Codigo}});
             set(*r["TABFPFUN3"], {{"EMPRE_FUN3", Empresa}, {"CODIG_FUN3", Codigo}});
             set(*r["TABFPESTG"], {{"EMPRE_ESTG", Empresa}, {"FUNCI_ESTG", Codigo}, {"AIMUN_ESTG", r["TABFPESTG"]->value("IEMUN_ESTG")}});
             set(*r["TABGRMUNI"], {{"CODIG_MUNI", r["TABFPESTG"]->value("IEMUN_ESTG")}});
             set(*r["TABFPDEPE"], {{"EMPRE_DEPE", Empresa}, {"FUNCI_DEPE", Codigo}});
         },
         [](const Rows&) {
             // Both municipality codes of TABFPESTG were set to the same value, so one stored
             // TABGRMUNI row answers both lookups.
             auto dao = newDao<T2300DAO>();
             auto func = share(dao->ObterFuncionario(Codigo, Empresa));
             const auto& depe = dao->ObterListaDependentes(Empresa, Codigo);
             EXPECT_TRUE(func->TABFPESTG && func->TABFPESTG->TABGRMUNI_IE && func->TABFPESTG->TABGRMUNI_AI);
             // The case names TABGRMUNI once, so one of the two records goes into the comparison.
             // This check covers the other by requiring the two to be equal.
             EXPECT_EQ(func->TABFPESTG->TABGRMUNI_AI->differingColumns(*func->TABFPESTG->TABGRMUNI_IE), QStringList());
             return Loaded{{dao, func},
                           {func.get(), func->TABFPFUN2.get(), func->TABFPFUN3.get(), func->TABFPESTG.get(),
                            func->TABFPESTG->TABGRMUNI_IE.get(), depe.empty() ? nullptr : depe.front().get()},
                           nullptr};
         }},
        {"T2100DAO", {"TABFPFUNC", "TABFPFUN2", "TABFPFUN3", "TABFPESTG", "TABFPDEPE"},
         [](Rows& r) {
             set(*r["TABFPFUNC"], {{"EMPRE_FUNC", Empresa}, {"CODIG_FUNC", Codigo}});
             set(*r["TABFPFUN2"], {{"EMPRE_FUN2", Empresa}, {"CODIG_FUN2", Codigo}});
             set(*r["TABFPFUN3"], {{"EMPRE_FUN3", Empresa}, {"CODIG_FUN3", Codigo}});
             set(*r["TABFPESTG"], {{"EMPRE_ESTG", Empresa}, {"FUNCI_ESTG", Codigo}});
             set(*r["TABFPDEPE"], {{"EMPRE_DEPE", Empresa}, {"FUNCI_DEPE", Codigo}, {"ITEMD_DEPE", 2}});
         },
         [](const Rows&) {
             auto dao = newDao<T2100DAO>();
             // Asked by worker code alone, unlike the dependant below; the company is the one
             // SetUp puts in IntEmpresaAtual.
             auto func = share(dao->ObterFunc(Codigo));
             auto depe = share(dao->ObterDepe(Empresa, Codigo, 2));
             EXPECT_TRUE(func->TABFPESTG);
             return Loaded{{dao, func, depe},
                           {func.get(), func->TABFPFUN2.get(), func->TABFPFUN3.get(), func->TABFPESTG.get(), depe.get()},
                           [dao, func, depe] { return dao->GravarFunc(*func) && dao->GravarDepe(*depe); }};
         }},
        {"T2210DAO", {"TABFPCAT1", "TABFPCAT2", "TABFPCAT3"},
         [](Rows& r) {
             set(*r["TABFPCAT1"], {{"EMPRE_CAT1", Empresa}, {"FUNCI_CAT1", Codigo}, {"DATAC_CAT1", date(Data)}});
             set(*r["TABFPCAT2"], {{"EMPRE_CAT2", Empresa}, {"FUNCI_CAT2", Codigo}, {"DATAC_CAT2", date(Data)}});
             set(*r["TABFPCAT3"], {{"EMPRE_CAT3", Empresa}, {"FUNCI_CAT3", Codigo}, {"DATAC_CAT3", date(Data)}});
         },
         [](const Rows&) {
             // All three tables are found by company, worker and date, so the same date constant
             // has to be in each row.
             auto dao = newDao<T2210DAO>();
             auto cat1 = share(dao->Obter(Empresa, Codigo, Data));
             const auto& cat2 = dao->ObterListaCat2(Empresa, Codigo, Data);
             const auto& cat3 = dao->ObterListaCat3(Empresa, Codigo, Data);
             return Loaded{{dao, cat1},
                           {cat1.get(), cat2.empty() ? nullptr : cat2.front().get(),
                            cat3.empty() ? nullptr : cat3.front().get()},
                           nullptr};
         }},
        {"T2230DAO", {"TABFPAFAS", "TABFPATAF"},
         [](Rows& r) {
             set(*r["TABFPAFAS"], {{"EMPRE_AFAS", Empresa}, {"FUNCI_AFAS", Codigo}, {"DTINI_AFAS", date(Data)}});
             set(*r["TABFPATAF"], {{"EMPRE_ATAF", Empresa}, {"FUNCI_ATAF", Codigo}, {"DTINI_ATAF", date(Data)}});
         },
         [](const Rows&) {
             auto dao = newDao<T2230DAO>();
             // These calls take date, worker and company, the reverse of the order in the case
             // before. Worker and company are both integers, so swapping them would compile and
             // simply find nothing.
             auto afas = share(dao->ObterAfas(Data, Codigo, Empresa));
             const auto& ataf = dao->ObterAtaf(Data, Codigo, Empresa);
             return Loaded{{dao, afas}, {afas.get(), ataf.empty() ? nullptr : ataf.front().get()},
                           [dao, afas] { return dao->Gravar(*afas, dao->ObterAtaf(Data, Codigo, Empresa)); }};
         }},
        {"T2250DAO", {"TABFPAVIS"},
         [](Rows& r) { set(*r["TABFPAVIS"], {{"EMPRE_AVIS", Empresa}, {"FUNCI_AVIS", Codigo}, {"DATAA_AVIS", date(Data)}}); },
         [](const Rows&) {
             auto dao = newDao<T2250DAO>();
             auto avis = share(dao->Obter(Empresa, Codigo, Data));
             return Loaded{{dao, avis}, {avis.get()}, [dao, avis] { return dao->Gravar(*avis); }};
         }},
        {"T2299DAO", {"TABFPRESC"},
         [](Rows& r) {
             set(*r["TABFPRESC"], {{"EMPRE_RESC", Empresa}, {"FUNCI_RESC", Codigo}, {"COMPE_RESC", QStringLiteral("201808")},
                                   {"TIPOR_RESC", 0}});
         },
         [](const Rows&) {
             auto dao = newDao<T2299DAO>();
             // Period and type are part of the key and must repeat the values written by keys,
             // "201808" and 0.
             auto resc = share(dao->Obter(Empresa, Codigo, QStringLiteral("201808"), 0));
             return Loaded{{dao, resc}, {resc.get()}, [dao, resc] { return dao->Gravar(*resc); }};
         }},
    };
    return list;
}

// Each case gets its own fixture, and so its own database content, recorded messages and fillers.
// Cases can therefore use the same company, worker and tables without meeting each other's rows.
class DaoRoundTrip : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        pLimparContextoLogin();
        // Set after the login context is cleared, so the DAOs run with the company under which the
        // rows are stored.
        IntEmpresaAtual = Empresa;
    }

    // Every stored column of the case's rows, by table and key.
    QStringList snapshot(const Rows& rows)
    {
        pdb.refresh();
        QStringList values;
        // The map goes through the tables in name order, so two snapshots of the same rows list
        // their values in the same order.
        for (const auto& [table, record] : rows) {
            QStringList where;
            // The row is found by its key columns, each with a parameter of the same name. The
            // values come from the stored record, not from what the DAO read, so a changed key
            // would show as a missing row.
            for (const QString& k : record->meta().keyColumns)
                where << payroll::quoted(k) + QStringLiteral(" = :") + k;
            db::Query q(pdb.database(), &pdb.transaction(),
                        QStringLiteral("Select * From %1 Where %2").arg(payroll::quoted(table), where.join(" And ")));
            for (const QString& k : record->meta().keyColumns)
                payroll::bindColumn(q, k, *record, {k});
            q.open();
            // Finds a save that removed the row or added a second one under the key.
            EXPECT_EQ(q.recordCount(), 1) << table.toStdString();
            for (int i = 0; i < q.fieldCount(); ++i) {
                const db::Field f = q.field(i);
                // Values are compared as the hex of their bytes, so a change that looks the same
                // when formatted still shows. A null has its own text and differs from an empty
                // value. The columns come from the query, so those outside the record are
                // included.
                values << table + QLatin1Char('.') + f.name() + QLatin1Char('=') +
                              (f.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(f.asBytes().toHex()));
            }
        }
        return values;
    }

    plat::ScopedRecordingMessages messages;
    payrolltest::PayrollDatabase pdb{testsupport::TestDatabase::Content::SchemaAndDemo};
    // Declared after the database, so the fillers are destroyed before the connection they were
    // given. They stay alive for the whole test.
    std::list<payrolltest::RecordFiller> fillers;
};

// The row goes through three states: filled in memory and stored, read by the DAO, and saved
// again. The first comparison is between records, the second between snapshots of the database,
// which also sees columns the record does not have.
TEST_P(DaoRoundTrip, ReadsItsColumnsAsStoredAndASaveOfWhatItReadChangesNothingStored)
{
    const Case& c = GetParam();
    Rows rows;
    int seed = 0;
    for (const char* table : c.tables) {
        const payroll::RecordMeta* meta = nullptr;
        // Keeps the first description whose table matches; the assertion below turns a misspelled
        // table name into a clear failure.
        for (const payroll::RecordMeta* m : payroll::allRecordMetas())
            meta = meta ? meta : (m->table() == QLatin1String(table) ? m : nullptr);
        ASSERT_NE(meta, nullptr) << table;
        auto record = meta->create();
        fillers.emplace_back(pdb.database(), pdb.transaction(), meta->table());
        // The seed is raised before each use, giving 40, 80, 120 and so on. Tables of one case
        // start from different seeds, which helps to show a value taken from the wrong table.
        fillers.back().fill(*record, seed += 40);
        rows[QString::fromLatin1(table)] = std::move(record);
    }
    // Must come after the filling, which would overwrite the keys, and before the inserts. All
    // records have to exist by now, because a keys function looks them up by table name and uses
    // them at once.
    c.keys(rows);
    for (const auto& [table, record] : rows) {
        // Streams are no DAO's business: stored, never read.
        const auto columns = payroll::allColumns(record->meta());
        db::Query insert(pdb.database(), &pdb.transaction(), payroll::sqlInsert(record->meta(), columns));
        payroll::bindColumns(insert, *record, columns);
        insert.exec();
    }
    // Placed before the first snapshot so that this value is part of it. A save that rewrote the
    // row without knowing this column would change the second snapshot.
    pdb.exec(QStringLiteral("Update TABFPFUN3 Set LOTAC_FUN3 = 12 Where EMPRE_FUN3 = %1").arg(Empresa));  // outside the record
    const QStringList before = snapshot(rows);

    Loaded loaded = c.load(rows);
    // The loop below uses one index for both lists, so a case with a record too few must stop
    // here.
    ASSERT_EQ(loaded.records.size(), c.tables.size());
    for (size_t i = 0; i < c.tables.size(); ++i) {
        SCOPED_TRACE(c.tables[i]);
        ASSERT_NE(loaded.records[i], nullptr);
        // Compares what the DAO read with the record that was stored, both in memory, and gives
        // the names of the columns that differ.
        QStringList differing = loaded.records[i]->differingColumns(*rows.at(QString::fromLatin1(c.tables[i])));
        for (const payroll::ColumnInfo& col : loaded.records[i]->meta().columns) {
            if (col.kind == payroll::ColumnKind::Stream)
                differing.removeAll(col.columnName());
        }
        // A reader reads the columns it uses: a column it does not read stays
        // as a new record holds it; every column it reads comes back as stored.
        const auto fresh = loaded.records[i]->meta().create();
        // A differing column is tolerated only if it still has the value of a new record. If 57
        // was stored and a new record holds 0, reading 0 counts as not read, while reading 75 is
        // an error.
        QStringList misread;
        for (const QString& column : differing) {
            if (loaded.records[i]->value(column) != fresh->value(column))
                misread << column;
        }
        EXPECT_EQ(misread, QStringList());
        // A record returned untouched would have no misread column, so the number of differing
        // columns is bounded as well.
        EXPECT_LT(differing.size(), loaded.records[i]->meta().columns.size()) << "the reader read no column";
    }
    // The records are saved exactly as read, with no edit in between, so the expected effect on
    // the stored rows is none. Success must also be silent: a message fails the case even if the
    // save returns true.
    if (loaded.save) {
        EXPECT_TRUE(loaded.save());
        EXPECT_EQ(messages->texts(), QStringList());
        EXPECT_EQ(snapshot(rows), before);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDao, DaoRoundTrip, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may contain letters, digits and underscores, so
                             // T1010DAO.ObterBasu becomes T1010DAO_ObterBasu. The result must be
                             // unique among the cases, which is why a second case for a DAO adds
                             // its method name.
                             QString name = QString::fromLatin1(info.param.dao);
                             name.replace(QLatin1Char('.'), QLatin1Char('_'));
                             return name.toStdString();
                         });

}  // namespace
