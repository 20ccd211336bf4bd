/*
 * Opens the print library only when a printer is asked for and calls its versioned entry point; if
 * the lookup fails, an error naming the reason is shown over parent and null is returned.
 */
#include "platform/print/Printing.h"

#include "platform/os/OwnLibrary.h"
#include "platform/seams/UiRunner.h"

#include <QDialog>

namespace sprout {

std::unique_ptr<TPrinter> NewPrinter(QWidget *parent)
{
    QString reason;
    const auto make = reinterpret_cast<TNewPrinter>(
        OwnLibraryEntry(QStringLiteral(SPROUT_PRINT_LIBRARY), kNewPrinterEntry, &reason));
    if (!make) {
        UiRunner().MessageBox(parent, TMsgKind::Error, QStringLiteral(u"Ошибка"),
                              QStringLiteral(u"Печать недоступна: не удалось открыть библиотеку печати.\n%1").arg(reason),
                              mbOK);
        return nullptr;
    }
    // The library allocates the printer; the caller owns it from here.
    return std::unique_ptr<TPrinter>(make());
}

} // namespace sprout
