// The HTTP client against a scripted server on 127.0.0.1.
#include "platform/http/HttpClient.h"

#include "ChildRun.h"
#include "TestEnv.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <dlfcn.h>
#include <unistd.h>

using namespace sprout;
using sprouttest::TRecordedRequest;
using sprouttest::TScriptedAnswer;
using sprouttest::TTestHttpServer;

namespace {

// Each test gets its own server, started in SetUp, and a client with default settings. The ASSERT
// in SetUp ends the test if no port could be opened. Members are destroyed in reverse order, so
// the client goes before the server it may still be talking to.
class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    TTestHttpServer server;
    THttpClient client;
};

// Builds the scripted reply for one status. The reason phrase is "OK" below 400 and "Failed" from
// 400 up, so Answer(404) sends "404 Failed". Body and extra header lines are moved in as given.
TScriptedAnswer Answer(int status, QByteArray body = {}, QList<QByteArray> headers = {})
{
    TScriptedAnswer a;
    a.Status = status;
    a.Reason = status < 400 ? "OK" : "Failed";
    a.Body = std::move(body);
    a.Headers = std::move(headers);
    return a;
}

// Returns everything after "boundary=" to the end of the header. For "multipart/form-data;
// boundary=XYZ" that is "XYZ". The 9 skips the length of "boundary=". It returns an empty array
// when the parameter is missing.
QByteArray Boundary(const QByteArray &contentType)
{
    const qsizetype at = contentType.indexOf("boundary=");
    return at < 0 ? QByteArray() : contentType.mid(at + 9);
}

} // namespace

TEST_F(HttpClientTest, GetSendsTheConfiguredHeadersAndReadsTheAnswer)
{
    server.AnswerAlways(Answer(200, "hello", {"X-Extra: one"}));
    client.URL = server.Url(QStringLiteral("/a/b.txt"));
    client.Agent = "Sprouthold";
    client.Accept = "image/gif, */*";
    client.Reference = "http://127.0.0.1/";
    client.AcceptLanguage = "en, ru";
    client.Connection = "Keep-Alive";
    ASSERT_TRUE(client.Get()) << client.ErrorText().toStdString();
    EXPECT_EQ(client.StatusCode(), 200);
    EXPECT_EQ(client.RcvdData(), "hello");
    // The header was sent as "X-Extra", so asking for "x-extra" shows that lookup ignores case.
    EXPECT_EQ(client.RcvdHeader("x-extra"), "one");
    // The server frames "hello" with its own Content-Length, and that header is visible to the
    // client like any other.
    EXPECT_EQ(client.RcvdHeader("Content-Length"), "5");

    const QList<TRecordedRequest> reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].Method, "GET");
    EXPECT_EQ(reqs[0].Path, "/a/b.txt");
    EXPECT_EQ(reqs[0].Version, "HTTP/1.1");
    EXPECT_EQ(reqs[0].Header("User-Agent"), "Sprouthold");
    EXPECT_EQ(reqs[0].Header("Accept"), "image/gif, */*");
    EXPECT_EQ(reqs[0].Header("Referer"), "http://127.0.0.1/");
    EXPECT_EQ(reqs[0].Header("Accept-Language"), "en, ru");
    EXPECT_EQ(reqs[0].Header("Connection"), "Keep-Alive");
    // The client must not send an Expect header, which would make the server hold back a reply.
    EXPECT_TRUE(reqs[0].Header("Expect").isEmpty());
}

