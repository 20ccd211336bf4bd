// Starts the real program twice: the second start hands its project file to the first and ends.
#include "ui/main/FormMain.h"
#include "ui/main/ProjectLists.h"
#include "TestEnv.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/os/HandOver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

using namespace sprout;

namespace {

template <typename F> bool WaitFor(F done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

TEST(ProgramStart, SecondStartHandsItsProjectToTheFirstAndEnds)
{
    const QString program = QStringLiteral(SPROUT_BIN_DIR) + "/ProjectSproutholdV2";
    ASSERT_TRUE(QFileInfo(program).isExecutable());

    QString projectFile;
    {
        // Made and closed again, as by an earlier run: the running program is the one that opens it.
        TSproutholdEngine engine;
        engine.ProjectName = QStringLiteral(u"Огурцы");
        ASSERT_TRUE(engine.CreateNewProject(46357.0, 5));
        projectFile = engine.ProjectFilePath;
    }
    const QString mru = TSproutholdEngine::ProjectsFolder() + "mru.list";
    QFile::remove(mru);

    QProcess first;
    first.setProgram(program);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start();
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString socket = HandOverSocketPath(MainWindowTitle());
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(socket); })) << socket.toStdString();
    // The first start with no argument has nothing to open: an empty recent list.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(mru); }));

    // A relative argument is taken against the working folder of the second start.
    QProcess second;
    second.setProgram(program);
    second.setArguments({QFileInfo(projectFile).fileName()});
    second.setWorkingDirectory(QFileInfo(projectFile).absolutePath());
    second.start();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(WaitFor([&] { return ReadPathList(mru) == QStringList({projectFile}); }))
        << ReadPathList(mru).join(';').toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}

TEST(ProgramStart, ASecondProgramNeverOpensAProjectTheFirstHasOpen)
{
    const QString program = QStringLiteral(SPROUT_BIN_DIR) + "/ProjectSproutholdV2";
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    QString projectFile, folder;
    {
        TSproutholdEngine engine;
        engine.ProjectName = QStringLiteral(u"Двойной запуск");
        ASSERT_TRUE(engine.CreateNewProject(46357.0, 5));
        projectFile = engine.ProjectFilePath;
        folder = engine.ProjectPath;
    }
    // Two programs that cannot see each other's hand-over (each its own runtime folder and home), as
    // when the first is still starting.
    const auto start = [&](QProcess &p, const QString &name, const QString &argument) {
        const QString home = sprouttest::MakeScratchDir(name);
        for (const char *sub : {"/runtime", "/Documents", "/config", "/data"})
            QDir().mkpath(home + sub);
        QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_RUNTIME_DIR", home + "/runtime");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProgram(program);
        p.setArguments({argument});
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start();
        return home + "/Documents/Sproutholdmru.list"; // the recent list beside the projects folder
    };
    QProcess first;
    const QString firstMru = start(first, "first", projectFile);
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return ReadPathList(firstMru) == QStringList({projectFile}); }));

    // The same project by another name of its path.
    QProcess second;
    const QString dotted = QFileInfo(projectFile).absolutePath() + "/./" + QFileInfo(projectFile).fileName();
    const QString secondMru = start(second, "second", dotted);
    ASSERT_TRUE(second.waitForStarted(10000));
    // A program that opened the project would list it at once; this one shows why it did not and waits.
    EXPECT_FALSE(WaitFor([&] { return !ReadPathList(secondMru).isEmpty(); }, 4000))
        << ReadPathList(secondMru).join(';').toStdString();
    EXPECT_EQ(second.state(), QProcess::Running);
    // The lock is the first program's.
    QFile lock(folder + "/" + TSproutholdEngine::ProjectLockFileName());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readLine().trimmed().toLongLong(), first.processId());
    EXPECT_EQ(first.state(), QProcess::Running);
    second.kill();
    second.waitForFinished(5000);
    first.kill();
    first.waitForFinished(5000);
}
