#pragma once

#include "platform/chart/ChartModel.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QChart;
class QValueAxis;
class QWidget;

namespace sprout {

// The drawing of a chart pane. It lives in the program's chart library (on Qt Charts), which the chart
// widget opens when a chart is first shown, so a start of the program does not load Qt Charts; this header
// is all the program sees of it and names the Qt Charts types only to hand them to tests.

// A point's value as drawn beside it: the text's baseline centre, in scene coordinates.
struct TChartValueLabel
{
    QPointF Anchor;
    QString Text;
    QColor Color;
};

// The pane to draw (null: none), asked for whenever the drawing needs it.
using TChartPaneSource = std::function<const TChartPane *()>;

class TChartDrawing
{
public:
    virtual ~TChartDrawing() = default;

    // The drawing's widget, a child of the parent it was made for.
    virtual QWidget *Widget() = 0;
    // Draws the pane anew.
    virtual void Rebuild() = 0;
    // Scrolls the visible range by a part of its width/height (positive: right/up).
    virtual void ScrollBy(double partX, double partY) = 0;

    // What is drawn, for tests and the navigator.
    virtual QChart *Chart() const = 0;
    virtual QValueAxis *AxisX() const = 0;
    virtual QValueAxis *AxisY() const = 0;
    virtual bool NavigatorShown() const = 0;
    virtual QList<TChartValueLabel> ValueLabels() const = 0;
};

// The chart library's entry point: a drawing of the source's pane, a child of parent. The number in its name
// changes with this interface, so a library left from another build is refused rather than called.
using TNewChartDrawing = TChartDrawing *(*)(QWidget *parent, const TChartPaneSource &pane);
inline constexpr char kNewChartDrawingEntry[] = "SproutholdNewChartDrawing1";

} // namespace sprout
