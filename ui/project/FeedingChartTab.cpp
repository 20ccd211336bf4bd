// The feeding chart page of the journal tab: turning to it, the plant list, the "Показ" boxes and the
// option bar. The option handlers change the drawn chart directly and record the value for the next
// drawing.
#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/chart/ChartModel.h"
#include "platform/grid/GridModel.h"
#include "platform/pages/PageChangeGuard.h"
#include "ui/project/FormProjectView.h"

#include "ui_FormProjectView.h"

#include <QAction>
#include <QSpinBox>
#include <QTabWidget>

namespace sprout {
namespace {

// The chart's index in cxPageControl3; only turning to this page rebuilds the chart grid.
constexpr int kFeedingChartPage = 1;

// Returns -1 both when nothing is focused and when the focused index is past the last record, so
// callers can test one value.
int FocusedRecord(const TGridDataController *data)
{
    const int r = data->FocusedRecordIndex();
    return r >= 0 && r < data->RecordCount() ? r : -1;
}

} // namespace

void TFormProjectView::SetupFeedingChartTab()
{
    cxPageControl3 = fUi->cxPageControl3;
    // The guard hands the handler the index of the page being turned to; the handler returns true
    // in every case.
    cxPageControl3Guard =
        new TPageChangeGuard(cxPageControl3, [this](int page) { return cxPageControl3PageChanging(page); });

    TGridDataController *plants = cxGridTableView4->DataController();
    connect(plants, &TGridDataController::FocusedRecordChanged, this, [this] { cxGridTableView4FocusedRecordChanged(); });
    connect(cxGridTableView4, &TGridTableView::CellClicked, this,
            [this](int record, int) { cxGridTableView4CellClick(record); });
    // Only edits in the visibility column reach the handler; edits to other columns of this grid
    // are ignored.
    connect(cxGrid11TableView1, &TGridTableView::EditValueChanged, this, [this](int record, int column) {
        if (column == journalcols::kWateringSerieVisible)
            cxGrid11TableView1Column2PropertiesEditValueChanged(record);
    });
    connect(dxBarButton186, &QAction::triggered, this, [this] { dxBarButton186Click(); });
    connect(dxBarButton187, &QAction::triggered, this, [this] { dxBarButton187Click(); });
    connect(dxBarButton188, &QAction::triggered, this, [this] { dxBarButton188Click(); });
    connect(dxBarButton189, &QAction::triggered, this, [this] { dxBarButton189Click(); });
    connect(cxBarEditItem1, &QSpinBox::valueChanged, this, [this] { cxBarEditItem1PropertiesEditValueChanged(); });
    connect(cxBarEditItem3, &QSpinBox::valueChanged, this, [this] { cxBarEditItem3PropertiesEditValueChanged(); });
}

bool TFormProjectView::cxPageControl3PageChanging(int NewPage)
{
    // A plant focused in the list keeps its "Показ" choices: the lists are brought up to date in place.
    if (NewPage == kFeedingChartPage)
        MioVerdello->UpdateWateringChartGrid(FocusedRecord(cxGridTableView4->DataController()) < 0);
    return true;
}

void TFormProjectView::cxGridTableView4FocusedRecordChanged()
{
    // -1 is passed when the list has no valid focused plant.
    MioVerdello->LoadWateringChart(FocusedRecord(cxGridTableView4->DataController()));
}

void TFormProjectView::cxGridTableView4CellClick(int Record)
{
    // Clicking the plant shown draws its chart again; a click that focused the plant drew it a moment ago.
    if (Record >= 0 && Record == FocusedRecord(cxGridTableView4->DataController())
        && !cxGridTableView4->ClickFocusedRecord())
        MioVerdello->LoadWateringChart(Record);
}

void TFormProjectView::cxGrid11TableView1Column2PropertiesEditValueChanged(int Serie)
{
    const int plant = FocusedRecord(cxGridTableView4->DataController());
    if (plant < 0)
        return;
    // The focused plant's fertiliser rows; when they are not there or Serie is out of their range,
    // nothing changes.
    const TGridDataController *fertilisers = cxGridTableView4->DataController()->ExistingDetail(plant);
    if (!fertilisers || Serie < 0 || Serie >= fertilisers->RecordCount())
        return;
    // The new state is read from the row's visibility cell, not from the event.
    MioVerdello->WateringChartSerieVisible(plant, Serie,
                                           fertilisers->Value(Serie, journalcols::kWateringSerieVisible).toBool());
}

void TFormProjectView::dxBarButton186Click()
{
    const bool down = dxBarButton186->isChecked();
    // Recorded even when nothing is drawn, so the next drawing uses it.
    MioVerdello->WateringChartCrossVisible = down;
    // The crosshair is touched only when a plant is focused; the grid-line buttons need only a
    // pane.
    if (FocusedRecord(cxGridTableView4->DataController()) >= 0 && WateringChartView->PaneCount() > 0) {
        TChartUpdate update(*WateringChartView);
        WateringChartView->EditPane(0)->Crosshair.Visible = down;
    }
}

void TFormProjectView::dxBarButton187Click()
{
    const bool down = dxBarButton187->isChecked();
    MioVerdello->WateringChartYGridVisible = down;
    if (WateringChartView->PaneCount() > 0) {
        TChartUpdate update(*WateringChartView);
        WateringChartView->EditPane(0)->YGrid.Visible = down;
    }
}

void TFormProjectView::dxBarButton188Click()
{
    const bool down = dxBarButton188->isChecked();
    MioVerdello->WateringChartXGridVisible = down;
    if (WateringChartView->PaneCount() > 0) {
        TChartUpdate update(*WateringChartView);
        WateringChartView->EditPane(0)->XGrid.Visible = down;
    }
}

void TFormProjectView::dxBarButton189Click()
{
    const bool down = dxBarButton189->isChecked();
    MioVerdello->WateringChartShowValues = down;
    if (WateringChartView->PaneCount() > 0 && !WateringChartView->Pane(0)->Series.isEmpty()) {
        TChartUpdate update(*WateringChartView);
        for (TChartSeries &series : WateringChartView->EditPane(0)->Series)
            series.ShowValues = down;
    }
}

void TFormProjectView::cxBarEditItem1PropertiesEditValueChanged()
{
    // Here the update is held before the pane check, so it is made even when the chart has no
    // pane.
    TChartUpdate update(*WateringChartView);
    // The spin box's integer becomes the Y maximum of every series in the first pane.
    MioVerdello->WateringChartYVal = double(cxBarEditItem1->value());
    if (WateringChartView->PaneCount() > 0 && !WateringChartView->Pane(0)->Series.isEmpty())
        for (TChartSeries &series : WateringChartView->EditPane(0)->Series)
            series.YMaximum = MioVerdello->WateringChartYVal;
}

void TFormProjectView::cxBarEditItem3PropertiesEditValueChanged()
{
    TChartUpdate update(*WateringChartView);
    MioVerdello->WateringChartXVal = cxBarEditItem3->value();
    // The X limit is set on the pane's range, not per series.
    if (WateringChartView->PaneCount() > 0)
        WateringChartView->EditPane(0)->XRange.Maximum = MioVerdello->WateringChartXVal;
}

} // namespace sprout
