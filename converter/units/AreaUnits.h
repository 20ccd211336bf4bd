#pragma once
// Area units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykAreaType : unsigned char {
    SqMetres,
    SqCentimetres,
    SqMillimetres,
    SqKilometres,
    SqInches,
    SqFeet,
    SqYards,
    SqMiles,
    Hectares,
    Ares,
    Acres,
    Roods,
    Dunams,
    Tsubo,
    Tatami,
    Perches,
    SqMicrons,
    SqChains,
    SqLinks,
    SqRods,
    SqPoles,
    SqPerches,
    SqFurlongs,
    SqFathoms,
    Sections,
    Townships,
    Pyong,
    Ping,
    Wah,
    Ngan,
    Rai,
    Cents,
    SqMils,
    CircularMils,
};

// 34 units, indexed by the ordinal of TVykAreaType.
const TUnitTable &AreaUnitTable();

} // namespace vykset
