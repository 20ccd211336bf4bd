#include "ui/dialogs/CalendarDialogs.h"
#include "ui/dialogs/ColorComboBox.h"

#include "platform/seams/Clock.h"
#include "platform/dialogs/DateSectionClick.h"
#include "platform/seams/UiRunner.h"
#include "ScriptedUiRunner.h"
#include "TypeText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace sprout;

namespace {

const QDate kFirst(2026, 3, 1);
const QDate kLast(2026, 3, 30);

double Days(const QDate &d, const QTime &t = QTime(0, 0)) { return DateTimeToDayCount(QDateTime(d, t)); }

} // namespace

TEST(FormRemind, DesignedStateAndValues)
{
    TFormRemind f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(u"Напоминание"));
    EXPECT_EQ(f.objectName(), QStringLiteral("FormRemind"));
    // Pictures 0..34, the last one chosen at start; the text list is empty.
    ASSERT_EQ(f.cxImageComboBox1->count(), 35);
    EXPECT_EQ(f.cxImageComboBox1->currentIndex(), 34);
    EXPECT_FALSE(f.cxImageComboBox1->itemIcon(0).isNull());
    EXPECT_EQ(f.cxComboBox1->count(), 0);
    EXPECT_FALSE(f.cxCheckBox2->isChecked());

    f.MinDate = kFirst;
    f.MaxDate = kLast;
    f.ApplyDateLimits();
    f.cxDateEdit1->setDate(QDate(2026, 3, 12));
    f.cxComboBox1->setEditText(QStringLiteral(u"Подкормка"));
    f.cxImageComboBox1->setCurrentIndex(7);
    f.cxCheckBox2->setChecked(true);
    const TFormRemind::TValues v = f.Values();
    EXPECT_EQ(v.Text, QStringLiteral(u"Подкормка"));
    EXPECT_EQ(v.GlyphIndex, 7);
    EXPECT_FALSE(v.AtOnly);
    EXPECT_EQ(v.Date, Days(QDate(2026, 3, 12)));
    EXPECT_TRUE(v.Scheduler);
}

TEST(FormRemind, TheMarkBoxDisablesTheDateItem)
{
    TFormRemind f;
    f.cxCheckBox1->setChecked(true);
    EXPECT_FALSE(f.cxDateEdit1->isEnabled());
    EXPECT_FALSE(f.findChild<QLabel *>(QStringLiteral("cxDateEdit1Label"))->isEnabled());
    EXPECT_FALSE(f.findChild<QToolButton *>(QStringLiteral("cxDateEdit1Today"))->isEnabled());
    EXPECT_TRUE(f.Values().AtOnly);
    f.cxCheckBox1->setChecked(false);
    EXPECT_TRUE(f.cxDateEdit1->isEnabled());

    TFormRemDelete d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"Удаление напоминания"));
    EXPECT_TRUE(d.cxDateEdit1->isReadOnly());
    d.cxCheckBox1->setChecked(true);
    EXPECT_FALSE(d.cxDateEdit1->isEnabled());
    d.cxCheckBox1->setChecked(false);
    EXPECT_TRUE(d.cxDateEdit1->isEnabled());
}

// A date outside the journal moves to the nearer of its first and last day, in both dialogs.
TEST(FormRemind, ADateOutsideTheJournalMovesToTheNearerLimit)
{
    TFormRemind remind;
    TFormRemDelete remDelete;
    struct TCase
    {
        QDate Entered, Kept;
    };
    const TCase cases[] = {{kFirst.addDays(-1), kFirst},
                           {QDate(2020, 1, 1), kFirst},
                           {kFirst, kFirst},
                           {QDate(2026, 3, 15), QDate(2026, 3, 15)},
                           {kLast, kLast},
                           {kLast.addDays(1), kLast},
                           {QDate(2031, 5, 5), kLast}};
    for (QDateEdit *edit : {remind.cxDateEdit1, remDelete.cxDateEdit1}) {
        remind.MinDate = remDelete.MinDate = kFirst;
        remind.MaxDate = remDelete.MaxDate = kLast;
        remind.ApplyDateLimits();
        remDelete.ApplyDateLimits();
        for (const TCase &c : cases) {
            edit->setDate(c.Entered);
            EXPECT_EQ(edit->date(), c.Kept) << c.Entered.toString().toStdString();
        }
    }
    // The rule itself, without the editor's range: the handler moves the date.
    remind.MinDate = kFirst;
    remind.MaxDate = kLast;
    remind.cxDateEdit1->clearMinimumDate();
    remind.cxDateEdit1->clearMaximumDate();
    remind.cxDateEdit1->setDate(QDate(2027, 1, 1));
    EXPECT_EQ(remind.cxDateEdit1->date(), kLast);
}

