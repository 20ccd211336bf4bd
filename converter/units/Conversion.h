/*
 * Declares the pairwise conversion functions grouped by quantity: length, mass, volume, area,
 * pressure, acceleration, force, energy and power. Each takes and returns the 80-bit Ext. Unit
 * tables can call them through a step, as the density table does with PoundsToKilograms.
 * Conversion.cpp defines the plain functions, and CheckedConversion.cpp defines the fuel-economy
 * and slope functions, which can throw EMathError. Most forward functions have a reverse partner
 * declared next to them, and calling both brings a value back only up to rounding.
 */
#pragma once
// The plain conversion functions that several categories share: one 80-bit value in, the value
// in the neighbouring unit out, every step rounded to 80 bits in the order written.

#include "converter/core/UnitTable.h"

namespace vykset {

// Length pivots on inches at 0.0254 m. Feet, centimetres and miles are reached from inches, and
// the UK nautical mile from feet of 0.3048 m.
Ext InchesToMetres(Ext x);
Ext MetresToInches(Ext x);
Ext InchesToFeet(Ext x);
Ext FeetToInches(Ext x);
Ext FeetToMetres(Ext x);
Ext MetresToFeet(Ext x);
Ext InchesToCentimetres(Ext x);
Ext CentimetresToInches(Ext x);
Ext MilesToFeet(Ext x);
Ext FeetToMiles(Ext x);
Ext MilesToKilometres(Ext x);
Ext KilometresToMiles(Ext x);
Ext NauticalMilesUKToMetres(Ext x);
Ext MetresToNauticalMilesUK(Ext x);
Ext NauticalMilesToMetres(Ext x);
Ext MetresToNauticalMiles(Ext x);
// Mass goes through pounds of exactly 0.45359237 kg. Tons are 2240 lb and short tons 2000 lb.
Ext PoundsToKilograms(Ext x);
Ext KilogramsToPounds(Ext x);
Ext OuncesToKilograms(Ext x);
Ext KilogramsToOunces(Ext x);
Ext TonsToPounds(Ext x);
Ext PoundsToTons(Ext x);
Ext TonsToKilograms(Ext x);
Ext KilogramsToTons(Ext x);
Ext ShortTonsToPounds(Ext x);
Ext PoundsToShortTons(Ext x);
Ext ShortTonsToKilograms(Ext x);
Ext KilogramsToShortTons(Ext x);
Ext TonnesToKilograms(Ext x);
Ext KilogramsToTonnes(Ext x);
Ext SlugsToKilograms(Ext x);
Ext KilogramsToSlugs(Ext x);
// The gallon and fluid-ounce functions share the 0.56826125-litre chain. The cubic functions go
// through cubic inches of 16.387064 cm³.
Ext GallonsUSToLitres(Ext x);
Ext LitresToGallonsUS(Ext x);
Ext GallonsUKToLitres(Ext x);
Ext LitresToGallonsUK(Ext x);
Ext FluidOuncesUKToLitres(Ext x);
Ext LitresToFluidOuncesUK(Ext x);
Ext FluidOuncesUSToLitres(Ext x);
Ext LitresToFluidOuncesUS(Ext x);
Ext LitresToCubicCentimetres(Ext x);
Ext CubicCentimetresToLitres(Ext x);
Ext LitresToCubicInches(Ext x);
Ext CubicInchesToLitres(Ext x);
Ext CubicInchesToCubicFeet(Ext x);
Ext CubicFeetToCubicInches(Ext x);
Ext CubicMetresToCubicFeet(Ext x);
Ext CubicFeetToCubicMetres(Ext x);
Ext CubicInchesToCubicYards(Ext x);
Ext CubicYardsToCubicInches(Ext x);
Ext BarrelsOilToLitres(Ext x);
Ext LitresToBarrelsOil(Ext x);
Ext AcreFeetToLitres(Ext x);
Ext LitresToAcreFeet(Ext x);
Ext AcreInchesToLitres(Ext x);
Ext LitresToAcreInches(Ext x);
// Area goes through square inches of 6.4516 cm².
Ext SqCentimetresToSqInches(Ext x);
Ext SqInchesToSqCentimetres(Ext x);
Ext SqFeetToSqInches(Ext x);
Ext SqInchesToSqFeet(Ext x);
Ext SqYardsToSqInches(Ext x);
Ext SqInchesToSqYards(Ext x);
Ext SqMetresToSqFeet(Ext x);
Ext SqFeetToSqMetres(Ext x);
// Pressure goes through kilograms-force per square metre, dividing by 9.80665.
Ext PascalsToKilogramsPerSqMetre(Ext x);
Ext KilogramsPerSqMetreToPascals(Ext x);
Ext PascalsToPoundsPerSqInch(Ext x);
Ext PoundsPerSqInchToPascals(Ext x);
Ext PascalsToPoundsPerSqFoot(Ext x);
Ext PoundsPerSqFootToPascals(Ext x);
Ext PascalsToGramsPerSqCentimetre(Ext x);
Ext GramsPerSqCentimetreToPascals(Ext x);
Ext PascalsToDynesPerSqCentimetre(Ext x);
Ext DynesPerSqCentimetreToPascals(Ext x);
// Has no reverse partner here; it multiplies by feet per metre.
Ext MetresPerSec2ToFeetPerSec2(Ext x);
// Force goes through kilograms-force and pounds.
Ext NewtonsToDynes(Ext x);
Ext DynesToNewtons(Ext x);
Ext NewtonsToKilogramsForce(Ext x);
Ext KilogramsForceToNewtons(Ext x);
Ext NewtonsToPoundsForce(Ext x);
Ext PoundsForceToNewtons(Ext x);
Ext NewtonsToPoundals(Ext x);
Ext PoundalsToNewtons(Ext x);
Ext NewtonsToOuncesForce(Ext x);
Ext OuncesForceToNewtons(Ext x);
Ext NewtonsToTonsForce(Ext x);
Ext TonsForceToNewtons(Ext x);
Ext NewtonsToShortTonsForce(Ext x);
Ext ShortTonsForceToNewtons(Ext x);
Ext NewtonsToTonnesForce(Ext x);
Ext TonnesForceToNewtons(Ext x);
Ext JoulesToFootPounds(Ext x);
Ext FootPoundsToJoules(Ext x);
Ext JoulesToCaloriesTh(Ext x);
Ext CaloriesThToJoules(Ext x);
Ext JoulesToCaloriesIT(Ext x);
Ext CaloriesITToJoules(Ext x);
Ext JoulesToBritishThermalUnitsIT(Ext x);
Ext BritishThermalUnitsITToJoules(Ext x);
Ext JoulesToBritishThermalUnitsTh(Ext x);
Ext BritishThermalUnitsThToJoules(Ext x);
Ext JoulesToBritishThermalUnitsMean(Ext x);
Ext BritishThermalUnitsMeanToJoules(Ext x);
Ext JoulesToBritishThermalUnits39F(Ext x);
Ext BritishThermalUnits39FToJoules(Ext x);
Ext JoulesToBritishThermalUnits59F(Ext x);
Ext BritishThermalUnits59FToJoules(Ext x);
Ext JoulesToBritishThermalUnits60F(Ext x);
Ext BritishThermalUnits60FToJoules(Ext x);
Ext JoulesToKilogramMetres(Ext x);
Ext KilogramMetresToJoules(Ext x);
Ext WattsToHorsepower(Ext x);
Ext HorsepowerToWatts(Ext x);

// Litres per 100 kilometres is a reciprocal: 100 / x both ways, rejecting a value of magnitude below
// 5E-324 with an EMathError.
Ext LitresPer100KilometresToKilometresPerLitre(Ext x);
// Uses the same 100 / x body as its partner, so applying it twice gives back x up to rounding.
Ext KilometresPerLitreToLitresPer100Kilometres(Ext x);

// The slope units of the angle category: the one-argument arc tangent, and the tangent that rejects
// an angle of magnitude 2^63 radians or more with an EMathError.
Ext ArcTan(Ext x);
// ArcTan runs no test, because std::atan accepts every real value.
Ext CheckedTan(Ext x);

} // namespace vykset
