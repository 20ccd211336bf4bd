/*
 * Unix-domain stream sockets on raw descriptors. TLocalClient connects, writes and reads blocking,
 * each call bounded by a deadline through poll on a non-blocking descriptor. TLocalServer binds
 * and listens, then on its QSocketNotifier accepts every waiting connection and emits each as a
 * TLocalConnection parented to it. A connection reads into fReceived up to its read limit, emits
 * ReadyRead, and emits Closed once when its descriptor is closed. The server remembers the device
 * and inode of the socket file it made, so Close removes only that file.
 */
#include "platform/os/LocalSocket.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace sprout {
namespace {

using TClock = std::chrono::steady_clock;

// Connections waiting to be accepted, as Qt's local server allows.
constexpr int kListenBacklog = 50;
// How long the server rests when it cannot accept (out of file descriptors) before it tries again.
constexpr int kAcceptRetryMs = 100;

// The end of a time-out in milliseconds; a negative one never ends.
class TDeadline
{
public:
    // A negative time-out makes the deadline endless; for zero or more, fEnd is now plus that many
    // milliseconds.
    explicit TDeadline(int ms) : fEndless(ms < 0), fEnd(TClock::now() + std::chrono::milliseconds(std::max(ms, 0))) {}
    // Milliseconds left, for poll(): -1 when endless.
    int Left() const
    {
        if (fEndless)
            return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(fEnd - TClock::now()).count();
        // Never negative once passed, so poll returns at once instead of waiting for ever; only
        // the endless deadline yields -1.
        return int(std::max<decltype(left)>(left, 0));
    }
    bool Passed() const { return !fEndless && TClock::now() >= fEnd; }

private:
    bool fEndless;
    TClock::time_point fEnd;
};

// True when the socket got one of the events before the deadline.
bool WaitFor(int fd, short events, const TDeadline &deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        // After EINTR the wait is retried with the time left recomputed from the same deadline.
        const int n = ::poll(&p, 1, deadline.Left());
        if (n > 0)
            return true;
        // n == 0 is the time-out; errno is looked at only when poll failed.
        if (n == 0 || errno != EINTR)
            return false;
    }
}

bool MakeAddress(const QString &path, sockaddr_un *addr)
{
    const QByteArray native = QFile::encodeName(path);
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    // The path needs room for its terminating zero, which the memset supplies; a path of exactly
    // sizeof sun_path bytes is refused.
    if (native.isEmpty() || size_t(native.size()) >= sizeof addr->sun_path)
        return false;
    std::memcpy(addr->sun_path, native.constData(), size_t(native.size()));
    return true;
}

bool PeerIsSameUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    // SO_PEERCRED gives the peer's credentials; a closed descriptor or a failed query counts as
    // another user.
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::geteuid();
}

void CloseFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    // Set to -1 so a second call or the destructor never closes the descriptor twice.
    fd = -1;
}

} // namespace

// Client ------------------------------------------------------------------------------------------------

TLocalClient::~TLocalClient() { CloseFd(fFd); }

