#pragma once

namespace sprout {

// Installs the Russian texts of the component layer (Qt's own dialogs, buttons, context menus) from the
// program's embedded resource CXLOCALIZATION. False when the resource could not be loaded.
bool InstallPackTranslation();

} // namespace sprout
