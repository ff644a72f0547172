#pragma once
// The one writer of the payroll data-access objects. A write is a list of
// steps given as data (table, key columns and where their values come from,
// columns with their NULL rules, warning); the writer walks them:
//
//   1. every value is checked against its column in the database catalogue; a
//      value that does not fit (a text longer than the column, a number beyond
//      what the column stores) is refused with a message naming the column, before
//      anything is written;
//   2. the steps run in order in the DAO's transaction, which is committed once
//      at the end: either every step is stored or none is;
//   3. when a statement or the commit fails, or an update finds no row, the
//      warning of the failing step is shown, the transaction is rolled back and
//      the answer is false.
//
//   const payroll::WriteStep Cargo{payroll::StepKind::Update, &TTabFpCarg::staticMeta(),
//                                  {{"CODIG_CARG", "CODIG_CARG"}}, {{"DESCR_CARG"}, {"DTLEI_CARG"}}};
//   return payroll::gravar(*this, {{Cargo, Obj}});
#include <QList>
#include <QString>
#include <ranges>
#include <vector>

#include "foundation/data/CustomDAO.h"
#include "payroll/dao/DaoSupport.h"
#include "payroll/records/RecordIO.h"

namespace payroll {

// A key column of the step's table and the column of the key record it takes its value from.
struct KeyFrom {
    QString column;
    QString from;
    KeyFrom(const char* c, const char* f) : column(QString::fromLatin1(c)), from(QString::fromLatin1(f)) {}
};

enum class StepKind {
    Update,           // the row of the keys gets the columns; finding no row is a failure
    InsertIfMissing,  // a row holding only the keys is inserted when the table has none
    ReplaceDetails,   // the rows of the keys are deleted, then one row per item is inserted
                      // (the keys from the key record, the columns from the item)
    UpdateOrInsert,   // the row of the keys gets the columns, and is inserted with them when missing
};

struct WriteStep {
    StepKind kind;
    const RecordMeta* meta;
    // Update, InsertIfMissing, ReplaceDetails: the row's keys; UpdateOrInsert:
    // the table's whole key.
    QList<KeyFrom> keys;
    QList<ColumnWrite> columns;
    QString warning = msgNaoFoiPossivelAlterar();
};

// A step with the records it writes.
struct WriteTask {
    const WriteStep& step;
    const TRecord& keys;                // the record the key values come from
    const TRecord* record = nullptr;    // Update, UpdateOrInsert: where the columns come from (null: the key record)
    std::vector<const TRecord*> items;  // ReplaceDetails: the detail rows, in order

    WriteTask(const WriteStep& s, const TRecord& k, const TRecord* r = nullptr) : step(s), keys(k), record(r) {}
    template <std::ranges::range List>
    WriteTask(const WriteStep& s, const TRecord& k, const List& list) : step(s), keys(k)
    {
        for (const auto& item : list)
            items.push_back(&*item);
    }
};

// Runs the tasks as told above; true when everything was stored.
bool gravar(const TCustomDAO& dao, const std::vector<WriteTask>& tasks);

// Steps 1 and 2 alone, for a caller that holds a larger unit of work: the
// tasks run in the DAO's transaction, which is neither committed nor rolled
// back; a value that does not fit or a failing statement raises
// (std::invalid_argument with the refusal's message, or the database's error).
void executar(const TCustomDAO& dao, const std::vector<WriteTask>& tasks);

// The messages refusing a value that does not fit its column (empty when it
// fits): a text longer than the column's characters, a scaled number beyond
// what the column stores (maxScaled: the largest value with `scale` decimals).
QString msgTextoNaoCabe(const QString& column, const QVariant& value, int length);
QString msgValorNaoCabe(const QString& column, const QVariant& value, std::int64_t maxScaled, int scale);

}  // namespace payroll
