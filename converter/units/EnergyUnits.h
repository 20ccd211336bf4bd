/*
 * Declares the energy-unit enumeration and the accessor for its conversion table. Each
 * enumerator's ordinal is its row index in that table, so the order here is part of the data and
 * must match kUnits entry for entry.
 */
#pragma once
// Energy units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykEnergyType : unsigned char {
    Joules,
    Millijoules,
    Microjoules,
    Nanojoules,
    Kilojoules,
    Megajoules,
    Gigajoules,
    Ergs,
    CaloriesIT,
    CaloriesTh,
    CaloriesMean,
    Calories15C,
    Calories20C,
    KilocaloriesIT,
    KilocaloriesTh,
    KilocaloriesMean,
    Kilocalories15C,
    Kilocalories20C,
    BritishThermalUnitsIT,
    BritishThermalUnitsTh,
    BritishThermalUnitsMean,
    BritishThermalUnits39F,
    BritishThermalUnits59F,
    BritishThermalUnits60F,
    ThermsIT,
    ThermsTh,
    ThermsMean,
    Therms39F,
    Therms59F,
    Therms60F,
    Thermies,
    // Its table row, like those for Joules and WattSeconds, has no steps, so values pass through
    // unchanged.
    NewtonMetres,
    FootPounds,
    FootPoundals,
    KilogramMetres,
    WattSeconds,
    WattMinutes,
    WattHours,
    WattYears,
    KilowattSeconds,
    KilowattMinutes,
    KilowattHours,
    ElectronVolts,
    KiloElectronVolts,
    MegaElectronVolts,
    GigaElectronVolts,
    HorsepowerSeconds,
    HorsepowerMinutes,
    // Must remain last; the table's static_assert adds one to this ordinal to get the unit count
    // of 49.
    HorsepowerHours,
};

// 49 units, indexed by the ordinal of TVykEnergyType.
const TUnitTable &EnergyUnitTable();

} // namespace vykset