// Everything below 400 succeeds, 400 and above fails, with 401 and 407 as the exceptions. Each
// case reuses the same client, so the table also checks that state from one request does not leak
// into the next.
TEST_F(HttpClientTest, StatusCodesOfFourHundredAndAboveFailExceptAuthenticationAnswers)
{
    const struct
    {
        int status;
        bool ok;
    } cases[] = {{200, true}, {204, true}, {304, true}, {399, true}, {400, false}, {401, true},
                 {403, false}, {404, false}, {407, true},  {500, false}, {503, false}};
    client.URL = server.Url(QStringLiteral("/x"));
    for (const auto &c : cases) {
        // 204 and 304 are sent with no body, as those statuses carry none.
        server.AnswerAlways(Answer(c.status, c.status == 204 || c.status == 304 ? QByteArray() : "body"));
        EXPECT_EQ(client.Get(), c.ok) << c.status;
        EXPECT_EQ(client.StatusCode(), c.status);
        // Authentication answers count as success, and their body must be read, not dropped.
        if (c.status == 401 || c.status == 407) {
            EXPECT_EQ(client.RcvdData(), "body") << "the answer of " << c.status << " is read";
        }
        if (!c.ok) {
            EXPECT_FALSE(client.ErrorText().isEmpty());
        }
    }
}

// One body is delivered four ways: with Content-Length, chunked, ended by closing the connection,
// and chunked in 1000-byte pieces 20 ms apart. Each way must give the same bytes through RcvdData,
// through the OnDocData blocks and in RcvdCount.
TEST_F(HttpClientTest, BodiesArriveInBlocksWhateverTheirFraming)
{
    // Holds "0,1,2,...,1999,". That is 10*2 + 90*3 + 900*4 + 1000*5 = 8890 bytes, enough to need
    // several reads.
    QByteArray body;
    for (int i = 0; i < 2000; ++i)
        body += QByteArray::number(i) + ',';
    const struct
    {
        const char *name;
        bool chunked;
        bool length;
        int drip;
    } cases[] = {{"length", false, true, 0},
                 {"chunked", true, false, 0},
                 {"until close", false, false, 0},
                 {"slow drip", true, false, 1000}};
    client.URL = server.Url(QStringLiteral("/d"));
    for (const auto &c : cases) {
        TScriptedAnswer a = Answer(200, body);
        a.Chunked = c.chunked;
        a.ContentLength = c.length;
        a.DripBytes = c.drip;
        a.DripDelayMs = c.drip ? 20 : 0;
        server.AnswerAlways(a);
        QByteArray blocks;
        int count = 0;
        // The callback is replaced for each case, so blocks and count only collect the current
        // request.
        client.OnDocData = [&](const QByteArray &block) {
            blocks += block;
            ++count;
        };
        ASSERT_TRUE(client.Get()) << c.name << ": " << client.ErrorText().toStdString();
        EXPECT_EQ(client.RcvdData(), body) << c.name;
        EXPECT_EQ(blocks, body) << c.name;
        EXPECT_EQ(client.RcvdCount(), body.size()) << c.name;
        if (c.drip) {
            // With 1000-byte drips the 8890 bytes arrive in at least 8890 / 1000 = 8 pieces
            // (integer division), so at least 8 separate calls are expected.
            EXPECT_GE(count, body.size() / c.drip) << c.name;
        }
    }
}

TEST_F(HttpClientTest, FollowsUpToFiveRedirectsAndFailsOnTheSixth)
{
    // /r/N redirects to /r/N-1; /r/0 answers.
    server.SetHandler([](const TRecordedRequest &r) {
        // mid(3) drops the leading "/r/", so "/r/5" gives 5. A path without a number gives 0 and
        // ends the chain.
        const int n = r.Path.mid(3).toInt();
        if (n == 0)
            return Answer(200, "end");
        return Answer(302, {}, {"Location: /r/" + QByteArray::number(n - 1)});
    });
    client.URL = server.Url(QStringLiteral("/r/5"));
    ASSERT_TRUE(client.Get()) << client.ErrorText().toStdString();
    EXPECT_EQ(client.RcvdData(), "end");
    EXPECT_EQ(client.StatusCode(), 200);
    // /r/5 through /r/0 is five redirects and six requests in all.
    EXPECT_EQ(server.Requests().size(), 6);

    // Starting from /r/6 needs six redirects, one more than allowed. The request fails and no body
    // from the chain is kept.
    client.URL = server.Url(QStringLiteral("/r/6"));
    EXPECT_FALSE(client.Get());
    EXPECT_TRUE(client.RcvdData().isEmpty());
}

