#include "ui/main/StartupWork.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <vector>

namespace sprout {
namespace {

bool IsPaintOf(QObject *watched, QEvent *event, const QPointer<QWidget> &window, bool any)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    return any ? static_cast<QWidget *>(watched)->isWindow() : watched == window.data();
}

// The queue of start-up work: pieces waiting for their window's first paint, pieces ready to run (one per
// turn, through a zero timer, so that the window's own events come between them), and the threads running.
class TStartupWork : public QObject
{
public:
    static TStartupWork &Instance()
    {
        static QPointer<TStartupWork> work;
        if (!work)
            work = new TStartupWork;
        return *work;
    }

    void Add(QWidget *window, std::function<bool()> step)
    {
        fWaiting.push_back({fNextOrder++, window, window == nullptr, std::move(step)});
        if (!fFiltering)
            qApp->installEventFilter(this);
        fFiltering = true;
    }

    void StartThread(std::function<void()> job)
    {
        QThread *thread = QThread::create(std::move(job));
        // Owned here, not left to deleteLater: once the application's loop has stopped that never runs.
        thread->setParent(this);
        fThreads.push_back(thread);
        connect(thread, &QThread::finished, this, [this, thread] {
            fThreads.erase(std::find(fThreads.begin(), fThreads.end(), thread));
            thread->wait(); // finished is sent from the thread just before it ends
            delete thread;
            TellIfIdle();
        });
        thread->start(QThread::LowPriority);
    }

    bool Pending()
    {
        // Work of a window closed unpainted never runs.
        std::erase_if(fWaiting, [](const TPiece &piece) { return !piece.any && !piece.window; });
        return !fWaiting.empty() || !fReady.empty() || !fThreads.empty();
    }

    // Calls done once nothing is pending any longer (at once when nothing is).
    void WhenIdle(std::function<void()> done)
    {
        fWhenIdle.push_back(std::move(done));
        TellIfIdle();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        bool moved = false;
        for (auto it = fWaiting.begin(); it != fWaiting.end();) {
            if (IsPaintOf(watched, event, it->window, it->any)) {
                // Kept in the order asked for, whichever window painted first.
                fReady.insert(std::upper_bound(fReady.begin(), fReady.end(), *it,
                                               [](const TPiece &a, const TPiece &b) { return a.order < b.order; }),
                              std::move(*it));
                it = fWaiting.erase(it);
                moved = true;
            } else {
                ++it;
            }
        }
        if (fWaiting.empty()) {
            qApp->removeEventFilter(this);
            fFiltering = false;
        }
        if (moved)
            ScheduleNext();
        return false;
    }

private:
    struct TPiece
    {
        unsigned long long order;
        QPointer<QWidget> window;
        bool any;
        std::function<bool()> step;
    };

    TStartupWork() : QObject(qApp)
    {
        // Threads still running when the program leaves are waited for: they write files of the desktop.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { WaitForThreads(); });
    }
    ~TStartupWork() override { WaitForThreads(); }

    void WaitForThreads()
    {
        for (QThread *thread : fThreads)
            thread->wait();
    }

    void ScheduleNext()
    {
        if (fTurn.isActive() || fReady.empty())
            return;
        // On a timer of its own rather than posted: posted events (a repaint, the layout requests of a window
        // that has just appeared) are delivered one after another in one go, and a piece posted among them
        // would lengthen that same stretch of the UI thread. Timers come after them, the window's input
        // between.
        fTurn.start(0, this);
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != fTurn.timerId()) {
            QObject::timerEvent(event);
            return;
        }
        fTurn.stop();
        RunNext();
    }

    void RunNext()
    {
        if (!fReady.empty()) {
            TPiece piece = std::move(fReady.front());
            fReady.pop_front();
            // A piece of a window closed in the meantime is dropped; one of any window always runs.
            if ((piece.any || piece.window) && piece.step())
                fReady.push_back(std::move(piece)); // more to do: after the others' next pieces
        }
        ScheduleNext();
        TellIfIdle();
    }

    void TellIfIdle()
    {
        if (Pending())
            return;
        std::vector<std::function<void()>> done;
        done.swap(fWhenIdle);
        for (auto &d : done)
            d();
    }

    unsigned long long fNextOrder = 0;
    std::vector<TPiece> fWaiting;
    std::deque<TPiece> fReady;
    std::vector<QThread *> fThreads;
    std::vector<std::function<void()>> fWhenIdle;
    QBasicTimer fTurn;
    bool fFiltering = false;
};

} // namespace

void RunAfterFirstPaint(QWidget *window, std::function<void()> action)
{
    RunAfterFirstPaintInSteps(window, [action = std::move(action)] {
        action();
        return false;
    });
}

void RunAfterFirstPaintInSteps(QWidget *window, std::function<bool()> step)
{
    if (qApp)
        TStartupWork::Instance().Add(window, std::move(step));
}

void RunOffUiThreadAfterFirstPaint(QWidget *window, std::function<void()> job)
{
    RunAfterFirstPaint(window, [job = std::move(job)] { TStartupWork::Instance().StartThread(job); });
}

bool StartupWorkPending() { return qApp && TStartupWork::Instance().Pending(); }

void WhenStartupWorkDone(std::function<void()> done)
{
    if (qApp)
        TStartupWork::Instance().WhenIdle(std::move(done));
}

} // namespace sprout