TEST(FormSchedulerEvent, DesignedStateAndTimeFields)
{
    TFormSchedulerEvent f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("FormSchedulerEvent"));
    EXPECT_EQ(f.cxTextEdit1->text(), QStringLiteral("cxTextEdit1"));
    EXPECT_EQ(f.cxRichEdit1->toPlainText(), QStringLiteral("cxRichEdit1"));
    EXPECT_EQ(f.cxImageComboBox1->count(), 0);
    EXPECT_EQ(f.cxImageComboBox1->currentIndex(), -1);
    EXPECT_TRUE(f.cxCheckBox1->isChecked());
    // Times are shown only for an event that is not all day.
    EXPECT_TRUE(f.cxTimeEdit1->isHidden());
    EXPECT_TRUE(f.cxTimeEdit2->isHidden());
    f.cxCheckBox1->setChecked(false);
    EXPECT_FALSE(f.cxTimeEdit1->isHidden());
    EXPECT_FALSE(f.cxTimeEdit2->isHidden());
    f.cxCheckBox1->setChecked(true);
    EXPECT_TRUE(f.cxTimeEdit1->isHidden());
}

TEST(FormSchedulerEvent, DeleteAndRecurrenceButtonsNeitherActNorClose)
{
    TFormSchedulerEvent f;
    f.show();
    f.cxButton4->click();
    f.cxButton3->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.result(), 0);
    f.cxButton2->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// Where Enter lands: in a one-line field it takes the dialog as typed (Ok), in the event's message it makes a
