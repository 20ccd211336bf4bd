/*
 * Tests the notebook editor's commands feature by feature: character and paragraph formats, the
 * table picker and table commands, pictures from files and the clipboard, change notification,
 * case cycling, find, the ruler and the context menu. Most tests use a fixture that holds a page,
 * its editor, its commands and a scripted runner installed for the test. The runner is given
 * dialog handlers, file answers and input answers before the command that needs them, and it
 * records the dialogs shown and the messages given.
 */
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/richtext/RichRuler.h"
#include "platform/seams/UiRunner.h"

#include "PictureBytes.h"
#include "RichEditorParts.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace sprout;

namespace {

class RichEditFixture : public ::testing::Test, protected sprouttest::TRichEditorParts
{
protected:
    // Two paragraphs, so a format applied to the first word can be checked against the untouched
    // second paragraph.
    RichEditFixture() { Edit.setPlainText(QStringLiteral(u"Первая строка\nВторая строка")); }

    void SelectFirstWord()
    {
        QTextCursor cursor(Edit.document());
        // From position 0, EndOfWord with KeepAnchor selects "Первая".
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        Edit.setTextCursor(cursor);
    }
};

// 12 by 8 pictures in the helper's default format.
QByteArray PngBytes(QColor color) { return sprouttest::FilledPictureBytes(color, QSize(12, 8)); }

// The name of the first image in block order, or an empty string when the document has none, which
// the callers assert against.
QString FirstPictureName(const QTextDocument *doc)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat().name();
    return {};
}

} // namespace

