#include "platform/edits/DecimalPoint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>

using namespace sprout;

// A dot typed into the number is the decimal comma, whatever the edit shows before and after the number:
// a dot of its own suffix (" Ватт.") or prefix stays as it is.
TEST(DecimalSpinBox, ATypedDotIsTheDecimalCommaBesideAPrefixOrSuffix)
{
    struct Case
    {
        const char16_t *prefix, *suffix;
        const char *typed;
        double value;
    };
    const Case cases[] = {
        {u"", u"", "2.5", 2.5},
        {u"", u" Ватт.", "60.4", 60.4},
        {u"", u" Ватт.", "60,4", 60.4},
        {u"ок. ", u"", "7.25", 7.25},
        {u"ок. ", u" л.", "0.5", 0.5},
    };
    for (const Case &c : cases) {
        TDecimalSpinBox edit;
        edit.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        edit.setRange(0, 1000);
        edit.setDecimals(2);
        edit.setPrefix(QString::fromUtf16(c.prefix));
        edit.setSuffix(QString::fromUtf16(c.suffix));
        edit.show();
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        edit.interpretText();
        EXPECT_EQ(edit.value(), c.value) << c.typed << " suffix " << QString::fromUtf16(c.suffix).toStdString();
        EXPECT_TRUE(edit.text().endsWith(QString::fromUtf16(c.suffix))) << edit.text().toStdString();
    }
}

// An edit showing fewer decimals than it keeps: while edited it shows the value as typed, left it shows it
// rounded, and the rounded text read back (Enter, leaving, entering again) leaves the value as typed.
TEST(DecimalSpinBox, AValueShownRoundedKeepsTheDecimalsTyped)
{
    struct Case
    {
        const char *typed;
        double value;
        const char16_t *edited, *shown;
    };
    const Case cases[] = {
        {"0,36", 0.36, u"0,36 м²", u"0,4 м²"},
        {"0.04", 0.04, u"0,04 м²", u"0,0 м²"},
        {"7,1234", 7.1234, u"7,1234 м²", u"7,1 м²"},
        {"12", 12.0, u"12,0 м²", u"12,0 м²"},
        {"1500,5", 1500.5, u"1500,5 м²", u"1500,5 м²"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QWidget window;
        auto *edit = new TDecimalSpinBox(&window);
        auto *other = new TDecimalSpinBox(&window);
        edit->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        edit->setRange(0, 1e9);
        edit->setDecimals(4);
        edit->SetShownDecimals(1);
        edit->setSuffix(QStringLiteral(u" м²"));
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(edit->value(), c.value);
        EXPECT_EQ(edit->text(), QString::fromUtf16(c.edited));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(edit->value(), c.value);
        other->setFocus();
        EXPECT_EQ(edit->text(), QString::fromUtf16(c.shown));
        edit->interpretText();
        EXPECT_DOUBLE_EQ(edit->value(), c.value);
        edit->setFocus();
        EXPECT_EQ(edit->text(), QString::fromUtf16(c.edited));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(edit->value(), c.value);
    }
}
