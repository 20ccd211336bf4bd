// The reminder commands of the journal tab's reminders page and the calendar tab of the project window:
// the view buttons, the new-event command, event pictures, the recurrence command and the calendar's
// menus. A change made in the calendar itself is written to calendar.dat at once, so a crash loses none.
#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/DateTimeText.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/grid/GridModel.h"
#include "platform/scheduler/SchedulerDialogs.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/SchedulerView.h"
#include "platform/base/DayCount.h"
#include "platform/seams/UiRunner.h"
#include "ui/dialogs/CalendarDialogs.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/project/FormProjectView.h"
#include "ui/project/JournalTab.h"

#include "ui_FormProjectView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>

#include <cmath>

namespace sprout {
namespace {

using namespace journalcols;

// Every day of the week is a work day in the calendar.
constexpr quint8 kAllWeekDays = 0x7F;

// The scheduler gives its selection bounds as day counts held in a double; these two turn one into
// the date and the time of day that the dialogs' date and time editors take, through the daycount
// helpers.
QDate DateOfDayCount(double days) { return daycount::ToDate(days); }
QTime TimeOfDayCount(double days) { return daycount::ToDateTime(days).time(); }

} // namespace

// Wires the four view buttons, builds the hidden side-panel buttons and the free-area menu, and
// sets up the scheduler. Every route to a new event (the hidden button, the menu item, a double
// click on free space) ends in dxBarButton38Click, and every edit made in the view itself ends in
// SaveCalendarNow.
void TFormProjectView::SetupCalendarTab()
{
    cxButton1 = fUi->cxButton1;
    cxButton2 = fUi->cxButton2;
    cxButton3 = fUi->cxButton3;
    cxButton4 = fUi->cxButton4;
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { cxButton2Click(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });

    // Three buttons of the side panel are never shown: new event, recurrence, and one without action.
    QLayout *panel = fUi->SchedulerViewGroup->layout();
    // Each hidden button is parented to the scheduler view group and added to its layout, so the
    // form owns and destroys it although it is never visible; the object name lets it be found by
    // name.
    auto hidden = [this, panel](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, fUi->SchedulerViewGroup);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        panel->addWidget(b);
        return b;
    };
    Button1 = hidden("Button1", QStringLiteral(u"Новое событие"));
    Button2 = hidden("Button2", QStringLiteral(u"Повтор"));
    Button3 = hidden("Button3", QStringLiteral("Button3"));
    connect(Button1, &QPushButton::clicked, this, [this] { dxBarButton38Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // The free-area menu holds a single action, the same new-event command as Button1; it is
    // handed to the scheduler below as its free-area menu.
    dxBarPopupMenuScheduler = new QMenu(this);
    dxBarPopupMenuScheduler->setObjectName(QStringLiteral("dxBarPopupMenuScheduler"));
    dxBarButton38 = dxBarPopupMenuScheduler->addAction(QStringLiteral(u"Новое событие"));
    dxBarButton38->setObjectName(QStringLiteral("dxBarButton38"));
    connect(dxBarButton38, &QAction::triggered, this, [this] { dxBarButton38Click(); });

    cxScheduler1->SetWorkDays(kAllWeekDays);
    cxScheduler1->SetShowEndTimes(false);
    cxScheduler1->SetFreeAreaMenu(dxBarPopupMenuScheduler);
    // The scheduler asks this callback for each event's pictures; see cxScheduler1InitEventImages.
    cxScheduler1->SetInitEventImages([this](const TSchedulerEvent &e) { return cxScheduler1InitEventImages(e); });
    // A double click on free space makes an event as the menu does, with the custom fields.
    connect(cxScheduler1, &TSchedulerView::NewEventRequested, this, [this] { dxBarButton38Click(); });
    connect(cxScheduler1, &TSchedulerView::EventsEdited, this, [this] { SaveCalendarNow(); });

    // The reminder commands of the journal tab's reminders page: new, edit and delete.
    connect(dxBarButton3, &QAction::triggered, this, [this] { dxBarButton3Click(); });
    connect(dxBarButton10, &QAction::triggered, this, [this] { dxBarButton10Click(); });
    connect(dxBarButton11, &QAction::triggered, this, [this] { dxBarButton11Click(); });
}

// Writes the whole scheduler storage through the engine and shows a failure, if any, through
// ShowJournalError; called after each change made in the calendar.
void TFormProjectView::SaveCalendarNow()
{
    ShowJournalError(MioVerdello->SaveSchedulerStorage());
}

// Reminders ------------------------------------------------------------------------------------------------

void TFormProjectView::dxBarButton3Click()
{
    // JournalFocusedDay can be negative when no day has the focus; PrepareRemindDialog then
    // returns false and no dialog is shown.
    const int d = JournalFocusedDay();
    TFormRemind *f = DialogOf(FormRemind, this);
    if (!PrepareRemindDialog(f, d))
        return;
    // A new reminder starts with empty text, unlike the edit command, which fills in the focused
    // reminder's text.
    f->cxComboBox1->setEditText(QString());
    if (f->Execute() != QDialog::Accepted)
        return;
    const TFormRemind::TValues v = f->Values();
    ShowBusy(QStringLiteral(u"Обновление списка напоминаний ..."));
    // With the "@" box ticked (v.AtOnly) the overload without a date is used; otherwise the
    // reminder goes to v.Date. ShowBusy and ShowIdle bracket only the engine call.
    const TEngineResult done = v.AtOnly ? MioVerdello->NewRemind(v.Text, v.GlyphIndex, v.Scheduler)
                                        : MioVerdello->NewRemind(v.Date, v.Text, v.GlyphIndex, v.Scheduler);
    ShowIdle();
    ShowJournalError(done);
    UpdateRemindTabIcon();
}

// Serves both TFormRemind and TFormRemDelete: each must have MaxDate, MinDate, ApplyDateLimits,
// cxDateEdit1 and cxCheckBox1. Returns false, leaving the dialog untouched, when Day is negative
// or the project has no journal date range; otherwise limits the date to that range and starts
// from the focused day's date and mark.
template <class Dialog> bool TFormProjectView::PrepareRemindDialog(Dialog *Form, int Day)
{
    QDate first, last;
    if (Day < 0 || !JournalDateRange(MioVerdello->ProjectRecord(), first, last))
        return false;
    Form->MaxDate = last;
    Form->MinDate = first;
    Form->ApplyDateLimits();
    Form->cxDateEdit1->setDate(GridValueToDate(cxGridTimetable->DataController()->Value(Day, kDayDate)));
    // The "@" box follows the focused day's mark each time: kept from an earlier showing, it sent the change
    // made on an unmarked day to the marked days' reminders instead.
    Form->cxCheckBox1->setChecked(cxGridTimetable->DataController()->Value(Day, kDayMark).toBool());
    return true;
}

// Only when the reminders grid has a focused record within its record count; the journal's focused
// day then supplies the date and the mark.
template <class Dialog> bool TFormProjectView::PrepareFocusedRemindDialog(Dialog *Form)
{
    const TGridDataController *reminds = cxGridReminds->DataController();
    const int r = reminds->FocusedRecordIndex();
    return r >= 0 && r < reminds->RecordCount() && PrepareRemindDialog(Form, JournalFocusedDay());
}

void TFormProjectView::dxBarButton10Click()
{
    TFormRemind *f = DialogOf(FormRemind, this);
    if (!PrepareFocusedRemindDialog(f))
        return;
    const TGridDataController *reminds = cxGridReminds->DataController();
    const int r = reminds->FocusedRecordIndex();
    // The dialog starts with the text of the focused reminder row r.
    f->cxComboBox1->setEditText(reminds->Value(r, kRemindText).toString());
    if (f->Execute() != QDialog::Accepted)
        return;
    const TFormRemind::TValues v = f->Values();
    ShowBusy(QStringLiteral(u"Обновление списка напоминаний ..."));
    const TEngineResult done = v.AtOnly ? MioVerdello->EditRemind(v.Text, v.GlyphIndex, v.Scheduler)
                                        : MioVerdello->EditRemind(v.Date, v.Text, v.GlyphIndex, v.Scheduler);
    ShowIdle();
    // The date may have been moved to a day with fewer reminders, or no @-marked day has a reminder at that
    // place: the edit has nowhere to go.
    if (done.IsNothingToDo()) {
        // Reminder numbers are shown to the user counted from 1: focused row 0 is "№ 1". The
        // no-break space keeps "№" and the number on one line.
        ShowJournalError(TEngineResult::Failed(
            v.AtOnly ? QStringLiteral(u"Напоминание не изменено: ни у одного дня, отмеченного @, нет напоминания №\u00A0%1.")
                           .arg(r + 1)
                     : QStringLiteral(u"Напоминание не изменено: у дня %1 нет напоминания №\u00A0%2.")
                           .arg(DateToStr(v.Date))
                           .arg(r + 1)));
        return;
    }
    ShowJournalError(done);
}

void TFormProjectView::dxBarButton11Click()
{
    TFormRemDelete *f = DialogOf(FormRemDelete, this);
    if (!PrepareFocusedRemindDialog(f))
        return;
    // r is read before the dialog runs, so the message names the row the dialog was opened for.
    const int r = cxGridReminds->DataController()->FocusedRecordIndex();
    // The dialog is its own confirmation.
    if (f->Execute() != QDialog::Accepted)
        return;
    const TFormRemDelete::TValues v = f->Values();
    const TEngineResult done = v.AtOnly ? MioVerdello->DeleteRemind(v.Scheduler)
                                        : MioVerdello->DeleteRemind(v.Date, v.Scheduler);
    // No @-marked day has a reminder at that place: nothing was deleted.
    if (v.AtOnly && done.IsNothingToDo())
        ShowJournalError(TEngineResult::Failed(
            QStringLiteral(u"Напоминание не удалено: ни у одного дня, отмеченного @, нет напоминания №\u00A0%1.")
                .arg(r + 1)));
    else
        ShowJournalError(done);
    // The toolbar and the tab icon are refreshed after each delete attempt, since the list of
    // reminders may now be shorter or empty.
    UpdateToolbarButtons();
    UpdateRemindTabIcon();
}

// Calendar views -------------------------------------------------------------------------------------------

void TFormProjectView::cxButton1Click()
{
    // Takes the date of the selection start, narrows the selection to that single day, then
    // switches to the day view and scrolls to it.
    const QDate start = DateOfDayCount(cxScheduler1->SelStart());
    cxScheduler1->SelectDays(start, start);
    cxScheduler1->SetActiveView(TSchedulerViewKind::Day);
    cxScheduler1->GoToDate(start);
}

// The week view keeps the current selection and position.
void TFormProjectView::cxButton2Click() { cxScheduler1->SetActiveView(TSchedulerViewKind::Week); }

void TFormProjectView::cxButton3Click()
{
    cxScheduler1->SetActiveView(TSchedulerViewKind::Month);
    // The month view is moved to the month of the selection start.
    cxScheduler1->GoToDate(DateOfDayCount(cxScheduler1->SelStart()));
}

void TFormProjectView::cxButton4Click() { cxScheduler1->SetActiveView(TSchedulerViewKind::Year); }

// One picture at most: the event's icon index when it has one other than -1 (IconIndex 3 gives
// {3}); an empty list when it has none or it is -1.
QList<int> TFormProjectView::cxScheduler1InitEventImages(const TSchedulerEvent &AEvent) const
{
    if (AEvent.IconIndex && *AEvent.IconIndex != -1)
        return {*AEvent.IconIndex};
    return {};
}

// Calendar events ------------------------------------------------------------------------------------------

void TFormProjectView::dxBarButton38Click()
{
    TFormSchedulerEvent *f = DialogOf(FormSchedulerEvent, this);
    const double s = cxScheduler1->SelStart();
    const double finish = cxScheduler1->SelFinish();
    // Outside the day view a selection of whole days becomes an all-day event ending on its last day.
    const bool dayView = cxScheduler1->ActiveView() == TSchedulerViewKind::Day;
    // Outside the day view one whole day is taken off the end, so the last selected day is shown.
    // Example: a selection from 100.0 to 103.0 (three days) shows dates of 100 and 102 with the
    // all-day box ticked; in the day view k is 0 and the selected times are shown as they are.
    const double k = dayView ? 0 : 1;
    f->cxDateEdit1->setDate(DateOfDayCount(s));
    f->cxTimeEdit1->setTime(TimeOfDayCount(s));
    f->cxCheckBox1->setChecked(!dayView);
    f->cxDateEdit2->setDate(DateOfDayCount(finish - k));
    f->cxTimeEdit2->setTime(TimeOfDayCount(finish - k));
    // Called after the all-day box is set, so the time editors match it.
    f->SetTimersVisibility();
    if (f->Execute() != QDialog::Accepted)
        return;
    const TFormSchedulerEvent::TValues v = f->Values();
    TSchedulerStorage *storage = cxSchedulerStorage1;
    // BeginUpdate and EndUpdate bracket the creation and the posting; EndUpdate runs whether or
    // not the event was posted.
    storage->BeginUpdate();
    TSchedulerEvent e = storage->CreateEvent();
    e.Start = v.Start;
    e.Finish = v.Finish;
    e.AllDayEvent = v.AllDayEvent;
    e.LabelColor = v.LabelColor;
    e.Caption = v.Caption;
    e.Message = v.Message;
    e.IconIndex = v.IconIndex;
    // Each new event gets a fresh GUID string as its Uid.
    e.Uid = NewGuidString();
    const bool posted = storage->PostEvent(e);
    storage->EndUpdate();
    if (!posted) {
        UiRunner().MessageBox(this, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                              QStringLiteral(u"Событие не может быть сохранено в календаре."), mbOK);
        return;
    }
    // The calendar file is written only when the event was posted.
    SaveCalendarNow();
}

void TFormProjectView::Button2Click()
{
    // An id of 0 means no event is selected, and nothing is done.
    const qint64 id = cxScheduler1->SelectedEventID();
    const TSchedulerEvent *stored = id ? cxSchedulerStorage1->FindEventByID(id) : nullptr;
    if (!stored)
        return;
    // The dialog edits a copy, so the stored event stays as it is when the dialog is cancelled.
    TSchedulerEvent changed = *stored;
    // The event is looked up again after the dialog closes, and the change is dropped when its id
    // is no longer in the storage, so nothing is posted for an event that is gone.
    if (!TRecurrenceDialog::EditRecurrence(this, changed) || !cxSchedulerStorage1->FindEventByID(id))
        return;
    if (cxSchedulerStorage1->PostEvent(changed))
        SaveCalendarNow();
    // The view is repainted whether or not the change was posted.
    cxScheduler1->update();
}

} // namespace sprout
