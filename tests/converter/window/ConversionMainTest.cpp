// The converter window driven headless: start state, category change, convert, swap, decimals, and the
// error box through the scripted runner.
#include "converter/window/ConversionMain.h"
#include "ScriptedUiRunner.h"

#include "platform/edits/CalcPopup.h"
#include "platform/edits/NumberEdits.h"
#include "platform/seams/UiRunner.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QFocusEvent>
#include <QLabel>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QTest>

#include <cmath>
#include <string>

namespace vykset {
namespace {

using T = TVykTempType;

const QString kBelowC = QStringLiteral(u"Температура не может быть ниже чем -273.15 C.");
const QString kBelowK = QStringLiteral(u"Температура не может быть ниже чем 0 градусов Кельвина.");

class ConversionWindow : public testing::Test
{
protected:
    ConversionWindow() : fScope(fRunner) { fForm = std::make_unique<TForm1>(); }

    // Selects the unit with this ordinal as a click on it would.
    static void Click(QListWidget *list, int ordinal)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == ordinal) {
                QListWidgetItem *item = list->item(i);
                list->scrollToItem(item);
                const QRect r = list->visualItemRect(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                ASSERT_EQ(list->currentRow(), i);
                return;
            }
        }
        FAIL() << "no unit " << ordinal;
    }

    void SetValue(const QString &text)
    {
        fForm->FromValue->setFocus();
        fForm->FromValue->selectAll();
        fForm->FromValue->setText(text);
        fForm->FromValue->setModified(true);
    }

    void Convert() { fForm->cxButton1->click(); }

    int Ordinal(QListWidget *list) const { return list->currentItem()->data(Qt::UserRole).toInt(); }

    QStringList Messages() const
    {
        QStringList texts;
        for (const auto &m : fRunner.Messages) {
            EXPECT_EQ(m.Caption, QStringLiteral("Metrovine"));
            EXPECT_EQ(m.Kind, sprout::TMsgKind::Error);
            EXPECT_EQ(m.Buttons, int(sprout::mbOK));
            texts << m.Text;
        }
        return texts;
    }

    sprout::TScriptedUiRunner fRunner;
    sprout::TScopedUiRunner fScope;
    std::unique_ptr<TForm1> fForm;
};

