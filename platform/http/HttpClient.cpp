/*
 * Runs blocking HTTP GET requests and single-file multipart POST requests through libcurl's multi
 * interface. libcurl is loaded on the first request. Run opens the libraries and configures a
 * fresh easy handle from the public settings. A caller-supplied prepare step then adds the method,
 * and Run loops over curl_multi_perform and curl_multi_poll while pumping Qt events and checking
 * the abort, inactivity and total-time limits. The static THttpCallbacks functions receive the
 * client as libcurl user data and fill the body, headers, activity times and stop reason. Run
 * turns these and libcurl's result code into StatusCode, ErrorText and Failure.
 */
#include "platform/http/HttpClient.h"

#include "platform/os/LazyLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <chrono>
#include <mutex>

namespace sprout {
namespace {

using TSteady = std::chrono::steady_clock;

// How long one wait for the sockets lasts before the Qt events get their turn.
constexpr int kPollMs = 10;

// libcurl and the OpenSSL it is built on are opened by the first request, not at program start (they and
// their dependencies would cost every start tens of milliseconds).
#define SPROUT_CURL_FUNCTIONS(F)                                                                               \
    F(curl_global_init) F(curl_easy_init) F(curl_easy_cleanup) F(curl_easy_setopt) F(curl_easy_getinfo)       \
    F(curl_easy_strerror) F(curl_multi_init) F(curl_multi_cleanup) F(curl_multi_add_handle)                   \
    F(curl_multi_remove_handle) F(curl_multi_perform) F(curl_multi_poll) F(curl_multi_wakeup)                 \
    F(curl_multi_info_read) F(curl_slist_append) F(curl_slist_free_all) F(curl_mime_init) F(curl_mime_free)   \
    F(curl_mime_addpart) F(curl_mime_name) F(curl_mime_filedata) F(curl_mime_filename) F(curl_mime_type)
SPROUT_LAZY_TABLE(TCurlFunctions, SPROUT_CURL_FUNCTIONS)

#define SPROUT_SSL_FUNCTIONS(F) F(SSL_CTX_ctrl) F(SSL_CTX_set_timeout)
SPROUT_LAZY_TABLE(TSslFunctions, SPROUT_SSL_FUNCTIONS)

TLazyLibrary<TCurlFunctions> gCurlLibrary("libcurl.so.4");
// libcurl's own libssl: loaded with libcurl already, so opening it again only finds it.
TLazyLibrary<TSslFunctions> gSslLibrary("libssl.so.3");

// Called only after the client's request opened the library.
const TCurlFunctions *const gCurl = &gCurlLibrary.Table();
// Only SslContext dereferences this, and Run installs that callback only when Tls is set, after it
// has opened gSslLibrary.
const TSslFunctions *const gSsl = &gSslLibrary.Table();

// Fills *error and returns false when the library cannot be opened. curl_global_init runs once per
// process, however many clients exist, and always before any easy or multi handle is created.
bool OpenCurl(QString *error)
{
    if (!gCurlLibrary.Open(error))
        return false;
    static std::once_flag once;
    std::call_once(once, [] { gCurl->curl_global_init(CURL_GLOBAL_DEFAULT); });
    return true;
}

// Copies the bytes and strips surrounding whitespace, including the CRLF ending each header line:
// "Content-Length: 42\r\n" becomes "Content-Length: 42".
QByteArray Trimmed(const char *data, size_t size)
{
    return QByteArray(data, static_cast<qsizetype>(size)).trimmed();
}

} // namespace

// libcurl state of one client. Multi lives as long as the client and is reused by every request,
// while Easy, Headers and Mime belong to a single request. ErrorBuffer receives libcurl's detailed
// message. LastActivity, LastDown and LastUp drive the inactivity limit, and SessionTimeout is
// read by SslContext.
struct THttpClient::TCurl
{
    CURLM *Multi = nullptr;
    CURL *Easy = nullptr;
    curl_slist *Headers = nullptr;
    curl_mime *Mime = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    TSteady::time_point LastActivity;
    // Byte counts last reported to Progress; only a change in them counts as activity.
    curl_off_t LastDown = 0;
    curl_off_t LastUp = 0;
    long SessionTimeout = 0;

