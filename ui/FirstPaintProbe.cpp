#include "ui/FirstPaintProbe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace sprout {
namespace {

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
    TFirstPaintWatch(QWidget *window, std::function<void()> action)
        : QObject(qApp), fWindow(window), fAny(window == nullptr), fAction(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const bool match = fAny ? static_cast<QWidget *>(watched)->isWindow() : watched == fWindow.data();
        if (match) {
            qApp->removeEventFilter(this);
            // Queued: the whole window is painted and flushed before the action runs.
            QTimer::singleShot(0, this, [this] {
                fAction();
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QWidget> fWindow;
    bool fAny;
    std::function<void()> fAction;
};

} // namespace

void RunAfterFirstPaint(QWidget *window, std::function<void()> action)
{
    if (!qApp)
        return;
    auto *watch = new TFirstPaintWatch(window, std::move(action));
    if (window) // a window closed unpainted takes its watch along
        QObject::connect(window, &QObject::destroyed, watch, &QObject::deleteLater);
    qApp->installEventFilter(watch);
}

void QuitAfterFirstPaintIfAsked()
{
    if (!qEnvironmentVariableIsSet("SPROUT_QUIT_AFTER_FIRST_PAINT"))
        return;
    RunAfterFirstPaint(nullptr, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-paint %lld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec, PeakResidentKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace sprout
