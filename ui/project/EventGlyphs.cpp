// The pictures of reminders, calendar events, the day grid's count columns and the plants' sex: small
// glyphs drawn here, each a plain shape a grower recognises at 16 pixels.
#include "ui/common/ProjectGrids.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace sprout {
namespace {

// Every glyph is drawn into a 16 by 16 box; all coordinates below assume it, with the centre at
// (8, 8).
constexpr int kSide = 16;

using TDraw = std::function<void(QPainter &)>;

// Each call makes a new pixmap and a new painter, so a transform or pen set by one drawing never
// carries into the next.
QPixmap Glyph(const TDraw &draw)
{
    QPixmap pixmap(kSide, kSide);
    // A new QPixmap's contents are undefined, so it is cleared to transparent; what lies outside
    // the shape then shows the view behind it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pixmap;
}

// Round caps and joins keep short strokes from looking square at this size, and make drawPoint a
// round dot as wide as the pen; 1.4 pixels is the default stroke.
QPen Line(const QColor &c, qreal width = 1.4)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Sets brush and pen together; they stay on the painter, so every later shape in the same drawing
// is filled and edged alike until one of them is changed.
void Shape(QPainter &p, const QColor &fill, const QColor &edge, qreal width = 1.0)
{
    p.setBrush(fill);
    p.setPen(Line(edge, width));
}

// A teardrop with its tip at (cx, top) and a round bottom of radius r; it is 3r high. The right
// side runs from the tip to (cx + r, top + 2r), the arc sweeps clockwise through the bottom of the
// circle centred at (cx, top + 2r), and the left side mirrors the right back to the tip. For r =
// 4.8 and top = 1.5 the drop ends at 15.9, just inside the box.
QPainterPath Drop(qreal cx, qreal top, qreal r)
{
    QPainterPath path;
    path.moveTo(cx, top);
    path.cubicTo(cx + r * 0.2, top + r * 0.9, cx + r, top + r * 1.3, cx + r, top + r * 2);
    path.arcTo(QRectF(cx - r, top + r * 1.0, 2 * r, 2 * r), 0, -180);
    path.cubicTo(cx - r, top + r * 1.3, cx - r * 0.2, top + r * 0.9, cx, top);
    return path;
}

// A lens from from to to: both quadratic curves pass their control points at the midpoint plus and
// minus the perpendicular of the span scaled by bulge, so the width grows with the length. For
// (2.5, 13.5) to (13.5, 2.5) with bulge 0.4 the span is (11, -11), the offset (4.4, 4.4), and the
// controls fall at (12.4, 12.4) and (3.6, 3.6); a bulge of 0 gives a flat line.
QPainterPath Leaf(QPointF from, QPointF to, qreal bulge)
{
    const QPointF mid = (from + to) / 2;
    const QPointF normal(-(to.y() - from.y()) * bulge, (to.x() - from.x()) * bulge);
    QPainterPath path(from);
    path.quadTo(mid + normal, to);
    path.quadTo(mid - normal, from);
    return path;
}

// The shared palette, so that glyphs drawn with the same colour match; a few glyphs use one-off
// edge colours of their own.
const QColor kGreen(0x6C, 0xC0, 0x4A), kDarkGreen(0x2F, 0x6B, 0x22), kBlue(0x4A, 0x9C, 0xE8),
    kDarkBlue(0x1F, 0x4E, 0x8C), kYellow(0xF5, 0xCF, 0x3A), kBrown(0xB5, 0x6A, 0x32), kDarkBrown(0x6A, 0x3A, 0x16),
    kRed(0xE0, 0x4B, 0x3C), kDarkRed(0x8A, 0x1E, 0x14), kGrey(0xC8, 0xC8, 0xC8), kDarkGrey(0x55, 0x55, 0x55),
    kWhite(0xF4, 0xF4, 0xF4), kPurple(0xA8, 0x6C, 0xD8), kOrange(0xF0, 0x8C, 0x2E), kPink(0xEC, 0x6F, 0xA5);

// In the fixed order of the pictures: a reminder stores the index.
QList<TDraw> EventGlyphs()
{
    // The list's position is the picture's index, 0 to 34; DayColumnPicture relies on 16 (note),
    // 17 (camera) and 21 (bell), so a glyph added anywhere but at the end shifts those and every
    // stored reminder's picture.
    return {
        [](QPainter &p) { // watering can
            Shape(p, kBlue, kDarkBlue);
            p.drawRoundedRect(QRectF(3, 6, 7, 7), 1.5, 1.5);
            p.setBrush(Qt::NoBrush);
            p.setPen(Line(kDarkBlue, 1.6));
            p.drawLine(QPointF(10, 9), QPointF(14, 4));
            // Arc angles are in sixteenths of a degree counted counterclockwise from three
            // o'clock, so 0 to 180 * 16 is the upper half: the can's handle.
            p.drawArc(QRectF(4, 3, 5, 5), 0, 180 * 16);
            p.setPen(Line(kBlue, 1));
            // The comma operator draws both spray dots in one statement; with the round-capped pen
            // each point is a small disc.
            p.drawPoint(QPointF(14.5, 6)), p.drawPoint(QPointF(15, 8));
        },
        [](QPainter &p) { // bottle
            Shape(p, kGreen, kDarkGreen);
            QPainterPath b;
            // The outline is traced from the neck's top left around the shoulders and body, and
            // closeSubpath returns it to the start.
            b.moveTo(6.5, 1.5), b.lineTo(9.5, 1.5), b.lineTo(9.5, 5), b.lineTo(12, 7.5), b.lineTo(12, 14.5);
            b.lineTo(4, 14.5), b.lineTo(4, 7.5), b.lineTo(6.5, 5), b.closeSubpath();
            p.drawPath(b);
            // The label is a plain fill with no outline, drawn after the body so it lies on top.
            p.fillRect(QRectF(5, 9, 6, 3), kWhite);
        },
        [](QPainter &p) { // lamp
            Shape(p, kYellow, kDarkBrown);
            p.drawEllipse(QRectF(3.5, 1, 9, 9));
            // Only the brush changes: the base keeps the bulb's dark brown edge.
            p.setBrush(kGrey);
            p.drawRect(QRectF(6, 10, 4, 3));
            p.setPen(Line(kDarkGrey, 1));
            p.drawLine(QPointF(6.5, 14.5), QPointF(9.5, 14.5));
        },
        [](QPainter &p) { // scissors
            // The blades are drawn first so the finger rings sit over their ends; the rings get no
            // brush and stay hollow.
            p.setPen(Line(kGrey, 1.5));
            p.drawLine(QPointF(3, 2), QPointF(10, 10.5));
            p.drawLine(QPointF(13, 2), QPointF(6, 10.5));
            Shape(p, Qt::NoBrush, kRed, 1.6);
            p.drawEllipse(QRectF(2, 10, 4.5, 4.5));
            p.drawEllipse(QRectF(9.5, 10, 4.5, 4.5));
        },
        [](QPainter &p) { // water drop
            Shape(p, kBlue, kDarkBlue);
            p.drawPath(Drop(8, 1.5, 4.8));
        },
        [](QPainter &p) { // leaf
            Shape(p, kGreen, kDarkGreen);
            p.drawPath(Leaf(QPointF(2.5, 13.5), QPointF(13.5, 2.5), 0.4));
            p.setPen(Line(kDarkGreen, 1));
            // The vein follows the leaf's diagonal but stops at (11, 5), short of the tip.
            p.drawLine(QPointF(2.5, 13.5), QPointF(11, 5));
        },
        [](QPainter &p) { // sun
            p.setPen(Line(kOrange, 1.4));
            // Eight rays: each pass moves the origin to the centre and turns it by i * 45 degrees,
            // so one segment from radius 5 to 7 becomes a ray in that direction; restore undoes
            // the turn before the next one.
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(8, 8);
                p.rotate(i * 45);
                p.drawLine(QPointF(0, 5), QPointF(0, 7));
                p.restore();
            }
            Shape(p, kYellow, kOrange);
            p.drawEllipse(QPointF(8, 8), 3.6, 3.6);
        },
        [](QPainter &p) { // moon
            QPainterPath moon;
            moon.addEllipse(QPointF(8, 8), 6.5, 6.5);
            QPainterPath bite;
            bite.addEllipse(QPointF(11, 6), 5.5, 5.5);
            Shape(p, kYellow, kOrange);
            // The disc minus a second disc centred up and to the right leaves a crescent on the
            // lower left.
            p.drawPath(moon.subtracted(bite));
        },
        [](QPainter &p) { // thermometer
            Shape(p, kWhite, kDarkGrey);
            p.drawRoundedRect(QRectF(6.5, 1, 3, 10), 1.5, 1.5);
            p.setBrush(kRed);
            p.drawEllipse(QPointF(8, 12.5), 2.8, 2.8);
            // The bulb's top is at 12.5 - 2.8 = 9.7 and the column reaches 11, so the two reds
            // overlap into one shape.
            p.fillRect(QRectF(7.4, 5, 1.2, 6), kRed);
        },
        [](QPainter &p) { // pot with a sprout
            p.setPen(Line(kDarkGreen, 1.3));
            // The stem is drawn before the leaves and pot, so their fills cover its ends.
            p.drawLine(QPointF(8, 9), QPointF(8, 4));
            Shape(p, kGreen, kDarkGreen, 0.8);
            p.drawPath(Leaf(QPointF(8, 5), QPointF(3, 2), 0.35));
            p.drawPath(Leaf(QPointF(8, 4.5), QPointF(13, 1.5), 0.35));
            Shape(p, kBrown, kDarkBrown);
            QPainterPath pot;
            pot.moveTo(3, 9), pot.lineTo(13, 9), pot.lineTo(11.5, 15), pot.lineTo(4.5, 15), pot.closeSubpath();
            p.drawPath(pot);
        },
        [](QPainter &p) { // seed
            Shape(p, kBrown, kDarkBrown);
            p.save();
            p.translate(8, 8);
            // The ellipse and its groove are drawn in a frame turned by -35 degrees about the
            // centre, which tilts the seed.
            p.rotate(-35);
            p.drawEllipse(QPointF(0, 0), 3.6, 6);
            p.setPen(Line(kDarkBrown, 1));
            p.drawLine(QPointF(0, -4), QPointF(0, 4));
            p.restore();
        },
        [](QPainter &p) { // flower
            Shape(p, kPink, QColor(0x9A, 0x2F, 0x62), 0.8);
            // Five petals 72 degrees apart around (8, 7), each an ellipse 3.5 pixels out; the
            // yellow centre is drawn afterwards, over their inner ends.
            for (int i = 0; i < 5; ++i) {
                p.save();
                p.translate(8, 7);
                p.rotate(i * 72);
                p.drawEllipse(QPointF(0, -3.5), 2.2, 3);
                p.restore();
            }
            Shape(p, kYellow, kOrange, 0.8);
            p.drawEllipse(QPointF(8, 7), 2, 2);
            p.setPen(Line(kDarkGreen, 1.3));
            p.drawLine(QPointF(8, 11), QPointF(8, 15));
        },
        [](QPainter &p) { // bug
            p.setPen(Line(kDarkGrey, 1));
            // Three crossed pairs of lines make six legs; the body drawn next covers their
            // middles, leaving only the stubs on each side.
            for (qreal y : {6.0, 9.0, 12.0}) {
                p.drawLine(QPointF(3, y - 1), QPointF(13, y + 1));
                p.drawLine(QPointF(13, y - 1), QPointF(3, y + 1));
            }
            Shape(p, kRed, kDarkRed);
            p.drawEllipse(QRectF(4.5, 4, 7, 10));
            p.setBrush(kDarkGrey);
            // The head takes a dark grey brush but keeps the dark red edge set for the body.
            p.drawEllipse(QRectF(6, 1.5, 4, 3.5));
            p.setPen(Line(kDarkRed, 0.9));
            p.drawLine(QPointF(8, 5), QPointF(8, 14));
        },
        [](QPainter &p) { // sprayer
            Shape(p, kPurple, QColor(0x5A, 0x2E, 0x80));
            p.drawRoundedRect(QRectF(3, 7, 6.5, 8), 1.5, 1.5);
            p.drawRect(QRectF(4.5, 3.5, 4, 3.5));
            p.drawLine(QPointF(8.5, 4.5), QPointF(11, 4.5));
            p.setPen(Line(kBlue, 1));
            for (const QPointF pt : {QPointF(13, 2.5), QPointF(14.5, 4.5), QPointF(13, 6.5)})
                p.drawPoint(pt);
        },
        [](QPainter &p) { // clock
            Shape(p, kWhite, kDarkGrey, 1.2);
            p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
            p.setPen(Line(kDarkGrey, 1.3));
            p.drawLine(QPointF(8, 8), QPointF(8, 4));
            p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        },
        [](QPainter &p) { // calendar
            Shape(p, kWhite, kDarkGrey);
            p.drawRect(QRectF(2.5, 3, 11, 11));
            p.fillRect(QRectF(3, 3.5, 10, 3), kRed);
            p.setPen(Line(kDarkGrey, 1.2));
            // The two rings of the calendar binding sit across the top edge; the dots below are
            // two rows of three days.
            p.drawLine(QPointF(5, 1.5), QPointF(5, 4.5)), p.drawLine(QPointF(11, 1.5), QPointF(11, 4.5));
            for (qreal y : {9.0, 12.0})
                for (qreal x : {5.0, 8.0, 11.0})
                    p.drawPoint(QPointF(x, y));
        },
        [](QPainter &p) { // note with a pencil
            Shape(p, kWhite, kDarkGrey);
            p.drawRect(QRectF(2.5, 1.5, 9, 13));
            // darker(130) makes the ruled lines a little darker than the grey palette colour.
            p.setPen(Line(kGrey.darker(130), 1));
            for (qreal y : {5.0, 8.0, 11.0})
                p.drawLine(QPointF(4.5, y), QPointF(9.5, y));
            p.setPen(Line(kOrange, 2.2));
            p.drawLine(QPointF(14, 5), QPointF(8.5, 13));
        },
        [](QPainter &p) { // camera
            Shape(p, kDarkGrey, QColor(0x22, 0x22, 0x22));
            p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
            p.drawRect(QRectF(5, 2.5, 5, 2));
            // A blue lens with a white rim stands out against the dark body.
            Shape(p, kBlue, kWhite, 1.2);
            p.drawEllipse(QPointF(8, 9), 2.8, 2.8);
        },
        [](QPainter &p) { // scales
            p.setPen(Line(kGrey, 1.3));
            p.drawLine(QPointF(8, 2), QPointF(8, 14));
            p.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
            p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
            Shape(p, kYellow, kOrange);
            // A negative sweep of 180 * 16 takes the lower half of each circle, so the chords are
            // bowl-shaped pans below the beam.
            p.drawChord(QRectF(0.5, 4, 6, 6), 0, -180 * 16);
            p.drawChord(QRectF(9.5, 4, 6, 6), 0, -180 * 16);
        },
        [](QPainter &p) { // fan
            Shape(p, kBlue.lighter(130), kDarkBlue, 0.8);
            // Three blades 120 degrees apart, each a leaf shape from the centre out to radius 6.8.
            for (int i = 0; i < 3; ++i) {
                p.save();
                p.translate(8, 8);
                p.rotate(i * 120);
                p.drawPath(Leaf(QPointF(0, 0), QPointF(0, -6.8), 0.45));
                p.restore();
            }
            Shape(p, kDarkGrey, kDarkGrey);
            p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
        },
        [](QPainter &p) { // plug
            Shape(p, kGrey, kDarkGrey);
            p.drawRoundedRect(QRectF(3.5, 5, 9, 6), 1.5, 1.5);
            p.setPen(Line(kDarkGrey, 1.6));
            p.drawLine(QPointF(6, 5), QPointF(6, 1.5)), p.drawLine(QPointF(10, 5), QPointF(10, 1.5));
            p.setPen(Line(kOrange, 1.6));
            p.drawLine(QPointF(8, 11), QPointF(8, 15));
        },
        [](QPainter &p) { // bell
            Shape(p, kYellow, kDarkBrown);
            QPainterPath bell;
            bell.moveTo(2.5, 12.5);
            // Two curves meet at the crown (8, 3) and closeSubpath draws the base line at y 12.5;
            // the clapper below uses the same pen.
            bell.cubicTo(4.5, 10.5, 3.5, 3, 8, 3);
            bell.cubicTo(12.5, 3, 11.5, 10.5, 13.5, 12.5);
            bell.closeSubpath();
            p.drawPath(bell);
            p.drawEllipse(QPointF(8, 13.8), 1.5, 1.5);
            p.drawLine(QPointF(8, 1.5), QPointF(8, 3));
        },
        [](QPainter &p) { // star
            QPolygonF star;
            // Ten points 36 degrees apart alternate between radius 6.8 (even i) and 2.8 (odd i);
            // starting at -90 degrees puts the first outer point straight up, at (8, 1.7). The
            // centre sits half a pixel low to balance the wide arms.
            for (int i = 0; i < 10; ++i) {
                const qreal r = i % 2 ? 2.8 : 6.8;
                const qreal a = (i * 36 - 90) * M_PI / 180;
                star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
            }
            Shape(p, kYellow, kOrange);
            p.drawPolygon(star);
        },
        [](QPainter &p) { // done
            p.setPen(Line(kGreen, 2.6));
            p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        },
        [](QPainter &p) { // cross
            p.setPen(Line(kRed, 2.6));
            p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
            p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        },
        [](QPainter &p) { // ruler
            p.save();
            p.translate(8, 8);
            p.rotate(-45);
            Shape(p, kYellow, kDarkBrown);
            p.drawRect(QRectF(-7.5, -2.5, 15, 5));
            p.setPen(Line(kDarkBrown, 0.9));
            // Ticks fall at x = -5.5, -3, -0.5, 2 and 4.5; the next step, 7, fails the test, so
            // there are five, each from the top edge to the middle.
            for (qreal x = -5.5; x < 7; x += 2.5)
                p.drawLine(QPointF(x, -2.5), QPointF(x, 0));
            p.restore();
        },
        [](QPainter &p) { // shovel
            p.setPen(Line(kBrown, 1.8));
            p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
            p.drawLine(QPointF(6, 1.5), QPointF(10, 1.5));
            Shape(p, kGrey, kDarkGrey);
            QPainterPath blade;
            // A pentagon with its point at (8, 15) below the square top.
            blade.moveTo(4.5, 8), blade.lineTo(11.5, 8), blade.lineTo(11.5, 11.5), blade.lineTo(8, 15);
            blade.lineTo(4.5, 11.5), blade.closeSubpath();
            p.drawPath(blade);
        },
        [](QPainter &p) { // tap
            Shape(p, kGrey, kDarkGrey);
            p.drawRect(QRectF(1, 4.5, 8, 3.5));
            p.drawRoundedRect(QRectF(6.5, 4.5, 4, 7), 1, 1);
            p.drawLine(QPointF(5, 4.5), QPointF(5, 2));
            p.drawLine(QPointF(3, 2), QPointF(7, 2));
            Shape(p, kBlue, kDarkBlue, 0.8);
            // Drop's height is 3r, so r = 1.3 from y 12 ends at 15.9.
            p.drawPath(Drop(8.5, 12, 1.3));
        },
        [](QPainter &p) { // test tube
            p.save();
            p.translate(8, 8);
            p.rotate(30);
            Shape(p, kWhite, kDarkGrey);
            p.drawRoundedRect(QRectF(-2.5, -7, 5, 14), 2.5, 2.5);
            // The liquid has no pen, so it shows as a purple fill within the tube's lower half in
            // the turned frame.
            p.setPen(Qt::NoPen);
            p.setBrush(kPurple);
            p.drawRoundedRect(QRectF(-1.8, 0, 3.6, 6.3), 1.8, 1.8);
            p.restore();
        },
        [](QPainter &p) { // fertiliser sack
            Shape(p, QColor(0xD8, 0xC0, 0x8A), kDarkBrown);
            QPainterPath sack;
            sack.moveTo(4, 3), sack.lineTo(12, 3), sack.lineTo(13.5, 14.5), sack.lineTo(2.5, 14.5);
            sack.closeSubpath();
            p.drawPath(sack);
            p.setPen(Line(kDarkBrown, 1.2));
            p.drawLine(QPointF(4, 5), QPointF(12, 5));
            Shape(p, kGreen, kDarkGreen, 0.7);
            p.drawPath(Leaf(QPointF(5.5, 12), QPointF(10.5, 7.5), 0.4));
        },
        [](QPainter &p) { // cloud with rain
            Shape(p, kWhite, kDarkGrey);
            QPainterPath cloud;
            cloud.addEllipse(QRectF(1.5, 4, 7, 6));
            cloud.addEllipse(QRectF(5, 1.5, 8, 8));
            cloud.addRoundedRect(QRectF(1.5, 6.5, 13, 4), 2, 2);
            // A QPainterPath fills odd-even by default, so the overlaps of the three pieces would
            // be holes and their inner edges would be stroked; simplified merges them into a
            // single outline.
            p.drawPath(cloud.simplified());
            p.setPen(Line(kBlue, 1.3));
            for (qreal x : {4.5, 8.0, 11.5})
                p.drawLine(QPointF(x, 12), QPointF(x - 1, 14.5));
        },
        [](QPainter &p) { // snowflake
            p.setPen(Line(kBlue.lighter(140), 1.4));
            for (int i = 0; i < 3; ++i) {
                p.save();
                p.translate(8, 8);
                p.rotate(i * 60);
                p.drawLine(QPointF(0, -6.8), QPointF(0, 6.8));
                p.drawLine(QPointF(0, -4.5), QPointF(-1.8, -6.3)), p.drawLine(QPointF(0, -4.5), QPointF(1.8, -6.3));
                p.drawLine(QPointF(0, 4.5), QPointF(-1.8, 6.3)), p.drawLine(QPointF(0, 4.5), QPointF(1.8, 6.3));
                p.restore();
            }
        },
        [](QPainter &p) { // flame
            Shape(p, kOrange, kDarkRed);
            QPainterPath flame;
            flame.moveTo(8, 1);
            flame.cubicTo(13, 6, 14, 9, 12.5, 12);
            flame.cubicTo(11, 15.5, 5, 15.5, 3.5, 12);
            flame.cubicTo(2.5, 9.5, 4.5, 8, 5.5, 5.5);
            flame.cubicTo(6.5, 7.5, 7, 8, 7.5, 8);
            flame.cubicTo(8.5, 6, 8.5, 3.5, 8, 1);
            p.drawPath(flame);
            // The yellow core has no pen, so it reads as a glow inside the flame, not a second
            // outline.
            p.setPen(Qt::NoPen);
            p.setBrush(kYellow);
            p.drawEllipse(QPointF(8, 12), 2.2, 2.5);
        },
        [](QPainter &p) { // heart
            Shape(p, kRed, kDarkRed);
            QPainterPath heart;
            // From the bottom point the path climbs the left lobe to the dip at (8, 5) and comes
            // back down the right lobe to the same point.
            heart.moveTo(8, 14.5);
            heart.cubicTo(1, 9.5, 1, 3.5, 4.8, 2.8);
            heart.cubicTo(6.5, 2.5, 7.6, 3.5, 8, 5);
            heart.cubicTo(8.4, 3.5, 9.5, 2.5, 11.2, 2.8);
            heart.cubicTo(15, 3.5, 15, 9.5, 8, 14.5);
            p.drawPath(heart);
        },
        [](QPainter &p) { // attention
            Shape(p, kYellow, kDarkBrown);
            // The triangle first, then the mark's bar and dot in near black over it.
            p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
            p.setPen(Line(QColor(0x22, 0x22, 0x22), 1.8));
            p.drawLine(QPointF(8, 6), QPointF(8, 10));
            p.drawPoint(QPointF(8, 12.6));
        },
    };
}

} // namespace

