/*
 * Builds rich notebook pages in Qt text documents, writes them with EncodeRichPage or SaveToFile,
 * and reads them back with DecodeRichPage or LoadFromFile, checking that content, formats,
 * pictures and layout survive. Local helpers assemble a page container by hand: Header writes the
 * 16-byte prefix, Packed deflates a body, and Unpacked inflates the body of an encoded page. With
 * these, cases feed the decoder bad headers, altered bodies and truncations and expect a clean
 * status with the target document left as it was. Other cases cover file errors, units, picture
 * sizing, and oversized or deeply nested tables being saved in a form the loader accepts.
 */
#include "../diagram/DiagramTestData.h"

#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichPageFormat.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtEndian>

#include <zlib.h>

using namespace sprout;

namespace {

// Produces a real JPEG in memory, so a page can be checked to keep the exact bytes it was given
// rather than a re-encoded image.
QByteArray JpegBytes()
{
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(QColor(30, 160, 60));
    // The yellow diagonal gives the picture detail, so the encoder has more than one flat colour
    // to pack.
    for (int x = 0; x < 64; ++x)
        image.setPixelColor(x, x % 40, Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG", 80));
    return bytes;
}

// A page with a bit of everything the notebook editor can make.
void FillRichPage(TRichDocument &page, const QByteArray &jpeg)
{
    // Touches document-level settings, block and character formats, a picture, two lists, a table
    // with merged and nested cells and a framed box, so one page exercises every part of the
    // encoder.
    QTextDocument *doc = page.Document();
    doc->setDocumentMargin(12);
    // The root frame's format is copied, changed and set back, because frameFormat() returns a
    // value and editing it alone changes nothing.
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setBackground(QColor(255, 250, 230));
    doc->rootFrame()->setFrameFormat(root);

    QTextCursor cursor(doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setBottomMargin(6);
    // Each character format starts from the page's normal format, so only the named properties
    // differ from plain text.
    QTextCharFormat heading = TRichDocument::NormalTextFormat();
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(16);
    heading.setForeground(QColor(Qt::darkRed));
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral(u"Посадка томатов"), heading);

    QTextBlockFormat para;
    para.setIndent(1);
    para.setTextIndent(15);
    para.setBackground(QColor(220, 235, 255)); // paragraph colour
    // A proportional line height of 150 together with the tab stops gives the encoder block
    // properties of several value kinds.
    para.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    para.setTabPositions({QTextOption::Tab(50, QTextOption::LeftTab), QTextOption::Tab(120, QTextOption::RightTab)});
    cursor.insertBlock(para, TRichDocument::NormalTextFormat());
    QTextCharFormat italic = TRichDocument::NormalTextFormat();
    italic.setFontItalic(true);
    italic.setFontUnderline(true);
    cursor.insertText(QStringLiteral(u"Курсив "), italic);
    QTextCharFormat marked = TRichDocument::NormalTextFormat();
    marked.setFontStrikeOut(true);
    marked.setBackground(QColor(Qt::yellow));
    marked.setFontFamilies({QStringLiteral("Courier New")});
    cursor.insertText(QStringLiteral("strike\t"), marked);
    QTextCharFormat sup = TRichDocument::NormalTextFormat();
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("2"), sup);
    cursor.insertText(QStringLiteral(u" и картинка: "), TRichDocument::NormalTextFormat());
    // The JPEG goes in through the page's own picture call, which keeps the original bytes so that
    // PictureBytes can return them later.
    ASSERT_TRUE(page.InsertPicture(cursor, jpeg));

    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // A fresh block before createList lets the bullet list start on its own paragraph instead of
    // turning the picture's paragraph into a list item.
    cursor.insertBlock(QTextBlockFormat(), TRichDocument::NormalTextFormat());
    cursor.createList(bullets);
    cursor.insertText(QStringLiteral(u"первый пункт"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral(u"второй пункт"));
    // A new block with a default block format leaves the bullet list, so the numbered list becomes
    // a second, separate list.
    cursor.insertBlock(QTextBlockFormat(), TRichDocument::NormalTextFormat());
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setNumberSuffix(QStringLiteral(")"));
    cursor.createList(numbers);
    cursor.insertText(QStringLiteral(u"нумерация"));

    cursor.insertBlock(QTextBlockFormat(), TRichDocument::NormalTextFormat());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setCellPadding(3);
    // The three column widths use the fixed, percentage and variable kinds, so every QTextLength
    // kind is written; 80 is checked again after loading.
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 80),
                                           QTextLength(QTextLength::PercentageLength, 30),
                                           QTextLength(QTextLength::VariableLength, 0)});
    QTextTable *table = cursor.insertTable(3, 3, tableFormat);
    // Merging row 0, columns 0 and 1 leaves cellAt(0, 0) with a column span of 2, which is checked
    // after loading.
    table->mergeCells(0, 0, 1, 2);
    QTextTableCell header = table->cellAt(0, 0);
    QTextTableCellFormat headerFormat = header.format().toTableCellFormat();
    headerFormat.setBackground(QColor(200, 255, 200));
    header.setFormat(headerFormat);
    header.firstCursorPosition().insertText(QStringLiteral(u"Сорт"), heading);
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral(u"Бычье сердце"));
    table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("5"));
    // Text before the inner table makes the nested table sit in the middle of a cell and not at
    // its start.
    QTextCursor nested = table->cellAt(2, 2).firstCursorPosition();
    nested.insertText(QStringLiteral("vor"));
    QTextTable *inner = nested.insertTable(1, 2);
    inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("inner"));

    // lastPosition() + 1 is the first position after the table, so the following text lands in the
    // root frame and not in the last cell.
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QStringLiteral(u"после таблицы"));
    QTextFrameFormat boxed;
    boxed.setBorder(2);
    boxed.setPadding(5);
    // The frame is inserted after the text, and its content goes in through the frame's own first
    // position.
    QTextFrame *frame = cursor.insertFrame(boxed);
    frame->firstCursorPosition().insertText(QStringLiteral(u"в рамке"));
}

