#pragma once
// Every whole-number spin edit of a program says why it refuses a key: a decimal separator ("1,5" typed into
// the days of a new project went in as 15 without a word), or a digit that takes the number out of the
// field's range ("20" typed where at most 18 is allowed stayed "2").

namespace sprout {

// For every whole-number spin edit of the program, from now on (once per application).
void ExplainRefusedNumberKeys();

} // namespace sprout
