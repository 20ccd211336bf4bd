#pragma once
// Drawing on a device. Schemes and notebook pages are measured in screen pixels, 96 to the inch, whatever
// they are drawn on: an A4 scheme page is 794 x 1123 of them. Whoever draws them on a device with another
// resolution (a printer at 1200 dpi, a PDF) scales the painter once, by DeviceScale, and every length of the
// drawing keeps its size on paper.
//
// Fonts are the catch: Qt resolves a font's point size at the device's own resolution and the painter's
// scale then enlarges it a second time (9 pt on a 1200 dpi printer came out 12.5 times too tall). So a font
// given in points is set through ScreenFont, which gives it the size it has in screen pixels:
//
//     painter.scale(DeviceScale(device), DeviceScale(device));
//     painter.setFont(ScreenFont(font, device)); // 9 pt is 12 screen pixels tall, 9 pt on paper

#include <QFont>

class QPaintDevice;

namespace sprout {

inline constexpr double kScreenDpi = 96;

// Device pixels per screen pixel.
double DeviceScale(const QPaintDevice &device);

// font as drawn in screen pixels on device: its point size reads as kScreenDpi would give it. A font sized
// in pixels is left as it is (its pixels are screen pixels already).
QFont ScreenFont(QFont font, const QPaintDevice &device);

} // namespace sprout
