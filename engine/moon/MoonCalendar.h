#pragma once

#include <QString>

namespace sprout {

// Gardening advice of a day: the heading of the Moon's phase, the sign's name, the element of the sign and
// the works advised (and advised against) on days of that sign. Lines are separated by CR LF.
QString GetMoonCalendarText(double phaseAngle, double zodiacIndex);

// One-line text on the element of a sign (fruit, root, flower, leaf by index modulo 4); empty above 11.
QString GetZodiacElementText(int zodiacIndex);
// The works of a sign, lines joined by CR LF without a final line break; empty above 11.
QString GetZodiacAdviceText(int zodiacIndex);

} // namespace sprout
