/*
 * Converts between screen pixels and a device's resolution, which is read from the device's
 * vertical logical dpi.
 */
#include "platform/drawing/DeviceUnits.h"

#include <QPaintDevice>

namespace sprout {

namespace {

double DeviceDpi(const QPaintDevice &device)
{
    const int dpi = device.logicalDpiY();
    // A device that reports zero or negative dpi is treated as a screen, so its scale is 1.
    return dpi > 0 ? dpi : kScreenDpi;
}

} // namespace

double DeviceScale(const QPaintDevice &device) { return DeviceDpi(device) / kScreenDpi; }

QFont ScreenFont(QFont font, const QPaintDevice &device)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * kScreenDpi / DeviceDpi(device));
    return font;
}

} // namespace sprout