// QPixmap needs the GUI application to exist, so the first call must come after it is made.
QList<QPixmap> EventPictures()
{
    // Drawn once for the program: every project window's reminder grid and calendar, the reminder tab and
    // the reminder dialog show the same pictures. Let go with the application, whose pixmaps they are.
    static QList<QPixmap> pictures;
    // Filled once: the list is never empty afterwards, so the clean-up is registered only one
    // time.
    if (pictures.isEmpty()) {
        for (const TDraw &draw : EventGlyphs())
            pictures.append(Glyph(draw));
        // qAddPostRoutine runs the routine from the QCoreApplication destructor, freeing the
        // pixmaps while the application still exists.
        qAddPostRoutine([] { pictures.clear(); });
    }
    // Returns a copy of the list; QList shares its data on copy, so this does not draw again.
    return pictures;
}

QIcon DayColumnPicture(TDayColumnPicture which)
{
    switch (which) {
    case TDayColumnPicture::Reminds: return QIcon(EventPictures().at(21)); // the bell
    case TDayColumnPicture::Note: return QIcon(EventPictures().at(16));    // the note
    case TDayColumnPicture::Media: return QIcon(EventPictures().at(17));   // the camera
    }
    // Reached only for a value outside the three enumerators; it gives an empty icon.
    return {};
}

