/*
 * Provides two modal dialogs for calendar events: one edits an event's caption, times, label
 * colour and message, the other its recurrence pattern and range. Times are day counts in which
 * whole units are days, shown through UTC date-time fields. SetEvent copies an event into the
 * fields, and Event builds a changed copy, rewriting the times only if a time field or the all-day
 * box was touched. EditRecurrence reports a change only when the accepted pattern differs, and
 * EditStoredEvent runs the event dialog on a stored event and posts the result.
 */
#include "platform/scheduler/SchedulerDialogs.h"
#include "platform/base/DayCount.h"
#include "platform/dialogs/FixedSize.h"

#include "platform/os/RussianPlural.h"
#include "platform/scheduler/SchedulerView.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace sprout {
namespace {


QDate DateOf(double dayCount) { return daycount::ToDate(dayCount); }
double DayCount(const QDate &date) { return daycount::FromDate(date); }

// Day counts are wall-clock times with no zone, so the event editor's date-time fields keep UTC, which has no
// daylight-saving gaps: a local field refused a time that the computer's zone skips when its clocks go forward
// (02:30 on the last Sunday of March in Berlin) and went on showing its own first value, 01.01.2000 00:00.
QDateTime WallClock(double dayCount)
{
    // The local date and time are relabelled as UTC without shifting, so the fields show the same
    // wall-clock digits.
    const QDateTime local = DayCountToDateTime(dayCount);
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// These are the button ids of fRange; SetRecurrence and Recurrence choose the range through them.
enum { kRangeNone = 0, kRangeCount = 1, kRangeUntil = 2 };

QString RecurrenceSummary(const std::optional<TSchedulerRecurrence> &r)
{
    if (!r)
        return QStringLiteral(u"Не повторяется");
    // Indexed by int(Kind), in the order daily, weekly, monthly, yearly that the dialog's radio
    // buttons also use.
    static const char16_t *const kinds[] = {u"дн.", u"нед.", u"мес.", u"г."};
    QString text = QStringLiteral(u"Каждые %1 %2").arg(r->Periodicity).arg(QString::fromUtf16(kinds[int(r->Kind)]));
    // A negative Count means no count limit, as in SetRecurrence. For example, every 2 weeks with
    // Count 5 reads "Каждые 2 нед., повторений: 5".
    if (r->Count >= 0)
        text += QStringLiteral(u", повторений: %1").arg(r->Count);
    if (r->Until)
        text += QStringLiteral(u", до %1").arg(QLocale().toString(DateOf(*r->Until), QLocale::ShortFormat));
    return text;
}

} // namespace

TRecurrenceDialog::TRecurrenceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRecurrenceDialog"));
    setWindowTitle(QStringLiteral(u"Повторение события"));
    auto *layout = new QVBoxLayout(this);
    MakeFixedSize(*this);

