#pragma once
// "Сохранить" takes the desktop's Save key (Ctrl+S) wherever the command stands. The key belongs to the part
// of the window that the command saves (a tab's page, a dialog) and acts while the focus is inside that part:
// one window shows several of them, the day note and the notebook of every open project among them, and a
// key for the whole window would be ambiguous between them, so that Qt would run none.

class QAbstractButton;
class QAction;
class QWidget;

namespace sprout {

// The command itself takes the key; it acts, as the command does, only while it is enabled.
void GiveSaveKey(QAction &command, QWidget &scope);
// The key presses the button, while the button is enabled.
void GiveSaveKey(QAbstractButton &command, QWidget &scope);

} // namespace sprout
