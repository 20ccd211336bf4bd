#pragma once

class QDialog;

namespace sprout {

// A dialog of the fixed kind: no help button, and always exactly the size its layout asks for. The window
// manager is then told the window can be neither resized nor maximised: a form of a few fields spread over
// the whole screen by the title bar's maximise button is no use to anyone.
void MakeFixedSize(QDialog &dialog);

} // namespace sprout
