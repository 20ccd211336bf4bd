#pragma once

// The version strings of an executable. Our executables carry a version block of their own (ELF section
// ".sprout_version", written by cmake/Version.cmake): the same queries as the Windows version resource,
// "\VarFileInfo\Translation" and "\StringFileInfo\<lang><codepage>\<Name>".

#include "engine/helpers/OSError.h"

#include <QByteArray>
#include <QString>

namespace sprout {

struct TEXEVersionData {
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTrademarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString PrivateBuild;
    QString SpecialBuild;
};

// Reads the version block of the executable file. A file that cannot be read, has no version block or no
// translation entry raises EOSError with the system's message (a missing file: its errno; no block:
// ENODATA). Values the block lacks stay empty.
TEXEVersionData GetEXEVersionData(const QString &fileName);

// The raw block of an ELF file's ".sprout_version" section; false (errno-style code in *error) without one.
bool ReadVersionBlock(const QString &fileName, QByteArray &block, int *error = nullptr);

} // namespace sprout
