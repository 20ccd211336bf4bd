#include "platform/pages/PageLayout.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <optional>
#include <utility>

namespace sprout {
namespace {

// The tab widget's own style option, which it keeps protected: a pointer to the member, taken through a
// class derived from it, may be called on any tab widget.
struct TTabWidgetOption : QTabWidget
{
    static QStyleOptionTabWidgetFrame Of(const QTabWidget *pages)
    {
        QStyleOptionTabWidgetFrame option;
        (pages->*(&TTabWidgetOption::initStyleOption))(&option);
        return option;
    }
};

class TLayoutRequestFilter : public QObject
{
public:
    explicit TLayoutRequestFilter(QTabWidget *pages) : QObject(pages), fPages(pages) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != fPages || event->type() != QEvent::LayoutRequest || !fPages->isVisible())
            return false;
        const THints hints{fPages->sizeHint(), fPages->minimumSizeHint()};
        if (LayoutWouldMoveSomething()) {
            fTold = hints; // the relayout tells the parent itself
            return false;
        }
        // Nothing moves, but a page's new needs may have changed what the whole control asks of its parent.
        if (!fTold || *fTold != hints) {
            fTold = hints;
            fPages->updateGeometry();
        }
        return true;
    }

private:
    // What the tab widget's relayout would do, as it does it: the tab bar, the pages and the corner widgets
    // each placed in the style's rectangle for them.
    bool LayoutWouldMoveSomething() const
    {
        const QStyleOptionTabWidgetFrame option = TTabWidgetOption::Of(fPages);
        const QStyle *style = fPages->style();
        const auto placedAt = [&](const QWidget *w, QStyle::SubElement where) {
            return !w || style->subElementRect(where, &option, fPages) == w->geometry();
        };
        const QWidget *stack =
            fPages->findChild<QWidget *>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
        if (!stack)
            return true; // not laid out as Qt's tab widget is: leave it to Qt
        return !placedAt(fPages->tabBar(), QStyle::SE_TabWidgetTabBar)
               || !placedAt(stack, QStyle::SE_TabWidgetTabContents)
               || !placedAt(fPages->cornerWidget(Qt::TopLeftCorner), QStyle::SE_TabWidgetLeftCorner)
               || !placedAt(fPages->cornerWidget(Qt::TopRightCorner), QStyle::SE_TabWidgetRightCorner);
    }

    struct THints
    {
        QSize Hint, Minimum;
        bool operator==(const THints &) const = default;
    };

    QTabWidget *fPages;
    std::optional<THints> fTold;
};

// An item view's own "lay out now what waits for the timer", which it keeps protected (as above).
struct TItemViewLayout : QAbstractItemView
{
    static void RunPending(QAbstractItemView *view) { (view->*(&TItemViewLayout::executeDelayedItemsLayout))(); }
};

class TPendingChangesJoiner : public QObject
{
public:
    explicit TPendingChangesJoiner(QWidget *window) : QObject(window), fWindow(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != fWindow || event->type() != QEvent::UpdateRequest)
            return false;
        // A hidden view waits: its layout is done when it shows, as Qt does it. Twice: a table's layout counts
        // the sections of its headers, shown or not, and a header that counts them anew asks its table for
        // another layout; the second round finds the counts as they are.
        fViews.clear();
        CollectViewsOnView(fWindow);
        for (int round = 0; round < 2; ++round)
            for (QAbstractItemView *view : std::as_const(fViews))
                TItemViewLayout::RunPending(view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        return false;
    }

private:
    // Only the widgets on view are walked: this runs before every paint of the window, and most of a window's
    // widgets are on hidden pages.
    void CollectViewsOnView(const QWidget *parent)
    {
        for (QObject *child : parent->children()) {
            if (!child->isWidgetType())
                continue;
            const auto *w = static_cast<QWidget *>(child);
            if (w->isHidden() || w->isWindow())
                continue;
            if (auto *view = qobject_cast<QAbstractItemView *>(child))
                fViews.append(view);
            CollectViewsOnView(w);
        }
    }

    QWidget *fWindow;
    QList<QAbstractItemView *> fViews; // kept from paint to paint, so as not to allocate each time
};

} // namespace

void PaintPendingChangesWithTheNextPaint(QWidget *window)
{
    window->installEventFilter(new TPendingChangesJoiner(window));
}

void SkipLayoutRequestsThatMoveNothing(QTabWidget *pages) { pages->installEventFilter(new TLayoutRequestFilter(pages)); }

} // namespace sprout
