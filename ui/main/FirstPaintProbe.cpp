/*
 * Measures start-up for a benchmark. An application-wide event filter waits for the first paint of
 * a top-level widget, removes itself and posts a high-priority custom event to the probe. Handling
 * that event prints the time and the peak resident memory. It then either quits, or runs a 1 ms
 * heartbeat until the start-up work reports done, prints the longest gap and quits. The probe's
 * parent is the application object, which owns it.
 */
#include "ui/main/FirstPaintProbe.h"

#include "ui/main/StartupWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace sprout {
namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

long long PeakResidentKiB()
{
    // Reads a line such as "VmHWM:   12345 kB": mid(6) drops the label, and the first word after
    // trimming is the KiB count; -1 when the file or the line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool IsFirstPaintOfAWindow(QObject *watched, QEvent *event)
{
    return event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow();
}

// The benchmark's probe: posted ahead of any other work queued for after the first paint.
class TFirstPaintProbe : public QObject
{
public:
    explicit TFirstPaintProbe(bool untilIdle) : QObject(qApp), fUntilIdle(untilIdle) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (IsFirstPaintOfAWindow(watched, event)) {
            // Removed at once, so only the first window paint starts the probe; returning false
            // never swallows the paint.
            qApp->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(RunEvent()), Qt::HighEventPriority);
        }
        return false;
    }
    bool event(QEvent *event) override
    {
        if (event->type() != RunEvent())
            return QObject::event(event);
        // The first heartbeat gap is measured from the first-paint time.
        fLastBeat = MonotonicNs();
        std::printf("first-paint %lld %lld\n", fLastBeat, PeakResidentKiB());
        std::fflush(stdout);
        if (!fUntilIdle) {
            QCoreApplication::exit(0);
            return true;
        }
        // A heartbeat on the UI thread every millisecond: the longest gap between two beats is the longest
        // time the window could not answer input.
        auto *beat = new QTimer(this);
        beat->setTimerType(Qt::PreciseTimer);
        connect(beat, &QTimer::timeout, this, [this] { Beat(); });
        beat->start(1);
        // One last beat when start-up work ends counts the gap since the last tick.
        WhenStartupWorkDone([this] {
            Beat();
            std::printf("idle %lld %lld\n", fLastBeat, fLongest);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return true;
    }

private:
    static QEvent::Type RunEvent()
    {
        // Registered on the first call only; every later call returns the same type.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    void Beat()
    {
        const long long now = MonotonicNs();
        // Beats at 10 ms and then 14 ms give a 4 ms gap; fLongest keeps the largest one.
        fLongest = std::max(fLongest, now - fLastBeat);
        fLastBeat = now;
    }

    bool fUntilIdle;
    long long fLastBeat = 0;
    long long fLongest = 0;
};

} // namespace

void QuitAfterFirstPaintIfAsked()
{
    if (!qEnvironmentVariableIsSet("SPROUT_QUIT_AFTER_FIRST_PAINT"))
        return;
    // Any value other than "idle", an empty one included, quits right after the first paint.
    new TFirstPaintProbe(qEnvironmentVariable("SPROUT_QUIT_AFTER_FIRST_PAINT") == QLatin1String("idle"));
}

} // namespace sprout
