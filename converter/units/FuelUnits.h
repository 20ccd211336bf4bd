#pragma once
// Fuel units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykFuelType : unsigned char {
    KilometresPerLitre,
    KPL,
    LitresPer100Kilometres,
    MilesPerLitre,
    MilesPerGallonUK,
    MilesPerGallonUS,
    MPGUK,
    MPGUS,
};

// 8 units, indexed by the ordinal of TVykFuelType.
const TUnitTable &FuelUnitTable();

} // namespace vykset
