/*
 * Builds three modal dialogs in code: a reminder, a reminder deletion and a scheduler event. They
 * share local helpers that give each dialog a fixed frame, right-aligned buttons that never become
 * default on focus, labelled rows and date fields that start at today. Each label and "today"
 * button is named after its editor, so enabling or disabling the editor carries them along. In the
 * two reminder dialogs, Execute applies MinDate and MaxDate, pulls the date into that range and
 * matches the enabled state to the check box, then runs the dialog through the UiRunner seam.
 * Values is read afterwards and turns dates into day counts.
 */
#include "ui/dialogs/CalendarDialogs.h"

#include "platform/dialogs/FixedSize.h"
#include "platform/seams/Clock.h"
#include "platform/base/DayCount.h"
#include "platform/seams/UiRunner.h"
#include "ui/dialogs/ColorComboBox.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/common/ProjectGrids.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sprout {
namespace {

// The glyph box gets at most this many pictures, fewer if EventPictures returns fewer.
constexpr int kRemindPictures = 35;

// Enter on a button presses that button, as Space does; the buttons are no auto-defaults, so without this
// Enter there either did nothing or went to the default button.
class TEnterPressesFocusedButton : public QObject
{
public:
    using QObject::QObject;

protected:
    // The filter sits on the dialog, so watched is the dialog and its focusWidget is the child
    // holding focus.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare Enter or Return counts, from either the main keys or the keypad; Ctrl+Enter,
        // for example, returns false and goes on as usual.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(static_cast<QWidget *>(watched)->focusWidget());
        // Check boxes are checkable buttons, so Enter on one does not toggle it. Disabled buttons
        // are left alone too, and returning false leaves the key to the dialog's own handling.
        if (!button || button->isCheckable() || !button->isEnabled())
            return false;
        // Returning true consumes the key, so the dialog does not also press its default button.
        button->click();
        return true;
    }
};

// Fixed dialog border, no help button; Ok and Cancel close it. Enter in a field presses the default button
// when there is one (a dialog whose Ok deletes has none), Enter on a button that button.
void Frame(QDialog *dialog, const QString &name, const QString &caption, QPushButton *ok, QPushButton *cancel)
{
    // The filter is parented to the dialog and is destroyed with it.
    dialog->installEventFilter(new TEnterPressesFocusedButton(dialog));
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    MakeFixedSize(*dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default, a focused button never takes over Enter; the filter above presses it
    // instead.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch comes first, so the buttons line up at the right edge.
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

// A labelled row; the caption is named after its editor so that it can be disabled with it.
void Row(QFormLayout *form, QWidget *editor, const QString &caption, QWidget *field = nullptr)
{
    auto *label = new QLabel(caption, editor->parentWidget());
    // The "Label" suffix is what SetItemEnabled looks for to grey the caption together with the
    // editor.
    label->setObjectName(editor->objectName() + QStringLiteral("Label"));
    label->setBuddy(editor);
    form->addRow(label, field ? field : editor);
}

QDateEdit *DateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Each date field starts at the current day as given by the Clock seam.
    edit->setDate(Clock().Now().date());
    return edit;
}

// A date field with its "today" button beside it.
QWidget *WithToday(QDateEdit *edit)
{
    auto *box = new QWidget(edit->parentWidget());
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The edit moves into the box, and the box takes the edit's old parent, so the row shows both
    // the edit and the button.
    edit->setParent(box);
    row->addWidget(edit, 1);
    auto *today = new QToolButton(box);
    today->setObjectName(edit->objectName() + QStringLiteral("Today"));
    today->setText(QStringLiteral(u"Сегодня"));
    // The edit is the connection's context, so the connection ends when the edit is destroyed.
    QObject::connect(today, &QToolButton::clicked, edit, [edit] { edit->setDate(Clock().Now().date()); });
    row->addWidget(today);
    return box;
}

void SetItemEnabled(QDialog *dialog, QWidget *editor, bool enabled)
{
    editor->setEnabled(enabled);
    // A missing companion is skipped: TFormRemDelete has no "Today" button, so there only the
    // editor and its label change.
    for (const QString &suffix : {QStringLiteral("Label"), QStringLiteral("Today")})
        if (auto *w = dialog->findChild<QWidget *>(editor->objectName() + suffix))
            w->setEnabled(enabled);
}

// Keeps the date within the journal: a date outside moves to the nearer end.
void KeepInRange(QDateEdit *edit, const QDate &min, const QDate &max)
{
    // Example: with the journal running from 01.01 to 31.12 of one year, 05.02 of the next year
    // becomes 31.12. The date is set only when it moved. The dateChanged that this emits calls
    // back here, and that second call finds the date already in range.
    const QDate kept = NearestAllowedDate(edit->date(), min, max);
    if (kept != edit->date())
        edit->setDate(kept);
}

double DayCountOf(const QDate &date, const QTime &time = QTime(0, 0))
{
    // The time defaults to 00:00, so a date alone counts from the start of that day.
    return daycount::FromDateTime(QDateTime(date, time));
}

} // namespace

