/*
 * Tests two things: the comma-text encoding used to store multi-line template fields, and the
 * forum export window that manages saved templates in a file. Window tests install a scripted UI
 * runner for their whole lifetime, so input prompts are answered from a queue and messages are
 * recorded instead of shown. Each test gets a fresh scratch path as the window's
 * DefaultProjectsPath. FormShow reads the templates file. The add, save and delete buttons, and
 * Ctrl+S, write it. The tests then check what was written with LoadArrayFromFile and
 * SaveArrayToFile.
 */
#include "ui/forum/FormForumExport.h"
#include "ui/forum/ForumTemplates.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include "engine/encoding/DynArray.h"
#include "platform/seams/UiRunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

using namespace sprout;

// Each row is checked both ways: writing the list must give exactly the text, and reading the text
// must give the list back. An empty list is an empty text, while one empty line is written as ""
// so the two stay apart. Items holding a blank, a tab, a comma or a double quote are quoted, with
// inner quotes doubled. Apostrophes, semicolons, braces and Cyrillic stay bare.
TEST(CommaText, BothWaysAsATable)
{
    // Texts are kept as char16_t literals and turned into QString inside the loop, so every row is
    // plain data.
    const struct {
        QStringList lines;
        const char16_t *text;
    } cases[] = {
        {{}, u""},
        {{u""_qs}, u"\"\""},
        {{u""_qs, u""_qs}, u","},
        {{u"a"_qs, u""_qs}, u"a,"},
        {{u""_qs, u"a"_qs}, u",a"},
        {{u"a"_qs, u"b"_qs}, u"a,b"},
        {{u"a b"_qs}, u"\"a b\""},
        {{u" lead"_qs, u"trail "_qs}, u"\" lead\",\"trail \""},
        {{u"x,y"_qs}, u"\"x,y\""},
        {{u"say \"hi\""_qs}, u"\"say \"\"hi\"\"\""},
        {{u"\""_qs}, u"\"\"\"\""},
        {{u"tab\there"_qs}, u"\"tab\there\""},
        {{u"[b]день:[/b]"_qs, u"{block.day.reminds}"_qs}, u"[b]день:[/b],{block.day.reminds}"},
        {{u"Вода: {waterweightvalue} л."_qs}, u"\"Вода: {waterweightvalue} л.\""},
        {{u"a'b"_qs, u"c;d"_qs}, u"a'b,c;d"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // Streaming the text names the failing row, since the loop itself gives no row number.
        EXPECT_EQ(ListToCommaText(c.lines), text) << text.toStdString();
        EXPECT_EQ(CommaTextToList(text), c.lines) << text.toStdString();
    }
}

// Reading is looser than writing.
TEST(CommaText, ReadingSplitsAtBlanksAndSkipsThemBetweenItems)
{
    // An unquoted blank ends an item just as a comma does.
    EXPECT_EQ(CommaTextToList(u"a b"_qs), (QStringList{u"a"_qs, u"b"_qs}));
    // Blanks around a separator are dropped, not kept as part of either item.
    EXPECT_EQ(CommaTextToList(u"  a ,  b  "_qs), (QStringList{u"a"_qs, u"b"_qs}));
    // A closing quote ends the item even with no comma after it, so "b" starts a second item.
    EXPECT_EQ(CommaTextToList(u"\"a\"b"_qs), (QStringList{u"a"_qs, u"b"_qs}));
    // An unclosed quote runs to the end of the text instead of failing.
    EXPECT_EQ(CommaTextToList(u"\"open"_qs), (QStringList{u"open"_qs}));
    // A line holding a NUL is quoted and reads back whole; a bare NUL is passed over like a blank, so
    // reading never stands still.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(ListToCommaText({withNul}), u"\""_qs + withNul + u"\""_qs);
    EXPECT_EQ(CommaTextToList(ListToCommaText({withNul})), QStringList{withNul});
    // Unquoted, the NUL acts as a separator, giving two items.
    EXPECT_EQ(CommaTextToList(withNul), (QStringList{u"a"_qs, u"b"_qs}));
    // A lone NUL gives an empty list, not one empty item.
    EXPECT_EQ(CommaTextToList(QString(QChar(0))), QStringList());
}

TEST(ExportTemplates, BuiltInTemplatesAsGiven)
{
    const TGrowJournalExportTemplate full = DefaultExportTemplate();
    const QStringList day = CommaTextToList(full.DayFormat);
    // The full template's day format is nine lines: one header of day placeholders, then the block
    // placeholders wrapped in spoiler tags.
    ASSERT_EQ(day.size(), 9);
    EXPECT_EQ(day[0], u"[b]день:[/b] {day.no} [b]неделя:[/b] {day.week.no} [b]дата:[/b] {day.date} / [b]луна:[/b] "
                      u"{day.moon.illumination} освещености, фаза: {day.moon.phase}, знак: {day.moon.zodiac}"_qs);
    EXPECT_EQ(day.mid(1), (QStringList{u"[spoiler]"_qs, u"{block.day.reminds}"_qs, u"{block.day.electro}"_qs,
                                       u"{block.day.note}"_qs, u"{block.day.pictures}"_qs, u"{block.day.solutions}"_qs,
                                       u"{block.day.plants}"_qs, u"[/spoiler]"_qs}));
    EXPECT_EQ(full.DateFormat, u"ddd. dd.mm.yyyy"_qs);
    EXPECT_TRUE(CommaTextToList(full.PlantListFormat).front().contains(u"{palnt.weeks}"_qs));
    // This field holds the raw line, not comma text: as comma text it would be quoted, as the
    // table above shows for the same string.
    EXPECT_EQ(full.PlantSolWaterWeightFormat, u"Вода: {waterweightvalue} л."_qs);

    const TGrowJournalExportTemplate pictures = PicturesOnlyExportTemplate();
    EXPECT_EQ(CommaTextToList(pictures.DayFormat), QStringList{u"{block.day.pictures}"_qs});
    EXPECT_EQ(CommaTextToList(pictures.BlockPictures), (QStringList{u"[b]Картинки[/b]"_qs, u"{pictures}"_qs}));
    // The pictures-only template shares the picture format with the full one but has its own
    // preview format.
    EXPECT_EQ(pictures.PictureFormat, full.PictureFormat);
    EXPECT_EQ(pictures.PicturePreviewFormat, u"[url={picture.url}][img]{picture.preview.url}[/img][/url]"_qs);
    // Walks the fields through pointers to members, so one check covers every block the
    // pictures-only template leaves empty.
    for (QString TGrowJournalExportTemplate::*f :
         {&TGrowJournalExportTemplate::BlockReminds, &TGrowJournalExportTemplate::BlockElectro,
          &TGrowJournalExportTemplate::BlockNote, &TGrowJournalExportTemplate::BlockSolutions,
          &TGrowJournalExportTemplate::BlockPlants, &TGrowJournalExportTemplate::PlantListFormat,
          &TGrowJournalExportTemplate::PlantSolEctdsFormat})
        EXPECT_TRUE((pictures.*f).isEmpty());
}

namespace {

// Member order matters: the runner is built before the scope that installs it, and the window
// after both. The window is therefore destroyed first, while the scripted runner is still in
// place.
struct TemplatesWindow : ::testing::Test
{
    void SetUp() override
    {
        // The scratch folder is new for each test, so no templates file exists at the start, as
        // the first window test checks.
        projects = sprouttest::MakeScratchDir(u"forumtpl"_qs) + u"/Sprouthold"_qs;
        window.DefaultProjectsPath = projects;
    }
    // The path the tests read and write, made by appending the file name directly to the projects
    // path.
    QString File() const { return projects + u"templates.dat"_qs; }
    // Lists the drop-down's texts in order; the first two are always the built-in templates.
    QStringList Items(const TFormForumExport &w) const
    {
        QStringList out;
        for (int i = 0; i < w.cxComboBox1->count(); ++i)
            out << w.cxComboBox1->itemText(i);
        return out;
    }
    // Acts like a user pick: it sets the index, then calls the handler the window runs when the
    // list closes, which is what loads the chosen template into the editors.
    void Select(TFormForumExport &w, int index)
    {
        w.cxComboBox1->setCurrentIndex(index);
        w.cxComboBox1PropertiesCloseUp();
    }
    // Editors maps object names to widgets. qobject_cast yields null if the name is missing or the
    // widget is of another kind, which some tests guard against with ASSERT_TRUE.
    QPlainTextEdit *Memo(TFormForumExport &w, const char *name)
    {
        return qobject_cast<QPlainTextEdit *>(w.Editors.value(QString::fromLatin1(name)));
    }
    QLineEdit *Line(TFormForumExport &w, const char *name)
    {
        return qobject_cast<QLineEdit *>(w.Editors.value(QString::fromLatin1(name)));
    }

    TScriptedUiRunner runner;
    TScopedUiRunner scope{runner};
    QString projects;
    TFormForumExport window;
};

} // namespace

TEST_F(TemplatesWindow, WithoutAFileOnlyTheBuiltInTemplates)
{
    EXPECT_EQ(window.windowTitle(), u"Экспорт садового журнала для форума"_qs);
    // The constructor leaves the page control on page 2, before FormShow is called.
    EXPECT_EQ(window.cxPageControl1->currentIndex(), 2);
    window.FormShow();
    EXPECT_EQ(Items(window), (QStringList{DefaultTemplateCaption(), PicturesOnlyTemplateCaption()}));
    // With a built-in template selected, save (cxButton3) and delete (cxButton5) are off.
    EXPECT_FALSE(window.cxButton3->isEnabled());
    EXPECT_FALSE(window.cxButton5->isEnabled());
    EXPECT_EQ(window.Editors.size(), kTemplateFieldCount);
    // EditorText joins a multi-line editor's lines with CRLF, though the editor itself holds plain
    // newlines.
    EXPECT_EQ(window.EditorText(&TGrowJournalExportTemplate::BlockNote), u"[b]Заметка[/b]\r\n{Note}"_qs);
    // Only showing the window must not create the templates file.
    EXPECT_FALSE(QFileInfo::exists(File()));
}

TEST_F(TemplatesWindow, SavedTemplatesRoundTripDeleteAndPicturesOnly)
{
    window.FormShow();
    // Lines with spaces, commas and double quotes in a multi-line editor, and an edited single line.
    Memo(window, "cxMemo4")->setPlainText(u"[b]Заметка, \"моя\"[/b]\n\n  {Note}"_qs);
    Line(window, "cxTextEdit6")->setText(u"dd mmmm"_qs);
    // The queued answer is consumed by the name prompt that the add button (cxButton4) opens.
    runner.InputAnswers.push_back(u"A"_qs);
    window.cxButton4->click();
    EXPECT_EQ(runner.InputCaptions, QStringList{u"Сохранение нового шаблона"_qs});
    // The new template goes after the two built-ins.
    EXPECT_EQ(Items(window).value(2), u"A"_qs);
    EXPECT_EQ(window.cxComboBox1->currentIndex(), 0); // the selection stays
    // A nullopt answer stands for a cancelled prompt.
    runner.InputAnswers.push_back(std::nullopt);       // cancel: nothing added
    window.cxButton4->click();
    EXPECT_EQ(Items(window).size(), 3);
    Memo(window, "cxMemo4")->setPlainText(u"B"_qs);
    runner.InputAnswers.push_back(u"B"_qs);
    window.cxButton4->click();

    TGrowJournalExportTemplates stored;
    ASSERT_TRUE(LoadArrayFromFile(File(), stored));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].TemplateName, u"A"_qs);
    // Line one holds a comma, blanks and quotes, so it is quoted with its quotes doubled. The
    // empty line becomes nothing between two commas. Line three is quoted for its leading blanks.
    EXPECT_EQ(stored[0].BlockNote, u"\"[b]Заметка, \"\"моя\"\"[/b]\",,\"  {Note}\""_qs);
    EXPECT_EQ(stored[0].DateFormat, u"dd mmmm"_qs);
    // Fields not edited keep the built-in values, since adding takes every editor as it stands.
    EXPECT_EQ(stored[0].DayFormat, DefaultExportTemplate().DayFormat);

    // A window shown again (here: a new one on the same file) lists them and restores every editor.
    TFormForumExport again;
    again.DefaultProjectsPath = projects;
    again.FormShow();
    EXPECT_EQ(Items(again).mid(2), (QStringList{u"A"_qs, u"B"_qs}));
    // Choosing a saved template turns save and delete on.
    Select(again, 2);
    EXPECT_TRUE(again.cxButton3->isEnabled());
    EXPECT_TRUE(again.cxButton5->isEnabled());
    EXPECT_EQ(Memo(again, "cxMemo4")->toPlainText(), u"[b]Заметка, \"моя\"[/b]\n\n  {Note}"_qs);
    // The editor shows newlines while EditorText gives CRLF; both come from the same stored text.
    EXPECT_EQ(again.EditorText(&TGrowJournalExportTemplate::BlockNote), u"[b]Заметка, \"моя\"[/b]\r\n\r\n  {Note}"_qs);
    EXPECT_EQ(Line(again, "cxTextEdit6")->text(), u"dd mmmm"_qs);

    // "Сохранить" writes the editors into the selected template under its own name.
    Line(again, "cxTextEdit5")->setText(u"* {remind.text}"_qs);
    // Saving keeps the template's name and position and writes only the editors' new content.
    again.cxButton3->click();
    ASSERT_TRUE(LoadArrayFromFile(File(), stored));
    EXPECT_EQ(stored[0].TemplateName, u"A"_qs);
    EXPECT_EQ(stored[0].RemindListFormat, u"* {remind.text}"_qs);

    // Deleting item 2 leaves B as item 2, asks nothing, and shows the full template again.
    const int messages = runner.Messages.size();
    again.cxButton5->click();
    EXPECT_EQ(runner.Messages.size(), messages);
    EXPECT_EQ(Items(again), (QStringList{DefaultTemplateCaption(), PicturesOnlyTemplateCaption(), u"B"_qs}));
    EXPECT_EQ(again.cxComboBox1->currentIndex(), 0);
    // After deleting, the selection goes back to item 0 and the editors reload the full built-in
    // template.
    EXPECT_EQ(again.EditorText(&TGrowJournalExportTemplate::BlockNote), u"[b]Заметка[/b]\r\n{Note}"_qs);
    ASSERT_TRUE(LoadArrayFromFile(File(), stored));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].TemplateName, u"B"_qs);

    // The built-in items are never saved over or deleted.
    Select(again, 1);
    // The buttons are off here, so click() would do nothing; calling the handlers directly checks
    // that they refuse on their own.
    again.cxButton3Click();
    again.cxButton5Click();
    EXPECT_EQ(Items(again).size(), 3);
    // The pictures-only template empties the block editors.
    for (const char *name : {"cxMemo2", "cxMemo3", "cxMemo4", "cxMemo6", "cxMemo7", "cxRichEdit3"})
        EXPECT_TRUE(Memo(again, name)->toPlainText().isEmpty()) << name;
    // cxRichEdit1 is the day-format editor, holding the pictures-only template's single line.
    EXPECT_EQ(Memo(again, "cxRichEdit1")->toPlainText(), u"{block.day.pictures}"_qs);
}

