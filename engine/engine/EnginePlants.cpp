// The plant grid with its feeding tables, and the operations on plants and feeding.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"

#include "platform/seams/Clock.h"
#include "platform/base/DayCount.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace sprout {
namespace {

using namespace journalcols;
using daycount::WholeDaysBetween;

// An invalid or null cell gives an empty string; any other value is stored as its text form, so a
// number in a text column is kept as its digits.
QString CellText(const QVariant &value) { return value.isValid() && !value.isNull() ? value.toString() : QString(); }

// An amount cell as a number: an emptied cell is 0. The cell shows a double; as long as it still shows
// the stored amount, the stored 80-bit value is kept rather than its rounded double.
long double CellAmount(const QVariant &value, long double stored)
{
    // An unset or null cell means the user emptied it, and that stands for 0, not for the stored
    // amount.
    if (!value.isValid() || value.isNull())
        return 0;
    double number = 0;
    // A blank string is 0, but text that ParseGridFloat cannot read keeps the stored amount rather
    // than zeroing it.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return 0;
        const std::optional<double> parsed = ParseGridFloat(text);
        if (!parsed)
            return stored;
        number = *parsed;
    } else {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok)
            return stored;
    }
    // Example: with 12.3L stored, a cell still showing 12.3 equals the stored value cast to
    // double, so the long double comes back whole; a typed 12.4 differs and is widened to replace
    // it.
    return number == static_cast<double>(stored) ? stored : static_cast<long double>(number);
}

} // namespace

// Returns the focused plant only when it is a valid row of both the plant grid and the journal's
// plant list; it returns -1 when no journal or plant grid is attached or nothing usable is
// focused, and callers treat -1 as nothing to do.
int TSproutholdEngine::FocusedPlant() const
{
    if (!Journal() || !cxGridPlants)
        return -1;
    const TGridDataController *data = cxGridPlants->DataController();
    const int p = data->FocusedRecordIndex();
    if (p < 0 || p >= data->RecordCount() || p >= Project().PlantItems.size())
        return -1;
    return p;
}

// Plant must be FocusedPlant's result or negative: the plant grid is used with no null check,
// which holds because FocusedPlant returns an index only when the grid is attached.
int TSproutholdEngine::FocusedFeedingRow(int Plant) const
{
    if (Plant < 0)
        return -1;
    const TGridDataController *detail = cxGridPlants->DataController()->ExistingDetail(Plant);
    if (!detail)
        return -1;
    const int d = detail->FocusedRecordIndex();
    // Detail rows stand one per journal day, so the row is bounded by both the detail's record
    // count and the journal's day count.
    if (d < 0 || d >= detail->RecordCount() || d >= Project().DayItems.size())
        return -1;
    return d;
}

// Rows ----------------------------------------------------------------------------------------------------

QVariant TSproutholdEngine::PlantCellValue(int Plant, int Column) const
{
    // Plant is not bounds-checked here; callers pass a row already checked against the plant list.
    const TPlantItem &plant = Project().PlantItems[Plant];
    // Age: up to today, or over the whole run once the end date has passed. Only the age columns read the
    // clock: the local time it needs is dear, and a row asks for every column.
    const auto age = [&plant] {
        // Example: start day 100, end day 110, today 120; the end's day is before today's, so age
        // runs to the end date.
        const double now = NowAsDayCount();
        // If WholeDaysBetween gives 10, Days shows 11 and Weeks 10 / 7 + 1 = 2.
        const bool ended = std::floor(plant.EndDate) < std::floor(now);
        return WholeDaysBetween(plant.StartDate, ended ? plant.EndDate : now);
    };
    switch (Column) {
    case kPlantNumber:
        return Plant + 1;
    case kPlantMark:
        // The mark is a selection tick and is not stored in the journal; it is written unticked,
        // and WritePlantStuff reads it to choose target plants.
        return false;
    case kPlantRoots:
        return plant.Roots;
    case kPlantName:
        return plant.Name;
    case kPlantGender:
        return static_cast<int>(plant.Gender);
    case kPlantStage:
        return plant.Stage;
    case kPlantStart:
        return plant.StartDate;
    case kPlantDays:
        // Days and weeks count from 1: the start day is day 1 of week 1.
        return static_cast<int>(age() + 1);
    case kPlantWeeks:
        return static_cast<int>(age() / 7 + 1);
    case kPlantProgress:
        return prjMemory->GetPlantCompleted(Plant);
    case kPlantWatering:
        return prjMemory->IsTodayWateringRequired(static_cast<uint32_t>(Plant));
    default:
        return QVariant();
    }
}

