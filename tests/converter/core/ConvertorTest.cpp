// The convertor family's shared behaviour, on the temperature class and on a small table of its own
// that provokes each floating-point error.
#include "converter/core/Convertors.h"
#include "converter/core/MathErrors.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QPointer>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <memory>

namespace vykset {
namespace {

using T = TVykTempType;

// Counts recalculations, otherwise the temperature class as it is.
class TCountingTemp : public TVykTempConvertor
{
public:
    // Count is raised before the base call, so a recalculation that throws still counts; the Count
    // of 4 in the Assign test depends on this.
    void Recalculate() override
    {
        ++Count;
        TVykTempConvertor::Recalculate();
    }
    int Count = 0;
};

// A fresh convertor holds ordinal 0 (Kelvin) on both sides and a value of 0, reports eight units
// with none hidden, and has no store attached.
TEST(Convertor, FreshConvertorStartsAtFirstUnitAndZero)
{
    TVykTempConvertor c;
    EXPECT_EQ(c.TempUnitsIn(), T::Kelvin);
    EXPECT_EQ(c.TempUnitsOut(), T::Kelvin);
    EXPECT_EQ(c.ValueIn(), 0.0L);
    EXPECT_EQ(c.ValueOut(), 0.0L);
    EXPECT_EQ(c.NoUnits(), 8);
    EXPECT_EQ(c.NoHiddenUnits(), 0);
    EXPECT_EQ(c.Version(), QStringLiteral("6.3.1"));
    EXPECT_EQ(c.StoreCtrl(), nullptr);
    EXPECT_EQ(c.KeyPrefix(), QStringLiteral("Hide Temp "));
}

// Setters recalculate only when the new value differs from the held one. The first SetValueIn(5)
// changes 0 to 5, so Count is 1, and re-setting the Kelvin units already held adds nothing.
TEST(Convertor, UnchangedAssignmentsDoNotRecalculate)
{
    TCountingTemp c;
    c.SetValueIn(5);
    EXPECT_EQ(c.Count, 1);
    c.SetValueIn(5);
    c.SetTempUnitsIn(T::Kelvin);
    c.SetTempUnitsOut(T::Kelvin);
    EXPECT_EQ(c.Count, 1);
    c.SetTempUnitsOut(T::Celsius);
    EXPECT_EQ(c.Count, 2);
    // a NaN compares unordered: nothing happens
    c.SetValueIn(std::nanl(""));
    EXPECT_EQ(c.Count, 2);
    // ValueIn still reads 5, so the NaN was dropped, not stored.
    EXPECT_EQ(c.ValueIn(), 5.0L);
}

// These setters leave their properties as the table and the last conversion give them, and none of
// them recalculates. Count stays at the 1 from SetValueIn(3), and ValueOut is 3 because Kelvin to
// Kelvin passes the value through.
TEST(Convertor, IgnoredPropertiesStayAsTheyAre)
{
    TCountingTemp c;
    c.SetValueIn(3);
    c.SetNoUnits(8);
    c.SetNoHiddenUnits(0);
    c.SetNoUnits(99);
    c.SetValueOut(123);
    c.SetVersion(QStringLiteral("1.0"));
    EXPECT_EQ(c.NoUnits(), 8);
    EXPECT_EQ(c.NoHiddenUnits(), 0);
    EXPECT_EQ(c.ValueOut(), 3.0L);
    EXPECT_EQ(c.Version(), QStringLiteral("6.3.1"));
    EXPECT_EQ(c.Count, 1);
}

// UnitList(false) lists only the visible units, in ordinal order, and UnitList(true) lists all
// eight. Hiding Newton twice counts once, so 2 hidden units leave 6: Fahrenheit (1) is skipped, so
// shown[1] is 2, and Newton (7) is skipped, so the last entry is 6.
TEST(Convertor, UnitListAndHiddenUnits)
{
    TVykTempConvertor c;
    const TVykUnitList all = c.UnitList(false);
    ASSERT_EQ(all.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(all[i].Ordinal, i);
        EXPECT_EQ(all[i].Name, QString::fromUtf16(TempUnitTable().Units[i].Name));
    }
    c.Hide(T::Fahrenheit);
    c.Hide(T::Newton);
    c.Hide(T::Newton);
    EXPECT_EQ(c.NoHiddenUnits(), 2);
    const TVykUnitList shown = c.UnitList(false);
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[0].Ordinal, 0);
    EXPECT_EQ(shown[1].Ordinal, 2);
    EXPECT_EQ(shown.back().Ordinal, 6);
    EXPECT_EQ(c.UnitList(true), all);

