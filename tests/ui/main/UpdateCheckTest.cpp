// The update check against an HTTPS server on 127.0.0.1 with certificates made here.
#include "ui/main/FormMain.h"
#include "ui/main/UpdateCheck.h"

#include "platform/http/HttpClient.h"
#include "platform/seams/Launcher.h"
#include "platform/base/NetworkSettings.h"
#include "platform/seams/UiRunner.h"

#include "RecordingLauncher.h"
#include "ScopedSeams.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"
#include "TestHttpServer.h"
#include "TestPki.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QImage>
#include <QTest>
#include <QTimer>

using namespace sprout;
using namespace sprouttest;

namespace {

// The one publisher name the settings expect; Publisher and RoguePublisher both carry it as their
// common name, so they differ only in which CA signed them.
const QString kPublisher = QStringLiteral("Sprouthold Test Publisher");

// from and to are day offsets of the certificate's validity: the default of -1 to 30 spans the
// run, while Expired's -10 to -1 lies wholly before it.
TTestCert Issue(const TTestCert &ca, const QString &cn, TCertUse use, QStringList sans = {}, long from = -1,
                long to = 30)
{
    TCertRequest r;
    r.CommonName = cn;
    r.Use = use;
    r.SubjectAltNames = std::move(sans);
    r.NotBeforeDays = from;
    r.NotAfterDays = to;
    return MakeCert(ca, r);
}

// Made once for the whole executable: key generation is the slow part.
struct TPki
{
    // Issuer of the server certificates that the checks trust, written out below as
    // TrustedCABundle.pem.
    TTestCert Ca = MakeCa(QStringLiteral("Test Update CA"));
    TTestCert Server = Issue(Ca, QStringLiteral("localhost"), TCertUse::Server,
                             {QStringLiteral("DNS:localhost"), QStringLiteral("IP:127.0.0.1")});
    // A CA written into no bundle here: RogueServer names the right host, yet it fails trust.
    TTestCert Rogue = MakeCa(QStringLiteral("Rogue CA"));
    TTestCert RogueServer = Issue(Rogue, QStringLiteral("localhost"), TCertUse::Server,
                                  {QStringLiteral("DNS:localhost"), QStringLiteral("IP:127.0.0.1")});
    // A trusted issuer, but its names cover another host, so checking them against localhost
    // fails.
    TTestCert WrongHost = Issue(Ca, QStringLiteral("elsewhere.test"), TCertUse::Server,
                                {QStringLiteral("DNS:elsewhere.test")});
    TTestCert Expired = Issue(Ca, QStringLiteral("localhost"), TCertUse::Server,
                              {QStringLiteral("DNS:localhost"), QStringLiteral("IP:127.0.0.1")}, -10, -1);
    // The client certificate comes from a CA of its own, which Serve hands to the server as the CA
    // it accepts client certificates from.
    TTestCert ClientCa = MakeCa(QStringLiteral("Test Client CA"));
    TTestCert Client = Issue(ClientCa, QStringLiteral("Sprouthold Client"), TCertUse::Client);
    // Signatures are checked against this separate CA, written out as CodeSigning.pem.
    TTestCert CodeCa = MakeCa(QStringLiteral("Test Code CA"));
    TTestCert Publisher = Issue(CodeCa, kPublisher, TCertUse::CodeSigning);
    // A trusted signer under another name: the wrong-publisher case.
    TTestCert Second = Issue(CodeCa, QStringLiteral("Second Publisher"), TCertUse::CodeSigning);
    TTestCert RoguePublisher = Issue(Rogue, kPublisher, TCertUse::CodeSigning);
    // Set after every certificate, since members start in declaration order; the constructor body
    // then writes the files into it.
    QString Dir = MakeScratchDir(QStringLiteral("pki"));

