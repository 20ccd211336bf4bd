/*
 * Turns a TRichDocument into page-file bytes and back. To save, TExtractor walks the QTextDocument
 * into a TPage tree, mapping anything the codec's limits would refuse into a form that fits;
 * WritePage turns the tree into bytes, and PackPage compresses them with zlib behind a 16-byte
 * header. To load, DecodeRichPage checks the header, Inflate checks the exact length and ReadPage
 * checks the tree. Only after all of that is the document cleared, its pictures registered, and
 * the text rebuilt by TBuilder, followed by decimal-tab alignment and a reset of the undo history
 * and modified flag. SaveRichPage reads its own data back before writing and refuses a page that
 * would not load.
 */
#include "platform/richtext/RichPageFormat.h"

#include "platform/files/SafeFile.h"
#include "platform/richtext/RichDecimalTabs.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichPageCodec.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sprout {

using namespace richpage;

namespace {

// The magic, then the version (16 bits), a zero field (16 bits) and the uncompressed length (32
// bits), all big-endian. DecodeRichPage reads the version at offset 8 and the length at offset 12.
constexpr int kHeaderSize = 16;

// --- document -> tree -------------------------------------------------------------------------------

// The writer stores what the editor holds, whatever it is: a form the page cannot hold is mapped to the
// nearest one it can (text in a picture's format becomes text, tables past the limits go in pieces, frames
// nested past the limit give up their boxes but keep their text), so a save never refuses.
class TExtractor
{
public:
    // Use it once: ListIds, Lists, Pictures and SeenPictures build up while Run walks the
    // document.
    explicit TExtractor(const TRichDocument &document) : Source(document) {}