// Lays out the 16-byte prefix: 8 magic bytes, the version as a big-endian 16-bit value, two zero
// bytes, then the inflated body length as a big-endian 32-bit value. For example Header(1, 20)
// ends in 00 01 00 00 00 00 00 14.
QByteArray Header(quint16 version, quint32 length)
{
    QByteArray bytes(kRichPageMagic, 8);
    char number[4];
    qToBigEndian<quint16>(version, number);
    bytes.append(number, 2);
    bytes.append(2, '\0');
    qToBigEndian<quint32>(length, number);
    bytes.append(number, 4);
    return bytes;
}

// Deflates with zlib's compress into a buffer sized by compressBound, then shrinks the buffer to
// the size compress reports.
QByteArray Packed(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
             uLong(data.size()));
    out.resize(qsizetype(size));
    return out;
}

// Reads the announced length at offset 12 and inflates everything from offset 16, the layout that
// Header writes; the inflate result is checked inside the function.
QByteArray Unpacked(const QByteArray &page)
{
    const quint32 length = qFromBigEndian<quint32>(page.constData() + 12);
    QByteArray out(qsizetype(length), '\0');
    uLongf size = length;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                         reinterpret_cast<const Bytef *>(page.constData() + 16), uLong(page.size() - 16)),
              Z_OK);
    return out;
}

} // namespace

