/*
 * Builds tool bars, commands and menus by object name and attaches a context menu to a grid table.
 * BarIn and Command first look for an existing bar or action, so a second run reuses what is there
 * instead of adding another. SubMenu and BarOver always create new objects.
 */
#include "ui/project/TabBars.h"

#include "platform/grid/GridWidgets.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace sprout {

QToolBar *BarIn(QWidget *host, const QString &name)
{
    if (auto *bar = host->findChild<QToolBar *>(name))
        return bar;
    // If no bar has that name, any tool bar already in the host is used; a new one is made only
    // when the host has none.
    if (auto *bar = host->findChild<QToolBar *>())
        return bar;
    auto *bar = new QToolBar(host);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    QLayout *layout = host->layout();
    // A host without a layout gets a margin-free vertical one, so the new bar sits flush.
    if (!layout) {
        auto *box = new QVBoxLayout(host);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        layout = box;
    }
    layout->addWidget(bar);
    return bar;
}

// Moves the given widgets out of the dock's parent column into an embedded main window that takes
// the dock's place with stretch 1, hides the dock and returns a fixed bar above them. The dock
// must have a parent widget.
QToolBar *BarOver(QWidget *dock, const QString &name, const QList<QWidget *> &below)
{
    QWidget *panel = dock->parentWidget();
    auto *column = qobject_cast<QBoxLayout *>(panel->layout());
    auto *host = new QMainWindow(panel);
    // Qt::Widget makes the main window an ordinary child widget instead of a top-level window.
    host->setWindowFlags(Qt::Widget);
    host->setObjectName(name + QStringLiteral("Host"));
    host->setContextMenuPolicy(Qt::NoContextMenu); // the bar is not one the user hides
    host->setAnimated(false);                       // the extension opens at once
    auto *content = new QWidget(host);
    auto *box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(column ? column->spacing() : 0);
    for (QWidget *widget : below) {
        if (column)
            column->removeWidget(widget);
        box->addWidget(widget);
    }
    host->setCentralWidget(content);
    if (column)
        column->insertWidget(column->indexOf(dock), host, 1);
    dock->hide();
    auto *bar = new QToolBar(host);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    host->addToolBar(bar);
    return bar;
}

QAction *Command(QWidget *owner, QToolBar *bar, const QString &name, const QString &caption)
{
    // An action with this name anywhere under owner is returned as it is, even when it is not on
    // bar.
    if (auto *existing = owner->findChild<QAction *>(name))
        return existing;
    QAction *action = bar->addAction(caption);
    action->setObjectName(name);
    return action;
}

QMenu *SubMenu(QToolBar *bar, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption, bar);
    menu->setObjectName(name);
    QAction *action = menu->menuAction();
    action->setObjectName(name + QStringLiteral("Action"));
    bar->addAction(action);
    // InstantPopup opens the menu on a plain click.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
        button->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

QAction *MenuItem(QMenu *menu, const QString &caption, const QString &name)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void AttachTablePopup(QTableView *table, QMenu *menu, std::function<void(int record)> focus)
{
    if (!table)
        return;
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(table, &QWidget::customContextMenuRequested, menu, [table, menu, focus](const QPoint &pos) {
        // Only a click on a cell of a TGridItemModel table moves the focus; the menu opens at the
        // click point either way.
        const QModelIndex index = table->indexAt(pos);
        if (index.isValid())
            if (auto *model = qobject_cast<TGridItemModel *>(table->model()))
                focus(model->RecordOf(index));
        menu->popup(table->viewport()->mapToGlobal(pos));
    });
}

} // namespace sprout
