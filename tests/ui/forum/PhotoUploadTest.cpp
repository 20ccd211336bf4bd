// The photo upload: the gate with its log lines, the request as the image host sees it, the answer's links.
#include "ui/project/FormProjectView.h"
#include "ui/forum/PhotoUpload.h"

#include "platform/base/NetworkSettings.h"

#include "ScopedSeams.h"
#include "TestEnv.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

using namespace sprout;
using sprouttest::TRecordedRequest;
using sprouttest::TScriptedAnswer;
using sprouttest::TTestHttpServer;

namespace {

const QByteArray kGoodAnswer = "<script>links[4] += 'http://i.host/p/1.jpg';\n"
                               "links[0] += '[url=x][img]http://i.host/t/1.jpg[/img][/url]';</script>";

// The status defaults to 200, so only the failure cases need to pass one.
TScriptedAnswer Page(const QByteArray &body, int status = 200)
{
    TScriptedAnswer a;
    a.Status = status;
    a.Body = body;
    return a;
}

class PhotoUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The server must be listening before ImageHost is taken from its URL, so every upload in
        // these tests goes to this server.
        ASSERT_TRUE(server.Start());
        settings = DefaultNetworkSettings();
        settings.ImageHost = server.Url(QStringLiteral("/"));
        // The stall test lowers this to 1 after SetUp and expects the upload to honour the new
        // value.
        settings.UploadTimeout = 5;
        server.AnswerAlways(Page(kGoodAnswer));
        // Each logged line is collected, so the tests can compare the exact sequence of lines the
        // gate writes.
        gate.Log = [this](const QString &line) { log << line; };
        // With the filter on, a file passes only if its name is in ticked; each case sets ticked
        // afresh.
        gate.IsImageAllowedToUpload = [this](const QString &name) { return ticked.contains(name); };
        dir = sprouttest::MakeScratchDir(QStringLiteral("photos"));
    }

    // The bytes are written first, and the file is then only extended when size is larger. A size
    // of 0 (as in the multipart test) leaves exactly the given bytes.
    QString Photo(const QString &name, qint64 size, QByteArray bytes = "JPEGDATA")
    {
        const QString path = dir + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        if (size > bytes.size())
            f.resize(size); // sparse: no 5 MB written
        return path;
    }

    bool Upload(const QString &path)
    {
        return UploadDayPicture(view, gate, path, link, preview);
    }

    TTestHttpServer server;
    TNetworkSettings settings;
    // Members are built in declaration order, so settings already exists when scoped is
    // constructed from it.
    TScopedNetworkSettings scoped{settings};
    TFormProjectView view;
    TPhotoUploadGate gate;
    QStringList log;
    QStringList ticked;
    QString dir, link, preview;
};

} // namespace

// The 5 000 000 limit is inclusive: a.jpg at exactly 5 000 000 bytes uploads and b.jpg at 5 000
// 001 does not. Only the last suffix counts, in any letter case, so n.jpg.BMP is refused while
// 1.JPG and m.JpEg pass.
TEST_F(PhotoUploadTest, TheGateRefusesByFilterSizeAndExtensionInAnyLetterCase)
{
    const struct
    {
        const char *name;
        qint64 size;
        bool filter;
        bool tick;
        bool uploaded;
        QString line;
    } cases[] = {
        {"a.jpg", 5000000, false, false, true, QStringLiteral(u"Закачка файла: a.jpg")},
        {"b.jpg", 5000001, false, false, false, QStringLiteral(u"Размер файла: b.jpg превышает 5 000 000 байт")},
        {"c.PNG", 100, false, false, true, QStringLiteral(u"Закачка файла: c.PNG")},
        {"1.JPG", 100, false, false, true, QStringLiteral(u"Закачка файла: 1.JPG")},
        {"m.JpEg", 100, false, false, true, QStringLiteral(u"Закачка файла: m.JpEg")},
        {"n.jpg.BMP", 100, false, false, false, QStringLiteral(u"Пропуск файла: n.jpg.BMP, не соответвие формата")},
        {"d.png", 100, false, false, true, QStringLiteral(u"Закачка файла: d.png")},
        {"e.gif", 100, false, false, true, QStringLiteral(u"Закачка файла: e.gif")},
        {"f.jpeg", 100, false, false, true, QStringLiteral(u"Закачка файла: f.jpeg")},
        {"g.bmp", 100, false, false, false, QStringLiteral(u"Пропуск файла: g.bmp, не соответвие формата")},
        {"h", 100, false, false, false, QStringLiteral(u"Пропуск файла: h, не соответвие формата")},
        {"i.jpg", 100, true, false, false, QStringLiteral(u"Ограничение фильтра, файл: i.jpg пропущен")},
        {"j.jpg", 100, true, true, true, QStringLiteral(u"Закачка файла: j.jpg")},
        // the filter comes first, even for a file that is too large
        {"k.jpg", 6000000, true, false, false, QStringLiteral(u"Ограничение фильтра, файл: k.jpg пропущен")},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString path = Photo(name, c.size);
        gate.FilterOn = c.filter;
        ticked = c.tick ? QStringList{name} : QStringList{};
        log.clear();
        // Counting requests before the call proves that a refused file sends nothing, and that an
        // accepted one sends exactly one request.
        const int before = server.Requests().size();
        EXPECT_EQ(Upload(path), c.uploaded) << c.name;
        EXPECT_EQ(log, QStringList{c.line}) << c.name;
        EXPECT_EQ(server.Requests().size(), before + (c.uploaded ? 1 : 0)) << c.name;
        if (c.uploaded) {
            EXPECT_EQ(link, QStringLiteral("http://i.host/p/1.jpg"));
            EXPECT_EQ(preview, QStringLiteral("http://i.host/t/1.jpg"));
        }
    }
}

