#include "ProjectTabFixture.h"
#include "TypeText.h"

#include "platform/scheduler/SchedulerDialogs.h"
#include "engine/engine/JournalColumns.h"
#include "engine/helpers/DateTimeText.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/DateNavigator.h"
#include "platform/scheduler/SchedulerView.h"
#include "ui/dialogs/CalendarDialogs.h"
#include "ui/dialogs/ColorComboBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

using namespace sprout;
using namespace sprout::journalcols;
using namespace tabtest;

namespace {

struct CalendarTab : ProjectTab
{
    QList<TSchedulerEvent> StoredEvents() const
    {
        TSchedulerStorage storage;
        EXPECT_EQ(storage.LoadFromFile(File("calendar.dat")), TSchedulerStorage::TLoadResult::Loaded);
        return storage.Events();
    }
    TGridDataController *Reminds() { return w.cxGridReminds->DataController(); }
    // Adds a reminder through the dialog.
    void AddRemind(const QString &text, int glyph, bool scheduler, std::optional<QDate> date = {})
    {
        Answer<TFormRemind>([=](TFormRemind &f) {
            f.cxComboBox1->setEditText(text);
            f.cxImageComboBox1->setCurrentIndex(glyph);
            f.cxCheckBox2->setChecked(scheduler);
            if (date)
                f.cxDateEdit1->setDate(*date);
        });
        w.dxBarButton3->trigger();
    }
    // Ticks a box with a click unless it is ticked already.
    static void Tick(QCheckBox *box)
    {
        if (!box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
    }
};

} // namespace

TEST_F(CalendarTab, TheCalendarIsSetUpAsDesigned)
{
    Create();
    EXPECT_EQ(w.cxScheduler1->WorkDays(), 0x7F);
    EXPECT_FALSE(w.cxScheduler1->ShowEndTimes());
    EXPECT_EQ(w.cxScheduler1->ActiveView(), TSchedulerViewKind::Month);
    ASSERT_NE(w.cxScheduler1->FreeAreaMenu(), nullptr);
    ASSERT_EQ(w.cxScheduler1->FreeAreaMenu()->actions().size(), 1);
    EXPECT_EQ(w.cxScheduler1->FreeAreaMenu()->actions()[0]->text(), QStringLiteral(u"Новое событие"));
    for (QPushButton *hidden : {w.Button1, w.Button2, w.Button3})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(w.cxButton1->text(), QStringLiteral(u"День    "));
    EXPECT_EQ(w.cxButton4->text(), QStringLiteral(u"Год       "));
}

TEST_F(CalendarTab, ViewButtonsSwitchTheView)
{
    Create();
    w.cxScheduler1->SelectDays(QDate(2026, 3, 4), QDate(2026, 3, 6));
    w.cxButton1->click();
    EXPECT_EQ(w.cxScheduler1->ActiveView(), TSchedulerViewKind::Day);
    // The day view shows the selection start as one whole day.
    EXPECT_EQ(w.cxScheduler1->SelStart(), Days(QDate(2026, 3, 4)));
    EXPECT_EQ(w.cxScheduler1->SelFinish(), Days(QDate(2026, 3, 5)));
    EXPECT_EQ(w.cxScheduler1->FirstShownDate(), QDate(2026, 3, 4));
    w.cxButton2->click();
    EXPECT_EQ(w.cxScheduler1->ActiveView(), TSchedulerViewKind::Week);
    w.cxButton4->click();
    EXPECT_EQ(w.cxScheduler1->ActiveView(), TSchedulerViewKind::Year);
    w.cxScheduler1->SelectDays(QDate(2026, 7, 14), QDate(2026, 7, 14));
    w.cxButton3->click();
    EXPECT_EQ(w.cxScheduler1->ActiveView(), TSchedulerViewKind::Month);
    EXPECT_EQ(w.cxScheduler1->FirstShownDate(), QDate(2026, 6, 29));
}

// The new-event dialog's fill: the day view gives the selection's times, the other views a whole-day event
// ending on the selection's last day.
TEST_F(CalendarTab, NewEventDialogFillByViewAndSelection)
{
    Create();
    struct TCase
    {
        TSchedulerViewKind View;
        double Start, Finish;
        bool AllDay;
        QDate StartDate, EndDate;
        QTime StartTime, EndTime;
    };
    const QDate d(2026, 3, 4);
    const double d0 = Days(d);
    const TCase cases[] = {
        {TSchedulerViewKind::Day, d0, d0 + 1, false, d, d.addDays(1), QTime(0, 0), QTime(0, 0)},
        {TSchedulerViewKind::Day, d0, d0 + 3, false, d, d.addDays(3), QTime(0, 0), QTime(0, 0)},
        {TSchedulerViewKind::Day, d0 + 0.375, d0 + 0.4375, false, d, d, QTime(9, 0), QTime(10, 30)},
        {TSchedulerViewKind::Week, d0, d0 + 1, true, d, d, QTime(0, 0), QTime(0, 0)},
        {TSchedulerViewKind::Week, d0, d0 + 3, true, d, d.addDays(2), QTime(0, 0), QTime(0, 0)},
        {TSchedulerViewKind::Month, d0, d0 + 1, true, d, d, QTime(0, 0), QTime(0, 0)},
        {TSchedulerViewKind::Month, d0, d0 + 3, true, d, d.addDays(2), QTime(0, 0), QTime(0, 0)},
    };
    for (const TCase &c : cases) {
        w.cxScheduler1->SetActiveView(c.View);
        w.cxScheduler1->SelectPeriod(c.Start, c.Finish);
        bool seen = false;
        Answer<TFormSchedulerEvent>(
            [&](TFormSchedulerEvent &f) {
                seen = true;
                EXPECT_EQ(f.cxCheckBox1->isChecked(), c.AllDay);
                EXPECT_EQ(f.cxDateEdit1->date(), c.StartDate);
                EXPECT_EQ(f.cxDateEdit2->date(), c.EndDate);
                EXPECT_EQ(f.cxTimeEdit1->time(), c.StartTime);
                EXPECT_EQ(f.cxTimeEdit2->time(), c.EndTime);
                EXPECT_EQ(f.cxTimeEdit1->isHidden(), c.AllDay);
                EXPECT_EQ(f.cxTimeEdit2->isHidden(), c.AllDay);
            },
            QDialog::Rejected);
        w.dxBarButton38->trigger();
        EXPECT_TRUE(seen) << int(c.View) << " " << c.Start;
    }
    // Cancelled: no event.
    EXPECT_EQ(w.cxSchedulerStorage1->EventCount(), 0);
}

TEST_F(CalendarTab, ANewEventIsPostedWithItsFieldsAndWrittenAtOnce)
{
    Create();
    w.cxScheduler1->SelectDays(QDate(2026, 3, 4), QDate(2026, 3, 4));
    Answer<TFormSchedulerEvent>([](TFormSchedulerEvent &f) {
        f.cxTextEdit1->setText(QStringLiteral(u"Пересадка"));
        f.cxRichEdit1->setHtml(QStringLiteral(u"<p><b>Большие</b> горшки</p>"));
        f.cxColorComboBox1->SetColorValue(0x0000FF00);
    });
    w.dxBarButton38->trigger();
    ASSERT_EQ(w.cxSchedulerStorage1->EventCount(), 1);
    const QList<TSchedulerEvent> events = StoredEvents();
    ASSERT_EQ(events.size(), 1);
    const TSchedulerEvent &e = events[0];
    EXPECT_EQ(e.Caption, QStringLiteral(u"Пересадка"));
    EXPECT_EQ(e.Message, QStringLiteral(u"Большие горшки"));
    EXPECT_EQ(e.LabelColor, 0x0000FF00u);
    EXPECT_TRUE(e.AllDayEvent);
    EXPECT_EQ(e.Start, Days(QDate(2026, 3, 4)));
    EXPECT_EQ(e.Finish, Days(QDate(2026, 3, 5))); // the whole of its one day
    EXPECT_EQ(e.CustomField(QStringLiteral("IconIndex")), QVariant(-1));
    ASSERT_TRUE(e.Uid.has_value());
    EXPECT_EQ(e.Uid->size(), 38);
    EXPECT_TRUE(e.Uid->startsWith(QLatin1Char('{')));
    // An event without a picture shows none.
    EXPECT_TRUE(w.cxScheduler1InitEventImages(e).isEmpty());
    TSchedulerEvent pictured = e;
    pictured.IconIndex = 12;
    EXPECT_EQ(w.cxScheduler1InitEventImages(pictured), QList<int>{12});
}

// An all-day event covers the days from its start date to its end date, both included, as the dialog
// showed them; the calendar's own event dialog shows the same end date again.
TEST_F(CalendarTab, ANewAllDayEventCoversItsLastDay)
{
    Create();
    struct TCase
    {
        QDate First, Last;
    };
    const TCase cases[] = {
        {QDate(2026, 3, 4), QDate(2026, 3, 4)},
        {QDate(2026, 3, 4), QDate(2026, 3, 6)},
        {QDate(2026, 3, 30), QDate(2026, 4, 2)}, // over a month's end
    };
    for (const TCase &c : cases) {
        w.cxSchedulerStorage1->Clear();
        w.cxScheduler1->SetActiveView(TSchedulerViewKind::Month);
        w.cxScheduler1->SelectDays(c.First, c.Last);
        Answer<TFormSchedulerEvent>([&](TFormSchedulerEvent &f) {
            EXPECT_TRUE(f.cxCheckBox1->isChecked());
            EXPECT_EQ(f.cxDateEdit2->date(), c.Last);
        });
        w.dxBarButton38->trigger();
        ASSERT_EQ(w.cxSchedulerStorage1->EventCount(), 1);
        const TSchedulerEvent e = w.cxSchedulerStorage1->Events().at(0);
        for (QDate d = c.First.addDays(-1); d <= c.Last.addDays(1); d = d.addDays(1)) {
            const bool listed = !w.cxSchedulerStorage1->GetEvents(Days(d), Days(d)).isEmpty();
            EXPECT_EQ(listed, d >= c.First && d <= c.Last) << d.toString(Qt::ISODate).toStdString();
        }
        // What was written comes back the same.
        const QList<TSchedulerEvent> stored = StoredEvents();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].Start, e.Start);
        EXPECT_EQ(stored[0].Finish, e.Finish);

