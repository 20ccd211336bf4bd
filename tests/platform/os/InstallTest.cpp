#include "platform/os/FileTypeRegistration.h"
#include "DesktopFileCheck.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

using namespace sprout;

namespace {

QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

// The install as a packager stages it (DESTDIR) for a prefix: both programs with their libraries in one
// folder, commands in bin/, a menu entry for each, the project file type and the icons in the theme's sizes.
// The journal's entry is the very text an administrator's start of the installed journal writes, so that
// start leaves one entry.
TEST(Install, PutsBothProgramsInTheMenuWithTheirIconsAndTheFileType)
{
    const QString stage = sprouttest::MakeScratchDir("install");
    const QString prefix = QStringLiteral("/opt/sprouthold");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage);
    install.setProcessEnvironment(env);
    install.start(QStringLiteral(SPROUT_CMAKE_COMMAND), {"--install", SPROUT_BUILD_DIR, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString root = stage + prefix;
    const QString programs = prefix + QStringLiteral("/" SPROUT_PROGRAM_DIR);
    for (const char *file : {"ProjectSproutholdV2", "Metrovine", "libsprouthold-charts.so", "libsprouthold-print.so"})
        EXPECT_TRUE(QFileInfo(stage + programs + '/' + file).isFile()) << file;
    for (const char *program : {"ProjectSproutholdV2", "Metrovine"}) {
        const QFileInfo command(root + "/bin/" + program);
        EXPECT_TRUE(command.isSymLink()) << program;
        EXPECT_EQ(command.canonicalFilePath(), QFileInfo(stage + programs + '/' + program).canonicalFilePath());
    }

    const QString journal = programs + "/ProjectSproutholdV2", converter = programs + "/Metrovine";
    const QString apps = root + "/share/applications";
    EXPECT_EQ(QDir(apps).entryList({"*.desktop"}, QDir::Files), QStringList({"Metrovine.desktop", "ProjectSproutholdV2.desktop"}));
    EXPECT_EQ(ReadText(apps + "/ProjectSproutholdV2.desktop"), DesktopEntryText(journal, ProjectFileTypeEntries(journal)));
    EXPECT_EQ(ReadText(apps + "/Metrovine.desktop"), ConverterDesktopEntryText(converter));
    for (const char *entry : {"/ProjectSproutholdV2.desktop", "/Metrovine.desktop"})
        EXPECT_EQ(sprouttest::DesktopFileProblems(apps + entry), "") << entry;
    EXPECT_EQ(ReadText(root + "/share/mime/packages/spproject.xml"), MimeInfoXml(ProjectFileTypeEntries(journal)));

    const QString icons = root + "/share/icons/hicolor/";
    for (const char *icon : {"apps/ProjectSproutholdV2", "apps/Metrovine", "mimetypes/application-x-spproject"}) {
        EXPECT_TRUE(ReadText(icons + "scalable/" + icon + ".svg").startsWith("<")) << icon;
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage picture(icons + QStringLiteral("%1x%1/").arg(side) + icon + ".png");
            EXPECT_EQ(picture.size(), QSize(side, side)) << icon << ' ' << side;
            EXPECT_GT(qAlpha(picture.pixel(side / 2, side / 2)), 0) << icon << ' ' << side; // drawn, not blank
        }
    }
}