    // Can be called repeatedly because every pointer is nulled. The easy handle is removed from
    // the multi handle before cleanup, and it is cleaned up before the MIME body and header list
    // it refers to are freed.
    void ReleaseRequest()
    {
        if (Easy) {
            if (Multi)
                gCurl->curl_multi_remove_handle(Multi, Easy);
            gCurl->curl_easy_cleanup(Easy);
            Easy = nullptr;
        }
        if (Mime) {
            gCurl->curl_mime_free(Mime);
            Mime = nullptr;
        }
        if (Headers) {
            gCurl->curl_slist_free_all(Headers);
            Headers = nullptr;
        }
    }
    // Multi is cleaned up last, after ReleaseRequest has detached the easy handle from it.
    ~TCurl()
    {
        ReleaseRequest();
        if (Multi)
            gCurl->curl_multi_cleanup(Multi);
    }
};

// libcurl's C callbacks, with access to the client.
struct THttpCallbacks
{
    // Anything but n stops the transfer (CURLE_WRITE_ERROR); the reason is kept for Run.
    static size_t Stop(THttpClient *client, THttpFailure kind, const QString &text)
    {
        client->fStopReason = kind;
        client->fStopText = text;
        return 0;
    }

    static size_t Write(char *data, size_t size, size_t count, void *user)
    {
        // Every callback gets the client back from the this pointer that Run passes as user data.
        auto *client = static_cast<THttpClient *>(user);
        const size_t n = size * count;
        client->fCurl->LastActivity = TSteady::now();
        const qint64 limit = client->MaxBytes;
        // An announced length above the limit is refused by libcurl itself (CURLOPT_MAXFILESIZE_LARGE) before
        // any of the body; what arrives is counted here, for answers that announce nothing.
        if (static_cast<quint64>(client->fCount) + n > static_cast<quint64>(limit))
            return Stop(client, THttpFailure::TooLarge, QStringLiteral("the answer is larger than %1 bytes").arg(limit));
        // fromRawData does not copy, so the block is valid only during this call; OnDocData
        // therefore receives its own copy.
        const QByteArray block = QByteArray::fromRawData(data, static_cast<qsizetype>(n));
        if (client->RcvdStream) {
            // A short write counts as a failure just like an error.
            if (client->RcvdStream->write(block) != block.size())
                return Stop(client, THttpFailure::Write,
                            QStringLiteral("the answer cannot be written: %1").arg(client->RcvdStream->errorString()));
        } else {
            client->fData.append(block);
        }
        // The count includes streamed bytes, so RcvdCount is meaningful even when RcvdData stays
        // empty.
        client->fCount += static_cast<qint64>(n);
        if (client->OnDocData)
            client->OnDocData(QByteArray(data, static_cast<qsizetype>(n)));
        // Returning n tells libcurl that the whole block was consumed.
        return n;
    }

    // libcurl calls this once per header line, including the status line and the blank line that
    // ends each header block.
    static size_t Header(char *data, size_t size, size_t count, void *user)
    {
        auto *client = static_cast<THttpClient *>(user);
        const size_t n = size * count;
        client->fCurl->LastActivity = TSteady::now();
        const QByteArray line = Trimmed(data, n);
        // A status line such as "HTTP/1.1 301 Moved" starts a new block, so fHeaders ends up
        // holding only the last answer's headers.
        if (line.startsWith("HTTP/"))
            client->fHeaders.clear(); // a new answer (after a redirect or a 100 Continue)
        else if (!line.isEmpty())
            client->fHeaders.append(line);
        return n;
    }

