// Whatever the notebook editor holds, its page file stores: random runs of the editor's own commands,
// each followed by a save and a reload.
#include "platform/richtext/RichDecimalTabs.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/seams/UiRunner.h"

#include "PictureBytes.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"
#include "TypeText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFontComboBox>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <functional>
#include <memory>
#include <random>

using namespace sprout;

namespace {

// Small one-colour pictures, 14 by 9 pixels, in a chosen encoding; each picture source in Step
// uses its own colour and format.
QByteArray PictureBytes(QColor color, const char *format)
{
    return sprouttest::FilledPictureBytes(color, QSize(14, 9), format);
}

// Walks every block in document order, table cells included, and adds up the characters whose
// format is an image; one fragment can hold several adjacent pictures with the same format, so its
// length is added rather than 1.
int PictureCount(const QTextDocument &doc)
{
    int count = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                count += int(it.fragment().length());
    return count;
}

QString Properties(const QTextFormat &format)
{
    // The format's property map, printed through QDebug without spaces, so two formats print alike
    // exactly when their properties match.
    QString out;
    QDebug(&out).nospace() << format.properties();
    return out;
}

// The document as lines of text: every paragraph, fragment, table and frame with its format, to show
// where two documents differ.
void Describe(QTextFrame::iterator it, int depth, QStringList &out)
{
    // Two spaces per level of nesting, so a table's cells stand under the table's own line.
    const QString indent(depth * 2, QLatin1Char(' '));
    for (; !it.atEnd(); ++it) {
        // A table is a frame too: its format is printed and its contents follow one level deeper,
        // and no block line is written for it.
        if (QTextFrame *frame = it.currentFrame()) {
            out << indent + QStringLiteral("frame ") + Properties(frame->frameFormat());
            Describe(frame->begin(), depth + 1, out);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        // One line per paragraph, holding its block format, its own char format and a marker when
        // it belongs to a list, followed by one line per fragment with the fragment's quoted text.
        out << indent + QStringLiteral("block ") + Properties(block.blockFormat()) + QStringLiteral(" char ")
                + Properties(block.charFormat()) + (block.textList() ? QStringLiteral(" list") : QString());
        for (auto f = block.begin(); !f.atEnd(); ++f)
            out << indent + QStringLiteral("  '") + f.fragment().text() + QStringLiteral("' ")
                    + Properties(f.fragment().charFormat());
    }
}

// Used only in the message of a failed comparison, to show both documents side by side.
std::string Described(const QTextDocument &doc)
{
    QStringList out;
    Describe(doc.rootFrame()->begin(), 0, out);
    return out.join(QLatin1Char('\n')).toStdString();
}

// One random editing run: a page, its editor and its commands, a generator that makes every
// choice, and the names of the steps taken so far; Page, Edit and Actions are built in that order
// because each is made from the one before.
struct TSequence
{
    TRichDocument Page;
    TRichEdit Edit{Page};
    TRichEditActions Actions{Edit};
    std::mt19937 Random;
    QStringList Log;

    // The size and font boxes are made without a parent and owned here; declared after Actions,
    // they are destroyed before it.
    std::unique_ptr<QComboBox> Sizes{Actions.FontSizeBox(nullptr)};
    std::unique_ptr<QFontComboBox> Families{Actions.FontNameBox(nullptr)};

    // Every choice goes through Random, so the same seed replays the same steps.
    explicit TSequence(unsigned seed) : Random(seed) { Edit.resize(600, 400); }

    // A number from 0 to count - 1, so count must be at least 1; Pick(3) gives 0, 1 or 2, which
    // makes Pick(3) == 0 a one-in-three chance.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(Random); }

    // The cursor somewhere in the document, now and then with a selection.
    void Place()
    {
        // characterCount includes the final paragraph separator, so end is the last cursor
        // position; in an empty document it is 1, end is 0 and only position 0 can be picked.
        const int end = Page.Document()->characterCount() - 1;
        QTextCursor cursor(Page.Document());
        cursor.setPosition(Pick(end + 1));
        // One time in three the anchor stays where it is and the second position extends a
        // selection, either forwards or backwards.
        if (Pick(3) == 0)
            cursor.setPosition(Pick(end + 1), QTextCursor::KeepAnchor);
        Edit.setTextCursor(cursor);
    }

    // Pastes without the system clipboard: fill builds the data, which goes straight to the
    // editor's InsertMimeData.
    void Paste(const std::function<void(QMimeData &)> &fill)
    {
        QMimeData data;
        fill(data);
        Edit.InsertMimeData(&data);
    }

    void Trigger(QAction *action)
    {
        // States are refreshed first, so isEnabled reflects the current cursor; a disabled command
        // is skipped and the step changes nothing.
        Actions.UpdateStates();
        if (action->isEnabled())
            action->trigger();
    }

    void Step()
    {
        struct TOperation
        {
            const char *Name;
            std::function<void()> Run;
        };
        // Each entry is equally likely; the lambdas capture this sequence by reference.
        const QList<TOperation> operations = {
            {"move", [&] { Place(); }},
            {"type", [&] { sprouttest::TypeText(&Edit, QStringLiteral(u"Томат 12,5")); }},
            {"enter", [&] { QTest::keyClick(&Edit, Qt::Key_Return); }},
            {"line break", [&] { QTest::keyClick(&Edit, Qt::Key_Return, Qt::ShiftModifier); }},
            {"tab", [&] { QTest::keyClick(&Edit, Qt::Key_Tab); }},
            {"backspace", [&] { QTest::keyClick(&Edit, Qt::Key_Backspace); }},
            {"delete", [&] { QTest::keyClick(&Edit, Qt::Key_Delete); }},
            {"undo", [&] { QTest::keyClick(&Edit, Qt::Key_Z, Qt::ControlModifier); }},
            {"redo", [&] { Trigger(Actions.Redo); }},
            {"paste plain", [&] {
                 // Plain text with CR LF, a tab and U+2029, the Unicode paragraph separator.
                 Paste([](QMimeData &d) { d.setText(QStringLiteral(u"подпись\r\nиз блокнота\tи\u2029дальше")); });
             }},
            {"paste html", [&] {
                 Paste([](QMimeData &d) {
                     // Formatting, a list, a table with a rowspan, a pre block with a line break
                     // inside a cell, and an image whose source does not exist.
                     d.setHtml(QStringLiteral(u"<p><b>Жирный</b> <i style=\"font-size:14pt\">курсив</i></p>"
                                              u"<ul><li>раз</li><li>два</li></ul>"
                                              u"<table border=1><tr><td>a</td><td rowspan=2>b</td></tr>"
                                              u"<tr><td><pre>x\ny</pre></td></tr></table>"
                                              u"<p>после <img src=\"missing.png\" width=20> конец</p>"));
                     // Plain text alongside the HTML, as in clipboard data that carries both.
                     d.setText(QStringLiteral("plain"));
                 });
             }},
            {"paste picture", [&] {
                 // Encoded PNG bytes under their MIME type, as opposed to the decoded image in the
                 // next step.
                 Paste([](QMimeData &d) { d.setData(QStringLiteral("image/png"), PictureBytes(Qt::green, "PNG")); });
             }},
            {"paste image", [&] {
                 Paste([](QMimeData &d) {
                     // A decoded QImage together with text, so the data carries both an image and
                     // plain text.
                     d.setImageData(QImage::fromData(PictureBytes(Qt::red, "PNG")));
                     d.setText(QStringLiteral(u"снимок"));
                 });
             }},
            {"picture", [&] {
                 QTextCursor cursor = Edit.textCursor();
                 Page.InsertPicture(cursor, PictureBytes(Qt::blue, "JPEG"));
                 // The cursor is handed back to the editor after InsertPicture has used it.
                 Edit.setTextCursor(cursor);
             }},
            {"table", [&] { Actions.InsertTableOfSize(1 + Pick(3), 1 + Pick(3)); }},
            {"row below", [&] { Trigger(Actions.InsertRowsBelow); }},
            {"column right", [&] { Trigger(Actions.InsertColumnsRight); }},
            {"delete rows", [&] { Trigger(Actions.DeleteRows); }},
            {"merge cells", [&] { Trigger(Actions.MergeCells); }},
            {"split cells", [&] { Trigger(Actions.SplitCells); }},
            {"table to text", [&] { Trigger(Actions.TableToText); }},
            {"bullets", [&] { Trigger(Actions.Bullets); }},
            {"numbering", [&] { Trigger(Actions.Numbering); }},
            {"indent", [&] { Trigger(Actions.IncreaseIndent); }},
            {"bold", [&] { Trigger(Actions.Bold); }},
            {"superscript", [&] { Trigger(Actions.Superscript); }},
            {"centre", [&] { Trigger(Actions.AlignCenter); }},
            {"line spacing", [&] { Trigger(Actions.LineSpacing150); }},
            {"page break", [&] { Trigger(Actions.InsertPageBreak); }},
            {"change case", [&] { Trigger(Actions.ChangeCase); }},
            {"symbol", [&] { Actions.InsertSymbolText(U'°', QFont(QStringLiteral("Arial"))); }},
            {"select all", [&] { Trigger(Actions.SelectAll); }},
            {"font size", [&] { emit Sizes->textActivated(QStringLiteral("18")); }},
            {"font", [&] {
                 // One of two families at random, with Pick(2) choosing between them.
                 Families->setCurrentFont(QFont(QString::fromLatin1(Pick(2) ? "DejaVu Sans Mono" : "DejaVu Serif")));
                 emit Families->activated(Families->currentIndex()); // chosen from the list
             }},
            {"decimal stop", [&] {
                 // A left stop at 60 and a decimal stop at 150 that aligns on the comma, as in the
                 // typed "12,5"; the change merges into the paragraphs under the cursor or its
                 // selection.
                 Edit.textCursor().mergeBlockFormat(
                     RichTabStopsChange({QTextOption::Tab(60, QTextOption::LeftTab),
                                         QTextOption::Tab(150, QTextOption::DelimiterTab, QLatin1Char(','))}));
             }},
        };
        // The name is logged before the step runs, so a step that fails is already in the failure
        // message.
        const TOperation &op = operations.at(Pick(int(operations.size())));
        Log << QString::fromLatin1(op.Name);
        op.Run();
        QCoreApplication::processEvents(); // the editor's own work after a change
    }
};

} // namespace

// Each sequence is drawn from its seed, so a failure names the seed and the steps that led to it.
TEST(RichEditSequences, EverythingTheEditorMakesIsSavedAndReadBackAsItWas)
{
    // One scratch file with a Cyrillic name, overwritten by every save.
    const QString file = sprouttest::MakeScratchDir(QStringLiteral("rvfsequences")) + QStringLiteral("/Лист.rvf");
    TScriptedUiRunner runner;
    // The scripted runner is installed for the whole test, across all seeds.
    TScopedUiRunner scoped(runner);
    constexpr unsigned kSeeds = 40;
    // 40 seeds of 30 steps each give 1200 rounds of saving and reading back.
    constexpr int kSteps = 30;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        // A fresh page for each seed, so the seed alone reproduces a run.
        TSequence s(seed);
        for (int step = 0; step < kSteps; ++step) {
            s.Step();
            // gtest evaluates a streamed failure message only when the assertion fails, so the log
            // is joined only then.
            const auto where = [&] {
                return "seed " + std::to_string(seed) + " after " + s.Log.join(QStringLiteral(", ")).toStdString();
            };
            // Checked after every step, not just at the end, so the first step that breaks the
            // round trip stops the test.
            const TRichPageResult saved = s.Page.SaveToFile(file);
            ASSERT_TRUE(saved.Ok()) << where() << ": " << saved.Detail.toStdString();
            TRichDocument back;
            const TRichPageResult read = back.LoadFromFile(file);
            ASSERT_TRUE(read.Ok()) << where() << ": " << read.Detail.toStdString();
            // Text, pictures and the structure as the editor showed them.
            ASSERT_EQ(back.Document()->toPlainText(), s.Page.Document()->toPlainText()) << where();
            // Picture characters are compared separately, because toPlainText shows each picture
            // only as an object replacement character.
            ASSERT_EQ(PictureCount(*back.Document()), PictureCount(*s.Page.Document())) << where();
            ASSERT_EQ(back.Document()->blockCount(), s.Page.Document()->blockCount()) << where();
            // And the page read back is stored as the same page again.
            ASSERT_TRUE(EncodeRichPage(back) == EncodeRichPage(s.Page))
                << where() << "\nsaved:\n" << Described(*s.Page.Document()) << "\nread back:\n" << Described(*back.Document());
        }
    }
}
