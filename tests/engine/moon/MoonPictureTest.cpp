#include "engine/moon/Moon.h"
#include "engine/moon/MoonDate.h"
#include "engine/moon/MoonPicture.h"

#include "MoonTestSupport.h"

#include "platform/picture/PictureImage.h"

// The generator's drawing, compiled here to prove that the committed photograph is what it draws.
#include "tools/moongen/MoonPhoto.cpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QSignalSpy>

#include <cmath>
#include <vector>

namespace {

namespace mp = sprout::moonpicture;

QImage Photo()
{
    return mp::LoadResourcePicture(QStringLiteral("PNGIMAGE_1"));
}

// What a fully lit pixel shows: each channel of the photograph times 255/256, alpha unchanged.
QRgb Lit(QRgb photo)
{
    return qRgba(qRed(photo) * 255 >> 8, qGreen(photo) * 255 >> 8, qBlue(photo) * 255 >> 8, qAlpha(photo));
}

// The value of a white mask after the blur: each of the two passes truncates a sum of weights that falls a
// hair short of one, so 255 comes out as 253.
int BlurredWhite()
{
    QImage white(16, 16, QImage::Format_ARGB32);
    white.fill(qRgba(255, 255, 255, 255));
    mp::GaussianBlurPng(white, 2.0);
    return qRed(white.pixel(8, 8));
}

// What a dark pixel shows: the photograph through the blurred white mask (next to black), alpha unchanged.
QRgb Dark(QRgb photo)
{
    const int w = BlurredWhite();
    return qRgba((255 - w) * qRed(photo) >> 8, (255 - w) * qGreen(photo) >> 8, (255 - w) * qBlue(photo) >> 8,
                 qAlpha(photo));
}

QRgb Pixel(const QImage &image, int x, int y)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
}

