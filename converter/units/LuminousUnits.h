#pragma once
// Luminous units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykLuminousType : unsigned char {
    Candelas,
    Candles,
    HefnerUnits,
    Violle,
    LumensPerSteradian,
    Bougies,
    Carcels,
    Kilocandelas,
    Millicandelas,
};

// 9 units, indexed by the ordinal of TVykLuminousType.
const TUnitTable &LuminousUnitTable();

} // namespace vykset