        TSchedulerEventDialog shown;
        shown.SetEvent(e);
        EXPECT_EQ(shown.FinishEdit()->date(), c.Last);
    }
}

TEST_F(CalendarTab, TheCalendarsOwnCommandsAndTheRecurrenceAreWrittenAtOnce)
{
    Create();
    TSchedulerEvent e = w.cxSchedulerStorage1->CreateEvent();
    e.Start = e.Finish = Days(QDate(2026, 3, 5));
    e.AllDayEvent = true;
    e.Caption = QStringLiteral("event");
    ASSERT_TRUE(w.cxSchedulerStorage1->PostEvent(e));
    ASSERT_TRUE(w.cxScheduler1->ExecuteEventCommand(TSchedulerEventCommand::Label, e.ID, 0x008080FF));
    EXPECT_EQ(StoredEvents().at(0).LabelColor, 0x008080FFu);

    // The hidden recurrence command works on the selected event; without one it does nothing.
    w.Button2->click();
    EXPECT_TRUE(runner.DialogsShown.isEmpty());
    w.cxScheduler1->grab();
    for (int y = 0; y < w.cxScheduler1->height() && !w.cxScheduler1->SelectedEventID(); y += 4)
        for (int x = 0; x < w.cxScheduler1->width(); x += 4)
            if (w.cxScheduler1->EventAt({x, y}) == e.ID) {
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(w.cxScheduler1, &press);
                break;
            }
    ASSERT_EQ(w.cxScheduler1->SelectedEventID(), e.ID);
    runner.DialogHandlers.push_back([](QDialog &) { return int(QDialog::Accepted); });
    w.Button2->click();
    EXPECT_TRUE(StoredEvents().at(0).Recurrence.has_value());

    runner.MessageAnswers = {mbYes};
    ASSERT_TRUE(w.cxScheduler1->ExecuteEventCommand(TSchedulerEventCommand::Delete, e.ID));
    EXPECT_TRUE(StoredEvents().isEmpty());
}

