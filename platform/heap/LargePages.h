#pragma once
// Large pages for the heap. Memory is cheap to reserve and dear to touch: the first write to each fresh
// 4 KiB page is a page fault, and opening a large project (a 1000-day journal is some 40 MiB in memory)
// waits mostly for those. The main heap is grown ahead in one step and advised for the kernel's
// transparent huge pages, so that the same memory takes one fault per 2 MiB. Address space only: a page
// still becomes resident when it is first touched. Where the C library or the kernel offers no such thing,
// nothing happens.

#include <cstddef>

namespace sprout {

// From now on the heap keeps `bytes` of room at its top and takes blocks up to the C library's largest
// adaptive size from it rather than mapping them one by one; at least the next `bytes` of heap come from
// large pages. Called once at the program's start.
void UseLargePageHeap(std::size_t bytes);

// The room the journal program keeps: its windows and a project of some 1000 days.
inline constexpr std::size_t kProgramHeapRoom = std::size_t(64) << 20;

// While it lives, at least `bytes` of heap beyond what is in use come from large pages (for a load whose
// size is known beforehand); afterwards the heap keeps the room set by UseLargePageHeap again.
class TLargePageReserve
{
public:
    explicit TLargePageReserve(std::size_t bytes);
    ~TLargePageReserve();
    TLargePageReserve(const TLargePageReserve &) = delete;
    TLargePageReserve &operator=(const TLargePageReserve &) = delete;

private:
    bool fRaised = false;
};

// True when the page at this address may be backed by a huge page (read from /proc/self/smaps; false where
// that is not known).
bool IsInLargePageArea(const void *address);

} // namespace sprout