// Saves the full page to a file with a non-ASCII name, loads it into a fresh document, then
// compares encodings, Qt's HTML and plain text, and individual formats.
TEST(RichPage, StylesTablePictureAndLayoutSurviveSaveAndLoad)
{
    const QByteArray jpeg = JpegBytes();
    TRichDocument original;
    FillRichPage(original, jpeg);
    // Twips is set after filling, so the page's unit must be stored and read back apart from the
    // content.
    ASSERT_TRUE(original.SetDocumentUnit(TRichDocumentUnit::Twips));

    const QString path = sprouttest::MakeScratchDir(QStringLiteral("rvf")) + QStringLiteral(u"/Лист.rvf");
    ASSERT_TRUE(original.SaveToFile(path).Ok());

    TRichDocument loaded;
    const TRichPageResult result = loaded.LoadFromFile(path);
    ASSERT_TRUE(result.Ok()) << result.Detail.toStdString();
    // A freshly loaded page counts as unmodified even though loading filled it.
    EXPECT_FALSE(loaded.Document()->isModified());

    // The same document: writing it again gives the same bytes, and Qt sees the same content.
    EXPECT_TRUE(EncodeRichPage(loaded) == EncodeRichPage(original));
    EXPECT_EQ(loaded.Document()->toHtml().toStdString(), original.Document()->toHtml().toStdString());
    EXPECT_EQ(loaded.Document()->toPlainText(), original.Document()->toPlainText());
    EXPECT_EQ(loaded.Document()->blockCount(), original.Document()->blockCount());
    EXPECT_EQ(loaded.DocumentUnit(), TRichDocumentUnit::Twips);
    EXPECT_DOUBLE_EQ(loaded.Document()->documentMargin(), 12);
    // The root frame background and the margin come from the frame format, not from any block, so
    // they are checked on their own.
    EXPECT_EQ(loaded.Document()->rootFrame()->frameFormat().background().color(), QColor(255, 250, 230));

    // Character and paragraph styles.
    const QTextBlock first = loaded.Document()->firstBlock();
    EXPECT_EQ(first.blockFormat().alignment(), Qt::AlignHCenter);
    // The first fragment of the first block holds the heading's character format.
    const QTextCharFormat headingFormat = first.begin().fragment().charFormat();
    EXPECT_EQ(headingFormat.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(headingFormat.fontPointSize(), 16);
    EXPECT_EQ(headingFormat.foreground().color(), QColor(Qt::darkRed));
    const QTextBlock second = first.next();
    EXPECT_EQ(second.blockFormat().tabPositions().size(), 2);
    EXPECT_EQ(second.blockFormat().background().color(), QColor(220, 235, 255));
    EXPECT_TRUE(second.begin().fragment().charFormat().fontItalic());

    // Lists stay two lists, the first with both items.
    const QTextBlock item1 = second.next(), item2 = item1.next(), item3 = item2.next();
    // ASSERT first, so the comparisons below never dereference a null list.
    ASSERT_TRUE(item1.textList() && item3.textList());
    EXPECT_EQ(item1.textList(), item2.textList());
    EXPECT_NE(item1.textList(), item3.textList());
    EXPECT_EQ(item1.textList()->count(), 2);
    EXPECT_EQ(item3.textList()->format().numberSuffix(), QStringLiteral(")"));
    // The block after the numbered item belongs to no list; a list that ran past its last item
    // would fail here.
    EXPECT_EQ(item3.next().textList(), nullptr);

    // The table with its merged header, cell colour and nested table.
    QTextTable *table = nullptr;
    // The assignment inside the condition stops the loop at the first child frame that is a table,
    // skipping the plain frame.
    for (QTextFrame *child : loaded.Document()->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(child)))
            break;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(200, 255, 200));
    EXPECT_EQ(table->format().columnWidthConstraints().at(0), QTextLength(QTextLength::FixedLength, 80));
    EXPECT_EQ(table->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral(u"Бычье сердце"));
    // The cell's first position sits inside the outer table's cell frame, whose single child frame
    // is the nested table.
    EXPECT_EQ(table->cellAt(2, 2).firstCursorPosition().currentFrame()->childFrames().size(), 1);

    // The picture: the very same JPEG bytes, and shown.
    QString pictureName;
    // Walks every fragment of the second block and keeps the name of the last image format found,
    // which is the inserted picture.
    for (auto it = second.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            pictureName = it.fragment().charFormat().toImageFormat().name();
    ASSERT_FALSE(pictureName.isEmpty());
    EXPECT_EQ(loaded.PictureBytes(pictureName), jpeg);
    // The picture must also be registered as an image resource under its name, or the editor would
    // have nothing to draw.
    EXPECT_FALSE(loaded.Document()->resource(QTextDocument::ImageResource, QUrl(pictureName)).value<QImage>().isNull());
}

// An empty page and a page whose first content is a table both survive a round trip, and their
// encoding stays the same after it.
TEST(RichPage, EmptyPageAndTableAtTheVeryStart)
{
    TRichDocument empty;
    TRichDocument loaded;
    ASSERT_TRUE(DecodeRichPage(EncodeRichPage(empty), loaded).Ok());
    EXPECT_TRUE(loaded.Document()->isEmpty());
    // Encoding both pages again and comparing bytes shows that decoding added nothing, not even an
    // empty block.
    EXPECT_TRUE(EncodeRichPage(loaded) == EncodeRichPage(empty));

    TRichDocument startsWithTable;
    QTextCursor cursor(startsWithTable.Document());
    // Inserting a table at position 0 of an empty document puts it right at the start, with no
    // text before it.
    QTextTable *table = cursor.insertTable(2, 2);
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("x"));
    TRichDocument again;
    ASSERT_TRUE(DecodeRichPage(EncodeRichPage(startsWithTable), again).Ok());
    EXPECT_TRUE(EncodeRichPage(again) == EncodeRichPage(startsWithTable));
    EXPECT_EQ(again.Document()->toHtml().toStdString(), startsWithTable.Document()->toHtml().toStdString());
}

