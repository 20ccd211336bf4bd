/*
 * Runs an action once after a window's first paint. An application-wide event filter waits for a
 * paint event on the given window, or on any top-level window when none is given; on the first
 * match it removes itself and posts a private event to itself, and the action runs when that event
 * is delivered, after which the watcher deletes itself. QuitAfterFirstPaintIfAsked uses this to
 * print a monotonic time in nanoseconds and the peak resident size in KiB, and then quits.
 */
#include "ui/FirstPaintProbe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace sprout {
namespace {

// Reads VmHWM from the process status, e.g. "VmHWM:   123456 kB" gives 123456; returns -1 when the
// file cannot be opened or has no such line.
long long PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

class TFirstPaintWatch : public QObject
{
public:
    // Owned by the application object, so a watch whose window never paints is still deleted with
    // the application.
    TFirstPaintWatch(QWidget *window, std::function<void()> action, int priority)
        : QObject(qApp), fWindow(window), fAny(window == nullptr), fAction(std::move(action)), fPriority(priority)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        // fWindow is a QPointer, so it no longer matches any widget once its window has been
        // destroyed.
        const bool match = fAny ? static_cast<QWidget *>(watched)->isWindow() : watched == fWindow.data();
        if (match) {
            qApp->removeEventFilter(this);
            // Posted: the whole window is painted and flushed before the action runs.
            QCoreApplication::postEvent(this, new QEvent(RunEvent()), fPriority);
        }
        // Never consumes the event, so the paint still reaches the widget.
        return false;
    }
    bool event(QEvent *event) override
    {
        if (event->type() != RunEvent())
            return QObject::event(event);
        fAction();
        deleteLater();
        return true;
    }

private:
    static QEvent::Type RunEvent()
    {
        // Registered once and shared by every watch.
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    QPointer<QWidget> fWindow;
    bool fAny;
    std::function<void()> fAction;
    int fPriority;
};

void WatchFirstPaint(QWidget *window, std::function<void()> action, int priority)
{
    // With no application nothing is watched and the action is dropped.
    if (!qApp)
        return;
    auto *watch = new TFirstPaintWatch(window, std::move(action), priority);
    if (window) // a window closed unpainted takes its watch along
        QObject::connect(window, &QObject::destroyed, watch, &QObject::deleteLater);
    qApp->installEventFilter(watch);
}

} // namespace

void RunAfterFirstPaint(QWidget *window, std::function<void()> action)
{
    WatchFirstPaint(window, std::move(action), Qt::NormalEventPriority);
}

void QuitAfterFirstPaintIfAsked()
{
    if (!qEnvironmentVariableIsSet("SPROUT_QUIT_AFTER_FIRST_PAINT"))
        return;
    // Ahead of any other work queued for after the first paint, which the user no longer waits for.
    WatchFirstPaint(nullptr, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-paint %lld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec, PeakResidentKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::HighEventPriority);
}

} // namespace sprout