// The server waits 8 s before answering, and Timeout is 1. The elapsed window of 900 to 4000 ms
// shows the request ended after about one second of silence, not after the server's 8 s.
TEST_F(HttpClientTest, AStalledServerFailsAfterTheInactivityTimeOut)
{
    TScriptedAnswer a = Answer(200, "late");
    a.StallMs = 8000;
    server.AnswerAlways(a);
    client.URL = server.Url(QStringLiteral("/stall"));
    client.Timeout = 1;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(client.Get());
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_LT(t.elapsed(), 4000);
    // A timeout is not reported as an abort.
    EXPECT_FALSE(client.WasAborted());
}

// The inactivity timer restarts whenever a byte arrives, so a long transfer with short gaps
// succeeds.
TEST_F(HttpClientTest, ASlowButSteadyAnswerIsNotATimeOut)
{
    TScriptedAnswer a = Answer(200, QByteArray(30, 'x'));
    a.DripBytes = 1;
    a.DripDelayMs = 60; // 1.8 s in all, never 1 s of silence
    server.AnswerAlways(a);
    client.URL = server.Url(QStringLiteral("/drip"));
    client.Timeout = 1;
    ASSERT_TRUE(client.Get()) << client.ErrorText().toStdString();
    EXPECT_EQ(client.RcvdData(), QByteArray(30, 'x'));
}

// Each 100 ms gap is under the 1 s inactivity limit, so only TotalTimeout can stop the 4 s
// transfer. It must stop near 1 s with the TookTooLong failure.
TEST_F(HttpClientTest, ASteadyTrickleFailsAtTheTotalTimeLimit)
{
    TScriptedAnswer a = Answer(200, QByteArray(40, 'x'));
    a.DripBytes = 1;
    a.DripDelayMs = 100; // 4 s in all, never a second of silence
    server.AnswerAlways(a);
    client.URL = server.Url(QStringLiteral("/drip"));
    client.Timeout = 1;
    client.TotalTimeout = 1;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(client.Get());
    EXPECT_GE(t.elapsed(), 900);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(client.Failure(), THttpFailure::TookTooLong);
    EXPECT_FALSE(client.WasAborted());
    EXPECT_FALSE(client.ErrorText().isEmpty());
}

// With MaxBytes at 4096, each case fails as early as the size becomes known. mostRead is the upper
// bound on what RcvdCount may show. An announced length fails before any body is read. A chunked
// or close-delimited body of 12288 bytes fails once 4096 have come in. Exactly 4096 bytes
// succeeds.
TEST_F(HttpClientTest, AnAnswerLargerThanTheRequestTakesFailsAsSoonAsThatIsKnown)
{
    constexpr qint64 limit = 4096;
    const struct
    {
        const char *name;
        QByteArray body;
        bool chunked;
        bool length;
        QList<QByteArray> headers;
        bool ok;
        qint64 mostRead; // bytes the client may have taken in before it stopped
    } cases[] = {
        {"announced beyond 4 GiB", "tiny", false, false, {"Content-Length: 4294967424"}, false, 0},
        {"announced one too many", QByteArray(limit + 1, 'a'), false, true, {}, false, 0},
        {"chunked", QByteArray(3 * limit, 'c'), true, false, {}, false, limit},
        {"until close", QByteArray(3 * limit, 'u'), false, false, {}, false, limit},
        {"exactly the limit", QByteArray(limit, 'e'), true, false, {}, true, limit},
    };
    // 4294967424 is 2^32 + 128, so a length cut to 32 bits would look like a harmless 128 bytes.
    // The client must still refuse it without reading.
    client.URL = server.Url(QStringLiteral("/big"));
    client.MaxBytes = limit;
    for (const auto &c : cases) {
        TScriptedAnswer a = Answer(200, c.body, c.headers);
        a.Chunked = c.chunked;
        a.ContentLength = c.length;
        // Sending in 1000-byte pieces makes the limit fall in the middle of the stream rather than
        // within a single read.
        a.DripBytes = 1000;
        server.AnswerAlways(a);
        EXPECT_EQ(client.Get(), c.ok) << c.name << ": " << client.ErrorText().toStdString();
        EXPECT_LE(client.RcvdCount(), c.mostRead) << c.name;
        EXPECT_EQ(client.RcvdData().size(), client.RcvdCount()) << c.name;
        EXPECT_EQ(client.Failure(), c.ok ? THttpFailure::None : THttpFailure::TooLarge) << c.name;
        if (!c.ok) {
            // The error text names the limit, here "4096 bytes".
            EXPECT_TRUE(client.ErrorText().contains(QStringLiteral("4096 bytes"))) << client.ErrorText().toStdString();
        }
    }
}

