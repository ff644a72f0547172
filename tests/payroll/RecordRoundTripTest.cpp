// Every record class against the stand-in database: each column exists, has a
// type that keeps the class's values, and reads back as it was written.
#include <gtest/gtest.h>

#include "PayrollDatabase.h"
#include "RecordFiller.h"
#include "payroll/records/RecordIO.h"
#include "payroll/records/Records.h"
#include "support/QtPrint.h"

namespace {

using payroll::ColumnKind;
using payroll::RecordMeta;

// Takes each record class through a write and a read of its table and compares the two records
// column by column. A RecordFiller made from the table's catalogue supplies values and stream
// buffers, insert writes the chosen columns and commits, and readBack selects the row into a new
// record. The select has no key, so a test must insert exactly one row into its table. The filler
// has to outlive the records it served, because it owns their stream buffers.
class RecordRoundTrip : public ::testing::TestWithParam<const RecordMeta*> {
protected:
    payrolltest::PayrollDatabase pdb;

    std::unique_ptr<TRecord> readBack(const RecordMeta& meta, payrolltest::RecordFiller& filler)
    {
        db::Query select(pdb.database(), &pdb.transaction(), payroll::sqlSelect(meta));
        select.open();
        // EXPECT, not ASSERT: a fatal assertion returns without a value, so it does not compile in
        // a function that returns one.
        EXPECT_EQ(select.recordCount(), 1);
        auto record = meta.create();
        // Must precede fillRecord, which needs somewhere to put the bytes of a stream column.
        filler.attachEmptyStreams(*record);
        // Without a row the record stays as created, and the caller's comparison reports the
        // difference.
        if (!select.isEmpty()) {
            EXPECT_EQ(payroll::fillRecord(*record, select), int(meta.columns.size()));
        }
        return record;
    }

