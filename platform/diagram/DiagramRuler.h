#pragma once

#include <QWidget>

namespace sprout {

class TDiagramView;

// A ruler along the top or left edge of a diagram view: ticks and numbers in drawing units at the view's
// zoom and scroll, and a cross indicator at the cursor's position.
class TDiagramRuler : public QWidget
{
    Q_OBJECT

public:
    TDiagramRuler(Qt::Orientation orientation, TDiagramView *view);

    static constexpr int kThickness = 20;
    Qt::Orientation Orientation() const { return fOrientation; }
    // The cursor's position in drawing units, or none (nan) when it is outside the view.
    void SetIndicator(double position);
    double Indicator() const { return fIndicator; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation fOrientation;
    TDiagramView *fView;
    double fIndicator;
};

// The distance between numbered ticks of a ruler at a zoom, in drawing units; the snap grid uses its tenth.
double RulerMajorStep(int zoomPercent);

} // namespace sprout
