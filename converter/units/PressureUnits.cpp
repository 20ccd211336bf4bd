/*
 * Defines the pressure conversion table around Pascals: each of the 41 rows gives a display name,
 * the steps from that unit to pascals and the steps from pascals back, and PressureUnitTable
 * serves the array as one shared TUnitTable. Many rows chain through an intermediate scale before
 * the last step. The mercury and water column rows end with Div 760 and Mul 101325, passing
 * through atmospheres, while the weight-per-area rows end with a Call from the included Conversion
 * header, such as KilogramsPerSqMetreToPascals. Pascals and NewtonsPerSqMetre have empty lists.
 */
#include "converter/units/PressureUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Pascals, steps from Pascals; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Pascals */ {u"Паскали", {}, {}},
    /*  1 Hectopascals */ {u"Hectopascals", {Mul(100.0L)}, {Mul(0.01L)}},
    /*  2 Kilopascals */ {u"Киллопаскали", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  3 Megapascals */ {u"Megapascals", {Mul(1000000.0L)}, {Mul(1E-6L)}},
    /*  4 Bars */ {u"Бары", {Mul(100000.0L)}, {Mul(0.00001L)}},
    /*  5 Millibars */ {u"Миллибары", {Mul(0.001L), Mul(100000.0L)}, {Mul(0.00001L), Mul(1000.0L)}},
    /*  6 Hectobars */ {u"Гектобары", {Mul(100.0L), Mul(100000.0L)}, {Mul(0.00001L), Mul(0.01L)}},
    /*  7 Atmospheres */ {u"Атмосферы", {Mul(101325.0L)}, {Div(101325.0L)}},
    /*  8 MillimetresOfMercury0C */ {u"Миллиметров ртутного столба при 0°C", {Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L)}},
    /*  9 CentimetresOfMercury0C */ {u"Сантиметров ртутного столба при 0°C", {Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L)}},
    /* 10 InchesOfMercury0C */ {u"Дюймов ртутного столба при 0°C", {Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L))}},
    /* 11 Torrs */ {u"Торы", {Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L)}},
    /* 12 PoundsPerSqInch */ {u"Фунтов на квадратный дюйм", {Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch)}},
    /* 13 PSI */ {u"PSI", {Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch)}},
    /* 14 PoundsPerSqFoot */ {u"Фунтов на квадратный фут", {Call(PoundsPerSqFootToPascals)}, {Call(PascalsToPoundsPerSqFoot)}},
    /* 15 PoundsPerSqYard */ {u"Pounds per Sq Yard", {Mul((1.0L / 1296.0L)), Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch), Call(SqYardsToSqInches)}},
    /* 16 ShortTonsPerSqFoot */ {u"Тонн (США) на квадратный фут", {Call(ShortTonsToPounds), Call(PoundsPerSqFootToPascals)}, {Call(PascalsToPoundsPerSqFoot), Mul((1.0L / 2000.0L))}},
    /* 17 ShortTonsPerSqInch */ {u"Тонн (США) на квадратный дюйм", {Call(ShortTonsToPounds), Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch), Mul((1.0L / 2000.0L))}},
    /* 18 TonsPerSqFoot */ {u"Тонн (Великобритании) на квадратный фут", {Call(TonsToPounds), Call(PoundsPerSqFootToPascals)}, {Call(PascalsToPoundsPerSqFoot), Mul((1.0L / 2240.0L))}},
    /* 19 TonsPerSqInch */ {u"Тонн (Великобритании) на квадратный дюйм", {Call(TonsToPounds), Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch), Mul((1.0L / 2240.0L))}},
    /* 20 DynesPerSqCentimetre */ {u"Дин на квадратный сантиметр", {Call(DynesPerSqCentimetreToPascals)}, {Call(PascalsToDynesPerSqCentimetre)}},
    /* 21 DynesPerSqMetre */ {u"Дин на квадратный метр", {Mul(0.00001L)}, {Mul(100000.0L)}},
    /* 22 GramsPerSqCentimetre */ {u"Грамм на квадратный сантиметр", {Call(GramsPerSqCentimetreToPascals)}, {Call(PascalsToGramsPerSqCentimetre)}},
    /* 23 GramsPerSqMetre */ {u"Грамм на квадратный метр", {Mul(0.001L), Call(KilogramsPerSqMetreToPascals)}, {Call(PascalsToKilogramsPerSqMetre), Mul(1000.0L)}},
    /* 24 KilogramsPerSqCentimetre */ {u"Киллограмм на квадратный сантиметр", {Mul(10000.0L), Call(KilogramsPerSqMetreToPascals)}, {Call(PascalsToKilogramsPerSqMetre), Mul(0.0001L)}},
    /* 25 KilogramsPerSqMetre */ {u"Киллограмм на квадратный метр", {Call(KilogramsPerSqMetreToPascals)}, {Call(PascalsToKilogramsPerSqMetre)}},
    /* 26 TonnesPerSqCentimetre */ {u"Тонн на квадратный сантиметр", {Mul(1000.0L), Mul(10000.0L), Call(KilogramsPerSqMetreToPascals)}, {Call(PascalsToKilogramsPerSqMetre), Mul(0.0001L), Div(1000.0L)}},
    /* 27 TonnesPerSqMetre */ {u"Тонн на квадратный метр", {Mul(1000.0L), Call(KilogramsPerSqMetreToPascals)}, {Call(PascalsToKilogramsPerSqMetre), Div(1000.0L)}},
    /* 28 NewtonsPerSqMetre */ {u"Ньютон на квадратный метр", {}, {}},
    /* 29 MillimetresOfWater4C */ {u"Миллиметров столба воды при 4°C", {Mul(0.1L), Div((0.0254L * 100.0L)), Mul(0.073554L), Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L)), Div(0.073554L), Call(InchesToCentimetres), Mul(10.0L)}},
    /* 30 CentimetresOfWater4C */ {u"Сантиметров столба воды при 4°C", {Div((0.0254L * 100.0L)), Mul(0.073554L), Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L)), Div(0.073554L), Call(InchesToCentimetres)}},
    /* 31 MetresOfWater4C */ {u"Метров столба воды при 4°C", {Mul(100.0L), Div((0.0254L * 100.0L)), Mul(0.073554L), Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L)), Div(0.073554L), Call(InchesToCentimetres), Div(100.0L)}},
    /* 32 FeetOfWater4C */ {u"Feet of Water at 4°C", {Mul(12.0L), Mul(0.073554L), Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L)), Div(0.073554L), Div(12.0L)}},
    /* 33 FeetOfSeaWater */ {u"Feet of Sea Water", {Mul(1.025L), Mul(12.0L), Mul(0.073554L), Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L)), Div(0.073554L), Div(12.0L), Div(1.025L)}},
    /* 34 MetresOfSeaWater */ {u"Metres of Sea Water", {Mul(1.025L), Mul(100.0L), Div((0.0254L * 100.0L)), Mul(0.073554L), Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L)), Div(0.073554L), Call(InchesToCentimetres), Div(100.0L), Div(1.025L)}},
    /* 35 InchesOfWater4C */ {u"Дюймов столба воды при 4°C", {Mul(0.073554L), Call(InchesToCentimetres), Mul(10.0L), Div(760.0L), Mul(101325.0L)}, {Div(101325.0L), Mul(760.0L), Mul(0.1L), Div((0.0254L * 100.0L)), Div(0.073554L)}},
    /* 36 Gigapascals */ {u"Gigapascals", {Mul(1000000000.0L)}, {Mul(1E-9L)}},
    /* 37 NanonewtonsPerSqMicron */ {u"Nanonewtons per Sq Micron", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 38 OuncesPerSqFoot */ {u"Ounces per Sq Foot", {Div(16.0L), Call(PoundsPerSqFootToPascals)}, {Call(PascalsToPoundsPerSqFoot), Mul(16.0L)}},
    /* 39 OuncesPerSqYard */ {u"Ounces per Sq Yard", {Div(16.0L), Mul((1.0L / 1296.0L)), Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch), Mul(1296.0L), Mul(16.0L)}},
    /* 40 Baryes */ {u"Baryes", {Mul(0.1L)}, {Mul(10.0L)}},
};