TEST_F(TemplatesWindow, ADamagedFileIsPutAsideAndReported)
{
    QDir().mkpath(QFileInfo(File()).absolutePath());
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes bytes that LoadArrayFromFile must reject as damaged content, as opposed to an
    // unreadable file.
    f.write("\x54\x0e\x05garbage");
    f.close();
    window.FormShow();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_TRUE(runner.Messages[0].Text.contains(u"повреждён"_qs));
    EXPECT_EQ(Items(window).size(), 2);
    // The damaged file is moved away, not deleted, and its bytes are kept unchanged under
    // ".damaged".
    EXPECT_FALSE(QFileInfo::exists(File()));
    QFile aside(File() + u".damaged"_qs);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("\x54\x0e\x05garbage"));
    aside.close();

    // Damaged again later: the copy set aside the first time stays.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x54\x0e\x05other");
    f.close();
    window.FormShow();
    ASSERT_EQ(runner.Messages.size(), 2);
    // ".damaged" is already taken, so the second copy gets ".damaged.1" and the message names that
    // path.
    EXPECT_TRUE(runner.Messages[1].Text.contains(File() + u".damaged.1"_qs)) << runner.Messages[1].Text.toStdString();
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("\x54\x0e\x05garbage"));
    QFile second(File() + u".damaged.1"_qs);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), QByteArray("\x54\x0e\x05other"));
}

