#pragma once
// Shared by the benchmarks that time a command of a window from the click to the window's last repaint: the
// monotonic clock, a watch of the window's paints and a home of the benchmark's own.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <ctime>

namespace sproutbench {

inline long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The projects, lists and settings the window writes go below home, never into the user's own.
inline void UseOwnHome(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.toLocal8Bit());
}

// The time of the last paint of any widget of a window.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(QWidget *window) : fWindow(window) { qApp->installEventFilter(this); }
    ~TPaintWatch() override { qApp->removeEventFilter(this); }
    long long LastPaint() const { return fLastPaint; }
    int Paints() const { return fPaints; }

    // Runs the event loop until nothing has been painted for a quarter second.
    void Settle()
    {
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const long long quiet = MonotonicNs() - std::max(fLastPaint, fStarted);
            if (quiet > 250'000'000LL)
                return;
            QThread::usleep(200);
        }
    }
    void Restart()
    {
        fStarted = MonotonicNs();
        fLastPaint = 0;
        fPaints = 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == fWindow) {
            fLastPaint = MonotonicNs();
            ++fPaints;
        }
        return false;
    }

private:
    QWidget *fWindow;
    long long fStarted = MonotonicNs();
    long long fLastPaint = 0;
    int fPaints = 0;
};

} // namespace sproutbench
