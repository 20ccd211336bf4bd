#include "ui/dialogs/EfficiencyCalc.h"
#include "ui/main/FormMain.h"

#include "engine/helpers/TextHelpers.h"
#include "platform/seams/UiRunner.h"

#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace sprout;

TEST(EfficiencyCalc, RatioOrZeroDropsZeroOperands)
{
    EXPECT_EQ(RatioOrZero(0, 5), 0);
    EXPECT_EQ(RatioOrZero(5, 0), 0);
    EXPECT_EQ(RatioOrZero(0, 0), 0);
    EXPECT_EQ(RatioOrZero(1, 4), 0.25L);
    // 80-bit arithmetic: 1/3 keeps more digits than a double holds.
    EXPECT_EQ(RatioOrZero(1, 3), 1.0L / 3.0L);
}

// The tests run with a Russian default locale: "," is the decimal separator.
TEST(EfficiencyCalc, FiguresAsATable)
{
    const struct {
        quint32 h, w, d;
        long double s;
        const char16_t *light, *area, *score;
    } cases[] = {
        {500, 400, 100, 1.0L, u"125,00%", u"50,00%", u"11,25 пункт."}, // 1.25 + 5 + 5
        {0, 400, 100, 1.0L, u"0%", u"0%", u"0,00 пункт."},
        {500, 0, 100, 1.0L, u"0%", u"50,00%", u"10,00 пункт."},      // no light term
        {500, 400, 0, 1.0L, u"125,00%", u"50,00%", u"6,25 пункт."},  // no days term
        {500, 400, 100, 0.0L, u"125,00%", u"0%", u"6,25 пункт."},    // no area term
        {0, 0, 0, 0.0L, u"0%", u"0%", u"0,00 пункт."},
        {1, 3, 3, 1.0L, u"33,33%", u"0,10%", u"0,68 пункт."},        // 0.333.. + 0.333.. + 0.01
        {1000, 1, 1, 0.5L, u"100000,00%", u"200,00%", u"2020,00 пункт."},
    };
    for (const auto &c : cases) {
        const TEfficiencyTexts t = ComputeEfficiency(c.h, c.w, c.d, c.s);
        EXPECT_EQ(t.Light, QString::fromUtf16(c.light)) << c.h << " " << c.w << " " << c.d << " " << double(c.s);
        EXPECT_EQ(t.Area, QString::fromUtf16(c.area)) << c.h << " " << c.w << " " << c.d << " " << double(c.s);
        EXPECT_EQ(t.Score, QString::fromUtf16(c.score)) << c.h << " " << c.w << " " << c.d << " " << double(c.s);
    }
}

TEST(EfficiencyCalc, FixedTextRoundsTiesAwayFromZero)
{
    // 1 g per 8 W: 12.5 % exactly; 1 g over 0.8 m² x 1000 x 100: 0.125 % exactly, a tie that rounds up.
    EXPECT_EQ(ComputeEfficiency(1, 8, 0, 0.0L).Light, QStringLiteral("12,50%"));
    EXPECT_EQ(FloatToFixedText(0.125L), QStringLiteral("0,13"));
    EXPECT_EQ(ComputeEfficiency(1, 0, 0, 0.8L).Area, QStringLiteral("0,13%"));
    EXPECT_EQ(FloatToFixedText(-0.125L), QStringLiteral("-0,13"));
}

TEST(EfficiencyCalc, WindowComputesFromItsEntriesAndKeepsThem)
{
    TFormEfficiencyCalc form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral(u"Калькулятор эффективности"));
    EXPECT_EQ(form.cxButton2->text(), QStringLiteral(u"Подсчитать"));
    EXPECT_EQ(form.cxButton1->text(), QStringLiteral(u"Закрыть"));
    // No entry goes below zero, so nothing wraps round when read as an unsigned number.
    for (QSpinBox *edit : {form.cxSpinEdit3, form.cxSpinEdit1, form.cxSpinEdit2}) {
        edit->setValue(-5);
        EXPECT_EQ(edit->value(), 0);
    }
    form.cxSpinEdit4->setValue(-1);
    EXPECT_EQ(form.cxSpinEdit4->value(), 0);
    EXPECT_TRUE(form.cxTextEdit1->isReadOnly());

    form.cxSpinEdit3->setValue(500);
    form.cxSpinEdit1->setValue(400);
    form.cxSpinEdit2->setValue(100);
    form.cxSpinEdit4->setValue(1.0);
    form.cxButton2->click();
    EXPECT_EQ(form.cxTextEdit1->text(), QStringLiteral("125,00%"));
    EXPECT_EQ(form.cxTextEdit3->text(), QStringLiteral("50,00%"));
    EXPECT_EQ(form.cxTextEdit2->text(), QStringLiteral(u"11,25 пункт."));
    EXPECT_EQ(form.cxSpinEdit3->text(), QStringLiteral(u"500 г"));
}