    auto *pattern = new QGroupBox(QStringLiteral(u"Шаблон повторения"), this);
    auto *patternLayout = new QVBoxLayout(pattern);
    auto *kindRow = new QHBoxLayout();
    fKind = new QButtonGroup(this);
    const QString kinds[] = {QStringLiteral(u"Ежедневно"), QStringLiteral(u"Еженедельно"),
                             QStringLiteral(u"Ежемесячно"), QStringLiteral(u"Ежегодно")};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(kinds[i], pattern);
        // Button id i is cast to TRecurrenceKind in SetRecurrence and Recurrence, so the buttons
        // must stay in the enum's order.
        fKind->addButton(b, i);
        kindRow->addWidget(b);
    }
    patternLayout->addLayout(kindRow);

    auto *everyRow = new QHBoxLayout();
    everyRow->addWidget(new QLabel(QStringLiteral(u"Каждые"), pattern));
    fPeriodicity = new QSpinBox(pattern);
    fPeriodicity->setRange(1, 999);
    everyRow->addWidget(fPeriodicity);
    fUnit = new QLabel(pattern);
    everyRow->addWidget(fUnit);
    everyRow->addStretch();
    patternLayout->addLayout(everyRow);

    fWeekRow = new QWidget(pattern);
    auto *weekLayout = new QHBoxLayout(fWeekRow);
    weekLayout->setContentsMargins(0, 0, 0, 0);
    const QLocale locale;
    for (int d = 0; d < 7; ++d) {
        // Box d stands for bit d of WeekDays. dayName counts Monday as 1, so box 0 and bit 0 are
        // both Monday.
        fWeekDays[d] = new QCheckBox(locale.dayName(d + 1, QLocale::ShortFormat), fWeekRow);
        weekLayout->addWidget(fWeekDays[d]);
    }
    patternLayout->addWidget(fWeekRow);

    fDayRow = new QWidget(pattern);
    auto *dayLayout = new QHBoxLayout(fDayRow);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    dayLayout->addWidget(new QLabel(QStringLiteral(u"Число"), fDayRow));
    fDayNumber = new QSpinBox(fDayRow);
    fDayNumber->setRange(1, 31);
    dayLayout->addWidget(fDayNumber);
    fMonth = new QComboBox(fDayRow);
    for (int m = 1; m <= 12; ++m)
        fMonth->addItem(locale.monthName(m, QLocale::LongFormat), m);
    dayLayout->addWidget(fMonth);
    dayLayout->addStretch();
    patternLayout->addWidget(fDayRow);
    layout->addWidget(pattern);

    auto *range = new QGroupBox(QStringLiteral(u"Пределы повторения"), this);
    auto *rangeLayout = new QFormLayout(range);
    fRange = new QButtonGroup(this);
    auto *none = new QRadioButton(QStringLiteral(u"Без даты окончания"), range);
    auto *count = new QRadioButton(QStringLiteral(u"Завершить после"), range);
    auto *until = new QRadioButton(QStringLiteral(u"Завершить до"), range);
    fRange->addButton(none, kRangeNone);
    fRange->addButton(count, kRangeCount);
    fRange->addButton(until, kRangeUntil);
    fCount = new QSpinBox(range);
    fCount->setRange(1, 9999);
    // The word agrees with the number as it is typed: 1 повторение, 4 повторения, 5 повторений.
    const auto countWord = [this](int n) {
        static const QString one = QStringLiteral(u" повторение"), few = QStringLiteral(u" повторения"),
                             many = QStringLiteral(u" повторений");
        fCount->setSuffix(RussianPlural(n, one, few, many));
    };
    connect(fCount, &QSpinBox::valueChanged, this, countWord);
    // Called once by hand because valueChanged fires only on a change; without this call the spin
    // box would start without a suffix.
    countWord(fCount->value());
    fUntil = new QDateEdit(range);
    fUntil->setCalendarPopup(true);
    rangeLayout->addRow(none);
    rangeLayout->addRow(count, fCount);
    rangeLayout->addRow(until, fUntil);
    layout->addWidget(range);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral(u"Отмена"), QDialogButtonBox::RejectRole);
    QPushButton *remove = buttons->addButton(QStringLiteral(u"Удалить повторение"), QDialogButtonBox::DestructiveRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Removal calls QDialog::accept directly, which skips the overridden accept and its Refusal
    // checks, so even a pattern that would be refused can be removed. The Ok button reaches the
    // override through the virtual call.
    connect(remove, &QPushButton::clicked, this, [this] {
        fRemove = true;
        QDialog::accept();
    });
    layout->addWidget(buttons);

    connect(fKind, &QButtonGroup::idClicked, this, &TRecurrenceDialog::UpdateControls);
    connect(fRange, &QButtonGroup::idClicked, this, &TRecurrenceDialog::UpdateControls);
    // Fills the controls with defaults for an event starting today, so the dialog is complete
    // before any SetRecurrence call.
    SetRecurrence(std::nullopt, TodayAsDayCount());
}

