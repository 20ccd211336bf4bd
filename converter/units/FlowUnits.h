/*
 * Declares the volume-flow enumeration and the accessor for its table. Each enumerator's ordinal
 * is its row index, so this order must match kUnits exactly.
 */
#pragma once
// Flow units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykFlowType : unsigned char {
    // Ordinal 0 is not the table's base unit; its row converts to litres per second, which sits at
    // ordinal 1.
    CubicMetresPerSecond,
    // This is the table's base unit: its row has no steps in either direction.
    LitresPerSecond,
    LitresPerMinute,
    LitresPerHour,
    LitresPerDay,
    MillilitresPerSecond,
    MillilitresPerMinute,
    MillilitresPerHour,
    KilolitresPerSecond,
    KilolitresPerMinute,
    KilolitresPerHour,
    KilolitresPerDay,
    GallonsUKPerSecond,
    GallonsUKPerMinute,
    GallonsUKPerHour,
    GallonsUKPerDay,
    GallonsUSPerSecond,
    GallonsUSPerMinute,
    GallonsUSPerHour,
    GallonsUSPerDay,
    FluidOuncesUKPerSecond,
    FluidOuncesUKPerMinute,
    FluidOuncesUKPerHour,
    FluidOuncesUSPerSecond,
    FluidOuncesUSPerMinute,
    FluidOuncesUSPerHour,
    CubicCentimetresPerSecond,
    CubicCentimetresPerMinute,
    CubicCentimetresPerHour,
    CubicMillimetresPerSecond,
    CubicMillimetresPerMinute,
    CubicMillimetresPerHour,
    CubicMetresPerMinute,
    CubicMetresPerHour,
    CubicMetresPerDay,
    CubicInchesPerSecond,
    CubicInchesPerMinute,
    CubicInchesPerHour,
    CubicFeetPerSecond,
    CubicFeetPerMinute,
    CubicFeetPerHour,
    CubicYardsPerSecond,
    CubicYardsPerMinute,
    CubicYardsPerHour,
    MegaGallonsUKPerYear,
    MegaGallonsUSPerYear,
    AcreFeetPerYear,
    AcreFeetPerDay,
    AcreInchesPerDay,
    BarrelsOilPerDay,
    // Must remain last; the table's static_assert derives the count of 51 from this ordinal.
    Cusec,
};

// 51 units, indexed by the ordinal of TVykFlowType.
const TUnitTable &FlowUnitTable();

} // namespace vykset
