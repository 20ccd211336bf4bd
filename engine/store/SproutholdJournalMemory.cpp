/*
 * Keeps the open journal as ilVerdello holding a single project, whose day records carry device,
 * plant and fertiliser entries lined up by position with the project's device, plant and soil
 * lists. Each add or delete of a device, plant or fertiliser therefore adds or removes the
 * matching slot in every day, and for fertilisers in every template recipe too. LoadFromFile
 * refuses a file where these lengths differ. Most methods check HasProject and their indexes
 * first, returning false or a neutral value otherwise, so NewProject or a successful LoadFromFile
 * must come before any edit.
 */
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/base/DayCount.h"

#include "engine/encoding/DynArray.h"
#include "engine/helpers/TextHelpers.h"
#include "engine/moon/Moon.h"
#include "platform/seams/Clock.h"

#include <cmath>

namespace sprout {
namespace {

// Takes the index as signed, so a negative int32_t from a caller is rejected instead of wrapping
// to a huge unsigned value.
template <class C>
bool InRange(const C &list, int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(list.size());
}

// The index has already passed InRange; it is only converted to qsizetype for DynDelete.
template <class Elem>
void EraseAt(QList<Elem> &list, int64_t index)
{
    DynDelete(list, static_cast<qsizetype>(index));
}

// The calendar date of a day count (the time of day dropped).
double DateOf(double day) { return double(daycount::WholeDays(day)); }

using daycount::WholeDaysBetween;

} // namespace

// Creation and files ------------------------------------------------------------------------------------

void TSproutholdJournalMemory::NewProject(const QString &ProjectName, double StartDate, uint32_t DaysCount)
{
    ilVerdello.clear();
    TSproutholdProject project;
    project.Name = ProjectName;
    // After this the journal holds exactly one project, and everything else reaches it as
    // ilVerdello[0].
    ilVerdello.push_back(std::move(project));
    // Days start at the calendar date of StartDate, so a start given with a time of day still
    // yields one record per whole date.
    const double start = DateOf(StartDate);
    TDayItems &days = ilVerdello[0].DayItems;
    days.reserve(DaysCount);
    const TLocalTimeZoneHeld zone;
    for (uint32_t a = 0; a < DaysCount; ++a)
        days.push_back(MakeEmptyDay(start + a));
}

bool TSproutholdJournalMemory::SaveToFile(const QString &FileName, QString *Error) const
{
    // The writer's raw reason is wrapped into a user message naming the project journal and the
    // file; with no Error the reason is dropped.
    QString reason;
    if (SaveArrayToFile(FileName, ilVerdello, &reason))
        return true;
    if (Error)
        *Error = NotSavedMessage(QStringLiteral(u"журнал проекта"), FileName, reason);
    return false;
}

bool TSproutholdJournalMemory::LoadFromFile(const QString &FileName)
{
    // Cleared first, so any failed check below leaves ilVerdello empty rather than holding the
    // previous project.
    ilVerdello.clear();
    TSproutholdProjects loaded;
    // Exactly one project is accepted; an empty list fails, and so does a list of several.
    if (!LoadArrayFromFile(FileName, loaded) || loaded.size() != 1)
        return false;
    // Every other part of the program addresses the parallel arrays by position; a file whose arrays are
    // out of step (hand-made or written by a faulty tool) would send them past the end, so it does not load.
    TSproutholdProject &p = loaded[0];
    const auto devices = p.ElectroItems.size();
    const auto plants = p.PlantItems.size();
    const auto soils = p.SoilItems.size();
    // A saved recipe is only a template: one with too few or too many amounts is brought to one amount per
    // fertiliser (missing ones 0) instead of costing the whole journal.
    for (TReportPlantItem &recipe : p.TemplateStuffItems)
        recipe.ReportSoilItems.resize(soils);
    // Dates outside the calendar (not finite, or far beyond it) would overflow the day arithmetic of every
    // later step, and a run longer than a journal may hold would freeze the grids: neither loads.
    if (quint64(p.DayItems.size()) > daycount::kMaxJournalDays)
        return false;
    for (const TPlantItem &plant : p.PlantItems)
        if (!daycount::IsCalendarCount(plant.StartDate) || !daycount::IsCalendarCount(plant.EndDate))
            return false;
    for (const TDayItem &day : p.DayItems) {
        if (!daycount::IsCalendarCount(day.ReportDate))
            return false;
        if (day.ReportElectroItems.size() != devices || day.ReportPlantItems.size() != plants)
            return false;
        for (const TReportPlantItem &entry : day.ReportPlantItems)
            if (entry.ReportSoilItems.size() != soils)
                return false;
    }
    // Moved in only after every check has passed, so a rejected file never leaves a partly loaded
    // project.
    ilVerdello = std::move(loaded);
    return true;
}

// Plants ------------------------------------------------------------------------------------------------

void TSproutholdJournalMemory::AddPlant(const QString &PlantName, const QString &RootsName, double Birthday,
                                        double EndDay, const QString &GrowStage, uint16_t PlantGender)
{
    if (!HasProject())
        return;
    TSproutholdProject &p = ilVerdello[0];
    TPlantItem plant;
    plant.Roots = RootsName;
    plant.Name = PlantName;
    plant.StartDate = Birthday;
    plant.EndDate = EndDay;
    plant.Gender = PlantGender;
    plant.Stage = GrowStage;
    // The plant is appended last, so its index is the new size minus one, and each day gets its
    // empty entry at that same position.
    p.PlantItems.push_back(plant);
    // One empty entry, already sized to the current fertilisers, is built once and copied into
    // every day.
    const TReportPlantItem entry = MakeEmptyPlantEntry();
    for (TDayItem &day : p.DayItems)
        day.ReportPlantItems.push_back(entry);
}

bool TSproutholdJournalMemory::SetPlant(uint32_t PlantIndex, const QString &PlantName, const QString &RootsName,
                                        double Birthday, double EndDay, const QString &GrowStage,
                                        uint16_t PlantGender)
{
    if (!HasProject() || !InRange(ilVerdello[0].PlantItems, PlantIndex))
        return false;
    TPlantItem &plant = ilVerdello[0].PlantItems[PlantIndex];
    plant.Name = PlantName;
    plant.Roots = RootsName;
    plant.StartDate = Birthday;
    plant.EndDate = EndDay;
    plant.Stage = GrowStage;
    plant.Gender = PlantGender;
    return true;
}

bool TSproutholdJournalMemory::DeletePlant(uint32_t PlantIndex)
{
    if (!HasProject() || !InRange(ilVerdello[0].PlantItems, PlantIndex))
        return false;
    TSproutholdProject &p = ilVerdello[0];
    // The plant and its column in every day go together, and the plants after it shift down one
    // index.
    EraseAt(p.PlantItems, PlantIndex);
    for (TDayItem &day : p.DayItems)
        EraseAt(day.ReportPlantItems, PlantIndex);
    return true;
}

int32_t TSproutholdJournalMemory::GetPlantCompleted(int32_t PlantIndex) const
{
    if (!HasProject() || !InRange(ilVerdello[0].PlantItems, PlantIndex))
        return 0;
    const TPlantItem &plant = ilVerdello[0].PlantItems[PlantIndex];
    // now keeps the time of day for d1, while today is the bare date used for the bound checks.
    const double now = NowAsDayCount();
    const double today = DateOf(now);
    // End is checked before start, so a plant whose end is not after its start reads 100 once that
    // date has come.
    if (today >= DateOf(plant.EndDate))
        return 100;
    if (today <= DateOf(plant.StartDate))
        return 0;
    // Integer arithmetic throughout: a floating quotient times 100 turns 53 of 100 days into 52 %.
    const int64_t d1 = WholeDaysBetween(plant.StartDate, now);
    const int64_t d2 = WholeDaysBetween(plant.StartDate, plant.EndDate);
    // With start day 0, end day 99 and today day 53, d1 = 53 and d2 = 99, giving 53 * 100 / 100 =
    // 53; the + 1 counts the end day itself.
    return static_cast<int32_t>(d1 * 100 / (d2 + 1));
}

bool TSproutholdJournalMemory::IsTodayWateringRequired(uint32_t PlantIndex) const
{
    if (!HasProject() || !InRange(ilVerdello[0].PlantItems, PlantIndex))
        return false;
    // Today is looked up by date, so a journal that does not cover today gives -1 and no reminder.
    const int32_t day = GetDayIndex(TodayAsDayCount());
    if (day < 0)
        return false;
    // day is a valid index here, and PlantIndex was checked against the plant list, which every
    // day's entry list matches in length.
    const TReportPlantItem &entry = ilVerdello[0].DayItems[day].ReportPlantItems[PlantIndex];
    return entry.RemindWhatering && !entry.JobDone;
}

// Fertilisers -------------------------------------------------------------------------------------------

void TSproutholdJournalMemory::AddSoil(const QString &SoilName, const QString &SoilMeasure)
{
    if (!HasProject())
        return;
    TSproutholdProject &p = ilVerdello[0];
    TSoilItem soil;
    soil.Name = SoilName;
    soil.MeasureName = SoilMeasure;
    p.SoilItems.push_back(soil);
    // A zero amount goes into each plant entry of each day and into each template recipe, keeping
    // all of them as long as SoilItems.
    const TReportSoilItem none{};
    for (TDayItem &day : p.DayItems)
        for (TReportPlantItem &entry : day.ReportPlantItems)
            entry.ReportSoilItems.push_back(none);
    for (TReportPlantItem &recipe : p.TemplateStuffItems)
        recipe.ReportSoilItems.push_back(none);
}

bool TSproutholdJournalMemory::SetSoil(uint32_t SoilIndex, const QString &Name, const QString &MeasureName)
{
    if (!HasProject() || !InRange(ilVerdello[0].SoilItems, SoilIndex))
        return false;
    TSoilItem &soil = ilVerdello[0].SoilItems[SoilIndex];
    soil.Name = Name;
    soil.MeasureName = MeasureName;
    return true;
}

bool TSproutholdJournalMemory::DeleteSoil(uint32_t SoilIndex)
{
    if (!HasProject() || !InRange(ilVerdello[0].SoilItems, SoilIndex))
        return false;
    TSproutholdProject &p = ilVerdello[0];
    // Removes the fertiliser's slot everywhere AddSoil added one, so later fertilisers shift down
    // one index in every list.
    EraseAt(p.SoilItems, SoilIndex);
    for (TDayItem &day : p.DayItems)
        for (TReportPlantItem &entry : day.ReportPlantItems)
            EraseAt(entry.ReportSoilItems, SoilIndex);
    for (TReportPlantItem &recipe : p.TemplateStuffItems)
        EraseAt(recipe.ReportSoilItems, SoilIndex);
    return true;
}

// Devices -----------------------------------------------------------------------------------------------

void TSproutholdJournalMemory::AddDevice(const QString &DeviceName, uint32_t DevicePower)
{
    if (!HasProject())
        return;
    TSproutholdProject &p = ilVerdello[0];
    TElectroItem device;
    device.Name = DeviceName;
    device.Power = DevicePower;
    p.ElectroItems.push_back(device);
    // Each day gets an entry with default values at the new device's position.
    const TReportElectroItem off{};
    for (TDayItem &day : p.DayItems)
        day.ReportElectroItems.push_back(off);
}

bool TSproutholdJournalMemory::SetDevice(uint32_t DeviceIndex, const QString &DeviceName, uint32_t DevicePower)
{
    if (!HasProject() || !InRange(ilVerdello[0].ElectroItems, DeviceIndex))
        return false;
    TElectroItem &device = ilVerdello[0].ElectroItems[DeviceIndex];
    device.Name = DeviceName;
    device.Power = DevicePower;
    return true;
}

bool TSproutholdJournalMemory::DeleteDevice(uint32_t DeviceIndex)
{
    if (!HasProject() || !InRange(ilVerdello[0].ElectroItems, DeviceIndex))
        return false;
    TSproutholdProject &p = ilVerdello[0];
    // The device and its slot in every day go together, and later devices shift down one index.
    EraseAt(p.ElectroItems, DeviceIndex);
    for (TDayItem &day : p.DayItems)
        EraseAt(day.ReportElectroItems, DeviceIndex);
    return true;
}

bool TSproutholdJournalMemory::SetDeviceReportWork(uint32_t DeviceIndex, uint32_t DayIndex, uint32_t MinutesOn,
                                                   bool DeviceOn)
{
    if (!HasProject() || !InRange(ilVerdello[0].ElectroItems, DeviceIndex)
        || !InRange(ilVerdello[0].DayItems, DayIndex))
        return false;
    // Only this day's entry changes; the device's Power stays in ElectroItems and is applied when
    // the day's consumption is computed.
    TReportElectroItem &entry = ilVerdello[0].DayItems[DayIndex].ReportElectroItems[DeviceIndex];
    entry.DayMinutesOn = MinutesOn;
    entry.DeviceOn = DeviceOn;
    return true;
}

// Reminders and photos ----------------------------------------------------------------------------------

bool TSproutholdJournalMemory::AddRemind(uint32_t DayIndex, const QString &Text, uint16_t GlyphIndex,
                                         const QString &UID)
{
    // Reminders belong to a single day and are not tied to the project lists, so only the day
    // index is checked here.
    if (!HasProject() || !InRange(ilVerdello[0].DayItems, DayIndex))
        return false;
    TReportRemindItem remind;
    remind.Text = Text;
    remind.ImgageIndex = GlyphIndex;
    remind.UID = UID;
    ilVerdello[0].DayItems[DayIndex].ReportRemindItems.push_back(remind);
    return true;
}

bool TSproutholdJournalMemory::SetRemind(uint32_t DayIndex, uint32_t RemIndex, const QString &Text,
                                         uint16_t GlyphIndex, const QString &NewUID)
{
    if (!HasProject() || !InRange(ilVerdello[0].DayItems, DayIndex)
        || !InRange(ilVerdello[0].DayItems[DayIndex].ReportRemindItems, RemIndex))
        return false;
    TReportRemindItem &remind = ilVerdello[0].DayItems[DayIndex].ReportRemindItems[RemIndex];
    remind.Text = Text;
    remind.ImgageIndex = GlyphIndex;
    remind.UID = NewUID;
    return true;
}

bool TSproutholdJournalMemory::DeleteRemind(uint32_t DayIndex, uint32_t RemIndex)
{
    if (!HasProject() || !InRange(ilVerdello[0].DayItems, DayIndex)
        || !InRange(ilVerdello[0].DayItems[DayIndex].ReportRemindItems, RemIndex))
        return false;
    EraseAt(ilVerdello[0].DayItems[DayIndex].ReportRemindItems, RemIndex);
    return true;
}

bool TSproutholdJournalMemory::AddPhoto(uint32_t DayIndex, const QString &FileName)
{
    if (!HasProject() || !InRange(ilVerdello[0].DayItems, DayIndex))
        return false;
    TReportPhotoItem photo;
    photo.FileName = FileName;
    ilVerdello[0].DayItems[DayIndex].ReportPhotoItems.push_back(photo);
    return true;
}

bool TSproutholdJournalMemory::DeletePhoto(uint32_t DayIndex, uint32_t PhotoIndex)
{
    if (!HasProject() || !InRange(ilVerdello[0].DayItems, DayIndex)
        || !InRange(ilVerdello[0].DayItems[DayIndex].ReportPhotoItems, PhotoIndex))
        return false;
    EraseAt(ilVerdello[0].DayItems[DayIndex].ReportPhotoItems, PhotoIndex);
    return true;
}

QString TSproutholdJournalMemory::GetDayPictures(uint32_t DayIndex) const
{
    // Same filter form as the gallery: "/" when there is no such day or no photo, otherwise each
    // name followed by ';', as in "a.jpg;b.jpg;".
    if (!HasProject() || !InRange(ilVerdello[0].DayItems, DayIndex))
        return QStringLiteral("/");
    const TDayItem &day = ilVerdello[0].DayItems[DayIndex];
    if (day.ReportPhotoItems.empty())
        return QStringLiteral("/");
    QString filter;
    for (const TReportPhotoItem &photo : day.ReportPhotoItems)
        filter += photo.FileName + QLatin1Char(';');
    return filter;
}

// Feeding values ----------------------------------------------------------------------------------------

bool TSproutholdJournalMemory::AddPlantStuff(int32_t PlantIndex, int32_t DateIndex,
                                             const TReportSoilItems &SComponents, const QString &PH,
                                             const QString &EC, const QString &T, bool Sum)
{
    if (!HasProject() || !InRange(ilVerdello[0].PlantItems, PlantIndex)
        || !InRange(ilVerdello[0].DayItems, DateIndex))
        return false;
    TReportPlantItem &entry = ilVerdello[0].DayItems[DateIndex].ReportPlantItems[PlantIndex];
    // SComponents[0] is the water amount and SComponents[k + 1] the amount of fertiliser k; with
    // Sum they are added to what the day holds, otherwise they replace it.
    if (!SComponents.empty()) {
        if (Sum)
            entry.MixWhaterWeight = entry.MixWhaterWeight + SComponents[0].Weight;
        else
            entry.MixWhaterWeight = SComponents[0].Weight;
    }
    // pH, EC and temperature are kept as text and always replaced, even when Sum is set.
    entry.MixPH = PH;
    entry.MixEC = EC;
    entry.MixTemperature = T;
    // One amount per fertiliser of the project at most: a longer list from a caller has nowhere to go.
    const qsizetype amounts = std::min<qsizetype>(static_cast<qsizetype>(SComponents.size()) - 1,
                                                  static_cast<qsizetype>(entry.ReportSoilItems.size()));
    // With 3 components and 5 fertilisers amounts is 2, so only fertilisers 0 and 1 change; an
    // empty list gives -1 and the loop does not run.
    for (qsizetype k = 0; k < amounts; ++k) {
        if (Sum)
            entry.ReportSoilItems[k].Weight = entry.ReportSoilItems[k].Weight + SComponents[k + 1].Weight;
        else
            entry.ReportSoilItems[k].Weight = SComponents[k + 1].Weight;
    }
    return true;
}

// Days --------------------------------------------------------------------------------------------------

int32_t TSproutholdJournalMemory::GetDayIndex(double Day) const
{
    if (!HasProject())
        return -1;
    // Both sides are reduced to their calendar date, so any time of day matches; the scan is
    // linear and returns the first day with that date.
    const double date = DateOf(Day);
    const TDayItems &days = ilVerdello[0].DayItems;
    for (qsizetype i = 0; i < static_cast<qsizetype>(days.size()); ++i)
        if (DateOf(days[i].ReportDate) == date)
            return static_cast<int32_t>(i);
    return -1;
}

// Shared pieces -----------------------------------------------------------------------------------------

TReportPlantItem TSproutholdJournalMemory::MakeEmptyPlantEntry() const
{
    // Sized to the current fertiliser count with default amounts; callers must have a project,
    // since ilVerdello[0] is read directly.
    TReportPlantItem entry;
    entry.ReportSoilItems.resize(ilVerdello[0].SoilItems.size());
    return entry;
}

TDayItem TSproutholdJournalMemory::MakeEmptyDay(double Date) const
{
    // The day's device and plant entry lists match the project's current lists, and its moon label
    // comes from Date; callers must make sure a project exists.
    const TSproutholdProject &p = ilVerdello[0];
    TDayItem day;
    day.ReportDate = Date;
    day.MoonPhase = GetMoonLabel(Date);
    day.ReportElectroItems.resize(p.ElectroItems.size());
    day.ReportPlantItems = TReportPlantItems(p.PlantItems.size(), MakeEmptyPlantEntry());
    return day;
}

} // namespace sprout
