#include "converter/units/LuminanceUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to CandelasPerSqM, steps from CandelasPerSqM; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 CandelasPerSqM */ {u"Candelas per Sq Metre", {}, {}},
    /*  1 CandelasPerSqCm */ {u"Candelas per Sq Centimetre", {Mul(10000.0L)}, {Div(10000.0L)}},
    /*  2 CandelasPerSqFt */ {u"Candelas per Sq Foot", {Div(((6.4516L * 144.0L) / 10000.0L))}, {Mul(((6.4516L * 144.0L) / 10000.0L))}},
    /*  3 Lamberts */ {u"Lamberts", {Mul(10000.0L), Div(kPi)}, {Mul(kPi), Div(10000.0L)}},
    /*  4 Millilamberts */ {u"Millilamberts", {Mul(0.001L), Mul(10000.0L), Div(kPi)}, {Mul(kPi), Div(10000.0L), Mul(1000.0L)}},
    /*  5 FootLamberts */ {u"Foot-Lamberts", {Mul((((10000.0L * 0.0001L) / 6.4516L) / 144.0L)), Mul(10000.0L), Div(kPi)}, {Mul(kPi), Div(10000.0L), Div((((10000.0L * 0.0001L) / 6.4516L) / 144.0L))}},
    /*  6 Nits */ {u"Nits", {}, {}},
    /*  7 Stilbs */ {u"Stilbs", {Mul(10000.0L)}, {Div(10000.0L)}},
    /*  8 Apostilbs */ {u"Apostilbs", {Div(kPiLess)}, {Mul(kPiLess)}},
};

static_assert(std::size(kUnits) == 9);
static_assert(static_cast<int>(TVykLuminanceType::Apostilbs) + 1 == 9);

} // namespace

const TUnitTable &LuminanceUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
