#include "platform/os/SessionEnd.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sprout {
namespace {

int gPipe[2] = {-1, -1};
bool gEnded = false; // EndEveryLoop was called
struct sigaction gOldTerm, gOldHup;

extern "C" void OnEndSignal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal that is yet to be handled; this one may go.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TSessionEnd::TSessionEnd(std::function<void(TReason)> ending, QObject *parent)
    : QObject(parent), fEnding(std::move(ending))
{
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Direct: the session manager is told the data is committed when the request's handlers are done.
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &m) { CommitData(m); },
                Qt::DirectConnection);
    }
    if (gPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gPipe) != 0)
        return;
    fNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, [this] { SignalArrived(); });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &gOldTerm);
    ::sigaction(SIGHUP, &action, &gOldHup);
}

TSessionEnd::~TSessionEnd()
{
    if (!fNotifier)
        return;
    ::sigaction(SIGTERM, &gOldTerm, nullptr);
    ::sigaction(SIGHUP, &gOldHup, nullptr);
    delete fNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TSessionEnd::SignalArrived()
{
    unsigned char byte = 0;
    bool term = false, hup = false;
    while (::read(gPipe[0], &byte, 1) == 1)
        (byte == SIGHUP ? hup : term) = true;
    // Once: a second signal while the first is being handled adds nothing.
    if (term || hup)
        fEnding(term ? TReason::Terminate : TReason::HangUp);
}

void TSessionEnd::EndEveryLoop()
{
    gEnded = true;
    // Unlike quit(), exit() leaves every loop of the thread, not only the application's, and until the
    // application's loop starts any new loop returns at once.
    QCoreApplication::exit(0);
}

int TSessionEnd::ExecApplication() { return gEnded ? 0 : QCoreApplication::exec(); }

void TSessionEnd::CommitData(QSessionManager &manager)
{
    Q_UNUSED(manager);
    fEnding(TReason::CommitData);
}

} // namespace sprout
