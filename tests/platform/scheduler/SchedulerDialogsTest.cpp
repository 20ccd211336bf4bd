/*
 * Drives the scheduler's recurrence and event dialogs through their widget accessors and checks
 * what they read back as TSchedulerRecurrence and TSchedulerEvent. Tests that call the static
 * EditRecurrence and EditStoredEvent entry points install a TScriptedUiRunner through
 * TScopedUiRunner. Handlers queued in DialogHandlers are taken in the order pushed; each receives
 * the shown dialog, fills it in and returns a dialog result. The runner also records the class
 * names of shown dialogs and any warnings, which are compared with exact Russian texts. Day counts
 * are doubles: the whole part is the date and the fraction is the time of day, measured from
 * kJune3.
 */
#include "platform/scheduler/SchedulerDialogs.h"
#include "platform/os/RussianPlural.h"
#include "platform/base/DayCount.h"
#include "platform/seams/UiRunner.h"
#include "tests/engine/moon/MoonTestSupport.h"

#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include <functional>

using namespace sprout;

namespace {

constexpr double kJune3 = 41793; // 2014-06-03, a Tuesday

// Searches all descendants for the first push button whose text matches exactly and clicks it, so
// the dialog's own slots run as they would for a user; if no button matches, the test is marked
// failed but carries on.
void ClickButton(QDialog &dialog, const QString &text)
{
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (b->text() == text) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

} // namespace

TEST(RecurrenceDialog, ProposesFromTheStartAndRoundTripsPatterns)
{
    TRecurrenceDialog dialog;
    // With no pattern given, the dialog proposes one from the start it is passed, here noon on
    // Tuesday 3 June. The proposal repeats daily with no end: Count -1 and no Until. The weekly
    // and monthly controls are still preset from that date: Tuesday is box 1, with Monday at 0,
    // and the day number is 3.
    dialog.SetRecurrence(std::nullopt, kJune3 + 0.5);
    TSchedulerRecurrence proposed = dialog.Recurrence();
    EXPECT_EQ(proposed.Kind, TRecurrenceKind::Daily);
    EXPECT_EQ(proposed.Periodicity, 1);
    EXPECT_EQ(proposed.Count, -1);
    EXPECT_FALSE(proposed.Until.has_value());
    EXPECT_TRUE(dialog.WeekDayBox(1)->isChecked()); // Tuesday
    EXPECT_EQ(dialog.DayNumberEdit()->value(), 3);

    // The fields are, in order: kind, periodicity, weekday mask, day number, a fifth field, count
    // (-1 means none) and until. Together the cases cover every kind, limited by a count, by an
    // until date or by neither.
    const TSchedulerRecurrence patterns[] = {
        {TRecurrenceKind::Daily, 3, 0, 0, 0, 5, std::nullopt},
        {TRecurrenceKind::Weekly, 2, 0x41, 0, 0, -1, kJune3 + 60},
        {TRecurrenceKind::Monthly, 1, 0, 31, 0, -1, std::nullopt},
        {TRecurrenceKind::Yearly, 1, 0, 15, 3, 10, std::nullopt},
    };
    for (const TSchedulerRecurrence &r : patterns) {
        dialog.SetRecurrence(r, kJune3);
        EXPECT_EQ(dialog.Recurrence(), r) << int(r.Kind);
    }
}

// The count's word agrees with the number the user types: 1 повторение, 2-4 повторения, 5 and on повторений,
// 11-14 (and 111-114) повторений.
TEST(RecurrenceDialog, TheCountReadsInTheRussianFormOfItsNumber)
{
    TRecurrenceDialog dialog;
    // Range button 1 chooses the count limit, which enables the count box; button 2, used in later
    // tests, chooses an until date.
    dialog.RangeButtons()->button(1)->click(); // "Завершить после"
    QSpinBox *count = dialog.CountEdit();
    ASSERT_TRUE(count->isEnabled());
    // The count shows its word inside the spin box's own line edit, so typing there goes through
    // the spin box's parsing just as a user's keys would.
    QLineEdit *edit = count->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    const struct
    {
        const char *Typed;
        const char16_t *Shown;
    } cases[] = {
        {"1", u"1 повторение"},     {"2", u"2 повторения"},     {"4", u"4 повторения"},
        {"5", u"5 повторений"},     {"11", u"11 повторений"},   {"12", u"12 повторений"},
        {"14", u"14 повторений"},   {"21", u"21 повторение"},   {"22", u"22 повторения"},
        {"25", u"25 повторений"},   {"101", u"101 повторение"}, {"111", u"111 повторений"},
        {"113", u"113 повторений"}, {"1004", u"1004 повторения"},
    };
    for (const auto &c : cases) {
        count->setFocus();
        // Selecting all first makes the typed digits replace the previous case's text instead of
        // being appended to it.
        count->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(count->value(), QString::fromLatin1(c.Typed).toInt()) << c.Typed;
        // The form depends on the last two digits: 21 and 101 take the singular form, 111 and 113
        // the many form, and 1004 the few form.
        EXPECT_EQ(edit->text(), QString::fromUtf16(c.Shown)) << c.Typed;
    }
    // Values the box never shows are checked directly: zero takes the many form, and -3 is treated
    // like 3.
    EXPECT_EQ(RussianPlural(0, "one", "few", "many"), "many");
    EXPECT_EQ(RussianPlural(-3, "one", "few", "many"), "few");
}

TEST(RecurrenceDialog, EditRecurrenceMakesRemovesOrLeavesThePattern)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    TSchedulerEvent event;
    event.Start = kJune3;
    event.Finish = kJune3 + 1;

