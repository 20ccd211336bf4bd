/*
 * Exercises the journal's dialogs through their widgets, found by object name: the date limits
 * shared by every dated dialog, then the plant, fertiliser, device, solution, reading, timetable,
 * day-range and album forms, then the main window that makes them all and the rules every field
 * and frame keeps. A test that needs a modal run installs a TScriptedUiRunner through
 * TScopedUiRunner: Execute then hands the dialog to the next queued DialogHandlers lambda, which
 * plays the user and returns the result, while InputAnswers answers text prompts in order. The
 * plant, device, solution and reading tests use the March 2026 range (kFirst..kLast) as the
 * journal's span. Caption and Items turn a field's label and a combo's list into values one
 * EXPECT_EQ can compare.
 */
#include "ui/dialogs/JournalDialogs.h"
#include "engine/engine/JournalColumns.h"
#include "ui/main/FormMain.h"
#include "ui/main/MainDialogs.h"
#include "ui/dialogs/EfficiencyCalc.h"
#include "ui/common/ProjectGrids.h"

#include "engine/store/SproutholdJournalMemory.h"
#include "platform/edits/NumberFieldRefusals.h"
#include "platform/grid/GridModel.h"
#include "platform/richtext/RichEditDialogs.h"
#include "platform/scheduler/SchedulerDialogs.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"
#include "FindChild.h"

#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

using namespace sprout;
using namespace sprout::journalcols;

namespace {

using sprouttest::Get;

// Finds the label by the control's object name with "Label" appended, so it relies on that naming
// in the forms.
QString Caption(QDialog &d, const char *control)
{
    auto *label = d.findChild<QLabel *>(QString::fromLatin1(control) + QStringLiteral("Label"));
    return label ? label->text() : QStringLiteral("<none>");
}

// Lists every item text of the combo in order, so a whole designed list is checked in one
// comparison.
QStringList Items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

const QDate kFirst(2026, 3, 1);
const QDate kLast(2026, 3, 31);

} // namespace

// Dates -----------------------------------------------------------------------------------------------------

TEST(JournalDates, NearestAllowedDateAndTheJournalsRange)
{
    // A date before the span moves to its first day, one after it to its last, and one inside
    // stays as it is.
    EXPECT_EQ(NearestAllowedDate(QDate(2026, 2, 1), kFirst, kLast), kFirst);
    EXPECT_EQ(NearestAllowedDate(QDate(2026, 5, 1), kFirst, kLast), kLast);
    EXPECT_EQ(NearestAllowedDate(QDate(2026, 3, 9), kFirst, kLast), QDate(2026, 3, 9));
    // Null limits clamp nothing, so a dialog with no journal range keeps any date.
    EXPECT_EQ(NearestAllowedDate(QDate(1990, 1, 1), QDate(), QDate()), QDate(1990, 1, 1));

    TSproutholdJournalMemory journal;
    const auto project = [&journal] { return journal.HasProject() ? &std::as_const(journal.ilVerdello).front() : nullptr; };
    QDate first, last;
    // With no project there is no span to report, and the out-parameters are not checked.
    EXPECT_FALSE(JournalDateRange(project(), first, last)); // no project at all
    EXPECT_FALSE(JournalDateRange(nullptr, first, last));
    // Starting at kFirst with 31 days, the span runs from 1 March to 1 March + 30 days = 31 March.
    journal.NewProject(QStringLiteral("p"), DateToDayCount(kFirst), 31);
    ASSERT_TRUE(JournalDateRange(project(), first, last));
    EXPECT_EQ(first, kFirst);
    EXPECT_EQ(last, kLast);
    // With its days removed the project still exists, yet the range is unknown, so the span comes
    // from the day list rather than the start day alone.
    journal.ilVerdello.front().DayItems.clear(); // a file may hold a journal without days
    EXPECT_FALSE(JournalDateRange(project(), first, last));
}

// TFormPlant ------------------------------------------------------------------------------------------------

TEST(FormPlant, DesignedFieldsAndInitialValues)
{
    TFormPlant d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"Растение"));
    EXPECT_EQ(d.objectName(), QStringLiteral("FormPlant"));
    EXPECT_EQ(Get<QGroupBox>(d, "GroupParams")->title(), QStringLiteral(u"Параметры"));
    EXPECT_EQ(Caption(d, "cxTextEdit1"), QStringLiteral(u"Сорт"));
    EXPECT_EQ(Caption(d, "cxTextEdit2"), QStringLiteral(u"Корневая система"));
    EXPECT_EQ(Caption(d, "cxDateEdit1"), QStringLiteral(u"День рождения"));
    EXPECT_EQ(Caption(d, "cxImageComboBox1"), QStringLiteral(u"Пол"));
    EXPECT_EQ(Caption(d, "cxComboBox1"), QStringLiteral(u"Стадия роста"));
    EXPECT_EQ(Caption(d, "cxDateEdit2"), QStringLiteral(u"Завершение роста"));
    EXPECT_EQ(Items(Get<QComboBox>(d, "cxImageComboBox1")),
              QStringList({u"Женский"_qs, u"Гермафродит"_qs, u"Не определен"_qs, u"Мужской"_qs}));
    // The dialog opens on the third item, "Не определен".
    EXPECT_EQ(Get<QComboBox>(d, "cxImageComboBox1")->currentIndex(), 2);
    // The plant grid's sex pictures beside the texts.
    const QList<QIcon> sexes = PlantSexPictures();
    ASSERT_EQ(sexes.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Get<QComboBox>(d, "cxImageComboBox1")->itemIcon(i).pixmap(16, 16).toImage(),
                  sexes.at(i).pixmap(16, 16).toImage())
            << i;
    EXPECT_EQ(Items(Get<QComboBox>(d, "cxComboBox1")),
              QStringList({u"Проращивание"_qs, u"Вегетация"_qs, u"Цветение"_qs}));
    EXPECT_TRUE(Get<QComboBox>(d, "cxComboBox1")->isEditable());
    EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->currentText(), QStringLiteral(u"Вегитация"));
    // Before any dates are set the life-span label reads "0 дней".
    EXPECT_EQ(Get<QLabel>(d, "cxLabel1")->text(), QStringLiteral(u"0 дней"));
    EXPECT_EQ(Get<QPushButton>(d, "btnOk")->text(), QStringLiteral("Ok"));
    EXPECT_EQ(Get<QPushButton>(d, "btnCancel")->text(), QStringLiteral(u"Отмена"));
    EXPECT_TRUE(Get<QPushButton>(d, "btnOk")->isEnabled());
}

