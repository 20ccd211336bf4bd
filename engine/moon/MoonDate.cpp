/*
 * Converts the day counts used by the moon code into civil date and time parts and into Julian
 * days, using daycount and QDate.
 */
#include "engine/moon/MoonDate.h"
#include "platform/base/DayCount.h"

#include <QDate>

#include <cmath>

namespace sprout::moondate {

namespace {
constexpr double kJulianDayOfDayZero = 2415018.5; // 1899-12-30 00:00
}

TCivilDate SplitDate(double dayCount)
{
    const QDate d = daycount::ToDate(dayCount);
    return {d.year(), d.month(), d.day()};
}

TCivilTime SplitTime(double dayCount)
{
    // For example, a fraction of 0.9999999999 rounds to 86400000 ms and is clamped to
    // 23:59:59.999.
    long long ms = std::llround(daycount::TimeOfDay(dayCount) * double(daycount::kMSecsPerDay));
    if (ms >= daycount::kMSecsPerDay) // a fraction that rounds up to a whole day stays on its own day
        ms = daycount::kMSecsPerDay - 1;
    TCivilTime t;
    t.Hour = static_cast<int>(ms / 3600000);
    t.Minute = static_cast<int>(ms / 60000 % 60);
    t.Second = static_cast<int>(ms / 1000 % 60);
    t.MSec = static_cast<int>(ms % 1000);
    return t;
}

double ToJulianDay(double dayCount)
{
    return kJulianDayOfDayZero + double(daycount::WholeDays(dayCount)) + daycount::TimeOfDay(dayCount);
}

double JulianDayOfNewYear(int year)
{
    // QDate's Julian day number counts from noon, so subtracting 0.5 gives midnight: 2000-01-01
    // gives 2451544.5.
    return static_cast<double>(QDate(year, 1, 1).toJulianDay()) - 0.5;
}

} // namespace sprout::moondate
