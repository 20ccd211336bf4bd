#include "platform/seams/Clock.h"

#include <cmath>

namespace sprout {
namespace {

class TSystemClock : public TClock
{
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

const TSystemClock g_systemClock;
const TClock *g_clock = nullptr;

const QDate kDayZero(1899, 12, 30);

} // namespace

const TClock &Clock() { return g_clock ? *g_clock : g_systemClock; }

void SetClock(const TClock *clock) { g_clock = clock; }

double DateTimeToDayCount(const QDateTime &dt)
{
    const double days = static_cast<double>(kDayZero.daysTo(dt.date()));
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days + fraction;
}

QDateTime DayCountToDateTime(double days)
{
    const double whole = std::floor(days);
    double msecs = std::round((days - whole) * 86400000.0);
    qint64 dayNumber = static_cast<qint64>(whole);
    if (msecs >= 86400000.0) {
        msecs = 0;
        ++dayNumber;
    }
    return QDateTime(kDayZero.addDays(dayNumber), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

double NowAsDayCount() { return DateTimeToDayCount(Clock().Now()); }

double TodayAsDayCount() { return std::floor(NowAsDayCount()); }

} // namespace sprout