// TFormRemind ----------------------------------------------------------------------------------------------

TFormRemind::TFormRemind(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);

    cxComboBox1 = new QComboBox(this);
    cxComboBox1->setObjectName(QStringLiteral("cxComboBox1"));
    cxComboBox1->setEditable(true);
    cxComboBox1->setInsertPolicy(QComboBox::NoInsert); // free text: Enter adds nothing to the empty list
    cxComboBox1->setMinimumWidth(280);
    Row(form, cxComboBox1, QStringLiteral(u"Текст"));

    cxImageComboBox1 = new QComboBox(this);
    cxImageComboBox1->setObjectName(QStringLiteral("cxImageComboBox1"));
    const QList<QPixmap> pictures = EventPictures();
    // Each item stores its picture index as data and has no text.
    for (int i = 0; i < kRemindPictures && i < pictures.size(); ++i)
        cxImageComboBox1->addItem(QIcon(pictures.at(i)), QString(), i);
    cxImageComboBox1->setCurrentIndex(kRemindPictures - 1);
    Row(form, cxImageComboBox1, QStringLiteral(u"Глиф"));

    auto *group = new QGroupBox(QStringLiteral(u"Распространение"), this);
    group->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *groupForm = new QFormLayout(group);
    cxDateEdit1 = DateEdit(group, "cxDateEdit1");
    // WithToday runs first, so the row's field is the box holding the edit and its button, while
    // the label's buddy is still the edit itself.
    Row(groupForm, cxDateEdit1, QStringLiteral(u"Для даты"), WithToday(cxDateEdit1));
    cxCheckBox1 = new QCheckBox(QStringLiteral(u"Только для @ отмеченных дней"), group);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    groupForm->addRow(cxCheckBox1);
    cxCheckBox2 = new QCheckBox(QStringLiteral(u"Применить для календаря"), group);
    cxCheckBox2->setObjectName(QStringLiteral("cxCheckBox2"));
    groupForm->addRow(cxCheckBox2);
    outer->addWidget(group);

    cxButton2 = Button(this, "cxButton2", QStringLiteral("Ok"));
    cxButton1 = Button(this, "cxButton1", QStringLiteral(u"Отмена"));
    outer->addLayout(ButtonRow({cxButton2, cxButton1}));
    Frame(this, QStringLiteral("FormRemind"), QStringLiteral(u"Напоминание"), cxButton2, cxButton1);
    cxButton2->setDefault(true); // Enter in the text takes the reminder as typed

    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { cxCheckBox1PropertiesChange(); });
    // A typed date is taken when it is complete (Enter, leaving the field), so it is not moved to the
    // journal's limit halfway through.
    cxDateEdit1->setKeyboardTracking(false);
    connect(cxDateEdit1, &QDateEdit::dateChanged, this, [this] { cxDateEdit1PropertiesChange(); });
}

// Ticking "only @ marked days" greys the date, its label and its "Today" button, since no single
// date then applies.
void TFormRemind::cxCheckBox1PropertiesChange() { SetItemEnabled(this, cxDateEdit1, !cxCheckBox1->isChecked()); }

void TFormRemind::cxDateEdit1PropertiesChange() { KeepInRange(cxDateEdit1, MinDate, MaxDate); }

void TFormRemind::ApplyDateLimits()
{
    // The journal's days are kept when a date is taken (cxDateEdit1PropertiesChange), not while it is typed:
    // an editor limited to them refused a day typed into another month or year whenever the part typed first
    // (the month) gave, with the parts not yet typed (the year), a day outside the journal.
    cxDateEdit1->clearMinimumDate();
    cxDateEdit1->clearMaximumDate();
}

int TFormRemind::Execute()
{
    // The order matters: limits first, then the date pulled into MinDate to MaxDate, then the
    // enabled state. No signal has run for the current check box state, so the enabled state is
    // set here.
    ApplyDateLimits();
    cxDateEdit1PropertiesChange();
    cxCheckBox1PropertiesChange();
    return UiRunner().ExecDialog(*this);
}

TFormRemind::TValues TFormRemind::Values() const
{
    TValues v;
    v.Text = cxComboBox1->currentText();
    // currentIndex is -1 when nothing is chosen; std::max turns that into glyph 0, so the uint16_t
    // cast cannot wrap.
    v.GlyphIndex = uint16_t(std::max(0, cxImageComboBox1->currentIndex()));
    v.AtOnly = cxCheckBox1->isChecked();
    // The date is pulled into range again here, because this editor carries no limits of its own.
    v.Date = DayCountOf(NearestAllowedDate(cxDateEdit1->date(), MinDate, MaxDate));
    v.Scheduler = cxCheckBox2->isChecked();
    return v;
}

