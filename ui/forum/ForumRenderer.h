#pragma once
// Text pieces of the forum export's renderer that need no window: line splitting and the removal of the
// block placeholders that stayed empty.

#include <QString>
#include <QStringList>

namespace sprout {

// Lines as a string list reads a text: a line ends at CR LF, LF or CR; a line break at the very end makes
// no further, empty, line.
QStringList SplitTextLines(const QString &text);

// Deletes every line that is exactly one of the placeholders (ASCII letters in any case, nothing around
// it), then removes the placeholders left inside other lines (ignoring case).
QStringList DeletePlaceholderLines(const QStringList &lines, const QStringList &placeholders);

// The block placeholders of a day text and of a plant list.
const QStringList &DayBlockPlaceholders();
const QStringList &PlantBlockPlaceholders();

} // namespace sprout
