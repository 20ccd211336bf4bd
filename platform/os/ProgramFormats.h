#pragma once

namespace sprout {

// The formats both programs start with, once their QApplication has set the C library's locale from the
// environment. The C library's number functions stay in "C", as Qt advises (the programs' own number texts
// do not rely on them). The programs speak Russian: numbers and dates are written and read the Russian way
// (decimal comma, dd.mm.yyyy, Russian month and day names) whatever the locale of the system they run on,
// so "1,5" is one and a half.
void UseProgramFormats();

} // namespace sprout
