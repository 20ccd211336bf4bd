/*
 * Tests the engine's notebook, whose pages are .rvf files in the project's notebook folder, listed
 * in a page grid with a running number in column 0 and the file name in column 1. Each test drives
 * the engine through NoteBookAddNewPageFile, SaveNotepad, LoadNotePadFromFile, ReloadNotebookFiles
 * or LoadProject, then checks the files on disk, the grid rows and the editor document.
 * Engine.LstNotebookFile names the page the editor holds, and SaveNotepad writes to it. The
 * focused grid row picks the file LoadNotePadFromFile opens, so tests set that focus before
 * loading. FillPage builds a page and ExpectFilledPage checks the same content after a save and
 * load.
 */
#include "EngineAreaFixture.h"
#include "EngineResultMessage.h"
#include "PictureBytes.h"

#include "platform/richtext/RichPageFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

namespace sprout::galleryarea {
namespace {

using EngineNotebook = EngineArea;

// Returns column 1 of every row in grid order, which is the page file name, so tests can compare
// the list with plain strings.
QStringList PageNames(const TGridTableView &view)
{
    QStringList names;
    for (const QVariantList &row : Rows(view))
        names << row.value(1).toString();
    return names;
}

// The image is built the same way on each call, and ExpectFilledPage compares the stored picture
// with a fresh call, so the encoded bytes must come out the same every time.
QByteArray PngBytes()
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(1, 2, Qt::red);
    return sprouttest::ImageFileBytes(image);
}

// A page with a bold heading in its own font, a centred paragraph, a 2 x 3 table and a picture.
void FillPage(TRichDocument &page)
{
    // Clearing first keeps the block order that ExpectFilledPage depends on: the heading is the
    // first block and the centred paragraph the second.
    page.Clear();
    QTextCursor cursor(page.Document());
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(16);
    heading.setForeground(QColor(0x20, 0x40, 0x80));
    cursor.insertText(QStringLiteral(u"Теплица"), heading);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The new block takes the centred format. The next insertText passes a default char format, so
    // the paragraph does not keep the heading's bold, size or colour.
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral(u"посадка 1 мая"), QTextCharFormat());
    QTextTable *table = cursor.insertTable(2, 3);
    // The cell at (1, 2) is the second row, third column. Its text is inserted through the cell's
    // own cursor, so the outer cursor stays where it was.
    table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("pH 6.2"));
    // Moving to End puts the picture after the table instead of inside one of its cells.
    cursor.movePosition(QTextCursor::End);
    // ASSERT in a void helper returns only from FillPage, so the calling test goes on even when
    // the insert fails.
    ASSERT_TRUE(page.InsertPicture(cursor, PngBytes()));
}

