#include "platform/edits/NumberFieldRefusals.h"

#include "platform/edits/DecimalPoint.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace sprout {
namespace {

// A whole-number field's range as the field writes its numbers. (A decimal field also refuses a digit past
// its decimals, which its range would not explain.)
QString RangeText(const QSpinBox &field)
{
    return QStringLiteral(u"Здесь вводится число от %1 до %2.")
        .arg(field.locale().toString(field.minimum()), field.locale().toString(field.maximum()));
}

class TNumberKeyRefusal : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Keys reach the spin edit, which hands them to its line edit itself.
        auto *field = qobject_cast<QSpinBox *>(watched);
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line)
            field = qobject_cast<QSpinBox *>(line->parentWidget());
        else if (field)
            line = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!field || !line || field->isReadOnly() || typed.isEmpty() || !typed.at(0).isPrint())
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
        const QAbstractSpinBox *check = field; // where the check is public
        if (check->validate(text, pos) != QValidator::Invalid)
            return false;
        if (HasDecimalSeparator(typed, field->locale()))
            ShowWholeNumberRefusal(field);
        else if (std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); }))
            ShowFieldRefusal(field, RangeText(*field));
        return false;
    }
};

} // namespace

void ExplainRefusedNumberKeys()
{
    static TNumberKeyRefusal *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TNumberKeyRefusal(qApp);
    qApp->installEventFilter(filter);
}

} // namespace sprout
