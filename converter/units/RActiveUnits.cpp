#include "converter/units/RActiveUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Becquerels, steps from Becquerels; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Becquerels */ {u"Becquerels", {}, {}},
    /*  1 Kilobecquerels */ {u"Килоbecquerels", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  2 Megabecquerels */ {u"Мегаbecquerels", {Mul(1000000.0L)}, {Div(1000000.0L)}},
    /*  3 Gigabecquerels */ {u"Гигаbecquerels", {Mul(1000000000.0L)}, {Div(1000000000.0L)}},
    /*  4 Curies */ {u"Кюри", {Div((1.0L / 37000000000.0L))}, {Mul((1.0L / 37000000000.0L))}},
    /*  5 Millicuries */ {u"Милликюри", {Mul(0.001L), Div((1.0L / 37000000000.0L))}, {Mul((1.0L / 37000000000.0L)), Mul(1000.0L)}},
    /*  6 Microcuries */ {u"Microcuries", {Mul(0.000001L), Div((1.0L / 37000000000.0L))}, {Mul((1.0L / 37000000000.0L)), Mul(1000000.0L)}},
    /*  7 Rutherfords */ {u"Rutherfords", {Mul(1000000.0L)}, {Div(1000000.0L)}},
};

static_assert(std::size(kUnits) == 8);
static_assert(static_cast<int>(TVykRActiveType::Rutherfords) + 1 == 8);

} // namespace

const TUnitTable &RActiveUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
