// Both real programs started under an English system locale: what their own start sets up is the Russian
// way of writing and reading numbers and dates.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

QString FormatsOf(const QString &program)
{
    const QString path = QStringLiteral(SPROUT_BIN_DIR) + u'/' + program;
    EXPECT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "en_US.UTF-8");
    env.insert("LC_ALL", "en_US.UTF-8");
    env.insert("LANGUAGE", "en_US");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SPROUT_PRINT_FORMATS", "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(path, {});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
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
