#include "platform/os/SessionEnd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>

#include <csignal>

using namespace sprout;

namespace {

// Runs the event loop until the handler has seen `count` endings, or a generous number of rounds passed.
void PumpUntil(const QList<TSessionEnd::TReason> &seen, int count)
{
    for (int round = 0; round < 100000 && seen.size() < count; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void (*HandlerOf(int number))(int)
{
    struct sigaction now = {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

} // namespace

// The signal only leaves a note: the program's handler runs from the event loop, once per signal, and the
// process lives on to save.
TEST(SessionEnd, TermAndHangUpReachTheHandlerFromTheEventLoop)
{
    const auto termBefore = HandlerOf(SIGTERM);
    const auto hupBefore = HandlerOf(SIGHUP);
    QList<TSessionEnd::TReason> seen;
    {
        TSessionEnd watcher([&seen](TSessionEnd::TReason reason) { seen.append(reason); });
        ASSERT_TRUE(watcher.WatchesSignals());
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(seen.isEmpty()); // nothing ran inside the signal handler
        PumpUntil(seen, 1);
        EXPECT_EQ(seen, QList<TSessionEnd::TReason>{TSessionEnd::TReason::Terminate});

        ASSERT_EQ(::raise(SIGHUP), 0);
        PumpUntil(seen, 2);
        EXPECT_EQ(seen, (QList<TSessionEnd::TReason>{TSessionEnd::TReason::Terminate, TSessionEnd::TReason::HangUp}));
        QCoreApplication::processEvents();
        EXPECT_EQ(seen.size(), 2);
    }
    // Gone, the watcher gives the signals back as they were.
    EXPECT_EQ(HandlerOf(SIGTERM), termBefore);
    EXPECT_EQ(HandlerOf(SIGHUP), hupBefore);
}