TEST_F(CalendarTab, ReminderCommandsAreEnabledByFocus)
{
    Create();
    Days_()->SetFocusedRecordIndex(-1);
    w.UpdateToolbarButtons();
    EXPECT_FALSE(w.dxBarButton3->isEnabled());
    FocusDay(3);
    EXPECT_TRUE(w.dxBarButton3->isEnabled());
    EXPECT_FALSE(w.dxBarButton10->isEnabled());
    EXPECT_FALSE(w.dxBarButton11->isEnabled());
    // Without a focused reminder, edit and delete show nothing.
    w.dxBarButton10->setEnabled(true);
    w.dxBarButton10->trigger();
    w.dxBarButton11->setEnabled(true);
    w.dxBarButton11->trigger();
    EXPECT_TRUE(runner.DialogsShown.isEmpty());
    AddRemind(QStringLiteral(u"Полив"), 4, false);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    EXPECT_TRUE(w.dxBarButton10->isEnabled());
    EXPECT_TRUE(w.dxBarButton11->isEnabled());
}

TEST_F(CalendarTab, AddEditDeleteForOneDate)
{
    Create();
    FocusDay(3);
    bool limits = false;
    // The dialog shows the focused day, its journal limits and an empty text.
    Answer<TFormRemind>([&](TFormRemind &f) {
        limits = true;
        EXPECT_EQ(f.MinDate, kStart);
        EXPECT_EQ(f.MaxDate, kStart.addDays(29));
        EXPECT_EQ(f.cxDateEdit1->date(), QDate(2026, 3, 4));
        EXPECT_TRUE(f.cxComboBox1->currentText().isEmpty());
        f.cxComboBox1->setEditText(QStringLiteral(u"Подкормка"));
        f.cxImageComboBox1->setCurrentIndex(5);
        f.cxCheckBox2->setChecked(true);
        // A date after the last day moves to the last day.
        f.cxDateEdit1->setDate(QDate(2026, 5, 1));
        EXPECT_EQ(f.cxDateEdit1->date(), QDate(2026, 3, 30));
        f.cxDateEdit1->setDate(QDate(2025, 12, 31));
        EXPECT_EQ(f.cxDateEdit1->date(), kStart);
        f.cxDateEdit1->setDate(QDate(2026, 3, 6));
    });
    w.dxBarButton3->trigger();
    ASSERT_TRUE(limits);
    TSproutholdProject p = Stored();
    ASSERT_EQ(p.DayItems[5].ReportRemindItems.size(), 1);
    EXPECT_EQ(p.DayItems[5].ReportRemindItems[0].Text, QStringLiteral(u"Подкормка"));
    EXPECT_EQ(p.DayItems[5].ReportRemindItems[0].ImgageIndex, 5);
    QList<TSchedulerEvent> events = StoredEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].Caption, QStringLiteral(u"Подкормка"));
    EXPECT_EQ(events[0].Start, Days(QDate(2026, 3, 6)));
    EXPECT_TRUE(w.BusyText().isEmpty());

    // Edit: the reminder's text, the picture chosen last.
    FocusDay(5);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemind>([](TFormRemind &f) {
        EXPECT_EQ(f.cxComboBox1->currentText(), QStringLiteral(u"Подкормка"));
        EXPECT_EQ(f.cxImageComboBox1->currentIndex(), 5);
        EXPECT_EQ(f.cxDateEdit1->date(), QDate(2026, 3, 6));
        f.cxComboBox1->setEditText(QStringLiteral(u"Полив"));
        f.cxImageComboBox1->setCurrentIndex(9);
    });
    w.dxBarButton10->trigger();
    p = Stored();
    ASSERT_EQ(p.DayItems[5].ReportRemindItems.size(), 1);
    EXPECT_EQ(p.DayItems[5].ReportRemindItems[0].Text, QStringLiteral(u"Полив"));
    EXPECT_EQ(p.DayItems[5].ReportRemindItems[0].ImgageIndex, 9);
    events = StoredEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].Caption, QStringLiteral(u"Полив"));
    EXPECT_EQ(events[0].Uid, p.DayItems[5].ReportRemindItems[0].UID);

    // Delete: cancelled changes nothing; Ok deletes it and its event without a further question.
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemDelete>([](TFormRemDelete &f) { EXPECT_EQ(f.cxDateEdit1->date(), QDate(2026, 3, 6)); },
                           QDialog::Rejected);
    w.dxBarButton11->trigger();
    EXPECT_EQ(Stored().DayItems[5].ReportRemindItems.size(), 1);
    Answer<TFormRemDelete>([](TFormRemDelete &f) { f.cxCheckBox2->setChecked(true); });
    w.dxBarButton11->trigger();
    EXPECT_TRUE(Stored().DayItems[5].ReportRemindItems.isEmpty());
    EXPECT_TRUE(StoredEvents().isEmpty());
    EXPECT_TRUE(runner.Messages.isEmpty());
    EXPECT_FALSE(w.dxBarButton11->isEnabled());
}

