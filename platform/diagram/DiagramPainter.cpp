/*
 * Turns diagram objects into QPainter calls. A block is drawn as a shadow, fill, clipped picture,
 * outline and text, and a line as a path with optional shadow, arrow heads and a label.
 * PaintDiagramObject wraps either case in save and restore with the object's transparency applied.
 * PaintDiagramObjects walks the objects in stored order, skipping hidden ones and those outside
 * the area. RenderDiagramPicture combines background and objects into an image, and BlockShapePath
 * gives each shape kind's outline.
 */
#include "platform/diagram/DiagramPainter.h"

#include "platform/diagram/Diagram.h"
#include "platform/drawing/DeviceUnits.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>

namespace sprout {

namespace {

// Base arrow-head length in scene units; the pen width is added to it, so heads grow with thicker
// lines.
constexpr double kArrow = 10;
// Black at alpha 80 of 255, a translucent shadow shared by blocks and lines.
const QColor kShadowColor(0, 0, 0, 80);

// Points of a regular polygon inscribed in the rect's ellipse, starting at startDegrees and evenly
// spaced, clockwise on screen because y grows downward. For a star the count doubles and every odd
// point sits at 0.45 of the radius. Star uses 5 corners at -90 degrees: 10 points 36 degrees
// apart, the first at the top middle.
QPolygonF Regular(const QRectF &r, int corners, double startDegrees, bool star)
{
    QPolygonF p;
    const int n = star ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const double a = qDegreesToRadians(startDegrees + 360.0 * i / n);
        const double k = (star && i % 2) ? 0.45 : 1.0;
        p << QPointF(r.center().x() + std::cos(a) * r.width() / 2 * k, r.center().y() + std::sin(a) * r.height() / 2 * k);
    }
    return p;
}

// The style's font in the drawing's screen pixels, on whatever device the painter paints.
QFont StyleFont(const TDiagramStyle &s, const QPaintDevice &device)
{
    QFont font(s.FontName);
    font.setPointSizeF(s.FontSize);
    font.setBold(s.Bold);
    font.setItalic(s.Italic);
    font.setUnderline(s.Underline);
    return ScreenFont(font, device);
}

// A gradient ignores BrushStyle and runs from Color at the top-left to GradientColor at the
// top-right (Horizontal), bottom-left (Vertical) or bottom-right (Diagonal). Radial starts at the
// centre with a radius of half the longer side, so a 100×40 rect reaches GradientColor 50 units
// out, beyond its short sides.
QBrush FillBrush(const TDiagramStyle &s, const QRectF &r)
{
    switch (s.Gradient) {
    case TGradientKind::None:
        break;
    case TGradientKind::Horizontal:
    case TGradientKind::Vertical:
    case TGradientKind::Diagonal: {
        const QPointF end = s.Gradient == TGradientKind::Horizontal ? r.topRight()
            : s.Gradient == TGradientKind::Vertical                 ? r.bottomLeft()
                                                                    : r.bottomRight();
        QLinearGradient g(r.topLeft(), end);
        g.setColorAt(0, s.Color);
        g.setColorAt(1, s.GradientColor);
        return g;
    }
    case TGradientKind::Radial: {
        QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
        g.setColorAt(0, s.Color);
        g.setColorAt(1, s.GradientColor);
        return g;
    }
    }
    // None, and any value not listed above, falls back to the plain colour with the style's brush
    // pattern.
    return QBrush(s.Color, s.BrushStyle);
}

QPen LinePen(const TDiagramStyle &s)
{
    QPen pen(s.LineColor, s.LineWidth, s.LineStyle);
    // Miter joins keep the corners of the polygon shapes sharp.
    pen.setJoinStyle(Qt::MiterJoin);
    // A zero width becomes a cosmetic pen, one device pixel wide at any zoom.
    if (s.LineWidth == 0)
        pen.setCosmetic(true);
    return pen;
}

// Nothing is drawn for empty text. Otherwise it wraps at word boundaries inside the rect, less 3
// units on each side and 2 at top and bottom. Center is the fallback for both alignments.
void PaintText(QPainter &painter, const TDiagramObject &o, const QRectF &rect)
{
    if (o.Text.isEmpty())
        return;
    int flags = Qt::TextWordWrap;
    flags |= o.Style.HAlign == TTextHAlign::Left ? Qt::AlignLeft
        : o.Style.HAlign == TTextHAlign::Right   ? Qt::AlignRight
                                                 : Qt::AlignHCenter;
    flags |= o.Style.VAlign == TTextVAlign::Top ? Qt::AlignTop
        : o.Style.VAlign == TTextVAlign::Bottom ? Qt::AlignBottom
                                                : Qt::AlignVCenter;
    painter.setFont(StyleFont(o.Style, *painter.device()));
    painter.setPen(o.Style.TextColor);
    painter.drawText(rect.adjusted(3, 2, -3, -2), flags, o.Text);
}

void PaintArrow(QPainter &painter, TArrowShape shape, const QPointF &tip, const QPointF &from, const QPen &pen)
{
    if (shape == TArrowShape::None)
        return;
    // The head's direction runs from the tip toward the neighbouring point. Under 0.01 apart there
    // is no direction, so no head is drawn.
    QLineF axis(tip, from);
    if (axis.length() < 0.01)
        return;
    axis.setLength(1);
    const QPointF back = axis.p2() - axis.p1(); // unit vector from the tip into the line
    // Perpendicular to back, giving the head its width.
    const QPointF side(-back.y(), back.x());
    // With a 2-unit pen the size is 12, so a Solid head is a triangle 12 long with a base 12 wide.
    const double size = kArrow + pen.widthF();
    QPen outline = pen;
    // The head is drawn solid even on a dashed line and filled with the line's colour. The Line
    // shape uses a polyline, which QPainter does not fill.
    outline.setStyle(Qt::SolidLine);
    painter.setPen(outline);
    painter.setBrush(pen.color());
    switch (shape) {
    case TArrowShape::None:
        break;
    case TArrowShape::Solid:
        painter.drawPolygon(QPolygonF({tip, tip + back * size + side * size / 2, tip + back * size - side * size / 2}));
        break;
    case TArrowShape::Line:
        painter.drawPolyline(QPolygonF({tip + back * size + side * size / 2, tip, tip + back * size - side * size / 2}));
        break;
    case TArrowShape::Ellipse:
        // A circle of diameter size whose edge touches the tip.
        painter.drawEllipse(tip + back * size / 2, size / 2, size / 2);
        break;
    case TArrowShape::Square: {
        // The centre is half a size behind the tip, and the corners lie along back±side. This
        // makes a square of side size aligned with the line.
        const QPointF c = tip + back * size / 2;
        painter.drawPolygon(QPolygonF({c + (back + side) * size / 2, c + (back - side) * size / 2,
                                       c - (back + side) * size / 2, c - (back - side) * size / 2}));
        break;
    }
    case TArrowShape::Diamond:
        // A diamond size long and two thirds of size wide, reaching back from the tip along the
        // line.
        painter.drawPolygon(QPolygonF({tip, tip + back * size / 2 + side * size / 3, tip + back * size,
                                       tip + back * size / 2 - side * size / 3}));
        break;
    }
}

// The order matters: shadow, then fill, then the picture over the fill, then the outline over the
// picture's edge, and text last on top. Text shapes skip shadow, fill and outline but still get
// picture and text.
void PaintBlock(QPainter &painter, const TDiagramObject &o)
{
    const QPainterPath path = BlockShapePath(o.Shape, o.Rect);
    const bool framed = o.Shape != TDiagramShape::Text;
    if (framed && o.Style.Shadow) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kShadowColor);
        painter.drawPath(path.translated(o.Style.Shadow, o.Style.Shadow));
    }
    if (framed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(FillBrush(o.Style, o.Rect));
        painter.drawPath(path);
    }
    if (!o.PictureImage.isNull()) {
        painter.save();
        // Clipping to the shape makes an ellipse or star crop the picture.
        painter.setClipPath(path, Qt::IntersectClip);
        // The picture fits inside the rect with its proportions kept and is centred. A 200×100
        // picture in a 50×50 block is drawn 50×25, 12.5 units below the top.
        const QSizeF fit = QSizeF(o.PictureImage.size()).scaled(o.Rect.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fit);
        target.moveCenter(o.Rect.center());
        painter.drawImage(target, o.PictureImage);
        painter.restore();
    }
    if (framed) {
        painter.setPen(LinePen(o.Style));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    PaintText(painter, o, o.Rect);
}

