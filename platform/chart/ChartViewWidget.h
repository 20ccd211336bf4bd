#pragma once

#include "platform/chart/ChartDrawing.h"

#include <QPointer>
#include <QWidget>

namespace sprout {

// Shows one pane of a TChartView. The drawing itself (TChartDrawing, on Qt Charts) comes from the
// program's chart library, opened when a chart widget is first shown or asked what it draws; until then
// the widget is an empty area. When the library cannot be opened the area says so instead of drawing.
class TChartViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TChartViewWidget(QWidget *parent = nullptr);
    ~TChartViewWidget() override;

    void SetView(TChartView *view, int paneIndex = 0);
    TChartView *View() const { return fView; }

    // What is drawn, for tests and the navigator; the drawing is made for them if it was not yet. Null,
    // false or empty when the chart library cannot be opened.
    QChart *Chart() const;
    QValueAxis *AxisX() const;
    QValueAxis *AxisY() const;
    bool NavigatorShown() const;
    // The values drawn beside the points of series that show them.
    QList<TChartValueLabel> ValueLabels() const;
    // Why nothing is drawn (the chart library could not be opened); empty otherwise.
    QString DrawingError() const { return fError; }

    // Scrolls the visible range by a part of its width/height (positive: right/up).
    void ScrollBy(double partX, double partY);

public slots:
    // Rebuilds the drawing from the model.
    void Rebuild();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The drawing, made on first use; null when the library cannot be opened (the message shown instead).
    TChartDrawing *Drawing() const;
    void Place(QWidget *child) const;

    QPointer<TChartView> fView;
    int fPaneIndex = 0;
    mutable TChartDrawing *fDrawing = nullptr;
    mutable QString fError;
    mutable bool fTried = false;
};

} // namespace sprout