TEST_F(CalendarTab, AddEditDeleteForMarkedDays)
{
    Create();
    for (int d : {2, 4, 6})
        Days_()->SetValue(d, kDayMark, true);
    FocusDay(4);
    // The "@" box follows the focused day's mark; the date item is disabled then.
    Answer<TFormRemind>([](TFormRemind &f) {
        EXPECT_TRUE(f.cxCheckBox1->isChecked());
        EXPECT_FALSE(f.cxDateEdit1->isEnabled());
        f.cxComboBox1->setEditText(QStringLiteral(u"Свет"));
        f.cxCheckBox2->setChecked(true);
    });
    w.dxBarButton3->trigger();
    TSproutholdProject p = Stored();
    for (int d : {2, 4, 6})
        ASSERT_EQ(p.DayItems[d].ReportRemindItems.size(), 1) << d;
    EXPECT_TRUE(p.DayItems[3].ReportRemindItems.isEmpty());
    EXPECT_EQ(StoredEvents().size(), 3);

    // Day 2 gets a second reminder of its own; editing position 1 on the marked days skips days without one.
    FocusDay(2);
    Days_()->SetValue(2, kDayMark, false);
    AddRemind(QStringLiteral(u"Второе"), 1, false);
    Days_()->SetValue(2, kDayMark, true);
    w.cxGridReminds->FocusRecord(Reminds(), 1);
    Answer<TFormRemind>([](TFormRemind &f) {
        EXPECT_EQ(f.cxComboBox1->currentText(), QStringLiteral(u"Второе"));
        f.cxCheckBox1->setChecked(true);
        f.cxComboBox1->setEditText(QStringLiteral(u"Изменено"));
    });
    w.dxBarButton10->trigger();
    p = Stored();
    ASSERT_EQ(p.DayItems[2].ReportRemindItems.size(), 2);
    EXPECT_EQ(p.DayItems[2].ReportRemindItems[1].Text, QStringLiteral(u"Изменено"));
    EXPECT_EQ(p.DayItems[4].ReportRemindItems.size(), 1);
    EXPECT_EQ(p.DayItems[4].ReportRemindItems[0].Text, QStringLiteral(u"Свет"));

    // Deleting position 0 from the marked days with the calendar removes the reminders and their events.
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemDelete>([](TFormRemDelete &f) {
        f.cxCheckBox1->setChecked(true);
        EXPECT_FALSE(f.cxDateEdit1->isEnabled());
        f.cxCheckBox2->setChecked(true);
    });
    w.dxBarButton11->trigger();
    p = Stored();
    EXPECT_EQ(p.DayItems[2].ReportRemindItems.size(), 1);
    EXPECT_TRUE(p.DayItems[4].ReportRemindItems.isEmpty());
    EXPECT_TRUE(p.DayItems[6].ReportRemindItems.isEmpty());
    EXPECT_TRUE(StoredEvents().isEmpty());
}

