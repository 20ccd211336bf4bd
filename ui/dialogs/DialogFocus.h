#pragma once
// The dialogs are made once and shown many times; Qt gives a shown-again dialog the focus it had when it
// closed, usually "Ok", so a typed name went nowhere and Space pressed "Ok". Every dialog instead opens with
// the focus in its first field, each time it is shown.

class QDialog;
class QWidget;

namespace sprout {

// The first field of a dialog in tab order (not a push button nor a read-only line), or nullptr when it has
// none.
QWidget *FirstDialogField(QDialog &dialog);

// Watches the whole program's dialogs (message boxes and Qt's file dialogs, which place their own focus,
// excepted); safe to call more than once.
void InstallDialogFocus();

} // namespace sprout
