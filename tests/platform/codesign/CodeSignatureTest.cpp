// The installer signature check against certificates made here.
#include "platform/codesign/CodeSignature.h"

#include "TestEnv.h"
#include "TestPki.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace sprout;
using namespace sprouttest;

namespace {

// Certificates made by the test. Only Ca is trusted, because the bundle holds only its
// certificate. The signers differ from Publisher by name (Second), by issuer (RoguePublisher) or
// by use (MailOnly).
struct TCodeSigningPki
{
    TTestCert Ca = MakeCa(QStringLiteral("Test Code CA"));
    TTestCert Rogue = MakeCa(QStringLiteral("Rogue Code CA"));
    TTestCert Publisher = Signer(Ca, QStringLiteral("Sprouthold Test Publisher"), TCertUse::CodeSigning);
    TTestCert Second = Signer(Ca, QStringLiteral("Other Publisher"), TCertUse::CodeSigning);
    // Same name as the real publisher, so only its untrusted issuer sets it apart.
    TTestCert RoguePublisher = Signer(Rogue, QStringLiteral("Sprouthold Test Publisher"), TCertUse::CodeSigning);
    // Same name and trusted issuer, but not issued for code signing.
    TTestCert MailOnly = Signer(Ca, QStringLiteral("Sprouthold Test Publisher"), TCertUse::EmailOnly);
    QString Bundle;

    TCodeSigningPki()
    {
        Bundle = MakeScratchDir(QStringLiteral("codesign")) + QStringLiteral("/bundle.pem");
        // The bundle is written once, when the fixture is built.
        WriteFile(Bundle, Ca.CertPem());
    }
    static TTestCert Signer(const TTestCert &ca, const QString &name, TCertUse use)
    {
        TCertRequest r;
        r.CommonName = name;
        r.Use = use;
        return MakeCert(ca, r);
    }
};

// The local static builds the certificates once, on first use, and every test shares them.
TCodeSigningPki &Pki()
{
    static TCodeSigningPki pki;
    return pki;
}

} // namespace

TEST(CodeSignature, OnlyTheConfiguredPublishersCodeSigningSignatureOverTheExactBytesVerifies)
{
    TCodeSigningPki &pki = Pki();
    // The length 20 keeps the embedded byte 0x7f in the chunk, and 100 repeats give 2000 bytes.
    const QByteArray file = QByteArray("\x7f" "ELF installer bytes", 20).repeated(100);
    QByteArray tampered = file;
    // One byte changed in the middle of the signed content.
    tampered[500] = 'X';
    const QString publisher = QStringLiteral("Sprouthold Test Publisher");
    const struct
    {
        const char *what;
        QByteArray content;
        QByteArray signature;
        QString bundle;
        QString publisher;
        bool ok;
    } cases[] = {
        {"good", file, SignDetached(pki.Publisher, file), pki.Bundle, publisher, true},
        {"tampered", tampered, SignDetached(pki.Publisher, file), pki.Bundle, publisher, false},
        {"unsigned", file, {}, pki.Bundle, publisher, false},
        {"garbage", file, "not a signature", pki.Bundle, publisher, false},
        {"second publisher", file, SignDetached(pki.Second, file), pki.Bundle, publisher, false},
        {"untrusted CA", file, SignDetached(pki.RoguePublisher, file), pki.Bundle, publisher, false},
        {"not for code signing", file, SignDetached(pki.MailOnly, file), pki.Bundle, publisher, false},
        {"empty publisher", file, SignDetached(pki.Publisher, file), pki.Bundle, QString(), false},
        {"missing bundle", file, SignDetached(pki.Publisher, file), pki.Bundle + QStringLiteral(".gone"), publisher,
         false},
        {"publisher case", file, SignDetached(pki.Publisher, file), pki.Bundle,
         QStringLiteral("sprouthold test publisher"), false},
    };
    // A single path is rewritten with each case's content.
    const QString path = MakeScratchDir(QStringLiteral("codesign-cases")) + QStringLiteral("/installer.run");
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteFile(path, c.content)) << c.what;
        QString error;
        // The limit is the content's own size, so no case is refused for being too large.
        EXPECT_EQ(VerifyDetachedSignatureFile(path, c.content.size(), c.signature, c.bundle, c.publisher, &error), c.ok)
            << c.what << ": " << error.toStdString();
        // The error is set exactly when verification fails.
        EXPECT_EQ(error.isEmpty(), c.ok) << c.what;
    }
}

