#pragma once
// Text <-> 80-bit float, independent of the C locale (Qt sets LC_NUMERIC from the environment) and never
// through double.

#include <QLocale>
#include <QString>

#include <optional>

namespace sprout {

// Accepts an optional sign, digits with either '.' or the locale's decimal separator, group separators
// (the locale's, a space or a no-break space) between the digits, and an exponent. Empty, out of range
// or anything else: nullopt.
std::optional<long double> ParseExtended(const QString &text, const QLocale &locale = QLocale());

// Fixed notation with `decimals` places (0 to 18), rounded correctly from the 80-bit value; the locale's
// decimal separator, and its group separator every three digits when `grouped`. Values too large for a
// readable fixed text (1e18 and beyond) are written in scientific notation with the same places.
QString FormatExtended(long double value, int decimals, bool grouped, const QLocale &locale = QLocale());

} // namespace sprout
