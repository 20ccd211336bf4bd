#include "platform/richtext/RichDecimalTabs.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace sprout {

namespace {

QVariantList AsList(const QList<QTextOption::Tab> &tabs)
{
    QVariantList list;
    for (const QTextOption::Tab &tab : tabs)
        list.append(QVariant::fromValue(tab));
    return list;
}

bool HasDecimalStop(const QList<QTextOption::Tab> &tabs)
{
    return std::any_of(tabs.cbegin(), tabs.cend(), [](const auto &t) { return t.type == QTextOption::DelimiterTab; });
}

// The stops a paragraph needs so the separators after its decimal stops stand where these are meant;
// measured on the paragraph laid out with the stops it has now.
QList<QTextOption::Tab> PlacedStops(const QTextBlock &block, const QList<QTextOption::Tab> &meant,
                                    QList<QTextOption::Tab> shown)
{
    if (shown.size() != meant.size())
        return meant;
    const QTextLayout *layout = block.layout();
    const QString text = block.text();
    QList<bool> placed(meant.size(), false);
    for (int i = 0; layout && i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\t'))
            continue;
        const QTextLine line = layout->lineForTextPosition(i);
        if (!line.isValid())
            continue;
        // The stop this tab reaches, as the layout chose it.
        const qreal start = line.cursorToX(i) - line.x();
        int stop = 0;
        while (stop < shown.size() && shown.at(stop).position <= start)
            ++stop;
        if (stop >= shown.size() || meant.at(stop).type != QTextOption::DelimiterTab || placed.at(stop))
            continue;
        const int separator = int(text.indexOf(meant.at(stop).delimiter, i + 1));
        if (separator < 0 || layout->lineForTextPosition(separator).lineNumber() != line.lineNumber())
            continue;
        const qreal off = meant.at(stop).position - (line.cursorToX(separator) - line.x());
        // The layout is off by part of a character; more means the text does not reach the stop at all.
        if (std::abs(off) > line.height())
            continue;
        shown[stop].position += off;
        placed[stop] = true;
    }
    for (int k = 0; k < meant.size(); ++k)
        if (!placed.at(k) && meant.at(k).type != QTextOption::DelimiterTab)
            shown[k] = meant.at(k);
    return shown;
}

} // namespace

QList<QTextOption::Tab> RichTabStops(const QTextBlockFormat &format)
{
    if (!format.hasProperty(kRichTabStopsProperty))
        return format.tabPositions();
    QList<QTextOption::Tab> tabs;
    for (const QVariant &v : format.property(kRichTabStopsProperty).toList())
        tabs.append(v.value<QTextOption::Tab>());
    return tabs;
}

QTextBlockFormat RichTabStopsChange(const QList<QTextOption::Tab> &tabs)
{
    QTextBlockFormat change;
    change.setTabPositions(tabs);
    change.setProperty(kRichTabStopsProperty, AsList(tabs));
    return change;
}

QTextBlockFormat StoredBlockFormat(QTextBlockFormat format)
{
    if (format.hasProperty(kRichTabStopsProperty)) {
        format.setTabPositions(RichTabStops(format));
        format.clearProperty(kRichTabStopsProperty);
    }
    return format;
}

bool AlignDecimalTabs(QTextDocument &document, int from, int to)
{
    bool changed = false;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const QList<QTextOption::Tab> meant = RichTabStops(format);
        if (!HasDecimalStop(meant) && !format.hasProperty(kRichTabStopsProperty))
            continue;
        // Twice: a moved stop may be reached by another tab than before.
        QList<QTextOption::Tab> shown = format.tabPositions();
        for (int pass = 0; pass < 2; ++pass) {
            document.documentLayout()->blockBoundingRect(block); // lays the paragraph out
            const QList<QTextOption::Tab> wanted = PlacedStops(block, meant, shown);
            if (wanted == block.blockFormat().tabPositions() && block.blockFormat().hasProperty(kRichTabStopsProperty))
                break;
            QTextBlockFormat placed = block.blockFormat();
            placed.setTabPositions(wanted);
            placed.setProperty(kRichTabStopsProperty, AsList(meant));
            QTextCursor cursor(block);
            cursor.joinPreviousEditBlock();
            cursor.setBlockFormat(placed);
            cursor.endEditBlock();
            shown = wanted;
            changed = true;
        }
    }
    return changed;
}

} // namespace sprout
