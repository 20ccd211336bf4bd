/*
 * Turns a rich page into files and printed pages. Export picks HTML, OpenDocument or plain text by
 * the path's suffix, builds the bytes in memory and hands them to WriteFileAtomically. For HTML
 * the pictures are embedded as data URLs in a clone of the document. TRichPages lays a clone of
 * the document out in pages of screen pixels sized to the printable area and paints each page's
 * slice below a header line. PaintRichPages drives TRichPages over a paged device, starting a new
 * device page before every page after the first.
 */
#include "platform/richtext/RichOutput.h"

#include "platform/files/SafeFile.h"
#include "platform/drawing/DeviceUnits.h"
#include "platform/richtext/RichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

namespace sprout {

namespace {

// A point is 1/72 inch, so this converts point lengths into screen pixels.
constexpr double kScreenPerPoint = kScreenDpi / 72.0;

QFont HeaderFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    return font;
}

// Every picture fragment of a frame and its sub-frames, as (position, length, format).
struct TPictureSpot
{
    int Position;
    int Length;
    QTextImageFormat Format;
};

// Positions are gathered first and changed afterwards, so a walk never runs over fragments whose
// formats it is changing.
void CollectPictures(const QTextDocument &document, QList<TPictureSpot> &spots)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                spots.append({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
}

void FitWidePictures(QTextDocument &document, double textWidth)
{
    QList<TPictureSpot> spots;
    CollectPictures(document, spots);
    for (const TPictureSpot &spot : std::as_const(spots)) {
        QTextImageFormat format = spot.Format;
        // Only pictures whose format FitPictureToWidth changes are rewritten; the rest keep their
        // size.
        if (!FitPictureToWidth(format, RichPictureImage(document, format.name()).size(), textWidth))
            continue;
        QTextCursor cursor(&document);
        cursor.setPosition(spot.Position);
        cursor.setPosition(spot.Position + spot.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

QByteArray HtmlWithPictures(const TRichDocument &page)
{
    const QTextDocument &source = *page.Document();
    // The copy's parent is a document, so it never reads a resource from disk.
    std::unique_ptr<QTextDocument> copy(source.clone(const_cast<QTextDocument *>(&source)));
    QList<TPictureSpot> spots;
    CollectPictures(*copy, spots);
    for (const TPictureSpot &spot : std::as_const(spots)) {
        // A picture with no stored bytes keeps its plain name in the HTML.
        const QByteArray bytes = page.PictureBytes(spot.Format.name());
        if (bytes.isEmpty())
            continue;
        // An unknown type falls back to png. "jpg" is renamed because the MIME type is image/jpeg.
        // The name then becomes "data:image/png;base64," followed by the bytes in base64.
        QByteArray type = PictureFormatOf(bytes);
        if (type.isEmpty())
            type = "png";
        if (type == "jpg")
            type = "jpeg";
        QTextImageFormat format = spot.Format;
        format.setName(QStringLiteral("data:image/%1;base64,").arg(QString::fromLatin1(type))
                       + QString::fromLatin1(bytes.toBase64()));
        QTextCursor cursor(copy.get());
        cursor.setPosition(spot.Position);
        cursor.setPosition(spot.Position + spot.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return copy->toHtml().toUtf8();
}

} // namespace

TRichExportFormat RichExportFormatFor(const QString &path)
{
    // The suffix is compared in lower case, so "Report.HTML" exports as HTML. Any other suffix, or
    // none, gives plain text.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return TRichExportFormat::Html;
    if (suffix == QLatin1String("odt"))
        return TRichExportFormat::Odf;
    return TRichExportFormat::PlainText;
}

QString RichExportFilter()
{
    return QStringLiteral(u"Веб-страница (*.htm *.html);;Документ OpenDocument (*.odt);;Текст (*.txt)");
}

bool ExportRichDocument(const TRichDocument &document, const QString &path, QString *error)
{
    QByteArray bytes;
    switch (RichExportFormatFor(path)) {
    case TRichExportFormat::Html:
        bytes = HtmlWithPictures(document);
        break;
    case TRichExportFormat::Odf: {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // ODF is written into the in-memory buffer first, so a failed write leaves the target file
        // untouched.
        QTextDocumentWriter writer(&buffer, "ODF");
        if (!writer.write(document.Document())) {
            if (error)
                *error = QStringLiteral(u"Не удалось записать документ OpenDocument.");
            return false;
        }
        break;
    }
    case TRichExportFormat::PlainText:
        bytes = document.Document()->toPlainText().toUtf8();
        break;
    }
    return WriteFileAtomically(path, bytes, error);
}

QString RichHeaderText(const QString &pattern, int page)
{
    QString text = pattern;
    // Every "&p" becomes the page number: "Page &p" on page 3 reads "Page 3".
    return text.replace(QLatin1String("&p"), QString::number(page));
}

QPageLayout DefaultRichPageLayout()
{
    // A4 portrait with margins of 20 mm on the left and 15 mm at the top, right and bottom.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 15),
                       QPageLayout::Millimeter);
}

double RichPrintableWidth(const QPageLayout &layout)
{
    return layout.paintRect(QPageLayout::Point).width() * kScreenPerPoint;
}

TRichPages::TRichPages(const QTextDocument &document, const QPageLayout &layout, const QString &header)
    : FCopy(document.clone(const_cast<QTextDocument *>(&document))), FHeader(header)
{
    // Laid out in screen pixels, as the editor shows it.
    FWidth = RichPrintableWidth(layout);
    const double height = layout.paintRect(QPageLayout::Point).height() * kScreenPerPoint;
    // Two lines of the header font: Paint draws the text in the first line, and the second keeps
    // it apart from the body.
    FHeaderHeight = QFontMetricsF(HeaderFont()).height() * 2;
    FBodyHeight = height - FHeaderHeight;
    // Below 10 pixels either way the constructor stops before counting pages, and PaintRichPages
    // prints nothing when Count is 0.
    if (FWidth < 10 || FBodyHeight < 10)
        return;
    // Pictures that came without a size (older pages, pasted web pages) fit the paper as they would on insert.
    FitWidePictures(*FCopy, RichTextWidth(*FCopy, FWidth));
    // With a page size set, the layout breaks the text into pages of the body height, and
    // pageCount counts them; even an empty document gets one page.
    FCopy->setPageSize(QSizeF(FWidth, FBodyHeight));
    FCount = qMax(1, FCopy->pageCount());
}

TRichPages::~TRichPages() = default;

// Pages are counted from 0 here but shown from 1.
QString TRichPages::Header(int page) const { return RichHeaderText(FHeader, page + 1); }

void TRichPages::Paint(QPainter &painter, int page, double scale) const
{
    if (page < 0 || page >= FCount)
        return;
    painter.save();
    painter.scale(scale, scale);
    painter.setFont(ScreenFont(HeaderFont(), *painter.device()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, FWidth, FHeaderHeight / 2), Qt::AlignCenter, Header(page));
    // The clone is laid out as one tall strip. This shift brings the page's slice just below the
    // header: with a body of 1000 and a header of 30, page 2 moves by 30 − 2000, so strip heights
    // 2000 to 3000 land at 30 to 1030.
    painter.translate(0, FHeaderHeight - page * FBodyHeight);
    const QRectF clip(0, page * FBodyHeight, FWidth, FBodyHeight);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // Text without its own colour draws black, whatever the palette of the widget.
    context.palette.setColor(QPalette::Text, Qt::black);
    FCopy->documentLayout()->draw(&painter, context);
    painter.restore();
}

// Returns the number of pages painted, or 0 when the page is too small or the painter cannot start
// on the device. When headers is given, it gets each page's header text in order.
int PaintRichPages(const QTextDocument &document, QPagedPaintDevice &device, const QString &header,
                   QStringList *headers)
{
    const TRichPages pages(document, device.pageLayout(), header);
    if (pages.Count() == 0)
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double scale = DeviceScale(device);
    for (int p = 0; p < pages.Count(); ++p) {
        if (p > 0)
            device.newPage();
        if (headers)
            headers->append(pages.Header(p));
        pages.Paint(painter, p, scale);
    }
    painter.end();
    return pages.Count();
}

} // namespace sprout
