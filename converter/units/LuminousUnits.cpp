#include "converter/units/LuminousUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Candelas, steps from Candelas; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Candelas */ {u"Candelas", {}, {}},
    /*  1 Candles */ {u"Candles (International)", {Mul(1.01937L)}, {Div(1.01937L)}},
    /*  2 HefnerUnits */ {u"Hefner Units", {Mul(0.903L)}, {Div(0.903L)}},
    /*  3 Violle */ {u"Violle", {Mul(20.17L)}, {Div(20.17L)}},
    /*  4 LumensPerSteradian */ {u"Lumens per Steradian", {}, {}},
    /*  5 Bougies */ {u"Bougies (Decimal)", {Mul(1.0085L)}, {Div(1.0085L)}},
    /*  6 Carcels */ {u"Carcels", {Mul(9.74L)}, {Div(9.74L)}},
    /*  7 Kilocandelas */ {u"Kilocandelas", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  8 Millicandelas */ {u"Millicandelas", {Mul(0.001L)}, {Mul(1000.0L)}},
};

static_assert(std::size(kUnits) == 9);
static_assert(static_cast<int>(TVykLuminousType::Millicandelas) + 1 == 9);

} // namespace

const TUnitTable &LuminousUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
