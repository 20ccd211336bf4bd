// A flood of second starts handing over a project the running program already has open: each sender is
// answered at once, the messages wait in a bounded queue, and they are handled one at a time, never one
// inside the box of another.
#include "ui/main/FormMain.h"
#include "ui/project/FormProjectView.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/os/HandOver.h"
#include "platform/seams/UiRunner.h"

#include "ScriptedUiRunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <thread>
#include <vector>

using namespace sprout;

namespace {

// A box that, like a real modal one, runs the event loop while it is open, and counts how deeply boxes
// are shown inside one another. The first box stays open until every sender is done.
class TNestingRunner : public TScriptedUiRunner
{
public:
    int MessageBox(QWidget *parent, TMsgKind kind, const QString &caption, const QString &text,
                   int buttons) override
    {
        ++fDepth;
        MaxDepth = std::max(MaxDepth, fDepth);
        const bool first = Messages.isEmpty();
        const int answer = TScriptedUiRunner::MessageBox(parent, kind, caption, text, buttons);
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        } while (first && !SendersDone() && t.elapsed() < 30000);
        if (first)
            AllAnsweredInsideFirstBox = SendersDone();
        --fDepth;
        return answer;
    }

    std::function<bool()> SendersDone = [] { return true; };
    int MaxDepth = 0;
    bool AllAnsweredInsideFirstBox = false;

private:
    int fDepth = 0;
};

} // namespace

TEST(HandOverFlood, ManyHandOversOfAnOpenProjectShowOneBoxAtATime)
{
    QString projectFile;
    {
        TSproutholdEngine engine;
        engine.ProjectName = QStringLiteral(u"Наплыв");
        ASSERT_TRUE(engine.CreateNewProject(46357.0, 5));
        projectFile = engine.ProjectFilePath;
    }
    TNestingRunner runner;
    TScopedUiRunner scope(runner);
    TFormMain form;
    form.OpenProject(projectFile);
    ASSERT_EQ(form.ProjectWindows().size(), 1);
    ASSERT_TRUE(runner.Messages.isEmpty());

    const QString title = QStringLiteral("Flood probe");
    THandOverServer server([&form](quint32 kind, const QString &text) { return form.WMCopyData(kind, text); });
    ASSERT_TRUE(server.Listen(title));

    // Four senders at once (fewer than the connection bound), far more messages than the queue holds.
    constexpr int kThreads = 4, kEach = 20, kTotal = kThreads * kEach;
    std::vector<int> answers(kTotal, -1);
    std::vector<char> sent(kTotal, 0);
    std::atomic<int> finished{0};
    runner.SendersDone = [&] { return finished.load() == kThreads; };
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const int n = t * kEach + i;
                sent[n] = SendCommandLineToInstance(title, projectFile, 10000, 1, &answers[n]);
            }
            ++finished;
        });
    }
    QElapsedTimer clock;
    clock.start();
    while ((finished.load() < kThreads || server.QueuedCount() > 0 || runner.Messages.isEmpty())
           && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (std::thread &s : senders)
        s.join();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    // Every sender reached the program and was answered while the first box was still open.
    EXPECT_TRUE(runner.AllAnsweredInsideFirstBox);
    int taken = 0, refused = 0;
    for (int n = 0; n < kTotal; ++n) {
        EXPECT_TRUE(sent[n]) << n;
        EXPECT_TRUE(answers[n] == 0 || answers[n] == 1) << n << ": " << answers[n];
        taken += answers[n] == 1;
        refused += answers[n] == 0;
    }
    // The one being handled, plus what the queue holds; the rest are told the program is busy.
    EXPECT_GE(taken, kMaxQueuedHandOvers);
    EXPECT_LE(taken, kMaxQueuedHandOvers + 1);
    EXPECT_EQ(refused, kTotal - taken);
    // One box per message taken, one at a time, and the program still has its one project.
    EXPECT_EQ(runner.MaxDepth, 1);
    EXPECT_EQ(runner.Messages.size(), taken);
    for (const auto &m : runner.Messages)
        EXPECT_EQ(m.Text, QStringLiteral(u"Такой проект уже открыт"));
    EXPECT_EQ(server.QueuedCount(), 0);
    EXPECT_EQ(form.ProjectWindows().size(), 1);
}
