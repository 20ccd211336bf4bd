/*
 * Tests the engine's reminders in the daily journal and the calendar events linked to them.
 * Reminders are added, edited and deleted either for one date or for every marked day, then the
 * tests check journal memory, the day grid's count column, the reminder grid, the scheduler
 * storage and journal.dat and calendar.dat. The reminder grid's focused row gives the position an
 * edit or delete acts on, so tests call ShowRemindsOf and FocusRemind first. When the final bool
 * argument, the calendar option, is set, the engine adds, changes or removes all-day events found
 * by the reminder's UID. Other tests cover saving, reopening, foreign calendar files, failed
 * writes and the engine's record of unsaved files.
 */
#include "EngineCalChartsSupport.h"
#include "EngineResultMessage.h"

#include "platform/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace sprout::calcharts {
namespace {

// The label colour every reminder event is expected to carry, compared as a plain number.
constexpr quint32 kGreen = 13369054;

class EngineReminders : public ::testing::Test
{
protected:
    // Each test starts from a freshly created project and window models.
    void SetUp() override { CreateProject(engine, models); }

    // A day index is both the position in the first project's DayItems and the row in the day
    // grid.
    const TReportRemindItems &Reminds(int day) const { return engine.prjMemory->ilVerdello[0].DayItems[day].ReportRemindItems; }
    // The date is a number. Tests add fractions to it, and reminder events are expected to drop
    // them.
    double DateOf(int day) const { return engine.prjMemory->ilVerdello[0].DayItems[day].ReportDate; }
    // A QVariant because the count cell may hold the number 1, the text "1" or an empty text, and
    // the tests tell these apart.
    QVariant Count(int day) const { return models.Timetable->DataController()->Value(day, kDayReminds); }
    TGridDataController *RemindGrid() const { return models.Reminds->DataController(); }
    QList<TSchedulerEvent> Events() const { return models.Storage.Events(); }
    QString Calendar() const { return engine.ProjectPath + QStringLiteral("/calendar.dat"); }
    QString Journal() const { return engine.ProjectPath + QStringLiteral("/journal.dat"); }
    void FocusDay(int day) { models.Timetable->DataController()->SetFocusedRecordIndex(day); }
    void FocusRemind(int row) { RemindGrid()->SetFocusedRecordIndex(row); }
    // As the journal tab does when a day gets the focus.
    void ShowRemindsOf(int day)
    {
        FocusDay(day);
        RemindGrid()->DeleteAllRecords();
        for (qsizetype i = 0; i < Reminds(day).size(); ++i) {
            const int r = RemindGrid()->AppendRecord();
            RemindGrid()->SetValue(r, kRemindNumber, r + 1);
            RemindGrid()->SetValue(r, kRemindImage, Reminds(day)[i].ImgageIndex);
            RemindGrid()->SetValue(r, kRemindText, Reminds(day)[i].Text);
        }
    }
    // Formats each grid row as number:image:text so a whole grid can be compared in one
    // expression.
    std::vector<QString> GridTexts() const
    {
        std::vector<QString> texts;
        for (int r = 0; r < RemindGrid()->RecordCount(); ++r)
            texts.push_back(QString::number(RemindGrid()->Value(r, kRemindNumber).toInt()) + QLatin1Char(':')
                            + RemindGrid()->Value(r, kRemindImage).toString() + QLatin1Char(':') + RemindGrid()->Value(r, kRemindText).toString());
        return texts;
    }
    // Every reminder event must be all-day, carry the green label, have an empty message, carry
    // the reminder's icon and UID, and have no recurrence.
    void ExpectReminderEvent(const TSchedulerEvent &e, double start, double finish, const QString &text, int icon,
                             const QString &uid) const
    {
        EXPECT_EQ(e.Start, start);
        EXPECT_EQ(e.Finish, finish);
        EXPECT_TRUE(e.AllDayEvent);
        EXPECT_EQ(e.LabelColor, kGreen);
        EXPECT_EQ(e.Caption, text);
        EXPECT_EQ(e.Message, QString());
        EXPECT_EQ(e.IconIndex, std::optional<qint32>(icon));
        EXPECT_EQ(e.Uid, std::optional<QString>(uid));
        EXPECT_FALSE(e.Recurrence.has_value());
    }

