#pragma once

// Short texts and small raw arrays that repeat from record to record (readings, units, names, the amounts of
// a plant that got no fertiliser), kept once per process in memory that is never freed. The decoder hands
// them out as Qt raw data: copying or destroying such a text or list touches no reference count, and changing
// one copies it first, as for any raw-data container. The pool is bounded (kSharedBytesLimit bytes,
// kSharedBytesEntries entries); once full, callers allocate as usual.

#include <cstddef>
#include <cstdint>

namespace sprout {

inline constexpr std::size_t kSharedBytesLimit = 256 * 1024;
inline constexpr std::size_t kSharedBytesEntries = 4096;
// Longest run the pool takes.
inline constexpr std::size_t kSharedBytesMaxRun = 2048;

// The pooled copy of size bytes equal to data: aligned to 16 and followed by two zero bytes (a text's
// terminating zero). Null when size is 0 or above kSharedBytesMaxRun, or when a new run would go beyond the
// pool's bound. Equal bytes always give the same copy. Safe from any thread.
const void *ShareBytes(const void *data, std::size_t size);

// Bytes and entries held now, for tests.
std::size_t SharedBytesUsed();
std::size_t SharedBytesEntries();

} // namespace sprout