    // a hidden unit still converts
    c.SetTempUnitsIn(T::Celsius);
    c.SetTempUnitsOut(T::Fahrenheit);
    c.SetValueIn(100);
    EXPECT_EQ(c.ValueOut(), 212.0L);

    // Un-hiding Fahrenheit leaves Newton hidden (1), and UnHideAll clears it.
    c.UnHide(T::Fahrenheit);
    EXPECT_EQ(c.NoHiddenUnits(), 1);
    c.UnHideAll();
    EXPECT_EQ(c.NoHiddenUnits(), 0);
}

// Celsius to Celsius runs both empty chains, so the value must come back unchanged. The memcmp
// covers the 10 bytes of the x87 value and skips any padding. The set includes -1e4000, far beyond
// a double, and 1e-4940, which is subnormal even at 80 bits.
TEST(Convertor, BaseToBaseIsBitForBit)
{
    TVykTempConvertor c;
    c.SetTempUnitsIn(T::Celsius);
    c.SetTempUnitsOut(T::Celsius);
    for (Ext v : {0.1L, -1e4000L, 1e-4940L, 123456789.123456789L}) {
        c.SetValueIn(v);
        const Ext out = c.ValueOut();
        EXPECT_EQ(std::memcmp(&v, &out, 10), 0);
    }
}

// 10 C is 283.15 K. The input -300 C is below absolute zero, so the input is stored, the output
// stays at the last good 283.15, and the failed flag records that the two are out of step.
TEST(Convertor, RejectedConversionKeepsPreviousResult)
{
    TVykTempConvertor c;
    c.SetTempUnitsIn(T::Celsius);
    c.SetValueIn(10);
    EXPECT_EQ(c.ValueOut(), 283.15L);
    EXPECT_THROW(c.SetValueIn(-300), EMathError);
    EXPECT_EQ(c.ValueIn(), -300.0L);
    EXPECT_EQ(c.ValueOut(), 283.15L);
    EXPECT_TRUE(c.RecalculationFailed());
    // the same value again does not recalculate by itself ...
    EXPECT_NO_THROW(c.SetValueIn(-300));
    // ... but the retry does, and fails again
    EXPECT_THROW(c.RecalculateIfFailed(), EMathError);
    // a unit that takes the value clears the failure
    c.SetTempUnitsOut(T::Celsius);
    // A Celsius out-unit makes the pair base to base, and the base scale is not range-checked, so
    // -300 is taken and the flag clears.
    EXPECT_FALSE(c.RecalculationFailed());
    EXPECT_EQ(c.ValueOut(), -300.0L);
    EXPECT_NO_THROW(c.RecalculateIfFailed());
}

// A value and both units taken at once convert with all three in place, once; no error comes from the
// units held before.
TEST(Convertor, AssignConvertsOnceWithAllThreeInPlace)
{
    // Count is reset after setup, so only the calls to Assign are counted.
    TCountingTemp c;
    c.SetTempUnitsIn(T::Kelvin);
    c.SetTempUnitsOut(T::Celsius);
    c.SetValueIn(5);
    c.Count = 0;
    // -10 is below zero in kelvin, not on the Delisle scale chosen with it
    EXPECT_NO_THROW(c.Assign(-10, int(T::Delisle), int(T::Delisle)));
    // Value, in-unit and out-unit all changed, yet only one recalculation ran.
    EXPECT_EQ(c.Count, 1);
    EXPECT_EQ(c.TempUnitsIn(), T::Delisle);
    EXPECT_EQ(c.TempUnitsOut(), T::Delisle);
    // Delisle to Delisle goes out to Celsius and back, so rounding allows only a near match.
    EXPECT_NEAR(double(c.ValueOut()), -10.0, 1e-12);

    // nothing changed: no recalculation; an ordinal below 0 keeps its unit
    c.Assign(-10, int(T::Delisle), int(T::Delisle));
    c.Assign(-10, -1, -1);
    EXPECT_EQ(c.Count, 1);
    // A change in one ordinal alone recalculates; the in-unit stays Delisle.
    c.Assign(-10, -1, int(T::Celsius));
    EXPECT_EQ(c.Count, 2);
    EXPECT_EQ(c.TempUnitsIn(), T::Delisle);
    EXPECT_EQ(c.TempUnitsOut(), T::Celsius);

    // a rejected conversion keeps the inputs and the last result, and the same inputs try again
    const Ext before = c.ValueOut();
    // -10 K is below absolute zero. The new units are stored although the conversion throws, and
    // ValueOut keeps the Delisle-to-Celsius result.
    EXPECT_THROW(c.Assign(-10, int(T::Kelvin), int(T::Celsius)), EMathError);
    EXPECT_EQ(c.TempUnitsIn(), T::Kelvin);
    EXPECT_EQ(c.ValueOut(), before);
    EXPECT_THROW(c.Assign(-10, int(T::Kelvin), int(T::Celsius)), EMathError);
    // Both throwing calls counted (2 + 2 = 4): identical inputs are not skipped while the last
    // conversion failed.
    EXPECT_EQ(c.Count, 4);
    EXPECT_NO_THROW(c.Assign(10, int(T::Kelvin), int(T::Celsius)));
    EXPECT_EQ(c.ValueOut(), 10.0L - 273.15L);
}

// ---- floating-point errors, on a table of their own ----

enum class TProbe : unsigned char { Base, Reciprocal, Huge, ZeroTimes, Double };

// Each entry gives a name, a chain to the base and a chain back. "huge" multiplies by 1e4000
// twice, so an input of 1 reaches 1e8000, past the 80-bit range. "zero times" has no way back. The
// arrays are static because a reference to the table is returned.
const TUnitTable &ProbeTable()
{
    static const TUnitDef units[] = {
        {u"base", {}, {}},
        {u"reciprocal", {DivInto(1)}, {DivInto(1)}},
        {u"huge", {Mul(1e4000L), Mul(1e4000L)}, {Div(1e4000L)}},
        {u"zero times", {Mul(0)}, {}},
        {u"double", {Mul(2)}, {Div(2)}},
    };
    // The count of 5 must match the number of entries in units.
    static const TUnitTable table{units, 5};
    return table;
}

// This gives TVykProbeConvertor, whose SetProbeUnitsIn/Out act as the temperature class's unit
// setters do.
VYK_DECLARE_CONVERTOR(Probe, Probe, TProbe, ProbeTable, "Hide Probe ");

TEST(Convertor, FloatingPointFlagsBecomeExceptions)
{
    struct TCase
    {
        TProbe In, Out;
        Ext Value;
        // Expected names the catch branch that should run. An empty string means the try block
        // must finish.
        const char *Expected; // "" = no error
        const char *Message;
    };
    const Ext inf = std::numeric_limits<Ext>::infinity();
    // Traced: 1 ÷ 0 divides by zero; 1 × 1e4000 × 1e4000 overflows; 0 × inf is invalid; base to
    // reciprocal with 0 divides by zero on the way out. 1e-4000 doubled and then ÷ 1e4000
    // underflows, and 1 ÷ 3 is inexact.
    const TCase cases[] = {
        {TProbe::Reciprocal, TProbe::Base, 0, "zero", "Floating point division by zero"},
        {TProbe::Huge, TProbe::Base, 1, "overflow", "Floating point overflow"},
        {TProbe::ZeroTimes, TProbe::Base, inf, "invalid", "Invalid floating point operation"},
        {TProbe::Base, TProbe::Reciprocal, 0, "zero", "Floating point division by zero"},
        // underflow and inexact pass silently
        {TProbe::Double, TProbe::Huge, 1e-4000L, "", nullptr},
        {TProbe::Reciprocal, TProbe::Base, 3, "", nullptr},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Expected);
        TVykProbeConvertor p;
        try {
            p.SetValueIn(c.Value); // base to base first: nothing to fail
            p.SetProbeUnitsIn(c.In);
            p.SetProbeUnitsOut(c.Out);
            // This line runs only when nothing was thrown, so a case that expects an error fails
            // here.
            EXPECT_STREQ(c.Expected, "");
        } catch (const EZeroDivide &e) {
            EXPECT_STREQ(c.Expected, "zero");
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        } catch (const EOverflow &e) {
            EXPECT_STREQ(c.Expected, "overflow");
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        } catch (const EInvalidOp &e) {
            EXPECT_STREQ(c.Expected, "invalid");
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        }
    }
}

