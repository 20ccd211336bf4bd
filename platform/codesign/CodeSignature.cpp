/*
 * Checks detached CMS signatures, PEM certificate lists and PEM private keys through libcrypto,
 * which is loaded at first use into a table of function pointers. Each public entry point opens
 * gCryptoLibrary first; only after that may gCrypto, the unique_ptr deleters and the helpers run.
 * VerifyDetachedSignatureFile applies the size limit, then gives Verify a factory that opens the
 * file as a BIO, so CMS_verify reads the content in pieces. Every failure goes through Refuse,
 * which appends the oldest queued OpenSSL error and empties the queue so the next check starts
 * clean.
 */
#include "platform/codesign/CodeSignature.h"

#include "platform/os/LazyLibrary.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace sprout {
namespace {

// libcrypto is opened by the first check, not at program start. The stack and free macros of its headers
// expand to the OPENSSL_sk_ and CRYPTO_ functions listed here.
#define SPROUT_CRYPTO_FUNCTIONS(F)                                                                             \
    F(ERR_get_error) F(ERR_error_string_n) F(ERR_clear_error) F(CRYPTO_free) F(BIO_new_mem_buf) F(BIO_new_file) F(BIO_free_all) \
    F(d2i_CMS_bio) F(CMS_is_detached) F(CMS_verify) F(CMS_get0_signers) F(CMS_ContentInfo_free)               \
    F(X509_STORE_new) F(X509_STORE_free) F(X509_STORE_load_file) F(X509_STORE_set_purpose)                    \
    F(X509_get_subject_name) F(X509_NAME_get_index_by_NID) F(X509_NAME_get_entry) F(X509_NAME_ENTRY_get_data) \
    F(ASN1_STRING_to_UTF8) F(X509_get_extended_key_usage) F(X509_get_extension_flags) F(OPENSSL_sk_num)       \
    F(OPENSSL_sk_value) F(OPENSSL_sk_free) F(ERR_peek_last_error) F(PEM_read_bio_X509) F(X509_free)                \
    F(PEM_read_bio_PrivateKey) F(EVP_PKEY_free)
// Defines TCryptoFunctions from the list above; the code below calls each function through a
// member of the same name.
SPROUT_LAZY_TABLE(TCryptoFunctions, SPROUT_CRYPTO_FUNCTIONS)

TLazyLibrary<TCryptoFunctions> gCryptoLibrary("libcrypto.so.3");
// Called only after the entry points below opened the library.
const TCryptoFunctions *const gCrypto = &gCryptoLibrary.Table();

// Deleters that let std::unique_ptr free each OpenSSL object through the loaded table on every
// early return in Verify; they may run only once the library is open.
struct TBioFree
{
    void operator()(BIO *p) const { gCrypto->BIO_free_all(p); }
};
struct TCmsFree
{
    void operator()(CMS_ContentInfo *p) const { gCrypto->CMS_ContentInfo_free(p); }
};
struct TStoreFree
{
    void operator()(X509_STORE *p) const { gCrypto->X509_STORE_free(p); }
};
struct TCertStackFree
{
    // The typed stack is cast to the generic one because the typed sk_ macros are not used here.
    // OPENSSL_sk_free frees the stack only and not the certificates, which CMS_get0_signers does
    // not hand over to the caller.
    void operator()(STACK_OF(X509) *p) const { gCrypto->OPENSSL_sk_free(reinterpret_cast<OPENSSL_STACK *>(p)); }
};
using TBio = std::unique_ptr<BIO, TBioFree>;
using TCms = std::unique_ptr<CMS_ContentInfo, TCmsFree>;
using TStore = std::unique_ptr<X509_STORE, TStoreFree>;
using TCertStack = std::unique_ptr<STACK_OF(X509), TCertStackFree>;

// Always returns false, so callers can write return Refuse(...). With a null error only the queue
// is cleared. Otherwise the oldest queued error code is written into a 256-byte buffer, which
// ERR_error_string_n truncates and terminates, and is appended to text in parentheses.
bool Refuse(QString *error, const QString &text)
{
    if (error) {
        QString detail;
        if (const unsigned long code = gCrypto->ERR_get_error()) {
            char buf[256];
            gCrypto->ERR_error_string_n(code, buf, sizeof buf);
            detail = QStringLiteral(" (%1)").arg(QString::fromLatin1(buf));
        }
        *error = text + detail;
    }
    // Clearing the thread's error queue keeps a leftover error from being reported by a later
    // check.
    gCrypto->ERR_clear_error();
    return false;
}

TBio MemoryBio(const QByteArray &data)
{
    // The memory BIO reads data in place, so data must outlive the BIO. The size is cast to int,
    // and Verify checks that limit before calling.
    return TBio(gCrypto->BIO_new_mem_buf(data.constData(), static_cast<int>(data.size())));
}

// Returns the subject's first commonName as text. It is empty when the subject has no such entry
// or the entry cannot be converted to UTF-8.
QString CommonName(X509 *cert)
{
    X509_NAME *name = gCrypto->X509_get_subject_name(cert);
    // Passing -1 starts the search at the first entry; a negative result means there is no common
    // name.
    const int at = gCrypto->X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (at < 0)
        return {};
    unsigned char *utf8 = nullptr;
    const int n = gCrypto->ASN1_STRING_to_UTF8(&utf8, gCrypto->X509_NAME_ENTRY_get_data(gCrypto->X509_NAME_get_entry(name, at)));
    if (n < 0)
        return {};
    const QString out = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    gCrypto->CRYPTO_free(utf8, OPENSSL_FILE, OPENSSL_LINE); // OPENSSL_free
    return out;
}

// The check over content read from a BIO; CMS_verify digests it in pieces as it reads.
bool Verify(const std::function<TBio()> &openContent, const QByteArray &signature, const QString &trustBundleFile,
            const QString &publisher, QString *error)
{
    // Checked first because CommonName returns an empty string for a certificate without a common
    // name, so an empty publisher would otherwise match such a signer.
    if (publisher.isEmpty())
        return Refuse(error, QStringLiteral("no publisher is configured"));
    if (signature.isEmpty())
        return Refuse(error, QStringLiteral("no signature"));
    // MemoryBio passes the size as int; a larger array would be truncated.
    if (signature.size() > std::numeric_limits<int>::max())
        return Refuse(error, QStringLiteral("the signature is too large"));

    TBio in = MemoryBio(signature);
    // The signature is parsed as DER, so a PEM-armoured signature is refused here.
    TCms cms(gCrypto->d2i_CMS_bio(in.get(), nullptr));
    if (!cms)
        return Refuse(error, QStringLiteral("the signature is not a CMS structure"));
    // Only detached signatures pass, so the bytes checked are those of the file opened below and
    // not content embedded in the signature.
    if (!gCrypto->CMS_is_detached(cms.get()))
        return Refuse(error, QStringLiteral("the signature carries its own content"));

    TStore store(gCrypto->X509_STORE_new());
    const QByteArray bundle = QFile::encodeName(trustBundleFile);
    // A store that cannot be made, or a bundle that does not load (X509_STORE_load_file returns 1
    // on success), ends the check before the file is opened.
    if (!store || gCrypto->X509_STORE_load_file(store.get(), bundle.constData()) != 1)
        return Refuse(error, QStringLiteral("the code-signing trust bundle %1 cannot be read").arg(trustBundleFile));
    // CMS checks S/MIME signing by default; the code-signing usage is checked on the signer below.
    gCrypto->X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);

