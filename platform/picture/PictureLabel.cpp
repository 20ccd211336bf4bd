/*
 * Binds a label to one picture model at a time, following its Changed signal and sizing itself to
 * the model's size. While hidden it only marks itself stale and takes the picture in showEvent.
 */
#include "platform/picture/PictureLabel.h"

#include "platform/picture/PictureImage.h"

#include <QPixmap>
#include <QShowEvent>

namespace sprout {

TPictureLabel::TPictureLabel(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TPictureLabel::SetImage(TPictureImage *image)
{
    // The earlier model's connection goes first, so its changes no longer reach this label.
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
    // A picture drawn on demand is drawn only for a label on view.
    fStale = !isVisible();
    if (fStale)
        return;
    if (fImage->Picture().isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(fImage->Picture()));
}

void TPictureLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (fStale)
        Refresh();
}

} // namespace sprout
