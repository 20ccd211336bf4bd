#include "platform/dialogs/DateSectionClick.h"

#include "platform/base/ApplicationFilter.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVariant>

namespace sprout {
namespace {

class TDateSectionClick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *edit = qobject_cast<QDateTimeEdit *>(watched);
            if (edit && !edit->isReadOnly())
                return TypeDateKey(edit, *static_cast<QKeyEvent *>(event));
        }
        if (event->type() != QEvent::MouseButtonRelease
            || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        auto *line = qobject_cast<QLineEdit *>(watched);
        auto *edit = line ? qobject_cast<QDateTimeEdit *>(line->parentWidget()) : nullptr;
        // A drag that selected text keeps its selection; a plain click selects the part it landed in.
        if (edit && !line->hasSelectedText() && !edit->isReadOnly() && edit->currentSection() != QDateTimeEdit::NoSection)
            edit->setSelectedSection(edit->currentSection());
        return false;
    }

private:
    static constexpr const char *kAdvancedFrom = "sproutDateSectionBeforeDigit";

    // Returns true for a key the field must not see.
    static bool TypeDateKey(QDateTimeEdit *edit, const QKeyEvent &key)
    {
        const QString text = key.text();
        const QChar first = text.isEmpty() ? QChar() : text.front();
        if (first.isDigit()) {
            TypeOverWholeDate(edit);
            // Remembered so that the separator typed after a part that filled itself can be told apart.
            edit->setProperty(kAdvancedFrom, edit->currentSectionIndex());
            return false;
        }
        const QVariant before = edit->property(kAdvancedFrom);
        edit->setProperty(kAdvancedFrom, QVariant());
        // "25.12.2025": the two digits of the day fill it and move on to the month by themselves; the dot
        // typed next would move on once more and the month's digits would land in the year.
        return (first.isPunct() || first == QLatin1Char(' ')) && before.isValid() && before.toInt() != edit->currentSectionIndex();
    }

    // A digit typed over the whole selected date (Ctrl+A, a double click) starts the date anew in its first
    // part, from where the parts follow one another as they are typed; the field refused it otherwise.
    static void TypeOverWholeDate(QDateTimeEdit *edit)
    {
        const QLineEdit *line = edit->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        if (line && line->hasSelectedText() && line->selectedText() == line->text() && edit->sectionCount() > 0)
            edit->setSelectedSection(edit->sectionAt(0));
    }
};

} // namespace

void SelectDateSectionsOnClick() { InstallApplicationFilter<TDateSectionClick>(); }

} // namespace sprout