QVariant TSproutholdEngine::FeedingCellValue(int Plant, int Day, int Column) const
{
    const TSproutholdProject &p = Project();
    // Plant and Day must be in range; JournalFeedingValue checks them before calling.
    const TDayItem &day = p.DayItems[Day];
    const TReportPlantItem &entry = day.ReportPlantItems[Plant];
    switch (Column) {
    case kFeedDate:
        return day.ReportDate;
    case kFeedDay:
        return Day + 1;
    case kFeedWeek:
        // Weeks count from the journal's first day, both dates floored to whole days. Example:
        // first day 1000.4, this day 1014.9 gives 1000 and 1014; if WholeDaysBetween gives 14,
        // that is 14 / 7 + 1 = week 3.
        return static_cast<int>(
                   WholeDaysBetween(std::floor(p.DayItems[0].ReportDate), std::floor(day.ReportDate)) / 7)
               + 1;
    case kFeedMark:
        return false;
    case kFeedRemind:
        return entry.RemindWhatering;
    case kFeedDone:
        return entry.JobDone;
    case kFeedPH:
        return entry.MixPH;
    case kFeedEC:
        return entry.MixEC;
    case kFeedTemperature:
        return entry.MixTemperature;
    case kFeedWater:
        // Amounts are kept as long double and shown as double.
        return static_cast<double>(entry.MixWhaterWeight);
    default:
        break;
    }
    // Columns from kFirstFeedingColumn on hold one fertiliser each, in the entry's order; a column
    // past the entry's own list gives an empty cell.
    const int j = Column - kFirstFeedingColumn;
    if (j >= 0 && j < entry.ReportSoilItems.size())
        return static_cast<double>(entry.ReportSoilItems[j].Weight);
    return QVariant();
}

// The watering tick is written only on request, since computing it asks prjMemory whether today's
// watering is due; NewPlant sets it false itself and EditPlant leaves the shown tick.
void TSproutholdEngine::WritePlantRow(int Plant, bool WithWatering)
{
    TGridDataController *data = cxGridPlants->DataController();
    // Relies on the columns kPlantNumber through kPlantProgress being contiguous; kPlantWatering
    // lies outside that range.
    for (int c = kPlantNumber; c <= kPlantProgress; ++c)
        data->SetValue(Plant, c, PlantCellValue(Plant, c));
    if (WithWatering)
        data->SetValue(Plant, kPlantWatering, PlantCellValue(Plant, kPlantWatering));
}

// A new row gets every column from kFeedDate on; an existing row is rewritten from kFeedRemind on,
// leaving date, day, week and mark as they are. The last column is one per project fertiliser.
void TSproutholdEngine::WriteFeedingRow(TGridDataController *Detail, int Plant, int Day, bool NewRow)
{
    const int last = kFirstFeedingColumn + static_cast<int>(Project().SoilItems.size()) - 1;
    for (int c = NewRow ? kFeedDate : kFeedRemind; c <= last; ++c)
        Detail->SetValue(Day, c, FeedingCellValue(Plant, Day, c));
}

// Bounds-checked entry for the grid's value source: a plant, day or column out of range gives an
// empty value instead of indexing past the journal's lists.
QVariant TSproutholdEngine::JournalFeedingValue(int Plant, int Day, int Column) const
{
    if (!Journal() || Plant < 0 || Day < 0 || Column < kFeedDate)
        return QVariant();
    const TSproutholdProject &p = Project();
    if (Plant >= p.PlantItems.size() || Day >= p.DayItems.size() || Plant >= p.DayItems[Day].ReportPlantItems.size()
        || Column >= kFirstFeedingColumn + p.SoilItems.size())
        return QVariant();
    return FeedingCellValue(Plant, Day, Column);
}

void TSproutholdEngine::ReadFeedingFromJournal(TGridDataController *Detail) const
{
    // The row's plant is its master record, which follows the plant when one before it is deleted.
    Detail->SetValueSource([engine = fSelfRef.Of(this)](const TGridDataController &data, int record, int column) {
        // The record is the journal day and the master record the plant; once the reference from
        // fSelfRef is empty, every cell reads empty.
        return *engine ? (*engine)->JournalFeedingValue(data.MasterRecordIndex(), record, column) : QVariant();
    });
}

