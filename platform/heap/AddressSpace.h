#pragma once
// A cap on the address space (`ulimit -v`, RLIMIT_AS). Every thread's stack is address space, and so is the
// C library's heap of each further thread (64 MiB reserved apiece). Qt paints large fills on the threads of
// its global pool and waits for them: a pool thread that cannot start holds the window's painting for ever.

#include <QString>

#include <cstddef>

namespace sprout {

// The cap in bytes; 0 when there is none.
std::size_t AddressSpaceCap();

// Where the address space is capped, every thread from now on takes its blocks from the main heap rather
// than reserving a heap of its own. Called at the start, before any thread is made.
void ShareTheHeapUnderAddressSpaceCap();

// Where the address space is capped: the painting threads are started now and kept for the life of the
// process (painting never waits for one to start), and `room` bytes beyond them are checked to be there for
// the program's own threads and data. Answers false, with
// the reason in *why, when the program cannot run under the cap; the global thread pool may then hold a
// thread that never started, and the process must end at once (std::_Exit) rather than wait for it.
// Without a cap nothing happens. Called once, after the application object exists.
bool PrepareForAddressSpaceCap(std::size_t room, QString *why);

} // namespace sprout
