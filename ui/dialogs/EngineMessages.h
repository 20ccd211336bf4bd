#pragma once
// How every window answers an engine operation: the message of a failure in an error box, nothing for
// "done" or "nothing to do".

#include "engine/engine/EngineResult.h"

#include <QString>

class QWidget;

namespace sprout {

// Shows Result's message when it failed (through the runner seam); true when it did not fail.
bool ShowEngineResult(QWidget *Parent, const TEngineResult &Result, const QString &Caption = QString());

} // namespace sprout