void TSproutholdEngine::AppendPlantRows(int Plant, bool WithWatering)
{
    // The plant index is not used: the appended record's own index becomes the plant its feeding
    // rows read.
    Q_UNUSED(Plant); // the new record is the plant's: its feeding rows read the journal by that record
    TGridDataController *data = cxGridPlants->DataController();
    const int r = data->AppendRecord();
    WritePlantRow(r, WithWatering);
    TGridDataController *detail = data->DetailDataController(r);
    // Without a detail controller only the plant row itself is written.
    if (!detail)
        return;
    detail->BeginUpdate();
    // The detail is emptied before the source is installed, then given one row per journal day,
    // whose cells are read from the journal on demand.
    detail->DeleteAllRecords();
    ReadFeedingFromJournal(detail);
    const int days = static_cast<int>(Project().DayItems.size());
    detail->AppendRecords(days);
    detail->EndUpdate();
}

void TSproutholdEngine::FillPlantGrid()
{
    if (!cxGridPlants)
        return;
    TGridDataController *data = cxGridPlants->DataController();
    // The snapshot lives until the fill ends, covering every row's clock reads.
    const TClockSnapshot now; // every row's age, progress and watering are of one moment
    data->BeginUpdate();
    data->DeleteAllRecords();
    if (Journal()) {
        // The feeding rows write one cell per fertiliser: every fertiliser needs its column first.
        for (int j = 0; j < Project().SoilItems.size(); ++j)
            EnsureFeedingColumn(kFirstFeedingColumn + j);
        const int plants = static_cast<int>(Project().PlantItems.size());
        // Every row in a full fill gets its watering tick computed.
        for (int i = 0; i < plants; ++i)
            AppendPlantRows(i, true);
    }
    data->EndUpdate();
}

void TSproutholdEngine::RenumberRows(TGridTableView *Grid, int NumberColumn)
{
    TGridDataController *data = Grid->DataController();
    data->BeginUpdate();
    // Numbers run 1..n in record order, so after a deletion the rows below close the gap.
    for (int r = 0; r < data->RecordCount(); ++r)
        data->SetValue(r, NumberColumn, r + 1);
    data->EndUpdate();
}

void TSproutholdEngine::FocusAddedRecord(TGridTableView *Grid, int Record)
{
    if (Grid)
        Grid->DataController()->SetFocusedRecordIndex(Record);
}

// Plants --------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::NewPlant(const QString &PlantName, const QString &RootsName, double Birthday, double EndDay,
                                 const QString &GrowStage, uint16_t PlantGender)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    // The journal is changed and saved before the grid; the grid is updated even if saving failed,
    // and that failure is what is returned.
    prjMemory->AddPlant(PlantName, RootsName, Birthday, EndDay, GrowStage, PlantGender);
    const TEngineResult saved = SaveJournal();
    if (cxGridPlants) {
        // The new plant is the last journal item, and its appended grid record gets the same index
        // only while grid and journal hold equal counts.
        const int i = static_cast<int>(Project().PlantItems.size()) - 1;
        TGridDataController *data = cxGridPlants->DataController();
        data->BeginUpdate();
        AppendPlantRows(i, false);
        // A new plant starts with an unticked watering cell rather than a computed one.
        data->SetValue(i, kPlantWatering, false);
        data->EndUpdate();
        FocusAddedRecord(cxGridPlants, i);
    }
    return saved;
}

TEngineResult TSproutholdEngine::EditPlant(const QString &PlantName, const QString &RootsName, double Birthday,
                                  double EndDay, const QString &GrowStage, uint16_t PlantGender)
{
    const int i = FocusedPlant();
    if (i < 0)
        return TEngineResult::NothingToDo();
    prjMemory->SetPlant(static_cast<uint32_t>(i), PlantName, RootsName, Birthday, EndDay, GrowStage, PlantGender);
    const TEngineResult saved = SaveJournal();
    WritePlantRow(i, false);
    return saved;
}

TEngineResult TSproutholdEngine::DeletePlant()
{
    const int i = FocusedPlant();
    if (i < 0)
        return TEngineResult::NothingToDo();
    // The journal loses the plant first; the feeding rows of later plants follow their master
    // record, so they still read the right journal entry after the grid row goes.
    prjMemory->DeletePlant(static_cast<uint32_t>(i));
    const TEngineResult saved = SaveJournal();
    cxGridPlants->DataController()->DeleteRecord(i);
    RenumberRows(cxGridPlants, kPlantNumber);
    ShowFocusedDaySoilTotals(); // the plant's amounts leave the fertiliser list's "Расход"
    return saved;
}