TEST_F(ConversionWindow, StartState)
{
    EXPECT_EQ(fForm->windowTitle(), QStringLiteral(u"Ковертер величин"));
    EXPECT_EQ(fForm->size(), QSize(1087, 533));
    EXPECT_EQ(fForm->cxTreeList1->topLevelItemCount(), 29);
    EXPECT_EQ(fForm->cxTreeList1->indexOfTopLevelItem(fForm->cxTreeList1->currentItem()), 0);
    EXPECT_EQ(fForm->cxTreeList1->currentItem()->text(0), QStringLiteral(u"Температура"));
    EXPECT_EQ(fForm->cxTreeList1Column1->text(0), QStringLiteral(u"Категории"));

    QStringList expected;
    for (const auto &u : fForm->VykTempConvertor1->UnitList(true))
        expected << u.Name;
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(expected.begin(), expected.end(), collator);
    for (QListWidget *list : {fForm->cxListBox1, fForm->cxListBox2}) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(list->currentRow(), 0);
    }
    EXPECT_EQ(fForm->FromValue->Value(), 1.0L);
    EXPECT_EQ(fForm->FromValue->text(), QStringLiteral("1,00000000"));
    EXPECT_EQ(fForm->DPSpin->value(), 8);
    EXPECT_EQ(fForm->DPSpin->maximum(), 18);
    EXPECT_TRUE(fForm->ToValue->isReadOnly());
    EXPECT_EQ(fForm->ToValue->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ConversionWindow, ConvertsWithTheSelectedUnits)
{
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Fahrenheit));
    SetValue(QStringLiteral("100"));
    Convert();
    EXPECT_EQ(fForm->ToValue->Value(), 212.0L);
    EXPECT_EQ(fForm->ToValue->text(), QStringLiteral("212,00000000"));
    EXPECT_EQ(fForm->VykTempConvertor1->TempUnitsIn(), T::Celsius);
    EXPECT_EQ(fForm->VykTempConvertor1->TempUnitsOut(), T::Fahrenheit);

    // the value as the focused edit shows it (without digit groups) reads back; the result is grouped
    SetValue(QStringLiteral(u"1000,5"));
    Convert();
    EXPECT_EQ(fForm->ToValue->Value(), 1000.5L * 9 / 5 + 32);
    EXPECT_EQ(fForm->ToValue->text(), QStringLiteral(u"1\u00a0832,90000000"));
    // a text with digit groups is not one number: it is never read as another one, and the user is told
    SetValue(QStringLiteral(u"1 5"));
    Convert();
    EXPECT_NE(fForm->ToValue->Value(), 15.0L * 9 / 5 + 32);
    EXPECT_NE(fForm->ToValue->Value(), 1.5L * 9 / 5 + 32);
    EXPECT_EQ(fForm->ToValue->Value(), 1000.5L * 9 / 5 + 32);
    EXPECT_EQ(Messages().size(), 1);
    fRunner.Messages.clear();

    // leaving the value edit converts too
    SetValue(QStringLiteral("0"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(fForm->FromValue, &out);
    EXPECT_EQ(fForm->ToValue->Value(), 32.0L);
    EXPECT_TRUE(Messages().isEmpty());
}

// A new value given in with Enter or with the calculator's OK is converted at once, as by the button; while it
// is being typed, no result of the value before stands beside it.
TEST_F(ConversionWindow, EnterAndTheCalculatorsOkConvertTheNewValue)
{
    fForm->show();
    QApplication::setActiveWindow(fForm.get());
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Fahrenheit));
    ASSERT_EQ(fForm->ToValue->Value(), 1.0L * 9 / 5 + 32);
    enum TWay { EnterInTheEdit, CalculatorOk };
    struct TCase
    {
        TWay Way;
        const char *Typed;
        long double Result;
    };
    const TCase cases[] = {
        {EnterInTheEdit, "10", 50.0L},
        {CalculatorOk, "20", 68.0L},
        {EnterInTheEdit, "-40", -40.0L},
        {CalculatorOk, "100", 212.0L},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Typed);
        fForm->FromValue->setFocus();
        QCoreApplication::processEvents();
        if (c.Way == EnterInTheEdit) {
            fForm->FromValue->selectAll();
            QTest::keyClicks(fForm->FromValue, QString::fromLatin1(c.Typed));
            EXPECT_EQ(fForm->ToValue->text(), QString()); // the old result is not left beside the new value
            QTest::keyClick(fForm->FromValue, Qt::Key_Return);
        } else {
            fForm->FromValue->ShowCalculator();
            sprout::TVykCalcPopup *calculator = fForm->FromValue->Calculator();
            QTest::keyClick(calculator, Qt::Key_Delete);
            QTest::keyClicks(calculator, QString::fromLatin1(c.Typed));
            QTest::keyClick(calculator, Qt::Key_Return);
            EXPECT_FALSE(calculator->isVisible());
        }
        EXPECT_EQ(fForm->FromValue->Value(), std::stold(c.Typed));
        EXPECT_EQ(fForm->ToValue->Value(), c.Result);
        EXPECT_FALSE(fForm->ToValue->text().isEmpty());
    }
    EXPECT_TRUE(Messages().isEmpty());
}

