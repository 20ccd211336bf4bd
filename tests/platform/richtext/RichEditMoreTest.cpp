// The notebook editor's document, dialog, table and ruler commands beyond the basic formatting.
#include "platform/files/SafeFile.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/richtext/RichEditDialogs.h"
#include "platform/richtext/RichOutput.h"
#include "platform/richtext/RichPageCodec.h"
#include "platform/richtext/RichRuler.h"
#include "platform/richtext/RichStyles.h"
#include "platform/seams/UiRunner.h"

#include "PictureBytes.h"
#include "RichEditorParts.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVBoxLayout>

#include <memory>

using namespace sprout;

namespace {

// Test fixture for the editor's commands. The Edit, Actions, Page and Runner members used below
// come from TRichEditorParts, not from this class; each test gets a fresh set.
class RichMoreFixture : public ::testing::Test, protected sprouttest::TRichEditorParts
{
protected:

    // Builds a table from row texts and returns it with the editor's cursor at the start of cell
    // (0,0). The column count comes from the first row, so rows must not be empty and every row is
    // expected to be as long as the first. The table is found through the editor's cursor, so
    // InsertTableOfSize has to leave that cursor inside the new table.
    QTextTable *Table(const QList<QStringList> &rows)
    {
        Actions.InsertTableOfSize(int(rows.size()), int(rows.at(0).size()));
        QTextTable *table = Edit.textCursor().currentTable();
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                table->cellAt(r, c).firstCursorPosition().insertText(rows.at(r).at(c));
        // The cell texts are written through separate cursors. This line then puts the editor's
        // own cursor at a known place, so each test starts in the first cell.
        Edit.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
        return table;
    }

    // Reads every cell's text by selecting from the cell's first to its last cursor position. For
    // a 2 by 2 table holding a, b, c, d it returns {{a, b}, {c, d}}, and an empty cell gives an
    // empty string.
    static QList<QStringList> Cells(const QTextTable *table)
    {
        QList<QStringList> rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
                cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                row.append(cursor.selectedText());
            }
            rows.append(row);
        }
        return rows;
    }

    // Only direct children of the root frame are checked, so a table nested inside another frame
    // is not counted.
    QList<QTextTable *> Tables() const
    {
        QList<QTextTable *> tables;
        for (QTextFrame *frame : Edit.document()->rootFrame()->childFrames())
            if (auto *table = qobject_cast<QTextTable *>(frame))
                tables.append(table);
        return tables;
    }

    // Queues a handler that answers the next dialog the runner shows. It checks that the dialog
    // has the expected type, and the dialog's object name appears in the failure if it does not.
    // It then lets fill set the fields and returns result as the dialog's outcome. It must be
    // queued before the action that opens the dialog is triggered.
    template <class TDialog>
    void Answer(std::function<void(TDialog &)> fill, int result = QDialog::Accepted)
    {
        // fill and result are captured by value because the handler runs later, inside the
        // triggered action.
        Runner.DialogHandlers.push_back([fill, result](QDialog &dialog) {
            auto *typed = dynamic_cast<TDialog *>(&dialog);
            EXPECT_NE(typed, nullptr) << dialog.objectName().toStdString();
            if (typed)
                fill(*typed);
            return result;
        });
    }
};

// A solid-colour picture of the given size, encoded by the test helper. It is 12 by 8 unless
// stated.
QByteArray Png(QColor color, int w = 12, int h = 8) { return sprouttest::FilledPictureBytes(color, QSize(w, h)); }

// Whether the read worked is not checked. Callers compare the returned text, so a failed read
// shows up as a mismatch.
QString Read(const QString &path)
{
    QByteArray bytes;
    ReadWholeFile(path, bytes);
    return QString::fromUtf8(bytes);
}

// Counts page objects in the PDF bytes. Each "/Type /Page" is counted unless the character right
// after it, at offset 11 (the length of that marker), is "s". That "s" would make it a "/Type
// /Pages" tree node. The next search starts one byte after the last hit.
int PdfPages(const QByteArray &pdf)
{
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

} // namespace

// Export writes HTML with the picture inlined, ODF and plain text, and a path it cannot write to
// gives an error message.
TEST_F(RichMoreFixture, ExportWritesHtmlWithItsPicturesOdfAndPlainText)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvexport"));
    const QByteArray png = Png(Qt::red);
    QTextCursor cursor(Edit.document());
    cursor.insertText(QStringLiteral(u"Рассада томатов "));
    ASSERT_TRUE(Page.InsertPicture(cursor, png));

    // The queued answer is the path the save dialog returns when the export command asks for a
    // file.
    Runner.FileAnswers.push_back({dir + QStringLiteral("/page.htm")});
    Actions.Export->trigger();
    const QString html = Read(dir + QStringLiteral("/page.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral(u"Рассада томатов")));
    // In the HTML file the picture travels as a base64 data URI of the very bytes that were
    // inserted.
    EXPECT_TRUE(html.contains(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())));
    // The page itself still refers to its picture by name.
    EXPECT_FALSE(Edit.document()->toHtml().contains(QStringLiteral("data:image")));

    // The .odt output is a ZIP container, hence the PK signature and the content.xml entry name
    // somewhere in the bytes.
    ASSERT_TRUE(ExportRichDocument(Page, dir + QStringLiteral("/page.odt")));
    QByteArray odt;
    ASSERT_TRUE(ReadWholeFile(dir + QStringLiteral("/page.odt"), odt));
    EXPECT_TRUE(odt.startsWith("PK"));
    EXPECT_TRUE(odt.contains("content.xml"));

    ASSERT_TRUE(ExportRichDocument(Page, dir + QStringLiteral("/page.txt")));
    // In plain text the picture becomes a single object replacement character after the typed
    // text.
    EXPECT_EQ(Read(dir + QStringLiteral("/page.txt")), QStringLiteral(u"Рассада томатов ") + QChar::ObjectReplacementCharacter);

    // A folder that does not exist gives a message.
    Runner.FileAnswers.push_back({dir + QStringLiteral("/missing/page.htm")});
    // The parent folder does not exist, so writing fails and exactly one error message is
    // expected.
    Actions.Export->trigger();
    ASSERT_EQ(Runner.Messages.size(), 1);
    EXPECT_EQ(Runner.Messages[0].Kind, TMsgKind::Error);
}

