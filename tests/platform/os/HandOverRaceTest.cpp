// Starts at the same moment: of several programs that ask for the hand-over socket together, exactly one
// gets it, so no program believes it listens on a socket another one has replaced.
#include "platform/os/HandOver.h"

#include <gtest/gtest.h>

#include <QFile>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace sprout;

TEST(HandOverRace, OfStartsAtTheSameMomentExactlyOneListens)
{
    const QString title = QStringLiteral("Race probe");
    constexpr int kStarts = 8, kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        QFile::remove(HandOverSocketPath(title));
        int go[2], result[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(result), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kStarts; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(go[1]);
                char c;
                (void)!::read(go[0], &c, 1); // all start when the parent closes its end
                THandOverServer server(nullptr);
                const char listening = server.Listen(title) ? '1' : '0';
                (void)!::write(result[1], &listening, 1);
                ::pause(); // a listener keeps its socket until the test ends it
                ::_exit(0);
            }
            ASSERT_GT(pid, 0);
            children.push_back(pid);
        }
        ::close(go[0]);
        ::close(go[1]);
        int listening = 0;
        for (int i = 0; i < kStarts; ++i) {
            pollfd p{result[0], POLLIN, 0};
            ASSERT_EQ(::poll(&p, 1, 10000), 1);
            char c = 0;
            ASSERT_EQ(::read(result[0], &c, 1), 1);
            listening += c == '1';
        }
        for (pid_t pid : children) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(result[0]);
        ::close(result[1]);
        EXPECT_EQ(listening, 1) << "round " << round;
    }
    QFile::remove(HandOverSocketPath(title));
}
