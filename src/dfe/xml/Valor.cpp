/*
 * Converts a value held as one of several types into text, a whole number, decimal digits, an
 * amount, a floating number, a date or a truth value. Decimal digits are the common form between
 * the numeric types: amounts and floating numbers are reached through them unless the value
 * already has that type. Rounding works on the digit string, which spares exact text a detour
 * through binary floating point. An unreadable number is reported through an optional flag and
 * gives zero, while an unreadable date or truth value raises EConvertError.
 */
#include "dfe/xml/Valor.h"

#include "dfe/util/ErroConversao.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace dfe {

namespace {

QString shortestDouble(double d)
{
    // Fixed notation without a precision gives the shortest digits that read back as the same
    // double, with no exponent. That can run to more than 300 characters, hence the large buffer.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QString();
    return QString::fromLatin1(buf, res.ptr - buf);
}

// "-12.340" style text: optional sign, digits, optional separator and digits.
bool textoDecimal(const QString& t)
{
    // Takes "5.", ",5" and "+3", but no exponent and at most one separator, so "1.234,56" does not
    // match.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)")));
    return re.match(t).hasMatch();
}

QString normalizarDecimal(QString t)
{
    t.replace(u',', u'.');
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    // The sign is set aside so that the added zero goes behind it: "-,5" becomes "-0.5".
    bool neg = t.startsWith(u'-');
    if (neg)
        t.remove(0, 1);
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    if (t.endsWith(u'.'))
        t.chop(1);
    return neg ? u'-' + t : t;
}

QString currencyDigits(Currency c)
{
    return c.toString(4);
}

TDateTime textoParaData(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    TDateTime d = TDateTime::fromText(t, &ok);
    if (ok)
        return d;
    QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid() && t.contains(u'T'))
        return TDateTime::fromDateAndTime(iso.date(), iso.time());
    QDate isoDate = QDate::fromString(t, Qt::ISODate);
    if (isoDate.isValid())
        return TDateTime::fromDate(isoDate);
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

}  // namespace

QString Valor::toText() const
{
    struct V {
        QString operator()(std::monostate) const { return QString(); }
        QString operator()(bool b) const { return b ? QStringLiteral("True") : QStringLiteral("False"); }
        QString operator()(qint64 i) const { return QString::number(i); }
        QString operator()(double d) const
        {
            QString s = shortestDouble(d);
            return s.isEmpty() ? QString::number(d) : s;
        }
        QString operator()(Currency c) const
        {
            QString s = currencyDigits(c);
            // The text has four decimals, so trimming stops at the point and zeros of the whole
            // part survive: "100.0000" gives "100" and "12.3400" gives "12.34".
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
            return s;
        }
        QString operator()(TDateTime d) const
        {
            if (d.time() == QTime(0, 0))
                return d.toString(QStringLiteral("dd/MM/yyyy"));
            return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        QString operator()(const QString& s) const { return s; }
    };
    return std::visit(V{}, m_v);
}

qint64 Valor::toInt(bool* ok) const
{
    bool good = false;
    qint64 result = 0;
    if (const auto* i = std::get_if<qint64>(&m_v)) {
        result = *i;
        good = true;
    } else if (const auto* d = std::get_if<double>(&m_v)) {
        // Only whole doubles convert, and the bound keeps the cast inside qint64; casting a larger
        // one would be undefined.
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) {
            result = static_cast<qint64>(*d);
            good = true;
        }
    } else if (const auto* c = std::get_if<Currency>(&m_v)) {
        // raw() counts units of 1 / Scale, so a remainder means there are decimals, and these are
        // refused rather than dropped.
        if (c->raw() % Currency::Scale == 0) {
            result = c->raw() / Currency::Scale;
            good = true;
        }
    } else if (const auto* s = std::get_if<QString>(&m_v)) {
        result = s->trimmed().toLongLong(&good);
        if (!good)
            result = 0;
    }
    if (ok)
        *ok = good;
    return result;
}

QString Valor::toDecimalText(bool* ok) const
{
    QString result;
    if (const auto* i = std::get_if<qint64>(&m_v))
        result = QString::number(*i);
    else if (const auto* d = std::get_if<double>(&m_v))
        result = std::isfinite(*d) ? shortestDouble(*d) : QString();
    else if (const auto* c = std::get_if<Currency>(&m_v))
        result = currencyDigits(*c);
    else if (const auto* dt = std::get_if<TDateTime>(&m_v))
        result = shortestDouble(dt->value());
    else if (const auto* s = std::get_if<QString>(&m_v)) {
        const QString t = s->trimmed();
        if (textoDecimal(t)) {
            // Plain decimal text keeps all its digits; only other forms go through a double, such
            // as "1e3", which gives "1000".
            result = normalizarDecimal(t);
        } else {
            bool good = false;
            double v = t.toDouble(&good);
            if (good && std::isfinite(v))
                result = shortestDouble(v);
        }
    }
    if (ok)
        *ok = !result.isEmpty();
    // An empty result means unreadable, as for a bool or no value; the caller still gets "0" to
    // work with and must check ok to tell the two apart.
    return result.isEmpty() ? QStringLiteral("0") : result;
}