    // The client key is written encrypted with the same pass phrase that SetUp puts into the
    // settings.
    TPki()
    {
        WriteFile(Dir + QStringLiteral("/TrustedCABundle.pem"), Ca.CertPem());
        WriteFile(Dir + QStringLiteral("/CodeSigning.pem"), CodeCa.CertPem());
        WriteFile(Dir + QStringLiteral("/01cert.pem"), Client.CertPem());
        WriteFile(Dir + QStringLiteral("/01key.pem"), Client.KeyPem("mulberry"));
    }
};

// A function-local static, built on first use and kept for every test of the executable.
TPki &Pki()
{
    static TPki pki;
    return pki;
}

// One recorded dialog: its label text, and Cancel telling whether its second button was shown, as
// it is for the offer and the last question but not for plain messages.
struct TShown
{
    QString Text;
    bool Cancel;
};

// Each test gets a fresh main window with its dialogs, settings that point at the scratch
// certificates, a scripted dialog runner, and a recording launcher in place of starting programs.
class UpdateCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.MakeDialogs();
        TPki &pki = Pki();
        // Starts from the built defaults, then points every certificate and trust file at the
        // scratch folder.
        settings = DefaultNetworkSettings();
        settings.TrustBundleFile = pki.Dir + QStringLiteral("/TrustedCABundle.pem");
        settings.CodeSigningBundleFile = pki.Dir + QStringLiteral("/CodeSigning.pem");
        settings.ClientCertFile = pki.Dir + QStringLiteral("/01cert.pem");
        settings.ClientKeyFile = pki.Dir + QStringLiteral("/01key.pem");
        settings.KeyPassPhrase = QStringLiteral("mulberry");
        settings.Publisher = kPublisher;
        settings.CheckTimeout = 5;
        settings.DownloadTimeout = 5;
        temp = MakeScratchDir(QStringLiteral("tmp"));
        // Downloads go under TMPDIR; pointing it at a fresh folder lets the tests check that
        // nothing was left there.
        qputenv("TMPDIR", QFile::encodeName(temp));
        // Starts are recorded instead of run; TearDown sets the launcher back to null and unsets
        // TMPDIR.
        SetLauncher(&launcher);
    }
    void TearDown() override
    {
        SetLauncher(nullptr);
        qunsetenv("TMPDIR");
    }

    // Starts the HTTPS server with a certificate; the update address points at it.
    void Serve(const TTestCert &cert, std::function<TScriptedAnswer(const TRecordedRequest &)> handler)
    {
        // The server before is stopped first: its thread may still be in a handler that reads `server`.
        if (server)
            server->Stop();
        server = std::make_unique<TTestHttpServer>();
        // The server presents cert and accepts client certificates issued by ClientCa.
        server->UseTls(cert.CertPem(), cert.KeyPem(), Pki().ClientCa.CertPem());
        server->SetHandler(std::move(handler));
        ASSERT_TRUE(server->Start());
        // The address names localhost, so the server certificate's names are checked against that
        // host.
        settings.UpdateAddress = server->Url(QStringLiteral("/svn/updchk2.txt"), QStringLiteral("localhost"));
    }
    // Every path on the server gets this same answer.
    void ServeAnswer(const QByteArray &answer, int status = 200)
    {
        Serve(Pki().Server, [answer, status](const TRecordedRequest &) {
            TScriptedAnswer a;
            a.Status = status;
            a.Body = answer;
            return a;
        });
    }

    // Each dialog of the check is recorded and answered from answers (OK when they run out).
    void Answer(std::deque<bool> answers)
    {
        // Four handlers, one per dialog in order; answers past the end of the deque are OK, so
        // {true, false} gives OK, Cancel, OK, OK.
        for (int i = 0; i < 4; ++i) {
            const bool ok = answers.empty() ? true : answers.front();
            if (!answers.empty())
                answers.pop_front();
            runner.DialogHandlers.push_back([this, ok](QDialog &d) {
                shown.push_back({d.findChild<QLabel *>(QStringLiteral("cxLabel1"))->text(),
                                 !d.findChild<QPushButton *>(QStringLiteral("cxButton2"))->isHidden()});
                // Accepted or Rejected is what the code under test sees as the user's choice.
                return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
        }
    }

    // Clears the previous check's record and handlers, then clicks the command; the tests read
    // shown as soon as it returns, so the whole check, dialogs included, runs inside this call.
    void Check(std::deque<bool> answers = {})
    {
        shown.clear();
        runner.DialogHandlers.clear();
        Answer(std::move(answers));
        window.dxBarButton8Click();
    }

    // Order matters: settings and runner come before the scopes built from them, and window comes
    // last, so it is destroyed first, while runner, launcher and server still exist.
    TNetworkSettings settings;
    TScopedNetworkSettings scopedSettings{settings};
    TScriptedUiRunner runner;
    TScopedUiRunner scopedRunner{runner};
    TRecordingLauncher launcher;
    // Replaced by each Serve, and kept so tests can read its requests and connection count.
    std::unique_ptr<TTestHttpServer> server;
    QString temp;
    std::vector<TShown> shown;
    TFormMain window;
};

// One answer with a status and a body; the other fields of TScriptedAnswer keep their defaults.
TScriptedAnswer Body(const QByteArray &body, int status = 200)
{
    TScriptedAnswer a;
    a.Status = status;
    a.Body = body;
    return a;
}

} // namespace

// The answer is a build number, a colon, a URL and a dollar sign. As the cases show, only digits
// may stand before the colon, so a space or a letter gives build 0. The URL runs from the first
// colon to the next dollar sign and is trimmed of spaces, tabs and line ends. With no dollar sign
// there is no URL, and a number too large gives build 0.
TEST(UpdateAnswer, BuildAndUrlAreReadAsTheAnswerFormatSays)
{
    const struct
    {
        QString text;
        int build;
        QString url;
    } cases[] = {
        {QStringLiteral("17:https://h/s.bin$"), 17, QStringLiteral("https://h/s.bin")},
        {QStringLiteral("18:u$\r\n"), 18, QStringLiteral("u")},
        {QStringLiteral("18 :u$"), 0, QStringLiteral("u")},
        {QStringLiteral("x18:u$"), 0, QStringLiteral("u")},
        {QStringLiteral("18:u"), 18, QString()},
        {QStringLiteral("18$u:"), 0, QString()},
        {QStringLiteral("18:a:b$c$"), 18, QStringLiteral("a:b")},
        {QStringLiteral("19: \t https://h/s.bin \r\n$\r\n"), 19, QStringLiteral("https://h/s.bin")},
        {QStringLiteral("99999999999:u$"), 0, QStringLiteral("u")},
        {QString(), 0, QString()},
        {QStringLiteral(":$"), 0, QString()},
    };
    for (const auto &c : cases) {
        const TUpdateAnswer a = ParseUpdateAnswer(c.text);
        EXPECT_EQ(a.Build, c.build) << c.text.toStdString();
        EXPECT_EQ(a.Url, c.url) << c.text.toStdString();
    }
    // 17 is the program's own build, so an answer of 17 means up to date and 18 means a newer one.
    EXPECT_EQ(OwnBuildNumber(), 17);
}