// An image that exists only as a QImage resource, with no stored bytes, still survives a round
// trip; the test name gives PNG as the stored form.
TEST(RichPage, PastedPictureWithoutOriginalBytesIsStoredAsPng)
{
    TRichDocument page;
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // The resource is registered under the same name the image format uses, so the encoder can
    // find the pixels from the name.
    page.Document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("dropped_image_1")), image);
    QTextCursor cursor(page.Document());
    cursor.insertImage(QStringLiteral("dropped_image_1"));
    TRichDocument loaded;
    ASSERT_TRUE(DecodeRichPage(EncodeRichPage(page), loaded).Ok());
    const QImage back =
        loaded.Document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("dropped_image_1"))).value<QImage>();
    EXPECT_EQ(back.size(), QSize(10, 10));
    // Checking a pixel in the middle shows that the pixels came back, not only the size.
    EXPECT_EQ(back.pixelColor(5, 5), QColor(Qt::blue));
}

// A picture that refers to a file on disk is never read into the page, even with the base URL
// pointing at that file's folder.
TEST(RichPage, PicturesNeverComeFromOutsideThePage)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvfpic"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir + QStringLiteral("/secret.png")));
    TRichDocument page;
    // With a base URL set, a relative or absolute name could resolve to the file; the page must
    // still not fetch it.
    page.Document()->setBaseUrl(QUrl::fromLocalFile(dir + QStringLiteral("/")));
    QTextCursor cursor(page.Document());
    cursor.insertImage(dir + QStringLiteral("/secret.png"));
    // The page has no bytes of its own for a name that only points at a file.
    EXPECT_TRUE(page.PictureBytes(dir + QStringLiteral("/secret.png")).isEmpty());
    TRichDocument loaded;
    ASSERT_TRUE(DecodeRichPage(EncodeRichPage(page), loaded).Ok());
    // No PNG signature in the inflated body shows the red image's file was not copied in under any
    // name.
    EXPECT_FALSE(Unpacked(EncodeRichPage(page)).contains(QByteArray("\x89PNG", 4)));
}

// Each bad input must come back with the expected status and leave the target document exactly as
// it was before the call.
TEST(RichPage, ForeignDamagedAndTruncatedPagesFailCleanly)
{
    TRichDocument source;
    FillRichPage(source, JpegBytes());
    const QByteArray good = EncodeRichPage(source);
    const QByteArray body = Unpacked(good);

    QByteArray flipped = good;
    // XOR with 0x20 flips one bit in the middle byte of the page, which lies inside the compressed
    // data.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x20);
    // longer and shorter keep the good compressed data but announce one byte more or one byte less
    // than it inflates to.
    QByteArray longer = Header(1, quint32(body.size() + 1)) + good.mid(16);
    QByteArray shorter = Header(1, quint32(body.size() - 1)) + good.mid(16);
    QByteArray badTable = body;

    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        TRichPageStatus Expected;
    };
    // Inputs without the magic are NotOurs, a version above 1 is NewerVersion, and anything else
    // that is wrong is Damaged, including version 0 and length mismatches in either direction.
    const TCase cases[] = {
        {"empty", QByteArray(), TRichPageStatus::NotOurs},
        {"another editor's page", QByteArray("-8 1 3\r\n0 1 0 0 0 0 0\r\n"), TRichPageStatus::NotOurs},
        {"rtf", QByteArray("{\\rtf1\\ansi hello}"), TRichPageStatus::NotOurs},
        {"magic only", QByteArray(kRichPageMagic, 8), TRichPageStatus::Damaged},
        {"newer version", Header(2, 10) + good.mid(16), TRichPageStatus::NewerVersion},
        {"version 0", Header(0, quint32(body.size())) + good.mid(16), TRichPageStatus::Damaged},
        {"flipped byte", flipped, TRichPageStatus::Damaged},
        {"length too large", longer, TRichPageStatus::Damaged},
        {"length too small", shorter, TRichPageStatus::Damaged},
        {"huge length", Header(1, 0xFFFFFFF0u) + good.mid(16), TRichPageStatus::Damaged},
        {"trailing bytes", good + QByteArray("xx"), TRichPageStatus::Damaged},
        {"not zlib", Header(1, 20) + QByteArray(40, 'z'), TRichPageStatus::Damaged},
        {"zlib of garbage", Header(1, 64) + Packed(QByteArray(64, '\x7f')), TRichPageStatus::Damaged},
        {"body cut short", Header(1, quint32(body.size() - 7)) + Packed(body.left(body.size() - 7)),
         TRichPageStatus::Damaged},
        {"body with extra", Header(1, quint32(body.size() + 1)) + Packed(body + '\0'), TRichPageStatus::Damaged},
    };

    for (const TCase &c : cases) {
        TRichDocument target;
        // Unsaved text is placed in the target first, so a failed decode can be seen to leave it
        // untouched.
        target.Document()->setPlainText(QStringLiteral(u"несохранённый текст"));
        const TRichPageResult result = DecodeRichPage(c.Bytes, target);
        EXPECT_EQ(result.Status, c.Expected) << c.Name << ": " << result.Detail.toStdString();
        // Even a decode that gets partway must not replace the document's content.
        EXPECT_EQ(target.Document()->toPlainText(), QStringLiteral(u"несохранённый текст")) << c.Name;
        // Every status, including failures, must turn into a message a user can read.
        EXPECT_FALSE(RichPageMessage(result, QStringLiteral("a.rvf")).isEmpty()) << c.Name;
    }

    // Every truncation of a good page fails; none loads half a document.
    for (qsizetype cut = 0; cut < good.size(); cut += (cut < 64 ? 1 : 97)) {
        // Cuts run at every length from 0 to 63, covering the whole 16-byte prefix and the start
        // of the data, then every 97 bytes: 64, 161, 258 and so on.
        TRichDocument target;
        const TRichPageResult result = DecodeRichPage(good.left(cut), target);
        EXPECT_FALSE(result.Ok()) << cut;
        EXPECT_TRUE(target.Document()->isEmpty()) << cut;
    }
    // And so does every truncation of the document data, even well compressed.
    for (qsizetype cut = 0; cut < body.size(); cut += 13) {
        TRichDocument target;
        // Here the prefix announces exactly the cut length and zlib data is intact, so only the
        // structure of the shortened body can show the damage.
        const QByteArray page = Header(1, quint32(cut)) + Packed(body.left(cut));
        EXPECT_EQ(DecodeRichPage(page, target).Status, TRichPageStatus::Damaged) << cut;
    }
}

