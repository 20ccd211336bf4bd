#include "platform/heap/LargePages.h"
#include "Sanitizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sprout {
namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// The kernel gives huge pages to advised memory ("always" or "madvise"); "never" or no such file: none.
bool KernelOffersLargePages()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    return std::getline(file, modes) && modes.find("[never]") == std::string::npos;
}

struct TBlock
{
    void operator()(unsigned char *p) const { std::free(p); }
};
using TBlockPtr = std::unique_ptr<unsigned char, TBlock>;

TBlockPtr Filled(std::size_t size, unsigned char seed)
{
    TBlockPtr block(static_cast<unsigned char *>(std::malloc(size)));
    if (block)
        for (std::size_t i = 0; i < size; ++i)
            block.get()[i] = static_cast<unsigned char>(seed + i * 7);
    return block;
}

bool Holds(const TBlockPtr &block, std::size_t size, unsigned char seed)
{
    for (std::size_t i = 0; i < size; ++i)
        if (block.get()[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

// Many small and some large blocks, as a project load makes them, all keep what was written, before and
// after a reserve, and every one is freed again.
TEST(LargePageHeap, BlocksKeepTheirContentsAroundReserves)
{
    UseLargePageHeap(16 * kMiB);
    std::vector<std::pair<TBlockPtr, std::size_t>> blocks;
    const auto add = [&blocks](std::size_t size) {
        const auto seed = static_cast<unsigned char>(blocks.size());
        blocks.emplace_back(Filled(size, seed), size);
        ASSERT_NE(blocks.back().first, nullptr);
    };
    for (int i = 0; i < 2000; ++i)
        add(24 + std::size_t(i % 13) * 40);
    add(3 * kMiB);
    {
        const TLargePageReserve reserve(48 * kMiB);
        for (int i = 0; i < 2000; ++i)
            add(100 + std::size_t(i % 7) * 300);
        add(12 * kMiB);
    }
    for (int i = 0; i < 100; ++i)
        add(64 * 1024);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_TRUE(Holds(blocks[i].first, blocks[i].second, static_cast<unsigned char>(i))) << i;
    blocks.clear();
}

TEST(LargePageHeap, FreshHeapBlocksLieInTheAdvisedArea)
{
#if defined(__GLIBC__) && defined(__linux__)
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer's allocator replaces the heap";
    if (!KernelOffersLargePages())
        GTEST_SKIP() << "the kernel offers no transparent huge pages";
    UseLargePageHeap(32 * kMiB);
    // Blocks beyond what the heap had free come from the room grown ahead.
    std::vector<TBlockPtr> blocks;
    for (int i = 0; i < 24; ++i)
        blocks.push_back(Filled(kMiB, 1));
    EXPECT_TRUE(IsInLargePageArea(blocks.back().get()));
#else
    GTEST_SKIP() << "glibc on Linux only";
#endif
}

TEST(LargePageHeap, AReserveKeepsItsRoomOnlyWhileItLives)
{
#if defined(__GLIBC__) && defined(__linux__)
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer's allocator replaces the heap";
    UseLargePageHeap(8 * kMiB);
    {
        const TLargePageReserve reserve(64 * kMiB);
        EXPECT_GE(mallinfo2().keepcost, 64 * kMiB);
        // A block freed at the top gives nothing back while the reserve lives.
        TBlockPtr top = Filled(kMiB, 3);
        top.reset();
        EXPECT_GE(mallinfo2().keepcost, 64 * kMiB);
    }
    // Afterwards the next such free gives the room beyond the program's own back.
    TBlockPtr top = Filled(kMiB, 4);
    top.reset();
    EXPECT_LT(mallinfo2().keepcost, 32 * kMiB);
#else
    GTEST_SKIP() << "glibc on Linux only";
#endif
}

// Heap memory never handed out, a block on the stack, no address at all: not in an advised heap area.
TEST(LargePageHeap, OtherAddressesAreNotInTheArea)
{
    int onStack = 0;
    EXPECT_FALSE(IsInLargePageArea(&onStack));
    EXPECT_FALSE(IsInLargePageArea(nullptr));
}

} // namespace
} // namespace sprout