// A value typed and then a category or a unit picked with the mouse is meant for what is picked: it is not
// first converted in the units being left, whose refusal came up ("ниже чем 0 градусов Rankine" for 1000
// typed at the start and then "Масса" chosen) and put the value before it back in the edit.
TEST_F(ConversionWindow, ValueTypedBeforePickingWithTheMouseIsForWhatIsPicked)
{
    fForm->show();
    QApplication::setActiveWindow(fForm.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm.get()));
    auto typeIn = [this](const char *text) {
        QTest::mouseClick(fForm->FromValue, Qt::LeftButton, {}, QPoint(20, fForm->FromValue->height() / 2));
        ASSERT_TRUE(fForm->FromValue->hasFocus());
        fForm->FromValue->selectAll();
        QTest::keyClicks(fForm->FromValue, QString::fromLatin1(text));
    };

    // At the start (Delisle on both sides) 1000 is below absolute zero; in grams it is 1000 g.
    typeIn("1000");
    QTreeWidget *tree = fForm->cxTreeList1;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(2)).center());
    QApplication::processEvents();
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_EQ(tree->indexOfTopLevelItem(tree->currentItem()), 2);
    EXPECT_EQ(fForm->FromValue->Value(), 1000.0L);
    EXPECT_NEAR(double(fForm->ToValue->Value()), 1000.0, 1e-9);

    // Celsius to Kelvin refuses -300; the Celsius target clicked next takes it.
    SetValue(QStringLiteral("5"));
    tree->setCurrentItem(tree->topLevelItem(0));
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Kelvin));
    ASSERT_TRUE(Messages().isEmpty());
    typeIn("-300");
    ASSERT_TRUE(Messages().isEmpty());
    Click(fForm->cxListBox2, int(T::Celsius));
    QApplication::processEvents();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(fForm->FromValue->Value(), -300.0L);
    EXPECT_EQ(fForm->ToValue->Value(), -300.0L);

    // Where the click picks nothing new, leaving the edit still converts, once; a refusal is told once.
    Click(fForm->cxListBox2, int(T::Kelvin));
    ASSERT_EQ(Messages(), QStringList{kBelowC});
    fRunner.Messages.clear();
    Click(fForm->cxListBox2, int(T::Celsius));
    typeIn("-500");
    Click(fForm->cxListBox2, int(T::Celsius));
    QApplication::processEvents();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(fForm->ToValue->Value(), -500.0L);
    typeIn("-600");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    QApplication::processEvents();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(fForm->ToValue->Value(), -600.0L);
    Click(fForm->cxListBox1, int(T::Kelvin)); // -600 K: one refusal
    QApplication::processEvents();
    EXPECT_EQ(Messages(), QStringList{kBelowK});
}

// Enter (either key) on the focused "Конвертировать" or swap button presses it, as the space bar does:
// reached with Tab, the buttons did nothing on Enter.
TEST_F(ConversionWindow, EnterPressesTheFocusedButton)
{
    fForm->show();
    QApplication::setActiveWindow(fForm.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm.get()));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(int(key));
        Click(fForm->cxListBox1, int(T::Celsius));
        Click(fForm->cxListBox2, int(T::Fahrenheit));
        // a value given in without converting it yet
        fForm->FromValue->setText(QStringLiteral("10"));
        fForm->FromValue->setModified(true);
        fForm->cxButton1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fForm->cxButton1, key);
        EXPECT_EQ(fForm->ToValue->Value(), 50.0L);

        // Tab from the value edit reaches the swap button
        fForm->FromValue->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fForm->FromValue, Qt::Key_Tab);
        ASSERT_TRUE(fForm->cxButton2->hasFocus());
        QTest::keyClick(fForm->cxButton2, key);
        EXPECT_EQ(Ordinal(fForm->cxListBox1), int(T::Fahrenheit));
        EXPECT_EQ(Ordinal(fForm->cxListBox2), int(T::Celsius));
        EXPECT_EQ(fForm->ToValue->Value(), (10.0L - 32) * 5 / 9);
    }
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ConversionWindow, KeyboardMoveInAListConverts)
{
    SetValue(QStringLiteral("0"));
    Click(fForm->cxListBox1, int(T::Celsius));
    fForm->cxListBox2->setFocus();
    for (int i = 0; i < fForm->cxListBox2->count(); ++i) {
        if (fForm->cxListBox2->item(i)->data(Qt::UserRole).toInt() == int(T::Kelvin))
            fForm->cxListBox2->setCurrentRow(i);
    }
    EXPECT_EQ(fForm->ToValue->Value(), 273.15L);
}

