// What Ok in the notebook's paragraph, border, table and picture dialogs does to the page: the dialogs are
// run as the user runs them, keys on their fields and a click on Ok.
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/richtext/RichEditDialogs.h"
#include "platform/seams/UiRunner.h"

#include "PictureBytes.h"
#include "RichEditorParts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <functional>
#include <ostream>

// A paragraph's format as its properties, for the messages of a failed comparison.
void PrintTo(const QTextBlockFormat &format, std::ostream *out)
{
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        *out << std::hex << it.key() << std::dec << '=' << it.value().toString().toStdString() << ' ';
}

using namespace sprout;

namespace {

class RichDialogsOk : public ::testing::Test, protected sprouttest::TRichEditorParts
{
protected:
    RichDialogsOk()
    {
        Edit.show();
        Edit.setFocus();
    }

    // The next dialog the action opens: shown, given the keys, then Ok clicked.
    void OkAfter(std::function<void(QDialog &)> keys = {})
    {
        Runner.DialogHandlers.push_back([keys](QDialog &dialog) {
            dialog.show();
            if (keys)
                keys(dialog);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            return dialog.result();
        });
    }
    // The line box of the border dialog set to "Нет" from the keyboard.
    static void NoLine(QDialog &dialog)
    {
        QComboBox *style = dynamic_cast<TRichBorderDialog &>(dialog).StyleBox;
        style->setFocus();
        QTest::keyClick(style, Qt::Key_Home);
        EXPECT_EQ(style->currentText(), QStringLiteral(u"Нет"));
    }

    QList<QTextBlockFormat> BlockFormats() const
    {
        QList<QTextBlockFormat> formats;
        for (QTextBlock b = Edit.document()->begin(); b.isValid(); b = b.next())
            formats.append(b.blockFormat());
        return formats;
    }
    QStringList Paragraphs() const
    {
        QStringList texts;
        for (QTextBlock b = Edit.document()->begin(); b.isValid(); b = b.next())
            texts.append(b.text());
        return texts;
    }
    QList<QTextFrame *> Boxes() const
    {
        QList<QTextFrame *> boxes;
        for (QTextFrame *frame : Edit.document()->rootFrame()->childFrames())
            if (!qobject_cast<QTextTable *>(frame))
                boxes.append(frame);
        return boxes;
    }
};

} // namespace

// The fields show lengths rounded to the unit (30 px is 0,79 cm), and Ok on a dialog left as it was took
// the rounded values back (29,86 px). Left as they were, the paragraphs, the box, the table and the picture
// keep every length to the last digit, and the paragraph dialog changes nothing at all: no change of the
// page. What the user does change is all that changes, in every paragraph chosen.
TEST_F(RichDialogsOk, OkOnADialogLeftAsItWasKeepsEveryLengthExactly)
{
    for (const TRichUnit unit : {TRichUnit::Centimeters, TRichUnit::Inches, TRichUnit::Millimeters,
                                 TRichUnit::Points, TRichUnit::Picas}) {
        SCOPED_TRACE(int(unit));
        Actions.ClearAll->trigger();
        Actions.SetDisplayUnit(TRichUnit::Pixels);
        TypeStepLines({QStringLiteral(u"томаты"), QStringLiteral(u"перец"), QStringLiteral(u"лук")});
        const double lefts[] = {45, 30, 0};
        for (int i = 0; i < 3; ++i) {
            QTextBlockFormat format;
            format.setLeftMargin(lefts[i]);
            format.setRightMargin(7 + i);
            format.setTextIndent(13);
            format.setTopMargin(5);
            format.setBottomMargin(11);
            if (i == 2)
                format.setLineHeight(20, QTextBlockFormat::FixedHeight); // not one the dialog shows
            QTextCursor(Edit.document()->findBlockByNumber(i)).setBlockFormat(format);
        }
        QTextCursor cursor(Edit.document()->findBlockByNumber(1));
        Edit.setTextCursor(cursor);
        OkAfter(); // the paddings and lines of the box: 1 and 4 px
        Actions.ParagraphBorder->trigger();
        QTest::keyClick(&Edit, Qt::Key_End, Qt::ControlModifier);
        Actions.InsertTableOfSize(1, 1);
        QTextTable *table = Edit.textCursor().currentTable();
        ASSERT_NE(table, nullptr);
        QTextTableFormat grid = table->format();
        grid.setBorder(1);
        grid.setCellPadding(3);
        grid.setCellSpacing(2);
        table->setFormat(grid);
        QTextCursor inCell = Edit.textCursor();
        ASSERT_TRUE(Page.InsertPicture(inCell, sprouttest::FilledPictureBytes(Qt::green, QSize(40, 20))));
        Edit.setTextCursor(inCell);
        Actions.SetDisplayUnit(unit);

        const QList<QTextBlockFormat> formats = BlockFormats();
        QSignalSpy changes(&Edit, &TRichEdit::Changed);
        Edit.setTextCursor(QTextCursor(Edit.document()->findBlockByNumber(0)));
        OkAfter();
        Actions.Paragraph->trigger();
        EXPECT_EQ(BlockFormats(), formats);
        EXPECT_EQ(changes.count(), 0);

        ASSERT_EQ(Boxes().size(), 1);
        Edit.setTextCursor(QTextCursor(Edit.document()->findBlock(Boxes().first()->firstPosition())));
        OkAfter();
        Actions.ParagraphBorder->trigger();
        ASSERT_EQ(Boxes().size(), 1);
        EXPECT_EQ(Boxes().first()->frameFormat().border(), 1);
        EXPECT_EQ(Boxes().first()->frameFormat().padding(), 4);

        Edit.setTextCursor(inCell);
        OkAfter();
        Actions.ItemProperties->trigger(); // the picture
        QTextCursor picture = inCell;
        picture.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        const QTextImageFormat image = picture.charFormat().toImageFormat();
        EXPECT_EQ(image.width(), 40);
        EXPECT_EQ(image.height(), 20);
        OkAfter();
        Actions.TableProperties->trigger();
        EXPECT_EQ(table->format().border(), 1);
        EXPECT_EQ(table->format().cellPadding(), 3);
        EXPECT_EQ(table->format().cellSpacing(), 2);

        // All three paragraphs chosen, only the alignment changed: each keeps its own lengths and its
        // line height.
        QTextCursor all(Edit.document());
        all.setPosition(Edit.document()->findBlockByNumber(2).position() + 1, QTextCursor::KeepAnchor);
        Edit.setTextCursor(all);
        const QList<QTextBlockFormat> before = BlockFormats();
        OkAfter([](QDialog &dialog) {
            QComboBox *align = dynamic_cast<TRichParagraphDialog &>(dialog).AlignBox;
            align->setFocus();
            QTest::keyClick(align, Qt::Key_Down);
            EXPECT_EQ(align->currentText(), QStringLiteral(u"По центру"));
        });
        Actions.Paragraph->trigger();
        const QList<QTextBlockFormat> after = BlockFormats();
        ASSERT_EQ(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QTextBlockFormat expected = before.at(i);
            const QTextBlock block = Edit.document()->findBlockByNumber(i);
            if (block.position() <= all.selectionEnd() && QTextCursor(block).currentTable() == nullptr)
                expected.setAlignment(Qt::AlignHCenter);
            EXPECT_EQ(after.at(i), expected) << i;
        }
    }
}

