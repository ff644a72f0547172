#pragma once
// Reading payroll rows into records by their key, through the record classes'
// column metadata: the columns the reader names (FillOptions::only) are
// selected, or every column the class carries when it names none; every key
// value is a bound parameter. A reader that names its columns is not stopped by
// a column it does not use (an old column holding text where the record keeps
// a number); a save after such a load writes only columns the reader read.
//
//   auto carg = payroll::readRecord<TTabFpCarg>(dao, {{"CODIG_CARG", 12}});
//   payroll::readList(dao, m_lista, {{"CODIG_JOR2", 3}}, FillOptions().nullAsMinusOne({"TEMPO_JOR2"}));
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "foundation/data/CustomDAO.h"
#include "payroll/records/RecordIO.h"
#include "platform/db/Query.h"

namespace payroll {

// A key column and its value (int, QString or TDateTime).
struct KeyValue {
    QString column;
    QVariant value;
    KeyValue(const char* c, int v) : column(QString::fromLatin1(c)), value(v) {}
    KeyValue(const char* c, const QString& v) : column(QString::fromLatin1(c)), value(v) {}
    KeyValue(const char* c, TDateTime v) : column(QString::fromLatin1(c)), value(QVariant::fromValue(v)) {}
};

// Opens "Select <columns> From T Where K1 = :K1 And ..." (rows in the
// database's order); no columns: every column of the class.
std::unique_ptr<db::Query> openByKeys(const TCustomDAO& dao, const RecordMeta& meta, const QList<KeyValue>& keys,
                                      const QStringList& columns = {});

// Sets the columns that read NULL as -1 to -1 (the answer for a missing row).
void setMinusOne(TRecord& record, const FillOptions& options);

// A new record of the first matching row; a missing row gives an empty one
// (with -1 in the columns the options read NULL as -1).
template <class R>
std::unique_ptr<R> readRecord(const TCustomDAO& dao, const QList<KeyValue>& keys, const FillOptions& options = {})
{
    auto query = openByKeys(dao, R::staticMeta(), keys, options.columns);
    auto record = std::make_unique<R>();
    if (query->isEmpty())
        setMinusOne(*record, options);
    else
        fillRecord(*record, *query, options);
    return record;
}

// A new record of the first matching row, or null when no row matches.
template <class R>
std::unique_ptr<R> findRecord(const TCustomDAO& dao, const QList<KeyValue>& keys, const FillOptions& options = {})
{
    auto query = openByKeys(dao, R::staticMeta(), keys, options.columns);
    if (query->isEmpty())
        return nullptr;
    auto record = std::make_unique<R>();
    fillRecord(*record, *query, options);
    return record;
}

// Empties the list (before the query runs, so that it stays empty when the
// query fails), then appends one record per row in the database's order.
template <class R>
TObjectList<R>& readList(const TCustomDAO& dao, TObjectList<R>& list, const QList<KeyValue>& keys,
                         const FillOptions& options = {})
{
    list.clear();
    auto query = openByKeys(dao, R::staticMeta(), keys, options.columns);
    for (query->first(); !query->eof(); query->next()) {
        auto record = std::make_unique<R>();
        fillRecord(*record, *query, options);
        list.push_back(std::move(record));
    }
    return list;
}

}  // namespace payroll
