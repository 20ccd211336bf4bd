#pragma once

namespace sprout {

// Installs the Russian texts of the component layer (Qt's own dialogs, buttons, context menus) from the
// program's embedded resource CXLOCALIZATION. False when the resource could not be loaded.
bool InstallPackTranslation();

// The program speaks Russian: numbers and dates are written the Russian way (decimal comma, dd.mm.yyyy,
// Russian month and day names) whatever the locale of the system it runs on.
void UseRussianFormats();

} // namespace sprout