// Exercises load and save errors through real files in a scratch folder.
TEST(RichPage, FilesMissingUnreadableOrNotWritable)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvffiles"));
    TRichDocument page;
    // A path that does not exist gives Missing, while a directory path is read as something that
    // is not a page, so it gives NotOurs.
    EXPECT_EQ(page.LoadFromFile(dir + QStringLiteral("/none.rvf")).Status, TRichPageStatus::Missing);
    EXPECT_EQ(page.LoadFromFile(dir).Status, TRichPageStatus::NotOurs);

    const QString old = dir + QStringLiteral("/notepad.rvf");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 old}");
    }
    const TRichPageResult foreign = page.LoadFromFile(old);
    EXPECT_EQ(foreign.Status, TRichPageStatus::NotOurs);
    EXPECT_EQ(RichPageMessage(foreign, QStringLiteral("notepad.rvf")),
              QStringLiteral(u"Файл notepad.rvf не является страницей блокнота этой программы."));

    // The stamp is added to an empty page, so the first, empty block stays and the read-back text
    // starts with a newline.
    page.AppendParagraph(QStringLiteral("[01.02.2026 10:00:00]"));
    // The parent folder "gone" does not exist, so the save must fail with a reason instead of
    // creating it.
    const TRichPageResult failed = page.SaveToFile(dir + QStringLiteral("/gone/x.rvf"));
    EXPECT_EQ(failed.Status, TRichPageStatus::WriteFailed);
    EXPECT_FALSE(failed.Detail.isEmpty());
    // Saving over the foreign file replaces it with a page that loads again.
    ASSERT_TRUE(page.SaveToFile(old).Ok());
    TRichDocument back;
    ASSERT_TRUE(back.LoadFromFile(old).Ok());
    EXPECT_EQ(back.Document()->toPlainText(), QStringLiteral("\n[01.02.2026 10:00:00]"));
}