// Pressing on one unit and letting go over another selects the second: the result shown is for it.
TEST_F(ConversionWindow, DragOntoAnotherUnitConverts)
{
    fForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm.get()));
    SetValue(QStringLiteral("0"));
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Celsius));
    ASSERT_EQ(fForm->ToValue->Value(), 0.0L);
    QListWidget *list = fForm->cxListBox2;
    auto centre = [&list](T unit) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == int(unit))
                return list->visualItemRect(list->item(i)).center();
        return QPoint();
    };
    // Pressed over one unit, moved across the rows between and let go over the other.
    auto drag = [&list](const QPoint &from, const QPoint &to) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(list->viewport(), from + (to - from) * step / 4);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
        QApplication::processEvents();
    };
    const QPoint fahrenheit = centre(T::Fahrenheit);
    const QPoint kelvin = centre(T::Kelvin);
    drag(fahrenheit, kelvin);
    ASSERT_EQ(Ordinal(list), int(T::Kelvin));
    EXPECT_EQ(fForm->VykTempConvertor1->TempUnitsOut(), T::Kelvin);
    EXPECT_EQ(fForm->ToValue->Value(), 273.15L);
    EXPECT_TRUE(Messages().isEmpty());

    // A refused value is told once for such a move, as for a click: -300 °F is a temperature, -300 °C none.
    // (Both lists show the same units in the same rows.)
    list = fForm->cxListBox1;
    Click(list, int(T::Fahrenheit));
    SetValue(QStringLiteral("-300"));
    Convert();
    ASSERT_TRUE(Messages().isEmpty());
    list->setFocus(); // leaving the value edit converts by itself
    drag(fahrenheit, centre(T::Celsius));
    EXPECT_EQ(Ordinal(list), int(T::Celsius));
    EXPECT_EQ(Messages(), QStringList{kBelowC});
}

TEST_F(ConversionWindow, SwapExchangesUnitsAndConverts)
{
    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(1)); // distance: a long list
    const int rows = fForm->cxListBox1->count();
    ASSERT_GT(rows, 40);
    fForm->cxListBox1->setCurrentRow(rows - 1);
    fForm->cxListBox2->setCurrentRow(3);
    const int source = Ordinal(fForm->cxListBox1);
    const int target = Ordinal(fForm->cxListBox2);
    fForm->cxButton2->click();
    EXPECT_EQ(fForm->cxListBox1->currentRow(), 3);
    EXPECT_EQ(fForm->cxListBox2->currentRow(), rows - 1);
    EXPECT_EQ(fForm->VykDistConvertor1->UnitsInOrdinal(), target);
    EXPECT_EQ(fForm->VykDistConvertor1->UnitsOutOrdinal(), source);
    // each selection is the first visible row (as far as the list can scroll)
    fForm->show();
    QApplication::processEvents();
    EXPECT_EQ(fForm->cxListBox1->indexAt(QPoint(2, 2)).row(), 3);
    const int topOfTarget = fForm->cxListBox2->indexAt(QPoint(2, 2)).row();
    EXPECT_GT(topOfTarget, 3);
    EXPECT_LE(topOfTarget, rows - 1);

    // temperature: Fahrenheit -> Celsius becomes Celsius -> Fahrenheit
    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(0));
    Click(fForm->cxListBox1, int(T::Fahrenheit));
    Click(fForm->cxListBox2, int(T::Celsius));
    SetValue(QStringLiteral("10"));
    Convert();
    EXPECT_EQ(fForm->ToValue->Value(), (10.0L - 32) * 5 / 9);
    fForm->cxButton2->click();
    EXPECT_EQ(Ordinal(fForm->cxListBox1), int(T::Celsius));
    EXPECT_EQ(Ordinal(fForm->cxListBox2), int(T::Fahrenheit));
    EXPECT_EQ(fForm->ToValue->Value(), 50.0L);
}

