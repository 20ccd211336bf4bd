// The number edits: 80-bit text conversion in the Russian locale, the shown rounding versus the value
// held, and the calculator.
#include "platform/edits/CalcPopup.h"
#include "platform/edits/NumberEdits.h"
#include "platform/edits/NumberText.h"

#include "PlainNumbers.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cfloat>

namespace sprout {
namespace {

const QLocale kRu(QLocale::Russian, QLocale::Russia);

TEST(NumberText, Parse)
{
    struct TCase
    {
        const char16_t *Text;
        std::optional<long double> Value;
    };
    const TCase cases[] = {
        {u"1", 1.0L},
        {u"0,1", 0.1L}, // the 80-bit nearest, not a widened double
        {u"0.1", 0.1L},
        {u"-273,15", -273.15L},
        {u"+5", 5.0L},
        {u"1\u00a0000\u00a0000,25", std::nullopt}, // digit groups are never read
        {u"1 000", std::nullopt},
        {u"1 5", std::nullopt},
        {u"1e4932", 1e4932L},
        {u"1,5E-3", 0.0015L},
        {u"  7  ", 7.0L},
        {u"", std::nullopt},
        {u"abc", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"1e5000", std::nullopt},
        {u"1 ", 1.0L},
        {u" 000", 0.0L},
        {u"1\u00a0", 1.0L},
        {u"12-3", std::nullopt},
        {u"--1", std::nullopt},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        const auto parsed = ParseExtended(QString::fromUtf16(c.Text), kRu);
        ASSERT_EQ(parsed.has_value(), c.Value.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.Value);
        }
    }
}

TEST(NumberText, Format)
{
    struct TCase
    {
        long double Value;
        int Decimals;
        bool Grouped;
        const char16_t *Text;
    };
    const TCase cases[] = {
        {1.0L, 8, true, u"1,00000000"},
        {1234567.891L, 2, true, u"1\u00a0234\u00a0567,89"},
        {1234567.891L, 2, false, u"1234567,89"},
        {-1234.5L, 0, true, u"-1\u00a0234"}, // ties round to even
        {2.5L, 0, false, u"2"},
        {0.1L, 18, false, u"0,100000000000000000"},
        {1.0L / 3.0L, 18, false, u"0,333333333333333333"},
        {212.0L, 8, true, u"212,00000000"},
        {1e20L, 3, true, u"1,000E+20"},
        {999.9999L, 2, true, u"1\u00a0000,00"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FormatExtended(c.Value, c.Decimals, c.Grouped, kRu), QString::fromUtf16(c.Text));
}

// A value of 1e18 and beyond is written in scientific notation; its mantissa still carries the digits the
// value has, so few decimal places never make it read as another number (one exbibyte is not 1E+18 bytes).
TEST(NumberText, LargeValuesKeepTheirDigits)
{
    struct TCase
    {
        long double Value;
        int Decimals;
        const char16_t *Text;
    };
    const TCase cases[] = {
        {1152921504606846976.0L, 0, u"1,152921504606846976E+18"}, // 2^60 bytes
        {1152921504606846976.0L, 8, u"1,152921504606846976E+18"},
        {9223372036854775808.0L, 2, u"9,223372036854775808E+18"}, // 2^63 bits
        {-37000000000000000000.0L, 0, u"-3,7E+19"},
        {1e18L, 0, u"1E+18"},                      // an exact short value stays short
        {1e20L, 3, u"1,000E+20"},                  // and still shows the places asked for
        {1e20L / 3.0L, 0, u"3,333333333333333333E+19"}, // at most the edit's 18 places
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Decimals);
        EXPECT_EQ(FormatExtended(c.Value, c.Decimals, true, kRu), QString::fromUtf16(c.Text));
    }
}

TEST(NumberText, RoundTripKeepsEveryBit)
{
    for (long double v : {0.1L, 1.0L / 3.0L, -273.15L, 123456.789012345678L, LDBL_MAX, LDBL_MIN}) {
        const std::string text = sprouttest::PlainNumberText(v, std::chars_format::scientific, 21);
        const auto parsed = ParseExtended(QString::fromStdString(text), QLocale::c());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, v);
    }
}

TEST(FloatEdit, ShownRoundingDoesNotChangeTheValue)
{
    TVykFloatEdit edit;
    edit.SetDecimalPlaces(2);
    edit.SetValue(1.0L / 3.0L);
    EXPECT_EQ(edit.text(), QStringLiteral("0,33"));
    EXPECT_EQ(edit.Value(), 1.0L / 3.0L);
    edit.SetDecimalPlaces(4);
    EXPECT_EQ(edit.text(), QStringLiteral("0,3333"));
    EXPECT_EQ(edit.Value(), 1.0L / 3.0L);
    edit.SetDecimalPlaces(40);
    EXPECT_EQ(edit.DecimalPlaces(), 18);
}

TEST(FloatEdit, TypedTextBecomesTheValueAndBadTextIsPutBack)
{
    TVykFloatEdit edit;
    edit.SetValue(5);
    QSignalSpy exits(&edit, &TVykFloatEdit::Exited);
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("12,5"));
    EXPECT_EQ(edit.Value(), 12.5L);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(edit.text(), QStringLiteral("12,50000000"));

    // another window taking the focus is no exit
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&edit, &away);
    EXPECT_EQ(exits.count(), 1);

    QSignalSpy refused(&edit, &TVykFloatEdit::TextRefused);
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("12x"));
    EXPECT_EQ(edit.Value(), 12.5L);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.text(), QStringLiteral("12,50000000"));
    EXPECT_EQ(edit.Value(), 12.5L);
    // the refusal is said, once, with the text refused; a number is taken without a word
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("12x"));
    edit.Settle();
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("7"));
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(edit.Value(), 7.0L);
}