// The installer is checked from its file, read in pieces: every byte counts, however far from the signed ones,
// and a file beyond the limit is refused before it is read. The large files are sparse: they cost no disk.
// (A file of 4 GiB + 128 bytes whose signature covers its first 128 bytes passed when the size was cut to 32
// bits; reading all of it takes many seconds, so here the limit refuses it and 64 MiB show the reading.)
TEST(CodeSignature, AFileIsCheckedOverAllOfItsBytesUpToItsLimit)
{
    TCodeSigningPki &pki = Pki();
    const QString publisher = QStringLiteral("Sprouthold Test Publisher");
    const QString dir = MakeScratchDir(QStringLiteral("codesign-file"));
    // 16 bytes repeated 8 times give the 128-byte signed head.
    const QByteArray head = QByteArray("\x7f" "ELF signed head.", 16).repeated(8);
    ASSERT_EQ(head.size(), 128);
    const QByteArray headSignature = SignDetached(pki.Publisher, head);
    QByteArray whole;
    // 3 << 20 is 3 MiB of a repeating pattern, so a reader that stops early sees unsigned bytes.
    for (int i = 0; i < (3 << 20); ++i)
        whole += static_cast<char>(i * 31 % 251);
    const QByteArray wholeSignature = SignDetached(pki.Publisher, whole);
    // Writes the signed head, then grows the file with resize to the given size without writing
    // the rest.
    const auto sparse = [&](const QString &name, qint64 size) {
        const QString path = dir + QLatin1Char('/') + name;
        QFile file(path);
        const bool made = file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size);
        EXPECT_TRUE(made) << file.errorString().toStdString();
        return path;
    };
    const QString small = dir + QStringLiteral("/small.run");
    const QString large = dir + QStringLiteral("/large.run");
    ASSERT_TRUE(WriteFile(small, head));
    ASSERT_TRUE(WriteFile(large, whole));
    // 512 MiB, that is 536870912 bytes, as the refusal message states.
    const qint64 limit = qint64(512) << 20;
    const struct
    {
        const char *what;
        QString path;
        qint64 limit;
        const QByteArray *signature;
        bool ok;
        const char *because;
    } cases[] = {
        {"the signed bytes", small, limit, &headSignature, true, ""},
        {"3 MiB, all signed", large, limit, &wholeSignature, true, ""},
        {"64 MiB more than signed", sparse(QStringLiteral("64m.run"), (qint64(64) << 20) + 128), limit, &headSignature,
         false, "does not verify"},
        {"4 GiB more than signed", sparse(QStringLiteral("4g.run"), (qint64(1) << 32) + 128), limit, &headSignature,
         false, "larger than 536870912 bytes"},
        {"exactly the limit", small, 128, &headSignature, true, ""},
        {"a byte beyond the limit", small, 127, &headSignature, false, "larger than 127 bytes"},
        {"no file", dir + QStringLiteral("/gone.run"), limit, &headSignature, false, "cannot be read"},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(VerifyDetachedSignatureFile(c.path, c.limit, *c.signature, pki.Bundle, publisher, &error), c.ok)
            << c.what << ": " << error.toStdString();
        // An empty reason is contained in any error, so passing cases check only that the error is
        // empty.
        EXPECT_TRUE(error.contains(QLatin1String(c.because))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.ok) << c.what;
    }
}