TEST_F(ConversionWindow, DecimalPlaces)
{
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Kelvin));
    SetValue(QStringLiteral("1,5"));
    Convert();
    fForm->DPSpin->setValue(0);
    EXPECT_EQ(fForm->FromValue->text(), QStringLiteral("2"));
    EXPECT_EQ(fForm->ToValue->text(), QStringLiteral("275"));
    // the shown rounding does not change the value held
    EXPECT_EQ(fForm->FromValue->Value(), 1.5L);
    EXPECT_EQ(fForm->ToValue->Value(), 1.5L + 273.15L);
    fForm->DPSpin->setValue(25);
    EXPECT_EQ(fForm->DPSpin->value(), 18);
    EXPECT_EQ(fForm->ToValue->DecimalPlaces(), 18);
    EXPECT_EQ(fForm->FromValue->text(), QStringLiteral("1,500000000000000000"));
}

TEST_F(ConversionWindow, LargeResultsKeepTheirDigitsAtNoDecimals)
{
    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(24)); // computer storage
    SetValue(QStringLiteral("1"));
    Click(fForm->cxListBox1, int(TVykComputerType::ExaBytes));
    Click(fForm->cxListBox2, int(TVykComputerType::Bytes));
    fForm->DPSpin->setValue(0);
    EXPECT_EQ(fForm->ToValue->Value(), 1152921504606846976.0L);
    EXPECT_EQ(fForm->ToValue->text(), QStringLiteral("1,152921504606846976E+18"));
    Click(fForm->cxListBox2, int(TVykComputerType::Bits));
    EXPECT_EQ(fForm->ToValue->text(), QStringLiteral("9,223372036854775808E+18"));
}

TEST_F(ConversionWindow, BelowAbsoluteZeroShowsTheScalesMessage)
{
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Kelvin));
    SetValue(QStringLiteral("5"));
    Convert();
    const QString before = fForm->ToValue->text();
    SetValue(QStringLiteral("-300"));
    Convert();
    EXPECT_EQ(Messages(), QStringList{kBelowC});
    // The refused value is not left beside the result of another: the edit shows the value kept, and the
    // result shown is its own.
    EXPECT_EQ(fForm->FromValue->Value(), 5.0L);
    EXPECT_EQ(fForm->FromValue->text(), QStringLiteral("5,00000000"));
    EXPECT_EQ(fForm->ToValue->text(), before);
    Convert();
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(fForm->ToValue->text(), before);

    // A unit that refuses the value converted last: its error, and no result beside the value.
    Click(fForm->cxListBox2, int(T::Celsius));
    SetValue(QStringLiteral("-300"));
    Convert();
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(fForm->ToValue->Value(), -300.0L);
    Click(fForm->cxListBox1, int(T::Kelvin));
    EXPECT_EQ(Messages().back(), kBelowK);
    EXPECT_EQ(fForm->FromValue->Value(), -300.0L);
    EXPECT_TRUE(fForm->ToValue->text().isEmpty());
    // the same entries again convert again and fail again, never showing an old result as their own
    Convert();
    EXPECT_EQ(Messages(), (QStringList{kBelowC, kBelowK, kBelowK}));
    EXPECT_TRUE(fForm->ToValue->text().isEmpty());
    Click(fForm->cxListBox2, int(T::Kelvin)); // a click on the unit already selected
    EXPECT_EQ(Messages().size(), 4);

    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Celsius));
    const int shown = Messages().size();
    Convert();
    EXPECT_EQ(Messages().size(), shown);
    EXPECT_EQ(fForm->ToValue->Value(), -300.0L);
}

// Back in a category, the value typed elsewhere converts with the first units the lists show, not with
// the units chosen at the last visit: those gave their error, and the result of the other category stayed.
TEST_F(ConversionWindow, ReturningToACategoryConvertsWithTheUnitsShown)
{
    Click(fForm->cxListBox1, int(T::Kelvin));
    Click(fForm->cxListBox2, int(T::Celsius));
    SetValue(QStringLiteral("5"));
    Convert();
    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(1)); // distance
    Click(fForm->cxListBox1, int(TVykDistType::Kilometres));
    Click(fForm->cxListBox2, int(TVykDistType::Metres));
    SetValue(QStringLiteral("-10"));
    Convert();
    ASSERT_EQ(fForm->ToValue->Value(), -10000.0L);

    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(0));
    const int first = Ordinal(fForm->cxListBox1);
    ASSERT_EQ(Ordinal(fForm->cxListBox2), first);
    ASSERT_NE(first, int(T::Kelvin));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(fForm->VykTempConvertor1->UnitsInOrdinal(), first);
    EXPECT_EQ(fForm->VykTempConvertor1->UnitsOutOrdinal(), first);
    EXPECT_NEAR(double(fForm->ToValue->Value()), -10.0, 1e-12);

    // below zero in the unit shown: its own error
    Click(fForm->cxListBox1, int(T::Kelvin));
    EXPECT_EQ(Messages(), QStringList{kBelowK});
}

