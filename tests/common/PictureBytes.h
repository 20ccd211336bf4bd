#pragma once
// Picture files made in memory, for the tests that insert, paste or store pictures.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace sprouttest {

// The bytes of a file of the image in the given format ("PNG", "JPEG", ...).
inline QByteArray ImageFileBytes(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture of one colour, as a file in the given format.
inline QByteArray FilledPictureBytes(QColor color, QSize size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return ImageFileBytes(image, format);
}

} // namespace sprouttest
