/*
 * Declares the power units as an enumeration whose ordinals index the rows of PowerUnitTable,
 * together with that table's accessor.
 */
#pragma once
// Power units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

// Backed by unsigned char, with ordinals 0 through 48 in declaration order. Inserting a member
// anywhere but the end shifts every later ordinal, and the table rows must move with it.
enum class TVykPowerType : unsigned char {
    Watts,
    Kilowatts,
    Megawatts,
    Gigawatts,
    Milliwatts,
    Microwatts,
    Abwatts,
    Horsepower,
    HorsepowerMetric,
    FootPoundsPerSecond,
    KilogramMetresPerSecond,
    // Its table row has no steps, so it converts exactly like Watts.
    JoulesPerSecond,
    JoulesPerMinute,
    JoulesPerHour,
    CaloriesITPerSecond,
    CaloriesITPerMinute,
    CaloriesITPerHour,
    CaloriesThPerSecond,
    CaloriesThPerMinute,
    CaloriesThPerHour,
    KilocaloriesITPerSecond,
    KilocaloriesITPerMinute,
    KilocaloriesITPerHour,
    KilocaloriesThPerSecond,
    KilocaloriesThPerMinute,
    KilocaloriesThPerHour,
    Pferdestarke,
    ChevalVapeur,
    RefTons,
    BTUsITPerSecond,
    BTUsITPerMinute,
    BTUsITPerHour,
    BTUsThPerSecond,
    BTUsThPerMinute,
    BTUsThPerHour,
    BTUsMeanPerSecond,
    BTUsMeanPerMinute,
    BTUsMeanPerHour,
    BTUs39FPerSecond,
    BTUs39FPerMinute,
    BTUs39FPerHour,
    BTUs59FPerSecond,
    BTUs59FPerMinute,
    BTUs59FPerHour,
    BTUs60FPerSecond,
    BTUs60FPerMinute,
    BTUs60FPerHour,
    HorsepowerElectrical,
    ErgsPerSecond,
};

// 49 units, indexed by the ordinal of TVykPowerType.
const TUnitTable &PowerUnitTable();

} // namespace vykset
