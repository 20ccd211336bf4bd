/*
 * Draws how the Moon looks on a date, using a stored photograph. RenderMoonPicture draws a
 * hard-edged phase mask (white where dark), softens it with a separable Gaussian blur, then blends
 * the photograph and an all-black background through it per colour channel, keeping the
 * photograph's alpha. DrawMoonPicture checks once that the photograph exists, then gives the
 * picture control a closure that loads the photograph on first use and renders the phase for its
 * captured date. The resource lookup registers the compiled-in resources once, through call_once,
 * before its first search.
 */
#include "engine/moon/MoonPicture.h"

#include "engine/moon/Moon.h"
#include "engine/moon/MoonDate.h"
#include "platform/picture/PictureImage.h"

#include <QDir>
#include <QPainter>
#include <QtDebug>

#include <cmath>
#include <mutex>
#include <vector>

// The photograph is compiled into the static engine library, whose resources must be registered by hand.
static void InitMoonResources()
{
    Q_INIT_RESOURCE(moon);
}

namespace sprout {

namespace moonpicture {

namespace {

// The blur width in pixels for the mask edge; after MakeGaussKernel trims it, the kernel radius is
// 5.
constexpr double kBlurSigma = 2.0;

// Angle, in sixteenths of a degree counter-clockwise from three o'clock, of the radial of rect through p.
int RadialAngle(const QRectF &rect, QPointF p)
{
    const QPointF c = rect.center();
    // y is flipped because image rows grow downward while Qt's arc angles run counter-clockwise; a
    // point straight below the centre gives -90°, which is -1440.
    const double degrees = std::atan2(c.y() - p.y(), p.x() - c.x()) * 180.0 / M_PI;
    return static_cast<int>(std::lround(degrees * 16.0));
}

int CounterClockwiseSpan(int from, int to)
{
    // The result is 1..5760. C++ % keeps the sign, so a negative span is raised by a full turn,
    // and equal ends give a full circle; e.g. from 1440 to -1440 gives -2880, then 2880.
    int span = (to - from) % (360 * 16);
    if (span <= 0)
        span += 360 * 16;
    return span;
}

} // namespace

QString ResourcePicturePath(const QString &name)
{
    static std::once_flag once;
    // Registration must come before the first look at ":/"; call_once runs it once even when
    // several threads get here.
    std::call_once(once, InitMoonResources);
    const QDir root(QStringLiteral(":/"));
    // Names are compared without regard to case, and only against files at the resource root; the
    // first match in entryList order wins.
    for (const QString &entry : root.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return root.filePath(entry);
    return {};
}

QImage LoadResourcePicture(const QString &name)
{
    const QString path = ResourcePicturePath(name);
    if (path.isEmpty())
        return {};
    QImage picture(path);
    if (picture.isNull())
        return {};
    // ARGB32 is non-premultiplied, which the blur and blend rely on when they read scan lines as
    // QRgb.
    return picture.convertToFormat(QImage::Format_ARGB32);
}

void DrawPhaseMask(QImage &mask, double signedFraction)
{
    const QRect clip = mask.rect();
    // R and B are exclusive ends, so the disc fills the whole mask.
    const int L = clip.left(), T = clip.top(), R = clip.left() + clip.width(), B = clip.top() + clip.height();
    const int w = R - L;
    // h is half the width, the x offset of the vertical diameter through whose top and bottom the
    // pie edges run.
    const int h = w / 2;
    const double k = std::fabs(signedFraction);
    const QRectF disc(L, T, R - L, B - T);

    QPainter painter(&mask);
    // With antialiasing off, the mask stays pure black and white; all softening comes from the
    // later blur.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(clip, Qt::black);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc); // the whole disc dark
    // Below 1% lit the mask stays fully white, so the picture comes out as all background.
    if (k < 0.01)
        return; // new moon

    painter.setBrush(Qt::black);
    // bottom is -90° (-1440) and top is +90° (1440). A 180° pie counter-clockwise from bottom to
    // top blackens the right half; the reverse order blackens the left half.
    const int bottom = RadialAngle(disc, QPointF(L + h, B));
    const int top = RadialAngle(disc, QPointF(L + h, T));
    if (signedFraction > 0) // waxing: right half lit
        painter.drawPie(disc, bottom, CounterClockwiseSpan(bottom, top));
    else // waning: left half lit
        painter.drawPie(disc, top, CounterClockwiseSpan(top, bottom));

    // Near half lit, the terminator is the straight diameter, so no ellipse is drawn.
    if (k < 0.48 || k > 0.52) {
        // A white ellipse narrows the lit half to a crescent, a black one widens it to a gibbous disc.
        painter.setBrush(k < 0.5 ? Qt::white : Qt::black);
        // The ellipse is |2k - 1| × w wide about the centre. For w = 200 and k = 0.25 it spans x
        // 50..150, and its white covering 100..150 leaves 50 px lit. For k = 0.75 it is black and
        // the lit width becomes 150.
        const double left = L + std::lround(w - k * w);
        const double right = L + std::lround(k * w);
        painter.drawEllipse(QRectF(QPointF(left, T), QPointF(right, B)).normalized());
    }
}

TGaussKernel MakeGaussKernel(double sigma)
{
    // Data maximum 255, granularity 1: taps whose tail weighs less than half a level are dropped.
    TGaussKernel kernel;
    double sum = 0.0;
    // The unnormalised Gaussian is filled over all 201 taps first, then scaled to sum 1, so the
    // tail test below measures shares of the whole.
    for (int j = -100; j <= 100; ++j) {
        const double t = j / sigma;
        kernel.Weights[j + 100] = static_cast<float>(std::exp(-t * t / 2.0));
        sum += kernel.Weights[j + 100];
    }
    for (float &weight : kernel.Weights)
        weight = static_cast<float>(weight / sum);

    kernel.Radius = 100;
    double tail = 0.0;
    // Outer pairs of taps are dropped while their running total stays under half a level (1/510).
    // The pair that crosses that bound is dropped too, and Radius never goes below 1. For sigma 2
    // this stops at radius 5.
    while (tail < 1.0 / (2.0 * 255.0) && kernel.Radius > 1) {
        tail += 2.0 * kernel.Weight(kernel.Radius);
        --kernel.Radius;
    }
    // Renormalised over the kept taps so their weights again sum to 1.
    sum = 0.0;
    for (int j = -kernel.Radius; j <= kernel.Radius; ++j)
        sum += kernel.Weight(j);
    for (int j = -kernel.Radius; j <= kernel.Radius; ++j)
        kernel.Weights[j + 100] = static_cast<float>(kernel.Weights[j + 100] / sum);
    return kernel;
}

int ClampIndex(int index, int count)
{
    if (index < 0)
        return 0;
    if (index >= count)
        return count - 1;
    return index;
}

std::uint8_t ClampByte(double value)
{
    // The test is written as !(<=) so that NaN also maps to 255; the cast then truncates, e.g.
    // 199.99 gives 199.
    if (!(value <= 255.0)) // above 255, or not comparable
        return 255;
    if (value < 0.0)
        return 0;
    return static_cast<std::uint8_t>(value);
}

void BlurLine(const TGaussKernel &kernel, std::uint8_t *line, int count)
{
    // Results go to a separate buffer, so later pixels still read unblurred neighbours.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        for (int channel = 0; channel < 3; ++channel) {
            double sum = 0.0;
            for (int j = -kernel.Radius; j <= kernel.Radius; ++j)
                sum += kernel.Weight(j) * line[ClampIndex(i - j, count) * 3 + channel];
            work[static_cast<std::size_t>(i) * 3 + channel] = ClampByte(sum);
        }
    }
    std::copy(work.begin(), work.end(), line);
}

namespace {

// BGR triples of one row of an ARGB32 picture; alpha kept apart.
void ReadRow(const QImage &picture, int y, std::uint8_t *bgr)
{
    const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
        bgr[x * 3] = static_cast<std::uint8_t>(qBlue(row[x]));
        bgr[x * 3 + 1] = static_cast<std::uint8_t>(qGreen(row[x]));
        bgr[x * 3 + 2] = static_cast<std::uint8_t>(qRed(row[x]));
    }
}

void WriteRow(QImage &picture, int y, const std::uint8_t *bgr)
{
    auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
        row[x] = qRgba(bgr[x * 3 + 2], bgr[x * 3 + 1], bgr[x * 3], qAlpha(row[x]));
}

} // namespace

