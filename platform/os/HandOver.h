#pragma once
// Single-instance hand-over: a second start of the program passes its first argument (a project file) to
// the instance already running and ends. The running instance listens on a local socket in the user's
// runtime folder whose name comes from its main window's title; the title is matched with the letters A to
// Z upper-cased and every other character as it is.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace sprout {

class TLocalConnection;
class TLocalServer;

// The title with the letters a to z upper-cased; other letters (Cyrillic included) stay as they are.
QString UpperAsciiOnly(const QString &text);

// The socket path that an instance whose main window has this title listens on.
QString HandOverSocketPath(const QString &title);

// Largest hand-over message accepted, in bytes of text.
constexpr quint32 kMaxHandOverBytes = 64 * 1024;
// Connections open at once, messages waiting to be handled, and how long a sender may take to send its
// whole message.
constexpr int kMaxHandOverConnections = 16;
constexpr int kMaxQueuedHandOvers = 32;
constexpr int kHandOverTimeoutMs = 5000;
// How often an instance that found the hand-over taken asks again whether its holder is gone.
constexpr int kHandOverRetryMs = 2000;

// The message on the wire: magic, kind, byte count (little-endian 32-bit each), then the text as UTF-8 with
// its terminating zero.
QByteArray EncodeHandOverMessage(quint32 kind, const QString &text);

// What the bytes received so far make of a message: not all there yet, refused (not ours, or too long), or
// complete. When complete, *kind and *text (up to the first zero) are set and *length is the count of bytes
// the message took.
enum class THandOverParse { Incomplete, Refused, Complete };
THandOverParse ParseHandOverMessage(const QByteArray &bytes, quint32 *kind, QString *text, qsizetype *length);

// Sends the text (a path, UTF-8 with its terminating zero) as a message of the given kind to the instance
// whose title matches, and waits up to timeoutMs for its answer (in *answer when it came: 1 taken, 0 too
// many waiting). Returns true when an instance of the same user took the message, false when none
// listens. The socket folder is used only when it is the user's own and private.
bool SendCommandLineToInstance(const QString &titleProbe, const QString &argument, int timeoutMs = 60000,
                               quint32 kind = 1, int *answer = nullptr);

// The receiving side. The sender is answered as soon as its message is complete; the messages are then
// handled one after another on the thread of the server (the UI thread), never one inside the handler of
// another. The handler gets the message kind and the text up to its first zero.
class THandOverServer : public QObject
{
    Q_OBJECT
public:
    using THandler = std::function<int(quint32 kind, const QString &text)>;

    explicit THandOverServer(THandler handler, QObject *parent = nullptr);
    ~THandOverServer() override;

    // Starts listening for the given title; a socket left behind by an instance that is gone is taken
    // over. False when another live instance already listens or the socket cannot be made.
    bool Listen(const QString &title);
    // Listens now or, while another live instance holds the socket, as soon as that one has ended (asked
    // every intervalMs): an instance started beside the first takes the hand-over over when the first closes.
    void ListenWhenFree(const QString &title, int intervalMs = kHandOverRetryMs);
    QString SocketPath() const;

    // Messages received and not handled yet, and connections open now.
    int QueuedCount() const;
    int OpenConnectionCount() const { return fOpenConnections; }

    // How long a connection may take to send its whole message; applies to connections made after.
    void SetTimeoutMs(int ms) { fTimeoutMs = ms; }

private:
    struct TMessage {
        quint32 Kind;
        QString Text;
    };
    void OnNewConnection(TLocalConnection *socket);
    void OnReadyRead(TLocalConnection *socket);
    void HandleQueue();

    THandler fHandler;
    TLocalServer *fServer = nullptr;
    QTimer *fRetry = nullptr;
    QString fRetryTitle;
    QList<TMessage> fQueue;
    bool fHandling = false;
    int fOpenConnections = 0;
    int fTimeoutMs = kHandOverTimeoutMs;
};

} // namespace sprout