// TFormRemDelete -------------------------------------------------------------------------------------------

TFormRemDelete::TFormRemDelete(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral(u"Распространение"), this);
    group->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *form = new QFormLayout(group);
    cxDateEdit1 = DateEdit(group, "cxDateEdit1");
    // The date here is display only: it is read-only and has no arrows and no popup, so it just
    // shows the caller's date, and the check box only greys it.
    cxDateEdit1->setReadOnly(true);
    cxDateEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    cxDateEdit1->setCalendarPopup(false);
    Row(form, cxDateEdit1, QStringLiteral(u"Для даты"));
    cxCheckBox1 = new QCheckBox(QStringLiteral(u"Удалить только из @ отмеченных дней"), group);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    form->addRow(cxCheckBox1);
    cxCheckBox2 = new QCheckBox(QStringLiteral(u"Применить для календаря"), group);
    cxCheckBox2->setObjectName(QStringLiteral("cxCheckBox2"));
    form->addRow(cxCheckBox2);
    outer->addWidget(group);

    cxButton2 = Button(this, "cxButton2", QStringLiteral("Ok"));
    cxButton1 = Button(this, "cxButton1", QStringLiteral(u"Отмена"));
    outer->addLayout(ButtonRow({cxButton2, cxButton1}));
    Frame(this, QStringLiteral("FormRemDelete"), QStringLiteral(u"Удаление напоминания"), cxButton2, cxButton1);

    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { cxCheckBox1PropertiesChange(); });
    connect(cxDateEdit1, &QDateEdit::dateChanged, this, [this] { cxDateEdit1PropertiesChange(); });
}

void TFormRemDelete::cxCheckBox1PropertiesChange()
{
    SetItemEnabled(this, cxDateEdit1, !cxCheckBox1->isChecked());
}

void TFormRemDelete::cxDateEdit1PropertiesChange() { KeepInRange(cxDateEdit1, MinDate, MaxDate); }

// Unlike in TFormRemind, the read-only field takes the limits directly, since nothing is typed
// into it.
void TFormRemDelete::ApplyDateLimits() { LimitDateEdit(cxDateEdit1, MinDate, MaxDate); }

int TFormRemDelete::Execute()
{
    ApplyDateLimits();
    cxDateEdit1PropertiesChange();
    cxCheckBox1PropertiesChange();
    return UiRunner().ExecDialog(*this);
}

TFormRemDelete::TValues TFormRemDelete::Values() const
{
    // The fields follow TValues' order: the marked-days flag, the date as shown (not pulled into
    // range again), then the calendar flag.
    return {cxCheckBox1->isChecked(), DayCountOf(cxDateEdit1->date()), cxCheckBox2->isChecked()};
}

// TFormSchedulerEvent --------------------------------------------------------------------------------------

TFormSchedulerEvent::TFormSchedulerEvent(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);

    cxTextEdit1 = new QLineEdit(QStringLiteral("cxTextEdit1"), this);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxTextEdit1->setMinimumWidth(320);
    Row(form, cxTextEdit1, QStringLiteral(u"Тема"));

    cxImageComboBox1 = new QComboBox(this);
    cxImageComboBox1->setObjectName(QStringLiteral("cxImageComboBox1"));
    Row(form, cxImageComboBox1, QStringLiteral(u"Глиф"));

    cxColorComboBox1 = new TColorComboBox(this);
    cxColorComboBox1->setObjectName(QStringLiteral("cxColorComboBox1"));
    cxColorComboBox1->FillNamedColors();
    Row(form, cxColorComboBox1, QStringLiteral(u"Цвет"));

    // Makes one labelled row that holds a date and a time side by side. The label is named after
    // the date edit but has no buddy.
    auto period = [this, form](QDateEdit *&date, QTimeEdit *&time, const char *dateName, const char *timeName,
                               const QString &caption) {
        auto *box = new QWidget(this);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        date = DateEdit(box, dateName);
        time = new QTimeEdit(box);
        time->setObjectName(QString::fromLatin1(timeName));
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        row->addWidget(date, 1);
        row->addWidget(time);
        auto *label = new QLabel(caption, this);
        label->setObjectName(date->objectName() + QStringLiteral("Label"));
        form->addRow(label, box);
    };
    period(cxDateEdit1, cxTimeEdit1, "cxDateEdit1", "cxTimeEdit1", QStringLiteral(u"Начало"));
    period(cxDateEdit2, cxTimeEdit2, "cxDateEdit2", "cxTimeEdit2", QStringLiteral(u"Конец"));

    cxCheckBox1 = new QCheckBox(QStringLiteral(u"На весь день"), this);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    // The event starts as all-day. This is set before the toggled connection, so the time edits
    // are hidden by the explicit SetTimersVisibility call at the end of the constructor.
    cxCheckBox1->setChecked(true);
    form->addRow(QString(), cxCheckBox1);

    auto *group = new QGroupBox(QStringLiteral(u"Текст сообщения"), this);
    group->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *groupBox = new QVBoxLayout(group);
    cxRichEdit1 = new QTextEdit(group);
    cxRichEdit1->setObjectName(QStringLiteral("cxRichEdit1"));
    cxRichEdit1->setPlainText(QStringLiteral("cxRichEdit1"));
    cxRichEdit1->setMinimumHeight(120);
    groupBox->addWidget(cxRichEdit1);
    outer->addWidget(group);

    cxButton3 = Button(this, "cxButton3", QStringLiteral(u"Повтор события ..."));
    cxButton4 = Button(this, "cxButton4", QStringLiteral(u"Удалить"));
    cxButton2 = Button(this, "cxButton2", QStringLiteral("Ok"));
    cxButton1 = Button(this, "cxButton1", QStringLiteral(u"Отмена"));
    // Each insertWidget at 0 goes before the stretch, so the row reads "Повтор события",
    // "Удалить", stretch, Ok, Отмена.
    auto *buttons = ButtonRow({cxButton2, cxButton1});
    buttons->insertWidget(0, cxButton4);
    buttons->insertWidget(0, cxButton3);
    outer->addLayout(buttons);
    Frame(this, QStringLiteral("FormSchedulerEvent"), QStringLiteral("FormSchedulerEvent"), cxButton2, cxButton1);
    cxButton2->setDefault(true); // Enter in a one-line field takes the event; in the message it starts a new line

    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { cxCheckBox1PropertiesChange(); });
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    // "Удалить" has no action: an event being made has nothing to delete yet.
    SetTimersVisibility();
}

