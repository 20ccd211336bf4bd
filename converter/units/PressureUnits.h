/*
 * Declares the pressure units as an ordinal list whose values select rows of the table
 * PressureUnitTable returns, so the enumerator order is the row order.
 */
#pragma once
// Pressure units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykPressureType : unsigned char {
    Pascals,
    Hectopascals,
    Kilopascals,
    Megapascals,
    Bars,
    Millibars,
    Hectobars,
    Atmospheres,
    MillimetresOfMercury0C,
    CentimetresOfMercury0C,
    InchesOfMercury0C,
    Torrs,
    PoundsPerSqInch,
    PSI,
    PoundsPerSqFoot,
    PoundsPerSqYard,
    ShortTonsPerSqFoot,
    ShortTonsPerSqInch,
    TonsPerSqFoot,
    TonsPerSqInch,
    DynesPerSqCentimetre,
    DynesPerSqMetre,
    GramsPerSqCentimetre,
    GramsPerSqMetre,
    KilogramsPerSqCentimetre,
    KilogramsPerSqMetre,
    TonnesPerSqCentimetre,
    TonnesPerSqMetre,
    NewtonsPerSqMetre,
    MillimetresOfWater4C,
    CentimetresOfWater4C,
    MetresOfWater4C,
    FeetOfWater4C,
    FeetOfSeaWater,
    MetresOfSeaWater,
    InchesOfWater4C,
    // Gigapascals sits after the water-column units rather than beside the other pascal multiples;
    // its ordinal is 36, and that is the row it selects.
    Gigapascals,
    NanonewtonsPerSqMicron,
    OuncesPerSqFoot,
    OuncesPerSqYard,
    Baryes,
};

// 41 units, indexed by the ordinal of TVykPressureType.
const TUnitTable &PressureUnitTable();

} // namespace vykset
