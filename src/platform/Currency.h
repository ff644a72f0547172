#pragma once
// Money and other fixed-point amounts: a 64-bit integer scaled by 10,000,
// never a double. NUMERIC/DECIMAL columns travel into it as scaled integers.
// Nothing overflows in silence: a text, a scaled value or a sum that does not
// fit the type is refused with Currency::Error.
#include <QString>
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    // An amount that is not a number or does not fit the type.
    class Error : public std::runtime_error {
    public:
        explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
        const QString& message() const { return m_message; }

    private:
        QString m_message;
    };

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(checkedMul(units, Scale)); }
    // A value scaled by 10^-scale (Firebird's NUMERIC with a negative scale).
    static Currency fromScaled(std::int64_t value, int scale);
    // Rounds half away from zero to four places.
    static Currency fromDouble(double value);
    // "1234.56", "-0,10", "1.234,56" is not accepted: one decimal separator ('.' or ',').
    // ok is false (and the value 0) for a text that is not such a number or
    // lies outside the type's range.
    static Currency fromString(const QString& text, bool* ok = nullptr);
    // As fromString, but a text that cannot be taken raises Error naming the
    // field (when one is given) and, for a number too large, the type's range.
    static Currency parse(const QString& text, const QString& field);
    // The largest and smallest amounts the type holds.
    static constexpr Currency max() { return fromRaw(std::numeric_limits<std::int64_t>::max()); }
    static constexpr Currency min() { return fromRaw(std::numeric_limits<std::int64_t>::min()); }

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    // Value scaled to 10^-scale digits, rounded half away from zero.
    std::int64_t toScaled(int scale) const;
    // Fixed decimals with '.' as separator.
    QString toString(int decimals = 2) const;
    // Rounded to the given decimals, half away from zero.
    Currency rounded(int decimals) const;

    constexpr bool isZero() const { return m_raw == 0; }

    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(checkedAdd(a.m_raw, b.m_raw)); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(checkedSub(a.m_raw, b.m_raw)); }
    constexpr Currency operator-() const { return fromRaw(checkedSub(0, m_raw)); }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    [[noreturn]] static void overflow();
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            overflow();
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            overflow();
        return r;
    }
    static constexpr std::int64_t checkedMul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            overflow();
        return r;
    }

    std::int64_t m_raw = 0;
};
