// The text pieces of the forum export's renderer: line splitting and the removal of the block placeholders
// that stayed empty.
#include "ui/forum/ForumRenderer.h"

#include "engine/helpers/TextHelpers.h"

namespace sprout {

// Each CR, LF or CR LF ends the line before it, so "a\n\nb" gives "a", "", "b" and "a\r\nb\n"
// gives just "a" and "b"; an empty text gives an empty list.
QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // The LF right after a CR is skipped here so that a CR LF pair ends one line instead of
        // making an extra empty one.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last break adds a line, which is why a trailing break makes no empty
    // last line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Whole-line deletion must run before the inner removal: removing first would turn a line like
// "{block.day.note}" into an empty line that then stays. A line such as "x {block.day.note} y" is
// kept and becomes "x  y".
QStringList DeletePlaceholderLines(const QStringList &lines, const QStringList &placeholders)
{
    QStringList kept;
    for (const QString &line : lines) {
        bool placeholderOnly = false;
        for (const QString &p : placeholders)
            placeholderOnly = placeholderOnly || SameTextIgnoringAsciiCase(line, p);
        if (!placeholderOnly)
            kept.append(line);
    }
    for (QString &line : kept)
        for (const QString &p : placeholders)
            line.replace(p, QString(), Qt::CaseInsensitive);
    return kept;
}

// Built once on first call; the returned reference stays valid for the program's life.
const QStringList &DayBlockPlaceholders()
{
    static const QStringList list = {QStringLiteral("{block.day.reminds}"), QStringLiteral("{block.day.plants}"),
                                     QStringLiteral("{block.day.solutions}"), QStringLiteral("{block.day.electro}"),
                                     QStringLiteral("{block.day.note}"), QStringLiteral("{block.day.pictures}")};
    return list;
}

const QStringList &PlantBlockPlaceholders()
{
    static const QStringList list = {QStringLiteral("{plant.solution.ectds}"), QStringLiteral("{plant.solution.ph}"),
                                     QStringLiteral("{plant.solution.temperature}"), QStringLiteral("{water.weight}"),
                                     QStringLiteral("{block.plant.solution.consum}")};
    return list;
}

} // namespace sprout