TEST(FormPlant, LifeSpanText)
{
    // Both ends count (1 to 10 March is 10 days, 1 to 2 is 2 days), a single day gives 0, and the
    // noun follows the number: "2 дня", "21 день", "10 дней".
    struct Case { QDate start, end; QString text; };
    const Case cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 10), u"через 10 дней"_qs},
        {QDate(2026, 3, 5), QDate(2026, 3, 5), u"через 0 дней"_qs},
        {QDate(2026, 3, 10), QDate(2026, 3, 1), u"через 10 дней"_qs}, // whichever is later
        {QDate(2026, 3, 1), QDate(2026, 3, 2), u"через 2 дня"_qs},
        {QDate(2026, 3, 1), QDate(2026, 3, 21), u"через 21 день"_qs},
    };
    TFormPlant d;
    d.MinDate = kFirst;
    d.MaxDate = kLast;
    // FormShow runs once, as on opening; after it the label is expected to follow every change of
    // either date without further calls.
    d.FormShow();
    for (const Case &c : cases) {
        Get<QDateEdit>(d, "cxDateEdit1")->setDate(c.start);
        Get<QDateEdit>(d, "cxDateEdit2")->setDate(c.end);
        // The third case swaps the dates and still gives 10, so the count does not depend on which
        // edit holds the later day.
        EXPECT_EQ(Get<QLabel>(d, "cxLabel1")->text(), c.text) << c.start.toString().toStdString();
    }
}

TEST(FormPlant, DatesStayInsideTheJournalAndOkGivesTheEngineArguments)
{
    TFormPlant d;
    d.MinDate = kFirst;
    d.MaxDate = kLast;
    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    // Runs inside Execute as the user would: each date is pushed outside the span first, then
    // valid values are typed and Ok is clicked.
    runner.DialogHandlers.push_back([](QDialog &dlg) {
        auto *start = dlg.findChild<QDateEdit *>("cxDateEdit1");
        auto *end = dlg.findChild<QDateEdit *>("cxDateEdit2");
        // 15 January is before kFirst, so the edit holds 1 March.
        start->setDate(QDate(2026, 1, 15));
        EXPECT_EQ(start->date(), kFirst);
        start->setDate(QDate(2026, 6, 1)); // after the last day: the nearer limit
        EXPECT_EQ(start->date(), kLast);
        end->setDate(QDate(2027, 1, 1));
        EXPECT_EQ(end->date(), kLast);
        start->setDate(QDate(2026, 3, 2));
        end->setDate(QDate(2026, 3, 20));
        dlg.findChild<QLineEdit *>("cxTextEdit1")->setText(u"Сорт А"_qs);
        dlg.findChild<QLineEdit *>("cxTextEdit2")->setText(u"Корни"_qs);
        dlg.findChild<QComboBox *>("cxImageComboBox1")->setCurrentIndex(3);
        dlg.findChild<QComboBox *>("cxComboBox1")->setCurrentText(u"Цветение"_qs);
        dlg.findChild<QPushButton *>("btnOk")->click();
        return dlg.result();
    });
    ASSERT_EQ(d.Execute(), QDialog::Accepted);
    const TFormPlant::TValues v = d.Values();
    EXPECT_EQ(v.PlantName, u"Сорт А"_qs);
    EXPECT_EQ(v.RootsName, u"Корни"_qs);
    // Dates leave the dialog as day counts, the form the engine takes.
    EXPECT_EQ(v.Birthday, DateToDayCount(QDate(2026, 3, 2)));
    EXPECT_EQ(v.EndDay, DateToDayCount(QDate(2026, 3, 20)));
    EXPECT_EQ(v.GrowStage, u"Цветение"_qs);
    EXPECT_EQ(v.PlantGender, 3);
    // 2 to 20 March counted at both ends is 19 days.
    EXPECT_EQ(Get<QLabel>(d, "cxLabel1")->text(), u"через 19 дней"_qs);
}

TEST(FormPlant, DateAlreadyOutsideNewLimitsMovesWhenShown)
{
    TFormPlant d;
    // These dates are set while no limits exist yet, so only FormShow can bring them inside the
    // span.
    Get<QDateEdit>(d, "cxDateEdit1")->setDate(QDate(2025, 1, 1));
    Get<QDateEdit>(d, "cxDateEdit2")->setDate(QDate(2030, 1, 1));
    d.MinDate = kFirst;
    d.MaxDate = kLast;
    d.FormShow();
    // 1 January 2025 is before the span and becomes its first day; 2030 becomes its last.
    EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit1")->date(), kFirst);
    EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit2")->date(), kLast);
}

// TFormSoil -------------------------------------------------------------------------------------------------

TEST(FormSoil, OkNeedsANameAndTheUnitHasItsDefault)
{
    TFormSoil d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"Удобрение"));
    EXPECT_EQ(Caption(d, "cxTextEdit1"), QStringLiteral(u"Название"));
    EXPECT_EQ(Caption(d, "cxComboBox1"), QStringLiteral(u"Единица измерения расходов"));
    EXPECT_EQ(Items(Get<QComboBox>(d, "cxComboBox1")),
              QStringList({u"галлоны"_qs, u"литры"_qs, u"миллилитры"_qs, u"килограммы"_qs, u"граммы"_qs}));
    EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->currentText(), QStringLiteral(u"миллилитры"));
    auto *ok = Get<QPushButton>(d, "btnOk");
    // Ok starts disabled because the name is empty.
    EXPECT_FALSE(ok->isEnabled());
    auto *name = Get<QLineEdit>(d, "cxTextEdit1");
    // A name of spaces only counts as no name.
    name->setText(QStringLiteral("   "));
    EXPECT_FALSE(ok->isEnabled());
    // Surrounding spaces do not stop a real name from enabling Ok.
    name->setText(QStringLiteral(u" Азот "));
    EXPECT_TRUE(ok->isEnabled());
    name->clear();
    EXPECT_FALSE(ok->isEnabled());
    name->setText(QStringLiteral(u"Азот"));
    // On a non-editable combo Qt selects the item whose text matches, so the unit becomes
    // "граммы".
    Get<QComboBox>(d, "cxComboBox1")->setCurrentText(QStringLiteral(u"граммы"));
    EXPECT_EQ(d.Values().SoilName, QStringLiteral(u"Азот"));
    EXPECT_EQ(d.Values().SoilMeasure, QStringLiteral(u"граммы"));
}

// TFormDevice -----------------------------------------------------------------------------------------------

