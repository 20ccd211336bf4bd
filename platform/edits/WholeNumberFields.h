#pragma once
// Every whole-number spin edit of a program says why it refuses a typed decimal separator. Refused without a
// word, "1,5" typed into the days of a new project went in as 15.

namespace sprout {

// For every whole-number spin edit of the program, from now on (once per application).
void RefuseDecimalsInWholeNumbersVisibly();

} // namespace sprout