    // The content is opened only after the cheap checks pass; a null BIO means the file could not
    // be opened.
    TBio data = openContent();
    if (!data)
        return Refuse(error, QStringLiteral("the signed file cannot be read"));
    // No extra certificates are given, so the signer's certificate must come inside the signature
    // and chain to the bundle. CMS_BINARY digests the bytes without line-ending translation, and
    // there is no output BIO because the content is only checked.
    if (gCrypto->CMS_verify(cms.get(), nullptr, store.get(), data.get(), nullptr, CMS_BINARY) != 1)
        return Refuse(error, QStringLiteral("the signature does not verify"));

    TCertStack signers(gCrypto->CMS_get0_signers(cms.get()));
    // A null stack or any count other than one is refused; a signature with two signers fails here
    // even if both verified.
    if (!signers || gCrypto->OPENSSL_sk_num(reinterpret_cast<const OPENSSL_STACK *>(signers.get())) != 1)
        return Refuse(error, QStringLiteral("the signature must have exactly one signer"));
    X509 *signer = static_cast<X509 *>(gCrypto->OPENSSL_sk_value(reinterpret_cast<const OPENSSL_STACK *>(signers.get()), 0));
    const uint32_t eku = gCrypto->X509_get_extended_key_usage(signer);
    // Both tests are needed: OpenSSL reports every usage bit set when the extension is absent, so
    // the flag check refuses a certificate that carries no extended key usage at all.
    if ((gCrypto->X509_get_extension_flags(signer) & EXFLAG_XKUSAGE) == 0 || (eku & XKU_CODE_SIGN) == 0)
        return Refuse(error, QStringLiteral("the signer's certificate is not for code signing"));
    const QString name = CommonName(signer);
    // The match is exact and case-sensitive.
    if (name != publisher)
        return Refuse(error, QStringLiteral("the signer is %1, not %2").arg(name, publisher));
    return true;
}

} // namespace