// The edit dialog's date may be moved to another day; a day without a reminder at the focused position
// cannot take the edit, and the user is told so instead of the edit vanishing.
TEST_F(CalendarTab, AnEditMovedToADayWithoutThatReminderIsReported)
{
    Create();
    FocusDay(2);
    AddRemind(QStringLiteral(u"Первое"), 1, false);
    AddRemind(QStringLiteral(u"Второе"), 2, false);
    FocusDay(4);
    AddRemind(QStringLiteral(u"Одно"), 3, false);
    FocusDay(2);
    w.cxGridReminds->FocusRecord(Reminds(), 1);
    const TSproutholdProject before = Stored();
    ASSERT_TRUE(runner.Messages.isEmpty());
    Answer<TFormRemind>([](TFormRemind &f) {
        EXPECT_EQ(f.cxComboBox1->currentText(), QStringLiteral(u"Второе"));
        f.cxCheckBox1->setChecked(false);
        f.cxComboBox1->setEditText(QStringLiteral(u"Изменено"));
        f.cxDateEdit1->setDate(QDate(2026, 3, 5));
    });
    w.dxBarButton10->trigger();
    EXPECT_EQ(Stored().DayItems, before.DayItems);
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_TRUE(runner.Messages[0].Text.contains(DateToStr(Days(QDate(2026, 3, 5))))) << runner.Messages[0].Text.toStdString();
    EXPECT_TRUE(w.BusyText().isEmpty());

    // A day that has a reminder at that position takes the edit, and nothing is reported.
    FocusDay(2);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemind>([](TFormRemind &f) {
        f.cxComboBox1->setEditText(QStringLiteral(u"Изменено"));
        f.cxDateEdit1->setDate(QDate(2026, 3, 3));
    });
    w.dxBarButton10->trigger();
    EXPECT_EQ(Stored().DayItems[2].ReportRemindItems[0].Text, QStringLiteral(u"Изменено"));
    EXPECT_EQ(runner.Messages.size(), 1);
}