QList<QIcon> PlantSexPictures()
{
    // Drawn once for the program, like the event pictures.
    static QList<QIcon> icons;
    if (!icons.isEmpty())
        return icons;
    // Registered before the icons are drawn; the early return above keeps it from being added
    // twice.
    qAddPostRoutine([] { icons.clear(); });
    // In the order of the sex combo: female, hermaphrodite, not determined, male.
    const QColor female(0xEC, 0x6F, 0xA5), male(0x4A, 0x9C, 0xE8), both(0xB0, 0x7C, 0xE0), unknown(0xB0, 0xB0, 0xB0);
    // The ring is centred at (7, 7.5) with radius 3.8, so it spans 3.7 to 11.3 in both directions.
    auto circle = [](QPainter &p, const QColor &c) {
        p.setPen(Line(c, 1.7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7, 7.5), 3.8, 3.8);
    };
    // It starts at y 11.3, the ring's bottom, so the cross hangs from the ring.
    auto cross = [](QPainter &p) { // the female sign's cross below the circle
        p.drawLine(QPointF(7, 11.3), QPointF(7, 15.5));
        p.drawLine(QPointF(5, 13.6), QPointF(9, 13.6));
    };
    // It starts at (9.7, 4.8), 2.7 pixels right and up from the centre, which puts it on the ring
    // at the upper right.
    auto arrow = [](QPainter &p) { // the male sign's arrow up and right
        p.drawLine(QPointF(9.7, 4.8), QPointF(14.2, 0.8));
        p.drawLine(QPointF(10.4, 0.8), QPointF(14.2, 0.8));
        p.drawLine(QPointF(14.2, 0.8), QPointF(14.2, 4.6));
    };
    // The lambdas capture the helpers by reference; that holds because they run in the loop below,
    // before the function returns.
    const QList<TDraw> draws = {
        [&](QPainter &p) { circle(p, female), cross(p); },
        [&](QPainter &p) { circle(p, both), cross(p), arrow(p); },
        [&](QPainter &p) {
            circle(p, unknown);
            // drawText draws in the pen's colour, so the pen is set to grey for the question mark.
            p.setPen(Line(unknown, 1.4));
            QFont font = p.font();
            font.setPixelSize(7);
            font.setBold(true);
            p.setFont(font);
            // The 8 by 8 box is centred at (7, 7.5), the ring's centre, so the mark sits inside
            // the ring.
            p.drawText(QRectF(3, 3.5, 8, 8), Qt::AlignCenter, QStringLiteral("?"));
        },
        [&](QPainter &p) {
            // The arrow reaches up to y 0.8, so moving the whole male sign 2 pixels down centres
            // it better in the box; the shift belongs to this glyph's painter alone.
            p.translate(0, 2);
            circle(p, male), arrow(p);
        },
    };
    for (const TDraw &draw : draws)
        icons.append(QIcon(Glyph(draw)));
    return icons;
}

} // namespace sprout