TEST(FormDevice, DesignedFieldsAndLimits)
{
    TFormDevice d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"Электроустройство"));
    auto *names = Get<QComboBox>(d, "cxComboBox1");
    EXPECT_TRUE(names->isEditable());
    // Twelve device names, shown ten at a time in the drop-down.
    EXPECT_EQ(names->count(), 12);
    EXPECT_EQ(names->itemText(0), QStringLiteral(u"ДНАТ"));
    EXPECT_EQ(names->itemText(11), QStringLiteral(u"Неизвестное устройство"));
    EXPECT_EQ(names->maxVisibleItems(), 10);
    auto *power = Get<QDoubleSpinBox>(d, "cxSpinEdit1");
    EXPECT_EQ(power->minimum(), 0);
    EXPECT_EQ(power->singleStep(), 10);
    // The power starts at 0 with one decimal, the Russian decimal comma and its unit text.
    EXPECT_EQ(power->text(), QStringLiteral(u"0,0 Ватт."));
    auto *hours = Get<QSpinBox>(d, "cxSpinEdit3");
    auto *minutes = Get<QSpinBox>(d, "cxSpinEdit2");
    EXPECT_EQ(hours->minimum(), 0);
    EXPECT_EQ(hours->maximum(), 24);
    // Minutes reach 60, one above a clock's range, which the 24-hour rules below rely on.
    EXPECT_EQ(minutes->maximum(), 60);
    // Hours are shown with two digits, "00" at zero.
    EXPECT_EQ(hours->text(), QStringLiteral("00"));
    EXPECT_EQ(Caption(d, "cxSpinEdit3"), QStringLiteral(u"Суточная работа:     часы"));
    EXPECT_EQ(Caption(d, "cxSpinEdit2"), QStringLiteral(u"минуты"));
    EXPECT_EQ(Caption(d, "cxDateEdit1"), QStringLiteral(u"Для даты"));
    EXPECT_EQ(Get<QGroupBox>(d, "GroupWork")->title(), QStringLiteral(u"Работа устройства"));
    EXPECT_EQ(Get<QCheckBox>(d, "cxCheckBox1")->text(), QStringLiteral(u"Только для @ отмеченных дней"));
    EXPECT_EQ(Get<QCheckBox>(d, "cxCheckBox2")->text(), QStringLiteral(u"Устройство включено"));
}

TEST(FormDevice, TwentyFourHoursRules)
{
    TFormDevice d;
    auto *hours = Get<QSpinBox>(d, "cxSpinEdit3");
    auto *minutes = Get<QSpinBox>(d, "cxSpinEdit2");
    // 30 minutes, then 24 hours: a full day leaves no minutes, so they drop to 0.
    minutes->setValue(30);
    hours->setValue(24);
    EXPECT_EQ(hours->value(), 24);
    EXPECT_EQ(minutes->value(), 0);
    // 15 minutes while hours stand at 24: the hours step back to 23, giving 23 × 60 + 15 = 1395
    // minutes on.
    minutes->setValue(15);
    EXPECT_EQ(hours->value(), 23);
    EXPECT_EQ(minutes->value(), 15);
    EXPECT_EQ(d.Values().MinutesOn, 23u * 60 + 15);
    // 60 minutes with 23 hours is accepted as it stands: 23 × 60 + 60 = 1440, a whole day, and the
    // minutes still read "60".
    minutes->setValue(60);
    hours->setValue(23);
    EXPECT_EQ(d.Values().MinutesOn, 1440u);
    EXPECT_EQ(minutes->text(), QStringLiteral("60"));

    // A whole day written back is shown as 24 h 0 min, not as 23 h 60 min.
    d.SetDayMinutesOn(1440);
    EXPECT_EQ(hours->value(), 24);
    EXPECT_EQ(minutes->value(), 0);
    // 605 minutes splits into 10 h and 5 min, the minutes padded to "05".
    d.SetDayMinutesOn(605);
    EXPECT_EQ(hours->value(), 10);
    EXPECT_EQ(minutes->value(), 5);
    EXPECT_EQ(minutes->text(), QStringLiteral("05"));
}

TEST(FormDevice, MarkedDaysDisableTheDateAndOkGivesTheEngineArguments)
{
    TFormDevice d;
    d.MinDate = kFirst;
    d.MaxDate = kLast;
    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    runner.DialogHandlers.push_back([](QDialog &dlg) {
        auto *date = dlg.findChild<QDateEdit *>("cxDateEdit1");
        // 27 February is before the span, so the edit shows 1 March.
        date->setDate(QDate(2026, 2, 27));
        EXPECT_EQ(date->date(), kFirst);
        date->setDate(QDate(2026, 3, 12));
        dlg.findChild<QComboBox *>("cxComboBox1")->setCurrentText(u"ДНАТ"_qs);
        // 599,6 W leaves the dialog as 600, so the power is rounded to a whole number of watts.
        dlg.findChild<QDoubleSpinBox *>("cxSpinEdit1")->setValue(599.6);
        dlg.findChild<QCheckBox *>("cxCheckBox2")->setChecked(true);
        dlg.findChild<QSpinBox *>("cxSpinEdit3")->setValue(18);
        auto *marked = dlg.findChild<QCheckBox *>("cxCheckBox1");
        // "Marked days only" disables both the date and its label; unchecking brings them back,
        // and it stays off so AtOnly is false.
        marked->setChecked(true);
        EXPECT_FALSE(date->isEnabled());
        EXPECT_FALSE(dlg.findChild<QLabel *>("cxDateEdit1Label")->isEnabled());
        marked->setChecked(false);
        EXPECT_TRUE(date->isEnabled());
        // Returns Accepted without clicking Ok, so Values reads the fields exactly as the handler
        // left them.
        return int(QDialog::Accepted);
    });
    ASSERT_EQ(d.Execute(), QDialog::Accepted);
    const TFormDevice::TValues v = d.Values();
    EXPECT_EQ(v.DeviceName, u"ДНАТ"_qs);
    EXPECT_EQ(v.DevicePower, 600u);
    EXPECT_FALSE(v.AtOnly);
    EXPECT_EQ(v.ToDate, DateToDayCount(QDate(2026, 3, 12)));
    // 18 hours with no minutes is 18 × 60 = 1080 minutes.
    EXPECT_EQ(v.MinutesOn, 1080u);
    EXPECT_TRUE(v.DeviceOn);
}