// The "@" boxes of the reminder dialogs keep their last state; when no @-marked day has a reminder at the
// focused position, the edit or deletion goes nowhere and the user is told so.
TEST_F(CalendarTab, MarkedDaysWithoutThatReminderAreReported)
{
    Create();
    FocusDay(2);
    AddRemind(QStringLiteral(u"Первое"), 1, false);
    Days_()->SetValue(4, kDayMark, true); // a marked day without reminders
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    const TSproutholdProject before = Stored();
    ASSERT_TRUE(runner.Messages.isEmpty());
    Answer<TFormRemind>([](TFormRemind &f) {
        f.cxCheckBox1->setChecked(true);
        f.cxComboBox1->setEditText(QStringLiteral(u"Изменено"));
    });
    w.dxBarButton10->trigger();
    EXPECT_EQ(Stored().DayItems, before.DayItems);
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Text,
              QStringLiteral(u"Напоминание не изменено: ни у одного дня, отмеченного @, нет напоминания №\u00A01."));
    EXPECT_TRUE(w.BusyText().isEmpty());

    Answer<TFormRemDelete>([](TFormRemDelete &f) { f.cxCheckBox1->setChecked(true); });
    w.dxBarButton11->trigger();
    EXPECT_EQ(Stored().DayItems, before.DayItems);
    ASSERT_EQ(runner.Messages.size(), 2);
    EXPECT_EQ(runner.Messages[1].Text,
              QStringLiteral(u"Напоминание не удалено: ни у одного дня, отмеченного @, нет напоминания №\u00A01."));

    // A marked day with that reminder takes the deletion, and nothing is reported.
    Days_()->SetValue(2, kDayMark, true);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemDelete>([](TFormRemDelete &f) { f.cxCheckBox1->setChecked(true); });
    w.dxBarButton11->trigger();
    EXPECT_TRUE(Stored().DayItems[2].ReportRemindItems.isEmpty());
    EXPECT_EQ(runner.Messages.size(), 2);
}

// The date navigator from the project window's smallest size (its share of the main window's 1060 x 481) to
// a large one: it shows whole months only, the chosen day among them, and a click on a shown day chooses it.
TEST_F(CalendarTab, TheDateNavigatorShowsWholeMonthsFromTheSmallestSizeUp)
{
    Create();
    auto *pages = w.findChild<QTabWidget *>(QStringLiteral("cxPageControl1"));
    auto *calendar = w.findChild<QWidget *>(QStringLiteral("cxTabSheet3"));
    ASSERT_TRUE(pages && calendar);
    w.show();
    pages->setCurrentWidget(calendar);
    TDateNavigator *navigator = w.cxDateNavigator1;
    for (const QSize size : {QSize(1060, 420), QSize(1600, 940)}) {
        w.resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(std::to_string(w.width()) + "x" + std::to_string(w.height()));
        const QDate first = navigator->FirstMonth();
        int whole = 0;
        for (int m = 0; m < navigator->RowCount(); ++m) {
            const QDate month = first.addMonths(m);
            const QRect last = navigator->DayRect(QDate(month.year(), month.month(), month.daysInMonth()));
            if (last.isEmpty())
                continue;
            EXPECT_TRUE(navigator->rect().contains(last)) << month.toString("MM.yyyy").toStdString();
            ++whole;
        }
        EXPECT_GE(whole, 1);
        if (size.height() >= 900) {
            EXPECT_EQ(whole, 2);
        }
        // The last day shown is chosen with a click and stays in sight.
        const QDate month = first.addMonths(whole - 1);
        const QDate day(month.year(), month.month(), month.daysInMonth());
        QTest::mouseClick(navigator, Qt::LeftButton, Qt::NoModifier, navigator->DayRect(day).center());
        EXPECT_EQ(w.cxScheduler1->SelStart(), Days(day));
        EXPECT_TRUE(navigator->rect().contains(navigator->DayRect(day)));
    }
    // Made smaller again, the navigator brings the chosen day's month into sight.
    w.resize(1060, 420);
    QApplication::processEvents();
    const QDate chosen = daycount::ToDate(w.cxScheduler1->SelStart());
    const QRect r = navigator->DayRect(chosen);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(navigator->rect().contains(r));
}

