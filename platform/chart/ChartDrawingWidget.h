#pragma once

#include "platform/chart/ChartDrawing.h"

#include <QWidget>

namespace sprout {

class TChartCanvas;
class TChartNavigatorStrip;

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

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TChartNavigatorStrip;
    friend class TChartCanvas;
    // Spaces the grid lines for the size the chart has now.
    void UpdateTicks();
    const TChartPane *ShownPane() const;

    TChartPaneSource fPane;
    TChartCanvas *fCanvas = nullptr;
    TChartNavigatorStrip *fNavigator = nullptr;
    QValueAxis *fAxisX = nullptr;
    QValueAxis *fAxisY = nullptr;
    bool fRebuildQueued = false;
};

} // namespace sprout
