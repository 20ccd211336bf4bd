// The day-run changes of the journal: shifting all days in time, lengthening and shortening at either end.
#include "engine/store/SproutholdJournalMemory.h"

#include "engine/moon/Moon.h"

namespace sprout {
namespace {

void ShiftDays(TSproutholdProject &project, double by)
{
    const TLocalTimeZoneHeld zone;
    for (TDayItem &day : project.DayItems) {
        day.ReportDate = day.ReportDate + by;
        day.MoonPhase = GetMoonLabel(day.ReportDate);
    }
}

} // namespace

bool TSproutholdJournalMemory::MoveTimeTableForward(uint32_t DaysCount)
{
    if (!HasProject())
        return false;
    ShiftDays(ilVerdello[0], static_cast<double>(DaysCount));
    return true;
}

bool TSproutholdJournalMemory::MoveTimeTableBackward(uint32_t DaysCount)
{
    if (!HasProject())
        return false;
    ShiftDays(ilVerdello[0], -static_cast<double>(DaysCount));
    return true;
}

bool TSproutholdJournalMemory::IncTimeTableFromEnd(uint32_t DaysCount)
{
    if (!HasProject() || ilVerdello[0].DayItems.empty())
        return false;
    const double last = ilVerdello[0].DayItems.back().ReportDate;
    TDayItems added;
    added.reserve(DaysCount);
    const TLocalTimeZoneHeld zone;
    for (uint32_t k = 1; k <= DaysCount; ++k)
        added.push_back(MakeEmptyDay(last + k));
    ilVerdello[0].DayItems.append(std::move(added));
    return true;
}

bool TSproutholdJournalMemory::IncTimeTableBeforeBegin(uint32_t DaysCount)
{
    if (!HasProject() || ilVerdello[0].DayItems.empty())
        return false;
    const double first = ilVerdello[0].DayItems.front().ReportDate;
    // Built in ascending order and put in front in one go, rather than one insertion at the front per day.
    TDayItems added;
    added.reserve(DaysCount);
    const TLocalTimeZoneHeld zone;
    for (uint32_t k = DaysCount; k >= 1; --k)
        added.push_back(MakeEmptyDay(first - k));
    TDayItems &days = ilVerdello[0].DayItems;
    added.append(std::move(days));
    days = std::move(added);
    return true;
}

bool TSproutholdJournalMemory::DecTimeTableFromEnd(uint32_t DaysCount)
{
    if (!HasProject())
        return false;
    TDayItems &days = ilVerdello[0].DayItems;
    // The rest of the program counts from the first or last day: a journal must keep at least one.
    if (static_cast<uint64_t>(DaysCount) >= static_cast<uint64_t>(days.size()))
        return false;
    days.erase(days.end() - DaysCount, days.end());
    return true;
}

bool TSproutholdJournalMemory::DecTimeTableFromBegin(uint32_t DaysCount)
{
    if (!HasProject())
        return false;
    TDayItems &days = ilVerdello[0].DayItems;
    if (static_cast<uint64_t>(DaysCount) >= static_cast<uint64_t>(days.size()))
        return false;
    days.erase(days.begin(), days.begin() + DaysCount);
    return true;
}

} // namespace sprout
