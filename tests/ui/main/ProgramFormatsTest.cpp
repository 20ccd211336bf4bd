// Both real programs started under an English system locale: what their own start sets up is the Russian
// way of writing and reading numbers and dates.
#include "BuiltProgram.h"

#include <gtest/gtest.h>

namespace {

QString FormatsOf(const QString &program)
{
    const sprouttest::TBuiltProgramRun run = sprouttest::RunBuiltProgram(
        program, {{"LANG", "en_US.UTF-8"},
                  {"LC_ALL", "en_US.UTF-8"},
                  {"LANGUAGE", "en_US"},
                  {"QT_QPA_PLATFORM", "offscreen"},
                  {"SPROUT_PRINT_FORMATS", "1"}});
    return QString::fromUtf8(run.Output).trimmed();
}

} // namespace

TEST(ProgramFormats, TheJournalWritesTheRussianWayUnderAnEnglishLocale)
{
    EXPECT_EQ(FormatsOf(QStringLiteral("ProjectSproutholdV2")).toStdString(), "10,8 01.06.2014 июнь пн");
}

TEST(ProgramFormats, TheConverterReadsADecimalCommaUnderAnEnglishLocale)
{
    // "1,5" is one and a half, never 15; a text with digit groups is not one number.
    EXPECT_EQ(FormatsOf(QStringLiteral("Metrovine")).toStdString(), "1,50 refused");
}
