// The converter on a system whose locale is English: "1,5" is one and a half (never 15), results are
// written with a decimal comma, and a text that is not one number is refused with a message. The test
// runs again in a child process whose environment sets the English locale, and sets up the converter's
// formats there as its start does.
#include "converter/window/ConversionMain.h"
#include "ChildRun.h"
#include "ScriptedUiRunner.h"

#include "platform/edits/NumberEdits.h"
#include "platform/os/ProgramFormats.h"
#include "platform/seams/UiRunner.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

namespace vykset {
namespace {

void SelectOrdinal(QListWidget *list, int ordinal)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == ordinal)
            list->setCurrentRow(i);
}

TEST(ConverterRussianFormats, UnderAnEnglishSystemLocale)
{
    if (!sprouttest::InChildRun()) {
        QString output;
        EXPECT_TRUE(sprouttest::RunAgainInChild(sprouttest::EnglishSystemLocale(), &output)) << output.toStdString();
        return;
    }
    // As the converter starts: the system's locale (English here), then its own formats.
    QLocale::setDefault(QLocale::system());
    ASSERT_EQ(QLocale().language(), QLocale::English) << "the child did not get the English locale";
    ASSERT_EQ(QLocale().groupSeparator(), QStringLiteral(","));
    sprout::UseProgramFormats();

    sprout::TScriptedUiRunner runner;
    sprout::TScopedUiRunner scope(runner);
    TForm1 form;
    // Celsius to Celsius: the result is the value read.
    SelectOrdinal(form.cxListBox1, int(TVykTempType::Celsius));
    SelectOrdinal(form.cxListBox2, int(TVykTempType::Celsius));

    struct TCase
    {
        const char16_t *Typed;
        long double Read;
        const char16_t *Shown;
        bool Refused;
    };
    const TCase cases[] = {
        {u"1,5", 1.5L, u"1,50000000", false},
        {u"1.5", 1.5L, u"1,50000000", false},
        {u"1000,5", 1000.5L, u"1\u00a0000,50000000", false},
        {u"1,5,0", 1000.5L, u"1\u00a0000,50000000", true},  // the value before stays
        {u"1.000,5", 1000.5L, u"1\u00a0000,50000000", true},
        {u"1,000.5", 1000.5L, u"1\u00a0000,50000000", true},
        {u"-0,25", -0.25L, u"-0,25000000", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Typed).toStdString());
        runner.Messages.clear();
        form.FromValue->setText(QString::fromUtf16(c.Typed));
        form.FromValue->setModified(true);
        form.cxButton1->click();
        EXPECT_EQ(form.ToValue->Value(), c.Read);
        EXPECT_EQ(form.ToValue->text(), QString::fromUtf16(c.Shown));
        EXPECT_EQ(runner.Messages.size(), c.Refused ? 1 : 0);
        if (c.Refused && !runner.Messages.isEmpty()) {
            EXPECT_TRUE(runner.Messages[0].Text.startsWith(QStringLiteral(u"«") + QString::fromUtf16(c.Typed)
                                                            + QStringLiteral(u"» не является числом")))
                << runner.Messages[0].Text.toStdString();
        }
    }
}

} // namespace
} // namespace vykset
