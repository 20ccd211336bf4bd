/*
 * Makes P-256 certificates in memory for TLS and signing tests: Build creates a key and a
 * version-3 certificate with a process-wide rising serial, validity, CN and extensions, then signs
 * it with the issuer's key, or with its own for MakeCa. Keys and certificates sit in shared_ptrs
 * freed by OpenSSL's own functions, and BioText copies PEM or DER output out of memory BIOs.
 */
#include "TestPki.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>

namespace sprouttest {
namespace {

// Atomic so certificates made on several threads still get distinct serials; the first is 1001.
std::atomic<long> g_serial{1000};

std::shared_ptr<EVP_PKEY> NewKey()
{
    return std::shared_ptr<EVP_PKEY>(EVP_EC_gen("P-256"), EVP_PKEY_free);
}

// Frees the BIO it is given, so callers must not use it afterwards.
QByteArray BioText(BIO *bio)
{
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    QByteArray out(data, n);
    BIO_free(bio);
    return out;
}

void AddExt(X509 *cert, X509 *issuer, int nid, const QByteArray &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are set in the context so "hash" and "keyid:always" can read the right
    // public keys; an extension string that fails to parse is skipped.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
    if (ext) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

TTestCert Build(const TTestCert *issuer, const TCertRequest &r)
{
    TTestCert out;
    out.Key = NewKey();
    out.Cert = std::shared_ptr<X509>(X509_new(), X509_free);
    X509 *c = out.Cert.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), ++g_serial);
    // Offsets from now in days: NotBeforeDays -1 and NotAfterDays 30 give a window from a day ago
    // to thirty days ahead.
    X509_gmtime_adj(X509_getm_notBefore(c), r.NotBeforeDays * 86400L);
    X509_gmtime_adj(X509_getm_notAfter(c), r.NotAfterDays * 86400L);
    X509_set_pubkey(c, out.Key.get());
    X509_NAME *name = X509_get_subject_name(c);
    const QByteArray cn = r.CommonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn.constData()),
                               -1, -1, 0);
    // Without an issuer the certificate is self-signed: it names itself as issuer and signs with
    // its own key.
    X509 *issuerCert = issuer ? issuer->Cert.get() : c;
    X509_set_issuer_name(c, X509_get_subject_name(issuerCert));
    AddExt(c, issuerCert, NID_subject_key_identifier, "hash");
    if (issuer)
        AddExt(c, issuerCert, NID_authority_key_identifier, "keyid:always");
    switch (r.Use) {
    case TCertUse::Ca:
        AddExt(c, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExt(c, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
        break;
    case TCertUse::Server:
        AddExt(c, issuerCert, NID_basic_constraints, "CA:FALSE");
        AddExt(c, issuerCert, NID_ext_key_usage, "serverAuth");
        break;
    case TCertUse::Client:
        AddExt(c, issuerCert, NID_basic_constraints, "CA:FALSE");
        AddExt(c, issuerCert, NID_ext_key_usage, "clientAuth");
        break;
    case TCertUse::CodeSigning:
        AddExt(c, issuerCert, NID_basic_constraints, "CA:FALSE");
        AddExt(c, issuerCert, NID_key_usage, "critical,digitalSignature");
        AddExt(c, issuerCert, NID_ext_key_usage, "codeSigning");
        break;
    case TCertUse::EmailOnly:
        AddExt(c, issuerCert, NID_basic_constraints, "CA:FALSE");
        AddExt(c, issuerCert, NID_key_usage, "critical,digitalSignature");
        AddExt(c, issuerCert, NID_ext_key_usage, "emailProtection");
        break;
    }
    // Entries are joined with commas into one config string, so each must already be in OpenSSL
    // form such as "DNS:localhost".
    if (!r.SubjectAltNames.isEmpty())
        AddExt(c, issuerCert, NID_subject_alt_name, r.SubjectAltNames.join(QLatin1Char(',')).toUtf8());
    X509_sign(c, issuer ? issuer->Key.get() : out.Key.get(), EVP_sha256());
    return out;
}

} // namespace

QByteArray TTestCert::CertPem() const
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, Cert.get());
    return BioText(bio);
}

QByteArray TTestCert::KeyPem(const QByteArray &passPhrase) const
{
    BIO *bio = BIO_new(BIO_s_mem());
    // Without a pass phrase the key is written unencrypted; with one, as PKCS#8 encrypted under
    // AES-256-CBC.
    if (passPhrase.isEmpty())
        PEM_write_bio_PrivateKey(bio, Key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    else
        PEM_write_bio_PKCS8PrivateKey(bio, Key.get(), EVP_aes_256_cbc(), passPhrase.constData(),
                                      static_cast<int>(passPhrase.size()), nullptr, nullptr);
    return BioText(bio);
}

TTestCert MakeCa(const QString &commonName)
{
    TCertRequest r;
    r.CommonName = commonName;
    r.Use = TCertUse::Ca;
    // The CA runs out 365 days from now.
    r.NotAfterDays = 365;
    return Build(nullptr, r);
}

TTestCert MakeCert(const TTestCert &issuer, const TCertRequest &request) { return Build(&issuer, request); }

QByteArray SignDetached(const TTestCert &signer, const QByteArray &data)
{
    BIO *in = BIO_new_mem_buf(data.constData(), static_cast<int>(data.size()));
    // CMS_DETACHED leaves the data out of the signature and CMS_BINARY signs the bytes unchanged,
    // with no MIME line-ending conversion; a failure gives an empty array.
    CMS_ContentInfo *cms =
        CMS_sign(signer.Cert.get(), signer.Key.get(), nullptr, in, CMS_DETACHED | CMS_BINARY);
    BIO_free(in);
    if (!cms)
        return {};
    BIO *out = BIO_new(BIO_s_mem());
    i2d_CMS_bio(out, cms);
    CMS_ContentInfo_free(cms);
    return BioText(out);
}

bool WriteFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // Truncate replaces an existing file; false when it cannot be opened or not every byte is
    // written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

} // namespace sprouttest
