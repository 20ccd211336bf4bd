/*
 * Draws a calendar widget in four layouts (day, week, month, year) over events read from a
 * TSchedulerStorage, and turns mouse, wheel and key input into period selection, navigation and
 * event commands. Layout() turns the widget area into fCells, each a rectangle with the day-count
 * span it covers. The paint methods walk those cells, and PaintChip and PaintYear record every
 * drawn event rectangle in fHits, so hit testing answers from the most recent paint. The selection
 * is a half-open day-count range [fSelStart, fSelFinish), kept apart from fSelectedEvent, the ID
 * of the clicked event or 0. Event commands re-read the event from storage by ID and emit
 * EventsEdited only when something changed.
 */
#include "platform/scheduler/SchedulerView.h"

#include "platform/scheduler/SchedulerDialogs.h"
#include "platform/base/DayCount.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <cmath>

namespace sprout {
namespace {

constexpr int kHeader = 22;    // height of a day's or a column's header
constexpr int kChip = 18;      // height of one event in a list
constexpr int kHourRuler = 48; // width of the day view's hour column
// The slot size comes from this count: 48 slots make one slot 1/48 of a day, which is 30 minutes.
constexpr int kSlotsPerDay = 48;

// Day counts are doubles whose fractional part is the time of day, as TimeText reads it.
double DayCount(const QDate &date) { return daycount::FromDate(date); }
QDate DateOf(double dayCount) { return daycount::ToDate(dayCount); }

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday moves back 6 days and a Monday
// stays put.
QDate MondayOf(const QDate &d) { return d.addDays(1 - d.dayOfWeek()); }

// Text on a fill of the view's own (an event's label colour, today's header): the skin's text colours suit
// only the skin's fills, white on pale yellow cannot be read.
QColor TextColorOn(const QColor &fill) { return fill.lightness() < 110 ? Qt::white : Qt::black; }

QString TimeText(double dayCount)
{
    // The fraction of the day is turned into minutes. For example, .75 gives 1080, which prints as
    // "18:00". The % 1440 turns a value that rounds up to 1440 just before midnight into 00:00
    // instead of 24:00.
    const int minutes = static_cast<int>(std::lround((dayCount - std::floor(dayCount)) * 1440)) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Events of a day that the all-day band shows: all-day ones and those that cover the whole day.
bool ShownAsAllDay(const TSchedulerEvent &e, double day)
{
    // A timed event that starts at or before this day's midnight and ends at or after the next one
    // covers the whole day, so it goes to the band and not to the hour grid.
    return e.AllDayEvent || (e.Start <= day && e.Finish >= day + 1);
}

// calendar.dat keeps a series as one pattern without exceptions, so one occurrence cannot go alone: the
// question says that the whole series goes, and how much of it.
QString DeleteQuestion(const TSchedulerEvent &event)
{
    // A count of 1 asks about a single event, and a negative count is an endless series. Any other
    // count is printed in the question.
    const int count = OccurrenceCount(event);
    if (count == 1)
        return QStringLiteral(u"Удалить событие «%1»?").arg(event.Caption);
    if (count < 0)
        return QStringLiteral(u"Событие «%1» повторяется без окончания. Одно повторение отдельно не удаляется. "
                              u"Удалить всю серию со всеми повторениями?")
            .arg(event.Caption);
    return QStringLiteral(u"Событие «%1» повторяется. Одно повторение отдельно не удаляется. "
                          u"Удалить всю серию (повторений: %2)?")
        .arg(event.Caption)
        .arg(count);
}

} // namespace

TSchedulerView::TSchedulerView(QWidget *parent) : QWidget(parent)
{
    // StrongFocus lets the widget take keyboard focus by click and by tab, which keyPressEvent
    // needs.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setMinimumSize(300, 200);
    // The view starts on today, with the whole of today selected as [today, today + 1).
    const QDate today = Clock().Now().date();
    fAnchor = today;
    fSelStart = DayCount(today);
    fSelFinish = fSelStart + 1;
    setAutoFillBackground(true);
}

void TSchedulerView::SetStorage(TSchedulerStorage *storage)
{
    // Connections from the previous storage are dropped so that its Changed signal no longer
    // repaints this view.
    if (fStorage)
        disconnect(fStorage, nullptr, this, nullptr);
    fStorage = storage;
    if (fStorage)
        connect(fStorage, &TSchedulerStorage::Changed, this, [this] {
            // When the storage changes, a selected event that no longer exists is cleared, so
            // later commands and highlights do not use a stale ID.
            if (fSelectedEvent && !fStorage->FindEventByID(fSelectedEvent))
                fSelectedEvent = 0;
            update();
        });
    update();
}

void TSchedulerView::SetFreeAreaMenu(QMenu *menu) { fFreeAreaMenu = menu; }

QMenu *TSchedulerView::FreeAreaMenu() const { return fFreeAreaMenu.data(); }

void TSchedulerView::SetWorkDays(quint8 days)
{
    // Bit 0 is Monday and bit 6 is Sunday, matching IsWorkDay's dayOfWeek() - 1 shift. The upper
    // bit is dropped.
    fWorkDays = days & 0x7F;
    update();
}

bool TSchedulerView::IsWorkDay(const QDate &date) const
{
    return date.isValid() && (fWorkDays & (1u << (date.dayOfWeek() - 1)));
}

void TSchedulerView::SetShowEndTimes(bool show)
{
    fShowEndTimes = show;
    update();
}

QString TSchedulerView::EventText(const TSchedulerEvent &event) const
{
    if (event.AllDayEvent)
        return event.Caption;
    // Times come from the fractional day, so an event ending at the next midnight shows "-00:00"
    // when end times are on.
    QString time = TimeText(event.Start);
    if (fShowEndTimes)
        time += QLatin1Char('-') + TimeText(event.Finish);
    return time + QLatin1Char(' ') + event.Caption;
}

void TSchedulerView::SetActiveView(TSchedulerViewKind kind)
{
    if (kind == fKind)
        return;
    fKind = kind;
    // The anchor moves to the selection's first date, so the new layout shows the selected day.
    fAnchor = DateOf(fSelStart);
    Layout();
    update();
    emit ActiveViewChanged();
    emit ShownPeriodChanged();
}

void TSchedulerView::SelectDays(const QDate &first, const QDate &last)
{
    // The arguments may come in either order. The finish is the day after the later date, so one
    // date selects exactly one whole day.
    const QDate a = std::min(first, last), b = std::max(first, last);
    SelectPeriod(DayCount(a), DayCount(b) + 1);
}

void TSchedulerView::SelectPeriod(double start, double finish)
{
    // When finish is not after start (a NaN also fails the test), the selection collapses to an
    // empty range at start.
    if (!(finish > start))
        finish = start;
    fSelStart = start;
    fSelFinish = finish;
    const QDate d = DateOf(start);
    // Only the start date decides whether the view scrolls. A selection that begins on screen and
    // runs past it does not move the view.
    if (d < FirstShownDate() || d > LastShownDate())
        GoToDate(d);
    update();
    emit SelectionChanged();
}

void TSchedulerView::GoToDate(const QDate &date)
{
    if (!date.isValid())
        return;
    fAnchor = date;
    Layout();
    update();
    emit ShownPeriodChanged();
}

void TSchedulerView::Navigate(int steps)
{
    switch (fKind) {
    case TSchedulerViewKind::Day:
        GoToDate(fAnchor.addDays(steps));
        break;
    case TSchedulerViewKind::Week:
        GoToDate(fAnchor.addDays(7 * steps));
        break;
    case TSchedulerViewKind::Month:
        // addMonths and addYears clamp the day to the target month, so 31 January plus one month
        // lands on the last day of February.
        GoToDate(fAnchor.addMonths(steps));
        break;
    case TSchedulerViewKind::Year:
        GoToDate(fAnchor.addYears(steps));
        break;
    }
}

QDate TSchedulerView::FirstShownDate() const
{
    switch (fKind) {
    case TSchedulerViewKind::Day:
        return fAnchor;
    case TSchedulerViewKind::Week:
        return MondayOf(fAnchor);
    case TSchedulerViewKind::Month:
        // The month grid starts on the Monday on or before the 1st, so it can open with days from
        // the previous month.
        return MondayOf(QDate(fAnchor.year(), fAnchor.month(), 1));
    case TSchedulerViewKind::Year:
        break;
    }
    return QDate(fAnchor.year(), 1, 1);
}

QDate TSchedulerView::LastShownDate() const
{
    switch (fKind) {
    case TSchedulerViewKind::Day:
        return fAnchor;
    case TSchedulerViewKind::Week:
        return MondayOf(fAnchor).addDays(6);
    case TSchedulerViewKind::Month:
        // Six weeks of seven days give 42 cells, the same count Layout builds for the month view,
        // so the last one is 41 days after the first.
        return FirstShownDate().addDays(41);
    case TSchedulerViewKind::Year:
        break;
    }
    return QDate(fAnchor.year(), 12, 31);
}

QColor TSchedulerView::EventColor(TSchedulerColor label)
{
    // A value with any bit set in the top byte is treated as a system value and gets the default
    // pale blue. Otherwise the low byte is red, the next byte green and the third byte blue.
    if (label & 0xFF000000u) // clNone / clDefault and other system values
        return QColor(205, 224, 247);
    return QColor(static_cast<int>(label & 0xff), static_cast<int>((label >> 8) & 0xff),
                  static_cast<int>((label >> 16) & 0xff));
}

QList<std::pair<QString, TSchedulerColor>> TSchedulerView::LabelColors()
{
    return {
        {QStringLiteral(u"Нет"), 0x1FFFFFFF},
        {QStringLiteral(u"Важное"), 0x008080FF},
        {QStringLiteral(u"Деловое"), 0x00FFB080},
        {QStringLiteral(u"Личное"), 0x0080E0A0},
        {QStringLiteral(u"Отпуск"), 0x00C0E0E0},
        {QStringLiteral(u"Обязательно"), 0x0040A0FF},
        {QStringLiteral(u"Поездка"), 0x00E0E080},
        {QStringLiteral(u"Подготовка"), 0x00B0B0E0},
        {QStringLiteral(u"День рождения"), 0x00E0A0E0},
        {QStringLiteral(u"Годовщина"), 0x00A0E0E0},
        {QStringLiteral(u"Звонок"), 0x0080FFFF},
    };
}

void TSchedulerView::Layout()
{
    fCells.clear();
    // The right and bottom edges are pulled in by one pixel so that drawRect outlines on the last
    // cells stay inside the widget.
    const QRect area = rect().adjusted(0, 0, -1, -1);
    switch (fKind) {
    // The order of fCells is relied on by PaintDay: index 0 is the all-day band and indices 1 to
    // 48 are the half-hour slots from midnight down.
    case TSchedulerViewKind::Day: {
        const double day = DayCount(fAnchor);
        // The band is tall enough for three chips plus a margin, which is why PaintDay draws at
        // most three all-day events.
        const QRect allDay(area.left() + kHourRuler, area.top() + kHeader, area.width() - kHourRuler, kChip * 3 + 4);
        fCells.append({allDay, day, day + 1});
        const int top = allDay.bottom() + 1;
        // Slot tops are rounded from a fractional height so that 48 slots fill the remaining
        // height without a growing gap. The height is at least one pixel so tiny widgets still get
        // non-empty slots.
        const double slotHeight = std::max(1.0, double(area.bottom() - top) / kSlotsPerDay);
        for (int i = 0; i < kSlotsPerDay; ++i) {
            const QRect r(allDay.left(), top + static_cast<int>(std::lround(i * slotHeight)), allDay.width(),
                          static_cast<int>(std::lround((i + 1) * slotHeight) - std::lround(i * slotHeight)));
            fCells.append({r, day + double(i) / kSlotsPerDay, day + double(i + 1) / kSlotsPerDay});
        }
        break;
    }
    case TSchedulerViewKind::Week: {
        const QDate monday = MondayOf(fAnchor);
        for (int i = 0; i < 7; ++i) {
            // Days are stacked in seven rows. Integer division spreads the leftover pixels over
            // the rows, so the row edges meet exactly.
            const int y0 = area.top() + area.height() * i / 7, y1 = area.top() + area.height() * (i + 1) / 7;
            const double d = DayCount(monday.addDays(i));
            fCells.append({QRect(area.left(), y0, area.width(), y1 - y0), d, d + 1});
        }
        break;
    }
    case TSchedulerViewKind::Month: {
        // The first seven cells built here are the first week, and PaintMonth reuses their x
        // ranges for the weekday header above the grid.
        const QDate first = FirstShownDate();
        const int top = area.top() + kHeader;
        for (int w = 0; w < 6; ++w)
            for (int c = 0; c < 7; ++c) {
                const int x0 = area.left() + area.width() * c / 7, x1 = area.left() + area.width() * (c + 1) / 7;
                const int y0 = top + (area.bottom() - top) * w / 6, y1 = top + (area.bottom() - top) * (w + 1) / 6;
                const double d = DayCount(first.addDays(w * 7 + c));
                fCells.append({QRect(x0, y0, x1 - x0, y1 - y0), d, d + 1});
            }
        break;
    }
    case TSchedulerViewKind::Year: {
        // An 80-pixel strip on the left holds the month names, matching the hard-coded left in
        // PaintYear. Every month is split into 31 columns, so shorter months leave the last
        // columns empty.
        const int left = area.left() + 80, top = area.top() + kHeader;
        for (int m = 1; m <= 12; ++m) {
            const QDate first(fAnchor.year(), m, 1);
            const int y0 = top + (area.bottom() - top) * (m - 1) / 12, y1 = top + (area.bottom() - top) * m / 12;
            for (int d = 1; d <= first.daysInMonth(); ++d) {
                const int x0 = left + (area.right() - left) * (d - 1) / 31, x1 = left + (area.right() - left) * d / 31;
                const double dc = DayCount(first.addDays(d - 1));
                fCells.append({QRect(x0, y0, x1 - x0, y1 - y0), dc, dc + 1});
            }
        }
        break;
    }
    }
}

void TSchedulerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Cells hold pixel rectangles, so they must be rebuilt whenever the size changes.
    Layout();
}

bool TSchedulerView::IsSelected(double start, double finish) const
{
    // This is a half-open overlap test. A cell [10, 11) touches the selection [9, 10) only at its
    // edge, so it is not selected.
    return start < fSelFinish && finish > fSelStart;
}

const TSchedulerView::TCell *TSchedulerView::CellAt(const QPoint &pos) const
{
    // The first cell that contains the point wins. In the layouts built here cells do not overlap,
    // so at most one can match.
    for (const TCell &c : fCells)
        if (c.Rect.contains(pos))
            return &c;
    return nullptr;
}

qint64 TSchedulerView::EventAt(const QPoint &pos) const
{
    // Later chips are drawn on top.
    for (auto it = fHits.crbegin(); it != fHits.crend(); ++it)
        if (it->Rect.contains(pos))
            return it->ID;
    // 0 stands for no event here, as it does for fSelectedEvent.
    return 0;
}

QDate TSchedulerView::DateAt(const QPoint &pos) const
{
    const TCell *c = CellAt(pos);
    return c ? DateOf(c->Start) : QDate();
}

void TSchedulerView::paintEvent(QPaintEvent *)
{
    // This builds the cells when painting comes before any resize has laid them out.
    if (fCells.isEmpty())
        Layout();
    // Hit areas are rebuilt by this paint, so EventAt only knows the chips drawn last time.
    fHits.clear();
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().text().color());
    p.setBrush(Qt::NoBrush);
    switch (fKind) {
    case TSchedulerViewKind::Day:
        PaintDay(p);
        break;
    case TSchedulerViewKind::Week:
        PaintWeek(p);
        break;
    case TSchedulerViewKind::Month:
        PaintMonth(p);
        break;
    case TSchedulerViewKind::Year:
        PaintYear(p);
        break;
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TSchedulerView::PaintDayHeader(QPainter &p, const QRect &r, const QDate &date, bool longForm)
{
    // Today's header gets a fixed warm fill, and its text colour is picked from that fill instead
    // of the skin.
    const bool today = date == Clock().Now().date();
    const QColor fill = today ? QColor(255, 228, 160) : palette().button().color();
    p.fillRect(r, fill);
    p.setPen(palette().mid().color());
    p.drawRect(r);
    p.setPen(today ? TextColorOn(fill) : palette().buttonText().color());
    const QLocale locale;
    const QString text = longForm ? locale.toString(date, QStringLiteral("dddd, d MMMM yyyy"))
                                  : locale.toString(date, QStringLiteral("d MMM"));
    p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void TSchedulerView::PaintChip(QPainter &p, const QRect &r, const TSchedulerEvent &e, bool withTime)
{
    const QColor fill = EventColor(e.LabelColor);
    const bool selected = e.ID == fSelectedEvent;
    p.save();
    p.setBrush(fill);
    // The selected event gets a 2-pixel highlight border. Other events get a thin border in a
    // darker shade of their own fill.
    p.setPen(QPen(selected ? palette().highlight().color() : fill.darker(150), selected ? 2 : 1));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    int x = r.left() + 4;
    if (fInitImages) {
        // The fInitImages callback returns indexes into fImages, and indexes outside that list are
        // skipped. Each icon is at most 16 pixels square, shrinks to fit the chip and moves the
        // text start to the right.
        for (int index : fInitImages(e)) {
            if (index < 0 || index >= fImages.size())
                continue;
            const int side = std::min(16, r.height() - 2);
            p.drawPixmap(QRect(x, r.top() + (r.height() - side) / 2, side, side), fImages[index]);
            x += side + 2;
        }
    }
    const QString text = withTime ? EventText(e) : e.Caption;
    p.setPen(TextColorOn(fill));
    const QRect textRect(x, r.top(), r.right() - x - 2, r.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    p.restore();
    // The chip's full rectangle becomes its hit area, and later chips are appended after earlier
    // ones, so EventAt prefers them.
    fHits.append({r, e.ID});
}

int TSchedulerView::PaintEventList(QPainter &p, const QRect &r, const QDate &date)
{
    if (!fStorage)
        return 0;
    const double day = DayCount(date);
    const QList<TSchedulerEvent> events = fStorage->GetEvents(day, day);
    // Only whole chips are drawn. For example, a 60-pixel body fits 3 chips of 18, and a day with
    // 5 events then shows "ещё 2" in the bottom-right corner.
    const int fits = std::max(0, r.height() / kChip);
    int shown = 0;
    for (const TSchedulerEvent &e : events) {
        if (shown >= fits)
            break;
        PaintChip(p, QRect(r.left(), r.top() + shown * kChip, r.width(), kChip), e, true);
        ++shown;
    }
    const int hidden = static_cast<int>(events.size()) - shown;
    if (hidden > 0) {
        p.setPen(palette().text().color());
        p.drawText(r.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignBottom, QStringLiteral(u"ещё %1").arg(hidden));
    }
    return hidden;
}

void TSchedulerView::PaintDay(QPainter &p)
{
    const double day = DayCount(fAnchor);
    // fCells[0] is the band only in the day layout, which paintEvent guarantees by calling this
    // only for that kind.
    const TCell &band = fCells[0];
    PaintDayHeader(p, QRect(0, 0, width() - 1, kHeader), fAnchor, true);
    // Hour slots and the ruler.
    for (int i = 1; i < fCells.size(); ++i) {
        const TCell &c = fCells[i];
        QColor bg = IsSelected(c.Start, c.Finish) ? palette().highlight().color().lighter(170) : palette().base().color();
        p.fillRect(c.Rect, bg);
        // Slots alternate between a solid line at the full hour and a dotted line at the half
        // hour. An hour label is drawn on each full-hour slot, two slots tall.
        p.setPen(QPen(palette().mid().color(), 1, (i - 1) % 2 ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(c.Rect.topLeft(), c.Rect.topRight());
        if ((i - 1) % 2 == 0) {
            p.setPen(palette().text().color());
            p.drawText(QRect(0, c.Rect.top(), kHourRuler - 4, 2 * c.Rect.height()), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("%1:00").arg((i - 1) / 2, 2, 10, QLatin1Char('0')));
        }
    }
    p.setPen(palette().mid().color());
    p.drawLine(kHourRuler, band.Rect.top(), kHourRuler, height());
    // The band is highlighted only when the selection spans at least a whole day, so a half-hour
    // selection lights the slots but not the band.
    p.fillRect(band.Rect, IsSelected(band.Start, band.Finish) && fSelFinish - fSelStart >= 1
                              ? palette().highlight().color().lighter(170)
                              : palette().alternateBase().color());
    p.drawRect(band.Rect);
    if (!fStorage)
        return;
    const QList<TSchedulerEvent> events = fStorage->GetEvents(day, day);
    int bandRow = 0;
    // Timed events side by side where they overlap.
    QList<TSchedulerEvent> timed;
    for (const TSchedulerEvent &e : events) {
        if (ShownAsAllDay(e, day)) {
            // Band events past the third are counted but not drawn.
            if (bandRow < 3)
                PaintChip(p, QRect(band.Rect.left() + 1, band.Rect.top() + 2 + bandRow * kChip, band.Rect.width() - 2, kChip),
                          e, false);
            ++bandRow;
        } else {
            timed.append(e);
        }
    }
    const int top = fCells[1].Rect.top();
    // pxPerDay is the pixel height from the first slot's top to the last slot's bottom, so a
    // fraction of the day maps straight to a y offset.
    const double pxPerDay = double(fCells.last().Rect.bottom() - top);
    QList<double> columnEnds;
    QList<int> columnOf;
    for (const TSchedulerEvent &e : timed) {
        int col = 0;
        // Timed events are placed into columns in the order GetEvents returns them. Each event
        // takes the first column whose last event ended at or before its start. Each column's end
        // is at least one slot past the start, so zero-length events still hold space. For
        // example, 9:00–10:00 takes column 0, 9:30–10:30 takes column 1, and 10:00–11:00 goes back
        // to column 0.
        while (col < columnEnds.size() && columnEnds[col] > e.Start)
            ++col;
        if (col == columnEnds.size())
            columnEnds.append(0);
        columnEnds[col] = std::max(e.Finish, e.Start + 1.0 / kSlotsPerDay);
        columnOf.append(col);
    }
    const int columns = std::max<int>(1, columnEnds.size());
    // Every timed event gets the same width, one share of the band for the widest overlap of the
    // day, even where it overlaps nothing.
    const int colWidth = band.Rect.width() / columns;
    for (int i = 0; i < timed.size(); ++i) {
        const TSchedulerEvent &e = timed[i];
        // Times are clamped to this day, so an event crossing midnight is cut at the top or bottom
        // edge. Each chip is at least one chip tall so its text stays readable.
        const double s = std::clamp(e.Start - day, 0.0, 1.0), f = std::clamp(e.Finish - day, 0.0, 1.0);
        const int y0 = top + static_cast<int>(s * pxPerDay);
        const int y1 = std::max(y0 + kChip, top + static_cast<int>(f * pxPerDay));
        PaintChip(p, QRect(band.Rect.left() + columnOf[i] * colWidth, y0, colWidth, y1 - y0), e, true);
    }
}

void TSchedulerView::PaintWeek(QPainter &p)
{
    for (const TCell &c : fCells) {
        const QDate date = DateOf(c.Start);
        const QRect header(c.Rect.left(), c.Rect.top(), c.Rect.width(), kHeader);
        const QRect body = c.Rect.adjusted(0, kHeader, 0, 0);
        // Priority of the fill: a selected day is highlighted, then work days get the base colour
        // and other days the alternate colour.
        p.fillRect(body, IsSelected(c.Start, c.Finish) ? palette().highlight().color().lighter(170)
                         : IsWorkDay(date)             ? palette().base().color()
                                                       : palette().alternateBase().color());
        PaintDayHeader(p, header, date, true);
        p.setPen(palette().mid().color());
        p.drawRect(c.Rect);
        PaintEventList(p, body.adjusted(2, 1, -2, -1), date);
    }
}

void TSchedulerView::PaintMonth(QPainter &p)
{
    const QLocale locale;
    for (int c = 0; c < 7; ++c) {
        const QRect r = fCells[c].Rect;
        const QRect header(r.left(), 0, r.width(), kHeader);
        p.fillRect(header, palette().button().color());
        p.setPen(palette().mid().color());
        p.drawRect(header);
        p.setPen(palette().buttonText().color());
        p.drawText(header, Qt::AlignCenter, locale.dayName(c + 1, QLocale::LongFormat));
    }
    for (const TCell &c : fCells) {
        const QDate date = DateOf(c.Start);
        QColor bg = palette().base().color();
        // Days outside the anchor's month and non-work days share the alternate colour, and
        // selection overrides both.
        if (date.month() != fAnchor.month() || !IsWorkDay(date))
            bg = palette().alternateBase().color();
        if (IsSelected(c.Start, c.Finish))
            bg = palette().highlight().color().lighter(170);
        p.fillRect(c.Rect, bg);
        p.setPen(palette().mid().color());
        p.drawRect(c.Rect);
        const QRect number(c.Rect.left() + 2, c.Rect.top() + 1, c.Rect.width() - 4, kChip);
        QFont f = p.font();
        f.setBold(date == Clock().Now().date());
        p.setFont(f);
        p.setPen(date.month() == fAnchor.month() ? palette().text().color() : palette().mid().color());
        p.drawText(number, Qt::AlignRight | Qt::AlignVCenter,
                   date.day() == 1 ? locale.toString(date, QStringLiteral("d MMM")) : QString::number(date.day()));
        f.setBold(false);
        p.setFont(f);
        PaintEventList(p, c.Rect.adjusted(2, kChip + 1, -2, -1), date);
    }
}

void TSchedulerView::PaintYear(QPainter &p)
{
    const QLocale locale;
    const int left = 80;
    // The year shown, in the corner above the months: nothing else in this view names it.
    QFont bold = p.font();
    bold.setBold(true);
    p.save();
    p.setFont(bold);
    p.setPen(palette().buttonText().color());
    // The year number is drawn in the corner above the month names.
    p.drawText(QRect(0, 0, left, kHeader), Qt::AlignCenter, QString::number(fAnchor.year()));
    p.restore();
    for (int d = 1; d <= 31; ++d) {
        // These column edges use the same formula as the year layout, so the day numbers line up
        // with the cells.
        const int x0 = left + (width() - 1 - left) * (d - 1) / 31, x1 = left + (width() - 1 - left) * d / 31;
        p.setPen(palette().buttonText().color());
        p.drawText(QRect(x0, 0, x1 - x0, kHeader), Qt::AlignCenter, QString::number(d));
    }
    for (int m = 1; m <= 12; ++m) {
        const int y0 = kHeader + (height() - 1 - kHeader) * (m - 1) / 12, y1 = kHeader + (height() - 1 - kHeader) * m / 12;
        const QRect r(0, y0, left, y1 - y0);
        p.fillRect(r, palette().button().color());
        p.setPen(palette().mid().color());
        p.drawRect(r);
        p.setPen(palette().buttonText().color());
        p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   locale.standaloneMonthName(m, QLocale::LongFormat));
    }
    for (const TCell &c : fCells) {
        const QDate date = DateOf(c.Start);
        QColor bg = IsWorkDay(date) ? palette().base().color() : palette().alternateBase().color();
        // The storage is queried per cell, so a year view makes one query per day of the year on
        // each paint.
        const QList<TSchedulerEvent> events = fStorage ? fStorage->GetEvents(c.Start, c.Start) : QList<TSchedulerEvent>();
        if (!events.isEmpty())
            bg = EventColor(events.first().LabelColor);
        if (IsSelected(c.Start, c.Finish))
            bg = palette().highlight().color().lighter(150);
        p.fillRect(c.Rect, bg);
        p.setPen(palette().mid().color());
        p.drawRect(c.Rect);
        if (!events.isEmpty()) {
            // The whole cell is the hit area for only the first event, so clicking a busy day can
            // select just that one.
            fHits.append({c.Rect, events.first().ID});
            if (events.first().ID == fSelectedEvent) {
                p.setPen(QPen(palette().highlight().color(), 2));
                p.drawRect(c.Rect.adjusted(1, 1, -1, -1));
            }
            if (events.size() > 1) {
                p.setPen(palette().text().color());
                p.drawText(c.Rect, Qt::AlignCenter, QString::number(events.size()));
            }
        }
    }
}

void TSchedulerView::ExtendSelectionTo(const TCell &cell)
{
    // The selection becomes the span of the drag origin cell and the current cell. For example, an
    // origin of [10, 11) dragged to [7, 8) selects [7, 11).
    fSelStart = std::min(fDragOrigin, cell.Start);
    fSelFinish = std::max(fDragOriginEnd, cell.Finish);
    update();
    emit SelectionChanged();
}

void TSchedulerView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    const QPoint pos = event->position().toPoint();
    const qint64 id = EventAt(pos);
    // A click on an event only selects that event and leaves the period selection alone. It
    // returns before a drag origin is set.
    if (id) {
        fSelectedEvent = id;
        update();
        return;
    }
    fSelectedEvent = 0;
    const TCell *cell = CellAt(pos);
    if (!cell) {
        update();
        return;
    }
    // A right click inside the selection keeps it, for the menu.
    if (event->button() == Qt::RightButton && IsSelected(cell->Start, cell->Finish)) {
        update();
        return;
    }
    // With Shift held, the old drag origin is kept, so the selection stretches from it to the
    // clicked cell.
    if (event->modifiers() & Qt::ShiftModifier) {
        ExtendSelectionTo(*cell);
        return;
    }
    // A plain click makes the clicked cell the new origin, so the following call selects exactly
    // that cell.
    fDragOrigin = cell->Start;
    fDragOriginEnd = cell->Finish;
    ExtendSelectionTo(*cell);
}

void TSchedulerView::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging is ignored while an event is selected, so a drag that began on a chip does not
    // change the selected days.
    if (!(event->buttons() & Qt::LeftButton) || fSelectedEvent)
        return;
    if (const TCell *cell = CellAt(event->position().toPoint()))
        if (cell->Start != fSelStart || cell->Finish != fSelFinish)
            ExtendSelectionTo(*cell);
}

void TSchedulerView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const qint64 id = EventAt(event->position().toPoint());
    if (id)
        ExecuteEventCommand(TSchedulerEventCommand::Open, id);
    else if (CellAt(event->position().toPoint()))
        emit NewEventRequested();
}

void TSchedulerView::contextMenuEvent(QContextMenuEvent *event)
{
    const qint64 id = EventAt(event->pos());
    if (id) {
        fSelectedEvent = id;
        update();
        ShowEventMenu(id, event->globalPos());
        return;
    }
    // A right click on a free cell has already left the selection alone or set it in
    // mousePressEvent, and the free-area menu acts on it.
    if (fFreeAreaMenu && CellAt(event->pos()))
        fFreeAreaMenu->exec(event->globalPos());
}

QMenu *TSchedulerView::CreateEventMenu(qint64 id, QWidget *parent)
{
    // The caller owns the returned menu. When the event is not found the menu is empty but still
    // returned.
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("SchedulerEventMenu"));
    const TSchedulerEvent *stored = fStorage ? fStorage->FindEventByID(id) : nullptr;
    if (!stored)
        return menu;
    auto item = [this, menu, id](const QString &caption, const char *name, TSchedulerEventCommand command) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        // Actions capture the ID and not the event pointer, so each command looks the event up
        // again when it is triggered.
        connect(a, &QAction::triggered, this, [this, id, command] { ExecuteEventCommand(command, id); });
        return a;
    };
    item(QStringLiteral(u"Открыть"), "SchedulerEventOpen", TSchedulerEventCommand::Open);
    item(QStringLiteral(u"Изменить серию"), "SchedulerEventEditSeries", TSchedulerEventCommand::EditSeries)
        ->setEnabled(stored->Recurrence.has_value());
    QMenu *labels = menu->addMenu(QStringLiteral(u"Метка"));
    labels->setObjectName(QStringLiteral("SchedulerEventLabel"));
    for (const auto &[name, color] : LabelColors()) {
        QPixmap swatch(12, 12);
        swatch.fill(EventColor(color));
        QAction *a = labels->addAction(QIcon(swatch), name);
        a->setCheckable(true);
        // The event's current label is shown checked. Picking it again changes nothing, because
        // SetLabel returns false for the same colour.
        a->setChecked(color == stored->LabelColor);
        connect(a, &QAction::triggered, this,
                [this, id, color = color] { ExecuteEventCommand(TSchedulerEventCommand::Label, id, color); });
    }
    menu->addSeparator();
    item(QStringLiteral(u"Удалить"), "SchedulerEventDelete", TSchedulerEventCommand::Delete);
    return menu;
}

