/*
 * Tests for TSchedulerView and TDateNavigator that drive them the way a user would. Days and
 * events are found by scanning painted pixels with EventAt and DateAt, then clicked or keyed with
 * QTest. Dates are day counts where kJune1 is 1 June 2014, and a selection runs from SelStart up
 * to but not including SelFinish. TFixedClock pins today where a test depends on it, and
 * TScriptedUiRunner answers the delete questions so no real message box blocks a test.
 */
#include "platform/scheduler/DateNavigator.h"
#include "platform/scheduler/SchedulerView.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"
#include "FixedClock.h"
#include "PixelContrast.h"
#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace sprout;

namespace {

// The program's skin: light texts on dark grey.
void ApplyDarkSkin(QWidget &view)
{
    QPalette palette = view.palette();
    // Window and Button get a 0x44 grey, Base a darker 0x33, and ButtonText and Text a near-white
    // 0xEE, so the contrast checks below measure text against a dark background.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, QColor(0x44, 0x44, 0x44));
    palette.setColor(QPalette::Base, QColor(0x33, 0x33, 0x33));
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, QColor(0xEE, 0xEE, 0xEE));
    view.setPalette(palette);
}

constexpr double kJune1 = 41791; // 2014-06-01, a Sunday

// The ID is read back from e after posting, so the tests count on PostEvent filling in the ID of
// the event it was given.
qint64 Post(TSchedulerStorage &storage, double start, double finish, bool allDay, const QString &caption)
{
    TSchedulerEvent e;
    e.Start = start;
    e.Finish = finish;
    e.AllDayEvent = allDay;
    e.Caption = caption;
    storage.PostEvent(e);
    return e.ID;
}

// Where the view drew an event: the first point (on a coarse raster) that hits it.
QPoint FindEvent(TSchedulerView &view, qint64 id)
{
    view.grab(); // paints, which places the events
    // Every third pixel is tried in both directions and the first hit in reading order is
    // returned; (-1, -1) means the event was not drawn, which callers catch with ASSERT_GE on x.
    for (int y = 0; y < view.height(); y += 3)
        for (int x = 0; x < view.width(); x += 3)
            if (view.EventAt(QPoint(x, y)) == id)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

} // namespace

TEST(SchedulerView, EachViewShowsItsPeriod)
{
    // The clock is pinned to 15:00 on Sunday 1 June 2014 for the whole test, so today does not
    // depend on when the test runs.
    TFixedClock clock(QDateTime(QDate(2014, 6, 1), QTime(15, 0)));
    TScopedClock scopedClock(clock);
    TSchedulerView view;
    // A new calendar shows the month of today, with today selected.
    EXPECT_EQ(view.ActiveView(), TSchedulerViewKind::Month);
    // Today is selected as a one-day range: start kJune1, finish at the next day's count.
    EXPECT_EQ(view.SelStart(), kJune1);
    EXPECT_EQ(view.SelFinish(), kJune1 + 1);
    // 1 June 2014 is a Sunday, so the month grid starts on the Monday before it, 26 May.
    EXPECT_EQ(view.FirstShownDate(), QDate(2014, 5, 26));
    view.resize(800, 600);
    // Selecting and going to Wednesday 4 June gives every view kind below the same day to show its
    // period around.
    view.SelectDays(QDate(2014, 6, 4), QDate(2014, 6, 4));
    view.GoToDate(QDate(2014, 6, 4));
    struct TCase
    {
        TSchedulerViewKind kind;
        QDate first, last;
    };
    // For 4 June the week runs from Monday 2 to Sunday 8 June, and the month grid of 42 days from
    // 26 May ends on 6 July.
    const TCase cases[] = {
        {TSchedulerViewKind::Day, QDate(2014, 6, 4), QDate(2014, 6, 4)},
        {TSchedulerViewKind::Week, QDate(2014, 6, 2), QDate(2014, 6, 8)},
        // Six weeks from the Monday on or before the 1st.
        {TSchedulerViewKind::Month, QDate(2014, 5, 26), QDate(2014, 7, 6)},
        {TSchedulerViewKind::Year, QDate(2014, 1, 1), QDate(2014, 12, 31)},
    };
    for (const TCase &c : cases) {
        view.SetActiveView(c.kind);
        EXPECT_EQ(view.FirstShownDate(), c.first) << int(c.kind);
        EXPECT_EQ(view.LastShownDate(), c.last) << int(c.kind);
    }
    view.SetActiveView(TSchedulerViewKind::Month);
    // One step forward moves the month view to July; 1 July 2014 is a Tuesday, so the grid starts
    // on Monday 30 June.
    view.Navigate(1);
    EXPECT_EQ(view.FirstShownDate(), QDate(2014, 6, 30));
    // Selecting a day outside the shown period brings it into view.
    view.SelectDays(QDate(2015, 2, 10), QDate(2015, 2, 9));
    EXPECT_EQ(view.SelStart(), kJune1 + 253);
    EXPECT_EQ(view.SelFinish(), kJune1 + 255);
    EXPECT_EQ(view.FirstShownDate(), QDate(2015, 1, 26));
}