    void insert(const RecordMeta& meta, const TRecord& record, const QList<payroll::ColumnWrite>& columns)
    {
        db::Query insert(pdb.database(), &pdb.transaction(), payroll::sqlInsert(meta, columns));
        payroll::bindColumns(insert, record, columns);
        insert.exec();
        pdb.transaction().commit();
    }
};

TEST_P(RecordRoundTrip, EveryColumnReadsBackAsWritten)
{
    const RecordMeta& meta = *GetParam();
    payrolltest::RecordFiller filler(pdb.database(), pdb.transaction(), meta.table());

    // Column kinds against the catalogue.
    for (const payroll::ColumnInfo& c : meta.columns) {
        // A missing column ends the test for this class here, since the switch below dereferences
        // f.
        const db::FieldInfo* f = filler.field(c.columnName());
        ASSERT_NE(f, nullptr) << meta.tableName << " has no column " << c.name;
        // 0 stands for a column without a defined width; both width checks below then pass over
        // it.
        const int defined = payrolltest::definedWidths().value(c.columnName(), 0);
        switch (c.kind) {
        case ColumnKind::Text:
        case ColumnKind::RawText:
            EXPECT_TRUE(f->isText()) << c.name;
            if (defined > 0) {
                EXPECT_GE(f->size, defined) << c.name << " narrower than its definition";
            }
            break;
        case ColumnKind::Decimal:
            EXPECT_GE(f->scale, 2) << c.name;
            // size counts bytes of storage here, not digits. A four-byte integer ends at
            // 2147483647, so it cannot hold every ten-digit number.
            if (defined >= 10) {
                EXPECT_GE(f->size, 8) << c.name << " cannot hold " << defined << " digits";
            }
            break;
        case ColumnKind::Currency:
            EXPECT_GE(f->scale, 4) << c.name << " loses the fourth decimal";
            break;
        case ColumnKind::Date:
            EXPECT_TRUE(f->type == db::FieldType::Date || f->type == db::FieldType::Timestamp) << c.name;
            break;
        case ColumnKind::Stream:
            EXPECT_EQ(f->type, db::FieldType::Blob) << c.name;
            break;
        // The remaining kinds get no catalogue check; the round trip below is what tests them.
        default:
            break;
        }
    }

    auto written = meta.create();
    filler.fill(*written);
    insert(meta, *written, payroll::allColumns(meta));

    auto read = readBack(meta, filler);
    const QStringList differing = written->differingColumns(*read);
    QStringList detail;
    for (const QString& column : differing)
        detail << written->describe(column) + QStringLiteral(" read back as ") + read->describe(column);
    EXPECT_TRUE(differing.isEmpty()) << meta.className << ": " << detail.join("; ").toStdString();
}

TEST_P(RecordRoundTrip, ARowOfNullsReadsAsAnEmptyRecord)
{
    const RecordMeta& meta = *GetParam();
    payrolltest::RecordFiller filler(pdb.database(), pdb.transaction(), meta.table());

    // Only the key is stored (the first column for a table without a key).
    auto keyOnly = meta.create();
    // Every column gets a value but only the keys are inserted, so a non-key value found later
    // cannot come from this row.
    filler.fill(*keyOnly, 7);
    QList<payroll::ColumnWrite> keys = payroll::keyColumns(meta);
    if (keys.isEmpty())
        keys << payroll::ColumnWrite(meta.columns.front().columnName());
    insert(meta, *keyOnly, keys);

    auto read = readBack(meta, filler);
    auto expected = meta.create();
    // Both sides need buffers, so that stream columns compare as empty against empty.
    filler.attachEmptyStreams(*expected);
    for (const payroll::ColumnWrite& k : keys)
        expected->setValue(k.column, keyOnly->value(k.column));
    EXPECT_EQ(read->differingColumns(*expected), QStringList()) << meta.className;

    // An amount read as NULL is written as NULL again, so that a record saved
    // as read leaves it empty; a value set by name (zero included) or into the
    // member is written as it stands, and a record never read writes zero.
    for (const payroll::ColumnInfo& c : meta.columns) {
        if (c.kind != ColumnKind::Decimal && c.kind != ColumnKind::Currency)
            continue;
        SCOPED_TRACE(c.name);
        const payroll::ColumnWrite coluna(c.columnName());
        EXPECT_TRUE(read->amountEmpty(c.columnName()));
        EXPECT_FALSE(payroll::writtenValue(*read, coluna).isValid());
        EXPECT_TRUE(payroll::writtenValue(*expected, coluna).isValid());
        auto copia = meta.create();
        filler.attachEmptyStreams(*copia);
        // An invalid QVariant set by name marks the amount empty, just as reading NULL does; the
        // explicit zero below removes the mark.
        ASSERT_TRUE(copia->setValue(c.columnName(), QVariant()));
        EXPECT_FALSE(payroll::writtenValue(*copia, coluna).isValid());
        ASSERT_TRUE(copia->setValue(c.columnName(), QVariant::fromValue(Currency())));
        EXPECT_EQ(payroll::writtenValue(*copia, coluna).value<Currency>(), Currency());
        // The amount is made empty again, then 3 goes straight into the member, past setValue.
        // writtenValue must therefore notice the change from the member itself. The cast is valid
        // because only Decimal and Currency columns get this far.
        ASSERT_TRUE(read->setValue(c.columnName(), QVariant()));
        *static_cast<Currency*>(c.address(*read)) = Currency::fromInt(3);
        EXPECT_EQ(payroll::writtenValue(*read, coluna).value<Currency>(), Currency::fromInt(3));
    }
}

// Becomes the last part of the test's name, so class names must be unique and hold only letters,
// digits and underscores.
std::string className(const ::testing::TestParamInfo<const RecordMeta*>& info)
{
    return info.param->className;
}

INSTANTIATE_TEST_SUITE_P(AllRecordClasses, RecordRoundTrip, ::testing::ValuesIn(payroll::allRecordMetas()),
                         className);

}  // namespace
