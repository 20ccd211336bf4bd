/*
 * Builds the exception raised for an operating-system failure, keeping code and message apart and
 * joining both into its what() text.
 */
#include "engine/helpers/OSError.h"

#include <cstring>

namespace sprout {

EOSError::EOSError(int code, const QString &message)
    : std::runtime_error(QStringLiteral("System Error.  Code: %1.\n%2").arg(code).arg(message).toStdString()),
      fCode(code),
      fMessage(message)
{
}

EOSError EOSError::FromErrno(int code)
{
    return EOSError(code, QString::fromLocal8Bit(std::strerror(code)));
}

} // namespace sprout
