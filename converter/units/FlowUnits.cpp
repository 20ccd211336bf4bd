/*
 * Lists 51 volume-flow units as steps to and from litres per second and serves them as one shared
 * TUnitTable in TVykFlowType order. The base unit is LitresPerSecond at ordinal 1, not the first
 * row. CubicMetresPerSecond, at ordinal 0, reaches the base by multiplying by 1000000 and dividing
 * by 1000, so 1 m³/s becomes 1000 L/s. Rows convert volume first and time second: in
 * LitresPerMinute, 120 litres per minute times 1/60 gives 2 litres per second. Cusec uses the same
 * steps as CubicFeetPerSecond.
 */
#include "converter/units/FlowUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to LitresPerSecond, steps from LitresPerSecond; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 CubicMetresPerSecond */ {u"Кубических метров в секунду", {Mul(1000000.0L), Div(1000.0L)}, {Mul(1000.0L), Mul(0.000001L)}},
    /*  1 LitresPerSecond */ {u"Литров в секунду", {}, {}},
    /*  2 LitresPerMinute */ {u"Литров в минуту", {Mul((1.0L / 60.0L))}, {Mul(60.0L)}},
    /*  3 LitresPerHour */ {u"Литров в час", {Mul((1.0L / 3600.0L))}, {Mul(3600.0L)}},
    /*  4 LitresPerDay */ {u"Litres per Day", {Mul((1.0L / 86400.0L))}, {Mul(86400.0L)}},
    /*  5 MillilitresPerSecond */ {u"Миллилитров в секунду", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  6 MillilitresPerMinute */ {u"Миллилитров в минуту", {Mul(0.001L), Mul((1.0L / 60.0L))}, {Mul(1000.0L), Mul(60.0L)}},
    /*  7 MillilitresPerHour */ {u"Миллилитров в час", {Mul(0.001L), Mul((1.0L / 3600.0L))}, {Mul(1000.0L), Mul(3600.0L)}},
    /*  8 KilolitresPerSecond */ {u"Килолитров в секунду", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  9 KilolitresPerMinute */ {u"Килолитров в минуту", {Mul(1000.0L), Mul((1.0L / 60.0L))}, {Mul(0.001L), Mul(60.0L)}},
    /* 10 KilolitresPerHour */ {u"Килолитров в час", {Mul(1000.0L), Mul((1.0L / 3600.0L))}, {Mul(0.001L), Mul(3600.0L)}},
    /* 11 KilolitresPerDay */ {u"Kilolitres per Day", {Mul(1000.0L), Mul((1.0L / 86400.0L))}, {Mul(0.001L), Mul(86400.0L)}},
    /* 12 GallonsUKPerSecond */ {u"Галонов (Великобритании) в секунду", {Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK)}},
    /* 13 GallonsUKPerMinute */ {u"Галонов (Великобритании)в минуту", {Call(GallonsUKToLitres), Mul((1.0L / 60.0L))}, {Call(LitresToGallonsUK), Mul(60.0L)}},
    /* 14 GallonsUKPerHour */ {u"Галонов (Великобритании) в час", {Call(GallonsUKToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToGallonsUK), Mul(3600.0L)}},
    /* 15 GallonsUKPerDay */ {u"Gallons (UK) per Day", {Call(GallonsUKToLitres), Mul((1.0L / 86400.0L))}, {Call(LitresToGallonsUK), Mul(86400.0L)}},
    /* 16 GallonsUSPerSecond */ {u"Галонов (США) в секунду", {Call(GallonsUSToLitres)}, {Call(LitresToGallonsUS)}},
    /* 17 GallonsUSPerMinute */ {u"Галонов (США) в минуту", {Call(GallonsUSToLitres), Mul((1.0L / 60.0L))}, {Call(LitresToGallonsUS), Mul(60.0L)}},
    /* 18 GallonsUSPerHour */ {u"Галонов (США) в час", {Call(GallonsUSToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToGallonsUS), Mul(3600.0L)}},
    /* 19 GallonsUSPerDay */ {u"Gallons (US) per Day", {Call(GallonsUSToLitres), Mul((1.0L / 86400.0L))}, {Call(LitresToGallonsUS), Mul(86400.0L)}},
    /* 20 FluidOuncesUKPerSecond */ {u"Жидких унций (Великобритании) в секунду", {Call(FluidOuncesUKToLitres)}, {Call(LitresToFluidOuncesUK)}},
    /* 21 FluidOuncesUKPerMinute */ {u"Жидких унций (Великобритании) в минуту", {Call(FluidOuncesUKToLitres), Mul((1.0L / 60.0L))}, {Call(LitresToFluidOuncesUK), Mul(60.0L)}},
    /* 22 FluidOuncesUKPerHour */ {u"Жидких унций (Великобритании) в час", {Call(FluidOuncesUKToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToFluidOuncesUK), Mul(3600.0L)}},
    /* 23 FluidOuncesUSPerSecond */ {u"Жидких унций (США) в секунду", {Call(FluidOuncesUSToLitres)}, {Call(LitresToFluidOuncesUS)}},
    /* 24 FluidOuncesUSPerMinute */ {u"Жидких унций (США) в минуту", {Call(FluidOuncesUSToLitres), Mul((1.0L / 60.0L))}, {Call(LitresToFluidOuncesUS), Mul(60.0L)}},
    /* 25 FluidOuncesUSPerHour */ {u"Жидких унций (США) (US) в час", {Call(FluidOuncesUSToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToFluidOuncesUS), Mul(3600.0L)}},
    /* 26 CubicCentimetresPerSecond */ {u"Кубических сантиметров в секунду", {Call(CubicCentimetresToLitres)}, {Call(LitresToCubicCentimetres)}},
    /* 27 CubicCentimetresPerMinute */ {u"Кубических сантиметров в минуту", {Div(1000.0L), Mul((1.0L / 60.0L))}, {Mul(1000.0L), Mul(60.0L)}},
    /* 28 CubicCentimetresPerHour */ {u"Кубических сантиметров в час", {Div(1000.0L), Mul((1.0L / 3600.0L))}, {Mul(1000.0L), Mul(3600.0L)}},
    /* 29 CubicMillimetresPerSecond */ {u"Cubic Millimetres per Second", {Mul(0.001L), Div(1000.0L)}, {Mul(1000.0L), Mul(1000.0L)}},
    /* 30 CubicMillimetresPerMinute */ {u"Cubic Millimetres per Minute", {Mul(0.001L), Div(1000.0L), Mul((1.0L / 60.0L))}, {Mul(1000.0L), Mul(60.0L), Mul(1000.0L)}},
    /* 31 CubicMillimetresPerHour */ {u"Cubic Millimetres per Hour", {Mul(0.001L), Div(1000.0L), Mul((1.0L / 3600.0L))}, {Mul(1000.0L), Mul(3600.0L), Mul(1000.0L)}},
    /* 32 CubicMetresPerMinute */ {u"Кубических метров в минуту", {Mul(1000000.0L), Div(1000.0L), Mul((1.0L / 60.0L))}, {Mul(1000.0L), Mul(60.0L), Mul(0.000001L)}},
    /* 33 CubicMetresPerHour */ {u"Кубических метров в час", {Mul(1000000.0L), Div(1000.0L), Mul((1.0L / 3600.0L))}, {Mul(1000.0L), Mul(3600.0L), Mul(0.000001L)}},
    /* 34 CubicMetresPerDay */ {u"Cubic Metres per Day", {Mul(1000000.0L), Div(1000.0L), Mul((1.0L / 3600.0L)), Div(24.0L)}, {Mul(1000.0L), Mul(3600.0L), Mul(0.000001L), Mul(24.0L)}},
    /* 35 CubicInchesPerSecond */ {u"Кубических дюймов в секунду", {Call(CubicInchesToLitres)}, {Call(LitresToCubicInches)}},
    /* 36 CubicInchesPerMinute */ {u"Кубических дюймов в минуту", {Call(CubicInchesToLitres), Mul((1.0L / 60.0L))}, {Call(LitresToCubicInches), Mul(60.0L)}},
    /* 37 CubicInchesPerHour */ {u"Кубических дюймов в час", {Call(CubicInchesToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToCubicInches), Mul(3600.0L)}},
    /* 38 CubicFeetPerSecond */ {u"Кубических футов в секунду", {Call(CubicFeetToCubicInches), Call(CubicInchesToLitres)}, {Call(LitresToCubicInches), Call(CubicInchesToCubicFeet)}},
    /* 39 CubicFeetPerMinute */ {u"Кубических футов в минуту", {Call(CubicFeetToCubicInches), Call(CubicInchesToLitres), Mul((1.0L / 60.0L))}, {Call(LitresToCubicInches), Div(1728.0L), Mul(60.0L)}},
    /* 40 CubicFeetPerHour */ {u"Кубических футов в час", {Call(CubicFeetToCubicInches), Call(CubicInchesToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToCubicInches), Div(1728.0L), Mul(3600.0L)}},
    /* 41 CubicYardsPerSecond */ {u"Кубических ярдов в секунду", {Call(CubicYardsToCubicInches), Call(CubicInchesToLitres)}, {Call(LitresToCubicInches), Call(CubicInchesToCubicYards)}},
    /* 42 CubicYardsPerMinute */ {u"Кубических ярдов в минуту", {Call(CubicYardsToCubicInches), Call(CubicInchesToLitres), Mul((1.0L / 60.0L))}, {Call(LitresToCubicInches), Div(46656.0L), Mul(60.0L)}},
    /* 43 CubicYardsPerHour */ {u"Кубических ярдов в час", {Call(CubicYardsToCubicInches), Call(CubicInchesToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToCubicInches), Div(46656.0L), Mul(3600.0L)}},
    /* 44 MegaGallonsUKPerYear */ {u"Megagallons (UK) per Year (365 days)", {Mul(1000000.0L), Div(8760.0L), Call(GallonsUKToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToGallonsUK), Mul(3600.0L), Mul(365.0L), Mul(24.0L), Div(1000000.0L)}},
    /* 45 MegaGallonsUSPerYear */ {u"Megagallons (US) per Year (365 days)", {Mul(1000000.0L), Div(8760.0L), Call(GallonsUSToLitres), Mul((1.0L / 3600.0L))}, {Call(LitresToGallonsUS), Mul(3600.0L), Mul(365.0L), Mul(24.0L), Div(1000000.0L)}},
    /* 46 AcreFeetPerYear */ {u"Acre-Feet per Year (365 days)", {Call(AcreFeetToLitres), Div(31536000.0L)}, {Call(LitresToAcreFeet), Mul(86400.0L), Mul(365.0L)}},
    /* 47 AcreFeetPerDay */ {u"Acre-Feet per Day", {Call(AcreFeetToLitres), Div(86400.0L)}, {Call(LitresToAcreFeet), Mul(86400.0L)}},
    /* 48 AcreInchesPerDay */ {u"Acre-Inches per Day", {Call(AcreInchesToLitres), Div(86400.0L)}, {Call(LitresToAcreInches), Mul(86400.0L)}},
    /* 49 BarrelsOilPerDay */ {u"Barrels (Oil) per Day", {Call(BarrelsOilToLitres), Div(86400.0L)}, {Call(LitresToBarrelsOil), Mul(86400.0L)}},
    /* 50 Cusec */ {u"Cusecs", {Call(CubicFeetToCubicInches), Call(CubicInchesToLitres)}, {Call(LitresToCubicInches), Call(CubicInchesToCubicFeet)}},
};

// Fails the build unless there are 51 rows; each unit finds its row by ordinal alone. For example,
// MegaGallonsUKPerYear has ordinal 44 and reads the row that multiplies by 1000000, divides by
// 8760 hours in a 365-day year, converts UK gallons to litres and divides by 3600. One megagallon
// per year is therefore about 114.16 gallons per hour before the litre step. Its from-steps apply
// that same 8760 as 365 and then 24.
static_assert(std::size(kUnits) == 51);
// Cusec must stay the last enumerator: its ordinal 50 plus one equals the row count. The check
// compares only the ends, so reordering units in the middle of either list has to be mirrored by
// hand. AcreFeetPerYear, for instance, must keep its place, because its row divides by 31536000,
// the product of the 86400 and 365 its from-steps apply separately.
static_assert(static_cast<int>(TVykFlowType::Cusec) + 1 == 51);

} // namespace

// Returns the same table object on every call; it is built on the first call and kept until exit.
const TUnitTable &FlowUnitTable()
{
    // C++ initialises this function-local static once, even under concurrent first calls. The
    // count is read from the array, so it follows kUnits without a separate constant.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
