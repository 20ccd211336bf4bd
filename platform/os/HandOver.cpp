#include "platform/os/HandOver.h"

#include "platform/os/LocalSocket.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sprout {
namespace {

// Message: magic, kind, byte count, bytes (text with its terminating zero). Answer: magic, int32.
constexpr quint32 kMagic = 0x53484F31; // "SHO1"
constexpr int kHeaderBytes = 12;
// Longest wait for the turn to make the socket.
constexpr int kTurnWaitMs = 3000;

// A folder for our socket only when it is what it claims: a real folder (no link), the user's own, and
// closed to everybody else. Empty otherwise.
QString PrivateFolder(const QString &dir)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & 077) != 0)
        return QString();
    return dir;
}

QString RuntimeFolder()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        return dir;
    // The shared temporary folder: anybody could have made the name first, so it is used only when it is
    // ours and private; mkdir with 0700 never touches a folder that is already there.
    dir = QDir::tempPath() + QStringLiteral("/sprouthold-") + QString::number(::geteuid());
    ::mkdir(QFile::encodeName(dir).constData(), 0700);
    return PrivateFolder(dir);
}

void PutUInt32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

quint32 GetUInt32(const QByteArray &in, int at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

QString UpperAsciiOnly(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

QString HandOverSocketPath(const QString &title)
{
    const QString folder = RuntimeFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/handover-") +
           QString::fromLatin1(UpperAsciiOnly(title).toUtf8().toHex()) + QStringLiteral(".sock");
}

QByteArray EncodeHandOverMessage(quint32 kind, const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    QByteArray message;
    PutUInt32(message, kMagic);
    PutUInt32(message, kind);
    PutUInt32(message, static_cast<quint32>(bytes.size()));
    message.append(bytes);
    return message;
}

THandOverParse ParseHandOverMessage(const QByteArray &bytes, quint32 *kind, QString *text, qsizetype *length)
{
    if (bytes.size() < kHeaderBytes)
        return THandOverParse::Incomplete;
    const quint32 size = GetUInt32(bytes, 8);
    if (GetUInt32(bytes, 0) != kMagic || size > kMaxHandOverBytes + 1)
        return THandOverParse::Refused;
    if (bytes.size() < kHeaderBytes + qsizetype(size))
        return THandOverParse::Incomplete;
    const QByteArray data = bytes.mid(kHeaderBytes, size);
    const qsizetype zero = data.indexOf('\0');
    *kind = GetUInt32(bytes, 4);
    *text = QString::fromUtf8(zero < 0 ? data : data.left(zero));
    *length = kHeaderBytes + qsizetype(size);
    return THandOverParse::Complete;
}

bool SendCommandLineToInstance(const QString &titleProbe, const QString &argument, int timeoutMs, quint32 kind,
                               int *answer)
{
    const QString path = HandOverSocketPath(titleProbe);
    if (path.isEmpty())
        return false;
    TLocalClient socket;
    if (!socket.Connect(path, std::min(timeoutMs, 2000)))
        return false;
    // The path of a project is only handed to the user's own program.
    if (!socket.PeerIsSameUser())
        return false;
    if (!socket.Write(EncodeHandOverMessage(kind, argument), timeoutMs))
        return false;
    // The running instance has the message; its answer is waited for but does not decide anything.
    QByteArray reply;
    while (reply.size() < 8 && socket.WaitForRead(&reply, timeoutMs)) {
    }
    if (answer && reply.size() >= 8 && GetUInt32(reply, 0) == kMagic)
        *answer = static_cast<int>(GetUInt32(reply, 4));
    return true;
}

THandOverServer::THandOverServer(THandler handler, QObject *parent)
    : QObject(parent), fHandler(std::move(handler)), fServer(new TLocalServer(this))
{
    connect(fServer, &TLocalServer::NewConnection, this, &THandOverServer::OnNewConnection);
}

THandOverServer::~THandOverServer() { fServer->Close(); }

bool THandOverServer::Listen(const QString &title)
{
    const QString path = HandOverSocketPath(title);
    if (path.isEmpty())
        return false;
    if (fServer->IsListening())
        return false;
    // Starts at the same moment take turns: the probe, the removal of a stale socket and the new socket are
    // one step, or a second start could remove the socket the first has just made and leave it deaf.
    const int turn = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Each turn is short (a probe of at most half a second); a lock held for longer is not waited for.
    for (int waited = 0; turn >= 0 && ::flock(turn, LOCK_EX | LOCK_NB) != 0 && waited < kTurnWaitMs; waited += 10)
        ::usleep(10000);
    // Ask first whether a live instance answers there: its socket is never taken away from it.
    TLocalClient probe;
    bool listening = false;
    if (!probe.Connect(path, 500)) {
        ::unlink(QFile::encodeName(path).constData()); // left behind by an instance that is gone
        listening = fServer->Listen(path);
    }
    if (turn >= 0)
        ::close(turn); // the turn passes on
    return listening;
}

void THandOverServer::ListenWhenFree(const QString &title, int intervalMs)
{
    if (Listen(title) || fServer->IsListening())
        return;
    fRetryTitle = title;
    if (!fRetry) {
        fRetry = new QTimer(this);
        connect(fRetry, &QTimer::timeout, this, [this] {
            if (Listen(fRetryTitle) || fServer->IsListening())
                fRetry->stop();
        });
    }
    fRetry->start(intervalMs);
}

QString THandOverServer::SocketPath() const { return fServer->Path(); }

void THandOverServer::OnNewConnection(TLocalConnection *socket)
{
    connect(socket, &TLocalConnection::Closed, socket, &QObject::deleteLater);
    if (!socket->PeerIsSameUser() || fOpenConnections >= kMaxHandOverConnections) {
        socket->Close();
        return;
    }
    ++fOpenConnections;
    connect(socket, &QObject::destroyed, this, [this] { --fOpenConnections; });
    // A sender that stops half-way is dropped, so it cannot hold a connection for ever.
    auto *timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, &TLocalConnection::Close);
    timer->start(fTimeoutMs);
    // The longest message with its header: at that many bytes it is complete or refused.
    socket->SetReadLimit(kHeaderBytes + kMaxHandOverBytes + 1);
    connect(socket, &TLocalConnection::ReadyRead, this, [this, socket] { OnReadyRead(socket); });
}

void THandOverServer::OnReadyRead(TLocalConnection *socket)
{
    if (!socket->IsOpen())
        return;
    quint32 kind = 0;
    QString text;
    qsizetype length = 0;
    switch (ParseHandOverMessage(socket->Received(), &kind, &text, &length)) {
    case THandOverParse::Incomplete:
        return;
    case THandOverParse::Refused:
        socket->Close();
        return;
    case THandOverParse::Complete:
        break;
    }

    // The sender is answered at once and the message waits its turn: a handler may show a modal box, and
    // messages handled inside the box of the one before would nest without end.
    const bool queued = fQueue.size() < kMaxQueuedHandOvers;
    if (queued)
        fQueue.append({kind, text});
    QByteArray reply;
    PutUInt32(reply, kMagic);
    PutUInt32(reply, queued ? 1u : 0u);
    socket->Send(reply);
    socket->Close();
    if (queued)
        QTimer::singleShot(0, this, &THandOverServer::HandleQueue);
}

void THandOverServer::HandleQueue()
{
    if (fHandling)
        return; // the running handler's loop takes the next one when it is done
    fHandling = true;
    while (!fQueue.isEmpty()) {
        const TMessage message = fQueue.takeFirst();
        if (fHandler)
            fHandler(message.Kind, message.Text);
    }
    fHandling = false;
}

int THandOverServer::QueuedCount() const { return int(fQueue.size()); }

} // namespace sprout