// RichHeaderText replaces "&p" with the page number, so page 3 of "- &p -" reads "- 3 -". The
// default header uses that pattern.
TEST_F(RichMoreFixture, PrintingToPdfPutsTheNumberedHeaderOnEveryPage)
{
    EXPECT_EQ(RichHeaderText(QStringLiteral("- &p -"), 3), QStringLiteral("- 3 -"));
    EXPECT_EQ(Actions.PrintHeader(), QStringLiteral("- &p -"));
    QTextCursor cursor(Edit.document());
    // 150 lines are enough to run over one A4 page, which the ASSERT_GE below relies on.
    for (int i = 0; i < 150; ++i)
        cursor.insertText(QStringLiteral(u"Строка %1 дневника\n").arg(i));

    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvprint"));
    const QString pdf = dir + QStringLiteral("/page.pdf");
    QStringList headers;
    int pages = 0;
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // PrintTo returns the number of pages and appends each page's header text in page order.
        // The expected list is "- 1 -" up to "- n -".
        pages = Actions.PrintTo(writer, &headers);
    }
    ASSERT_GE(pages, 2);
    QStringList expected;
    for (int p = 1; p <= pages; ++p)
        expected.append(QStringLiteral("- %1 -").arg(p));
    EXPECT_EQ(headers, expected);
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(pdf, bytes));
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(bytes), pages);

    // The print command: the print dialog chooses a PDF file.
    const QString printed = dir + QStringLiteral("/printed.pdf");
    // The print dialog's answer points its printer at a PDF file. The command's output can then be
    // counted like the direct print above.
    Answer<QPrintDialog>([printed](QPrintDialog &dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(printed);
    });
    Actions.Print->trigger();
    ASSERT_TRUE(ReadWholeFile(printed, bytes));
    EXPECT_EQ(PdfPages(bytes), pages);
    EXPECT_TRUE(Runner.Messages.isEmpty());
}

// Replace, with and without case matching, both directly and through the dialog opened by the menu
// command.
TEST_F(RichMoreFixture, ReplaceFindsReplacesOneAndAll)
{
    Edit.setPlainText(QStringLiteral(u"кот и Кот и кот"));
    TRichReplaceDialog dialog(Edit);
    dialog.FindEdit->setText(QStringLiteral(u"кот"));
    dialog.ReplaceEdit->setText(QStringLiteral(u"пёс"));
    dialog.MatchCase->setChecked(true);
    // With MatchCase set, only the two lowercase "кот" are replaced and "Кот" stays.
    EXPECT_EQ(dialog.ReplaceAll(), 2);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral(u"пёс и Кот и пёс"));
    dialog.MatchCase->setChecked(false);
    dialog.FindEdit->setText(QStringLiteral(u"кот"));
    // The search starts from the cursor, so it is moved to the start first. With case ignored, the
    // only match left is "Кот", which FindNext selects.
    Edit.moveCursor(QTextCursor::Start);
    EXPECT_TRUE(dialog.FindNext());
    EXPECT_EQ(Edit.textCursor().selectedText(), QStringLiteral(u"Кот"));
    // ReplaceOne replaces the current selection, so it depends on the FindNext just before it.
    dialog.ReplaceOne();
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral(u"пёс и пёс и пёс"));
    // No match is left, so FindNext reports false.
    EXPECT_FALSE(dialog.FindNext());

    // Through the menu: the dialog's "Заменить все" reports the count.
    Edit.setPlainText(QStringLiteral("a b a"));
    // The handler clicks "Replace all" and then returns Rejected, as if the dialog were closed.
    // The replacements stay and the count arrives as the runner's only message.
    Answer<TRichReplaceDialog>([](TRichReplaceDialog &d) {
        d.FindEdit->setText(QStringLiteral("a"));
        d.ReplaceEdit->setText(QStringLiteral("c"));
        d.ReplaceAllButton->click();
    }, QDialog::Rejected);
    Actions.Replace->trigger();
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("c b c"));
    ASSERT_EQ(Runner.Messages.size(), 1);
    EXPECT_EQ(Runner.Messages[0].Text, QStringLiteral(u"Замен: 2."));
}

// Table to text, splitting a table at the cursor's row, and sorting rows with and without a
// header.
TEST_F(RichMoreFixture, TableToTextSplitAndSort)
{
    Table({{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}});
    // The action is enabled only while the cursor is in a table. After the conversion there is
    // none, hence the false check below.
    EXPECT_TRUE(Actions.TableToText->isEnabled());
    Actions.TableToText->trigger();
    EXPECT_TRUE(Tables().isEmpty());
    // Cells are joined by tabs and rows by newlines.
    EXPECT_TRUE(Edit.toPlainText().startsWith(QStringLiteral("a\tb\nc\td\n")));
    EXPECT_FALSE(Actions.TableToText->isEnabled());

    Edit.clear();
    QTextTable *table = Table({{QStringLiteral("1"), QStringLiteral("x")},
                               {QStringLiteral("2"), QStringLiteral("y")},
                               {QStringLiteral("3"), QStringLiteral("z")}});
    QString error;
    // The cursor is in row 0, and splitting there would leave an empty first table, so the call
    // fails and fills in the reason.
    EXPECT_FALSE(Actions.SplitTableAtCursor(&error)); // before the first row there is nothing to split off
    EXPECT_FALSE(error.isEmpty());
    Edit.setTextCursor(table->cellAt(1, 0).firstCursorPosition());
    // From row 1, row 0 stays in the first table and rows 1 and 2 form the second.
    ASSERT_TRUE(Actions.SplitTableAtCursor());
    ASSERT_EQ(Tables().size(), 2);
    EXPECT_EQ(Cells(Tables()[0]), (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("x")}}));
    EXPECT_EQ(Cells(Tables()[1]), (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("y")},
                                                      {QStringLiteral("3"), QStringLiteral("z")}}));

    Edit.clear();
    // Sorting keeps the header row first. The sorted rows come out as 9, 10, абрикос, яблоко, so
    // numbers are ordered by value (9 before 10) and come before words.
    table = Table({{QStringLiteral(u"Сорт"), QStringLiteral(u"Дни")},
                   {QStringLiteral(u"яблоко"), QStringLiteral("1")},
                   {QStringLiteral("10"), QStringLiteral("2")},
                   {QStringLiteral(u"абрикос"), QStringLiteral("3")},
                   {QStringLiteral("9"), QStringLiteral("4")}});
    Answer<TRichSortDialog>([](TRichSortDialog &d) { d.HeaderRow->setChecked(true); });
    Actions.SortTable->trigger();
    EXPECT_EQ(Cells(table), (QList<QStringList>{{QStringLiteral(u"Сорт"), QStringLiteral(u"Дни")},
                                                {QStringLiteral("9"), QStringLiteral("4")},
                                                {QStringLiteral("10"), QStringLiteral("2")},
                                                {QStringLiteral(u"абрикос"), QStringLiteral("3")},
                                                {QStringLiteral(u"яблоко"), QStringLiteral("1")}}));
    // Sorting by the second column here puts its values 4, 3, 2, 1 from row 1 to row 4, which is
    // descending. Row 0 is kept in place again.
    ASSERT_TRUE(Actions.SortTableRows(1, true, true));
    EXPECT_EQ(Cells(table).value(1), (QStringList{QStringLiteral("9"), QStringLiteral("4")}));
    EXPECT_EQ(Cells(table).value(4), (QStringList{QStringLiteral(u"яблоко"), QStringLiteral("1")}));

    // A table with merged cells is left as it is, with the reason.
    table->mergeCells(1, 0, 2, 1);
    EXPECT_FALSE(Actions.SortTableRows(0, false, false, &error));
    EXPECT_EQ(error, QStringLiteral(u"Таблица с объединёнными ячейками не сортируется."));
}

