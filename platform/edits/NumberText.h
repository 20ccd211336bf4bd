#pragma once
// Text <-> 80-bit float, independent of the C locale (Qt sets LC_NUMERIC from the environment) and never
// through double.

#include <QLocale>
#include <QString>

#include <optional>

namespace sprout {

// Accepts an optional sign, digits with either '.' or the locale's decimal separator, and an exponent,
// with blanks around. Digit group separators are refused like anything else: empty, out of range or any
// other text gives nullopt, never another number.
std::optional<long double> ParseExtended(const QString &text, const QLocale &locale = QLocale());

// Fixed notation with `decimals` places (0 to 18), rounded correctly from the 80-bit value; the locale's
// decimal separator, and its group separator every three digits when `grouped`. Values too large for a
// readable fixed text (1e18 and beyond) are written in scientific notation with the same places, or with
// more where the value has more digits (at most 18), so that few places never round it to one digit.
QString FormatExtended(long double value, int decimals, bool grouped, const QLocale &locale = QLocale());

} // namespace sprout