TEST_F(PhotoUploadTest, TheRequestIsOneMultipartPartAsTheImageHostExpects)
{
    QByteArray bytes;
    // The bytes 0 to 250 repeat over 3000 bytes, including zero and bytes that are not valid
    // UTF-8. The body therefore has to carry the file unchanged.
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>(i % 251);
    // The file name contains Cyrillic letters and a space; it is expected in the part header as
    // raw UTF-8. The part's Content-Type is image/jpeg even for a .png file.
    const QString path = Photo(QStringLiteral("снимок 1.png"), 0, bytes);
    ASSERT_TRUE(Upload(path));
    const QList<TRecordedRequest> reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1);
    const TRecordedRequest &r = reqs[0];
    EXPECT_EQ(r.Method, "POST");
    EXPECT_EQ(r.Path, "/upload.php");
    EXPECT_EQ(r.Version, "HTTP/1.1");
    EXPECT_EQ(r.Header("User-Agent"), "Sprouthold");
    EXPECT_EQ(r.Header("Accept"), "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    EXPECT_EQ(r.Header("Referer"), settings.ImageHost.toUtf8());
    const QByteArray type = r.Header("Content-Type");
    ASSERT_TRUE(type.startsWith("multipart/form-data; boundary="));
    // Adding 9 skips the length of "boundary=", leaving only the boundary token.
    const QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
    const QByteArray expected = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file[]\"; filename=\"" +
                                QStringLiteral("снимок 1.png").toUtf8() + "\"\r\nContent-Type: image/jpeg\r\n\r\n" +
                                bytes + "\r\n--" + boundary + "--\r\n";
    EXPECT_TRUE(r.Body == expected);
}

TEST_F(PhotoUploadTest, TheAnswerGivesThePictureAndPreviewLinks)
{
    // At 300 characters, the end marker lies beyond the distance the parser searches from the
    // picture marker.
    const QString longLink(300, QLatin1Char('x'));
    const struct
    {
        const char *what;
        QString text;
        QString picture;
        QString preview;
    } cases[] = {
        {"both", QString::fromLatin1(kGoodAnswer), QStringLiteral("http://i.host/p/1.jpg"),
         QStringLiteral("http://i.host/t/1.jpg")},
        {"no picture marker", QStringLiteral("links[0] += '[img]P[/img]"), {}, QStringLiteral("P")},
        {"no end of picture", QStringLiteral("links[4] += 'L"), {}, {}},
        {"end of picture beyond 255", QStringLiteral("links[4] += '") + longLink + QStringLiteral("';"), {}, {}},
        {"picture of 255", QStringLiteral("links[4] += '") + QString(255, QLatin1Char('y')) + QStringLiteral("'; x"),
         {}, {}},
        {"picture of 253", QStringLiteral("links[4] += '") + QString(253, QLatin1Char('y')) + QStringLiteral("';"),
         QString(253, QLatin1Char('y')), {}},
        // no "[img]" after the marker: no preview at all, never text from the 5th character of the page
        {"no img after marker", QStringLiteral("[img]A[/img] links[0] += 'B';"), {}, {}},
        {"img before marker only", QStringLiteral("xxxx[img]Q[/img]links[0] += '"), {}, {}},
        {"no end of preview", QStringLiteral("links[0] += '[img]P"), {}, {}},
        {"first of each", QStringLiteral("links[4] += 'A'; links[4] += 'B'; links[0] += '[img]C[/img][img]D[/img]"),
         QStringLiteral("A"), QStringLiteral("C")},
        {"empty", QString(), {}, {}},
    };
    for (const auto &c : cases) {
        const TUploadLinks links = ParseUploadAnswer(c.text);
        EXPECT_EQ(links.Picture, c.picture) << c.what;
        EXPECT_EQ(links.Preview, c.preview) << c.what;
    }
}

