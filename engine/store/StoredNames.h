#pragma once

#include <QString>

namespace sprout {

// File names read from gallery.dat, schemes.dat and journal.dat may come from a project made anywhere. Such
// a name is only ever joined to one of the project's folders when it is a bare file name: not empty, no
// separator ("/" or "\"), no NUL, and neither "." nor "..". Anything else is passed over, so a project
// received from someone else can never reach a file outside its own folders.
bool IsBareFileName(const QString &name);

} // namespace sprout
