#pragma once

#include "platform/chart/ChartModel.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

class QChart;
class QChartView;
class QValueAxis;

namespace sprout {

class TChartCanvas;

// A point's value as drawn beside it: the text's baseline centre, in scene coordinates.
struct TChartValueLabel
{
    QPointF Anchor;
    QString Text;
    QColor Color;
};
class TChartNavigatorStrip;

// Shows one pane of a TChartView on Qt Charts: title, axis captions, grids, the X range, the series with
// their markers and values, a crosshair that follows the mouse and a navigator strip under the chart.
// Scrolling (wheel, arrow keys) moves the visible range without touching the model.
class TChartViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TChartViewWidget(QWidget *parent = nullptr);
    ~TChartViewWidget() override;

    void SetView(TChartView *view, int paneIndex = 0);
    TChartView *View() const { return fView; }

    // What is drawn, for tests and the navigator.
    QChart *Chart() const;
    QValueAxis *AxisX() const { return fAxisX; }
    QValueAxis *AxisY() const { return fAxisY; }
    bool NavigatorShown() const;
    // The values drawn beside the points of series that show them.
    QList<TChartValueLabel> ValueLabels() const;

    // Scrolls the visible range by a part of its width/height (positive: right/up).
    void ScrollBy(double partX, double partY);

public slots:
    // Rebuilds the drawing from the model.
    void Rebuild();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TChartNavigatorStrip;
    // Spaces the grid lines for the size the chart has now.
    void UpdateTicks();
    friend class TChartCanvas;
    const TChartPane *ShownPane() const;

    QPointer<TChartView> fView;
    int fPaneIndex = 0;
    TChartCanvas *fCanvas = nullptr;
    TChartNavigatorStrip *fNavigator = nullptr;
    QValueAxis *fAxisX = nullptr;
    QValueAxis *fAxisY = nullptr;
    bool fRebuildQueued = false;
};

} // namespace sprout
