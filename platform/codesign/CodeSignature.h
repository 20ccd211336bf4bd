#pragma once
// The check that a downloaded program comes from its publisher: a detached CMS signature (DER, as in a ".p7s" file) over
// the file's exact bytes, by a certificate that chains to a configured code-signing authority, carries the
// code-signing extended key usage and names the publisher as its common name.

#include <QByteArray>
#include <QString>

namespace sprout {

// True when signature signs all the bytes of contentFile as described above, read in pieces (a downloaded
// installer is never held in memory); otherwise false with the reason in *error. A file larger than maxBytes is
// refused before it is read. An empty publisher never matches.
bool VerifyDetachedSignatureFile(const QString &contentFile, qint64 maxBytes, const QByteArray &signature,
                                 const QString &trustBundleFile, const QString &publisher, QString *error = nullptr);

// Whether a PEM file holds one certificate or more and nothing damaged: a trust bundle or a client certificate.
bool ReadsAsCertificates(const QString &file);
// Whether a PEM file holds a private key that passPhrase opens (a key without one opens with any).
bool ReadsAsPrivateKey(const QString &file, const QByteArray &passPhrase);

} // namespace sprout
