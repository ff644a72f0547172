#include "Currency.h"

#include <cmath>
#include <cstdlib>

#include "ScaledMath.h"

namespace {
using plat::pow10;
constexpr auto divRound = plat::divRoundHalfAway;
}

Currency Currency::fromScaled(std::int64_t value, int scale)
{
    // scale is the number of decimal digits in value (2 for NUMERIC(15,2)).
    if (scale == 4)
        return fromRaw(value);
    if (scale < 4)
        return fromRaw(value * pow10(4 - scale));
    return fromRaw(divRound(value, pow10(scale - 4)));
}

Currency Currency::fromDouble(double value)
{
    return fromRaw(static_cast<std::int64_t>(std::llround(value * Scale)));
}

Currency Currency::fromString(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(u'+')) {
        t.remove(0, 1);
    }
    int sep = t.indexOf(u'.');
    if (sep < 0)
        sep = t.indexOf(u',');
    QString whole = sep < 0 ? t : t.left(sep);
    QString frac = sep < 0 ? QString() : t.mid(sep + 1);
    auto allDigits = [](const QString& s) {
        for (QChar c : s)
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        return true;
    };
    if (t.isEmpty() || (whole.isEmpty() && frac.isEmpty()) || !allDigits(whole) || !allDigits(frac)
        || frac.contains(u'.') || frac.contains(u',')) {
        if (ok) *ok = false;
        return Currency();
    }
    std::int64_t units = whole.isEmpty() ? 0 : whole.toLongLong();
    std::int64_t fracRaw = 0;
    if (!frac.isEmpty()) {
        // Keep five digits to round the fourth.
        QString f5 = (frac + QStringLiteral("00000")).left(5);
        std::int64_t f = f5.toLongLong();
        fracRaw = f / 10 + ((f % 10) >= 5 ? 1 : 0);
    }
    std::int64_t raw = units * Scale + fracRaw;
    if (ok) *ok = true;
    return fromRaw(negative ? -raw : raw);
}

std::int64_t Currency::toScaled(int scale) const
{
    if (scale == 4)
        return m_raw;
    if (scale > 4)
        return m_raw * pow10(scale - 4);
    return divRound(m_raw, pow10(4 - scale));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    std::int64_t unit = pow10(4 - decimals);
    return fromRaw(divRound(m_raw, unit) * unit);
}

QString Currency::toString(int decimals) const
{
    std::int64_t scaled = toScaled(decimals);
    bool negative = scaled < 0;
    std::uint64_t mag = negative ? static_cast<std::uint64_t>(-scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t div = static_cast<std::uint64_t>(pow10(decimals));
    QString s = QString::number(mag / div);
    if (decimals > 0)
        s += u'.' + QString::number(mag % div).rightJustified(decimals, u'0');
    return negative ? u'-' + s : s;
}