TEST_F(ConversionWindow, BelowZeroInEveryScale)
{
    struct TCase
    {
        T From;
        const char *Value;
        const char16_t *Text;
    };
    const TCase cases[] = {
        {T::Kelvin, "-1", u"Температура не может быть ниже чем 0 градусов Кельвина."},
        {T::Fahrenheit, "-500", u"Температура не может быть ниже чем -459.67 F."},
        {T::Celsius, "-274", u"Температура не может быть ниже чем -273.15 C."},
        {T::Reaumur, "-300", u"Температура не может быть ниже чем 0 градусов Rankine."},
        {T::Rankine, "-1", u"Температура не может быть ниже чем 0 градусов Rankine."},
        {T::Romer, "-200", u"Температура не может быть ниже чем 0 градусов Rankine."},
        {T::Delisle, "600", u"Температура не может быть ниже чем 0 градусов Rankine."},
        {T::Newton, "-100", u"Температура не может быть ниже чем 0 градусов Rankine."},
    };
    Click(fForm->cxListBox2, int(T::Fahrenheit));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Value);
        fRunner.Messages.clear();
        SetValue(QStringLiteral("10"));
        Click(fForm->cxListBox1, int(c.From));
        ASSERT_TRUE(Messages().isEmpty());
        SetValue(QString::fromLatin1(c.Value));
        Convert();
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf16(c.Text)});
    }
}

TEST_F(ConversionWindow, OverflowShowsTheFloatingPointMessage)
{
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Fahrenheit));
    SetValue(QStringLiteral("1e4932"));
    Convert();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Floating point overflow.")});
}

TEST_F(ConversionWindow, RejectedFuelValueShowsItsOwnText)
{
    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(11));
    SetValue(QStringLiteral("0"));
    Click(fForm->cxListBox1, int(TVykFuelType::LitresPer100Kilometres));
    // ends in '!', which comes before '.': no full stop added
    EXPECT_EQ(Messages(), QStringList{QStringLiteral(u"Литров на 100 км не может быть 0!")});
}

TEST_F(ConversionWindow, EveryCategoryFillsItsListsAndConverts)
{
    SetValue(QStringLiteral("1"));
    for (int node = 0; node < fForm->CategoryCount(); ++node) {
        SCOPED_TRACE(node);
        fRunner.Messages.clear();
        fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(node));
        TVykBaseConvertor *c = fForm->ConvertorOfNode(node);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(fForm->cxListBox1->count(), c->NoUnits());
        EXPECT_EQ(fForm->cxListBox2->count(), c->NoUnits());
        EXPECT_EQ(fForm->cxListBox1->currentRow(), 0);
        EXPECT_EQ(fForm->cxListBox2->currentRow(), 0);
        // the first unit on both sides: the value comes back up to the round trip's rounding
        if (Messages().isEmpty()) {
            EXPECT_NEAR(double(fForm->ToValue->Value()), 1.0, 1e-12);
            EXPECT_EQ(c->UnitsInOrdinal(), Ordinal(fForm->cxListBox1));
        }
    }
    const int counts[] = {8, 69, 53, 34, 85, 41, 30, 6, 24, 49, 49, 8, 51, 15, 15,
                          8, 16, 38, 12, 9,  9,  5,  14, 19, 42, 31, 4, 11, 5};
    int total = 0;
    for (int node = 0; node < 29; ++node) {
        EXPECT_EQ(fForm->ConvertorOfNode(node)->NoUnits(), counts[node]) << node;
        total += counts[node];
    }
    EXPECT_EQ(total, 760);
    EXPECT_EQ(fForm->ConvertorOfNode(29), nullptr);
    EXPECT_EQ(fForm->cxTreeList1->topLevelItem(4)->text(0), QStringLiteral(u"Объём"));
    EXPECT_EQ(fForm->ConvertorOfNode(4), fForm->VykVolConvertor1);
    EXPECT_EQ(fForm->ConvertorOfNode(13), fForm->VykFlowMassConvertor1);
}

