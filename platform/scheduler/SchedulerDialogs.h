#pragma once

#include "platform/scheduler/SchedulerStorage.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

namespace sprout {

// The calendar's recurrence editor: how an event repeats and until when.
class TRecurrenceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TRecurrenceDialog(QWidget *parent = nullptr);

    // Fills the controls from a pattern (none: a daily pattern from the event's start is proposed).
    void SetRecurrence(const std::optional<TSchedulerRecurrence> &recurrence, double eventStart);
    // The pattern the controls describe.
    TSchedulerRecurrence Recurrence() const;
    // True when the dialog was closed with "Удалить повторение".
    bool RemoveRequested() const { return fRemove; }
    // Why the pattern the controls describe cannot be taken for the event, or an empty text.
    QString Refusal() const;
    // Ok keeps the dialog open, with a message, while Refusal() has a reason.
    void accept() override;

    // Runs the editor for an event through the dialog runner; on OK the event becomes (or stops being)
    // a recurrence pattern. True when the event was changed.
    static bool EditRecurrence(QWidget *parent, TSchedulerEvent &event);

    QButtonGroup *KindButtons() const { return fKind; }
    QSpinBox *PeriodicityEdit() const { return fPeriodicity; }
    QCheckBox *WeekDayBox(int day) const { return fWeekDays[day]; } // 0 = Monday
    QSpinBox *DayNumberEdit() const { return fDayNumber; }
    QComboBox *MonthEdit() const { return fMonth; }
    QButtonGroup *RangeButtons() const { return fRange; }
    QSpinBox *CountEdit() const { return fCount; }
    QDateEdit *UntilEdit() const { return fUntil; }

private:
    void UpdateControls();

    QButtonGroup *fKind = nullptr;
    QSpinBox *fPeriodicity = nullptr;
    QLabel *fUnit = nullptr;
    QWidget *fWeekRow = nullptr;
    QCheckBox *fWeekDays[7] = {};
    QWidget *fDayRow = nullptr;
    QSpinBox *fDayNumber = nullptr;
    QComboBox *fMonth = nullptr;
    QButtonGroup *fRange = nullptr;
    QSpinBox *fCount = nullptr;
    QDateEdit *fUntil = nullptr;
    bool fRemove = false;
    TSchedulerEvent fEvent; // the event being repeated: its start and length
};

// The calendar's own event editor (the "Открыть" command of an event): subject, start, end, all day,
// label, message, and the recurrence.
class TSchedulerEventDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TSchedulerEventDialog(QWidget *parent = nullptr);

    void SetEvent(const TSchedulerEvent &event);
    // The event with the controls' values; Start and Finish change only when their fields or the
    // all-day box were changed, so an event shown and confirmed comes back unchanged.
    TSchedulerEvent Event() const;

    // Runs the editor for a stored event through the dialog runner and posts the result on OK.
    static bool EditStoredEvent(QWidget *parent, TSchedulerStorage &storage, qint64 id);

    QLineEdit *CaptionEdit() const { return fCaption; }
    QDateTimeEdit *StartEdit() const { return fStart; }
    QDateTimeEdit *FinishEdit() const { return fFinish; }
    QCheckBox *AllDayBox() const { return fAllDay; }
    QComboBox *LabelEdit() const { return fLabel; }
    QPlainTextEdit *MessageEdit() const { return fMessage; }

private:
    void UpdateTimeFormat();

    TSchedulerEvent fEvent;
    QLineEdit *fCaption = nullptr;
    QDateTimeEdit *fStart = nullptr;
    QDateTimeEdit *fFinish = nullptr;
    QCheckBox *fAllDay = nullptr;
    QComboBox *fLabel = nullptr;
    QPlainTextEdit *fMessage = nullptr;
    QLabel *fRecurrenceText = nullptr;
    bool fTimesTouched = false;
};

} // namespace sprout
