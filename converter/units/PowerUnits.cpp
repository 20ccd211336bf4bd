/*
 * Defines the power conversion table around Watts: each of the 49 rows pairs a display name with
 * the steps that take a value in that unit to watts and the steps that bring watts back, and
 * PowerUnitTable exposes the array as one shared TUnitTable. Steps run in the order written. Call
 * steps reuse energy conversions from the included Conversion header, such as CaloriesITToJoules,
 * and the per-minute and per-hour rows follow them with a Mul by 1/60 or 1/3600. Watts and
 * JoulesPerSecond have empty lists and pass values through unchanged.
 */
#include "converter/units/PowerUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Watts, steps from Watts; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Watts */ {u"ВаттыWatts", {}, {}},
    /*  1 Kilowatts */ {u"Киловатты", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  2 Megawatts */ {u"Мегаватты", {Mul(1000000.0L)}, {Mul(1E-6L)}},
    /*  3 Gigawatts */ {u"Гигаватты", {Mul(1000000000.0L)}, {Mul(1E-9L)}},
    /*  4 Milliwatts */ {u"Milliwatts", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  5 Microwatts */ {u"Microwatts", {Mul(1E-6L)}, {Mul(1000000.0L)}},
    /*  6 Abwatts */ {u"Abwatts", {Mul(1E-7L)}, {Mul(10000000.0L)}},
    /*  7 Horsepower */ {u"Лошадинные силы", {Call(HorsepowerToWatts)}, {Call(WattsToHorsepower)}},
    /*  8 HorsepowerMetric */ {u"Лошадинные силы, метрические", {Mul(75.0L), Mul(9.80665L)}, {Div((9.80665L * 75.0L))}},
    /*  9 FootPoundsPerSecond */ {u"Foot-Pounds per Second", {Call(FootPoundsToJoules)}, {Call(JoulesToFootPounds)}},
    /* 10 KilogramMetresPerSecond */ {u"Kilogram Metres per Second", {Call(KilogramMetresToJoules)}, {Call(JoulesToKilogramMetres)}},
    /* 11 JoulesPerSecond */ {u"Джоуль в секунду", {}, {}},
    /* 12 JoulesPerMinute */ {u"Джоуль в минуту", {Mul((1.0L / 60.0L))}, {Mul(60.0L)}},
    /* 13 JoulesPerHour */ {u"Джоуль в час", {Mul((1.0L / 3600.0L))}, {Mul(3600.0L)}},
    /* 14 CaloriesITPerSecond */ {u"Калорий (IT) в секунду", {Call(CaloriesITToJoules)}, {Call(JoulesToCaloriesIT)}},
    /* 15 CaloriesITPerMinute */ {u"Калорий (IT) в минуту", {Call(CaloriesITToJoules), Mul((1.0L / 60.0L))}, {Div(4.1868L), Mul(60.0L)}},
    /* 16 CaloriesITPerHour */ {u"Калорий (IT) в час", {Call(CaloriesITToJoules), Mul((1.0L / 3600.0L))}, {Div(4.1868L), Mul(3600.0L)}},
    /* 17 CaloriesThPerSecond */ {u"Калорий (Th) в секунду", {Call(CaloriesThToJoules)}, {Call(JoulesToCaloriesTh)}},
    /* 18 CaloriesThPerMinute */ {u"Калорий (Th) в минуту", {Call(CaloriesThToJoules), Mul((1.0L / 60.0L))}, {Div(4.184L), Mul(60.0L)}},
    /* 19 CaloriesThPerHour */ {u"Калорий (Th) в час", {Call(CaloriesThToJoules), Mul((1.0L / 3600.0L))}, {Div(4.184L), Mul(3600.0L)}},
    /* 20 KilocaloriesITPerSecond */ {u"Килокалорий (IT) в секунду", {Mul(1000.0L), Mul(4.1868L)}, {Div(4.1868L), Mul(0.001L)}},
    /* 21 KilocaloriesITPerMinute */ {u"Килокалорий (IT) в минуту", {Mul(1000.0L), Mul(4.1868L), Mul((1.0L / 60.0L))}, {Div(4.1868L), Mul(60.0L), Mul(0.001L)}},
    /* 22 KilocaloriesITPerHour */ {u"Килокалорий (IT) в час", {Mul(1000.0L), Mul(4.1868L), Mul((1.0L / 3600.0L))}, {Div(4.1868L), Mul(3600.0L), Mul(0.001L)}},
    /* 23 KilocaloriesThPerSecond */ {u"Килокалорий (Th) в секунду", {Mul(1000.0L), Mul(4.184L)}, {Div(4.184L), Mul(0.001L)}},
    /* 24 KilocaloriesThPerMinute */ {u"Килокалорий (Th) в минуту", {Mul(1000.0L), Mul(4.184L), Mul((1.0L / 60.0L))}, {Div(4.184L), Mul(60.0L), Mul(0.001L)}},
    /* 25 KilocaloriesThPerHour */ {u"Килокалорий (Th) в час", {Mul(1000.0L), Mul(4.184L), Mul((1.0L / 3600.0L))}, {Div(4.184L), Mul(3600.0L), Mul(0.001L)}},
    /* 26 Pferdestarke */ {u"Pferdestärke", {Mul(75.0L), Mul(9.80665L)}, {Div((9.80665L * 75.0L))}},
    /* 27 ChevalVapeur */ {u"Cheval Vapeur", {Mul(75.0L), Mul(9.80665L)}, {Div((9.80665L * 75.0L))}},
    /* 28 RefTons */ {u"Tons of Refrigeration", {Mul(3516.852842067L)}, {Div(3516.852842067L)}},
    /* 29 BTUsITPerSecond */ {u"BTUs (IT) Per Second", {Call(BritishThermalUnitsITToJoules)}, {Call(JoulesToBritishThermalUnitsIT)}},
    /* 30 BTUsITPerMinute */ {u"BTUs (IT) Per Minute", {Call(BritishThermalUnitsITToJoules), Mul((1.0L / 60.0L))}, {Div(1055.05585262L), Mul(60.0L)}},
    /* 31 BTUsITPerHour */ {u"BTUs (IT) Per Hour", {Call(BritishThermalUnitsITToJoules), Mul((1.0L / 3600.0L))}, {Div(1055.05585262L), Mul(3600.0L)}},
    /* 32 BTUsThPerSecond */ {u"BTUs (Thermo-Chemical) Per Second", {Call(BritishThermalUnitsThToJoules)}, {Call(JoulesToBritishThermalUnitsTh)}},
    /* 33 BTUsThPerMinute */ {u"BTUs (Thermo-Chemical) Per Minute", {Call(BritishThermalUnitsThToJoules), Mul((1.0L / 60.0L))}, {Div(1054.35026444L), Mul(60.0L)}},
    /* 34 BTUsThPerHour */ {u"BTUs (Thermo-Chemical) Per Hour", {Call(BritishThermalUnitsThToJoules), Mul((1.0L / 3600.0L))}, {Div(1054.35026444L), Mul(3600.0L)}},
    /* 35 BTUsMeanPerSecond */ {u"BTUs (Mean) Per Second", {Call(BritishThermalUnitsMeanToJoules)}, {Call(JoulesToBritishThermalUnitsMean)}},
    /* 36 BTUsMeanPerMinute */ {u"BTUs (Mean) Per Minute", {Call(BritishThermalUnitsMeanToJoules), Mul((1.0L / 60.0L))}, {Div(1055.87L), Mul(60.0L)}},
    /* 37 BTUsMeanPerHour */ {u"BTUs (Mean) Per Hour", {Call(BritishThermalUnitsMeanToJoules), Mul((1.0L / 3600.0L))}, {Div(1055.87L), Mul(3600.0L)}},
    /* 38 BTUs39FPerSecond */ {u"BTUs (39°F) Per Second", {Call(BritishThermalUnits39FToJoules)}, {Call(JoulesToBritishThermalUnits39F)}},
    /* 39 BTUs39FPerMinute */ {u"BTUs (39°F) Per Minute", {Call(BritishThermalUnits39FToJoules), Mul((1.0L / 60.0L))}, {Div(1059.67L), Mul(60.0L)}},
    /* 40 BTUs39FPerHour */ {u"BTUs (39°F) Per Hour", {Call(BritishThermalUnits39FToJoules), Mul((1.0L / 3600.0L))}, {Div(1059.67L), Mul(3600.0L)}},
    /* 41 BTUs59FPerSecond */ {u"BTUs (59°F) Per Second", {Call(BritishThermalUnits59FToJoules)}, {Call(JoulesToBritishThermalUnits59F)}},
    /* 42 BTUs59FPerMinute */ {u"BTUs (59°F) Per Minute", {Call(BritishThermalUnits59FToJoules), Mul((1.0L / 60.0L))}, {Div(1054.804L), Mul(60.0L)}},
    /* 43 BTUs59FPerHour */ {u"BTUs (59°F) Per Hour", {Call(BritishThermalUnits59FToJoules), Mul((1.0L / 3600.0L))}, {Div(1054.804L), Mul(3600.0L)}},
    /* 44 BTUs60FPerSecond */ {u"BTUs (60°F) Per Second", {Call(BritishThermalUnits60FToJoules)}, {Call(JoulesToBritishThermalUnits60F)}},
    /* 45 BTUs60FPerMinute */ {u"BTUs (60°F) Per Minute", {Call(BritishThermalUnits60FToJoules), Mul((1.0L / 60.0L))}, {Div(1054.68L), Mul(60.0L)}},
    /* 46 BTUs60FPerHour */ {u"BTUs (60°F) Per Hour", {Call(BritishThermalUnits60FToJoules), Mul((1.0L / 3600.0L))}, {Div(1054.68L), Mul(3600.0L)}},
    /* 47 HorsepowerElectrical */ {u"Horsepower (Electrical)", {Mul(746.0L)}, {Div(746.0L)}},
    /* 48 ErgsPerSecond */ {u"Ergs per Second", {Mul(1E-7L)}, {Mul(10000000.0L)}},
};

// Pins the row count to 49. Rows line up with TVykPowerType by position only, so reordering two
// rows swaps their conversions without any compile error; only a change in count is caught.
static_assert(std::size(kUnits) == 49);
// The last enumerator, ErgsPerSecond, must sit at ordinal 48, which keeps the enum and the array
// the same length.
static_assert(static_cast<int>(TVykPowerType::ErgsPerSecond) + 1 == 49);

} // namespace

// Row 8, HorsepowerMetric, works as follows: 1 unit runs Mul 75 and then Mul 9.80665, giving 75
// and then 735.49875 W. Its from-list divides by the product 9.80665 × 75 in a single step, so a
// round trip rounds twice going in and once coming out. Row 12, JoulesPerMinute, turns 120 into 2
// W through Mul (1/60), and 2 W × 60 returns 120.
const TUnitTable &PowerUnitTable()
{
    // Built once, on the first call, as a function-local static; its initialization is thread-safe
    // under C++11, and the returned reference stays valid until the program exits. Row 28,
    // RefTons, turns 2 into 2 × 3516.852842067 = 7033.705684134 W. Row 15, CaloriesITPerMinute,
    // comes back from watts by Div 4.1868 and then Mul 60 rather than through a Call.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
