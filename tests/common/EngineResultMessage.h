#pragma once
// For tests that check both what an engine operation answered and the message it gave.

#include "engine/engine/EngineResult.h"

#include <QString>

namespace sprouttest {

// Copies Result's message (empty unless it failed) into Message and hands Result on.
inline sprout::TEngineResult WithMessage(sprout::TEngineResult Result, QString &Message)
{
    Message = Result.Message();
    return Result;
}

} // namespace sprouttest
