#pragma once
// Illumination units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykIlluminationType : unsigned char {
    Lux,
    LumensPerSqM,
    MetreCandles,
    FootCandles,
    Phots,
    MilliPhots,
    NoonSun,
    LumensPerSqFt,
    Nox,
    LumensPerSqCm,
    Millilux,
    Kilolux,
};

// 12 units, indexed by the ordinal of TVykIlluminationType.
const TUnitTable &IlluminationUnitTable();

} // namespace vykset
