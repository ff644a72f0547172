#pragma once
// Reading records from query rows and writing them with statements, through
// the record classes' column metadata. Column and table names in the
// statements come only from that metadata (fixed lists) and are quoted;
// every value is bound as a parameter named after its column (":RAZAO_EMPR").
//
// Reading (NULL rules of the payroll records):
//   text -> "", date -> 0, decimal/currency -> 0, 64-bit -> 0, character -> empty,
//   integer -> 0, or -1 for the columns a reader declares nullable.
//
//   payroll::fillRecord(rec, *query);                                  // every column the row has
//   payroll::fillRecord(rec, *query, payroll::FillOptions().nullAsMinusOne({"CONST_EMP2"}));
//
// Writing:
//   const QList<payroll::ColumnWrite> cols{{"RAZAO_EMPR"}, {"NOCGC_EMPR", WriteRule::DigitsOrNull}};
//   auto q = dao.CriarQuery(payroll::sqlUpdate(TTabGrEmpr::staticMeta(), cols, {"CODIG_EMPR"}));
//   payroll::bindColumns(*q, rec, cols);
//   payroll::bindColumns(*q, rec, {{"CODIG_EMPR"}});
#include <QList>
#include <QString>
#include <QStringList>

#include "payroll/records/RecordBase.h"

namespace db {
class Query;
class ParamRef;
}

namespace payroll {

struct FillOptions {
    // Columns to read; empty: every column of the record that the row has.
    // A named column missing from the row is an error (std::invalid_argument).
    QStringList columns;
    // Integer columns whose NULL reads as -1.
    QStringList minusOneWhenNull;
    // Suffix of the row's field names ("_IE" reads CDRAI_MUNI from CDRAI_MUNI_IE).
    QString fieldSuffix;

    FillOptions& only(const QStringList& names) { columns = names; return *this; }
    FillOptions& nullAsMinusOne(const QStringList& names) { minusOneWhenNull = names; return *this; }
    FillOptions& suffix(const QString& s) { fieldSuffix = s; return *this; }
};

// Fills the record from the query's current row; returns the number of columns read.
int fillRecord(TRecord& record, const db::Query& query, const FillOptions& options = {});

// How a column's value is written.
enum class WriteRule {
    AsHeld,          // the value as held; a date of -1 (and only -1) is written as NULL
    NullIfEmpty,     // text: NULL when empty
    NullIfBlank,     // text: NULL when empty after trimming
    DigitsOrNull,    // text: only its digits; NULL when no digit is left
    NullIfNegative,  // integer: NULL when below 0
    NullIfBelowOne,  // integer: NULL when below 1
    DateAlways,      // date: written as a date whatever it holds (-1 too)
    NullIfNoDate,    // date: NULL at -1 or below
    Protected,       // text: NULL when blank, else its protected form (plat::SecretBox)
};

struct ColumnWrite {
    QString column;
    WriteRule rule = WriteRule::AsHeld;
    ColumnWrite(const QString& c, WriteRule r = WriteRule::AsHeld) : column(c), rule(r) {}  // NOLINT
    ColumnWrite(const char* c, WriteRule r = WriteRule::AsHeld) : column(QString::fromLatin1(c)), rule(r) {}  // NOLINT
};

// Every column of the record class, written as held.
QList<ColumnWrite> allColumns(const RecordMeta& meta);
// The key columns of the record class, written as held.
QList<ColumnWrite> keyColumns(const RecordMeta& meta);

// Statement texts. Every name must be a column of the class (std::invalid_argument otherwise).
//   Update "T" Set "A" = :A, ... Where "K" = :K And ...
QString sqlUpdate(const RecordMeta& meta, const QList<ColumnWrite>& set, const QStringList& where);
//   Insert Into "T" ("A", ...) Values (:A, ...)
QString sqlInsert(const RecordMeta& meta, const QList<ColumnWrite>& columns);
//   Update Or Insert Into "T" ("A", ...) Values (:A, ...) Matching ("K", ...)
QString sqlUpdateOrInsert(const RecordMeta& meta, const QList<ColumnWrite>& columns, const QStringList& matching);
//   Select "A", ... From "T"  (every column of the class when columns is empty)
QString sqlSelect(const RecordMeta& meta, const QStringList& columns = {});

// Every column of the class except streams, for a select list: "A"."X", ... or
// with an alias A. and a suffix: A."X" As "X_S" (a field name the row then carries).
QString sqlColumnList(const RecordMeta& meta, const QString& alias = QString(), const QString& suffix = QString());
// The same for the named columns only (std::invalid_argument for a name the class lacks).
QString sqlColumnList(const RecordMeta& meta, const QStringList& columns, const QString& alias,
                      const QString& suffix = QString());

// The value a column is written with under its rule: QString, int, TDateTime,
// Currency, qint64 or QByteArray; an invalid QVariant for NULL.
QVariant writtenValue(const TRecord& record, const ColumnWrite& column);
// Binds a value of those kinds (an invalid QVariant: NULL).
void bindValue(db::ParamRef parameter, const QVariant& value);

// Binds each column's parameter (named like the column) from the record by its rule.
void bindColumns(db::Query& query, const TRecord& record, const QList<ColumnWrite>& columns);
// Binds one column's value to a parameter of another name.
void bindColumn(db::Query& query, const QString& parameter, const TRecord& record, const ColumnWrite& column);

// An identifier in double quotes (the names come from the record metadata).
QString quoted(const QString& identifier);

}  // namespace payroll