// Entered by Tab (either way), a value typed replaces the one shown.
TEST(FloatEdit, TabbingInSelectsTheValue)
{
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        SCOPED_TRACE(int(reason));
        TVykFloatEdit edit;
        edit.SetValue(1);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(&edit, &in);
        EXPECT_EQ(edit.selectedText(), edit.text());
        QTest::keyClicks(&edit, QStringLiteral("5"));
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.Value(), 5.0L);
    }
}

// Back from a context menu (its "Paste") or from another window, the text being typed goes on as typed.
TEST(FloatEdit, TypingGoesOnAfterAMenuOrAnotherWindow)
{
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        SCOPED_TRACE(int(reason));
        TVykFloatEdit edit;
        edit.SetValue(5);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &in);
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("12"));
        QFocusEvent away(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &away);
        QFocusEvent back(QEvent::FocusIn, reason);
        QApplication::sendEvent(&edit, &back);
        EXPECT_EQ(edit.text(), QStringLiteral("12"));
        QTest::keyClicks(&edit, QStringLiteral("34"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.Value(), 1234.0L);
        EXPECT_EQ(edit.text(), QStringLiteral(u"1\u00a0234,00000000"));
    }
}

TEST(CalcPopup, ChainsOperationsIn80Bit)
{
    struct TCase
    {
        const char *Keys; // space-separated
        long double Result;
        const char *Display;
    };
    const TCase cases[] = {
        {"1 2 + 3 =", 15.0L, "15"},
        {"1 0 / 4 =", 2.5L, "2,5"},
        {"2 + 3 * 4 =", 20.0L, "20"}, // left to right, as a pocket calculator
        {"1 / 3 =", 1.0L / 3.0L, nullptr},
        {"0 . 1 + 0 . 2 =", 0.1L + 0.2L, nullptr},
        {"5 +/- - 1 =", -6.0L, "-6"},
        {"1 2 3 <- =", 12.0L, "12"},
        {"9 C 4 =", 4.0L, "4"},
        {"1 / 0 =", 0.0L, "Ошибка"}, // in the program's language
        {"1 / 0 = C 7 =", 7.0L, "7"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Keys);
        TVykCalcPopup popup;
        popup.Start(0);
        for (const QString &key : QString::fromLatin1(c.Keys).split(u' '))
            popup.Press(key);
        EXPECT_EQ(popup.Current(), c.Result);
        if (c.Display) {
            EXPECT_EQ(popup.DisplayText(), QString::fromUtf8(c.Display));
        }
    }
}

// A long number shows whole in the calculator's display, its sign and first digits too: cut by the display,
// "-0,0000666…" read as a positive number and 25 digits typed lost their first one.
TEST(CalcEdit, LongNumbersShowWholeInTheCalculator)
{
    TVykCalcEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    edit.ShowCalculator();
    TVykCalcPopup *calculator = edit.Calculator();
    ASSERT_TRUE(calculator->isVisible());
    const auto *display = calculator->findChild<QLabel *>(); // its one label
    ASSERT_NE(display, nullptr);
    auto *sign = calculator->findChild<QPushButton *>(QStringLiteral("key_+/-"));
    ASSERT_NE(sign, nullptr);
    auto shownWhole = [&](const QString &expected) {
        EXPECT_EQ(display->text(), expected);
        EXPECT_LE(display->fontMetrics().horizontalAdvance(display->text()),
                  display->contentsRect().width() - display->indent());
        EXPECT_GE(QFontInfo(display->font()).pixelSize(), 8);
    };
    struct TCase
    {
        const char *Keys; // typed; then the sign key clicked when Negate
        bool Negate;
        const char *Shown;
    };
    const TCase cases[] = {
        {"1234567890123456789012345", false, "1234567890123456789012345"},
        {"2/3/10000=", true, "-6,6666666666666666665e-05"},
        {"1/3=", true, "-0,33333333333333333334"},
        {"12", false, "12"}, // short ones in the full size again
    };
    const int fullSize = QFontInfo(calculator->font()).pixelSize();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Keys);
        QTest::keyClick(calculator, Qt::Key_Delete);
        QTest::keyClicks(calculator, QString::fromLatin1(c.Keys));
        if (c.Negate)
            QTest::mouseClick(sign, Qt::LeftButton);
        shownWhole(QString::fromLatin1(c.Shown));
    }
    EXPECT_EQ(QFontInfo(display->font()).pixelSize(), fullSize);
    // Longer than the smallest size holds: the end, where the typing goes on, with the cut front marked.
    QTest::keyClick(calculator, Qt::Key_Delete);
    QTest::keyClicks(calculator, QString(60, u'7') + QStringLiteral("12"));
    EXPECT_TRUE(display->text().startsWith(QStringLiteral(u"…")));
    EXPECT_TRUE(display->text().endsWith(QStringLiteral("712")));
    EXPECT_LE(display->fontMetrics().horizontalAdvance(display->text()),
              display->contentsRect().width() - display->indent());
    EXPECT_EQ(calculator->DisplayText(), QString(60, u'7') + QStringLiteral("12"));
}

TEST(CalcEdit, CalculatorResultGoesIntoTheEdit)
{
    TVykCalcEdit edit;
    edit.SetValue(7);
    edit.ShowCalculator();
    EXPECT_EQ(edit.Calculator()->Current(), 7.0L);
    for (const char *key : {"*", "6", "OK"})
        edit.Calculator()->Press(QString::fromLatin1(key));
    EXPECT_FALSE(edit.Calculator()->isVisible());
    EXPECT_EQ(edit.Value(), 42.0L);
}

} // namespace
} // namespace sprout
