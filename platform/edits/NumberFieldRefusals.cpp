#include "platform/edits/NumberFieldRefusals.h"

#include "platform/base/ApplicationFilter.h"
#include "platform/edits/DecimalPoint.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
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

// A decimal field's refusal of a key that is no digit (a letter, a unit, a second comma, a minus where no
// number is below zero). A digit past the field's decimals or range is not told about: the text would not
// explain it.
QString DecimalText(const QString &typed, double minimum, const QLocale &locale)
{
    if (typed.contains(QLatin1Char('-')) && minimum >= 0)
        return QStringLiteral(u"Здесь вводится число не меньше %1.").arg(locale.toString(minimum));
    return QStringLiteral(u"Здесь вводится число, например %1.").arg(locale.toString(2.5));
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
        // Keys reach a spin edit, which hands them to its line edit itself; a table's number cell is a line
        // edit of its own with a decimal validator.
        auto *spin = qobject_cast<QAbstractSpinBox *>(watched);
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line)
            spin = qobject_cast<QAbstractSpinBox *>(line->parentWidget());
        else if (spin)
            line = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!line || (spin ? spin->isReadOnly() : line->isReadOnly()) || typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        const auto *cell = spin ? nullptr : qobject_cast<const QDoubleValidator *>(line->validator());
        if (!spin && !cell)
            return false;
        auto *whole = qobject_cast<QSpinBox *>(spin);
        auto *decimal = qobject_cast<QDoubleSpinBox *>(spin);
        // A minus where no number is below zero: a spin edit takes it as the start of a number it will never
        // hold ("-5 Ватт." stood in the field) and puts its old value back, without a word, when it is left.
        if (typed.contains(QLatin1Char('-')) &&
            ((whole && whole->minimum() >= 0) || (decimal && decimal->minimum() >= 0))) {
            if (whole)
                ShowFieldRefusal(whole, RangeText(*whole));
            else
                ShowFieldRefusal(decimal, DecimalText(typed, decimal->minimum(), decimal->locale()));
            return true;
        }
        // What the field would hold with the key taken: only a key the field refuses is told about.
        QString text = line->text();
        int pos = line->cursorPosition();
        if (line->hasSelectedText()) {
            pos = line->selectionStart();
            text.remove(pos, line->selectedText().size());
        }
        text.insert(pos, typed);
        pos += typed.size();
        const QAbstractSpinBox *check = spin; // where the check is public
        if ((spin ? check->validate(text, pos) : cell->validate(text, pos)) != QValidator::Invalid)
            return false;
        const bool digits = std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
        if (whole) {
            // A decimal separator; otherwise a digit beyond the range, or a letter or unit ("5ч"), which the
            // range explains as well.
            if (HasDecimalSeparator(typed, whole->locale()))
                ShowWholeNumberRefusal(whole);
            else
                ShowFieldRefusal(whole, RangeText(*whole));
        } else if (decimal && !digits) {
            ShowFieldRefusal(decimal, DecimalText(typed, decimal->minimum(), decimal->locale()));
        } else if (cell && !digits) {
            ShowFieldRefusal(line, DecimalText(typed, cell->bottom(), cell->locale()));
        }
        return false;
    }
};

} // namespace

void ExplainRefusedNumberKeys() { InstallApplicationFilter<TNumberKeyRefusal>(); }

} // namespace sprout
