/*
 * Pins the edge behaviour of the small conversion helpers: unknown and repeated codes, numbers
 * wider than their field, malformed text and check digits. Code readers report an unknown code
 * through the ok flag and still return a value, while the hexadecimal readers throw EConvertError.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include "dfe/util/Conversao.h"
#include "dfe/util/ErroConversao.h"
#include "support/QtPrint.h"

#include <array>

using namespace dfe;

TEST(Conversao, AmbienteAndEmissaoCodes)
{
    bool ok = true;
    EXPECT_EQ(StrToTipoAmbiente(ok, "2"), taHomologacao);
    EXPECT_TRUE(ok);
    // An unknown code still yields a usable enum value, so a caller has to look at ok before
    // trusting the result.
    EXPECT_EQ(StrToTipoAmbiente(ok, "3"), taProducao);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TipoAmbienteToStr(taHomologacao), "2");
    EXPECT_EQ(TipoEmissaoToStr(teNormal), "1");
    EXPECT_EQ(TipoEmissaoToStr(teOffLine), "9");
}

// With case ignored, b stands at index 1 and again at index 3. The ordinal search answers with the
// first match, 1, and the value search with the last, values[3] = 40.
TEST(Conversao, OrdinalAndValueListsDifferOnRepeatedCodes)
{
    constexpr std::array<QStringView, 4> codes = {u"A", u"b", u"X", u"B"};
    constexpr std::array<int, 4> values = {10, 20, 30, 40};
    bool ok = false;
    EXPECT_EQ(StrToOrdinal(ok, "B", codes), 1);  // first, case ignored
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToValor(ok, "b", codes, std::span<const int>(values)), 40);  // last
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToOrdinal(ok, "Z", codes), 0);
    EXPECT_FALSE(ok);
    // The value search falls back to the first value of the list, just as the ordinal search falls
    // back to 0.
    EXPECT_EQ(StrToValor(ok, "Z", codes, std::span<const int>(values)), 10);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ValorToStr(30, codes, std::span<const int>(values)), "X");
    EXPECT_EQ(ValorToStr(99, codes, std::span<const int>(values)), "");
    EXPECT_EQ(OrdinalToStr(3, codes), "B");
    EXPECT_EQ(OrdinalToStr(4, codes), "");
    EXPECT_EQ(OrdinalToStr(-1, codes), "");

    // A value of -1 is a value like any other.
    constexpr std::array<int, 2> negativos = {0, -1};
    // The code list is cut to two entries to match the two values; b is then found at index 1.
    EXPECT_EQ(StrToValor(ok, "b", std::span(codes).first(2), std::span<const int>(negativos)), -1);
    EXPECT_TRUE(ok);
}

TEST(Conversao, NumeroComZeros)
{
    EXPECT_EQ(NumeroComZeros(1234, 6), "001234");
    // A number too wide for the field loses its leading digits: the last six of 1234567 remain.
    EXPECT_EQ(NumeroComZeros(1234567, 6), "234567");
    EXPECT_EQ(NumeroComZeros(7, 2), "07");
    EXPECT_EQ(NumeroComZeros(0, 0), "");
    // Zeros go in front of the finished text, sign included, so -5 in three places becomes 0-5.
    EXPECT_EQ(NumeroComZeros(-5, 3), "0-5");
}

TEST(Conversao, Hexadecimal)
{
    EXPECT_EQ(HexParaInteiro("ff"), 255);
    EXPECT_EQ(HexParaInteiro("00E7"), 0xE7);
    EXPECT_THROW(HexParaInteiro("xyz"), EConvertError);
    EXPECT_THROW(HexParaInteiro(""), EConvertError);
    EXPECT_EQ(HexParaTexto("4142"), "AB");
    EXPECT_THROW(HexParaTexto("4G"), EConvertError);
}

TEST(Conversao, RegistrationNumbers)
{
    EXPECT_TRUE(CNPJValido("11222333000181"));
    EXPECT_TRUE(CNPJValido("11.222.333/0001-81"));
    // Differs from the valid number in the last check digit alone; the two lines after it fail on
    // the form, with 13 digits and with a trailing letter.
    EXPECT_FALSE(CNPJValido("11222333000182"));
    EXPECT_FALSE(CNPJValido("1122233300018"));
    EXPECT_FALSE(CNPJValido("1122233300018a"));
    EXPECT_TRUE(CPFValido("11144477735"));
    EXPECT_TRUE(CPFValido("111.444.777-35"));
    EXPECT_FALSE(CPFValido("11144477736"));
    EXPECT_FALSE(CPFValido(""));
}

TEST(Conversao, SmallTextHelpers)
{
    EXPECT_TRUE(ApenasDigitos("0123"));
    EXPECT_FALSE(ApenasDigitos(""));
    EXPECT_FALSE(ApenasDigitos("12 3"));
    EXPECT_FALSE(ApenasDigitos("١٢"));  // other scripts' digits do not count

    EXPECT_TRUE(TagNaLista("det", "|infAdic|det"));
    EXPECT_TRUE(TagNaLista("detPag", "|det"));  // a name matches tags that begin with it
    EXPECT_FALSE(TagNaLista("ide", "|infAdic|det"));
    EXPECT_FALSE(TagNaLista("ide", ""));

    // Positions count from 1 and 0 means not found. In banana the letter a stands at 2, 4 and 6,
    // so a search starting at 3 gives 4.
    EXPECT_EQ(PosicaoAPartir("a", "banana", 1), 2);
    EXPECT_EQ(PosicaoAPartir("a", "banana", 3), 4);
    EXPECT_EQ(PosicaoAPartir("x", "banana", 1), 0);

    EXPECT_EQ(EscolherValor(true, QString("s"), QString("n")), "s");
    EXPECT_EQ(EscolherValor(false, 1, 2), 2);
}
