/*
 * Implements the shared conversion functions as pairs of fixed chains of multiplications and
 * divisions on Ext. Compound conversions either call simpler functions in turn, as FeetToMetres
 * does through inches and TonsToKilograms through pounds, or spell out a chain through a common
 * intermediate, most often inches, pounds or the 0.56826125-litre eighth of a UK gallon. Reverse
 * functions usually undo the chain step by step. Some instead divide by a product folded at
 * compile time, so a round trip can differ from its input in the last bits. Every divisor is a
 * constant and never x, so zero maps to zero and no input is tested.
 */
#include "converter/units/Conversion.h"

#include "converter/units/UnitConstants.h"

namespace vykset {

Ext InchesToMetres(Ext x)
{
    return x * 0.0254L;
}

Ext MetresToInches(Ext x)
{
    return x / 0.0254L;
}

Ext InchesToFeet(Ext x)
{
    return x / 12.0L;
}

Ext FeetToInches(Ext x)
{
    return x * 12.0L;
}

// Routing through inches rounds twice. For example, 1 ft becomes 12 in and then 0.3048 m.
Ext FeetToMetres(Ext x)
{
    x = FeetToInches(x);
    x = InchesToMetres(x);
    return x;
}

Ext MetresToFeet(Ext x)
{
    x = MetresToInches(x);
    x = InchesToFeet(x);
    return x;
}

// Takes two rounded steps, ×0.0254 and then ×100. CentimetresToInches instead divides once by
// 100·0.0254, folded to 2.54 at compile time, so the two directions round differently.
Ext InchesToCentimetres(Ext x)
{
    x = x * 0.0254L;
    x = x * 100.0L;
    return x;
}

Ext CentimetresToInches(Ext x)
{
    return x / (100.0L * 0.0254L);
}

Ext MilesToFeet(Ext x)
{
    return x * 5280.0L;
}

Ext FeetToMiles(Ext x)
{
    return x / 5280.0L;
}

// One mile is 1760 yards × 36 = 63360 inches. Multiplying by 0.0254 gives 1609.344 m, and dividing
// by 1000 gives 1.609344 km, with each step rounded on its own.
Ext MilesToKilometres(Ext x)
{
    x = x * 1760.0L;
    x = x * 36.0L;
    x = x * 0.0254L;
    x = x / 1000.0L;
    return x;
}

Ext KilometresToMiles(Ext x)
{
    x = x * 1000.0L;
    x = x / 0.0254L;
    x = x / 36.0L;
    x = x / 1760.0L;
    return x;
}

// 6082 feet at 0.3048 m each come to 1853.7936 m. MetresToNauticalMilesUK uses that product as one
// divisor rather than reversing these two steps.
Ext NauticalMilesUKToMetres(Ext x)
{
    x = x * 0.3048L;
    x = x * 6082.0L;
    return x;
}

Ext MetresToNauticalMilesUK(Ext x)
{
    return x / 1853.7936L;
}

Ext NauticalMilesToMetres(Ext x)
{
    return x * 1852.0L;
}

Ext MetresToNauticalMiles(Ext x)
{
    return x / 1852.0L;
}

Ext PoundsToKilograms(Ext x)
{
    return x * 0.45359237L;
}

Ext KilogramsToPounds(Ext x)
{
    return x / 0.45359237L;
}

Ext OuncesToKilograms(Ext x)
{
    x = x / 16.0L;
    x = x * 0.45359237L;
    return x;
}

Ext KilogramsToOunces(Ext x)
{
    x = x / 0.45359237L;
    x = x * 16.0L;
    return x;
}

// A ton here is 2240 pounds, against 2000 for the short ton below. Both kilogram versions go
// through pounds at exactly 0.45359237 kg.
Ext TonsToPounds(Ext x)
{
    return x * 2240.0L;
}

Ext PoundsToTons(Ext x)
{
    return x / 2240.0L;
}

Ext TonsToKilograms(Ext x)
{
    x = TonsToPounds(x);
    x = PoundsToKilograms(x);
    return x;
}

Ext KilogramsToTons(Ext x)
{
    x = KilogramsToPounds(x);
    x = PoundsToTons(x);
    return x;
}

Ext ShortTonsToPounds(Ext x)
{
    return x * 2000.0L;
}

Ext PoundsToShortTons(Ext x)
{
    return x / 2000.0L;
}

Ext ShortTonsToKilograms(Ext x)
{
    x = ShortTonsToPounds(x);
    x = PoundsToKilograms(x);
    return x;
}

Ext KilogramsToShortTons(Ext x)
{
    x = KilogramsToPounds(x);
    x = PoundsToShortTons(x);
    return x;
}

Ext TonnesToKilograms(Ext x)
{
    return x * 1000.0L;
}

Ext KilogramsToTonnes(Ext x)
{
    return x / 1000.0L;
}

// Multiplying by 9.80665 and dividing by 0.3048 gives the slug's mass in pounds, and the last step
// turns pounds into kilograms. KilogramsToSlugs runs the same three steps in reverse order.
Ext SlugsToKilograms(Ext x)
{
    x = x * 9.80665L;
    x = x / 0.3048L;
    x = x * 0.45359237L;
    return x;
}

Ext KilogramsToSlugs(Ext x)
{
    x = x / 0.45359237L;
    x = x * 0.3048L;
    x = x / 9.80665L;
    return x;
}

Ext GallonsUSToLitres(Ext x)
{
    x = x * 8.0L;
    x = x * 0.83267418463L;
    x = x * 0.56826125L;
    return x;
}

Ext LitresToGallonsUS(Ext x)
{
    x = x / 0.56826125L;
    x = x / 0.83267418463L;
    x = x / 8.0L;
    return x;
}

Ext GallonsUKToLitres(Ext x)
{
    x = x * 8.0L;
    x = x * 0.56826125L;
    return x;
}

Ext LitresToGallonsUK(Ext x)
{
    x = x / 0.56826125L;
    x = x / 8.0L;
    return x;
}

Ext FluidOuncesUKToLitres(Ext x)
{
    x = x / 20.0L;
    x = x * 0.56826125L;
    return x;
}

Ext LitresToFluidOuncesUK(Ext x)
{
    x = x / 0.56826125L;
    x = x * 20.0L;
    return x;
}

Ext FluidOuncesUSToLitres(Ext x)
{
    x = x / 16.0L;
    x = x * 0.83267418463L;
    x = x * 0.56826125L;
    return x;
}

Ext LitresToFluidOuncesUS(Ext x)
{
    x = x / 0.56826125L;
    x = x / 0.83267418463L;
    x = x * 16.0L;
    return x;
}

Ext LitresToCubicCentimetres(Ext x)
{
    return x * 1000.0L;
}

Ext CubicCentimetresToLitres(Ext x)
{
    return x / 1000.0L;
}

Ext LitresToCubicInches(Ext x)
{
    x = x * 1000.0L;
    x = x / 16.387064L;
    return x;
}

Ext CubicInchesToLitres(Ext x)
{
    x = x * 16.387064L;
    x = x / 1000.0L;
    return x;
}

Ext CubicInchesToCubicFeet(Ext x)
{
    return x / 1728.0L;
}

Ext CubicFeetToCubicInches(Ext x)
{
    return x * 1728.0L;
}

// There are 1,000,000 cm³ in a cubic metre. Dividing by 16.387064 cm³ per cubic inch and then by
// 1728 cubic inches per cubic foot turns 1 m³ into about 35.3147 ft³.
Ext CubicMetresToCubicFeet(Ext x)
{
    x = x * 1000000.0L;
    x = x / 16.387064L;
    x = x / 1728.0L;
    return x;
}

Ext CubicFeetToCubicMetres(Ext x)
{
    x = x * 1728.0L;
    x = x * 16.387064L;
    x = x / 1000000.0L;
    return x;
}

Ext CubicInchesToCubicYards(Ext x)
{
    return x / 46656.0L;
}

Ext CubicYardsToCubicInches(Ext x)
{
    return x * 46656.0L;
}

Ext BarrelsOilToLitres(Ext x)
{
    x = x * 42.0L;
    x = x * 8.0L;
    x = x * 0.83267418463L;
    x = x * 0.56826125L;
    return x;
}

Ext LitresToBarrelsOil(Ext x)
{
    x = x / 0.56826125L;
    x = x / 0.83267418463L;
    x = x / 8.0L;
    x = x / 42.0L;
    return x;
}

// An acre-foot is 43560 ft³. Multiplying by 1728 gives cubic inches, by 16.387064 gives cm³, and
// dividing by 1000 gives litres. AcreInchesToLitres uses 3630, which is 43560 / 12.
Ext AcreFeetToLitres(Ext x)
{
    x = x * 43560.0L;
    x = x * 1728.0L;
    x = x * 16.387064L;
    x = x / 1000.0L;
    return x;
}

Ext LitresToAcreFeet(Ext x)
{
    x = x * 1000.0L;
    x = x / 16.387064L;
    x = x / 1728.0L;
    x = x / 43560.0L;
    return x;
}

Ext AcreInchesToLitres(Ext x)
{
    x = x * 3630.0L;
    x = x * 1728.0L;
    x = x * 16.387064L;
    x = x / 1000.0L;
    return x;
}

Ext LitresToAcreInches(Ext x)
{
    x = x * 1000.0L;
    x = x / 16.387064L;
    x = x / 1728.0L;
    x = x / 3630.0L;
    return x;
}

Ext SqCentimetresToSqInches(Ext x)
{
    return x / 6.4516L;
}

Ext SqInchesToSqCentimetres(Ext x)
{
    return x * 6.4516L;
}

Ext SqFeetToSqInches(Ext x)
{
    return x * 144.0L;
}

Ext SqInchesToSqFeet(Ext x)
{
    return x / 144.0L;
}

Ext SqYardsToSqInches(Ext x)
{
    return x * 1296.0L;
}

Ext SqInchesToSqYards(Ext x)
{
    return x / 1296.0L;
}

// Multiplies by 10000 cm² per m², then divides by 6.4516 cm² per square inch and by 144 square
// inches per square foot.
Ext SqMetresToSqFeet(Ext x)
{
    x = x * 10000.0L;
    x = x / 6.4516L;
    x = x / 144.0L;
    return x;
}

Ext SqFeetToSqMetres(Ext x)
{
    x = x * 144.0L;
    x = x * 6.4516L;
    x = x / 10000.0L;
    return x;
}

Ext PascalsToKilogramsPerSqMetre(Ext x)
{
    return x / 9.80665L;
}

Ext KilogramsPerSqMetreToPascals(Ext x)
{
    return x * 9.80665L;
}

// Dividing by 9.80665 gives kilograms-force per m², and the folded reciprocal of 0.45359237 turns
// that into pounds-force per m². Multiplying by 6.4516 and 0.0001 (a square inch in m²) then gives
// psi. Going the other way, 1 psi returns through PoundsPerSqInchToPascals as about 6894.76 Pa.
Ext PascalsToPoundsPerSqInch(Ext x)
{
    x = x / 9.80665L;
    x = x * (1.0L / 0.45359237L);
    x = x * 6.4516L;
    x = x * 0.0001L;
    return x;
}

Ext PoundsPerSqInchToPascals(Ext x)
{
    x = x * 0.45359237L;
    x = x * (1.0L / 6.4516L);
    x = x * 10000.0L;
    x = x * 9.80665L;
    return x;
}

Ext PascalsToPoundsPerSqFoot(Ext x)
{
    x = x / 9.80665L;
    x = x * (1.0L / 0.45359237L);
    x = x * 6.4516L;
    x = x * 0.0001L;
    x = x * 144.0L;
    return x;
}

Ext PoundsPerSqFootToPascals(Ext x)
{
    x = x * (1.0L / 144.0L);
    x = x * 0.45359237L;
    x = x * (1.0L / 6.4516L);
    x = x * 10000.0L;
    x = x * 9.80665L;
    return x;
}

// Pa ÷ 9.80665 gives kgf/m², ×1000 gives gram-force per m², and ×0.0001 gives gram-force per cm².
// The reverse multiplies in another order (×10000, ×0.001, ×9.80665), so the pair does not mirror
// each other step for step.
Ext PascalsToGramsPerSqCentimetre(Ext x)
{
    x = x / 9.80665L;
    x = x * 1000.0L;
    x = x * 0.0001L;
    return x;
}

Ext GramsPerSqCentimetreToPascals(Ext x)
{
    x = x * 10000.0L;
    x = x * 0.001L;
    x = x * 9.80665L;
    return x;
}

Ext PascalsToDynesPerSqCentimetre(Ext x)
{
    return x * 10.0L;
}

Ext DynesPerSqCentimetreToPascals(Ext x)
{
    return x * 0.1L;
}

// The feet-per-metre factor 1/0.0254/12 is folded into a single constant, so only one rounding
// applies to x.
Ext MetresPerSec2ToFeetPerSec2(Ext x)
{
    return x * (1.0L / 0.0254L / 12.0L);
}

Ext NewtonsToDynes(Ext x)
{
    return x * 100000.0L;
}

Ext DynesToNewtons(Ext x)
{
    return x * 0.00001L;
}

Ext NewtonsToKilogramsForce(Ext x)
{
    return x / 9.80665L;
}

Ext KilogramsForceToNewtons(Ext x)
{
    return x * 9.80665L;
}

Ext NewtonsToPoundsForce(Ext x)
{
    x = x / 9.80665L;
    x = x / 0.45359237L;
    return x;
}

Ext PoundsForceToNewtons(Ext x)
{
    x = x * 0.45359237L;
    x = x * 9.80665L;
    return x;
}

// The first two steps give pounds-force. One pound-force is 9.80665 m/s² expressed in ft/s² of
// poundals, so the last step multiplies by 9.80665 × feet per metre, which is about 32.174.
Ext NewtonsToPoundals(Ext x)
{
    x = x / 9.80665L;
    x = x / 0.45359237L;
    x = x * (9.80665L * (1.0L / 0.0254L / 12.0L));
    return x;
}

Ext PoundalsToNewtons(Ext x)
{
    x = x / (9.80665L * (1.0L / 0.0254L / 12.0L));
    x = x * 0.45359237L;
    x = x * 9.80665L;
    return x;
}

Ext NewtonsToOuncesForce(Ext x)
{
    x = x / 9.80665L;
    x = x / 0.45359237L;
    x = x * 16.0L;
    return x;
}

Ext OuncesForceToNewtons(Ext x)
{
    x = x / 16.0L;
    x = x * 0.45359237L;
    x = x * 9.80665L;
    return x;
}

Ext NewtonsToTonsForce(Ext x)
{
    x = x / 9.80665L;
    x = x / 0.45359237L;
    x = x / 2240.0L;
    return x;
}

Ext TonsForceToNewtons(Ext x)
{
    x = x * 2240.0L;
    x = x * 0.45359237L;
    x = x * 9.80665L;
    return x;
}

Ext NewtonsToShortTonsForce(Ext x)
{
    x = x / 9.80665L;
    x = x / 0.45359237L;
    x = x / 2000.0L;
    return x;
}

Ext ShortTonsForceToNewtons(Ext x)
{
    x = x * 2000.0L;
    x = x * 0.45359237L;
    x = x * 9.80665L;
    return x;
}

Ext NewtonsToTonnesForce(Ext x)
{
    x = x / 9.80665L;
    x = x / 1000.0L;
    return x;
}

Ext TonnesForceToNewtons(Ext x)
{
    x = x * 1000.0L;
    x = x * 9.80665L;
    return x;
}

// Each energy and power pair uses one rounded decimal factor: division on the way out of joules or
// watts and multiplication on the way back in.
Ext JoulesToFootPounds(Ext x)
{
    return x / 1.35582L;
}

Ext FootPoundsToJoules(Ext x)
{
    return x * 1.35582L;
}

Ext JoulesToCaloriesTh(Ext x)
{
    return x / 4.184L;
}

Ext CaloriesThToJoules(Ext x)
{
    return x * 4.184L;
}

Ext JoulesToCaloriesIT(Ext x)
{
    return x / 4.1868L;
}

Ext CaloriesITToJoules(Ext x)
{
    return x * 4.1868L;
}

Ext JoulesToBritishThermalUnitsIT(Ext x)
{
    return x / 1055.05585262L;
}

Ext BritishThermalUnitsITToJoules(Ext x)
{
    return x * 1055.05585262L;
}

Ext JoulesToBritishThermalUnitsTh(Ext x)
{
    return x / 1054.35026444L;
}

Ext BritishThermalUnitsThToJoules(Ext x)
{
    return x * 1054.35026444L;
}

Ext JoulesToBritishThermalUnitsMean(Ext x)
{
    return x / 1055.87L;
}

Ext BritishThermalUnitsMeanToJoules(Ext x)
{
    return x * 1055.87L;
}

Ext JoulesToBritishThermalUnits39F(Ext x)
{
    return x / 1059.67L;
}

Ext BritishThermalUnits39FToJoules(Ext x)
{
    return x * 1059.67L;
}

Ext JoulesToBritishThermalUnits59F(Ext x)
{
    return x / 1054.804L;
}

Ext BritishThermalUnits59FToJoules(Ext x)
{
    return x * 1054.804L;
}

Ext JoulesToBritishThermalUnits60F(Ext x)
{
    return x / 1054.68L;
}

Ext BritishThermalUnits60FToJoules(Ext x)
{
    return x * 1054.68L;
}

// Dividing by standard gravity is done as a multiplication by a compile-time reciprocal, while
// KilogramMetresToJoules multiplies by 9.80665 directly.
Ext JoulesToKilogramMetres(Ext x)
{
    return x * (1.0L / 9.80665L);
}

Ext KilogramMetresToJoules(Ext x)
{
    return x * 9.80665L;
}

Ext WattsToHorsepower(Ext x)
{
    return x / 745.701L;
}

Ext HorsepowerToWatts(Ext x)
{
    return x * 745.701L;
}

} // namespace vykset
