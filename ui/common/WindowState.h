#pragma once
// What the user arranged stays arranged: the main window's size and position and the project window's
// splitter positions are kept in the user's settings between runs.

#include <QSettings>

class QWidget;

namespace sprout {

// The user's settings file of the journal (under the XDG configuration folder).
QSettings &UserSettings();

// Every named splitter below root, under the settings group of root's object name.
void SaveSplitterStates(QWidget &root);
// False when nothing was stored for root; the splitters then keep their designed proportions.
bool RestoreSplitterStates(QWidget &root);
// Saves root's splitters whenever the user drags one.
void KeepSplitterStates(QWidget &root);

void SaveWindowGeometry(QWidget &window);
bool RestoreWindowGeometry(QWidget &window);

} // namespace sprout