TEST_F(ConversionWindow, EqualNamesKeepTheirOwnOrdinals)
{
    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(2)); // mass
    QList<int> tonnes;
    for (int i = 0; i < fForm->cxListBox1->count(); ++i) {
        if (fForm->cxListBox1->item(i)->text() == QStringLiteral(u"Тонны"))
            tonnes << fForm->cxListBox1->item(i)->data(Qt::UserRole).toInt();
    }
    std::sort(tonnes.begin(), tonnes.end());
    EXPECT_EQ(tonnes, (QList<int>{int(TVykMassType::Tonnes), int(TVykMassType::Tons)}));
}

TEST_F(ConversionWindow, ListsKeepTheUnitInUseHighlighted)
{
    fForm->show();
    fForm->cxTreeList1->setCurrentItem(fForm->cxTreeList1->topLevelItem(0)); // temperature: a short list
    for (QListWidget *list : {fForm->cxListBox1, fForm->cxListBox2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        Click(list, Ordinal(list) == 1 ? 2 : 1);
        QListWidgetItem *inUse = list->currentItem();
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        ASSERT_LT(last.bottom() + 10, list->viewport()->height()) << "the list has no empty part";
        // A plain click and a Ctrl+click below the last unit.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, last.bottom() + 8));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(20, last.bottom() + 8));
        // A Ctrl+click on the unit itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(inUse).center());
        EXPECT_EQ(list->currentItem(), inUse);
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{inUse});
    }
}

TEST_F(ConversionWindow, DecimalsLabelStaysReadableAndWhole)
{
    QLabel *label = fForm->cxLabel3;
    EXPECT_GE(label->font().pixelSize(), 11);
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect needed =
        QFontMetrics(label->font()).boundingRect(QRect(0, 0, label->width(), 1000), flags, label->text());
    EXPECT_LE(needed.width(), label->width());
    EXPECT_LE(needed.height(), label->height());
    EXPECT_LE(label->geometry().bottom(), fForm->cxGroupBox1->height());
}

TEST_F(ConversionWindow, HasItsOwnDrawnIcon)
{
    const QIcon icon = fForm->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Drawn at every size a desktop asks for: a filled picture, not an empty or placeholder square.
    for (const int side : {16, 22, 32, 64}) {
        SCOPED_TRACE(side);
        const QImage image = icon.pixmap(side, side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        int opaque = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb pixel = image.pixel(x, y);
                opaque += qAlpha(pixel) > 200;
                colours.insert(pixel | 0xFF000000u);
            }
        EXPECT_GT(opaque, side * side / 2);
        EXPECT_GT(colours.size(), 4); // frame, ruler and the two arrows
    }
}

