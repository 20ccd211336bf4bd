#pragma once

class QFileDialog;

namespace sprout {

// Readies one of Qt's own file dialogs for the journal's users before it is shown: as wide as its title,
// sizes in the Russian units ("296,00 кБ", never "KiB"), and the detail columns widened to what they hold
// once the folder has been read (Qt sizes them for short English samples).
void PrepareFileDialog(QFileDialog &dialog);

} // namespace sprout