void TSchedulerView::ShowEventMenu(qint64 id, const QPoint &globalPos)
{
    if (!fStorage || !fStorage->FindEventByID(id))
        return;
    // The menu is deleted when exec returns, and its actions and their connections go with it.
    std::unique_ptr<QMenu> menu(CreateEventMenu(id, this));
    menu->exec(globalPos);
}

bool TSchedulerView::ExecuteEventCommand(TSchedulerEventCommand command, qint64 id, TSchedulerColor label)
{
    bool changed = false;
    switch (command) {
    case TSchedulerEventCommand::Open:
        changed = OpenEvent(id);
        break;
    case TSchedulerEventCommand::EditSeries:
        changed = EditSeries(id);
        break;
    case TSchedulerEventCommand::Label:
        changed = SetLabel(id, label);
        break;
    case TSchedulerEventCommand::Delete:
        changed = DeleteAsked(id);
        break;
    }
    // EventsEdited is emitted only when the chosen handler reports a change, so a cancelled dialog
    // or a "No" answer emits nothing.
    if (changed)
        emit EventsEdited();
    return changed;
}

bool TSchedulerView::SetLabel(qint64 id, TSchedulerColor label)
{
    const TSchedulerEvent *stored = fStorage ? fStorage->FindEventByID(id) : nullptr;
    // An unknown ID or an unchanged label returns false without posting.
    if (!stored || stored->LabelColor == label)
        return false;
    // The event is changed on a copy, and the storage only sees it through PostEvent.
    TSchedulerEvent changed = *stored;
    changed.LabelColor = label;
    return fStorage->PostEvent(changed);
}

