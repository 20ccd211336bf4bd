#pragma once

#include <QLabel>
#include <QPointer>

#include "platform/picture/PictureImage.h"

namespace sprout {


// Shows the picture of a picture model at its top left, repainting whenever the model changes; while hidden
// it takes the picture when it is next shown. Holds no picture of its own.
class TPictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TPictureLabel(QWidget *parent = nullptr);

    void SetImage(TPictureImage *image);
    TPictureImage *Image() const { return fImage; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Refresh();

    QPointer<TPictureImage> fImage;
    QMetaObject::Connection fConnection;
    bool fStale = false;
};

} // namespace sprout