void ExpectFilledPage(const TRichDocument &page)
{
    const QTextDocument *doc = page.Document();
    const QTextBlock first = doc->firstBlock();
    EXPECT_EQ(first.text(), QStringLiteral(u"Теплица"));
    ASSERT_FALSE(first.textFormats().isEmpty());
    // The first format range of the first block carries the heading's char format.
    const QTextCharFormat heading = first.textFormats().first().format;
    EXPECT_EQ(heading.fontWeight(), int(QFont::Bold));
    EXPECT_EQ(heading.fontPointSize(), 16);
    EXPECT_EQ(heading.foreground().color(), QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(first.next().text(), QStringLiteral(u"посадка 1 мая"));
    EXPECT_EQ(first.next().blockFormat().alignment(), Qt::AlignHCenter);

    QTextTable *table = nullptr;
    QString pictureName;
    // Every block is walked because the table and the picture are not at fixed block positions.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        // Every block inside a cell reports the same table, so only the first one found is kept.
        if (!table && c.currentTable())
            table = c.currentTable();
        for (const QTextLayout::FormatRange &r : b.textFormats())
            if (r.format.isImageFormat())
                pictureName = r.format.toImageFormat().name();
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(QTextCursor(table->cellAt(1, 2).firstCursorPosition()).block().text(), QStringLiteral("pH 6.2"));
    ASSERT_FALSE(pictureName.isEmpty());
    // The stored picture must come back as the exact bytes that were inserted, not just as an
    // equal-looking image.
    EXPECT_EQ(page.PictureBytes(pictureName), PngBytes());
}

TEST_F(EngineNotebook, NewPageNamesAreCleanedAndNumberedWhileTaken)
{
    Create();
    const QString folder = Engine.ProjectNotebookPath;
    // These two existing files take the plain name and the (1) suffix, so the first typed name
    // must become (2) and the next one (3).
    WriteBytes(folder + QStringLiteral(u"/Лист.rvf"), "old");
    WriteBytes(folder + QStringLiteral(u"/Лист(1).rvf"), "old");
    struct Case {
        const char16_t *typed;
        const char16_t *file;
    } cases[] = {
        {u"Лист", u"Лист(2).rvf"},
        {u"Лист", u"Лист(3).rvf"},
        {u"a/b:c", u"a.b.c.rvf"},
        {u"<Пл*ан?> \"1\" | x\\y", u".Пл.ан.. .1. . x.y.rvf"},
        {u"..", u"...rvf"},
    };
    for (const Case &c : cases) {
        const QString file = QString::fromUtf16(c.file);
        QString error;
        // WithMessage copies a failure's reason into error, so the assertion can print it.
        ASSERT_TRUE(sprouttest::WithMessage(Engine.NoteBookAddNewPageFile(QString::fromUtf16(c.typed)), error)) << error.toStdString();
        EXPECT_EQ(Engine.LstNotebookFile, folder + "/" + file);
        EXPECT_EQ(PageNames(*PageGrid).last(), file);
        // The new page becomes the last row and also the focused one.
        EXPECT_EQ(PageGrid->DataController()->FocusedRecordIndex(), PageGrid->DataController()->RecordCount() - 1);
        // The new page is the file of an empty document.
        TRichDocument reread;
        ASSERT_TRUE(reread.LoadFromFile(folder + "/" + file).Ok()) << file.toStdString();
        EXPECT_TRUE(reread.Document()->isEmpty());
    }
    // Rows are numbered from 1, so after five pages the last row holds 5.
    EXPECT_EQ(Rows(*PageGrid).last().value(0), QVariant(int(std::size(cases))));
    // A file already on disk under a taken name is never overwritten.
    EXPECT_EQ(ReadBytes(folder + QStringLiteral(u"/Лист.rvf")), QByteArray("old"));

    // An empty or blank name makes no page.
    for (const QString &typed : {QString(), QStringLiteral("   ")}) {
        QString error;
        EXPECT_FALSE(sprouttest::WithMessage(Engine.NoteBookAddNewPageFile(typed), error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Failed adds leave the grid at the five pages made above.
    EXPECT_EQ(Rows(*PageGrid).size(), int(std::size(cases)));
}

// A new page that cannot be written (a name longer than file names may be) is not made, and the editor
// keeps the page it showed: saving afterwards writes that page's own text, never an empty document.
TEST_F(EngineNotebook, ANewPageThatCannotBeWrittenLeavesTheCurrentPageAsItWas)
{
    Create();
    ASSERT_TRUE(Engine.NoteBookAddNewPageFile(QStringLiteral(u"Полив")));
    Page.AppendParagraph(QStringLiteral(u"полив утром, 2 л"));
    ASSERT_TRUE(Engine.SaveNotepad());
    const QString current = Engine.LstNotebookFile;
    // The bytes from the first save are kept so that, after the failed add, a second save can be
    // shown to write exactly the same bytes.
    const QByteArray written = ReadBytes(current);

    QString error;
    // A name of 200 characters is used.
    EXPECT_FALSE(sprouttest::WithMessage(Engine.NoteBookAddNewPageFile(QString(200, QChar(0x0416))), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Engine.LstNotebookFile, current);
    EXPECT_EQ(PageNames(*PageGrid), QStringList{QStringLiteral(u"Полив.rvf")});
    EXPECT_TRUE(Page.Document()->toPlainText().contains(QStringLiteral(u"полив утром, 2 л")));

    ASSERT_TRUE(Engine.SaveNotepad());
    TRichDocument reread;
    ASSERT_TRUE(reread.LoadFromFile(current).Ok());
    EXPECT_TRUE(reread.Document()->toPlainText().contains(QStringLiteral(u"полив утром, 2 л")));
    EXPECT_EQ(ReadBytes(current), written);
}

TEST_F(EngineNotebook, APageSurvivesSaveAndLoad)
{
    Create();
    ASSERT_TRUE(Engine.NoteBookAddNewPageFile(QStringLiteral(u"План")));
    FillPage(Page);
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(Engine.SaveNotepad(), error)) << error.toStdString();
    // A successful save clears the document's modified flag.
    EXPECT_FALSE(Page.Document()->isModified());
    ASSERT_TRUE(Engine.NoteBookAddNewPageFile(QStringLiteral(u"Пусто")));
    // Adding a page switches the editor to a new, empty document.
    EXPECT_TRUE(Page.Document()->isEmpty());

    // Back to the first page through the list.
    PageGrid->DataController()->SetFocusedRecordIndex(0);
    ASSERT_TRUE(sprouttest::WithMessage(Engine.LoadNotePadFromFile(), error)) << error.toStdString();
    EXPECT_EQ(Engine.LstNotebookFile, Engine.ProjectNotebookPath + QStringLiteral(u"/План.rvf"));
    ExpectFilledPage(Page);
    // Loaded and written again, the page gives the very same bytes.
    EXPECT_EQ(EncodeRichPage(Page), ReadBytes(Engine.LstNotebookFile));

    // The same page through a fresh engine and document.
    TRichDocument other;
    TSproutholdEngine loaded;
    Wire(loaded);
    // The second engine gets its own editor document before LoadProject, so the page loads into a
    // document the first engine never touched.
    loaded.cxTRichViewEdit = &other;
    loaded.ProjectFilePath = Engine.ProjectFilePath;
    ASSERT_TRUE(loaded.LoadProject());
    // The row is looked up by file name rather than assumed, because the project load fills the
    // list again.
    const int row = PageNames(*PageGrid).indexOf(QStringLiteral(u"План.rvf"));
    ASSERT_GE(row, 0);
    PageGrid->DataController()->SetFocusedRecordIndex(row);
    ASSERT_TRUE(loaded.LoadNotePadFromFile());
    ExpectFilledPage(other);
}

TEST_F(EngineNotebook, SavingWritesTheCurrentPage)
{
    Create();
    ASSERT_TRUE(Engine.NoteBookAddNewPageFile(QStringLiteral("A")));
    ASSERT_TRUE(Engine.NoteBookAddNewPageFile(QStringLiteral("B")));
    Page.AppendParagraph(QStringLiteral("into B"));
    ASSERT_TRUE(Engine.SaveNotepad());
    TRichDocument a, b;
    ASSERT_TRUE(a.LoadFromFile(Engine.ProjectNotebookPath + "/A.rvf").Ok());
    ASSERT_TRUE(b.LoadFromFile(Engine.ProjectNotebookPath + "/B.rvf").Ok());
    // Saving writes only the current page, so A, added earlier, stays empty.
    EXPECT_TRUE(a.Document()->isEmpty());
    EXPECT_TRUE(b.Document()->toPlainText().contains(QStringLiteral("into B")));

    // After the tab gives the page a new name, saving writes under the new name.
    ASSERT_TRUE(QFile::rename(Engine.ProjectNotebookPath + "/B.rvf", Engine.ProjectNotebookPath + "/C.rvf"));
    // Renaming the file and pointing LstNotebookFile at the new name is all the engine sees of a
    // rename done in the tab. The save must not bring B back.
    Engine.LstNotebookFile = Engine.ProjectNotebookPath + "/C.rvf";
    Page.AppendParagraph(QStringLiteral("into C"));
    ASSERT_TRUE(Engine.SaveNotepad());
    EXPECT_FALSE(QFileInfo::exists(Engine.ProjectNotebookPath + "/B.rvf"));
    TRichDocument c;
    ASSERT_TRUE(c.LoadFromFile(Engine.ProjectNotebookPath + "/C.rvf").Ok());
    EXPECT_TRUE(c.Document()->toPlainText().contains(QStringLiteral("into C")));

    // No current page, or a page that cannot be written: a reason, and the document stays changed.
    Page.AppendParagraph(QStringLiteral("more"));
    ASSERT_TRUE(Page.Document()->isModified());
    // A non-empty folder stands under the page's name, so no file can be written there.
    ASSERT_TRUE(QDir().mkpath(Engine.ProjectNotebookPath + "/D.rvf/x"));
    Engine.LstNotebookFile = Engine.ProjectNotebookPath + "/D.rvf";
    QString error;
    EXPECT_FALSE(sprouttest::WithMessage(Engine.SaveNotepad(), error));
    EXPECT_FALSE(error.isEmpty());
    // A failed save leaves the modified flag set, so the change is not marked as saved.
    EXPECT_TRUE(Page.Document()->isModified());
    Engine.LstNotebookFile.clear();
    error.clear();
    EXPECT_FALSE(sprouttest::WithMessage(Engine.SaveNotepad(), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(EngineNotebook, PagesThatAreMissingDamagedOrNotOurs)
{
    Create();
    ASSERT_TRUE(Engine.NoteBookAddNewPageFile(QStringLiteral("Good")));
    Page.AppendParagraph(QStringLiteral("good text"));
    ASSERT_TRUE(Engine.SaveNotepad());
    const QString good = Engine.LstNotebookFile;
    QByteArray damaged = ReadBytes(good);
    // Cutting the last three bytes turns a valid page into a damaged one.
    damaged.chop(3);
    WriteBytes(Engine.ProjectNotebookPath + "/Damaged.rvf", damaged);
    WriteBytes(Engine.ProjectNotebookPath + "/Foreign.rvf", "{\\rtf1 not a page of ours}");
    // Reloading makes the grid list the two files written behind the engine's back.
    Engine.ReloadNotebookFiles();

    for (const char *name : {"Damaged.rvf", "Foreign.rvf"}) {
        const int row = PageNames(*PageGrid).indexOf(QString::fromLatin1(name));
        ASSERT_GE(row, 0) << name;
        PageGrid->DataController()->SetFocusedRecordIndex(row);
        const QByteArray before = ReadBytes(Engine.ProjectNotebookPath + "/" + name);
        QString error;
        EXPECT_FALSE(sprouttest::WithMessage(Engine.LoadNotePadFromFile(), error)) << name;
        // The reason names the file that failed to load.
        EXPECT_TRUE(error.contains(QString::fromLatin1(name))) << error.toStdString();
        // The editor holds no page: a save writes neither the bad page nor the page shown before.
        EXPECT_TRUE(Engine.LstNotebookFile.isEmpty());
        EXPECT_TRUE(Page.Document()->isEmpty());
        const QByteArray goodBefore = ReadBytes(good);
        Page.AppendParagraph(QStringLiteral("typed after"));
        // With no current page a save fails, and it writes neither the bad file nor the page that
        // was good before.
        EXPECT_FALSE(Engine.SaveNotepad());
        EXPECT_EQ(ReadBytes(Engine.ProjectNotebookPath + "/" + name), before);
        EXPECT_EQ(ReadBytes(good), goodBefore);
    }

    // A row whose file went away still becomes the current page; the editor keeps its document.
    const int row = PageNames(*PageGrid).indexOf(QStringLiteral("Good.rvf"));
    PageGrid->DataController()->SetFocusedRecordIndex(row);
    ASSERT_TRUE(Engine.LoadNotePadFromFile());
    // The file is removed after the page has loaded, so the second load finds the row but no file.
    QFile::remove(good);
    EXPECT_TRUE(Engine.LoadNotePadFromFile());
    EXPECT_EQ(Engine.LstNotebookFile, good);
    EXPECT_TRUE(Page.Document()->toPlainText().contains(QStringLiteral("good text")));
}

TEST_F(EngineNotebook, ThePageListHoldsThePagesOfTheFolder)
{
    Create();
    // Only files ending in .rvf, in any letter case, become pages. notes.txt and page.rvf.bak do
    // not.
    for (const char *f : {"b.rvf", "Week 10.rvf", "A.RVF", "notes.txt", "page.rvf.bak", ".rvf", "Week 9.rvf"})
        WriteBytes(Engine.ProjectNotebookPath + "/" + f, "x");
    ASSERT_TRUE(QDir().mkpath(Engine.ProjectNotebookPath + "/sub"));
    // A stray empty row shows that a reload rebuilds the list from the folder instead of adding to
    // it.
    PageGrid->DataController()->AppendRecord();
    Engine.ReloadNotebookFiles();
    // ".rvf", the page an empty name gave in earlier versions, stays reachable.
    EXPECT_EQ(PageNames(*PageGrid), (QStringList{".rvf", "A.RVF", "b.rvf", "Week 9.rvf", "Week 10.rvf"}));
    const QList<QVariantList> rows = Rows(*PageGrid);
    for (int r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r].value(0), QVariant(r + 1));
}

TEST_F(EngineNotebook, AnOldNotebookBecomesAPageOnLoad)
{
    Create();
    const QByteArray old("-8 1 0\r\nold notebook bytes");
    WriteBytes(Engine.ProjectPath + "/notepad.dat", old);

    TSproutholdEngine loaded;
    Wire(loaded);
    loaded.ProjectFilePath = Engine.ProjectFilePath;
    ASSERT_TRUE(loaded.LoadProject());
    // The old notebook is moved, not copied: the .dat file is gone and its exact bytes sit in
    // notepad.rvf.
    EXPECT_FALSE(QFileInfo::exists(Engine.ProjectPath + "/notepad.dat"));
    EXPECT_EQ(ReadBytes(Engine.ProjectNotebookPath + "/notepad.rvf"), old);
    EXPECT_EQ(PageNames(*PageGrid), QStringList{"notepad.rvf"});

    // Its content is in the old program's own format: it does not load, and is not overwritten.
    PageGrid->DataController()->SetFocusedRecordIndex(0);
    QString error;
    EXPECT_FALSE(sprouttest::WithMessage(loaded.LoadNotePadFromFile(), error));
    EXPECT_FALSE(error.isEmpty());
    // The failed load must not write to the file.
    EXPECT_EQ(ReadBytes(Engine.ProjectNotebookPath + "/notepad.rvf"), old);

    // With a notepad.rvf already there, the old file stays where it is.
    WriteBytes(Engine.ProjectPath + "/notepad.dat", "second");
    TSproutholdEngine again;
    Wire(again);
    again.ProjectFilePath = Engine.ProjectFilePath;
    ASSERT_TRUE(again.LoadProject());
    // Since notepad.rvf already exists, the second old file is neither moved nor merged, and the
    // existing page is kept.
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/notepad.dat"), QByteArray("second"));
    EXPECT_EQ(ReadBytes(Engine.ProjectNotebookPath + "/notepad.rvf"), old);
    EXPECT_EQ(PageNames(*PageGrid), QStringList{"notepad.rvf"});
}

} // namespace
} // namespace sprout::galleryarea
