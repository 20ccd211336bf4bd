#pragma once
// A synchronous HTTP/1.1 client for the user-interface thread. A request runs on libcurl's multi interface
// while the caller's thread keeps handling Qt events, so windows repaint and a cancel button can call
// Abort(). A request fails on transport errors, on a time-out of inactivity, on its total time limit, on an
// answer larger than it takes, on an abort, and on status codes of 400 and above other than 401 and 407
// (whose answers are read like any other).

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace sprout {

// TLS settings of a client that talks HTTPS only. The trusted authorities are those of the bundle alone
// (never the system's); the client certificate is offered when both of its files exist.
struct THttpTlsOptions
{
    QString TrustBundleFile;
    QString ClientCertFile;
    QString ClientKeyFile;
    QString KeyPassPhrase;
    // Seconds a TLS session stays reusable; 0 keeps OpenSSL's default.
    long SessionTimeout = 0;
};

// Why the last request failed, for callers that tell the user more than "no connection".
enum class THttpFailure {
    None,
    Transport,   // no connection, TLS, protocol, redirects, status codes
    Inactivity,  // no byte for Timeout seconds
    TookTooLong, // TotalTimeout passed
    TooLarge,    // the answer announced or brought more than MaxBytes
    Write,       // RcvdStream took no more
    Aborted,
};

class THttpClient
{
public:
    THttpClient();
    ~THttpClient(); // aborts a request that still runs
    THttpClient(const THttpClient &) = delete;
    THttpClient &operator=(const THttpClient &) = delete;

    // Request settings ------------------------------------------------------------------------------
    QString URL;
    QByteArray Agent;
    QByteArray Accept;
    QByteArray Reference; // the Referer header; none when empty
    QByteArray AcceptLanguage;
    QByteArray Connection;
    bool FollowRelocation = true;
    int MaxRedirects = 5;
    // Seconds without any byte sent or received after which the request fails.
    int Timeout = 30;
    // Seconds the whole request may take, redirects included; 0 sets no limit.
    int TotalTimeout = 0;
    // The most bytes the answer's body may have. An answer whose Content-Length is larger fails before its
    // body is read; one without it fails as soon as it brings more.
    qint64 MaxBytes = kDefaultMaxBytes;
    static constexpr qint64 kDefaultMaxBytes = qint64(1) << 20;
    // When set, the body is written there as it arrives instead of into RcvdData() (which stays empty);
    // a write that fails ends the request.
    QIODevice *RcvdStream = nullptr;
    // With TLS options set, the address and every redirect must be https.
    std::optional<THttpTlsOptions> Tls;
    // Each block of the answer's body as it arrives; RcvdHeaders() already holds the answer's headers.
    std::function<void(const QByteArray &block)> OnDocData;

    // Requests: true when the answer came (status below 400, or 401, or 407).
    bool Get();
    // A multipart/form-data POST of one file part: field name, the file's bytes, the part's file name and
    // content type. A file that cannot be read fails the request before anything is sent.
    bool PostFile(const QByteArray &fieldName, const QString &filePath, const QString &partFileName,
                  const QByteArray &partType);
    // Ends the running request (it then fails); does nothing when none runs.
    void Abort();
    bool IsBusy() const { return fBusy; }

    // The last request's outcome ---------------------------------------------------------------------
    int StatusCode() const { return fStatusCode; }
    // The header lines ("Name: value") of the last answer, after any redirects.
    const QList<QByteArray> &RcvdHeaders() const { return fHeaders; }
    // The value of a received header, trimmed; empty when absent. Names compare ignoring case.
    QByteArray RcvdHeader(const QByteArray &name) const;
    const QByteArray &RcvdData() const { return fData; }
    // The answer as text: a byte-order mark selects UTF-8 or UTF-16; without one it is UTF-8, the
    // program's text encoding on this platform.
    QString RcvdText() const { return DecodeAnswerText(fData); }
    static QString DecodeAnswerText(const QByteArray &bytes);
    // Bytes of the body received, into RcvdData() or RcvdStream.
    qint64 RcvdCount() const { return fCount; }
    QString ErrorText() const { return fError; }
    THttpFailure Failure() const { return fFailure; }
    bool WasAborted() const { return fAborted; }

private:
    struct TCurl;
    bool Run(const std::function<bool(TCurl &)> &prepare);
    bool Fail(const QString &text, THttpFailure kind = THttpFailure::Transport);
    void ResetOutcome();

    std::unique_ptr<TCurl> fCurl;
    std::shared_ptr<bool> fAlive;
    bool fBusy = false;
    bool fAbortRequested = false;
    bool fAborted = false;
    int fStatusCode = 0;
    QList<QByteArray> fHeaders;
    QByteArray fData;
    qint64 fCount = 0;
    QString fError;
    THttpFailure fFailure = THttpFailure::None;
    // Set by the callbacks when they stop the transfer themselves.
    THttpFailure fStopReason = THttpFailure::None;
    QString fStopText;

    friend struct THttpCallbacks;
};

} // namespace sprout
