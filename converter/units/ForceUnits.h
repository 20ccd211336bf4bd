#pragma once
// Force units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykForceType : unsigned char {
    Newtons,
    Millinewtons,
    Kilonewtons,
    Meganewtons,
    Giganewtons,
    Dynes,
    KilogramsForce,
    GramsForce,
    PoundsForce,
    OuncesForce,
    Poundals,
    TonnesForce,
    TonsForce,
    ShortTonsForce,
    JoulesPerMetre,
    Nanonewtons,
    Kiloponds,
    Crinals,
    KipsForce,
    KilopoundsForce,
    AUForce,
    Funals,
    Sthenes,
    Micronewtons,
};

// 24 units, indexed by the ordinal of TVykForceType.
const TUnitTable &ForceUnitTable();

} // namespace vykset
