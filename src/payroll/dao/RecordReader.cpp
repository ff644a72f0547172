/*
 * Turns a list of key values into an opened select, with one bound condition per key joined by
 * And, and gives a record that stands in for a missing row its -1 values.
 */
#include "RecordReader.h"

namespace payroll {

std::unique_ptr<db::Query> openByKeys(const TCustomDAO& dao, const RecordMeta& meta, const QList<KeyValue>& keys,
                                      const QStringList& columns)
{
    QStringList conditions;
    for (const KeyValue& k : keys) {
        const ColumnInfo* c = meta.column(k.column);
        if (!c)
            throw std::invalid_argument(QStringLiteral("%1 has no column %2")
                                            .arg(QLatin1String(meta.className), k.column)
                                            .toStdString());
        conditions << quoted(c->columnName()) + QStringLiteral(" = :") + c->columnName();
    }
    QString sql = columns.isEmpty()
                      ? QStringLiteral("Select ") + sqlColumnList(meta) + QStringLiteral(" From ") + quoted(meta.table())
                      : sqlSelect(meta, columns);
    // Without keys there is no Where, so every row of the table is selected.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "));
    auto query = dao.CriarQuery(sql);
    // The loop above has already refused unknown columns, so each lookup here finds one; the
    // parameter takes the metadata's name, as in the conditions.
    for (const KeyValue& k : keys)
        bindValue(query->param(meta.column(k.column)->columnName()), k.value);
    query->open();
    return query;
}

void setMinusOne(TRecord& record, const FillOptions& options)
{
    for (const QString& name : options.minusOneWhenNull)
        record.setValue(name, -1);
}

}  // namespace payroll
