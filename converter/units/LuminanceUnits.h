#pragma once
// Luminance units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykLuminanceType : unsigned char {
    CandelasPerSqM,
    CandelasPerSqCm,
    CandelasPerSqFt,
    Lamberts,
    Millilamberts,
    FootLamberts,
    Nits,
    Stilbs,
    Apostilbs,
};

// 9 units, indexed by the ordinal of TVykLuminanceType.
const TUnitTable &LuminanceUnitTable();

} // namespace vykset
