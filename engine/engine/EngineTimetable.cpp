// Shifting, lengthening and shortening the day run, with the refill of the day and plant grids.
#include "engine/engine/SproutholdEngine.h"

namespace sprout {

TEngineResult TSproutholdEngine::ProcTimetable(int32_t ActionIndex, uint32_t DaysCount)
{
    if (!Journal())
        return TEngineResult::NothingToDo();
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
    return saved;
}

} // namespace sprout