// A dot typed into the area (the number pad's key) is the decimal comma: "1.5" is 1,5 m², never 15.
TEST(EfficiencyCalc, ADotTypedIntoTheAreaIsTheDecimalComma)
{
    const struct
    {
        const char *typed;
        double value;
        const char16_t *edited, *shown; // while the edit has the focus, and after it
    } cases[] = {
        {"1.5", 1.5, u"1,5 м²", u"1,5 м²"},
        {"1,5", 1.5, u"1,5 м²", u"1,5 м²"},
        {"0.5", 0.5, u"0,5 м²", u"0,5 м²"},
        {"12", 12.0, u"12,0 м²", u"12,0 м²"},
        {"0.36", 0.36, u"0,36 м²", u"0,4 м²"}, // a 60 x 60 cm tent: shown with one decimal, computed as typed
    };
    for (const auto &c : cases) {
        TFormEfficiencyCalc form;
        form.show();
        QApplication::setActiveWindow(&form);
        form.cxSpinEdit4->setFocus();
        form.cxSpinEdit4->selectAll();
        QTest::keyClick(form.cxSpinEdit4, Qt::Key_Delete);
        QTest::keyClicks(form.cxSpinEdit4, QString::fromLatin1(c.typed));
        form.cxSpinEdit4->interpretText();
        EXPECT_DOUBLE_EQ(form.cxSpinEdit4->value(), c.value) << c.typed;
        EXPECT_EQ(form.cxSpinEdit4->text(), QString::fromUtf16(c.edited)) << c.typed;
        form.cxSpinEdit3->setFocus();
        EXPECT_DOUBLE_EQ(form.cxSpinEdit4->value(), c.value) << c.typed;
        EXPECT_EQ(form.cxSpinEdit4->text(), QString::fromUtf16(c.shown)) << c.typed;
    }
    TFormEfficiencyCalc form;
    form.show();
    form.cxSpinEdit3->setValue(600);
    form.cxSpinEdit4->setFocus();
    form.cxSpinEdit4->selectAll();
    QTest::keyClicks(form.cxSpinEdit4, QStringLiteral("1.5"));
    form.cxButton2->click();
    EXPECT_EQ(form.cxTextEdit3->text(), QStringLiteral("40,00%")); // 600 / 1500 x 100
    EXPECT_EQ(form.cxTextEdit2->text(), QStringLiteral(u"4,00 пункт.")); // 600 / 150
}

// The area shown rounded is never read back as the value: the same entries give the same figures however
// often Enter is pressed or the edit is left and entered again.
TEST(EfficiencyCalc, TheSameEntriesGiveTheSameFiguresEachTime)
{
    TFormEfficiencyCalc form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.cxSpinEdit3->setValue(500);
    form.cxSpinEdit1->setValue(400);
    form.cxSpinEdit2->setValue(100);
    form.cxSpinEdit4->setFocus();
    form.cxSpinEdit4->selectAll();
    QTest::keyClicks(form.cxSpinEdit4, QStringLiteral("0,36"));
    auto expectTentFigures = [&form](const char *when) {
        EXPECT_EQ(form.cxTextEdit3->text(), QStringLiteral("138,89%")) << when;
        EXPECT_EQ(form.cxTextEdit2->text(), QStringLiteral(u"20,14 пункт.")) << when; // 1,25 + 5 + 13,89
        EXPECT_DOUBLE_EQ(form.cxSpinEdit4->value(), 0.36) << when;
    };
    QTest::keyClick(form.cxSpinEdit4, Qt::Key_Return); // the default button computes
    expectTentFigures("first Enter");
    QTest::keyClick(form.cxSpinEdit4, Qt::Key_Return);
    expectTentFigures("second Enter");
    form.cxSpinEdit3->setFocus(); // left: shown rounded
    EXPECT_EQ(form.cxSpinEdit4->text(), QStringLiteral(u"0,4 м²"));
    form.cxButton2->click();
    expectTentFigures("left, then computed");
    form.cxSpinEdit4->interpretText(); // the rounded text read back
    form.cxSpinEdit4->setFocus();
    EXPECT_EQ(form.cxSpinEdit4->text(), QStringLiteral(u"0,36 м²")); // entered again: the value as typed
    QTest::keyClick(form.cxSpinEdit4, Qt::Key_Return);
    expectTentFigures("entered again");
}

