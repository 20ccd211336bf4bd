/*
 * Defines the mass conversion table with Kilograms as the hub: each of the 53 rows gives a display
 * name, the steps that carry a value in that unit to kilograms and the steps that carry kilograms
 * back, and MassUnitTable hands out one shared TUnitTable built over the array. Steps are Mul, Div
 * or Call, the last running a function from the included Conversion header such as
 * PoundsToKilograms, and many imperial rows first scale into pounds or ounces and then make one
 * Call. Rows with both lists empty, Kilograms and LibrasMetric, leave the value as it is.
 */
#include "converter/units/MassUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Kilograms, steps from Kilograms; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Kilograms */ {u"Килограммы", {}, {}},
    /*  1 Grams */ {u"Граммы", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  2 Milligrams */ {u"Миллиграммы", {Div(1000000.0L)}, {Mul(1000000.0L)}},
    /*  3 Tonnes */ {u"Тонны", {Call(TonnesToKilograms)}, {Call(KilogramsToTonnes)}},
    /*  4 Pounds */ {u"Фунты", {Call(PoundsToKilograms)}, {Call(KilogramsToPounds)}},
    /*  5 Ounces */ {u"Унции", {Call(OuncesToKilograms)}, {Call(KilogramsToOunces)}},
    /*  6 Stones */ {u"Стоны", {Mul(14.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Div(14.0L)}},
    /*  7 Quarters */ {u"Квартеры", {Mul(28.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Div(28.0L)}},
    /*  8 ShortQuarters */ {u"Quarters (Short)", {Mul(25.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Div(25.0L)}},
    /*  9 Tons */ {u"Тонны", {Call(TonsToKilograms)}, {Call(KilogramsToTons)}},
    /* 10 ShortTons */ {u"Тонны (короткие)", {Call(ShortTonsToKilograms)}, {Call(KilogramsToShortTons)}},
    /* 11 HundredWeights */ {u"Хандредвейты", {Mul(112.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Div(112.0L)}},
    /* 12 ShortHundredWeights */ {u"Хандредвейты (короткие)", {Mul(100.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Div(100.0L)}},
    /* 13 Drams */ {u"Драхмы", {Div(16.0L), Call(OuncesToKilograms), Mul(1000.0L), Mul(0.001L)}, {Mul(1000.0L), Div((1000.0L * 0.45359237L)), Mul(16.0L), Mul(16.0L)}},
    /* 14 Grains */ {u"Граны", {Div(480.0L), Div(12.0L), Mul(144.0L), Div(175.0L), Mul(16.0L), Call(OuncesToKilograms), Mul(1000.0L), Mul(0.001L)}, {Mul(1000.0L), Div((1000.0L * 0.45359237L)), Mul(16.0L), Div(16.0L), Mul(175.0L), Div(144.0L), Mul(12.0L), Mul(480.0L)}},
    /* 15 Scruples */ {u"Scruples", {Mul(20.0L), Div(480.0L), Div(12.0L), Mul(144.0L), Div(175.0L), Mul(16.0L), Call(OuncesToKilograms), Mul(1000.0L), Mul(0.001L)}, {Mul(1000.0L), Div((1000.0L * 0.45359237L)), Mul(16.0L), Div(16.0L), Mul(175.0L), Div(144.0L), Mul(12.0L), Mul(480.0L), Div(20.0L)}},
    /* 16 MetricGrains */ {u"Grains (Metric)", {Div(20.0L), Mul(0.001L)}, {Mul(1000.0L), Mul(20.0L)}},
    /* 17 Carats */ {u"Караты", {Div(5.0L), Mul(0.001L)}, {Mul(1000.0L), Mul(5.0L)}},
    /* 18 Points */ {u"Points", {Div(500.0L), Mul(0.001L)}, {Mul(1000.0L), Mul(500.0L)}},
    /* 19 TroyPounds */ {u"Фунты (Тройские)", {Mul(144.0L), Div(175.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Mul(175.0L), Div(144.0L)}},
    /* 20 TroyOunces */ {u"Унции (Тройские)", {Div(12.0L), Mul(144.0L), Div(175.0L), Mul(16.0L), Call(OuncesToKilograms), Mul(1000.0L), Mul(0.001L)}, {Mul(1000.0L), Div((1000.0L * 0.45359237L)), Mul(16.0L), Div(16.0L), Mul(175.0L), Div(144.0L), Mul(12.0L)}},
    /* 21 RomanOunces */ {u"Roman Ounces", {Call(OuncesToKilograms)}, {Call(KilogramsToOunces)}},
    /* 22 RomanPounds */ {u"Roman Pounds", {Mul(12.0L), Call(OuncesToKilograms)}, {Call(KilogramsToOunces), Div(12.0L)}},
    /* 23 Pennyweights */ {u"Pennyweights", {Mul(24.0L), Div(480.0L), Div(12.0L), Mul(144.0L), Div(175.0L), Mul(16.0L), Call(OuncesToKilograms), Mul(1000.0L), Div(1000.0L)}, {Mul(1000.0L), Div((1000.0L * 0.45359237L)), Mul(16.0L), Div(16.0L), Mul(175.0L), Div(144.0L), Mul(12.0L), Mul(480.0L), Div(24.0L)}},
    /* 24 Slugs */ {u"Слаги", {Call(SlugsToKilograms)}, {Call(KilogramsToSlugs)}},
    /* 25 Zentners */ {u"Zentners", {Mul(50.0L)}, {Div(50.0L)}},
    /* 26 Pfund */ {u"Pfund", {Mul(0.5L)}, {Mul(2.0L)}},
    /* 27 Livre */ {u"Livre", {Mul(0.4895L)}, {Div(0.4895L)}},
    /* 28 Micrograms */ {u"Micrograms", {Div(1000000000.0L)}, {Mul(1000000000.0L)}},
    /* 29 Nanograms */ {u"Nanograms", {Div(1000000000000.0L)}, {Mul(1000000000000.0L)}},
    /* 30 Picograms */ {u"Picograms", {Div(1000000000000000.0L)}, {Mul(1000000000000000.0L)}},
    /* 31 Kilopounds */ {u"Kilopounds", {Mul(1000.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Mul(0.001L)}},
    /* 32 Kips */ {u"Kips", {Mul(1000.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Mul(0.001L)}},
    /* 33 Tolas */ {u"Tolas", {Mul(180.0L), Div(480.0L), Div(12.0L), Mul(144.0L), Div(175.0L), Mul(16.0L), Call(OuncesToKilograms), Mul(1000.0L), Mul(0.001L)}, {Mul(1000.0L), Div((1000.0L * 0.45359237L)), Mul(16.0L), Div(16.0L), Mul(175.0L), Div(144.0L), Mul(12.0L), Mul(480.0L), Div(180.0L)}},
    /* 34 TaelsChina */ {u"Taels (Chinese)", {Mul(4.0L), Div(3.0L), Call(OuncesToKilograms), Mul(1000.0L), Mul(0.001L)}, {Mul(1000.0L), Div((1000.0L * 0.45359237L)), Mul(16.0L), Mul(3.0L), Div(4.0L)}},
    /* 35 TaelsJap */ {u"Taels (Japanese)", {Mul(37.5L), Mul(0.001L)}, {Mul(1000.0L), Div(37.5L)}},
    /* 36 Momme */ {u"Momme", {Mul(3.75L), Mul(0.001L)}, {Mul(1000.0L), Div(3.75L)}},
    /* 37 Berkovets */ {u"Berkovets", {Mul(96.0L), Mul(400.0L), Mul(0.00426575L)}, {Div(0.00426575L), Div(38400.0L)}},
    /* 38 Pood */ {u"Pood", {Mul(96.0L), Mul(40.0L), Mul(0.00426575L)}, {Div(0.00426575L), Div(3840.0L)}},
    /* 39 Funt */ {u"Funt", {Mul(96.0L), Mul(0.00426575L)}, {Div(0.00426575L), Div(96.0L)}},
    /* 40 Lot */ {u"Lot (Russian)", {Mul(3.0L), Mul(0.00426575L)}, {Div(0.00426575L), Div(3.0L)}},
    /* 41 Zolotnik */ {u"Zolotnik", {Mul(0.00426575L)}, {Div(0.00426575L)}},
    /* 42 Dolya */ {u"Dolya", {Div(96.0L), Mul(0.00426575L)}, {Div(0.00426575L), Mul(96.0L)}},
    /* 43 Quintals */ {u"Quintals", {Mul(100.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Div(100.0L)}},
    /* 44 QuintalsMetric */ {u"Quintals (Metric)", {Mul(100.0L)}, {Mul(0.01L)}},
    /* 45 Centners */ {u"Centners", {Mul(100.0L), Call(PoundsToKilograms)}, {Call(KilogramsToPounds), Div(100.0L)}},
    /* 46 CentnersMetric */ {u"Centners (Metric)", {Mul(100.0L)}, {Mul(0.01L)}},
    /* 47 CentnersShortMetric */ {u"Centners (Short Metric)", {Mul(50.0L)}, {Mul(0.02L)}},
    /* 48 Libras */ {u"Libras (Roman)", {Mul(12.0L), Call(OuncesToKilograms)}, {Call(KilogramsToOunces), Div(12.0L)}},
    /* 49 LibrasMetric */ {u"Libras (Metric)", {}, {}},
    /* 50 Kilotonnes */ {u"Kilotonnes", {Mul(1000.0L), Mul(1000.0L)}, {Div(1000.0L), Mul(0.001L)}},
    /* 51 Megatonnes */ {u"Megatonnes", {Mul(1000000.0L), Mul(1000.0L)}, {Div(1000.0L), Mul(0.000001L)}},
    /* 52 Gigatonnes */ {u"Gigatonnes", {Mul(1000000000.0L), Mul(1000.0L)}, {Div(1000.0L), Mul(0.000000001L)}},
};

// Pins the array length to 53. Rows are matched to TVykMassType by position alone, so a row that
// is inserted, dropped or moved relabels every later unit. This check only catches a change in
// count, not a swap of two rows.
static_assert(std::size(kUnits) == 53);
// Pins the enum to the same 53: the last enumerator, Gigatonnes, must have ordinal 52. A unit
// added to the enum without a matching row, or a row without an enumerator, stops the build here
// or on the assert above.
static_assert(static_cast<int>(TVykMassType::Gigatonnes) + 1 == 53);

} // namespace

const TUnitTable &MassUnitTable()
{
    // This is a function-local static, so the table is built only on the first call, and its
    // initialization is thread-safe under C++11. Every caller gets a reference to that same object
    // for the life of the program. The count comes from std::size, so it always matches the array.
    // For example, 2 Kilotonnes take Mul 1000 and then Mul 1000, reaching 2000 and then 2000000
    // kg. Going back from kilograms, they take Div 1000 and then Mul 0.001.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