TEngineResult TSproutholdEngine::EditGender()
{
    const int i = FocusedPlant();
    if (i < 0)
        return TEngineResult::NothingToDo();
    TGridDataController *data = cxGridPlants->DataController();
    bool ok = false;
    // The gender cell is read back as an int and must fit uint16_t; a cell that is not a number or
    // is out of that range is reset to the stored value.
    const int gender = data->Value(i, kPlantGender).toInt(&ok);
    if (!ok || gender < 0 || gender > std::numeric_limits<uint16_t>::max()) {
        // Not a sex the journal can hold: the cell shows the stored one again.
        data->SetValue(i, kPlantGender, PlantCellValue(i, kPlantGender));
        return TEngineResult::NothingToDo();
    }
    // The sex is written straight into the plant item, not through prjMemory.
    Project().PlantItems[i].Gender = static_cast<uint16_t>(gender);
    return SaveJournal();
}

TEngineResult TSproutholdEngine::EditStage()
{
    const int i = FocusedPlant();
    if (i < 0)
        return TEngineResult::NothingToDo();
    Project().PlantItems[i].Stage = CellText(cxGridPlants->DataController()->Value(i, kPlantStage));
    return SaveJournal();
}

// Watering ------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::SetRemind()
{
    const int p = FocusedPlant();
    const int d = FocusedFeedingRow(p);
    if (d < 0)
        return TEngineResult::NothingToDo();
    const TGridDataController *detail = cxGridPlants->DataController()->ExistingDetail(p);
    // The detail cannot be null here: FocusedFeedingRow returns a row only after ExistingDetail
    // gave one.
    Project().DayItems[d].ReportPlantItems[p].RemindWhatering = detail->Value(d, kFeedRemind).toBool();
    return SaveJournal();
}

TEngineResult TSproutholdEngine::SetWateringDone()
{
    const int p = FocusedPlant();
    const int d = FocusedFeedingRow(p);
    if (d < 0)
        return TEngineResult::NothingToDo();
    const TGridDataController *detail = cxGridPlants->DataController()->ExistingDetail(p);
    TReportPlantItem &entry = Project().DayItems[d].ReportPlantItems[p];
    entry.JobDone = detail->Value(d, kFeedDone).toBool();
    const TEngineResult saved = SaveJournal();
    const int t = prjMemory->GetDayIndex(TodayAsDayCount());
    // The plant row's watering tick depends on today's entry, so it is refreshed only when the
    // edited row is today's journal day.
    if (t >= 0 && d == t)
        cxGridPlants->DataController()->SetValue(p, kPlantWatering, PlantCellValue(p, kPlantWatering));
    return saved;
}

TEngineResult TSproutholdEngine::SetTodayWateringDone()
{
    const int p = FocusedPlant();
    if (p < 0)
        return TEngineResult::NothingToDo();
    TGridDataController *data = cxGridPlants->DataController();
    const int t = prjMemory->GetDayIndex(TodayAsDayCount());
    // Today has no journal day, or this plant has no reminder for it.
    if (t < 0 || !Project().DayItems[t].ReportPlantItems[p].RemindWhatering) {
        // Nothing is due today: the tick the user changed goes back to what the journal says.
        data->SetValue(p, kPlantWatering, PlantCellValue(p, kPlantWatering));
        return TEngineResult::NothingToDo();
    }
    TReportPlantItem &entry = Project().DayItems[t].ReportPlantItems[p];
    // JobDone is stored as the opposite of the tick: a cleared tick records today's watering as
    // done.
    entry.JobDone = !data->Value(p, kPlantWatering).toBool();
    const TEngineResult saved = SaveJournal();
    // The detail's Done cell for today is rewritten when the detail exists and holds that row.
    if (TGridDataController *detail = data->DetailDataController(p); detail && t < detail->RecordCount())
        detail->SetValue(t, kFeedDone, FeedingCellValue(p, t, kFeedDone));
    return saved;
}

void TSproutholdEngine::CheckForWateringReminds()
{
    if (!Journal() || !cxGridPlants)
        return;
    TGridDataController *data = cxGridPlants->DataController();
    const TClockSnapshot now;
    data->BeginUpdate();
    // Only rows present in both the grid and the journal are refreshed.
    const int plants = std::min<int>(data->RecordCount(), static_cast<int>(Project().PlantItems.size()));
    for (int i = 0; i < plants; ++i)
        data->SetValue(i, kPlantWatering, PlantCellValue(i, kPlantWatering));
    data->EndUpdate();
}

