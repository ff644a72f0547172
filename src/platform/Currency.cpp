/*
 * Turns text, doubles and scaled integers into amounts counted in ten-thousandths, and back. Both
 * text readers go through ler(), which reports why a text was refused: fromString() reduces that
 * to a flag, while parse() words an error from it. Conversions between scales multiply with an
 * overflow check or divide with rounding, and a result that does not fit ends in overflow(), which
 * throws.
 */
#include "Currency.h"

#include <cmath>
#include <cstdlib>

#include "ScaledMath.h"

namespace {
using plat::pow10;
constexpr auto divRound = plat::divRoundHalfAway;

// Safe to call while reporting an overflow: toString(4) takes the raw value as it is, with no
// checked multiplication that could throw again.
QString faixa()
{
    return QStringLiteral("de %1 a %2").arg(Currency::min().toString(4), Currency::max().toString(4));
}

enum class Leitura { Ok, NaoNumero, ForaDaFaixa };

bool somenteDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Reads an optional sign, digits, at most one decimal separator ('.' or ',')
// and digits, rounding half away from zero at the fourth decimal.
Leitura ler(const QString& text, std::int64_t& raw)
{
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    // A dot is looked for first, so "1.234,56" splits at the dot and its comma then fails the
    // digit test. One side may be empty (".5" or "5."), but not both.
    qsizetype sep = t.indexOf(u'.');
    if (sep < 0)
        sep = t.indexOf(u',');
    const QStringView whole = sep < 0 ? t : t.left(sep);
    const QStringView frac = sep < 0 ? QStringView() : t.mid(sep + 1);
    if (whole.isEmpty() && frac.isEmpty())
        return Leitura::NaoNumero;
    if (!somenteDigitos(whole) || !somenteDigitos(frac))
        return Leitura::NaoNumero;

    // The magnitude may reach 2^63 for a negative amount, one more than a positive one.
    const unsigned __int128 limite =
        static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    unsigned __int128 unidades = 0;
    // Checking the limit after each digit keeps the 128-bit total from wrapping, however long the
    // text is.
    for (QChar c : whole) {
        unidades = unidades * 10 + static_cast<unsigned>(c.unicode() - u'0');
        if (unidades > limite)
            return Leitura::ForaDaFaixa;
    }
    // Missing decimals count as zeros and those past the fifth are ignored, since the fifth alone
    // decides the rounding: "1.23456" gives 12345 and a 6, hence 12346.
    unsigned __int128 decimos = 0;  // five decimals, to round the fourth
    for (qsizetype i = 0; i < 5; ++i)
        decimos = decimos * 10 + (i < frac.size() ? static_cast<unsigned>(frac.at(i).unicode() - u'0') : 0u);
    const unsigned __int128 magnitude =
        unidades * Currency::Scale + decimos / 10 + ((decimos % 10) >= 5 ? 1 : 0);
    if (magnitude > limite)
        return Leitura::ForaDaFaixa;
    // Negating as unsigned lets a magnitude of 2^63 become the smallest amount without signed
    // overflow.
    raw = negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude))
                   : static_cast<std::int64_t>(magnitude);
    return Leitura::Ok;
}

}  // namespace

void Currency::overflow()
{
    throw Error(QStringLiteral("O resultado de um cálculo com valores fica fora da faixa permitida (%1).").arg(faixa()));
}

Currency Currency::fromScaled(std::int64_t value, int scale)
{
    // scale is the number of decimal digits in value (2 for NUMERIC(15,2)).
    if (scale == 4)
        return fromRaw(value);
    if (scale < 4) {
        if (4 - scale > 18)
            overflow();
        // With scale 2, 12345 is multiplied by 100 and becomes raw 1234500, that is 123.45.
        return fromRaw(checkedMul(value, pow10(4 - scale)));
    }
    if (scale - 4 > 18)
        return Currency();
    return fromRaw(divRound(value, pow10(scale - 4)));
}

Currency Currency::fromDouble(double value)
{
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined; -2^63 itself fits.
    const double scaled = std::round(value * Scale);
    // 2^63 is the first double outside the type.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        overflow();
    return fromRaw(static_cast<std::int64_t>(scaled));
}

Currency Currency::fromString(const QString& text, bool* ok)
{
    std::int64_t raw = 0;
    const bool lido = ler(text, raw) == Leitura::Ok;
    if (ok)
        *ok = lido;
    return lido ? fromRaw(raw) : Currency();
}

Currency Currency::parse(const QString& text, const QString& field)
{
    std::int64_t raw = 0;
    const Leitura leitura = ler(text, raw);
    if (leitura == Leitura::Ok)
        return fromRaw(raw);
    const QString valor = field.isEmpty() ? QStringLiteral("O valor \"%1\"").arg(text)
                                          : QStringLiteral("O valor \"%1\" do campo %2").arg(text, field);
    if (leitura == Leitura::NaoNumero)
        throw Error(valor + QStringLiteral(" não é um número válido."));
    throw Error(valor + QStringLiteral(" está fora da faixa permitida (%1).").arg(faixa()));
}

// More than four decimals can overflow and throw; fewer lose digits by rounding, so raw 12350 at
// scale 2 gives 124.
std::int64_t Currency::toScaled(int scale) const
{
    if (scale == 4)
        return m_raw;
    if (scale > 4)
        return checkedMul(m_raw, pow10(scale - 4));
    return divRound(m_raw, pow10(4 - scale));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    std::int64_t unit = pow10(4 - decimals);
    // Rounding up near the limits can leave the range: max().rounded(0) would need 922337203685478
    // units, so the multiplication throws.
    return fromRaw(checkedMul(divRound(m_raw, unit), unit));
}

QString Currency::toString(int decimals) const
{
    std::int64_t scaled = toScaled(decimals);
    // The sign is taken after rounding, so raw -40 with two decimals prints "0.00", not "-0.00".
    bool negative = scaled < 0;
    std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t div = static_cast<std::uint64_t>(pow10(decimals));
    QString s = QString::number(mag / div);
    // Padding keeps the zeros after the point: 105 with two decimals splits into 1 and 5 and
    // prints "1.05".
    if (decimals > 0)
        s += u'.' + QString::number(mag % div).rightJustified(decimals, u'0');
    return negative ? u'-' + s : s;
}
