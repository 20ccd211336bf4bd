#include "ui/project/DeferredParts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>

#include <algorithm>

namespace sprout {
namespace {

// Widgets made inside a page that is on view wait for a queued show and a posted layout; both happen now,
// before the page's paint that is already asked for.
void ShowMadeWidgets(QWidget *page)
{
    if (!page->isVisible())
        return; // they show with the page
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isWindow() && w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)
            && w->parentWidget()->isVisible())
            w->show();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace

void TDeferredParts::Add(QWidget *anchor, std::function<void()> make)
{
    fParts.push_back({anchor, std::move(make)});
}

bool TDeferredParts::Pending(const QWidget *anchor) const
{
    return std::any_of(fParts.begin(), fParts.end(), [anchor](const TPart &p) { return p.Anchor == anchor; });
}

void TDeferredParts::Make(const QWidget *anchor)
{
    if (!anchor)
        return; // not deferred (or gone)
    const auto it = std::find_if(fParts.begin(), fParts.end(), [anchor](const TPart &p) { return p.Anchor == anchor; });
    if (it == fParts.end())
        return;
    // Taken out first: what the part does may ask for itself, or for another part, again.
    const std::function<void()> make = std::move(it->Make);
    fParts.erase(it);
    make();
}

void TDeferredParts::MakeOnView(QWidget *page)
{
    if (!page)
        return;
    bool made = false;
    // A part of a page inside this one (a side tab not chosen) waits for its own page.
    for (;;) {
        const auto it = std::find_if(fParts.begin(), fParts.end(), [page](const TPart &p) {
            return p.Anchor && page->isAncestorOf(p.Anchor) && p.Anchor->isVisibleTo(page);
        });
        if (it == fParts.end())
            break;
        Make(it->Anchor);
        made = true;
    }
    if (made)
        ShowMadeWidgets(page);
}

void TDeferredParts::Follow(QTabWidget *tabs)
{
    QObject::connect(tabs, &QTabWidget::currentChanged, &fContext, [this, tabs](int index) { MakeOnView(tabs->widget(index)); });
}

} // namespace sprout
