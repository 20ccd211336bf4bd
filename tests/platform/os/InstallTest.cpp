#include "platform/os/FileTypeRegistration.h"
#include "DesktopFileCheck.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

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

namespace {

// Every file, link and folder below a folder, with a link's target beside it.
QStringList Tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        QString line = entry.filePath().mid(root.size());
        if (entry.isSymLink())
            line += QStringLiteral(" -> ") + entry.symLinkTarget();
        else if (entry.isDir())
            line += QLatin1Char('/');
        entries << line;
    }
    entries.sort();
    return entries;
}

int RunCMake(const QStringList &args, const QString &destDir, QString *output)
{
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    if (!destDir.isEmpty())
        env.insert(QStringLiteral("DESTDIR"), destDir);
    cmake.setProcessEnvironment(env);
    cmake.start(QStringLiteral(SPROUT_CMAKE_COMMAND), args);
    cmake.waitForFinished(300000);
    *output = QString::fromLocal8Bit(cmake.readAll());
    return cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
}

} // namespace

// An install and its removal leave the prefix as it was: every file the install wrote (the programs, the
// links, the menu entries, the file type, the icons) and the caches it refreshed are gone, the folders it
// made too, and what was there before stays. Both a real install (caches refreshed) into an empty prefix and
// a staged one into a prefix that already holds folders and files of its own.
TEST(Install, RemovalLeavesThePrefixAsItWas)
{
    struct TCase
    {
        const char *Name;
        bool Staged;
        QStringList Before; // folders (ending in "/") and files already in the prefix
    };
    const TCase cases[] = {
        {"real install, empty prefix", false, {}},
        {"staged install, a prefix in use", true,
         {"bin/", "bin/other-tool", "share/applications/other.desktop", "share/icons/hicolor/48x48/apps/other.png",
          "lib/"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString scratch = sprouttest::MakeScratchDir("uninstall");
        const QString stage = c.Staged ? scratch + QStringLiteral("/stage") : QString();
        const QString prefix = c.Staged ? QStringLiteral("/opt/sprouthold") : scratch + QStringLiteral("/prefix");
        const QString root = stage + prefix;
        ASSERT_TRUE(QDir().mkpath(root));
        for (const QString &entry : c.Before) {
            if (entry.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir().mkpath(root + '/' + entry));
            } else {
                ASSERT_TRUE(QDir().mkpath(QFileInfo(root + '/' + entry).path()));
                QFile file(root + '/' + entry);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        const QStringList before = Tree(root);

        QString output;
        ASSERT_EQ(RunCMake({"--install", SPROUT_BUILD_DIR, "--prefix", prefix}, stage, &output), 0)
            << output.toStdString();
        ASSERT_TRUE(QFileInfo(root + "/share/applications/ProjectSproutholdV2.desktop").isFile());
        if (!c.Staged && !QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
            ASSERT_TRUE(QFileInfo(root + "/share/mime/mime.cache").isFile()) << "the install refreshed no cache";
        }

        // Run from where the install put it, as a user would; no stage in the environment.
        const QString script = root + QStringLiteral("/" SPROUT_PROGRAM_DIR "/uninstall.cmake");
        ASSERT_EQ(RunCMake({"-P", script}, {}, &output), 0) << output.toStdString();
        EXPECT_EQ(Tree(root).join('\n').toStdString(), before.join('\n').toStdString());
    }
}
