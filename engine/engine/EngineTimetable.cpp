// Shifting, lengthening and shortening the day run, with the refill of the day and plant grids.
#include "engine/engine/SproutholdEngine.h"
#include "platform/base/DayCount.h"

namespace sprout {

TEngineResult TSproutholdEngine::CheckDaysCount(uint64_t DaysCount)
{
    if (DaysCount > daycount::kMaxJournalDays)
        return TEngineResult::Failed(
            QStringLiteral(u"Журнал может содержать не более %1 дней").arg(daycount::kMaxJournalDays));
    return TEngineResult::Done();
}

TEngineResult TSproutholdEngine::CheckTimetableChange(int32_t ActionIndex, uint32_t DaysCount) const
{
    const TDayItems &days = Project().DayItems;
    const uint64_t have = uint64_t(days.size());
    if (days.isEmpty())
        return TEngineResult::Done();
    const double first = days.front().ReportDate;
    const double last = days.back().ReportDate;
    const auto outside = [] {
        return TEngineResult::Failed(QStringLiteral(u"Даты журнала вышли бы за пределы календаря"));
    };
    switch (ActionIndex) {
    case 0:
        return daycount::IsCalendarCount(last + DaysCount) ? TEngineResult::Done() : outside();
    case 1:
        return daycount::IsCalendarCount(first - DaysCount) ? TEngineResult::Done() : outside();
    case 2:
    case 3:
        if (TEngineResult counted = CheckDaysCount(have + DaysCount); counted.IsFailed())
            return counted;
        if (!daycount::IsCalendarCount(ActionIndex == 2 ? last + DaysCount : first - DaysCount))
            return outside();
        return TEngineResult::Done();
    case 4:
    case 5:
        // The rest of the program counts from the first or last day: a journal keeps at least one.
        if (uint64_t(DaysCount) >= have)
            return TEngineResult::Failed(
                QStringLiteral(u"Нельзя сократить журнал на %1 дн.: в нём всего %2 дн.").arg(DaysCount).arg(have));
        return TEngineResult::Done();
    default:
        return TEngineResult::Done();
    }
}

TEngineResult TSproutholdEngine::ProcTimetable(int32_t ActionIndex, uint32_t DaysCount)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
    if (const TEngineResult refused = CheckTimetableChange(ActionIndex, DaysCount); refused.IsFailed())
        return refused;
    // A changed note belongs to its day as it is now, before the days move.
    const TEngineResult note = KeepShownNote();
    fNoteDay = -1;
    switch (ActionIndex) {
    case 0:
        prjMemory->MoveTimeTableForward(DaysCount);
        break;
    case 1:
        prjMemory->MoveTimeTableBackward(DaysCount);
        break;
    case 2:
        prjMemory->IncTimeTableFromEnd(DaysCount);
        break;
    case 3:
        prjMemory->IncTimeTableBeforeBegin(DaysCount);
        break;
    case 4:
        // A cut of the whole run is refused by the journal: it keeps every day.
        prjMemory->DecTimeTableFromEnd(DaysCount);
        break;
    case 5:
        prjMemory->DecTimeTableFromBegin(DaysCount);
        break;
    default:
        break;
    }
    const TEngineResult saved = SaveJournal();
    FillDayGrid();
    // The feeding columns and the band stay as they are: the fertilisers did not change.
    FillPlantGrid();
    return note.IsFailed() ? note : saved;
}

} // namespace sprout