// A reminder's event moved to another day in the calendar stays the reminder's: an edit with the calendar box
// changes it and a deletion with the box removes it (they looked for it on the reminder's day only, so the edit
// left it as it was and cut the link, and the deletion left it in the calendar).
TEST_F(CalendarTab, AReminderKeepsItsEventMovedInTheCalendar)
{
    Create();
    FocusDay(5);
    AddRemind(QStringLiteral(u"Подкормка"), 5, true);
    ASSERT_EQ(StoredEvents().size(), 1);
    // The grower moves the event three days on with the calendar's own editor.
    runner.DialogHandlers.push_back([](QDialog &d) {
        auto &editor = dynamic_cast<TSchedulerEventDialog &>(d);
        editor.StartEdit()->setDate(QDate(2026, 3, 9));
        editor.FinishEdit()->setDate(QDate(2026, 3, 9));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(TSchedulerEventDialog::EditStoredEvent(&w, *w.cxSchedulerStorage1, StoredEvents()[0].ID));
    ASSERT_TRUE(w.MioVerdello->SaveSchedulerStorage().IsDone());
    ASSERT_EQ(Days(QDate(2026, 3, 9)), StoredEvents()[0].Start);

    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemind>([](TFormRemind &f) {
        f.cxComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(f.cxComboBox1->lineEdit(), QStringLiteral("Poliv"));
        Tick(f.cxCheckBox2);
    });
    w.dxBarButton10->trigger();
    QList<TSchedulerEvent> events = StoredEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].Caption, QStringLiteral("Poliv"));
    EXPECT_EQ(events[0].Start, Days(QDate(2026, 3, 9)));
    EXPECT_EQ(events[0].Uid, Stored().DayItems[5].ReportRemindItems[0].UID);

    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemDelete>([](TFormRemDelete &f) { Tick(f.cxCheckBox2); });
    w.dxBarButton11->trigger();
    EXPECT_TRUE(Stored().DayItems[5].ReportRemindItems.isEmpty());
    EXPECT_TRUE(StoredEvents().isEmpty());
}

// The copies of a reminder on several days share one identity: while a copy is left, an event on another
// day may be that copy's, and deleting a copy whose own event was moved leaves the other copies' events.
TEST_F(CalendarTab, ACopyOfAMarkedDaysReminderNeverTakesAnotherCopysEvent)
{
    Create();
    for (int d : {2, 4})
        Days_()->SetValue(d, kDayMark, true);
    FocusDay(2);
    AddRemind(QStringLiteral(u"Свет"), 3, true);
    ASSERT_EQ(StoredEvents().size(), 2);
    // The copy of day 2 loses its event in the calendar; deleting that copy leaves day 4's event alone.
    ASSERT_TRUE(w.cxSchedulerStorage1->DeleteEvent(StoredEvents()[0].ID));
    ASSERT_TRUE(w.MioVerdello->SaveSchedulerStorage().IsDone());
    Days_()->SetValue(4, kDayMark, false);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemDelete>([](TFormRemDelete &f) {
        f.cxCheckBox1->setChecked(false);
        f.cxCheckBox2->setChecked(true);
    });
    w.dxBarButton11->trigger();
    EXPECT_TRUE(Stored().DayItems[2].ReportRemindItems.isEmpty());
    const QList<TSchedulerEvent> events = StoredEvents();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].Start, Days(QDate(2026, 3, 5)));
}