// Row, column and whole-table selection, the borders of the current cell, and the table properties
// dialog.
TEST_F(RichMoreFixture, TableSelectionBordersAndProperties)
{
    QTextTable *table = Table({{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}});
    Edit.setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    // From cell (1,1), selecting rows covers all of row 1: start row 1, one row, start column 0,
    // two columns.
    Actions.SelectRows->trigger();
    int row = -1, rows = 0, col = -1, cols = 0;
    Edit.textCursor().selectedTableCells(&row, &rows, &col, &cols);
    EXPECT_EQ(std::tuple(row, rows, col, cols), std::tuple(1, 1, 0, 2));
    Edit.setTextCursor(table->cellAt(0, 1).firstCursorPosition());
    // From cell (0,1), selecting columns covers column 1 in both rows.
    Actions.SelectColumns->trigger();
    Edit.textCursor().selectedTableCells(&row, &rows, &col, &cols);
    EXPECT_EQ(std::tuple(row, rows, col, cols), std::tuple(0, 2, 1, 1));
    Actions.SelectTable->trigger();
    Edit.textCursor().selectedTableCells(&row, &rows, &col, &cols);
    EXPECT_EQ(std::tuple(row, rows, col, cols), std::tuple(0, 2, 0, 2));

    Edit.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    // Borders on all sides of the current cell switch the table to collapsed borders and give the
    // cell 1-pixel borders.
    Actions.CellBorderAll->trigger();
    EXPECT_TRUE(table->format().borderCollapse());
    QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(cell.leftBorder(), 1);
    EXPECT_EQ(cell.bottomBorder(), 1);
    // The top-border action's checked state reflects the current cell's format, so triggering it
    // turns that side off.
    EXPECT_TRUE(Actions.CellBorderTop->isChecked());
    Actions.CellBorderTop->trigger(); // off again
    cell = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(cell.topBorder(), 0);
    EXPECT_EQ(cell.leftBorder(), 1);
    EXPECT_EQ(table->cellAt(1, 1).format().toTableCellFormat().leftBorder(), 0); // other cells untouched

    // Index 1 of the alignment box is expected to centre the table. The width is stored as a
    // percentage of the page.
    Answer<TRichTableDialog>([](TRichTableDialog &d) {
        d.WidthSpin->setValue(50);
        d.PaddingSpin->setValue(6);
        d.AlignBox->setCurrentIndex(1);
    });
    Actions.TableProperties->trigger();
    EXPECT_EQ(table->format().width(), QTextLength(QTextLength::PercentageLength, 50));
    EXPECT_EQ(table->format().cellPadding(), 6);
    EXPECT_EQ(table->format().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Named text and paragraph styles, applied to a selection, survive encoding and decoding the page.
TEST_F(RichMoreFixture, NamedStylesAreKeptInThePage)
{
    Edit.setPlainText(QStringLiteral(u"Заголовок и текст"));
    QTextCursor cursor(Edit.document());
    // Selects the first word, "Заголовок", only.
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    Edit.setTextCursor(cursor);
    // There are six text styles and two paragraph styles, in the order named below.
    ASSERT_EQ(Actions.TextStyleActions.size(), 6);
    ASSERT_EQ(Actions.ParagraphStyleActions.size(), 2);
    QStringList names;
    for (QAction *a : Actions.TextStyleActions + Actions.ParagraphStyleActions)
        names.append(a->text());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Normal text"), QStringLiteral("Heading"), QStringLiteral("Subheading"),
                                  QStringLiteral("Keywords"), QStringLiteral("Jump 1"), QStringLiteral("Jump 2"),
                                  QStringLiteral("Paragraph Style"), QStringLiteral("Centered")}));
    // Index 1 of each list is "Heading" and "Centered": the first for the selected word, the
    // second for its paragraph.
    Actions.TextStyleActions[1]->trigger();
    Actions.ParagraphStyleActions[1]->trigger();
    EXPECT_TRUE(Actions.TextStyleActions[1]->isChecked());

    TRichDocument loaded;
    // Encodes the page and decodes it into a new document, so the checks below read the stored
    // styles, not the editor's.
    ASSERT_TRUE(DecodeRichPage(EncodeRichPage(Page), loaded).Ok());
    QTextCursor probe(loaded.Document());
    // charFormat at a position is that of the character before it. Position 2 is therefore inside
    // the styled word.
    probe.setPosition(2);
    EXPECT_EQ(RichTextStyleOf(probe.charFormat()), 1);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(RichParagraphStyleOf(probe.blockFormat()), 1);
    EXPECT_EQ(probe.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // This position reads the "и" after the styled word and the space, which keeps the normal
    // style 0.
    probe.setPosition(int(QStringLiteral(u"Заголовок и").size()));
    EXPECT_EQ(RichTextStyleOf(probe.charFormat()), 0);
}

// An editor under its ruler, shown.
struct TRulerOverEditor
{
    // Puts a ruler above an editor on one host widget and shows them. Events are processed so that
    // geometry such as MarkerX reflects a real layout. Host owns the editor and the ruler. Host is
    // declared after Page, so it is destroyed first and the editor never outlives its page.
    TRulerOverEditor()
    {
        auto *layout = new QVBoxLayout(&Host);
        Editor = new TRichEdit(Page, &Host);
        Ruler = new TRichRuler(*Editor, &Host);
        layout->addWidget(Ruler);
        layout->addWidget(Editor);
        Host.resize(700, 400);
        Host.show();
        QApplication::processEvents();
    }
    TRichDocument Page;
    QWidget Host;
    TRichEdit *Editor = nullptr;
    TRichRuler *Ruler = nullptr;
};