// A value text that is not one number is refused with a message; the value before it stays and is what
// gets converted.
TEST_F(ConversionWindow, TextThatIsNotANumberIsRefusedWithAMessage)
{
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Celsius));
    SetValue(QStringLiteral(u"2,5"));
    Convert();
    ASSERT_EQ(fForm->ToValue->Value(), 2.5L);
    ASSERT_TRUE(Messages().isEmpty());

    struct TCase
    {
        const char16_t *Typed;
        bool Leave; // left with the Tab key, else the Convert button
        const char16_t *Message;
    };
    const TCase cases[] = {
        {u"1,5,0", false, u"«1,5,0» не является числом. Оставлено прежнее значение 2,50000000."},
        {u"1.000,5", true, u"«1.000,5» не является числом. Оставлено прежнее значение 2,50000000."},
        {u"1\u00a0000,5", true, u"«1\u00a0000,5» не является числом. Оставлено прежнее значение 2,50000000."},
        {u"abc", false, u"«abc» не является числом. Оставлено прежнее значение 2,50000000."},
        {u"  ", true, u"Значение не введено. Оставлено прежнее значение 2,50000000."},
        {u"1234567890123456789012345678901234567890x1", false,
         u"«1234567890123456789012345678901234567890…» не является числом. Оставлено прежнее значение 2,50000000."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Typed).toStdString());
        fRunner.Messages.clear();
        fForm->ToValue->SetValue(-1);
        SetValue(QString::fromUtf16(c.Typed));
        if (c.Leave) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(fForm->FromValue, &out);
        } else {
            Convert();
        }
        // one box, and the earlier value converted
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf16(c.Message)});
        EXPECT_EQ(fForm->FromValue->Value(), 2.5L);
        EXPECT_EQ(fForm->ToValue->Value(), 2.5L);
        EXPECT_FALSE(fForm->FromValue->isModified());
    }
    // The calculator starts from the kept value, after the same message.
    fRunner.Messages.clear();
    SetValue(QStringLiteral("x"));
    fForm->FromValue->ShowCalculator();
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(fForm->FromValue->Calculator()->Current(), 2.5L);
    fForm->FromValue->Calculator()->hide();
    // a number is taken without a word
    fRunner.Messages.clear();
    SetValue(QStringLiteral(u"1,5"));
    Convert();
    EXPECT_EQ(fForm->ToValue->Value(), 1.5L);
    EXPECT_TRUE(Messages().isEmpty());
}

// A number longer than its edit shows its leading digits; the cut falls on the last decimals, never on
// the front, where it would read as another number.
TEST_F(ConversionWindow, LongNumbersShowTheirLeadingDigits)
{
    fForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fForm.get()));
    Click(fForm->cxListBox1, int(T::Celsius));
    Click(fForm->cxListBox2, int(T::Celsius));
    SetValue(QStringLiteral("123456789012345678"));
    Convert();
    fForm->DPSpin->setFocus();
    fForm->DPSpin->setValue(18);
    QApplication::processEvents();
    for (sprout::TVykFloatEdit *edit : {static_cast<sprout::TVykFloatEdit *>(fForm->FromValue), fForm->ToValue}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        ASSERT_FALSE(edit->hasFocus());
        edit->repaint(); // the edit settles what part it shows when it paints
        ASSERT_TRUE(edit->text().startsWith(QStringLiteral(u"123\u00a0456")));
        // The text is wider than the edit (less its frame and the calculator button): only a part shows.
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width() - 40);
        // The part shown begins with the first character.
        const int middle = edit->height() / 2;
        EXPECT_EQ(edit->cursorPositionAt(QPoint(4, middle)), 0);
        EXPECT_LT(edit->cursorPositionAt(QPoint(edit->width() - 40, middle)), edit->text().size());
    }
    // The same after a conversion shows a new result.
    SetValue(QStringLiteral("-987654321098765432"));
    Convert();
    fForm->DPSpin->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(fForm->ToValue->text().startsWith(u'-'));
    for (sprout::TVykFloatEdit *edit : {static_cast<sprout::TVykFloatEdit *>(fForm->FromValue), fForm->ToValue}) {
        edit->repaint();
        EXPECT_EQ(edit->cursorPositionAt(QPoint(4, edit->height() / 2)), 0) << edit->objectName().toStdString();
    }
}

TEST(ConversionErrorText, FullStopRule)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Температура не может быть ниже чем -273.15 C", u"Температура не может быть ниже чем -273.15 C."},
        {u"ends in a digit 5", u"ends in a digit 5."},
        {u"already.", u"already."},
        {u"Литров на 100 км не может быть 0!", u"Литров на 100 км не может быть 0!"},
        {u"dash-", u"dash-"},
        {u"", u""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TForm1::ErrorBoxText(QString::fromUtf16(in)), QString::fromUtf16(out));
}

} // namespace
} // namespace vykset
