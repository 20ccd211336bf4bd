#pragma once

#include <QLabel>
#include <QPointer>

#include "platform/picture/PictureImage.h"

namespace sprout {


// Shows the picture of a picture model at its top left, repainting whenever the model changes. Holds no
// picture of its own.
class TPictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TPictureLabel(QWidget *parent = nullptr);

    void SetImage(TPictureImage *image);
    TPictureImage *Image() const { return fImage; }

private:
    void Refresh();

    QPointer<TPictureImage> fImage;
    QMetaObject::Connection fConnection;
};

} // namespace sprout
