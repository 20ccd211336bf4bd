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

    // The picture; one given by a source is drawn now if it has not been yet.
    const QImage &Picture() const;
    // The control takes a copy of the picture and is repainted.
    void SetPicture(const QImage &picture);
    // The picture is drawn by `source` when it is first asked for (a control that is not on view asks for
    // nothing); announced as changed at once, like SetPicture.
    void SetPictureSource(std::function<QImage()> source);
    void Clear();

signals:
    void Changed();

private:
    QSize fSize;
    mutable QImage fPicture;
    mutable std::function<QImage()> fSource;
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
