#pragma once
// Torque units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykTorqueType : unsigned char {
    NewtonMetres,
    DyneCentimetres,
    GramCentimetres,
    KilogramMetres,
    OunceInches,
    PoundInches,
    PoundFeet,
    PoundalFeet,
    TonFeet,
    ShortTonFeet,
    TonneMetres,
    NewtonMicrons,
    NanonewtonMetres,
    NanonewtonMicrons,
    NewtonCentimetres,
};

// 15 units, indexed by the ordinal of TVykTorqueType.
const TUnitTable &TorqueUnitTable();

} // namespace vykset
