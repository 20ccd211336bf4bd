#pragma once
// A click into a date (or time) field selects the part under the mouse (day, month, year), so that the
// digits typed next replace it. Without it the click only places the cursor, and a digit typed into a full
// part ("17" plus "5") is refused. A date typed over the whole selected date is taken part after part.

namespace sprout {

// For every date and time field of the program, from now on (once per application).
void SelectDateSectionsOnClick();

} // namespace sprout
