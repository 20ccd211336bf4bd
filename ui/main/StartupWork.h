#pragma once

#include <functional>

class QWidget;

namespace sprout {

// The start-up work that waits for the first picture of a window. Queued work runs one piece per turn of
// the event loop, in the order it was asked for, so that input and repaints get through between the pieces:
// no piece should take more than a frame (about 16 ms). Work that waits for the disk or for other programs
// goes to a thread of its own instead. Work queued for a window that is closed before it runs is dropped.

// Runs action once, after the first paint of window (of any top-level window when window is null), so that
// slow work started at show time does not hold back the first picture the user sees.
void RunAfterFirstPaint(QWidget *window, std::function<void()> action);

// Like RunAfterFirstPaint, for work in pieces: step is called once a turn until it answers false.
void RunAfterFirstPaintInSteps(QWidget *window, std::function<bool()> step);

// Runs job on a thread of its own, started after the first paint of window. The job must not touch widgets
// or objects of the UI thread; the application waits for it before it ends.
void RunOffUiThreadAfterFirstPaint(QWidget *window, std::function<void()> job);

// True while start-up work is queued, waiting for a paint, or running on its thread.
bool StartupWorkPending();

// Calls done once no start-up work is pending any longer (at once when none is).
void WhenStartupWorkDone(std::function<void()> done);

} // namespace sprout
