/*
 * Builds the fuel-economy conversion table: each of the 8 rows names a unit and lists the steps
 * that take a value in it to KilometresPerLitre and back, and FuelUnitTable wraps the array in one
 * shared TUnitTable. KilometresPerLitre and KPL have empty lists and pass values through
 * unchanged, and the MPG rows repeat the two MilesPerGallon rows step for step.
 */
#include "converter/units/FuelUnits.h"

#include "converter/units/UnitConstants.h"
#include "converter/units/Conversion.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to KilometresPerLitre, steps from KilometresPerLitre; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 KilometresPerLitre */ {u"Километров на литр", {}, {}},
    /*  1 KPL */ {u"KPL", {}, {}},
    /*  2 LitresPer100Kilometres */ {u"Литров на 100 километров", {Call(LitresPer100KilometresToKilometresPerLitre)}, {Call(KilometresPerLitreToLitresPer100Kilometres)}},
    /*  3 MilesPerLitre */ {u"Miles per Litre", {Call(MilesToKilometres)}, {Call(KilometresToMiles)}},
    /*  4 MilesPerGallonUK */ {u"Милль на галон (Великобритания)", {Mul((1760.0L * 36.0L * 0.0254L / 1000.0L)), Mul((1.0L / 0.56826125L / 8.0L))}, {Mul((1000.0L / 0.0254L / 36.0L / 1760.0L)), Mul((8.0L * 0.56826125L))}},
    /*  5 MilesPerGallonUS */ {u"Милль на галон (США)", {Mul((1760.0L * 36.0L * 0.0254L / 1000.0L)), Mul((1.0L / 0.56826125L / 0.83267418463L / 8.0L))}, {Mul((1000.0L / 0.0254L / 36.0L / 1760.0L)), Mul((8.0L * 0.83267418463L * 0.56826125L))}},
    /*  6 MPGUK */ {u"MPG (UK)", {Mul((1760.0L * 36.0L * 0.0254L / 1000.0L)), Mul((1.0L / 0.56826125L / 8.0L))}, {Mul((1000.0L / 0.0254L / 36.0L / 1760.0L)), Mul((8.0L * 0.56826125L))}},
    /*  7 MPGUS */ {u"MPG (US)", {Mul((1760.0L * 36.0L * 0.0254L / 1000.0L)), Mul((1.0L / 0.56826125L / 0.83267418463L / 8.0L))}, {Mul((1000.0L / 0.0254L / 36.0L / 1760.0L)), Mul((8.0L * 0.83267418463L * 0.56826125L))}},
};

// The row count and the last ordinal, MPGUS, are both pinned to 8, so the enum and the array
// cannot differ in length.
static_assert(std::size(kUnits) == 8);
static_assert(static_cast<int>(TVykFuelType::MPGUS) + 1 == 8);

} // namespace

const TUnitTable &FuelUnitTable()
{
    // Built once, on the first call, and shared by reference after that.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
