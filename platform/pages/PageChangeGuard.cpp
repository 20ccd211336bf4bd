/*
 * Filters input to a tab widget and its tab bar. An event that could turn the page is delivered to
 * Qt once with the bar's signals blocked, the resulting page is read, and the old page is put
 * back. Only then does RequestPage ask the handler before turning for real. fProbing keeps the
 * filter from catching the event it re-sends itself.
 */
#include "platform/pages/PageChangeGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace sprout {

// A child of the pages, so it goes with them; the tab bar needs its own filter because clicks, the
// wheel and its keys reach the bar, not the tab widget.
TPageChangeGuard::TPageChangeGuard(QTabWidget *pages, THandler handler)
    : QObject(pages), fPages(pages), fHandler(std::move(handler))
{
    pages->installEventFilter(this);
    pages->tabBar()->installEventFilter(this);
}

bool TPageChangeGuard::RequestPage(int page)
{
    if (!fPages || page < 0 || page >= fPages->count())
        return false;
    // The current page is not asked about and nothing is set.
    if (page == fPages->currentIndex())
        return true;
    if (fHandler && !fHandler(page))
        return false;
    fPages->setCurrentIndex(page);
    return true;
}

bool TPageChangeGuard::MayChangePage(const QEvent *event, bool onTabBar)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Mouse and wheel count only on the tab bar; on the tab widget any key counts only as
        // Ctrl+Tab or Ctrl+Shift+Tab (Backtab).
        return onTabBar;
    case QEvent::KeyPress: {
        if (onTabBar)
            return true;
        const auto *key = static_cast<const QKeyEvent *>(event);
        return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
               && (key->modifiers() & Qt::ControlModifier);
    }
    default:
        return false;
    }
}

int TPageChangeGuard::ProbeTarget(QObject *watched, QEvent *event)
{
    QTabBar *bar = fPages->tabBar();
    const int before = bar->currentIndex();
    {
        // With the bar's signals blocked, nothing connected to its currentChanged hears of the
        // probe's change.
        const QSignalBlocker hold(bar);
        fProbing = true;
        QCoreApplication::sendEvent(watched, event);
        fProbing = false;
    }
    const int after = bar->currentIndex();
    if (after == before)
        return -1;
    const QSignalBlocker hold(bar);
    // Put back with signals still blocked: a click on tab 3 while on tab 1 returns 3 and leaves
    // the bar at 1, having emitted nothing.
    bar->setCurrentIndex(before);
    return after;
}

bool TPageChangeGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Only input can change the page. Anything else passes before the pages are looked at: the tab bar's
    // events of its own destruction come when the tab widget is already half destroyed.
    if (fProbing || !MayChangePage(event, true) || !fPages)
        return false;
    // The first check used the tab bar's wider rule; now the watched object decides which rule
    // holds, and other objects' events pass.
    const bool onTabBar = watched == fPages->tabBar();
    if (!onTabBar && watched != fPages)
        return false;
    if (!MayChangePage(event, onTabBar))
        return false;
    // The event has gone to Qt inside the probe, so it is always swallowed afterwards; a refused
    // target leaves the page as it was.
    const int target = ProbeTarget(watched, event);
    if (target >= 0)
        RequestPage(target);
    return true; // delivered by the probe already
}

} // namespace sprout
