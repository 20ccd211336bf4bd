#pragma once

#include "platform/scheduler/SchedulerView.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

namespace sprout {

// Month calendars stacked in rows beside the calendar: days with events in bold, the calendar's selection
// highlighted, today framed. A click selects that day in the calendar (a drag or shift-click, a range);
// the arrows in the first month's title move the months shown.
class TDateNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit TDateNavigator(QWidget *parent = nullptr);

    // The calendar it follows and drives (not owned).
    void SetScheduler(TSchedulerView *scheduler);

    void SetRowCount(int rows);
    int RowCount() const { return fRows; }
    // The months drawn: the row count, or fewer when the height does not hold them whole.
    int ShownMonthCount() const;
    // The first month shown (its first day).
    QDate FirstMonth() const { return fFirstMonth; }
    void SetFirstMonth(const QDate &month);

    // The day under a point, invalid when none (also for the other months' days that fill a grid).
    QDate DateAt(const QPoint &pos) const;
    // Where a day is drawn, empty when it is not shown.
    QRect DayRect(const QDate &date) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DateClicked(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect MonthRect(int index) const;
    QRect PrevArrow() const;
    QRect NextArrow() const;
    void FollowScheduler();

    QPointer<TSchedulerView> fScheduler;
    int fRows = 2;
    QDate fFirstMonth;
    QDate fPressed;
};

} // namespace sprout