// 30000 digit bytes go out in 7000-byte pieces, four full ones and one of 2000. With RcvdStream
// set, the body goes only to the stream, and RcvdData stays empty. RcvdCount still counts every
// byte.
TEST_F(HttpClientTest, AStreamedAnswerIsWrittenAsItComesAndNotKept)
{
    QByteArray body;
    for (int i = 0; i < 30000; ++i)
        body += QByteArray::number(i % 10);
    TScriptedAnswer a = Answer(200, body);
    a.DripBytes = 7000;
    server.AnswerAlways(a);
    client.URL = server.Url(QStringLiteral("/file"));
    QBuffer sink;
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    client.RcvdStream = &sink;
    qint64 seenAtLastBlock = 0;
    client.OnDocData = [&](const QByteArray &) { seenAtLastBlock = sink.size(); };
    ASSERT_TRUE(client.Get()) << client.ErrorText().toStdString();
    EXPECT_TRUE(sink.data() == body);
    // sink.size() is read inside the callback, so the final value equals the whole body only if
    // each block is written to the stream before OnDocData is called.
    EXPECT_EQ(seenAtLastBlock, body.size()) << "each block is in the stream when OnDocData runs";
    EXPECT_TRUE(client.RcvdData().isEmpty());
    EXPECT_EQ(client.RcvdCount(), body.size());

    // a stream that takes nothing ends the request
    QBuffer readOnly;
    // Writing to a buffer opened read-only fails. The request must then end with the Write
    // failure, and the test expects RcvdCount to stay at 0.
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    client.RcvdStream = &readOnly;
    EXPECT_FALSE(client.Get());
    EXPECT_EQ(client.Failure(), THttpFailure::Write);
    EXPECT_EQ(client.RcvdCount(), 0);
}

// The timer fires while Get is still waiting, which shows that Get keeps processing events during
// the wait. Timeout is 30, so only the Abort can end the request within 3 s.
TEST_F(HttpClientTest, AnAbortFromAnEventHandlerEndsTheWaitingRequest)
{
    TScriptedAnswer a = Answer(200, "late");
    a.StallMs = 8000;
    server.AnswerAlways(a);
    client.URL = server.Url(QStringLiteral("/stall"));
    client.Timeout = 30;
    bool secondRefused = false;
    // Inside the handler, a second Get on the busy client must return false while IsBusy stays
    // true. Then Abort ends the outer Get, which returns false with WasAborted set.
    QTimer::singleShot(200, [&] {
        // A request of the same client while one waits is refused, not nested.
        secondRefused = !client.Get() && client.IsBusy();
        client.Abort();
    });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(client.Get());
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_TRUE(client.WasAborted());
    EXPECT_TRUE(secondRefused);
    EXPECT_FALSE(client.IsBusy());
    client.Abort(); // nothing runs: no effect
}

