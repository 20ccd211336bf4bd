#pragma once

#include "engine/types/Types.h"
#include "platform/files/SafeFile.h"

#include <QString>

#include <cstdint>

namespace sprout {

// The garden schemes of the open project in the order they were made: the name the user gave each one and
// its diagram file in the project's Schemes folder. The files and saving are the engine's business.
class TSproutholdSchemes
{
public:
    TSchemeItems Schemes;

    // Replaces the whole list with the file's schemes. A missing, unreadable or damaged file leaves the list
    // empty; the result says whether the file decoded.
    bool LoadFromFile(const QString &Filename);
    // Writes the whole list, replacing the file atomically; on failure the old file stays and *Error says
    // why.
    bool SaveToFile(const QString &Filename, QString *Error = nullptr) const;

    void AddScheme(const QString &Name, const QString &FileName);
    // Removes entry SchemeInde; false (nothing changed) when there is none.
    bool DeleteScheme(uint32_t SchemeInde);

private:
    // A damaged file found at load is set aside before the first save replaces it.
    TUnreadableFileGuard fFile;
};

} // namespace sprout
