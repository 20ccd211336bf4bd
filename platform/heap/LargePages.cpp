#include "platform/heap/LargePages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define SPROUT_LARGE_PAGE_HEAP 1
#endif

namespace sprout {
namespace {

#ifdef SPROUT_LARGE_PAGE_HEAP

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// glibc's own ceiling for the size up to which it learns to keep freed blocks in the heap; setting the top
// pad switches that learning off, so the ceiling is set at once.
constexpr int kHeapBlockLimit = 32 << 20;
// mallopt takes an int.
constexpr std::size_t kMostPad = std::size_t(1) << 30;

std::size_t gStandingPad = 0; // the room of UseLargePageHeap; 0 before it
std::size_t gPad = 0;         // the top pad in force

std::size_t RoundUp(std::size_t bytes) { return (std::min(bytes, kMostPad) + kLargePage - 1) & ~(kLargePage - 1); }

void SetPad(std::size_t bytes)
{
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) == 1)
        gPad = bytes;
}

// Grows the heap by about the pad now and advises the new part for huge pages.
void GrowAdvised(std::size_t bytes)
{
    if (mallinfo2().keepcost >= bytes)
        return; // the room is there already
    auto *before = static_cast<char *>(sbrk(0));
    if (before == reinterpret_cast<char *>(-1))
        return;
    // Blocks are taken until one no longer fits what is free and the heap grows by it and the pad; given
    // back at once, they leave the pad. (Held through volatile pointers: a block never used would
    // otherwise not be taken at all.)
    constexpr int kMostSteps = 64;
    constexpr std::size_t kStep = std::size_t(4) << 20; // well below the heap block limit
    void *volatile held[kMostSteps] = {};
    int taken = 0;
    while (taken < kMostSteps && sbrk(0) == before)
        held[taken++] = std::malloc(kStep);
    for (int i = 0; i < taken; ++i)
        std::free(held[i]);
    auto *after = static_cast<char *>(sbrk(0));
    const auto from = (reinterpret_cast<std::uintptr_t>(before) + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(after);
    if (after == reinterpret_cast<char *>(-1) || to <= from)
        return; // the heap did not grow in place (the C library mapped its blocks elsewhere)
    // Only advice: where the kernel has no huge pages the heap works as before.
    (void)madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
}

#endif

} // namespace

void UseLargePageHeap(std::size_t bytes)
{
#ifdef SPROUT_LARGE_PAGE_HEAP
    bytes = RoundUp(bytes);
    if (bytes == 0)
        return;
    if (gStandingPad == 0)
        (void)mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    gStandingPad = bytes;
    SetPad(bytes);
    GrowAdvised(bytes);
#else
    (void)bytes;
#endif
}

TLargePageReserve::TLargePageReserve(std::size_t bytes)
{
#ifdef SPROUT_LARGE_PAGE_HEAP
    bytes = RoundUp(bytes);
    if (gStandingPad == 0 || bytes <= gPad)
        return; // not asked for by the program, or the room is kept anyway
    // The pad must stay while the load runs: a free at the top would otherwise give the room back.
    SetPad(bytes);
    fRaised = gPad == bytes;
    GrowAdvised(bytes);
#else
    (void)bytes;
#endif
}

TLargePageReserve::~TLargePageReserve()
{
#ifdef SPROUT_LARGE_PAGE_HEAP
    if (fRaised)
        SetPad(gStandingPad);
#endif
}

bool IsInLargePageArea(const void *address)
{
    std::ifstream smaps("/proc/self/smaps");
    if (!smaps)
        return false;
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(smaps, line)) {
        // A mapping starts with "from-to perms offset dev inode path", the addresses in lower-case hex; its
        // attributes follow as "Name: value" lines.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0]))
            && !std::isupper(static_cast<unsigned char>(line[0]))) {
            unsigned long long from = 0, to = 0;
            char dash = 0;
            std::istringstream head(line);
            head.imbue(std::locale::classic()); // the kernel's numbers, whatever the program's global locale
            inside = head >> std::hex >> from >> dash >> to && dash == '-' && at >= from && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return false;
}

} // namespace sprout
