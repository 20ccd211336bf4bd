/*
 * Runs the hand-over end to end: socket path from a title, sending a path and kind and getting the
 * answer, refusing a second listener, taking over a dead socket file, dropping bad messages, and a
 * waiting server taking over. Senders block until answered, so they run on std::async threads
 * while this thread runs the Qt event loop the server answers on, through Pump and WaitHandled.
 */
#include "platform/os/HandOver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>

#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace sprout;

namespace {

// The о after Spr is Cyrillic, so this title differs from the Latin spelling.
const QString kTitle = QStringLiteral(u"Sprоuthold");

// Runs the event loop until the future is ready (the server answers on this thread).
template <typename T> T Pump(std::future<T> &f)
{
    QElapsedTimer t;
    t.start();
    // Checks every 5 ms and runs events meanwhile; after 20 seconds it stops waiting and calls
    // f.get().
    while (f.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return f.get();
}

template <typename F> bool WaitHandled(F done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Rechecks done so a condition met on the final pass still counts.
    return done();
}

} // namespace

TEST(HandOver, TitleProbeUpperCasesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperAsciiOnly(QStringLiteral(u"Sprоuthold - проект")), QStringLiteral(u"SPRоUTHOLD - проект"));
    // Titles differing only in ASCII case must share one socket path.
    EXPECT_EQ(HandOverSocketPath(QStringLiteral(u"sprоuthold")), HandOverSocketPath(kTitle));
    // The Cyrillic о is not the Latin o: another title, another socket.
    EXPECT_NE(HandOverSocketPath(QStringLiteral("Sprouthold")), HandOverSocketPath(kTitle));
}

TEST(HandOver, PathReachesTheRunningInstanceAndItsAnswerComesBack)
{
    QList<QPair<quint32, QString>> received;
    // Returns 0 for kind 7, yet that send still gets 1 below: the answer is not this value.
    THandOverServer server([&](quint32 kind, const QString &text) {
        received.append({kind, text});
        return kind == 1 ? 1 : 0;
    });
    ASSERT_TRUE(server.Listen(kTitle));

    const QString path = QStringLiteral(u"/home/ира/Documents/Sprouthold/Томаты 2026.spproject");
    int answer = -1;
    // The call blocks until answered or 10 seconds pass, so it runs off this thread.
    auto sent = std::async(std::launch::async, [&] { return SendCommandLineToInstance(kTitle, path, 10000, 1, &answer); });
    EXPECT_TRUE(Pump(sent));
    EXPECT_EQ(answer, 1);
    int other = -1;
    auto sent2 = std::async(std::launch::async, [&] { return SendCommandLineToInstance(kTitle, "x", 10000, 7, &other); });
    EXPECT_TRUE(Pump(sent2));
    // The answer says the message was taken; it comes before the message is handled.
    EXPECT_EQ(other, 1);
    ASSERT_TRUE(WaitHandled([&] { return received.size() == 2; }));
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].first, 1u);
    EXPECT_EQ(received[0].second, path);
    EXPECT_EQ(received[1].first, 7u);
}

TEST(HandOver, NoInstanceMeansNoHandOver)
{
    EXPECT_FALSE(SendCommandLineToInstance(QStringLiteral("No such title 42"), "/tmp/a.spproject", 500));
}

TEST(HandOver, SecondListenerIsRefusedAndAStaleSocketIsTakenOver)
{
    const QString title = QStringLiteral("Stale probe");
    {
        // second fails while first holds the name; both end with the block, freeing it.
        THandOverServer first(nullptr);
        ASSERT_TRUE(first.Listen(title));
        THandOverServer second(nullptr);
        EXPECT_FALSE(second.Listen(title));
    }
    // A socket file left behind by a process that died.
    const QByteArray file = QFile::encodeName(HandOverSocketPath(title));
    // Binds without listening, then closes: a socket file stays on disk that nothing accepts on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, file.constData(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);
    // So third's success means replacing the file, not finding the name free.
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(file)));
    THandOverServer third([](quint32, const QString &) { return 1; });
    EXPECT_TRUE(third.Listen(title));
}

TEST(HandOver, OversizedOrForeignMessagesAreDropped)
{
    int calls = 0;
    THandOverServer server([&](quint32, const QString &) { return ++calls; });
    ASSERT_TRUE(server.Listen(kTitle));

    auto sendRaw = [&](QByteArray bytes) {
        // bytes is copied in because sendRaw's parameter is gone once it returns; the result is
        // whatever the server wrote back within 1.5 s.
        return std::async(std::launch::async, [&, bytes] {
            QLocalSocket s;
            s.connectToServer(HandOverSocketPath(kTitle));
            if (!s.waitForConnected(2000))
                return QByteArray("no connection");
            s.write(bytes);
            s.waitForBytesWritten(2000);
            s.waitForReadyRead(1500);
            return s.readAll();
        });
    };
    QByteArray huge("1OHS\x01\0\0\0", 8);
    const quint32 size = kMaxHandOverBytes + 100;
    // A count of kMaxHandOverBytes + 100 is past the bound and far more than the 1000 bytes that
    // follow, so only the header can get it dropped.
    huge.append(reinterpret_cast<const char *>(&size), 4);
    huge.append(QByteArray(1000, 'a'));
    auto f1 = sendRaw(huge);
    EXPECT_TRUE(Pump(f1).isEmpty());
    // Foreign bytes fail on the magic; neither send may reach the handler or get a reply.
    auto f2 = sendRaw(QByteArray("GET / HTTP/1.0\r\n\r\n"));
    EXPECT_TRUE(Pump(f2).isEmpty());
    EXPECT_EQ(calls, 0);
}

TEST(HandOver, AnInstanceStartedBesideTheFirstTakesTheHandOverWhenTheFirstEnds)
{
    const QString title = QStringLiteral("Take over probe");
    auto first = std::make_unique<THandOverServer>(nullptr);
    ASSERT_TRUE(first->Listen(title));
    QStringList received;
    THandOverServer second([&](quint32, const QString &text) {
        received.append(text);
        return 1;
    });
    // Asked while first still holds the title; 300 ms of events must pass without second taking
    // the socket.
    second.ListenWhenFree(title, 50);
    // The first one still answers: its socket is left alone.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(second.SocketPath().isEmpty());
    EXPECT_EQ(first->SocketPath(), HandOverSocketPath(title));

    // Destroying first frees the name, which second must then pick up itself.
    first.reset();
    ASSERT_TRUE(WaitHandled([&] { return !second.SocketPath().isEmpty(); }));
    const QString path = QStringLiteral(u"/home/ира/Томаты.spproject");
    auto sent = std::async(std::launch::async, [&] { return SendCommandLineToInstance(title, path, 10000); });
    EXPECT_TRUE(Pump(sent));
    ASSERT_TRUE(WaitHandled([&] { return received.size() == 1; }));
    EXPECT_EQ(received.value(0), path);
}
