/*
 * Draws the ruler strips that sit in the diagram view's margins. RulerMajorStep picks the spacing
 * of numbered ticks from the zoom, and the paint handler reads the view's zoom and visible scene
 * rectangle on every repaint, so a ruler holds only its orientation and the cursor indicator. The
 * view calls SetIndicator and update whenever the cursor, zoom or scroll changes.
 */
#include "platform/diagram/DiagramRuler.h"

#include "platform/diagram/DiagramView.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace sprout {

// Finds the smallest 1, 2, 5 or 10 multiple of a power of ten that covers the unit span. At zoom
// 100 the span is 80, the decade is 10, and 10, 20 and 50 fall short, so the step is 100. At zoom
// 200 the span is 40, so the step is 50. A zoom below 1 counts as 1.
double RulerMajorStep(int zoomPercent)
{
    // About 80 screen pixels between numbers, on a 1-2-5 scale of drawing units.
    const double units = 80.0 / (std::max(zoomPercent, 1) / 100.0);
    const double decade = std::pow(10.0, std::floor(std::log10(units)));
    for (double k : {1.0, 2.0, 5.0, 10.0})
        if (decade * k >= units)
            return decade * k;
    return decade * 10;
}

TDiagramRuler::TDiagramRuler(Qt::Orientation orientation, TDiagramView *view)
    : QWidget(view), fOrientation(orientation), fView(view), fIndicator(std::numeric_limits<double>::quiet_NaN())
{
    // The paint handler fills the whole rectangle first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

void TDiagramRuler::SetIndicator(double position)
{
    // NaN never compares equal to itself, so a second test stops a repaint when the indicator
    // stays "none".
    if (position == fIndicator || (std::isnan(position) && std::isnan(fIndicator)))
        return;
    fIndicator = position;
    update();
}

void TDiagramRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 240));
    p.setPen(QColor(160, 160, 160));
    const bool horizontal = fOrientation == Qt::Horizontal;
    if (horizontal)
        p.drawLine(0, height() - 1, width(), height() - 1);
    else
        p.drawLine(width() - 1, 0, width() - 1, height());

    const double scale = fView->Zoom() / 100.0;
    const QRectF visible = fView->VisibleSceneRect();
    // The ruler lies exactly along the viewport, so drawing position v is at (v - first visible) * scale.
    const double offset = horizontal ? -visible.left() * scale : -visible.top() * scale;
    const double from = horizontal ? visible.left() : visible.top();
    const double to = horizontal ? visible.right() : visible.bottom();
    const double major = RulerMajorStep(fView->Zoom());
    const double minor = major / 10;
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(QColor(90, 90, 90));
    // Starts at the first minor tick at or before the visible edge. n counts minor ticks from
    // zero, so every tenth tick is long and numbered, every fifth is medium (8 px) and the rest
    // are short (4 px).
    for (double v = std::floor(from / minor) * minor; v <= to; v += minor) {
        const double px = offset + v * scale;
        const long n = std::lround(v / minor);
        const int len = n % 10 == 0 ? kThickness - 4 : (n % 5 == 0 ? 8 : 4);
        if (horizontal) {
            p.drawLine(QPointF(px, height() - len), QPointF(px, height() - 1));
            if (n % 10 == 0)
                p.drawText(QPointF(px + 2, 9), QString::number(std::lround(v)));
        } else {
            p.drawLine(QPointF(width() - len, px), QPointF(width() - 1, px));
            // Vertical numbers are drawn rotated a quarter turn around their own origin, and
            // save/restore keeps the rotation from reaching later ticks.
            if (n % 10 == 0) {
                p.save();
                p.translate(9, px + 2);
                p.rotate(90);
                p.drawText(QPointF(0, 0), QString::number(std::lround(v)));
                p.restore();
            }
        }
    }
    // The red line appears only when the view enables cross indicators and the cursor is inside
    // the view.
    if (fView->ShowCrossIndicators() && !std::isnan(fIndicator)) {
        const double px = offset + fIndicator * scale;
        p.setPen(QPen(QColor(220, 0, 0), 1));
        if (horizontal)
            p.drawLine(QPointF(px, 0), QPointF(px, height()));
        else
            p.drawLine(QPointF(0, px), QPointF(width(), px));
    }
}

} // namespace sprout