// A templates file that cannot be read is not damaged: the message gives the reason, not "повреждён". A folder
// of that name stays where it is.
TEST_F(TemplatesWindow, ATemplatesFileThatCannotBeReadIsReportedWithTheReason)
{
    const QString prefix = u"Не удалось прочитать файл шаблонов "_qs + File() + u": "_qs;
    // A directory at the file's path makes reading fail for a reason other than bad content.
    ASSERT_TRUE(QDir().mkpath(File()));
    window.FormShow();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(runner.Messages[0].Text.startsWith(prefix)) << runner.Messages[0].Text.toStdString();
    // Something must follow the prefix: the reason for the failure.
    EXPECT_GT(runner.Messages[0].Text.size(), prefix.size());
    EXPECT_FALSE(runner.Messages[0].Text.contains(u"повреждён"_qs));
    EXPECT_TRUE(QFileInfo(File()).isDir());
    // Nothing is renamed aside when the failure is in reading, not in content.
    EXPECT_FALSE(QFileInfo::exists(File() + u".damaged"_qs));
    EXPECT_EQ(Items(window).size(), 2);
}

// A file without the right to read it is reported with the reason and put aside as it is, out of the way of the
// next save.
TEST_F(TemplatesWindow, ATemplatesFileWithoutTheRightToReadItIsReportedAndPutAside)
{
    const QString prefix = u"Не удалось прочитать файл шаблонов "_qs + File() + u": "_qs;
    TGrowJournalExportTemplate t = DefaultExportTemplate();
    t.TemplateName = u"A"_qs;
    ASSERT_TRUE(SaveArrayToFile(File(), TGrowJournalExportTemplates{t}));
    QFile file(File());
    // Leaves the owner only the right to write, taking away the right to read.
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    if (file.open(QIODevice::ReadOnly)) {
        file.close();
        // A superuser reads any file, so there the case cannot be made.
        GTEST_SKIP() << "files without read rights are read here";
    }
    window.FormShow();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_TRUE(runner.Messages[0].Text.startsWith(prefix)) << runner.Messages[0].Text.toStdString();
    // The message ends with the path the file was moved to.
    EXPECT_TRUE(runner.Messages[0].Text.endsWith(File() + u".unreadable"_qs)) << runner.Messages[0].Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(File()));
    QFile aside(File() + u".unreadable"_qs);
    // Read right is restored only to show the moved file is intact.
    ASSERT_TRUE(aside.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    TGrowJournalExportTemplates stored;
    ASSERT_TRUE(LoadArrayFromFile(aside.fileName(), stored));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].TemplateName, u"A"_qs);
}

