/*
 * A single-threaded HTTP/1.1 server: Start binds a loopback socket on a kernel-chosen port and
 * starts Loop, which polls for connections and serves each one fully before accepting the next.
 * Serve may do a TLS handshake, parses one request with ReadRequest, records it and copies the
 * handler under fMutex, then writes the scripted answer and closes the connection. Stop sets
 * fStop, which is checked between polls, during stalls and between body pieces.
 */
#include "TestHttpServer.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace sprouttest {
namespace {

// Bounds on a misbehaving client: kMaxRequestBytes caps buffered request data at 64 MiB and
// kMaxReads caps loop rounds.
constexpr int kIoTimeoutMs = 5000;    // one read or write
constexpr int kMaxRequestBytes = 64 << 20;
constexpr int kMaxReads = 1 << 20;

// One accepted connection, plain or TLS.
class TConn
{
public:
    TConn(int fd, SSL *ssl) : fFd(fd), fSsl(ssl) {}
    ~TConn()
    {
        if (fSsl) {
            SSL_shutdown(fSsl);
            SSL_free(fSsl);
        }
        ::close(fFd);
    }
    // Gives a byte count, 0 on close, or a negative value on error or timeout; callers treat
    // anything at or below 0 as the end.
    int Read(char *buf, int n)
    {
        if (fSsl)
            return SSL_read(fSsl, buf, n);
        return static_cast<int>(::recv(fFd, buf, static_cast<size_t>(n), 0));
    }
    // Loops because send may write fewer bytes than asked; MSG_NOSIGNAL keeps a vanished peer from
    // raising SIGPIPE.
    bool Write(const QByteArray &data)
    {
        qsizetype done = 0;
        for (int guard = 0; done < data.size() && guard < kMaxReads; ++guard) {
            const int n = fSsl ? SSL_write(fSsl, data.constData() + done, static_cast<int>(data.size() - done))
                               : static_cast<int>(::send(fFd, data.constData() + done,
                                                         static_cast<size_t>(data.size() - done), MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            done += n;
        }
        return done == data.size();
    }

private:
    int fFd;
    SSL *fSsl;
};

void SetIoTimeouts(int fd)
{
    timeval tv{kIoTimeoutMs / 1000, (kIoTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Returning 1 accepts any client certificate, whatever the chain check found.
int AcceptAnyCert(int, X509_STORE_CTX *) { return 1; }

// Reads until buf holds at least need bytes; false on an error or a closed connection.
bool ReadAtLeast(TConn &conn, QByteArray &buf, qsizetype need)
{
    char chunk[16384];
    for (int guard = 0; buf.size() < need && guard < kMaxReads; ++guard) {
        const int n = conn.Read(chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buf.append(chunk, n);
        if (buf.size() > kMaxRequestBytes)
            return false;
    }
    return buf.size() >= need;
}

bool ReadRequest(TConn &conn, TRecordedRequest &req)
{
    QByteArray buf;
    qsizetype end = -1;
    char chunk[16384];
    // Reads until the blank line that ends the headers; the body starts 4 bytes after end.
    for (int guard = 0; (end = buf.indexOf("\r\n\r\n")) < 0 && guard < kMaxReads; ++guard) {
        const int n = conn.Read(chunk, sizeof chunk);
        if (n <= 0 || buf.size() > kMaxRequestBytes)
            return false;
        buf.append(chunk, n);
    }
    if (end < 0)
        return false;
    // Lines are split on LF alone; trimming then removes each CR.
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3)
        return false;
    req.Method = first[0];
    req.Path = first[1];
    req.Version = first[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            req.Headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // rest holds body bytes that arrived in the same reads as the headers.
    QByteArray rest = buf.mid(end + 4);
    const QByteArray length = req.Header("Content-Length");
    // Content-Length wins over chunked encoding; a non-numeric length parses as 0 and gives an
    // empty body.
    if (!length.isEmpty()) {
        const qsizetype n = length.toLongLong();
        if (n < 0 || n > kMaxRequestBytes || !ReadAtLeast(conn, rest, n))
            return false;
        req.Body = rest.left(n);
    } else if (req.Header("Transfer-Encoding").compare("chunked", Qt::CaseInsensitive) == 0) {
        // For "5\r\nhello\r\n", eol is 1 and size 5, so 1+2+5+2 = 10 bytes are needed, "hello" is
        // appended and rest moves past all 10.
        for (int guard = 0; guard < kMaxReads; ++guard) {
            qsizetype eol;
            while ((eol = rest.indexOf("\r\n")) < 0)
                if (!ReadAtLeast(conn, rest, rest.size() + 1))
                    return false;
            bool ok = false;
            const qsizetype size = rest.left(eol).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0 || size > kMaxRequestBytes)
                return false;
            if (!ReadAtLeast(conn, rest, eol + 2 + size + 2))
                return false;
            req.Body.append(rest.mid(eol + 2, size));
            rest = rest.mid(eol + 2 + size + 2);
            if (size == 0)
                break;
        }
    }
    return true;
}

} // namespace

QByteArray TRecordedRequest::Header(const QByteArray &name) const
{
    // The first match wins, so a repeated header yields only its first value.
    for (const auto &h : Headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

TTestHttpServer::TTestHttpServer()
{
    fHandler = [](const TRecordedRequest &) { return TScriptedAnswer{}; };
}

TTestHttpServer::~TTestHttpServer()
{
    // The thread is joined before the TLS context it uses is freed.
    Stop();
    if (fTls)
        SSL_CTX_free(fTls);
}

// Call before Start: the server thread reads fTls without locking.
void TTestHttpServer::UseTls(const QByteArray &certPem, const QByteArray &keyPem, const QByteArray &clientCaPem)
{
    fTls = SSL_CTX_new(TLS_server_method());
    BIO *cb = BIO_new_mem_buf(certPem.constData(), static_cast<int>(certPem.size()));
    X509 *cert = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
    BIO_free(cb);
    BIO *kb = BIO_new_mem_buf(keyPem.constData(), static_cast<int>(keyPem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
    BIO_free(kb);
    SSL_CTX_use_certificate(fTls, cert);
    SSL_CTX_use_PrivateKey(fTls, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!clientCaPem.isEmpty()) {
        BIO *ab = BIO_new_mem_buf(clientCaPem.constData(), static_cast<int>(clientCaPem.size()));
        X509 *ca = PEM_read_bio_X509(ab, nullptr, nullptr, nullptr);
        BIO_free(ab);
        if (ca) {
            SSL_CTX_add_client_CA(fTls, ca);
            X509_free(ca);
        }
        // On a server, SSL_VERIFY_PEER requests a client certificate, but without
        // SSL_VERIFY_FAIL_IF_NO_PEER_CERT a client that sends none is still served.
        SSL_CTX_set_verify(fTls, SSL_VERIFY_PEER, AcceptAnyCert);
    }
}

bool TTestHttpServer::Start()
{
    // A client that hangs up mid-answer must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    fListen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fListen < 0)
        return false;
    int one = 1;
    ::setsockopt(fListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads it back.
    addr.sin_port = 0;
    if (::bind(fListen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fListen, 16) != 0)
        return false;
    socklen_t len = sizeof addr;
    ::getsockname(fListen, reinterpret_cast<sockaddr *>(&addr), &len);
    fPort = ntohs(addr.sin_port);
    // The thread starts after fPort is set, so Port and Url are valid once Start returns true.
    fThread = std::thread([this] { Loop(); });
    return true;
}

void TTestHttpServer::Stop()
{
    fStop = true;
    if (fThread.joinable())
        fThread.join();
    if (fListen >= 0) {
        ::close(fListen);
        fListen = -1;
    }
}

QString TTestHttpServer::Url(const QString &path, const QString &host) const
{
    return QStringLiteral("%1://%2:%3%4").arg(fTls ? QStringLiteral("https") : QStringLiteral("http"), host)
        .arg(fPort).arg(path);
}

void TTestHttpServer::SetHandler(std::function<TScriptedAnswer(const TRecordedRequest &)> handler)
{
    std::lock_guard lock(fMutex);
    fHandler = std::move(handler);
}

void TTestHttpServer::AnswerAlways(const TScriptedAnswer &answer)
{
    SetHandler([answer](const TRecordedRequest &) { return answer; });
}

QList<TRecordedRequest> TTestHttpServer::Requests() const
{
    std::lock_guard lock(fMutex);
    return fRequests;
}

void TTestHttpServer::Loop()
{
    while (!fStop) {
        pollfd p{fListen, POLLIN, 0};
        // A 50 ms poll, rather than a blocking accept, lets the loop notice fStop.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(fListen, nullptr, nullptr);
        if (fd < 0)
            continue;
        // Counted before the handshake and parsing, so failed connections count too.
        ++fConnections;
        SetIoTimeouts(fd);
        Serve(fd);
    }
}

void TTestHttpServer::Serve(int fd)
{
    SSL *ssl = nullptr;
    if (fTls) {
        ssl = SSL_new(fTls);
        SSL_set_fd(ssl, fd);
        // A failed handshake records nothing; clearing the error queue keeps its errors out of
        // later OpenSSL calls on this thread.
        if (SSL_accept(ssl) != 1) {
            ERR_clear_error();
            SSL_free(ssl);
            ::close(fd);
            return;
        }
    }
    TConn conn(fd, ssl);
    TRecordedRequest req;
    if (ssl) {
        if (X509 *peer = SSL_get1_peer_certificate(ssl)) {
            char line[512];
            X509_NAME_oneline(X509_get_subject_name(peer), line, sizeof line);
            req.ClientCertSubject = line;
            X509_free(peer);
        }
    }
    // An unreadable request is neither recorded nor answered; the connection just closes.
    if (!ReadRequest(conn, req))
        return;
    std::function<TScriptedAnswer(const TRecordedRequest &)> handler;
    {
        std::lock_guard lock(fMutex);
        fRequests.append(req);
        // The handler runs outside the lock, so it may call SetHandler or Requests without
        // deadlock.
        handler = fHandler;
    }
    const TScriptedAnswer a = handler(req);
    // The stall is waited out in 10 ms steps so Stop can cut it short; a stopped server sends
    // nothing.
    const auto stallEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(a.StallMs);
    while (!fStop && std::chrono::steady_clock::now() < stallEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fStop)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.Status) + ' ' + a.Reason + "\r\n";
    for (const QByteArray &h : a.Headers)
        head += h + "\r\n";
    // Chunked wins over ContentLength; with neither, the client finds the body's end only when the
    // connection closes.
    if (a.Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (a.ContentLength)
        head += "Content-Length: " + QByteArray::number(a.Body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!conn.Write(head))
        return;
    // Without dripping, one piece is the whole body, at least 1 so the step is never 0; DripBytes
    // 3 on a 7-byte body sends 3, 3 and 1 bytes.
    const qsizetype piece = a.DripBytes > 0 ? a.DripBytes : qMax<qsizetype>(1, a.Body.size());
    for (qsizetype at = 0; at < a.Body.size() && !fStop; at += piece) {
        const QByteArray part = a.Body.mid(at, piece);
        const QByteArray out =
            a.Chunked ? QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n" : part;
        if (!conn.Write(out))
            return;
        if (a.DripDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(a.DripDelayMs));
    }
    // The closing zero-size chunk goes out even for an empty body.
    if (a.Chunked)
        conn.Write("0\r\n\r\n");
}

} // namespace sprouttest
