/*
 * Checks a fixed-point amount held as a signed 64-bit count of ten-thousandths, so "1234,56" has
 * the raw value 12345600. One table of texts goes through both readers, fromString, which reports
 * through a flag, and parse, which throws, and the two must agree on each row. A second test
 * pushes sums, negation, conversions and rounding past the ends of the range, where they must
 * throw Currency::Error instead of wrapping.
 */
#include "platform/Currency.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct CasoValor {
    const char* texto;
    std::optional<std::int64_t> bruto;  // nothing: refused
    const char* erro;                   // part of the refusal's message
};

// The range of an amount: every text near and past the limits, and every text
// that is no number, gives its exact value or a refusal naming the field (the
// plain parsing cases are in ValueTypesTest). 15 and 20 digits used to wrap.
TEST(CurrencyTest, TextGivesTheValueOrAClearError)
{
    // A fifth decimal rounds half away from zero: 0.00005 gives 1, 0.00004999 gives 0. Rounding
    // counts toward the range: 922337203685477.58075 would become raw 9223372036854775808, one
    // past INT64_MAX, and is refused.
    const CasoValor casos[] = {
        {"1234,56", 12345600, nullptr},
        {"+7", 70000, nullptr},
        {" 12.5 ", 125000, nullptr},
        {"3.", 30000, nullptr},
        {"0.00005", 1, nullptr},
        {"-0.00005", -1, nullptr},
        {"0.00004999", 0, nullptr},
        {"922337203685477.5807", INT64_MAX, nullptr},
        {"-922337203685477.5808", INT64_MIN, nullptr},
        {"000000000000000000000001", 10000, nullptr},
        {"922337203685477.5808", std::nullopt, "fora da faixa"},
        {"-922337203685477.5809", std::nullopt, "fora da faixa"},
        {"922337203685477.58075", std::nullopt, "fora da faixa"},
        {"1000000000000000", std::nullopt, "fora da faixa"},
        {"99999999999999999999", std::nullopt, "fora da faixa"},
        {"-99999999999999999999.99", std::nullopt, "fora da faixa"},
        {"", std::nullopt, "não é um número"},
        {"   ", std::nullopt, "não é um número"},
        {"-", std::nullopt, "não é um número"},
        {".", std::nullopt, "não é um número"},
        {"abc", std::nullopt, "não é um número"},
        {"1.234,56", std::nullopt, "não é um número"},
        {"1,234.56", std::nullopt, "não é um número"},
        {"1e5", std::nullopt, "não é um número"},
        {"--1", std::nullopt, "não é um número"},
        {"\xd9\xa1", std::nullopt, "não é um número"},  // an Arabic-Indic digit one
    };
    for (const CasoValor& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        // Starts as true, so a refusal that did not clear the flag would show.
        bool ok = true;
        const Currency lido = Currency::fromString(texto, &ok);
        EXPECT_EQ(ok, c.bruto.has_value());
        if (c.bruto) {
            EXPECT_EQ(lido.raw(), *c.bruto);
            EXPECT_EQ(Currency::parse(texto, QStringLiteral("vrSalFx")).raw(), *c.bruto);
            continue;
        }
        // A refused text reads as zero, just as the accepted "0.00004999" does, so only the flag
        // tells them apart.
        EXPECT_TRUE(lido.isZero());
        try {
            Currency::parse(texto, QStringLiteral("vrSalFx"));
            ADD_FAILURE() << "accepted";
        } catch (const Currency::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("vrSalFx"))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.erro))) << e.what();
        }
    }
}

TEST(CurrencyTest, ArithmeticRefusesToOverflow)
{
    const Currency umCentesimo = Currency::fromRaw(1);
    EXPECT_THROW(Currency::max() + umCentesimo, Currency::Error);
    EXPECT_THROW(Currency::min() - umCentesimo, Currency::Error);
    // The negative side holds one value more: negating INT64_MIN would need INT64_MAX + 1.
    EXPECT_THROW(-Currency::min(), Currency::Error);
    Currency soma = Currency::max();
    EXPECT_THROW(soma += umCentesimo, Currency::Error);
    EXPECT_EQ(soma, Currency::max()) << "a refused sum leaves the value as it was";
    // 10^15 units times 10000 is 10^19, above the limit of about 9.22 * 10^18.
    EXPECT_THROW(Currency::fromInt(1000000000000000), Currency::Error);
    EXPECT_THROW(Currency::fromScaled(INT64_MAX / 10, 2), Currency::Error);
    EXPECT_THROW(Currency::fromDouble(1e19), Currency::Error);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), Currency::Error);
    // To whole units .5807 rounds up and leaves the range; to two decimals it rounds down to .58
    // and fits.
    EXPECT_THROW(Currency::max().rounded(0), Currency::Error);
    EXPECT_EQ(Currency::max().rounded(2).toString(4), QStringLiteral("922337203685477.5800"));
    EXPECT_THROW(Currency::max().toScaled(6), Currency::Error);

    EXPECT_EQ(Currency::max() - Currency::max(), Currency());
    EXPECT_EQ(Currency::min() + Currency::max(), Currency::fromRaw(-1));
    EXPECT_EQ(Currency::min().toString(4), QStringLiteral("-922337203685477.5808"));
}

}  // namespace
