#pragma once
// The bars and pop-up menus of the project window's tabs: a tool bar docked in a host of the form, its
// commands, sub-menus and menu items, and a pop-up menu opened over a table.

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QTableView;
class QToolBar;
class QWidget;

namespace sprout {

// The bar docked in a host: the frame's own when it made one, otherwise a new one.
QToolBar *BarIn(QWidget *host, const QString &name);
// A command of a bar; a command the frame already made keeps its place and is only returned.
// A bar over the widgets below it, which it takes into a main window of its own: narrower than its commands,
// its extension opens the rest in rows over them, boxes and buttons alike (a plain bar's overflow is a menu
// of commands only, and leaves the boxes and buttons out). `dock` is the bar's place in the form; the bar
// and the widgets below take its place.
QToolBar *BarOver(QWidget *dock, const QString &name, const QList<QWidget *> &below);
QAction *Command(QWidget *owner, QToolBar *bar, const QString &name, const QString &caption);
QMenu *SubMenu(QToolBar *bar, const QString &name, const QString &caption);
QAction *MenuItem(QMenu *menu, const QString &caption, const QString &name);
// Opens the menu on a right click over the table, after focusing the record under the mouse (when the
// click hit a row).
void AttachTablePopup(QTableView *table, QMenu *menu, std::function<void(int record)> focus);

} // namespace sprout