    TPage Run()
    {
        const QTextDocument *doc = Source.Document();
        TPage page;
        // A non-finite or negative value falls back to the TPage default; a NaN margin, for
        // example, becomes 4. These are the values ReadPage would refuse. The indent width only
        // has to be finite, because ReadPage accepts a negative one.
        auto measure = [](double value, double fallback) { return std::isfinite(value) && value >= 0 ? value : fallback; };
        page.DocumentMargin = measure(doc->documentMargin(), page.DocumentMargin);
        page.PageSize = doc->pageSize();
        if (!std::isfinite(page.PageSize.width()) || !std::isfinite(page.PageSize.height()))
            page.PageSize = QSizeF(-1, -1);
        page.IndentWidth = std::isfinite(doc->indentWidth()) ? doc->indentWidth() : page.IndentWidth;
        page.DefaultFont = doc->defaultFont().toString();
        const QTextOption option = doc->defaultTextOption();
        page.Alignment = qint32(option.alignment());
        page.WrapMode = qint32(option.wrapMode());
        page.TabStopDistance = measure(option.tabStopDistance(), page.TabStopDistance);
        page.UseDesignMetrics = doc->useDesignMetrics();
        page.DocumentUnit = quint8(Source.DocumentUnit());
        page.RootFormat = doc->rootFrame()->frameFormat();
        // Lists and pictures are collected during the walk, so they are copied into the page only
        // after it.
        Contents(doc->rootFrame()->begin(), page.Body, true, 0);
        page.Lists = Lists;
        page.Pictures = Pictures;
        return page;
    }

private:
    // `depth`: how deep in frames and tables the contents stand (the page's body is 0).
    void Contents(QTextFrame::iterator it, TContents &contents, bool root, int depth)
    {
        // The first block of any container, and the first block after a table or frame, has no
        // character format of its own to keep.
        bool afterBoundary = !root; // the first block of a cell or frame starts at the boundary
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                auto *table = qobject_cast<QTextTable *>(frame);
                // Beyond the limit, a table's cells are visited row by row, and each merged cell
                // is visited once at its origin. Their contents are appended to the current
                // contents at the current depth.
                if (depth + 1 > kMaxPageNesting) {
                    // Too deep for a page: the contents stay, in reading order, without the box around them.
                    if (table) {
                        for (int r = 0; r < table->rows(); ++r)
                            for (int c = 0; c < table->columns(); ++c)
                                if (const QTextTableCell cell = table->cellAt(r, c); cell.row() == r && cell.column() == c)
                                    Contents(cell.begin(), contents, false, depth);
                    } else {
                        Contents(frame->begin(), contents, false, depth);
                    }
                } else if (table) {
                    // The table's cells are walked at depth + 1, the depth the reader gives cell
                    // contents.
                    Table(*table, contents, depth + 1);
                } else {
                    TElement element;
                    element.Kind = TElement::Frame;
                    element.FrameData = std::make_shared<TFrame>();
                    element.FrameData->Format = frame->frameFormat();
                    Contents(frame->begin(), element.FrameData->Contents, false, depth + 1);
                    contents.append(element);
                }
                afterBoundary = true;
            } else {
                TElement element;
                element.Kind = TElement::Block;
                Block(it.currentBlock(), element.BlockData, afterBoundary);
                afterBoundary = false;
                contents.append(element);
            }
        }
    }

    // A table larger than a page holds goes in pieces of whole rows (and of at most as many columns as a
    // table may have), one below the other; a merged cell that crosses a piece's edge ends at it.
    void Table(QTextTable &table, TContents &contents, int depth)
    {
        const int rows = table.rows(), columns = table.columns();
        const int bandColumns = std::min(columns, int(kMaxTableSide));
        // For a 3000 by 50 table, bandColumns = 50 and bandRows = min(3000, 1000, 2000) = 1000,
        // giving three 1000-row tables. For a 200 by 1500 table, bandColumns = 1000 and bandRows =
        // min(200, 1000, 100) = 100, giving four pieces: 100 by 1000 and 100 by 500, twice.
        const int bandRows = int(std::min<qint64>({qint64(rows), qint64(kMaxTableSide), kMaxTableCells / bandColumns}));
        const QList<QTextLength> widths = table.format().columnWidthConstraints();
        for (int top = 0; top < rows; top += bandRows) {
            for (int left = 0; left < columns; left += bandColumns) {
                // TElement{} is a block with no fragments and no list. It keeps two pieces from
                // standing directly next to each other, as the builder would otherwise place them.
                if (!contents.isEmpty() && contents.constLast().Kind == TElement::Table)
                    contents.append(TElement{}); // the paragraph that follows every table
                TElement element;
                element.Kind = TElement::Table;
                element.TableData = std::make_shared<TTable>();
                TTable &data = *element.TableData;
                data.Rows = std::min(bandRows, rows - top);
                data.Columns = std::min(bandColumns, columns - left);
                data.Format = table.format();
                // mid picks out the width constraints of just this piece's columns.
                if (data.Columns < columns && !widths.isEmpty())
                    data.Format.setColumnWidthConstraints(widths.mid(left, data.Columns));
                // Header rows stay only in the pieces of the first row band.
                if (top > 0)
                    data.Format.clearProperty(QTextFormat::TableHeaderRowCount);
                for (int r = top; r < top + data.Rows; ++r) {
                    for (int c = left; c < left + data.Columns; ++c) {
                        const QTextTableCell cell = table.cellAt(r, c);
                        if (cell.row() != r || cell.column() != c)
                            continue; // covered by a merged cell
                        TCell out;
                        out.Row = r - top;
                        out.Column = c - left;
                        // Example with bands of 1000 rows: a cell merged over rows 998 to 1001
                        // gets RowSpan min(4, 2) = 2. Rows 1000 and 1001 of the next band are
                        // covered by it, so they are skipped there, and the builder leaves them as
                        // empty cells.
                        out.RowSpan = std::min(cell.rowSpan(), data.Rows - out.Row);
                        out.ColumnSpan = std::min(cell.columnSpan(), data.Columns - out.Column);
                        out.Format = cell.format();
                        // The spans are carried by RowSpan and ColumnSpan, and ReadFormat skips
                        // these properties anyway, so they are left out of the stored format.
                        out.Format.clearProperty(QTextFormat::TableCellRowSpan);
                        out.Format.clearProperty(QTextFormat::TableCellColumnSpan);
                        out.Format.clearProperty(QTextFormat::ObjectType);
                        Contents(cell.begin(), out.Contents, false, depth);
                        data.Cells.append(out);
                    }
                }
                contents.append(element);
            }
        }
    }

    void Block(const QTextBlock &block, TBlock &data, bool afterBoundary)
    {
        data.BlockFormat = StoredBlockFormat(block.blockFormat());
        data.BlockFormat.clearProperty(QTextFormat::ObjectIndex);
        // At a frame boundary the paragraph's own character format is the frame's marker; not ours to keep.
        data.HasCharFormat = !afterBoundary;
        // A paragraph begun right after a picture takes the picture's format as its own: kept as text.
        if (data.HasCharFormat)
            data.CharFormat = TRichDocument::TextFormatOf(block.charFormat());
        // Lists are numbered in the order they are first met. Every block of one QTextList gets
        // the same index, so the builder rebuilds them into a single list.
        if (QTextList *list = block.textList()) {
            auto found = ListIds.constFind(list);
            if (found == ListIds.cend()) {
                found = ListIds.insert(list, int(Lists.size()));
                Lists.append(list->format());
            }
            data.List = *found;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                Fragment(fragment.text(), fragment.charFormat(), data.Fragments);
        }
    }

    // A picture's format holds pictures only: text that got it (pasted or typed next to a picture) keeps
    // the rest of it as text. A break inside a paragraph's text is a line break.
    void Fragment(const QString &text, const QTextCharFormat &format, QList<TFragment> &out)
    {
        // Plain text in a non-picture format is stored unchanged. Anything else goes character by
        // character: frame edges are dropped, breaks become line separators, and only object
        // replacement characters keep the picture format. For example, "a", an object replacement
        // character and "b" in a picture's format become three fragments: text, picture, text.
        const bool picture = format.isImageFormat();
        if (picture)
            Picture(format.toImageFormat().name());
        const auto plain = [](QChar ch) {
            return ch != QLatin1Char('\n') && ch != QLatin1Char('\r') && ch != QChar::ParagraphSeparator
                && ch.unicode() != 0xFDD0 && ch.unicode() != 0xFDD1;
        };
        if (!picture && std::all_of(text.cbegin(), text.cend(), plain)) {
            out.append({text, format});
            return;
        }
        const QTextCharFormat asText = picture ? TRichDocument::TextFormatOf(format) : format;
        TFragment run;
        auto flush = [&] {
            if (!run.Text.isEmpty())
                out.append(run);
            run.Text.clear();
        };
        for (QChar ch : text) {
            if (ch.unicode() == 0xFDD0 || ch.unicode() == 0xFDD1)
                continue; // a frame's edge, nothing to show
            if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QChar::ParagraphSeparator)
                ch = QChar::LineSeparator;
            const QTextCharFormat &wanted = picture && ch == QChar::ObjectReplacementCharacter ? format : asText;
            if (run.Format != wanted) {
                flush();
                run.Format = wanted;
            }
            run.Text.append(ch);
        }
        flush();
    }

    // Each name is looked up only once per save. A name with no bytes is not stored, so after
    // loading the document has no image resource for it.
    void Picture(const QString &name)
    {
        if (name.isEmpty() || SeenPictures.contains(name))
            return;
        SeenPictures.insert(name);
        const QByteArray bytes = Source.PictureBytes(name);
        if (!bytes.isEmpty()) // a picture without data stays a named empty box
            Pictures.append({name, bytes});
    }

    const TRichDocument &Source;
    QHash<const QTextList *, int> ListIds;
    QList<QTextListFormat> Lists;
    QList<TPicture> Pictures;
    QSet<QString> SeenPictures;
};

