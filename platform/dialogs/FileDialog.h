#pragma once

class QFileDialog;
class QString;

namespace sprout {

// Readies one of Qt's own file dialogs for the journal's users before it is shown: as wide as its title,
// sizes in the Russian units ("296,00 кБ", never "KiB"), and the detail columns widened to what they hold
// once the folder has been read (Qt sizes them for short English samples).
void PrepareFileDialog(QFileDialog &dialog);

// What a file dialog without a folder of its own looks for: papers of any kind, or pictures.
enum class TFileKind { Documents, Pictures };

// The folder such a dialog opens in: where the user last chose a file of that kind in this run, at first the
// Documents or the Pictures folder (home when it is missing). Never the program's working folder, which is
// wherever the program happened to be started from.
QString StartFolder(TFileKind kind);
// Remembers the folder of a chosen file as the next start of its kind; an empty path changes nothing.
void RememberChosenFile(TFileKind kind, const QString &file);

} // namespace sprout
