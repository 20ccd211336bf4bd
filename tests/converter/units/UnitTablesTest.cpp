// Every unit of the 28 categories: its count and name, one unit against its figure in the base unit, and
// the way back from the base unit.

#include "tests/converter/units/UnitCatalog.h"

#include "converter/units/ForceUnits.h"
#include "converter/units/MassUnits.h"
#include "converter/units/PowerUnits.h"
#include "converter/units/TempUnits.h"
#include "converter/units/VolUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vykset::test {
namespace {

template <class E>
const TUnitDef &Unit(const TUnitTable &table, E e)
{
    return table.Units[static_cast<int>(e)];
}

std::u16string NameOf(const TUnitTable &table, int ordinal)
{
    return table.Units[ordinal].Name;
}

TEST(UnitTables, CountsAndBaseUnits)
{
    int total = 0;
    for (const TCategory &c : Categories()) {
        const TUnitTable &t = c.Table();
        SCOPED_TRACE(c.Short);
        EXPECT_EQ(t.Count, c.Count);
        total += t.Count;
        // The base unit passes unchanged; every other unit but the declared twins has steps.
        EXPECT_EQ(t.Units[c.Base].ToBase[0].Kind, TStepKind::End);
        EXPECT_EQ(t.Units[c.Base].FromBase[0].Kind, TStepKind::End);
    }
    EXPECT_EQ(total, 752);
    EXPECT_EQ(total + TempUnitTable().Count, 760);
}

TEST(UnitTables, FixtureCoversEveryUnitInOrdinalOrder)
{
    int seen = 0;
    for (const TCategory &c : Categories()) {
        int next = 0;
        for (const TFigure &f : Figures()) {
            if (f.Short != c.Short)
                continue;
            EXPECT_EQ(f.Ordinal, next++) << c.Short;
        }
        EXPECT_EQ(next, c.Count) << c.Short;
        seen += next;
    }
    EXPECT_EQ(seen, static_cast<int>(Figures().size()));
}

bool IsLatin(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

bool IsCyrillic(char16_t ch)
{
    return ch >= 0x0400 && ch <= 0x04FF;
}

TEST(UnitTables, EveryUnitHasAReadableName)
{
    // Names that join a Russian word to an English one on purpose.
    const std::u16string mixedOnPurpose[] = {u"ВаттыWatts", u"Килоbecquerels", u"Мегаbecquerels",
                                             u"Гигаbecquerels"};
    for (const TCategory &c : Categories()) {
        const TUnitTable &t = c.Table();
        for (int i = 0; i < t.Count; ++i) {
            const std::u16string name = NameOf(t, i);
            SCOPED_TRACE(std::string(c.Short) + " " + std::to_string(i));
            EXPECT_FALSE(name.empty());
            if (std::find(std::begin(mixedOnPurpose), std::end(mixedOnPurpose), name) != std::end(mixedOnPurpose))
                continue;
            // A Cyrillic letter inside a Latin word is a letter garbled by a wrong code page.
            for (size_t k = 1; k < name.size(); ++k)
                EXPECT_FALSE((IsLatin(name[k - 1]) && IsCyrillic(name[k])) ||
                             (IsCyrillic(name[k - 1]) && IsLatin(name[k])));
        }
    }
}

TEST(UnitTables, MendedNames)
{
    EXPECT_EQ(NameOf(VolUnitTable(), static_cast<int>(TVykVolType::DeciLitres)), u"Децилитры");
    EXPECT_EQ(NameOf(VolUnitTable(), static_cast<int>(TVykVolType::Decalitres)), u"Decalitres");
    EXPECT_EQ(NameOf(ForceUnitTable(), static_cast<int>(TVykForceType::Sthenes)), u"Sthènes");
    EXPECT_EQ(NameOf(PowerUnitTable(), static_cast<int>(TVykPowerType::Pferdestarke)), u"Pferdestärke");
    // Two mass units share one text; each keeps its own ordinal.
    EXPECT_EQ(NameOf(MassUnitTable(), static_cast<int>(TVykMassType::Tonnes)), u"Тонны");
    EXPECT_EQ(NameOf(MassUnitTable(), static_cast<int>(TVykMassType::Tons)), u"Тонны");
}

TEST(UnitTables, RussianLotIsThreeZolotniks)
{
    const TUnitTable &t = MassUnitTable();
    const Ext lot = RunChain(Unit(t, TVykMassType::Lot).ToBase, 1);
    const Ext zolotnik = RunChain(Unit(t, TVykMassType::Zolotnik).ToBase, 1);
    const Ext funt = RunChain(Unit(t, TVykMassType::Funt).ToBase, 1);
    EXPECT_EQ(lot, 3 * zolotnik);
    EXPECT_LE(UlpsBetween(lot, 0.01279725L), 2);
    // 32 lots make a funt.
    EXPECT_LE(UlpsBetween(32 * lot, funt), 2);
    EXPECT_LE(UlpsBetween(RunChain(Unit(t, TVykMassType::Lot).FromBase, 0.01279725L), 1), 2);
}

// Allowed distance of one unit in the base unit from the figure: the 80-bit rounding of a chain of up to
// twelve steps, plus half a unit in the last written place where the figure is rounded.
Ext Tolerance(const TFigure &f)
{
    const Ext mag = std::fabs(f.PerUnit);
    const Ext ulp = std::nextafter(mag, HUGE_VALL) - mag;
    Ext tol = 8 * ulp;
    if (f.Kind == TFigureKind::Rounded15)
        tol += 0.5L * std::pow(10.0L, std::floor(std::log10(mag)) - 14);
    return tol;
}

TEST(UnitTables, OneUnitInTheBaseUnitMatchesItsFigure)
{
    int checked = 0;
    for (const TFigure &f : Figures()) {
        if (f.Kind == TFigureKind::None)
            continue;
        const TUnitTable &t = Category(f.Short).Table();
        const Ext got = RunChain(t.Units[f.Ordinal].ToBase, 1);
        EXPECT_LE(std::fabs(got - f.PerUnit), Tolerance(f))
            << f.Short << " " << f.Value << ": " << static_cast<double>(got) << " (" << Hex(got) << ") vs "
            << f.Text;
        ++checked;
    }
    EXPECT_EQ(checked, 752 - 4); // all but the reciprocal and the three slope units
}

TEST(UnitTables, BaseToUnitAndBackWithinTwoUlps)
{
    const Ext values[] = {1, 0.3L, 1.25L, 98765.4321L, 1e-6L};
    for (const TCategory &c : Categories()) {
        const TUnitTable &t = c.Table();
        for (int i = 0; i < t.Count; ++i) {
            const bool slope = std::string(c.Short) == "Angle" && i >= 13;
            for (Ext b : values) {
                if (slope && b > 1.5L) // the tangent only comes back within a half turn
                    continue;
                const Ext unit = RunChain(t.Units[i].FromBase, b);
                const Ext back = RunChain(t.Units[i].ToBase, unit);
                EXPECT_LE(UlpsBetween(back, b), 2)
                    << c.Short << " " << i << " from " << static_cast<double>(b) << ": " << Hex(back);
            }
        }
    }
}

struct TCrossCase
{
    const char *Short, *From, *To;
    Ext In, Expected, Tolerance;
};

// Conversions between two units, always through the base unit.
TEST(UnitTables, ConversionsBetweenUnits)
{
    const TCrossCase cases[] = {
        {"Dist", "Metres", "Inches", 1, 39.37007874L, 5e-9L},
        {"Dist", "Feet", "Feet", 1, 1, 5e-9L},
        {"Mass", "Kilograms", "Kilotonnes", 1000000, 1, 2e-19L}, // × 0.001 is not exact
        {"Mass", "Funt", "Lot", 1, 32, 1e-15L},
        {"Flow", "LitresPerSecond", "GallonsUKPerDay", 1, 19005.34305304L, 5e-9L},
        {"Flow", "GallonsUKPerDay", "LitresPerSecond", 19005.34305304L, 1, 5e-9L},
        {"Flow", "Cusec", "CubicFeetPerSecond", 1, 1, 0},
        {"Torque", "PoundFeet", "NewtonMetres", 1, 1.35581795L, 5e-9L},
        {"Density", "PlasmaticGlucose", "MilligramsPerDecilitre", 1, 18, 1e-15L},
        {"Fuel", "KilometresPerLitre", "LitresPer100Kilometres", 20, 5, 0},
        {"Fuel", "MilesPerGallonUK", "KilometresPerLitre", 1, 0.354006189934647L, 5e-16L},
        {"Velocity", "Mach", "SpeedOfSound", 1, 1, 0},
        {"Velocity", "MPH", "KilometresPerHr", 1, 1.609344L, 1e-15L},
        {"Energy", "HorsepowerHours", "Joules", 1, 2684523.6L, 1e-9L},
        {"Pressure", "Atmospheres", "Torrs", 1, 760, 1e-13L},
        {"DataRate", "BitsPM", "BitsPS", 60, 1, 1e-18L},
        {"Computer", "Bytes", "Nibbles", 1, 2, 0},
        {"LumFlux", "Lumens", "CandlepowerSpherical", 12.566370614359172954L, 1, 0},
        {"AngVel", "RadiansPerSec", "RadiansPerMicrosecond", 1000000, 1, 0},
        {"Time", "Days", "Seconds", 1, 86400, 0},
        {"Area", "Sections", "SqMiles", 1, 1, 3e-19L},
        {"Vol", "Litres", "Litres", 0.1L, 0.1L, 0},
    };
    for (const TCrossCase &c : cases) {
        const TUnitTable &t = Category(c.Short).Table();
        const int from = OrdinalOf(c.Short, c.From);
        const int to = OrdinalOf(c.Short, c.To);
        ASSERT_GE(from, 0) << c.From;
        ASSERT_GE(to, 0) << c.To;
        const Ext got = RunChain(t.Units[to].FromBase, RunChain(t.Units[from].ToBase, c.In));
        EXPECT_LE(std::fabs(got - c.Expected), c.Tolerance)
            << c.Short << " " << c.From << " -> " << c.To << ": " << Hex(got);
    }
}

} // namespace
} // namespace vykset::test