// A decimal tab stop lines numbers up on the program's decimal separator, and stays one through the page file.
TEST(RichRulerTabs, ADecimalTabStopLinesNumbersUpOnTheSeparator)
{
    // A decimal tab stop survives saving and loading, and the separators of numbers of different
    // widths end up at the same x.
    TRulerOverEditor shown;
    TRichDocument &page = shown.Page;
    TRichEdit *editor = shown.Editor;
    TRichRuler *ruler = shown.Ruler;
    // The separator comes from the current locale, so the test holds for a comma or a dot.
    const QString point = QLocale().decimalPoint();
    const QStringList numbers = {QStringLiteral("12") + point + QStringLiteral("5"),
                                 QStringLiteral("1234") + point + QStringLiteral("75")};
    // Each number sits after a leading tab, one per paragraph.
    editor->setPlainText(QLatin1Char('\t') + numbers.join(QStringLiteral("\n\t")));
    QTextCursor all(editor->document());
    all.select(QTextCursor::Document);
    // Everything is selected so that the ruler's new stop goes to both paragraphs.
    editor->setTextCursor(all);
    ruler->SetTabKind(QTextOption::DelimiterTab);
    // The stop is placed 200 pixels right of the left margin marker. Its stored position is
    // relative to the margin, which is why 200 is expected below.
    ruler->AddTab(ruler->MarkerX(TRichRuler::mkMarginLeft) + 200);

    const QString file = sprouttest::MakeScratchDir() + QStringLiteral("/decimal.rvf");
    ASSERT_TRUE(page.SaveToFile(file).Ok());
    TRichDocument loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file).Ok());
    QTextDocument *doc = loaded.Document();
    // A fixed text width gives the loaded document a layout of its own, without a view.
    doc->setTextWidth(600);
    (void)doc->size(); // lays the document out
    QList<qreal> separators;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QList<QTextOption::Tab> tabs = b.blockFormat().tabPositions();
        ASSERT_EQ(tabs.size(), 1);
        EXPECT_EQ(tabs[0].type, QTextOption::DelimiterTab);
        EXPECT_EQ(tabs[0].delimiter, point.front());
        EXPECT_EQ(tabs[0].position, 200);
        ASSERT_GT(b.layout()->lineCount(), 0);
        // The x of the cursor just before the separator in the first line is where the separator
        // is drawn.
        separators << b.layout()->lineAt(0).cursorToX(int(b.text().indexOf(point)));
    }
    ASSERT_EQ(separators.size(), 2);
    EXPECT_NEAR(separators[0], separators[1], 0.5);
    EXPECT_NEAR(separators[0], 200, 0.5); // from the start of the line
}