    TSproutholdEngine engine;
    TWindowModels models;
};

TEST_F(EngineReminders, NewRemindForOneDate)
{
    ShowRemindsOf(1);
    // The calendar file is removed so the test can show that NewRemind writes it again.
    QFile::remove(Calendar());

    ASSERT_TRUE(engine.NewRemind(DateOf(1) + 0.75, QStringLiteral(u"Полив"), 7, true));
    ASSERT_EQ(Reminds(1).size(), 1);
    EXPECT_EQ(Reminds(1)[0].Text, QStringLiteral(u"Полив"));
    EXPECT_EQ(Reminds(1)[0].ImgageIndex, 7);
    // The new UID is expected in braced form.
    EXPECT_TRUE(Reminds(1)[0].UID.startsWith(QLatin1Char('{')));
    EXPECT_EQ(Count(1), QVariant(1));
    EXPECT_EQ(GridTexts(), std::vector<QString>{QStringLiteral(u"1:7:Полив")});
    ASSERT_EQ(Events().size(), 1);
    // A one-date event starts and ends at the day's midnight.
    ExpectReminderEvent(Events()[0], DateOf(1), DateOf(1), QStringLiteral(u"Полив"), 7, Reminds(1)[0].UID);
    EXPECT_TRUE(QFileInfo::exists(Calendar()));

    // Another day: its count changes, the grid of the focused day does not; no calendar option, no event,
    // yet the calendar is written all the same.
    QFile::remove(Calendar());
    // Without the calendar option no event is added, yet the calendar file is written.
    ASSERT_TRUE(engine.NewRemind(DateOf(3), QStringLiteral("b"), 2, false));
    EXPECT_EQ(Count(3), QVariant(1));
    EXPECT_EQ(GridTexts(), std::vector<QString>{QStringLiteral(u"1:7:Полив")});
    EXPECT_EQ(Events().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(Calendar()));

    // The journal on disk has both reminders.
    TSproutholdJournalMemory onDisk;
    ASSERT_TRUE(onDisk.LoadFromFile(Journal()));
    // The journal reloaded from disk must equal the whole journal in memory.
    EXPECT_EQ(onDisk.ilVerdello, engine.prjMemory->ilVerdello);
}

TEST_F(EngineReminders, NewRemindForMarkedDays)
{
    ShowRemindsOf(2);
    models.Mark({1, 2, 4});
    // Without a date the reminder goes to every marked day, all of them sharing one UID.
    ASSERT_TRUE(engine.NewRemind(QStringLiteral("x"), 3, true));
    const QString uid = Reminds(1)[0].UID;
    for (int d : {1, 2, 4}) {
        ASSERT_EQ(Reminds(d).size(), 1) << d;
        EXPECT_EQ(Reminds(d)[0].UID, uid) << d;
        EXPECT_EQ(Count(d), QVariant(1)) << d;
    }
    for (int d : {0, 3, 5})
        EXPECT_TRUE(Reminds(d).isEmpty()) << d;
    ASSERT_EQ(Events().size(), 3);
    for (int i = 0; i < 3; ++i)
        ExpectReminderEvent(Events()[i], DateOf(std::array{1, 2, 4}[i]), DateOf(std::array{1, 2, 4}[i]) + 1,
                            QStringLiteral("x"), 3, uid);
    // The focused day 2 is marked, so its grid is refilled with the new reminder.
    EXPECT_EQ(GridTexts(), std::vector<QString>{QStringLiteral("1:3:x")});

    // Focused day not marked: the grid stays.
    ShowRemindsOf(0);
    ASSERT_TRUE(engine.NewRemind(QStringLiteral("y"), 1, false));
    EXPECT_TRUE(GridTexts().empty());
    EXPECT_EQ(Events().size(), 3);
    EXPECT_EQ(Reminds(4).size(), 2);
    // Each NewRemind call makes its own UID, even on a day that already has a reminder.
    EXPECT_NE(Reminds(4)[1].UID, uid);
}

TEST_F(EngineReminders, NoMarkedDayStillWritesBothFiles)
{
    QFile::remove(Calendar());
    QFile::remove(Journal());
    // Fresh fixture, so no day is marked: nothing is added, but both files are still written.
    ASSERT_TRUE(engine.NewRemind(QStringLiteral("x"), 3, true));
    EXPECT_TRUE(QFileInfo::exists(Calendar()));
    EXPECT_TRUE(QFileInfo::exists(Journal()));
    EXPECT_EQ(Events().size(), 0);
    for (int d = 0; d < 6; ++d)
        EXPECT_TRUE(Reminds(d).isEmpty());
}

TEST_F(EngineReminders, EditForOneDateMovesTheEventOnlyWithTheCalendarOption)
{
    models.Mark({1, 2, 3});
    ASSERT_TRUE(engine.NewRemind(QStringLiteral("a"), 3, true));
    const QString first = Reminds(2)[0].UID;
    // The user wrote a message into the day-2 event in the calendar.
    TSchedulerEvent withMessage = Events()[1];
    withMessage.Message = QStringLiteral("note");
    ASSERT_TRUE(models.Storage.PostEvent(withMessage));

    ShowRemindsOf(2);
    FocusRemind(0);
    // Without the option the reminder keeps its UID (so its event stays linked) and the event stays.
    ASSERT_TRUE(engine.EditRemind(DateOf(2), QStringLiteral("b"), 5, false));
    EXPECT_EQ(Reminds(2)[0].Text, QStringLiteral("b"));
    EXPECT_EQ(Reminds(2)[0].UID, first);
    EXPECT_EQ(Events()[1].Caption, QStringLiteral("a"));
    EXPECT_EQ(GridTexts(), std::vector<QString>{QStringLiteral("1:5:b")});
    EXPECT_EQ(Count(2), QVariant(1));

    // With it, the day-2 event (not the day-1 event that ends where day 2 starts) gets the new texts and
    // the new UID, and keeps its dates.
    ASSERT_TRUE(engine.EditRemind(DateOf(2), QStringLiteral("c"), 9, true));
    const QString renewed = Reminds(2)[0].UID;
    EXPECT_NE(renewed, first);
    // Changing the event through the engine clears the message the user wrote.
    ExpectReminderEvent(Events()[1], DateOf(2), DateOf(3), QStringLiteral("c"), 9, renewed);
    ExpectReminderEvent(Events()[0], DateOf(1), DateOf(2), QStringLiteral("a"), 3, first);
    ExpectReminderEvent(Events()[2], DateOf(3), DateOf(4), QStringLiteral("a"), 3, first);
    // Only the edited day gets the new UID. The day-1 and day-3 reminders keep the old one, and so
    // do their events.
    EXPECT_EQ(Reminds(1)[0].UID, first);
}

TEST_F(EngineReminders, EditForMarkedDaysSkipsDaysWithoutThatReminder)
{
    models.Mark({1, 3});
    ASSERT_TRUE(engine.NewRemind(QStringLiteral("a"), 3, true));
    ASSERT_TRUE(engine.NewRemind(DateOf(1), QStringLiteral("second"), 4, true));
    // Day 1 has two reminders and day 3 has one, so position 1 exists only on day 1.
    models.Mark({1, 3, 5}); // day 5 has no reminder at all, day 3 none at position 1
    ShowRemindsOf(1);
    FocusRemind(1);

    ASSERT_TRUE(engine.EditRemind(QStringLiteral("b"), 6, true));
    EXPECT_EQ(Reminds(1)[1].Text, QStringLiteral("b"));
    EXPECT_EQ(Reminds(3)[0].Text, QStringLiteral("a"));
    EXPECT_TRUE(Reminds(5).isEmpty());
    // The grid shows the focused day 1, with the edited reminder in its second row.
    EXPECT_EQ(GridTexts(), (std::vector<QString>{QStringLiteral("1:3:a"), QStringLiteral("2:6:b")}));
    ASSERT_EQ(Events().size(), 3);
    // Events in posting order: day 1 "a", day 3 "a", day 1 "second" -> "b" with a whole-day one-date event.
    EXPECT_EQ(Events()[0].Caption, QStringLiteral("a"));
    EXPECT_EQ(Events()[1].Caption, QStringLiteral("a"));
    ExpectReminderEvent(Events()[2], DateOf(1), DateOf(1), QStringLiteral("b"), 6, Reminds(1)[1].UID);

    // Position 0 on every marked day, without the option: each keeps its own UID.
    FocusRemind(0);
    const QString uid1 = Reminds(1)[0].UID;
    // Both days hold the reminder made by the marked NewRemind, so one edit changes both while
    // they keep their shared UID.
    ASSERT_TRUE(engine.EditRemind(QStringLiteral("z"), 1, false));
    EXPECT_EQ(Reminds(1)[0].Text, QStringLiteral("z"));
    EXPECT_EQ(Reminds(3)[0].Text, QStringLiteral("z"));
    EXPECT_EQ(Reminds(1)[0].UID, uid1);
    EXPECT_EQ(Reminds(3)[0].UID, uid1);
    EXPECT_EQ(Events()[0].Caption, QStringLiteral("a"));
    EXPECT_EQ(GridTexts(), (std::vector<QString>{QStringLiteral("1:1:z"), QStringLiteral("2:6:b")}));

    // With the option the events follow, even after the edit without it.
    ASSERT_TRUE(engine.EditRemind(QStringLiteral("w"), 2, true));
    const QString renewed = Reminds(1)[0].UID;
    EXPECT_EQ(Reminds(3)[0].UID, renewed);
    ExpectReminderEvent(Events()[0], DateOf(1), DateOf(2), QStringLiteral("w"), 2, renewed);
    ExpectReminderEvent(Events()[1], DateOf(3), DateOf(4), QStringLiteral("w"), 2, renewed);
}

TEST_F(EngineReminders, DeleteForMarkedDays)
{
    models.Mark({1, 2});
    ASSERT_TRUE(engine.NewRemind(QStringLiteral("a"), 3, true));
    ASSERT_TRUE(engine.NewRemind(DateOf(1), QStringLiteral("b"), 4, false));
    ASSERT_TRUE(engine.NewRemind(DateOf(4), QStringLiteral("c"), 5, false));
    models.Mark({1, 2, 3});
    ShowRemindsOf(4); // the focused day is not marked; the grid is rebuilt from it all the same
    // The grid is emptied and one blank row is focused, so that position 0 is chosen by focus
    // alone, whatever the grid showed.
    RemindGrid()->DeleteAllRecords();
    FocusRemind(-1);
    models.Reminds->DataController()->AppendRecord();
    FocusRemind(0);

    // Position 0 is removed on days 1 and 2, together with its events. Day 3 has no reminder there
    // and is skipped.
    ASSERT_TRUE(engine.DeleteRemind(true));
    EXPECT_EQ(Reminds(1).size(), 1);
    EXPECT_EQ(Reminds(1)[0].Text, QStringLiteral("b"));
    EXPECT_TRUE(Reminds(2).isEmpty());
    EXPECT_EQ(Reminds(4).size(), 1);
    // After a delete the count is written as text, not as the number NewRemind stores.
    EXPECT_EQ(Count(1), QVariant(QStringLiteral("1")));
    EXPECT_EQ(Count(2), QVariant(QString())); // no reminder left: an empty cell, not 0
    EXPECT_EQ(Events().size(), 0);
    // The grid is rebuilt from the focused day 4, which keeps its own reminder.
    EXPECT_EQ(GridTexts(), std::vector<QString>{QStringLiteral("1:5:c")});
}

TEST_F(EngineReminders, DeleteForOneDate)
{
    ASSERT_TRUE(engine.NewRemind(DateOf(2), QStringLiteral("a"), 1, true));
    ASSERT_TRUE(engine.NewRemind(DateOf(2), QStringLiteral("b"), 2, true));
    ASSERT_TRUE(engine.NewRemind(DateOf(2), QStringLiteral("c"), 3, true));
    ShowRemindsOf(2);
    FocusRemind(1);
    const QString uidB = Reminds(2)[1].UID;

    // The reminder at focused position 1 is removed, and with the option its event is found by UID
    // and removed too.
    ASSERT_TRUE(engine.DeleteRemind(DateOf(2), true));
    ASSERT_EQ(Reminds(2).size(), 2);
    EXPECT_EQ(Count(2), QVariant(QStringLiteral("2")));
    // The remaining rows are renumbered from 1.
    EXPECT_EQ(GridTexts(), (std::vector<QString>{QStringLiteral("1:1:a"), QStringLiteral("2:3:c")}));
    ASSERT_EQ(Events().size(), 2);
    for (const TSchedulerEvent &e : Events())
        EXPECT_NE(e.Uid, std::optional<QString>(uidB));

    // Without the option the event stays.
    FocusRemind(0);
    ASSERT_TRUE(engine.DeleteRemind(DateOf(2), false));
    // Without the option the removed reminder's event stays in the calendar.
    EXPECT_EQ(Events().size(), 2);
    FocusRemind(0);
    ASSERT_TRUE(engine.DeleteRemind(DateOf(2), true));
    EXPECT_EQ(Count(2), QVariant(QString()));
    EXPECT_TRUE(GridTexts().empty());
    // One event is left: the one whose reminder was deleted without the option.
    EXPECT_EQ(Events().size(), 1);
}

TEST_F(EngineReminders, DatesOutsideTheJournalAndMissingPositionsDoNothing)
{
    ASSERT_TRUE(engine.NewRemind(DateOf(0), QStringLiteral("a"), 1, true));
    ShowRemindsOf(0);
    FocusRemind(0);
    const TSproutholdProjects journal = engine.prjMemory->ilVerdello;
    const QList<TSchedulerEvent> events = Events();
    QFile::remove(Calendar());
    QFile::remove(Journal());
    // The day after the journal's last day.
    const double outside = DateOf(5) + 1;

    EXPECT_TRUE(engine.NewRemind(outside, QStringLiteral("x"), 1, true).IsNothingToDo());
    EXPECT_TRUE(engine.EditRemind(outside, QStringLiteral("x"), 1, true).IsNothingToDo());
    EXPECT_TRUE(engine.DeleteRemind(outside, true).IsNothingToDo());
    // Day 3 has no reminder, so there is nothing at position 0.
    EXPECT_TRUE(engine.EditRemind(DateOf(3), QStringLiteral("x"), 1, true).IsNothingToDo()); // no reminder at position 0
    EXPECT_TRUE(engine.DeleteRemind(DateOf(3), true).IsNothingToDo());
    // With no focused reminder there is no position to edit or delete.
    FocusRemind(-1);
    EXPECT_TRUE(engine.EditRemind(DateOf(0), QStringLiteral("x"), 1, true).IsNothingToDo());
    EXPECT_TRUE(engine.DeleteRemind(DateOf(0), true).IsNothingToDo());

    EXPECT_EQ(engine.prjMemory->ilVerdello, journal);
    EXPECT_EQ(Events(), events);
    EXPECT_EQ(GridTexts(), std::vector<QString>{QStringLiteral("1:1:a")});
    // Calls that find nothing to do write no file, unlike the marked-day forms tested next.
    EXPECT_FALSE(QFileInfo::exists(Calendar()));
    EXPECT_FALSE(QFileInfo::exists(Journal()));
}

// The @-marked-days edit and delete change nothing when no marked day has a reminder at the focused position
// (or no day is marked): they answer nothing to do, so that the window can say the change went nowhere, and
// still write both files; a change of at least one day is done.
TEST_F(EngineReminders, MarkedDaysWithoutThatReminderAreNothingToDo)
{
    ASSERT_TRUE(engine.NewRemind(DateOf(2), QStringLiteral("a"), 1, true));
    ShowRemindsOf(2);
    FocusRemind(0);
    const TSproutholdProjects journal = engine.prjMemory->ilVerdello;
    const QList<TSchedulerEvent> events = Events();
    for (const bool marked : {false, true}) {
        // The first pass marks no day; the second marks days 1 and 3, which have no reminder at
        // position 0.
        SCOPED_TRACE(marked ? "days 1 and 3 marked" : "no day marked");
        if (marked)
            models.Mark({1, 3});
        QFile::remove(Calendar());
        QFile::remove(Journal());
        EXPECT_TRUE(engine.EditRemind(QStringLiteral("x"), 2, true).IsNothingToDo());
        EXPECT_TRUE(engine.DeleteRemind(true).IsNothingToDo());
        EXPECT_EQ(engine.prjMemory->ilVerdello, journal);
        EXPECT_EQ(Events(), events);
        EXPECT_TRUE(QFileInfo::exists(Calendar()));
        EXPECT_TRUE(QFileInfo::exists(Journal()));
    }
    ShowRemindsOf(2);
    FocusRemind(0);
    models.Mark({2});
    // Day 2 holds the focused reminder, so both calls are done. The delete then removes that
    // reminder.
    EXPECT_TRUE(engine.EditRemind(QStringLiteral("x"), 2, true).IsDone());
    EXPECT_TRUE(engine.DeleteRemind(true).IsDone());
    EXPECT_TRUE(Reminds(2).isEmpty());
}

TEST_F(EngineReminders, CalendarEventOperations)
{
    // The event keeps the given start and finish, is not all-day, and still gets a generated
    // braced UID.
    engine.SchedullerAddEvent(DateOf(1) + 0.25, DateOf(1) + 0.5, 0x123456, QStringLiteral("c"), QStringLiteral("m"), -1,
                              false);
    ASSERT_EQ(Events().size(), 1);
    const TSchedulerEvent own = Events()[0];
    EXPECT_FALSE(own.AllDayEvent);
    EXPECT_EQ(own.Start, DateOf(1) + 0.25);
    EXPECT_EQ(own.Finish, DateOf(1) + 0.5);
    EXPECT_EQ(own.LabelColor, 0x123456u);
    EXPECT_EQ(own.IconIndex, std::optional<qint32>(-1));
    ASSERT_TRUE(own.Uid.has_value());
    EXPECT_TRUE(own.Uid->startsWith(QLatin1Char('{')));

    // An event without a "uid" never matches, not even the empty text.
    TSchedulerEvent bare = models.Storage.CreateEvent();
    bare.Start = DateOf(1);
    bare.Finish = DateOf(2);
    ASSERT_TRUE(models.Storage.PostEvent(bare));
    // An empty old UID must not match the event that has no uid at all.
    engine.ChangeSchedulerEvent(DateOf(1), DateOf(1), kGreen, QStringLiteral("n"), QString(), 2, QString(),
                                QStringLiteral("u"));
    engine.DeleteSchedulerEvent(DateOf(1), QString());
    EXPECT_EQ(Events().size(), 2);
    EXPECT_EQ(Events()[1], bare);

    // A uid of another day is not found.
    engine.DeleteSchedulerEvent(DateOf(2), *own.Uid);
    EXPECT_EQ(Events().size(), 2);
    engine.ChangeSchedulerEvent(DateOf(1), DateOf(1), kGreen, QStringLiteral("n"), QString(), 2, *own.Uid,
                                QStringLiteral("u"));
    EXPECT_TRUE(Events()[0].AllDayEvent);
    // The change makes the event all-day but keeps its start and finish. The old UID selects it,
    // and the last argument becomes its new UID.
    EXPECT_EQ(Events()[0].Start, own.Start);
    EXPECT_EQ(Events()[0].Finish, own.Finish);
    EXPECT_EQ(Events()[0].Caption, QStringLiteral("n"));
    EXPECT_EQ(Events()[0].Message, QString());
    EXPECT_EQ(Events()[0].Uid, std::optional<QString>(QStringLiteral("u")));
    engine.DeleteSchedulerEvent(DateOf(1), QStringLiteral("u"));
    EXPECT_EQ(Events().size(), 1);
}

TEST_F(EngineReminders, CalendarComesBackThroughTheProjectFiles)
{
    models.Mark({0, 1});
    ASSERT_TRUE(engine.NewRemind(QStringLiteral(u"Подкормка"), 12, true));
    // The marked NewRemind posted events 0 and 1, so this event is at index 2 and the next at
    // index 3.
    TSchedulerEvent plain = models.Storage.CreateEvent(); // no picture, no uid: both fields null
    plain.Start = DateOf(3) + 0.3;
    plain.Finish = DateOf(3) + 0.4;
    plain.Caption = QStringLiteral("plain");
    plain.Message = QStringLiteral("line 1\nline 2");
    TSchedulerRecurrence weekly;
    weekly.Kind = TRecurrenceKind::Weekly;
    weekly.WeekDays = 0x15;
    weekly.Until = DateOf(5);
    plain.Recurrence = weekly;
    ASSERT_TRUE(models.Storage.PostEvent(plain));
    TSchedulerEvent emptyUid = models.Storage.CreateEvent();
    emptyUid.Start = DateOf(2);
    emptyUid.Finish = DateOf(2);
    emptyUid.Uid = QString();
    emptyUid.IconIndex = 0;
    ASSERT_TRUE(models.Storage.PostEvent(emptyUid));
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(engine.SaveSchedulerStorage(), error)) << error.toStdString();