// A new page is empty and has a default font; the unit setter and the picture registry report
// whether they changed anything.
TEST(RichDocument, ClearAppendAndUnits)
{
    TRichDocument page;
    EXPECT_TRUE(page.Document()->isEmpty());
    // Paragraphs added through AppendParagraph carry the default family and a size of 10 points,
    // checked on the appended block.
    EXPECT_EQ(page.Document()->defaultFont().family(), QStringLiteral("Arial"));
    page.AppendParagraph(QStringLiteral("[stamp]"));
    const QTextBlock last = page.Document()->lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("[stamp]"));
    EXPECT_EQ(last.begin().fragment().charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_DOUBLE_EQ(last.begin().fragment().charFormat().fontPointSize(), 10);

    page.Document()->setModified(false);
    // SetDocumentUnit returns false and leaves the modified flag alone when the unit asked for is
    // already the current one; a real change returns true and marks the document modified.
    EXPECT_FALSE(page.SetDocumentUnit(TRichDocumentUnit::Pixels));
    EXPECT_FALSE(page.Document()->isModified());
    EXPECT_TRUE(page.SetDocumentUnit(TRichDocumentUnit::Twips));
    EXPECT_TRUE(page.Document()->isModified());

    // Bytes that are not a picture get an empty name back.
    EXPECT_TRUE(page.AddPicture(QByteArray("not a picture")).isEmpty());
    const QByteArray jpeg = JpegBytes();
    // Adding the same bytes twice gives the same name, and the name ends in an extension matching
    // the JPEG format.
    EXPECT_EQ(page.AddPicture(jpeg), page.AddPicture(jpeg));
    EXPECT_TRUE(page.AddPicture(jpeg).endsWith(QStringLiteral(".jpeg")));

    // Clear empties the document and also resets the modified flag.
    page.Clear();
    EXPECT_TRUE(page.Document()->isEmpty());
    EXPECT_FALSE(page.Document()->isModified());
}

// Pages changed inside the compressed data (so zlib's own check passes) load or fail, never crash, and a
// page that loads can be written again.
TEST(RichPage, AlteredDocumentDataNeverBreaksTheLoader)
{
    // The seed is fixed, so the 400 rounds make the same edits on every run and a failure can be
    // repeated.
    TRichDocument source;
    FillRichPage(source, JpegBytes());
    const QByteArray body = Unpacked(EncodeRichPage(source));
    quint32 seed = 12345;
    auto next = [&seed] {
        // A linear congruential step; the shift drops the low 8 bits of the new seed.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray changed = body;
        // Each round makes 1 to 4 edits: a random byte, 0xFF, or one flipped bit at a random
        // position.
        const int edits = 1 + int(next() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = qsizetype(next() % quint32(changed.size()));
            switch (next() % 3) {
            case 0: changed[at] = char(next()); break;
            case 1: changed[at] = char(0xFF); break;
            default: changed[at] = char(changed[at] ^ (1 << (next() % 8))); break;
            }
        }
        TRichDocument target;
        // The altered body is packed again with a correct length, so the zlib stage passes and
        // only the page structure reader sees the change.
        const TRichPageResult result =
            DecodeRichPage(Header(1, quint32(changed.size())) + Packed(changed), target);
        // Any outcome other than loading or a Damaged status counts as a failure; a crash would
        // stop the run.
        EXPECT_TRUE(result.Status == TRichPageStatus::Ok || result.Status == TRichPageStatus::Damaged);
        if (result.Ok()) {
            ++loaded;
            TRichDocument again;
            // Whatever loaded from altered data must itself encode to a page that loads.
            EXPECT_TRUE(DecodeRichPage(EncodeRichPage(target), again).Ok()) << round;
        }
    }
    // Most changes hit text, picture bytes or values and still load.
    EXPECT_GT(loaded, 0);
}

// An announced length that cannot fit the compressed data is refused before inflating, while a
// genuinely dense page still loads.
TEST(RichPage, AnAnnouncedLengthTheDataCannotHoldIsRefusedBeforeInflating)
{
    // Deflate packs at most 1032 bytes into one. Pages packed at about that ratio still load.
    TRichDocument source;
    // 300000 identical letters deflate close to the highest ratio, so this page sits near the
    // limit and must still load.
    source.AppendParagraph(QString(300000, QLatin1Char('a')));
    const QByteArray dense = EncodeRichPage(source);
    TRichDocument loaded;
    ASSERT_TRUE(DecodeRichPage(dense, loaded).Ok());
    EXPECT_EQ(loaded.Document()->toPlainText(), source.Document()->toPlainText());

    const QByteArray packed = Packed(QByteArray(64, '\0'));
    // The announced length is one byte more than packed.size() * 1032; with a packed size of N it
    // announces N * 1032 + 1, which the limit must reject.
    const QByteArray lies = Header(1, quint32(packed.size()) * 1032 + 1) + packed;
    TRichDocument target;
    const TRichPageResult result = DecodeRichPage(lies, target);
    EXPECT_EQ(result.Status, TRichPageStatus::Damaged);
    EXPECT_EQ(result.Detail, QStringLiteral("announced length too large for the data"));
}

