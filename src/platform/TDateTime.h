#pragma once
// Date-time value with the payroll product's meaning: days since 30/12/1899
// as a double, where 0 is the empty date "30/12/1899" and the fraction is the
// time of day. Converted to QDate/QDateTime only at the edges.
#include <QDate>
#include <QDateTime>
#include <QString>

class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : m_value(days) {}

    static TDateTime fromDate(const QDate& date);
    static TDateTime fromDateTime(const QDateTime& dateTime);
    static TDateTime fromDateAndTime(const QDate& date, const QTime& time);
    // "dd/mm/yyyy" (and optional " hh:mm:ss"); an invalid text gives the empty date.
    static TDateTime fromText(const QString& text, bool* ok = nullptr);
    static QDate epoch() { return QDate(1899, 12, 30); }

    constexpr double value() const { return m_value; }
    constexpr bool isEmpty() const { return m_value == 0.0; }
    // Record readers take a NULL date as 0; record writers write -1 as NULL.
    constexpr bool isNullMarker() const { return m_value == -1.0; }

    QDate date() const;
    QTime time() const;
    QDateTime toDateTime() const;
    int dayNumber() const;  // whole days since the epoch (trunc)

    QString toString(const QString& format = QStringLiteral("dd/MM/yyyy")) const;

    TDateTime addDays(int days) const { return TDateTime(m_value + days); }

    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.m_value == b.m_value; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.m_value <=> b.m_value; }

private:
    double m_value = 0.0;
};

// The empty date's text.
inline const QString& emptyDateText()
{
    static const QString text = QStringLiteral("30/12/1899");
    return text;
}