void TRecurrenceDialog::SetRecurrence(const std::optional<TSchedulerRecurrence> &recurrence, double eventStart)
{
    const QDate start = DateOf(eventStart);
    // Holds a zero-length event at the given start, which Refusal uses to test whether the pattern
    // yields any occurrence.
    fEvent.Start = fEvent.Finish = eventStart;
    TSchedulerRecurrence r;
    // With no recurrence the controls start from a default-built pattern. Wherever WeekDays,
    // DayNumber or Month is zero, the event's start supplies the value below.
    if (recurrence)
        r = *recurrence;
    fRemove = false;
    fKind->button(static_cast<int>(r.Kind))->setChecked(true);
    fPeriodicity->setValue(r.Periodicity);
    for (int d = 0; d < 7; ++d)
        fWeekDays[d]->setChecked(r.WeekDays ? (r.WeekDays & (1u << d)) != 0 : d == start.dayOfWeek() - 1);
    fDayNumber->setValue(r.DayNumber > 0 ? r.DayNumber : start.day());
    fMonth->setCurrentIndex((r.Month > 0 ? r.Month : start.month()) - 1);
    // Without a positive count the spin box offers 10, and without an end date the date field
    // offers one month after the start.
    fCount->setValue(r.Count > 0 ? r.Count : 10);
    fUntil->setDate(r.Until ? DateOf(*r.Until) : start.addMonths(1));
    // An end date wins over a count. A count of 0 or more with no end date selects the count
    // range, and anything else selects no limit.
    fRange->button(r.Until ? kRangeUntil : (r.Count >= 0 ? kRangeCount : kRangeNone))->setChecked(true);
    UpdateControls();
}

TSchedulerRecurrence TRecurrenceDialog::Recurrence() const
{
    TSchedulerRecurrence r;
    // checkedId is -1 when no button is checked, which falls back to kind 0.
    r.Kind = static_cast<TRecurrenceKind>(std::max(0, fKind->checkedId()));
    r.Periodicity = fPeriodicity->value();
    // Only the fields belonging to the chosen kind and range are filled, and the rest keep their
    // defaults. Values left in hidden controls therefore cannot make an unchanged pattern compare
    // unequal in EditRecurrence.
    if (r.Kind == TRecurrenceKind::Weekly)
        for (int d = 0; d < 7; ++d)
            if (fWeekDays[d]->isChecked())
                r.WeekDays |= static_cast<quint8>(1u << d);
    if (r.Kind == TRecurrenceKind::Monthly || r.Kind == TRecurrenceKind::Yearly)
        r.DayNumber = fDayNumber->value();
    if (r.Kind == TRecurrenceKind::Yearly)
        r.Month = fMonth->currentIndex() + 1;
    if (fRange->checkedId() == kRangeCount)
        r.Count = fCount->value();
    if (fRange->checkedId() == kRangeUntil)
        r.Until = DayCount(fUntil->date());
    return r;
}

QString TRecurrenceDialog::Refusal() const
{
    TSchedulerEvent event = fEvent;
    event.Recurrence = Recurrence();
    const QDate start = DateOf(event.Start);
    // An end date before the event's start date is refused first, with both dates in the message.
    // Otherwise HasOccurrence decides whether the pattern yields anything.
    if (event.Recurrence->Until && DateOf(*event.Recurrence->Until) < start)
        return QStringLiteral(u"Повторение заканчивается %1, раньше начала события %2. Укажите дату окончания "
                              u"не раньше начала события.")
            .arg(fUntil->date().toString(QStringLiteral("dd.MM.yyyy")), start.toString(QStringLiteral("dd.MM.yyyy")));
    if (!HasOccurrence(event))
        return QStringLiteral(u"По этому шаблону событие не повторится ни разу до окончания повторения. Измените "
                              u"шаблон или пределы повторения.");
    return QString();
}