// The calculator opens with the focus in its first entry, the harvest, not in the read-only result above it.
TEST(EfficiencyCalc, OpensWithTheFocusInTheHarvest)
{
    TFormMain main;
    main.MakeDialogs();
    ASSERT_TRUE(FormEfficiencyCalc);
    for (int show = 1; show <= 2; ++show) {
        FormEfficiencyCalc->show();
        QApplication::setActiveWindow(FormEfficiencyCalc);
        QApplication::processEvents();
        EXPECT_EQ(FormEfficiencyCalc->focusWidget(), FormEfficiencyCalc->cxSpinEdit3) << show;
        FormEfficiencyCalc->cxButton1->setFocus();
        FormEfficiencyCalc->hide();
    }
}

TEST(EfficiencyCalc, MainWindowCommandShowsTheOneCalculatorModally)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    TFormMain main;
    main.MakeDialogs();
    ASSERT_TRUE(FormEfficiencyCalc);
    QPointer<TFormEfficiencyCalc> made = FormEfficiencyCalc;
    FormEfficiencyCalc->cxSpinEdit3->setValue(42);
    runner.DialogHandlers.push_back([](QDialog &d) {
        EXPECT_EQ(d.findChild<QSpinBox *>(QStringLiteral("cxSpinEdit3"))->value(), 42);
        return int(QDialog::Rejected);
    });
    main.findChild<QAction *>(QStringLiteral("dxBarButton10"))->trigger();
    EXPECT_EQ(runner.DialogsShown, QStringList{QStringLiteral("FormEfficiencyCalc")});
    EXPECT_EQ(FormEfficiencyCalc, made);
}

// The figures stand only beside the entries they were computed from: an entry typed after "Подсчитать" takes
// them away (the old figures read as those of the new entries), and Enter computes the new ones.
TEST(EfficiencyCalc, AChangedEntryTakesAwayTheFiguresOfTheOldEntries)
{
    TFormEfficiencyCalc form;
    form.show();
    QApplication::setActiveWindow(&form);
    auto type = [](QAbstractSpinBox *edit, const char *text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    };
    auto figures = [&form] {
        return QStringList{form.cxTextEdit1->text(), form.cxTextEdit3->text(), form.cxTextEdit2->text()};
    };
    type(form.cxSpinEdit3, "500");
    type(form.cxSpinEdit1, "400");
    type(form.cxSpinEdit2, "100");
    type(form.cxSpinEdit4, "1");
    QTest::mouseClick(form.cxButton2, Qt::LeftButton);
    ASSERT_EQ(figures(), (QStringList{u"125,00%"_qs, u"50,00%"_qs, u"11,25 пункт."_qs}));

    const struct
    {
        QAbstractSpinBox *edit;
        const char *typed;
        QStringList after; // light, area, score
    } cases[] = {
        {form.cxSpinEdit3, "600", {u"150,00%"_qs, u"60,00%"_qs, u"13,50 пункт."_qs}},
        {form.cxSpinEdit1, "500", {u"120,00%"_qs, u"60,00%"_qs, u"13,20 пункт."_qs}},
        {form.cxSpinEdit2, "50", {u"120,00%"_qs, u"60,00%"_qs, u"19,20 пункт."_qs}},
        {form.cxSpinEdit4, "2", {u"120,00%"_qs, u"30,00%"_qs, u"16,20 пункт."_qs}},
    };
    for (const auto &c : cases) {
        type(c.edit, c.typed);
        EXPECT_EQ(figures(), (QStringList{QString(), QString(), QString()})) << c.typed;
        QTest::keyClick(c.edit, Qt::Key_Return); // the default button computes
        EXPECT_EQ(figures(), c.after) << c.typed;
    }
}