// A single-line format longer than a line edit's usual limit of 32767 characters is shown, exported and saved
// again whole.
// Ctrl+S in an editor of the format page is "Сохранить" of the chosen template; with a built-in template
// chosen, where "Сохранить" is off, it writes nothing.
TEST_F(TemplatesWindow, CtrlSSavesTheChosenTemplate)
{
    TGrowJournalExportTemplate t = DefaultExportTemplate();
    t.TemplateName = u"A"_qs;
    ASSERT_TRUE(SaveArrayToFile(File(), TGrowJournalExportTemplates{t}));
    // The window must be shown and active so key events reach the focused editor and Ctrl+S fires
    // as a shortcut.
    window.show();
    QApplication::setActiveWindow(&window);
    // Page 0 holds the format editors.
    window.cxPageControl1->setCurrentIndex(0);
    window.FormShow();
    Select(window, 2);
    QLineEdit *format = Line(window, "cxTextEdit4");
    ASSERT_TRUE(format);
    format->setFocus();
    QCoreApplication::processEvents();
    // Selecting all first makes the typed keys replace the old text.
    format->selectAll();
    QTest::keyClicks(format, u"[*] {device.name}"_qs);
    QTest::keyClick(format, Qt::Key_S, Qt::ControlModifier);
    TGrowJournalExportTemplates stored;
    ASSERT_TRUE(LoadArrayFromFile(File(), stored));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].DeviceListFormat, u"[*] {device.name}"_qs);

    Select(window, 0);
    // The precondition for the second half: a built-in template is chosen and save is off.
    ASSERT_FALSE(window.cxButton3->isEnabled());
    // Snapshot of the file's bytes; an unreadable file gives an empty array and the later read
    // would fail the assert.
    const QByteArray before = [&] {
        QFile f(File());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    format->setFocus();
    QTest::keyClicks(format, u"x"_qs);
    QTest::keyClick(format, Qt::Key_S, Qt::ControlModifier);
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(TemplatesWindow, ALongSingleLineFormatIsKeptWhole)
{
    // 40000 'x' plus a 24-character tag makes 40024 characters, more than the usual line edit
    // limit of 32767.
    const QString longFormat = QString(40000, QLatin1Char('x')) + u"[img]{picture.url}[/img]"_qs;
    TGrowJournalExportTemplate t = DefaultExportTemplate();
    t.TemplateName = u"A"_qs;
    t.PictureFormat = longFormat;
    ASSERT_TRUE(SaveArrayToFile(File(), TGrowJournalExportTemplates{t}));
    window.FormShow();
    Select(window, 2);
    // Sizes first: a failure then says how much was cut instead of listing forty thousand characters.
    const QString shown = window.EditorText(&TGrowJournalExportTemplate::PictureFormat);
    EXPECT_EQ(shown.size(), longFormat.size());
    // Compared with == inside EXPECT_TRUE so a failure does not print both long strings.
    EXPECT_TRUE(shown == longFormat);
    window.cxButton3->click();
    TGrowJournalExportTemplates stored;
    ASSERT_TRUE(LoadArrayFromFile(File(), stored));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].PictureFormat.size(), longFormat.size());
    EXPECT_TRUE(stored[0].PictureFormat == longFormat);

    // Typed (or pasted) into the editor as well.
    Line(window, "cxTextEdit4")->setText(longFormat);
    const QString typed = window.EditorText(&TGrowJournalExportTemplate::DeviceListFormat);
    EXPECT_EQ(typed.size(), longFormat.size());
    EXPECT_TRUE(typed == longFormat);
}