void TFormSchedulerEvent::SetTimersVisibility()
{
    // The time edits are shown only for a timed event.
    const bool timed = !cxCheckBox1->isChecked();
    cxTimeEdit1->setVisible(timed);
    cxTimeEdit2->setVisible(timed);
}

void TFormSchedulerEvent::cxCheckBox1PropertiesChange() { SetTimersVisibility(); }

void TFormSchedulerEvent::cxButton3Click()
{
    // The recurrence of a new event is set in the calendar afterwards.
}

// No date limits or state sync here: the dialog runs as it was built.
int TFormSchedulerEvent::Execute() { return UiRunner().ExecDialog(*this); }

// Ok is connected to accept, so an event whose end comes before its start never closes the dialog.
// Example: start 10.03 14:00 and end 10.03 13:30 give a warning, focus moves to the end date, and
// the dialog stays open. Equal times pass. All-day events skip the check, since Values makes the
// finish from the dates.
void TFormSchedulerEvent::accept()
{
    if (!cxCheckBox1->isChecked()) {
        // Both times are built in UTC, so the comparison uses plain wall-clock values, with no
        // local offset or daylight shift in between.
        const QDateTime start(cxDateEdit1->date(), cxTimeEdit1->time(), Qt::UTC);
        const QDateTime finish(cxDateEdit2->date(), cxTimeEdit2->time(), Qt::UTC);
        if (finish < start) {
            const QString format = QStringLiteral("dd.MM.yyyy HH:mm");
            UiRunner().MessageBox(this, TMsgKind::Warning, QStringLiteral(u"Событие"),
                                  QStringLiteral(u"Конец события %1 раньше его начала %2. Укажите конец не раньше "
                                                 u"начала.")
                                      .arg(finish.toString(format), start.toString(format)),
                                  mbOK);
            cxDateEdit2->setFocus();
            return;
        }
    }
    QDialog::accept();
}

TFormSchedulerEvent::TValues TFormSchedulerEvent::Values() const
{
    TValues v;
    v.Start = DayCountOf(cxDateEdit1->date(), cxTimeEdit1->time());
    v.AllDayEvent = cxCheckBox1->isChecked();
    // The end date of an all-day event is its last day, and the event lasts until the next day begins (as
    // the calendar reads and shows it); a finish at the end date's 00:00 would lose that day.
    v.Finish = v.AllDayEvent ? DayCountOf(std::max(cxDateEdit2->date(), cxDateEdit1->date()).addDays(1))
                             : DayCountOf(cxDateEdit2->date(), cxTimeEdit2->time());
    v.LabelColor = cxColorComboBox1->ColorValue();
    v.Caption = cxTextEdit1->text();
    v.Message = cxRichEdit1->toPlainText();
    // This is the raw index, -1 when nothing is chosen; unlike in TFormRemind, it is not raised to
    // 0.
    v.IconIndex = cxImageComboBox1->currentIndex();
    return v;
}

} // namespace sprout