TEST_F(PhotoUploadTest, AnAnswerWithoutBothLinksOrAFailedRequestLogsTheFailure)
{
    const struct
    {
        const char *what;
        TScriptedAnswer answer;
    } cases[] = {
        {"no picture marker", Page("links[0] += '[img]P[/img]")},
        {"no img after preview marker", Page("links[4] += 'L'; links[0] += 'x'")},
        {"server error", Page(kGoodAnswer, 500)},
        {"not found", Page(kGoodAnswer, 404)},
    };
    const QString path = Photo(QStringLiteral("p.jpg"), 10);
    // A failure always logs both the start line and the failure line. It also clears link and
    // preview, which are set to "old" beforehand to prove this.
    for (const auto &c : cases) {
        server.AnswerAlways(c.answer);
        log.clear();
        link = preview = QStringLiteral("old");
        EXPECT_FALSE(Upload(path)) << c.what;
        EXPECT_EQ(log, (QStringList{QStringLiteral(u"Закачка файла: p.jpg"), QStringLiteral(u"не удалось закачать: p.jpg")}))
            << c.what;
        EXPECT_TRUE(link.isEmpty() && preview.isEmpty()) << c.what;
    }
    QString l, p;
    server.AnswerAlways(Page(kGoodAnswer, 500));
    // The view's own upload reports a failed request with -1.
    EXPECT_EQ(view.UploadImageFile(path, l, p), -1);
}

TEST_F(PhotoUploadTest, AMissingFilePassesTheSizeCheckAndFailsToUpload)
{
    // A missing file is not stopped at the size check and gets the start line. It then fails
    // before any connection is opened, so the server sees no connection at all.
    log.clear();
    EXPECT_FALSE(Upload(dir + QStringLiteral("/gone.jpg")));
    EXPECT_EQ(log, (QStringList{QStringLiteral(u"Закачка файла: gone.jpg"), QStringLiteral(u"не удалось закачать: gone.jpg")}));
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(PhotoUploadTest, AStalledHostFailsWithinTheTimeOut)
{
    TScriptedAnswer a = Page(kGoodAnswer);
    // The server holds its answer for 8 s, far longer than the 1-unit timeout set below. The
    // elapsed-time bound shows the timeout, not the answer, ended the wait.
    a.StallMs = 8000;
    server.AnswerAlways(a);
    settings.UploadTimeout = 1;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(Upload(Photo(QStringLiteral("s.jpg"), 10)));
    EXPECT_LT(t.elapsed(), 4000);
    // value(1) gives an empty string when fewer than two lines were logged, so a missing line
    // fails the check instead of going out of range.
    EXPECT_EQ(log.value(1), QStringLiteral(u"не удалось закачать: s.jpg"));
}

TEST_F(PhotoUploadTest, AnAbortDuringTheUploadEndsItWithTheFailureLine)
{
    TScriptedAnswer a = Page(kGoodAnswer);
    a.StallMs = 8000;
    server.AnswerAlways(a);
    // The timer can only fire if the upload keeps the event loop running while it waits. The 3000
    // ms bound is below both the stall and the 5-unit timeout, so the abort is what ended it.
    QTimer::singleShot(200, [this] { view.HttpCli1.Abort(); });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(Upload(Photo(QStringLiteral("s.jpg"), 10)));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(log, (QStringList{QStringLiteral(u"Закачка файла: s.jpg"), QStringLiteral(u"не удалось закачать: s.jpg")}));
}

TEST_F(PhotoUploadTest, TheUploadAddressIsTheImageHostsUploadPage)
{
    settings.ImageHost = QStringLiteral("http://img.example.test");
    // Exactly one "/" joins the host and upload.php, whether or not the host already ends with
    // one.
    EXPECT_EQ(UploadAddress(), QStringLiteral("http://img.example.test/upload.php"));
    settings.ImageHost = QStringLiteral("http://img.example.test/");
    EXPECT_EQ(UploadAddress(), QStringLiteral("http://img.example.test/upload.php"));
    // The default host ends with "/", so the second form is the one used in practice.
    EXPECT_EQ(DefaultNetworkSettings().ImageHost.right(1), QStringLiteral("/"));
}

TEST_F(PhotoUploadTest, ClosingTheWindowAbortsAWaitingUpload)
{
    TScriptedAnswer a = Page(kGoodAnswer);
    a.StallMs = 8000;
    server.AnswerAlways(a);
    // Closing the view while the request waits ends it the same way an explicit abort does, with
    // the failure line as the second log entry.
    QTimer::singleShot(200, [this] { view.FormClose(); });
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(Upload(Photo(QStringLiteral("c.jpg"), 10)));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(log.value(1), QStringLiteral(u"не удалось закачать: c.jpg"));
}
