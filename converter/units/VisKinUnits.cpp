#include "converter/units/VisKinUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to SqMPerSec, steps from SqMPerSec; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 SqMPerSec */ {u"Square Metres per Second", {}, {}},
    /*  1 Stokes */ {u"Stokes", {Mul(0.0001L)}, {Mul(10000.0L)}},
    /*  2 CentiStokes */ {u"Centistokes", {Div(100.0L), Mul(0.0001L)}, {Mul(10000.0L), Mul(100.0L)}},
    /*  3 SqFtPerSec */ {u"Square Feet per Second", {Call(SqFeetToSqMetres)}, {Call(SqMetresToSqFeet)}},
    /*  4 SqCmPerSec */ {u"Square Centimetres per Second", {Mul(0.0001L)}, {Mul(10000.0L)}},
};

static_assert(std::size(kUnits) == 5);
static_assert(static_cast<int>(TVykVisKinType::SqCmPerSec) + 1 == 5);

} // namespace

const TUnitTable &VisKinUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
