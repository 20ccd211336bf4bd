#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QTabWidget;

namespace sprout {

// The "page changing" event of a page control, which Qt's tab widget lacks: before the user turns a tab
// widget to another page (a click or the wheel on a tab, the keys of the tab bar, Ctrl+Tab in the pages)
// the handler is asked with the new page and may refuse; refused, the widget stays on its page and emits
// nothing. Changes made in code with setCurrentIndex are not asked, like those of the control it stands
// for; RequestPage asks as the user's change does.
class TPageChangeGuard : public QObject
{
    Q_OBJECT

public:
    // True allows the change to newPage.
    using THandler = std::function<bool(int newPage)>;

    TPageChangeGuard(QTabWidget *pages, THandler handler);

    // Turns to the page after asking the handler; false when refused or when there is no such page.
    bool RequestPage(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the event would take the tab widget, found by delivering it with the tab bar's signals held
    // back and then putting the old page back; -1 when it stays.
    int ProbeTarget(QObject *watched, QEvent *event);
    static bool MayChangePage(const QEvent *event, bool onTabBar);

    QPointer<QTabWidget> fPages;
    THandler fHandler;
    bool fProbing = false;
};

} // namespace sprout