// --- tree -> document -------------------------------------------------------------------------------

class TBuilder
{
public:
    // One list pointer per stored list format, all null at the start; each is created when the
    // first block of that list is built.
    TBuilder(QTextDocument &doc, const TPage &page) : Doc(doc), Page(page), Lists(page.Lists.size(), nullptr) {}

    void Run()
    {
        QFont font;
        // If the string does not parse, the document keeps its current default font.
        if (!Page.DefaultFont.isEmpty() && font.fromString(Page.DefaultFont))
            Doc.setDefaultFont(font);
        Doc.setDocumentMargin(Page.DocumentMargin);
        Doc.setPageSize(Page.PageSize);
        Doc.setIndentWidth(Page.IndentWidth);
        Doc.setUseDesignMetrics(Page.UseDesignMetrics);
        QTextOption option = Doc.defaultTextOption();
        option.setAlignment(Qt::Alignment(Page.Alignment));
        option.setWrapMode(QTextOption::WrapMode(Page.WrapMode));
        option.setTabStopDistance(Page.TabStopDistance);
        Doc.setDefaultTextOption(option);
        Doc.rootFrame()->setFrameFormat(Page.RootFormat);
        // The document is cleared before the build, so the cursor stands in its only, empty block.
        QTextCursor cursor(&Doc);
        Contents(cursor, Page.Body);
    }

private:
    // The cursor stands in the empty paragraph that every container starts with.
    void Contents(QTextCursor &cursor, const TContents &contents)
    {
        // The first block of a container, and the first block after a table or frame, fills the
        // empty block that is already there instead of inserting another. This matches the empty
        // block that Qt keeps at the start of each container and after each table or frame.
        bool reuseBlock = true;
        for (const TElement &element : contents) {
            switch (element.Kind) {
            case TElement::Block:
                Block(cursor, element.BlockData, reuseBlock);
                reuseBlock = false;
                break;
            case TElement::Table: {
                const TTable &data = *element.TableData;
                QTextTable *table = cursor.insertTable(data.Rows, data.Columns, data.Format);
                for (const TCell &cell : data.Cells) {
                    // All merges are done before any cell is filled, so cellAt returns the merged
                    // cell at each origin. The reader has already refused overlapping cells.
                    if (cell.RowSpan > 1 || cell.ColumnSpan > 1)
                        table->mergeCells(cell.Row, cell.Column, cell.RowSpan, cell.ColumnSpan);
                }
                for (const TCell &cell : data.Cells) {
                    QTextTableCell target = table->cellAt(cell.Row, cell.Column);
                    target.setFormat(cell.Format);
                    QTextCursor inner = target.firstCursorPosition();
                    Contents(inner, cell.Contents);
                }
                // One past the table's last position is the block Qt keeps after the table, and
                // the next element reuses it.
                cursor.setPosition(table->lastPosition() + 1);
                reuseBlock = true;
                break;
            }
            case TElement::Frame: {
                QTextFrame *frame = cursor.insertFrame(element.FrameData->Format);
                QTextCursor inner = frame->firstCursorPosition();
                Contents(inner, element.FrameData->Contents);
                cursor.setPosition(frame->lastPosition() + 1);
                reuseBlock = true;
                break;
            }
            }
        }
    }

