#include "platform/pages/PageLayout.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace sprout {
namespace {

class TLayoutRequestFilter : public QObject
{
public:
    explicit TLayoutRequestFilter(QTabWidget *pages) : QObject(pages), fPages(pages) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != fPages || event->type() != QEvent::LayoutRequest || !fPages->isVisible())
            return false;
        const QTabBar *bar = fPages->tabBar();
        const TState now{fPages->size(), fPages->sizeHint(), fPages->minimumSizeHint(), bar->sizeHint(),
                         bar->minimumSizeHint(), bar->isVisibleTo(fPages)};
        if (fKnown && now == fLast)
            return true;
        fLast = now;
        fKnown = true;
        return false;
    }

private:
    struct TState
    {
        QSize Size, Hint, Minimum, BarHint, BarMinimum;
        bool BarShown = false;
        bool operator==(const TState &) const = default;
    };

    QTabWidget *fPages;
    TState fLast;
    bool fKnown = false;
};

} // namespace

void SkipLayoutRequestsThatMoveNothing(QTabWidget *pages) { pages->installEventFilter(new TLayoutRequestFilter(pages)); }

} // namespace sprout