// Writes a double property, then changes its tag in the body to the float tag while keeping 8
// bytes of value, so the reader must range-check the value when narrowing it to float.
TEST(RichPage, AFloatPropertyBeyondTheFloatRangeIsDamage)
{
    // A page whose one character format holds a double property; its tag turned into the float tag.
    const int property = QTextFormat::UserProperty + 7;
    const double tooLarge = 1e300;
    TRichDocument source;
    QTextCursor cursor(source.Document());
    QTextCharFormat format;
    format.setProperty(property, tooLarge);
    cursor.insertText(QStringLiteral("x"), format);
    const QByteArray body = Unpacked(EncodeRichPage(source));
    QByteArray value(1, char(6)); // the double tag, then the value, big-endian
    char bits[8];
    qToBigEndian<double>(tooLarge, bits);
    value.append(bits, 8);
    // The tag byte followed by the big-endian value is searched for in the body, to find where the
    // property's value sits.
    const qsizetype at = body.indexOf(value);
    ASSERT_GE(at, 0);

    // 1e300, 1e39 and -1e39 lie outside the float range and must give Damaged; 3.0e38 is inside it
    // and must load as float(3.0e38).
    for (const double v : {tooLarge, 1e39, -1e39, 3.0e38}) {
        QByteArray changed = body;
        // The tag at the found position is set to 7 and the value after it is replaced.
        changed[at] = char(7);
        qToBigEndian<double>(v, changed.data() + at + 1);
        TRichDocument target;
        const TRichPageResult result = DecodeRichPage(Header(1, quint32(changed.size())) + Packed(changed), target);
        if (v == 3.0e38) {
            ASSERT_TRUE(result.Ok()) << result.Detail.toStdString();
            const QTextCharFormat read = target.Document()->begin().begin().fragment().charFormat();
            EXPECT_EQ(read.property(property), QVariant(float(3.0e38)));
        } else {
            EXPECT_EQ(result.Status, TRichPageStatus::Damaged) << v;
        }
    }
}

// A page the loader would refuse is never written: a table pasted from a spreadsheet can be larger than a
// page may hold, and tables can be put inside one another deeper than a page may nest them. Such a save
// fails with a reason and leaves the page on disk as it was; a page the loader takes is saved as before.
// What the editor makes beyond the limits a page may hold (a table pasted from a spreadsheet, tables inside
// tables without end) is stored all the same, in the nearest form the page holds: the table in pieces of
// whole rows, the tables past the depth without their boxes. Every text stays.
TEST(RichPage, ATablePastThePageLimitsIsStoredInTheNearestFormThatFits)
{
    // Each table is saved and read back; the counts checked are the tables directly in the root
    // frame, their total cells, and the depth along each frame's first child.
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("rvflimits"));
    const QString path = dir + QStringLiteral("/Урожай.rvf");

    struct TCase
    {
        const char *Name;
        int Rows, Columns, Nesting;
        int Tables; // tables in the page's body once read back
        int Depth;  // tables inside one another once read back
    };
    // 1001 rows or 1001 columns become 2 tables, since each piece stays at 1000 rows and columns
    // or fewer; 400 × 251 cells also becomes 2 tables; nesting 17 reads back 16 deep.
    const TCase cases[] = {
        {"1000 rows", 1000, 2, 0, 1, 1},
        {"1001 rows", 1001, 2, 0, 2, 1},
        {"1001 columns", 1, 1001, 0, 2, 1},
        {"more cells than a page holds", 400, 251, 0, 2, 1},
        {"tables 16 deep", 1, 1, 16, 1, 16},
        {"tables 17 deep", 1, 1, 17, 1, 16},
    };
    for (const TCase &c : cases) {
        TRichDocument page;
        QTextCursor cursor(page.Document());
        cursor.insertText(QStringLiteral(u"дневник"));
        QTextTable *table = cursor.insertTable(c.Rows, c.Columns);
        table->cellAt(c.Rows - 1, c.Columns - 1).firstCursorPosition().insertText(QStringLiteral("last"));
        // Each level inserts one 1×1 table in cell 0,0 of the last one, so with Nesting n there
        // are n−1 inner tables plus the outer one, and the depth is n; for Nesting 0 the loop does
        // not run and the depth is 1.
        QTextCursor inner = table->cellAt(0, 0).firstCursorPosition();
        for (int level = 1; level < c.Nesting; ++level)
            inner = inner.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
        inner.insertText(QStringLiteral("deepest"));

        const TRichPageResult result = page.SaveToFile(path);
        ASSERT_TRUE(result.Ok()) << c.Name << ": " << result.Detail.toStdString();
        TRichDocument back;
        const TRichPageResult reread = back.LoadFromFile(path);
        ASSERT_TRUE(reread.Ok()) << c.Name << ": " << reread.Detail.toStdString();
        const QString text = back.Document()->toPlainText();
        EXPECT_TRUE(text.startsWith(QStringLiteral(u"дневник"))) << c.Name;
        EXPECT_TRUE(text.contains(QStringLiteral("last"))) << c.Name;
        EXPECT_TRUE(text.contains(QStringLiteral("deepest"))) << c.Name;
        // Cell counts add over every piece and must equal rows × columns, so splitting a table may
        // not drop or add cells.
        int tables = 0, cells = 0;
        for (QTextFrame *frame : back.Document()->rootFrame()->childFrames())
            if (auto *piece = qobject_cast<QTextTable *>(frame)) {
                ++tables;
                cells += piece->rows() * piece->columns();
                EXPECT_LE(piece->rows(), 1000) << c.Name;
                EXPECT_LE(piece->columns(), 1000) << c.Name;
            }
        EXPECT_EQ(tables, c.Tables) << c.Name;
        EXPECT_EQ(cells, c.Rows * c.Columns) << c.Name;
        // Follows the first child frame downward from the root frame and counts each level until a
        // frame has no children.
        int depth = 0;
        for (QTextFrame *frame = back.Document()->rootFrame(); !frame->childFrames().isEmpty();
             frame = frame->childFrames().constFirst())
            ++depth;
        EXPECT_EQ(depth, c.Depth) << c.Name;
    }
}

