#pragma once
// The one clock of the program. Every read of the current date and time goes
// through it, so that tests can set it.
#include <QDateTime>
#include <optional>

namespace plat {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Fixes the clock at a moment (tests); the clock then stands still unless advanced.
    static void setFixed(const QDateTime& moment);
    static void advance(qint64 msecs);
    // Back to the system clock.
    static void reset();

private:
    static std::optional<QDateTime>& fixed();
};

}  // namespace plat