// Each answer body, plain or behind a UTF-8 or UTF-16 mark, yields exactly one dialog;
// Check({false}) declines any offer, so nothing is downloaded or started.
TEST_F(UpdateCheckTest, EachAnswerGivesItsDialogText)
{
    const struct
    {
        QByteArray body;
        QString text;
        bool cancel;
    } cases[] = {
        {"17:u$", UpdateUpToDateText(), false},
        {"18:u$", UpdateOfferText(), true},
        {"18 :u$", UpdateUpToDateText(), false},
        {"18:u", UpdateNoUrlText(), false},
        {"18$u:", UpdateNoUrlText(), false},
        {"\xEF\xBB\xBF" "18:u$", UpdateOfferText(), true},
        {QByteArrayLiteral("\xFF\xFE" "1\0" "8\0" ":\0" "u\0" "$\0"), UpdateOfferText(), true},
        {"", UpdateNoUrlText(), false},
        {"18:  https://localhost/a.bin \r\n$\r\n", UpdateOfferText(), true},
    };
    for (const auto &c : cases) {
        ServeAnswer(c.body);
        Check({false});
        ASSERT_EQ(shown.size(), 1u) << c.body.toStdString();
        EXPECT_EQ(shown[0].Text, c.text) << c.body.toStdString();
        // Cancel shows only with the offer.
        EXPECT_EQ(shown[0].Cancel, c.cancel) << c.body.toStdString();
        EXPECT_TRUE(launcher.Calls.isEmpty());
    }
    EXPECT_EQ(UpdateUpToDateText(), QStringLiteral(u"Вы используете Sprouthold последней версии!"));
}

// Faults of the server certificate and HTTP errors all end in the same connection-failed text,
// with no question.
TEST_F(UpdateCheckTest, EveryTransportFailureGivesTheConnectionText)
{
    TPki &pki = Pki();
    // answer(status) makes a handler that would offer an update under 200, so only the failure
    // text can show that the check failed.
    const auto answer = [](int status) {
        return [status](const TRecordedRequest &) { return Body("18:u$", status); };
    };
    const struct
    {
        const char *what;
        const TTestCert *cert;
        int status;
    } cases[] = {
        {"rogue CA", &pki.RogueServer, 200},   {"wrong host", &pki.WrongHost, 200},
        {"expired", &pki.Expired, 200},        {"404", &pki.Server, 404},
        {"500", &pki.Server, 500},
    };
    for (const auto &c : cases) {
        Serve(*c.cert, answer(c.status));
        Check();
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].Text, UpdateConnectFailedText()) << c.what;
        EXPECT_FALSE(shown[0].Cancel) << c.what;
    }
}

// A 401 answer's body is still read as the update answer, here up to date.
TEST_F(UpdateCheckTest, AnAuthenticationAnswerIsReadAsTheAnswerAndTheServerSeesTheClientCertificate)
{
    ServeAnswer("17:u$", 401);
    Check();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, UpdateUpToDateText());
    const QList<TRecordedRequest> reqs = server->Requests();
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].Path, "/svn/updchk2.txt");
    // The subject proves that the client certificate from 01cert.pem reached the server.
    EXPECT_TRUE(reqs[0].ClientCertSubject.contains("CN=Sprouthold Client")) << reqs[0].ClientCertSubject.toStdString();
    // The request headers are compared byte for byte with fixed values.
    EXPECT_EQ(reqs[0].Header("User-Agent"), "Opera/9.80 (Windows NT 6.1; U; ru) Presto/2.10.229 Version/11.64");
    EXPECT_EQ(reqs[0].Header("Accept-Language"), "en, fr, ru, */*");
    EXPECT_EQ(reqs[0].Header("Connection"), "Keep-Alive");
    EXPECT_EQ(reqs[0].Header("Accept"), "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
}

// The server stalls 8 s; with CheckTimeout lowered to 1, the check must fail in under 4 s, and the
// menu command is off until it ends.
TEST_F(UpdateCheckTest, AStalledServerFailsWithinTheLoweredTimeOutAndTheCommandIsOffMeanwhile)
{
    Serve(Pki().Server, [](const TRecordedRequest &) {
        TScriptedAnswer a = Body("18:u$");
        a.StallMs = 8000;
        return a;
    });
    settings.CheckTimeout = 1;
    auto *command = window.findChild<QAction *>(QStringLiteral("dxBarButton8"));
    ASSERT_NE(command, nullptr);
    bool offMeanwhile = false;
    // The timer can fire only if the check turns the event loop while it waits; it records whether
    // the command is off and clicks again, which must add no second dialog.
    QTimer::singleShot(300, [&] {
        offMeanwhile = !command->isEnabled();
        window.dxBarButton8Click(); // refused while one runs: no second dialog
    });
    QElapsedTimer t;
    t.start();
    Check();
    // Well under the 8 s stall, so the time-out, not the server, ended the request.
    EXPECT_LT(t.elapsed(), 4000);
    EXPECT_TRUE(offMeanwhile);
    EXPECT_TRUE(command->isEnabled());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, UpdateConnectFailedText());
}