Currency Valor::toCurrency(bool* ok) const
{
    if (const auto* c = std::get_if<Currency>(&m_v)) {
        if (ok)
            *ok = true;
        return *c;
    }
    bool good = false;
    const QString digits = toDecimalText(&good);
    if (ok)
        *ok = good;
    if (!good)
        return Currency();
    // A number too large for the type is refused, never wrapped.
    return Currency::parse(arredondarDecimal(digits, 4), QString());
}

double Valor::toDouble(bool* ok) const
{
    if (const auto* d = std::get_if<double>(&m_v)) {
        if (ok)
            *ok = true;
        return *d;
    }
    bool good = false;
    const QString digits = toDecimalText(&good);
    if (ok)
        *ok = good;
    return good ? digits.toDouble() : 0.0;
}

TDateTime Valor::toDateTime() const
{
    struct V {
        TDateTime operator()(std::monostate) const { return TDateTime(); }
        TDateTime operator()(bool) const
        {
            throw EConvertError(QStringLiteral("Valor lógico não pode ser convertido em data"));
        }
        TDateTime operator()(qint64 i) const { return TDateTime(static_cast<double>(i)); }
        TDateTime operator()(double d) const { return TDateTime(d); }
        TDateTime operator()(Currency c) const { return TDateTime(c.toDouble()); }
        TDateTime operator()(TDateTime d) const { return d; }
        TDateTime operator()(const QString& s) const { return textoParaData(s); }
    };
    return std::visit(V{}, m_v);
}

bool Valor::toBool() const
{
    struct V {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(qint64 i) const { return i != 0; }
        bool operator()(double d) const { return d != 0.0; }
        bool operator()(Currency c) const { return !c.isZero(); }
        bool operator()(TDateTime d) const { return !d.isEmpty(); }
        bool operator()(const QString& s) const
        {
            const QString t = s.trimmed();
            if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
                return false;
            bool ok = false;
            // Besides true and false in either case, whole numbers are taken, so "0" is false and
            // "2" is true, while "1.5" raises.
            qint64 n = t.toLongLong(&ok);
            if (ok)
                return n != 0;
            throw EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(s));
        }
    };
    return std::visit(V{}, m_v);
}

bool operator==(const Valor& a, const Valor& b)
{
    // Values of different held types are never equal: the integer 1 and the amount 1 differ.
    return a.m_v == b.m_v;
}

QString arredondarDecimal(const QString& digits, int casas)
{
    // Expects an optional minus and digits with "." as separator; any other character, a plus
    // included, makes the result an empty string. casas must not be negative.
    QString t = digits;
    bool neg = t.startsWith(u'-');
    if (neg)
        t.remove(0, 1);
    qsizetype sep = t.indexOf(u'.');
    QString whole = sep < 0 ? t : t.left(sep);
    QString frac = sep < 0 ? QString() : t.mid(sep + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    for (QChar c : whole + frac)
        if (c < u'0' || c > u'9')
            return QString();
    // The first dropped digit alone decides and the sign plays no part, so halves go away from
    // zero: "-2.5" with casas 0 gives "-3".
    bool roundUp = frac.size() > casas && frac.at(casas) >= u'5';
    frac = frac.left(casas).leftJustified(casas, u'0');
    QString all = whole + frac;
    if (roundUp) {
        qsizetype i = all.size() - 1;
        // The carry runs through whole part and fraction as one string. "9.996" with casas 2
        // starts as "999", turns into "000", gets a 1 in front and is split again as "10.00".
        while (i >= 0 && all.at(i) == u'9') {
            all[i] = u'0';
            --i;
        }
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all.at(i).unicode() + 1);
    }
    whole = all.left(all.size() - casas);
    frac = all.right(casas);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    QString result = casas > 0 ? whole + u'.' + frac : whole;
    // A value rounded to zero drops its minus, so "-0.004" with casas 2 gives "0.00".
    bool zero = true;
    for (QChar c : all)
        if (c != u'0')
            zero = false;
    return (neg && !zero) ? u'-' + result : result;
}

}  // namespace dfe