void GaussianBlurPng(QImage &picture, double sigma)
{
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    const TGaussKernel kernel = MakeGaussKernel(sigma);
    const int width = picture.width(), height = picture.height();

    // One buffer, sized for the longer side, serves both the rows and the columns.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max(width, height)) * 3);
    for (int y = 0; y < height; ++y) {
        ReadRow(picture, y, line.data());
        BlurLine(kernel, line.data(), width);
        WriteRow(picture, y, line.data());
    }
    // Columns are blurred after all rows, so each column pass sees the row-blurred values;
    // together the two passes give a 2-D Gaussian.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const QRgb p = reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x];
            line[y * 3] = static_cast<std::uint8_t>(qBlue(p));
            line[y * 3 + 1] = static_cast<std::uint8_t>(qGreen(p));
            line[y * 3 + 2] = static_cast<std::uint8_t>(qRed(p));
        }
        BlurLine(kernel, line.data(), height);
        for (int y = 0; y < height; ++y) {
            QRgb &p = reinterpret_cast<QRgb *>(picture.scanLine(y))[x];
            p = qRgba(line[y * 3 + 2], line[y * 3 + 1], line[y * 3], qAlpha(p));
        }
    }
}

std::uint8_t BlendChannel(std::uint8_t photo, std::uint8_t mask, std::uint8_t background)
{
    // The sum is at most 255 × 255 = 65025, which fits in 16 bits. >> 8 divides by 256, so a photo
    // value of 200 through mask 0 gives 51000 >> 8 = 199.
    const std::uint16_t sum = static_cast<std::uint16_t>(mask * background + (255 - mask) * photo);
    return static_cast<std::uint8_t>(sum >> 8);
}