    TSproutholdEngine reopened;
    TWindowModels window;
    window.Attach(reopened);
    reopened.ProjectFilePath = engine.ProjectFilePath;
    ASSERT_TRUE(reopened.LoadProject());
    // After the save and reopen the events must compare equal, and a missing uid must stay
    // distinct from an empty one.
    EXPECT_EQ(window.Storage.Events(), models.Storage.Events());
    ASSERT_EQ(window.Storage.EventCount(), 4);
    EXPECT_FALSE(window.Storage.Events()[2].IconIndex.has_value());
    EXPECT_FALSE(window.Storage.Events()[2].Uid.has_value());
    EXPECT_EQ(window.Storage.Events()[3].Uid, std::optional<QString>(QString()));

    // The reopened project goes on: a reminder deleted with its event reaches the file.
    window.FillDays(reopened);
    window.Mark({0, 1});
    window.Reminds->DataController()->AppendRecord();
    window.Reminds->DataController()->SetFocusedRecordIndex(0);
    // Position 0 on both marked days is deleted with its two events, leaving the two events posted
    // by hand.
    ASSERT_TRUE(reopened.DeleteRemind(true));
    TSchedulerStorage check;
    ASSERT_EQ(check.LoadFromFile(Calendar()), TSchedulerStorage::TLoadResult::Loaded);
    EXPECT_EQ(check.EventCount(), 2);
}

