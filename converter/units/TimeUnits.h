#pragma once
// Time units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykTimeType : unsigned char {
    Seconds,
    Days,
    Hours,
    Minutes,
    Weeks,
    Fortnights,
    Months,
    Months28,
    Months30,
    SiderealDays,
    SiderealMonths,
    Years,
    Years360,
    Years365,
    YearsGregorian,
    YearsJulian,
    Decades,
    Decades360,
    Decades365,
    DecadesGregorian,
    DecadesJulian,
    Centuries,
    Centuries360,
    Centuries365,
    CenturiesGregorian,
    CenturiesJulian,
    Microseconds,
    Milliseconds,
    Kiloseconds,
    Megaseconds,
    Gigaseconds,
    MarsYears,
    MarsSolarDays,
    MarsSiderealDays,
    VenusYears,
    VenusSolarDays,
    VenusSiderealDays,
    Nanoseconds,
};

// 38 units, indexed by the ordinal of TVykTimeType.
const TUnitTable &TimeUnitTable();

} // namespace vykset
