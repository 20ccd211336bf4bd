#include "converter/units/AngAccelUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to RadiansPerSec2, steps from RadiansPerSec2; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 RadiansPerSec2 */ {u"Radians per Second Squared", {}, {}},
    /*  1 DegreesPerSec2 */ {u"Degrees per Second Squared", {Mul(kPiOver180)}, {Mul(57.29577951308232088L)}},
    /*  2 RevPerSec2 */ {u"Revolutions per Second Squared", {Mul(6.2831853071795864766L)}, {Div(6.2831853071795864766L)}},
    /*  3 RPMPerSec */ {u"RPM per Second", {Mul(6.2831853071795864766L), Div(60.0L)}, {Div(6.2831853071795864766L), Mul(60.0L)}},
};

static_assert(std::size(kUnits) == 4);
static_assert(static_cast<int>(TVykAngAccelType::RPMPerSec) + 1 == 4);

} // namespace

const TUnitTable &AngAccelUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