// A dot typed into the power (the number pad's key) is the decimal comma: "60.4" is 60,4 W, never 604 W.
TEST(FormDevice, ADotTypedIntoThePowerIsTheDecimalComma)
{
    for (const char *typed : {"60.4", "60,4"}) {
        TFormDevice d;
        d.show();
        auto *power = Get<QDoubleSpinBox>(d, "cxSpinEdit1");
        power->setFocus();
        power->selectAll();
        QTest::keyClick(power, Qt::Key_Delete);
        QTest::keyClicks(power, QString::fromLatin1(typed));
        // Commits the typed text to the value without moving the focus away.
        power->interpretText();
        EXPECT_EQ(power->value(), 60.4) << typed;
        EXPECT_EQ(d.Values().DevicePower, 60u) << typed;
    }
}

// TFormStuff ------------------------------------------------------------------------------------------------

namespace {

// Each test gets its own solution dialog with the March span and two fertiliser rows, "мл" and
// "г".
struct StuffFixture : ::testing::Test
{
    StuffFixture()
    {
        d.MinDate = kFirst;
        d.MaxDate = kLast;
        d.SetSoilRows({u"Азот"_qs, u"Калий"_qs}, {u"мл"_qs, u"г"_qs});
        d.ui();
    }
    double Amount(int row) const { return d.cxGridSoils->DataController()->Value(row, kStuffAmount).toDouble(); }
    // Writes an amount through the grid's PostEditValue, so the value enters the data controller
    // without a cell editor being opened.
    void SetAmount(int row, double v) { d.cxGridSoils->PostEditValue(d.cxGridSoils->DataController(), row, kStuffAmount, v); }
    QComboBox *Recipes() { return Get<QComboBox>(d, "cxComboBox2"); }
    QLineEdit *PH() { return Get<QLineEdit>(d, "cxTextEdit1"); }

    // Members are built in declaration order: the runner exists before scope binds it, and the
    // dialog is destroyed before either.
    TScriptedUiRunner runner;
    TScopedUiRunner scope{runner};
    TFormStuff d;
};

// EC and temperature are made from the pH text ("6.0" gives "6.0ec" and "6.0t"), so each field can
// be checked to come from the same recipe.
TReportPlantItem Recipe(const QString &name, const QString &ph, long double water, QList<long double> amounts)
{
    TReportPlantItem r;
    r.Name = name;
    r.MixPH = ph;
    r.MixEC = ph + QStringLiteral("ec");
    r.MixTemperature = ph + QStringLiteral("t");
    // The water weight fills grid row 0; the amounts follow in order as the fertiliser rows.
    r.MixWhaterWeight = water;
    for (long double a : amounts)
        r.ReportSoilItems.append(TReportSoilItem{a});
    return r;
}

} // namespace

TEST_F(StuffFixture, DesignedFieldsAndTheAmountsList)
{
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"Раствор"));
    EXPECT_EQ(Get<QGroupBox>(d, "GroupRecipe")->title(), QStringLiteral(u"Рецепт раствора"));
    EXPECT_EQ(Get<QGroupBox>(d, "GroupApply")->title(), QStringLiteral(u"Приминение"));
    EXPECT_EQ(Get<QGroupBox>(d, "GroupSolution")->title(), QStringLiteral(u"Свойства раствора"));
    EXPECT_EQ(Get<QPushButton>(d, "cxButton3")->text(), QStringLiteral(u"Сохранить"));
    EXPECT_EQ(Get<QPushButton>(d, "cxButton4")->text(), QStringLiteral(u"Сохранить как ..."));
    EXPECT_EQ(Get<QPushButton>(d, "cxButton5")->text(), QStringLiteral(u"Удалить"));
    EXPECT_FALSE(Get<QPushButton>(d, "cxButton3")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>(d, "cxButton5")->isEnabled());
    EXPECT_FALSE(Recipes()->isEditable());
    EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->maxVisibleItems(), 20);
    EXPECT_EQ(Caption(d, "cxTextEdit2"), QStringLiteral("EC/TDS"));
    EXPECT_EQ(Get<QRadioButton>(d, "cxRadioGroup1Item0")->text(), QStringLiteral(u"Установить новые расходы"));
    EXPECT_TRUE(Get<QRadioButton>(d, "cxRadioGroup1Item0")->isChecked());
    EXPECT_EQ(Get<QRadioButton>(d, "cxRadioGroup1Item1")->text(), QStringLiteral(u"Сложить с имеющимися расходами"));
    // The grid is reachable both by object name and through the public member, and both are the
    // same object.
    ASSERT_EQ(d.findChild<TGridTableView *>("cxGridSoils"), d.cxGridSoils);
    QStringList captions;
    for (int c = 0; c < d.cxGridSoils->ColumnCount(); ++c)
        captions << d.cxGridSoils->Column(c).Caption;
    EXPECT_EQ(captions, QStringList({u"№"_qs, u"Название"_qs, u"Расход"_qs, u"Единица изм."_qs}));
    for (int c = kStuffNumber; c <= kStuffMeasure; ++c)
        EXPECT_EQ(d.cxGridSoils->Column(c).ReadOnly, c != kStuffAmount) << c;
    const TGridDataController *rows = d.cxGridSoils->DataController();
    // Two fertilisers give three rows, as the water row comes first.
    ASSERT_EQ(rows->RecordCount(), 3);
    EXPECT_EQ(rows->Value(0, kStuffName).toString(), QStringLiteral(u"Вода"));
    EXPECT_EQ(rows->Value(2, kStuffNumber).toInt(), 3);
    EXPECT_EQ(rows->Value(2, kStuffMeasure).toString(), QStringLiteral(u"г"));
}

TEST_F(StuffFixture, OkRule)
{
    struct Case { int plant; bool plantsMarked, daysMarked; bool ok; };
    const Case cases[] = {
        {-1, false, false, false}, {0, false, false, true}, {-1, true, false, true}, // date within the journal
        {-1, true, true, true},    {-1, false, true, false}, {1, true, true, true},
    };
    // Two plants in the list, so indices 0 and 1 exist for the cases.
    Get<QComboBox>(d, "cxComboBox1")->addItems({u"1. А"_qs, u"2. Б"_qs});
    d.FormShow();
    for (const Case &c : cases) {
        Get<QComboBox>(d, "cxComboBox1")->setCurrentIndex(c.plant);
        Get<QCheckBox>(d, "cxCheckBox1")->setChecked(c.plantsMarked);
        Get<QCheckBox>(d, "cxCheckBox2")->setChecked(c.daysMarked);
        EXPECT_EQ(Get<QPushButton>(d, "btnOk")->isEnabled(), c.ok) << c.plant << c.plantsMarked << c.daysMarked;
        // Each box disables the field it replaces: marked plants the plant list, marked days the
        // date.
        EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->isEnabled(), !c.plantsMarked);
        EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit1")->isEnabled(), !c.daysMarked);
    }
    d.FormClose();
}