TEST(SchedulerView, EventsAreDrawnOnTheirDaysWithTheirPictures)
{
    TSchedulerStorage storage;
    // Two all-day events and one timed event; the test checks that each is placed on the right
    // date.
    const qint64 oneDate = Post(storage, kJune1 + 2, kJune1 + 2, true, "one date");   // Finish = Start
    const qint64 marked = Post(storage, kJune1 + 5, kJune1 + 6, true, "marked day");  // to the next day
    const qint64 timed = Post(storage, kJune1 + 2.375, kJune1 + 2.5, false, "timed"); // 09:00-12:00
    // A copy of the first event is posted again under the same ID, now with IconIndex 3, so the
    // image callback has an icon to return for it.
    TSchedulerEvent withIcon = *storage.FindEventByID(oneDate);
    withIcon.IconIndex = 3;
    storage.PostEvent(withIcon);

    TSchedulerView view;
    view.resize(840, 600);
    view.SetStorage(&storage);
    // Five blank 16x16 pictures, so that index 3 is in range.
    view.SetEventImages(QList<QPixmap>(5, QPixmap(16, 16)));
    QList<qint64> asked;
    // The callback records which events it was asked about, and returns a one-entry index list
    // only when IconIndex is set and is not -1.
    view.SetInitEventImages([&](const TSchedulerEvent &e) {
        asked.append(e.ID);
        return e.IconIndex && *e.IconIndex != -1 ? QList<int>{*e.IconIndex} : QList<int>{};
    });
    view.SelectDays(QDate(2014, 6, 3), QDate(2014, 6, 3));

    // Each kind is taken to 3 June before searching, so both all-day events fall in the shown
    // period, and each hit point must map back through DateAt to its event's own date.
    for (TSchedulerViewKind kind : {TSchedulerViewKind::Month, TSchedulerViewKind::Week, TSchedulerViewKind::Day,
                                    TSchedulerViewKind::Year}) {
        view.SetActiveView(kind);
        view.GoToDate(QDate(2014, 6, 3));
        const QPoint p1 = FindEvent(view, oneDate);
        ASSERT_GE(p1.x(), 0) << int(kind);
        EXPECT_EQ(view.DateAt(p1), QDate(2014, 6, 3)) << int(kind);
        if (kind == TSchedulerViewKind::Day)
            continue; // shows one day
        const QPoint p2 = FindEvent(view, marked);
        ASSERT_GE(p2.x(), 0) << int(kind);
        // An event from one day to the next shows on its own day only.
        EXPECT_EQ(view.DateAt(p2), QDate(2014, 6, 6)) << int(kind);
    }
    view.SetActiveView(TSchedulerViewKind::Day);
    const QPoint t = FindEvent(view, timed);
    ASSERT_GE(t.x(), 0);
    // The timed event sits in the hours, below the all-day band.
    EXPECT_GT(t.y(), FindEvent(view, oneDate).y());
    EXPECT_TRUE(asked.contains(oneDate));
}

