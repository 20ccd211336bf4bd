#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace sprout {

class TPictureImage;

// Draws the Moon as it looks on the date (a day count from 1899-12-30) into the picture control: the full-moon
// photograph darkened outside the lit part, with a softened terminator. Returns false, leaving the control
// unchanged, when the photograph is missing from the resources. The photograph is read when the picture is
// first drawn; one that cannot be read then gives an empty picture.
bool DrawMoonPicture(TPictureImage &image, double date);

// The steps of the picture, open to tests.
namespace moonpicture {

// Name of the photograph in the program's resources.
inline constexpr char16_t kMoonResourceName[] = u"PngImage_1";

// A resource picture looked up by name without regard to case, as non-premultiplied ARGB; null if missing.
QImage LoadResourcePicture(const QString &name);
// The path of that picture among the resources, without reading it; empty when there is none.
QString ResourcePicturePath(const QString &name);

// The photograph blended through the blurred phase mask of a signed lit fraction (waxing positive).
QImage RenderMoonPicture(const QImage &photo, double signedFraction);

// Black where lit, white where dark, on the whole picture.
void DrawPhaseMask(QImage &mask, double signedFraction);

struct TGaussKernel
{
    int Radius = 0;
    std::array<float, 201> Weights{}; // offsets -100..100 at 0..200
    float Weight(int offset) const { return Weights[static_cast<std::size_t>(offset + 100)]; }
};
TGaussKernel MakeGaussKernel(double sigma);

// Blurs the three colour channels of every row, then of every column; alpha is untouched.
void GaussianBlurPng(QImage &picture, double sigma);

// Convolves a line of BGR pixels (3 bytes each) with the kernel, clamping indexes at the ends.
void BlurLine(const TGaussKernel &kernel, std::uint8_t *line, int count);
int ClampIndex(int index, int count);
std::uint8_t ClampByte(double value);

// out = (w * c + (255 - w) * a) shr 8 per colour channel, w from the mask; alpha from the photograph.
QImage BlendPngThroughMask(const QImage &photo, const QImage &mask, const QImage &background);
QRgb BlendPixel(QRgb photo, QRgb mask, QRgb background);
std::uint8_t BlendChannel(std::uint8_t photo, std::uint8_t mask, std::uint8_t background);

} // namespace moonpicture

} // namespace sprout
