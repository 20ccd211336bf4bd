#pragma once

#include <cstddef>

namespace sprout {

// A block of private memory that the system may back with huge pages (2 MiB pages where transparent huge
// pages are offered): filling it costs a few page faults instead of one per 4 KiB. Empty when no such block
// could be had.
class THugePageBlock
{
public:
    explicit THugePageBlock(std::size_t size);
    THugePageBlock(const THugePageBlock &) = delete;
    THugePageBlock &operator=(const THugePageBlock &) = delete;
    ~THugePageBlock();

    char *Data() const { return fData; }

private:
    void *fMap = nullptr;
    std::size_t fMapSize = 0;
    char *fData = nullptr;
};

} // namespace sprout
