/*
 * Draws a column of month grids starting at fFirstMonth and maps points to days and back with the
 * same grid arithmetic. The widget reads the scheduler's selection and the storage's events while
 * painting. Mouse clicks and drags write a day range back through SelectDays. FollowScheduler runs
 * on selection changes, on resizes and when a scheduler is set, and it moves fFirstMonth so that
 * the selection's start stays among the months shown.
 */
#include "platform/scheduler/DateNavigator.h"
#include "platform/base/DayCount.h"

#include "platform/seams/Clock.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sprout {
namespace {

// Sizes are in pixels. A month block is 176 wide (seven cells plus 4 pixels at each side) and 145
// high: title 20, weekday row 17, six week rows 102, and 6 spare.
constexpr int kCellW = 24;
constexpr int kCellH = 17;
constexpr int kTitleH = 20;
constexpr int kMonthW = 7 * kCellW + 8;
constexpr int kMonthH = kTitleH + kCellH + 6 * kCellH + 6;


// The grid starts on the Monday on or before the 1st, since Qt's dayOfWeek counts Monday as 1. A
// month beginning on a Wednesday (3) starts two days earlier. The 1st sits at most six cells in,
// so six rows of seven always hold the month.
QDate FirstCellOf(const QDate &month) { return month.addDays(1 - month.dayOfWeek()); }

} // namespace