// Ctrl+S in the dialog is "Сохранить" of the chosen recipe.
TEST_F(StuffFixture, CtrlSSavesTheChosenRecipe)
{
    // One recipe is chosen so that the save shortcut has a target to write into.
    d.SetRecipes({Recipe(u"Старт"_qs, u"6.0"_qs, 1, {2, 3, 4})});
    d.SetSoilRows({u"Азот"_qs, u"Калий"_qs, u"Фосфор"_qs}, {});
    d.FormShow();
    d.show();
    QApplication::setActiveWindow(&d);
    Recipes()->setCurrentIndex(0);
    PH()->setFocus();
    QCoreApplication::processEvents();
    PH()->selectAll();
    QTest::keyClicks(PH(), u"6.4"_qs);
    // The pH typed just before is what Ctrl+S saves; the dialog stays open afterwards, as a plain
    // save should not close it.
    QTest::keyClick(PH(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(d.TemplateStuffItems[0].MixPH, u"6.4"_qs);
    EXPECT_TRUE(d.isVisible());
    d.FormClose();
}

TEST_F(StuffFixture, RecipesSaveAsSelectRestoreAndDelete)
{
    // The recipe holds water 1 and amounts 2, 3 and 4, one for each of the three fertilisers set
    // on the next line.
    d.SetRecipes({Recipe(u"Старт"_qs, u"6.0"_qs, 1, {2, 3, 4})}); // saved when there were three fertilisers
    d.SetSoilRows({u"Азот"_qs, u"Калий"_qs, u"Фосфор"_qs}, {});
    d.FormShow();
    Recipes()->setCurrentIndex(0);
    // Choosing a recipe fills pH, EC and temperature from it.
    EXPECT_EQ(PH()->text(), u"6.0"_qs);
    EXPECT_EQ(Get<QLineEdit>(d, "cxTextEdit2")->text(), u"6.0ec"_qs);
    EXPECT_EQ(Get<QLineEdit>(d, "cxTextEdit3")->text(), u"6.0t"_qs);
    // Water 1 in row 0, amounts 2, 3 and 4 in rows 1 to 3.
    EXPECT_EQ(Amount(0), 1);
    EXPECT_EQ(Amount(1), 2);
    EXPECT_EQ(Amount(3), 4);
    EXPECT_TRUE(Get<QPushButton>(d, "cxButton3")->isEnabled());

    // A new recipe from the fields.
    PH()->setText(u"5.5"_qs);
    SetAmount(0, 10);
    SetAmount(2, 7.5);
    // The name answer for the "Сохранение рецепта" prompt that "Сохранить как ..." opens.
    runner.InputAnswers.push_back(u"Цвет"_qs);
    Get<QPushButton>(d, "cxButton4")->click();
    EXPECT_EQ(runner.InputCaptions, QStringList({u"Сохранение рецепта"_qs}));
    EXPECT_EQ(Items(Recipes()), QStringList({u"Старт"_qs, u"Цвет"_qs}));
    // The new recipe becomes the chosen one.
    EXPECT_EQ(Recipes()->currentIndex(), 1);
    ASSERT_EQ(d.TemplateStuffItems.size(), 2);
    // The grid's row 0 is saved as the water, 10, and rows 1 to 3 as three soil items.
    EXPECT_EQ(d.TemplateStuffItems[1].MixWhaterWeight, 10);
    EXPECT_EQ(d.TemplateStuffItems[1].ReportSoilItems.size(), 3);
    // Soil item i comes from grid row i + 1, so row 2's 7,5 lands in item 1.
    EXPECT_EQ(d.TemplateStuffItems[1].ReportSoilItems[1].Weight, 7.5);

    Recipes()->setCurrentIndex(0);
    // Switching recipes reloads the fields: recipe 0 gives back its own 6.0 and 3.
    EXPECT_EQ(PH()->text(), u"6.0"_qs);
    EXPECT_EQ(Amount(2), 3);
    Recipes()->setCurrentIndex(1);
    EXPECT_EQ(PH()->text(), u"5.5"_qs);
    EXPECT_EQ(Amount(0), 10);
    EXPECT_EQ(Amount(2), 7.5);

    // "Сохранить" writes the fields into the chosen recipe.
    Recipes()->setCurrentIndex(0);
    PH()->setText(u"6.2"_qs);
    SetAmount(3, 9);
    Get<QPushButton>(d, "cxButton3")->click();
    // "Сохранить" overwrote recipe 0: the pH 6.2 and row 3's 9 in soil item 2.
    EXPECT_EQ(d.TemplateStuffItems[0].MixPH, u"6.2"_qs);
    EXPECT_EQ(d.TemplateStuffItems[0].ReportSoilItems[2].Weight, 9);

    Recipes()->setCurrentIndex(1);
    Get<QPushButton>(d, "cxButton5")->click();
    EXPECT_EQ(Items(Recipes()), QStringList({u"Старт"_qs}));
    // After a delete no recipe is chosen, so Save and Delete have nothing to act on.
    EXPECT_EQ(Recipes()->currentIndex(), -1);
    EXPECT_EQ(d.TemplateStuffItems.size(), 1);
    EXPECT_FALSE(Get<QPushButton>(d, "cxButton5")->isEnabled());
    d.FormClose();

    // With the rule off (dialog closed), the caller's list changes do not touch the fields.
    PH()->setText(u"x"_qs);
    Recipes()->setCurrentIndex(0);
    EXPECT_EQ(PH()->text(), u"x"_qs);
}

// Deleting the chosen recipe leaves the fields as they were: they must not take another recipe's solution
// just because the list moved on to its neighbour, which Ok would then apply unseen.
TEST_F(StuffFixture, DeletingARecipeKeepsTheFieldsOfTheDeletedOne)
{
    d.SetRecipes({Recipe(u"Старт"_qs, u"6.0"_qs, 1, {2, 3}), Recipe(u"Цвет"_qs, u"5.5"_qs, 10, {7, 8}),
                  Recipe(u"Финиш"_qs, u"7.0"_qs, 20, {30, 40})});
    d.FormShow();
    // With three recipes: delete the middle one, which leaves "Старт" and "Финиш"; then index 1 is
    // the last one; then index 0 is the only one left.
    for (int chosen : {1, 1, 0}) { // the middle one, then the last, then the only one
        Recipes()->setCurrentIndex(chosen);
        const QString ph = PH()->text();
        // The solution as shown before the delete, to compare with afterwards.
        const double water = Amount(0), first = Amount(1), second = Amount(2);
        Get<QPushButton>(d, "cxButton5")->click();
        EXPECT_EQ(Recipes()->currentIndex(), -1) << chosen;
        EXPECT_EQ(PH()->text(), ph) << chosen;
        EXPECT_EQ(Amount(0), water) << chosen;
        EXPECT_EQ(Amount(1), first) << chosen;
        EXPECT_EQ(Amount(2), second) << chosen;
        // No recipe chosen means Save and Delete are both disabled.
        EXPECT_FALSE(Get<QPushButton>(d, "cxButton3")->isEnabled()) << chosen;
        EXPECT_FALSE(Get<QPushButton>(d, "cxButton5")->isEnabled()) << chosen;
    }
    // Three deletes empty both the saved recipes and the list.
    EXPECT_TRUE(d.TemplateStuffItems.isEmpty());
    EXPECT_EQ(Recipes()->count(), 0);
    d.FormClose();
}

// Picking the chosen recipe again from the list brings its solution back into the fields the user changed,
// as picking any other recipe does: the fields then show what the list names.
TEST_F(StuffFixture, PickingTheChosenRecipeAgainRestoresItsSolution)
{
    d.SetRecipes({Recipe(u"Старт"_qs, u"6.0"_qs, 1, {2, 3}), Recipe(u"Цвет"_qs, u"5.5"_qs, 10, {7, 8})});
    d.FormShow();
    Recipes()->setCurrentIndex(1);
    PH()->setText(u"4.0"_qs);
    SetAmount(0, 99);
    SetAmount(2, 42);
    // The index is already 1, so Qt emits no change signal; only activated tells the dialog the
    // user picked the same entry again.
    emit Recipes()->activated(1); // the user picks "Цвет" from the drop-down once more
    EXPECT_EQ(Recipes()->currentIndex(), 1);
    // The edited pH and amounts give way to "Цвет"'s: water 10, amounts 7 and 8.
    EXPECT_EQ(PH()->text(), u"5.5"_qs);
    EXPECT_EQ(Amount(0), 10);
    EXPECT_EQ(Amount(1), 7);
    EXPECT_EQ(Amount(2), 8);
    d.FormClose();

    // With the dialog closed the list runs no rule.
    PH()->setText(u"x"_qs);
    // Closed, the list runs no rule, so the typed pH stays.
    emit Recipes()->activated(1);
    EXPECT_EQ(PH()->text(), u"x"_qs);
}

TEST_F(StuffFixture, SaveAsCancelledChangesNothingAndOkReadsTheAmounts)
{
    d.FormShow();
    // nullopt answers the name prompt as a cancel, so no recipe is made.
    runner.InputAnswers.push_back(std::nullopt);
    Get<QPushButton>(d, "cxButton4")->click();
    EXPECT_TRUE(d.TemplateStuffItems.isEmpty());
    d.FormClose();

    Get<QComboBox>(d, "cxComboBox1")->addItems({u"1. А"_qs, u"2. Б"_qs});
    runner.DialogHandlers.push_back([this](QDialog &dlg) {
        // Amounts are set in rows 0 and 1 only; row 2 stays at 0.
        SetAmount(0, 2);
        SetAmount(1, 5);
        dlg.findChild<QComboBox *>("cxComboBox1")->setCurrentIndex(1);
        dlg.findChild<QDateEdit *>("cxDateEdit1")->setDate(QDate(2026, 3, 4));
        dlg.findChild<QLineEdit *>("cxTextEdit1")->setText(u"6"_qs);
        dlg.findChild<QLineEdit *>("cxTextEdit2")->setText(u"1.2"_qs);
        dlg.findChild<QLineEdit *>("cxTextEdit3")->setText(u"22"_qs);
        // The second apply choice adds to the existing amounts; Values reports it as Sum.
        dlg.findChild<QRadioButton *>("cxRadioGroup1Item1")->setChecked(true);
        dlg.findChild<QPushButton *>("btnOk")->click();
        return dlg.result();
    });
    ASSERT_EQ(d.Execute(), QDialog::Accepted);
    const TFormStuff::TValues v = d.Values();
    EXPECT_EQ(v.PlantIndex, 1);
    EXPECT_FALSE(v.AtDaysOnly);
    EXPECT_EQ(v.Date, DateToDayCount(QDate(2026, 3, 4)));
    // Three components, one for each grid row including the water in row 0.
    ASSERT_EQ(v.SComponents.size(), 3);
    EXPECT_EQ(v.SComponents[0].Weight, 2);
    EXPECT_EQ(v.SComponents[1].Weight, 5);
    EXPECT_EQ(v.SComponents[2].Weight, 0);
    // pH, EC and temperature go out as the typed text, not as numbers.
    EXPECT_EQ(v.PH, u"6"_qs);
    EXPECT_EQ(v.EC, u"1.2"_qs);
    EXPECT_EQ(v.T, u"22"_qs);
    EXPECT_TRUE(v.Sum);

    Get<QCheckBox>(d, "cxCheckBox1")->setChecked(true);
    // With marked plants checked no single plant applies, so PlantIndex is -1 whatever the list
    // shows.
    EXPECT_EQ(d.Values().PlantIndex, -1);
}

// TFormWeightEdit, TFormTimetable, TFormDaysCheck, TFormAlbumName -------------------------------------------

TEST(FormWeightEdit, UnitsMarkedDaysAndTheReadOnlyDate)
{
    TFormWeightEdit d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"Температура"));
    EXPECT_EQ(Caption(d, "cxComboBox1"), QStringLiteral(u"Текст"));
    EXPECT_EQ(Get<QGroupBox>(d, "GroupSpread")->title(), QStringLiteral(u"Распространение"));
    auto *text = Get<QComboBox>(d, "cxComboBox1");
    EXPECT_TRUE(text->isEditable());
    // The reading's text list starts empty.
    EXPECT_EQ(text->count(), 0);
    text->setCurrentText(QStringLiteral("21"));
    // Each unit button appends its text to whatever the field holds, so two clicks give "21°C°F".
    Get<QPushButton>(d, "cxButton3")->click();
    EXPECT_EQ(text->currentText(), QStringLiteral(u"21°C"));
    Get<QPushButton>(d, "cxButton4")->click();
    EXPECT_EQ(text->currentText(), QStringLiteral(u"21°C°F"));
    auto *date = Get<QDateEdit>(d, "cxDateEdit1");
    EXPECT_TRUE(date->isReadOnly()); // the reading always goes to the focused day
    d.MinDate = kFirst;
    d.MaxDate = kLast;
    // 9 April is after the span; FormShow moves even this read-only date to 31 March.
    date->setDate(QDate(2026, 4, 9));
    d.FormShow();
    EXPECT_EQ(date->date(), kLast);
    // Marked days disables the date and is reported as AtOnly.
    Get<QCheckBox>(d, "cxCheckBox1")->setChecked(true);
    EXPECT_FALSE(date->isEnabled());
    EXPECT_EQ(d.Values().Text, QStringLiteral(u"21°C°F"));
    EXPECT_TRUE(d.Values().AtOnly);
}

