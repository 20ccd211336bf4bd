#pragma once

#include <cstdint>

namespace sprout::moondate {

// Day counts from 1899-12-30 (the fraction is the time of day; for days before 1899-12-30 the whole part
// is the day and the absolute fraction the time) split into civil parts.
struct TCivilDate
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
};
struct TCivilTime
{
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
};

TCivilDate SplitDate(double dayCount);
TCivilTime SplitTime(double dayCount);
// Julian day of the civil date at 00:00 plus the fraction of the day; no time-zone conversion.
double ToJulianDay(double dayCount);
// Julian day of 1 January 00:00 of a year.
double JulianDayOfNewYear(int year);

} // namespace sprout::moondate
