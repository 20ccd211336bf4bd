#pragma once
// The journal's look: Fusion with a dark grey palette, indicators that stand out on every row colour, the
// program's icon, and window titles that the platform leaves as they are.

#include <QIcon>
#include <QPalette>
#include <QProxyStyle>

namespace sprout {

QPalette DarkGreyPalette();

// The program's icon (windows, tray, desktop entry).
QIcon ApplicationIcon();
// The icon's SVG text, written beside the desktop entry when the file type is registered.
QByteArray ApplicationIconSvg();

// Fusion draws check and radio indicators in the base colour with a frame a shade darker than the window,
// which vanishes on the dark rows; these are drawn with a light frame and a light mark instead.
// The style's standard icons are read when first drawn or measured, not when asked for: reading the first
// one makes Qt open every image-format plugin to learn the file's format, and the menu bar asks for one as
// it is made, long before anything shows it.
class TSkinStyle : public QProxyStyle
{
public:
    TSkinStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    // A disabled menu item is drawn in the palette's disabled text colour and without the etched light copy
    // of its text: Fusion drew both in the bright shades, and on the dark skin it read as enabled.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Style, palette, icon and display name for the whole program.
void ApplySkin();

} // namespace sprout
