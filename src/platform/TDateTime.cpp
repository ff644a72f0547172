/*
 * Turns Qt dates, times and typed text into a day count held as a double, and back again. The
 * building functions end in fromDate or fromDateAndTime, which return the empty value 0 for an
 * invalid date. The readers split the number with trunc, so date and time are each derived from
 * the same value.
 */
#include "TDateTime.h"

#include <cmath>

namespace {
constexpr qint64 msPerDay = 86400000LL;
}

TDateTime TDateTime::fromDate(const QDate& date)
{
    if (!date.isValid())
        return TDateTime();
    return TDateTime(static_cast<double>(epoch().daysTo(date)));
}

TDateTime TDateTime::fromDateAndTime(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return TDateTime();
    double days = static_cast<double>(epoch().daysTo(date));
    // Midnight stands in for an invalid time. For 29/12/1899 18:00, days is -1 and fraction 0.75,
    // giving -1.75, which dayNumber and time split back into -1 and 0.75.
    double fraction = time.isValid() ? static_cast<double>(time.msecsSinceStartOfDay()) / msPerDay : 0.0;
    // Before the epoch the fraction counts away from zero, as stored dates expect.
    return TDateTime(days < 0 ? days - fraction : days + fraction);
}

TDateTime TDateTime::fromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return TDateTime();
    return fromDateAndTime(dateTime.date(), dateTime.time());
}

TDateTime TDateTime::fromText(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm"));
    if (dt.isValid()) {
        if (ok) *ok = true;
        return fromDateTime(dt);
    }
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (ok) *ok = d.isValid();
    return fromDate(d);
}

int TDateTime::dayNumber() const
{
    return static_cast<int>(std::trunc(m_value));
}

QDate TDateTime::date() const
{
    return epoch().addDays(dayNumber());
}

QTime TDateTime::time() const
{
    double fraction = std::fabs(m_value - std::trunc(m_value));
    qint64 ms = std::llround(fraction * msPerDay);
    // Rounding can reach a full 24 hours, which QTime would reject as invalid, so it stops at
    // 23:59:59.999.
    if (ms >= msPerDay)
        ms = msPerDay - 1;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime TDateTime::toDateTime() const
{
    return QDateTime(date(), time());
}

QString TDateTime::toString(const QString& format) const
{
    return toDateTime().toString(format);
}
