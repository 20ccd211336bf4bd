/*
 * Keeps a notebook page's QTextDocument together with the original bytes of its pictures and its
 * unit. AddPicture names pictures by content hash, keeps the bytes in FPictures and registers the
 * decoded image as a document resource; InsertPicture sizes and places them, and PictureBytes
 * gives them back for saving. Each content change widens a pending range that one queued call
 * later passes to AlignDecimalTabs, once Qt has laid the change out.
 */
#include "platform/richtext/RichDocument.h"

#include "platform/richtext/RichDecimalTabs.h"
#include "platform/richtext/RichOutput.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>

namespace sprout {

// Returns nothing for every name, so a picture not among the document's own resources is never
// fetched from a file or URL.
QVariant TRichTextDocument::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type);
    Q_UNUSED(name);
    return {};
}

QImage RichPictureImage(const QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    QImage image;
    // A resource may be held as QImage, QPixmap or encoded bytes; any other type leaves the image
    // null.
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.typeId() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    return image;
}

double RichTextWidth(const QTextDocument &document, double pageWidth)
{
    const QTextFrameFormat root = document.rootFrame()->frameFormat();
    // Example: a 700-pixel page with left and right margins of 4 and no padding or border gives
    // 700 − 4 − 4 = 692.
    return pageWidth - root.leftMargin() - root.rightMargin() - 2 * (root.padding() + root.border());
}

QByteArray PictureFormatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

bool FitPictureToWidth(QTextImageFormat &format, const QSizeF &natural, double textWidth)
{
    // A size already on the format wins; a picture that fits, or a text width below one pixel, is
    // left unsized.
    if (format.hasProperty(QTextFormat::ImageWidth) || format.hasProperty(QTextFormat::ImageHeight)
        || natural.width() <= textWidth || textWidth < 1)
        return false;
    format.setWidth(textWidth);
    // Example: a 1200×800 picture into 600 pixels gets height 800 × 600 / 1200 = 400.
    format.setHeight(natural.height() * textWidth / natural.width());
    return true;
}

TRichDocument::TRichDocument(QObject *parent)
    : QObject(parent), FDocument(new TRichTextDocument(this)), FPrintableWidth(RichPrintableWidth(DefaultRichPageLayout()))
{
    Clear();
    connect(FDocument, &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        // Changes before the queued call runs merge into one range: pending 10..20, then from 5
        // adding 3, gives 5..max(20, 8) = 5..20, and only the first change queues a call.
        const bool pending = FAlignFrom >= 0;
        FAlignFrom = pending ? std::min(FAlignFrom, from) : from;
        FAlignTo = std::max(FAlignTo, from + added);
        if (!pending)
            QMetaObject::invokeMethod(this, &TRichDocument::AlignChangedDecimalTabs, Qt::QueuedConnection);
    });
}

void TRichDocument::AlignChangedDecimalTabs()
{
    const int from = FAlignFrom, to = FAlignTo;
    // Reset before aligning, so any change the alignment itself makes opens a fresh range instead
    // of being dropped.
    FAlignFrom = FAlignTo = -1;
    AlignDecimalTabs(*FDocument, from, to);
}

QTextCharFormat TRichDocument::NormalTextFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    format.setFontPointSize(10);
    return format;
}

QTextCharFormat TRichDocument::TextFormatOf(QTextCharFormat format)
{
    for (const int property : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageTitle),
                               int(QTextFormat::ImageAltText), int(QTextFormat::ImageWidth),
                               int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality)})
        format.clearProperty(property);
    return format;
}

void TRichDocument::Clear()
{
    FDocument->clear();
    FPictures.clear();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    FDocument->setDefaultFont(font);
    FDocument->setDocumentMargin(4);
    FDocument->setIndentWidth(40);
    FDocument->setPageSize(QSizeF(-1, -1));
    FDocument->setUseDesignMetrics(false);
    QTextCursor cursor(FDocument);
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(NormalTextFormat());
    cursor.setCharFormat(NormalTextFormat());
    // Cleared after the formats are set, so the fresh page counts as unchanged and cannot be
    // undone back into the old one.
    FDocument->setModified(false);
    FDocument->clearUndoRedoStacks();
    emit ContentReplaced();
}

QString TRichDocument::AddPicture(const QByteArray &bytes)
{
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        return {};
    QByteArray suffix = PictureFormatOf(bytes);
    if (suffix.isEmpty())
        suffix = "img";
    // Named by 24 hex digits of the SHA-256 of the bytes, so the same bytes inserted twice share
    // one entry.
    const QString name = QStringLiteral("picture-")
        + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(24))
        + QLatin1Char('.') + QString::fromLatin1(suffix);
    FPictures.insert(name, bytes);
    FDocument->addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

bool TRichDocument::InsertPicture(QTextCursor &cursor, const QByteArray &bytes)
{
    const QString name = AddPicture(bytes);
    if (name.isEmpty())
        return false;
    QTextImageFormat format;
    format.setName(name);
    FitPictureToWidth(format, RichPictureImage(*FDocument, name).size(), RichTextWidth(*FDocument, FPrintableWidth));
    cursor.insertImage(format);
    return true;
}

QByteArray TRichDocument::PictureBytes(const QString &name) const
{
    const auto it = FPictures.constFind(name);
    if (it != FPictures.cend())
        return *it;
    // Pictures missing from FPictures are re-encoded as PNG, so their first bytes are not kept.
    const QImage image = RichPictureImage(*FDocument, name);
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void TRichDocument::AppendParagraph(const QString &text)
{
    QTextCursor cursor(FDocument);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(QTextBlockFormat(), NormalTextFormat());
    cursor.insertText(text, NormalTextFormat());
}

bool TRichDocument::SetDocumentUnit(TRichDocumentUnit unit)
{
    if (unit == FUnit)
        return false;
    FUnit = unit;
    FDocument->setModified(true);
    emit DocumentUnitChanged();
    return true;
}

} // namespace sprout