QRgb BlendPixel(QRgb photo, QRgb mask, QRgb background)
{
    const auto channel = [](int a, int w, int c) {
        return BlendChannel(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(c));
    };
    return qRgba(channel(qRed(photo), qRed(mask), qRed(background)),
                 channel(qGreen(photo), qGreen(mask), qGreen(background)),
                 channel(qBlue(photo), qBlue(mask), qBlue(background)), qAlpha(photo));
}

QImage BlendPngThroughMask(const QImage &photo, const QImage &mask, const QImage &background)
{
    // Mask and background must be ARGB32 and at least photo's size, because their scan lines are
    // read as QRgb at every pixel of photo.
    QImage out(photo.size(), QImage::Format_ARGB32);
    out.fill(0);
    for (int y = 0; y < photo.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(photo.constScanLine(y));
        const auto *m = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        const auto *c = reinterpret_cast<const QRgb *>(background.constScanLine(y));
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            o[x] = BlendPixel(a[x], m[x], c[x]);
    }
    return out;
}

QImage RenderMoonPicture(const QImage &photo, double signedFraction)
{
    // Converted so the blend can read its rows as QRgb.
    const QImage a = photo.convertToFormat(QImage::Format_ARGB32);
    QImage mask(a.size(), QImage::Format_ARGB32);
    mask.fill(0);
    // The all-black background is what the dark part of the disc fades to through the mask.
    QImage background(a.size(), QImage::Format_ARGB32);
    background.fill(0);
    {
        QPainter painter(&background);
        painter.fillRect(background.rect(), Qt::black);
    }
    // The order is mask, then blur, then blend; blurring before blending is what softens the
    // terminator in the result.
    DrawPhaseMask(mask, signedFraction);
    GaussianBlurPng(mask, kBlurSigma);
    return BlendPngThroughMask(a, mask, background);
}

} // namespace moonpicture

bool DrawMoonPicture(TPictureImage &image, double date)
{
    static const QString name = QString::fromUtf16(moonpicture::kMoonResourceName);
    // Checked once per process; if the photograph is missing, every call returns false without
    // touching the control.
    static const bool present = !moonpicture::ResourcePicturePath(name).isEmpty(); // the resources never change
    if (!present) {
        qWarning("The moon photograph is missing from the program's resources");
        return false;
    }
    // Drawn when the picture is on view (the moon tab) or read, not for every day the user passes; the
    // photograph, the same on every day, is read at the first drawing (a project opens with the moon tab out
    // of view).
    image.SetPictureSource([date] {
        // A static local, read at the first rendering and kept. A null result is kept too, so
        // every later rendering warns and returns an empty image.
        static const QImage photo = moonpicture::LoadResourcePicture(name);
        if (photo.isNull()) {
            qWarning("The moon photograph in the program's resources cannot be read");
            return QImage();
        }
        const TMoonState state = GetMoonState(moondate::ToJulianDay(date));
        // Angles below 180° are waxing (180 at new moon down to 0 at full moon); they give a
        // positive fraction, which lights the right side.
        const double k = state.PhaseAngle < 180.0 ? state.Illuminated : -state.Illuminated;
        return moonpicture::RenderMoonPicture(photo, k);
    });
    return true;
}

} // namespace sprout