    runner.DialogHandlers.push_back([](QDialog &d) {
        auto &dialog = static_cast<TRecurrenceDialog &>(d);
        // The kind buttons' ids are the TRecurrenceKind values, so casting the kind gives the id
        // to click.
        dialog.KindButtons()->button(int(TRecurrenceKind::Weekly))->click();
        dialog.WeekDayBox(1)->setChecked(false);
        dialog.WeekDayBox(0)->setChecked(true);
        dialog.WeekDayBox(2)->setChecked(true);
        dialog.RangeButtons()->button(1)->click();
        dialog.CountEdit()->setValue(4);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(TRecurrenceDialog::EditRecurrence(nullptr, event));
    ASSERT_TRUE(event.Recurrence.has_value());
    // Monday (box 0) and Wednesday (box 2) give the mask 0x01 | 0x04 = 0x05. Periodicity stays at
    // the proposed 1, and Until stays unset because the count range was chosen.
    EXPECT_EQ(*event.Recurrence, (TSchedulerRecurrence{TRecurrenceKind::Weekly, 1, 0x05, 0, 0, 4, std::nullopt}));
    EXPECT_EQ(runner.DialogsShown, QStringList({"TRecurrenceDialog"}));

    // Cancelled, or confirmed without a change: nothing changes.
    runner.DialogHandlers.push_back([](QDialog &) { return int(QDialog::Rejected); });
    // Both of the next two calls return false: one is rejected, and the other is accepted with
    // nothing changed. EditRecurrence reports true only when the event's pattern actually changes.
    runner.DialogHandlers.push_back([](QDialog &) { return int(QDialog::Accepted); });
    const auto before = event.Recurrence;
    EXPECT_FALSE(TRecurrenceDialog::EditRecurrence(nullptr, event));
    EXPECT_FALSE(TRecurrenceDialog::EditRecurrence(nullptr, event));
    EXPECT_EQ(event.Recurrence, before);

    runner.DialogHandlers.push_back([](QDialog &d) {
        // The remove button closes the dialog itself, so the handler returns the result that the
        // click set. EditRecurrence then clears the pattern and reports a change.
        ClickButton(d, QStringLiteral(u"Удалить повторение"));
        return d.result();
    });
    EXPECT_TRUE(TRecurrenceDialog::EditRecurrence(nullptr, event));
    EXPECT_FALSE(event.Recurrence.has_value());
}

// Ok refuses a pattern that would never occur, saying why; the dialog stays open and the event keeps its
// pattern until one that occurs is chosen.
TEST(RecurrenceDialog, APatternWithoutAnOccurrenceIsRefusedAtOk)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    TSchedulerEvent event;
    // The event runs from 06:00 to noon on 3 June.
    event.Start = kJune3 + 0.25;
    event.Finish = kJune3 + 0.5;
    struct TCase
    {
        const char *what;
        std::function<void(TRecurrenceDialog &)> fill;
        const char16_t *message;
    };
    const TCase cases[] = {
        {"until before the start",
         [](TRecurrenceDialog &d) {
             // An until date of 1 June, two days before the start, leaves no occurrence.
             d.RangeButtons()->button(2)->click();
             d.UntilEdit()->setDate(QDate(2014, 6, 1));
         },
         u"Повторение заканчивается 01.06.2014, раньше начала события 03.06.2014. Укажите дату окончания не "
         u"раньше начала события."},
        {"Mondays until the Sunday after a Tuesday start",
         [](TRecurrenceDialog &d) {
             // Mondays only, from Tuesday 3 June until Sunday 8 June: the first Monday is 9 June,
             // after the until date.
             d.KindButtons()->button(int(TRecurrenceKind::Weekly))->click();
             d.WeekDayBox(1)->setChecked(false);
             d.WeekDayBox(0)->setChecked(true);
             d.RangeButtons()->button(2)->click();
             d.UntilEdit()->setDate(QDate(2014, 6, 8));
         },
         u"По этому шаблону событие не повторится ни разу до окончания повторения. Измените шаблон или пределы "
         u"повторения."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        runner.Messages.clear();
        // Capturing the case by reference is fine here because EditRecurrence runs the handler
        // before the loop moves on. Showing the dialog first lets the visibility check prove that
        // Ok left it open. The handler then returns the dialog's unfinished result, which
        // EditRecurrence reports as no change.
        runner.DialogHandlers.push_back([&c](QDialog &d) {
            d.show();
            c.fill(static_cast<TRecurrenceDialog &>(d));
            ClickButton(d, QStringLiteral("Ok"));
            EXPECT_TRUE(d.isVisible());
            return d.result();
        });
        EXPECT_FALSE(TRecurrenceDialog::EditRecurrence(nullptr, event));
        EXPECT_FALSE(event.Recurrence.has_value());
        // Messages is cleared for each case, so exactly one warning must come from that case's
        // refused Ok.
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Warning);
        EXPECT_EQ(runner.Messages[0].Text, QString::fromUtf16(c.message));
    }
    // Until the start day itself: one occurrence, taken.
    runner.Messages.clear();
    runner.DialogHandlers.push_back([](QDialog &d) {
        auto &dialog = static_cast<TRecurrenceDialog &>(d);
        dialog.RangeButtons()->button(2)->click();
        // An until date equal to the start date is accepted because the start day is its one
        // occurrence. The until is stored as the bare date kJune3, even though the event starts at
        // 06:00.
        dialog.UntilEdit()->setDate(QDate(2014, 6, 3));
        ClickButton(d, QStringLiteral("Ok"));
        return d.result();
    });
    EXPECT_TRUE(TRecurrenceDialog::EditRecurrence(nullptr, event));
    EXPECT_TRUE(runner.Messages.isEmpty());
    ASSERT_TRUE(event.Recurrence.has_value());
    EXPECT_EQ(event.Recurrence->Until, std::optional<double>(kJune3));
}

TEST(SchedulerEventDialog, ConfirmingUnchangedKeepsTheEventExactly)
{
    TSchedulerEvent reminder;
    reminder.ID = 7;
    reminder.Start = kJune3;
    reminder.Finish = kJune3; // a one-date reminder's event
    reminder.AllDayEvent = true;
    reminder.LabelColor = 13369054;
    reminder.Caption = QStringLiteral(u"Подкормка");
    reminder.IconIndex = 4;
    reminder.Uid = QStringLiteral("{u}");

    TSchedulerEventDialog dialog;
    // With nothing touched, Event() must equal what was set. That includes the zero-length all-day
    // span and the IconIndex and Uid values the event carries.
    dialog.SetEvent(reminder);
    EXPECT_EQ(dialog.Event(), reminder);
    EXPECT_EQ(dialog.StartEdit()->date(), QDate(2014, 6, 3));
    EXPECT_EQ(dialog.FinishEdit()->date(), QDate(2014, 6, 3));

    // Text fields change only themselves; the custom fields ride along.
    dialog.CaptionEdit()->setText("new");
    dialog.MessageEdit()->setPlainText("msg");
    TSchedulerEvent edited = dialog.Event();
    EXPECT_EQ(edited.Caption, "new");
    EXPECT_EQ(edited.Message, "msg");
    EXPECT_EQ(edited.Finish, kJune3);
    EXPECT_EQ(edited.IconIndex, std::optional<qint32>(4));
    EXPECT_EQ(edited.Uid, std::optional<QString>("{u}"));
    EXPECT_EQ(edited.LabelColor, 13369054u); // not among the named labels, kept as it is

    // A changed end date of an all-day event ends it after that day.
    dialog.FinishEdit()->setDate(QDate(2014, 6, 5));
    edited = dialog.Event();
    EXPECT_EQ(edited.Start, kJune3);
    EXPECT_EQ(edited.Finish, kJune3 + 3);

    // A timed event keeps times to the minute.
    dialog.AllDayBox()->setChecked(false);
    dialog.StartEdit()->setDateTime(QDateTime(QDate(2014, 6, 3), QTime(9, 30), Qt::UTC));
    dialog.FinishEdit()->setDateTime(QDateTime(QDate(2014, 6, 3), QTime(8, 0), Qt::UTC));
    edited = dialog.Event();
    EXPECT_FALSE(edited.AllDayEvent);
    EXPECT_DOUBLE_EQ(edited.Start, kJune3 + 9.5 / 24);
    EXPECT_EQ(edited.Finish, edited.Start) << "an end before the start is moved to the start";
}

// Day counts are wall-clock times with no zone. The event editor shows and keeps a time that the computer's
// zone skips when its clocks go forward (Berlin: 31 March 2024, 02:00 to 03:00; Santiago: 8 September 2024,
// 00:00 to 01:00), and an end moved on such a day leaves the start where it was.
TEST(SchedulerEventDialog, TimesSkippedByADaylightSavingChangeAreShownAndKept)
{
    struct TCase
    {
        const char *zone;
        QDate date;
        QTime start;
        QTime finish; // of a timed event
        bool allDay;
    };
    const TCase cases[] = {
        {"Europe/Berlin", QDate(2024, 3, 31), QTime(2, 0), QTime(2, 30), false},
        {"America/Santiago", QDate(2024, 9, 8), QTime(0, 0), QTime(0, 30), false},
        {"America/Santiago", QDate(2024, 9, 8), QTime(0, 0), QTime(0, 0), true},
    };
    auto count = [](const QDate &date, const QTime &time) {
        // Builds the expected day count: the date's count plus the time as a fraction of
        // kMSecsPerDay, with no zone involved.
        return daycount::FromDate(date) + time.msecsSinceStartOfDay() / double(daycount::kMSecsPerDay);
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.allDay ? " all day" : " timed"));
        // The named zone is in force for this case only, so the widgets handle a wall-clock time
        // that does not exist in that zone.
        moontest::TScopedTimeZone zone(c.zone);
        TSchedulerEvent e;
        e.Start = count(c.date, c.start);
        // The all-day case starts at midnight, which in Santiago falls in the skipped hour.
        e.Finish = c.allDay ? e.Start + 1 : count(c.date, c.finish);
        e.AllDayEvent = c.allDay;
        e.Caption = QStringLiteral("x");

