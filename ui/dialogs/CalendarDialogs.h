#pragma once
// The dialogs of reminders and calendar events: a reminder to add or change, a reminder to delete, and a
// new calendar event. Each is created once with the main window and keeps its controls between showings;
// the caller fills them, runs Execute() and on Ok reads Values() for its engine operation.

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimeEdit;

namespace sprout {

class TColorComboBox;
struct TSchedulerEvent;

class TFormRemind : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRemind(QWidget *parent = nullptr);

    // The last and the first journal day; a date outside them moves to the nearer one.
    QDate MaxDate;
    QDate MinDate;

    QComboBox *cxComboBox1 = nullptr;      // "Текст"
    QComboBox *cxImageComboBox1 = nullptr; // "Глиф": pictures 0..34
    QDateEdit *cxDateEdit1 = nullptr;      // "Для даты"
    QCheckBox *cxCheckBox1 = nullptr;      // "Только для @ отмеченных дней"
    QCheckBox *cxCheckBox2 = nullptr;      // "Применить для календаря"
    QPushButton *cxButton2 = nullptr;      // "Ok"
    QPushButton *cxButton1 = nullptr;      // "Отмена"

    struct TValues
    {
        QString Text;
        uint16_t GlyphIndex = 0;
        bool AtOnly = false; // the @-marked days instead of Date
        double Date = 0;     // day count
        bool Scheduler = false;
    };
    TValues Values() const;

    // The limits on the date field; call before setting a date so that it is kept within this journal.
    void ApplyDateLimits();
    int Execute();
    void cxCheckBox1PropertiesChange();
    void cxDateEdit1PropertiesChange();
};

class TFormRemDelete : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRemDelete(QWidget *parent = nullptr);

    QDate MaxDate;
    QDate MinDate;

    QDateEdit *cxDateEdit1 = nullptr; // "Для даты", read-only
    QCheckBox *cxCheckBox1 = nullptr; // "Удалить только из @ отмеченных дней"
    QCheckBox *cxCheckBox2 = nullptr; // "Применить для календаря"
    QPushButton *cxButton2 = nullptr;
    QPushButton *cxButton1 = nullptr;

    struct TValues
    {
        bool AtOnly = false;
        double Date = 0;
        bool Scheduler = false;
    };
    TValues Values() const;

    void ApplyDateLimits();
    int Execute();
    void cxCheckBox1PropertiesChange();
    void cxDateEdit1PropertiesChange();
};

class TFormSchedulerEvent : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSchedulerEvent(QWidget *parent = nullptr);

    TSchedulerEvent *AEvent = nullptr; // kept for the calendar; nothing reads it

    QLineEdit *cxTextEdit1 = nullptr;         // "Тема"
    QComboBox *cxImageComboBox1 = nullptr;    // "Глиф": no items, so its index is -1
    TColorComboBox *cxColorComboBox1 = nullptr; // "Цвет"
    QDateEdit *cxDateEdit1 = nullptr;         // "Начало"
    QTimeEdit *cxTimeEdit1 = nullptr;
    QDateEdit *cxDateEdit2 = nullptr;         // "Конец"
    QTimeEdit *cxTimeEdit2 = nullptr;
    QCheckBox *cxCheckBox1 = nullptr;         // "На весь день"
    QTextEdit *cxRichEdit1 = nullptr;         // "Текст сообщения"
    QPushButton *cxButton3 = nullptr;         // "Повтор события ..."
    QPushButton *cxButton2 = nullptr;         // "Ok"
    QPushButton *cxButton1 = nullptr;         // "Отмена"
    QPushButton *cxButton4 = nullptr;         // "Удалить"

    struct TValues
    {
        double Start = 0;  // day counts
        double Finish = 0;
        bool AllDayEvent = false;
        quint32 LabelColor = 0;
        QString Caption;
        QString Message; // plain text
        int32_t IconIndex = -1;
    };
    TValues Values() const;
    // Ok keeps the dialog open, with a message, while a timed event would end before it starts.
    void accept() override;

    int Execute();
    void SetTimersVisibility();
    void cxCheckBox1PropertiesChange();
    void cxButton3Click();
};

// The dialogs made once at program start; null until made.
inline QPointer<TFormRemind> FormRemind;
inline QPointer<TFormRemDelete> FormRemDelete;
inline QPointer<TFormSchedulerEvent> FormSchedulerEvent;

} // namespace sprout
