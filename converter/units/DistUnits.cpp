/*
 * Describes 69 length units as rows of arithmetic steps to and from metres and hands them out as
 * one shared TUnitTable. Each row pairs a display name with a to-metres step list and a
 * from-metres step list. In rows such as Yards the from list undoes the to list with inverse steps
 * in reverse order: Yards multiplies by 36 and then calls InchesToMetres, and comes back with
 * MetresToInches and then a division by 36. Metres itself has no steps either way. Several units
 * share identical steps and differ only in name, such as Microns and Micrometres, or Rods, Poles
 * and Perches.
 */
#include "converter/units/DistUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Metres, steps from Metres; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Metres */ {u"Метры", {}, {}},
    /*  1 Centimetres */ {u"Сантиметры", {Mul(0.01L)}, {Mul(100.0L)}},
    /*  2 Millimetres */ {u"Миллиметры", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  3 Microns */ {u"Microns", {Div(1000000.0L)}, {Mul(1000000.0L)}},
    /*  4 Micrometres */ {u"Micrometres", {Div(1000000.0L)}, {Mul(1000000.0L)}},
    /*  5 Nanometres */ {u"Nanometres", {Div(1000000000.0L)}, {Mul(1000000000.0L)}},
    /*  6 Angstroms */ {u"Angstroms", {Div(10000000000.0L)}, {Mul(10000000000.0L)}},
    /*  7 Kilometres */ {u"Километры", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  8 Feet */ {u"Футы", {Call(FeetToMetres)}, {Call(MetresToFeet)}},
    /*  9 Mils */ {u"Миллы", {Call(InchesToMetres), Mul(0.1L), Mul(0.01L)}, {Mul(100.0L), Mul(10.0L), Call(MetresToInches)}},
    /* 10 Inches */ {u"Дюймы", {Call(InchesToMetres)}, {Call(MetresToInches)}},
    /* 11 Yards */ {u"Ярды", {Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L)}},
    /* 12 Miles */ {u"Мили", {Mul(1760.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(1760.0L)}},
    /* 13 Fathoms */ {u"Морская сажень", {Mul(2.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(2.0L)}},
    /* 14 Shackles12 */ {u"Shackles (12.5 Fathoms)", {Mul(12.5L), Mul(2.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(2.0L), Div(12.5L)}},
    /* 15 Shackles15 */ {u"Shackles (15 Fathoms)", {Mul(15.0L), Mul(2.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(2.0L), Div(15.0L)}},
    /* 16 NauticalMilesUK */ {u"Морские мили (Великобритании)", {Call(NauticalMilesUKToMetres)}, {Call(MetresToNauticalMilesUK)}},
    /* 17 NauticalMilesUS */ {u"Морские мили (США)", {Call(NauticalMilesToMetres)}, {Call(MetresToNauticalMiles)}},
    /* 18 NauticalMilesInt */ {u"Nautical Miles (International)", {Call(NauticalMilesToMetres)}, {Call(MetresToNauticalMiles)}},
    /* 19 NauticalMilesTelegraph */ {u"Nautical Miles (Telegraphic)", {Mul(1855.3248L)}, {Div(1855.3248L)}},
    /* 20 GeographicalMiles */ {u"Geographical Miles", {Mul(1855.3248L)}, {Div(1855.3248L)}},
    /* 21 AdmiraltyMiles */ {u"Британская адмиралтейская морская миля", {Mul(6080.0L), Div(3.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Mul(3.0L), Div(6080.0L)}},
    /* 22 RomanMiles */ {u"Романские мили", {Mul(1618.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(1618.0L)}},
    /* 23 RomanFeet */ {u"Roman Feet", {Div(5000.0L), Mul(1618.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(1618.0L), Mul(5000.0L)}},
    /* 24 Unciae */ {u"Unciae (Roman Inches)", {Div(60000.0L), Mul(1618.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(1618.0L), Mul(60000.0L)}},
    /* 25 ScottishMiles */ {u"Scottish Miles", {Mul(5940.0L), Call(FeetToMetres)}, {Call(MetresToFeet), Div(5940.0L)}},
    /* 26 IrishMiles */ {u"Irish Miles", {Mul(6720.0L), Call(FeetToMetres)}, {Call(MetresToFeet), Div(6720.0L)}},
    /* 27 Chains */ {u"Чайны", {Mul(22.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(22.0L)}},
    /* 28 EngChains */ {u"Chains (Engineer)", {Mul(100.0L), Div(3.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Mul(3.0L), Div(100.0L)}},
    /* 29 Rods */ {u"Роды", {Mul(5.5L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(5.5L)}},
    /* 30 Links */ {u"Links", {Mul(22.0L), Div(100.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Mul(100.0L), Div(22.0L)}},
    /* 31 EngLinks */ {u"Links (Engineer)", {Div(3.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Mul(3.0L)}},
    /* 32 Hands */ {u"Hands", {Mul(0.1016L)}, {Div(0.1016L)}},
    /* 33 FeetUSSurvey */ {u"Feet (US Survey)", {Call(FeetToInches), Div(39.37L)}, {Mul(39.37L), Call(InchesToFeet)}},
    /* 34 InchesUSSurvey */ {u"Inches (US Survey)", {Div(39.37L)}, {Mul(39.37L)}},
    /* 35 Thous */ {u"Thous", {Call(InchesToMetres), Mul(0.1L), Mul(0.01L)}, {Mul(100.0L), Mul(10.0L), Call(MetresToInches)}},
    /* 36 Poles */ {u"Poles", {Mul(5.5L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(5.5L)}},
    /* 37 Perches */ {u"Perches", {Mul(5.5L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(5.5L)}},
    /* 38 Furlongs */ {u"Фарлонги", {Mul(220.0L), Mul(36.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(36.0L), Div(220.0L)}},
    /* 39 LeaguesUKLand */ {u"Лиги (суша Великобритании)", {Mul(3.0L), Call(MilesToKilometres), Mul(1000.0L)}, {Mul(0.001L), Call(KilometresToMiles), Div(3.0L)}},
    /* 40 LeaguesUKSea */ {u"Лиги (морские Великобритании)", {Mul(5.5613808L), Mul(1000.0L)}, {Mul(0.001L), Div(5.5613808L)}},
    /* 41 LeaguesUS */ {u"Лиги (США)", {Mul(5.556L), Mul(1000.0L)}, {Mul(0.001L), Div(5.556L)}},
    /* 42 AstronomicalUnits */ {u"Астрономические едницы", {Mul(149597870700.0L), Div(1000.0L), Mul(1000.0L)}, {Mul(0.001L), Mul(1000.0L), Div(149597870700.0L)}},
    /* 43 LightYears */ {u"Световые годы", {Mul(9460536207068016.0L), Div(1000.0L), Mul(1000.0L)}, {Mul(0.001L), Mul(1000.0L), Div(9460536207068016.0L)}},
    /* 44 LightYears365 */ {u"Световые годы (365 Days)", {Mul(9454254955488000.0L), Div(1000.0L), Mul(1000.0L)}, {Mul(0.001L), Mul(1000.0L), Div(9454254955488000.0L)}},
    /* 45 Parsecs */ {u"Парсеки", {Mul(30856775814671900.0L), Div(1000.0L), Mul(1000.0L)}, {Mul(0.001L), Mul(1000.0L), Div(30856775814671900.0L)}},
    /* 46 Points */ {u"Точки", {Div(72.0L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(72.0L)}},
    /* 47 Picas */ {u"Пики", {Div(6.0L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(6.0L)}},
    /* 48 LightSeconds */ {u"Световые секунды", {Mul(299792458.0L)}, {Div(299792458.0L)}},
    /* 49 LightMinutes */ {u"Световые минуты", {Mul(17987547480.0L)}, {Div(17987547480.0L)}},
    /* 50 LightHours */ {u"Световые часы", {Mul(1079252848800.0L)}, {Div(1079252848800.0L)}},
    /* 51 LightDays */ {u"Световые дни", {Mul(25902068371200.0L)}, {Div(25902068371200.0L)}},
    /* 52 Pouces */ {u"Pouces", {Mul(1.0657L), Call(InchesToCentimetres), Mul(0.01L)}, {Mul(100.0L), Div((100.0L * 0.0254L)), Div(1.0657L)}},
    /* 53 Pieds */ {u"Pieds de roi", {Call(FeetToInches), Mul(1.0657L), Call(InchesToCentimetres), Mul(0.01L)}, {Mul(100.0L), Div((100.0L * 0.0254L)), Div(1.0657L), Call(InchesToFeet)}},
    /* 54 Barleycorn */ {u"Barleycorns", {Div(3.0L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(3.0L)}},
    /* 55 ParisPoint */ {u"Paris Points", {Mul(2.0L), Div(300.0L)}, {Mul(300.0L), Div(2.0L)}},
    /* 56 CubitsCommon */ {u"Cubits (Common)", {Mul(0.4572L)}, {Div(0.4572L)}},
    /* 57 CubitsRoman */ {u"Cubits (Roman)", {Mul(0.444L)}, {Div(0.444L)}},
    /* 58 CubitsGreek */ {u"Cubits (Greek)", {Mul(0.462L)}, {Div(0.462L)}},
    /* 59 CubitsShort */ {u"Cubits (Short)", {Mul(0.3302L)}, {Div(0.3302L)}},
    /* 60 Spans */ {u"Spans", {Mul(0.2286L)}, {Div(0.2286L)}},
    /* 61 Smoots */ {u"Smoots", {Mul(67.0L), Call(InchesToMetres)}, {Call(MetresToInches), Div(67.0L)}},
    /* 62 InchTenth */ {u"Inch (Tenths of)", {Div(10.0L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(10.0L)}},
    /* 63 InchSixteenth */ {u"Inch (Sixteenths of)", {Div(16.0L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(16.0L)}},
    /* 64 InchThirtySecond */ {u"Inch (Thirty-Seconds of)", {Div(32.0L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(32.0L)}},
    /* 65 InchSixtyFourth */ {u"Inch (Sixty-Fourths of)", {Div(64.0L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(64.0L)}},
    /* 66 Decimetres */ {u"Decimetres", {Mul(0.1L)}, {Mul(10.0L)}},
    /* 67 Decametres */ {u"Decametres", {Mul(10.0L)}, {Mul(0.1L)}},
    /* 68 Microinches */ {u"Microinches", {Mul(0.000001L), Call(InchesToMetres)}, {Call(MetresToInches), Mul(1000000.0L)}},
};

// Fails the build when rows are added or removed without changing 69; std::size here comes from
// <iterator>. A row holds only a name and two step lists, so its position is all that links it to
// a unit. For example, TVykDistType::Miles has ordinal 12 and so reads the row that multiplies by
// 1760, then by 36, then calls InchesToMetres. That turns 2 miles into 3520 yards and then 126720
// inches before the metre conversion.
static_assert(std::size(kUnits) == 69);
// Pins Microinches as the last enumerator: its ordinal 68 plus one must equal the row count, so a
// new unit has to be appended at the end of both the enumeration and kUnits. The check only looks
// at the ends. Inserting or swapping units in the middle must therefore be mirrored by hand in
// both lists, including the position tags written inside each row.
static_assert(static_cast<int>(TVykDistType::Microinches) + 1 == 69);

} // namespace

// Gives every caller a reference to the same table; nothing is built until the first call, and the
// table then lives until program exit.
const TUnitTable &DistUnitTable()
{
    // C++ initialises a function-local static exactly once, even if several threads make the first
    // call at the same moment. The element count comes from the array rather than being written by
    // hand and is narrowed to int for TUnitTable; 69 fits easily. kUnits has static storage, so
    // its rows outlive every use of the table.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
