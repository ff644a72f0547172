// Date routines on texts and the two-digit-year window.
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/Datas.h"
#include "platform/Settings.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Sets the window limit for one test and removes it afterwards.
class YearWindow {
public:
    explicit YearWindow(const QString& limit)
    {
        plat::Settings::write(QString::fromLatin1(ChaveAnoMaximoDoisDigitos), limit);
    }
    // The setting is removed, not put back to an earlier value, so the built-in limit applies
    // afterwards. Two nested windows would therefore not work: the end of the inner one would also
    // drop the limit of the outer one.
    ~YearWindow() { plat::Settings::remove(QString::fromLatin1(ChaveAnoMaximoDoisDigitos)); }
};

TEST(DataValida, DayMonthYearRules)
{
    // The year 1900 is no leap year, being divisible by 100 but not by 400, while 2000 is.
    // "29/02/00" is valid because 00 is completed to 2000, and "29/02/01" fails as 2001. Day and
    // month need two digits and the year two or four, but "31x12x2018" shows that the separator
    // may be another character.
    const std::pair<const char*, bool> cases[] = {
        {"29/02/2000", true},  {"29/02/1900", false}, {"29/02/2024", true},  {"29/02/2023", false},
        {"30/02/2024", false}, {"31/04/2018", false}, {"30/04/2018", true},  {"31/12/18", true},
        {"1/12/2018", false},  {"", false},           {"31x12x2018", true},  {"00/12/2018", false},
        {"32/01/2018", false}, {"15/13/2018", false}, {"15/00/2018", false}, {"15/01/2", false},
        {"29/02/00", true},    {"29/02/01", false},
    };
    for (const auto& [date, valid] : cases)
        EXPECT_EQ(fDataValida(QString::fromUtf8(date)), valid) << date;
    // For a blank text the second argument alone decides the answer.
    EXPECT_TRUE(fDataValida(QStringLiteral("  "), true));
    EXPECT_FALSE(fDataValida(QStringLiteral("  "), false));
}

TEST(DataValida, MonthYearAndDayMonth)
{
    EXPECT_TRUE(fMesAnoValido(QStringLiteral("12/2018")));
    EXPECT_TRUE(fMesAnoValido(QStringLiteral("12/18")));
    EXPECT_FALSE(fMesAnoValido(QStringLiteral("13/2018")));
    EXPECT_FALSE(fMesAnoValido(QStringLiteral("00/2018")));
    EXPECT_FALSE(fMesAnoValido(QStringLiteral("1/2018")));
    // There is no year to test against, so 29 February is accepted as a day that can occur.
    EXPECT_TRUE(fDiaMesValido(QStringLiteral("29/02")));
    EXPECT_FALSE(fDiaMesValido(QStringLiteral("30/02")));
    EXPECT_FALSE(fDiaMesValido(QStringLiteral("31/06")));
    EXPECT_TRUE(fDiaMesValido(QStringLiteral("31/07")));
    EXPECT_FALSE(fDiaMesValido(QStringLiteral("10/13")));
}

TEST(JanelaAnos, DefaultAndConfiguredLimit)
{
    // This expects no stored limit. With 2029, years 00 to 29 become 2000 to 2029, and 30 to 99
    // become 1930 to 1999.
    EXPECT_EQ(fAnoMaximoDoisDigitos(), QStringLiteral("2029"));
    const std::pair<const char*, const char*> w2029[] = {{"29", "2029"}, {"30", "1930"}, {"05", "2005"}, {"00", "2000"}, {"99", "1999"}};
    for (const auto& [yy, full] : w2029)
        EXPECT_EQ(fAnoQuatroDigitos(QString::fromUtf8(yy)), QString::fromUtf8(full)) << yy;
    {
        YearWindow window(QStringLiteral("2049"));
        EXPECT_EQ(fAnoQuatroDigitos(QStringLiteral("49")), QStringLiteral("2049"));
        EXPECT_EQ(fAnoQuatroDigitos(QStringLiteral("50")), QStringLiteral("1950"));
    }
    {
        YearWindow window(QStringLiteral("abc"));
        // A limit that is not a number is ignored in favour of the default.
        EXPECT_EQ(fAnoMaximoDoisDigitos(), QStringLiteral("2029"));
    }
}

TEST(FormatarData, OrderSeparatorsAndYearCompletion)
{
    struct Case {
        const char* mask;
        const char* date;
        const char* expected;
    };
    // The mask sets the order, the separators and the length of the year, while day and month keep
    // their digits: "5/3/18" gives "5/3/2018". Only a two-digit year passes through the window;
    // the three digits of "218" are padded to "0218".
    const Case cases[] = {
        {"dd/mm/yyyy", "5/3/18", "5/3/2018"},   {"mm/yyyy", "03/2018", "03/2018"},
        {"dd/yy", "15/03", "15/03"},            {"dd/mm/yyyy", "01/02/30", "01/02/1930"},
        {"dd/mm/yyyy", "01-02-2018", "01/02/2018"}, {"yyyy-mm-dd", "01/02/2018", "2018-02-01"},
        {"dd/mm/yy", "01/02/2018", "01/02/18"}, {"dd/mm/yyyy", "01/02/218", "01/02/0218"},
        {"dd/mm/yy", "01/02/5", "01/02/05"},    {"dd/mm/yyyy", "  ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fFormatarData(QString::fromUtf8(c.mask), QString::fromUtf8(c.date)), QString::fromUtf8(c.expected))
            << c.mask << " " << c.date;
    // Declared after the loop so that the cases above run with the default limit, under which 45
    // would become 1945.
    YearWindow window(QStringLiteral("2049"));
    EXPECT_EQ(fFormatarData(QStringLiteral("dd/mm/yyyy"), QStringLiteral("01/02/45")), QStringLiteral("01/02/2045"));
}

TEST(DatasDiversas, MonthNamesSqlLiteralAndPadding)
{
    EXPECT_EQ(fMesPorExtenso(QStringLiteral("3")), QStringLiteral("Março"));
    EXPECT_EQ(fMesPorExtenso(QStringLiteral("12")), QStringLiteral("Dezembro"));
    // A number outside the months, or an empty text, gives an empty name; a text that is no number
    // throws.
    EXPECT_EQ(fMesPorExtenso(QStringLiteral("13")), QString());
    EXPECT_EQ(fMesPorExtenso(QStringLiteral("")), QString());
    EXPECT_THROW(fMesPorExtenso(QStringLiteral("mar")), EConvertError);

    EXPECT_EQ(fDataSQL(QStringLiteral("01/02/2018"), true), QStringLiteral("'01.02.2018'"));
    EXPECT_EQ(fDataSQL(QStringLiteral("01/02/2018"), false), QStringLiteral("01.02.2018"));
    // A date literal never carries anything but the date.
    EXPECT_THROW(fDataSQL(QStringLiteral("01/02/2018' or 1=1 --"), true), EConvertError);
    // An empty date is refused as well, so no empty literal can reach a statement.
    EXPECT_THROW(fDataSQL(QString(), true), EConvertError);

    EXPECT_EQ(fSomenteDigitos(QStringLiteral("01/02/2018")), QStringLiteral("01022018"));
    EXPECT_EQ(fSomenteDigitos(QStringLiteral("7"), 3), QStringLiteral("007"));
    EXPECT_EQ(fCompletarEsquerda(QStringLiteral("7"), 3), QStringLiteral("  7"));
    // A text longer than the width is cut and keeps its first characters, so the result has the
    // requested width either way.
    EXPECT_EQ(fCompletarEsquerda(QStringLiteral("12345"), 3), QStringLiteral("123"));
}

}  // namespace
