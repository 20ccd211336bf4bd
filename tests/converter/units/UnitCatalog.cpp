/*
 * Catalogues the converter's 28 category tables with their base-unit ordinals and unit counts, and
 * loads the per-unit figures fixture for the table-driven tests. Categories() and Figures() each
 * build their data once, in a function-local static, on the first call. Category() and OrdinalOf()
 * resolve the names a test uses to a table and an ordinal by scanning these lists. UlpsBetween()
 * and Hex() measure and print long-double results at the level of single bits.
 */
#include "tests/converter/units/UnitCatalog.h"

#include "converter/units/AccelUnits.h"
#include "converter/units/AngAccelUnits.h"
#include "converter/units/AngVelUnits.h"
#include "converter/units/AngleUnits.h"
#include "converter/units/AreaUnits.h"
#include "converter/units/ComputerUnits.h"
#include "converter/units/DataRateUnits.h"
#include "converter/units/DensityUnits.h"
#include "converter/units/DistUnits.h"
#include "converter/units/EnergyUnits.h"
#include "converter/units/FlowMassUnits.h"
#include "converter/units/FlowUnits.h"
#include "converter/units/ForceUnits.h"
#include "converter/units/FuelUnits.h"
#include "converter/units/IlluminationUnits.h"
#include "converter/units/LumFluxUnits.h"
#include "converter/units/LuminanceUnits.h"
#include "converter/units/LuminousUnits.h"
#include "converter/units/MassUnits.h"
#include "converter/units/PowerUnits.h"
#include "converter/units/PressureUnits.h"
#include "converter/units/RActiveUnits.h"
#include "converter/units/TimeUnits.h"
#include "converter/units/TorqueUnits.h"
#include "converter/units/VelocityUnits.h"
#include "converter/units/VisDynUnits.h"
#include "converter/units/VisKinUnits.h"
#include "converter/units/VolUnits.h"

#include "PlainNumbers.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vykset::test {

const std::vector<TCategory> &Categories()
{
    // Each entry gives the short name, the table accessor, the base-unit ordinal and the unit
    // count. Vol, Flow and Time keep their base unit at ordinal 1, and the rest at 0. The counts
    // add up to 752, which UnitTablesTest checks against the tables themselves.
    static const std::vector<TCategory> all = {
        {"Dist", DistUnitTable, 0, 69},          {"Mass", MassUnitTable, 0, 53},
        {"Vol", VolUnitTable, 1, 85},            {"Area", AreaUnitTable, 0, 34},
        {"Pressure", PressureUnitTable, 0, 41},  {"Velocity", VelocityUnitTable, 0, 30},
        {"Accel", AccelUnitTable, 0, 6},         {"Force", ForceUnitTable, 0, 24},
        {"Energy", EnergyUnitTable, 0, 49},      {"Power", PowerUnitTable, 0, 49},
        {"Fuel", FuelUnitTable, 0, 8},           {"Flow", FlowUnitTable, 1, 51},
        {"Torque", TorqueUnitTable, 0, 15},      {"RActive", RActiveUnitTable, 0, 8},
        {"FlowMass", FlowMassUnitTable, 0, 15},  {"Angle", AngleUnitTable, 0, 16},
        {"Time", TimeUnitTable, 1, 38},          {"Illumination", IlluminationUnitTable, 0, 12},
        {"Luminous", LuminousUnitTable, 0, 9},   {"Luminance", LuminanceUnitTable, 0, 9},
        {"LumFlux", LumFluxUnitTable, 0, 5},     {"AngVel", AngVelUnitTable, 0, 14},
        {"Density", DensityUnitTable, 0, 19},    {"Computer", ComputerUnitTable, 0, 42},
        {"DataRate", DataRateUnitTable, 0, 31},  {"AngAccel", AngAccelUnitTable, 0, 4},
        {"VisDyn", VisDynUnitTable, 0, 11},      {"VisKin", VisKinUnitTable, 0, 5},
    };
    return all;
}

// A linear scan by name. An unknown name throws instead of returning something, so a misspelt
// category in a fixture or case list fails the test loudly.
const TCategory &Category(const std::string &shortName)
{
    for (const TCategory &c : Categories())
        if (shortName == c.Short)
            return c;
    throw std::invalid_argument("unknown category " + shortName);
}

namespace {

std::vector<std::string> SplitTabs(const std::string &line)
{
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t'))
        out.push_back(cell);
    return out;
}

// Unlike LoadReferences, this throws on an unreadable file and on any row that does not have
// exactly five cells. It also throws when std::stoi meets an ordinal that is not a number. A kind
// word other than "exact" or "rounded15" becomes None, and PerUnit is parsed only for the other
// kinds, so None rows keep 0 and may carry text that is not a number.
std::vector<TFigure> LoadFigures()
{
    const std::string path = std::string(SPROUT_FIXTURES_DIR) + "/converter/unit_figures.tsv";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<TFigure> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> c = SplitTabs(line);
        if (c.size() != 5)
            throw std::runtime_error("bad fixture line: " + line);
        TFigure f;
        f.Short = c[0];
        f.Ordinal = std::stoi(c[1]);
        f.Value = c[2];
        f.Text = c[3];
        f.Kind = c[4] == "exact" ? TFigureKind::Exact
                 : c[4] == "rounded15" ? TFigureKind::Rounded15 : TFigureKind::None;
        if (f.Kind != TFigureKind::None) {
            const auto perUnit = sprouttest::ReadPlainNumber(f.Text);
            if (!perUnit)
                throw std::runtime_error("bad figure in fixture line: " + line);
            f.PerUnit = *perUnit;
        }
        out.push_back(f);
    }
    return out;
}

} // namespace

const std::vector<TFigure> &Figures()
{
    // If LoadFigures throws, the static stays uninitialised and the next call tries again.
    static const std::vector<TFigure> all = LoadFigures();
    return all;
}

// The first matching row wins. The -1 for an unknown name is what callers catch with ASSERT_GE.
int OrdinalOf(const std::string &shortName, const std::string &value)
{
    for (const TFigure &f : Figures())
        if (f.Short == shortName && f.Value == value)
            return f.Ordinal;
    return -1;
}

// The distance is counted in steps of the spacing just above |b|. The early return for equal
// values also covers two equal infinities, where a - b would be NaN. When b is 0, the step is the
// smallest positive subnormal, so any nonzero a counts as a huge distance.
Ext UlpsBetween(Ext a, Ext b)
{
    if (a == b)
        return 0;
    const Ext mag = std::fabs(b);
    const Ext ulp = std::nextafter(mag, HUGE_VALL) - mag;
    return std::fabs(a - b) / ulp;
}

// Hexadecimal output shows every bit of a result in failure messages, which decimal printing
// through double would round away.
std::string Hex(Ext v)
{
    return sprouttest::PlainNumberText(v, std::chars_format::hex);
}

} // namespace vykset::test