TEST(Convertor, OrdinalOutsideTheTablePassesUnchanged)
{
    TVykProbeConvertor p;
    // Ordinal 200 is beyond the five entries and acts as an empty chain, so 3 reaches the base
    // unchanged and Double's way out halves it to 1.5.
    p.SetProbeUnitsIn(static_cast<TProbe>(200));
    p.SetProbeUnitsOut(TProbe::Double);
    p.SetValueIn(3);
    EXPECT_EQ(p.ValueOut(), 1.5L);
}

TEST(Convertor, ConversionThroughTheBaseUnit)
{
    TVykProbeConvertor p;
    p.SetValueIn(4);
    p.SetProbeUnitsIn(TProbe::Double);
    p.SetProbeUnitsOut(TProbe::Reciprocal); // 4 * 2 = 8, then 1 / 8
    EXPECT_EQ(p.ValueOut(), 0.125L);
}

// ---- store ----

class TFakeStore : public TVykStoreCtrl
{
public:
    // Kind decides whether the convertor uses the store at all. Opens and Closes count the
    // sessions, and FailRead makes every read throw.
    TStorageKind Kind = TStorageKind::IniFile;
    QMap<QString, bool> Values;
    int Opens = 0;
    int Closes = 0;
    bool FailRead = false;

    TStorageKind StorageKind() const override { return Kind; }
    void Open() override { ++Opens; }
    void Close() override { ++Closes; }
    bool ReadBool(const QString &key, bool def) override
    {
        if (FailRead)
            throw std::runtime_error("read failed");
        // A key never written yields def.
        return Values.value(key, def);
    }
    void WriteBool(const QString &key, bool value) override { Values[key] = value; }
};

