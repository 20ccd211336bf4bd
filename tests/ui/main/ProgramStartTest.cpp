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

    TSproutholdEngine engine;
    engine.ProjectName = QStringLiteral(u"Огурцы");
    ASSERT_TRUE(engine.CreateNewProject(46357.0, 5));
    const QString projectFile = engine.ProjectFilePath;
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