TEST_F(EngineReminders, AForeignCalendarIsSetAsideNotOverwritten)
{
    const QByteArray foreign("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    for (const QByteArray &bytes : {foreign, QByteArray()}) {
        SCOPED_TRACE(bytes.size());
        // A file in another format and an empty file are each tried in turn.
        ASSERT_TRUE(WriteFileAtomically(Calendar(), bytes));
        TSproutholdEngine reopened;
        TWindowModels window;
        window.Attach(reopened);
        reopened.ProjectFilePath = engine.ProjectFilePath;
        ASSERT_TRUE(reopened.LoadProject());
        EXPECT_EQ(window.Storage.EventCount(), 0);

        window.FillDays(reopened);
        ASSERT_TRUE(reopened.NewRemind(DateOf(0), QStringLiteral("a"), 1, true));
        // The first write after loading such a file moves the original bytes aside instead of
        // writing over them.
        const QString aside = window.Storage.SetAsidePath();
        ASSERT_FALSE(aside.isEmpty());
        QByteArray kept;
        ASSERT_TRUE(ReadWholeFile(aside, kept));
        EXPECT_EQ(kept, bytes);
        TSchedulerStorage check;
        ASSERT_EQ(check.LoadFromFile(Calendar()), TSchedulerStorage::TLoadResult::Loaded);
        EXPECT_EQ(check.EventCount(), 1);
        // Removing the set-aside file gives the next pass a clean start.
        QFile::remove(aside);
    }
}

