// Both programs start with the same formats (UseProgramFormats, right after their QApplication): under an
// English system locale they still write and read numbers and dates the Russian way. Each test runs again
// in a child process whose environment sets the English locale and starts there as the programs do.
#include "platform/edits/NumberText.h"
#include "platform/os/ProgramFormats.h"

#include "ChildRun.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QStringList>

namespace {

// In the parent: the current test in the English child, passed there. In the child: the system's locale in
// effect, as a program's QApplication leaves it (the test main had set the Russian one), then the programs'
// own formats; true when the test goes on here.
bool StartAsTheProgramsDoInAnEnglishChild()
{
    if (!sprouttest::InChildRun()) {
        QString output;
        EXPECT_TRUE(sprouttest::RunAgainInChild(sprouttest::EnglishSystemLocale(), &output)) << output.toStdString();
        return false;
    }
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(QLocale().language(), QLocale::English) << "the child did not get the English locale";
    sprout::UseProgramFormats();
    return !::testing::Test::HasFailure();
}

} // namespace

TEST(ProgramFormats, TheJournalWritesTheRussianWayUnderAnEnglishLocale)
{
    if (!StartAsTheProgramsDoInAnEnglishChild())
        return;
    const QLocale locale;
    const QStringList formats = {locale.toString(10.8), locale.toString(QDate(2014, 6, 1), QLocale::ShortFormat),
                                 locale.standaloneMonthName(6), locale.dayName(1, QLocale::ShortFormat)};
    EXPECT_EQ(formats.join(u' ').toStdString(), "10,8 01.06.2014 июнь пн");
}

TEST(ProgramFormats, TheConverterReadsADecimalCommaUnderAnEnglishLocale)
{
    if (!StartAsTheProgramsDoInAnEnglishChild())
        return;
    // "1,5" is one and a half, never 15; a text with digit groups is not one number.
    QStringList read;
    for (const char *text : {"1,5", "1.000,5"}) {
        const auto value = sprout::ParseExtended(QString::fromLatin1(text));
        read << (value ? sprout::FormatExtended(*value, 2, true) : QStringLiteral("refused"));
    }
    EXPECT_EQ(read.join(u' ').toStdString(), "1,50 refused");
}