TEST_F(RichEditFixture, CharacterActionsFormatTheSelectionAndShowItsState)
{
    SelectFirstWord();
    struct TCase
    {
        QAction *Action;
        std::function<bool(const QTextCharFormat &)> Holds;
    };
    const TCase cases[] = {
        {Actions.Bold, [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; }},
        {Actions.Italic, [](const QTextCharFormat &f) { return f.fontItalic(); }},
        {Actions.Underline, [](const QTextCharFormat &f) { return f.fontUnderline(); }},
        {Actions.StrikeOut, [](const QTextCharFormat &f) { return f.fontStrikeOut(); }},
        {Actions.Superscript,
         [](const QTextCharFormat &f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
    };
    // All actions act on the same selection and none is switched off inside the loop, so the
    // formats pile up; each is checked for its checked state, on the selected word and as absent
    // from the second paragraph.
    for (const TCase &c : cases) {
        c.Action->trigger();
        EXPECT_TRUE(c.Action->isChecked()) << c.Action->text().toStdString();
        // Once the word is formatted it is a fragment of its own, so the first fragment of the
        // first paragraph is exactly that word.
        const QTextCharFormat format = Edit.document()->firstBlock().begin().fragment().charFormat();
        EXPECT_TRUE(c.Holds(format)) << c.Action->text().toStdString();
        EXPECT_FALSE(c.Holds(Edit.document()->lastBlock().begin().fragment().charFormat()));
    }
    // A second trigger toggles Bold back off.
    Actions.Bold->trigger(); // off again
    EXPECT_FALSE(Actions.Bold->isChecked());
    EXPECT_NE(Edit.document()->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // Colours come from the colour dialog through the runner.
    Runner.DialogHandlers.push_back([](QDialog &dialog) {
        // The handler treats whatever dialog it receives as a QColorDialog.
        static_cast<QColorDialog &>(dialog).setCurrentColor(QColor(10, 120, 30));
        return int(QDialog::Accepted);
    });
    Actions.TextColor->trigger();
    EXPECT_EQ(Edit.document()->firstBlock().begin().fragment().charFormat().foreground().color(), QColor(10, 120, 30));
    Actions.TextColor->trigger(); // rejected: nothing changes
    EXPECT_EQ(Edit.document()->firstBlock().begin().fragment().charFormat().foreground().color(), QColor(10, 120, 30));
    // Both triggers opened the dialog, but only one handler was queued before them.
    EXPECT_EQ(Runner.DialogsShown, (QStringList{"RichColorDialog", "RichColorDialog"}));
}

TEST_F(RichEditFixture, ParagraphActions)
{
    Actions.AlignCenter->trigger();
    // Only the horizontal bits are compared, since the alignment may carry vertical bits as well.
    EXPECT_EQ(Edit.textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(Actions.AlignCenter->isChecked());
    EXPECT_FALSE(Actions.AlignLeft->isChecked());

    Actions.Bullets->trigger();
    ASSERT_NE(Edit.textCursor().currentList(), nullptr);
    EXPECT_EQ(Edit.textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_TRUE(Actions.Bullets->isChecked());
    // Triggering Bullets a second time takes the paragraph out of the list.
    Actions.Bullets->trigger();
    EXPECT_EQ(Edit.textCursor().currentList(), nullptr);
    EXPECT_FALSE(Actions.Bullets->isChecked());

    Actions.IncreaseIndent->trigger();
    Actions.IncreaseIndent->trigger();
    Actions.DecreaseIndent->trigger();
    // Two steps in and one out leaves an indent of 1.
    EXPECT_EQ(Edit.textCursor().blockFormat().indent(), 1);

    Actions.LineSpacing150->trigger();
    EXPECT_DOUBLE_EQ(Edit.textCursor().blockFormat().lineHeight(), 150);
    EXPECT_TRUE(Actions.LineSpacing150->isChecked());
    EXPECT_FALSE(Actions.LineSpacing100->isChecked());
}

// The menu's "Вставить таблицу..." over an editor that fills the screen to its bottom: the picker opened under
// the editor's bottom edge, off the screen, where it could not be used.
TEST_F(RichEditFixture, TheTablePickerOfTheMenuOpensOnTheScreenNearTheTextCursor)
{
    // The usable part of the editor's screen; the editor is made to fill it so that no room is
    // left below it.
    const QRect room = Edit.screen()->availableGeometry();
    for (const bool cursorAtEnd : {false, true}) {
        SCOPED_TRACE(cursorAtEnd ? "cursor at the end" : "cursor at the start");
        Edit.setGeometry(room);
        Edit.show();
        QTextCursor cursor(Edit.document());
        if (cursorAtEnd) {
            // 200 empty paragraphs push the caret to the bottom of the screen on the second pass.
            Edit.setPlainText(QString(200, u'\n'));
            cursor = QTextCursor(Edit.document());
            cursor.movePosition(QTextCursor::End);
        }
        Edit.setTextCursor(cursor);
        // The cursor is scrolled into view first, so its rectangle lies inside the viewport.
        Edit.ensureCursorVisible();
        Actions.InsertTable->trigger();
        QWidget *picker = QApplication::activePopupWidget();
        ASSERT_NE(picker, nullptr);
        // frameGeometry includes the window frame, so the whole popup must be on the screen.
        EXPECT_TRUE(room.contains(picker->frameGeometry())) << "on the screen";
        // cursorRect is in viewport coordinates, so it is mapped to the screen to compare with the
        // picker.
        const QRect caret(Edit.viewport()->mapToGlobal(Edit.cursorRect().topLeft()), Edit.cursorRect().size());
        // Below the cursor's line, or above it where there is no room below.
        const int gap = std::min(std::abs(picker->geometry().top() - caret.bottom()),
                                 std::abs(picker->geometry().bottom() - caret.top()));
        EXPECT_LE(gap, 4) << "beside the text cursor";
        // Closed so that the next pass finds the picker it opens itself.
        picker->close();
    }
}

TEST_F(RichEditFixture, TablesFromThePickerAndTheirCommands)
{
    // With no table under the cursor the table commands start out disabled.
    EXPECT_FALSE(Actions.InsertRowsBelow->isEnabled());
    QTextCursor end(Edit.document());
    end.movePosition(QTextCursor::End);
    Edit.setTextCursor(end);
    // The table goes in at the end, and the cursor is left inside it.
    Actions.InsertTableOfSize(2, 3);
    QTextTable *table = Edit.textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_TRUE(Actions.InsertRowsBelow->isEnabled());
    // Merging needs a selection over more than one cell; a single cursor position does not
    // qualify.
    EXPECT_FALSE(Actions.MergeCells->isEnabled());

    Actions.InsertRowsBelow->trigger();
    Actions.InsertColumnsRight->trigger();
    EXPECT_EQ(table->rows(), 3);
    // One row and one column added turn 2 by 3 into 3 by 4; DeleteColumns then removes one column
    // again.
    EXPECT_EQ(table->columns(), 4);
    Actions.DeleteColumns->trigger();
    EXPECT_EQ(table->columns(), 3);

    QTextCursor cells = table->cellAt(0, 0).firstCursorPosition();
    // The anchor in cell (0, 0) and the position in cell (0, 1) make a selection over two cells.
    cells.setPosition(table->cellAt(0, 1).firstCursorPosition().position(), QTextCursor::KeepAnchor);
    Edit.setTextCursor(cells);
    EXPECT_TRUE(Actions.MergeCells->isEnabled());
    Actions.MergeCells->trigger();
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);

    Runner.DialogHandlers.push_back([](QDialog &dialog) {
        static_cast<QColorDialog &>(dialog).setCurrentColor(QColor(250, 240, 200));
        return int(QDialog::Accepted);
    });
    Edit.setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    Actions.CellColor->trigger();
    Actions.CellAlignBottom->trigger();
    EXPECT_EQ(table->cellAt(1, 1).format().background().color(), QColor(250, 240, 200));
    EXPECT_EQ(table->cellAt(1, 1).format().verticalAlignment(), QTextCharFormat::AlignBottom);
    // Colour and alignment go only to the cell under the cursor; its neighbour keeps no
    // background.
    EXPECT_EQ(table->cellAt(1, 0).format().background().style(), Qt::NoBrush);
    EXPECT_TRUE(Actions.CellAlignBottom->isChecked());

    Actions.DeleteTable->trigger();
    // A table is a child frame of the root frame, so none left means the table is gone.
    EXPECT_TRUE(Edit.document()->rootFrame()->childFrames().isEmpty());
}

TEST_F(RichEditFixture, PicturesKeepTheirBytesWhenInsertedOrPasted)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvedit"));
    const QByteArray png = PngBytes(Qt::green);
    {
        QFile file(dir + QStringLiteral("/p.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    // The path is queued for the file dialog that InsertPicture opens.
    Runner.FileAnswers.push_back({dir + QStringLiteral("/p.png")});
    Actions.InsertPicture->trigger();
    const QString name = FirstPictureName(Edit.document());
    ASSERT_FALSE(name.isEmpty());
    // The page keeps the inserted file's bytes exactly, under the image's name.
    EXPECT_EQ(Page.PictureBytes(name), png);

    // A file that is no picture gives a message and inserts nothing.
    {
        QFile file(dir + QStringLiteral("/bad.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Bytes that do not decode as an image.
        file.write("nope");
    }
    Runner.FileAnswers.push_back({dir + QStringLiteral("/bad.png")});
    Actions.InsertPicture->trigger();
    ASSERT_EQ(Runner.Messages.size(), 1);
    EXPECT_EQ(Runner.Messages[0].Kind, TMsgKind::Error);

    Edit.ClearAll();
    // JPEG is lossy, so only the exact bytes can show that the picture was stored as given rather
    // than re-encoded.
    QByteArray red;
    {
        QBuffer buffer(&red);
        buffer.open(QIODevice::WriteOnly);
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(&buffer, "JPEG"));
    }
    // QClipboard::setMimeData takes ownership of the data, so it is not deleted here.
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/jpeg"), red);
    QApplication::clipboard()->setMimeData(mime); // pasting ends where a drop ends too
    Edit.paste();
    EXPECT_EQ(Page.PictureBytes(FirstPictureName(Edit.document())), red);
}

TEST_F(RichEditFixture, ChangesAreReportedExceptForClearAndLoad)
{
    QSignalSpy changed(&Edit, &TRichEdit::Changed);
    QTextCursor cursor = Edit.textCursor();
    // An edit made through a cursor on the document, not through a key press, still counts as a
    // change.
    cursor.insertText(QStringLiteral("x"));
    EXPECT_GE(changed.count(), 1);

    changed.clear();
    // Clearing emits no Changed.
    Edit.ClearAll();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(Edit.document()->isEmpty());

    Edit.AppendParagraph(QStringLiteral("[stamp]"));
    EXPECT_GE(changed.count(), 1);

    changed.clear();
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvload"));
    // The page is saved with the stamp, cleared, and loaded back; loading emits no Changed either.
    ASSERT_TRUE(Page.SaveToFile(dir + QStringLiteral("/a.rvf")).Ok());
    Edit.ClearAll();
    EXPECT_TRUE(Edit.LoadFile(dir + QStringLiteral("/a.rvf")).Ok());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(Edit.document()->toPlainText().endsWith(QStringLiteral("[stamp]")));
    // A missing file reports Missing and leaves the loaded text in place.
    EXPECT_EQ(Edit.LoadFile(dir + QStringLiteral("/none.rvf")).Status, TRichPageStatus::Missing);
    EXPECT_TRUE(Edit.document()->toPlainText().endsWith(QStringLiteral("[stamp]")));

    // Changing the document unit reports exactly one change.
    Page.SetDocumentUnit(TRichDocumentUnit::Twips);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(RichEditFixture, ChangeCaseCyclesAndKeepsFormats)
{
    Edit.setPlainText(QStringLiteral(u"сад и огород"));
    QTextCursor all(Edit.document());
    // Positions 0 to 4 cover the four characters "сад ".
    all.setPosition(4, QTextCursor::KeepAnchor); // "сад "
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    all.mergeCharFormat(bold);
    all.select(QTextCursor::Document);
    Edit.setTextCursor(all);
    // The cycle runs word capitals, then all capitals, then lower case, and so returns to the
    // start after three steps.
    const QStringList expected{QStringLiteral(u"Сад И Огород"), QStringLiteral(u"САД И ОГОРОД"),
                               QStringLiteral(u"сад и огород")};
    for (const QString &text : expected) {
        Actions.ChangeCase->trigger();
        EXPECT_EQ(Edit.toPlainText(), text);
    }
    // After the full cycle the bold run still covers exactly "сад ", so case changes keep each
    // character's format.
    EXPECT_EQ(Edit.document()->firstBlock().begin().fragment().text(), QStringLiteral(u"сад "));
    EXPECT_EQ(Edit.document()->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST_F(RichEditFixture, FindWrapsRoundOnce)
{
    // Searching starts from the cursor at the start of the text.
    EXPECT_TRUE(Actions.FindText(QStringLiteral(u"Вторая")));
    EXPECT_EQ(Edit.textCursor().selectedText(), QStringLiteral(u"Вторая"));
    EXPECT_TRUE(Actions.FindText(QStringLiteral(u"Первая"))); // behind the cursor
    EXPECT_EQ(Edit.textCursor().selectedText(), QStringLiteral(u"Первая"));
    // A failed search leaves the previous selection as it was.
    EXPECT_FALSE(Actions.FindText(QStringLiteral(u"Третья")));
    EXPECT_EQ(Edit.textCursor().selectedText(), QStringLiteral(u"Первая"));

    // The Find command asks for its text through the runner's input answers.
    Runner.InputAnswers.push_back(QStringLiteral(u"нет такого"));
    Actions.Find->trigger();
    ASSERT_EQ(Runner.Messages.size(), 1);
    EXPECT_EQ(Runner.Messages[0].Text, QStringLiteral(u"Текст \"нет такого\" не найден."));
}

// The ruler and the editor sit in a shown host, so both have a laid-out size.
TEST(RichRuler, MarkersMoveTheParagraphIndents)
{
    TRichDocument page;
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    TRichEdit edit(page);
    TRichRuler ruler(edit);
    layout->addWidget(&ruler);
    layout->addWidget(&edit);
    host.resize(600, 400);
    host.show();
    edit.setPlainText(QStringLiteral("one\ntwo"));

    const double left = ruler.MarkerX(TRichRuler::mkLeft);
    // With no indents, the first-line marker starts at the left marker.
    EXPECT_DOUBLE_EQ(ruler.MarkerX(TRichRuler::mkFirst), left);
    ruler.MoveMarker(TRichRuler::mkLeft, left + 30);
    EXPECT_DOUBLE_EQ(edit.textCursor().blockFormat().leftMargin(), 30);
    ruler.MoveMarker(TRichRuler::mkFirst, left + 50);
    // The first line at left + 50 over a left margin of 30 gives a text indent of 20, measured
    // from the margin.
    EXPECT_DOUBLE_EQ(edit.textCursor().blockFormat().textIndent(), 20);
    // Hanging: the other lines move, the first line stays where it was.
    ruler.MoveMarker(TRichRuler::mkHanging, left + 40);
    EXPECT_DOUBLE_EQ(edit.textCursor().blockFormat().leftMargin(), 40);
    EXPECT_DOUBLE_EQ(ruler.MarkerX(TRichRuler::mkFirst), left + 50);
    const double right = ruler.MarkerX(TRichRuler::mkRight);
    // Moving the right marker 25 pixels in gives a right margin of 25.
    ruler.MoveMarker(TRichRuler::mkRight, right - 25);
    EXPECT_DOUBLE_EQ(edit.textCursor().blockFormat().rightMargin(), 25);
    // Only the paragraph at the cursor.
    EXPECT_DOUBLE_EQ(edit.document()->lastBlock().blockFormat().leftMargin(), 0);

    TRichRulerHints hints;
    hints.HintIndentFirst = QStringLiteral(u"Отступ первой строки");
    hints.HintIndentRight = QStringLiteral(u"Отступ справа");
    ruler.SetHints(hints);
    EXPECT_EQ(ruler.HintFor(TRichRuler::mkFirst), QStringLiteral(u"Отступ первой строки"));
    // A point at the right marker's x, 4 pixels above the ruler's bottom edge, is taken as the
    // right marker.
    EXPECT_EQ(ruler.HintFor(ruler.MarkerAt(QPoint(int(ruler.MarkerX(TRichRuler::mkRight)), ruler.height() - 4))),
              QStringLiteral(u"Отступ справа"));

    EXPECT_DOUBLE_EQ(ruler.PixelsPerUnit(TRichUnit::Pixels), 1);
    // An inch is 2.54 centimetres and a pica is 12 points, so the ratios of pixels per unit must
    // match.
    EXPECT_NEAR(ruler.PixelsPerUnit(TRichUnit::Inches) / ruler.PixelsPerUnit(TRichUnit::Centimeters), 2.54, 1e-9);
    EXPECT_NEAR(ruler.PixelsPerUnit(TRichUnit::Picas) / ruler.PixelsPerUnit(TRichUnit::Points), 12, 1e-9);
    ruler.SetUnit(TRichUnit::Centimeters);
    EXPECT_EQ(ruler.Unit(), TRichUnit::Centimeters);
}

TEST_F(RichEditFixture, ContextMenuOffersTableCommandsOnlyInATable)
{
    auto titles = [](QMenu *menu) {
        QStringList result;
        for (QAction *a : menu->actions())
            result.append(a->menu() ? a->menu()->title() : a->text());
        // The caller owns the menu that ContextMenu returns, so the lambda deletes it once the
        // titles are read.
        delete menu;
        return result;
    };
    EXPECT_EQ(Edit.contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList outside = titles(Actions.ContextMenu(&Edit));
    EXPECT_TRUE(outside.contains(QStringLiteral(u"Вставить как текст")));
    EXPECT_FALSE(outside.contains(QStringLiteral(u"Таблица")));
    // A 1 by 1 table leaves the cursor in its cell, so the table submenu appears.
    Actions.InsertTableOfSize(1, 1);
    EXPECT_TRUE(titles(Actions.ContextMenu(&Edit)).contains(QStringLiteral(u"Таблица")));
    EXPECT_FALSE(Actions.Copy->isEnabled()); // nothing selected
}
