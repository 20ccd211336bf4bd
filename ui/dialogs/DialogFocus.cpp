#include "ui/dialogs/DialogFocus.h"

#include "platform/base/ApplicationFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace sprout {
namespace {

class TDialogFocusFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before the dialog's own show handling, so a dialog that places the focus itself still does.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            // Qt's file dialog has put the focus into its file name box before it shows; its first field in
            // tab order is the folder list, where a typed name went nowhere.
            if (dialog && !qobject_cast<QMessageBox *>(dialog) && !qobject_cast<QFileDialog *>(dialog))
                if (QWidget *field = FirstDialogField(*dialog))
                    field->setFocus(Qt::TabFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QWidget *FirstDialogField(QDialog &dialog)
{
    for (QWidget *w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain()) {
        if (!dialog.isAncestorOf(w) || !w->isVisibleTo(&dialog) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QPushButton *>(w))
            continue;
        // A read-only box shows a result; nothing is typed there.
        if (auto *line = qobject_cast<QLineEdit *>(w); line && line->isReadOnly())
            continue;
        // In a group of radio buttons the field is the chosen one.
        if (auto *radio = qobject_cast<QRadioButton *>(w))
            if (QButtonGroup *group = radio->group(); group && group->checkedButton())
                return group->checkedButton();
        return w;
    }
    return nullptr;
}

void InstallDialogFocus() { InstallApplicationFilter<TDialogFocusFilter>(); }

} // namespace sprout
