#pragma once
// Stored 80-bit constants the chains name; each literal is the 80-bit value nearest to the decimal
// written, which is the nearest 80-bit value to the quantity meant.

#include "converter/core/UnitTable.h"

namespace vykset {

inline constexpr Ext kPi = 3.14159265358979323846264338327950288L;
// One unit in the last place below kPi: the grads, binary-degree, point and apostilb units use it.
inline constexpr Ext kPiLess = 3.1415926535897932383L;
inline constexpr Ext kPiOver180 = 0.0174532925199432957692369076848861271L;
inline constexpr Ext kOneOverPi = 0.318309886183790671537767526745028724L;
inline constexpr Ext kFourPi = 12.566370614359172954L;

} // namespace vykset
