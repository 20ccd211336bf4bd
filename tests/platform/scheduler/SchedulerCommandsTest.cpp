/*
 * Runs the scheduler view against its own storage, with a scripted UI runner answering dialogs and
 * message boxes. Covers work days, event text with or without end times, the event context menu,
 * and event commands that report each change through EventsEdited and stay silent when refused.
 */
#include "platform/scheduler/SchedulerDialogs.h"
#include "platform/scheduler/SchedulerView.h"
#include "platform/seams/UiRunner.h"

#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

using namespace sprout;

namespace {

constexpr double kJune2 = 41792; // 2014-06-02, a Monday

// The storage holds one timed event; its ID, assigned once it is posted, is kept in id for later
// lookups.
struct Calendar
{
    Calendar()
    {
        // The view is given the storage's address; storage is declared before view, so it is
        // destroyed after it.
        view.SetStorage(&storage);
        TSchedulerEvent e;
        // Day fractions: 0.375 of a day is 9:00 and 0.5 is 12:00, which gives "09:00-12:00" in the
        // event text.
        e.Start = kJune2 + 0.375;
        e.Finish = kJune2 + 0.5;
        e.Caption = QStringLiteral("timed");
        storage.PostEvent(e);
        id = e.ID;
    }
    TSchedulerStorage storage;
    TSchedulerView view;
    qint64 id = 0;
    TScriptedUiRunner runner;
    // Declared after runner, so the scoped runner is built after it and released before it.
    TScopedUiRunner scoped{runner};
};

} // namespace

TEST(SchedulerViewOptions, WorkDaysAndEndTimes)
{
    Calendar c;
    // Monday to Friday at first.
    EXPECT_EQ(c.view.WorkDays(), 0x1F);
    // The sixth of the month is a work day, while the seventh and eighth are not.
    EXPECT_TRUE(c.view.IsWorkDay(QDate(2014, 6, 6)));
    EXPECT_FALSE(c.view.IsWorkDay(QDate(2014, 6, 7)));
    EXPECT_FALSE(c.view.IsWorkDay(QDate(2014, 6, 8)));
    // After this, each of seven consecutive dates counts as a work day.
    c.view.SetWorkDays(0x7F);
    for (int d = 2; d <= 8; ++d)
        EXPECT_TRUE(c.view.IsWorkDay(QDate(2014, 6, d))) << d;

    const TSchedulerEvent &e = *c.storage.FindEventByID(c.id);
    // End times are shown by default, and an all-day event shows its caption with no times at all.
    EXPECT_TRUE(c.view.ShowEndTimes());
    EXPECT_EQ(c.view.EventText(e), QStringLiteral("09:00-12:00 timed"));
    c.view.SetShowEndTimes(false);
    EXPECT_EQ(c.view.EventText(e), QStringLiteral("09:00 timed"));
    TSchedulerEvent allDay = e;
    allDay.AllDayEvent = true;
    EXPECT_EQ(c.view.EventText(allDay), QStringLiteral("timed"));
}

TEST(SchedulerEventCommands, TheMenuOffersOpenSeriesLabelAndDelete)
{
    Calendar c;
    std::unique_ptr<QMenu> menu(c.view.CreateEventMenu(c.id, nullptr));
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral(u"Открыть"), QStringLiteral(u"Изменить серию"),
                                  QStringLiteral(u"Метка"), QStringLiteral(u"Удалить")}));
    // Only a recurring event has a series to edit.
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("SchedulerEventEditSeries"))->isEnabled());
    // No event has ID 999, so the menu comes back with no actions.
    std::unique_ptr<QMenu> none(c.view.CreateEventMenu(999, nullptr));
    EXPECT_TRUE(none->actions().isEmpty());
}

TEST(SchedulerEventCommands, EachChangeIsReportedAndRefusalsAreNot)
{
    Calendar c;
    QSignalSpy edited(&c.view, &TSchedulerView::EventsEdited);

    // Setting a new label colour returns true and emits EventsEdited once.
    EXPECT_TRUE(c.view.ExecuteEventCommand(TSchedulerEventCommand::Label, c.id, 0x008080FF));
    EXPECT_EQ(c.storage.FindEventByID(c.id)->LabelColor, 0x008080FFu);
    EXPECT_EQ(edited.count(), 1);
    // The same label again changes nothing.
    EXPECT_FALSE(c.view.ExecuteEventCommand(TSchedulerEventCommand::Label, c.id, 0x008080FF));
    EXPECT_EQ(edited.count(), 1);

    // Open: cancelled, then confirmed with a new subject.
    c.runner.DialogHandlers.push_back([](QDialog &) { return int(QDialog::Rejected); });
    // The first handler rejects the dialog, so the command returns false and does not emit.
    EXPECT_FALSE(c.view.ExecuteEventCommand(TSchedulerEventCommand::Open, c.id));
    c.runner.DialogHandlers.push_back([](QDialog &d) {
        static_cast<TSchedulerEventDialog &>(d).CaptionEdit()->setText(QStringLiteral("renamed"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(c.view.ExecuteEventCommand(TSchedulerEventCommand::Open, c.id));
    EXPECT_EQ(c.storage.FindEventByID(c.id)->Caption, QStringLiteral("renamed"));
    EXPECT_EQ(edited.count(), 2);

    // Edit series: the recurrence editor confirmed makes it a daily pattern.
    c.runner.DialogHandlers.push_back([](QDialog &) { return int(QDialog::Accepted); });
    EXPECT_TRUE(c.view.ExecuteEventCommand(TSchedulerEventCommand::EditSeries, c.id));
    EXPECT_TRUE(c.storage.FindEventByID(c.id)->Recurrence.has_value());
    EXPECT_EQ(edited.count(), 3);

    // Delete asks; No keeps the event.
    c.runner.MessageAnswers = {mbNo, mbYes};
    // The answers are used in order: No keeps the event, Yes deletes it; each delete asks, so two
    // messages are recorded.
    EXPECT_FALSE(c.view.ExecuteEventCommand(TSchedulerEventCommand::Delete, c.id));
    EXPECT_EQ(c.storage.EventCount(), 1);
    EXPECT_TRUE(c.view.ExecuteEventCommand(TSchedulerEventCommand::Delete, c.id));
    EXPECT_EQ(c.storage.EventCount(), 0);
    EXPECT_EQ(edited.count(), 4);
    ASSERT_EQ(c.runner.Messages.size(), 2);
    EXPECT_EQ(c.runner.Messages[0].Caption, QStringLiteral(u"Подтверждение удаления"));
}
