#include "platform/dialogs/FixedSize.h"

#include <QDialog>
#include <QLayout>

namespace sprout {

void MakeFixedSize(QDialog &dialog)
{
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The layout's constraint keeps the minimum and maximum sizes on its size hint, also when the dialog's
    // contents change later (a longer caption, a field shown or hidden).
    if (QLayout *layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    else
        dialog.setFixedSize(dialog.size());
}

} // namespace sprout