// The change stays in memory, nothing is written (the folder is not made again), and the user is told.
TEST_F(EngineReminders, NothingIsWrittenWhenTheProjectFolderIsGoneAndTheUserIsTold)
{
    const QString folder = engine.ProjectPath;
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // Each of the three saves must fail with the message that the project folder is not found.
    for (const TEngineResult &saved : {engine.NewRemind(DateOf(0), QStringLiteral("a"), 1, true),
                                       engine.SaveSchedulerStorage(), engine.NewChart(QStringLiteral("c"), 1, 1)}) {
        EXPECT_TRUE(saved.IsFailed());
        EXPECT_TRUE(saved.Message().contains(QStringLiteral(u"Папка проекта не найдена"))) << saved.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The changes stay in memory even though nothing was written.
    EXPECT_EQ(engine.prjChartMemory->Charts.size(), 1);
    EXPECT_EQ(Reminds(0).size(), 1);
    EXPECT_EQ(Events().size(), 1);
}

TEST_F(EngineReminders, AFailedCalendarWriteIsReportedAndTheJournalKept)
{
    ASSERT_TRUE(QFile::remove(Calendar()));
    // A folder under the calendar's name makes the calendar write fail.
    ASSERT_TRUE(QDir().mkdir(Calendar())); // nothing can be written under this name
    QString error;
    EXPECT_FALSE(sprouttest::WithMessage(engine.NewRemind(DateOf(0), QStringLiteral("a"), 1, true), error));
    // The message says what was not saved, not only the file system's reason.
    EXPECT_TRUE(error.startsWith(QStringLiteral(u"Не удалось сохранить календарь проекта %1: ")
                                     .arg(QDir::toNativeSeparators(Calendar()))))
        << error.toStdString();
    EXPECT_EQ(Reminds(0).size(), 1);
    EXPECT_EQ(Events().size(), 1);
    TSproutholdJournalMemory onDisk;
    ASSERT_TRUE(onDisk.LoadFromFile(Journal()));
    // The journal is still written with the new reminder even though the calendar write failed.
    EXPECT_EQ(onDisk.ilVerdello[0].DayItems[0].ReportRemindItems.size(), 1);
}

TEST_F(EngineReminders, NewProjectWritesAnEmptyCalendar)
{
    TSchedulerStorage check;
    // A new project already has a calendar file that loads with no events.
    EXPECT_EQ(check.LoadFromFile(Calendar()), TSchedulerStorage::TLoadResult::Loaded);
    EXPECT_EQ(check.EventCount(), 0);
}

// Each store's file whose save failed is remembered with the reason until a save of that same file
// succeeds; another file's good save does not clear it, and SaveUnsavedChanges writes it again.
TEST_F(EngineReminders, AFailedSaveOfAnyStoreIsRememberedUntilThatFileIsWritten)
{
    using TSave = TEngineResult (TSproutholdEngine::*)();
    const struct
    {
        const char *File;
        TSave Save;
        TSave Other; // a save of another file, which must not clear the mark
    } cases[] = {
        {"journal.dat", &TSproutholdEngine::SaveJournal, &TSproutholdEngine::SaveSchedulerStorage},
        {"calendar.dat", &TSproutholdEngine::SaveSchedulerStorage, &TSproutholdEngine::SaveJournal},
        {"charts.dat", &TSproutholdEngine::SaveCharts, &TSproutholdEngine::SaveJournal},
        {"gallery.dat", &TSproutholdEngine::SaveGallery, &TSproutholdEngine::SaveJournal},
    };
    int changes = 0;
    // Counts calls of the callback, which fires only when the unsaved state changes.
    engine.UnsavedChangesChanged = [&changes] { ++changes; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        const QString path = engine.ProjectPath + QLatin1Char('/') + QString::fromLatin1(c.File);
        QFile::remove(path);
        // A folder under the file's name makes that store's save fail.
        ASSERT_TRUE(QDir().mkdir(path)); // nothing can be written under this name
        changes = 0;
        const TEngineResult failed = (engine.*c.Save)();
        ASSERT_TRUE(failed.IsFailed());
        // Each case starts with no unsaved changes, because the previous case ended with a good
        // save.
        EXPECT_TRUE(engine.HasUnsavedChanges());
        EXPECT_EQ(engine.UnsavedChangesReason(), failed.Message());
        // The callback fires once, when the state turns to unsaved.
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE((engine.*c.Other)().IsDone());
        EXPECT_TRUE(engine.HasUnsavedChanges());
        EXPECT_TRUE(engine.SaveUnsavedChanges().IsFailed()); // still blocked
        // A failed retry does not fire the callback again.
        EXPECT_EQ(changes, 1);

        ASSERT_TRUE(QDir(path).removeRecursively());
        EXPECT_TRUE(engine.SaveUnsavedChanges().IsDone());
        EXPECT_FALSE(engine.HasUnsavedChanges());
        EXPECT_TRUE(engine.UnsavedChangesReason().isEmpty());
        // The good save clears the mark and fires the callback a second time.
        EXPECT_EQ(changes, 2);
        EXPECT_TRUE(QFileInfo(path).isFile());
        // With nothing left unsaved, a further call has nothing to do.
        EXPECT_TRUE(engine.SaveUnsavedChanges().IsNothingToDo());
    }
}

} // namespace
} // namespace sprout::calcharts
