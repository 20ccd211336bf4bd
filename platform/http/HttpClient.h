#pragma once
// A synchronous HTTP/1.1 client for the user-interface thread. A request runs on libcurl's multi interface
// while the caller's thread keeps handling Qt events, so windows repaint and a cancel button can call
// Abort(). A request fails on transport errors, on a time-out of inactivity, on an abort, and on status
// codes of 400 and above other than 401 and 407 (whose answers are read like any other).

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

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
    qint64 RcvdCount() const { return fData.size(); }
    QString ErrorText() const { return fError; }
    bool WasAborted() const { return fAborted; }

private:
    struct TCurl;
    bool Run(const std::function<bool(TCurl &)> &prepare);
    bool Fail(const QString &text);

    std::unique_ptr<TCurl> fCurl;
    std::shared_ptr<bool> fAlive;
    bool fBusy = false;
    bool fAbortRequested = false;
    bool fAborted = false;
    int fStatusCode = 0;
    QList<QByteArray> fHeaders;
    QByteArray fData;
    QString fError;

    friend struct THttpCallbacks;
};

} // namespace sprout
