// Reminders of the journal days and their mirrored calendar events.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"

#include "engine/helpers/TextHelpers.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <QDir>
#include <QFileInfo>

namespace sprout {

using namespace journalcols;
namespace {

// Holds the update bracket of a grid's data or of the calendar's storage (when there is one) for a scope.
template <typename T> class TUpdateScope
{
public:
    // A null target opens no bracket, so callers can pass an optional grid or storage directly;
    // the target must outlive the scope, because the destructor calls EndUpdate on it.
    explicit TUpdateScope(T *target) : fTarget(target)
    {
        if (fTarget)
            fTarget->BeginUpdate();
    }
    ~TUpdateScope()
    {
        if (fTarget)
            fTarget->EndUpdate();
    }
    // Copying is disabled so that each BeginUpdate is matched by exactly one EndUpdate.
    TUpdateScope(const TUpdateScope &) = delete;
    TUpdateScope &operator=(const TUpdateScope &) = delete;

private:
    T *fTarget;
};

struct TDataUpdate : TUpdateScope<TGridDataController>
{
    // Takes the view rather than its controller, so a missing view (null) gives a scope that does
    // nothing.
    explicit TDataUpdate(TGridTableView *view) : TUpdateScope(view ? view->DataController() : nullptr) {}
};
using TStorageUpdate = TUpdateScope<TSchedulerStorage>;

// The @-marked-days edit and delete: when no marked day had a reminder at the focused position nothing was
// changed, and the window says so (the files are written all the same); a failed save is told first.
TEngineResult NothingUnlessChanged(int32_t Changed, TEngineResult Saved)
{
    // Changed counts the days touched. Changed 0 with a Done save gives NothingToDo, while Changed
    // 0 with a Failed save still returns the failure.
    if (Changed > 0 || Saved.IsFailed())
        return Saved;
    return TEngineResult::NothingToDo();
}

} // namespace

// Shared steps --------------------------------------------------------------------------------------------

int32_t TSproutholdEngine::FocusedRemind() const
{
    // Gives -1 when there is no reminders grid, and every caller treats -1 as an index outside any
    // day's reminder list.
    return cxGridReminds ? cxGridReminds->DataController()->FocusedRecordIndex() : -1;
}

bool TSproutholdEngine::IsMarkedDay(int32_t Day) const
{
    // A missing timetable grid makes every day unmarked, so the marked-day operations then change
    // nothing.
    return cxGridTimetable && cxGridTimetable->DataController()->Value(Day, kDayMark).toBool();
}

QList<int32_t> TSproutholdEngine::MarkedDays() const
{
    QList<int32_t> days;
    // Walks the days of the first ilVerdello entry in ascending order, so later loops touch the
    // marked days from earliest to latest.
    const int32_t count = int32_t(prjMemory->ilVerdello[0].DayItems.size());
    for (int32_t d = 0; d < count; ++d)
        if (IsMarkedDay(d))
            days << d;
    return days;
}

QList<int32_t> TSproutholdEngine::MarkedDaysHolding(int32_t Remind) const
{
    QList<int32_t> days;
    for (int32_t d : MarkedDays())
        if (Remind >= 0 && Remind < prjMemory->ilVerdello[0].DayItems[d].ReportRemindItems.size())
            days << d;
    return days;
}

void TSproutholdEngine::SetDayRemindCount(int32_t Day, bool EmptyForZero)
{
    if (!cxGridTimetable)
        return;
    // Day is used as an index without a bounds check, so callers pass only indexes that already
    // came from GetDayIndex or MarkedDays.
    const int32_t count = int32_t(prjMemory->ilVerdello[0].DayItems[Day].ReportRemindItems.size());
    // The delete paths pass EmptyForZero true and store the text from IntToTextOrEmpty; the add
    // and edit paths store the plain number.
    cxGridTimetable->DataController()->SetValue(Day, kDayReminds, EmptyForZero ? QVariant(IntToTextOrEmpty(count))
                                                                      : QVariant(count));
}

void TSproutholdEngine::RefillRemindsGrid()
{
    if (!cxGridReminds)
        return;
    TGridDataController *grid = cxGridReminds->DataController();
    // The update bracket stays open until the function returns, including the early return below.
    TDataUpdate update(cxGridReminds);
    // The grid is emptied before the focused day is checked, so an out-of-range focused day leaves
    // the grid empty instead of showing the previous day's rows.
    grid->DeleteAllRecords();
    const int32_t day = FocusedDay();
    const TDayItems &days = prjMemory->ilVerdello[0].DayItems;
    if (day < 0 || day >= days.size())
        return;
    const TReportRemindItems &reminds = days[day].ReportRemindItems;
    for (qsizetype i = 0; i < reminds.size(); ++i) {
        const int row = grid->AppendRecord();
        // Rows are numbered from 1; the grid's number column is i + 1, not the stored index i.
        grid->SetValue(row, kRemindNumber, int(i + 1));
        grid->SetValue(row, kRemindText, reminds[i].Text);
        grid->SetValue(row, kRemindImage, reminds[i].ImgageIndex);
    }
}

void TSproutholdEngine::AppendRemindRow(const QString &Text, uint16_t GlyphIndex)
{
    if (!cxGridReminds)
        return;
    TGridDataController *grid = cxGridReminds->DataController();
    const int row = grid->AppendRecord();
    // The number row + 1 holds only while the existing rows are already numbered 1..n, which
    // RefillRemindsGrid and the renumbering after deletes maintain.
    grid->SetValue(row, kRemindNumber, row + 1);
    grid->SetValue(row, kRemindImage, int(GlyphIndex));
    grid->SetValue(row, kRemindText, Text);
    FocusAddedRecord(cxGridReminds, row);
}

TEngineResult TSproutholdEngine::SaveAfterRemind()
{
    // No project: nothing to write. A folder that is gone fails, and the first failure is the one shown.
    TEngineResult result = SaveJournal();
    // Once a reminder has changed in memory, the operation counts as done even when there is no
    // journal to write. Also then keeps a journal failure in preference to a calendar failure.
    if (result.IsNothingToDo())
        result = TEngineResult::Done();
    return result.Also(SaveSchedulerStorage());
}

// Reminders -----------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::NewRemind(double ToDate, const QString &Text, uint16_t GlyphIndex, bool bScheduler)
{
    if (!prjMemory || !prjMemory->HasProject())
        return TEngineResult::NothingToDo();
    // A negative index means the date is not one of the journal's days, and nothing is added.
    const int32_t d = prjMemory->GetDayIndex(ToDate);
    if (d < 0)
        return TEngineResult::NothingToDo();
    // This one new GUID is stored both in the reminder and in its calendar event, which is how the
    // edit and delete paths find the event again.
    const QString u = NewGuidString();
    prjMemory->AddRemind(uint32_t(d), Text, GlyphIndex, u);
    // The event uses the day's ReportDate rather than ToDate, so the event sits on the journal day
    // itself.
    const double date = prjMemory->ilVerdello[0].DayItems[d].ReportDate;
    SetDayRemindCount(d, false);
    // The reminders grid shows only the focused day, so a reminder added to another day gets no
    // row.
    if (d == FocusedDay())
        AppendRemindRow(Text, GlyphIndex);
    if (bScheduler)
        NewSchedulerEvent(date, date, kRemindEventColor, Text, QString(), GlyphIndex, u);
    return SaveAfterRemind();
}

TEngineResult TSproutholdEngine::NewRemind(const QString &Text, uint16_t GlyphIndex, bool bScheduler)
{
    if (!prjMemory || !prjMemory->HasProject())
        return TEngineResult::NothingToDo();
    bool focusedAmong = false;
    {
        // Both brackets close at the end of this block, before the save, so the files are written
        // only after the grid and storage updates have ended. The storage bracket opens only when
        // events are added.
        TDataUpdate update(cxGridTimetable);
        TStorageUpdate events(bScheduler ? cxSchedulerStorage : nullptr);
        // Every marked-day copy of the reminder shares this single UID. Copies are told apart by
        // their day, which is why RemindEventDate is needed later.
        const QString u = NewGuidString();
        const int32_t focused = FocusedDay();
        for (int32_t d : MarkedDays()) {
            focusedAmong = focusedAmong || d == focused;
            prjMemory->AddRemind(uint32_t(d), Text, GlyphIndex, u);
            SetDayRemindCount(d, false);
            if (bScheduler) {
                const double date = prjMemory->ilVerdello[0].DayItems[d].ReportDate;
                // Unlike the single-date version, which passes date as both start and end, each
                // copy's event here runs from date to date + 1.
                NewSchedulerEvent(date, date + 1, kRemindEventColor, Text, QString(), GlyphIndex, u);
            }
        }
    }
    const TEngineResult saved = SaveAfterRemind();
    // Only one row is appended because the grid shows a single day, and each marked day receives
    // the reminder only once.
    if (focusedAmong)
        AppendRemindRow(Text, GlyphIndex);
    return saved;
}

bool TSproutholdEngine::FocusedRemindOn(double Date, int32_t &Day, int32_t &Remind) const
{
    if (!prjMemory || !prjMemory->HasProject())
        return false;
    // Day and Remind are filled in even when the function returns false; Remind is the grid's
    // focused row, applied to the day found for Date.
    Day = prjMemory->GetDayIndex(Date);
    Remind = FocusedRemind();
    if (Day < 0)
        return false;
    const TDayItem &day = prjMemory->ilVerdello[0].DayItems[Day];
    return Remind >= 0 && Remind < day.ReportRemindItems.size();
}

TEngineResult TSproutholdEngine::EditRemind(double ToDate, const QString &Text, uint16_t GlyphIndex, bool bScheduler)
{
    int32_t d = -1, r = -1;
    if (!FocusedRemindOn(ToDate, d, r))
        return TEngineResult::NothingToDo();
    const TDayItem &day = prjMemory->ilVerdello[0].DayItems[d];
    // The old UID and the date are copied before SetRemind, because SetRemind replaces the UID in
    // the reminder that day refers to.
    const QString old = day.ReportRemindItems[r].UID;
    const double date = day.ReportDate;
    // The UID is renewed only together with its event; otherwise the event could no longer be found.
    const QString u = bScheduler ? NewGuidString() : old;
    prjMemory->SetRemind(uint32_t(d), uint32_t(r), Text, GlyphIndex, u);
    SetDayRemindCount(d, false);
    if (d == FocusedDay() && cxGridReminds) {
        TGridDataController *grid = cxGridReminds->DataController();
        grid->SetValue(r, kRemindNumber, r + 1);
        grid->SetValue(r, kRemindImage, int(GlyphIndex));
        grid->SetValue(r, kRemindText, Text);
    }
    if (bScheduler) {
        // RemindEventDate gives the day on which the event with the old UID is stored, which may
        // differ from the reminder's day.
        const double at = RemindEventDate(date, old);
        ChangeSchedulerEvent(at, at, kRemindEventColor, Text, QString(), GlyphIndex, old, u);
    }
    return SaveAfterRemind();
}

TEngineResult TSproutholdEngine::EditRemind(const QString &Text, uint16_t GlyphIndex, bool bScheduler)
{
    if (!prjMemory || !prjMemory->HasProject())
        return TEngineResult::NothingToDo();
    // One focused reminder index is applied to every marked day: the reminder at position r is
    // edited on each day that has one.
    const int32_t r = FocusedRemind();
    const QString u = NewGuidString();
    bool focusedAmong = false;
    int32_t edited = 0;
    {
        TDataUpdate update(cxGridTimetable);
        TStorageUpdate events(bScheduler ? cxSchedulerStorage : nullptr);
        const int32_t focused = FocusedDay();
        for (int32_t d : MarkedDaysHolding(r)) {
            const TDayItem &day = prjMemory->ilVerdello[0].DayItems[d];
            const QString old = day.ReportRemindItems[r].UID;
            const double date = day.ReportDate;
            // When events are updated, all edited copies get the same new UID; otherwise each copy
            // keeps its own old UID.
            prjMemory->SetRemind(uint32_t(d), uint32_t(r), Text, GlyphIndex, bScheduler ? u : old);
            ++edited;
            SetDayRemindCount(d, false);
            focusedAmong = focusedAmong || d == focused;
            if (bScheduler) {
                const double at = RemindEventDate(date, old);
                ChangeSchedulerEvent(at, at, kRemindEventColor, Text, QString(), GlyphIndex, old, u);
            }
        }
    }
    const TEngineResult saved = SaveAfterRemind();
    // Only the image and text are set, because the number of reminders and therefore the row
    // numbers do not change on an edit.
    if (focusedAmong && cxGridReminds) {
        TGridDataController *grid = cxGridReminds->DataController();
        grid->SetValue(r, kRemindImage, int(GlyphIndex));
        grid->SetValue(r, kRemindText, Text);
    }
    return NothingUnlessChanged(edited, saved);
}

TEngineResult TSproutholdEngine::DeleteRemind(bool bScheduler)
{
    if (!prjMemory || !prjMemory->HasProject())
        return TEngineResult::NothingToDo();
    const int32_t r = FocusedRemind();
    int32_t deleted = 0;
    {
        TStorageUpdate update(bScheduler ? cxSchedulerStorage : nullptr);
        // Each day loses its reminder at index r, so later reminders on that day shift down by
        // one.
        for (int32_t d : MarkedDaysHolding(r)) {
            const TDayItem &day = prjMemory->ilVerdello[0].DayItems[d];
            // The UID and date are read before DeleteRemind removes the entry that day refers to.
            const QString old = day.ReportRemindItems[r].UID;
            const double date = day.ReportDate;
            prjMemory->DeleteRemind(uint32_t(d), uint32_t(r));
            ++deleted;
            // EmptyForZero is true here, so a day with no reminders left shows the
            // IntToTextOrEmpty text instead of the number 0.
            SetDayRemindCount(d, true);
            if (bScheduler)
                DeleteSchedulerEvent(RemindEventDate(date, old), old);
        }
    }
    const TEngineResult saved = SaveAfterRemind();
    // The grid is rebuilt from memory rather than edited row by row, because the index shift above
    // also renumbers the rows.
    RefillRemindsGrid();
    return NothingUnlessChanged(deleted, saved);
}

TEngineResult TSproutholdEngine::DeleteRemind(double Date, bool bScheduler)
{
    int32_t d = -1, r = -1;
    if (!FocusedRemindOn(Date, d, r))
        return TEngineResult::NothingToDo();
    const TDayItem &day = prjMemory->ilVerdello[0].DayItems[d];
    const QString old = day.ReportRemindItems[r].UID;
    const double date = day.ReportDate;
    prjMemory->DeleteRemind(uint32_t(d), uint32_t(r));
    // The journal is written straight after the removal; the calendar is written last, and Also
    // keeps a journal failure first.
    TEngineResult result = SaveJournal();
    if (result.IsNothingToDo())
        result = TEngineResult::Done();
    SetDayRemindCount(d, true);
    // The grid shows the focused day; a date of another day leaves it alone.
    if (cxGridReminds && d == FocusedDay()) {
        TGridDataController *grid = cxGridReminds->DataController();
        TDataUpdate update(cxGridReminds);
        grid->DeleteRecord(r);
        // Removing the row shifts the rows below it, so every remaining row is renumbered from 1.
        // For example, deleting row 1 of 3 leaves rows numbered 1 and 2.
        for (int i = 0; i < grid->RecordCount(); ++i)
            grid->SetValue(i, kRemindNumber, i + 1);
    }
    if (bScheduler)
        DeleteSchedulerEvent(RemindEventDate(date, old), old);
    return result.Also(SaveSchedulerStorage());
}

// Calendar events -----------------------------------------------------------------------------------------

void TSproutholdEngine::NewSchedulerEvent(double StartDate, double EndDate, quint32 LabelColor,
                                          const QString &EvCaption, const QString &EvMessage, int32_t ImageIndex,
                                          const QString &Uid)
{
    // Reminder events are always all-day and carry the caller's UID, which links them to their
    // reminder.
    PostNewSchedulerEvent(StartDate, EndDate, LabelColor, EvCaption, EvMessage, ImageIndex, true, Uid);
}

void TSproutholdEngine::SchedullerAddEvent(double StartDate, double EndDate, quint32 LabelColor,
                                           const QString &EvCaption, const QString &EvMessage, int32_t ImageIndex,
                                           bool AllDayEvent)
{
    // Events made this way get a fresh GUID of their own, and the caller decides whether they are
    // all-day.
    PostNewSchedulerEvent(StartDate, EndDate, LabelColor, EvCaption, EvMessage, ImageIndex, AllDayEvent,
                          NewGuidString());
}

void TSproutholdEngine::PostNewSchedulerEvent(double StartDate, double EndDate, quint32 LabelColor,
                                              const QString &EvCaption, const QString &EvMessage,
                                              int32_t ImageIndex, bool AllDayEvent, const QString &Uid)
{
    if (!cxSchedulerStorage)
        return;
    // CreateEvent, the field assignments and PostEvent all run inside one storage update bracket.
    TStorageUpdate update(cxSchedulerStorage);
    TSchedulerEvent event = cxSchedulerStorage->CreateEvent();
    event.Start = StartDate;
    event.Finish = EndDate;
    event.AllDayEvent = AllDayEvent;
    event.LabelColor = LabelColor;
    event.Caption = EvCaption;
    event.Message = EvMessage;
    event.IconIndex = ImageIndex;
    event.Uid = Uid;
    cxSchedulerStorage->PostEvent(event);
}

void TSproutholdEngine::ChangeSchedulerEvent(double StartDate, double EndDate, quint32 LabelColor,
                                             const QString &EvCaption, const QString &EvMessage, int32_t ImageIndex,
                                             const QString &Uid, const QString &NewUid)
{
    if (!cxSchedulerStorage)
        return;
    // Only the first event in [StartDate, EndDate] with a matching UID is changed; if none
    // matches, nothing happens.
    for (const TSchedulerEvent &listed : cxSchedulerStorage->GetEvents(StartDate, EndDate)) {
        if (!listed.Uid || *listed.Uid != Uid)
            continue;
        const TSchedulerEvent *stored = cxSchedulerStorage->FindEventByID(listed.ID);
        // If the listed event cannot be found again by its ID, the search stops instead of trying
        // later matches.
        if (!stored)
            return;
        // The stored event is copied, so its Start and Finish are kept; StartDate and EndDate are
        // used only to select which events to look at.
        TSchedulerEvent event = *stored;
        // Every changed event becomes all-day, whatever it was before.
        event.AllDayEvent = true;
        event.LabelColor = LabelColor;
        event.Caption = EvCaption;
        event.Message = EvMessage;
        event.IconIndex = ImageIndex;
        event.Uid = NewUid;
        cxSchedulerStorage->PostEvent(event);
        return;
    }
}

void TSproutholdEngine::DeleteSchedulerEvent(double Date, const QString &Uid)
{
    if (!cxSchedulerStorage)
        return;
    // Only events listed on that date are searched, and at most the first one with the UID is
    // deleted.
    for (const TSchedulerEvent &listed : cxSchedulerStorage->GetEvents(Date, Date)) {
        if (listed.Uid && *listed.Uid == Uid) {
            cxSchedulerStorage->DeleteEvent(listed.ID);
            return;
        }
    }
}

bool TSproutholdEngine::AnyRemindHolds(const QString &Uid) const
{
    // Scans every reminder of every day, so the cost grows with the size of the journal.
    for (const TDayItem &day : prjMemory->ilVerdello[0].DayItems)
        for (const TReportRemindItem &remind : day.ReportRemindItems)
            if (remind.UID == Uid)
                return true;
    return false;
}

double TSproutholdEngine::RemindEventDate(double Date, const QString &Uid) const
{
    // Returns Date unless an event with this UID can be placed on exactly one other date.
    if (!cxSchedulerStorage || Uid.isEmpty())
        return Date;
    // An event with this UID already listed on Date settles the answer.
    for (const TSchedulerEvent &listed : cxSchedulerStorage->GetEvents(Date, Date))
        if (listed.Uid && *listed.Uid == Uid)
            return Date;
    // Copies of a reminder on several days share Uid and are told apart by their day alone; while one of
    // them is left, an event elsewhere may be that copy's.
    if (AnyRemindHolds(Uid))
        return Date;
    const TSchedulerEvent *found = nullptr;
    for (const TSchedulerEvent &stored : cxSchedulerStorage->Events()) {
        if (!stored.Uid || *stored.Uid != Uid)
            continue;
        // A second stored event with the same UID makes the match ambiguous, so Date is returned.
        if (found)
            return Date;
        found = &stored;
    }
    // For example, exactly one stored event with the UID, starting at 45000.0, gives 45000.0; no
    // such event gives Date.
    return found ? found->Start : Date;
}

void TSproutholdEngine::LoadCalendar()
{
    // An unreadable calendar.dat loads as an empty calendar; the storage sets the file aside before the
    // first save, so the user's data is never overwritten.
    const QString file = ProjectPath + QStringLiteral("/calendar.dat");
    // A missing file leaves the storage as it is and is not reported; only the Unreadable result
    // is recorded.
    if (cxSchedulerStorage && QFileInfo::exists(file)
        && cxSchedulerStorage->LoadFromFile(file) == TSchedulerStorage::TLoadResult::Unreadable)
        UnreadableFiles.append(QDir::toNativeSeparators(file));
}

TEngineResult TSproutholdEngine::SaveSchedulerStorage()
{
    // Like the journal: a project folder that is gone is not written into (nor made again).
    if (!cxSchedulerStorage)
        return TEngineResult::NothingToDo();
    const QString file = QStringLiteral("calendar.dat");
    // When the folder check does not give Done, its result is returned through NoteSave unchanged,
    // so no file is written.
    if (TEngineResult folder = CheckProjectFolderForSave(); !folder)
        return NoteSave(&TSproutholdEngine::SaveSchedulerStorage, folder);
    const QString path = ProjectPath + QLatin1Char('/') + file;
    QString reason;
    // SaveToFile fills in reason, which is placed in the failure message along with the full path.
    if (cxSchedulerStorage->SaveToFile(path, &reason))
        return NoteSave(&TSproutholdEngine::SaveSchedulerStorage, TEngineResult::Done());
    return NoteSave(&TSproutholdEngine::SaveSchedulerStorage, TEngineResult::Failed(NotSavedMessage(QStringLiteral(u"календарь проекта"), path, reason)));
}

} // namespace sprout