// new line, on a button it presses that very button. The deletion dialog, whose Ok deletes, has no default:
// there only a button acts on Enter.
TEST(CalendarDialogs, EnterTakesWhatWasTypedAndPressesTheFocusedButton)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    TFormRemind remind;
    TFormRemDelete deletion;
    TFormSchedulerEvent event;
    for (QDate *limit : {&remind.MinDate, &deletion.MinDate})
        *limit = kFirst;
    for (QDate *limit : {&remind.MaxDate, &deletion.MaxDate})
        *limit = kLast;
    enum TOutcome { StaysOpen, Accepted, Rejected };
    const struct {
        const char *what;
        QDialog *dialog;
        QWidget *focus;
        const char *typed;
        TOutcome outcome;
    } cases[] = {
        {"reminder text", &remind, remind.cxComboBox1, "Подкормка", Accepted},
        {"reminder date", &remind, remind.cxDateEdit1, "", Accepted},
        {"reminder Ok", &remind, remind.cxButton2, "", Accepted},
        {"reminder Cancel", &remind, remind.cxButton1, "", Rejected},
        {"deletion @ box", &deletion, deletion.cxCheckBox1, "", StaysOpen},
        {"deletion calendar box", &deletion, deletion.cxCheckBox2, "", StaysOpen},
        {"deletion Ok", &deletion, deletion.cxButton2, "", Accepted},
        {"deletion Cancel", &deletion, deletion.cxButton1, "", Rejected},
        {"event subject", &event, event.cxTextEdit1, "Полив", Accepted},
        {"event message", &event, event.cxRichEdit1, "Первая строка", StaysOpen},
        {"event Delete", &event, event.cxButton4, "", StaysOpen},
        {"event recurrence", &event, event.cxButton3, "", StaysOpen},
        {"event Cancel", &event, event.cxButton1, "", Rejected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.dialog->setResult(-1);
        c.dialog->show();
        QApplication::setActiveWindow(c.dialog);
        c.focus->setFocus();
        sprouttest::TypeText(c.focus, QString::fromUtf8(c.typed));
        QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(c.dialog->isVisible(), c.outcome == StaysOpen);
        if (c.outcome != StaysOpen) {
            EXPECT_EQ(c.dialog->result(), c.outcome == Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        }
        c.dialog->hide();
    }
    EXPECT_EQ(remind.Values().Text, QStringLiteral(u"Подкормка"));
    EXPECT_EQ(remind.cxComboBox1->count(), 0); // the text list stays empty
    EXPECT_EQ(event.Values().Caption, QStringLiteral(u"cxTextEdit1Полив"));
    EXPECT_TRUE(event.Values().Message.contains(QStringLiteral(u"Первая строка\n")))
        << event.Values().Message.toStdString();
}

// A timed event ending before it starts is refused at Ok with the reason, and the dialog stays open; an
// end at the start itself, or any end of an all-day event, is taken.
TEST(FormSchedulerEvent, ATimedEndBeforeTheStartIsRefused)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    struct TCase
    {
        bool allDay;
        QDate endDate;
        QTime endTime;
        bool taken;
    };
    const TCase cases[] = {
        {false, QDate(2026, 3, 5), QTime(9, 29), false},
        {false, QDate(2026, 3, 4), QTime(18, 0), false},
        {false, QDate(2026, 3, 5), QTime(9, 30), true},
        {false, QDate(2026, 3, 6), QTime(8, 0), true},
        {true, QDate(2026, 3, 4), QTime(8, 0), true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.endDate.toString().toStdString() + " " + c.endTime.toString().toStdString());
        runner.Messages.clear();
        TFormSchedulerEvent f;
        f.show();
        f.cxCheckBox1->setChecked(c.allDay);
        f.cxDateEdit1->setDate(QDate(2026, 3, 5));
        f.cxTimeEdit1->setTime(QTime(9, 30));
        f.cxDateEdit2->setDate(c.endDate);
        f.cxTimeEdit2->setTime(c.endTime);
        f.cxButton2->click();
        EXPECT_EQ(f.result(), c.taken ? int(QDialog::Accepted) : 0);
        EXPECT_EQ(f.isVisible(), !c.taken);
        if (c.taken) {
            EXPECT_TRUE(runner.Messages.isEmpty());
            continue;
        }
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Warning);
        EXPECT_EQ(runner.Messages[0].Text,
                  QStringLiteral(u"Конец события %1 раньше его начала 05.03.2026 09:30. Укажите конец не раньше "
                                 u"начала.")
                      .arg(QDateTime(c.endDate, c.endTime).toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    }
}

namespace {

// The reminder dialog shown with the journal's days as its limits and 05.01.2026 in its date, active as
// under the user's hands.
void ShowReminderOn5January(TFormRemind &f, QDate first, QDate last)
{
    f.MinDate = first;
    f.MaxDate = last;
    f.ApplyDateLimits();
    f.cxDateEdit1->setDate(QDate(2026, 1, 5));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
}

} // namespace

// The reminder's date is typed as a whole: a day in another month or year of the journal is taken, and a day
// outside it moves to the nearer limit once typed.
TEST(FormRemind, ADateIsTypedIntoAnotherMonthOrYear)
{
    const struct
    {
        const char *typed;
        QDate kept;
    } cases[] = {
        {"05.12.2025", QDate(2025, 12, 5)},
        {"28.11.2025", QDate(2025, 11, 28)},
        {"03.02.2026", QDate(2026, 2, 3)},
        {"05.12.2026", QDate(2026, 2, 10)}, // after the journal
        {"05.10.2025", QDate(2025, 11, 20)}, // before it
    };
    SelectDateSectionsOnClick();
    // Typed as digits only, and with the dots a grower types between the parts.
    for (const bool dots : {false, true})
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(dots ? "with dots" : "digits only");
        TFormRemind f;
        ShowReminderOn5January(f, QDate(2025, 11, 20), QDate(2026, 2, 10));
        f.cxDateEdit1->setFocus();
        f.cxDateEdit1->setSelectedSection(QDateTimeEdit::DaySection);
        QString typed = QString::fromLatin1(c.typed);
        if (!dots)
            typed.remove(QLatin1Char('.'));
        QTest::keyClicks(f.cxDateEdit1, typed);
        QTest::keyClick(f.cxDateEdit1, Qt::Key_Return);
        EXPECT_EQ(f.cxDateEdit1->date(), c.kept);
        EXPECT_EQ(f.Values().Date, Days(c.kept));
    }
}

