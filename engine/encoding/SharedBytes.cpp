#include "engine/encoding/SharedBytes.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace sprout {

namespace {

struct TEntry {
    const unsigned char *Bytes = nullptr;
    std::uint32_t Size = 0;
    std::uint32_t Hash = 0;
};

// Open addressing at most half full, so a probe always ends at an empty slot.
constexpr std::size_t kSlots = 2 * kSharedBytesEntries;
static_assert((kSlots & (kSlots - 1)) == 0);
constexpr std::size_t kChunk = 64 * 1024;
static_assert(kSharedBytesLimit % kChunk == 0 && kSharedBytesMaxRun + 2 + 16 <= kChunk);

struct TPool {
    std::mutex Lock;
    TEntry Slots[kSlots];
    std::size_t Entries = 0;
    std::size_t Used = 0; // bytes handed out of the chunks, with alignment and terminators
    unsigned char *Chunk = nullptr;
    std::size_t ChunkLeft = 0;

    // Room for size bytes and the terminator, aligned to 16; null beyond the bound.
    unsigned char *Take(std::size_t size)
    {
        const std::size_t need = (size + 2 + 15) & ~std::size_t(15);
        if (need > ChunkLeft) {
            if (Used + ChunkLeft + kChunk > kSharedBytesLimit)
                return nullptr;
            Used += ChunkLeft; // the rest of the old chunk stays unused
            // Never freed: the texts and lists handed out point into it for the rest of the run.
            Chunk = static_cast<unsigned char *>(::operator new(kChunk, std::align_val_t(16)));
            ChunkLeft = kChunk;
        }
        unsigned char *at = Chunk;
        Chunk += need;
        ChunkLeft -= need;
        Used += need;
        return at;
    }
};

TPool &Pool()
{
    static TPool *const pool = new TPool; // never destroyed: raw-data texts may outlive static destructors
    return *pool;
}

// Eight bytes at a time: the runs are up to a couple of kilobytes.
std::uint32_t HashOf(const unsigned char *p, std::size_t n)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    h ^= h >> 32;
    return std::uint32_t(h);
}

} // namespace

const void *ShareBytes(const void *data, std::size_t size)
{
    if (size == 0 || size > kSharedBytesMaxRun)
        return nullptr;
    const auto *bytes = static_cast<const unsigned char *>(data);
    const std::uint32_t hash = HashOf(bytes, size);
    TPool &pool = Pool();
    std::lock_guard<std::mutex> guard(pool.Lock);
    std::size_t i = hash & (kSlots - 1);
    for (; pool.Slots[i].Bytes; i = (i + 1) & (kSlots - 1)) {
        const TEntry &e = pool.Slots[i];
        if (e.Hash == hash && e.Size == size && std::memcmp(e.Bytes, bytes, size) == 0)
            return e.Bytes;
    }
    if (pool.Entries >= kSharedBytesEntries)
        return nullptr;
    unsigned char *copy = pool.Take(size);
    if (!copy)
        return nullptr;
    std::memcpy(copy, bytes, size);
    copy[size] = 0;
    copy[size + 1] = 0;
    pool.Slots[i] = {copy, std::uint32_t(size), hash};
    ++pool.Entries;
    return copy;
}

std::size_t SharedBytesUsed()
{
    TPool &pool = Pool();
    std::lock_guard<std::mutex> guard(pool.Lock);
    return pool.Used;
}

std::size_t SharedBytesEntries()
{
    TPool &pool = Pool();
    std::lock_guard<std::mutex> guard(pool.Lock);
    return pool.Entries;
}

} // namespace sprout
