#include "platform/dialogs/DateSectionClick.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace sprout {
namespace {

class TDateSectionClick : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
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
};

} // namespace

void SelectDateSectionsOnClick()
{
    static TDateSectionClick *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TDateSectionClick(qApp);
    qApp->installEventFilter(filter);
}

} // namespace sprout
