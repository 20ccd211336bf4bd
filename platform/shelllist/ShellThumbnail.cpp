#include "platform/shelllist/ShellThumbnail.h"

#include <QImageReader>

namespace sprout {

QImage MakeShellThumbnail(const QString &filePath, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Decoding straight at the small size lets the JPEG reader skip most of the work on large photos. The
    // other readers decode whole and scale afterwards anyway, and their scaling of a palette picture loses its
    // colours (a red 1-bit PNG came out black): those are scaled below, in full colour.
    if (reader.format() == "jpeg" && full.isValid() && !full.isEmpty()) {
        QSize wanted = full;
        if (wanted.width() > width || wanted.height() > height)
            wanted.scale(width, height, Qt::KeepAspectRatio);
        reader.setScaledSize(wanted.expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.colorCount() > 0)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Orientation tags may have turned the picture: fit the box once more.
    if (image.width() > width || image.height() > height)
        image = image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace sprout