// Two passes: with a Content-Length, and chunked without one. In 20000-byte pieces 5 ms apart, the
// 200000 bytes come in 10 pieces; only a known length lets the bar reach 100 and TotalBytes report
// the size, otherwise both stay 0.
TEST_F(UpdateCheckTest, DownloadProgressFollowsContentLength)
{
    const QByteArray installer(200000, 'i');
    for (const bool length : {true, false}) {
        Serve(Pki().Server, [&](const TRecordedRequest &r) {
            TScriptedAnswer a = Body(r.Path.endsWith(".p7s") ? QByteArray("sig") : installer);
            a.ContentLength = length;
            a.Chunked = !length;
            a.DripBytes = 20000;
            a.DripDelayMs = 5;
            return a;
        });
        TFormDownloadProgress &form = *window.FormDownloadProgress;
        std::vector<int> seen;
        // Each new bar value is recorded; the connection is dropped below, before seen goes out of
        // scope at the end of the pass.
        QObject::connect(form.cxProgressBar1, &QProgressBar::valueChanged, &form, [&](int v) { seen.push_back(v); });
        form.show();
        // 0 is success here; the failing addresses further down return 3.
        ASSERT_EQ(form.DownloadFile(server->Url(QStringLiteral("/f/setup.bin"), QStringLiteral("localhost"))), 0);
        QObject::disconnect(form.cxProgressBar1, nullptr, &form, nullptr);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.cxProgressBar1->value(), length ? 100 : 0) << length;
        EXPECT_EQ(form.TotalBytes(), length ? 200000u : 0u);
        if (length) {
            // More than two changes of value: the bar moved while the data came, not only at the
            // start and the end.
            EXPECT_GT(seen.size(), 2u) << "the bar moves while the data comes";
        }
        QFile f(form.DownloadedFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == installer);
        // The file lands in a folder of its own directly under the temporary folder, closed to
        // group reads and to others, and it keeps the file name from its URL.
        const QFileInfo dir(QFileInfo(form.DownloadedFile()).absolutePath());
        EXPECT_EQ(dir.absolutePath(), QFileInfo(temp).absoluteFilePath());
        EXPECT_EQ(dir.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        EXPECT_EQ(QFileInfo(form.DownloadedFile()).fileName(), QStringLiteral("setup.bin"));
    }
}

// The whole path: the offer is accepted, the signature holds, the last question is accepted, then
// the downloaded file itself is started and the main window hides.
TEST_F(UpdateCheckTest, AGoodSignatureStartsExactlyTheDownloadedFileAndClosesTheWindow)
{
    const QByteArray installer = QByteArray("#!/bin/sh\necho installer\n").repeated(50);
    const QByteArray signature = SignDetached(Pki().Publisher, installer);
    Serve(Pki().Server, [&](const TRecordedRequest &r) {
        // The URL in the answer has spaces and a CRLF around it, which the parser trims.
        if (r.Path == "/svn/updchk2.txt")
            return Body("18: " + server->Url(QStringLiteral("/files/setup-18.run"), QStringLiteral("localhost")).toUtf8() +
                        " $\r\n");
        if (r.Path == "/files/setup-18.run")
            return Body(installer);
        if (r.Path == "/files/setup-18.run.p7s")
            return Body(signature);
        return Body("", 404);
    });
    window.show();
    Check({true, true});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, UpdateOfferText());
    EXPECT_EQ(shown[1].Text, QStringLiteral(u"Sprouthold будет загрыт и запустится инсталяция.\r\nПродолжить?"));
    EXPECT_TRUE(shown[1].Cancel);
    ASSERT_EQ(launcher.Calls.size(), 1);
    const TRecordingLauncher::TCall call = launcher.Calls[0];
    EXPECT_EQ(call.Kind, QStringLiteral("start"));
    EXPECT_TRUE(call.Arguments.isEmpty());
    EXPECT_EQ(call.Target, window.FormDownloadProgress->DownloadedFile());
    // The download folder under temp has a fixed prefix, and the installer keeps the name it has
    // in its URL.
    EXPECT_TRUE(call.Target.startsWith(temp + QStringLiteral("/sprouthold-update-")));
    EXPECT_TRUE(call.Target.endsWith(QStringLiteral("/setup-18.run")));
    QFile f(call.Target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == installer);
    // The started file is executable.
    EXPECT_TRUE(QFileInfo(call.Target).isExecutable());
    EXPECT_FALSE(window.isVisible());
}