TEST(SchedulerView, ClickSelectsDaysAndEventsAndDeleteAsksFirst)
{
    TSchedulerStorage storage;
    const qint64 id = Post(storage, kJune1 + 2, kJune1 + 3, true, "to delete");
    TSchedulerView view;
    view.resize(840, 600);
    view.SetStorage(&storage);
    view.SelectDays(QDate(2014, 6, 1), QDate(2014, 6, 1));
    // The spy starts after the initial SelectDays, so it counts only selections made by the click
    // below.
    QSignalSpy selection(&view, &TSchedulerView::SelectionChanged);

    // A click on free space of a day selects that day.
    view.grab();
    QPoint dayPoint;
    // The scan starts 30 pixels down. break leaves only the inner loop, and the outer condition
    // stops once dayPoint is set. The point must lie on 10 June and be free of events, so the
    // click selects a day and not an event.
    for (int y = 30; y < view.height() && dayPoint.isNull(); y += 5)
        for (int x = 0; x < view.width(); x += 5)
            if (view.DateAt({x, y}) == QDate(2014, 6, 10) && view.EventAt({x, y}) == 0) {
                dayPoint = {x, y};
                break;
            }
    ASSERT_FALSE(dayPoint.isNull());
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, dayPoint);
    // 10 June is kJune1 + 9, and a one-day selection ends at + 10.
    EXPECT_EQ(view.SelStart(), kJune1 + 9);
    EXPECT_EQ(view.SelFinish(), kJune1 + 10);
    EXPECT_GE(selection.count(), 1);

    const QPoint at = FindEvent(view, id);
    ASSERT_GE(at.x(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(view.SelectedEventID(), id);

    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    // The first Delete is answered No and must leave the event in place; the second is answered
    // Yes and must remove it and clear the selected event.
    runner.MessageAnswers = {mbNo, mbYes};
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(storage.EventCount(), 1);
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Caption, QStringLiteral(u"Подтверждение удаления"));
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(storage.EventCount(), 0);
    EXPECT_EQ(view.SelectedEventID(), 0);
}

// The file keeps a series as one pattern, without exceptions: Delete on one occurrence takes the whole
// series, and the question says so, with how many occurrences go.
TEST(SchedulerView, DeletingAnOccurrenceAsksForTheWholeSeries)
{
    // A series can end after five occurrences (Count, with the default Kind), weekly until 20 June
    // (kJune1 + 19), or weekly with no end. The expected question gives the count only when the
    // series is finite.
    TSchedulerRecurrence fiveDays;
    fiveDays.Count = 5;
    TSchedulerRecurrence untilThe20th;
    untilThe20th.Kind = TRecurrenceKind::Weekly;
    untilThe20th.Until = kJune1 + 19;
    TSchedulerRecurrence endless;
    endless.Kind = TRecurrenceKind::Weekly;
    const struct {
        const char *what;
        TSchedulerRecurrence recurrence;
        QDate occurrence; // one after the first
        QString question;
    } cases[] = {
        {"five days", fiveDays, QDate(2014, 6, 4),
         QStringLiteral(u"Событие «полив» повторяется. Одно повторение отдельно не удаляется. "
                        u"Удалить всю серию (повторений: 5)?")},
        // 2, 9 and 16 June
        {"weekly until a date", untilThe20th, QDate(2014, 6, 9),
         QStringLiteral(u"Событие «полив» повторяется. Одно повторение отдельно не удаляется. "
                        u"Удалить всю серию (повторений: 3)?")},
        {"weekly without end", endless, QDate(2014, 6, 9),
         QStringLiteral(u"Событие «полив» повторяется без окончания. Одно повторение отдельно не удаляется. "
                        u"Удалить всю серию со всеми повторениями?")},
    };
    // Each case gets its own storage and view, so one deletion cannot affect the next case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TSchedulerStorage storage;
        TSchedulerEvent e;
        e.Start = kJune1 + 1; // Monday, 2 June
        e.Finish = kJune1 + 2;
        e.AllDayEvent = true;
        e.Caption = QStringLiteral(u"полив");
        e.Recurrence = c.recurrence;
        ASSERT_TRUE(storage.PostEvent(e));
        TSchedulerView view;
        view.resize(840, 600);
        view.SetStorage(&storage);
        view.SelectDays(QDate(2014, 6, 1), QDate(2014, 6, 1));

        view.grab();
        // The hit must be both on the event and on the case's later date, so the click selects an
        // occurrence other than the first.
        QPoint at;
        for (int y = 0; y < view.height() && at.isNull(); y += 3)
            for (int x = 0; x < view.width(); x += 3)
                if (view.EventAt({x, y}) == e.ID && view.DateAt({x, y}) == c.occurrence) {
                    at = {x, y};
                    break;
                }
        ASSERT_FALSE(at.isNull());
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);

        TScriptedUiRunner runner;
        TScopedUiRunner scoped(runner);
        // Only one question may appear for the first Delete, and the series stays as one stored
        // event until the Yes.
        runner.MessageAnswers = {mbNo, mbYes};
        QTest::keyClick(&view, Qt::Key_Delete);
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages[0].Text.toStdString(), c.question.toStdString());
        EXPECT_EQ(storage.EventCount(), 1);
        QTest::keyClick(&view, Qt::Key_Delete);
        EXPECT_EQ(storage.EventCount(), 0);
    }
}