// Feeding values ------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::EditStuffParams()
{
    const int p = FocusedPlant();
    const int d = FocusedFeedingRow(p);
    if (d < 0)
        return TEngineResult::NothingToDo();
    TGridDataController *detail = cxGridPlants->DataController()->DetailDataController(p);
    TReportPlantItem &entry = Project().DayItems[d].ReportPlantItems[p];
    // pH, EC and temperature are kept as the cell's text; amounts go through CellAmount, so
    // unreadable input keeps the stored amount.
    entry.MixPH = CellText(detail->Value(d, kFeedPH));
    entry.MixEC = CellText(detail->Value(d, kFeedEC));
    entry.MixTemperature = CellText(detail->Value(d, kFeedTemperature));
    entry.MixWhaterWeight = CellAmount(detail->Value(d, kFeedWater), entry.MixWhaterWeight);
    // A detail with no view counts as having no columns, so no fertiliser amount is read.
    const int columns = detail->View() ? detail->View()->ColumnCount() : 0;
    for (int j = 0; j < entry.ReportSoilItems.size(); ++j) {
        const int c = kFirstFeedingColumn + j;
        if (c >= columns)
            break; // a fertiliser without a column has no cell the user could have changed
        entry.ReportSoilItems[j].Weight = CellAmount(detail->Value(d, c), entry.ReportSoilItems[j].Weight);
    }
    // An emptied amount cell shows the 0 it now stands for.
    detail->BeginUpdate();
    // Every amount cell is rewritten from the journal, so an unreadable entry also shows the
    // stored amount again.
    detail->SetValue(d, kFeedWater, FeedingCellValue(p, d, kFeedWater));
    for (int j = 0; j < entry.ReportSoilItems.size(); ++j)
        detail->SetValue(d, kFirstFeedingColumn + j, FeedingCellValue(p, d, kFirstFeedingColumn + j));
    detail->EndUpdate();
    ShowFocusedDaySoilTotals(); // the fertiliser list's "Расход" follows the focused day's feeding
    return SaveJournal();
}

// A PlantIndex of 0 or more picks that plant, a negative one every marked plant; a DateIndex of 0
// or more picks that day, a negative one each plant's marked rows. Out-of-range indexes add no
// target. Example: PlantIndex -1, DateIndex 3, plants 0 and 2 marked gives targets {0, {3}} and
// {2, {3}}.
TEngineResult TSproutholdEngine::WritePlantStuff(int32_t PlantIndex, int32_t DateIndex, const TReportSoilItems &SComponents,
                                        const QString &PH, const QString &EC, const QString &T, bool Sum)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    const int plants = static_cast<int>(Project().PlantItems.size());
    const int days = static_cast<int>(Project().DayItems.size());
    TGridDataController *data = cxGridPlants ? cxGridPlants->DataController() : nullptr;

    // The targets, plant by plant in plant order, each with its days in day order.
    std::vector<std::pair<int, std::vector<int>>> targets;
    auto markedRows = [&](int p) {
        std::vector<int> rows;
        const TGridDataController *detail = data ? data->ExistingDetail(p) : nullptr;
        if (!detail)
            return rows;
        // Marked rows past the journal's day count are ignored.
        const int n = std::min(detail->RecordCount(), days);
        for (int d = 0; d < n; ++d)
            if (detail->Value(d, kFeedMark).toBool())
                rows.push_back(d);
        return rows;
    };
    // Without a plant grid no plant counts as marked, so only an explicit PlantIndex can target a
    // plant.
    auto plantMarked = [&](int p) { return data && p < data->RecordCount() && data->Value(p, kPlantMark).toBool(); };
    if (PlantIndex >= 0) {
        if (PlantIndex < plants) {
            if (DateIndex >= 0) {
                if (DateIndex < days)
                    targets.push_back({PlantIndex, {DateIndex}});
            } else {
                targets.push_back({PlantIndex, markedRows(PlantIndex)});
            }
        }
    } else {
        for (int p = 0; p < plants; ++p) {
            if (!plantMarked(p))
                continue;
            if (DateIndex >= 0) {
                if (DateIndex < days)
                    targets.push_back({p, {DateIndex}});
            } else {
                targets.push_back({p, markedRows(p)});
            }
        }
    }

    for (const auto &[p, rows] : targets) {
        TGridDataController *detail = data ? data->DetailDataController(p) : nullptr;
        if (detail)
            detail->BeginUpdate();
        for (int d : rows) {
            // The journal entry is written even when the grid has no detail; the detail row is
            // rewritten only when the detail holds that row.
            prjMemory->AddPlantStuff(p, d, SComponents, PH, EC, T, Sum);
            if (detail && d < detail->RecordCount())
                WriteFeedingRow(detail, p, d, false);
        }
        if (detail)
            detail->EndUpdate();
    }
    // The totals are refreshed once after all targets, and the journal is saved last.
    ShowFocusedDaySoilTotals();
    return SaveJournal();
}

TEngineResult TSproutholdEngine::SaveRecipes(const TReportPlantItems &Recipes)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    // The whole template list is replaced by the given recipes, then saved.
    Project().TemplateStuffItems = Recipes;
    return SaveJournal();
}

} // namespace sprout
