/*
 * Lists 49 energy units as rows of steps to and from joules and serves them as one shared
 * TUnitTable indexed by TVykEnergyType ordinal. Prefixed units scale first and then convert:
 * KilocaloriesIT multiplies by 1000 before CaloriesITToJoules, and on the way back it calls
 * JoulesToCaloriesIT before multiplying by 0.001. Joules, NewtonMetres and WattSeconds have no
 * steps in either direction. Thermies is a single multiplication by 1000000 × 4.1855, so 2
 * thermies become 8371000 joules. WattYears goes in with 86400 and then 365.2425 but comes back
 * with one division by 31556952, their product.
 */
#include "converter/units/EnergyUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Joules, steps from Joules; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Joules */ {u"Джоуль", {}, {}},
    /*  1 Millijoules */ {u"Миллиджоуль", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  2 Microjoules */ {u"Microjoules", {Mul(1E-6L)}, {Mul(1000000.0L)}},
    /*  3 Nanojoules */ {u"Nanojoules", {Mul(1E-9L)}, {Mul(1000000000.0L)}},
    /*  4 Kilojoules */ {u"Килоджоуль", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  5 Megajoules */ {u"Мегаджоуль", {Mul(1000000.0L)}, {Mul(1E-6L)}},
    /*  6 Gigajoules */ {u"Гигаджоуль", {Mul(1000000000.0L)}, {Mul(1E-9L)}},
    /*  7 Ergs */ {u"Эрги", {Mul(1E-7L)}, {Mul(10000000.0L)}},
    /*  8 CaloriesIT */ {u"Калории (IT)", {Call(CaloriesITToJoules)}, {Call(JoulesToCaloriesIT)}},
    /*  9 CaloriesTh */ {u"Калории (термохимические)", {Call(CaloriesThToJoules)}, {Call(JoulesToCaloriesTh)}},
    /* 10 CaloriesMean */ {u"Калории (средние)", {Mul(4.19002L)}, {Div(4.19002L)}},
    /* 11 Calories15C */ {u"Калории (15°C)", {Mul(4.1855L)}, {Div(4.1855L)}},
    /* 12 Calories20C */ {u"Калории (20°C)", {Mul(4.1819L)}, {Div(4.1819L)}},
    /* 13 KilocaloriesIT */ {u"Килокалории (IT)", {Mul(1000.0L), Call(CaloriesITToJoules)}, {Call(JoulesToCaloriesIT), Mul(0.001L)}},
    /* 14 KilocaloriesTh */ {u"Килокалории (термохимические)", {Mul(1000.0L), Call(CaloriesThToJoules)}, {Call(JoulesToCaloriesTh), Mul(0.001L)}},
    /* 15 KilocaloriesMean */ {u"Килокалории (средние)", {Mul(1000.0L), Mul(4.19002L)}, {Div(4.19002L), Mul(0.001L)}},
    /* 16 Kilocalories15C */ {u"Килокалории (15°C)", {Mul(1000.0L), Mul(4.1855L)}, {Div(4.1855L), Mul(0.001L)}},
    /* 17 Kilocalories20C */ {u"Килокалории (20°C)", {Mul(1000.0L), Mul(4.1819L)}, {Div(4.1819L), Mul(0.001L)}},
    /* 18 BritishThermalUnitsIT */ {u"Британские тепловые единицы (IT)", {Call(BritishThermalUnitsITToJoules)}, {Call(JoulesToBritishThermalUnitsIT)}},
    /* 19 BritishThermalUnitsTh */ {u"Британские тепловые единицы (термохимические)", {Call(BritishThermalUnitsThToJoules)}, {Call(JoulesToBritishThermalUnitsTh)}},
    /* 20 BritishThermalUnitsMean */ {u"Британские тепловые единицы (средние)", {Call(BritishThermalUnitsMeanToJoules)}, {Call(JoulesToBritishThermalUnitsMean)}},
    /* 21 BritishThermalUnits39F */ {u"British Thermal Units (39 F)", {Call(BritishThermalUnits39FToJoules)}, {Call(JoulesToBritishThermalUnits39F)}},
    /* 22 BritishThermalUnits59F */ {u"British Thermal Units (59°F)", {Call(BritishThermalUnits59FToJoules)}, {Call(JoulesToBritishThermalUnits59F)}},
    /* 23 BritishThermalUnits60F */ {u"British Thermal Units (60°F)", {Call(BritishThermalUnits60FToJoules)}, {Call(JoulesToBritishThermalUnits60F)}},
    /* 24 ThermsIT */ {u"Термы (IT)", {Mul(100000.0L), Call(BritishThermalUnitsITToJoules)}, {Call(JoulesToBritishThermalUnitsIT), Mul(0.00001L)}},
    /* 25 ThermsTh */ {u"Термы (термохимические)", {Mul(100000.0L), Call(BritishThermalUnitsThToJoules)}, {Call(JoulesToBritishThermalUnitsTh), Mul(0.00001L)}},
    /* 26 ThermsMean */ {u"Термы (средние)", {Mul(100000.0L), Call(BritishThermalUnitsMeanToJoules)}, {Call(JoulesToBritishThermalUnitsMean), Mul(0.00001L)}},
    /* 27 Therms39F */ {u"Therms (39°F)", {Mul(100000.0L), Call(BritishThermalUnits39FToJoules)}, {Call(JoulesToBritishThermalUnits39F), Mul(0.00001L)}},
    /* 28 Therms59F */ {u"Therms (59°F)", {Mul(100000.0L), Call(BritishThermalUnits59FToJoules)}, {Call(JoulesToBritishThermalUnits59F), Mul(0.00001L)}},
    /* 29 Therms60F */ {u"Therms (60°F)", {Mul(100000.0L), Call(BritishThermalUnits60FToJoules)}, {Call(JoulesToBritishThermalUnits60F), Mul(0.00001L)}},
    /* 30 Thermies */ {u"Термии", {Mul((1000000.0L * 4.1855L))}, {Div((1000000.0L * 4.1855L))}},
    /* 31 NewtonMetres */ {u"Newton Metres", {}, {}},
    /* 32 FootPounds */ {u"Foot-Pounds", {Call(FootPoundsToJoules)}, {Call(JoulesToFootPounds)}},
    /* 33 FootPoundals */ {u"Foot-Poundals", {Mul(0.04214L)}, {Div(0.04214L)}},
    /* 34 KilogramMetres */ {u"Kilogram Metres", {Call(KilogramsForceToNewtons)}, {Call(JoulesToKilogramMetres)}},
    /* 35 WattSeconds */ {u"Ватт секунды", {}, {}},
    /* 36 WattMinutes */ {u"Ватт минуты", {Mul(60.0L)}, {Mul((1.0L / 60.0L))}},
    /* 37 WattHours */ {u"Ватт часы", {Mul(3600.0L)}, {Mul((1.0L / 3600.0L))}},
    /* 38 WattYears */ {u"Watt Years", {Mul(86400.0L), Mul(365.2425L)}, {Div(31556952.0L)}},
    /* 39 KilowattSeconds */ {u"Киловатт секунды", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 40 KilowattMinutes */ {u"Киловатт минуты", {Mul(1000.0L), Mul(60.0L)}, {Mul((1.0L / 60.0L)), Mul(0.001L)}},
    /* 41 KilowattHours */ {u"Киловатт часы", {Mul(1000.0L), Mul(3600.0L)}, {Mul((1.0L / 3600.0L)), Mul(0.001L)}},
    /* 42 ElectronVolts */ {u"Электрон-вольты", {Mul(1.602176565E-19L)}, {Div(1.602176565E-19L)}},
    /* 43 KiloElectronVolts */ {u"Кило электрон-вольты", {Mul(1000.0L), Mul(1.602176565E-19L)}, {Div(1.602176565E-19L), Mul(0.001L)}},
    /* 44 MegaElectronVolts */ {u"Мега электрон-вольты", {Mul(1000000.0L), Mul(1.602176565E-19L)}, {Div(1.602176565E-19L), Mul(1E-6L)}},
    /* 45 GigaElectronVolts */ {u"Гига электрон-вольты", {Mul(1000000000.0L), Mul(1.602176565E-19L)}, {Div(1.602176565E-19L), Mul(1E-9L)}},
    /* 46 HorsepowerSeconds */ {u"Лошадинных сил в секунду", {Call(HorsepowerToWatts)}, {Call(WattsToHorsepower)}},
    /* 47 HorsepowerMinutes */ {u"Лошадинных сил в минуту", {Call(HorsepowerToWatts), Mul(60.0L)}, {Call(WattsToHorsepower), Mul((1.0L / 60.0L))}},
    /* 48 HorsepowerHours */ {u"Лошадинных сил в час", {Call(HorsepowerToWatts), Mul(3600.0L)}, {Call(WattsToHorsepower), Mul((1.0L / 3600.0L))}},
};

// Fails the build unless exactly 49 rows exist. Rows are matched to units by position, so a
// missing row would shift every later unit onto its neighbour's steps; HorsepowerMinutes, for
// instance, must stay at index 47, where it calls HorsepowerToWatts and then multiplies by 60.
static_assert(std::size(kUnits) == 49);
// HorsepowerHours must stay the final enumerator with ordinal 48, which keeps the enumeration and
// kUnits the same length; new units go at the end of both lists.
static_assert(static_cast<int>(TVykEnergyType::HorsepowerHours) + 1 == 49);

} // namespace

// Returns the same table object on every call; it is built on the first call and kept until exit.
const TUnitTable &EnergyUnitTable()
{
    // C++ runs this static initialisation once, even when first calls overlap. The int count of 49
    // is read from the array, so it follows kUnits without a separate constant.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
