#pragma once
// VisDyn units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykVisDynType : unsigned char {
    PascalSecs,
    Poise,
    Centipoise,
    Poiseuille,
    Reynolds,
    LbSecsPerSqFt,
    LbSecsPerSqInch,
    PSISecs,
    DyneSecsPerSqCm,
    GSecsPerSqCM,
    KGSecsPerSqM,
};

// 11 units, indexed by the ordinal of TVykVisDynType.
const TUnitTable &VisDynUnitTable();

} // namespace vykset
