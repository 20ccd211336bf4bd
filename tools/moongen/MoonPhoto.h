#pragma once

#include <QImage>

namespace moongen {

// Side of the picture in pixels.
inline constexpr int kMoonPhotoSize = 108;

// A full Moon on a transparent background, 108 x 108, non-premultiplied ARGB. Drawn from fixed shapes and a
// fixed pseudo-random sequence only, so every run gives the same pixels.
QImage DrawMoonPhoto();

} // namespace moongen
