// The garden journal's entry: hand a project file to the instance already running, or start the program.
#include "ui/main/FirstPaintProbe.h"
#include "ui/main/FormMain.h"
#include "ui/main/Skin.h"
#include "ui/common/WindowState.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/heap/AddressSpace.h"
#include "platform/heap/LargePages.h"
#include "platform/os/HandOver.h"
#include "platform/os/ProgramFormats.h"
#include "platform/os/SessionEnd.h"
#include "platform/dialogs/DateSectionClick.h"
#include "platform/edits/NumberFieldRefusals.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The exit status of a start refused for want of address space (as sysexits' EX_OSERR).
constexpr int kExitNoAddressSpace = 71;

} // namespace

int main(int argc, char **argv)
{
    // The first argument as given, before Qt takes its own options out of the list.
    QString argument;
    if (argc > 1 && argv[1][0] != '\0') {
        argument = QFileInfo(QDir::current(), QString::fromLocal8Bit(argv[1])).absoluteFilePath();
        if (sprout::SendCommandLineToInstance(sprout::MainWindowTitle(), argument))
            return 0;
    }

    // Room for the windows and a project of some 1000 days, taken from large pages (see LargePages.h); under
    // a cap on the address space, room the threads need instead.
    if (sprout::AddressSpaceCap() == 0)
        sprout::UseLargePageHeap(sprout::kProgramHeapRoom);
    sprout::ShareTheHeapUnderAddressSpaceCap();
    QApplication app(argc, argv);
    // Where the threads cannot start, the window would never finish a paint: the program refuses instead.
    QString why;
    if (!sprout::PrepareForAddressSpaceCap(sprout::kProgramHeapRoom, &why)) {
        std::fprintf(stderr, "ProjectSproutholdV2: %s\n", qUtf8Printable(why));
        std::fflush(stderr);
        std::_Exit(kExitNoAddressSpace);
    }
    // Numbers and dates read as on the Russian desktop the journal was made for, whatever the system locale.
    sprout::UseProgramFormats();
    // The windows' class, and the desktop entry the desktop finds them by: both named after the program.
    QApplication::setApplicationName(QStringLiteral("ProjectSproutholdV2"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ProjectSproutholdV2"));
    sprout::ApplySkin();
    sprout::SelectDateSectionsOnClick();
    sprout::ExplainRefusedNumberKeys();
    // What a save as across file systems killed part-way left behind.
    sprout::TSproutholdEngine::RemovePartialCopies();

    // The first picture file read asks every image-format plugin whether it knows the format, which opens
    // them all (a dozen libraries); a project window reads one while it is made. Opened meanwhile on the
    // side, they are ready by then (joined before the application ends).
    std::jthread imagePlugins([] {
        QByteArray none;
        QBuffer device(&none);
        device.open(QIODevice::ReadOnly);
        QImageReader(&device, "png").canRead();
    });

    sprout::TFormMain FormMain(argument);
    sprout::THandOverServer handOver(
        [&FormMain](quint32 kind, const QString &text) { return FormMain.WMCopyData(kind, text); });
    handOver.ListenWhenFree(sprout::MainWindowTitle());
    // Logging out, SIGTERM or SIGHUP: what is being edited is saved without a question, then the program
    // quits. No window can say what failed any more; it goes to the session's log.
    const sprout::TSessionEnd sessionEnd([&FormMain](sprout::TSessionEnd::TReason) {
        for (const QString &failure : FormMain.SaveForSessionEnd())
            qWarning("%s", qUtf8Printable(failure));
        sprout::TSessionEnd::EndEveryLoop(); // a box of the start may be up, its loop before the application's
    });

    sprout::QuitAfterFirstPaintIfAsked();
    // Where the user left the window; maximised the first time.
    if (sprout::RestoreWindowGeometry(FormMain))
        FormMain.show();
    else
        FormMain.showMaximized();
    return sprout::TSessionEnd::ExecApplication();
}
