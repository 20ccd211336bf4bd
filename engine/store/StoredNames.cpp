/*
 * Accepts a stored name only if it is non-empty, not "." or "..", and free of separators and NUL.
 */
#include "engine/store/StoredNames.h"

namespace sprout {

bool IsBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both "/" and "\" are refused on every platform.
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    return true;
}

} // namespace sprout