// The whole date selected (Ctrl+A, or a double click) and a date typed over it: the date typed is taken, part
// after part; the first digit used to be refused and the rest went nowhere.
TEST(FormRemind, AWholeDateTypedOverTheSelectedDateIsTaken)
{
    SelectDateSectionsOnClick();
    const struct
    {
        const char *Typed;
        QDate Kept;
    } cases[] = {
        {"25.12.2025", QDate(2025, 12, 25)},
        {"3.2.2026", QDate(2026, 2, 3)},
        {"17", QDate(2026, 1, 17)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        TFormRemind f;
        ShowReminderOn5January(f, QDate(2025, 1, 1), QDate(2026, 12, 31));
        f.cxDateEdit1->setFocus();
        QTest::keyClick(f.cxDateEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.cxDateEdit1, QString::fromLatin1(c.Typed));
        QTest::keyClick(f.cxDateEdit1, Qt::Key_Return);
        EXPECT_EQ(f.cxDateEdit1->date(), c.Kept);
    }
}

// One click into a part of the date (day, month or year) and the digits typed replace that part, as the
// date's own field of the system did; a click used to leave only the cursor there, and the digits were refused.
TEST(FormRemind, AClickIntoThePartOfTheDateThenTypingReplacesIt)
{
    SelectDateSectionsOnClick();
    const struct
    {
        int Character; // the clicked character of "05.01.2026"
        const char *Typed;
        QDate Kept;
    } cases[] = {
        {0, "17", QDate(2026, 1, 17)},
        {1, "09", QDate(2026, 1, 9)},
        {4, "02", QDate(2026, 2, 5)},
        {8, "2025", QDate(2025, 1, 5)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        TFormRemind f;
        ShowReminderOn5January(f, QDate(2025, 1, 1), QDate(2026, 12, 31));
        QLineEdit *line = f.cxDateEdit1->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->text(), QStringLiteral("05.01.2026"));
        // The middle of the character, where the user's click lands.
        const QRect text = line->contentsRect();
        const QFontMetrics fm(line->font());
        const int x = text.left() + 2 + fm.horizontalAdvance(line->text().left(c.Character))
            + fm.horizontalAdvance(line->text().at(c.Character)) / 2;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
        QTest::keyClicks(line, QString::fromLatin1(c.Typed));
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_EQ(f.cxDateEdit1->date(), c.Kept);
    }
}

TEST(FormSchedulerEvent, ValuesFromTheFields)
{
    TFormSchedulerEvent f;
    f.cxTextEdit1->setText(QStringLiteral(u"Пересадка"));
    f.cxRichEdit1->setHtml(QStringLiteral(u"<b>В</b> большие горшки"));
    f.cxDateEdit1->setDate(QDate(2026, 3, 5));
    f.cxTimeEdit1->setTime(QTime(9, 30));
    f.cxDateEdit2->setDate(QDate(2026, 3, 6));
    f.cxTimeEdit2->setTime(QTime(18, 0));
    f.cxCheckBox1->setChecked(false);
    f.cxColorComboBox1->SetColorValue(0x0000FF00);
    const TFormSchedulerEvent::TValues v = f.Values();
    EXPECT_EQ(v.Start, Days(QDate(2026, 3, 5), QTime(9, 30)));
    EXPECT_EQ(v.Finish, Days(QDate(2026, 3, 6), QTime(18, 0)));
    EXPECT_FALSE(v.AllDayEvent);
    EXPECT_EQ(v.LabelColor, 0x0000FF00u);
    EXPECT_EQ(v.Caption, QStringLiteral(u"Пересадка"));
    EXPECT_EQ(v.Message, QStringLiteral(u"В большие горшки"));
    EXPECT_EQ(v.IconIndex, -1);
}

TEST(ColorComboBox, NamedColorsNoneEntryAndTheColorDialog)
{
    TColorComboBox box;
    box.FillNamedColors(QStringLiteral(u"Выберите цвет"));
    const auto named = TColorComboBox::NamedColors();
    ASSERT_GT(named.size(), 100);
    // none entry, the named colours, the dialog entry
    ASSERT_EQ(box.count(), named.size() + 2);
    EXPECT_EQ(box.itemText(0), QStringLiteral(u"Выберите цвет"));
    EXPECT_EQ(box.CustomEntryIndex(), box.count() - 1);
    box.setCurrentIndex(0);
    EXPECT_EQ(box.ColorValue(), TColorComboBox::kNoColor);
    // Colours are Windows values: red is $0000FF.
    box.SetColorValue(0x000000FF);
    EXPECT_EQ(box.ColorValue(), 0x000000FFu);
    EXPECT_TRUE(box.currentText().contains(QStringLiteral("$0000FF"))) << box.currentText().toStdString();

    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    // The dialog entry: cancelled keeps the colour before, chosen adds a custom entry.
    runner.DialogHandlers.push_back([](QDialog &) { return int(QDialog::Rejected); });
    box.setCurrentIndex(box.CustomEntryIndex());
    emit box.activated(box.CustomEntryIndex());
    EXPECT_EQ(box.ColorValue(), 0x000000FFu);
    runner.DialogHandlers.push_back([](QDialog &d) {
        static_cast<QColorDialog &>(d).setCurrentColor(QColor(0x12, 0x34, 0x56));
        return int(QDialog::Accepted);
    });
    box.setCurrentIndex(box.CustomEntryIndex());
    emit box.activated(box.CustomEntryIndex());
    EXPECT_EQ(box.ColorValue(), 0x00563412u);
    EXPECT_EQ(box.CustomEntryIndex(), box.count() - 1);
    EXPECT_EQ(runner.DialogsShown.size(), 2);
}