    static int Progress(void *user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
    {
        auto *client = static_cast<THttpClient *>(user);
        THttpClient::TCurl &c = *client->fCurl;
        // libcurl calls this periodically even when nothing moves, so refreshing the time only on
        // changed counts lets a stalled connection still reach the inactivity limit.
        if (dlnow != c.LastDown || ulnow != c.LastUp) {
            c.LastDown = dlnow;
            c.LastUp = ulnow;
            c.LastActivity = TSteady::now();
        }
        // A nonzero return makes libcurl abort the transfer; Run then sees fAbortRequested and
        // reports it as an abort.
        return client->fAbortRequested ? 1 : 0;
    }

    // Our TLS settings that libcurl has no option for, applied to its OpenSSL context.
    static CURLcode SslContext(CURL *, void *sslctx, void *user)
    {
        auto *client = static_cast<THttpClient *>(user);
        auto *ctx = static_cast<SSL_CTX *>(sslctx);
        // What SSL_CTX_set_min_proto_version and SSL_CTX_set_session_cache_mode expand to.
        if (gSsl->SSL_CTX_ctrl(ctx, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr) != 1)
            return CURLE_SSL_CIPHER;
        gSsl->SSL_CTX_ctrl(ctx, SSL_CTRL_SET_SESS_CACHE_MODE,
                           SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_LOOKUP | SSL_SESS_CACHE_NO_INTERNAL_STORE,
                           nullptr);
        // Zero or negative values leave OpenSSL's session timeout untouched.
        if (client->fCurl->SessionTimeout > 0)
            gSsl->SSL_CTX_set_timeout(ctx, client->fCurl->SessionTimeout);
        return CURLE_OK;
    }
};

// fAlive is shared so that Run can keep its own reference and notice that the client was destroyed
// while Qt events ran.
THttpClient::THttpClient() : fCurl(std::make_unique<TCurl>()), fAlive(std::make_shared<bool>(true)) {}

// Run holds its own copy of fAlive, so after this flag drops it returns without touching any
// member.
THttpClient::~THttpClient()
{
    *fAlive = false;
    fAbortRequested = true;
}

// Linear scan in which the first matching line wins. A colon at position 0, or no colon at all,
// never matches. For example, "content-length: 42" asked as "Content-Length" returns "42".
QByteArray THttpClient::RcvdHeader(const QByteArray &name) const
{
    for (const QByteArray &line : fHeaders) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The byte-order mark is removed before decoding: 2 bytes for UTF-16 and 3 for UTF-8.
QString THttpClient::DecodeAnswerText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return QString::fromUtf8(bytes);
}

// Only raises a flag, which Run's loop checks on its next pass. This normally happens from an
// event handled inside that loop. The wakeup interrupts curl_multi_poll so the abort is noticed
// without waiting out kPollMs.
void THttpClient::Abort()
{
    if (!fBusy)
        return;
    fAbortRequested = true;
    if (fCurl->Multi)
        gCurl->curl_multi_wakeup(fCurl->Multi);
}

// Always returns false so that callers can write return Fail(...). The default kind is Transport.
bool THttpClient::Fail(const QString &text, THttpFailure kind)
{
    fError = text;
    fFailure = kind;
    return false;
}

// fAbortRequested is not cleared here; Run resets it separately right after this call.
void THttpClient::ResetOutcome()
{
    fStatusCode = 0;
    fHeaders.clear();
    fData.clear();
    fCount = 0;
    fError.clear();
    fFailure = THttpFailure::None;
    fStopReason = THttpFailure::None;
    fStopText.clear();
    fAborted = false;
}

bool THttpClient::Get()
{
    // The prepare step only switches the easy handle to GET; everything else comes from Run.
    return Run([](TCurl &c) { return gCurl->curl_easy_setopt(c.Easy, CURLOPT_HTTPGET, 1L) == CURLE_OK; });
}

bool THttpClient::PostFile(const QByteArray &fieldName, const QString &filePath, const QString &partFileName,
                           const QByteArray &partType)
{
    const QFileInfo info(filePath);
    // When busy, this reports the error without ResetOutcome so the running request's results stay
    // intact.
    if (!info.isFile() || !info.isReadable()) {
        if (fBusy)
            return Fail(QStringLiteral("a request is already running"));
        ResetOutcome();
        return Fail(QStringLiteral("cannot read %1").arg(filePath));
    }
    // libcurl opens the file itself, so the path is passed in the local 8-bit file name encoding.
    const QByteArray path = QFile::encodeName(filePath);
    const QByteArray name = partFileName.toUtf8();
    return Run([&](TCurl &c) {
        // Storing the MIME body in TCurl right away lets ReleaseRequest free it even if a later
        // step fails. A failed init yields a null part, and the chain returns false.
        c.Mime = gCurl->curl_mime_init(c.Easy);
        curl_mimepart *part = gCurl->curl_mime_addpart(c.Mime);
        // libcurl escapes quotes and line breaks in the names of the part header.
        return part && gCurl->curl_mime_name(part, fieldName.constData()) == CURLE_OK &&
               gCurl->curl_mime_filedata(part, path.constData()) == CURLE_OK &&
               gCurl->curl_mime_filename(part, name.constData()) == CURLE_OK &&
               gCurl->curl_mime_type(part, partType.constData()) == CURLE_OK &&
               gCurl->curl_easy_setopt(c.Easy, CURLOPT_MIMEPOST, c.Mime) == CURLE_OK;
    });
}

bool THttpClient::Run(const std::function<bool(TCurl &)> &prepare)
{
    // Checked before ResetOutcome so that a nested call cannot wipe the outcome of the request
    // already running.
    if (fBusy)
        return Fail(QStringLiteral("a request is already running"));
    ResetOutcome();
    fAbortRequested = false;

    QString missing;
    // libssl is needed only for the SslContext callback, which is set only with Tls.
    if (!OpenCurl(&missing) || (Tls && !gSslLibrary.Open(&missing)))
        return Fail(missing);
    TCurl &c = *fCurl;
    // Clears leftovers from a previous request that returned early, for example after a failed
    // prepare, which leaves its easy handle attached.
    c.ReleaseRequest();
    if (!c.Multi)
        c.Multi = gCurl->curl_multi_init();
    c.Easy = gCurl->curl_easy_init();
    if (!c.Multi || !c.Easy)
        return Fail(QStringLiteral("libcurl could not be initialised"));
    CURL *e = c.Easy;

    const QByteArray url = URL.toUtf8();
    // With Tls set, both the first address and every redirect are limited to https.
    const QByteArray protocols = Tls ? QByteArrayLiteral("https") : QByteArrayLiteral("http,https");
    // Cleared so that a stale message from the previous request is not reported below.
    c.ErrorBuffer[0] = '\0';
    gCurl->curl_easy_setopt(e, CURLOPT_ERRORBUFFER, c.ErrorBuffer);
    gCurl->curl_easy_setopt(e, CURLOPT_URL, url.constData());
    gCurl->curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols.constData());
    gCurl->curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols.constData());
    gCurl->curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy string makes libcurl use no proxy, including one named by environment
    // variables.
    gCurl->curl_easy_setopt(e, CURLOPT_PROXY, "");
    gCurl->curl_easy_setopt(e, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    gCurl->curl_easy_setopt(e, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    gCurl->curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, FollowRelocation ? 1L : 0L);
    gCurl->curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(MaxRedirects));
    // 0 leaves libcurl's default connect timeout in place.
    gCurl->curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(Timeout > 0 ? Timeout : 0));
    // libcurl refuses an announced Content-Length above this itself (Write counts what arrives).
    gCurl->curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBytes > 0 ? MaxBytes : 0));
    if (!Agent.isEmpty())
        gCurl->curl_easy_setopt(e, CURLOPT_USERAGENT, Agent.constData());
    if (!Reference.isEmpty())
        gCurl->curl_easy_setopt(e, CURLOPT_REFERER, Reference.constData());

    // The client waits for no "100 Continue" before it sends a body.
    c.Headers = gCurl->curl_slist_append(c.Headers, "Expect:");
    if (!Accept.isEmpty())
        c.Headers = gCurl->curl_slist_append(c.Headers, ("Accept: " + Accept).constData());
    if (!AcceptLanguage.isEmpty())
        c.Headers = gCurl->curl_slist_append(c.Headers, ("Accept-Language: " + AcceptLanguage).constData());
    if (!Connection.isEmpty())
        c.Headers = gCurl->curl_slist_append(c.Headers, ("Connection: " + Connection).constData());
    gCurl->curl_easy_setopt(e, CURLOPT_HTTPHEADER, c.Headers);

    gCurl->curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &THttpCallbacks::Write);
    gCurl->curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    gCurl->curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &THttpCallbacks::Header);
    gCurl->curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    gCurl->curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &THttpCallbacks::Progress);
    gCurl->curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // Without this, libcurl never calls Progress, and both the inactivity limit and the abort
    // would only be noticed through the loop.
    gCurl->curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    QByteArray caFile, certFile, keyFile, keyPass;
    if (Tls) {
        // A missing bundle fails the request before any connection is made.
        if (!QFileInfo(Tls->TrustBundleFile).isFile())
            return Fail(QStringLiteral("the trust bundle %1 is missing").arg(Tls->TrustBundleFile));
        caFile = QFile::encodeName(Tls->TrustBundleFile);
        gCurl->curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData());
        // A null CAPATH leaves the bundle as the only source of trusted authorities.
        gCurl->curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
        gCurl->curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        gCurl->curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        gCurl->curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // If either file is missing, no client certificate is sent and nothing reports it.
        if (QFileInfo(Tls->ClientCertFile).isFile() && QFileInfo(Tls->ClientKeyFile).isFile()) {
            certFile = QFile::encodeName(Tls->ClientCertFile);
            keyFile = QFile::encodeName(Tls->ClientKeyFile);
            keyPass = Tls->KeyPassPhrase.toUtf8();
            gCurl->curl_easy_setopt(e, CURLOPT_SSLCERT, certFile.constData());
            gCurl->curl_easy_setopt(e, CURLOPT_SSLCERTTYPE, "PEM");
            gCurl->curl_easy_setopt(e, CURLOPT_SSLKEY, keyFile.constData());
            gCurl->curl_easy_setopt(e, CURLOPT_SSLKEYTYPE, "PEM");
            gCurl->curl_easy_setopt(e, CURLOPT_KEYPASSWD, keyPass.constData());
        }
        // Stored in TCurl because SslContext reads it from there, not from Tls.
        c.SessionTimeout = Tls->SessionTimeout;
        gCurl->curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &THttpCallbacks::SslContext);
        gCurl->curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);
    }
    if (!prepare(c))
        return Fail(QStringLiteral("the request could not be prepared"));

    if (gCurl->curl_multi_add_handle(c.Multi, e) != CURLM_OK)
        return Fail(QStringLiteral("the request could not be started"));

    // Set only once the handle is added, so every earlier Fail return leaves the client idle.
    fBusy = true;
    // A local copy that survives the client, checked after processEvents.
    const std::shared_ptr<bool> alive = fAlive;
    c.LastActivity = TSteady::now();
    c.LastDown = c.LastUp = 0;
    const auto limit = std::chrono::seconds(Timeout > 0 ? Timeout : 0);
    const TSteady::time_point started = c.LastActivity;
    const auto total = std::chrono::seconds(TotalTimeout > 0 ? TotalTimeout : 0);
    CURLcode result = CURLE_OK;
    QString failure;
    THttpFailure kind = THttpFailure::Transport;
    // Each pass drives the transfer, then checks completion, abort, inactivity and total time in
    // that order, then waits up to kPollMs on the sockets and runs Qt events for up to kPollMs.
    for (;;) {
        int running = 0;
        if (gCurl->curl_multi_perform(c.Multi, &running) != CURLM_OK) {
            failure = QStringLiteral("libcurl failed");
            break;
        }
        // A transfer that finished in the same pass as an abort request still counts by its own
        // result, because this check comes first.
        if (running == 0) {
            int left = 0;
            while (CURLMsg *msg = gCurl->curl_multi_info_read(c.Multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == e)
                    result = msg->data.result;
            break;
        }
        if (fAbortRequested) {
            failure = QStringLiteral("aborted");
            kind = THttpFailure::Aborted;
            fAborted = true;
            break;
        }
        const TSteady::time_point now = TSteady::now();
        // With Timeout at 30, more than 30 s without changed byte counts or callback activity ends
        // the request with Inactivity.
        if (Timeout > 0 && now - c.LastActivity > limit) {
            failure = QStringLiteral("no data for %1 s").arg(Timeout);
            kind = THttpFailure::Inactivity;
            break;
        }
        if (TotalTimeout > 0 && now - started > total) {
            failure = QStringLiteral("the request took longer than %1 s").arg(TotalTimeout);
            kind = THttpFailure::TookTooLong;
            break;
        }
        gCurl->curl_multi_poll(c.Multi, nullptr, 0, kPollMs, nullptr);
        // Without a QCoreApplication the loop only polls the sockets.
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
            if (!*alive)
                return false; // the owner went away while its events ran; nothing of it may be touched
        }
    }
    fBusy = false;

    // A failure detected by the loop takes precedence. Otherwise libcurl's code is mapped: a
    // callback abort, a stop by Write, or Content-Length over the limit. Anything else falls
    // through to libcurl's text.
    if (failure.isEmpty() && result != CURLE_OK) {
        if (fAbortRequested) {
            fAborted = true;
            failure = QStringLiteral("aborted");
            kind = THttpFailure::Aborted;
        } else if (fStopReason != THttpFailure::None) {
            failure = fStopText;
            kind = fStopReason;
        } else if (result == CURLE_FILESIZE_EXCEEDED) {
            failure = QStringLiteral("the answer is larger than %1 bytes").arg(MaxBytes);
            kind = THttpFailure::TooLarge;
        } else {
            // The error buffer usually names the host or TLS detail, which is more specific than
            // the generic strerror text.
            failure = QString::fromUtf8(c.ErrorBuffer[0] ? c.ErrorBuffer : gCurl->curl_easy_strerror(result));
        }
    }
    long status = 0;
    // Read before ReleaseRequest frees the easy handle; it stays 0 when no answer arrived.
    gCurl->curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    fStatusCode = static_cast<int>(status);
    // The multi handle is kept for the next request.
    c.ReleaseRequest();
    if (!failure.isEmpty())
        return Fail(failure, kind);
    // For 401 and 407 the call returns true, and their headers and body are kept like any other
    // answer's. For example, 404 fails with "HTTP status 404" and kind Transport.
    if (fStatusCode >= 400 && fStatusCode != 401 && fStatusCode != 407)
        return Fail(QStringLiteral("HTTP status %1").arg(fStatusCode));
    return true;
}

} // namespace sprout
