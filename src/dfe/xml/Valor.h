#pragma once
// The value of a field as the tag writer takes it and the tag reader gives it:
// empty, a Boolean, an integer, a floating number, a fixed-point amount
// (Currency), a date-time (TDateTime) or a text. Conversions follow the
// usual variant rules: numbers that cannot be read become
// zero where the writer says so, dates and Booleans that cannot be read raise
// dfe::EConvertError.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <QString>
#include <concepts>
#include <variant>

namespace dfe {

class Valor {
public:
    Valor() = default;
    Valor(bool v) : m_v(v) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Valor(I v) : m_v(static_cast<qint64>(v)) {}
    Valor(double v) : m_v(v) {}
    Valor(Currency v) : m_v(v) {}
    Valor(TDateTime v) : m_v(v) {}
    Valor(const QString& v) : m_v(v) {}
    Valor(const char* v) : m_v(QString::fromUtf8(v)) {}
    Valor(const char16_t* v) : m_v(QString::fromUtf16(v)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isText() const { return std::holds_alternative<QString>(m_v); }
    bool isBool() const { return std::holds_alternative<bool>(m_v); }
    bool isInt() const { return std::holds_alternative<qint64>(m_v); }
    bool isDouble() const { return std::holds_alternative<double>(m_v); }
    bool isCurrency() const { return std::holds_alternative<Currency>(m_v); }
    bool isDateTime() const { return std::holds_alternative<TDateTime>(m_v); }

    // The value as text ("." as decimal separator, dates as dd/mm/yyyy with
    // " hh:nn:ss" when they hold a time, Booleans as "True"/"False").
    QString toText() const;
    // The value as an integer; ok false (and 0) when it is not a whole number.
    qint64 toInt(bool* ok = nullptr) const;
    // The value as exact decimal digits: sign, integer part and fraction
    // (no exponent); ok false (and "0") when it cannot be read as a number.
    QString toDecimalText(bool* ok = nullptr) const;
    // Rounded half away from zero to four places; 0 when not a number.
    // A number outside Currency's range raises Currency::Error.
    Currency toCurrency(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    // Raise EConvertError when the value cannot be read as the type.
    TDateTime toDateTime() const;
    bool toBool() const;

    friend bool operator==(const Valor& a, const Valor& b);

private:
    std::variant<std::monostate, bool, qint64, double, Currency, TDateTime, QString> m_v;
};

// Exact decimal text of a number rounded to `casas` places, half away from
// zero ("-" for negatives, "." as separator). Empty when `digits` is not a
// plain decimal text (as made by Valor::toDecimalText).
QString arredondarDecimal(const QString& digits, int casas);

}  // namespace dfe