bool VerifyDetachedSignatureFile(const QString &contentFile, qint64 maxBytes, const QByteArray &signature,
                                 const QString &trustBundleFile, const QString &publisher, QString *error)
{
    // Opens libcrypto before anything touches gCrypto, passing error through to Open.
    if (!gCryptoLibrary.Open(error))
        return false;
    // Starts from an empty queue so that Refuse reports an error from this check.
    gCrypto->ERR_clear_error();
    const QFileInfo info(contentFile);
    // The limit applies only to a regular file. For example, with maxBytes 100 a 150-byte file is
    // refused here, while a missing path falls through and is refused when BIO_new_file fails.
    if (info.isFile() && info.size() > maxBytes)
        return Refuse(error, QStringLiteral("the file of %1 bytes is larger than %2 bytes").arg(info.size()).arg(maxBytes));
    const QByteArray path = QFile::encodeName(contentFile);
    // The lambda captures path by reference and runs inside Verify while path is still alive; "rb"
    // reads the bytes unchanged.
    return Verify([&path] { return TBio(gCrypto->BIO_new_file(path.constData(), "rb")); }, signature,
                  trustBundleFile, publisher, error);
}

bool ReadsAsCertificates(const QString &file)
{
    // Counts the PEM certificates read from the file until none is left.
    if (!gCryptoLibrary.Open())
        return false;
    const TBio bio(gCrypto->BIO_new_file(QFile::encodeName(file).constData(), "r"));
    int count = 0;
    // A null BIO skips the loop. Each certificate is freed at once because only the count matters.
    while (bio) {
        X509 *cert = gCrypto->PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
        if (!cert)
            break;
        gCrypto->X509_free(cert);
        ++count;
    }
    // The list ends where no further certificate begins; any other end is a damaged one.
    const bool whole = ERR_GET_REASON(gCrypto->ERR_peek_last_error()) == PEM_R_NO_START_LINE;
    gCrypto->ERR_clear_error();
    // For example, two certificates followed by nothing give count 2 and a no-start-line error, so
    // the result is true. An empty file gives count 0, so false.
    return bio && count > 0 && whole;
}

namespace {

// The pass phrase as given, never a question on the terminal.
int GivenPassPhrase(char *buffer, int size, int, void *user)
{
    // user is the QByteArray that ReadsAsPrivateKey passes. The phrase is cut to the buffer size,
    // for example a 10-byte phrase with size 1024 copies 10 bytes. No terminator is written
    // because the returned length tells OpenSSL where it ends.
    const QByteArray &phrase = *static_cast<const QByteArray *>(user);
    const int length = int(std::min<qsizetype>(phrase.size(), size));
    std::memcpy(buffer, phrase.constData(), size_t(length));
    return length;
}

} // namespace

bool ReadsAsPrivateKey(const QString &file, const QByteArray &passPhrase)
{
    // True only when the file opens and a private key is read from it with passPhrase.
    if (!gCryptoLibrary.Open())
        return false;
    const TBio bio(gCrypto->BIO_new_file(QFile::encodeName(file).constData(), "r"));
    // Copied because the callback receives its data through a non-const void pointer.
    QByteArray phrase = passPhrase;
    // Giving a callback keeps OpenSSL from prompting on the terminal when the key is encrypted.
    EVP_PKEY *key = bio ? gCrypto->PEM_read_bio_PrivateKey(bio.get(), nullptr, GivenPassPhrase, &phrase) : nullptr;
    // Errors are cleared whether or not a key was read, so a failed read leaves nothing in the
    // queue for the next check.
    gCrypto->ERR_clear_error();
    if (!key)
        return false;
    // The key is only tested for readability, so it is freed straight away.
    gCrypto->EVP_PKEY_free(key);
    return true;
}

} // namespace sprout
