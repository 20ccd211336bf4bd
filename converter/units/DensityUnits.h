#pragma once
// Density units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykDensityType : unsigned char {
    KgPerCuM,
    KgPerCuCm,
    GPerCuM,
    GPerCuCm,
    LbsPerCuFt,
    LbsPerCuIn,
    OzsPerCuFt,
    OzsPerCuIn,
    PgPerCuMicron,
    ppm,
    KilogramsPerLitre,
    GramsPerLitre,
    MilligramsPerLitre,
    MilligramsPerDecilitre,
    PlasmaticGlucose,
    PoundsPerUSGallon,
    PoundsPerUKGallon,
    OuncesPerUSGallon,
    OuncesPerUKGallon,
};

// 19 units, indexed by the ordinal of TVykDensityType.
const TUnitTable &DensityUnitTable();

} // namespace vykset
