/*
 * Defines the editor's fixed style sheet: six text styles and two paragraph styles, each list
 * built once in a function-local static and handed out by reference. Each format stamps its own
 * list index into a user property. The Apply functions merge that format into a cursor, so the
 * index travels with the text, and the StyleOf functions read it back, giving 0 when it is absent.
 */
#include "platform/richtext/RichStyles.h"

#include "platform/richtext/RichDocument.h"

#include <QColor>
#include <QTextCursor>

namespace sprout {

namespace {

// Starts from the document's normal character format, so the styles differ only in weight, slant,
// underline, colour and style number. The index passed must equal the style's position in the
// list, since RichTextStyleOf reports it as that position.
QTextCharFormat TextStyle(int index, bool bold, bool italic, bool underline, const QColor &color)
{
    QTextCharFormat format = TRichDocument::NormalTextFormat();
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    format.setForeground(color);
    format.setProperty(kRichTextStyleProperty, index);
    return format;
}

} // namespace

const QList<TRichTextStyle> &RichTextStyles()
{
    static const QList<TRichTextStyle> styles{
        {QStringLiteral("Normal text"), TextStyle(0, false, false, false, Qt::black)},
        {QStringLiteral("Heading"), TextStyle(1, true, false, false, Qt::blue)},
        {QStringLiteral("Subheading"), TextStyle(2, true, false, false, QColor(0, 0, 128))},
        {QStringLiteral("Keywords"), TextStyle(3, false, true, false, QColor(128, 0, 0))},
        {QStringLiteral("Jump 1"), TextStyle(4, false, false, true, QColor(0, 128, 0))},
        {QStringLiteral("Jump 2"), TextStyle(5, false, false, true, QColor(0, 128, 0))},
    };
    return styles;
}

const QList<TRichParagraphStyle> &RichParagraphStyles()
{
    static const QList<TRichParagraphStyle> styles = [] {
        QTextBlockFormat plain;
        // AlignAbsolute keeps "left" meaning the physical left edge, even in right-to-left
        // paragraphs.
        plain.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        plain.setProperty(kRichParagraphStyleProperty, 0);
        QTextBlockFormat centered;
        centered.setAlignment(Qt::AlignHCenter);
        centered.setProperty(kRichParagraphStyleProperty, 1);
        return QList<TRichParagraphStyle>{{QStringLiteral("Paragraph Style"), plain},
                                          {QStringLiteral("Centered"), centered}};
    }();
    return styles;
}

bool ApplyRichTextStyle(QTextCursor &cursor, int index)
{
    if (index < 0 || index >= RichTextStyles().size())
        return false;
    // With no selection the style goes to the word around the cursor, and the caller's cursor is
    // left holding that selection.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    // The style replaces the character format, but a link stays a link and a picture a picture.
    const QTextCharFormat style = RichTextStyles().at(index).Format;
    cursor.mergeCharFormat(style);
    return true;
}

bool ApplyRichParagraphStyle(QTextCursor &cursor, int index)
{
    if (index < 0 || index >= RichParagraphStyles().size())
        return false;
    // Only alignment and the style number are set in these formats, so merging leaves a
    // paragraph's other block properties as they were.
    cursor.mergeBlockFormat(RichParagraphStyles().at(index).Format);
    return true;
}

int RichTextStyleOf(const QTextCharFormat &format)
{
    return format.hasProperty(kRichTextStyleProperty) ? format.intProperty(kRichTextStyleProperty) : 0;
}

int RichParagraphStyleOf(const QTextBlockFormat &format)
{
    return format.hasProperty(kRichParagraphStyleProperty) ? format.intProperty(kRichParagraphStyleProperty) : 0;
}

} // namespace sprout