// The timer deletes the client while its Get waits on the stalled server. The test expects that
// Get to return false within 3 s instead of waiting out the 8 s stall. The timer is the only place
// that deletes the client.
TEST_F(HttpClientTest, ADeletedClientEndsItsRequestSafely)
{
    TScriptedAnswer a = Answer(200, "late");
    a.StallMs = 8000;
    server.AnswerAlways(a);
    auto *owned = new THttpClient;
    owned->URL = server.Url(QStringLiteral("/stall"));
    QTimer::singleShot(200, [&] { delete owned; });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(owned->Get());
    EXPECT_LT(t.elapsed(), 3000);
}

// Starting and then stopping a second server yields a local port that nobody listens on. Timeout 2
// bounds the wait if the connect does not fail at once.
TEST_F(HttpClientTest, AnUnreachablePortFails)
{
    TTestHttpServer closed;
    ASSERT_TRUE(closed.Start());
    const QString url = closed.Url(QStringLiteral("/"));
    closed.Stop(); // the port is closed now
    client.URL = url;
    client.Timeout = 2;
    EXPECT_FALSE(client.Get());
    EXPECT_FALSE(client.ErrorText().isEmpty());
}

TEST_F(HttpClientTest, PostFileSendsOneMultipartPartWithTheExactBytes)
{
    QByteArray bytes;
    // Since 7 and 256 share no factor, i*7 % 256 runs through every byte value, including 0, CR
    // and LF, so the upload must pass raw binary unchanged.
    for (int i = 0; i < 70000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("post"));
    // The space in the file name must reach the part header unescaped.
    const QString path = dir + QStringLiteral("/photo 1.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    server.AnswerAlways(Answer(200, "done"));
    client.URL = server.Url(QStringLiteral("/upload.php"));
    ASSERT_TRUE(client.PostFile("file[]", path, QStringLiteral("photo 1.jpg"), "image/jpeg"))
        << client.ErrorText().toStdString();
    EXPECT_EQ(client.RcvdData(), "done");

    const QList<TRecordedRequest> reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1);
    const TRecordedRequest &r = reqs[0];
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Path, "/upload.php");
    const QByteArray type = r.Header("Content-Type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.toStdString();
    const QByteArray boundary = Boundary(type);
    ASSERT_FALSE(boundary.isEmpty());
    // The expected body is exactly one part: the opening boundary, Content-Disposition with the
    // field and file names, Content-Type, a blank line, the file bytes, then the closing boundary
    // with "--". There are no other fields.
    const QByteArray expected = "--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"file[]\"; filename=\"photo 1.jpg\""
                                "\r\nContent-Type: image/jpeg\r\n\r\n" +
                                bytes + "\r\n--" + boundary + "--\r\n";
    // Comparing sizes first gives a readable failure before the comparison of the whole body.
    EXPECT_EQ(r.Body.size(), expected.size());
    EXPECT_TRUE(r.Body == expected);
}

