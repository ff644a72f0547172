#pragma once
// Fills every column of a record with a value that the stand-in database must
// keep as it is: texts as long as the column (or the width the record's
// definition gives), numbers beyond the smaller storage types, amounts with all
// their decimals, dates, a 64-bit number beyond 32 bits, a character, bytes.
#include <QBuffer>
#include <QHash>
#include <QString>
#include <list>

#include "payroll/records/RecordBase.h"
#include "platform/db/Query.h"

namespace payrolltest {

// Widths the record definitions give (texts: characters; decimals: precision).
const QHash<QString, int>& definedWidths();

class RecordFiller {
public:
    // table: the table whose catalogue gives the columns' types and lengths.
    RecordFiller(db::Database& database, db::Transaction& transaction, const QString& table);

    // Fills every column; seed makes values of different records differ.
    void fill(TRecord& record, int seed = 0);
    // Gives each stream column a buffer of its own (owned by the filler) to read into.
    void attachEmptyStreams(TRecord& record);

    const db::FieldInfo* field(const QString& column) const;

private:
    std::vector<db::FieldInfo> m_fields;
    std::list<QBuffer> m_buffers;  // stable addresses
};

}  // namespace payrolltest