// Any broken link, from the scheme of the announced URL to the signature, ends on the
// download-failed text with nothing started, and declining the last question ends on that
// question; in every case the window stays and the temporary folder is left empty.
TEST_F(UpdateCheckTest, NothingStartsUnlessTheSignatureHoldsAndTheUserAgrees)
{
    TPki &pki = Pki();
    const QByteArray installer("installer bytes");
    const struct
    {
        const char *what;
        QByteArray signature; // empty: the signature is not there (404)
        bool httpUrl;
        bool agree;
        bool failureText;
    } cases[] = {
        {"tampered", SignDetached(pki.Publisher, "other bytes"), false, true, true},
        {"unsigned", {}, false, true, true},
        {"wrong publisher", SignDetached(pki.Second, installer), false, true, true},
        {"untrusted CA", SignDetached(pki.RoguePublisher, installer), false, true, true},
        {"http URL", SignDetached(pki.Publisher, installer), true, true, true},
        {"redirect to http", SignDetached(pki.Publisher, installer), false, true, true},
        {"cancel at the last question", SignDetached(pki.Publisher, installer), false, false, false},
    };
    for (const auto &c : cases) {
        // The handler reads c by reference; Serve stops the previous server first, so no older
        // handler still reads a case that has moved on.
        Serve(pki.Server, [&](const TRecordedRequest &r) {
            if (r.Path == "/svn/updchk2.txt") {
                QByteArray url = server->Url(QStringLiteral("/f/setup.run"), QStringLiteral("localhost")).toUtf8();
                // Only the scheme of the announced URL changes; host and port stay.
                if (c.httpUrl)
                    url.replace("https:", "http:");
                return Body("18:" + url + "$");
            }
            if (r.Path == "/f/setup.run" && std::string(c.what) == "redirect to http") {
                // Sends the installer request on to plain http at port 1.
                TScriptedAnswer a = Body("", 302);
                a.Headers = {"Location: http://localhost:1/f/setup.run"};
                return a;
            }
            if (r.Path == "/f/setup.run")
                return Body(installer);
            if (r.Path == "/f/setup.run.p7s" && !c.signature.isEmpty())
                return Body(c.signature);
            return Body("", 404);
        });
        window.show();
        // true accepts the offer; c.agree answers the last question, which only the cancel case
        // answers with false.
        Check({true, c.agree});
        EXPECT_TRUE(launcher.Calls.isEmpty()) << c.what;
        ASSERT_FALSE(shown.empty()) << c.what;
        // A failure ends on a message without Cancel; the cancel case ends on the
        // close-and-install question itself.
        if (c.failureText) {
            EXPECT_EQ(shown.back().Text, UpdateDownloadFailedText()) << c.what;
            EXPECT_FALSE(shown.back().Cancel) << c.what;
        } else {
            EXPECT_EQ(shown.back().Text, UpdateCloseAndInstallText()) << c.what;
        }
        EXPECT_TRUE(window.isVisible()) << c.what;
        // nothing downloaded is left behind
        EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << c.what;
    }
    EXPECT_EQ(UpdateDownloadFailedText(),
              QStringLiteral(u"Невозможно скачать обновление!\r\nПопробуйте ещё раз, или скачайте в ручную"));
}

// Closing the window during an 8 s stall ends the check in under 3 s, with no dialog at all.
TEST_F(UpdateCheckTest, ClosingTheMainWindowAbortsTheWaitingCheckWithoutADialog)
{
    Serve(Pki().Server, [](const TRecordedRequest &) {
        TScriptedAnswer a = Body("18:u$");
        a.StallMs = 8000;
        return a;
    });
    window.show();
    // Fires from the event loop that the waiting check keeps turning.
    QTimer::singleShot(300, [this] { window.close(); });
    QElapsedTimer t;
    t.start();
    Check();
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(window.isVisible());
}

// Addresses with no file name to save under, and addresses that do not use https, fail with 3
// before any connection is made; so does a temporary folder that cannot be written into.
TEST_F(UpdateCheckTest, ADownloadThatCannotBeNamedOrSavedFails)
{
    Serve(Pki().Server, [](const TRecordedRequest &) { return Body("bytes"); });
    TFormDownloadProgress &form = *window.FormDownloadProgress;
    // The server root; each address in the loop adds a path with no usable last name, or swaps the
    // scheme.
    const QString base = server->Url(QString(), QStringLiteral("localhost"));
    for (const QString &url : {base + QStringLiteral("/"), base + QStringLiteral("/f/.."), base + QStringLiteral("/f/."),
                               QStringLiteral("http://localhost:1/f/setup.run"),
                               QStringLiteral("ftp://localhost:1/f/setup.run")}) {
        form.show();
        EXPECT_EQ(form.DownloadFile(url), 3) << url.toStdString();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.DownloadedFile().isEmpty());
    }
    // None of the five addresses reached the server.
    EXPECT_EQ(server->ConnectionCount(), 0);

    // a temporary folder that cannot be written into
    qputenv("TMPDIR", QFile::encodeName(temp + QStringLiteral("/missing/deeper")));
    form.show();
    // The same valid address, now with TMPDIR pointing into a folder that does not exist: still 3.
    EXPECT_EQ(form.DownloadFile(base + QStringLiteral("/f/setup.run")), 3);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(server->ConnectionCount(), 0); // nothing is fetched that could not be saved
}