TEST(Convertor, StoreLoadsAndSavesHiddenFlags)
{
    TFakeStore store;
    TVykTempConvertor c;
    c.Hide(T::Rankine);
    c.SaveToStore(); // no store attached: nothing
    EXPECT_EQ(store.Opens, 0);

    c.SetStoreCtrl(&store);
    EXPECT_EQ(store.Opens, 0); // attaching alone reads nothing
    // Saving writes one flag per unit, all eight including the visible ones, under the key prefix
    // plus the ordinal; Rankine is 4.
    c.SaveToStore();
    EXPECT_EQ(store.Values.size(), 8);
    EXPECT_TRUE(store.Values.value(QStringLiteral("Hide Temp 4")));
    EXPECT_FALSE(store.Values.value(QStringLiteral("Hide Temp 0")));
    EXPECT_EQ(store.Closes, 1);

    store.Values[QStringLiteral("Hide Temp 4")] = false;
    store.Values[QStringLiteral("Hide Temp 7")] = true;
    // Loading overwrites every flag: Rankine is shown again and Newton (7) is hidden, leaving 1
    // hidden and 7 listed.
    c.LoadFromStore();
    EXPECT_EQ(c.NoHiddenUnits(), 1);
    EXPECT_EQ(c.UnitList(false).size(), 7);

    store.FailRead = true;
    EXPECT_THROW(c.LoadFromStore(), std::runtime_error);
    EXPECT_EQ(store.Opens, store.Closes); // closed also when a read fails

    // With the Nowhere kind, neither saving nor loading opens the store.
    store.Kind = TVykStoreCtrl::TStorageKind::Nowhere;
    const int opens = store.Opens;
    c.SaveToStore();
    c.LoadFromStore();
    EXPECT_EQ(store.Opens, opens);
    c.SetStoreCtrl(nullptr);
}

// Destroying a store sets StoreCtrl to null in the convertors still attached to it. b had moved to
// another store first and keeps it.
TEST(Convertor, DestroyedStoreIsDetached)
{
    auto store = std::make_unique<TFakeStore>();
    TVykTempConvertor a;
    TVykTempConvertor b;
    a.SetStoreCtrl(store.get());
    b.SetStoreCtrl(store.get());
    TFakeStore other;
    b.SetStoreCtrl(&other); // b left the first store's list
    store.reset();
    EXPECT_EQ(a.StoreCtrl(), nullptr);
    EXPECT_EQ(b.StoreCtrl(), &other);
    b.SetStoreCtrl(nullptr);
}

// The convertor is a QObject child of owner, so Qt deletes it with its parent, and the QPointer
// turns null.
TEST(Convertor, OwnerDestroysItsConvertors)
{
    auto owner = std::make_unique<QObject>();
    QPointer<TVykTempConvertor> c = new TVykTempConvertor(owner.get());
    owner.reset();
    EXPECT_TRUE(c.isNull());
}

} // namespace
} // namespace vykset
