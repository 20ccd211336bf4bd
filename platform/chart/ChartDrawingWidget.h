#pragma once

#include "platform/chart/ChartDrawing.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QLineSeries;

namespace sprout {

class TChartCanvas;
class TChartNavigatorStrip;
class TChartDrawingWidget;

// The legend under the chart: each series' colour and its whole name, in as many rows as the names need
// (Qt Charts' own legend keeps one row and cuts the names down to nothing when there are many series).
class TChartLegendStrip : public QWidget
{
public:
    struct TEntry
    {
        QRect Mark; // the colour square
        QRect Text; // where the name is written
        QString Caption;
        QColor Color;
    };

    explicit TChartLegendStrip(TChartDrawingWidget *owner);
    // The entries laid out for a width (the strip's own when none is given).
    QList<TEntry> Entries(int width = -1) const;
    // Sets the strip's height to what its entries need at its width.
    void Fit();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TChartDrawingWidget *fOwner;
};

// Draws one chart pane on Qt Charts: title, axis captions, grids, the X range, the series with their
// markers and values, a crosshair that follows the mouse and a navigator strip under the chart.
// Scrolling (wheel, arrow keys) moves the visible range without touching the model. Built into the chart
// library; tests and fuzz targets may link it directly.
class TChartDrawingWidget : public QWidget, public TChartDrawing
{
public:
    TChartDrawingWidget(QWidget *parent, TChartPaneSource pane);
    ~TChartDrawingWidget() override;

    QWidget *Widget() override;
    void Rebuild() override;
    void ScrollBy(double partX, double partY) override;
    QChart *Chart() const override;
    QValueAxis *AxisX() const override { return fAxisX; }
    QValueAxis *AxisY() const override { return fAxisY; }
    bool NavigatorShown() const override;
    QList<TChartValueLabel> ValueLabels() const override;

    // The crosshair's values for a cursor at a point of the chart (in its view's coordinates): the box and
    // each line with its place there. No lines where the cursor is off the plot or values are not shown.
    struct TCrosshairBox
    {
        QRectF Frame;
        QStringList Lines;
        QList<QRectF> Places;
    };
    TCrosshairBox CrosshairBox(QPointF cursor) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TChartNavigatorStrip;
    friend class TChartCanvas;
    friend class TChartLegendStrip;
    // Spaces the grid lines for the size the chart has now.
    void UpdateTicks();
    const TChartPane *ShownPane() const;
    void ClearDrawing();
    QList<QLineSeries *> DrawnSeries(int count);

    TChartPaneSource fPane;
    TChartCanvas *fCanvas = nullptr;
    QWidget *fLegendArea = nullptr;
    TChartLegendStrip *fLegend = nullptr;
    TChartNavigatorStrip *fNavigator = nullptr;
    QValueAxis *fAxisX = nullptr;
    QValueAxis *fAxisY = nullptr;
    bool fRebuildQueued = false;
};

} // namespace sprout
