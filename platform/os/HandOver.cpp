#include "platform/os/HandOver.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sprout {
namespace {

// Message: magic, kind, byte count, bytes (text with its terminating zero). Answer: magic, int32.
constexpr quint32 kMagic = 0x53484F31; // "SHO1"
constexpr int kHeaderBytes = 12;

QString RuntimeFolder()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        dir = QDir::tempPath() + QStringLiteral("/sprouthold-") + QString::number(::geteuid());
        QDir().mkpath(dir);
        ::chmod(QFile::encodeName(dir).constData(), 0700);
    }
    return dir;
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

bool PeerIsSameUser(QLocalSocket *socket)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::geteuid();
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
    return RuntimeFolder() + QStringLiteral("/handover-") +
           QString::fromLatin1(UpperAsciiOnly(title).toUtf8().toHex()) + QStringLiteral(".sock");
}

bool SendCommandLineToInstance(const QString &titleProbe, const QString &argument, int timeoutMs, quint32 kind,
                               int *answer)
{
    QLocalSocket socket;
    socket.connectToServer(HandOverSocketPath(titleProbe));
    if (!socket.waitForConnected(std::min(timeoutMs, 2000)))
        return false;
    QByteArray text = argument.toUtf8();
    text.append('\0');
    QByteArray message;
    PutUInt32(message, kMagic);
    PutUInt32(message, kind);
    PutUInt32(message, static_cast<quint32>(text.size()));
    message.append(text);
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance has the message; its answer is waited for but does not decide anything.
    QByteArray reply;
    while (reply.size() < 8 && socket.waitForReadyRead(timeoutMs))
        reply.append(socket.readAll());
    if (answer && reply.size() >= 8 && GetUInt32(reply, 0) == kMagic)
        *answer = static_cast<int>(GetUInt32(reply, 4));
    return true;
}

THandOverServer::THandOverServer(THandler handler, QObject *parent)
    : QObject(parent), fHandler(std::move(handler)), fServer(new QLocalServer(this))
{
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(fServer, &QLocalServer::newConnection, this, &THandOverServer::OnNewConnection);
}

THandOverServer::~THandOverServer() { fServer->close(); }

bool THandOverServer::Listen(const QString &title)
{
    const QString path = HandOverSocketPath(title);
    // With user-only access the socket is created aside and renamed into place, which would silently take
    // the name from a live instance: ask first whether one answers there.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(path); // left behind by an instance that is gone
    return fServer->listen(path);
}

QString THandOverServer::SocketPath() const { return fServer->fullServerName(); }

void THandOverServer::OnNewConnection()
{
    while (QLocalSocket *socket = fServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void THandOverServer::OnReadyRead(QLocalSocket *socket)
{
    if (socket->property("sprout_done").toBool())
        return;
    if (socket->bytesAvailable() < kHeaderBytes)
        return;
    const QByteArray header = socket->peek(kHeaderBytes);
    const quint32 size = GetUInt32(header, 8);
    if (GetUInt32(header, 0) != kMagic || size > kMaxHandOverBytes + 1) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(size))
        return;
    socket->read(kHeaderBytes);
    const QByteArray data = socket->read(size);
    socket->setProperty("sprout_done", true);
    const quint32 kind = GetUInt32(header, 4);
    const int zero = data.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? data : data.left(zero));

    // The handler may run a modal message box; the socket must outlive it.
    QPointer<QLocalSocket> guard(socket);
    const int result = fHandler ? fHandler(kind, text) : 0;
    if (!guard)
        return;
    QByteArray reply;
    PutUInt32(reply, kMagic);
    PutUInt32(reply, static_cast<quint32>(result));
    guard->write(reply);
    guard->flush();
    guard->disconnectFromServer();
}

} // namespace sprout
