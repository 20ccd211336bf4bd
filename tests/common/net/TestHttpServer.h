#pragma once
// An HTTP(S) server for tests: listens on 127.0.0.1 at a port of the system's choosing, answers one
// connection at a time on its own thread from a script, and records every request it read. Every wait is
// bounded; Stop() (or the destructor) ends the thread.

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

namespace sprouttest {

struct TRecordedRequest
{
    QByteArray Method;
    QByteArray Path;
    QByteArray Version;
    QList<QPair<QByteArray, QByteArray>> Headers; // in order, names as sent
    QByteArray Body;
    QByteArray ClientCertSubject; // the TLS client certificate's subject, one line; empty when none

    QByteArray Header(const QByteArray &name) const; // ignoring case; empty when absent
};

struct TScriptedAnswer
{
    int Status = 200;
    QByteArray Reason = "OK";
    QList<QByteArray> Headers; // "Name: value"
    QByteArray Body;
    bool Chunked = false;
    bool ContentLength = true; // without it (and not chunked) the end of the body is the closed connection
    int DripBytes = 0;         // > 0: the body goes out in pieces of this size ...
    int DripDelayMs = 0;       // ... with this pause between them
    int StallMs = 0;           // wait this long (or until Stop) before answering at all
};

class TTestHttpServer
{
public:
    TTestHttpServer();
    ~TTestHttpServer();

    // HTTPS: the server's certificate and key (PEM). With clientCaPem, it asks for a client certificate
    // (and takes any, recording its subject).
    void UseTls(const QByteArray &certPem, const QByteArray &keyPem, const QByteArray &clientCaPem = {});
    bool Start();
    void Stop();
    quint16 Port() const { return fPort; }
    // "http://127.0.0.1:port" + path (https and the given host for TLS).
    QString Url(const QString &path, const QString &host = QStringLiteral("127.0.0.1")) const;

    // The answer to each request; the default answers 200 with an empty body.
    void SetHandler(std::function<TScriptedAnswer(const TRecordedRequest &)> handler);
    // A fixed answer to every request.
    void AnswerAlways(const TScriptedAnswer &answer);

    QList<TRecordedRequest> Requests() const;
    int ConnectionCount() const { return fConnections; }

private:
    void Loop();
    void Serve(int fd);

    int fListen = -1;
    quint16 fPort = 0;
    std::thread fThread;
    std::atomic<bool> fStop{false};
    std::atomic<int> fConnections{0};
    mutable std::mutex fMutex;
    std::function<TScriptedAnswer(const TRecordedRequest &)> fHandler;
    QList<TRecordedRequest> fRequests;
    SSL_CTX *fTls = nullptr;
};

} // namespace sprouttest
