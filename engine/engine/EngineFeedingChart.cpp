// Feeding chart: the plant list with its fertiliser lists and the chart of one plant's feeding.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"

#include "engine/helpers/TextHelpers.h"
#include "platform/chart/ChartModel.h"

namespace sprout {

using namespace journalcols;

void TSproutholdEngine::UpdateWateringChartGrid(bool GridReload)
{
    // Brings the plant list and each plant's fertiliser list in line with the journal, then
    // redraws the focused plant's chart.
    if (!prjMemory || !prjMemory->HasProject())
        return;
    const TSproutholdProject &project = prjMemory->ilVerdello[0];
    TGridDataController *plants = cxGridWateringCharts ? cxGridWateringCharts->DataController() : nullptr;
    if (project.PlantItems.isEmpty()) {
        if (plants)
            plants->DeleteAllRecords();
        // The last plant's chart must not stay on screen once the plant is gone.
        LoadWateringChart(-1);
        return;
    }
    if (!plants) {
        LoadWateringChart(-1);
        return;
    }

    plants->BeginUpdate();
    // With GridReload every row is rebuilt. Otherwise rows are updated in place by position and
    // new plants are appended; only new rows get a number.
    if (GridReload)
        plants->DeleteAllRecords();
    const qsizetype soils = project.SoilItems.size();
    for (qsizetype p = 0; p < project.PlantItems.size(); ++p) {
        const TPlantItem &plant = project.PlantItems[p];
        const bool existing = p < plants->RecordCount();
        const int row = existing ? int(p) : plants->AppendRecord();
        if (!existing)
            plants->SetValue(row, kWateringPlantNumber, row + 1);
        plants->SetValue(row, kWateringPlantRoots, plant.Roots);
        plants->SetValue(row, kWateringPlantName, plant.Name);
        // A plant without a detail controller gets no fertiliser list.
        TGridDataController *list = plants->DetailDataController(row);
        if (!list)
            continue;
        // Rows already there keep their "Показ" box; new fertilisers are shown.
        // Each row shows the colour of its fertiliser's line, so the lines can be told apart.
        for (qsizetype i = 0; i < soils; ++i) {
            // Existing rows get the current name and colour but keep their visibility box.
            if (i < list->RecordCount()) {
                list->SetValue(int(i), kWateringSerieName, project.SoilItems[i].Name);
                list->SetValue(int(i), kWateringSerieColor, GetChartSerieColorValue(qint32(i)));
                continue;
            }
            const int r = list->AppendRecord();
            list->SetValue(r, kWateringSerieNumber, r + 1);
            list->SetValue(r, kWateringSerieName, project.SoilItems[i].Name);
            list->SetValue(r, kWateringSerieVisible, true);
            list->SetValue(r, kWateringSerieColor, GetChartSerieColorValue(qint32(i)));
        }
        // Surplus rows are removed at index soils each time: 5 rows over 3 fertilisers deletes row
        // 3 twice.
        while (list->RecordCount() > soils)
            list->DeleteRecord(int(soils));
    }
    plants->EndUpdate();
    // When no plant is focused, -1 is passed, which leaves the chart empty.
    LoadWateringChart(plants->FocusedRecordIndex());
}

void TSproutholdEngine::LoadWateringChart(int32_t ChartIndex)
{
    if (!WateringChartView)
        return;
    TChartUpdate update(*WateringChartView);
    // The old pane is deleted first, so every early return below leaves an empty chart.
    if (WateringChartView->PaneCount() > 0)
        WateringChartView->DeletePane(0);
    if (!prjMemory || !prjMemory->HasProject())
        return;
    const TSproutholdProject &project = prjMemory->ilVerdello[0];
    if (ChartIndex < 0 || ChartIndex >= project.PlantItems.size() || project.SoilItems.isEmpty())
        return;

    TChartPane &pane = WateringChartView->AddPane();
    ConfigureChartPane(pane, project.PlantItems[ChartIndex].Name, double(WateringChartXVal), WateringChartCrossVisible,
                       WateringChartXGridVisible, WateringChartYGridVisible);
    if (project.DayItems.isEmpty())
        return;

    const TGridDataController *shown = nullptr;
    if (cxGridWateringCharts)
        shown = cxGridWateringCharts->DataController()->ExistingDetail(ChartIndex);
    for (qsizetype i = 0; i < project.SoilItems.size(); ++i) {
        TChartSeries &series = pane.AddSeries();
        ConfigureChartSeries(series, project.SoilItems[i].Name, quint32(GetChartSerieColorValue(qint32(i))),
                             WateringChartShowValues, WateringChartYVal);
        // A fertiliser without a row in the list (none built yet) is drawn.
        const QVariant box = shown ? shown->Value(int(i), kWateringSerieVisible) : QVariant();
        // Visibility comes from the plant's list row for this fertiliser. With no list or no such
        // row, the value is invalid and the series is shown.
        series.Visible = box.isValid() ? box.toBool() : true;
        for (qsizetype j = 0; j < project.DayItems.size(); ++j) {
            long double weight = 0;
            const TReportPlantItems &entries = project.DayItems[j].ReportPlantItems;
            // Point x is the 1-based day number, and y is the plant's weight of this fertiliser
            // that day, or 0 when the day has no such entry. Example: a weight of 2.5 on the third
            // day gives the point (3, 2.5).
            if (ChartIndex < entries.size() && i < entries[ChartIndex].ReportSoilItems.size())
                weight = entries[ChartIndex].ReportSoilItems[i].Weight;
            series.AddXYPoint(double(j + 1), double(weight));
        }
    }
}

void TSproutholdEngine::WateringChartSerieVisible(int32_t ChartIndex, int32_t SerieIndex, bool Visible)
{
    Q_UNUSED(ChartIndex); // the drawn chart is the one meant
    SetDrawnSeriesVisible(WateringChartView, SerieIndex, Visible);
}

} // namespace sprout
