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
    bool ShowFolder(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    bool OpenUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

TDesktopLauncher g_desktopLauncher;
TLauncher *g_launcher = nullptr;

} // namespace

TLauncher &Launcher() { return g_launcher ? *g_launcher : g_desktopLauncher; }

void SetLauncher(TLauncher *launcher) { g_launcher = launcher; }

bool TRecordingLauncher::StartProgram(const QString &program, const QStringList &arguments)
{
    Calls.append({QStringLiteral("start"), program, arguments});
    return Result;
}

bool TRecordingLauncher::OpenFile(const QString &path)
{
    Calls.append({QStringLiteral("open"), path, {}});
    return Result;
}

bool TRecordingLauncher::ShowFolder(const QString &path)
{
    Calls.append({QStringLiteral("folder"), path, {}});
    return Result;
}

bool TRecordingLauncher::OpenUrl(const QUrl &url)
{
    Calls.append({QStringLiteral("url"), url.toString(), {}});
    return Result;
}

} // namespace sprout
