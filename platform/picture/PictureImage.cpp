/*
 * Keeps a control's picture either as a finished image or as a source drawn on first request, each
 * change emitting Changed. The canvas paints into a copy of the current picture, or a white one of
 * the control's size, and stores it back through SetPicture.
 */
#include "platform/picture/PictureImage.h"

#include <QPainter>

namespace sprout {

TPictureImage::TPictureImage(QSize size, QObject *parent) : QObject(parent), fSize(size) {}

const QImage &TPictureImage::Picture() const
{
    if (fSource) {
        // Taken out and cleared before it runs, so it runs only once; copy() keeps the stored
        // picture from sharing the returned image's data.
        const std::function<QImage()> source = std::move(fSource);
        fSource = nullptr;
        fPicture = source().copy();
    }
    return fPicture;
}

void TPictureImage::SetPicture(const QImage &picture)
{
    fSource = nullptr;
    fPicture = picture.copy();
    emit Changed();
}

void TPictureImage::SetPictureSource(std::function<QImage()> source)
{
    fSource = std::move(source);
    fPicture = QImage();
    emit Changed();
}

void TPictureImage::Clear()
{
    fSource = nullptr;
    fPicture = QImage();
    emit Changed();
}

QRect TPictureCanvas::ClipRect() const
{
    const QImage &picture = fImage.Picture();
    return picture.isNull() ? QRect(QPoint(0, 0), fImage.Size()) : picture.rect();
}

void TPictureCanvas::Paint(const std::function<void(QPainter &)> &draw)
{
    QImage picture = fImage.Picture();
    if (picture.isNull()) {
        // A control without a picture is painted on white, at the control's size.
        picture = QImage(fImage.Size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
    }
    {
        QPainter painter(&picture);
        draw(painter);
    }
    fImage.SetPicture(picture);
}

} // namespace sprout
