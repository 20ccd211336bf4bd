// The journal's start loads neither Qt Charts nor Qt Print Support (nor the OpenGL modules Qt Charts
// brings): the chart drawing and printing are opened from the program's own libraries when first used.
#include "BuiltProgram.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// The shared objects the dynamic loader opened in a start of the journal to its first paint, by file name.
QSet<QString> LoadedAtStart()
{
    const sprouttest::TBuiltProgramRun run = sprouttest::RunBuiltProgram(
        QStringLiteral("ProjectSproutholdV2"),
        {{"QT_QPA_PLATFORM", "offscreen"}, {"SPROUT_QUIT_AFTER_FIRST_PAINT", "1"}, {"LD_DEBUG", "files"}});
    QSet<QString> files;
    static const QRegularExpression opened(QStringLiteral(R"(file=(\S+)\s+\[\d+\];\s+(needed by|dynamically loaded))"));
    for (const QString &line : QString::fromLocal8Bit(run.Errors).split(u'\n')) {
        const QRegularExpressionMatch m = opened.match(line);
        if (m.hasMatch())
            files.insert(QFileInfo(m.captured(1)).fileName());
    }
    return files;
}

} // namespace

TEST(StartLibraries, TheJournalStartsWithoutQtChartsAndPrintSupport)
{
    const QSet<QString> files = LoadedAtStart();
    // The loader's report is read at all.
    ASSERT_TRUE(files.contains(QStringLiteral("libQt6Widgets.so.6"))) << files.size();
    for (const QString &file : files) {
        EXPECT_FALSE(file.startsWith(QStringLiteral("libQt6Charts"))) << file.toStdString();
        EXPECT_FALSE(file.startsWith(QStringLiteral("libQt6OpenGL"))) << file.toStdString();
        EXPECT_FALSE(file.startsWith(QStringLiteral("libQt6PrintSupport"))) << file.toStdString();
        EXPECT_FALSE(file.startsWith(QStringLiteral("libsprouthold-"))) << file.toStdString();
    }
}
