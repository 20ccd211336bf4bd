#include "platform/chart/ChartViewWidget.h"

#include "platform/os/OwnLibrary.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sprout {

TChartViewWidget::TChartViewWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The drawing goes first: it asks this widget for its pane as long as it lives.
TChartViewWidget::~TChartViewWidget() { delete fDrawing; }

void TChartViewWidget::Place(QWidget *child) const
{
    child->setGeometry(rect());
    layout()->addWidget(child);
    // Made while this widget is being shown: its children have been shown already.
    if (isVisible())
        child->show();
}

TChartDrawing *TChartViewWidget::Drawing() const
{
    if (fTried)
        return fDrawing;
    fTried = true;
    auto *self = const_cast<TChartViewWidget *>(this);
    QString reason;
    const auto make = reinterpret_cast<TNewChartDrawing>(
        OwnLibraryEntry(QStringLiteral(SPROUT_CHART_LIBRARY), kNewChartDrawingEntry, &reason));
    if (make) {
        fDrawing = make(self, [self] { return self->fView ? self->fView->Pane(self->fPaneIndex) : nullptr; });
        Place(fDrawing->Widget());
        // Its grid lines are spaced for its size, which until the layout runs is a new widget's.
        fDrawing->Rebuild();
        return fDrawing;
    }
    fError = QStringLiteral(u"График не может быть показан: не удалось открыть библиотеку графиков.\n%1").arg(reason);
    auto *message = new QLabel(fError, self);
    message->setObjectName(QStringLiteral("ChartDrawingError"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Place(message);
    return nullptr;
}

void TChartViewWidget::SetView(TChartView *view, int paneIndex)
{
    if (fView)
        disconnect(fView, nullptr, this, nullptr);
    fView = view;
    fPaneIndex = paneIndex;
    if (fView)
        connect(fView, &TChartView::Changed, this, &TChartViewWidget::Rebuild);
    Rebuild();
}

void TChartViewWidget::Rebuild()
{
    // Not drawn yet: the drawing reads the pane when it is made.
    if (fDrawing)
        fDrawing->Rebuild();
}

void TChartViewWidget::showEvent(QShowEvent *event)
{
    Drawing();
    QWidget::showEvent(event);
}

QChart *TChartViewWidget::Chart() const { return Drawing() ? fDrawing->Chart() : nullptr; }
QValueAxis *TChartViewWidget::AxisX() const { return Drawing() ? fDrawing->AxisX() : nullptr; }
QValueAxis *TChartViewWidget::AxisY() const { return Drawing() ? fDrawing->AxisY() : nullptr; }
bool TChartViewWidget::NavigatorShown() const { return Drawing() && fDrawing->NavigatorShown(); }
QList<TChartValueLabel> TChartViewWidget::ValueLabels() const
{
    return Drawing() ? fDrawing->ValueLabels() : QList<TChartValueLabel>();
}

void TChartViewWidget::ScrollBy(double partX, double partY)
{
    if (Drawing())
        fDrawing->ScrollBy(partX, partY);
}

} // namespace sprout
