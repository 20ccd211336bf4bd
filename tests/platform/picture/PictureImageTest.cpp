#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace sprout {
namespace {

QImage Plain(QColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A picture given by a source is drawn once, when it is first read; it is announced at once; a picture
// set or cleared before that replaces it and the source is never drawn.
TEST(PictureImage, ASourceIsDrawnWhenThePictureIsFirstRead)
{
    TPictureImage image;
    QSignalSpy changed(&image, &TPictureImage::Changed);
    int drawn = 0;
    image.SetPictureSource([&drawn] { ++drawn; return Plain(Qt::red); });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(image.Picture(), Plain(Qt::red));
    EXPECT_EQ(image.Picture(), Plain(Qt::red));
    EXPECT_EQ(drawn, 1);

    for (const bool set : {true, false}) {
        image.SetPictureSource([&drawn] { ++drawn; return Plain(Qt::blue); });
        if (set)
            image.SetPicture(Plain(Qt::green));
        else
            image.Clear();
        EXPECT_EQ(image.Picture(), set ? Plain(Qt::green) : QImage()) << set;
    }
    EXPECT_EQ(drawn, 1);

    // A canvas paints over the drawn picture.
    image.SetPictureSource([&drawn] { ++drawn; return Plain(Qt::yellow); });
    TPictureCanvas(image).Paint([](QPainter &) {});
    EXPECT_EQ(image.Picture(), Plain(Qt::yellow));
    EXPECT_EQ(drawn, 2);
}

// A label on a hidden page leaves the picture undrawn until it is shown, then shows it.
TEST(PictureLabel, AHiddenLabelDrawsThePictureWhenShown)
{
    QWidget page;
    auto *label = new TPictureLabel(&page);
    (new QVBoxLayout(&page))->addWidget(label);
    TPictureImage image(QSize(8, 8));
    label->SetImage(&image);
    int drawn = 0;
    image.SetPictureSource([&drawn] { ++drawn; return Plain(Qt::red); });
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(label->size(), QSize(8, 8));

    page.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), Plain(Qt::red));

    // On view, a new picture is taken at once.
    image.SetPicture(Plain(Qt::blue));
    EXPECT_EQ(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), Plain(Qt::blue));
}

} // namespace
} // namespace sprout
