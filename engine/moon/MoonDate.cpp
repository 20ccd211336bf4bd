#include "engine/moon/MoonDate.h"

#include <QDate>

#include <cmath>

namespace sprout::moondate {

namespace {
constexpr double kJulianDayOfDayZero = 2415018.5; // 1899-12-30 00:00
}

TCivilDate SplitDate(double dayCount)
{
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(dayCount)));
    return {d.year(), d.month(), d.day()};
}

TCivilTime SplitTime(double dayCount)
{
    const double fraction = std::fabs(dayCount - std::trunc(dayCount));
    long long ms = std::llround(fraction * 86400000.0);
    if (ms >= 86400000) // a fraction that rounds up to a whole day stays on its own day
        ms = 86399999;
    TCivilTime t;
    t.Hour = static_cast<int>(ms / 3600000);
    t.Minute = static_cast<int>(ms / 60000 % 60);
    t.Second = static_cast<int>(ms / 1000 % 60);
    t.MSec = static_cast<int>(ms % 1000);
    return t;
}

double ToJulianDay(double dayCount)
{
    const double whole = std::trunc(dayCount);
    return kJulianDayOfDayZero + whole + std::fabs(dayCount - whole);
}

double JulianDayOfNewYear(int year)
{
    return static_cast<double>(QDate(year, 1, 1).toJulianDay()) - 0.5;
}

} // namespace sprout::moondate