void PaintLine(QPainter &painter, const TDiagram &diagram, const TDiagramObject &o)
{
    // The first two and the last two points are read for the arrow heads, so LinePoints must give
    // at least two.
    const QPolygonF pts = diagram.LinePoints(o);
    QPainterPath path(pts[0]);
    // Only a curve with exactly four points becomes a cubic Bézier, from the first point through
    // two control points to the last. Anything else is drawn as straight segments.
    if (o.LineKind == TLineKind::Curve && pts.size() == 4)
        path.cubicTo(pts[1], pts[2], pts[3]);
    else
        for (int i = 1; i < pts.size(); ++i)
            path.lineTo(pts[i]);
    const QPen pen = LinePen(o.Style);
    if (o.Style.Shadow) {
        QPen shadow = pen;
        shadow.setColor(kShadowColor);
        painter.setPen(shadow);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path.translated(o.Style.Shadow, o.Style.Shadow));
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // Each head points along the first or last segment; for a curve that segment leads to a
    // control point.
    PaintArrow(painter, o.StartArrow, pts.first(), pts[1], pen);
    PaintArrow(painter, o.EndArrow, pts.last(), pts[pts.size() - 2], pen);
    if (!o.Text.isEmpty()) {
        // The label is centred in a 160×40 box on the point halfway along the path's length.
        const QPointF mid = path.pointAtPercent(0.5);
        PaintText(painter, o, QRectF(mid - QPointF(80, 20), QSizeF(160, 40)));
    }
}

} // namespace

