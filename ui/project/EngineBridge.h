/*
 * Shows the engine's error in an error box titled "Ошибка" when a call failed with a message, and
 * returns the call's result.
 */
#pragma once
#include "platform/seams/UiRunner.h"
#include <QString>
namespace sprout {
inline bool ShowEngineResult(QWidget *parent, bool done, const QString &error)
{
    if (!done && !error.isEmpty())
        UiRunner().MessageBox(parent, TMsgKind::Error, QStringLiteral(u"Ошибка"), error, mbOK);
    return done;
}
} // namespace sprout
