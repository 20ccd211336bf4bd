/*
 * Sets the C library's numbers to "C" and Qt's default locale to Russian (Russia).
 */
#include "platform/os/ProgramFormats.h"

#include <QLocale>

#include <clocale>

namespace sprout {

void UseProgramFormats()
{
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

} // namespace sprout
