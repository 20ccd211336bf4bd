/*
 * Holds the 34 area units as chains to and from square metres, the unit with empty chains. Most
 * imperial units are built up through square yards, square inches and square centimetres as
 * separate steps. An acre multiplies by 4840, 1296 and 6.4516, then divides by 10000, giving
 * 4046.8564224 square metres up to rounding; its way out runs the inverse steps in reverse order.
 * Sections use the same chains as SqMiles, and Perches, SqRods, SqPoles and SqPerches share one
 * chain, so each group always gives equal results. Some units call named conversion functions for
 * part of the way instead.
 */
#include "converter/units/AreaUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to SqMetres, steps from SqMetres; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 SqMetres */ {u"Квадратные метры", {}, {}},
    /*  1 SqCentimetres */ {u"Квадратные сантиметры", {Mul(0.0001L)}, {Mul(10000.0L)}},
    /*  2 SqMillimetres */ {u"Квадратные миллиметры", {Mul(1E-6L)}, {Mul(1000000.0L)}},
    /*  3 SqKilometres */ {u"Квадратные киллометры", {Mul(1000000.0L)}, {Mul(1E-6L)}},
    /*  4 SqInches */ {u"Квадратные дюймы", {Call(SqInchesToSqCentimetres), Mul(0.0001L)}, {Mul(10000.0L), Call(SqCentimetresToSqInches)}},
    /*  5 SqFeet */ {u"Квадратные футы", {Call(SqFeetToSqMetres)}, {Call(SqMetresToSqFeet)}},
    /*  6 SqYards */ {u"Квадратные ярды", {Call(SqYardsToSqInches), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Call(SqInchesToSqYards)}},
    /*  7 SqMiles */ {u"Квадратные милли", {Mul(640.0L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Div(640.0L)}},
    /*  8 Hectares */ {u"Гектары", {Mul(10000.0L)}, {Div(10000.0L)}},
    /*  9 Ares */ {u"Ares", {Mul(0.01L), Mul(10000.0L)}, {Div(10000.0L), Mul(100.0L)}},
    /* 10 Acres */ {u"Акры", {Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L)}},
    /* 11 Roods */ {u"Roods", {Mul(0.25L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Mul(4.0L)}},
    /* 12 Dunams */ {u"Dunams", {Mul(1000.0L)}, {Div(1000.0L)}},
    /* 13 Tsubo */ {u"Tsubo", {Mul(3.33L)}, {Div(3.33L)}},
    /* 14 Tatami */ {u"Tatami", {Mul(1.665L)}, {Div(1.665L)}},
    /* 15 Perches */ {u"Перчы", {Div(160.0L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Mul(160.0L)}},
    /* 16 SqMicrons */ {u"Square Microns", {Mul(1E-12L)}, {Mul(1E12L)}},
    /* 17 SqChains */ {u"Square Chains", {Mul(484.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(484.0L)}},
    /* 18 SqLinks */ {u"Square Links", {Div(10000.0L), Mul(484.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(484.0L), Mul(10000.0L)}},
    /* 19 SqRods */ {u"Square Rods", {Div(160.0L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Mul(160.0L)}},
    /* 20 SqPoles */ {u"Square Poles", {Div(160.0L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Mul(160.0L)}},
    /* 21 SqPerches */ {u"Square Perches", {Div(160.0L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Mul(160.0L)}},
    /* 22 SqFurlongs */ {u"Square Furlongs", {Mul(48400.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(48400.0L)}},
    /* 23 SqFathoms */ {u"Square Fathoms", {Mul(4.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Mul(0.25L)}},
    /* 24 Sections */ {u"Sections", {Mul(640.0L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Div(640.0L)}},
    /* 25 Townships */ {u"Townships", {Mul(36.0L), Mul(640.0L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Div(640.0L), Div(36.0L)}},
    /* 26 Pyong */ {u"Pyong (Korea)", {Mul(3.3058L)}, {Div(3.3058L)}},
    /* 27 Ping */ {u"Ping (Taiwan)", {Mul(3.305L)}, {Div(3.305L)}},
    /* 28 Wah */ {u"Wah (Thai)", {Mul(4.0L)}, {Mul(0.25L)}},
    /* 29 Ngan */ {u"Ngan (Thai)", {Mul(400.0L)}, {Mul(0.0025L)}},
    /* 30 Rai */ {u"Rai (Thai)", {Mul(1600.0L)}, {Mul(0.000625L)}},
    /* 31 Cents */ {u"Cents (India)", {Mul(0.01L), Mul(4840.0L), Mul(1296.0L), Mul(6.4516L), Div(10000.0L)}, {Mul(10000.0L), Div(6.4516L), Div(1296.0L), Div(4840.0L), Mul(100.0L)}},
    /* 32 SqMils */ {u"Square Mils", {Call(SqInchesToSqCentimetres), Mul(1E-10L)}, {Mul(10000.0L), Div(6.4516L), Mul(1000000.0L)}},
    /* 33 CircularMils */ {u"Circular Mils", {Mul(5.067074790974977514E-10L)}, {Div(5.067074790974977514E-10L)}},
};

// Checks the array length. The next line ties the last enumerator, CircularMils, to the same
// count, so a unit added to only the table or only the enumeration fails to compile, though the
// order of the middle entries is not checked. One square fathom traced through its ToBase chain: 1
// × 4 = 4, × 1296 = 5184, × 6.4516 = 33445.0944, ÷ 10000 = 3.34450944 square metres.
static_assert(std::size(kUnits) == 34);
static_assert(static_cast<int>(TVykAreaType::CircularMils) + 1 == 34);

} // namespace

// Built once, on the first call, as a function-local static and returned by reference every time.
// The convertors keep that reference, which stays valid for the program's life because both the
// table and kUnits have static storage.
const TUnitTable &AreaUnitTable()
{
    // Count comes from the array itself, so it always matches the number of entries in kUnits.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