TEST(MoonPicture, PhotographResource)
{
    const QImage photo = Photo();
    ASSERT_FALSE(photo.isNull());
    EXPECT_EQ(photo.size(), QSize(108, 108));
    EXPECT_TRUE(photo.hasAlphaChannel());
    EXPECT_EQ(qAlpha(Pixel(photo, 0, 0)), 0);
    EXPECT_EQ(qAlpha(Pixel(photo, 107, 107)), 0);
    EXPECT_EQ(qAlpha(Pixel(photo, 54, 54)), 255);
    // Looked up without regard to case; an unknown name gives nothing.
    EXPECT_EQ(mp::LoadResourcePicture(QStringLiteral("PngImage_1")), photo);
    EXPECT_TRUE(mp::LoadResourcePicture(QStringLiteral("PNGIMAGE_2")).isNull());

    // PNG colour type 6 (colour with alpha), 8 bits per channel.
    QFile file(QStringLiteral(":/PNGIMAGE_1"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    ASSERT_GT(png.size(), 26);
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(static_cast<int>(png.at(24)), 8);
    EXPECT_EQ(static_cast<int>(png.at(25)), 6);

    // The committed picture is exactly what the generator draws.
    EXPECT_EQ(photo, moongen::DrawMoonPhoto().convertToFormat(QImage::Format_ARGB32));
}

TEST(MoonPicture, KernelAndClamps)
{
    const mp::TGaussKernel kernel = mp::MakeGaussKernel(2.0);
    EXPECT_EQ(kernel.Radius, 5);
    double sum = 0;
    for (int j = -kernel.Radius; j <= kernel.Radius; ++j) {
        sum += kernel.Weight(j);
        EXPECT_EQ(kernel.Weight(j), kernel.Weight(-j));
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    EXPECT_NEAR(kernel.Weight(0), 0.1995 / 0.9976, 1e-3);
    EXPECT_EQ(mp::MakeGaussKernel(1.0).Radius, 2);

    EXPECT_EQ(mp::ClampIndex(-3, 10), 0);
    EXPECT_EQ(mp::ClampIndex(4, 10), 4);
    EXPECT_EQ(mp::ClampIndex(10, 10), 9);
    EXPECT_EQ(mp::ClampByte(255.5), 255);
    EXPECT_EQ(mp::ClampByte(std::nan("")), 255);
    EXPECT_EQ(mp::ClampByte(-0.1), 0);
    EXPECT_EQ(mp::ClampByte(254.999), 254);
    EXPECT_EQ(mp::ClampByte(12.7), 12);

    EXPECT_EQ(mp::BlendChannel(255, 0, 0), 254);
    EXPECT_EQ(mp::BlendChannel(200, 255, 0), 0);
    EXPECT_EQ(mp::BlendChannel(200, 128, 0), 99);
    EXPECT_EQ(mp::BlendChannel(0, 255, 255), 254);
    EXPECT_EQ(mp::BlendPixel(qRgba(255, 100, 7, 77), qRgba(0, 128, 255, 0), qRgba(0, 0, 0, 255)),
              qRgba(254, 49, 0, 77));
}

TEST(MoonPicture, BlurLineSoftensAStepSymmetrically)
{
    std::vector<std::uint8_t> line(40 * 3, 0);
    for (int i = 20; i < 40; ++i)
        line[i * 3] = line[i * 3 + 1] = line[i * 3 + 2] = 200;
    mp::BlurLine(mp::MakeGaussKernel(2.0), line.data(), 40);
    EXPECT_EQ(line[0], 0);
    EXPECT_EQ(line[14 * 3], 0);        // beyond the radius
    EXPECT_GT(line[15 * 3], 0);        // within it
    EXPECT_LT(line[19 * 3], 100);
    EXPECT_GT(line[20 * 3], 100);
    EXPECT_EQ(line[19 * 3] + line[20 * 3], 199); // the two sides mirror each other, each truncated
    EXPECT_GE(line[39 * 3], 199);      // the end repeats its last pixel
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(line[i * 3] == line[i * 3 + 1] && line[i * 3] == line[i * 3 + 2]);
}

TEST(MoonPicture, NewAndFullMoon)
{
    const QImage photo = Photo();
    const QImage dark = mp::RenderMoonPicture(photo, 0.005);
    const QImage full = mp::RenderMoonPicture(photo, 1.0);
    const QImage fullWaning = mp::RenderMoonPicture(photo, -1.0);
    ASSERT_EQ(dark.size(), photo.size());
    EXPECT_EQ(BlurredWhite(), 253);
    EXPECT_EQ(Dark(qRgba(255, 128, 127, 200)), qRgba(1, 1, 0, 200));
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            // Dark all over the disc; only its outermost pixels take a trace of the lit background that the
            // blur brings in from outside the mask's disc.
            if (std::hypot(x + 0.5 - 54, y + 0.5 - 54) < 47) {
                ASSERT_EQ(Pixel(dark, x, y), Dark(Pixel(photo, x, y))) << x << "," << y;
            }
            ASSERT_EQ(qAlpha(Pixel(dark, x, y)), qAlpha(Pixel(photo, x, y)));
            ASSERT_EQ(Pixel(full, x, y), Lit(Pixel(photo, x, y))) << x << "," << y;
            ASSERT_EQ(Pixel(fullWaning, x, y), Lit(Pixel(photo, x, y))) << x << "," << y;
        }
}

TEST(MoonPicture, CrescentHalfAndGibbous)
{
    const QImage photo = Photo();
    const int y = 54;
    const struct {
        double k;
        std::vector<int> lit, dark;
    } cases[] = {
        {0.25, {86, 95, 100}, {10, 30, 54, 75}},     // white ellipse over 27..81 leaves the right crescent
        {-0.25, {7, 12, 21}, {32, 54, 80, 100}},     // mirrored
        {0.5, {60, 80, 100}, {10, 30, 47}},          // sharp half disc
        {-0.5, {10, 30, 47}, {60, 80, 100}},
        {0.75, {33, 54, 100}, {4, 20}},              // black ellipse over 27..81 widens it
        {-0.75, {4, 54, 74}, {87, 100}},
    };
    for (const auto &c : cases) {
        const QImage out = mp::RenderMoonPicture(photo, c.k);
        for (int x : c.lit)
            EXPECT_EQ(Pixel(out, x, y), Lit(Pixel(photo, x, y))) << "k " << c.k << " x " << x;
        for (int x : c.dark)
            EXPECT_EQ(Pixel(out, x, y), Dark(Pixel(photo, x, y))) << "k " << c.k << " x " << x;
        // The terminator fades over a few pixels rather than jumping.
        int partial = 0;
        for (int x = 0; x < out.width(); ++x) {
            const int r = qRed(Pixel(out, x, y)), full = qRed(Lit(Pixel(photo, x, y)));
            if (r > 0 && r < full - 2)
                ++partial;
        }
        EXPECT_GE(partial, 3) << c.k;
        for (int x = 0; x < out.width(); ++x)
            EXPECT_EQ(qAlpha(Pixel(out, x, y)), qAlpha(Pixel(photo, x, y)));
    }
    // From 0.48 to 0.52 the half disc is left as it is.
    const QImage half = mp::RenderMoonPicture(photo, 0.5);
    EXPECT_EQ(mp::RenderMoonPicture(photo, 0.48), half);
    EXPECT_EQ(mp::RenderMoonPicture(photo, 0.52), half);
    EXPECT_NE(mp::RenderMoonPicture(photo, 0.47), half);
    EXPECT_NE(mp::RenderMoonPicture(photo, 0.53), half);
}

TEST(MoonPicture, MaskBeforeTheBlur)
{
    QImage mask(108, 108, QImage::Format_ARGB32);
    mask.fill(0);
    mp::DrawPhaseMask(mask, 0.25);
    const auto grey = [&](int x, int y) { return qRed(Pixel(mask, x, y)); };
    EXPECT_EQ(grey(0, 0), 0);      // outside the disc: black
    EXPECT_EQ(grey(20, 54), 255);  // dark left half
    EXPECT_EQ(grey(60, 54), 255);  // inside the white terminator ellipse
    EXPECT_EQ(grey(80, 54), 255);
    EXPECT_EQ(grey(82, 54), 0);    // lit crescent
    EXPECT_EQ(grey(105, 54), 0);
    EXPECT_EQ(grey(54, 1), 255);   // top of the disc, on the dark side of the terminator
}

TEST(MoonPicture, DrawsTheMoonOfTheDateIntoThePicture)
{
    sprout::TPictureImage image;
    QSignalSpy changed(&image, &sprout::TPictureImage::Changed);
    const double date = moontest::DayCount(2014, 6, 1);
    ASSERT_TRUE(sprout::DrawMoonPicture(image, date));
    EXPECT_EQ(changed.count(), 1);
    const sprout::TMoonState state = sprout::GetMoonState(sprout::moondate::ToJulianDay(date));
    ASSERT_LT(state.PhaseAngle, 180.0); // waxing
    EXPECT_EQ(image.Picture(), mp::RenderMoonPicture(Photo(), state.Illuminated));

    // Waning: the lit part on the left.
    const double waning = moontest::DayCount(2014, 6, 19);
    const sprout::TMoonState later = sprout::GetMoonState(sprout::moondate::ToJulianDay(waning));
    ASSERT_GT(later.PhaseAngle, 180.0);
    ASSERT_TRUE(sprout::DrawMoonPicture(image, waning));
    EXPECT_EQ(image.Picture(), mp::RenderMoonPicture(Photo(), -later.Illuminated));
}

TEST(MoonPicture, CanvasPaintsIntoThePicture)
{
    sprout::TPictureImage image(QSize(20, 10));
    sprout::TPictureCanvas canvas(image);
    EXPECT_EQ(canvas.ClipRect(), QRect(0, 0, 20, 10));
    QSignalSpy changed(&image, &sprout::TPictureImage::Changed);
    canvas.Paint([](QPainter &p) { p.fillRect(QRect(0, 0, 5, 5), Qt::red); });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(image.Picture().size(), QSize(20, 10));
    EXPECT_EQ(image.Picture().pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.Picture().pixel(10, 8), qRgb(255, 255, 255));
}

} // namespace
