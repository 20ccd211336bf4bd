// The device and fertiliser grids, the feeding columns of the fertilisers, and their operations.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"

namespace sprout {
namespace {

// Device-grid columns.
// Fertiliser-grid columns.
// Day-grid cells the device operations read and write.
using namespace journalcols;

// Gives the focused record of grid as an index into a list of count items. It returns -1 when the
// grid is null, nothing is focused, or the record lies past the grid rows or the list. Row i is
// taken to be item i.
int FocusedIndex(const TGridTableView *grid, qsizetype count)
{
    if (!grid)
        return -1;
    const TGridDataController *data = grid->DataController();
    const int i = data->FocusedRecordIndex();
    return i >= 0 && i < data->RecordCount() && i < count ? i : -1;
}

// Row i shows device i, numbered from 1. The on box and cycle are per-day values, left off and
// empty here until WriteDeviceDayCells fills them for a day.
void WriteDeviceRow(TGridDataController *data, int i, const TElectroItem &device)
{
    data->SetValue(i, kDeviceNumber, i + 1);
    data->SetValue(i, kDeviceName, device.Name);
    data->SetValue(i, kDevicePower, device.Power);
    data->SetValue(i, kDeviceOn, false);
    data->SetValue(i, kDeviceCycle, QString());
}

void WriteSoilRow(TGridDataController *data, int j, const TSoilItem &soil)
{
    data->SetValue(j, kSoilNumber, j + 1);
    data->SetValue(j, kSoilName, soil.Name);
    // The total starts at 0; ShowSoilTotals writes the focused day's sums.
    data->SetValue(j, kSoilTotal, 0.0);
    data->SetValue(j, kSoilMeasure, soil.MeasureName);
}

} // namespace

// Grids of the load -------------------------------------------------------------------------------------

void TSproutholdEngine::FillDeviceGrid()
{
    if (!cxGridElectro)
        return;
    TGridDataController *data = cxGridElectro->DataController();
    data->BeginUpdate();
    data->DeleteAllRecords();
    // Rows are appended in list order, so the record index equals the device index that
    // FocusedIndex and the device operations rely on.
    if (Journal())
        for (const TElectroItem &device : Project().ElectroItems)
            WriteDeviceRow(data, data->AppendRecord(), device);
    data->EndUpdate();
}

void TSproutholdEngine::FillSoilGrid()
{
    if (!cxGridSoils)
        return;
    TGridDataController *data = cxGridSoils->DataController();
    data->BeginUpdate();
    data->DeleteAllRecords();
    // Fertiliser rows follow list order in the same way, so row j is fertiliser j.
    if (Journal())
        for (const TSoilItem &soil : Project().SoilItems)
            WriteSoilRow(data, data->AppendRecord(), soil);
    data->EndUpdate();
}

// Feeding columns ---------------------------------------------------------------------------------------

bool TSproutholdEngine::EnsureFeedingColumn(int Column)
{
    // Makes sure the watering view has a column at index Column, adding hidden columns up to it.
    // Returns false for a missing view, for a column below kFirstFeedingColumn, or for a view with
    // fewer than kFirstFeedingColumn columns.
    TGridTableView *view = cxGridPlantWhatering;
    if (!view || Column < kFirstFeedingColumn)
        return false;
    if (Column < view->ColumnCount())
        return true;
    if (view->ColumnCount() < kFirstFeedingColumn)
        return false; // not a feeding table
    // More fertilisers than columns made at start: further columns like the last one.
    TGridColumn pattern;
    // New columns copy the last column when a feeding column already exists. Otherwise they start
    // as float columns with a minimum of 0 that are not kept in the layout.
    if (view->ColumnCount() > kFirstFeedingColumn) {
        pattern = view->Column(view->ColumnCount() - 1);
    } else {
        pattern.Kind = TGridColumnKind::Float;
        pattern.MinValue = 0.0;
        pattern.StoredInLayout = false;
    }
    // Whatever the pattern, new columns start hidden, uncaptioned, at the feeding width and in the
    // solution band; callers caption and show them.
    pattern.Caption.clear();
    pattern.Visible = false;
    pattern.Width = kFeedingColumnWidth;
    pattern.BandIndex = kSolutionBand;
    // Each added column is named after its index. Example: with 12 columns and Column 14, it adds
    // Column12, Column13 and Column14.
    while (view->ColumnCount() <= Column) {
        pattern.Name = QStringLiteral("Column%1").arg(view->ColumnCount());
        view->AddColumn(pattern);
    }
    return true;
}

void TSproutholdEngine::SetSolutionBandWidth(int Width)
{
    // Only applied when the view exists and has the solution band.
    if (cxGridPlantWhatering && cxGridPlantWhatering->BandCount() > kSolutionBand)
        cxGridPlantWhatering->SetBandWidth(kSolutionBand, Width);
}

void TSproutholdEngine::ShowFeedingColumns()
{
    TGridTableView *view = cxGridPlantWhatering;
    if (!view)
        return;
    // All feeding columns are hidden first, so columns left over from a longer fertiliser list
    // stay hidden.
    for (int c = kFirstFeedingColumn; c < view->ColumnCount(); ++c)
        view->SetColumnVisible(c, false);
    // The band grows by one feeding width for each shown column: 3 fertilisers give
    // kSolutionBandWidth + 3 × kFeedingColumnWidth.
    int width = kSolutionBandWidth;
    if (Journal()) {
        const TSoilItems &soils = Project().SoilItems;
        for (int k = 0; k < soils.size(); ++k) {
            const int c = kFirstFeedingColumn + k;
            // Stops at the first column that cannot be made, and the band then covers only the
            // columns already shown.
            if (!EnsureFeedingColumn(c))
                break;
            view->SetColumnCaption(c, soils[k].Name);
            view->SetColumnVisible(c, true);
            width += kFeedingColumnWidth;
        }
    }
    SetSolutionBandWidth(width);
}

// Devices -----------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::NewDevice(const QString &DeviceName, uint32_t DevicePower)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    // AddDevice appends, so back() below is the new device.
    prjMemory->AddDevice(DeviceName, DevicePower);
    // The journal is saved before the grid changes. The grid is updated whatever the save result,
    // and that result is returned.
    const TEngineResult saved = SaveJournal();
    if (cxGridElectro) {
        TGridDataController *data = cxGridElectro->DataController();
        const int row = data->AppendRecord();
        WriteDeviceRow(data, row, Project().ElectroItems.back());
        FocusAddedRecord(cxGridElectro, row);
    }
    // Each day's power cell depends on the device list, so all of them are re-read.
    RefreshAllConsumption();
    return saved;
}

