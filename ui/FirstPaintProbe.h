#pragma once

#include <functional>

class QWidget;

namespace sprout {

// Runs action once, queued after the first paint of window (of any top-level window when window is null), so
// that slow work started at show time does not hold back the first picture the user sees.
void RunAfterFirstPaint(QWidget *window, std::function<void()> action);

// For the start-up benchmark: when SPROUT_QUIT_AFTER_FIRST_PAINT is set, the first painted top-level window
// makes the program print "first-paint <monotonic ns> <peak resident KiB>" on standard output and leave its
// event loop. Without the variable nothing is installed. Call after the application object exists.
void QuitAfterFirstPaintIfAsked();

} // namespace sprout