    void Block(QTextCursor &cursor, const TBlock &data, bool reuse)
    {
        if (reuse) {
            cursor.setBlockFormat(data.BlockFormat);
            if (data.HasCharFormat)
                cursor.setBlockCharFormat(data.CharFormat);
        } else {
            // Without a stored character format, the new block gets an empty one.
            cursor.insertBlock(data.BlockFormat, data.HasCharFormat ? data.CharFormat : QTextCharFormat());
        }
        QTextList *wanted = nullptr;
        if (data.List >= 0) {
            // The first block of a list creates it from the stored format; every later block is
            // added to it.
            wanted = Lists[data.List];
            if (!wanted)
                wanted = Lists[data.List] = cursor.createList(Page.Lists.at(data.List));
            else
                wanted->add(cursor.block());
        }
        // Any list the block is in other than the stored one is removed, so list membership
        // follows the tree alone.
        if (QTextList *current = cursor.block().textList(); current && current != wanted)
            current->remove(cursor.block());
        for (const TFragment &fragment : data.Fragments)
            cursor.insertText(fragment.Text, fragment.Format);
    }

    QTextDocument &Doc;
    const TPage &Page;
    QList<QTextList *> Lists;
};

// compressBound gives the worst-case output size, and compress2 replaces size with the actual
// length. Any zlib error gives an empty array.
QByteArray Compress(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

// Inflates exactly `expected` bytes that must end the zlib stream and the input together.
bool Inflate(const char *input, qsizetype inputSize, quint32 expected, QByteArray &out, QString &reason)
{
    out = QByteArray(qsizetype(expected), Qt::Uninitialized);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK) {
        reason = QStringLiteral("zlib could not start");
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input));
    stream.avail_in = uInt(inputSize);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(expected);
    int rc = inflate(&stream, Z_FINISH);
    if (rc == Z_BUF_ERROR && stream.avail_out == 0) {
        // Output full but the stream goes on: more data than the header says.
        inflateEnd(&stream);
        reason = QStringLiteral("more data than announced");
        return false;
    }
    const bool ok = rc == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
    if (!ok)
        reason = rc == Z_STREAM_END ? QStringLiteral("length does not match")
                                    : QStringLiteral("compressed data damaged (%1)").arg(rc);
    inflateEnd(&stream);
    return ok;
}

} // namespace

