#include "platform/edits/WholeNumberFields.h"

#include "platform/edits/DecimalPoint.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace sprout {
namespace {

class TWholeNumberRefusal : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Keys reach the spin edit, which hands them to its line edit itself.
        auto *spin = qobject_cast<QSpinBox *>(watched);
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line)
            spin = qobject_cast<QSpinBox *>(line->parentWidget());
        else if (spin)
            line = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!spin || !line || spin->isReadOnly() || typed.isEmpty() || !HasDecimalSeparator(typed, spin->locale()))
            return false;
        // What the field would hold with the key taken: only a key the field refuses is told about.
        QString text = line->text();
        int pos = line->cursorPosition();
        if (line->hasSelectedText()) {
            pos = line->selectionStart();
            text.remove(pos, line->selectedText().size());
        }
        text.insert(pos, typed);
        pos += typed.size();
        const QAbstractSpinBox *field = spin; // where the check is public
        if (field->validate(text, pos) == QValidator::Invalid)
            ShowWholeNumberRefusal(spin);
        return false;
    }
};

} // namespace

void RefuseDecimalsInWholeNumbersVisibly()
{
    static TWholeNumberRefusal *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TWholeNumberRefusal(qApp);
    qApp->installEventFilter(filter);
}

} // namespace sprout