TEST(SchedulerView, DayHeadersReadOnTheDarkSkin)
{
    // Pinned to 1 June, the first date in the loop is today and the second is not, so today's
    // header and another day's header both have to pass.
    TFixedClock clock(QDateTime(QDate(2014, 6, 1), QTime(15, 0)));
    TScopedClock scopedClock(clock);
    TSchedulerView view;
    ApplyDarkSkin(view);
    view.resize(840, 600);
    view.SetActiveView(TSchedulerViewKind::Day);
    for (const QDate &day : {QDate(2014, 6, 1), QDate(2014, 6, 2)}) { // today, another day
        view.GoToDate(day);
        // The grab comes after GoToDate so the header shows that day; the strongest contrast in
        // the top band must reach 4.5.
        const QImage image = view.grab().toImage();
        // The header band along the top, inside its frame.
        EXPECT_GE(test::StrongestContrastIn(image, QRect(1, 1, view.width() - 3, 20)), 4.5) << qPrintable(day.toString());
    }
}

TEST(DateNavigator, ClickSelectsTheDayInTheCalendarAndFollowsIt)
{
    TSchedulerView view;
    TDateNavigator navigator;
    navigator.resize(navigator.sizeHint());
    view.SelectDays(QDate(2014, 6, 3), QDate(2014, 6, 3));
    // The navigator is attached after the selection is made and must read it at once. The first
    // month shown is June, and 1 August gets no rectangle below, so only June and July are shown.
    navigator.SetScheduler(&view);
    EXPECT_EQ(navigator.FirstMonth(), QDate(2014, 6, 1));
    EXPECT_EQ(navigator.RowCount(), 2);

    // Every shown day maps back to its rectangle; days of July are in the second month.
    for (const QDate &d : {QDate(2014, 6, 1), QDate(2014, 6, 30), QDate(2014, 7, 15)}) {
        // Each date must have a non-empty rectangle whose centre maps back through DateAt to the
        // same date; this includes the last day of June and a day in July.
        const QRect r = navigator.DayRect(d);
        ASSERT_FALSE(r.isEmpty()) << d.toString().toStdString();
        EXPECT_EQ(navigator.DateAt(r.center()), d);
    }
    EXPECT_TRUE(navigator.DayRect(QDate(2014, 8, 1)).isEmpty());

    // A plain click selects 15 July alone, kJune1 + 44 up to + 45.
    QTest::mouseClick(&navigator, Qt::LeftButton, Qt::NoModifier, navigator.DayRect(QDate(2014, 7, 15)).center());
    EXPECT_EQ(view.SelStart(), kJune1 + 44);
    EXPECT_EQ(view.SelFinish(), kJune1 + 45);
    // A shift-click on 10 July extends from the earlier click, giving 10 July (kJune1 + 39)
    // through 15 July, with finish at + 45.
    QTest::mouseClick(&navigator, Qt::LeftButton, Qt::ShiftModifier, navigator.DayRect(QDate(2014, 7, 10)).center());
    EXPECT_EQ(view.SelStart(), kJune1 + 39);
    EXPECT_EQ(view.SelFinish(), kJune1 + 45);

    // A selection far away brings its month into the navigator.
    view.SelectDays(QDate(2015, 3, 8), QDate(2015, 3, 8));
    // The navigator follows the view's selection without being told, and moves its first month to
    // March 2015.
    EXPECT_EQ(navigator.FirstMonth(), QDate(2015, 3, 1));
}

// The year view names the year it shows, in its corner above the months; the months alone left the grower
// to guess it.
TEST(SchedulerView, TheYearViewNamesItsYear)
{
    TSchedulerView view;
    ApplyDarkSkin(view);
    view.resize(840, 600);
    view.SetActiveView(TSchedulerViewKind::Year);
    // The top-left 78x18 pixels inside the frame, where the year caption is checked.
    const QRect corner(1, 1, 78, 18);
    view.GoToDate(QDate(2014, 6, 1));
    // The 2014 corner is kept so it can be compared with the 2015 one; equal images would mean the
    // year is not drawn.
    const QImage first = view.grab().toImage().copy(corner);
    EXPECT_GE(test::StrongestContrastIn(view.grab().toImage(), corner), 4.5);
    view.GoToDate(QDate(2015, 6, 1));
    EXPECT_NE(view.grab().toImage().copy(corner), first) << "the corner shows the same for 2014 and 2015";
}
