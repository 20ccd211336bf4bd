/*
 * Shows a failed engine result in an error box and tells the caller whether to go on.
 */
#include "ui/dialogs/EngineMessages.h"

#include "platform/seams/UiRunner.h"

namespace sprout {

bool ShowEngineResult(QWidget *Parent, const TEngineResult &Result, const QString &Caption)
{
    if (!Result.IsFailed())
        return true;
    // An empty caption falls back to a generic error title.
    UiRunner().MessageBox(Parent, TMsgKind::Error, Caption.isEmpty() ? QStringLiteral(u"Ошибка") : Caption,
                          Result.Message(), mbOK);
    return false;
}

} // namespace sprout