// On screen too, decimal-tabbed numbers stay lined up on their separator after their font is changed,
// whether on every line or on one.
TEST(RichRulerTabs, DecimalTabbedNumbersStayLinedUpOnScreenAfterAFontChange)
{
    // Decimal tabs stay aligned after a font change made through the toolbar boxes. This is
    // checked in the editor and again after the page is saved and opened in a new one.
    const QString point = QLocale().decimalPoint();
    const QStringList numbers = {QStringLiteral("12") + point + QStringLiteral("5"),
                                 QStringLiteral("1234") + point + QStringLiteral("75"),
                                 QStringLiteral("7") + point + QStringLiteral("125")};
    // One font change: on the given line, or on every line when Line is -1. Size and Family are
    // skipped when null.
    struct TCase
    {
        const char *Name;
        int Line; // -1: every line
        const char *Size;
        const char *Family;
    };
    const TCase cases[] = {
        {"every line 16 pt", -1, "16", nullptr},
        {"every line in another font", -1, nullptr, "DejaVu Serif"},
        {"one line 20 pt", 1, "20", nullptr},
        {"one line in another font and size", 2, "14", "DejaVu Sans Mono"},
    };
    // Each case builds its own shown editor, text and tab stop, so no case affects the next.
    for (const TCase &c : cases) {
        TRulerOverEditor shown;
        TRichEdit *editor = shown.Editor;
        TRichEditActions actions(*editor);
        editor->setPlainText(QLatin1Char('\t') + numbers.join(QStringLiteral("\n\t")));
        QTextCursor all(editor->document());
        all.select(QTextCursor::Document);
        editor->setTextCursor(all);
        shown.Ruler->SetTabKind(QTextOption::DelimiterTab);
        shown.Ruler->AddTab(shown.Ruler->MarkerX(TRichRuler::mkMarginLeft) + 200);

        QTextCursor chosen(editor->document());
        if (c.Line < 0) {
            chosen.select(QTextCursor::Document);
        } else {
            // Selects one paragraph from its start to its end.
            chosen.setPosition(editor->document()->findBlockByNumber(c.Line).position());
            chosen.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        editor->setTextCursor(chosen);
        // The boxes are made with no parent, so the unique_ptr holders own and delete them.
        std::unique_ptr<QComboBox> sizes(actions.FontSizeBox(nullptr));
        std::unique_ptr<QFontComboBox> families(actions.FontNameBox(nullptr));
        if (c.Size) {
            sizes->setCurrentText(QString::fromLatin1(c.Size));
            // Setting the text alone does not apply it. Emitting textActivated runs the same path
            // as confirming a size in the box.
            emit sizes->textActivated(sizes->currentText());
        }
        if (c.Family) {
            families->setCurrentFont(QFont(QString::fromLatin1(c.Family)));
            emit families->activated(families->currentIndex()); // chosen from the list
        }
        QApplication::processEvents();

        // Where the separators stand on screen, from the text's left edge: in the editor, and in another
        // one once the page is saved and opened again (the ruler still shows the stop where it was set).
        const QString file = sprouttest::MakeScratchDir() + QStringLiteral("/decimal-font.rvf");
        ASSERT_TRUE(shown.Page.SaveToFile(file).Ok());
        TRulerOverEditor reopened;
        ASSERT_TRUE(reopened.Editor->LoadFile(file).Ok());
        QApplication::processEvents();
        for (TRulerOverEditor *view : {&shown, &reopened}) {
            QList<qreal> separators;
            for (QTextBlock b = view->Editor->document()->begin(); b.isValid(); b = b.next()) {
                // Asking for the block's bounding rect makes the layout lay the block out, so
                // lineCount and cursorToX are valid.
                view->Editor->document()->documentLayout()->blockBoundingRect(b);
                ASSERT_GT(b.layout()->lineCount(), 0) << c.Name;
                const QTextLine line = b.layout()->lineAt(0);
                // Subtracting the line's x measures from the text's left edge rather than from the
                // widget.
                separators << line.cursorToX(int(b.text().indexOf(point))) - line.x();
            }
            ASSERT_EQ(separators.size(), 3) << c.Name;
            for (qreal x : std::as_const(separators))
                EXPECT_NEAR(x, 200, 1) << c.Name << (view == &reopened ? " (opened again)" : "");
            // The cursor goes to the start so that the ruler shows the first paragraph's stops,
            // which should still be at 200.
            view->Editor->setTextCursor(QTextCursor(view->Editor->document()));
            EXPECT_EQ(view->Ruler->TabStops().value(0).position, 200) << c.Name;
        }
        // Loading a page leaves nothing to undo.
        EXPECT_FALSE(reopened.Editor->document()->isUndoAvailable()) << c.Name;
    }
}

// Adding, moving and removing tab stops on the ruler, and dragging a table's column edge.
TEST(RichRulerTabs, TabStopsAreSetMovedAndRemovedAndColumnsDragged)
{
    TRulerOverEditor shown;
    TRichEdit *editor = shown.Editor;
    TRichRuler *ruler = shown.Ruler;
    TRichEditActions actions(*editor);
    editor->setPlainText(QStringLiteral("a\tb"));

    const double left = ruler->MarkerX(TRichRuler::mkMarginLeft);
    // The first stop is of the default kind, which the checks below show to be a left tab.
    ruler->AddTab(left + 100);
    ruler->SetTabKind(QTextOption::RightTab);
    // The new stop lies left of the first, and the stops are kept sorted by position: the right
    // tab at 50 comes first.
    ruler->AddTab(left + 50);
    QList<QTextOption::Tab> tabs = editor->textCursor().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].position, 50);
    EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
    EXPECT_EQ(tabs[1].position, 100);
    EXPECT_EQ(tabs[1].type, QTextOption::LeftTab);
    // Hit testing at a stop's x returns its index, here 1 for the stop at 100.
    EXPECT_EQ(ruler->TabAt(QPoint(int(left + 100), 20)), 1);
    // Moving the stop at 50 to 150 passes the stop at 100. After re-sorting it ends up at index 1,
    // which MoveTab returns.
    EXPECT_EQ(ruler->MoveTab(0, left + 150), 1); // past the other one
    tabs = editor->textCursor().blockFormat().tabPositions();
    EXPECT_EQ(tabs[0].position, 100);
    EXPECT_EQ(tabs[1].position, 150);
    // Index 0 is now the stop at 100, so only the one at 150 stays.
    ruler->RemoveTab(0);
    tabs = editor->textCursor().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs[0].position, 150);

    editor->clear();
    actions.InsertTableOfSize(1, 3);
    QApplication::processEvents();
    // Three columns have four edges: the outer left, two inner edges and the outer right.
    const QList<double> edges = ruler->ColumnEdges();
    ASSERT_EQ(edges.size(), 4);
    const double first = edges[1] - edges[0], second = edges[2] - edges[1];
    EXPECT_EQ(ruler->ColumnEdgeAt(QPoint(int(edges[1]), 20)), 1);
    // Dragging the first inner edge 30 pixels right makes the first column 30 wider and the second
    // 30 narrower. All widths are set as fixed lengths.
    ruler->MoveColumnEdge(1, edges[1] + 30);
    const QList<QTextLength> widths = editor->textCursor().currentTable()->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
    EXPECT_NEAR(widths[0].rawValue(), first + 30, 0.01);
    EXPECT_NEAR(widths[1].rawValue(), second - 30, 0.01);
}

// Inserting a page file brings its text and pictures. A text file is inserted as text, also when
// dropped. A file that cannot be read as a page changes nothing and reports an error.
TEST_F(RichMoreFixture, InsertFileTakesPagesPicturesAndText)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvinsert"));
    TRichDocument other;
    QTextCursor cursor(other.Document());
    cursor.insertText(QStringLiteral(u"Со второй страницы "));
    const QByteArray png = Png(Qt::blue);
    ASSERT_TRUE(other.InsertPicture(cursor, png));
    ASSERT_TRUE(other.SaveToFile(dir + QStringLiteral("/other.rvf")).Ok());
    ASSERT_TRUE(WriteFileAtomically(dir + QStringLiteral("/note.txt"), QStringLiteral(u"Простой текст").toUtf8()));
    // A ten-byte file that cannot be read as a page.
    ASSERT_TRUE(WriteFileAtomically(dir + QStringLiteral("/damaged.rvf"), QByteArray("SproutRV\0\1", 10)));

    Runner.FileAnswers.push_back({dir + QStringLiteral("/other.rvf")});
    Actions.InsertFile->trigger();
    EXPECT_TRUE(Edit.toPlainText().startsWith(QStringLiteral(u"Со второй страницы ")));
    QString name;
    // Finds the name of the last picture in the editor's document, which here is the one the
    // inserted page brought.
    for (QTextBlock b = Edit.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                name = it.fragment().charFormat().toImageFormat().name();
    // The picture's bytes were copied into this page under that name, not only referred to.
    EXPECT_EQ(Page.PictureBytes(name), png);

    ASSERT_TRUE(Actions.InsertFileAt(dir + QStringLiteral("/note.txt")));
    EXPECT_TRUE(Edit.toPlainText().endsWith(QStringLiteral(u"Простой текст")));
    // A dropped text file is inserted the same way.
    Edit.moveCursor(QTextCursor::End);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(dir + QStringLiteral("/note.txt"))});
    // InsertMimeData with a file URL inserts the file's contents at the cursor, here at the end.
    Edit.InsertMimeData(&dropped);
    EXPECT_TRUE(Edit.toPlainText().endsWith(QStringLiteral(u"Простой текстПростой текст")));
    const QString before = Edit.toPlainText();
    Runner.FileAnswers.push_back({dir + QStringLiteral("/damaged.rvf")});
    Actions.InsertFile->trigger();
    // The failed insert leaves the text as it was, and exactly one error message is expected.
    EXPECT_EQ(Edit.toPlainText(), before);
    ASSERT_EQ(Runner.Messages.size(), 1);
    EXPECT_EQ(Runner.Messages[0].Kind, TMsgKind::Error);
}

