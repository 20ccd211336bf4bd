#pragma once
// Parts of a window that are not on view when it first paints (a hidden tab's tables, bars and editors),
// made when their page first shows or when code first asks for them, whichever comes first. A window
// with many pages then pays at its first paint only for what is on view.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QTabWidget;

namespace sprout {

class TDeferredParts
{
public:
    // The part is made inside anchor, a widget of the page it belongs to.
    void Add(QWidget *anchor, std::function<void()> make);
    // Makes the part of this anchor now, unless it is made already (or was never deferred).
    void Make(const QWidget *anchor);
    bool Pending(const QWidget *anchor) const;
    // Each time the tab widget turns to a page, the parts on view in it are made, shown and laid out at
    // once, so the page's first paint shows them.
    void Follow(QTabWidget *tabs);

private:
    void MakeOnView(QWidget *page);

    struct TPart
    {
        QPointer<QWidget> Anchor;
        std::function<void()> Make;
    };
    std::vector<TPart> fParts;
    // The context of the connections to the tab widgets: they end with this object, before the window's
    // children (the tab widgets among them) go.
    QObject fContext;
};

} // namespace sprout
