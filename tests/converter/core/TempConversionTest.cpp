// Temperature: conversions bit for bit through the base scale Celsius, and the absolute-zero checks with
// the text of the bound each one tests.
#include "converter/core/Convertors.h"
#include "converter/core/MathErrors.h"

#include <gtest/gtest.h>

#include <optional>

namespace vykset {
namespace {

using T = TVykTempType;

// Out holds the exact expected result, or nullopt when the conversion must throw EMathError whose
// text equals Message.
struct TTempCase
{
    T From;
    T To;
    Ext In;
    std::optional<Ext> Out; // nullopt: raises Message
    const char16_t *Message = nullptr;
};

// Each text names the bound its check tests. The Réaumur, Newton, Rømer and Delisle cases below
// expect kBelowR too.
const char16_t kBelowC[] = u"Температура не может быть ниже чем -273.15 C";
const char16_t kBelowK[] = u"Температура не может быть ниже чем 0 градусов Кельвина";
const char16_t kBelowR[] = u"Температура не может быть ниже чем 0 градусов Rankine";
const char16_t kBelowF[] = u"Температура не может быть ниже чем -459.67 F";

// Stepwise through volatile, so the expected values are rounded once per operation as the chains do.
Ext Stepwise(std::initializer_list<Ext> values, const char *ops)
{
    // values holds one more entry than ops has characters, and each op takes the next value. For
    // example {100, 100, 1.5} with "r*" gives (100 - 100) × 1.5 = 0. The volatile x keeps the
    // compiler from folding or fusing the steps.
    auto it = values.begin();
    volatile Ext x = *it++;
    for (const char *op = ops; *op; ++op, ++it) {
        const Ext k = *it;
        switch (*op) {
        case '+': x = x + k; break;
        case '-': x = x - k; break;
        case '*': x = x * k; break;
        case '/': x = x / k; break;
        case 'r': x = k - x; break; // k - x
        }
    }
    return x;
}

// A fresh convertor per call carries no failed state from the case before. The units are set while
// the value is 0, which every unit accepts, so only SetValueIn can throw.
Ext Convert(T from, T to, Ext value)
{
    TVykTempConvertor c;
    c.SetTempUnitsIn(from);
    c.SetTempUnitsOut(to);
    c.SetValueIn(value);
    return c.ValueOut();
}

TEST(TempConversion, EdgeCasesBitExact)
{
    // The checks allow 0.01 below each stated bound: -273.16 C and -0.01 K are accepted, while
    // -273.17 C and -0.02 K are rejected.
    const TTempCase cases[] = {
        {T::Celsius, T::Fahrenheit, 100, 212.0L},
        {T::Celsius, T::Fahrenheit, -40, -40.0L},
        {T::Fahrenheit, T::Celsius, 32, 0.0L},
        {T::Celsius, T::Kelvin, 0, 273.15L},
        {T::Kelvin, T::Celsius, 0, -273.15L},
        {T::Celsius, T::Kelvin, -273.16L, Stepwise({-273.16L, -273.15L}, "-")},
        {T::Celsius, T::Kelvin, -273.17L, std::nullopt, kBelowC},
        {T::Kelvin, T::Celsius, -0.01L, Stepwise({-0.01L, -273.15L}, "+")},
        {T::Kelvin, T::Celsius, -0.02L, std::nullopt, kBelowK},
        {T::Rankine, T::Celsius, 0, Stepwise({0, -459.67L, 32, 5, 9}, "+-*/")},
        {T::Rankine, T::Celsius, -0.02L, std::nullopt, kBelowR},
        {T::Delisle, T::Celsius, 0, 100.0L},
        {T::Delisle, T::Celsius, 150, 0.0L},
        {T::Delisle, T::Celsius, 600, std::nullopt, kBelowR},
        {T::Newton, T::Celsius, 33, 100.0L},
        {T::Romer, T::Celsius, 60, 100.0L},
        {T::Reaumur, T::Celsius, 80, 100.0L},
        {T::Celsius, T::Celsius, -1000, -1000.0L},
        {T::Celsius, T::Fahrenheit, -1000, std::nullopt, kBelowC},
        {T::Fahrenheit, T::Kelvin, -459.69L, std::nullopt, kBelowF},
        {T::Reaumur, T::Celsius, -218.54L, std::nullopt, kBelowR},
        {T::Newton, T::Celsius, -91, std::nullopt, kBelowR},
        {T::Romer, T::Celsius, -136, std::nullopt, kBelowR},
        // the way out checks the Celsius value
        {T::Kelvin, T::Fahrenheit, 0, Stepwise({0, -273.15L, 9, 5, 32}, "+*/+")},
        {T::Celsius, T::Reaumur, 100, Stepwise({100, 0.8L}, "*")},
        {T::Celsius, T::Rankine, 100, Stepwise({100, 9, 5, 32, -459.67L}, "*/+-")},
        {T::Celsius, T::Romer, 100, Stepwise({100, 21, 40, 7.5L}, "*/+")},
        {T::Celsius, T::Delisle, 100, Stepwise({100, 100, 1.5L}, "r*")},
        {T::Celsius, T::Newton, 100, Stepwise({100, 0.33L}, "*")},
        {T::Fahrenheit, T::Fahrenheit, 98.6L, Stepwise({98.6L, 32, 5, 9, 9, 5, 32}, "-*/*/+")},
    };
    for (const TTempCase &c : cases) {
        // The units print as ordinals because the enum has no printer.
        SCOPED_TRACE(testing::Message() << int(c.From) << " -> " << int(c.To) << " of " << double(c.In));
        if (c.Out) {
            EXPECT_EQ(Convert(c.From, c.To, c.In), *c.Out);
        } else {
            try {
                Convert(c.From, c.To, c.In);
                ADD_FAILURE() << "no error raised";
            } catch (const EOverflow &) {
                ADD_FAILURE() << "floating-point error instead of the check";
            } catch (const EMathError &e) {
                EXPECT_EQ(e.Message(), QString::fromUtf16(c.Message));
            }
        }
    }
}

TEST(TempConversion, BoundsEqualTheirRunTimeSums)
{
    // -273.16 is exactly the stored -273.15 minus the stored 0.01, so it is still accepted.
    EXPECT_NO_THROW(CelsiusToKelvin(-273.15L - 0.01L));
    // nextafter gives the value one step below the bound, which must be rejected, so the bound
    // holds to the last bit.
    EXPECT_THROW(CelsiusToKelvin(std::nextafter(-273.15L - 0.01L, -1000.0L)), EMathError);
    EXPECT_NO_THROW(ReaumurToCelsius(0.8L * -273.15L - 0.01L));
    EXPECT_THROW(ReaumurToCelsius(std::nextafter(0.8L * -273.15L - 0.01L, -1000.0L)), EMathError);
}

TEST(TempConversion, UnitTableNamesInOrdinalOrder)
{
    const TUnitTable &t = TempUnitTable();
    ASSERT_EQ(t.Count, 8);
    // The names are in ordinal order, which fixes Celsius at index 2.
    const char16_t *names[] = {u"по Кельвину", u"по Фаренгейту", u"по Цельсию", u"по Rйaumur",
                               u"по Rankine",  u"по Rшmer",      u"по Делилю",  u"по Ньютону"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(QString::fromUtf16(t.Units[i].Name), QString::fromUtf16(names[i])) << i;
    // Celsius is the base: both chains empty.
    EXPECT_EQ(t.Units[2].ToBase[0].Kind, TStepKind::End);
    EXPECT_EQ(t.Units[2].FromBase[0].Kind, TStepKind::End);
}

TEST(TempConversion, OverflowRaisesTheFloatingPointError)
{
    TVykTempConvertor c;
    c.SetTempUnitsIn(T::Celsius);
    c.SetTempUnitsOut(T::Fahrenheit);
    c.SetValueIn(10);
    // LDBL_MAX/2 × 9 overflows on the way to Fahrenheit, and ValueOut keeps the 50 F converted
    // from 10 C.
    EXPECT_THROW(c.SetValueIn(LDBL_MAX / 2), EOverflow);
    EXPECT_EQ(c.ValueOut(), 50.0L);
}

} // namespace
} // namespace vykset
