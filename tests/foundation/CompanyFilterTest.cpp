// The company filter: what each kind admits and the condition it renders.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/CompanyFilter.h"
#include "support/QtPrint.h"

namespace {

using foundation::CompanyFilter;

// sql and admits express the same rule, one for the server and one for codes already in memory,
// and have to agree. A list is sorted and freed of duplicates: {3, 1, 3} gives (1,3). Code 0 is
// refused by all() but admitted by notIn({2}). A filter built without a kind or from an empty list
// admits nobody, so a forgotten filter shows no company rather than every one.
TEST(CompanyFilterTest, EachKindRendersItsConditionAndAdmitsTheSameCompanies)
{
    const struct {
        CompanyFilter filter;
        const char* sql;
        QList<int> admitted;
        QList<int> refused;
    } cases[] = {
        {CompanyFilter::all(), "A.Codig_Empr <> 0", {1, 7}, {0}},
        {CompanyFilter::in({3, 1, 3}), "A.Codig_Empr In (1,3)", {1, 3}, {0, 2}},
        {CompanyFilter::notIn({2}), "A.Codig_Empr Not In (2)", {0, 1, 3}, {2}},
        {CompanyFilter::equal(4), "A.Codig_Empr = 4", {4}, {0, 3}},
        {CompanyFilter::equal(-1), "A.Codig_Empr = -1", {-1}, {1}},
        {CompanyFilter(), "1 = 0", {}, {0, 1}},
        {CompanyFilter::in({}), "1 = 0", {}, {0, 1}},
        {CompanyFilter::notIn({}), "A.Codig_Empr Is Not Null", {0, 1}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.filter.sql(QStringLiteral("A.Codig_Empr")), QString::fromLatin1(c.sql));
        for (int code : c.admitted)
            EXPECT_TRUE(c.filter.admits(code)) << c.sql << " " << code;
        for (int code : c.refused)
            EXPECT_FALSE(c.filter.admits(code)) << c.sql << " " << code;
    }
}

TEST(CompanyFilterTest, LongListsAreSplitIntoListsTheServerAccepts)
{
    QList<int> codes;
    // One code more than two full lists: with 1000 to a list, the 2001 codes make three lists and
    // two joining words.
    for (int code = 1; code <= 2 * foundation::TamanhoListaFiltro + 1; ++code)
        codes << code;
    const QString in = CompanyFilter::in(codes).sql(QStringLiteral("Empre_Loca"));
    EXPECT_TRUE(in.startsWith(QStringLiteral("(Empre_Loca In (1,2,"))) << in.left(40).toStdString();
    EXPECT_EQ(in.count(QStringLiteral(" Or ")), 2);
    EXPECT_TRUE(in.endsWith(QStringLiteral(" Or Empre_Loca In (2001))"))) << in.right(40).toStdString();

    // The parts are joined by And because an excluded code must be missing from every list; with
    // Or each code would pass through a list that does not hold it.
    const QString notIn = CompanyFilter::notIn(codes).sql(QStringLiteral("Empre_Loca"));
    EXPECT_EQ(notIn.count(QStringLiteral(" And ")), 2);
    EXPECT_TRUE(notIn.endsWith(QStringLiteral(" And Empre_Loca Not In (2001))"))) << notIn.right(40).toStdString();

    // Exactly one full list still needs neither a split nor the outer brackets.
    const QString exact = CompanyFilter::in(codes.mid(0, foundation::TamanhoListaFiltro)).sql(QStringLiteral("X"));
    EXPECT_TRUE(exact.startsWith(QStringLiteral("X In (1,")));
    EXPECT_FALSE(exact.contains(QStringLiteral(" Or ")));
}

TEST(CompanyFilterTest, OnlyAColumnNameIsTakenForTheColumn)
{
    // The column becomes part of the statement's text, where no parameter can stand. One name,
    // plain or quoted, with at most one qualifier before it is accepted.
    for (const char* column : {"Codig_Empr", "A.Codig_Empr", "A.\"EMPRE_1000\"", "\"EMPRE_1000\""})
        EXPECT_NO_THROW(CompanyFilter::all().sql(QString::fromLatin1(column))) << column;
    for (const char* column : {"", "A.", "1 = 1 Or A.Codig_Empr", "A.Codig_Empr; Delete From TabGrEmpr",
                               "\"A\"\" Or 1=1\"", "A.B.C", "Codig_Empr --"})
        EXPECT_THROW(CompanyFilter::equal(1).sql(QString::fromLatin1(column)), std::invalid_argument) << column;
}

}  // namespace