TEngineResult TSproutholdEngine::EditDevice(const QString &DeviceName, uint32_t DevicePower)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    // i >= 0 also means cxGridElectro exists, since FocusedIndex gives -1 for a null grid.
    const int i = FocusedIndex(cxGridElectro, Project().ElectroItems.size());
    if (i < 0)
        return TEngineResult::NothingToDo();
    prjMemory->SetDevice(static_cast<uint32_t>(i), DeviceName, DevicePower);
    const TEngineResult saved = SaveJournal();
    TGridDataController *data = cxGridElectro->DataController();
    data->SetValue(i, kDeviceName, DeviceName);
    data->SetValue(i, kDevicePower, DevicePower);
    WriteDeviceDayCells(i, FocusedDay()); // without a focused day: off, no running time
    RefreshAllConsumption();
    return saved;
}

TEngineResult TSproutholdEngine::DeleteDevice()
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    const int i = FocusedIndex(cxGridElectro, Project().ElectroItems.size());
    if (i < 0)
        return TEngineResult::NothingToDo();
    prjMemory->DeleteDevice(static_cast<uint32_t>(i));
    const TEngineResult saved = SaveJournal();
    cxGridElectro->DataController()->DeleteRecord(i);
    // Row i went with device i. The rows after it are renumbered because the number column is
    // positional.
    RenumberRows(cxGridElectro, kDeviceNumber);
    RefreshAllConsumption();
    return saved;
}

TEngineResult TSproutholdEngine::SetDeviceTimetable(uint32_t DeviceIndex, uint32_t MinutesOn, bool DeviceOn)
{
    // This overload applies the work to every day ticked in the day grid. Without that grid no day
    // changes, but the journal is still saved.
    if (!Journal() || DeviceIndex >= static_cast<uint32_t>(Project().ElectroItems.size()))
        return TEngineResult::NothingToDo();
    if (cxGridTimetable) {
        TGridDataController *data = cxGridTimetable->DataController();
        data->BeginUpdate();
        const int days = std::min<int>(data->RecordCount(), static_cast<int>(Project().DayItems.size()));
        for (int d = 0; d < days; ++d) {
            if (!data->Value(d, kDayMark).toBool())
                continue;
            prjMemory->SetDeviceReportWork(DeviceIndex, static_cast<uint32_t>(d), MinutesOn, DeviceOn);
            RefreshConsumption(d);
        }
        data->EndUpdate();
    }
    return SaveJournal();
}

TEngineResult TSproutholdEngine::SetDeviceTimetable(uint32_t DeviceIndex, double ToDate, uint32_t MinutesOn, bool DeviceOn)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    // This overload targets the single day dated ToDate. A date outside the run, or a false return
    // from SetDeviceReportWork, changes nothing and skips the save.
    const int d = prjMemory->GetDayIndex(ToDate);
    if (d < 0 || !prjMemory->SetDeviceReportWork(DeviceIndex, static_cast<uint32_t>(d), MinutesOn, DeviceOn))
        return TEngineResult::NothingToDo();
    const TEngineResult saved = SaveJournal();
    RefreshConsumption(d);
    return saved;
}

