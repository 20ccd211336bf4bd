// The real program under a cap on its address space (ulimit -v): it paints its window and runs, or refuses
// at once with the reason on standard error. It never hangs with a window that cannot paint.
#include "BuiltProgram.h"
#include "Sanitizer.h"

#include "engine/engine/SproutholdEngine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/resource.h>

namespace {

struct TCappedRun
{
    bool Ended = false;
    int ExitCode = -1;
    QByteArray Output, Errors;
};

TCappedRun RunCapped(rlim_t megabytes, const QString &project)
{
    QProcess p;
    sprouttest::PrepareJournalAlone(p, QStringLiteral("cap"));
    QProcessEnvironment env = p.processEnvironment();
    // The run ends once the window has painted and the start-up work (its threads) is done.
    env.insert("SPROUT_QUIT_AFTER_FIRST_PAINT", "idle");
    p.setProcessEnvironment(env);
    p.setArguments({project});
    const rlim_t bytes = megabytes << 20;
    p.setChildProcessModifier([bytes] {
        const rlimit cap{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &cap);
    });
    p.start();
    TCappedRun run;
    run.Ended = p.waitForStarted(10000) && p.waitForFinished(30000);
    if (!run.Ended) {
        p.kill();
        p.waitForFinished(5000);
    }
    run.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.Output = p.readAllStandardOutput();
    run.Errors = p.readAllStandardError();
    return run;
}

} // namespace

TEST(AddressSpaceCap, TheProgramPaintsOrRefusesWithAReasonButNeverHangs)
{
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the whole address space";
    // A project of some 1000 days: its window paints long rows, which Qt fills on the threads of its pool.
    QString project;
    {
        sprout::TSproutholdEngine engine;
        engine.ProjectName = QStringLiteral(u"Под ограничением");
        ASSERT_TRUE(engine.CreateNewProject(46357.0, 1000));
        project = engine.ProjectFilePath;
    }
    bool refused = false, painted = false;
    for (const rlim_t megabytes : {100, 150, 200, 250, 300, 350, 400, 1024}) {
        SCOPED_TRACE(megabytes);
        const TCappedRun run = RunCapped(megabytes, project);
        ASSERT_TRUE(run.Ended) << "the program hung under the cap";
        if (run.ExitCode == 0) {
            EXPECT_TRUE(run.Output.contains("idle")) << run.Output.constData();
            painted = true;
        } else {
            EXPECT_EQ(run.ExitCode, 71) << run.Errors.constData();
            EXPECT_TRUE(run.Errors.contains("ulimit -v")) << run.Errors.constData();
            refused = true;
        }
    }
    // Both ends are reached: the smallest cap is too little, the largest enough.
    EXPECT_TRUE(refused);
    EXPECT_TRUE(painted);
}
