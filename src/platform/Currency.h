#pragma once
// Money and other fixed-point amounts: a 64-bit integer scaled by 10,000,
// never a double. NUMERIC/DECIMAL columns travel into it as scaled integers.
#include <QString>
#include <compare>
#include <cstdint>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(units * Scale); }
    // A value scaled by 10^-scale (Firebird's NUMERIC with a negative scale).
    static Currency fromScaled(std::int64_t value, int scale);
    // Rounds half away from zero to four places.
    static Currency fromDouble(double value);
    // "1234.56", "-0,10", "1.234,56" is not accepted: one decimal separator ('.' or ',').
    static Currency fromString(const QString& text, bool* ok = nullptr);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    // Value scaled to 10^-scale digits, rounded half away from zero.
    std::int64_t toScaled(int scale) const;
    // Fixed decimals with '.' as separator.
    QString toString(int decimals = 2) const;
    // Rounded to the given decimals, half away from zero.
    Currency rounded(int decimals) const;

    constexpr bool isZero() const { return m_raw == 0; }

    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(a.m_raw + b.m_raw); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(a.m_raw - b.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    std::int64_t m_raw = 0;
};
