#pragma once
// The clock of the tests: "now" is the time it was given.

#include "ScopedSeams.h"

#include "platform/seams/Clock.h"

#include <QDateTime>

namespace sprout {

// A clock that always answers the time it was given.
class TFixedClock : public TClock
{
public:
    explicit TFixedClock(QDateTime now);
    QDateTime Now() const override;
    void Set(QDateTime now);

private:
    QDateTime fNow;
};

// Installs a clock for the life of a scope.
class TScopedClock : public TScopedSeam
{
public:
    explicit TScopedClock(const TClock &clock);
};

} // namespace sprout
