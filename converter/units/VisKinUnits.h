#pragma once
// VisKin units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykVisKinType : unsigned char {
    SqMPerSec,
    Stokes,
    CentiStokes,
    SqFtPerSec,
    SqCmPerSec,
};

// 5 units, indexed by the ordinal of TVykVisKinType.
const TUnitTable &VisKinUnitTable();

} // namespace vykset
