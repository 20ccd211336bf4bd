// The installer signature check against certificates made here.
#include "platform/codesign/CodeSignature.h"

#include "TestEnv.h"
#include "TestPki.h"

#include <gtest/gtest.h>

using namespace sprout;
using namespace sprouttest;

namespace {

struct TCodeSigningPki
{
    TTestCert Ca = MakeCa(QStringLiteral("Test Code CA"));
    TTestCert Rogue = MakeCa(QStringLiteral("Rogue Code CA"));
    TTestCert Publisher = Signer(Ca, QStringLiteral("Sprouthold Test Publisher"), TCertUse::CodeSigning);
    TTestCert Second = Signer(Ca, QStringLiteral("Other Publisher"), TCertUse::CodeSigning);
    TTestCert RoguePublisher = Signer(Rogue, QStringLiteral("Sprouthold Test Publisher"), TCertUse::CodeSigning);
    TTestCert MailOnly = Signer(Ca, QStringLiteral("Sprouthold Test Publisher"), TCertUse::EmailOnly);
    QString Bundle;

    TCodeSigningPki()
    {
        Bundle = MakeScratchDir(QStringLiteral("codesign")) + QStringLiteral("/bundle.pem");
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

TCodeSigningPki &Pki()
{
    static TCodeSigningPki pki;
    return pki;
}

} // namespace

TEST(CodeSignature, OnlyTheConfiguredPublishersCodeSigningSignatureOverTheExactBytesVerifies)
{
    TCodeSigningPki &pki = Pki();
    const QByteArray file = QByteArray("\x7f" "ELF installer bytes", 20).repeated(100);
    QByteArray tampered = file;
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
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(VerifyDetachedSignature(c.content, c.signature, c.bundle, c.publisher, &error), c.ok)
            << c.what << ": " << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.ok) << c.what;
    }
}
