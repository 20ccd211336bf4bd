#pragma once
// AngVel units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykAngVelType : unsigned char {
    RadiansPerSec,
    RadiansPerMin,
    RadiansPerHr,
    DegreesPerSec,
    DegreesPerMin,
    DegreesPerHr,
    RevPerSec,
    RevPerMin,
    RevPerHr,
    RPM,
    RadiansPerMillisecond,
    RadiansPerMicrosecond,
    DegreesPerMillisecond,
    DegreesPerMicrosecond,
};

// 14 units, indexed by the ordinal of TVykAngVelType.
const TUnitTable &AngVelUnitTable();

} // namespace vykset