TEST_F(TemplatesWindow, NonBreakingSpacesStayInTheTemplateAndInTheCopiedText)
{
    // Forums fold runs of blanks, so a template indents with non-breaking spaces; they must survive being
    // shown, read by the export and saved again.
    const QString nbsp(QChar(0x00A0));
    TGrowJournalExportTemplate t = DefaultExportTemplate();
    t.TemplateName = u"A"_qs;
    t.BlockNote = ListToCommaText({u"[b]Заметка[/b]"_qs, nbsp + nbsp + u"{Note}"_qs});
    QDir().mkpath(QFileInfo(File()).absolutePath());
    ASSERT_TRUE(SaveArrayToFile(File(), TGrowJournalExportTemplates{t}));
    window.FormShow();
    Select(window, 2);
    // The non-breaking spaces reach the editor and come back from EditorText unchanged.
    EXPECT_EQ(window.EditorText(&TGrowJournalExportTemplate::BlockNote), u"[b]Заметка[/b]\r\n"_qs + nbsp + nbsp + u"{Note}"_qs);
    window.cxButton3->click();
    TGrowJournalExportTemplates stored;
    ASSERT_TRUE(LoadArrayFromFile(File(), stored));
    ASSERT_EQ(stored.size(), 1);
    // Saved again, the comma text matches the original exactly.
    EXPECT_EQ(stored[0].BlockNote, t.BlockNote);

    // "Копировать" puts the result as it was made on the clipboard; an empty result leaves it alone.
    QApplication::clipboard()->setText(u"before"_qs);
    // Nothing has been exported yet, so copying leaves the clipboard as it was.
    window.cxButton8->click();
    EXPECT_EQ(QApplication::clipboard()->text(), u"before"_qs);
    window.AddResult(u"a"_qs + nbsp + u"b\r\nc\r\n"_qs);
    window.AddResult(u"d\r\n"_qs);
    window.cxButton8->click();
    // CRLF becomes LF. The two results are joined with an empty line: "…c\n" and "d\n" give
    // "…c\n\nd\n".
    EXPECT_EQ(QApplication::clipboard()->text(), u"a"_qs + nbsp + u"b\nc\n\nd\n"_qs);
}

