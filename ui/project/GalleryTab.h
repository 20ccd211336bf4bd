#pragma once
// Pieces of the gallery tab that need no window.

#include <QString>

namespace sprout {

// The filter of the picture file-open dialog (the gallery and the day photos): first every picture type
// Qt can read together with the videos *.avi, *.mp4 and *.wmv, then one entry per picture type, then all
// files.
QString OpenPictureDialogFilter();

// The album name from the album dialog's text: a text of spaces and control characters only, or a dialog
// closed other than with OK, gives "Без альбома"; otherwise the text exactly as typed.
QString AlbumNameFromDialog(bool Accepted, const QString &Text);

} // namespace sprout
