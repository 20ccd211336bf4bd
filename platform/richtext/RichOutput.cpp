#include "platform/richtext/RichOutput.h"

#include "platform/files/SafeFile.h"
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

constexpr double kScreenDpi = 96.0;

// Every picture fragment of a frame and its sub-frames, as (position, length, format).
struct TPictureSpot
{
    int Position;
    int Length;
    QTextImageFormat Format;
};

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

QByteArray HtmlWithPictures(const TRichDocument &page)
{
    const QTextDocument &source = *page.Document();
    // The copy's parent is a document, so it never reads a resource from disk.
    std::unique_ptr<QTextDocument> copy(source.clone(const_cast<QTextDocument *>(&source)));
    QList<TPictureSpot> spots;
    CollectPictures(*copy, spots);
    for (const TPictureSpot &spot : std::as_const(spots)) {
        const QByteArray bytes = page.PictureBytes(spot.Format.name());
        if (bytes.isEmpty())
            continue;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QByteArray type = QImageReader::imageFormat(&buffer);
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
    return text.replace(QLatin1String("&p"), QString::number(page));
}

int PaintRichPages(const QTextDocument &document, QPagedPaintDevice &device, const QString &header,
                   QStringList *headers)
{
    // Laid out in screen pixels, as the editor shows it, and scaled to the device when painted.
    const QRectF paper = device.pageLayout().paintRect(QPageLayout::Point);
    const double toScreen = kScreenDpi / 72.0;
    const double width = paper.width() * toScreen, height = paper.height() * toScreen;
    if (width < 10 || height < 10)
        return 0;

    std::unique_ptr<QTextDocument> copy(document.clone(const_cast<QTextDocument *>(&document)));
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPointSizeF(9);
    const double headerHeight = QFontMetricsF(headerFont).height() * 2;
    const double bodyHeight = height - headerHeight;
    if (bodyHeight < 10)
        return 0;
    copy->setPageSize(QSizeF(width, bodyHeight));
    const int pages = qMax(1, copy->pageCount());

    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double scale = device.logicalDpiX() / kScreenDpi;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        const QString text = RichHeaderText(header, p + 1);
        if (headers)
            headers->append(text);
        painter.setFont(headerFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, width, headerHeight / 2), Qt::AlignCenter, text);
        painter.translate(0, headerHeight - p * bodyHeight);
        const QRectF clip(0, p * bodyHeight, width, bodyHeight);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    return pages;
}

} // namespace sprout