TEngineResult TSproutholdEngine::SetDeviceOnStatus()
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    const int i = FocusedIndex(cxGridElectro, Project().ElectroItems.size());
    if (i < 0)
        return TEngineResult::NothingToDo();
    TGridDataController *data = cxGridElectro->DataController();
    const int d = FocusedDay();
    if (d < 0) {
        // The box the user ticked is reset to off, since there is no day to store it in.
        data->SetValue(i, kDeviceOn, false); // no day to switch the device on for
        return TEngineResult::NothingToDo();
    }
    // The new state is read from the device grid's own on cell, where the user has just set it.
    Project().DayItems[d].ReportElectroItems[i].DeviceOn = data->Value(i, kDeviceOn).toBool();
    const TEngineResult saved = SaveJournal();
    RefreshConsumption(d);
    return saved;
}

// Fertilisers -------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::NewSoil(const QString &SoilName, const QString &SoilMeasure)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    prjMemory->AddSoil(SoilName, SoilMeasure);
    const TEngineResult saved = SaveJournal();
    // AddSoil appends, so the new fertiliser is the last one, at index j.
    const int j = static_cast<int>(Project().SoilItems.size()) - 1;
    if (cxGridSoils) {
        TGridDataController *data = cxGridSoils->DataController();
        const int row = data->AppendRecord();
        WriteSoilRow(data, row, Project().SoilItems[j]);
        FocusAddedRecord(cxGridSoils, row);
    }
    // The fertiliser's column is always 10 + its index: the columns of the fertilisers before it are the
    // visible ones from 10 on.
    const int c = kFirstFeedingColumn + j;
    if (EnsureFeedingColumn(c)) {
        cxGridPlantWhatering->SetColumnCaption(c, SoilName);
        // The band widens by one feeding column from its current width.
        if (cxGridPlantWhatering->BandCount() > kSolutionBand)
            SetSolutionBandWidth(cxGridPlantWhatering->Band(kSolutionBand).Width + kFeedingColumnWidth);
        cxGridPlantWhatering->SetColumnVisible(c, true);
    }
    if (cxGridPlants) {
        // Each plant's detail rows get the new column's cells from FeedingCellValue, bounded by
        // the detail's rows and the day count. Plants without a detail controller are skipped.
        TGridDataController *plants = cxGridPlants->DataController();
        plants->BeginUpdate();
        const int count = std::min<int>(plants->RecordCount(), static_cast<int>(Project().PlantItems.size()));
        for (int p = 0; p < count; ++p) {
            TGridDataController *detail = plants->DetailDataController(p);
            if (!detail)
                continue;
            const int days = std::min<int>(detail->RecordCount(), static_cast<int>(Project().DayItems.size()));
            for (int d = 0; d < days; ++d)
                detail->SetValue(d, c, FeedingCellValue(p, d, c));
        }
        plants->EndUpdate();
    }
    // false keeps the chart lists' existing rows and their visibility boxes.
    UpdateWateringChartGrid(false);
    return saved;
}

TEngineResult TSproutholdEngine::EditSoil(const QString &SoilName, const QString &MeasureName)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    const int j = FocusedIndex(cxGridSoils, Project().SoilItems.size());
    if (j < 0)
        return TEngineResult::NothingToDo();
    prjMemory->SetSoil(static_cast<uint32_t>(j), SoilName, MeasureName);
    const TEngineResult saved = SaveJournal();
    TGridDataController *data = cxGridSoils->DataController();
    data->SetValue(j, kSoilName, SoilName);
    data->SetValue(j, kSoilMeasure, MeasureName);
    // The caption is changed only if the fertiliser's column exists.
    if (cxGridPlantWhatering && kFirstFeedingColumn + j < cxGridPlantWhatering->ColumnCount())
        cxGridPlantWhatering->SetColumnCaption(kFirstFeedingColumn + j, SoilName);
    UpdateWateringChartGrid(false);
    return saved;
}

TEngineResult TSproutholdEngine::DeleteSoil()
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    const int j = FocusedIndex(cxGridSoils, Project().SoilItems.size());
    if (j < 0)
        return TEngineResult::NothingToDo();
    prjMemory->DeleteSoil(static_cast<uint32_t>(j));
    const TEngineResult saved = SaveJournal();
    cxGridSoils->DataController()->DeleteRecord(j);
    RenumberRows(cxGridSoils, kSoilNumber);
    // The amounts moved one column to the left: the plant grid is written again from the journal.
    if (cxGridPlants)
        cxGridPlants->DataController()->DeleteAllRecords();
    // Columns are laid out again for the remaining fertilisers before the plant grid is refilled,
    // so the rebuilt rows find their columns.
    ShowFeedingColumns();
    FillPlantGrid();
    UpdateWateringChartGrid(false);
    return saved;
}

} // namespace sprout