// Only the built defaults, with no fixture: CheckTimeout 6000 and DownloadTimeout 3000 become the
// TLS session time-out of each client, the trust file sits in the program folder, the certificate
// files carry fixed names, redirects are capped at 5, and both clients send the same agent.
TEST(UpdateClients, TheCheckAndTheDownloadDifferOnlyInTheirSessionTimeOut)
{
    const TNetworkSettings build = DefaultNetworkSettings();
    EXPECT_EQ(build.CheckTimeout, 6000);
    EXPECT_EQ(build.DownloadTimeout, 3000);
    EXPECT_EQ(build.KeyPassPhrase, QStringLiteral("mulberry"));
    EXPECT_TRUE(build.UpdateAddress.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(build.UpdateAddress.endsWith(QStringLiteral("/svn/updchk2.txt")));
    THttpClient check, download;
    ConfigureSslHttpClient(check);
    ConfigureDownloadHttpClient(download);
    ASSERT_TRUE(check.Tls && download.Tls);
    EXPECT_EQ(check.Tls->SessionTimeout, 6000);
    EXPECT_EQ(download.Tls->SessionTimeout, 3000);
    EXPECT_EQ(check.Tls->TrustBundleFile, build.TrustBundleFile);
    EXPECT_EQ(QFileInfo(check.Tls->TrustBundleFile).fileName(), QStringLiteral("TrustedCABundle.pem"));
    EXPECT_EQ(QFileInfo(check.Tls->ClientCertFile).fileName(), QStringLiteral("01cert.pem"));
    EXPECT_EQ(QFileInfo(check.Tls->ClientKeyFile).fileName(), QStringLiteral("01key.pem"));
    // the program's own folder, never the working folder
    EXPECT_EQ(QFileInfo(check.Tls->TrustBundleFile).absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(check.MaxRedirects, 5);
    EXPECT_EQ(download.Agent, check.Agent);
}

// A trust file that is missing, cannot be read, holds no certificates, or a client key that the program's pass
// phrase does not open: no check can succeed, so the file is named with what is wrong with it, and nothing is
// asked.
TEST_F(UpdateCheckTest, AMissingUnreadableOrUnusableTrustFileIsNamedWithItsFolderAndNothingIsAsked)
{
    // The server would answer with an offer, so any other first dialog comes from checking the
    // settings' files.
    ServeAnswer("18:u$");
    const QString dir = MakeScratchDir(QStringLiteral("trust"));
    // The messages name the folder with native separators.
    const QString folder = QDir::toNativeSeparators(QFileInfo(dir).absoluteFilePath());
    // A folder under a file's name: the path exists, but it cannot be read as a file.
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("CodeSigningCABundle.pem")));
    const QString tail = QStringLiteral(u".\r\nБез него проверка обновлений невозможна: файл поставляет издатель программы.");
    // 4096 identical bytes, with no PEM block at all.
    WriteFile(dir + QStringLiteral("/Garbage.pem"), QByteArray(4096, '\x5a'));
    // PEM markers around text that is not base64.
    WriteFile(dir + QStringLiteral("/Broken.pem"), "-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n");
    WriteFile(dir + QStringLiteral("/GarbageCert.pem"), "garbage");
    // The client's real key, but encrypted under a pass phrase that the settings do not hold.
    WriteFile(dir + QStringLiteral("/OtherKey.pem"), Pki().Client.KeyPem("another pass phrase"));
    const QString certificates = QStringLiteral(u" не читается как сертификаты") + tail;
    // Each case points one setting at one bad file and expects its message: the file name, the
    // folder, then the reason.
    const struct
    {
        const char *what;
        QString *setting;
        QString path;
        QString text;
    } cases[] = {
        {"no server trust file", &settings.TrustBundleFile, dir + QStringLiteral("/TrustedCABundle.pem"),
         QStringLiteral(u"Не найден файл TrustedCABundle.pem в папке ") + folder + tail},
        {"no code-signing trust file", &settings.CodeSigningBundleFile, dir + QStringLiteral("/CodeSigning.pem"),
         QStringLiteral(u"Не найден файл CodeSigning.pem в папке ") + folder + tail},
        {"a folder in its place", &settings.CodeSigningBundleFile, dir + QStringLiteral("/CodeSigningCABundle.pem"),
         QStringLiteral(u"Не удаётся прочитать файл CodeSigningCABundle.pem в папке ") + folder + tail},
        {"a server trust file of garbage", &settings.TrustBundleFile, dir + QStringLiteral("/Garbage.pem"),
         QStringLiteral(u"Файл Garbage.pem в папке ") + folder + certificates},
        {"a damaged code-signing certificate", &settings.CodeSigningBundleFile, dir + QStringLiteral("/Broken.pem"),
         QStringLiteral(u"Файл Broken.pem в папке ") + folder + certificates},
        {"a client certificate of garbage", &settings.ClientCertFile, dir + QStringLiteral("/GarbageCert.pem"),
         QStringLiteral(u"Файл GarbageCert.pem в папке ") + folder + certificates},
        {"a client key of another pass phrase", &settings.ClientKeyFile, dir + QStringLiteral("/OtherKey.pem"),
         QStringLiteral(u"Файл OtherKey.pem в папке ") + folder
             + QStringLiteral(u" не читается как закрытый ключ с паролем программы") + tail},
    };
    for (const auto &c : cases) {
        // Restored right after its check, so the next case has only its own fault.
        const QString kept = *c.setting;
        *c.setting = c.path;
        Check();
        *c.setting = kept;
        ASSERT_EQ(shown.size(), 1u) << c.what;
        EXPECT_EQ(shown[0].Text, c.text) << c.what;
        EXPECT_FALSE(shown[0].Cancel) << c.what;
    }
    // No case connected: every file is checked before a request is made.
    EXPECT_EQ(server->ConnectionCount(), 0) << "no attempt that cannot succeed";
    // the client's own certificate is optional
    settings.ClientCertFile = dir + QStringLiteral("/01cert.pem");
    // dir holds no 01cert.pem, yet the check reaches the server and offers; declining keeps it
    // from downloading.
    Check({false});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, UpdateOfferText());
}