bool TSchedulerView::DeleteAsked(qint64 id)
{
    const TSchedulerEvent *stored = fStorage ? fStorage->FindEventByID(id) : nullptr;
    if (!stored)
        return false;
    const int answer = UiRunner().MessageBox(this, TMsgKind::Confirmation, QStringLiteral(u"Подтверждение удаления"),
                                             DeleteQuestion(*stored), mbYes | mbNo);
    // Short-circuit evaluation means DeleteEvent runs only after a "Yes" answer.
    return answer == mbYes && fStorage->DeleteEvent(id);
}

bool TSchedulerView::OpenEvent(qint64 id)
{
    return fStorage && TSchedulerEventDialog::EditStoredEvent(this, *fStorage, id);
}

bool TSchedulerView::EditSeries(qint64 id)
{
    const TSchedulerEvent *stored = fStorage ? fStorage->FindEventByID(id) : nullptr;
    if (!stored)
        return false;
    TSchedulerEvent changed = *stored;
    // The stored pointer is not used after the dialog. The event is looked up by ID again and
    // posted only if it still exists.
    return TRecurrenceDialog::EditRecurrence(this, changed) && fStorage->FindEventByID(id)
           && fStorage->PostEvent(changed);
}

void TSchedulerView::wheelEvent(QWheelEvent *event)
{
    // One notch of 120 units moves one period, and turning the wheel up goes back in time. Deltas
    // under 120, such as 40, give zero steps and are dropped instead of added up.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        Navigate(-steps);
    event->accept();
}

