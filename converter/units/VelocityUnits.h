#pragma once
// Velocity units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykVelocityType : unsigned char {
    MetresPerSec,
    MetresPerMin,
    MetresPerHr,
    CentimetresPerSec,
    CentimetresPerMin,
    CentimetresPerHr,
    MillimetresPerSec,
    MillimetresPerMin,
    MillimetresPerHr,
    KilometresPerSec,
    KilometresPerMin,
    KilometresPerHr,
    KPH,
    MilesPerSec,
    MilesPerMin,
    MilesPerHr,
    MPH,
    FeetPerSec,
    FeetPerMin,
    FeetPerHr,
    KnotsUK,
    KnotsUS,
    InchesPerSec,
    InchesPerMin,
    InchesPerHr,
    SpeedOfLight,
    SpeedOfSound,
    Mach,
    MicronsPerSec,
    MicronsPerMicrosecond,
};

// 30 units, indexed by the ordinal of TVykVelocityType.
const TUnitTable &VelocityUnitTable();

} // namespace vykset