// After a click on a unit button the typing goes on in the text, and Enter presses "Ok": the button kept the
// focus, and Enter pressed it again ("24°C°C").
TEST(FormWeightEdit, EnterAfterAUnitButtonPressesOk)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scoped(runner);
    for (const char *unit : {"cxButton3", "cxButton4"}) {
        SCOPED_TRACE(unit);
        TFormWeightEdit d;
        d.show();
        QApplication::setActiveWindow(&d);
        auto *text = Get<QComboBox>(d, "cxComboBox1");
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("24"));
        // A mouse click on the button, as the user would make, so any focus the button takes is
        // the focus Qt gives it.
        QTest::mouseClick(Get<QPushButton>(d, unit), Qt::LeftButton);
        ASSERT_TRUE(d.focusWidget());
        // The focus must go back to the text for typing to go on and Enter to reach the default
        // button.
        EXPECT_EQ(d.focusWidget(), text);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        // Exactly one unit appended, compared with the button's own text so the same check serves
        // both buttons.
        EXPECT_EQ(text->currentText(), QStringLiteral("24") + Get<QPushButton>(d, unit)->text());
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    }
}

TEST(FormTimetable, ActionsNumberAndItsDaysWord)
{
    TFormTimetable d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(u"Расписание"));
    EXPECT_EQ(Get<QGroupBox>(d, "cxRadioGroup1")->title(), QStringLiteral(u"Действие"));
    const QStringList actions = {u"Сместить даты вперед"_qs, u"Сместить даты назад"_qs,
                                 u"Увеличить кол-во дней с конца"_qs, u"Увеличить кол-во дней до начала"_qs,
                                 u"Сократить кол-во дней с конца"_qs, u"Сократить кол-во дней с начала"_qs};
    // Buttons are looked up by their id in the group, 0 to 5, in this order.
    for (int i = 0; i < actions.size(); ++i)
        EXPECT_EQ(d.Actions()->button(i)->text(), actions.at(i));
    // No action is chosen when the dialog opens.
    EXPECT_EQ(d.Values().Action, -1);
    auto *days = Get<QSpinBox>(d, "cxSpinEdit1");
    EXPECT_EQ(days->minimum(), 1);
    EXPECT_EQ(days->value(), 1);
    EXPECT_EQ(Caption(d, "cxSpinEdit1"), QStringLiteral(u"на"));
    // The suffix is "." and the noun the number needs: 1 день, 5 дней, 22 дня.
    const std::pair<int, QString> texts[] = {{1, u"1. день"_qs}, {5, u"5. дней"_qs}, {22, u"22. дня"_qs}};
    for (const auto &[n, text] : texts) {
        days->setValue(n);
        EXPECT_EQ(days->text(), text);
    }
    // Zero is below the minimum of 1 and is clamped to it.
    days->setValue(0);
    EXPECT_EQ(days->value(), 1);
    d.Actions()->button(3)->setChecked(true);
    days->setValue(7);
    // The action is the checked button's id, 3.
    EXPECT_EQ(d.Values().Action, 3);
    EXPECT_EQ(d.Values().DaysCount, 7u);
}

