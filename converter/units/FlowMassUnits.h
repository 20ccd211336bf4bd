#pragma once
// FlowMass units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykFlowMassType : unsigned char {
    KilogramsPerSecond,
    KilogramsPerMinute,
    KilogramsPerHour,
    GramsPerSecond,
    GramsPerMinute,
    GramsPerHour,
    PoundsPerSecond,
    PoundsPerMinute,
    PoundsPerHour,
    OuncesPerSecond,
    OuncesPerMinute,
    OuncesPerHour,
    SlugsPerSecond,
    SlugsPerMinute,
    SlugsPerHour,
};

// 15 units, indexed by the ordinal of TVykFlowMassType.
const TUnitTable &FlowMassUnitTable();

} // namespace vykset
