#pragma once

#include <QString>
#include <QtGlobal>

namespace sprout {

// Libraries of the program's own that it opens only when first needed (the chart drawing on Qt Charts,
// printing on Qt Print Support), so that a start pays for neither. They are looked for in the program's
// own folder and nowhere else: not the current folder, not a search path, not an environment variable, so
// nothing outside the installation can put code into the program.

// The folder the program's own libraries are in: the running program's folder, unless another was set.
QString OwnLibraryFolder();
// Makes OwnLibraryFolder() answer folder; an empty folder goes back to the running program's. Returns the
// folder set before (empty for the running program's).
QString SetOwnLibraryFolder(const QString &folder);

// The entry point `symbol` of the library `fileName` in OwnLibraryFolder(). The library stays loaded for
// the rest of the run (what it made stays in use). Null when the file is missing, cannot be loaded or
// lacks the entry, with the reason in *error (naming the file); the reason is also logged.
QFunctionPointer OwnLibraryEntry(const QString &fileName, const char *symbol, QString *error);

} // namespace sprout
