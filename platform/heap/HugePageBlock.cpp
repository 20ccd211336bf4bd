#include "platform/heap/HugePageBlock.h"

#include <cstdint>

#include <sys/mman.h>

namespace sprout {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

THugePageBlock::THugePageBlock(std::size_t size)
{
    // One huge page more than needed, so that the bytes can start on a huge-page boundary.
    const std::size_t wanted = (size + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    void *map = ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        return;
    fMap = map;
    fMapSize = wanted;
    const auto address = reinterpret_cast<std::uintptr_t>(map);
    fData = reinterpret_cast<char *>((address + kHugePage - 1) / kHugePage * kHugePage);
    ::madvise(fData, wanted - std::size_t(fData - static_cast<char *>(map)), MADV_HUGEPAGE); // only a hint
}

THugePageBlock::~THugePageBlock()
{
    if (fMap)
        ::munmap(fMap, fMapSize);
}

} // namespace sprout
