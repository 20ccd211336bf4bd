#include "converter/units/Conversion.h"

#include "converter/units/UnitConstants.h"

namespace vykset {

Ext InchesToMetres(Ext x)
{
    x = x * 0.0254L;
    return x;
}

Ext MetresToInches(Ext x)
{
    x = x / 0.0254L;
    return x;
}

Ext InchesToFeet(Ext x)
{
    x = x / 12.0L;
    return x;
}

Ext FeetToInches(Ext x)
{
    x = x * 12.0L;
    return x;
}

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

Ext InchesToCentimetres(Ext x)
{
    x = x * 0.0254L;
    x = x * 100.0L;
    return x;
}

Ext CentimetresToInches(Ext x)
{
    x = x / (100.0L * 0.0254L);
    return x;
}

Ext MilesToFeet(Ext x)
{
    x = x * 5280.0L;
    return x;
}

Ext FeetToMiles(Ext x)
{
    x = x / 5280.0L;
    return x;
}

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

Ext NauticalMilesUKToMetres(Ext x)
{
    x = x * 0.3048L;
    x = x * 6082.0L;
    return x;
}

Ext MetresToNauticalMilesUK(Ext x)
{
    x = x / 1853.7936L;
    return x;
}

Ext NauticalMilesToMetres(Ext x)
{
    x = x * 1852.0L;
    return x;
}

Ext MetresToNauticalMiles(Ext x)
{
    x = x / 1852.0L;
    return x;
}

Ext PoundsToKilograms(Ext x)
{
    x = x * 0.45359237L;
    return x;
}

Ext KilogramsToPounds(Ext x)
{
    x = x / 0.45359237L;
    return x;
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

Ext TonsToPounds(Ext x)
{
    x = x * 2240.0L;
    return x;
}

Ext PoundsToTons(Ext x)
{
    x = x / 2240.0L;
    return x;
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
    x = x * 2000.0L;
    return x;
}

Ext PoundsToShortTons(Ext x)
{
    x = x / 2000.0L;
    return x;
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
    x = x * 1000.0L;
    return x;
}

Ext KilogramsToTonnes(Ext x)
{
    x = x / 1000.0L;
    return x;
}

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
    x = x * 1000.0L;
    return x;
}

Ext CubicCentimetresToLitres(Ext x)
{
    x = x / 1000.0L;
    return x;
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
    x = x / 1728.0L;
    return x;
}

Ext CubicFeetToCubicInches(Ext x)
{
    x = x * 1728.0L;
    return x;
}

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
    x = x / 46656.0L;
    return x;
}

Ext CubicYardsToCubicInches(Ext x)
{
    x = x * 46656.0L;
    return x;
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
    x = x / 6.4516L;
    return x;
}

Ext SqInchesToSqCentimetres(Ext x)
{
    x = x * 6.4516L;
    return x;
}

Ext SqFeetToSqInches(Ext x)
{
    x = x * 144.0L;
    return x;
}

Ext SqInchesToSqFeet(Ext x)
{
    x = x / 144.0L;
    return x;
}

Ext SqYardsToSqInches(Ext x)
{
    x = x * 1296.0L;
    return x;
}

Ext SqInchesToSqYards(Ext x)
{
    x = x / 1296.0L;
    return x;
}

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
    x = x / 9.80665L;
    return x;
}

Ext KilogramsPerSqMetreToPascals(Ext x)
{
    x = x * 9.80665L;
    return x;
}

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
    x = x * 10.0L;
    return x;
}

Ext DynesPerSqCentimetreToPascals(Ext x)
{
    x = x * 0.1L;
    return x;
}

Ext MetresPerSec2ToFeetPerSec2(Ext x)
{
    x = x * (1.0L / 0.0254L / 12.0L);
    return x;
}

Ext NewtonsToDynes(Ext x)
{
    x = x * 100000.0L;
    return x;
}

Ext DynesToNewtons(Ext x)
{
    x = x * 0.00001L;
    return x;
}

Ext NewtonsToKilogramsForce(Ext x)
{
    x = x / 9.80665L;
    return x;
}

Ext KilogramsForceToNewtons(Ext x)
{
    x = x * 9.80665L;
    return x;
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

Ext JoulesToFootPounds(Ext x)
{
    x = x / 1.35582L;
    return x;
}

Ext FootPoundsToJoules(Ext x)
{
    x = x * 1.35582L;
    return x;
}

Ext JoulesToCaloriesTh(Ext x)
{
    x = x / 4.184L;
    return x;
}

Ext CaloriesThToJoules(Ext x)
{
    x = x * 4.184L;
    return x;
}

Ext JoulesToCaloriesIT(Ext x)
{
    x = x / 4.1868L;
    return x;
}

Ext CaloriesITToJoules(Ext x)
{
    x = x * 4.1868L;
    return x;
}

Ext JoulesToBritishThermalUnitsIT(Ext x)
{
    x = x / 1055.05585262L;
    return x;
}

Ext BritishThermalUnitsITToJoules(Ext x)
{
    x = x * 1055.05585262L;
    return x;
}

Ext JoulesToBritishThermalUnitsTh(Ext x)
{
    x = x / 1054.35026444L;
    return x;
}

Ext BritishThermalUnitsThToJoules(Ext x)
{
    x = x * 1054.35026444L;
    return x;
}

Ext JoulesToBritishThermalUnitsMean(Ext x)
{
    x = x / 1055.87L;
    return x;
}

Ext BritishThermalUnitsMeanToJoules(Ext x)
{
    x = x * 1055.87L;
    return x;
}

Ext JoulesToBritishThermalUnits39F(Ext x)
{
    x = x / 1059.67L;
    return x;
}

Ext BritishThermalUnits39FToJoules(Ext x)
{
    x = x * 1059.67L;
    return x;
}

Ext JoulesToBritishThermalUnits59F(Ext x)
{
    x = x / 1054.804L;
    return x;
}

Ext BritishThermalUnits59FToJoules(Ext x)
{
    x = x * 1054.804L;
    return x;
}

Ext JoulesToBritishThermalUnits60F(Ext x)
{
    x = x / 1054.68L;
    return x;
}

Ext BritishThermalUnits60FToJoules(Ext x)
{
    x = x * 1054.68L;
    return x;
}

Ext JoulesToKilogramMetres(Ext x)
{
    x = x * (1.0L / 9.80665L);
    return x;
}

Ext KilogramMetresToJoules(Ext x)
{
    x = x * 9.80665L;
    return x;
}

Ext WattsToHorsepower(Ext x)
{
    x = x / 745.701L;
    return x;
}

Ext HorsepowerToWatts(Ext x)
{
    x = x * 745.701L;
    return x;
}

} // namespace vykset
