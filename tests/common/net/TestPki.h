#pragma once
// Certificates made at test time: authorities, server, client and code-signing certificates with the
// extensions a test needs, PEM texts, and detached CMS signatures.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace sprouttest {

struct TTestCert
{
    std::shared_ptr<EVP_PKEY> Key;
    std::shared_ptr<X509> Cert;

    QByteArray CertPem() const;
    // The private key in PEM; encrypted with AES-256 when a pass phrase is given.
    QByteArray KeyPem(const QByteArray &passPhrase = {}) const;
};

enum class TCertUse { Ca, Server, Client, CodeSigning, EmailOnly };

struct TCertRequest
{
    QString CommonName;
    TCertUse Use = TCertUse::Server;
    QStringList SubjectAltNames; // "DNS:localhost", "IP:127.0.0.1"
    long NotBeforeDays = -1;     // relative to now
    long NotAfterDays = 30;
};

// A self-signed authority.
TTestCert MakeCa(const QString &commonName);
// A certificate issued by issuer.
TTestCert MakeCert(const TTestCert &issuer, const TCertRequest &request);

// A detached DER CMS signature of data by signer (its certificate included).
QByteArray SignDetached(const TTestCert &signer, const QByteArray &data);

bool WriteFile(const QString &path, const QByteArray &data);

} // namespace sprouttest
