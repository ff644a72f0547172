/*
 * Keeps an optional fixed moment that now() returns in place of the system clock until reset()
 * empties it; advance() does nothing without one.
 */
#include "Clock.h"

namespace plat {

std::optional<QDateTime>& Clock::fixed()
{
    static std::optional<QDateTime> moment;
    return moment;
}

QDateTime Clock::now()
{
    const auto& f = fixed();
    return f ? *f : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment) { fixed() = moment; }

void Clock::advance(qint64 msecs)
{
    auto& f = fixed();
    if (f)
        f = f->addMSecs(msecs);
}

void Clock::reset() { fixed().reset(); }

}  // namespace plat
