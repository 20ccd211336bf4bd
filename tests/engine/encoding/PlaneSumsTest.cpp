#include "engine/encoding/DynArray.h"
#include "engine/encoding/PlaneSums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <vector>

using namespace sprout;

namespace {

std::vector<unsigned char> Noise(std::size_t size, quint32 seed)
{
    std::vector<unsigned char> bytes(size);
    for (unsigned char &b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 23);
    }
    return bytes;
}

// Adds the bytes base[from, to) to sums, one byte at a time: the plain statement of the sums, which the
// stream is checked against.
void AddPlaneSums(const unsigned char *base, std::size_t from, std::size_t to, TPlaneSums &sums)
{
    for (std::size_t j = from; j < to; ++j) {
        const std::uint32_t b = base[j];
        sums.Bytes[j & 3] += b;
        sums.Weighted[j & 3] += b * std::uint32_t(j >> 2);
    }
}

} // namespace

// Every range of a buffer, summed in one piece or in several, gives ComputeHash32 of its bytes.
TEST(PlaneSums, HashOfAnyRangeMatchesComputeHash32)
{
    const std::vector<unsigned char> bytes = Noise(5000, 777);
    for (std::size_t start = 0; start < 9; ++start) {
        for (std::size_t length : {0, 1, 2, 3, 4, 5, 7, 15, 16, 17, 31, 32, 33, 63, 64, 65, 66, 67, 100, 129, 255,
                                   1000, 4096, 4991}) {
            if (start + length > bytes.size())
                continue;
            const quint32 expected = ComputeHash32(bytes.data() + start, length);
            TPlaneSums whole;
            AddPlaneSums(bytes.data(), start, start + length, whole);
            EXPECT_EQ(HashFromPlaneSums(whole, start, length), expected) << "start " << start << " length " << length;
            // In uneven pieces, as an array's own bytes come between its nested arrays.
            TPlaneSums pieces;
            std::size_t at = start;
            for (std::size_t step = 1; at < start + length; step = step * 3 + 1) {
                const std::size_t next = std::min(start + length, at + step % 97);
                AddPlaneSums(bytes.data(), at, next, pieces);
                at = next;
            }
            EXPECT_EQ(HashFromPlaneSums(pieces, start, length), expected)
                << "pieces, start " << start << " length " << length;
        }
    }
}

// The sums of inner ranges add into the outer range's, at any offset: the checksum of a blob holding
// nested blobs needs each byte once.
TEST(PlaneSums, NestedRangesAddUp)
{
    const std::vector<unsigned char> bytes = Noise(3000, 99);
    for (std::size_t outer = 0; outer < 5; ++outer) {
        for (std::size_t inner = outer + 1; inner < outer + 9; ++inner) {
            const std::size_t innerEnd = inner + 1500 + inner % 3;
            TPlaneSums innerSums;
            AddPlaneSums(bytes.data(), inner, innerEnd, innerSums);
            EXPECT_EQ(HashFromPlaneSums(innerSums, inner, innerEnd - inner),
                      ComputeHash32(bytes.data() + inner, innerEnd - inner));
            TPlaneSums outerSums;
            AddPlaneSums(bytes.data(), outer, inner, outerSums);
            outerSums += innerSums;
            AddPlaneSums(bytes.data(), innerEnd, 2900, outerSums);
            EXPECT_EQ(HashFromPlaneSums(outerSums, outer, 2900 - outer),
                      ComputeHash32(bytes.data() + outer, 2900 - outer))
                << outer << " " << inner;
        }
    }
}

// All bytes 0xFF over more than a megabyte, far from the buffer's start: every sum wraps many times.
TEST(PlaneSums, WrappingSumsFarIntoALargeBuffer)
{
    const std::vector<unsigned char> full((1 << 21) + 11, 0xFF);
    for (std::size_t start : {std::size_t(0), std::size_t(3), std::size_t(1 << 20) + 1}) {
        TPlaneSums sums;
        AddPlaneSums(full.data(), start, full.size(), sums);
        EXPECT_EQ(HashFromPlaneSums(sums, start, full.size() - start),
                  ComputeHash32(full.data() + start, full.size() - start))
            << start;
    }
}

namespace {

// The stream loops this processor has.
std::vector<int> StreamLoops()
{
    std::vector<int> loops;
    const unsigned char byte = 0;
    for (int loop = 0; loop < 8; ++loop) {
        TPlaneStream unused{};
        if (StreamPlaneSumsWith(loop, unused, &byte, 1, 1))
            loops.push_back(loop);
    }
    return loops;
}

void ExpectSameSums(const TPlaneSums &got, const TPlaneSums &want, const std::string &where)
{
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(got.Bytes[r], want.Bytes[r]) << where << " plane " << r;
        EXPECT_EQ(got.Weighted[r], want.Weighted[r]) << where << " plane " << r;
    }
}

} // namespace

