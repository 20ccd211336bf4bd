/*
 * Every reading of "now" goes through Clock(), which uses an installed clock when one is set and
 * the system clock otherwise. The day-count helpers read that clock and convert through daycount.
 */
#include "platform/seams/Clock.h"
#include "platform/base/DayCount.h"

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

} // namespace

const TClock &Clock() { return g_clock ? *g_clock : g_systemClock; }

void SetClock(const TClock *clock) { g_clock = clock; }

// fNow is read from the clock in use before the snapshot installs itself, so an outer snapshot's
// moment carries inward. Nested snapshots must end in reverse order for the destructor to restore
// the right one.
TClockSnapshot::TClockSnapshot() : fPrevious(g_clock), fNow(Clock().Now()) { g_clock = this; }

TClockSnapshot::~TClockSnapshot() { g_clock = fPrevious; }

double DateTimeToDayCount(const QDateTime &dt) { return daycount::FromDateTime(dt); }

QDateTime DayCountToDateTime(double days) { return daycount::ToDateTime(days); }

double NowAsDayCount() { return DateTimeToDayCount(Clock().Now()); }

double TodayAsDayCount() { return daycount::FromDate(Clock().Now().date()); }

} // namespace sprout
