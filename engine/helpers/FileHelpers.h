#pragma once

// Folder and file helpers: the user's Documents and temporary folders, a silent folder delete, the next free
// numbered file name and a folder listing.

#include <QString>
#include <QStringList>

namespace sprout {

// The user's temporary folder with a trailing "/".
QString GetTempFolder();

// The user's Documents folder without a trailing separator; "" when the system knows none.
QString GetMyDocumentsFolder();

// Deletes the folder (or file) with everything in it, permanently and silently; a missing folder is no
// error. An empty, relative or root path is refused (nothing is deleted). Returns whether nothing of it is
// left.
bool DeleteFolderTree(const QString &folder);

// The next free numbered name in folder (with or without a trailing "/"), as a full path: folder + "/" +
// K + ext, where ext includes its point (".jpg"). K is one more than the larger of the number of files in
// the folder and the largest whole-number file name not below that count; K then grows until no entry
// (file or folder) of the folder has the name, ignoring letter case. An empty folder gives "1" + ext.
// Names in alsoTaken (stored entries whose files may be gone) are passed over like entries of the folder.
QString GetUniqueNumberedFileName(const QString &folder, const QString &ext, const QStringList &alsoTaken = {});

// Appends to list the bare names of the entries of folder (files and folders alike) that match the
// wildcard mask ("*.rvf", letter case ignored), in the order the system lists them. Only "." and ".." are
// skipped: nothing the program wrote can vanish from the list.
void ListFilesByMask(const QString &folder, const QString &mask, QStringList &list);

} // namespace sprout