// Each request of the check and the download has its bounds; the user reads which one was passed, and nothing
// of a download is kept or started.
TEST_F(UpdateCheckTest, EachRequestFailsAtItsSizeAndTimeLimitsWithTheReason)
{
    // Answers and signatures are capped at 1000 bytes and installers at 5000, the numbers the
    // expected texts name.
    settings.MaxAnswerBytes = 1000;
    settings.MaxInstallerBytes = 5000;
    const QString tooLarge = QStringLiteral(u"\r\nОтвет сервера больше допустимых %1.");
    const QString tooLong = QStringLiteral(u"\r\nСервер не уложился в отведённые 1 с.");
    // Which request misbehaves: the check, the installer or its signature.
    enum TWhat { kCheck, kInstaller, kSignature };
    const struct
    {
        const char *what;
        TWhat at;           // the request that misbehaves
        QByteArray body;    // what it brings
        bool length;        // with a Content-Length of its own
        QByteArray header;  // an extra header
        bool trickle;       // a byte at a time, 50 ms apart
        int *total;         // the total time limit lowered to 1 s
        QString text;
    } cases[] = {
        {"a long update answer", kCheck, "18:u$" + QByteArray(1000, ' '), true, {}, false, nullptr,
         UpdateConnectFailedText() + tooLarge.arg(QStringLiteral(u"1000 байт"))},
        {"an endless update answer", kCheck, QByteArray(1500, ' '), false, {}, false, nullptr,
         UpdateConnectFailedText() + tooLarge.arg(QStringLiteral(u"1000 байт"))},
        {"a trickling update answer", kCheck, "18:u$" + QByteArray(60, ' '), true, {}, true,
         &settings.CheckTotalTimeout, UpdateConnectFailedText() + tooLong},
        {"an installer announced beyond 4 GiB", kInstaller, "tiny", false, "Content-Length: 4294967424", false,
         nullptr, UpdateDownloadFailedText() + tooLarge.arg(QStringLiteral(u"5000 байт"))},
        {"an endless installer", kInstaller, QByteArray(12000, 'i'), false, {}, false, nullptr,
         UpdateDownloadFailedText() + tooLarge.arg(QStringLiteral(u"5000 байт"))},
        {"a trickling installer", kInstaller, QByteArray(60, 'i'), true, {}, true, &settings.DownloadTotalTimeout,
         UpdateDownloadFailedText() + tooLong},
        {"a long signature", kSignature, QByteArray(3000, 's'), true, {}, false, nullptr,
         UpdateDownloadFailedText() + tooLarge.arg(QStringLiteral(u"1000 байт"))},
    };
    for (const auto &c : cases) {
        const QByteArray installer("installer bytes");
        Serve(Pki().Server, [&](const TRecordedRequest &r) {
            // Requests are told apart by path: the update file, anything ending in .p7s, and
            // otherwise the installer.
            const TWhat at = r.Path == "/svn/updchk2.txt" ? kCheck : r.Path.endsWith(".p7s") ? kSignature : kInstaller;
            TScriptedAnswer a;
            // Only the chosen request misbehaves; the others answer normally, so the failure comes
            // at exactly that step.
            if (at == c.at) {
                a = Body(c.body);
                a.ContentLength = c.length;
                if (!c.header.isEmpty())
                    a.Headers = {c.header};
                // Trickling sends one byte every 50 ms, so the 65-byte answer needs 3250 ms and
                // the 60-byte installer 3000 ms, past a total limit of 1 s; other answers go in
                // 500-byte pieces with no pause.
                a.DripBytes = c.trickle ? 1 : 500;
                a.DripDelayMs = c.trickle ? 50 : 0;
            } else if (at == kCheck) {
                a = Body("18:" + server->Url(QStringLiteral("/f/setup.run"), QStringLiteral("localhost")).toUtf8() + "$");
            } else {
                a = Body(at == kInstaller ? installer : SignDetached(Pki().Publisher, installer));
            }
            return a;
        });
        // The total limit is lowered only for the trickling cases, and put back after the check.
        const int kept = c.total ? *c.total : 0;
        if (c.total)
            *c.total = 1;
        window.show();
        QElapsedTimer t;
        t.start();
        Check({true, true});
        if (c.total)
            *c.total = kept;
        // Every limit ends its request well before 2500 ms.
        EXPECT_LT(t.elapsed(), 2500) << c.what;
        ASSERT_FALSE(shown.empty()) << c.what;
        EXPECT_EQ(shown.back().Text, c.text) << c.what;
        EXPECT_TRUE(launcher.Calls.isEmpty()) << c.what;
        EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << c.what;
        // An installer past its limit stops the download before the signature is asked for: only
        // the check and the installer reach the server.
        if (c.at == kInstaller) {
            EXPECT_EQ(server->Requests().size(), 2) << c.what << ": the signature is not fetched";
        }
    }
}