// Paste special lists the clipboard's formats, richest first, and pastes in the one chosen.
TEST_F(RichMoreFixture, PasteSpecialOffersTheClipboardFormats)
{
    // The clipboard takes ownership of the mime data once it is set, so it is not deleted here.
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>жирный</b>"));
    mime->setText(QStringLiteral(u"жирный"));
    QApplication::clipboard()->setMimeData(mime);
    // Each entry pairs a label with a MIME type. The HTML entry comes before the plain-text one.
    const auto formats = Actions.PasteFormats();
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0].second, QStringLiteral("text/html"));
    EXPECT_EQ(formats[1].second, QStringLiteral("text/plain"));
    // Row 1 is the plain-text format, so the pasted word carries no bold.
    Answer<TRichPasteSpecialDialog>([](TRichPasteSpecialDialog &d) { d.FormatList->setCurrentRow(1); });
    Actions.PasteSpecial->trigger();
    QTextCursor probe(Edit.document());
    probe.setPosition(2);
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral(u"жирный"));
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
    // PasteAs inserts a second copy at the cursor, right after the first six characters. Position
    // 8 reads the second character of that copy, which is bold.
    ASSERT_TRUE(Actions.PasteAs(QStringLiteral("text/html")));
    probe.setPosition(8);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
}

// The list style, paragraph, paragraph border and word wrap dialogs and actions.
TEST_F(RichMoreFixture, ParagraphListBorderAndWrapDialogs)
{
    Edit.setPlainText(QStringLiteral(u"первый\nвторой"));
    Answer<TRichListDialog>([](TRichListDialog &d) {
        d.StyleBox->setCurrentIndex(8); // I, II, III
        d.SuffixEdit->setText(QStringLiteral(")"));
    });
    Actions.ListStyle->trigger();
    ASSERT_NE(Edit.textCursor().currentList(), nullptr);
    EXPECT_EQ(Edit.textCursor().currentList()->format().style(), QTextListFormat::ListUpperRoman);
    EXPECT_EQ(Edit.textCursor().currentList()->format().numberSuffix(), QStringLiteral(")"));
    // Index 0 of the style box takes the paragraph out of its list.
    Answer<TRichListDialog>([](TRichListDialog &d) { d.StyleBox->setCurrentIndex(0); });
    Actions.ListStyle->trigger();
    EXPECT_EQ(Edit.textCursor().currentList(), nullptr);

    // With millimetres as the unit, 25.4 mm is one inch, which is 96 pixels.
    Actions.SetDisplayUnit(TRichUnit::Millimeters);
    Answer<TRichParagraphDialog>([](TRichParagraphDialog &d) {
        d.LeftSpin->setValue(25.4);
        // Spacing 150 is shown by the 150% line spacing action being checked.
        d.SpacingSpin->setValue(150);
    });
    Actions.Paragraph->trigger();
    EXPECT_NEAR(Edit.textCursor().blockFormat().leftMargin(), 96, 0.01);
    EXPECT_TRUE(Actions.LineSpacing150->isChecked());

    Answer<TRichBorderDialog>([](TRichBorderDialog &d) {
        d.StyleBox->setCurrentIndex(1);
        // The dialog works in its own unit, so 2 pixels are converted to it before being set.
        d.WidthSpin->setValue(RichPixelsToUnit(2, d.Unit));
    });
    Actions.ParagraphBorder->trigger();
    // The border puts the paragraph in a frame of its own, a child of the root frame.
    QTextFrame *frame = Edit.textCursor().currentFrame();
    ASSERT_NE(frame, Edit.document()->rootFrame());
    EXPECT_NEAR(frame->frameFormat().border(), 2, 0.01);
    EXPECT_EQ(frame->frameFormat().borderStyle(), QTextFrameFormat::BorderStyle_Solid);

    // Wrapping is on by default. Turning it off marks the paragraph's lines as non-breakable.
    EXPECT_TRUE(Actions.WordWrap->isChecked());
    Actions.WordWrap->trigger();
    EXPECT_TRUE(Edit.textCursor().blockFormat().nonBreakableLines());
    EXPECT_FALSE(Actions.WordWrap->isChecked());
}

// Picture size and vertical alignment, inserting a symbol, and the page background colour.
TEST_F(RichMoreFixture, PicturePropertiesAlignmentSymbolAndBackground)
{
    QTextCursor cursor(Edit.document());
    cursor.insertText(QStringLiteral("x"));
    ASSERT_TRUE(Page.InsertPicture(cursor, Png(Qt::green, 40, 20)));
    // The picture is the character just before the cursor, which is what enables the item
    // properties action.
    Edit.setTextCursor(cursor); // right after the picture
    EXPECT_TRUE(Actions.ItemProperties->isEnabled());
    Answer<TRichPictureDialog>([](TRichPictureDialog &d) {
        // The dialog opens with the picture's own width of 40 pixels.
        EXPECT_EQ(d.WidthSpin->value(), 40);
        d.WidthSpin->setValue(80);
        d.HeightSpin->setValue(40);
    });
    Actions.ItemProperties->trigger();
    QTextCursor probe(Edit.document());
    // Position 2 reads the character at index 1, which is the picture after "x".
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().toImageFormat().width(), 80);
    Actions.VAlignMiddle->trigger();
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_TRUE(Actions.VAlignMiddle->isChecked());

    Edit.moveCursor(QTextCursor::End);
    Answer<TRichSymbolDialog>([](TRichSymbolDialog &d) { // the snowman: fourth of the first row of its range
        d.RangeBox->setCurrentIndex(d.RangeBox->findText(QStringLiteral(u"Разные символы")));
        d.Table->setCurrentCell(0, 3);
        // Each symbol cell keeps its code point under Qt::UserRole, which the inserted character
        // is taken from.
        EXPECT_EQ(d.Table->currentItem()->data(Qt::UserRole).toUInt(), 0x2603u);
    });
    Actions.InsertSymbol->trigger();
    EXPECT_TRUE(Edit.toPlainText().endsWith(QChar(0x2603)));

    // The background colour goes to the root frame, so it covers the whole page.
    Answer<TRichBackgroundDialog>([](TRichBackgroundDialog &d) { d.ColorButton->SetColor(QColor(250, 240, 200)); });
    Actions.Background->trigger();
    EXPECT_EQ(Edit.document()->rootFrame()->frameFormat().background().color(), QColor(250, 240, 200));
}

