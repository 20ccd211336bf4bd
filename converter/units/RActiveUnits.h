#pragma once
// RActive units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykRActiveType : unsigned char {
    Becquerels,
    Kilobecquerels,
    Megabecquerels,
    Gigabecquerels,
    Curies,
    Millicuries,
    Microcuries,
    Rutherfords,
};

// 8 units, indexed by the ordinal of TVykRActiveType.
const TUnitTable &RActiveUnitTable();

} // namespace vykset