void TRecurrenceDialog::accept()
{
    const QString refusal = Refusal();
    if (!refusal.isEmpty()) {
        // The dialog stays open after the warning so the pattern can be corrected.
        UiRunner().MessageBox(this, TMsgKind::Warning, windowTitle(), refusal, mbOK);
        return;
    }
    QDialog::accept();
}

void TRecurrenceDialog::UpdateControls()
{
    static const char16_t *const units[] = {u"дн.", u"нед.", u"мес.", u"г."};
    const int kind = std::max(0, fKind->checkedId());
    fUnit->setText(QString::fromUtf16(units[kind]));
    fWeekRow->setVisible(kind == int(TRecurrenceKind::Weekly));
    fDayRow->setVisible(kind == int(TRecurrenceKind::Monthly) || kind == int(TRecurrenceKind::Yearly));
    fMonth->setVisible(kind == int(TRecurrenceKind::Yearly));
    fCount->setEnabled(fRange->checkedId() == kRangeCount);
    fUntil->setEnabled(fRange->checkedId() == kRangeUntil);
}

bool TRecurrenceDialog::EditRecurrence(QWidget *parent, TSchedulerEvent &event)
{
    TRecurrenceDialog dialog(parent);
    dialog.SetRecurrence(event.Recurrence, event.Start);
    if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    const std::optional<TSchedulerRecurrence> chosen =
        dialog.RemoveRequested() ? std::nullopt : std::optional<TSchedulerRecurrence>(dialog.Recurrence());
    if (chosen == event.Recurrence)
        return false;
    event.Recurrence = chosen;
    return true;
}