// The six menus come in a fixed order, and each holds the commands checked below.
TEST_F(RichMoreFixture, MenusHoldEveryCommand)
{
    QWidget host;
    const QList<QMenu *> menus = Actions.Menus(&host);
    QStringList titles;
    for (QMenu *m : menus)
        titles.append(m->title());
    EXPECT_EQ(titles, (QStringList{QStringLiteral(u"Правка"), QStringLiteral(u"Шрифт"), QStringLiteral(u"Абзац"),
                                   QStringLiteral(u"Формат"), QStringLiteral(u"Вставить"), QStringLiteral(u"Таблица")}));
    auto has = [](QMenu *menu, QAction *action) { return menu->actions().contains(action); };
    EXPECT_TRUE(has(menus[0], Actions.PasteSpecial) && has(menus[0], Actions.Replace) && has(menus[0], Actions.ChangeCase));
    EXPECT_TRUE(has(menus[1], Actions.FontEx));
    EXPECT_TRUE(has(menus[2], Actions.Paragraph) && has(menus[2], Actions.ParagraphBorder) && has(menus[2], Actions.ListStyle));
    EXPECT_TRUE(has(menus[3], Actions.Background) && has(menus[3], Actions.FillColor) && has(menus[3], Actions.ItemProperties));
    EXPECT_TRUE(has(menus[4], Actions.InsertFile) && has(menus[4], Actions.InsertSymbol));
    QStringList tableSubs;
    // Only entries that open a submenu are collected. The table menu has exactly three.
    for (QAction *a : menus[5]->actions())
        if (a->menu())
            tableSubs.append(a->text());
    EXPECT_EQ(tableSubs, (QStringList{QStringLiteral(u"Выделить"), QStringLiteral(u"Выравнивание в ячейке"),
                                      QStringLiteral(u"Рамка ячейки")}));
    EXPECT_TRUE(has(menus[5], Actions.SplitTable) && has(menus[5], Actions.SortTable) && has(menus[5], Actions.TableProperties));
}

// Tab in a table goes from cell to cell in reading order with the cell's text selected, adding a row after the
// last cell; Shift+Tab goes back and stays in the first cell. The text of the cells is left as it was.
TEST_F(RichMoreFixture, TabGoesFromCellToCellAndAddsARowAfterTheLast)
{
    // Tab moves forward through the cells in reading order, Shift+Tab moves back, and Tab after
    // the last cell adds a row.
    QTextTable *table = Table({{"a", "b"}, {"c", "d"}});
    // Returns the row and column of the cell holding the editor's cursor.
    auto at = [this, table] {
        const QTextTableCell cell = table->cellAt(Edit.textCursor());
        return std::make_pair(cell.row(), cell.column());
    };
    // Each step gives a key, the cell expected after it and the text expected to be selected.
    // Backtab from (0,0) stays there, and Tab from (1,1) lands in the new, empty row 2.
    const struct
    {
        Qt::Key Key;
        std::pair<int, int> Cell;
        const char *Selected;
    } steps[] = {
        {Qt::Key_Tab, {0, 1}, "b"},     {Qt::Key_Tab, {1, 0}, "c"},     {Qt::Key_Backtab, {0, 1}, "b"},
        {Qt::Key_Backtab, {0, 0}, "a"}, {Qt::Key_Backtab, {0, 0}, "a"}, {Qt::Key_Tab, {0, 1}, "b"},
        {Qt::Key_Tab, {1, 0}, "c"},     {Qt::Key_Tab, {1, 1}, "d"},     {Qt::Key_Tab, {2, 0}, ""},
    };
    for (const auto &step : steps) {
        // Shift is sent with Backtab, as a real Shift+Tab would come.
        QTest::keyClick(&Edit, step.Key, step.Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(at(), step.Cell);
        EXPECT_EQ(Edit.textCursor().selectedText(), QString::fromLatin1(step.Selected));
    }
    // Moving selected the texts but changed none of them. The only addition is the third, empty
    // row.
    EXPECT_EQ(Cells(table), (QList<QStringList>{{"a", "b"}, {"c", "d"}, {"", ""}}));
    // Outside a table a tab is typed as ever.
    Edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&Edit, Qt::Key_Tab);
    EXPECT_TRUE(Edit.toPlainText().endsWith(QLatin1Char('\t')));
}