void TSchedulerView::keyPressEvent(QKeyEvent *event)
{
    // The selection's length is kept when moving, and it is at least one slot, so an empty
    // selection moves as a 30-minute one.
    const double length = std::max(1.0 / kSlotsPerDay, fSelFinish - fSelStart);
    double move = 0;
    switch (event->key()) {
    case Qt::Key_PageUp:
        Navigate(-1);
        return;
    case Qt::Key_PageDown:
        Navigate(1);
        return;
    case Qt::Key_Left:
        move = -1;
        break;
    case Qt::Key_Right:
        move = 1;
        break;
    case Qt::Key_Up:
        // Up and Down move by one slot in the day view, by a week in the month grid, and by a day
        // elsewhere. Left and Right always move by a day.
        move = fKind == TSchedulerViewKind::Day ? -1.0 / kSlotsPerDay : (fKind == TSchedulerViewKind::Month ? -7 : -1);
        break;
    case Qt::Key_Down:
        move = fKind == TSchedulerViewKind::Day ? 1.0 / kSlotsPerDay : (fKind == TSchedulerViewKind::Month ? 7 : 1);
        break;
    case Qt::Key_Delete:
        if (fSelectedEvent)
            ExecuteEventCommand(TSchedulerEventCommand::Delete, fSelectedEvent);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The start is shifted and the length kept. For example, [D, D + 1) with Down in the month
    // view becomes [D + 7, D + 8), and SelectPeriod scrolls when that leaves the shown dates.
    SelectPeriod(fSelStart + move, fSelStart + move + length);
}

} // namespace sprout
