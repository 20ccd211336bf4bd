#pragma once
// What the converter sets up in its application before the window opens: the start-up formats, its names on
// the desktop, the dark skin, the whole-number refusals, its icon and Qt's own texts in Russian.

class QApplication;

namespace vykset {

void PrepareApplication(QApplication &app);

} // namespace vykset