// "Рамка и фон абзаца" boxes the paragraphs chosen, as they were: no empty paragraph appears inside the
// box or after it, each keeps its own indent, and one undo takes the box away again. Only before a box at
// the start of the page, and after one at its end, does an empty paragraph stay: Qt puts a paragraph on
// either side of every frame.
TEST_F(RichMoreFixture, AParagraphBorderBoxesTheParagraphsAsTheyWere)
{
    // A paragraph border boxes exactly the chosen paragraphs, keeps each one's text and indent,
    // and is removed by one undo.
    struct TCase
    {
        const char *Name;
        int From, To;    // the paragraphs chosen (0 to 3)
        bool WholeLines; // chosen with Shift+Down from the start of the first, ending at the next paragraph
    };
    // Every case other than "the second and third" uses Ctrl+Shift+End or End, so "all four"
    // selects to the end of the page.
    const TCase cases[] = {
        {"the cursor in the second", 1, 1, false}, {"the cursor in the first", 0, 0, false},
        {"the cursor in the last", 3, 3, false},   {"the second and third", 1, 2, true},
        {"all four", 0, 3, false},
    };
    const QStringList lines = {QStringLiteral(u"томаты"), QStringLiteral(u"перец"), QStringLiteral(u"огурцы"),
                               QStringLiteral(u"лук")};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // ClearAll empties the page so that each case starts from the same four typed lines.
        Actions.ClearAll->trigger();
        Edit.setFocus();
        TypeStepLines(lines);
        const QString before = Edit.document()->toPlainText();
        QList<double> indents;
        for (QTextBlock b = Edit.document()->begin(); b.isValid(); b = b.next())
            indents.append(b.blockFormat().indent());
        QTest::keyClick(&Edit, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < c.From; ++i)
            QTest::keyClick(&Edit, Qt::Key_Down);
        // With WholeLines, From=1 and To=2 give two Shift+Down presses. The selection then runs
        // from the start of paragraph 1 to the start of paragraph 3, and only paragraphs 1 and 2
        // are to be boxed.
        if (c.WholeLines)
            for (int i = c.From; i <= c.To; ++i)
                QTest::keyClick(&Edit, Qt::Key_Down, Qt::ShiftModifier);
        else if (c.To > c.From)
            QTest::keyClick(&Edit, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(&Edit, Qt::Key_End);

        Answer<TRichBorderDialog>([](TRichBorderDialog &d) { d.StyleBox->setCurrentIndex(1); });
        Actions.ParagraphBorder->trigger();

        // Paragraph by paragraph: its text, whether it is in the box, its indent.
        QStringList texts, boxed;
        QList<double> kept;
        for (QTextBlock b = Edit.document()->begin(); b.isValid(); b = b.next()) {
            const bool inBox = QTextCursor(b).currentFrame() != Edit.document()->rootFrame();
            // Empty paragraphs outside the box are skipped only where the box touches the start or
            // end of the page. An empty paragraph anywhere else would make texts differ from
            // lines.
            if (b.text().isEmpty() && !inBox
                && ((b == Edit.document()->begin() && c.From == 0) || (b == Edit.document()->lastBlock() && c.To == 3)))
                continue; // Qt's paragraph before a box at the start of the page, or after one at its end
            texts.append(b.text());
            kept.append(b.blockFormat().indent());
            if (inBox)
                boxed.append(b.text());
        }
        EXPECT_EQ(texts, lines);
        EXPECT_EQ(boxed, lines.mid(c.From, c.To - c.From + 1));
        EXPECT_EQ(kept, indents);
        const QList<QTextFrame *> frames = Edit.document()->rootFrame()->childFrames();
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames.first()->frameFormat().borderStyle(), QTextFrameFormat::BorderStyle_Solid);

        // A single Ctrl+Z must remove the frame and restore the original text, so the border is
        // one undo step.
        QTest::keyClick(&Edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(Edit.document()->rootFrame()->childFrames().isEmpty());
        EXPECT_EQ(Edit.document()->toPlainText(), before);
    }
}

// Lengths and font sizes are typed as the window writes numbers, with the decimal comma, or with a dot:
// "1.5" cm is 1,5 cm (a plain spin box dropped the dot: 15 cm), "10,5" is a font size (refused without a
// word, with the box still showing it). What a field cannot take it refuses visibly: the font size box
// shows the text's size again.
TEST_F(RichMoreFixture, NumbersTypedWithACommaOrADotLandAsTyped)
{
    // The editor is shown so that the simulated key clicks reach real, focusable widgets.
    Edit.show();
    Edit.setPlainText(QStringLiteral(u"полив"));
    QTest::keyClick(&Edit, Qt::Key_A, Qt::ControlModifier);
    Actions.SetDisplayUnit(TRichUnit::Centimeters);
    // Pixels per centimetre at 96 per inch, about 37.8.
    const double cm = 96 / 2.54;
    struct TLength
    {
        const char *Typed;
        double Pixels;
    };
    // A dot and a comma both count as the decimal separator, so "1.5" gives 1.5 cm and "0,75"
    // gives 0.75 cm.
    for (const TLength &c : {TLength{"1.5", 1.5 * cm}, TLength{"0,75", 0.75 * cm}, TLength{"2", 2 * cm}}) {
        SCOPED_TRACE(c.Typed);
        Runner.DialogHandlers.push_back([&c](QDialog &dialog) {
            auto &form = dynamic_cast<TRichParagraphDialog &>(dialog);
            form.show();
            form.LeftSpin->setFocus();
            form.LeftSpin->selectAll();
            // The old value is selected and deleted first, so only the typed text stays in the
            // field.
            QTest::keyClick(form.LeftSpin, Qt::Key_Delete);
            QTest::keyClicks(form.LeftSpin, QString::fromLatin1(c.Typed));
            // Tab moves focus out of the spin box, which makes it take the typed text before the
            // dialog is accepted.
            QTest::keyClick(form.LeftSpin, Qt::Key_Tab);
            return int(QDialog::Accepted);
        });
        Actions.Paragraph->trigger();
        EXPECT_NEAR(Edit.textCursor().blockFormat().leftMargin(), c.Pixels, 0.01);
    }
    Runner.DialogHandlers.push_back([](QDialog &dialog) {
        auto &form = dynamic_cast<TRichBorderDialog &>(dialog);
        form.show();
        form.PaddingSpin->setFocus();
        form.PaddingSpin->selectAll();
        // The selected padding is replaced by what is typed. 0.3 cm is about 11.34 pixels.
        QTest::keyClicks(form.PaddingSpin, QStringLiteral("0.3"));
        QTest::keyClick(form.PaddingSpin, Qt::Key_Tab);
        return int(QDialog::Accepted);
    });
    Actions.ParagraphBorder->trigger();
    ASSERT_NE(Edit.textCursor().currentFrame(), Edit.document()->rootFrame());
    EXPECT_NEAR(Edit.textCursor().currentFrame()->frameFormat().padding(), 0.3 * cm, 0.01);

    // This box has no parent either, so sizes owns and deletes it.
    std::unique_ptr<QComboBox> sizes(Actions.FontSizeBox(nullptr));
    sizes->show();
    QTest::keyClick(&Edit, Qt::Key_A, Qt::ControlModifier);
    struct TSize
    {
        const char *Typed;
        double Points;  // the text's size after Enter
        const char16_t *Shown;
    };
    // Each case gives the typed text, the text's size after Enter and the box's text. "12.5" is
    // shown as "12,5", so the expected texts assume a decimal comma. "abc" and "0" are refused:
    // the size stays 14 from the case before and the box shows 14 again.
    for (const TSize &c : {TSize{"10,5", 10.5, u"10,5"}, TSize{"12.5", 12.5, u"12,5"}, TSize{"14", 14, u"14"},
                           TSize{"abc", 14, u"14"}, TSize{"0", 14, u"14"}}) {
        SCOPED_TRACE(c.Typed);
        sizes->lineEdit()->selectAll();
        QTest::keyClick(sizes->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(sizes->lineEdit(), QString::fromLatin1(c.Typed));
        QTest::keyClick(sizes->lineEdit(), Qt::Key_Return);
        // The sizes compared here can be held exactly as doubles, so an exact comparison is used.
        EXPECT_EQ(Edit.textCursor().charFormat().fontPointSize(), c.Points);
        EXPECT_EQ(sizes->currentText(), QString::fromUtf16(c.Shown));
    }
}
