/*
 * Holds the 16 angle units as chains to and from radians. Grade, GradePerMil and RiseRatio go
 * through the ArcTan and CheckedTan functions rather than a factor: 50 percent is multiplied by
 * 0.01 to 0.5 before ArcTan, and on the way back the tangent is multiplied by 100. RiseRatio first
 * takes 1 / x, so a ratio of 0 sets the zero-divide flag, which RunChainChecked turns into
 * EZeroDivide. BinaryDegrees and BinaryRadians share the same chains.
 */
#include "converter/units/AngleUnits.h"

#include "converter/units/UnitConstants.h"
#include "converter/units/Conversion.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Radians, steps from Radians; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Radians */ {u"Радианы", {}, {}},
    /*  1 Milliradians */ {u"Milliradians", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  2 Microradians */ {u"Microradians", {Mul(0.000001L)}, {Mul(1000000.0L)}},
    /*  3 Nanoradians */ {u"Nanoradians", {Mul(1e-9L)}, {Mul(1000000000.0L)}},
    /*  4 Degrees */ {u"Градусы", {Mul(kPiOver180)}, {Mul(57.29577951308232088L)}},
    /*  5 Grads */ {u"Грады", {Mul((kPiLess * 0.005L))}, {Mul((200.0L * kOneOverPi))}},
    /*  6 Minutes */ {u"Минуты", {Div(60.0L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Mul(60.0L)}},
    /*  7 Seconds */ {u"Секунды", {Div(3600.0L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Mul(3600.0L)}},
    /*  8 Millidegrees */ {u"Millidegrees", {Mul(0.001L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Mul(1000.0L)}},
    /*  9 Microdegrees */ {u"Microdegrees", {Mul(0.000001L), Mul(kPiOver180)}, {Mul(57.29577951308232088L), Mul(1000000.0L)}},
    /* 10 BinaryDegrees */ {u"Binary Degrees", {Mul(kPiLess), Div(128.0L)}, {Mul((128.0L * kOneOverPi))}},
    /* 11 BinaryRadians */ {u"Binary Radians (Brads)", {Mul(kPiLess), Div(128.0L)}, {Mul((128.0L * kOneOverPi))}},
    /* 12 PointsAngle */ {u"Points", {Mul(kPiLess), Div(16.0L)}, {Mul((16.0L * kOneOverPi))}},
    /* 13 Grade */ {u"Уклон (%)", {Mul(0.01L), Call(ArcTan)}, {Call(CheckedTan), Mul(100.0L)}},
    /* 14 GradePerMil */ {u"Уклон (‰)", {Mul(0.001L), Call(ArcTan)}, {Call(CheckedTan), Mul(1000.0L)}},
    /* 15 RiseRatio */ {u"Уклон (отношение)", {DivInto(1.0L), Call(ArcTan)}, {Call(CheckedTan), DivInto(1.0L)}},
};

static_assert(std::size(kUnits) == 16);
static_assert(static_cast<int>(TVykAngleType::RiseRatio) + 1 == 16);

} // namespace

// Built on the first call as a function-local static and returned by reference every time, so a
// convertor can keep the reference for the program's life.
const TUnitTable &AngleUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
