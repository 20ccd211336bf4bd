#pragma once

#include <QString>

namespace sprout {

// The addresses, names and limits the program's network requests use. The build fixes the defaults; tests
// install their own (servers on 127.0.0.1, their own certificates, lowered time-outs).
struct TNetworkSettings
{
    // The update answer, fetched over HTTPS.
    QString UpdateAddress;
    // The image host's root address ("http://host/"); the photo upload posts to its "upload.php".
    QString ImageHost;
    // The signer an installer's signature must name (the common name of its certificate).
    QString Publisher;
    // The TLS files: the client certificate and key (used when present), the trusted authorities of the
    // update server, and the authorities that issue code-signing certificates.
    QString ClientCertFile;
    QString ClientKeyFile;
    QString KeyPassPhrase;
    QString TrustBundleFile;
    QString CodeSigningBundleFile;
    // Seconds of inactivity after which a request fails.
    int UploadTimeout = 30;
    int CheckTimeout = 6000;
    int DownloadTimeout = 3000;
    // Seconds a whole request may take, however steadily its bytes come.
    int UploadTotalTimeout = 300;
    int CheckTotalTimeout = 60;
    int DownloadTotalTimeout = 1800;
    // The most bytes an answer may have: the update answer, the photo host's answer and an installer's
    // signature are small; the installer has a limit of its own, refused before it is downloaded.
    qint64 MaxAnswerBytes = qint64(64) << 10;
    qint64 MaxInstallerBytes = qint64(512) << 20;
    // TLS session time-outs in seconds.
    int CheckSessionTimeout = 6000;
    int DownloadSessionTimeout = 3000;
};

// The build's settings; the TLS files lie in the program's own folder.
TNetworkSettings DefaultNetworkSettings();

// The settings in use: the build's unless a test installed others.
const TNetworkSettings &NetworkSettings();
void SetNetworkSettings(const TNetworkSettings *settings); // not owned; nullptr goes back to the build's

} // namespace sprout
