/*
 * Builds the velocity table with metres per second as the base: to-chains apply a time factor and
 * a length factor, and from-chains apply the inverses. For example, 36 km/h is 36 × (1/3600) =
 * 0.01, then × 1000 = 10 m/s. Millimetre rows step through centimetres with × 0.1 and then × 0.01.
 * Mile rows pass through feet, via MilesToFeet and then 0.3048 m per foot, and their from-chains
 * convert metres to feet before multiplying by 1/5280. Knot rows go through the nautical-mile
 * calls and divide back by 1853.7936 or 1852 metres.
 */
#include "converter/units/VelocityUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to MetresPerSec, steps from MetresPerSec; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 MetresPerSec */ {u"Метров в секунду", {}, {}},
    /*  1 MetresPerMin */ {u"Метров в минуту", {Mul((1.0L / 60.0L))}, {Mul(60.0L)}},
    /*  2 MetresPerHr */ {u"Метров в час", {Mul((1.0L / 3600.0L))}, {Mul(3600.0L)}},
    /*  3 CentimetresPerSec */ {u"Сантиметров в секунду", {Mul(0.01L)}, {Mul(100.0L)}},
    /*  4 CentimetresPerMin */ {u"Сантиметров в минуту", {Mul((1.0L / 60.0L)), Mul(0.01L)}, {Mul(60.0L), Mul(100.0L)}},
    /*  5 CentimetresPerHr */ {u"Сантиметров в час", {Mul((1.0L / 3600.0L)), Mul(0.01L)}, {Mul(3600.0L), Mul(100.0L)}},
    /*  6 MillimetresPerSec */ {u"Millimetres per Second", {Mul(0.1L), Mul(0.01L)}, {Mul(100.0L), Mul(10.0L)}},
    /*  7 MillimetresPerMin */ {u"Millimetres per Minute", {Mul(0.1L), Mul((1.0L / 60.0L)), Mul(0.01L)}, {Mul(60.0L), Mul(100.0L), Mul(10.0L)}},
    /*  8 MillimetresPerHr */ {u"Millimetres per Hour", {Mul(0.1L), Mul((1.0L / 3600.0L)), Mul(0.01L)}, {Mul(3600.0L), Mul(100.0L), Mul(10.0L)}},
    /*  9 KilometresPerSec */ {u"Киллометров в секунду", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 10 KilometresPerMin */ {u"Киллометров в минуту", {Mul((1.0L / 60.0L)), Mul(1000.0L)}, {Mul(60.0L), Mul(0.001L)}},
    /* 11 KilometresPerHr */ {u"Киллометров в час", {Mul((1.0L / 3600.0L)), Mul(1000.0L)}, {Mul(3600.0L), Mul(0.001L)}},
    /* 12 KPH */ {u"KPH", {Mul((1.0L / 3600.0L)), Mul(1000.0L)}, {Mul(3600.0L), Mul(0.001L)}},
    /* 13 MilesPerSec */ {u"Милль в секунду", {Call(MilesToFeet), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul((1.0L / 5280.0L))}},
    /* 14 MilesPerMin */ {u"Милль в минуту", {Call(MilesToFeet), Mul((1.0L / 60.0L)), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul((1.0L / 5280.0L)), Mul(60.0L)}},
    /* 15 MilesPerHr */ {u"Милль в час", {Call(MilesToFeet), Mul((1.0L / 3600.0L)), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul((1.0L / 5280.0L)), Mul(3600.0L)}},
    /* 16 MPH */ {u"MPH", {Call(MilesToFeet), Mul((1.0L / 3600.0L)), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul((1.0L / 5280.0L)), Mul(3600.0L)}},
    /* 17 FeetPerSec */ {u"Футов в секунду", {Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L))}},
    /* 18 FeetPerMin */ {u"Футов в минуту", {Mul((1.0L / 60.0L)), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul(60.0L)}},
    /* 19 FeetPerHr */ {u"Футов в час", {Mul((1.0L / 3600.0L)), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul(3600.0L)}},
    /* 20 KnotsUK */ {u"Узлы (Великобритании)", {Call(NauticalMilesUKToMetres), Mul((1.0L / 3600.0L))}, {Div(1853.7936L), Mul(3600.0L)}},
    /* 21 KnotsUS */ {u"Узлы (США)", {Call(NauticalMilesToMetres), Mul((1.0L / 3600.0L))}, {Div(1852.0L), Mul(3600.0L)}},
    /* 22 InchesPerSec */ {u"Дюймов в секунду", {Mul((1.0L / 12.0L)), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Call(FeetToInches)}},
    /* 23 InchesPerMin */ {u"Дюймов в минуту", {Mul((1.0L / 12.0L)), Mul((1.0L / 60.0L)), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul(12.0L), Mul(60.0L)}},
    /* 24 InchesPerHr */ {u"Дюймов в час", {Mul((1.0L / 3600.0L)), Div(12.0L), Mul((12.0L * 0.0254L))}, {Mul((1.0L / 0.0254L / 12.0L)), Mul(12.0L), Mul(3600.0L)}},
    /* 25 SpeedOfLight */ {u"Скорость света", {Mul(299792458.0L)}, {Div(299792458.0L)}},
    /* 26 SpeedOfSound */ {u"Speed of Sound (Dry Air at Sea Level)", {Mul((6145.0L / 18.0L))}, {Div((6145.0L / 18.0L))}},
    /* 27 Mach */ {u"число Маха", {Mul((6145.0L / 18.0L))}, {Div((6145.0L / 18.0L))}},
    /* 28 MicronsPerSec */ {u"Microns per Second", {Mul(1E-6L)}, {Mul(1000000.0L)}},
    /* 29 MicronsPerMicrosecond */ {u"Microns per Microsecond", {}, {}},
};

// The 30 rows include pairs with identical chains: KilometresPerHr and KPH, MilesPerHr and MPH,
// and SpeedOfSound and Mach at 6145/18, about 341.39 m/s. MicronsPerMicrosecond has empty chains
// like the base, because 1 µm/µs is 1 m/s. Each member of a pair still takes its own row and its
// own enumerator.
static_assert(std::size(kUnits) == 30);
// MicronsPerMicrosecond, the last enumerator, must be row 29; the rows in between are matched to
// the enum only by hand.
static_assert(static_cast<int>(TVykVelocityType::MicronsPerMicrosecond) + 1 == 30);

} // namespace

// Built once on the first call, and every caller shares the same object.
const TUnitTable &VelocityUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    // The returned reference lives until the program exits.
    return table;
}

} // namespace vykset