bool TLocalClient::Connect(const QString &path, int timeoutMs)
{
    // A reused client drops its previous connection first.
    CloseFd(fFd);
    sockaddr_un addr{};
    if (!MakeAddress(path, &addr))
        return false;
    fFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fFd < 0)
        return false;
    const TDeadline deadline(timeoutMs);
    for (;;) {
        if (::connect(fFd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // A connect still under way is decided by waiting for writability, then reading SO_ERROR.
        if (errno == EINPROGRESS) {
            int failure = 0;
            socklen_t len = sizeof failure;
            if (WaitFor(fFd, POLLOUT, deadline) && ::getsockopt(fFd, SOL_SOCKET, SO_ERROR, &failure, &len) == 0
                && failure == 0)
                return true;
            break;
        }
        // A full queue of waiting connections: the listener is busy, not gone.
        if (errno != EAGAIN || deadline.Passed())
            break;
        ::poll(nullptr, 0, deadline.Left() < 0 ? 10 : std::min(10, deadline.Left()));
    }
    CloseFd(fFd);
    return false;
}

bool TLocalClient::PeerIsSameUser() const { return sprout::PeerIsSameUser(fFd); }

bool TLocalClient::Write(const QByteArray &bytes, int timeoutMs)
{
    if (fFd < 0)
        return false;
    const TDeadline deadline(timeoutMs);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a peer that has gone away give EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(fFd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // One deadline covers the whole message, so timeoutMs bounds all the writes together; a
        // send of zero bytes or any other error fails.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fFd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

bool TLocalClient::WaitForRead(QByteArray *into, int timeoutMs)
{
    if (fFd < 0)
        return false;
    const TDeadline deadline(timeoutMs);
    for (;;) {
        if (!WaitFor(fFd, POLLIN, deadline))
            return false;
        char buffer[4096];
        // Returns after the first chunk; a caller needing more bytes calls again.
        const ssize_t n = ::recv(fFd, buffer, sizeof buffer, 0);
        if (n > 0) {
            into->append(buffer, qsizetype(n));
            return true;
        }
        // Zero bytes means the peer closed; a spurious wake-up waits again.
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
    }
}

// Server ------------------------------------------------------------------------------------------------

TLocalServer::TLocalServer(QObject *parent) : QObject(parent) {}

TLocalServer::~TLocalServer() { Close(); }

bool TLocalServer::Listen(const QString &path)
{
    // A second Listen while listening is refused.
    if (fFd >= 0)
        return false;
    sockaddr_un addr{};
    if (!MakeAddress(path, &addr))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // bind fails when the name already exists, for example a socket left behind, so the caller
    // must remove it first.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        CloseFd(fd);
        return false;
    }
    // The owner's rights only, set before anybody can connect (nobody can before listen()).
    struct stat st {};
    // The lstat after chmod records the device and inode that Close later compares.
    if (::chmod(addr.sun_path, S_IRWXU) != 0 || ::lstat(addr.sun_path, &st) != 0 || ::listen(fd, kListenBacklog) != 0) {
        CloseFd(fd);
        ::unlink(addr.sun_path);
        return false;
    }
    fFd = fd;
    fPath = path;
    fDevice = st.st_dev;
    fInode = st.st_ino;
    // The notifier fires when a connection is waiting to be accepted.
    fNotifier = new QSocketNotifier(fFd, QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &TLocalServer::Accept);
    return true;
}

void TLocalServer::Close()
{
    if (fFd < 0)
        return;
    // The notifier goes before the descriptor, so it never watches a closed one.
    delete fNotifier;
    fNotifier = nullptr;
    CloseFd(fFd);
    // Another program may have put its own socket at the name since; that one stays.
    const QByteArray native = QFile::encodeName(fPath);
    struct stat st {};
    // A socket re-created at the same name by someone else has another inode and is left alone.
    if (::lstat(native.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == fDevice && st.st_ino == fInode)
        ::unlink(native.constData());
    fPath.clear();
}

void TLocalServer::Accept()
{
    while (fFd >= 0) {
        // Accepts until the queue is empty; accepted descriptors are non-blocking, as the
        // connection's reads need.
        const int fd = ::accept4(fFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            emit NewConnection(new TLocalConnection(fd, this));
            continue;
        }
        // ECONNABORTED is a peer that gave up before being accepted; the next one is tried.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK && fNotifier) {
            // Out of descriptors or memory: rest a moment instead of spinning on the waiting connection.
            fNotifier->setEnabled(false);
            // The timer is bound to the notifier, so if Close deletes it meanwhile, the re-enable
            // is dropped.
            QTimer::singleShot(kAcceptRetryMs, fNotifier, [n = fNotifier] { n->setEnabled(true); });
        }
        return;
    }
}

// Connection --------------------------------------------------------------------------------------------

TLocalConnection::TLocalConnection(int fd, QObject *parent)
    : QObject(parent), fFd(fd), fNotifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    connect(fNotifier, &QSocketNotifier::activated, this, &TLocalConnection::Read);
}

// The notifier, a child, is deleted with the connection.
TLocalConnection::~TLocalConnection() { CloseFd(fFd); }

bool TLocalConnection::PeerIsSameUser() const { return sprout::PeerIsSameUser(fFd); }

bool TLocalConnection::Send(const QByteArray &bytes)
{
    if (fFd < 0)
        return false;
    ssize_t n;
    do
        n = ::send(fFd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    // A single send: true only when every byte went out in that one call.
    return n == bytes.size();
}

void TLocalConnection::Close()
{
    if (fFd < 0)
        return;
    // Called from the notifier's own signal too: it is only switched off here and goes with the connection.
    fNotifier->setEnabled(false);
    CloseFd(fFd);
    // Emitted once, since a later Close returns at the descriptor check.
    emit Closed();
}

void TLocalConnection::Read()
{
    bool ended = false, got = false;
    // Reads until the limit, would-block, end or error. With a limit of 65549 and 65000 bytes
    // held, room is 549.
    while (fFd >= 0 && fReceived.size() < fReadLimit) {
        char buffer[4096];
        const size_t room = size_t(std::min<qsizetype>(qsizetype(sizeof buffer), fReadLimit - fReceived.size()));
        const ssize_t n = ::recv(fFd, buffer, room, 0);
        if (n > 0) {
            fReceived.append(buffer, qsizetype(n));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN only means nothing more for now; end of stream or another error ends the
        // connection.
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // At the bound the rest is not read; the owner has all it will look at.
    if (fFd >= 0 && fReceived.size() >= fReadLimit)
        fNotifier->setEnabled(false);
    // ReadyRead comes before Close, so the owner sees the last bytes of a peer that sent and hung
    // up.
    if (got)
        emit ReadyRead();
    if (ended)
        Close();
}

} // namespace sprout
