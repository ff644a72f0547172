// Shared text, number, mask, hour and check-digit routines.
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/PasswordScramble.h"
#include "foundation/routines/Regex.h"
#include "foundation/routines/TextRoutines.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// The value is a QVariant because the result depends on the type it holds, not only on its text.
struct NumberCase {
    QVariant value;
    int size;
    const char* expected;
};

// Zeros are added on the left up to the size, and a longer number is cut on the right: 123456 in
// four places gives 1234.
TEST(FormatarNumero, PadsThenCutsToSize)
{
    // "0045" in two places gives "45", so leading zeros are dropped before the cut; otherwise "00"
    // would remain. Fractions are rounded, with 2.5 going up to 3. A truth value or a date is not
    // taken as a number and gives empty text instead of zeros.
    const NumberCase cases[] = {
        {QVariant(123456), 4, "1234"},
        {QVariant(QStringLiteral("12a")), 4, "0012"},
        {QVariant(QStringLiteral("")), 3, "000"},
        {QVariant(7), 6, "000007"},
        {QVariant(qlonglong(9876543210LL)), 12, "009876543210"},
        {QVariant(short(42)), 3, "042"},
        {QVariant(2.5), 3, "003"},
        {QVariant(2.4), 3, "002"},
        {QVariant(QStringLiteral("0045")), 2, "45"},
        {QVariant(true), 4, ""},
        {QVariant(QDate(2018, 1, 1)), 4, ""},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(fFormatarNumero(c.value, c.size), QString::fromUtf8(c.expected)) << c.value.toString().toStdString();
}

// Without a size the digits come back as they are. With one, the result is filled with zeros on
// the left or loses its last digits.
TEST(SomenteNumeros, KeepsDigitsAndPadsOrCuts)
{
    EXPECT_EQ(fSomenteNumeros(QStringLiteral("12.345.678/0001-95")), QStringLiteral("12345678000195"));
    EXPECT_EQ(fSomenteNumeros(QStringLiteral("a1b2"), 5), QStringLiteral("00012"));
    EXPECT_EQ(fSomenteNumeros(QStringLiteral("123456"), 3), QStringLiteral("123"));
    EXPECT_EQ(fSomenteNumeros(QStringLiteral(""), 0), QString());
}

// Text is read as a whole or not at all: "12abc" gives 0, not 12, and a decimal comma gives 0 as
// well. Since unreadable text and a real zero look alike, callers cannot detect an error from the
// result.
TEST(ValorNumerico, ReadsDotDecimalsAndGivesZeroOtherwise)
{
    EXPECT_DOUBLE_EQ(fValorNumerico(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(fValorNumerico(QStringLiteral(" -3 ")), -3.0);
    EXPECT_DOUBLE_EQ(fValorNumerico(QStringLiteral("12,5")), 0.0);
    EXPECT_DOUBLE_EQ(fValorNumerico(QStringLiteral("12abc")), 0.0);
    EXPECT_DOUBLE_EQ(fValorNumerico(QString()), 0.0);
    // Qt's own conversion accepts "nan", so it needs separate treatment to keep it out of later
    // sums.
    EXPECT_DOUBLE_EQ(fValorNumerico(QStringLiteral("nan")), 0.0);
}

// A double often lies just beside the decimal it was written as. 1.005 times 100 gives
// 100.49999999999999, which plain rounding would turn into 1.00, while the expected result is
// 1.01. Truncating goes toward zero, so -2.679 becomes -2.67.
TEST(AjustarDecimais, RoundsHalfAwayFromZeroOnTheWrittenDecimal)
{
    struct Case {
        double value;
        int decimals;
        bool truncate;
        double expected;
    };
    const Case cases[] = {
        {2.675, 2, false, 2.68},  {1.005, 2, false, 1.01},  {-2.675, 2, false, -2.68},
        {2.674, 2, false, 2.67},  {2.679, 2, true, 2.67},   {-2.679, 2, true, -2.67},
        {0.5, 0, false, 1.0},     {-0.5, 0, false, -1.0},   {1234.5678, 3, false, 1234.568},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fAjustarDecimais(c.value, c.decimals, c.truncate), c.expected) << c.value;
}

// The side names where the value starts. With "E" the digits fill the mask from the left and zeros
// follow, so 930 becomes 93:00; with "D" the zeros come first, giving 09:30.
TEST(AplicarMascara, FillsHashPlacesAndPadsBySide)
{
    struct Case {
        const char* mask;
        const char* value;
        const char* side;
        bool keepEmpty;
        bool noPadding;
        const char* expected;
    };
    // Without padding the mask ends where the digits end: 1234 gives 12.34, with no trailing
    // hyphen. An empty value stays empty unless keepEmpty is set, and digits beyond the last place
    // are dropped.
    const Case cases[] = {
        {"##:##", "930", "E", false, false, "93:00"},
        {"##:##", "930", "D", false, false, "09:30"},
        {"##.###.###/####-##", "11222333000181", "E", false, false, "11.222.333/0001-81"},
        {"##.###.###/####-##", "112223330001", "E", false, false, "11.222.333/0001-00"},
        {"##.###.###/####-##", "112223330001", "D", false, false, "00.112.223/3300-01"},
        {"##.###-##", "1234", "E", false, true, "12.34"},
        {"##:##", "", "E", false, false, ""},
        {"##:##", "", "E", true, false, "00:00"},
        {"###", "123456", "E", false, false, "123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fAplicarMascara(QString::fromUtf8(c.mask), QString::fromUtf8(c.value), QString::fromUtf8(c.side),
                                  c.keepEmpty, c.noPadding),
                  QString::fromUtf8(c.expected))
            << c.mask << " " << c.value << " " << c.side;
}

TEST(Hora, FormatsAndValidates)
{
    // One digit is taken as the hour, so 9 gives 09:00, but three digits fill from the left and
    // 930 gives 93:00. Formatting does not check the range.
    const std::pair<const char*, const char*> formats[] = {
        {"930", "93:00"}, {"9", "09:00"}, {"", "00:00"}, {"  ", "00:00"}, {"08:15", "08:15"}, {"2400", "24:00"},
        {"abc", ""},
    };
    for (const auto& [in, out] : formats)
        EXPECT_EQ(fFormatarHora(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    // 2400 is the only time accepted from hour 24 among these. Empty text and text without digits
    // pass, so a true result does not mean that an hour was entered.
    const std::pair<const char*, bool> valid[] = {
        {"2400", true}, {"2401", false}, {"2359", true}, {"0060", false}, {"2500", false},
        {"0000", true}, {"", true},      {"930", false}, {"abc", true},
    };
    for (const auto& [in, ok] : valid)
        EXPECT_EQ(fHoraValida(QString::fromUtf8(in)), ok) << in;
}

// With the rule on, a month counts only once its day is reached: from 20 January to 15 March the
// two months lose one. With it off, the same dates give 2, and only the special cases marked in
// the table lower the count.
TEST(MesesEntreDatas, CountsWholeMonthsUnderBothRules)
{
    const auto d = [](int y, int m, int dd) { return TDateTime::fromDate(QDate(y, m, dd)); };
    struct Case {
        bool rule;
        TDateTime ini, fim;
        int expected;
    };
    const Case cases[] = {
        {true, d(2018, 1, 15), d(2018, 3, 15), 2},
        {true, d(2018, 1, 20), d(2018, 3, 15), 1},
        {true, d(2018, 3, 20), d(2018, 3, 15), 0},   // no subtraction when months is 0
        {false, d(2018, 12, 20), d(2019, 1, 10), 0},  // December to January
        {false, d(2018, 1, 31), d(2018, 2, 10), 0},   // the day after falls in February
        {false, d(2018, 1, 20), d(2018, 3, 15), 2},   // neither rule applies
        {false, d(2018, 1, 10), d(2018, 3, 15), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fMesesEntreDatas(c.rule, c.ini, c.fim), c.expected)
            << c.ini.toString().toStdString() << " " << c.fim.toString().toStdString() << " " << c.rule;
}

TEST(TextRoutines, PaddingCuttingAndBlanks)
{
    EXPECT_EQ(fPreencherDireita(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(fPreencherDireita(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(fPreencherEsquerda(QStringLiteral("ab"), 4), QStringLiteral("  ab"));
    // Text that is too long loses its end here as well, although the padding goes on the left.
    EXPECT_EQ(fPreencherEsquerda(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    EXPECT_EQ(fEspacos(3), QStringLiteral("   "));
    EXPECT_EQ(fEsquerda(QStringLiteral("abcdef"), 2), QStringLiteral("ab"));
    EXPECT_EQ(fDireita(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    EXPECT_EQ(fRemoverEspacosDuplos(QStringLiteral("a     b  c")), QStringLiteral("a b c"));
    EXPECT_TRUE(fVazio(QStringLiteral("  ")));
    EXPECT_TRUE(fPreenchido(QStringLiteral(" x ")));
    // The text sought comes first and the text searched second. Case matters, and the optional
    // third argument makes a blank searched text count as a match.
    EXPECT_TRUE(fContem(QStringLiteral("b"), QStringLiteral("abc")));
    EXPECT_FALSE(fContem(QStringLiteral("B"), QStringLiteral("abc")));
    EXPECT_FALSE(fContem(QStringLiteral("x"), QStringLiteral("  ")));
    EXPECT_TRUE(fContem(QStringLiteral("x"), QStringLiteral("  "), true));
    EXPECT_EQ(fIIfStr(false, QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("N"));
}

// By default the search text is replaced as one unit, so "-/" becomes a single "+". The last
// argument makes each of its characters a separate target, which removes both the hyphens and the
// slash.
TEST(TextRoutines, SubstituirWholeOrPerCharacter)
{
    EXPECT_EQ(fSubstituir(QStringLiteral("a-b/c-d"), QStringLiteral("-"), QStringLiteral(".")), QStringLiteral("a.b/c.d"));
    EXPECT_EQ(fSubstituir(QStringLiteral("a-b/c-d"), QStringLiteral("-/"), QString(), true), QStringLiteral("abcd"));
    EXPECT_EQ(fSubstituir(QStringLiteral("a-/b"), QStringLiteral("-/"), QStringLiteral("+")), QStringLiteral("a+b"));
}

// Fields are counted from 1, and an empty field between two separators keeps its place, so later
// positions do not shift.
TEST(TextRoutines, FieldsSplitIgnoringCaseAndKeepLineBreaks)
{
    EXPECT_EQ(fPegarCampo(QStringLiteral("a;b;c"), QStringLiteral(";"), 2), QStringLiteral("b"));
    EXPECT_EQ(fPegarCampo(QStringLiteral("a;b;c"), QStringLiteral(";"), 4), QString());
    EXPECT_EQ(fPegarCampo(QStringLiteral(""), QStringLiteral(";"), 1), QString());
    EXPECT_EQ(fPegarCampo(QStringLiteral("umXdoisxtres"), QStringLiteral("x"), 3), QStringLiteral("tres"));
    EXPECT_EQ(fPegarCampo(QStringLiteral("a\r\nb;c"), QStringLiteral(";"), 1), QStringLiteral("a\r\nb"));
    EXPECT_EQ(fSepararTexto(QStringLiteral("1;;3"), QStringLiteral(";")),
              (QStringList{QStringLiteral("1"), QString(), QStringLiteral("3")}));
    // Empty text gives no fields at all, unlike QString::split, which by default returns one empty
    // part.
    EXPECT_TRUE(fSepararTexto(QString(), QStringLiteral(";")).isEmpty());
    EXPECT_EQ(fPegarCampoVariant(QVariant(QStringLiteral("0001;000002")), 2), QStringLiteral("000002"));
    // A position past the end gives the last field here, where fPegarCampo gives empty text.
    EXPECT_EQ(fPegarCampoVariant(QVariant(QStringLiteral("0001;000002")), 5), QStringLiteral("000002"));
    EXPECT_EQ(fPegarCampoVariant(QVariant(15), 1), QStringLiteral("15"));
}

TEST(TextRoutines, MonthNames)
{
    EXPECT_EQ(fNomeMes(3), QStringLiteral("Março"));
    EXPECT_EQ(fNomeMes(3, true), QStringLiteral("Marco"));
    EXPECT_EQ(fNomeMes(12), QStringLiteral("Dezembro"));
    // Months outside 1 to 12 give empty text, not an error.
    EXPECT_EQ(fNomeMes(0), QString());
    EXPECT_EQ(fNomeMes(13), QString());
}

TEST(RemoverAcentos, PlainLettersRepairsAndSymbols)
{
    EXPECT_EQ(fRemoverAcentos(QStringLiteral("Ação Índio ÊXITO über çÇ")), QStringLiteral("Acao Indio EXITO uber cC"));
    // UTF-8 read as Windows-1252: "José", "Açúcar" and "ÉTICA" as they look when mis-decoded.
    EXPECT_EQ(fRemoverAcentos(QStringLiteral("JosÃ© AÃ§Ãºcar Ã‰TICA")), QStringLiteral("Jose Acucar ETICA"));
    // The repairs of DOS text keep their accent: later rows of the table already ran.
    EXPECT_EQ(fRemoverAcentos(QStringLiteral("a€b‡c")), QStringLiteral("aCbçc"));
    EXPECT_EQ(fRemoverAcentos(QStringLiteral("Nº 5")), QStringLiteral("Nº 5"));
    // The two flags remove different signs. The first takes out the ordinal sign º; the second
    // also handles ª, § and the escaped ampersand, and leaves the blanks around them, hence the
    // two blanks in the next result.
    EXPECT_EQ(fRemoverAcentos(QStringLiteral("Nº 5"), true), QStringLiteral("N 5"));
    EXPECT_EQ(fRemoverAcentos(QStringLiteral("1ª § R&amp;D ñ"), false, true), QStringLiteral("1  RD ñ"));
}

// Punctuation and outer blanks are ignored before the check. Fourteen zeros pass only with
// acceptZero, but that flag does not help an empty value.
TEST(CheckDigits, CnpjWithZeroRejectedUnlessAccepted)
{
    struct Case {
        const char* cnpj;
        bool acceptZero;
        bool valid;
    };
    const Case cases[] = {
        {"11.222.333/0001-81", false, true}, {"11222333000181", false, true}, {" 11222333000181 ", false, true},
        {"11.222.333/0001-82", false, false}, {"11222333000180", false, false}, {"1122233300018", false, false},
        {"00000000000000", false, false},    {"", false, false},              {"00000000000000", true, true},
        {"", true, false},                    {"11222333000A81", false, false},
        // One digit repeated passes modulo 11 and is refused all the same.
        {"11.111.111/1111-11", false, false}, {"99999999999999", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fValidarCNPJ(QString::fromUtf8(c.cnpj), c.acceptZero), c.valid) << c.cnpj << " " << c.acceptZero;
}

// Here the flag decides about empty text: it passes with false and is refused with true. Eleven
// zeros pass both ways, while the other repeated digits are refused under either setting.
TEST(CheckDigits, CpfWithZeroAcceptedUnlessChecked)
{
    struct Case {
        const char* cpf;
        bool checkZero;
        bool valid;
    };
    const Case cases[] = {
        {"529.982.247-25", false, true}, {"52998224725", false, true},  {"529.982.247-24", false, false},
        {"52998224735", false, false},   {"5299822472", false, false},  {"", false, true},
        {"000.000.000-00", false, true}, {"", true, false},             {"00000000000", true, true},
        {"111.111.111-11", false, false}, {"55555555555", true, false},  {"999.999.999-99", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fValidarCPF(QString::fromUtf8(c.cpf), c.checkZero), c.valid) << c.cpf << " " << c.checkZero;
}

// The first ten digits are multiplied by 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 and added. For 1205467880
// this gives 202, which leaves 4 when divided by 11, so the check digit is 11 - 4 = 7. In
// 12345678900 the sum 231 leaves nothing and the digit is 0.
TEST(CheckDigits, PisModulo11)
{
    const std::pair<const char*, bool> cases[] = {
        {"12054678807", true}, {"12345678900", true}, {"12054678808", false}, {"", true},
        {"00000000000", true}, {"1205467880", false},  // a short value is padded with zeros on the right
        {"10000000008", true},
    };
    for (const auto& [pis, valid] : cases)
        EXPECT_EQ(fValidarPIS(QString::fromUtf8(pis)), valid) << pis;
}

// One function both scrambles and restores, so applying it twice must give back the word, the
// empty one included.
TEST(PasswordScramble, IsItsOwnInverseAndChangesEveryCharacter)
{
    for (const QString& word : {QStringLiteral("SENHA1"), QStringLiteral("0"), QStringLiteral("abc123"), QString()}) {
        const QString scrambled = fEmbaralharSenha(word);
        EXPECT_EQ(fEmbaralharSenha(scrambled), word);
        for (qsizetype i = 0; i < word.size(); ++i)
            EXPECT_NE(scrambled.at(i), word.at(i));
        // Stored passwords go through trimming setters: no blank may appear at the ends.
        EXPECT_EQ(scrambled.trimmed(), scrambled);
    }
}

TEST(Regex, NotEmptyMatchesFirstMatchAndSplitKeepingCaptures)
{
    // The pattern may match anywhere inside the text; a caller that wants the whole text to fit
    // has to anchor it.
    EXPECT_TRUE(fCorrespondeRegex(QStringLiteral("protocolo 1.2.201807.0000000000000001234"), QStringLiteral(R"(\d\.\d\.\d{6})")));
    EXPECT_FALSE(fCorrespondeRegex(QStringLiteral("abc"), QStringLiteral("x*")));  // only empty matches
    EXPECT_EQ(fPrimeiraCorrespondencia(QStringLiteral("ação 123 e 456"), QStringLiteral("[0-9]+")), QStringLiteral("123"));
    EXPECT_EQ(fPrimeiraCorrespondencia(QStringLiteral("abc"), QStringLiteral("[0-9]+")), QString());
    const TRegex r(QStringLiteral("(-)(\\d)"));
    // The captured groups of each separator are put between the pieces in order: "-1" is cut out
    // and comes back as "-" and "1".
    EXPECT_EQ(r.splitKeepingCaptures(QStringLiteral("a-1b-2c")),
              (QStringList{QStringLiteral("a"), QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("b"),
                           QStringLiteral("-"), QStringLiteral("2"), QStringLiteral("c")}));
    // A malformed pattern fails in the constructor, so the error appears where the pattern is
    // written, not at its first use.
    EXPECT_THROW(TRegex(QStringLiteral("(")), ERegexError);
}

}  // namespace
