#pragma once
// Temperature: eight scales, base Celsius. Every conversion checks for a temperature below absolute
// zero and raises EMathError with the text of the scale whose bound it tested.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykTempType : unsigned char { Kelvin, Fahrenheit, Celsius, Reaumur, Rankine, Romer, Delisle, Newton };

const TUnitTable &TempUnitTable();

Ext KelvinToCelsius(Ext x);
Ext CelsiusToKelvin(Ext x);
Ext FahrenheitToCelsius(Ext x);
Ext CelsiusToFahrenheit(Ext x);
Ext ReaumurToCelsius(Ext x);
Ext CelsiusToReaumur(Ext x);
Ext RankineToCelsius(Ext x);
Ext CelsiusToRankine(Ext x);
Ext RomerToCelsius(Ext x);
Ext CelsiusToRomer(Ext x);
Ext DelisleToCelsius(Ext x);
Ext CelsiusToDelisle(Ext x);
Ext NewtonToCelsius(Ext x);
Ext CelsiusToNewton(Ext x);

} // namespace vykset
