#pragma once
// The current row of an analysis query, read by column name. The column
// positions are looked up once per query, so the checks walk large tables
// without searching the field list for every value.
#include <QDate>
#include <QHash>
#include <QString>

#include "platform/TDateTime.h"

namespace db {
class Query;
}

class TLinhaAnalise {
public:
    // hoje: the day the ages are counted to.
    TLinhaAnalise(const db::Query& query, QDate hoje);

    bool existe(const QString& coluna) const;
    bool nulo(const QString& coluna) const;
    // Text trimmed (null reads as empty); numbers and dates in their text form.
    QString texto(const QString& coluna) const;
    // Whole number (null reads as 0).
    int inteiro(const QString& coluna) const;
    // The exact value is zero (null too); decimals count: 0.5 is not zero.
    bool zero(const QString& coluna) const;
    TDateTime data(const QString& coluna) const;
    QDate hoje() const { return FHoje; }

private:
    int indice(const QString& coluna) const;

    const db::Query& FQuery;
    QDate FHoje;
    mutable QHash<QString, int> FIndices;
};