        TSchedulerEventDialog dialog;
        dialog.SetEvent(e);
        // The edits must show the skipped time unshifted, and reading back with nothing changed
        // must return the same event.
        EXPECT_EQ(dialog.StartEdit()->date(), c.date);
        EXPECT_EQ(dialog.StartEdit()->time(), c.start);
        EXPECT_EQ(dialog.FinishEdit()->date(), c.date);
        EXPECT_EQ(dialog.Event(), e);

        TSchedulerEvent edited;
        if (c.allDay) {
            // Moving the all-day end one day later gives Start + 2, and the start stays at the
            // skipped midnight.
            dialog.FinishEdit()->setDate(c.date.addDays(1));
            edited = dialog.Event();
            EXPECT_DOUBLE_EQ(edited.Finish, e.Start + 2);
        } else {
            EXPECT_EQ(dialog.FinishEdit()->time(), c.finish);
            // 04:15 comes after the clock change on both dates, so the finish crosses the shift
            // while the start must stay where it was.
            dialog.FinishEdit()->setTime(QTime(4, 15));
            edited = dialog.Event();
            EXPECT_DOUBLE_EQ(edited.Finish, count(c.date, QTime(4, 15)));
        }
        EXPECT_DOUBLE_EQ(edited.Start, e.Start);
    }
}