TDateNavigator::TDateNavigator(QWidget *parent) : QWidget(parent)
{
    const QDate today = Clock().Now().date();
    fFirstMonth = QDate(today.year(), today.month(), 1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

// The extra 2 pixels are the 1-pixel offset MonthRect leaves on each side.
QSize TDateNavigator::sizeHint() const { return QSize(kMonthW + 2, fRows * kMonthH + 2); }

// One whole month at least; the months that follow are shown only as far as they fit whole.
QSize TDateNavigator::minimumSizeHint() const { return QSize(kMonthW + 2, kMonthH + 2); }

// Only whole month blocks count. A height of 300 gives 298 / 145 = 2, which is then capped by
// fRows and never goes below 1.
int TDateNavigator::ShownMonthCount() const { return std::clamp((height() - 2) / kMonthH, 1, fRows); }

void TDateNavigator::resizeEvent(QResizeEvent *)
{
    // A month that no longer fits may have held the selection.
    FollowScheduler();
}

void TDateNavigator::SetScheduler(TSchedulerView *scheduler)
{
    if (fScheduler)
        disconnect(fScheduler, nullptr, this, nullptr);
    fScheduler = scheduler;
    if (fScheduler) {
        connect(fScheduler, &TSchedulerView::SelectionChanged, this, &TDateNavigator::FollowScheduler);
        connect(fScheduler, &TSchedulerView::ShownPeriodChanged, this, qOverload<>(&TDateNavigator::update));
        if (fScheduler->Storage())
            connect(fScheduler->Storage(), &TSchedulerStorage::Changed, this, qOverload<>(&TDateNavigator::update));
        FollowScheduler();
    }
    update();
}

void TDateNavigator::SetRowCount(int rows)
{
    fRows = std::max(1, rows);
    updateGeometry();
    update();
}

void TDateNavigator::SetFirstMonth(const QDate &month)
{
    if (!month.isValid())
        return;
    // Any day is normalised to the 1st of its month, which the range test in FollowScheduler and
    // FirstCellOf rely on.
    fFirstMonth = QDate(month.year(), month.month(), 1);
    update();
}

void TDateNavigator::FollowScheduler()
{
    if (!fScheduler)
        return;
    // Keep the selection's start among the months shown.
    const QDate start = daycount::ToDate(fScheduler->SelStart());
    // The window runs from the 1st of fFirstMonth to the last day of the last shown month. A start
    // outside it makes the start's month the first one: with January and February shown, a
    // selection starting 10 March moves the view to March and April.
    const QDate last = fFirstMonth.addMonths(ShownMonthCount() - 1);
    if (start < fFirstMonth || start > QDate(last.year(), last.month(), last.daysInMonth()))
        fFirstMonth = QDate(start.year(), start.month(), 1);
    update();
}

QRect TDateNavigator::MonthRect(int index) const { return QRect(1, 1 + index * kMonthH, kMonthW, kMonthH); }

QRect TDateNavigator::PrevArrow() const { return QRect(MonthRect(0).left() + 2, 2, kTitleH, kTitleH - 2); }

QRect TDateNavigator::NextArrow() const { return QRect(MonthRect(0).right() - kTitleH - 2, 2, kTitleH, kTitleH - 2); }

QRect TDateNavigator::DayRect(const QDate &date) const
{
    for (int m = 0; m < ShownMonthCount(); ++m) {
        const QDate month = fFirstMonth.addMonths(m);
        if (date.year() != month.year() || date.month() != month.month())
            continue;
        // The column is the cell offset modulo 7 and the row is the offset divided by 7. The 10th
        // of a month starting on a Wednesday is 11 cells in, so it lands in column 4 (Friday), row
        // 1.
        const qint64 index = FirstCellOf(month).daysTo(date);
        const QRect r = MonthRect(m);
        return QRect(r.left() + 4 + static_cast<int>(index % 7) * kCellW,
                     r.top() + kTitleH + kCellH + static_cast<int>(index / 7) * kCellH, kCellW, kCellH);
    }
    return {};
}

QDate TDateNavigator::DateAt(const QPoint &pos) const
{
    for (int m = 0; m < ShownMonthCount(); ++m) {
        const QRect r = MonthRect(m);
        // The point is taken relative to the grid's top-left corner, below the weekday row. Points
        // in the title, the weekday row or the margins fall outside the grid.
        const QPoint inGrid = pos - QPoint(r.left() + 4, r.top() + kTitleH + kCellH);
        if (inGrid.x() < 0 || inGrid.y() < 0 || inGrid.x() >= 7 * kCellW || inGrid.y() >= 6 * kCellH)
            continue;
        const QDate month = fFirstMonth.addMonths(m);
        const QDate date = FirstCellOf(month).addDays(inGrid.y() / kCellH * 7 + inGrid.x() / kCellW);
        // Cells showing the previous or next month's days give an invalid date, so they cannot be
        // clicked.
        return date.month() == month.month() ? date : QDate();
    }
    return {};
}

void TDateNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QLocale locale;
    const QDate today = Clock().Now().date();
    double selStart = 0, selFinish = 0;
    if (fScheduler) {
        selStart = fScheduler->SelStart();
        selFinish = fScheduler->SelFinish();
    }
    TSchedulerStorage *storage = fScheduler ? fScheduler->Storage() : nullptr;
    for (int m = 0; m < ShownMonthCount(); ++m) {
        const QDate month = fFirstMonth.addMonths(m);
        const QRect r = MonthRect(m);
        const QRect title(r.left(), r.top(), r.width(), kTitleH);
        p.fillRect(title, palette().button());
        p.setPen(palette().buttonText().color());
        p.drawText(title, Qt::AlignCenter,
                   locale.standaloneMonthName(month.month(), QLocale::LongFormat) + QLatin1Char(' ')
                       + QString::number(month.year()));
        if (m == 0) {
            p.drawText(PrevArrow(), Qt::AlignCenter, QStringLiteral(u"◀"));
            p.drawText(NextArrow(), Qt::AlignCenter, QStringLiteral(u"▶"));
        }
        for (int c = 0; c < 7; ++c) {
            const QRect dr(r.left() + 4 + c * kCellW, r.top() + kTitleH, kCellW, kCellH);
            // Columns 5 and 6 are Saturday and Sunday, because dayName counts Monday as 1.
            p.setPen(c >= 5 ? QColor(200, 40, 40) : palette().text().color());
            p.drawText(dr, Qt::AlignCenter, locale.dayName(c + 1, QLocale::ShortFormat));
        }
        p.setPen(palette().mid().color());
        p.drawLine(r.left() + 4, r.top() + kTitleH + kCellH - 1, r.left() + 4 + 7 * kCellW, r.top() + kTitleH + kCellH - 1);
        for (int d = 1; d <= month.daysInMonth(); ++d) {
            const QDate date(month.year(), month.month(), d);
            const QRect dr = DayRect(date);
            const double dc = daycount::FromDate(date);
            // Day dc spans [dc, dc + 1) and is highlighted when it overlaps the selection. For a
            // selection from 100.5 to 101.25, both day 100 and day 101 are lit.
            if (dc < selFinish && dc + 1 > selStart)
                p.fillRect(dr, palette().highlight().color().lighter(160));
            QFont f = p.font();
            // A day is bold when the storage returns any event for dc..dc. Bold is switched off
            // again afterwards so the next labels and titles are drawn plain.
            f.setBold(storage && !storage->GetEvents(dc, dc).isEmpty());
            p.setFont(f);
            p.setPen(date.dayOfWeek() >= 6 ? QColor(200, 40, 40) : palette().text().color());
            p.drawText(dr, Qt::AlignCenter, QString::number(d));
            f.setBold(false);
            p.setFont(f);
            if (date == today) {
                p.setPen(QColor(200, 80, 0));
                p.drawRect(dr.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void TDateNavigator::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (PrevArrow().contains(pos)) {
        SetFirstMonth(fFirstMonth.addMonths(-1));
        return;
    }
    if (NextArrow().contains(pos)) {
        SetFirstMonth(fFirstMonth.addMonths(1));
        return;
    }
    const QDate date = DateAt(pos);
    if (!date.isValid())
        return;
    // Shift-click extends the range from the day pressed before. A plain click makes the day the
    // new anchor, selects it alone and scrolls the calendar to it. DateClicked is emitted for any
    // valid day, with or without a calendar.
    if ((event->modifiers() & Qt::ShiftModifier) && fPressed.isValid() && fScheduler) {
        fScheduler->SelectDays(fPressed, date);
    } else {
        fPressed = date;
        if (fScheduler) {
            fScheduler->SelectDays(date, date);
            fScheduler->GoToDate(date);
        }
    }
    emit DateClicked(date);
}

void TDateNavigator::mouseMoveEvent(QMouseEvent *event)
{
    // A left-button drag keeps the anchor from the press and moves the other end. Points off the
    // day cells leave the selection unchanged.
    if (!(event->buttons() & Qt::LeftButton) || !fPressed.isValid() || !fScheduler)
        return;
    const QDate date = DateAt(event->position().toPoint());
    if (date.isValid())
        fScheduler->SelectDays(fPressed, date);
}

} // namespace sprout