// Pins the row count to 41. Rows are tied to TVykPressureType only by position, so the indices in
// the row comments must keep matching the enum order; a swapped pair of rows still compiles.
static_assert(std::size(kUnits) == 41);
// Baryes, the last enumerator, must have ordinal 40. A unit added to the enum without a row, or a
// row added without an enumerator, fails here or on the assert above.
static_assert(static_cast<int>(TVykPressureType::Baryes) + 1 == 41);

} // namespace

// Row 8, MillimetresOfMercury0C, works as follows: 760 runs Div 760 to reach 1, then Mul 101325 to
// reach 101325 Pa, and the from-list reverses this with Div 101325 and then Mul 760. Row 9,
// CentimetresOfMercury0C, prepends Mul 10, so 76 becomes 760 and then the same 101325 Pa. Row 5,
// Millibars, turns 5 into 0.005 and then 500 Pa through Mul 0.001 and Mul 100000.
const TUnitTable &PressureUnitTable()
{
    // This is a function-local static: it is constructed on the first call only, with thread-safe
    // initialization under C++11, and handed out by reference for the rest of the program. Row 26,
    // TonnesPerSqCentimetre, shows how steps stack. A value of 2 runs Mul 1000 to reach 2000, then
    // Mul 10000 to reach 20000000, then Call KilogramsPerSqMetreToPascals. Its from-list undoes
    // the scales in reverse order, with Mul 0.0001 and then Div 1000.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
