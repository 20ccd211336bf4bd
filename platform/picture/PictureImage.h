#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;

namespace sprout {

// The model of a picture control: a fixed control size and the picture it shows. Changes are announced
// with Changed(), which the widget turns into a repaint.
class TPictureImage : public QObject
{
    Q_OBJECT

public:
    explicit TPictureImage(QSize size = QSize(108, 108), QObject *parent = nullptr);

    QSize Size() const { return fSize; }
    void SetSize(QSize size);

    const QImage &Picture() const { return fPicture; }
    // The control takes a copy of the picture and is repainted.
    void SetPicture(const QImage &picture);
    void Clear();

signals:
    void Changed();

private:
    QSize fSize;
    QImage fPicture;
};

// The drawing surface of a picture control: paints straight into its picture (a blank one of the control's
// size when it has none yet) and repaints the control.
class TPictureCanvas
{
public:
    explicit TPictureCanvas(TPictureImage &image) : fImage(image) {}

    TPictureImage &Image() const { return fImage; }
    // The whole picture area.
    QRect ClipRect() const;
    void Paint(const std::function<void(QPainter &)> &draw);

private:
    TPictureImage &fImage;
};

} // namespace sprout