// The "@" box of the edit and delete dialogs follows the focused day's mark, as in the add dialog: left ticked
// from an earlier showing, it sent an edit or a deletion made on an unmarked day to the marked days instead
// (their reminder at that place was changed or deleted, the one chosen stayed as it was).
TEST_F(CalendarTab, EditAndDeleteGoToTheChosenReminderWhateverTheLastShowingsAtBox)
{
    Create();
    for (int d : {2, 4})
        Days_()->SetValue(d, kDayMark, true);
    FocusDay(2);
    AddRemind(QStringLiteral(u"Свет"), 1, false);
    AddRemind(QStringLiteral(u"Тень"), 2, false);
    FocusDay(6);
    AddRemind(QStringLiteral(u"Полив"), 3, false);
    FocusDay(7);
    AddRemind(QStringLiteral(u"Подкормка"), 4, false);
    // The grower deletes the first reminder from the marked days, the box ticked.
    FocusDay(2);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemDelete>([](TFormRemDelete &f) { Tick(f.cxCheckBox1); });
    w.dxBarButton11->trigger();
    ASSERT_EQ(Stored().DayItems[4].ReportRemindItems.size(), 1);
    // An edit on day 2 (marked) for the marked days; then the unmarked days' reminders are edited and deleted.
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemind>([](TFormRemind &f) {
        Tick(f.cxCheckBox1);
        QTest::keyClicks(f.cxComboBox1->lineEdit(), QStringLiteral("!"));
    });
    w.dxBarButton10->trigger();
    ASSERT_EQ(Stored().DayItems[4].ReportRemindItems[0].Text, QStringLiteral(u"Тень!"));

    FocusDay(6);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemind>([](TFormRemind &f) {
        EXPECT_FALSE(f.cxCheckBox1->isChecked());
        EXPECT_TRUE(f.cxDateEdit1->isEnabled());
        QTest::keyClicks(f.cxComboBox1->lineEdit(), QStringLiteral(" 1l"));
        QTest::keyClick(f.cxComboBox1->lineEdit(), Qt::Key_Return);
    });
    w.dxBarButton10->trigger();
    FocusDay(7);
    w.cxGridReminds->FocusRecord(Reminds(), 0);
    Answer<TFormRemDelete>([](TFormRemDelete &f) { EXPECT_FALSE(f.cxCheckBox1->isChecked()); });
    w.dxBarButton11->trigger();

    const TSproutholdProject p = Stored();
    ASSERT_EQ(p.DayItems[6].ReportRemindItems.size(), 1);
    EXPECT_EQ(p.DayItems[6].ReportRemindItems[0].Text, QStringLiteral(u"Полив 1l"));
    EXPECT_TRUE(p.DayItems[7].ReportRemindItems.isEmpty());
    for (int d : {2, 4}) {
        ASSERT_EQ(p.DayItems[d].ReportRemindItems.size(), 1) << d;
        EXPECT_EQ(p.DayItems[d].ReportRemindItems[0].Text, QStringLiteral(u"Тень!")) << d;
    }
}

TEST_F(CalendarTab, TheReminderJustAddedIsTheCurrentRow)
{
    Create();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto click = [](QAction *command) {
        QToolButton *button = nullptr;
        for (QObject *o : command->associatedObjects())
            if (auto *b = qobject_cast<QToolButton *>(o); b && b->isVisible())
                button = b;
        ASSERT_NE(button, nullptr) << command->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const auto typed = [this](const QString &text, bool marked) {
        Answer<TFormRemind>([=](TFormRemind &f) {
            f.cxComboBox1->lineEdit()->setFocus();
            sprouttest::TypeText(f.cxComboBox1->lineEdit(), text);
            EXPECT_EQ(f.cxCheckBox1->isChecked(), marked);
        });
    };
    // One date, on an empty day and on a day with a reminder already; then for the marked days, the focused
    // one among them.
    struct Case { int Day; bool Marked; int Row; };
    for (const Case &c : {Case{3, false, 0}, Case{3, false, 1}, Case{6, true, 0}}) {
        if (c.Marked)
            for (int d : {2, 6})
                Days_()->SetValue(d, kDayMark, true);
        FocusDay(c.Day);
        const QString text = QStringLiteral(u"Полив %1").arg(c.Row);
        typed(text, c.Marked);
        click(w.dxBarButton3);
        ASSERT_EQ(Reminds()->RecordCount(), c.Row + 1);
        EXPECT_EQ(Reminds()->FocusedRecordIndex(), c.Row) << c.Day;
        EXPECT_TRUE(w.dxBarButton10->isEnabled()) << c.Day;
        EXPECT_TRUE(w.dxBarButton11->isEnabled()) << c.Day;
        // "Редактировать" goes at once to the reminder just added.
        Answer<TFormRemind>([&](TFormRemind &f) { EXPECT_EQ(f.cxComboBox1->currentText(), text); }, QDialog::Rejected);
        click(w.dxBarButton10);
    }
    EXPECT_EQ(runner.DialogsShown.size(), 6);
    EXPECT_TRUE(runner.Messages.isEmpty());
}
