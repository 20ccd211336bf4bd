/*
 * Builds the math exceptions with their fixed messages, and the two flag helpers that turn the
 * overflow, zero-divide and invalid flags into those exceptions.
 */
#include "converter/core/MathErrors.h"

#include <cfenv>

namespace vykset {

EMathError::EMathError(const QString &message) : fMessage(message), fUtf8(message.toUtf8()) {}

EInvalidOp::EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation")) {}

EZeroDivide::EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero")) {}

EOverflow::EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}

void ClearFpFlags()
{
    std::feclearexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
}

void RaiseFpFlags()
{
    const int raised = std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
    if (raised == 0)
        return;
    // The flags are cleared before throwing, so a flag left by this step cannot raise again in a
    // later test.
    ClearFpFlags();
    if (raised & FE_INVALID)
        throw EInvalidOp();
    if (raised & FE_DIVBYZERO)
        throw EZeroDivide();
    throw EOverflow();
}

} // namespace vykset