TEST_F(TemplatesWindow, ATemplatesFileThatCannotBeWrittenIsReportedByName)
{
    // The projects folder's place is taken by a plain file: templates.dat cannot be made beside it.
    const QString blocked = QFileInfo(projects).absolutePath() + u"/blocked"_qs;
    {
        QFile f(blocked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    window.DefaultProjectsPath = blocked + u"/Sprouthold"_qs;
    window.FormShow();
    runner.InputAnswers.push_back(u"A"_qs);
    window.cxButton4->click();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    // The message names the file from the window's own TemplatesFile, then gives the reason after
    // the colon.
    EXPECT_TRUE(runner.Messages[0].Text.startsWith(u"Не удалось сохранить шаблоны в файл "_qs + window.TemplatesFile() + u": "_qs))
        << runner.Messages[0].Text.toStdString();
    EXPECT_GT(runner.Messages[0].Text.size(), (u"Не удалось сохранить шаблоны в файл "_qs + window.TemplatesFile() + u": "_qs).size());
    // The added template stays in the list even though the write failed.
    EXPECT_EQ(Items(window).value(2), u"A"_qs); // kept in the list for another try
}

// Closing the window (Escape, its close box) throws away no template edit that was not saved yet: shown
// again, it still has the edited editors with the template they were made on. With nothing unsaved it shows
// the full built-in template, as always.
TEST_F(TemplatesWindow, EditsNotYetSavedOutliveClosingTheWindow)
{
    TGrowJournalExportTemplate t = DefaultExportTemplate();
    t.TemplateName = u"A"_qs;
    ASSERT_TRUE(SaveArrayToFile(File(), TGrowJournalExportTemplates{t}));
    // Events are processed so the show, activation and focus handling run before the next step.
    auto showAgain = [&] {
        window.show();
        QApplication::setActiveWindow(&window);
        window.cxPageControl1->setCurrentIndex(0);
        QCoreApplication::processEvents();
    };
    showAgain();
    QLineEdit *date = Line(window, "cxTextEdit6");
    QPlainTextEdit *note = Memo(window, "cxMemo4");
    ASSERT_TRUE(date && note);

    struct TCase
    {
        const char *What;
        int Template;
        QString Date, Note;
    };
    const TCase cases[] = {
        {"a saved template", 2, u"dd.mm"_qs, u"[b]Заметка[/b]\n{Note}!"_qs},
        {"the built-in template", 0, u"mm/dd"_qs, u"[b]Заметка[/b]\n{Note}!"_qs},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        Select(window, c.Template);
        date->setFocus();
        date->selectAll();
        // Selecting all, then typing, replaces the date format.
        QTest::keyClicks(date, QString(c.Date));
        note->setFocus();
        note->moveCursor(QTextCursor::End);
        QTest::keyClicks(note, u"!"_qs);
        // Escape in the note editor closes the window.
        QTest::keyClick(note, Qt::Key_Escape);
        ASSERT_FALSE(window.isVisible());
        showAgain();
        // Shown again, both the chosen template and the unsaved edits are back.
        EXPECT_EQ(window.cxComboBox1->currentIndex(), c.Template);
        EXPECT_EQ(date->text().toStdString(), c.Date.toStdString());
        EXPECT_EQ(note->toPlainText().toStdString(), c.Note.toStdString());
        // Saved, the edits are the template's: the next show starts from the full template again.
        if (c.Template >= 2) {
            // With a saved template, Ctrl+S writes the edits into it.
            QTest::keyClick(date, Qt::Key_S, Qt::ControlModifier);
            TGrowJournalExportTemplates stored;
            ASSERT_TRUE(LoadArrayFromFile(File(), stored));
            EXPECT_EQ(stored.value(0).DateFormat.toStdString(), c.Date.toStdString());
        } else {
            // A built-in template cannot be saved over, so its edits are stored as a new template
            // "B".
            runner.InputAnswers.push_back(u"B"_qs);
            window.cxButton4->click();
        }
        window.close();
        showAgain();
        // Once saved, nothing is pending, so the next show starts from item 0 with the full
        // template.
        EXPECT_EQ(window.cxComboBox1->currentIndex(), 0);
        EXPECT_EQ(date->text().toStdString(), DefaultExportTemplate().DateFormat.toStdString());
    }
    TGrowJournalExportTemplates stored;
    ASSERT_TRUE(LoadArrayFromFile(File(), stored));
    ASSERT_EQ(stored.size(), 2);
    // Item 0 is "A" with "dd.mm"; the second entry is "B", added from the built-in case.
    EXPECT_EQ(stored[1].DateFormat.toStdString(), "mm/dd");
}

// At the window's smallest size the template list still shows the names of the built-in templates whole.
TEST_F(TemplatesWindow, TheSmallestWindowShowsTheBuiltInNamesWhole)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.FormShow();
    // Resizing to 1×1 clamps the window to its minimum, which the assert takes as the larger of
    // minimumSizeHint and minimumSize.
    window.resize(1, 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.size(), window.minimumSizeHint().expandedTo(window.minimumSize()));
    QTabBar *tabs = window.cxPageControl1->tabBar();
    // The tab is clicked with the mouse so the page change comes through the tab bar, as a user's
    // would.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(window.cxPageControl1->currentIndex(), 0);
    QComboBox *list = window.cxComboBox1;
    for (int item : {0, 1}) {
        list->setFocus();
        // Home, and Down for item 1, select through the keyboard so the combo updates as it would
        // for a user.
        QTest::keyClick(list, Qt::Key_Home);
        if (item == 1)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), item);
        // Builds the style option the way the combo paints itself, to get the rectangle its text
        // is drawn in.
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.editable = list->isEditable();
        opt.currentText = list->currentText();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
        // A field at least as wide as the text means the name is shown without being cut.
        EXPECT_GE(field.width(), list->fontMetrics().horizontalAdvance(list->currentText()))
            << list->currentText().toStdString();
    }
}
