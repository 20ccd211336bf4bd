#include "converter/units/IlluminationUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Lux, steps from Lux; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Lux */ {u"Lux", {}, {}},
    /*  1 LumensPerSqM */ {u"Lumens per Sq Metre", {}, {}},
    /*  2 MetreCandles */ {u"Metre-Candles", {}, {}},
    /*  3 FootCandles */ {u"Foot-Candles", {Mul(((10000.0L / 6.4516L) / 144.0L))}, {Div(((10000.0L / 6.4516L) / 144.0L))}},
    /*  4 Phots */ {u"Phots", {Mul(10000.0L)}, {Div(10000.0L)}},
    /*  5 MilliPhots */ {u"MilliPhots", {Mul(0.001L), Mul(10000.0L)}, {Div(10000.0L), Mul(1000.0L)}},
    /*  6 NoonSun */ {u"Noon-Day Sun Brightness", {Mul(((10000.0L / 6.4516L) / 144.0L)), Mul(10000.0L)}, {Div((10000.0L * ((10000.0L / 6.4516L) / 144.0L)))}},
    /*  7 LumensPerSqFt */ {u"Lumens per Sq Foot", {Mul(((10000.0L / 6.4516L) / 144.0L))}, {Div(((10000.0L / 6.4516L) / 144.0L))}},
    /*  8 Nox */ {u"Nox", {Div(1000.0L)}, {Mul(1000.0L)}},
    /*  9 LumensPerSqCm */ {u"Lumens per Sq Centimetre", {Mul(10000.0L)}, {Div(10000.0L)}},
    /* 10 Millilux */ {u"Millilux", {Mul(0.001L)}, {Mul(1000.0L)}},
    /* 11 Kilolux */ {u"Kilolux", {Mul(1000.0L)}, {Mul(0.001L)}},
};

static_assert(std::size(kUnits) == 12);
static_assert(static_cast<int>(TVykIlluminationType::Kilolux) + 1 == 12);

} // namespace

const TUnitTable &IlluminationUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
