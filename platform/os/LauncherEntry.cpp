/*
 * Publishes the program's launcher progress as launcher-entry "Update" signals: Show and Hide both
 * go through Send, which records whether progress is visible and sends the application URI with a
 * property map of the fraction and its visibility.
 */
#include "platform/os/LauncherEntry.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

namespace sprout {

QString ProgramDesktopFileId() { return QStringLiteral("ProjectSproutholdV2.desktop"); }

TLauncherEntryProgress::TLauncherEntryProgress(const QDBusConnection &bus, const QString &desktopFileId)
    : fBus(bus), fAppUri(QStringLiteral("application://") + desktopFileId)
{
}

// Out-of-range fractions are clamped before sending: 1.5 goes out as 1.0, -0.2 as 0.0.
void TLauncherEntryProgress::Show(double fraction) { Send(std::clamp(fraction, 0.0, 1.0), true); }

void TLauncherEntryProgress::Hide()
{
    if (fShown)
        Send(0.0, false);
}

void TLauncherEntryProgress::Send(double fraction, bool visible)
{
    // Set before the bus check, so fShown follows the last call even when nothing could be sent,
    // and a later Hide still goes through Send.
    fShown = visible;
    if (!fBus.isConnected())
        return;
    // Listeners take the signal from any path; one per program keeps it apart from other senders.
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/com/canonical/unity/launcherentry/%1").arg(qHash(fAppUri)),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), fraction);
    properties.insert(QStringLiteral("progress-visible"), visible);
    signal << fAppUri << properties;
    fBus.send(signal);
}

} // namespace sprout
