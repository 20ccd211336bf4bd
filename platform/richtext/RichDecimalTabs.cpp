#include "platform/richtext/RichDecimalTabs.h"

#include <QFont>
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

// The stops a paragraph needs so the separators after its decimal stops stand where they are meant:
// measured on the paragraph's text laid out on its own with the stops as meant, in one line, so the
// answer depends on the text and its fonts only (never on a layout of the document not yet redone).
QList<QTextOption::Tab> PlacedStops(const QTextBlock &block, const QFont &font, const QList<QTextOption::Tab> &meant)
{
    const QString text = block.text();
    QTextLayout layout(text, font);
    layout.setFormats(block.textFormats());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabs(meant);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    QList<QTextOption::Tab> placed = meant;
    if (!line.isValid())
        return placed;
    QList<bool> done(meant.size(), false);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\t'))
            continue;
        // The stop this tab reaches.
        const qreal start = line.cursorToX(i);
        int stop = 0;
        while (stop < meant.size() && meant.at(stop).position <= start)
            ++stop;
        if (stop >= meant.size() || meant.at(stop).type != QTextOption::DelimiterTab || done.at(stop))
            continue;
        done[stop] = true;
        const int separator = int(text.indexOf(meant.at(stop).delimiter, i + 1));
        if (separator < 0)
            continue;
        const qreal off = meant.at(stop).position - line.cursorToX(separator);
        // The layout is off by part of a character; more means the text does not reach the stop at all.
        if (std::abs(off) <= line.height())
            placed[stop].position += off;
    }
    return placed;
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
        const QList<QTextOption::Tab> wanted = PlacedStops(block, document.defaultFont(), meant);
        if (wanted == format.tabPositions() && format.hasProperty(kRichTabStopsProperty))
            continue;
        QTextBlockFormat placed = format;
        placed.setTabPositions(wanted);
        placed.setProperty(kRichTabStopsProperty, AsList(meant));
        QTextCursor cursor(block);
        cursor.joinPreviousEditBlock();
        cursor.setBlockFormat(placed);
        cursor.endEditBlock();
        changed = true;
    }
    return changed;
}

} // namespace sprout
