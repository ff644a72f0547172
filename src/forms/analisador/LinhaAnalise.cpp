/*
 * Reads the current row of a query by column name and turns nulls into empty or zero values for
 * the checks. Each reader goes through indice(), which fills a cache of positions shared with
 * existe(). The query is held by reference, so it must outlive this object, and its column list
 * must not change while cached positions are in use.
 */
#include "forms/analisador/LinhaAnalise.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

TLinhaAnalise::TLinhaAnalise(const db::Query& query, QDate hoje) : FQuery(query), FHoje(hoje) {}

int TLinhaAnalise::indice(const QString& coluna) const
{
    auto it = FIndices.constFind(coluna);
    if (it == FIndices.constEnd())
        it = FIndices.insert(coluna, FQuery.fieldIndex(coluna));
    // A missing column is cached as a negative position too, so every later read of it throws
    // again; a caller unsure of a column asks existe() first.
    if (*it < 0)
        throw db::Error(QStringLiteral("A consulta do analisador não lê a coluna %1.").arg(coluna));
    return *it;
}

bool TLinhaAnalise::existe(const QString& coluna) const
{
    auto it = FIndices.constFind(coluna);
    if (it == FIndices.constEnd())
        it = FIndices.insert(coluna, FQuery.fieldIndex(coluna));
    return *it >= 0;
}

bool TLinhaAnalise::nulo(const QString& coluna) const
{
    return FQuery.field(indice(coluna)).isNull();
}

QString TLinhaAnalise::texto(const QString& coluna) const
{
    const db::Field f = FQuery.field(indice(coluna));
    return f.isNull() ? QString() : f.asString().trimmed();
}

int TLinhaAnalise::inteiro(const QString& coluna) const
{
    const db::Field f = FQuery.field(indice(coluna));
    if (f.isNull())
        return 0;
    // Text such as " 12 " gives 12, while "A1" or blank text gives 0 instead of an error.
    if (f.info().isText()) {
        bool ok = false;
        const int v = f.asString().trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    return f.asInteger();
}

bool TLinhaAnalise::zero(const QString& coluna) const
{
    const db::Field f = FQuery.field(indice(coluna));
    if (f.isNull())
        return true;
    if (f.info().isText())
        return inteiro(coluna) == 0;
    return f.scaledValue() == 0;
}

TDateTime TLinhaAnalise::data(const QString& coluna) const
{
    const db::Field f = FQuery.field(indice(coluna));
    return f.isNull() ? TDateTime() : f.asDate();
}
