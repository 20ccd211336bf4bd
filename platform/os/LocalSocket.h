#pragma once
// Local stream sockets (AF_UNIX) for the hand-over between two starts of the program, on plain system calls:
// Qt's own local sockets live in Qt Network, a library the journal would otherwise load at every start for
// this alone. The client side blocks with time-outs (a second start has no event loop yet); the listening
// side is driven by the event loop of its thread through socket notifiers.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <sys/types.h>

class QSocketNotifier;

namespace sprout {

// A connected client socket; every wait is bounded by its time-out in milliseconds (negative: none).
class TLocalClient
{
public:
    TLocalClient() = default;
    ~TLocalClient();
    TLocalClient(const TLocalClient &) = delete;
    TLocalClient &operator=(const TLocalClient &) = delete;

    // False when nobody listens at path (no socket, refused, or still busy after the time-out).
    bool Connect(const QString &path, int timeoutMs);
    // The user the listening program runs as, as the system vouches for it.
    bool PeerIsSameUser() const;
    // False when not every byte could be sent within the time-out.
    bool Write(const QByteArray &bytes, int timeoutMs);
    // Waits up to timeoutMs for bytes and appends them to *into; false on a time-out, the end of the
    // stream or an error.
    bool WaitForRead(QByteArray *into, int timeoutMs);

private:
    int fFd = -1;
};

class TLocalConnection;

// A listening socket at a path, readable and writable by its owner only.
class TLocalServer : public QObject
{
    Q_OBJECT
public:
    explicit TLocalServer(QObject *parent = nullptr);
    ~TLocalServer() override; // closes, as Close()

    // Binds and listens at path. False when something (a file, a live or a dead socket) is there already
    // or the socket cannot be made: the caller removes what it knows to be stale first.
    bool Listen(const QString &path);
    // Stops listening and removes the socket file, when it is still the one this server made.
    void Close();
    bool IsListening() const { return fFd >= 0; }
    QString Path() const { return fPath; }

signals:
    // A new connection, owned by this server until the receiver takes it (deleteLater or a new parent).
    void NewConnection(sprout::TLocalConnection *connection);

private:
    void Accept();

    int fFd = -1;
    QString fPath;
    dev_t fDevice = 0;
    ino_t fInode = 0;
    QSocketNotifier *fNotifier = nullptr;
};

// The server's end of one connection. What arrives is collected up to a bound; Closed() is emitted once,
// when the peer hangs up, on an error or after Close().
class TLocalConnection : public QObject
{
    Q_OBJECT
public:
    TLocalConnection(int fd, QObject *parent);
    ~TLocalConnection() override;

    bool PeerIsSameUser() const;
    // Bytes received so far; reading stops once maxBytes are in.
    const QByteArray &Received() const { return fReceived; }
    void SetReadLimit(qsizetype maxBytes) { fReadLimit = maxBytes; }
    // Sends without waiting (a short answer always fits in the socket's buffer); false when it did not go.
    bool Send(const QByteArray &bytes);
    void Close();
    bool IsOpen() const { return fFd >= 0; }

signals:
    void ReadyRead();
    void Closed();

private:
    void Read();

    int fFd = -1;
    QSocketNotifier *fNotifier = nullptr;
    QByteArray fReceived;
    qsizetype fReadLimit = 64 * 1024;
};

} // namespace sprout
