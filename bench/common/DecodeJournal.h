#pragma once
// The decoding of a journal.dat already in memory, as the store reads it: the one measure of decoding the
// benchmarks share.

#include "engine/encoding/DynArray.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace sproutbench {

inline void DecodeJournalBytes(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        sprout::TSproutholdProjects loaded;
        if (!sprout::LoadProjects(bytes, loaded))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace sproutbench