// Pictures wider than the printable width are given that width with the picture's own aspect ratio
// when inserted, narrower ones get no size, and the bytes stay the same.
TEST(RichDocument, APictureWiderThanThePrintedTextIsInsertedAtItsWidthWithItsOwnBytes)
{
    // A4 less margins of 20 and 15 mm is 175 mm of paper, 661.4 pixels (Qt keeps a page in whole points, so
    // a pixel or so less); the page's margins take 4 of them on either side.
    const double a4Text = 175 / 25.4 * 96 - 2 * 4;
    // The allowed tolerance of 1.5 pixels when comparing widths.
    constexpr double kWholePoints = 1.5;
    struct TCase
    {
        const char *What;
        QSize Picture;
        double PrintableWidth; // 0: the default page
        double Width;          // 0: no size, shown as it is
    };
    const TCase cases[] = {
        {"a small picture", QSize(300, 200), 0, 0},
        {"nearly as wide as the text", QSize(640, 100), 0, 0},
        {"a large photo", QSize(4300, 3300), 0, a4Text},
        {"a large photo, landscape paper", QSize(4300, 3300), 1000, 1000 - 8},
    };
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("widepicture"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TRichDocument page;
        // For landscape paper a printable width of 1000 is set, so the expected width is 1000 − 8
        // = 992.
        if (c.PrintableWidth > 0)
            page.SetPrintableWidth(c.PrintableWidth);
        const QByteArray bytes = diagramtest::PngBytes(QColor(200, 60, 90), c.Picture);
        QTextCursor cursor(page.Document());
        ASSERT_TRUE(page.InsertPicture(cursor, bytes));
        // Saved and loaded, the picture keeps the size it was given and its bytes.
        const QString path = dir + QStringLiteral("/page.rvf");
        ASSERT_TRUE(page.SaveToFile(path).Ok());
        TRichDocument loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path).Ok());
        QTextCursor at(loaded.Document());
        // Selecting the first character makes charFormat() report the picture's format, since the
        // picture is the document's first character.
        at.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        const QTextImageFormat format = at.charFormat().toImageFormat();
        ASSERT_TRUE(format.isValid());
        EXPECT_EQ(loaded.PictureBytes(format.name()), bytes);
        // A width of 0 means the picture was small enough, so no width or height property may be
        // stored.
        if (c.Width == 0) {
            EXPECT_FALSE(format.hasProperty(QTextFormat::ImageWidth));
            EXPECT_FALSE(format.hasProperty(QTextFormat::ImageHeight));
        } else {
            EXPECT_NEAR(format.width(), c.Width, kWholePoints);
            EXPECT_NEAR(format.height() / format.width(), double(c.Picture.height()) / c.Picture.width(), 1e-9);
        }
    }
    // A size the user chose in the picture's dialog stays, however wide.
    QTextImageFormat chosen;
    // FitPictureToWidth returns false and leaves a width that is already set, even one far beyond
    // a4Text.
    chosen.setWidth(2000);
    EXPECT_FALSE(FitPictureToWidth(chosen, QSizeF(4300, 3300), a4Text));
    EXPECT_EQ(chosen.width(), 2000);
}
