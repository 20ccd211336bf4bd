#pragma once
// The one conversion between dates and the day counts the files hold: days from 1899-12-30 00:00, the
// fraction being the time of day. As on the journal's home platform, a count before that day keeps the day
// in its whole part and the time in the absolute value of its fraction (-1.25 is 1899-12-29 06:00), so the
// day of a count is its truncation, never its floor. Header only: the engine and every platform component
// use it without linking anything more.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdint>

namespace sprout::daycount {

constexpr qint64 kMSecsPerDay = 86400000;

inline QDate DayZero() { return QDate(1899, 12, 30); }

// The counts a date of the files may hold: 0001-01-01 to 9999-12-31, the calendar's range on the journal's
// home platform. Anything else (not finite, or far outside) would overflow the whole-day arithmetic.
constexpr double kFirstCount = -693593;
constexpr double kEndCount = 2958466; // the day after the last
inline bool IsCalendarCount(double Days) { return std::isfinite(Days) && Days >= kFirstCount && Days < kEndCount; }
// The most days one journal holds: a century of days is plenty for any grow, and far fewer than a grid
// can show without freezing the window.
constexpr uint32_t kMaxJournalDays = 36525;

// The day of a count, as days from 1899-12-30.
inline qint64 WholeDays(double Days) { return static_cast<qint64>(std::trunc(Days)); }
// The time of day of a count, 0 <= result < 1.
inline double TimeOfDay(double Days) { return std::fabs(Days - std::trunc(Days)); }
// A count from a day and a time of day (0 <= Time < 1).
inline double Compose(qint64 Day, double Time)
{
    return Day < 0 ? static_cast<double>(Day) - Time : static_cast<double>(Day) + Time;
}

inline QDate ToDate(double Days) { return DayZero().addDays(WholeDays(Days)); }
inline double FromDate(const QDate &Date) { return static_cast<double>(DayZero().daysTo(Date)); }

// Local date and time; the time is rounded to the millisecond, and a time that rounds up to 24:00 is the
// next day's 00:00.
inline QDateTime ToDateTime(double Days)
{
    qint64 day = WholeDays(Days);
    qint64 msecs = std::llround(TimeOfDay(Days) * static_cast<double>(kMSecsPerDay));
    if (msecs >= kMSecsPerDay) {
        msecs = 0;
        day += Days < 0 ? -1 : 1;
    }
    return QDateTime(DayZero().addDays(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}
inline double FromDateTime(const QDateTime &DateTime)
{
    return Compose(DayZero().daysTo(DateTime.date()),
                   DateTime.time().msecsSinceStartOfDay() / static_cast<double>(kMSecsPerDay));
}

// Whole 24-hour spans between two counts of the same sign, whichever comes first; counted in milliseconds
// so that a day's worth of rounding error never drops a day.
inline int64_t WholeDaysBetween(double A, double B)
{
    const int64_t ma = std::llround(A * static_cast<double>(kMSecsPerDay));
    const int64_t mb = std::llround(B * static_cast<double>(kMSecsPerDay));
    return (ma > mb ? ma - mb : mb - ma) / kMSecsPerDay;
}

} // namespace sprout::daycount
