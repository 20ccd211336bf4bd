// The journal's start loads neither Qt Charts nor Qt Print Support (nor the OpenGL modules Qt Charts
// brings): the chart drawing and printing are opened from the program's own libraries when first used.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

namespace {

// The shared objects the dynamic loader opened in a start of the journal to its first paint, by file name.
QSet<QString> LoadedAtStart()
{
    const QString path = QStringLiteral(SPROUT_BIN_DIR "/ProjectSproutholdV2");
    EXPECT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SPROUT_QUIT_AFTER_FIRST_PAINT", "1");
    env.insert("LD_DEBUG", "files");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(path, {});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    QSet<QString> files;
    static const QRegularExpression opened(QStringLiteral(R"(file=(\S+)\s+\[\d+\];\s+(needed by|dynamically loaded))"));
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n')) {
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
