#pragma once

#include "platform/scheduler/SchedulerStorage.h"

#include <QDate>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMenu;

namespace sprout {

enum class TSchedulerViewKind { Day, Week, Month, Year };

// The calendar's own commands on an event (its context menu).
enum class TSchedulerEventCommand { Open, EditSeries, Label, Delete };

// The calendar over a TSchedulerStorage: a day view (hours with an all-day band), a week view (the seven
// days in one column), a month view (six weeks of seven days) and a year view (twelve month rows).
// The selection is a period of day counts [SelStart, SelFinish): whole days, or half-hour slots in the
// day view. The widget keeps only view state (shown period, selection, selected event).
class TSchedulerView : public QWidget
{
    Q_OBJECT

public:
    // The pictures of an event: indexes into the event picture list.
    using TInitEventImages = std::function<QList<int>(const TSchedulerEvent &)>;

    explicit TSchedulerView(QWidget *parent = nullptr);

    void SetStorage(TSchedulerStorage *storage);
    TSchedulerStorage *Storage() const { return fStorage; }

    TSchedulerViewKind ActiveView() const { return fKind; }
    void SetActiveView(TSchedulerViewKind kind);

    double SelStart() const { return fSelStart; }
    double SelFinish() const { return fSelFinish; }
    // Selects the whole days first..last (in either order) and shows them.
    void SelectDays(const QDate &first, const QDate &last);
    // Selects a period of day counts (finish after start) and shows it.
    void SelectPeriod(double start, double finish);
    // Shows the period of the active view that holds the date, keeping the selection.
    void GoToDate(const QDate &date);
    // Moves the shown period by steps of the active view (days, weeks, months or years).
    void Navigate(int steps);

    // The first and last dates the active view shows.
    QDate FirstShownDate() const;
    QDate LastShownDate() const;

    qint64 SelectedEventID() const { return fSelectedEvent; }

    void SetEventImages(const QList<QPixmap> &images) { fImages = images; update(); }
    void SetInitEventImages(TInitEventImages handler) { fInitImages = std::move(handler); update(); }
    // The menu shown over free calendar space (not owned); none: no menu there.
    void SetFreeAreaMenu(QMenu *menu);
    QMenu *FreeAreaMenu() const;

    // Work days as a set of bits, bit 0 = Monday ... bit 6 = Sunday (Monday to Friday at first); the
    // other days are drawn shaded.
    quint8 WorkDays() const { return fWorkDays; }
    void SetWorkDays(quint8 days);
    bool IsWorkDay(const QDate &date) const;
    // Whether timed events in the week and month views show their end time beside the start (at first
    // they do).
    bool ShowEndTimes() const { return fShowEndTimes; }
    void SetShowEndTimes(bool show);
    // The text an event's chip shows in the week and month views.
    QString EventText(const TSchedulerEvent &event) const;

    // The context menu of an event: "Открыть", "Изменить серию", "Метка" with the label colours,
    // "Удалить". Owned by the caller; empty when the event is not stored.
    QMenu *CreateEventMenu(qint64 id, QWidget *parent);
    // Runs one of the event commands, as its menu item does (Label takes the colour). True when the
    // stored event was changed or deleted; EventsEdited() follows then.
    bool ExecuteEventCommand(TSchedulerEventCommand command, qint64 id, TSchedulerColor label = 0);

    // The colour drawn for a label colour value (the "no colour" values give the default).
    static QColor EventColor(TSchedulerColor label);
    // The label colours the event menu offers, with their names.
    static QList<std::pair<QString, TSchedulerColor>> LabelColors();

    // The event under a point of the widget, 0 when none; the day under it (invalid when none).
    qint64 EventAt(const QPoint &pos) const;
    QDate DateAt(const QPoint &pos) const;

signals:
    void SelectionChanged();
    void ActiveViewChanged();
    void ShownPeriodChanged();
    void NewEventRequested(); // double click on free space
    // The view's own commands (event menu, Delete key) changed or deleted a stored event.
    void EventsEdited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct THit
    {
        QRect Rect;
        qint64 ID;
    };
    struct TCell
    {
        QRect Rect;
        double Start;  // day count of the cell's start
        double Finish; // and of its end
    };

    void Layout();
    void PaintDay(QPainter &p);
    void PaintWeek(QPainter &p);
    void PaintMonth(QPainter &p);
    void PaintYear(QPainter &p);
    void PaintDayHeader(QPainter &p, const QRect &r, const QDate &date, bool longForm);
    // Event chips stacked in a rectangle; returns how many did not fit.
    int PaintEventList(QPainter &p, const QRect &r, const QDate &date);
    void PaintChip(QPainter &p, const QRect &r, const TSchedulerEvent &e, bool withTime);
    bool IsSelected(double start, double finish) const;
    const TCell *CellAt(const QPoint &pos) const;
    void ShowEventMenu(qint64 id, const QPoint &globalPos);
    void ExtendSelectionTo(const TCell &cell);
    bool OpenEvent(qint64 id);
    bool EditSeries(qint64 id);
    bool SetLabel(qint64 id, TSchedulerColor label);
    bool DeleteAsked(qint64 id);

    QPointer<TSchedulerStorage> fStorage;
    TSchedulerViewKind fKind = TSchedulerViewKind::Month;
    QDate fAnchor;             // a date of the shown period
    double fSelStart = 0;
    double fSelFinish = 0;
    double fDragOrigin = 0;    // start of the cell the mouse went down on
    double fDragOriginEnd = 0;
    qint64 fSelectedEvent = 0;
    QList<QPixmap> fImages;
    TInitEventImages fInitImages;
    QPointer<QMenu> fFreeAreaMenu;
    quint8 fWorkDays = 0x1F;
    bool fShowEndTimes = true;
    QList<TCell> fCells;       // the selectable cells of the last layout
    QList<THit> fHits;         // where events were drawn at the last paint
};

} // namespace sprout
