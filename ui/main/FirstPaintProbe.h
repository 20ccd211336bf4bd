#pragma once

namespace sprout {

// For the start-up benchmark: when SPROUT_QUIT_AFTER_FIRST_PAINT is set, the first painted top-level window
// makes the program print "first-paint <monotonic ns> <peak resident KiB>" on standard output and leave its
// event loop. With the value "idle" the program first runs its start-up work to the end, then prints
// "idle <monotonic ns> <longest ns the UI thread was held up after the first paint>" as a second line.
// Without the variable nothing is installed. Call after the application object exists.
void QuitAfterFirstPaintIfAsked();

} // namespace sprout
