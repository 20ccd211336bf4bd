// The converter relies on x87 80-bit arithmetic with one rounding per operation: no fast-math, no fused
// multiply-add, constants folded exactly as the run-time operations would round them.
#include "converter/core/UnitTable.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace vykset {
namespace {

TEST(FpArithmetic, ExtendedTypeIsX87)
{
    EXPECT_EQ(LDBL_MANT_DIG, 64);
    EXPECT_EQ(sizeof(Ext) >= 10, true);
}

struct TGroup
{
    const char *Name;
    Ext Folded;
    Ext (*Runtime)();
};

volatile Ext vC = -273.15L;
volatile Ext vD = 0.01L;
volatile Ext vF = -459.67L;
volatile Ext v08 = 0.8L;
volatile Ext vThird = 1.0L;
volatile Ext vInch = 0.0254L;
volatile Ext v12 = 12.0L;
volatile Ext v9 = 9.0L;
volatile Ext v5 = 5.0L;
volatile Ext v32 = 32.0L;

TEST(FpArithmetic, FoldedGroupsEqualRunTimeGroups)
{
    const TGroup groups[] = {
        {"-273.15 - 0.01", -273.15L - 0.01L, [] { return vC - vD; }},
        {"0.8 * -273.15 - 0.01", 0.8L * -273.15L - 0.01L, [] { return v08 * vC - vD; }},
        {"-459.67 - 0.01", -459.67L - 0.01L, [] { return vF - vD; }},
        {"1 / 3", 1.0L / 3.0L, [] { return vThird / 3.0L; }},
        {"0.0254 * 12 * 3", 0.0254L * 12.0L * 3.0L, [] { return vInch * v12 * 3.0L; }},
        // a multiply followed by an add must round twice (no contraction)
        {"0.0254 * 12 + 0.01", 0.0254L * 12.0L + 0.01L, [] { return vInch * v12 + vD; }},
        {"-40 * 9 / 5 + 32", -40.0L * 9.0L / 5.0L + 32.0L, [] { return -40.0L * v9 / v5 + v32; }},
    };
    for (const TGroup &g : groups)
        EXPECT_EQ(g.Folded, g.Runtime()) << g.Name;
}

TEST(FpArithmetic, DecimalConstantsAreNotDoubles)
{
    // 0.1 as an 80-bit value differs from 0.1 as a double widened.
    EXPECT_NE(0.1L, static_cast<Ext>(0.1));
    EXPECT_EQ(-273.16L, -273.15L - 0.01L);
}

TEST(FpArithmetic, RunChainAppliesStepsInOrder)
{
    const TStep steps[kMaxSteps] = {Sub(32), Mul(5), Div(9)};
    EXPECT_EQ(RunChain(steps, 212.0L), 100.0L);
    const TStep inverse[kMaxSteps] = {SubFrom(100), DivInto(50)};
    EXPECT_EQ(RunChain(inverse, 75.0L), 2.0L);
}

} // namespace
} // namespace vykset
