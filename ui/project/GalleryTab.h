#pragma once
// Pieces of the gallery tab that need no window.

#include <QString>
#include <QStringList>

class QWidget;

namespace sprout {

// The filter of the picture file-open dialog (the gallery and the day photos): first every picture type
// Qt can read together with the videos *.avi, *.mp4 and *.wmv, then one entry per picture type, then all
// files.
QString OpenPictureDialogFilter();

// The picture and video files chosen in the "Добавить медиа файлы" dialog (the gallery and the day photos),
// none when cancelled. The dialog opens where the files chosen last came from, at first in the user's Pictures
// folder (the home folder when there is none).
QStringList AskMediaFiles(QWidget *parent);

// The album name from the album dialog's text: a text of spaces and control characters only, or a dialog
// closed other than with OK, gives "Без альбома"; otherwise the text exactly as typed.
QString AlbumNameFromDialog(bool Accepted, const QString &Text);

} // namespace sprout