// The running stream, taken in pieces of every length (blocks split in two, runs inside one block, whole
// blocks), gives between any two of its stops the sums AddPlaneSums takes of that range: from a buffer at any
// alignment, reading either up to the buffer's end or only up to each stop (an allocation of exactly the
// bytes so far, so AddressSanitizer sees a read beyond it).
TEST(PlaneSums, StreamBetweenAnyTwoStopsMatchesTheRangeSums)
{
    const std::vector<unsigned char> noise = Noise(3000, 31337);
    const std::vector<int> loops = StreamLoops();
    ASSERT_GE(loops.size(), 1u);
    for (const int loop : loops) {
        for (std::size_t shift = 0; shift < 33; shift += 3) {
            const std::size_t size = 1500 + shift;
            std::unique_ptr<unsigned char[]> exact(new unsigned char[size]);
            std::memcpy(exact.get(), noise.data() + shift, size);
            for (const bool toTheEnd : {true, false}) {
                std::vector<std::size_t> stops;
                std::vector<TPlaneStream> states;
                TPlaneStream stream{};
                std::size_t at = 0;
                for (std::size_t step = 1; at < size; step = step * 7 % 67 + 1) {
                    at = std::min(size, at + step);
                    ASSERT_TRUE(StreamPlaneSumsWith(loop, stream, exact.get(), at, toTheEnd ? size : at));
                    EXPECT_EQ(stream.At, at);
                    stops.push_back(at);
                    states.push_back(stream);
                }
                // Taking the stream to where it already is changes nothing.
                TPlaneStream again = stream;
                StreamPlaneSumsWith(loop, again, exact.get(), at - 1, size);
                ExpectSameSums(PlaneSumsBetween(stream, again), TPlaneSums{}, "no bytes");
                for (std::size_t i = 0; i < stops.size(); i += 5) {
                    for (std::size_t j = i; j < stops.size(); j += 3) {
                        TPlaneSums want;
                        AddPlaneSums(exact.get(), stops[i], stops[j], want);
                        const std::string where = "loop " + std::to_string(loop) + " shift "
                                                  + std::to_string(shift) + " from " + std::to_string(stops[i])
                                                  + " to " + std::to_string(stops[j]);
                        ExpectSameSums(PlaneSumsBetween(states[i], states[j]), want, where);
                        EXPECT_EQ(HashFromPlaneSums(PlaneSumsBetween(states[i], states[j]), stops[i],
                                                    stops[j] - stops[i]),
                                  ComputeHash32(exact.get() + stops[i], stops[j] - stops[i]))
                            << where;
                    }
                }
                TPlaneStream copy;
                CopyPlaneStream(copy, stream);
                ExpectSameSums(PlaneSumsBetween(TPlaneStream{}, copy), PlaneSumsBetween(TPlaneStream{}, stream),
                               "copy");
            }
        }
    }
}

// Long runs: whole blocks are summed in groups before they are widened, so runs of many blocks, ending a
// group early or late, from every alignment, give the same sums as short steps over the same bytes.
TEST(PlaneSums, StreamInLongRunsMatchesTheRangeSums)
{
    const std::vector<unsigned char> noise = Noise(40000, 4242);
    const std::size_t runs[] = {32 * 16, 32 * 16 - 1, 32 * 16 + 1, 32 * 17 + 5, 32 * 33, 32 * 48 + 31, 9000};
    for (const int loop : StreamLoops()) {
        for (const std::size_t start : {std::size_t(0), std::size_t(1), std::size_t(13), std::size_t(32)}) {
            TPlaneStream stream{};
            ASSERT_TRUE(StreamPlaneSumsWith(loop, stream, noise.data(), start, noise.size()));
            std::size_t at = start;
            for (const std::size_t run : runs) {
                const TPlaneStream from = stream;
                StreamPlaneSumsWith(loop, stream, noise.data(), at + run, noise.size());
                TPlaneSums want;
                AddPlaneSums(noise.data(), at, at + run, want);
                ExpectSameSums(PlaneSumsBetween(from, stream), want,
                               "loop " + std::to_string(loop) + " from " + std::to_string(at) + " run "
                                   + std::to_string(run));
                at += run;
            }
        }
    }
}

// Far into a large buffer every lane and the block count's products wrap many times.
TEST(PlaneSums, StreamWrapsFarIntoALargeBuffer)
{
    const std::vector<unsigned char> full((1 << 21) + 11, 0xFF);
    for (const int loop : StreamLoops()) {
        TPlaneStream start{};
        const std::size_t from = (1 << 20) + 5;
        StreamPlaneSumsWith(loop, start, full.data(), from, full.size());
        TPlaneStream end = start;
        StreamPlaneSumsWith(loop, end, full.data(), full.size(), full.size());
        EXPECT_EQ(HashFromPlaneSums(PlaneSumsBetween(start, end), from, full.size() - from),
                  ComputeHash32(full.data() + from, full.size() - from))
            << loop;
    }
}
