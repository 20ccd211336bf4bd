#pragma once

// The blob checksum (ComputeHash32) of nested arrays without hashing any byte twice.
//
// ComputeHash32 of the bytes [A, A+L) is linear in the bytes modulo 2^32: with rel = j - A,
//   s1 = sum b_j * 256^(rel mod 4),   U = sum b_j * 256^(rel mod 4) * floor(rel / 4),
//   s2 = (floor(L/4) + 1) * s1 - U,   hash = s1 ^ (s2 << 16).
// So four sums per byte position modulo 4, kept against positions in one buffer, give the checksum of any
// range that they cover, whatever its alignment, and the sums of adjoining ranges simply add up. An
// array's sums are its own bytes plus the sums of the arrays nested in it: every byte is summed once,
// however deep it sits.

#include <cstddef>
#include <cstdint>

namespace sprout {

struct TPlaneSums
{
    // For the bytes j with j mod 4 == r (j counted from the buffer's start):
    std::uint32_t Bytes[4] = {};    // sum of b_j
    std::uint32_t Weighted[4] = {}; // sum of b_j * floor(j / 4)

    TPlaneSums &operator+=(const TPlaneSums &other)
    {
        for (int r = 0; r < 4; ++r) {
            Bytes[r] += other.Bytes[r];
            Weighted[r] += other.Weighted[r];
        }
        return *this;
    }
    TPlaneSums &operator-=(const TPlaneSums &other)
    {
        for (int r = 0; r < 4; ++r) {
            Bytes[r] -= other.Bytes[r];
            Weighted[r] -= other.Weighted[r];
        }
        return *this;
    }
};

// The sums of everything read or written so far in one buffer, taken in 32-byte blocks counted from the
// buffer's start, as eight lanes per plane: lane l of plane r sums byte 4l + r of every block (A), and C
// sums A once per block passed, so sum over blocks k of k * y_k = K * A - C. Nothing is reduced across lanes
// until the sums of a range are asked for, and a block split between two runs is summed in two masked parts.
// Start one as TPlaneStream{} (all zero); a plain declaration leaves it unset, for a copy to fill.
struct alignas(32) TPlaneStream
{
    std::uint32_t A[4][8];
    std::uint32_t C[4][8];
    std::uint32_t K;  // whole blocks passed: the block that At lies in
    std::size_t At;   // bytes [0, At) are in the sums
};

// Takes the bytes base[stream.At, to) into the stream (nothing when to <= At). Bytes of base up to limit
// (limit >= to) may be read to fill a block; none beyond it.
void StreamPlaneSums(TPlaneStream &stream, const unsigned char *base, std::size_t to, std::size_t limit);

// The plane sums of the bytes [from.At, to.At): to is from taken further.
TPlaneSums PlaneSumsBetween(const TPlaneStream &from, const TPlaneStream &to);

// to = from, in the widest moves the processor has.
void CopyPlaneStream(TPlaneStream &to, const TPlaneStream &from);

// For tests: the same with loop 0 (the baseline build) or 1 (AVX2); false where that loop cannot run.
bool StreamPlaneSumsWith(int loop, TPlaneStream &stream, const unsigned char *base, std::size_t to,
                         std::size_t limit);

// ComputeHash32 of the bytes [start, start + length) of the buffer whose bytes sums holds (and no others).
std::uint32_t HashFromPlaneSums(const TPlaneSums &sums, std::size_t start, std::size_t length);

} // namespace sprout