// The rect is the shape's bounding box. RoundRect corners have a radius of a fifth of the shorter
// side, so 100×50 gives 10, and Parallelogram leans by a fifth of the width. Hexagon starts at 0
// degrees, so its corners touch the left and right edges, while its flat top and bottom sit about
// 0.87 of the half-height from the centre.
QPainterPath BlockShapePath(TDiagramShape shape, const QRectF &r)
{
    QPainterPath path;
    switch (shape) {
    case TDiagramShape::Rectangle:
    case TDiagramShape::Text:
        path.addRect(r);
        break;
    case TDiagramShape::RoundRect: {
        const double radius = std::min(r.width(), r.height()) / 5;
        path.addRoundedRect(r, radius, radius);
        break;
    }
    case TDiagramShape::Ellipse:
        path.addEllipse(r);
        break;
    case TDiagramShape::Diamond:
        path.addPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                   QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        path.closeSubpath();
        break;
    case TDiagramShape::Triangle:
        path.addPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        path.closeSubpath();
        break;
    case TDiagramShape::Hexagon:
        path.addPolygon(Regular(r, 6, 0, false));
        path.closeSubpath();
        break;
    case TDiagramShape::Parallelogram: {
        const double slant = r.width() / 5;
        path.addPolygon(QPolygonF({QPointF(r.left() + slant, r.top()), r.topRight(),
                                   QPointF(r.right() - slant, r.bottom()), r.bottomLeft()}));
        path.closeSubpath();
        break;
    }
    case TDiagramShape::Star:
        path.addPolygon(Regular(r, 5, -90, true));
        path.closeSubpath();
        break;
    }
    return path;
}

void PaintDiagramObject(QPainter &painter, const TDiagram &diagram, const TDiagramObject &o)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // This multiplies the painter's current opacity, so an object 30 percent transparent painted
    // under opacity 0.5 ends at 0.35. The restore below undoes it for the next object.
    painter.setOpacity(painter.opacity() * (1.0 - o.Style.Transparency / 100.0));
    if (o.IsBlock())
        PaintBlock(painter, o);
    else
        PaintLine(painter, diagram, o);
    painter.restore();
}

void PaintDiagramObjects(QPainter &painter, const TDiagram &diagram, const QRectF &area)
{
    // Objects are painted in stored order, so later ones cover earlier ones.
    for (const TDiagramObject &o : diagram.Objects()) {
        if (!diagram.IsVisible(o))
            continue;
        // A null area means no culling; otherwise objects whose bounding rect misses the area are
        // skipped.
        if (!area.isNull() && !diagram.BoundingRect(o).intersects(area))
            continue;
        PaintDiagramObject(painter, diagram, o);
    }
}

void PaintDiagramBackground(QPainter &painter, const TDiagram &diagram, const QRectF &area)
{
    // The area gets the drawing's colour first. The background picture then goes at the scene
    // origin at its own pixel size, not stretched to the area.
    painter.fillRect(area, diagram.Color());
    const QImage &picture = diagram.Content().BackgroundImage;
    if (!picture.isNull())
        painter.drawImage(QPointF(0, 0), picture);
}

QImage RenderDiagramPicture(const TDiagram &diagram, double scale, int margin)
{
    const QRectF content = diagram.ContentRect();
    // A drawing with nothing in it gives a null image.
    if (content.isNull())
        return {};
    // The margin is in scene units, added on every side.
    const QRectF area = content.adjusted(-margin, -margin, margin, margin);
    // A drawing spread far apart still gives a picture that fits in memory.
    constexpr double kMaxSide = 8192;
    // The scale is lowered so the longer side stays within 8192 pixels. An area of 20000 by 500 at
    // scale 1 gets scale 0.4096 and an 8192 by 205 image.
    scale = std::min(scale, kMaxSide / std::max(area.width(), area.height()));
    // Rounded to whole pixels and never smaller than 1×1.
    const QSize size = (area.size() * scale).toSize().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Scaling comes before the translation, so the translation is in scene units and the area's
    // top-left lands on pixel (0, 0).
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    // QImage memory starts uninitialised, so the background fill over the whole area is what
    // clears the image.
    PaintDiagramBackground(painter, diagram, area);
    PaintDiagramObjects(painter, diagram, area);
    painter.end();
    return image;
}

} // namespace sprout
