#include "converter/units/LumFluxUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Lumens, steps from Lumens; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Lumens */ {u"Lumens", {}, {}},
    /*  1 Millilumens */ {u"Millilumens", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  2 Kilolumens */ {u"Kilolumens", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  3 CandelaSteradians */ {u"Candela Steradians", {}, {}},
    /*  4 CandlepowerSpherical */ {u"Candle Power (Spherical)", {Mul(4.0L), Mul(kPi)}, {Div(kFourPi)}},
};

static_assert(std::size(kUnits) == 5);
static_assert(static_cast<int>(TVykLumFluxType::CandlepowerSpherical) + 1 == 5);

} // namespace

const TUnitTable &LumFluxUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
