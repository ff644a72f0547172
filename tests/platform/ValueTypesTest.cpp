/*
 * Checks the two value types that carry money and dates. Currency keeps an amount as a whole
 * number of ten-thousandths, so sums are exact and rounding happens only where text or another
 * scale needs it. TDateTime keeps a count of days with the time as a fraction, and its zero stands
 * for the empty date.
 */
#include <gtest/gtest.h>

#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "support/QtPrint.h"

TEST(Currency, ParsesAndPrintsTextExactly)
{
    struct Case {
        const char* text;
        bool ok;
        std::int64_t raw;
        const char* printed;
    };
    // 2.67505 is 26750.5 ten-thousandths, so it is stored as 26751 and prints as 2.68. A comma
    // serves as the decimal mark too, and text that does not parse gives zero with ok false.
    const Case cases[] = {
        {"0.10", true, 1000, "0.10"},
        {"-0,10", true, -1000, "-0.10"},
        {"1234.5678", true, 12345678, "1234.57"},
        {"2.67505", true, 26751, "2.68"},
        {"12", true, 120000, "12.00"},
        {".5", true, 5000, "0.50"},
        {"", false, 0, "0.00"},
        {"12a", false, 0, "0.00"},
        {"1.2.3", false, 0, "0.00"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        Currency v = Currency::fromString(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v.raw(), c.raw) << c.text;
        EXPECT_EQ(v.toString(2), QString::fromUtf8(c.printed)) << c.text;
    }
}

TEST(Currency, SumsScaledValuesWithoutDrift)
{
    Currency a = Currency::fromScaled(10, 2);
    Currency b = Currency::fromScaled(20, 2);
    EXPECT_EQ(a + b, Currency::fromScaled(30, 2));
    EXPECT_EQ((a + b).toScaled(2), 30);
    Currency sum;
    // A thousand cents make exactly 10; the same sum in binary floating point could drift.
    for (int i = 0; i < 1000; ++i)
        sum += Currency::fromScaled(1, 2);
    EXPECT_EQ(sum, Currency::fromInt(10));
}

TEST(Currency, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(Currency::fromString("2.675").rounded(2).toString(2), "2.68");
    EXPECT_EQ(Currency::fromString("-2.675").rounded(2).toString(2), "-2.68");
    // 123456 at six places is 0.123456, or 1234.56 ten-thousandths, which rounds to 1235.
    EXPECT_EQ(Currency::fromScaled(123456, 6).raw(), 1235);
}

TEST(TDateTime, EpochIsTheEmptyDate)
{
    EXPECT_TRUE(TDateTime().isEmpty());
    EXPECT_EQ(TDateTime().toString(), emptyDateText());
    EXPECT_EQ(TDateTime::fromDate(QDate(1900, 1, 1)).value(), 2.0);
    EXPECT_EQ(TDateTime::fromDate(QDate(2018, 7, 1)).value(), 43282.0);
}

TEST(TDateTime, KeepsTimeOfDay)
{
    TDateTime t = TDateTime::fromDateTime(QDateTime(QDate(2018, 7, 1), QTime(18, 0, 0)));
    // 18 hours are 18/24 of a day, hence the .75.
    EXPECT_DOUBLE_EQ(t.value(), 43282.75);
    EXPECT_EQ(t.toString("dd/MM/yyyy HH:mm:ss"), "01/07/2018 18:00:00");
    bool ok = false;
    EXPECT_EQ(TDateTime::fromText("01/07/2018 18:00:00", &ok), t);
    EXPECT_TRUE(ok);
    TDateTime::fromText("31/02/2018", &ok);
    EXPECT_FALSE(ok);
}
