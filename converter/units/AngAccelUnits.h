#pragma once
// AngAccel units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykAngAccelType : unsigned char {
    RadiansPerSec2,
    DegreesPerSec2,
    RevPerSec2,
    RPMPerSec,
};

// 4 units, indexed by the ordinal of TVykAngAccelType.
const TUnitTable &AngAccelUnitTable();

} // namespace vykset
