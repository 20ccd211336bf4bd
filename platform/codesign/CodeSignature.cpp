#include "platform/codesign/CodeSignature.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace sprout {
namespace {

template <typename T, void (*Free)(T *)> struct TDeleter
{
    void operator()(T *p) const { Free(p); }
};
using TBio = std::unique_ptr<BIO, TDeleter<BIO, BIO_free_all>>;
using TCms = std::unique_ptr<CMS_ContentInfo, TDeleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using TStore = std::unique_ptr<X509_STORE, TDeleter<X509_STORE, X509_STORE_free>>;

void FreeCertStack(STACK_OF(X509) *s) { sk_X509_free(s); }
using TCertStack = std::unique_ptr<STACK_OF(X509), TDeleter<STACK_OF(X509), FreeCertStack>>;

bool Refuse(QString *error, const QString &text)
{
    if (error) {
        QString detail;
        if (const unsigned long code = ERR_get_error()) {
            char buf[256];
            ERR_error_string_n(code, buf, sizeof buf);
            detail = QStringLiteral(" (%1)").arg(QString::fromLatin1(buf));
        }
        *error = text + detail;
    }
    ERR_clear_error();
    return false;
}

TBio MemoryBio(const QByteArray &data)
{
    return TBio(BIO_new_mem_buf(data.constData(), static_cast<int>(data.size())));
}

QString CommonName(X509 *cert)
{
    X509_NAME *name = X509_get_subject_name(cert);
    const int at = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (at < 0)
        return {};
    unsigned char *utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, at)));
    if (n < 0)
        return {};
    const QString out = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return out;
}

} // namespace

bool VerifyDetachedSignature(const QByteArray &content, const QByteArray &signature,
                             const QString &trustBundleFile, const QString &publisher, QString *error)
{
    ERR_clear_error();
    if (publisher.isEmpty())
        return Refuse(error, QStringLiteral("no publisher is configured"));
    if (signature.isEmpty())
        return Refuse(error, QStringLiteral("no signature"));

    TBio in = MemoryBio(signature);
    TCms cms(d2i_CMS_bio(in.get(), nullptr));
    if (!cms)
        return Refuse(error, QStringLiteral("the signature is not a CMS structure"));
    if (!CMS_is_detached(cms.get()))
        return Refuse(error, QStringLiteral("the signature carries its own content"));

    TStore store(X509_STORE_new());
    const QByteArray bundle = QFile::encodeName(trustBundleFile);
    if (!store || X509_STORE_load_file(store.get(), bundle.constData()) != 1)
        return Refuse(error, QStringLiteral("the code-signing trust bundle %1 cannot be read").arg(trustBundleFile));
    // CMS checks S/MIME signing by default; the code-signing usage is checked on the signer below.
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);

    TBio data = MemoryBio(content);
    if (CMS_verify(cms.get(), nullptr, store.get(), data.get(), nullptr, CMS_BINARY) != 1)
        return Refuse(error, QStringLiteral("the signature does not verify"));

    TCertStack signers(CMS_get0_signers(cms.get()));
    if (!signers || sk_X509_num(signers.get()) != 1)
        return Refuse(error, QStringLiteral("the signature must have exactly one signer"));
    X509 *signer = sk_X509_value(signers.get(), 0);
    const uint32_t eku = X509_get_extended_key_usage(signer);
    if ((X509_get_extension_flags(signer) & EXFLAG_XKUSAGE) == 0 || (eku & XKU_CODE_SIGN) == 0)
        return Refuse(error, QStringLiteral("the signer's certificate is not for code signing"));
    const QString name = CommonName(signer);
    if (name != publisher)
        return Refuse(error, QStringLiteral("the signer is %1, not %2").arg(name, publisher));
    return true;
}

} // namespace sprout
