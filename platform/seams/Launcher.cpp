/*
 * Routes program starts and file, folder and web opens to QProcess and QDesktopServices, unless an
 * installed launcher replaces the desktop one.
 */
#include "platform/seams/Launcher.h"

#include <QDesktopServices>
#include <QProcess>

namespace sprout {
namespace {

class TDesktopLauncher : public TLauncher
{
public:
    bool StartProgram(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    bool OpenFile(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    // The folder goes to the same desktop URL handler as a file, which opens it in the file
    // manager.
    bool ShowFolder(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    bool OpenUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

TDesktopLauncher g_desktopLauncher;
TLauncher *g_launcher = nullptr;

} // namespace

TLauncher &Launcher() { return g_launcher ? *g_launcher : g_desktopLauncher; }

void SetLauncher(TLauncher *launcher) { g_launcher = launcher; }

} // namespace sprout