// User-facing text for each status. Only read and write failures include the detail, and Ok gives
// an empty string.
QString RichPageMessage(const TRichPageResult &result, const QString &fileName)
{
    switch (result.Status) {
    case TRichPageStatus::Ok:
        return {};
    case TRichPageStatus::Missing:
        return QStringLiteral(u"Файл страницы не найден: %1").arg(fileName);
    case TRichPageStatus::ReadFailed:
        return QStringLiteral(u"Не удалось прочитать файл страницы %1: %2").arg(fileName, result.Detail);
    case TRichPageStatus::NotOurs:
        return QStringLiteral(u"Файл %1 не является страницей блокнота этой программы.").arg(fileName);
    case TRichPageStatus::NewerVersion:
        return QStringLiteral(u"Страница %1 сохранена более новой версией программы.").arg(fileName);
    case TRichPageStatus::Damaged:
        return QStringLiteral(u"Файл страницы %1 повреждён.").arg(fileName);
    case TRichPageStatus::WriteFailed:
        return QStringLiteral(u"Не удалось сохранить страницу %1: %2").arg(fileName, result.Detail);
    }
    return {};
}

namespace {

// The page file around its document data.
QByteArray PackPage(const QByteArray &data)
{
    // The uncompressed length goes into the header so that Inflate can allocate and check the
    // exact output size.
    const QByteArray packed = Compress(data);
    QByteArray bytes;
    bytes.reserve(kHeaderSize + packed.size());
    bytes.append(kRichPageMagic, sizeof kRichPageMagic);
    char number[4];
    qToBigEndian<quint16>(kRichPageVersion, number);
    bytes.append(number, 2);
    qToBigEndian<quint16>(0, number);
    bytes.append(number, 2);
    qToBigEndian<quint32>(quint32(data.size()), number);
    bytes.append(number, 4);
    bytes.append(packed);
    return bytes;
}

} // namespace

// Unlike SaveRichPage, this neither checks the data's size nor reads it back.
QByteArray EncodeRichPage(const TRichDocument &document) { return PackPage(WritePage(TExtractor(document).Run())); }

