#pragma once
// Single-instance hand-over: a second start of the program passes its first argument (a project file) to
// the instance already running and ends. The running instance listens on a local socket in the user's
// runtime folder whose name comes from its main window's title; the title is matched with the letters A to
// Z upper-cased and every other character as it is.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace sprout {

// The title with the letters a to z upper-cased; other letters (Cyrillic included) stay as they are.
QString UpperAsciiOnly(const QString &text);

// The socket path that an instance whose main window has this title listens on.
QString HandOverSocketPath(const QString &title);

// Largest hand-over message accepted, in bytes of text.
constexpr quint32 kMaxHandOverBytes = 64 * 1024;

// Sends the text (a path, UTF-8 with its terminating zero) as a message of the given kind to the instance
// whose title matches, and waits up to timeoutMs for its answer (in *answer when it came). Returns true
// when an instance took the message, false when none listens.
bool SendCommandLineToInstance(const QString &titleProbe, const QString &argument, int timeoutMs = 60000,
                               quint32 kind = 1, int *answer = nullptr);

// The receiving side. The handler runs on the thread of the server (the UI thread), gets the message kind
// and the text up to its first zero, and returns the answer sent back.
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
    QString SocketPath() const;

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket *socket);

    THandler fHandler;
    QLocalServer *fServer = nullptr;
};

} // namespace sprout