TEST_F(HttpClientTest, PostFileEscapesQuotesAndLineBreaksOfThePartFileName)
{
    const QString path = sprouttest::MakeScratchDir(QStringLiteral("post")) + QStringLiteral("/p.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    client.URL = server.Url(QStringLiteral("/upload.php"));
    // The display name holds a quote and a CR LF followed by a fake header. Encoded as %22 and
    // %0D%0A, it stays inside the filename value.
    ASSERT_TRUE(client.PostFile("file[]", path, QStringLiteral("a\"b\r\nContent-Type: x.jpg"), "image/jpeg"));
    const QByteArray body = server.Requests().value(0).Body;
    EXPECT_TRUE(body.contains("filename=\"a%22b%0D%0AContent-Type: x.jpg\"")) << body.left(300).toStdString();
    // Only the part's own Content-Type line may appear, so the name could not add a header.
    EXPECT_EQ(body.count("\r\nContent-Type: "), 1);
}

TEST_F(HttpClientTest, PostFileOfAMissingFileFailsWithoutARequest)
{
    client.URL = server.Url(QStringLiteral("/upload.php"));
    // A file that cannot be opened fails before any connection is made, which ConnectionCount 0
    // confirms.
    EXPECT_FALSE(client.PostFile("file[]", QStringLiteral("/nonexistent/x.jpg"), QStringLiteral("x.jpg"),
                                 "image/jpeg"));
    EXPECT_FALSE(client.ErrorText().isEmpty());
    EXPECT_EQ(server.ConnectionCount(), 0);
}

// libcurl is opened by the first request. Where it cannot be used, each request fails with the reason, as a
// network failure does, and nothing is sent. In a child whose library path finds a "libcurl.so.4" that is
// no libcurl: a damaged file, or another library that lacks libcurl's functions. (Only while this test program
// does not link libcurl itself: a libcurl loaded at start would be found first.)
TEST_F(HttpClientTest, WithoutAUsableLibcurlEveryRequestFailsWithTheReason)
{
    // This branch runs only in the child started below, whose LD_LIBRARY_PATH makes the broken
    // libcurl.so.4 load first. The parent passes the expected error text in
    // SPROUT_TEST_EXPECTED_ERROR.
    if (sprouttest::InChildRun()) {
        const QString path = sprouttest::MakeScratchDir(QStringLiteral("post")) + QStringLiteral("/p.jpg");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
        f.close();
        const QString expected = qEnvironmentVariable("SPROUT_TEST_EXPECTED_ERROR");
        // Two rounds show that a failed load is not retried into success: both GET and POST fail
        // each time with the same reason, and no status code is set.
        for (int attempt = 0; attempt < 2; ++attempt) {
            client.URL = server.Url(QStringLiteral("/a"));
            EXPECT_FALSE(client.Get());
            EXPECT_TRUE(client.ErrorText().contains(expected)) << client.ErrorText().toStdString();
            EXPECT_EQ(client.StatusCode(), 0);
            EXPECT_FALSE(client.PostFile("file[]", path, QStringLiteral("p.jpg"), "image/jpeg"));
            EXPECT_TRUE(client.ErrorText().contains(expected)) << client.ErrorText().toStdString();
        }
        EXPECT_EQ(server.ConnectionCount(), 0);
        return;
    }
    // dladdr on getpid gives the path of the loaded C library. That real library lacks every curl_
    // function, so it serves as "another library".
    Dl_info libc{};
    ASSERT_NE(::dladdr(reinterpret_cast<void *>(&::getpid), &libc), 0);
    const struct
    {
        const char *Name;
        std::function<bool(const QByteArray &file)> Make;
        QString Expected;
    } cases[] = {
        {"a damaged file", [](const QByteArray &file) {
             QFile f(QString::fromLocal8Bit(file));
             return f.open(QIODevice::WriteOnly) && f.write("not a library") > 0;
         }, QStringLiteral("libcurl.so.4 cannot be loaded: ")},
        {"another library", [&](const QByteArray &file) { return ::symlink(libc.dli_fname, file.constData()) == 0; },
         QStringLiteral("libcurl.so.4 has no function curl_")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString dir = sprouttest::MakeScratchDir(QStringLiteral("libs"));
        // Each case writes a fresh libcurl.so.4 into its own scratch directory. The child run must
        // pass, and its output is shown otherwise.
        ASSERT_TRUE(c.Make(QFile::encodeName(dir + QStringLiteral("/libcurl.so.4"))));
        QString output;
        EXPECT_TRUE(sprouttest::RunAgainInChild({{QStringLiteral("LD_LIBRARY_PATH"), dir},
                                                 {QStringLiteral("SPROUT_TEST_EXPECTED_ERROR"), c.Expected}},
                                                &output))
            << output.toStdString();
    }
}