TRichPageResult DecodeRichPage(const QByteArray &bytes, TRichDocument &document)
{
    // A wrong magic means the file is not a page at all. A file with the right magic but a short
    // header counts as a damaged page.
    if (bytes.size() < qsizetype(sizeof kRichPageMagic)
        || std::memcmp(bytes.constData(), kRichPageMagic, sizeof kRichPageMagic) != 0)
        return {TRichPageStatus::NotOurs, QStringLiteral("no page header")};
    if (bytes.size() < kHeaderSize)
        return {TRichPageStatus::Damaged, QStringLiteral("header cut short")};
    const quint16 version = qFromBigEndian<quint16>(bytes.constData() + 8);
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + 12);
    // A newer version is reported before version 0 is rejected as damage.
    if (version > kRichPageVersion)
        return {TRichPageStatus::NewerVersion, QStringLiteral("version %1").arg(version)};
    if (version == 0)
        return {TRichPageStatus::Damaged, QStringLiteral("version 0")};
    // With 100 bytes of compressed data, at most 103200 may be announced.
    if (length > kRichPageMaxData)
        return {TRichPageStatus::Damaged, QStringLiteral("announced length too large")};
    // Deflate packs at most 1032 bytes into one: a longer announcement is false, and is refused before
    // its buffer is taken.
    if (quint64(length) > quint64(bytes.size() - kHeaderSize) * 1032)
        return {TRichPageStatus::Damaged, QStringLiteral("announced length too large for the data")};

    QByteArray data;
    QString reason;
    if (!Inflate(bytes.constData() + kHeaderSize, bytes.size() - kHeaderSize, length, data, reason))
        return {TRichPageStatus::Damaged, reason};
    TPage page;
    if (!ReadPage(data, page, reason))
        return {TRichPageStatus::Damaged, reason};

    // Everything checked: only now is the document replaced.
    QTextDocument *doc = document.FDocument;
    // The picture map keeps the bytes even of images that fail to decode, so the next save writes
    // them again; such pictures simply get no resource.
    doc->clear();
    document.FPictures.clear();
    for (const TPicture &picture : std::as_const(page.Pictures)) {
        document.FPictures.insert(picture.Name, picture.Bytes);
        QImage image;
        if (image.loadFromData(picture.Bytes))
            doc->addResource(QTextDocument::ImageResource, QUrl(picture.Name), image);
    }
    // Any stored unit other than Twips loads as Pixels; ReadPage already limits the value to 0 or
    // 1.
    document.FUnit = page.DocumentUnit == quint8(TRichDocumentUnit::Twips) ? TRichDocumentUnit::Twips
                                                                           : TRichDocumentUnit::Pixels;
    TBuilder(*doc, page).Run();
    // Decimal tabs are aligned once, over the whole rebuilt document.
    AlignDecimalTabs(*doc, 0, doc->characterCount());
    // A loaded page cannot be undone and starts unmodified. ContentReplaced is emitted only after
    // that.
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    emit document.ContentReplaced();
    return {};
}

TRichPageResult LoadRichPage(const QString &path, TRichDocument &document)
{
    const QFileInfo info(path);
    // A path that does not exist is Missing; one that exists but is not a regular file is NotOurs.
    if (!info.exists())
        return {TRichPageStatus::Missing, {}};
    if (!info.isFile())
        return {TRichPageStatus::NotOurs, QStringLiteral("not a file")};
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, bytes, &error))
        return {TRichPageStatus::ReadFailed, error};
    return DecodeRichPage(bytes, document);
}

TRichPageResult SaveRichPage(const QString &path, const TRichDocument &document)
{
    // The writer maps whatever the editor holds into what a page may hold; what still would not read back
    // (data past the size a page may have) is refused here, with the old file whole, rather than written
    // and then found damaged at the next opening.
    const QByteArray data = WritePage(TExtractor(document).Run());
    TPage check;
    QString reason;
    // Data over the size limit is refused before the read-back. The fallback reason covers a
    // failed ReadPage that gave no reason.
    if (data.size() > qsizetype(kRichPageMaxData))
        reason = QStringLiteral("document data of %1 bytes").arg(data.size());
    else if (!ReadPage(data, check, reason) && reason.isEmpty())
        reason = QStringLiteral("unreadable document data");
    if (!reason.isEmpty())
        return {TRichPageStatus::WriteFailed,
                QStringLiteral(u"страница больше или сложнее, чем может храниться в файле страницы (%1)").arg(reason)};
    QString error;
    // The checked data is packed directly, without extracting the document a second time.
    if (!WriteFileAtomically(path, PackPage(data), &error))
        return {TRichPageStatus::WriteFailed, error};
    return {};
}

} // namespace sprout
