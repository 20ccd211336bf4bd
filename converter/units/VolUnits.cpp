/*
 * Builds the volume table with Litres as the base row: every to-chain ends in litres and every
 * from-chain starts from litres. Many rows are built from a few shared factors rather than one
 * stored number. These are 0.56826125 litres per UK pint, 0.83267418463 UK pints per US pint,
 * 551.1 millilitres per US dry pint, 16.387064 cubic centimetres per cubic inch and 25.5/2304
 * litres per Roman ligula. A unit is then a multiple or fraction of its family's base, so US
 * quarts go × 2, × 0.83267418463, × 0.56826125, and the from-chain divides by the same factors in
 * reverse order.
 */
#include "converter/units/VolUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Litres, steps from Litres; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 CubicMetres */ {u"Кубические метры", {Mul(1000000.0L), Div(1000.0L)}, {Mul(1000.0L), Mul(1E-6L)}},
    /*  1 Litres */ {u"Литры", {}, {}},
    /*  2 Millilitres */ {u"Миллилитры", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  3 Kilolitres */ {u"Килолитры", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  4 DeciLitres */ {u"Децилитры", {Mul(0.1L)}, {Mul(10.0L)}},
    /*  5 Centilitres */ {u"Centilitres", {Mul(0.01L)}, {Mul(100.0L)}},
    /*  6 Hectolitres */ {u"Hectolitres", {Mul(100.0L)}, {Mul(0.01L)}},
    /*  7 Microlitres */ {u"Microlitres", {Mul(1E-6L)}, {Mul(1000000.0L)}},
    /*  8 PintsUK */ {u"Пинты (Великобритании)", {Mul(0.56826125L)}, {Div(0.56826125L)}},
    /*  9 PintsUS */ {u"Пинты (США)", {Mul(0.83267418463L), Mul(0.56826125L)}, {Div(0.56826125L), Div(0.83267418463L)}},
    /* 10 QuartsUK */ {u"Кварты (Великобритании)", {Mul(2.0L), Mul(0.56826125L)}, {Div(0.56826125L), Div(2.0L)}},
    /* 11 QuartsUS */ {u"Кварты (США)", {Mul(2.0L), Mul(0.83267418463L), Mul(0.56826125L)}, {Div(0.56826125L), Div(0.83267418463L), Div(2.0L)}},
    /* 12 GallonsUK */ {u"Галоны (Великобритании)", {Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK)}},
    /* 13 GallonsUS */ {u"Галоны (США)", {Call(GallonsUSToLitres)}, {Call(LitresToGallonsUS)}},
    /* 14 GillsUK */ {u"Gills (UK)", {Mul(0.56826125L), Div(4.0L)}, {Div(0.56826125L), Mul(4.0L)}},
    /* 15 GillsUS */ {u"Gills (US)", {Div(4.0L), Mul(0.83267418463L), Mul(0.56826125L)}, {Div(0.56826125L), Div(0.83267418463L), Mul(4.0L)}},
    /* 16 FluidOuncesUK */ {u"Жидкие унции (Великобритании)", {Call(FluidOuncesUKToLitres)}, {Call(LitresToFluidOuncesUK)}},
    /* 17 FluidOuncesUS */ {u"Жидкие унции (США)", {Call(FluidOuncesUSToLitres)}, {Call(LitresToFluidOuncesUS)}},
    /* 18 FluidDramsUK */ {u"Жидкие драхмы (Великобритании)", {Div(160.0L), Mul(0.56826125L)}, {Div(0.56826125L), Mul(160.0L)}},
    /* 19 FluidDramsUS */ {u"Жидкие драхмы (США)", {Div(128.0L), Mul(0.83267418463L), Mul(0.56826125L)}, {Div(0.56826125L), Div(0.83267418463L), Mul(128.0L)}},
    /* 20 TeaspoonUS */ {u"Чайная ложка (США)", {Mul(4.0L), Div(3.0L), Div(128.0L), Mul(0.83267418463L), Mul(0.56826125L)}, {Div(0.56826125L), Div(0.83267418463L), Mul(128.0L), Mul(0.75L)}},
    /* 21 TeaspoonUK */ {u"Чайная ложка (Великобритании)", {Div(160.0L), Mul(0.56826125L)}, {Div(0.56826125L), Mul(160.0L)}},
    /* 22 TeaspoonMetric */ {u"Чайная ложка (Метрическая)", {Div(200.0L)}, {Mul(200.0L)}},
    /* 23 DessertspoonUS */ {u"Дессертная ложка (США)", {Mul(2.0L), Mul(4.0L), Div(3.0L), Div(128.0L), Mul(0.83267418463L), Mul(0.56826125L)}, {Div(0.56826125L), Div(0.83267418463L), Mul(128.0L), Mul(0.75L), Div(2.0L)}},
    /* 24 DessertspoonUK */ {u"Дессертная ложка (Великобритании)", {Mul(2.0L), Div(160.0L), Mul(0.56826125L)}, {Div(0.56826125L), Mul(160.0L), Div(2.0L)}},
    /* 25 DessertspoonMetric */ {u"Дессертная ложка (Метрические)", {Mul(2.0L), Div(200.0L)}, {Mul(200.0L), Div(2.0L)}},
    /* 26 TablespoonUS */ {u"Столовая ложка (США)", {Mul(3.0L), Mul(4.0L), Div(3.0L), Div(128.0L), Mul(0.83267418463L), Mul(0.56826125L)}, {Div(0.56826125L), Div(0.83267418463L), Mul(128.0L), Mul(0.75L), Div(3.0L)}},
    /* 27 TablespoonUK */ {u"Столовая ложка (Великобритании)", {Mul(4.0L), Div(160.0L), Mul(0.56826125L)}, {Div(0.56826125L), Mul(160.0L), Div(4.0L)}},
    /* 28 TablespoonMetricAus */ {u"Tablespoons (Metric Australia)", {Mul(0.02L)}, {Mul(50.0L)}},
    /* 29 TablespoonMetricOther */ {u"Tablespoons (Metric Other)", {Mul(0.015L)}, {Div(0.015L)}},
    /* 30 CubicCentimetres */ {u"Кубические сантиметры", {Call(CubicCentimetresToLitres)}, {Call(LitresToCubicCentimetres)}},
    /* 31 CubicMillimetres */ {u"Cubic Millimetres", {Mul(0.001L), Div(1000.0L)}, {Mul(1000.0L), Mul(1000.0L)}},
    /* 32 CubicDecimetres */ {u"Cubic Decimetres", {Mul(1000.0L), Div(1000.0L)}, {Mul(1000.0L), Mul(0.001L)}},
    /* 33 PintsUKDry */ {u"Пинты (Великобритании сухие)", {Mul((0.56826125L * 1000.0L)), Div(1000.0L)}, {Mul(1000.0L), Div((0.56826125L * 1000.0L))}},
    /* 34 PintsUSDry */ {u"Пинты (US сухие)", {Mul(551.1L), Div(1000.0L)}, {Mul(1000.0L), Div(551.1L)}},
    /* 35 QuartsUKDry */ {u"Кварты (Великобритании сухие)", {Mul(2.0L), Mul((0.56826125L * 1000.0L)), Div(1000.0L)}, {Mul(1000.0L), Div((0.56826125L * 1000.0L)), Div(2.0L)}},
    /* 36 QuartsUSDry */ {u"Кварты (США сухие)", {Mul(2.0L), Mul(551.1L), Div(1000.0L)}, {Mul(1000.0L), Div(551.1L), Div(2.0L)}},
    /* 37 GallonsUKdry */ {u"Галлоны (Великобритании сухие)", {Mul(8.0L), Mul((0.56826125L * 1000.0L)), Div(1000.0L)}, {Mul(1000.0L), Div((0.56826125L * 1000.0L)), Div(8.0L)}},
    /* 38 GallonsUSDry */ {u"Галлоны (США сухие)", {Mul(8.0L), Mul(551.1L), Div(1000.0L)}, {Mul(1000.0L), Div(551.1L), Div(8.0L)}},
    /* 39 PecksUK */ {u"Пеки (Великобритании)", {Mul(2.0L), Mul(8.0L), Mul((0.56826125L * 1000.0L)), Div(1000.0L)}, {Mul(1000.0L), Div((0.56826125L * 1000.0L)), Div(8.0L), Div(2.0L)}},
    /* 40 PecksUS */ {u"Пеки (US)", {Mul(2.0L), Mul(8.0L), Mul(551.1L), Div(1000.0L)}, {Mul(1000.0L), Div(551.1L), Div(8.0L), Div(2.0L)}},
    /* 41 BushellsUK */ {u"Бушели (Великобритании)", {Mul(8.0L), Mul(8.0L), Mul((0.56826125L * 1000.0L)), Div(1000.0L)}, {Mul(1000.0L), Div((0.56826125L * 1000.0L)), Div(8.0L), Div(8.0L)}},
    /* 42 BushellsUS */ {u"Бушели (США)", {Mul(8.0L), Mul(8.0L), Mul(551.1L), Div(1000.0L)}, {Mul(1000.0L), Div(551.1L), Div(8.0L), Div(8.0L)}},
    /* 43 BarrelsOil */ {u"Баррели (нефти)", {Call(BarrelsOilToLitres)}, {Call(LitresToBarrelsOil)}},
    /* 44 BarrelsDry */ {u"Barrels (Dry)", {Mul(7056.0L), Call(CubicInchesToLitres)}, {Call(LitresToCubicInches), Div(7056.0L)}},
    /* 45 BarrelsLiquid */ {u"Barrels (Liquid)", {Mul(31.5L), Call(GallonsUSToLitres)}, {Call(LitresToGallonsUS), Div(31.5L)}},
    /* 46 CubicInches */ {u"Кубические дюймы", {Call(CubicInchesToLitres)}, {Call(LitresToCubicInches)}},
    /* 47 CubicFathoms */ {u"Cubic Fathoms", {Mul(6116.438863872L)}, {Div(6116.438863872L)}},
    /* 48 CubicFeet */ {u"Кубические футы", {Call(CubicFeetToCubicMetres), Mul(1000000.0L), Div(1000.0L)}, {Mul(1000.0L), Mul(1E-6L), Call(CubicMetresToCubicFeet)}},
    /* 49 CubicYards */ {u"Кубические ярды", {Call(CubicYardsToCubicInches), Mul(16.387064L), Div(1000000.0L), Mul(1000000.0L), Div(1000.0L)}, {Mul(1000.0L), Mul(1E-6L), Mul(1000000.0L), Div(16.387064L), Call(CubicInchesToCubicYards)}},
    /* 50 CupsMetric */ {u"Чашки (Метрические)", {Mul(0.25L)}, {Mul(4.0L)}},
    /* 51 CupsUS */ {u"Чашки (США)", {Mul(8.0L), Call(FluidOuncesUSToLitres)}, {Call(LitresToFluidOuncesUS), Mul(0.125L)}},
    /* 52 MegaGallonsUK */ {u"MegaGallons (UK)", {Mul(1000000.0L), Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK), Mul(1E-6L)}},
    /* 53 MegaGallonsUS */ {u"Megagallons (US)", {Mul(1000000.0L), Call(GallonsUSToLitres)}, {Call(LitresToGallonsUS), Mul(1E-6L)}},
    /* 54 AcreFeet */ {u"Acre-Feet", {Call(AcreFeetToLitres)}, {Call(LitresToAcreFeet)}},
    /* 55 AcreInches */ {u"Acre-Inches", {Call(AcreInchesToLitres)}, {Call(LitresToAcreInches)}},
    /* 56 CubicMicrons */ {u"Cubic Microns", {Mul(1E-12L), Div(1000.0L)}, {Mul(1000.0L), Mul(1E12L)}},
    /* 57 CongiiUK */ {u"Congii (UK)", {Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK)}},
    /* 58 Acetabula */ {u"Acetabula", {Mul(6.0L), Mul(25.5L), Div(2304.0L)}, {Div(6.0L), Mul(2304.0L), Div(25.5L)}},
    /* 59 Heminae */ {u"Heminae", {Mul(24.0L), Mul(25.5L), Div(2304.0L)}, {Div(24.0L), Mul(2304.0L), Div(25.5L)}},
    /* 60 Sextarii */ {u"Sextarii", {Mul(48.0L), Mul(25.5L), Div(2304.0L)}, {Div(48.0L), Mul(2304.0L), Div(25.5L)}},
    /* 61 Congii */ {u"Congii (Roman)", {Mul(288.0L), Mul(25.5L), Div(2304.0L)}, {Div(288.0L), Mul(2304.0L), Div(25.5L)}},
    /* 62 Ligulae */ {u"Ligulae", {Mul(25.5L), Div(2304.0L)}, {Mul(2304.0L), Div(25.5L)}},
    /* 63 Urnae */ {u"Urnae", {Mul(1152.0L), Mul(25.5L), Div(2304.0L)}, {Div(1152.0L), Mul(2304.0L), Div(25.5L)}},
    /* 64 RomanAmphorae */ {u"Amphorae (Roman)", {Mul(2304.0L), Mul(25.5L), Div(2304.0L)}, {Div(2304.0L), Mul(2304.0L), Div(25.5L)}},
    /* 65 Modii */ {u"Modii", {Mul(768.0L), Mul(25.5L), Div(2304.0L)}, {Div(768.0L), Mul(2304.0L), Div(25.5L)}},
    /* 66 SuperFeet */ {u"Super Feet", {Mul(((1.0L / 12.0L) * 1728.0L * 16.387064L / 1000.0L))}, {Div(((1.0L / 12.0L) * 1728.0L * 16.387064L / 1000.0L))}},
    /* 67 BoardFeet */ {u"Board Feet", {Mul(((1.0L / 12.0L) * 1728.0L * 16.387064L / 1000.0L))}, {Div(((1.0L / 12.0L) * 1728.0L * 16.387064L / 1000.0L))}},
    /* 68 CupsUS12 */ {u"Cups (US 12 Oz)", {Mul(12.0L), Call(FluidOuncesUSToLitres)}, {Call(LitresToFluidOuncesUS), Div(12.0L)}},
    /* 69 CupsCanada */ {u"Cups (Canada)", {Mul(8.0L), Call(FluidOuncesUKToLitres)}, {Call(LitresToFluidOuncesUK), Mul(0.125L)}},
    /* 70 CupsUK */ {u"Cups (UK)", {Mul(10.0L), Call(FluidOuncesUKToLitres)}, {Call(LitresToFluidOuncesUK), Mul(0.1L)}},
    /* 71 BarrelsBeerUS */ {u"Barrels (US Beer)", {Mul(31.0L), Call(GallonsUSToLitres)}, {Call(LitresToGallonsUS), Div(31.0L)}},
    /* 72 BarrelsBeerUK */ {u"Barrels (UK Beer)", {Mul(36.0L), Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK), Div(36.0L)}},
    /* 73 BarrelsWineUK */ {u"Barrels (UK Wine)", {Mul(26.25L), Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK), Div(26.25L)}},
    /* 74 KegsBeerUS */ {u"Kegs (US Beer)", {Mul(15.5L), Call(GallonsUSToLitres)}, {Call(LitresToGallonsUS), Div(15.5L)}},
    /* 75 KegsWineUS */ {u"Kegs (US Wine)", {Mul(12.0L), Call(GallonsUSToLitres)}, {Call(LitresToGallonsUS), Div(12.0L)}},
    /* 76 KegsBeerUK */ {u"Kegs (UK Beer)", {Mul(11.0L), Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK), Div(11.0L)}},
    /* 77 Kegs25 */ {u"Kegs (25 Litre)", {Mul(25.0L)}, {Div(25.0L)}},
    /* 78 Kegs50 */ {u"Kegs (50 Litre)", {Mul(50.0L)}, {Div(50.0L)}},
    /* 79 FirkinsBeer */ {u"Firkins (Beer)", {Mul(0.25L), Mul(36.0L), Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK), Div(36.0L), Mul(4.0L)}},
    /* 80 KilderkinsBeer */ {u"Kilderkins (Beer)", {Mul(0.5L), Mul(36.0L), Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK), Div(36.0L), Mul(2.0L)}},
    /* 81 HogsheadsBeer */ {u"Hogsheads (Beer)", {Mul(1.5L), Mul(36.0L), Call(GallonsUKToLitres)}, {Call(LitresToGallonsUK), Div(36.0L), Div(1.5L)}},
    /* 82 DropsWater */ {u"Drops (Water)", {Mul(0.005L), Div(120.0L)}, {Mul(200.0L), Mul(120.0L)}},
    /* 83 DropsThick */ {u"Drops (Thick Fluid)", {Mul(0.005L), Div(60.0L)}, {Mul(200.0L), Mul(60.0L)}},
    /* 84 Decalitres */ {u"Decalitres", {Mul(10.0L)}, {Mul(0.1L)}},
};

static_assert(std::size(kUnits) == 85);
// Ties the enum's last value, Decalitres, to row 84. Rows before it are matched to TVykVolType
// only by order. Some pairs share identical chains, such as CongiiUK with GallonsUK, SuperFeet
// with BoardFeet and TeaspoonUK with FluidDramsUK, so a swap within such a pair would still
// compile and convert the same.
static_assert(static_cast<int>(TVykVolType::Decalitres) + 1 == 85);

} // namespace

// Returns a function-local static built on the first call; C++ runs that initialisation once even
// when several threads call at the same time, and every caller gets the same object.
const TUnitTable &VolUnitTable()
{
    // The count comes from std::size, so it always equals the array length that the static_assert
    // above checks.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    // The reference stays valid until the program exits.
    return table;
}

} // namespace vykset
