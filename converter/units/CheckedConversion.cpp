// The conversion functions that test their argument. They raise the converter's math error with their
// own message; the error type belongs to the converter core.

#include "converter/units/Conversion.h"

#include "converter/core/MathErrors.h"

#include <cmath>

namespace vykset {

namespace {

[[noreturn]] void Raise(const char16_t *text)
{
    throw EMathError(QString::fromUtf16(text));
}

// Below the smallest double denormal counts as zero, as the reciprocal's test has always done.
constexpr Ext kZeroBound = 5E-324L;
constexpr Ext kTanLimit = 9223372036854775808.0L; // 2^63

} // namespace

Ext LitresPer100KilometresToKilometresPerLitre(Ext x)
{
    if (std::fabs(x) < kZeroBound)
        Raise(u"Литров на 100 км не может быть 0!");
    return 100.0L / x;
}

Ext KilometresPerLitreToLitresPer100Kilometres(Ext x)
{
    if (std::fabs(x) < kZeroBound)
        Raise(u"Киллометров на литр не может быть 0!");
    return 100.0L / x;
}

Ext ArcTan(Ext x)
{
    return std::atan(x);
}

Ext CheckedTan(Ext x)
{
    if (!(std::fabs(x) < kTanLimit))
        Raise(u"Величина угла слишком велика");
    return std::tan(x);
}

} // namespace vykset
