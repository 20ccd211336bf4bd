#pragma once
// LumFlux units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykLumFluxType : unsigned char {
    Lumens,
    Millilumens,
    Kilolumens,
    CandelaSteradians,
    CandlepowerSpherical,
};

// 5 units, indexed by the ordinal of TVykLumFluxType.
const TUnitTable &LumFluxUnitTable();

} // namespace vykset
