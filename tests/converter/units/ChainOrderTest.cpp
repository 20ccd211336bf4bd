// Bit-exact results where the order of the steps shows in the last bit: parenthesised groups computed
// first, a division by a stored reciprocal, the shared conversion functions. Each expected value was
// worked out by exact rational arithmetic rounded to 80 bits after every step; the comment gives what the
// nearby wrong order would produce.

#include "tests/converter/units/UnitCatalog.h"

#include "converter/core/MathErrors.h"
#include "converter/units/AngleUnits.h"
#include "converter/units/AreaUnits.h"
#include "converter/units/Conversion.h"
#include "converter/units/DensityUnits.h"
#include "converter/units/DistUnits.h"
#include "converter/units/EnergyUnits.h"
#include "converter/units/ForceUnits.h"
#include "converter/units/FuelUnits.h"
#include "converter/units/LuminanceUnits.h"
#include "converter/units/MassUnits.h"
#include "converter/units/PowerUnits.h"
#include "converter/units/PressureUnits.h"
#include "converter/units/RActiveUnits.h"
#include "converter/units/VelocityUnits.h"
#include "converter/units/VolUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <string>

namespace vykset::test {
namespace {

struct TVector
{
    const char *What;
    const TUnitTable &(*Table)();
    int Ordinal;
    bool ToBase;
    Ext In;
    Ext Expected;
};

template <class E>
constexpr int Ord(E e)
{
    return static_cast<int>(e);
}

TEST(ChainOrder, BitExactVectors)
{
    const TVector vectors[] = {
        // × (1 ÷ 6.4516) multiplies by the quotient; ÷ 6.4516 would give 0xD7760EEFB87CC4F1p-51
        {"psi to pascals", PressureUnitTable, Ord(TVykPressureType::PoundsPerSqInch), true, 1.0L,
         0xD7760EEFB87CC4EFp-51L},
        // ÷ (100 × 0.0254) as one product; ÷ 100 then ÷ 0.0254 would give 0xDDA856835F62B214p-57
        {"metres to pouces", DistUnitTable, Ord(TVykDistType::Pouces), false, 3.0L, 0xDDA856835F62B213p-57L},
        // standard gravity in feet per second squared from 1 ÷ 0.0254 ÷ 12; 9.80665 ÷ 0.3048 gives ...19F
        {"poundals to newtons", ForceUnitTable, Ord(TVykForceType::Poundals), true, 1.0L,
         0x8D92B4EE3835A19Ep-66L},
        // the 1/12 cubic foot group, left to right
        {"super feet to litres", VolUnitTable, Ord(TVykVolType::SuperFeet), true, 1.0L, 0x9705EF3E77F10E87p-62L},
        // division by the stored reciprocal of 37000000000
        {"curies to becquerels", RActiveUnitTable, Ord(TVykRActiveType::Curies), true, 1.0L,
         0x89D5F32000000000p-28L},
        // ÷ 12 where the other inch rates multiply by 1 ÷ 12, which would give ...6BD9p-79
        {"inches per hour to m/s", VelocityUnitTable, Ord(TVykVelocityType::InchesPerHr), true, 3.0L,
         0xB18F120F85676BD8p-79L},
        // one division by 31556952; ÷ 365.2425 ÷ 86400 would give ...7C2Fp-87
        {"joules to watt years", EnergyUnitTable, Ord(TVykEnergyType::WattYears), false, 3.0L,
         0xCC27346658C87C2Ep-87L},
        // ÷ (1000 × 0.45359237) as one product; separate divisions would give ...7AEEp-50
        {"kilograms to grains", MassUnitTable, Ord(TVykMassType::Grains), false, 1.0L, 0xF1216EF412CF7AF0p-50L},
        // the nested foot-lambert group; ÷ 6.4516 ÷ 144 step by step would give ...1574p-51
        {"foot-lamberts to cd/m²", LuminanceUnitTable, Ord(TVykLuminanceType::FootLamberts), true, 1234.5L,
         0x842DBC204F271573p-51L},
        // ÷ (1 ÷ 0.45359237); × 0.45359237 would give ...B91Fp-60
        {"lb per US gallon to kg/m³", DensityUnitTable, Ord(TVykDensityType::PoundsPerUSGallon), true, 0.1L,
         0xBFB8E795C325B920p-60L},
        // two grouped factors; the seven steps one by one would give ...A0E9p-62
        {"km per litre to mpg (US)", FuelUnitTable, Ord(TVykFuelType::MilesPerGallonUS), false, 1.0L,
         0x96898EAD6680A0E8p-62L},
        // the reciprocal: 100 ÷ 5
        {"l/100 km to km per litre", FuelUnitTable, Ord(TVykFuelType::LitresPer100Kilometres), true, 5.0L, 20.0L},
    };
    for (const TVector &v : vectors) {
        const TUnitDef &u = v.Table().Units[v.Ordinal];
        const Ext got = RunChain(v.ToBase ? u.ToBase : u.FromBase, v.In);
        EXPECT_EQ(Hex(got), Hex(v.Expected)) << v.What;
    }
}

TEST(ChainOrder, SharedFunctionsKeepTheirSteps)
{
    // feet -> inches -> metres, not × 0.3048 (which gives ...D8AEp-64)
    EXPECT_EQ(Hex(FeetToMetres(3)), Hex(0xEA161E4F765FD8ADp-64L));
    // × 0.45359237 × 9.80665, not × 4.4482216152605 (...18DEp-60)
    EXPECT_EQ(Hex(PoundsForceToNewtons(3)), Hex(0xD583BF490B6618DFp-60L));
    // yards and inches, not × 1.609344 (...BD16p-61)
    EXPECT_EQ(Hex(MilesToKilometres(3)), Hex(0x9A7F3CF70153BD17p-61L));
}

struct TSharedPair
{
    const char *What;
    const TUnitTable &(*Table)();
    int Ordinal;
    Ext (*To)(Ext);
    Ext (*From)(Ext);
};

TEST(ChainOrder, UnitChainsAgreeWithTheSharedFunctions)
{
    const TSharedPair pairs[] = {
        {"feet", DistUnitTable, Ord(TVykDistType::Feet), FeetToMetres, MetresToFeet},
        {"inches", DistUnitTable, Ord(TVykDistType::Inches), InchesToMetres, MetresToInches},
        {"nautical miles (UK)", DistUnitTable, Ord(TVykDistType::NauticalMilesUK), NauticalMilesUKToMetres,
         MetresToNauticalMilesUK},
        {"pounds", MassUnitTable, Ord(TVykMassType::Pounds), PoundsToKilograms, KilogramsToPounds},
        {"ounces", MassUnitTable, Ord(TVykMassType::Ounces), OuncesToKilograms, KilogramsToOunces},
        {"tonnes", MassUnitTable, Ord(TVykMassType::Tonnes), TonnesToKilograms, KilogramsToTonnes},
        {"slugs", MassUnitTable, Ord(TVykMassType::Slugs), SlugsToKilograms, KilogramsToSlugs},
        {"US gallons", VolUnitTable, Ord(TVykVolType::GallonsUS), GallonsUSToLitres, LitresToGallonsUS},
        {"UK gallons", VolUnitTable, Ord(TVykVolType::GallonsUK), GallonsUKToLitres, LitresToGallonsUK},
        {"oil barrels", VolUnitTable, Ord(TVykVolType::BarrelsOil), BarrelsOilToLitres, LitresToBarrelsOil},
        {"acre-feet", VolUnitTable, Ord(TVykVolType::AcreFeet), AcreFeetToLitres, LitresToAcreFeet},
        {"square feet", AreaUnitTable, Ord(TVykAreaType::SqFeet), SqFeetToSqMetres, SqMetresToSqFeet},
        {"psi", PressureUnitTable, Ord(TVykPressureType::PSI), PoundsPerSqInchToPascals,
         PascalsToPoundsPerSqInch},
        {"lb per sq ft", PressureUnitTable, Ord(TVykPressureType::PoundsPerSqFoot), PoundsPerSqFootToPascals,
         PascalsToPoundsPerSqFoot},
        {"g per sq cm", PressureUnitTable, Ord(TVykPressureType::GramsPerSqCentimetre),
         GramsPerSqCentimetreToPascals, PascalsToGramsPerSqCentimetre},
        {"pounds-force", ForceUnitTable, Ord(TVykForceType::PoundsForce), PoundsForceToNewtons,
         NewtonsToPoundsForce},
        {"poundals", ForceUnitTable, Ord(TVykForceType::Poundals), PoundalsToNewtons, NewtonsToPoundals},
        {"tons-force", ForceUnitTable, Ord(TVykForceType::TonsForce), TonsForceToNewtons, NewtonsToTonsForce},
        {"IT BTU", EnergyUnitTable, Ord(TVykEnergyType::BritishThermalUnitsIT), BritishThermalUnitsITToJoules,
         JoulesToBritishThermalUnitsIT},
        {"kilogram metres", EnergyUnitTable, Ord(TVykEnergyType::KilogramMetres), KilogramMetresToJoules,
         JoulesToKilogramMetres},
        {"horsepower", PowerUnitTable, Ord(TVykPowerType::Horsepower), HorsepowerToWatts, WattsToHorsepower},
    };
    const Ext values[] = {1, 3, 0.1L, 1234.5L, -7.25L};
    for (const TSharedPair &p : pairs) {
        const TUnitDef &u = p.Table().Units[p.Ordinal];
        for (Ext x : values) {
            EXPECT_EQ(Hex(RunChain(u.ToBase, x)), Hex(p.To(x))) << p.What << " in, " << static_cast<double>(x);
            EXPECT_EQ(Hex(RunChain(u.FromBase, x)), Hex(p.From(x))) << p.What << " out, " << static_cast<double>(x);
        }
    }
}

std::string RaisedMessage(Ext (*fn)(Ext), Ext x)
{
    try {
        fn(x);
    } catch (const EMathError &e) {
        return e.Message().toStdString();
    }
    return {};
}

TEST(ChainOrder, ReciprocalRejectsZeroBothWays)
{
    const TUnitDef &u = FuelUnitTable().Units[Ord(TVykFuelType::LitresPer100Kilometres)];
    EXPECT_EQ(RaisedMessage(LitresPer100KilometresToKilometresPerLitre, 0), "Литров на 100 км не может быть 0!");
    EXPECT_EQ(RaisedMessage(LitresPer100KilometresToKilometresPerLitre, -0.0L),
              "Литров на 100 км не может быть 0!");
    EXPECT_EQ(RaisedMessage(KilometresPerLitreToLitresPer100Kilometres, 0),
              "Киллометров на литр не может быть 0!");
    // Below 5E-324 counts as zero, even where the 80-bit value is not.
    EXPECT_EQ(RaisedMessage(KilometresPerLitreToLitresPer100Kilometres, 1e-330L),
              "Киллометров на литр не может быть 0!");
    EXPECT_EQ(RunChain(u.ToBase, 5), 20);
    EXPECT_EQ(RunChain(u.FromBase, 20), 5);
    EXPECT_EQ(RunChain(u.FromBase, -4), -25); // a negative value passes through the reciprocal
    EXPECT_EQ(RunChain(u.FromBase, RunChain(u.ToBase, 3)), 3);
}

TEST(ChainOrder, SlopeUnits)
{
    const TUnitTable &t = AngleUnitTable();
    const TUnitDef &grade = t.Units[Ord(TVykAngleType::Grade)];
    const TUnitDef &perMil = t.Units[Ord(TVykAngleType::GradePerMil)];
    const TUnitDef &rise = t.Units[Ord(TVykAngleType::RiseRatio)];
    const Ext quarter = 0.78539816339744830962L; // 45 degrees
    EXPECT_LE(UlpsBetween(RunChain(grade.ToBase, 100), quarter), 1);
    EXPECT_LE(UlpsBetween(RunChain(perMil.ToBase, 1000), quarter), 1);
    EXPECT_LE(UlpsBetween(RunChain(rise.ToBase, 1), quarter), 1);
    const Ext fortyFive = RunChain(t.Units[Ord(TVykAngleType::Degrees)].ToBase, 45);
    EXPECT_NEAR(static_cast<double>(RunChain(grade.FromBase, fortyFive)), 100, 1e-15);
    // A negative slope is a negative angle.
    EXPECT_LT(RunChain(grade.ToBase, -50), 0);
    // The tangent refuses 2^63 radians and more, in every slope unit.
    const Ext huge = 9223372036854775808.0L;
    EXPECT_EQ(RaisedMessage(CheckedTan, huge), "Величина угла слишком велика");
    EXPECT_EQ(RaisedMessage(CheckedTan, -huge), "Величина угла слишком велика");
    EXPECT_EQ(RaisedMessage(CheckedTan, std::nextafter(huge, 0.0L)), "");
}

} // namespace
} // namespace vykset::test
