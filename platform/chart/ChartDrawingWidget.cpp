#include "platform/chart/ChartDrawingWidget.h"

#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sprout {
namespace {

Qt::PenStyle PenStyleOf(TChartLineStyle style)
{
    switch (style) {
    case TChartLineStyle::Dot:
        return Qt::DotLine;
    case TChartLineStyle::Dash:
        return Qt::DashLine;
    case TChartLineStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

QImage MarkerImage(const TChartMarker &marker, TChartColor fill)
{
    const int size = std::max(2, marker.Size) * 2; // drawn at twice the size, scaled down smoothly
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ChartColorToQColor(marker.OutlineColor), 2));
    p.setBrush(ChartColorToQColor(fill));
    const QRectF r(1, 1, size - 2, size - 2);
    if (marker.Shape == TChartMarkerShape::Square)
        p.drawRect(r);
    else
        p.drawEllipse(r);
    return image;
}

// Major lines at the grid's distance, thinned by a whole factor when they would crowd the labels (Qt Charts
// labels every major line, so they need labelPixels each), and at most as many minor lines between two
// majors as leave kMinorPixels between lines, still on multiples of the minor distance. A grid of one line
// per unit over a hundred units in a short chart otherwise fills the pane grey.
constexpr double kMinorPixels = 6;

void ApplyTicks(QValueAxis *axis, const TChartGrid &grid, double span, double pixels, double labelPixels, int maxLines)
{
    if (grid.MajorDistance <= 0 || span <= 0)
        return;
    pixels = std::max(pixels, 40.0);
    maxLines = std::clamp(static_cast<int>(pixels / labelPixels), 2, maxLines);
    double major = grid.MajorDistance;
    const double factor = std::ceil(span / major / maxLines);
    if (factor > 1)
        major *= factor;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(major);
    int minor = 0;
    if (grid.MinorDistance > 0) {
        const long steps = std::clamp(std::lround(major / grid.MinorDistance), 1L, 1000000L);
        const long room = std::clamp(static_cast<long>(pixels * major / span / kMinorPixels), 1L, 10L);
        for (long parts = std::min(steps, room); parts >= 1; --parts)
            if (steps % parts == 0) {
                minor = static_cast<int>(parts - 1);
                break;
            }
    }
    axis->setMinorTickCount(minor);
}

void ApplyGrid(QValueAxis *axis, const TChartGrid &grid)
{
    axis->setGridLineVisible(grid.Visible);
    axis->setMinorGridLineVisible(grid.Visible && grid.MinorDistance > 0);
    axis->setGridLinePen(QPen(ChartColorToQColor(grid.MajorLineColor), 1, PenStyleOf(grid.MajorLineStyle)));
    axis->setMinorGridLinePen(QPen(ChartColorToQColor(grid.MinorLineColor), 1, PenStyleOf(grid.MinorLineStyle)));
}

// Y of a series at x, joined straight between its points; NaN outside them.
double SeriesValueAt(const TChartSeries &s, double x)
{
    for (int i = 0; i < s.Points.size(); ++i) {
        const TChartPoint &p = s.Points[i];
        if (p.X == x)
            return p.Y;
        if (i + 1 < s.Points.size()) {
            const TChartPoint &q = s.Points[i + 1];
            if ((p.X < x && x < q.X) || (q.X < x && x < p.X))
                return p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

// The chart itself, with the crosshair drawn over it.
class TChartCanvas : public QChartView
{
public:
    TChartCanvas(TChartDrawingWidget *owner, QChart *chart) : QChartView(chart, owner), fOwner(owner)
    {
        setRenderHint(QPainter::Antialiasing);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setRubberBand(QChartView::NoRubberBand);
        // The values and the crosshair are drawn over the whole chart, so a repaint of only the items that
        // changed (a grid line) would cut them where it stops.
        setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        fCursor = event->position();
        fInside = true;
        viewport()->update();
        QChartView::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        fInside = false;
        viewport()->update();
        QChartView::leaveEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        const TChartPane *pane = fOwner->ShownPane();
        if (!pane) {
            event->ignore();
            return;
        }
        const double steps = event->angleDelta().y() / 120.0;
        if (event->modifiers() & Qt::ShiftModifier)
            fOwner->ScrollBy(0, steps * 0.1);
        else
            fOwner->ScrollBy(-steps * 0.1, 0);
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
            fOwner->ScrollBy(-0.1, 0);
            break;
        case Qt::Key_Right:
            fOwner->ScrollBy(0.1, 0);
            break;
        case Qt::Key_Up:
            fOwner->ScrollBy(0, 0.1);
            break;
        case Qt::Key_Down:
            fOwner->ScrollBy(0, -0.1);
            break;
        default:
            QChartView::keyPressEvent(event);
            return;
        }
        event->accept();
    }
    void drawForeground(QPainter *painter, const QRectF &rect) override
    {
        QChartView::drawForeground(painter, rect);
        DrawValues(painter);
        DrawCrosshair(painter);
    }

    // Each shown value centred above its point, ValuesOffsetY pixels up (Qt's own point labels have
    // no offset).
    void DrawValues(QPainter *painter)
    {
        const QList<TChartValueLabel> labels = fOwner->ValueLabels();
        if (labels.isEmpty())
            return;
        painter->save();
        painter->setClipRect(chart()->plotArea().adjusted(-30, -30, 30, 0));
        const QFontMetrics fm(painter->font());
        for (const TChartValueLabel &label : labels) {
            painter->setPen(label.Color);
            const QPointF at = label.Anchor;
            painter->drawText(QPointF(at.x() - fm.horizontalAdvance(label.Text) / 2.0, at.y()), label.Text);
        }
        painter->restore();
    }

    void DrawCrosshair(QPainter *painter)
    {
        const TChartPane *pane = fOwner->ShownPane();
        if (!fInside || !pane || !pane->Crosshair.Visible || pane->Crosshair.Type == TCrosshairType::None
            || pane->Series.isEmpty())
            return;
        const QPointF scenePos = mapToScene(fCursor.toPoint());
        const QRectF area = chart()->plotArea();
        if (!area.contains(scenePos))
            return;
        painter->save();
        painter->setPen(QPen(ChartColorToQColor(pane->Crosshair.LineColor), 1));
        painter->drawLine(QPointF(area.left(), scenePos.y()), QPointF(area.right(), scenePos.y()));
        painter->drawLine(QPointF(scenePos.x(), area.top()), QPointF(scenePos.x(), area.bottom()));
        const TChartDrawingWidget::TCrosshairBox box = fOwner->CrosshairBox(fCursor);
        if (!box.Lines.isEmpty()) {
            painter->setBrush(QColor(255, 255, 225, 230));
            painter->drawRect(box.Frame);
            painter->setPen(Qt::black);
            const QFontMetrics fm(font());
            for (int i = 0; i < box.Lines.size(); ++i)
                painter->drawText(box.Places[i].topLeft() + QPointF(0, fm.ascent()), box.Lines[i]);
        }
        painter->restore();
    }

private:
    TChartDrawingWidget *fOwner;
    QPointF fCursor;
    bool fInside = false;
};

// The strip under the chart: the whole X extent of the series in small, with the visible part framed;
// a click or drag moves the visible part there.
class TChartNavigatorStrip : public QWidget
{
public:
    explicit TChartNavigatorStrip(TChartDrawingWidget *owner) : QWidget(owner), fOwner(owner)
    {
        setFixedHeight(36);
        setCursor(Qt::PointingHandCursor);
    }

    // The X extent the strip covers: the pane's range joined with every point.
    std::pair<double, double> Extent() const
    {
        const TChartPane *pane = fOwner->ShownPane();
        double lo = pane ? pane->XRange.Minimum : 0, hi = pane ? pane->XRange.Maximum : 1;
        if (pane)
            for (const TChartSeries &s : pane->Series)
                for (const TChartPoint &p : s.Points) {
                    lo = std::min(lo, p.X);
                    hi = std::max(hi, p.X);
                }
        if (fOwner->AxisX()) {
            lo = std::min(lo, fOwner->AxisX()->min());
            hi = std::max(hi, fOwner->AxisX()->max());
        }
        if (!(hi > lo))
            hi = lo + 1;
        return {lo, hi};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const TChartPane *pane = fOwner->ShownPane();
        if (!pane)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient gradient = pane->Navigator.Direction == TChartGradientDirection::Horizontal
            ? QLinearGradient(r.topLeft(), r.topRight())
            : QLinearGradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, ChartColorToQColor(pane->Navigator.Color));
        gradient.setColorAt(1, ChartColorToQColor(pane->Navigator.ColorTo));
        p.fillRect(r, gradient);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(r);

        const auto [lo, hi] = Extent();
        double ylo = std::numeric_limits<double>::max(), yhi = std::numeric_limits<double>::lowest();
        for (const TChartSeries &s : pane->Series)
            for (const TChartPoint &pt : s.Points) {
                ylo = std::min(ylo, pt.Y);
                yhi = std::max(yhi, pt.Y);
            }
        if (!(yhi > ylo)) {
            ylo -= 1;
            yhi += 1;
        }
        // Plain copies: a lambda may not capture structured bindings before C++20 compilers caught up.
        const double xlo = lo, xhi = hi;
        auto map = [&](const TChartPoint &pt) {
            return QPointF(r.left() + (pt.X - xlo) / (xhi - xlo) * r.width(),
                           r.bottom() - 3 - (pt.Y - ylo) / (yhi - ylo) * (r.height() - 6));
        };
        for (const TChartSeries &s : pane->Series) {
            if (!s.Visible || s.Points.isEmpty())
                continue;
            QPainterPath path(map(s.Points[0]));
            for (int i = 1; i < s.Points.size(); ++i)
                path.lineTo(map(s.Points[i]));
            p.setPen(QPen(ChartColorToQColor(s.LineColor), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        if (QValueAxis *axis = fOwner->AxisX()) {
            const double x0 = r.left() + (axis->min() - lo) / (hi - lo) * r.width();
            const double x1 = r.left() + (axis->max() - lo) / (hi - lo) * r.width();
            p.setPen(QPen(QColor(70, 70, 70), 1));
            p.setBrush(QColor(80, 120, 200, 50));
            p.drawRect(QRectF(QPointF(x0, r.top() + 1), QPointF(x1, r.bottom() - 1)));
        }
    }
    void mousePressEvent(QMouseEvent *event) override { MoveTo(event->position().x()); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            MoveTo(event->position().x());
    }

private:
    void MoveTo(double px)
    {
        QValueAxis *axis = fOwner->AxisX();
        if (!axis || width() <= 0)
            return;
        const auto [lo, hi] = Extent();
        const double centre = lo + px / width() * (hi - lo);
        const double half = (axis->max() - axis->min()) / 2;
        axis->setRange(centre - half, centre + half);
        update();
    }

    TChartDrawingWidget *fOwner;
};

namespace {

constexpr int kLegendMark = 10;    // side of a colour square
constexpr int kLegendGap = 4;      // between the square and its name
constexpr int kLegendSpacing = 14; // between two entries
constexpr int kLegendMargin = 4;
constexpr int kLegendRows = 3;           // rows shown before the legend scrolls
constexpr int kMinimumChartHeight = 180; // room for the title, the axes and their labels

} // namespace

TChartLegendStrip::TChartLegendStrip(TChartDrawingWidget *owner) : QWidget(owner), fOwner(owner)
{
    setObjectName(QStringLiteral("ChartLegend"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QList<TChartLegendStrip::TEntry> TChartLegendStrip::Entries(int width) const
{
    QList<TEntry> entries;
    const TChartPane *pane = fOwner->ShownPane();
    if (!pane)
        return entries;
    if (width < 0)
        width = this->width();
    const QFontMetrics fm(font());
    const int line = std::max(fm.height(), kLegendMark) + 2;
    const int right = width - kLegendMargin;
    int x = kLegendMargin, y = kLegendMargin;
    for (const TChartSeries &s : pane->Series) {
        const int textWidth = fm.horizontalAdvance(s.LegendText);
        int entryWidth = kLegendMark + kLegendGap + textWidth;
        // The next row when the entry does not fit beside the ones before it.
        if (x > kLegendMargin && x + entryWidth > right) {
            x = kLegendMargin;
            y += line;
        }
        // Only a name longer than the whole strip is cut.
        entryWidth = std::min(entryWidth, std::max(right - x, kLegendMark + kLegendGap));
        TEntry e;
        e.Mark = QRect(x, y + (line - kLegendMark) / 2, kLegendMark, kLegendMark);
        e.Text = QRect(x + kLegendMark + kLegendGap, y, entryWidth - kLegendMark - kLegendGap, line);
        e.Caption = e.Text.width() >= textWidth ? s.LegendText : fm.elidedText(s.LegendText, Qt::ElideRight, e.Text.width());
        e.Color = ChartColorToQColor(s.LineColor);
        entries.append(e);
        x += entryWidth + kLegendSpacing;
    }
    return entries;
}

void TChartLegendStrip::Fit()
{
    const QList<TEntry> entries = Entries();
    const int height = entries.isEmpty() ? 0 : entries.last().Text.bottom() + 1 + kLegendMargin;
    setFixedHeight(height);
    // The area around it shows up to kLegendRows rows and scrolls the rest.
    if (QWidget *area = fOwner->fLegendArea) {
        const int line = std::max(fontMetrics().height(), kLegendMark) + 2;
        area->setFixedHeight(std::min(height, kLegendMargin + kLegendRows * line));
    }
}

void TChartLegendStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Part of the chart: its background and its legend's text colour.
    QChart *chart = fOwner->Chart();
    p.fillRect(rect(), chart->backgroundBrush());
    for (const TEntry &e : Entries()) {
        p.fillRect(e.Mark, e.Color);
        p.setPen(chart->legend()->labelColor());
        p.drawText(e.Text, Qt::AlignLeft | Qt::AlignVCenter, e.Caption);
    }
}

void TChartLegendStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Fit();
}

TChartDrawingWidget::TChartDrawingWidget(QWidget *parent, TChartPaneSource pane)
    : QWidget(parent), fPane(std::move(pane))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *chart = new QChart();
    fCanvas = new TChartCanvas(this, chart);
    // Below this the chart has no room for its axis labels, which Qt Charts then writes as "…".
    fCanvas->setMinimumHeight(kMinimumChartHeight);
    // The legend scrolls past a few rows, so that many series leave the chart its room.
    auto *legendArea = new QScrollArea(this);
    legendArea->setFrameShape(QFrame::NoFrame);
    legendArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legendArea->setWidgetResizable(true);
    fLegendArea = legendArea;
    fLegend = new TChartLegendStrip(this);
    legendArea->setWidget(fLegend);
    fNavigator = new TChartNavigatorStrip(this);
    layout->addWidget(fCanvas, 1);
    layout->addWidget(fLegendArea);
    layout->addWidget(fNavigator);
    Rebuild();
}

TChartDrawingWidget::~TChartDrawingWidget() = default;

QWidget *TChartDrawingWidget::Widget() { return this; }

QChart *TChartDrawingWidget::Chart() const { return fCanvas->chart(); }

bool TChartDrawingWidget::NavigatorShown() const { return !fNavigator->isHidden(); }

QList<TChartValueLabel> TChartDrawingWidget::ValueLabels() const
{
    QList<TChartValueLabel> labels;
    const TChartPane *pane = ShownPane();
    QChart *chart = fCanvas->chart();
    const QList<QAbstractSeries *> drawn = chart->series();
    if (!pane || drawn.size() != pane->Series.size())
        return labels;
    const QLocale locale;
    for (int i = 0; i < pane->Series.size(); ++i) {
        const TChartSeries &s = pane->Series[i];
        if (!s.Visible || !s.ShowValues)
            continue;
        for (const TChartPoint &p : s.Points) {
            const QPointF at = chart->mapToScene(chart->mapToPosition(QPointF(p.X, p.Y), drawn[i]));
            labels.append({at - QPointF(0, s.ValuesOffsetY), locale.toString(p.Y, 'g', 15),
                           ChartColorToQColor(s.Color)});
        }
    }
    return labels;
}

TChartDrawingWidget::TCrosshairBox TChartDrawingWidget::CrosshairBox(QPointF cursor) const
{
    TCrosshairBox box;
    const TChartPane *pane = ShownPane();
    QChart *chart = fCanvas->chart();
    const QPointF scenePos = fCanvas->mapToScene(cursor.toPoint());
    if (!pane || !(pane->Crosshair.ValuePositions & TCrosshairValuePosition::AtCursor)
        || !chart->plotArea().contains(scenePos))
        return box;
    const QPointF value = chart->mapToValue(chart->mapFromScene(scenePos));
    box.Lines << QStringLiteral("X: %1").arg(QLocale().toString(value.x(), 'f', 1));
    for (const TChartSeries &s : pane->Series) {
        if (!s.Visible)
            continue;
        const double y = SeriesValueAt(s, value.x());
        if (!std::isnan(y))
            box.Lines << QStringLiteral("%1: %2").arg(s.LegendText, CrosshairValueText(y, pane->Crosshair));
    }
    // A value for every series of a feeding chart is taller than the chart: the lines go into as many
    // columns as the chart's height needs, and the box stays inside the chart.
    constexpr double kPad = 4, kGap = 12, kOffset = 8;
    const QRectF bounds = fCanvas->mapToScene(fCanvas->viewport()->rect()).boundingRect();
    const QFontMetrics fm(fCanvas->font());
    const int line = fm.height();
    const int rows = std::clamp(int((bounds.height() - 2 * kPad) / line), 1, int(box.Lines.size()));
    const int columns = int((box.Lines.size() + rows - 1) / rows);
    double x = kPad;
    for (int c = 0; c < columns; ++c) {
        int width = 0;
        for (int r = 0; r < rows && c * rows + r < box.Lines.size(); ++r)
            width = std::max(width, fm.horizontalAdvance(box.Lines[c * rows + r]));
        for (int r = 0; r < rows && c * rows + r < box.Lines.size(); ++r)
            box.Places << QRectF(x, kPad / 2 + r * line, width, line);
        x += width + kGap;
    }
    box.Frame = QRectF(scenePos + QPointF(kOffset, kOffset), QSizeF(x - kGap + kPad, rows * line + kPad));
    if (box.Frame.right() > bounds.right())
        box.Frame.moveRight(scenePos.x() - kOffset);
    if (box.Frame.bottom() > bounds.bottom())
        box.Frame.moveBottom(scenePos.y() - kOffset);
    box.Frame.moveLeft(std::max(box.Frame.left(), bounds.left()));
    box.Frame.moveTop(std::max(box.Frame.top(), bounds.top()));
    for (QRectF &place : box.Places)
        place.translate(box.Frame.topLeft());
    return box;
}

const TChartPane *TChartDrawingWidget::ShownPane() const { return fPane ? fPane() : nullptr; }

void TChartDrawingWidget::ScrollBy(double partX, double partY)
{
    const TChartPane *pane = ShownPane();
    if (!pane)
        return;
    if (partX != 0 && fAxisX && (pane->Options & TPaneOption::HorzScroll)) {
        const double d = (fAxisX->max() - fAxisX->min()) * partX;
        fAxisX->setRange(fAxisX->min() + d, fAxisX->max() + d);
    }
    if (partY != 0 && fAxisY && (pane->Options & TPaneOption::VertScroll)) {
        const double d = (fAxisY->max() - fAxisY->min()) * partY;
        fAxisY->setRange(fAxisY->min() + d, fAxisY->max() + d);
    }
    fNavigator->update();
}

void TChartDrawingWidget::ClearDrawing()
{
    QChart *chart = fCanvas->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis);
    delete fAxisX;
    delete fAxisY;
    fAxisX = nullptr;
    fAxisY = nullptr;
}

// The drawn series, one per series of the pane in its order: those drawn already are kept and changed, so that
// Qt Charts works out each line's outline (its hover shape, a stroke of every point) once per drawing, when
// its points are set, rather than again for every axis attached and every range set.
QList<QLineSeries *> TChartDrawingWidget::DrawnSeries(int count)
{
    QChart *chart = fCanvas->chart();
    QList<QLineSeries *> lines;
    for (QAbstractSeries *series : chart->series())
        lines.append(static_cast<QLineSeries *>(series));
    while (lines.size() > count) {
        QLineSeries *gone = lines.takeLast();
        chart->removeSeries(gone);
        delete gone;
    }
    while (lines.size() < count) {
        auto *line = new QLineSeries();
        chart->addSeries(line);
        line->attachAxis(fAxisX);
        line->attachAxis(fAxisY);
        lines.append(line);
    }
    return lines;
}

void TChartDrawingWidget::Rebuild()
{
    QChart *chart = fCanvas->chart();
    const TChartPane *pane = ShownPane();
    chart->setTitle(pane && pane->Title.Size > 0 ? pane->Title.Text : QString());
    chart->legend()->setVisible(false); // the strip under the chart is its legend
    fLegendArea->setVisible(pane && !pane->Series.isEmpty());
    fLegend->Fit();
    fLegend->update();
    fNavigator->setVisible(pane && pane->Navigator.Visible);
    chart->setBackgroundPen(pane ? QPen(ChartColorToQColor(pane->BorderColor)) : QPen(Qt::NoPen));
    if (!pane) {
        ClearDrawing();
        fCanvas->viewport()->update();
        return;
    }
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSize(11);
    chart->setTitleFont(titleFont);

    // A pane nobody configured (no captions, no series) stays blank: no axes either.
    const bool configured = !pane->Series.isEmpty() || !pane->XAxis.Text.isEmpty() || !pane->YAxis.Text.isEmpty();
    if (!configured) {
        ClearDrawing();
        fNavigator->update();
        return;
    }

    const bool reused = fAxisX != nullptr;
    if (!reused) {
        fAxisX = new QValueAxis();
        fAxisY = new QValueAxis();
        fAxisX->setLabelFormat(QStringLiteral("%g"));
        fAxisY->setLabelFormat(QStringLiteral("%g"));
        chart->addAxis(fAxisX, Qt::AlignBottom);
        chart->addAxis(fAxisY, Qt::AlignLeft);
    }
    fAxisX->setTitleText(pane->XAxis.Size > 0 ? pane->XAxis.Text : QString());
    fAxisY->setTitleText(pane->YAxis.Size > 0 ? pane->YAxis.Text : QString());
    ApplyGrid(fAxisX, pane->XGrid);
    ApplyGrid(fAxisY, pane->YGrid);

    double yMin = std::numeric_limits<double>::max(), yMax = std::numeric_limits<double>::lowest();
    double dataMin = yMin, dataMax = yMax, xDataMin = yMin, xDataMax = yMax;
    bool fixedY = false;
    QList<QList<QPointF>> points;
    points.reserve(pane->Series.size());
    for (const TChartSeries &s : pane->Series) {
        QList<QPointF> &drawn = points.emplace_back();
        drawn.reserve(s.Points.size());
        for (const TChartPoint &p : s.Points) {
            drawn.append(QPointF(p.X, p.Y));
            dataMin = std::min(dataMin, p.Y);
            dataMax = std::max(dataMax, p.Y);
            xDataMin = std::min(xDataMin, p.X);
            xDataMax = std::max(xDataMax, p.X);
        }
        if (!s.YAutoRange) {
            fixedY = true;
            yMin = std::min(yMin, s.YMinimum);
            yMax = std::max(yMax, s.YMaximum);
        }
    }

    // Lines whose points change are emptied first and given their points last, after the ranges: each outline is
    // worked out once, for the final ranges.
    const QList<QLineSeries *> lines = DrawnSeries(int(pane->Series.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i]->points() != points[i])
            lines[i]->clear();
    const QValueAxis fresh; // a new axis: its range and ticks where the pane sets none
    if (pane->XRange.Maximum > pane->XRange.Minimum)
        fAxisX->setRange(pane->XRange.Minimum, pane->XRange.Maximum);
    else if (xDataMax >= xDataMin)
        fAxisX->setRange(xDataMin, xDataMax > xDataMin ? xDataMax : xDataMin + 1);
    else if (reused)
        fAxisX->setRange(fresh.min(), fresh.max());
    if (fixedY && yMax > yMin) {
        fAxisY->setRange(yMin, yMax);
    } else if (dataMax >= dataMin) {
        const double pad = dataMax > dataMin ? (dataMax - dataMin) * 0.05 : 1;
        fAxisY->setRange(dataMin - pad, dataMax + pad);
    } else if (reused) {
        fAxisY->setRange(fresh.min(), fresh.max());
    }
    for (QValueAxis *axis : {fAxisX, fAxisY}) {
        axis->setTickType(fresh.tickType());
        axis->setTickCount(fresh.tickCount());
        axis->setMinorTickCount(fresh.minorTickCount());
    }
    UpdateTicks();

    for (qsizetype i = 0; i < pane->Series.size(); ++i) {
        const TChartSeries &s = pane->Series[i];
        QLineSeries *line = lines[i];
        line->setName(s.LegendText);
        line->setPen(QPen(ChartColorToQColor(s.LineColor), std::max(1, s.LineWidth)));
        line->setColor(ChartColorToQColor(s.Color));
        const bool marked = s.Marker.Shape != TChartMarkerShape::None && s.Marker.Size > 0;
        line->setPointsVisible(marked);
        if (marked) {
            line->setMarkerSize(s.Marker.Size);
            line->setLightMarker(MarkerImage(s.Marker, s.Marker.FillColor));
            line->setSelectedLightMarker(MarkerImage(s.Marker, s.Marker.SelectedColor));
        } else if (!line->lightMarker().isNull() || !line->selectedLightMarker().isNull()) {
            line->setLightMarker(QImage());
            line->setSelectedLightMarker(QImage());
        }
        line->setVisible(s.Visible);
        if (line->points() != points[i])
            line->replace(points[i]);
    }
    fNavigator->update();
}

void TChartDrawingWidget::UpdateTicks()
{
    const TChartPane *pane = ShownPane();
    if (!pane || !fAxisX || !fAxisY)
        return;
    // The plot area without title, axis captions, labels and legend.
    const double width = this->width() - 110.0, height = this->height() - 150.0;
    ApplyTicks(fAxisX, pane->XGrid, fAxisX->max() - fAxisX->min(), width, 36, 30);
    if (!pane->YAxisAutoUnits)
        ApplyTicks(fAxisY, pane->YGrid, fAxisY->max() - fAxisY->min(), height, 24, 25);
}

void TChartDrawingWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Drawn anew once the chart has laid itself out for the new size: axes changed or kept through a
    // resize leave labels of the old size drawn.
    if (!fRebuildQueued) {
        fRebuildQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            fRebuildQueued = false;
            Rebuild();
        }, Qt::QueuedConnection);
    }
}

} // namespace sprout
