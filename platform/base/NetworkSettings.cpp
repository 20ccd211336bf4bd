/*
 * Builds the build's network settings from compile-time values, with the TLS file paths in the
 * program's folder, and serves them unless another settings object was installed through
 * SetNetworkSettings.
 */
#include "platform/base/NetworkSettings.h"

#include <QCoreApplication>
#include <QDir>

namespace sprout {
namespace {

const TNetworkSettings *g_settings = nullptr;

} // namespace

TNetworkSettings DefaultNetworkSettings()
{
    TNetworkSettings s;
    s.UpdateAddress = QStringLiteral(SPROUT_UPDATE_ADDRESS);
    s.ImageHost = QStringLiteral(SPROUT_IMAGE_HOST);
    s.Publisher = QStringLiteral(SPROUT_UPDATE_PUBLISHER);
    s.KeyPassPhrase = QStringLiteral(SPROUT_KEY_PASS_PHRASE);
    // Never the working folder: a project opened from a hostile folder must not bring its own trust files.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // QDir of an empty path means the working folder, so with no application or folder the paths
    // point under "/nonexistent" instead.
    const QDir dir(folder.isEmpty() ? QStringLiteral("/nonexistent") : folder);
    s.ClientCertFile = dir.filePath(QStringLiteral("01cert.pem"));
    s.ClientKeyFile = dir.filePath(QStringLiteral("01key.pem"));
    s.TrustBundleFile = dir.filePath(QStringLiteral("TrustedCABundle.pem"));
    s.CodeSigningBundleFile = dir.filePath(QStringLiteral("CodeSigningCABundle.pem"));
    return s;
}

const TNetworkSettings &NetworkSettings()
{
    if (g_settings)
        return *g_settings;
    // Built once, on the first call that finds nothing installed.
    static const TNetworkSettings build = DefaultNetworkSettings();
    return build;
}

// The pointer is only stored, so the caller must keep the object alive while it is installed.
void SetNetworkSettings(const TNetworkSettings *settings) { g_settings = settings; }

} // namespace sprout
