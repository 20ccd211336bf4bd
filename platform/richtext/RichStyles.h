#pragma once

// The style sheet of the notebook editor: the named text and paragraph styles a page can be formatted
// with. A paragraph or a piece of text carries the number of its style, so the page keeps which style it
// was given even where the format was changed afterwards.

#include <QList>
#include <QString>
#include <QTextFormat>

class QTextCursor;

namespace sprout {

struct TRichTextStyle
{
    QString Name;
    QTextCharFormat Format;
};

struct TRichParagraphStyle
{
    QString Name;
    QTextBlockFormat Format;
};

// Where the style number is kept in a format.
inline constexpr int kRichTextStyleProperty = QTextFormat::UserProperty + 1;
inline constexpr int kRichParagraphStyleProperty = QTextFormat::UserProperty + 2;

// Text styles 0 "Normal text" (Arial 10) to 5 "Jump 2"; paragraph styles 0 "Paragraph Style" and 1 "Centered".
const QList<TRichTextStyle> &RichTextStyles();
const QList<TRichParagraphStyle> &RichParagraphStyles();

// The selection (or the word at the cursor) takes text style i; false for a number out of range.
bool ApplyRichTextStyle(QTextCursor &cursor, int index);
// The paragraphs of the selection take paragraph style i; false for a number out of range.
bool ApplyRichParagraphStyle(QTextCursor &cursor, int index);

// The style number a format carries; 0 when it carries none.
int RichTextStyleOf(const QTextCharFormat &format);
int RichParagraphStyleOf(const QTextBlockFormat &format);

} // namespace sprout