TEST(FormDaysCheckAndAlbumName, FieldsAndButtons)
{
    TFormDaysCheck range;
    EXPECT_EQ(range.windowTitle(), QStringLiteral(u"Отметить дни"));
    EXPECT_EQ(Get<QSpinBox>(range, "cxSpinEdit3")->value(), 1);
    EXPECT_EQ(Get<QSpinBox>(range, "cxSpinEdit4")->value(), 10);
    EXPECT_EQ(Get<QSpinBox>(range, "cxSpinEdit3")->minimum(), 1);
    EXPECT_EQ(Get<QSpinBox>(range, "cxSpinEdit4")->minimum(), 1);
    EXPECT_EQ(Caption(range, "cxSpinEdit3"), QStringLiteral(u"От"));
    EXPECT_EQ(Caption(range, "cxSpinEdit4"), QStringLiteral(u"До"));
    // From and To report the two edits' values, 1 and 10 by default.
    EXPECT_EQ(range.From(), 1);
    EXPECT_EQ(range.To(), 10);

    TFormAlbumName album;
    EXPECT_EQ(album.windowTitle(), QStringLiteral(u"Альбом"));
    EXPECT_EQ(Caption(album, "cxComboBox1"), QStringLiteral(u"Название альбома"));
    EXPECT_TRUE(Get<QComboBox>(album, "cxComboBox1")->isEditable());
    // The album dialog shows Ok only; Cancel is hidden.
    EXPECT_TRUE(Get<QPushButton>(album, "btnCancel")->isHidden());
    EXPECT_FALSE(Get<QPushButton>(album, "btnOk")->isHidden());
}

TEST(JournalDialogs, MadeOnceWithTheMainWindowInStartOrderRightAfterItsFirstPaint)
{
    {
        TFormMain w;
        // Nothing holds back the window's first picture...
        EXPECT_TRUE(w.findChildren<QDialog *>(Qt::FindDirectChildrenOnly).isEmpty());
        // FormPlant is a guarded pointer that stays null until the dialogs exist.
        EXPECT_TRUE(FormPlant.isNull());
        // ...and once it is painted, every dialog is there.
        w.show();
        // Waits up to 200 × 5 ms, about one second, for the making that follows the first paint.
        for (int i = 0; i < 200 && FormPlant.isNull(); ++i) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        w.hide();
        // Were a second set made, the list below would hold each name twice.
        w.MakeDialogs(); // a second call makes nothing new
        QStringList order;
        // Qt keeps children in the order they were added, so this list is the order in which the
        // dialogs were made.
        for (QObject *child : w.children())
            if (auto *d = qobject_cast<QDialog *>(child))
                order << d->objectName();
        EXPECT_EQ(order, QStringList({"FormNewProject", "FormPlant", "FormSoil", "FormDevice", "FormRemind",
                                      "FormStuff", "FormRemDelete", "FormWeightEdit", "FormTimetable",
                                      "FormSchedulerEvent", "FormAbout", "FormChartName", "FormChartCoordinates",
                                      "FormSerie", "FormSerieEdit", "FormChartPoints", "FormDiagramName",
                                      "FormAlbumName", "FormEfficiencyCalc", "FormUpdateCheck", "FormDownloadProgress",
                                      "FormDaysCheck", "FormNoteBookPage", "FormProjectName"}));
        EXPECT_EQ(FormPlant.data(), w.findChild<TFormPlant *>("FormPlant"));
        EXPECT_EQ(FormStuff.data(), w.findChild<TFormStuff *>("FormStuff"));
        // The global pointers point at the main window's own children, so the dialogs live and die
        // with it.
        EXPECT_EQ(FormDaysCheck->parent(), &w);
    }
    // With the window gone its dialogs are destroyed, and the guarded pointer drops back to null.
    EXPECT_TRUE(FormPlant.isNull());
}

