// What keeps the hand-over safe from a stalled or foreign peer: the time-out of a half-sent message, the
// bound on open connections, the checks of the fallback socket folder and of the peer's user on both sides.
#include "platform/os/HandOver.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sprout;

namespace {

constexpr uid_t kOtherUid = 65534; // nobody

void Pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename F> bool PumpUntil(F done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        Pump();
    }
    return true;
}

QByteArray Message(const QByteArray &path)
{
    QByteArray text = path;
    text.append('\0');
    QByteArray out("1OHS\x01\0\0\0", 8); // magic "SHO1" and kind 1, little-endian
    const quint32 size = quint32(text.size());
    for (int i = 0; i < 4; ++i)
        out.append(char((size >> (8 * i)) & 0xFF));
    return out + text;
}

// Plain system calls only, so the forked children below can use them too.
sockaddr_un AddressOf(const QByteArray &native)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, native.constData(), sizeof addr.sun_path - 1);
    return addr;
}

// Bytes read from fd until the peer hangs up or stays silent for five seconds.
int DrainCount(int fd)
{
    int total = 0;
    char buffer[256];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 5000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        total += int(n);
    }
    return total;
}

// A plain client socket, so the test side needs no event loop of its own.
class TRawClient
{
public:
    explicit TRawClient(const QString &path)
    {
        fFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un addr = AddressOf(QFile::encodeName(path));
        fConnected = ::connect(fFd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
    }
    ~TRawClient() { ::close(fFd); }
    TRawClient(const TRawClient &) = delete;
    TRawClient &operator=(const TRawClient &) = delete;

    bool Connected() const { return fConnected; }
    void Send(const QByteArray &bytes) { ASSERT_EQ(::send(fFd, bytes.constData(), bytes.size(), MSG_NOSIGNAL), bytes.size()); }

    // Reads what has come without waiting; true once the server has closed its end.
    bool Closed()
    {
        char buffer[64];
        for (;;) {
            const ssize_t n = ::recv(fFd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                fReceived.append(buffer, int(n));
                continue;
            }
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    const QByteArray &Received() const { return fReceived; }

private:
    int fFd = -1;
    bool fConnected = false;
    QByteArray fReceived;
};

// Sets an environment variable for the life of a scope (unset when value is null).
class TScopedEnv
{
public:
    TScopedEnv(const char *name, const QByteArray &value, bool set = true) : fName(name)
    {
        fHad = qEnvironmentVariableIsSet(name);
        fOld = qgetenv(name);
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~TScopedEnv()
    {
        if (fHad)
            qputenv(fName, fOld);
        else
            qunsetenv(fName);
    }

private:
    const char *fName;
    bool fHad = false;
    QByteArray fOld;
};

} // namespace

TEST(HandOverGuards, AHalfSentMessageIsDroppedAfterTheTimeOut)
{
    int calls = 0;
    THandOverServer server([&](quint32, const QString &) { return ++calls; });
    server.SetTimeoutMs(200);
    ASSERT_TRUE(server.Listen(QStringLiteral("Time-out probe")));

    TRawClient stalled(server.SocketPath());
    ASSERT_TRUE(stalled.Connected());
    stalled.Send(Message("/tmp/a.spproject").left(7)); // half the header, then nothing
    EXPECT_TRUE(PumpUntil([&] { return stalled.Closed(); })) << "a stalled sender keeps its connection";
    EXPECT_TRUE(stalled.Received().isEmpty());
    EXPECT_EQ(calls, 0);

    // A sender that completes its message in time is handled as always.
    TRawClient prompt(server.SocketPath());
    ASSERT_TRUE(prompt.Connected());
    prompt.Send(Message("/tmp/b.spproject"));
    EXPECT_TRUE(PumpUntil([&] { return prompt.Closed() && calls == 1; }));
    EXPECT_EQ(prompt.Received().size(), 8);
}

TEST(HandOverGuards, OpenConnectionsAreBounded)
{
    QStringList handled;
    THandOverServer server([&](quint32, const QString &text) {
        handled << text;
        return 1;
    });
    server.SetTimeoutMs(600000); // nobody is dropped for being slow here
    ASSERT_TRUE(server.Listen(QStringLiteral("Connection bound probe")));

    // As many senders as are allowed, each stopping half-way.
    std::vector<std::unique_ptr<TRawClient>> open;
    for (int i = 0; i < kMaxHandOverConnections; ++i) {
        open.push_back(std::make_unique<TRawClient>(server.SocketPath()));
        ASSERT_TRUE(open.back()->Connected());
        open.back()->Send(Message("/tmp/open.spproject").left(5));
    }
    // One more is closed at once: connections are taken in order, so the others are in by then.
    TRawClient extra(server.SocketPath());
    ASSERT_TRUE(extra.Connected());
    extra.Send(Message("/tmp/extra.spproject"));
    EXPECT_TRUE(PumpUntil([&] { return extra.Closed(); })) << "more connections than allowed are kept";
    EXPECT_TRUE(extra.Received().isEmpty());
    for (auto &c : open)
        EXPECT_FALSE(c->Closed());
    EXPECT_EQ(server.OpenConnectionCount(), kMaxHandOverConnections);

    // A finished connection frees its place for the next sender.
    open.front()->Send(Message("/tmp/open.spproject").mid(5));
    ASSERT_TRUE(PumpUntil([&] { return open.front()->Closed() && handled.size() == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return server.OpenConnectionCount() == kMaxHandOverConnections - 1; }));
    TRawClient next(server.SocketPath());
    ASSERT_TRUE(next.Connected());
    next.Send(Message("/tmp/next.spproject"));
    ASSERT_TRUE(PumpUntil([&] { return next.Closed() && handled.size() == 2; }));
    EXPECT_EQ(next.Received().size(), 8);
    EXPECT_EQ(handled, QStringList({"/tmp/open.spproject", "/tmp/next.spproject"}));
}

// Without XDG_RUNTIME_DIR the socket lives in <temp>/sprouthold-<uid>, a name anybody could have taken
// first: it is used only when it is a real folder of the user's, closed to everybody else.
TEST(HandOverGuards, FallbackSocketFolderMustBeTheUsersOwnAndPrivate)
{
    const QString temp = sprouttest::MakeScratchDir("tmp");
    TScopedEnv noRuntime("XDG_RUNTIME_DIR", {}, false);
    TScopedEnv tmpdir("TMPDIR", QFile::encodeName(temp));
    const QString folder = temp + "/sprouthold-" + QString::number(::geteuid());
    const QByteArray native = QFile::encodeName(folder);
    const QString elsewhere = sprouttest::MakeScratchDir("elsewhere");
    ::chmod(QFile::encodeName(elsewhere).constData(), 0700);

    struct TCase
    {
        const char *Name;
        std::function<void()> Make; // what stands at the folder's name beforehand
        bool Used;
    };
    const TCase cases[] = {
        {"absent: made private", [] {}, true},
        {"own, 0700", [&] { ::mkdir(native.constData(), 0700); }, true},
        {"own, 0755", [&] {
             ::mkdir(native.constData(), 0700);
             ::chmod(native.constData(), 0755);
         }, false},
        {"own, 0710", [&] {
             ::mkdir(native.constData(), 0700);
             ::chmod(native.constData(), 0710);
         }, false},
        {"link to a private folder", [&] { ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), native.constData()), 0); }, false},
        {"a file", [&] { QFile f(folder); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }, false},
        {"another user's, 0700", [&] {
             ::mkdir(native.constData(), 0700);
             ASSERT_EQ(::chown(native.constData(), kOtherUid, kOtherUid), 0);
         }, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (std::strncmp(c.Name, "another", 7) == 0 && ::geteuid() != 0) {
            std::cout << "skipped (needs root to give the folder away): " << c.Name << "\n";
            continue;
        }
        ::unlink(native.constData());
        QDir(folder).removeRecursively();
        ::rmdir(native.constData());
        ASSERT_FALSE(QFileInfo(folder).exists() || QFileInfo(folder).isSymLink());
        c.Make();

        const QString path = HandOverSocketPath(QStringLiteral("Folder probe"));
        THandOverServer server([](quint32, const QString &) { return 1; });
        const bool listening = server.Listen(QStringLiteral("Folder probe"));
        if (c.Used) {
            EXPECT_TRUE(path.startsWith(folder + "/")) << path.toStdString();
            EXPECT_TRUE(listening);
            struct stat st {};
            ASSERT_EQ(::lstat(native.constData(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        } else {
            EXPECT_TRUE(path.isEmpty()) << path.toStdString();
            EXPECT_FALSE(listening);
            EXPECT_FALSE(SendCommandLineToInstance(QStringLiteral("Folder probe"), "/tmp/a.spproject", 500));
            // Nothing was made through the link.
            EXPECT_TRUE(QDir(elsewhere).isEmpty());
        }
    }
}

namespace {

// Runs body in a forked child that ends with its result; the child makes only system calls.
pid_t Fork(const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

int WaitChild(pid_t pid)
{
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        Pump();
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -2;
}

} // namespace

// The path of a project goes only to a listener of the same user (SO_PEERCRED of the listening socket).
TEST(HandOverGuards, SenderRefusesAListenerOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    const QString title = QStringLiteral("Foreign listener probe");
    const QString path = HandOverSocketPath(title);
    ASSERT_FALSE(path.isEmpty());
    QFile::remove(path);
    const QByteArray native = QFile::encodeName(path);

    int ready[2], result[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(result), 0);
    // The listener binds in our folder, then becomes another user before it listens: its socket carries
    // that user's credentials.
    const pid_t child = Fork([&]() -> int {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un addr = AddressOf(native);
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0)
            return 10;
        if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0)
            return 11;
        if (::listen(fd, 4) != 0)
            return 12;
        char one = 1;
        (void)!::write(ready[1], &one, 1);
        const int peer = ::accept(fd, nullptr, nullptr);
        if (peer < 0)
            return 13;
        // Whatever the sender writes before it hangs up.
        const int total = DrainCount(peer);
        (void)!::write(result[1], &total, sizeof total);
        return 0;
    });
    ASSERT_GT(child, 0);
    char one = 0;
    pollfd p{ready[0], POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 10000), 1);
    ASSERT_EQ(::read(ready[0], &one, 1), 1);

    EXPECT_FALSE(SendCommandLineToInstance(title, QStringLiteral("/home/me/Tomaty.spproject"), 2000));
    int received = -1;
    pollfd r{result[0], POLLIN, 0};
    ASSERT_EQ(::poll(&r, 1, 10000), 1);
    ASSERT_EQ(::read(result[0], &received, sizeof received), ssize_t(sizeof received));
    EXPECT_EQ(received, 0) << "the path went to another user's listener";
    EXPECT_EQ(WaitChild(child), 0);
    for (int fd : {ready[0], ready[1], result[0], result[1]})
        ::close(fd);
    QFile::remove(path);
}

// A message from another user's program is refused even where the socket's rights would let it in.
TEST(HandOverGuards, ListenerRefusesASenderOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to send as another user";
    // A runtime folder another user can reach, and a socket whose rights were widened.
    const QString runtime = sprouttest::MakeScratchDir("open-runtime");
    for (QString d = runtime; d.startsWith(sprouttest::TestHome()); d = QFileInfo(d).absolutePath())
        ::chmod(QFile::encodeName(d).constData(), 0755);
    TScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    int calls = 0;
    THandOverServer server([&](quint32, const QString &) { return ++calls; });
    ASSERT_TRUE(server.Listen(QStringLiteral("Foreign sender probe")));
    const QByteArray native = QFile::encodeName(server.SocketPath());
    ASSERT_EQ(::chmod(native.constData(), 0777), 0);
    const QByteArray message = Message("/tmp/foreign.spproject");

    int result[2];
    ASSERT_EQ(::pipe(result), 0);
    const pid_t child = Fork([&]() -> int {
        if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0)
            return 11;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un addr = AddressOf(native);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0)
            return 12;
        (void)!::send(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
        const int total = DrainCount(fd);
        (void)!::write(result[1], &total, sizeof total);
        return 0;
    });
    ASSERT_GT(child, 0);
    EXPECT_EQ(WaitChild(child), 0) << "the other user could not reach the socket: nothing was tested";
    int answered = -1;
    ASSERT_EQ(::read(result[0], &answered, sizeof answered), ssize_t(sizeof answered));
    EXPECT_EQ(answered, 0) << "another user's program got an answer";
    Pump();
    EXPECT_EQ(calls, 0);
    ::close(result[0]);
    ::close(result[1]);
}
