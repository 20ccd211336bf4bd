#include "platform/picture/PictureLabel.h"

#include "platform/picture/PictureImage.h"

#include <QPixmap>

namespace sprout {

TPictureLabel::TPictureLabel(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TPictureLabel::SetImage(TPictureImage *image)
{
    if (fConnection)
        disconnect(fConnection);
    fImage = image;
    if (image)
        fConnection = connect(image, &TPictureImage::Changed, this, &TPictureLabel::Refresh);
    Refresh();
}

void TPictureLabel::Refresh()
{
    if (!fImage) {
        clear();
        return;
    }
    setFixedSize(fImage->Size());
    if (fImage->Picture().isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(fImage->Picture()));
}

} // namespace sprout