// "Нет" in "Рамка абзаца" takes the box away: the paragraphs stand as they were before they were boxed,
// with no empty paragraph where the box was, each with its own indent, the cursor at the same text; one
// undo brings the box back. A box left with no line stayed round them unseen, and kept them apart.
TEST_F(RichDialogsOk, NoLineTakesTheBoxAwayAndTheParagraphsStandAsBefore)
{
    struct TCase
    {
        const char *Name;
        int From, To; // the paragraphs boxed (0 to 3)
    };
    const TCase cases[] = {
        {"the second", 1, 1}, {"the first", 0, 0}, {"the last", 3, 3}, {"the second and third", 1, 2}, {"all four", 0, 3},
    };
    const QStringList lines = {QStringLiteral(u"томаты"), QStringLiteral(u"перец"), QStringLiteral(u"огурцы"),
                               QStringLiteral(u"лук")};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Actions.ClearAll->trigger();
        Actions.SetDisplayUnit(TRichUnit::Centimeters);
        TypeStepLines(lines);
        ASSERT_EQ(Paragraphs(), lines);
        const QList<QTextBlockFormat> formats = BlockFormats();
        QTest::keyClick(&Edit, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < c.From; ++i)
            QTest::keyClick(&Edit, Qt::Key_Down);
        QTest::keyClick(&Edit, Qt::Key_Right);
        for (int i = c.From; i < c.To; ++i)
            QTest::keyClick(&Edit, Qt::Key_Down, Qt::ShiftModifier);
        if (c.To > c.From)
            QTest::keyClick(&Edit, Qt::Key_End, Qt::ShiftModifier);
        OkAfter();
        Actions.ParagraphBorder->trigger();
        ASSERT_EQ(Boxes().size(), 1);
        const QString chosen = Edit.textCursor().selectedText();
        const QString at = Edit.textCursor().block().text();
        const int inBlock = Edit.textCursor().positionInBlock();

        OkAfter(NoLine);
        Actions.ParagraphBorder->trigger();
        EXPECT_TRUE(Boxes().isEmpty());
        EXPECT_EQ(Paragraphs(), lines);
        EXPECT_EQ(BlockFormats(), formats);
        EXPECT_EQ(Edit.textCursor().selectedText(), chosen);
        EXPECT_EQ(Edit.textCursor().block().text(), at);
        EXPECT_EQ(Edit.textCursor().positionInBlock(), inBlock);

        QTest::keyClick(&Edit, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Boxes().size(), 1);
        EXPECT_EQ(Boxes().first()->frameFormat().borderStyle(), QTextFrameFormat::BorderStyle_Solid);
        QTest::keyClick(&Edit, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(Boxes().isEmpty());
        EXPECT_EQ(Paragraphs(), lines);
    }

    // In a table cell, and with no box round the paragraph: "Нет" leaves the page as it is.
    Actions.ClearAll->trigger();
    Actions.InsertTableOfSize(1, 2);
    TypeStepLines({QStringLiteral(u"полив"), QStringLiteral(u"подкормка")});
    const QStringList cell = Paragraphs();
    QTest::keyClick(&Edit, Qt::Key_Up);
    OkAfter();
    Actions.ParagraphBorder->trigger();
    ASSERT_NE(Edit.textCursor().currentFrame(), Edit.textCursor().currentTable());
    OkAfter(NoLine);
    Actions.ParagraphBorder->trigger();
    EXPECT_EQ(Edit.textCursor().currentFrame(), Edit.textCursor().currentTable());
    EXPECT_EQ(Paragraphs(), cell);
    QSignalSpy changes(&Edit, &TRichEdit::Changed);
    OkAfter(NoLine);
    Actions.ParagraphBorder->trigger();
    EXPECT_EQ(Paragraphs(), cell);
    EXPECT_EQ(changes.count(), 0);
}
