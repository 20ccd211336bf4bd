#include "engine/encoding/PlaneSums.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define SPROUT_PLANE_SUMS_X86 1
#endif

namespace sprout {

// ---- the stream --------------------------------------------------------------------------------------------
// Written once with the compiler's vector types; built for AVX2 and for the baseline (two SSE2 halves, or
// whatever the target has), the wider picked at run time.

namespace {

bool HasAvx2()
{
#if SPROUT_PLANE_SUMS_X86
    static const bool has = [] {
        __builtin_cpu_init();
        return bool(__builtin_cpu_supports("avx2"));
    }();
    return has;
#else
    return false;
#endif
}

typedef std::uint32_t TLanes __attribute__((vector_size(32)));
typedef std::uint16_t TPairs __attribute__((vector_size(32))); // a block as 16-bit lanes

// Whole blocks summed in 16-bit lanes before they are widened: a group's running sums reach at most
// 255 * (1 + 2 + ... + kGroup), below 2^16.
constexpr std::size_t kGroup = 16;
static_assert(255 * kGroup * (kGroup + 1) / 2 < 65536);

// Bytes [0, n) of the row set, the others clear.
alignas(32) const unsigned char kBelowMask[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Bytes [0, n) of a block kept, the others cleared, in x.
__attribute__((always_inline)) inline void KeepBelow(TLanes &x, std::size_t n)
{
    TLanes m;
    std::memcpy(&m, kBelowMask + 32 - n, 32);
    x &= m;
}

__attribute__((always_inline)) inline void StreamBody(TPlaneStream &s, const unsigned char *base, std::size_t to,
                                                      std::size_t limit)
{
    std::size_t at = s.At;
    if (to <= at)
        return;
    // In single variables, so that they stay in registers.
    TLanes a0, a1, a2, a3, c0, c1, c2, c3;
    std::memcpy(&a0, s.A[0], 32);
    std::memcpy(&a1, s.A[1], 32);
    std::memcpy(&a2, s.A[2], 32);
    std::memcpy(&a3, s.A[3], 32);
    std::memcpy(&c0, s.C[0], 32);
    std::memcpy(&c1, s.C[1], 32);
    std::memcpy(&c2, s.C[2], 32);
    std::memcpy(&c3, s.C[3], 32);
    std::uint32_t k = s.K;
    const TLanes low = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const TLanes lowHalf = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const TPairs lowByte = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
#define SPROUT_ADD_BLOCK(x)                                                                                    \
    a0 += (x) & low;                                                                                           \
    a1 += ((x) >> 8) & low;                                                                                    \
    a2 += ((x) >> 16) & low;                                                                                   \
    a3 += (x) >> 24
#define SPROUT_PASS_BLOCK()                                                                                    \
    c0 += a0;                                                                                                  \
    c1 += a1;                                                                                                  \
    c2 += a2;                                                                                                  \
    c3 += a3;                                                                                                  \
    ++k
    // A block that the range covers only in part, read within limit, its bytes outside [from, below) cleared.
    const auto part = [&](TLanes &x, std::size_t block, std::size_t from, std::size_t below) {
        if (block + 32 <= limit) {
            std::memcpy(&x, base + block, 32);
        } else {
            unsigned char row[32] = {};
            std::memcpy(row, base + block, limit - block);
            std::memcpy(&x, row, 32);
        }
        KeepBelow(x, below - block);
        TLanes before = x;
        KeepBelow(before, from - block);
        x -= before;
    };
    std::size_t block = at & ~std::size_t(31);
    bool whole = true;
    if (at != block) {
        const std::size_t end = block + 32;
        TLanes x;
        part(x, block, at, to < end ? to : end);
        SPROUT_ADD_BLOCK(x);
        if (to < end) {
            whole = false;
        } else {
            SPROUT_PASS_BLOCK();
            block = end;
        }
    }
    if (whole) {
        // Whole blocks go by in groups, summed in 16-bit lanes: the low byte of each (planes 0 and 2, lane l
        // of either in the low or high half of 32-bit lane l) apart from the high byte (planes 1 and 3), with
        // running sums of both. Widened into the 32-bit lanes once per group, that is half the work per block
        // of splitting every byte into a 32-bit lane of its own.
        while (block + 32 <= to) {
            const std::size_t left = (to - block) / 32;
            const std::uint32_t m = std::uint32_t(left < kGroup ? left : kGroup);
            TPairs ae = {}, ao = {}, ce = {}, co = {};
            for (std::uint32_t g = 0; g < m; ++g, block += 32) {
                TPairs x;
                std::memcpy(&x, base + block, 32);
                ae += x & lowByte;
                ao += x >> 8;
                ce += ae;
                co += ao;
            }
            // The C lanes pass m blocks: m times the A lanes before the group, and the group's own running sums.
            TLanes e, o, f, h;
            std::memcpy(&e, &ae, 32);
            std::memcpy(&o, &ao, 32);
            std::memcpy(&f, &ce, 32);
            std::memcpy(&h, &co, 32);
            c0 += a0 * m + (f & lowHalf);
            c1 += a1 * m + (h & lowHalf);
            c2 += a2 * m + (f >> 16);
            c3 += a3 * m + (h >> 16);
            a0 += e & lowHalf;
            a1 += o & lowHalf;
            a2 += e >> 16;
            a3 += o >> 16;
            k += m;
        }
        if (block < to) {
            TLanes x;
            part(x, block, block, to);
            SPROUT_ADD_BLOCK(x);
        }
    }
#undef SPROUT_ADD_BLOCK
#undef SPROUT_PASS_BLOCK
    std::memcpy(s.A[0], &a0, 32);
    std::memcpy(s.A[1], &a1, 32);
    std::memcpy(s.A[2], &a2, 32);
    std::memcpy(s.A[3], &a3, 32);
    std::memcpy(s.C[0], &c0, 32);
    std::memcpy(s.C[1], &c1, 32);
    std::memcpy(s.C[2], &c2, 32);
    std::memcpy(s.C[3], &c3, 32);
    s.K = k;
    s.At = to;
}

void StreamDefault(TPlaneStream &s, const unsigned char *base, std::size_t to, std::size_t limit)
{
    StreamBody(s, base, to, limit);
}

#if SPROUT_PLANE_SUMS_X86
__attribute__((target("avx2"))) void StreamAvx2(TPlaneStream &s, const unsigned char *base, std::size_t to,
                                                std::size_t limit)
{
    StreamBody(s, base, to, limit);
}
#endif

using TStreamLoop = void (*)(TPlaneStream &, const unsigned char *, std::size_t, std::size_t);

TStreamLoop StreamLoopFor(int loop)
{
    switch (loop) {
    case 0:
        return StreamDefault;
#if SPROUT_PLANE_SUMS_X86
    case 1:
        return HasAvx2() ? StreamAvx2 : nullptr;
#endif
    default:
        return nullptr;
    }
}

} // namespace

void StreamPlaneSums(TPlaneStream &stream, const unsigned char *base, std::size_t to, std::size_t limit)
{
    static const TStreamLoop best = StreamLoopFor(HasAvx2() ? 1 : 0);
    best(stream, base, to, limit);
}

bool StreamPlaneSumsWith(int loop, TPlaneStream &stream, const unsigned char *base, std::size_t to,
                         std::size_t limit)
{
    const TStreamLoop chosen = StreamLoopFor(loop);
    if (!chosen)
        return false;
    chosen(stream, base, to, limit);
    return true;
}

namespace {

__attribute__((always_inline)) inline TPlaneSums BetweenBody(const TPlaneStream &from, const TPlaneStream &to)
{
    // Byte b of lane l, plane r, block k is byte 32k + 4l + r, in dword 8k + l: its weight sums to
    // 8 (K A - C) + l A over the lanes, taken at both ends. Folded to four lanes, then to one.
    typedef std::uint32_t TQuad __attribute__((vector_size(16)));
    const TQuad lane = {0, 1, 2, 3};
    TPlaneSums sums;
    for (int r = 0; r < 4; ++r) {
        TQuad bytes = {0, 0, 0, 0}, weighted = {0, 0, 0, 0};
        for (int h = 0; h < 2; ++h) {
            TQuad a0, a1, c0, c1;
            std::memcpy(&a0, from.A[r] + 4 * h, 16);
            std::memcpy(&a1, to.A[r] + 4 * h, 16);
            std::memcpy(&c0, from.C[r] + 4 * h, 16);
            std::memcpy(&c1, to.C[r] + 4 * h, 16);
            const TQuad da = a1 - a0;
            bytes += da;
            weighted += ((to.K * a1 - from.K * a0 - (c1 - c0)) << 3) + (lane + std::uint32_t(4 * h)) * da;
        }
        sums.Bytes[r] = bytes[0] + bytes[1] + bytes[2] + bytes[3];
        sums.Weighted[r] = weighted[0] + weighted[1] + weighted[2] + weighted[3];
    }
    return sums;
}

__attribute__((always_inline)) inline void CopyBody(TPlaneStream &to, const TPlaneStream &from)
{
    for (int r = 0; r < 4; ++r) {
        TLanes a, c;
        std::memcpy(&a, from.A[r], 32);
        std::memcpy(&c, from.C[r], 32);
        std::memcpy(to.A[r], &a, 32);
        std::memcpy(to.C[r], &c, 32);
    }
    to.K = from.K;
    to.At = from.At;
}

TPlaneSums BetweenDefault(const TPlaneStream &from, const TPlaneStream &to) { return BetweenBody(from, to); }
void CopyDefault(TPlaneStream &to, const TPlaneStream &from) { CopyBody(to, from); }
#if SPROUT_PLANE_SUMS_X86
__attribute__((target("avx2"))) TPlaneSums BetweenAvx2(const TPlaneStream &from, const TPlaneStream &to)
{
    return BetweenBody(from, to);
}
__attribute__((target("avx2"))) void CopyAvx2(TPlaneStream &to, const TPlaneStream &from) { CopyBody(to, from); }
#endif

} // namespace

TPlaneSums PlaneSumsBetween(const TPlaneStream &from, const TPlaneStream &to)
{
#if SPROUT_PLANE_SUMS_X86
    if (HasAvx2())
        return BetweenAvx2(from, to);
#endif
    return BetweenDefault(from, to);
}

void CopyPlaneStream(TPlaneStream &to, const TPlaneStream &from)
{
#if SPROUT_PLANE_SUMS_X86
    if (HasAvx2())
        return CopyAvx2(to, from);
#endif
    CopyDefault(to, from);
}

std::uint32_t HashFromPlaneSums(const TPlaneSums &sums, std::size_t start, std::size_t length)
{
    // Byte j of plane r lies at rel = j - start: its power of 256 is (r - a) mod 4, and floor(rel / 4) is
    // floor(j / 4) - q, one less again when r < a (a = start mod 4, q = floor(start / 4)).
    const std::size_t a = start % 4;
    const std::uint32_t q = std::uint32_t(start / 4);
    std::uint32_t s1 = 0;
    std::uint32_t u = 0;
    for (std::size_t r = 0; r < 4; ++r) {
        const std::uint32_t weight = 1u << (8 * ((r + 4 - a) % 4));
        s1 += weight * sums.Bytes[r];
        u += weight * (sums.Weighted[r] - (q + (r < a ? 1u : 0u)) * sums.Bytes[r]);
    }
    const std::uint32_t s2 = (std::uint32_t(length / 4) + 1u) * s1 - u;
    return s1 ^ (s2 << 16);
}

} // namespace sprout
