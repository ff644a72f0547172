/*
 * Describes a choice of companies once and applies it in two ways: admits tests a code in memory,
 * and sql writes the same condition for a query. The factories build the filters, and the list
 * ones sort the codes and drop duplicates first. A change to one kind must be made in both admits
 * and sql, or they will disagree.
 */
#include "CompanyFilter.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace foundation {

namespace {

void checkColumn(const QString& column)
{
    // A name, bare or in double quotes, with an optional table alias before it.
    static const QRegularExpression name(QStringLiteral(
        "^(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?(?:[A-Za-z_][A-Za-z0-9_$]*|\"[A-Za-z_][A-Za-z0-9_$]*\")$"));
    if (!name.match(column).hasMatch())
        throw std::invalid_argument("not a column name: " + column.toStdString());
}

QList<int> sortedUnique(QList<int> codes)
{
    // std::unique removes only neighbouring duplicates, so the sort must come first: 3, 1, 3
    // becomes 1, 3.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// "C In (1,2)" for each run of at most TamanhoListaFiltro codes, joined by glue.
QString lists(const QString& column, const QString& op, const QList<int>& codes, const QString& glue)
{
    QStringList parts;
    for (qsizetype i = 0; i < codes.size(); i += TamanhoListaFiltro) {
        QStringList texts;
        for (int c : codes.mid(i, TamanhoListaFiltro))
            texts << QString::number(c);
        parts << column + QLatin1Char(' ') + op + QStringLiteral(" (") + texts.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (parts.size() == 1)
        return parts.first();
    // With runs of two, codes 1, 2, 3 give "(C In (1,2) Or C In (3))". The outer brackets keep the
    // Or together when the caller adds other conditions.
    return QLatin1Char('(') + parts.join(glue) + QLatin1Char(')');
}

}  // namespace

CompanyFilter::CompanyFilter(Kind kind, QList<int> codes) : FKind(kind), FCodes(std::move(codes)) {}

CompanyFilter CompanyFilter::all()
{
    return CompanyFilter(Kind::All, {});
}

CompanyFilter CompanyFilter::in(QList<int> codes)
{
    return CompanyFilter(Kind::In, sortedUnique(std::move(codes)));
}

CompanyFilter CompanyFilter::notIn(QList<int> codes)
{
    return CompanyFilter(Kind::NotIn, sortedUnique(std::move(codes)));
}

CompanyFilter CompanyFilter::equal(int code)
{
    return CompanyFilter(Kind::Equal, {code});
}

bool CompanyFilter::admits(int code) const
{
    switch (FKind) {
    case Kind::All: return code != 0;
    case Kind::In:
    case Kind::Equal: return FCodes.contains(code);
    case Kind::NotIn: return !FCodes.contains(code);
    }
    return false;
}

QString CompanyFilter::sql(const QString& column) const
{
    checkColumn(column);
    switch (FKind) {
    case Kind::All: return column + QStringLiteral(" <> 0");
    // first() needs a non-empty list; equal() always stores exactly one code.
    case Kind::Equal: return column + QStringLiteral(" = ") + QString::number(FCodes.first());
    case Kind::In:
        if (FCodes.isEmpty())
            return QStringLiteral("1 = 0");
        return lists(column, QStringLiteral("In"), FCodes, QStringLiteral(" Or "));
    case Kind::NotIn:
        // An empty list excludes no code, but null columns stay out, just as they do with Not In.
        if (FCodes.isEmpty())
            return column + QStringLiteral(" Is Not Null");
        return lists(column, QStringLiteral("Not In"), FCodes, QStringLiteral(" And "));
    }
    return QStringLiteral("1 = 0");
}

}  // namespace foundation
