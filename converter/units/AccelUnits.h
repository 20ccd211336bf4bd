#pragma once
// Accel units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykAccelerationType : unsigned char {
    MetresPerSec2,
    CentimetresPerSec2,
    FeetPerSec2,
    InchesPerSec2,
    Gravity,
    MillimetresPerSec2,
};

// 6 units, indexed by the ordinal of TVykAccelerationType.
const TUnitTable &AccelUnitTable();

} // namespace vykset
