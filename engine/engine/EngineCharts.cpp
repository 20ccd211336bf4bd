// User charts: the chart store's changes, charts.dat, the chart list, the series grid and the drawing.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"
#include "engine/helpers/TextHelpers.h"

#include "engine/store/ChartMemory.h"
#include "platform/chart/ChartModel.h"

#include <QDir>
#include <QFileInfo>

namespace sprout {

using namespace journalcols;

// The deleter is defined here, where ChartMemory.h makes TSproutholdChartMemory a complete type,
// so delete can run its destructor.
void TSproutholdEngine::TChartMemoryDelete::operator()(TSproutholdChartMemory *Memory) const { delete Memory; }

// Drawing -------------------------------------------------------------------------------------------------

void TSproutholdEngine::ConfigureChartPane(TChartPane &Pane, const QString &Title, double XMaximum,
                                           bool CrossVisible, bool XGridVisible, bool YGridVisible)
{
    // Sets the pane's display properties. The Y range is left to each series, since
    // ConfigureChartSeries turns its auto range off, so only X gets a fixed range here.
    Pane.YAxisAutoUnits = false;

    Pane.XGrid.Visible = XGridVisible;
    // X grid lines: a major line every 10 units and a minor line every 1. Y gets major lines every
    // 2 and minor lines every 1.
    Pane.XGrid.MajorDistance = 10;
    Pane.XGrid.MinorDistance = 1;
    Pane.XGrid.MinorLineColor = 0x00C0C0C0;
    Pane.XGrid.MajorLineColor = 0x00000000;
    Pane.XGrid.MinorLineStyle = TChartLineStyle::Dot;
    Pane.XGrid.MajorLineStyle = TChartLineStyle::Dot;

    Pane.YGrid.Visible = YGridVisible;
    Pane.YGrid.MinorDistance = 1.0;
    Pane.YGrid.MajorDistance = 2.0;
    Pane.YGrid.MinorLineColor = 0x00808080;
    Pane.YGrid.MajorLineColor = 0x00C0C0C0;
    Pane.YGrid.MinorLineStyle = TChartLineStyle::Solid;
    Pane.YGrid.MajorLineStyle = TChartLineStyle::Solid;

    // X always starts at 0. For example, a chart whose XAxisMaxView is 30 is shown over 0..30.
    Pane.XRange.Minimum = 0;
    Pane.XRange.Maximum = XMaximum;
    Pane.Options = TPaneOptions(TPaneOption::HorzScroll) | TPaneOption::VertScroll;

    Pane.Title.Text = Title;
    Pane.Title.Position = TChartTitlePosition::Top;
    Pane.Title.Alignment = TChartAlignment::Center;
    Pane.Title.Size = 40;
    Pane.XAxis.Text = QStringLiteral(u"ось X");
    Pane.XAxis.Alignment = TChartAlignment::Left;
    Pane.XAxis.Size = 40;
    Pane.YAxis.Text = QStringLiteral(u"ось Y");
    Pane.YAxis.Alignment = TChartAlignment::Left;
    Pane.YAxis.Size = 40;
    Pane.BorderColor = 0x00FFFFFF;

    Pane.Navigator.Visible = true;
    Pane.Navigator.Color = 0x00C0C0C0;
    Pane.Navigator.ColorTo = 0x00FFFFFF;
    Pane.Navigator.Direction = TChartGradientDirection::Horizontal;

    Pane.Crosshair.Visible = CrossVisible;
    Pane.Crosshair.LineColor = 0x00696969;
    Pane.Crosshair.Type = TCrosshairType::FullSizeCrossHairAtCursor;
    Pane.Crosshair.ValuePositions = TCrosshairValuePosition::AtCursor;
    Pane.Crosshair.ValueDecimals = 2; // as the journal's values are entered and shown
}

void TSproutholdEngine::ConfigureChartSeries(TChartSeries &Series, const QString &Legend, quint32 Color,
                                             bool ShowValues, double YMaximum)
{
    // The line, the markers and their selected state all take the series colour. Auto range is
    // off, so the Y axis runs from -1 to YMaximum whatever the points are: YMaximum 10 gives
    // -1..10.
    Series.ShowValues = ShowValues;
    Series.ValuesOffsetY = 19;
    Series.LegendText = Legend;
    Series.Type = TChartType::XYLine;
    Series.LineWidth = 2;
    Series.Color = Color;
    Series.LineColor = Color;
    Series.Marker.Shape = TChartMarkerShape::Circle;
    Series.Marker.Size = 6;
    Series.Marker.FillColor = Color;
    Series.Marker.SelectedColor = Color;
    Series.Marker.OutlineColor = 0x00000000;
    Series.YAutoRange = false;
    Series.YMaximum = YMaximum;
    Series.YMinimum = -1;
}

void TSproutholdEngine::SetDrawnSeriesVisible(TChartView *View, int32_t SerieIndex, bool Visible)
{
    // Only pane 0 is ever drawn, because LoadChart deletes it and adds it again, so the index is
    // checked against that pane's series. A missing view, no pane or an out-of-range index changes
    // nothing.
    if (!View || View->PaneCount() == 0 || SerieIndex < 0 || SerieIndex >= View->Pane(0)->Series.size())
        return;
    TChartUpdate update(*View);
    View->EditPane(0)->Series[SerieIndex].Visible = Visible;
}

// The store and its file ----------------------------------------------------------------------------------

const TSproutholdCharts *TSproutholdEngine::ChartRecords() const
{
    // Null until CreateChartStore or LoadChartStore has made a store.
    return prjChartMemory ? &prjChartMemory->Charts : nullptr;
}

TEngineResult TSproutholdEngine::SaveCharts()
{
    // Each outcome of an attempt (folder check failed, written, write failed) goes through
    // NoteSave with this method. With no store nothing is attempted.
    if (!prjChartMemory)
        return TEngineResult::NothingToDo();
    const QString file = QStringLiteral("charts.dat");
    if (TEngineResult folder = CheckProjectFolderForSave(); !folder)
        return NoteSave(&TSproutholdEngine::SaveCharts, folder);
    const QString path = ProjectPath + QLatin1Char('/') + file;
    QString reason;
    if (prjChartMemory->SaveToFile(path, &reason))
        return NoteSave(&TSproutholdEngine::SaveCharts, TEngineResult::Done());
    // The failure message carries the full path and the reason SaveToFile gave.
    return NoteSave(&TSproutholdEngine::SaveCharts, TEngineResult::Failed(NotSavedMessage(QStringLiteral(u"графики проекта"), path, reason)));
}

// Replaces any existing store, and with it every chart it held.
void TSproutholdEngine::CreateChartStore() { prjChartMemory.reset(new TSproutholdChartMemory); }

void TSproutholdEngine::LoadChartStore()
{
    // A fresh store first, so charts of a previously loaded project never survive into this one.
    CreateChartStore();
    // A missing or damaged charts.dat leaves the store empty.
    const QString file = ProjectPath + QStringLiteral("/charts.dat");
    // Only a charts.dat that exists yet fails to load is listed in UnreadableFiles. A project
    // without the file reports nothing.
    if (QFileInfo::exists(file) && !prjChartMemory->LoadFromFile(file))
        UnreadableFiles.append(QDir::toNativeSeparators(file));
}

// Row i of the chart list is chart i of the store, numbered i + 1. NewChartSerie, NewChartPoint
// and NewChartPoints rely on this when they pass the focused row as the chart index. The points
// grid is emptied because no chart's series are loaded into it yet.
void TSproutholdEngine::FillChartGrids()
{
    if (cxGridCharts) {
        TGridDataController *grid = cxGridCharts->DataController();
        grid->BeginUpdate();
        grid->DeleteAllRecords();
        if (prjChartMemory) {
            for (const TSproutholdChart &chart : prjChartMemory->Charts) {
                const int row = grid->AppendRecord();
                grid->SetValue(row, kChartNumber, row + 1);
                grid->SetValue(row, kChartName, chart.ChartName);
            }
        }
        grid->EndUpdate();
    }
    if (cxGridChartPoints)
        cxGridChartPoints->DataController()->DeleteAllRecords();
}

// Charts --------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::NewChart(const QString &ChartName, long double MaxY, uint32_t MaxX)
{
    // The store changes first and the result is the save's. If the save fails, the new chart stays
    // in memory and in the list.
    if (!prjChartMemory)
        return TEngineResult::NothingToDo();
    prjChartMemory->AddChart(ChartName, MaxY, MaxX);
    // The new row is appended in step with AddChart, keeping row index equal to chart index.
    // Focusing it makes the new chart the target of later series and point additions.
    if (cxGridCharts) {
        TGridDataController *grid = cxGridCharts->DataController();
        const int record = grid->AppendRecord();
        grid->SetValue(record, kChartNumber, record + 1);
        grid->SetValue(record, kChartName, ChartName);
        grid->SetTopRowIndex(grid->RowIndexOfRecord(record));
        grid->SetFocusedRecordIndex(record);
    }
    // The view shows a blank pane for the new, empty chart.
    if (ChartView) {
        TChartUpdate update(*ChartView);
        if (ChartView->PaneCount() > 0)
            ChartView->DeletePane(0);
        ChartView->AddPane();
    }
    return SaveCharts();
}

void TSproutholdEngine::LoadChart(int32_t ChartIndex, bool ReloadPointsGrid)
{
    // The series grid is cleared even when ChartIndex names no chart, so an old chart's series
    // never stay listed.
    if (ReloadPointsGrid && cxGridChartPoints)
        cxGridChartPoints->DataController()->DeleteAllRecords();
    const TSproutholdChart *chart = prjChartMemory ? prjChartMemory->Chart(ChartIndex) : nullptr;
    if (!chart)
        return;

    // One row per series, each checked as visible, with its points in a detail grid under it.
    if (ReloadPointsGrid && cxGridChartPoints) {
        TGridDataController *grid = cxGridChartPoints->DataController();
        grid->BeginUpdate();
        for (const TChartSerieItem &serie : chart->SerieItems) {
            const int row = grid->AppendRecord();
            grid->SetValue(row, kSerieVisible, true);
            grid->SetValue(row, kSerieName, serie.Name);
            grid->SetValue(row, kSerieColor, serie.Color);
            if (TGridDataController *points = grid->DetailDataController(row)) {
                for (const TChartPointItem &point : serie.PointItems) {
                    const int p = points->AppendRecord();
                    points->SetValue(p, kPointX, point.XValue);
                    // YValue is narrowed to double for the grid and for drawing.
                    points->SetValue(p, kPointY, double(point.YValue));
                }
            }
        }
        grid->EndUpdate();
    }

    if (!ChartView)
        return;
    TChartUpdate update(*ChartView);
    // Pane 0 is replaced on every load, so at most one pane exists once LoadChart has run.
    if (ChartView->PaneCount() > 0)
        ChartView->DeletePane(0);
    TChartPane &pane = ChartView->AddPane();
    // A chart without series shows an empty, unconfigured pane.
    if (chart->SerieItems.isEmpty())
        return;
    // The axis maxima come from the chart's stored view limits. Crosshair, grids and value labels
    // follow the engine's current flags.
    ConfigureChartPane(pane, chart->ChartName, double(chart->XAxisMaxView), ChartCrossVisible, ChartXGridVisible,
                       ChartYGridVisible);
    for (const TChartSerieItem &serie : chart->SerieItems) {
        TChartSeries &series = pane.AddSeries();
        ConfigureChartSeries(series, serie.Name, quint32(serie.Color), ChartShowValues, double(chart->YAxisMaxView));
        for (const TChartPointItem &point : serie.PointItems)
            series.AddXYPoint(double(point.XValue), double(point.YValue));
    }
}

TEngineResult TSproutholdEngine::ChangeChartMaxXY(int32_t ChartIndex, int32_t X, long double Y)
{
    TSproutholdChart *chart = prjChartMemory ? prjChartMemory->Chart(ChartIndex) : nullptr;
    if (!chart)
        return TEngineResult::NothingToDo();
    chart->YAxisMaxView = Y;
    // Negative X is clamped: -5 becomes XAxisMaxView 0.
    chart->XAxisMaxView = X < 0 ? 0u : uint32_t(X);
    const TEngineResult saved = SaveCharts();
    // The redraw runs even when the save failed. The points grid is not reloaded, so its rows and
    // focus stay as they are.
    LoadChart(ChartIndex, false);
    return saved;
}

TEngineResult TSproutholdEngine::EditChart(int32_t ChartIndex, const QString &NewName, int32_t maxX, long double maxY)
{
    TSproutholdChart *chart = prjChartMemory ? prjChartMemory->Chart(ChartIndex) : nullptr;
    if (!chart)
        return TEngineResult::NothingToDo();
    chart->YAxisMaxView = maxY;
    // The same clamp as in ChangeChartMaxXY.
    chart->XAxisMaxView = maxX < 0 ? 0u : uint32_t(maxX);
    chart->ChartName = NewName;
    const TEngineResult saved = SaveCharts();
    LoadChart(ChartIndex, true);
    if (cxGridCharts)
        cxGridCharts->DataController()->SetValue(ChartIndex, kChartName, NewName);
    return saved;
}

TEngineResult TSproutholdEngine::DeleteChart(int32_t ChartIndex)
{
    if (!prjChartMemory || !prjChartMemory->DeleteChart(ChartIndex))
        return TEngineResult::NothingToDo();
    const TEngineResult saved = SaveCharts();
    if (cxGridCharts) {
        TGridDataController *grid = cxGridCharts->DataController();
        grid->BeginUpdate();
        // After removing the row, all rows are renumbered. Deleting the second of four charts
        // leaves numbers 1, 2, 3.
        grid->DeleteRecord(ChartIndex);
        for (int i = 0; i < grid->RecordCount(); ++i)
            grid->SetValue(i, kChartNumber, i + 1);
        grid->EndUpdate();
    }
    // The drawn pane is removed whichever chart it showed.
    if (ChartView && ChartView->PaneCount() > 0)
        ChartView->DeletePane(0);
    return saved;
}

// Series and points ---------------------------------------------------------------------------------------

namespace {

// A change of the shown chart's series or points draws it again and fills its series list anew: the series
// the user was on stays focused where it was shown (the next one when it went), and with KeepPoint its point
// (the next one when it went).
void RedrawKeepingPlace(TSproutholdEngine &Engine, int32_t ChartIndex, bool KeepPoint)
{
    TGridTableView *view = Engine.cxGridChartPoints;
    if (!view) {
        Engine.LoadChart(ChartIndex, true);
        return;
    }
    TGridDataController *series = view->DataController();
    // The places are taken before LoadChart, which deletes every series row and rebuilds them.
    const TGridDataController::TPlace serie = series->Place();
    TGridDataController::TPlace point;
    if (const TGridDataController *points = serie.Record >= 0 ? series->ExistingDetail(serie.Record) : nullptr)
        point = points->Place();
    Engine.LoadChart(ChartIndex, true);
    view->RestorePlace(series, serie);
    // The point's place is restored only when focus came back to the same series. If it moved to
    // the next series, the old point place would name the wrong series' points.
    if (KeepPoint && serie.Record >= 0 && series->FocusedRecordIndex() == serie.Record)
        view->RestorePlace(series->DetailDataController(serie.Record), point);
}

} // namespace

TEngineResult TSproutholdEngine::NewChartSerie(const QString &SerieName, quint32 Color)
{
    // The chart is the focused row of the chart list, or -1 without a list. That value is passed
    // on to the store as it is.
    const int32_t c = cxGridCharts ? cxGridCharts->DataController()->FocusedRecordIndex() : -1;
    if (!prjChartMemory || !prjChartMemory->AddSerie(c, SerieName, int32_t(Color)))
        return TEngineResult::NothingToDo();
    const TEngineResult saved = SaveCharts();
    RedrawKeepingPlace(*this, c, true);
    return saved;
}

TEngineResult TSproutholdEngine::EditChartSerie(int32_t ChartIndex, int32_t SerieIndex, const QString &NewName,
                                       quint32 NewColor)
{
    TChartSerieItem *serie = prjChartMemory ? prjChartMemory->Serie(ChartIndex, SerieIndex) : nullptr;
    if (!serie)
        return TEngineResult::NothingToDo();
    serie->Name = NewName;
    // The colour is stored as int32_t, with the same 32 bits as the quint32 given.
    serie->Color = int32_t(NewColor);
    const TEngineResult saved = SaveCharts();
    RedrawKeepingPlace(*this, ChartIndex, true);
    return saved;
}

TEngineResult TSproutholdEngine::DeleteChartSerie(int32_t ChartIndex, int32_t SerieIndex)
{
    if (!prjChartMemory || !prjChartMemory->DeleteSerie(ChartIndex, SerieIndex))
        return TEngineResult::NothingToDo();
    const TEngineResult saved = SaveCharts();
    RedrawKeepingPlace(*this, ChartIndex, false);
    return saved;
}

void TSproutholdEngine::ChartSerieVisible(int32_t ChartIndex, int32_t SerieIndex, bool Visible)
{
    Q_UNUSED(ChartIndex); // the drawn chart is the one meant
    SetDrawnSeriesVisible(ChartView, SerieIndex, Visible);
}

TEngineResult TSproutholdEngine::NewChartPoint(int32_t SerieIndex, int32_t X, long double Y)
{
    const int32_t c = cxGridCharts ? cxGridCharts->DataController()->FocusedRecordIndex() : -1;
    // AddPoint takes Y before X.
    if (!prjChartMemory || !prjChartMemory->AddPoint(c, SerieIndex, Y, X))
        return TEngineResult::NothingToDo();
    const TEngineResult saved = SaveCharts();
    RedrawKeepingPlace(*this, c, true);
    return saved;
}

TEngineResult TSproutholdEngine::NewChartPoints(const TVarChartSerieItems &VarChartSerieItems)
{
    const int32_t c = cxGridCharts ? cxGridCharts->DataController()->FocusedRecordIndex() : -1;
    // The chart is checked once. Each item then succeeds or is skipped by AddPoint alone, and the
    // save and redraw run even if every item was skipped.
    if (!prjChartMemory || !prjChartMemory->Chart(c))
        return TEngineResult::NothingToDo();
    // An entry for a series that is not there is skipped; the later of two entries of one X wins.
    for (const TVarChartSerieItem &item : VarChartSerieItems)
        prjChartMemory->AddPoint(c, item.SerieIndex, item.Y, item.X);
    const TEngineResult saved = SaveCharts();
    RedrawKeepingPlace(*this, c, true);
    return saved;
}

TEngineResult TSproutholdEngine::DeleteChartPoint(int32_t ChartIndex, int32_t SerieIndex, int32_t PointIndex)
{
    if (!prjChartMemory || !prjChartMemory->DeletePoint(ChartIndex, SerieIndex, PointIndex))
        return TEngineResult::NothingToDo();
    const TEngineResult saved = SaveCharts();
    // KeepPoint is true, so focus moves to the point after the deleted one.
    RedrawKeepingPlace(*this, ChartIndex, true);
    return saved;
}

} // namespace sprout
