#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace sprout {

// Starting programs and opening files or folders with the desktop's default handler; never through a
// shell and never with a command-line string. Tests install a recording launcher.
class TLauncher
{
public:
    virtual ~TLauncher() = default;
    // Starts an executable with separate arguments; false when it could not be started.
    virtual bool StartProgram(const QString &program, const QStringList &arguments) = 0;
    // Opens a file with the desktop's default application for its type.
    virtual bool OpenFile(const QString &path) = 0;
    // Shows a folder in the desktop's file manager.
    virtual bool ShowFolder(const QString &path) = 0;
    // Opens a web address in the default browser.
    virtual bool OpenUrl(const QUrl &url) = 0;
};

TLauncher &Launcher();
void SetLauncher(TLauncher *launcher); // not owned; nullptr goes back to the desktop launcher

} // namespace sprout
