// The moon of a journal day against the ephemeris call it rests on: one Swiss Ephemeris computation of the
// Moon (data folder set once, files kept open, a new day each time so nothing is served from the library's
// last result). Goals: GetMoonLabel within 3x of that call, GetMoonValues and GetMoonTexts within 2x, a new
// 3650-day project within 4x of 3650 such calls.

#include "../common/BenchRatios.h"

#include "engine/moon/Moon.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/plan404/Ephemeris.h"

#include <benchmark/benchmark.h>

#include <swephexp.h>

namespace {

constexpr double kFirstDay = 41790.0; // 2014-05-31
constexpr int kProjectDays = 3650;

// Day counts at noon and at a varying hour, one day apart, wrapping after ten years.
double DayAt(long long i) { return kFirstDay + double(i % kProjectDays) + double(i % 24) / 24.0; }

double EphemerisMoon(double dayCount)
{
    double x[6];
    char error[AS_MAXCH];
    // The same Julian day as the moon label's: day zero 1899-12-30 is Julian day 2415018.5.
    swe_calc_ut(2415018.5 + dayCount, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED, x, error);
    return x[0];
}

void BM_EphemerisMoon(benchmark::State &state)
{
    sprout::UseInstalledEphemeris();
    long long i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(EphemerisMoon(DayAt(i++)));
}

// The kind of call the moon's distance rests on: geometric, J2000, dynamical time, no speeds; cheaper than the
// call above.
void BM_EphemerisMoonGeometric(benchmark::State &state)
{
    sprout::UseInstalledEphemeris();
    const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_J2000;
    long long i = 0;
    for (auto _ : state) {
        double x[6];
        char error[AS_MAXCH];
        swe_calc(2415018.5 + DayAt(i++), SE_MOON, flags, x, error);
        benchmark::DoNotOptimize(x[0]);
    }
}

void BM_GetMoonLabel(benchmark::State &state)
{
    long long i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sprout::GetMoonLabel(DayAt(i++)));
}

void BM_GetMoonValues(benchmark::State &state)
{
    long long i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sprout::GetMoonValues(DayAt(i++)));
}

void BM_GetMoonTexts(benchmark::State &state)
{
    long long i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sprout::GetMoonTexts(DayAt(i++)));
}

void BM_EphemerisMoonDays(benchmark::State &state)
{
    sprout::UseInstalledEphemeris();
    for (auto _ : state)
        for (int d = 0; d < kProjectDays; ++d)
            benchmark::DoNotOptimize(EphemerisMoon(kFirstDay + d));
}

void BM_NewProject(benchmark::State &state)
{
    for (auto _ : state) {
        sprout::TSproutholdJournalMemory store;
        store.NewProject(QStringLiteral(u"Десять лет"), kFirstDay, kProjectDays);
        benchmark::DoNotOptimize(store.ilVerdello.data());
    }
}

BENCHMARK(BM_EphemerisMoon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EphemerisMoonGeometric)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetMoonLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetMoonValues)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetMoonTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EphemerisMoonDays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewProject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        r.PrintRatios({{"BM_GetMoonLabel", "BM_EphemerisMoon", "GetMoonLabel", 3},
                       {"BM_GetMoonValues", "BM_EphemerisMoon", "GetMoonValues", 2},
                       {"BM_GetMoonTexts", "BM_EphemerisMoon", "GetMoonTexts", 2},
                       {"BM_GetMoonValues", "BM_EphemerisMoonGeometric", "GetMoonValues", 0},
                       {"BM_GetMoonTexts", "BM_EphemerisMoonGeometric", "GetMoonTexts", 0},
                       {"BM_NewProject", "BM_EphemerisMoonDays", "new 3650-day project", 4}});
    });
}
