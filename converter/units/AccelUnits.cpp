#include "converter/units/AccelUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to MetresPerSec2, steps from MetresPerSec2; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 MetresPerSec2 */ {u"Метров на секунду в квадрате", {}, {}},
    /*  1 CentimetresPerSec2 */ {u"Сантиметров на секунду в квадрате", {Mul(0.01L)}, {Mul(100.0L)}},
    /*  2 FeetPerSec2 */ {u"Футов на секунду в квадрате", {Mul((12.0L * 0.0254L))}, {Call(MetresPerSec2ToFeetPerSec2)}},
    /*  3 InchesPerSec2 */ {u"Дюймов на секунду в квадрате", {Mul((1.0L / 12.0L)), Mul((12.0L * 0.0254L))}, {Call(MetresPerSec2ToFeetPerSec2), Call(FeetToInches)}},
    /*  4 Gravity */ {u"Сила тяжести", {Mul(9.80665L)}, {Div(9.80665L)}},
    /*  5 MillimetresPerSec2 */ {u"Millimetres per Second Squared", {Mul(0.1L), Mul(0.01L)}, {Mul(100.0L), Mul(10.0L)}},
};

static_assert(std::size(kUnits) == 6);
static_assert(static_cast<int>(TVykAccelerationType::MillimetresPerSec2) + 1 == 6);

} // namespace

const TUnitTable &AccelUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
