#pragma once
// Every number field of a program says why it refuses a key. A whole-number spin edit: a decimal separator
// ("1,5" typed into the days of a new project went in as 15 without a word), or a digit that takes the
// number out of the field's range ("20" typed where at most 18 is allowed stayed "2"). A decimal spin edit
// or table cell: a key that is no digit (a letter, a unit, a minus where no number is below zero), which it
// dropped without a word.

namespace sprout {

// For every number field of the program, from now on (once per application).
void ExplainRefusedNumberKeys();

} // namespace sprout
