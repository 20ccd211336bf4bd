/*
 * Converts between Celsius and seven other temperature scales and packs each pair of functions as
 * single Call steps into the table TempUnitTable builds, with Celsius as the row whose chains are
 * empty. Every function first rejects a temperature more than 0.01 below absolute zero by throwing
 * EMathError. Most functions test the incoming value, while Romer, Delisle and Newton readings are
 * tested after conversion to Celsius. Rankine goes through Fahrenheit in both directions.
 */
#include "converter/units/TempUnits.h"

#include "converter/core/MathErrors.h"

namespace vykset {

namespace {

// Absolute zero in the two stored scales, and the slack allowed below it.
constexpr Ext kCelsiusZero = -273.15L;
constexpr Ext kFahrenheitZero = -459.67L;
// Bound(kCelsiusZero) is -273.16, so -273.155 C still converts while -273.17 C throws.
constexpr Ext kSlack = 0.01L;

// Kept out of line and volatile so the bounds are computed in 80-bit at run time, as the stored
// constants give them.
Ext Bound(Ext zero)
{
    volatile Ext z = zero;
    volatile Ext slack = kSlack;
    return z - slack;
}

[[noreturn]] void BelowCelsius()
{
    throw EMathError(QStringLiteral(u"Температура не может быть ниже чем -273.15 C"));
}
[[noreturn]] void BelowFahrenheit()
{
    throw EMathError(QStringLiteral(u"Температура не может быть ниже чем -459.67 F"));
}
[[noreturn]] void BelowKelvin()
{
    throw EMathError(QStringLiteral(u"Температура не может быть ниже чем 0 градусов Кельвина"));
}
[[noreturn]] void BelowRankine()
{
    throw EMathError(QStringLiteral(u"Температура не может быть ниже чем 0 градусов Rankine"));
}

// "Goes on when x >= bound": a NaN fails the test too.
void CheckCelsius(Ext x)
{
    if (!(x >= Bound(kCelsiusZero)))
        BelowCelsius();
}

} // namespace

Ext KelvinToCelsius(Ext x)
{
    // Kelvin compares against -kSlack directly, so -0.005 K passes and gives -273.155 C.
    if (!(x >= -kSlack))
        BelowKelvin();
    return x + kCelsiusZero;
}

Ext CelsiusToKelvin(Ext x)
{
    CheckCelsius(x);
    return x - kCelsiusZero;
}

Ext FahrenheitToCelsius(Ext x)
{
    if (!(x >= Bound(kFahrenheitZero)))
        BelowFahrenheit();
    // For example, 212 F gives (212 - 32) × 5 / 9 = 100 C.
    return (x - 32.0L) * 5.0L / 9.0L;
}

Ext CelsiusToFahrenheit(Ext x)
{
    CheckCelsius(x);
    return x * 9.0L / 5.0L + 32.0L;
}

Ext ReaumurToCelsius(Ext x)
{
    volatile Ext factor = 0.8L;
    volatile Ext zero = kCelsiusZero;
    // The bound here is 0.8 × -273.15 - 0.01 = -218.53, tested on the Reaumur reading itself.
    if (!(x >= Bound(factor * zero)))
        BelowRankine();
    return x * 1.25L;
}

Ext CelsiusToReaumur(Ext x)
{
    CheckCelsius(x);
    return x * 0.8L;
}

Ext RankineToCelsius(Ext x)
{
    if (!(x >= -kSlack))
        BelowRankine();
    // 491.67 R becomes 32 F, then 0 C; any x that passed the -0.01 test gives y of at least
    // -459.68, so the Fahrenheit check inside passes too.
    const Ext y = x + kFahrenheitZero;
    return FahrenheitToCelsius(y);
}

Ext CelsiusToRankine(Ext x)
{
    CheckCelsius(x);
    return CelsiusToFahrenheit(x) - kFahrenheitZero;
}

Ext RomerToCelsius(Ext x)
{
    const Ext r = (x - 7.5L) * 40.0L / 21.0L;
    if (!(r >= Bound(kCelsiusZero)))
        BelowRankine();
    return r;
}

Ext CelsiusToRomer(Ext x)
{
    CheckCelsius(x);
    return x * 21.0L / 40.0L + 7.5L;
}

Ext DelisleToCelsius(Ext x)
{
    // Delisle runs backwards, with 150 giving 0 C and 0 giving 100 C, so the check is made on the
    // Celsius result r.
    const Ext r = 100.0L - (x * 2.0L / 3.0L);
    if (!(r >= Bound(kCelsiusZero)))
        BelowRankine();
    return r;
}

Ext CelsiusToDelisle(Ext x)
{
    CheckCelsius(x);
    return (100.0L - x) * 1.5L;
}

Ext NewtonToCelsius(Ext x)
{
    const Ext r = x * 100.0L / 33.0L;
    if (!(r >= Bound(kCelsiusZero)))
        BelowRankine();
    return r;
}

Ext CelsiusToNewton(Ext x)
{
    CheckCelsius(x);
    return x * 0.33L;
}

const TUnitTable &TempUnitTable()
{
    static const TUnitDef units[] = {
        {u"по Кельвину", {Call(KelvinToCelsius)}, {Call(CelsiusToKelvin)}},
        {u"по Фаренгейту", {Call(FahrenheitToCelsius)}, {Call(CelsiusToFahrenheit)}},
        {u"по Цельсию", {}, {}},
        {u"по Rйaumur", {Call(ReaumurToCelsius)}, {Call(CelsiusToReaumur)}},
        {u"по Rankine", {Call(RankineToCelsius)}, {Call(CelsiusToRankine)}},
        {u"по Rшmer", {Call(RomerToCelsius)}, {Call(CelsiusToRomer)}},
        {u"по Делилю", {Call(DelisleToCelsius)}, {Call(CelsiusToDelisle)}},
        {u"по Ньютону", {Call(NewtonToCelsius)}, {Call(CelsiusToNewton)}},
    };
    // The row count comes from sizeof, and no static_assert ties it to TVykTempType, so the rows
    // have to stay in the enum's Kelvin, Fahrenheit, Celsius, Reaumur, Rankine, Romer, Delisle,
    // Newton order by hand.
    static const TUnitTable table{units, int(sizeof units / sizeof units[0])};
    return table;
}

} // namespace vykset
