#include "platform/edits/DecimalPoint.h"

#include <gtest/gtest.h>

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
