// The converter against published definitions (NIST SP 811): every unit that agrees must stay within the
// published precision, and every deliberate deviation must stay visible as one, so a factor that drifts
// either way is caught.

#include "tests/converter/units/UnitCatalog.h"

#include "PlainNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vykset::test {
namespace {

// One row of the reference file. Text is the published figure, optionally followed by "/divisor".
// Exact marks the figure as exact rather than rounded, Agrees says whether the converter must
// match it, and Note is an optional sixth column used only in the trace.
struct TReference
{
    std::string Short, Unit, Text, Note;
    bool Exact = false;
    bool Agrees = false;
};

// Blank and '#' lines are skipped. A row with fewer than five cells is reported and dropped, while
// an unknown word in column four or five is reported but the row is kept with its flag false. An
// unopenable file yields an empty list, which the size check in the test then rejects.
std::vector<TReference> LoadReferences()
{
    std::ifstream in(std::string(SPROUT_FIXTURES_DIR) + "/converter/nist_sp811.tsv");
    std::vector<TReference> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> c;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t'))
            c.push_back(cell);
        if (c.size() < 5) {
            ADD_FAILURE() << "bad line: " << line;
            continue;
        }
        TReference r;
        r.Short = c[0];
        r.Unit = c[1];
        r.Text = c[2];
        r.Exact = c[3] == "exact";
        r.Agrees = c[4] == "agrees";
        EXPECT_TRUE(c[3] == "exact" || c[3] == "rounded") << line;
        EXPECT_TRUE(c[4] == "agrees" || c[4] == "deviates") << line;
        if (c.size() > 5)
            r.Note = c[5];
        out.push_back(r);
    }
    return out;
}

// Half a unit in the last written digit of a decimal such as "1.828804" or "3.085678E+16".
Ext HalfUnitInLastPlace(const std::string &decimal)
{
    // Worked example: "3.085678E+16" gives mantissa "3.085678", exponent 16 and 6 decimals, so the
    // result is 0.5×10^10. "1.828804" gives 0.5×10^-6.
    const size_t e = decimal.find_first_of("Ee");
    const std::string mantissa = decimal.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(decimal.substr(e + 1));
    const size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return 0.5L * std::pow(10.0L, exponent - decimals);
}

TEST(ReferenceValues, PublishedDefinitionsAndTheDeliberateDeviations)
{
    const std::vector<TReference> refs = LoadReferences();
    ASSERT_GE(refs.size(), 40u);
    int deviations = 0;
    for (const TReference &r : refs) {
        SCOPED_TRACE(r.Short + " " + r.Unit + " " + r.Note);
        const int ordinal = OrdinalOf(r.Short, r.Unit);
        ASSERT_GE(ordinal, 0) << "no such unit";
        const std::string::size_type slash = r.Text.find('/');
        const std::string figure = r.Text.substr(0, slash);
        // Only the part before '/' sets the rounding. The divisor scales both the reference and
        // the tolerance.
        const auto divisor = slash == std::string::npos ? std::optional<Ext>(1)
                                                        : sprouttest::ReadPlainNumber(r.Text.substr(slash + 1));
        const auto published = sprouttest::ReadPlainNumber(figure);
        ASSERT_TRUE(divisor && published) << "unreadable reference " << r.Text;
        const Ext reference = *published / *divisor;
        const Ext mag = std::fabs(reference);
        // An exact figure allows eight units in the last place of the reference, for the
        // long-double rounding of the step chain. A rounded figure allows half its last written
        // digit, widened by one part in a million so that a result lying exactly on the rounding
        // boundary still counts as agreeing.
        const Ext tolerance = r.Exact ? 8 * (std::nextafter(mag, HUGE_VALL) - mag)
                                      : HalfUnitInLastPlace(figure) / *divisor * 1.000001L;

        // Running the unit's ToBase chain on 1 gives the size of one unit in the base unit, which
        // is what the reference states.
        const Ext got = RunChain(Category(r.Short).Table().Units[ordinal].ToBase, 1);
        const Ext off = std::fabs(got - reference);
        if (r.Agrees) {
            EXPECT_LE(off, tolerance) << static_cast<double>(got) << " vs " << r.Text;
        } else {
            ++deviations;
            // A deviation that falls back inside the tolerance fails here, so the row must be
            // reclassified rather than silently agreeing.
            EXPECT_GT(off, tolerance) << "no longer deviates: " << static_cast<double>(got);
            // A deviation is a different convention, not a slip: within half a percent.
            EXPECT_LT(off / mag, 0.005L) << static_cast<double>(got) << " vs " << r.Text;
        }
    }
    // Makes sure the deviation branch runs at least once.
    EXPECT_GT(deviations, 0);
}

} // namespace
} // namespace vykset::test
