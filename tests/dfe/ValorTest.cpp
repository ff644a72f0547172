/*
 * Checks how a Valor converts to decimal text, currency, date, boolean and display text, and how
 * arredondarDecimal rounds a string of digits. The first two tests walk tables of cases; the
 * others check conversions one by one. Unreadable input shows in two ways: toDecimalText clears
 * its flag and returns "0", while toDateTime and toBool throw EConvertError.
 */
#include <gtest/gtest.h>

#include "dfe/util/ErroConversao.h"
#include "dfe/xml/Valor.h"
#include "support/QtPrint.h"

using namespace dfe;

TEST(Valor, DecimalTextIsExactForEveryNumberKind)
{
    struct Caso {
        Valor valor;
        const char* digitos;
        bool ok;
    };
    const Caso casos[] = {
        {0.1, "0.1", true},
        {1e20, "100000000000000000000", true},
        {-2.5, "-2.5", true},
        {qint64(-7), "-7", true},
        {Currency::fromRaw(-12345), "-1.2345", true},
        {" 3,25 ", "3.25", true},
        {"+.5", "0.5", true},
        {"1e3", "1000", true},
        {"1.234,5", "0", false},
        {"", "0", false},
        {Valor(), "0", false},
        {true, "0", false},
    };
    for (const auto& c : casos) {
        // Starts as the opposite of the expected flag, so a toDecimalText that leaves it unwritten
        // fails the check on every row.
        bool ok = !c.ok;
        EXPECT_EQ(c.valor.toDecimalText(&ok), c.digitos) << c.digitos;
        EXPECT_EQ(ok, c.ok) << c.digitos;
    }
    EXPECT_EQ(Valor(0.1 + 0.2).toCurrency(), Currency::fromString("0.3"));
    // The fifth decimal is a 5, so the four decimals of Currency round away from zero: 2.67505
    // becomes 2.6751.
    EXPECT_EQ(Valor("2.67505").toCurrency(), Currency::fromString("2.6751"));
}

TEST(Valor, RoundingHalfAwayFromZeroOnDecimalDigits)
{
    struct Caso {
        const char* digitos;
        int casas;
        const char* resultado;
    };
    // A carry can lengthen the number (99.995 to 100.00), a result of zero loses its minus sign,
    // and text with two points gives an empty string.
    const Caso casos[] = {
        {"0.125", 2, "0.13"},  {"-0.125", 2, "-0.13"}, {"0.124999", 2, "0.12"}, {"99.995", 2, "100.00"},
        {"2.5", 0, "3"},       {"-0.4", 0, "0"},       {"7", 3, "7.000"},       {"0012.30", 1, "12.3"},
        {"1.2.3", 2, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(arredondarDecimal(c.digitos, c.casas), c.resultado) << c.digitos;
}

TEST(Valor, DatesAndBooleansRaiseWhenUnreadable)
{
    EXPECT_EQ(Valor("2024-03-05").toDateTime(), TDateTime::fromDate(QDate(2024, 3, 5)));
    EXPECT_EQ(Valor("2024-03-05T10:20:30").toDateTime(),
              TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_EQ(Valor("05/03/2024 10:20:30").toDateTime(),
              TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    // A Valor without content gives the default TDateTime, while an empty string counts as
    // unreadable text and throws.
    EXPECT_EQ(Valor().toDateTime(), TDateTime());
    EXPECT_THROW(Valor("").toDateTime(), EConvertError);
    EXPECT_THROW(Valor("31/02/2024").toDateTime(), EConvertError);
    EXPECT_THROW(Valor(true).toDateTime(), EConvertError);

    EXPECT_TRUE(Valor("TRUE").toBool());
    EXPECT_FALSE(Valor("0").toBool());
    EXPECT_TRUE(Valor(qint64(2)).toBool());
    EXPECT_FALSE(Valor().toBool());
    EXPECT_THROW(Valor("sim").toBool(), EConvertError);
}

TEST(Valor, TextOfEachKind)
{
    EXPECT_EQ(Valor(true).toText(), "True");
    EXPECT_EQ(Valor(12).toText(), "12");
    EXPECT_EQ(Valor(1234.5).toText(), "1234.5");
    EXPECT_EQ(Valor(Currency::fromString("10.50")).toText(), "10.5");
    EXPECT_EQ(Valor(Currency::fromInt(3)).toText(), "3");
    EXPECT_EQ(Valor(TDateTime::fromDate(QDate(2024, 3, 5))).toText(), "05/03/2024");
    EXPECT_EQ(Valor(TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(1, 2, 3))).toText(), "05/03/2024 01:02:03");
    EXPECT_EQ(Valor().toText(), "");
}