// A key that a whole-number field refuses is refused with a word beside the field, in every such field of the
// journal: a decimal separator, a digit that takes the number out of the field's range, a letter or a unit. A field that takes
// decimals, a field that cannot be typed into and a key that is taken say nothing.
TEST(JournalDialogs, AWholeNumberFieldSaysWhyItRefusesAKey)
{
    // Installs the refusal explanations once, as start-up does; without it no field would say
    // anything.
    ExplainRefusedNumberKeys(); // as the program does at start
    TFormNewProject project(nullptr);
    TFormEfficiencyCalc efficiency(nullptr);
    TFormDevice device(nullptr);
    // A read-only field outside any form, to check that a field that cannot be typed into stays
    // silent.
    QSpinBox readOnly;
    readOnly.setReadOnly(true);
    auto *days = project.findChild<QSpinBox *>(QStringLiteral("cxSpinEdit1"));
    auto *hours = device.findChild<QSpinBox *>(QStringLiteral("cxSpinEdit3"));
    const QString whole = QStringLiteral(u"целое число");
    const QString range = QStringLiteral(u"Здесь вводится число от 0 до 24.");
    struct TCase
    {
        const char *name;
        QAbstractSpinBox *field;
        QString typed;
        QString told; // a part of what is said, empty for nothing
        QString kept; // what the field holds afterwards
    };
    // Each case selects the whole text first; a refused key neither replaces the selection nor
    // enters the text, so "x" leaves the "15" typed before, and "25" in the hours keeps only the
    // "2" that fits 0 to 24.
    const TCase cases[] = {
        {"days of a new project", days, QStringLiteral("1,5"), whole, QStringLiteral(u"15. дней")},
        {"days, a letter", days, QStringLiteral("x"), QStringLiteral(u"Здесь вводится число от 1 до"),
         QStringLiteral(u"15. дней")}, // the days typed before stay
        {"harvest, dot", efficiency.cxSpinEdit3, QStringLiteral("2.5"), whole, QStringLiteral(u"25 г")},
        {"device hours, comma", hours, QStringLiteral("1,"), whole, QStringLiteral("1")}, // "01" once left
        {"device hours beyond 24", hours, QStringLiteral("25"), range, QStringLiteral("2")},
        {"device hours, a unit after the number", hours, QStringLiteral("5h"), range, QStringLiteral("5")},
        {"days beyond a century", days, QStringLiteral("99999"), QStringLiteral(u"Здесь вводится число от 1 до"),
         QStringLiteral(u"9999. дней")},
        {"whole number typed", efficiency.cxSpinEdit2, QStringLiteral("12"), QString(), QStringLiteral(u"12 д")},
        {"area takes decimals", efficiency.cxSpinEdit4, QStringLiteral("1,5"), QString(), QStringLiteral(u"1,5 м²")},
        {"read-only field", &readOnly, QStringLiteral(",9"), QString(), QStringLiteral("0")},
    };
    for (const TCase &c : cases) {
        ASSERT_NE(c.field, nullptr) << c.name;
        QWidget *window = c.field->window();
        window->show();
        QApplication::setActiveWindow(window);
        c.field->setFocus();
        // Selecting all makes each typed text replace the previous case's value rather than add to
        // it.
        c.field->selectAll();
        // Any tooltip left over is hidden first, so only a word said during this typing is read.
        QToolTip::hideText();
        QApplication::processEvents();
        // QToolTip shows one text, so after several keys only the last word said can be read.
        QTest::keyClicks(c.field, c.typed);
        // What is said is read from the tooltip beside the field; nothing visible means nothing
        // was said.
        const QString said = QToolTip::isVisible() ? QToolTip::text() : QString();
        if (c.told.isEmpty())
            EXPECT_TRUE(said.isEmpty()) << c.name << ": " << said.toStdString();
        else
            EXPECT_TRUE(said.contains(c.told)) << c.name << ": " << said.toStdString();
        // The text as the field shows it, units and day suffix included.
        EXPECT_EQ(c.field->text(), c.kept) << c.name;
        QToolTip::hideText();
        window->hide();
    }
}

// What a window manager reads before it offers to resize or maximise a window: a small dialog that says its
// least and greatest sizes are its size cannot be spread over the screen by the title bar's maximise button
// or dragged at its edges.
TEST(JournalDialogs, EveryDialogTellsTheWindowManagerItsSizeIsFixed)
{
    TFormMain w;
    w.MakeDialogs();
    QList<QDialog *> dialogs;
    for (QObject *child : w.children())
        if (auto *d = qobject_cast<QDialog *>(child))
            dialogs << d;
    // The editors' own forms, opened from the notebook and the calendar.
    QTextEdit editor;
    TRichParagraphDialog paragraph(TRichUnit::Millimeters, QTextBlockFormat(), &editor);
    TRichTableDialog table(TRichUnit::Millimeters, QTextTableFormat(), &editor);
    TRecurrenceDialog recurrence(&editor);
    dialogs << &paragraph << &table << &recurrence;
    // At least the 24 dialogs of the main window plus these three.
    ASSERT_GE(dialogs.size(), 27);
    for (QDialog *d : dialogs) {
        // The native window exists only once the dialog is shown, and its size hints are read from
        // it.
        d->show();
        QApplication::processEvents();
        QWindow *window = d->windowHandle();
        ASSERT_NE(window, nullptr) << d->objectName().toStdString();
        // Least and greatest sizes equal to the shown size tell the window manager that the dialog
        // cannot be resized or maximised.
        EXPECT_EQ(window->minimumSize(), d->size()) << d->objectName().toStdString();
        EXPECT_EQ(window->maximumSize(), d->size()) << d->objectName().toStdString();
        // No dialog offers the "?" help button in its title bar.
        EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint) << d->objectName().toStdString();
        d->hide();
    }
}
