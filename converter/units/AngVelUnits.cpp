/*
 * Holds the 14 angular-velocity units as chains to and from radians per second, the unit with
 * empty chains that passes values unchanged. Each chain applies its time factor and its angle
 * factor as separate 80-bit steps. For example, 120 radians per minute divides by 60 to give 2,
 * and going out multiplies by 60 again. RevPerMin and RPM carry identical chains, so they always
 * agree.
 */
#include "converter/units/AngVelUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to RadiansPerSec, steps from RadiansPerSec; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 RadiansPerSec */ {u"Radians per Second", {}, {}},
    /*  1 RadiansPerMin */ {u"Radians per Minute", {Div(60.0L)}, {Mul(60.0L)}},
    /*  2 RadiansPerHr */ {u"Radians per Hour", {Div(3600.0L)}, {Mul(3600.0L)}},
    /*  3 DegreesPerSec */ {u"Degrees per Second", {Mul(kPiOver180)}, {Mul(57.29577951308232088L)}},
    /*  4 DegreesPerMin */ {u"Degrees per Minute", {Div(60.0L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Mul(60.0L)}},
    /*  5 DegreesPerHr */ {u"Degrees per Hour", {Div(3600.0L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Mul(3600.0L)}},
    /*  6 RevPerSec */ {u"Revolutions per Second", {Mul(6.2831853071795864766L)}, {Div(6.2831853071795864766L)}},
    /*  7 RevPerMin */ {u"Revolutions per Minute", {Div(60.0L), Mul(6.2831853071795864766L)}, {Div(6.2831853071795864766L), Mul(60.0L)}},
    /*  8 RevPerHr */ {u"Revolutions per Hour", {Div(3600.0L), Mul(6.2831853071795864766L)}, {Div(6.2831853071795864766L), Mul(3600.0L)}},
    /*  9 RPM */ {u"RPMs", {Div(60.0L), Mul(6.2831853071795864766L)}, {Div(6.2831853071795864766L), Mul(60.0L)}},
    /* 10 RadiansPerMillisecond */ {u"Radians per Millisecond", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 11 RadiansPerMicrosecond */ {u"Radians per Microsecond", {Mul(1000000.0L)}, {Div(1000000.0L)}},
    /* 12 DegreesPerMillisecond */ {u"Degrees per Millisecond", {Mul(1000.0L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Mul(0.001L)}},
    /* 13 DegreesPerMicrosecond */ {u"Degrees per Microsecond", {Mul(1000000.0L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Div(1000000.0L)}},
};

// Checks the array length, and the next line ties the last enumerator to the same count, so adding
// a unit to only one side fails to compile. The order of the middle entries is not checked.
static_assert(std::size(kUnits) == 14);
static_assert(static_cast<int>(TVykAngVelType::DegreesPerMicrosecond) + 1 == 14);

} // namespace

const TUnitTable &AngVelUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
