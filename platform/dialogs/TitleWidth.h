#pragma once

class QString;
class QWidget;

namespace sprout {

// The width a window needs for its whole title to show in the title bar: the title in the bar's bold face
// plus the bar's icon and buttons; at most the screen's width.
int TitleBarWidth(const QString &title);
// Makes a window (a dialog, a message box) at least as wide as its title needs, whatever its layout does
// with its size otherwise: captions such as "Подтверждение удаления" are not cut to "Подтверж...".
void FitWidthToTitle(QWidget &window);

} // namespace sprout
