// Starts the real program twice: the second start hands its project file to the first and ends.
#include "ui/main/FormMain.h"
#include "ui/main/ProjectLists.h"
#include "BuiltProgram.h"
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

#include <csignal>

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

// Starts the journal alone (see PrepareJournalAlone). Answers the recent list's path.
QString StartAlone(QProcess &p, const QString &name, const QString &argument)
{
    const QString home = sprouttest::PrepareJournalAlone(p, name);
    p.setArguments({argument});
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start();
    return home + "/Documents/Sproutholdmru.list"; // the recent list beside the projects folder
}

// True when the process has a handler of its own for the signal (/proc/<pid>/status, SigCgt).
bool CatchesSignal(qint64 pid, int number)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1;
    return false;
}

// A project made and closed again, as by an earlier run.
QString MadeProject(const QString &name, QString *folder = nullptr)
{
    TSproutholdEngine engine;
    engine.ProjectName = name;
    if (!engine.CreateNewProject(46357.0, 5))
        return {};
    if (folder)
        *folder = engine.ProjectPath;
    return engine.ProjectFilePath;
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
    QString folder;
    const QString projectFile = MadeProject(QStringLiteral(u"Двойной запуск"), &folder);
    ASSERT_FALSE(projectFile.isEmpty());
    QProcess first;
    const QString firstMru = StartAlone(first, "first", projectFile);
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return ReadPathList(firstMru) == QStringList({projectFile}); }));

    // The same project by another name of its path.
    QProcess second;
    const QString dotted = QFileInfo(projectFile).absolutePath() + "/./" + QFileInfo(projectFile).fileName();
    const QString secondMru = StartAlone(second, "second", dotted);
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

// A second program refused the project the first holds and shows why in a box of its start, before its
// window's event loop runs: the end of the session still ends it at once, box and all.
TEST(ProgramStart, TheSessionsEndEndsAProgramWhoseStartShowsABox)
{
    const QString projectFile = MadeProject(QStringLiteral(u"Конец сеанса"));
    ASSERT_FALSE(projectFile.isEmpty());
    QProcess first;
    const QString firstMru = StartAlone(first, "holder", projectFile);
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return ReadPathList(firstMru) == QStringList({projectFile}); }));

    QProcess second;
    const QString secondMru = StartAlone(second, "refused", projectFile);
    ASSERT_TRUE(second.waitForStarted(10000));
    // It catches SIGTERM from just before its window shows; the box follows within the show.
    ASSERT_TRUE(WaitFor([&] { return CatchesSignal(second.processId(), SIGTERM); }));
    QThread::msleep(500);
    ASSERT_EQ(second.state(), QProcess::Running);
    second.terminate(); // SIGTERM
    EXPECT_TRUE(second.waitForFinished(10000)) << "the program outlived the end of the session";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished(5000);
    }
    // The holder is not disturbed.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
}
