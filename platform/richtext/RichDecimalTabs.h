#pragma once

// Decimal tab stops as a page means them: the separator of the number after the tab starts at the stop.
// Qt's layout puts there the separator's right edge less half of the character after it, which differs
// from font to font (a line in another font stood up to half a character off). So the document carries,
// for each paragraph, its decimal stops moved by that difference, and beside them the stops as they were
// set: those the ruler shows and the page file stores.

#include <QList>
#include <QTextFormat>
#include <QTextOption>

class QTextDocument;

namespace sprout {

inline constexpr int kRichTabStopsProperty = QTextFormat::UserProperty + 3;

// The tab stops of a paragraph as they were set.
QList<QTextOption::Tab> RichTabStops(const QTextBlockFormat &format);
// A change of a paragraph's tab stops (for mergeBlockFormat); the decimal ones are moved into place by
// AlignDecimalTabs.
QTextBlockFormat RichTabStopsChange(const QList<QTextOption::Tab> &tabs);
// The format as a page keeps it: the stops as set.
QTextBlockFormat StoredBlockFormat(QTextBlockFormat format);
// Moves the decimal stops of the paragraphs between the two positions so their separators stand at the
// stops as set, as part of the last edit (its undo takes them back too). True when a paragraph changed.
bool AlignDecimalTabs(QTextDocument &document, int from, int to);

} // namespace sprout