// The check and the download each show a window with "Отменить"; the button, Escape and the frame's close
// button end the request at once, show nothing more and leave nothing of a download behind.
TEST_F(UpdateCheckTest, TheProgressWindowCancelsTheCheckAndTheDownload)
{
    // 400000 bytes in 1000-byte pieces 20 ms apart take 8 s, far beyond the 3 s the test allows,
    // so only the cancel can end it in time.
    const QByteArray installer(400000, 'i');
    TFormDownloadProgress &form = *window.FormDownloadProgress;
    enum TWay { kButton, kEscape, kClose };
    const struct
    {
        const char *what;
        bool download;
        TWay way;
    } cases[] = {
        {"check, button", false, kButton},     {"check, Escape", false, kEscape},
        {"download, button", true, kButton},   {"download, Escape", true, kEscape},
        {"download, frame", true, kClose},
    };
    for (const auto &c : cases) {
        Serve(Pki().Server, [&](const TRecordedRequest &r) {
            if (r.Path == "/svn/updchk2.txt") {
                TScriptedAnswer a =
                    Body("18:" + server->Url(QStringLiteral("/f/setup.run"), QStringLiteral("localhost")).toUtf8() + "$");
                // In the check cases the update answer stalls 8 s; in the download cases it comes
                // at once, and the installer trickles.
                a.StallMs = c.download ? 0 : 8000;
                return a;
            }
            TScriptedAnswer a = Body(installer);
            a.DripBytes = 1000;
            a.DripDelayMs = 20; // 8 s in all
            return a;
        });
        window.show();
        QString title, label, button;
        bool visible = false, partial = false;
        // 300 ms into a check, or 700 ms into a download, the form's state is captured, and then
        // it is cancelled by its button, by Escape or by closing.
        QTimer::singleShot(c.download ? 700 : 300, [&] {
            visible = form.isVisible();
            title = form.windowTitle();
            label = form.cxLabel1->text();
            button = form.cxButton1->text();
            // True when part of the installer is already written to the temporary folder.
            partial = !QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
            if (c.way == kButton) {
                form.cxButton1->click();
            } else if (c.way == kEscape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&form, &escape);
            } else {
                form.close();
            }
        });
        QElapsedTimer t;
        t.start();
        // Check({true}) accepts the offer, so the download cases get as far as the transfer.
        Check({true});
        EXPECT_LT(t.elapsed(), 3000) << c.what;
        EXPECT_TRUE(visible) << c.what;
        EXPECT_EQ(button, QStringLiteral(u"Отменить")) << c.what;
        EXPECT_FALSE(form.isVisible()) << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
        EXPECT_TRUE(launcher.Calls.isEmpty()) << c.what;
        if (c.download) {
            EXPECT_EQ(title, QStringLiteral(u"Скачивание обновления")) << c.what;
            EXPECT_EQ(label, QStringLiteral(u"Идет скачивание ...")) << c.what;
            EXPECT_TRUE(partial) << c.what << ": the installer is written as it comes";
            ASSERT_EQ(shown.size(), 1u) << c.what; // the offer, nothing after the cancel
            EXPECT_EQ(shown[0].Text, UpdateOfferText());
        } else {
            EXPECT_EQ(title, QStringLiteral(u"Проверка обновлений")) << c.what;
            EXPECT_EQ(label, QStringLiteral(u"Идет проверка наличия обновлений ...")) << c.what;
            EXPECT_TRUE(shown.empty()) << c.what;
        }
        // Even the partly written installer is removed after the cancel.
        EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << c.what;
        EXPECT_FALSE(form.windowFlags().testFlag(Qt::CustomizeWindowHint)) << "a frame the window manager moves";
    }
}

// Checking a large installer's signature takes seconds: it runs while the window keeps answering and shows that
// the check runs, and the installer starts once it holds.
TEST_F(UpdateCheckTest, TheSignatureOfALargeInstallerIsCheckedWhileTheWindowShowsIt)
{
    // A 50 MiB installer, so that checking its signature lasts long enough to be seen.
    const QByteArray installer = QByteArray("#!/bin/sh\necho installer\n").repeated(2 * 1024 * 1024); // 50 MB
    const QByteArray signature = SignDetached(Pki().Publisher, installer);
    Serve(Pki().Server, [&](const TRecordedRequest &r) {
        if (r.Path == "/svn/updchk2.txt")
            return Body("18:" + server->Url(QStringLiteral("/files/setup-18.run"), QStringLiteral("localhost")).toUtf8() + "$");
        if (r.Path == "/files/setup-18.run")
            return Body(installer);
        if (r.Path == "/files/setup-18.run.p7s")
            return Body(signature);
        return Body("", 404);
    });
    window.show();
    QStringList seen;
    // A timer with a zero interval fires on each pass of the event loop; it collects each label
    // text shown while the form is visible, which works only if the loop keeps turning during the
    // signature check.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window.FormDownloadProgress->isVisible() && !seen.contains(window.FormDownloadProgress->cxLabel1->text()))
            seen << window.FormDownloadProgress->cxLabel1->text();
    });
    probe.start(0);
    Check({true, true});
    probe.stop();
    EXPECT_TRUE(seen.contains(QStringLiteral(u"Идет проверка подписи обновления ..."))) << seen.join(" | ").toStdString();
    ASSERT_EQ(launcher.Calls.size(), 1);
    // The installer started, and the form is hidden again.
    EXPECT_FALSE(window.FormDownloadProgress->isVisible());
}

// The check's busy bar moves within the bar: its green part is one piece in every picture, never cut in two
// with a piece running out at the right end and one coming in at the left.
TEST(DownloadProgress, TheBusyBarStaysWholeWithinTheBar)
{
    TFormDownloadProgress form;
    form.ShowCheck();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QProgressBar *bar = form.cxProgressBar1;
    ASSERT_EQ(bar->maximum(), 0); // busy
    int green = 0;
    // 60 pictures 40 ms apart, about 2.4 s of the animation, each scanned along its middle row.
    for (int i = 0; i < 60; ++i) {
        QTest::qWait(40);
        const QImage picture = bar->grab().toImage();
        const int y = picture.height() / 2;
        int pieces = 0;
        bool inside = false;
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Green here means a green channel above 120 and at least 60 above both red and blue.
            const bool isGreen = c.green() > 120 && c.green() > c.red() + 60 && c.green() > c.blue() + 60;
            green += isGreen;
            // A piece starts at every green pixel that follows a non-green one, so a chunk split
            // across both ends counts 2.
            if (isGreen && !inside)
                ++pieces;
            inside = isGreen;
        }
        EXPECT_LE(pieces, 1) << "frame " << i;
    }
    // At least one green pixel across all the pictures, so a bar that is not drawn at all cannot
    // pass.
    EXPECT_GT(green, 0) << "the bar is drawn green";
    form.close();
}
