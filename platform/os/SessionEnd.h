#pragma once
// The end of the desktop session reaches a program two ways: the session manager asks it to commit its
// data (log-out), or the system sends SIGTERM (shut-down, `kill`), or SIGHUP (the terminal went). Either
// way the program has to save what is being edited at once, without a question, and quit.
//
// A signal handler may call no Qt function, so the handler only writes the signal's number into a pipe; a
// socket notifier on the pipe's other end runs the program's handler from the event loop.

#include <QObject>

#include <functional>

class QSessionManager;
class QSocketNotifier;

namespace sprout {

class TSessionEnd : public QObject
{
    Q_OBJECT
public:
    enum class TReason { CommitData, Terminate, HangUp };

    // Watches the session manager's commit request and SIGTERM and SIGHUP until destroyed (the signals'
    // earlier handlers are put back then). One watcher per process.
    explicit TSessionEnd(std::function<void(TReason)> ending, QObject *parent = nullptr);
    ~TSessionEnd() override;

    // False when the signals could not be caught (no pipe): they then end the program as by default.
    bool WatchesSignals() const { return fNotifier != nullptr; }

    // Ends the program once its work is saved: every event loop running now returns (a message box's or a
    // dialog's as well as the application's), every one started later returns at once, and ExecApplication
    // no longer starts the application's. A plain quit is lost while a box of the start runs before it.
    static void EndEveryLoop();
    // The application's event loop, unless the program was ended before it started (0 then).
    static int ExecApplication();

private:
    void SignalArrived();
    void CommitData(QSessionManager &manager);

    std::function<void(TReason)> fEnding;
    QSocketNotifier *fNotifier = nullptr;
};

} // namespace sprout
