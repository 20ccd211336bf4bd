#pragma once
// The progress a dock or task manager shows on the program's launcher, in place of the Windows taskbar
// button's progress: the launcher-entry "Update" signal (com.canonical.Unity.LauncherEntry) on the session
// bus, which Plasma's task manager, Dash to Dock, Plank and others read. It names the program by its desktop
// file. Where no session bus is, or nobody listens, it does nothing.

#include <QDBusConnection>
#include <QString>

namespace sprout {

// The program's desktop file id, as docks match it to the running program.
QString ProgramDesktopFileId();

class TLauncherEntryProgress
{
public:
    explicit TLauncherEntryProgress(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                    const QString &desktopFileId = ProgramDesktopFileId());
    // Shows progress (0 to 1, clamped) on the launcher.
    void Show(double fraction);
    // Takes the progress off the launcher; nothing is sent when none was shown.
    void Hide();

private:
    void Send(double fraction, bool visible);
    QDBusConnection fBus;
    QString fAppUri;
    bool fShown = false;
};

} // namespace sprout