TEST(SchedulerEventDialog, EditStoredEventPostsOnOk)
{
    TSchedulerStorage storage;
    TSchedulerEvent e;
    e.Start = kJune3;
    e.Finish = kJune3 + 1;
    e.Caption = "a";
    // PostEvent writes the assigned ID into e, and the lookups below use it.
    storage.PostEvent(e);
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    // The first run edits the caption but is rejected, so the stored caption stays "a". The second
    // run is accepted and changes both caption and label.
    runner.DialogHandlers.push_back([](QDialog &d) {
        static_cast<TSchedulerEventDialog &>(d).CaptionEdit()->setText("b");
        return int(QDialog::Rejected);
    });
    runner.DialogHandlers.push_back([](QDialog &d) {
        auto &dialog = static_cast<TSchedulerEventDialog &>(d);
        dialog.CaptionEdit()->setText("c");
        dialog.LabelEdit()->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(TSchedulerEventDialog::EditStoredEvent(nullptr, storage, e.ID));
    EXPECT_EQ(storage.FindEventByID(e.ID)->Caption, "a");
    EXPECT_TRUE(TSchedulerEventDialog::EditStoredEvent(nullptr, storage, e.ID));
    EXPECT_EQ(storage.FindEventByID(e.ID)->Caption, "c");
    // Label index 1 writes its own colour, and the finish, untouched in the dialog, keeps its
    // posted value.
    EXPECT_EQ(storage.FindEventByID(e.ID)->LabelColor, 0x008080FFu);
    EXPECT_EQ(storage.FindEventByID(e.ID)->Finish, kJune3 + 1);
    // An ID with no stored event returns false.
    EXPECT_FALSE(TSchedulerEventDialog::EditStoredEvent(nullptr, storage, 99));
}
