#pragma once

#include <QDateTime>

namespace sprout {

// "Now" for everything that depends on today's date; tests install a fixed clock.
class TClock
{
public:
    virtual ~TClock() = default;
    virtual QDateTime Now() const = 0;
};

// The clock in use: the system clock unless a test installed another.
const TClock &Clock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetClock(const TClock *clock);

// Now as a day count from 1899-12-30 00:00 local time, the fraction being the time of day.
double NowAsDayCount();
// Today at 00:00 as a day count.
double TodayAsDayCount();

// Conversions between QDateTime (local time) and day counts from 1899-12-30 (see DayCount.h).
double DateTimeToDayCount(const QDateTime &dt);
QDateTime DayCountToDateTime(double days);

// Within its scope "now" is one reading of the clock in use, for work that asks for it over and over for one
// moment (a grid fill asks for every row; the local time costs a look at the system's time zone each time).
// All of that work then sees the same moment, also across midnight. For the main thread's work.
class TClockSnapshot : public TClock
{
public:
    TClockSnapshot();
    ~TClockSnapshot() override;
    TClockSnapshot(const TClockSnapshot &) = delete;
    TClockSnapshot &operator=(const TClockSnapshot &) = delete;
    QDateTime Now() const override { return fNow; }

private:
    const TClock *fPrevious;
    QDateTime fNow;
};

} // namespace sprout