TSchedulerEventDialog::TSchedulerEventDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSchedulerEventDialog"));
    setWindowTitle(QStringLiteral(u"Событие"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    fCaption = new QLineEdit(this);
    form->addRow(QStringLiteral(u"Тема"), fCaption);
    fStart = new QDateTimeEdit(this);
    fStart->setCalendarPopup(true);
    fStart->setTimeSpec(Qt::UTC);
    fFinish = new QDateTimeEdit(this);
    fFinish->setCalendarPopup(true);
    fFinish->setTimeSpec(Qt::UTC);
    form->addRow(QStringLiteral(u"Начало"), fStart);
    form->addRow(QStringLiteral(u"Конец"), fFinish);
    fAllDay = new QCheckBox(QStringLiteral(u"На весь день"), this);
    form->addRow(QString(), fAllDay);
    fLabel = new QComboBox(this);
    for (const auto &[name, color] : TSchedulerView::LabelColors()) {
        QPixmap swatch(12, 12);
        swatch.fill(TSchedulerView::EventColor(color));
        // Each item's data is the label colour, which SetEvent looks up with findData and Event
        // reads back.
        fLabel->addItem(QIcon(swatch), name, QVariant::fromValue<quint32>(color));
    }
    form->addRow(QStringLiteral(u"Метка"), fLabel);
    auto *recurrenceRow = new QHBoxLayout();
    fRecurrenceText = new QLabel(this);
    auto *recurrence = new QPushButton(QStringLiteral(u"Повторение ..."), this);
    recurrenceRow->addWidget(fRecurrenceText, 1);
    recurrenceRow->addWidget(recurrence);
    form->addRow(QStringLiteral(u"Повтор"), recurrenceRow);
    layout->addLayout(form);
    auto *messageBox = new QGroupBox(QStringLiteral(u"Текст сообщения"), this);
    auto *messageLayout = new QVBoxLayout(messageBox);
    fMessage = new QPlainTextEdit(messageBox);
    messageLayout->addWidget(fMessage);
    layout->addWidget(messageBox, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral(u"Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(460, 380);

    // Any edit of a time field or of the all-day box marks the times as touched. Until then Event
    // returns Start and Finish exactly as stored rather than passing them through the fields.
    auto touched = [this] { fTimesTouched = true; };
    connect(fStart, &QDateTimeEdit::dateTimeChanged, this, touched);
    connect(fFinish, &QDateTimeEdit::dateTimeChanged, this, touched);
    connect(fAllDay, &QCheckBox::toggled, this, [this] {
        fTimesTouched = true;
        UpdateTimeFormat();
    });
    connect(recurrence, &QPushButton::clicked, this, [this] {
        // The recurrence dialog works from the event as currently shown, including an edited
        // start, but only the recurrence it returns is kept in fEvent.
        TSchedulerEvent e = Event();
        if (TRecurrenceDialog::EditRecurrence(this, e)) {
            fEvent.Recurrence = e.Recurrence;
            fRecurrenceText->setText(RecurrenceSummary(fEvent.Recurrence));
        }
    });
}

void TSchedulerEventDialog::SetEvent(const TSchedulerEvent &event)
{
    fEvent = event;
    fCaption->setText(event.Caption);
    fAllDay->setChecked(event.AllDayEvent);
    fStart->setDateTime(WallClock(event.Start));
    // An all-day event is shown with its last day, not the moment after it.
    const double shownFinish = event.AllDayEvent ? std::max(event.Start, event.Finish - 1) : event.Finish;
    fFinish->setDateTime(WallClock(shownFinish));
    const int label = fLabel->findData(QVariant::fromValue<quint32>(event.LabelColor));
    // A colour missing from the label list gets its own entry named by its hex value, such as
    // $0000FF for 0xFF. That entry is selected so Event returns the colour unchanged.
    if (label < 0) {
        QPixmap swatch(12, 12);
        swatch.fill(TSchedulerView::EventColor(event.LabelColor));
        fLabel->addItem(QIcon(swatch), QStringLiteral("$%1").arg(event.LabelColor, 6, 16, QLatin1Char('0')).toUpper(),
                        QVariant::fromValue<quint32>(event.LabelColor));
        fLabel->setCurrentIndex(fLabel->count() - 1);
    } else {
        fLabel->setCurrentIndex(label);
    }
    fMessage->setPlainText(event.Message);
    fRecurrenceText->setText(RecurrenceSummary(event.Recurrence));
    UpdateTimeFormat();
    // Cleared last because filling the fields above fired the signals that set it.
    fTimesTouched = false;
}

TSchedulerEvent TSchedulerEventDialog::Event() const
{
    TSchedulerEvent e = fEvent;
    e.Caption = fCaption->text();
    e.AllDayEvent = fAllDay->isChecked();
    e.LabelColor = fLabel->currentData().value<quint32>();
    e.Message = fMessage->toPlainText();
    if (fTimesTouched) {
        if (e.AllDayEvent) {
            e.Start = DayCount(fStart->date());
            // The finish date becomes the moment after that day, and it is never less than one day
            // after the start. A finish field showing day 45001 gives Finish 45002.
            e.Finish = std::max(e.Start, DayCount(fFinish->date())) + 1;
        } else {
            e.Start = DateTimeToDayCount(fStart->dateTime());
            e.Finish = std::max(e.Start, DateTimeToDayCount(fFinish->dateTime()));
        }
    }
    return e;
}

void TSchedulerEventDialog::UpdateTimeFormat()
{
    const QString format = fAllDay->isChecked() ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm");
    fStart->setDisplayFormat(format);
    fFinish->setDisplayFormat(format);
}

bool TSchedulerEventDialog::EditStoredEvent(QWidget *parent, TSchedulerStorage &storage, qint64 id)
{
    const TSchedulerEvent *stored = storage.FindEventByID(id);
    if (!stored)
        return false;
    TSchedulerEventDialog dialog(parent);
    dialog.SetEvent(*stored);
    if (UiRunner().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    TSchedulerEvent changed = dialog.Event();
    // The event is looked up again after the dialog. If it has gone meanwhile, or the edit changed
    // nothing, nothing is posted and the result is false; otherwise the result is PostEvent's.
    if (!storage.FindEventByID(id) || changed == *storage.FindEventByID(id))
        return false;
    return storage.PostEvent(changed);
}

} // namespace sprout
