/*
 * Defines the density units as a table keyed by TVykDensityType, with kilograms per cubic metre as
 * the base, and exposes it through DensityUnitTable. Rows mix Mul and Div steps with one Call
 * step, PoundsToKilograms, which is why Conversion.h is included. Some factors are applied in
 * several rounded steps: grams per cubic metre and ppm go ×0.000001 and then ×1000. Grams per
 * litre has no steps because it equals the base. Ounces per cubic inch use 108, which is 1728 /
 * 16, to reach pounds per cubic foot before the shared pound and cubic-foot steps. The gallon rows
 * build their factors from the litre constants used in Conversion.cpp.
 */
#include "converter/units/DensityUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to KgPerCuM, steps from KgPerCuM; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 KgPerCuM */ {u"Kilograms per Cubic Metre", {}, {}},
    /*  1 KgPerCuCm */ {u"Kilograms per Cubic Centimetre", {Mul(1000000.0L)}, {Mul(0.000001L)}},
    /*  2 GPerCuM */ {u"Grams per Cubic Metre", {Mul(0.000001L), Mul(1000.0L)}, {Div(1000.0L), Mul(1000000.0L)}},
    /*  3 GPerCuCm */ {u"Grams per Cubic Centimetre", {Mul(1000.0L)}, {Div(1000.0L)}},
    /*  4 LbsPerCuFt */ {u"Pounds per Cubic Foot", {Call(PoundsToKilograms), Div(((16.387064L * 1728.0L) / 1000000.0L))}, {Mul((1.0L / 0.45359237L)), Div(((1000000.0L / 16.387064L) / 1728.0L))}},
    /*  5 LbsPerCuIn */ {u"Pounds per Cubic Inch", {Mul(1728.0L), Mul(0.45359237L), Div(((16.387064L * 1728.0L) / 1000000.0L))}, {Mul((1.0L / 0.45359237L)), Div(((1000000.0L / 16.387064L) / 1728.0L)), Div(1728.0L)}},
    /*  6 OzsPerCuFt */ {u"Ounces per Cubic Foot", {Div(16.0L), Mul(0.45359237L), Div(((16.387064L * 1728.0L) / 1000000.0L))}, {Mul((1.0L / 0.45359237L)), Div(((1000000.0L / 16.387064L) / 1728.0L)), Mul(16.0L)}},
    /*  7 OzsPerCuIn */ {u"Ounces per Cubic Inch", {Mul(108.0L), Mul(0.45359237L), Div(((16.387064L * 1728.0L) / 1000000.0L))}, {Mul((1.0L / 0.45359237L)), Div(((1000000.0L / 16.387064L) / 1728.0L)), Div(108.0L)}},
    /*  8 PgPerCuMicron */ {u"Picograms per Cubic Micron", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  9 ppm */ {u"ppm", {Mul(0.000001L), Mul(1000.0L)}, {Div(1000.0L), Mul(1000000.0L)}},
    /* 10 KilogramsPerLitre */ {u"Kilograms per Litre", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 11 GramsPerLitre */ {u"Grams per Litre", {}, {}},
    /* 12 MilligramsPerLitre */ {u"Milligrams per Litre", {Mul(0.001L)}, {Mul(1000.0L)}},
    /* 13 MilligramsPerDecilitre */ {u"Milligrams per Decilitre", {Mul(0.01L)}, {Mul(100.0L)}},
    /* 14 PlasmaticGlucose */ {u"Plasmatic Glucose (mmol/l)", {Mul(0.18L)}, {Mul(100.0L), Div(18.0L)}},
    /* 15 PoundsPerUSGallon */ {u"Pounds per Gallon (US)", {Mul((1000.0L * (((1.0L / 0.56826125L) / 0.83267418463L) / 8.0L))), Div((1.0L / 0.45359237L))}, {Mul((1.0L / 0.45359237L)), Div((1000.0L * (((1.0L / 0.56826125L) / 0.83267418463L) / 8.0L)))}},
    /* 16 PoundsPerUKGallon */ {u"Pounds per Gallon (UK)", {Mul((1000.0L * ((1.0L / 0.56826125L) / 8.0L))), Div((1.0L / 0.45359237L))}, {Mul((1.0L / 0.45359237L)), Div((1000.0L * ((1.0L / 0.56826125L) / 8.0L)))}},
    /* 17 OuncesPerUSGallon */ {u"Ounces per Gallon (US)", {Mul((1000.0L * (((1.0L / 0.56826125L) / 0.83267418463L) / 8.0L))), Div((16.0L * (1.0L / 0.45359237L)))}, {Mul((16.0L * (1.0L / 0.45359237L))), Div((1000.0L * (((1.0L / 0.56826125L) / 0.83267418463L) / 8.0L)))}},
    /* 18 OuncesPerUKGallon */ {u"Ounces per Gallon (UK)", {Mul((1000.0L * ((1.0L / 0.56826125L) / 8.0L))), Div((16.0L * (1.0L / 0.45359237L)))}, {Mul((16.0L * (1.0L / 0.45359237L))), Div((1000.0L * ((1.0L / 0.56826125L) / 8.0L)))}},
};

// A row added or removed fails the build, so later rows cannot shift against their enumerators.
static_assert(std::size(kUnits) == 19);
// Ties the last enumerator to the last row, so the enum and the table must change together.
static_assert(static_cast<int>(TVykDensityType::OuncesPerUKGallon) + 1 == 19);

} // namespace

// Built once on first call as a function-local static and shared by every caller after that.
const TUnitTable &DensityUnitTable()
{
    // The row count comes from the array, so it always matches the table the static_asserts
    // checked.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
