/*
 * TFixedClock answers the time it was last given, from its constructor or from Set. TScopedClock
 * installs a clock and hands TScopedSeam a step that installs none.
 */
#include "FixedClock.h"

namespace sprout {

TFixedClock::TFixedClock(QDateTime now) : fNow(std::move(now)) {}

QDateTime TFixedClock::Now() const { return fNow; }

void TFixedClock::Set(QDateTime now) { fNow = std::move(now); }

TScopedClock::TScopedClock(const TClock &clock) : TScopedSeam([] { SetClock(nullptr); }) { SetClock(&clock); }

} // namespace sprout
