#pragma once
// Shared by the benchmark programs: every benchmark runs five times, the repetitions of all of them taking
// turns, unless the command line says otherwise; after the usual table the ratios of the medians (never of
// a single repetition) are printed, wall time and CPU time side by side, each against its goal. A goal is
// judged on wall time, what the user waits for (the waits for the disk and the work of other threads
// included); the CPU time beside it shows how much of that was the program's own work.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace sproutbench {

struct TRatio
{
    std::string name;     // benchmark name with its argument, e.g. "BM_LoadProject/1000"
    std::string baseline; // the benchmark it is measured against; "A+B" for the sum of two
    std::string label;
    double goal = 0;      // 0: reported without a goal
};

// Median time of each benchmark in seconds (the single run when there was only one repetition), by wall
// clock and by CPU time. Benchmarks that time a whole child process themselves report it as manual time,
// which counts as their wall time; their CPU time is then only the parent's and left out.
class TMedianReporter : public benchmark::ConsoleReporter
{
public:
    explicit TMedianReporter(bool wallTime = false) : fWallTime(wallTime) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            std::string key = r.run_name.function_name;
            if (!r.run_name.args.empty())
                key += "/" + r.run_name.args;
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            const double wall = r.GetAdjustedRealTime() / unit, cpu = r.GetAdjustedCPUTime() / unit;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                fMedian[key] = {wall, cpu};
                for (const auto &[name, counter] : r.counters)
                    fCounters[key][name] = counter.value;
            } else if (r.run_type == Run::RT_Iteration && !fMedian.count(key)) {
                fSingle[key] = {wall, cpu};
                for (const auto &[name, counter] : r.counters)
                    fCounters[key][name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median wall seconds of a benchmark ("A+B": the sum of both), or 0 when it did not run.
    double Seconds(const std::string &key) const { return Time(key, false); }
    // The same by CPU time.
    double CpuSeconds(const std::string &key) const { return fWallTime ? 0 : Time(key, true); }

    // Median of a benchmark's counter, or 0.
    double Counter(const std::string &key, const std::string &name) const
    {
        const auto it = fCounters.find(key);
        if (it == fCounters.end())
            return 0;
        const auto c = it->second.find(name);
        return c == it->second.end() ? 0 : c->second;
    }

    // Prints "label  wall ratio, CPU ratio x baseline (goal: met/missed)" for each pair that ran; true when
    // every goal held.
    bool PrintRatios(const std::vector<TRatio> &ratios) const
    {
        bool all = true;
        for (const TRatio &r : ratios) {
            const double value = Seconds(r.name), base = Seconds(r.baseline);
            if (value <= 0 || base <= 0)
                continue;
            const double ratio = value / base;
            const double cpuValue = CpuSeconds(r.name), cpuBase = CpuSeconds(r.baseline);
            char cpu[32] = "";
            if (cpuValue > 0 && cpuBase > 0)
                std::snprintf(cpu, sizeof cpu, ", CPU %6.2fx", cpuValue / cpuBase);
            if (r.goal > 0) {
                const bool met = ratio <= r.goal;
                all = all && met;
                std::printf("%-40s wall %6.2fx%s %s (goal %.2fx: %s)\n", r.label.c_str(), ratio, cpu,
                            r.baseline.c_str(), r.goal, met ? "met" : "MISSED");
            } else {
                std::printf("%-40s wall %6.2fx%s %s\n", r.label.c_str(), ratio, cpu, r.baseline.c_str());
            }
        }
        return all;
    }

    // Prints the cost per item (a day, a row) of each benchmark at each size, wall and CPU, and the growth of
    // the largest size's cost per item against the middle one's, against goal; true when every goal held.
    bool PrintGrowth(const std::vector<std::string> &names, const std::vector<int> &sizes, double goal) const
    {
        bool all = true;
        for (const std::string &name : names) {
            std::printf("%-28s", name.c_str());
            for (int n : sizes) {
                const std::string key = name + "/" + std::to_string(n);
                std::printf("  %6d: %8.3f us wall %8.3f us CPU", n, Seconds(key) * 1e6 / n, CpuSeconds(key) * 1e6 / n);
            }
            if (sizes.size() >= 2) {
                const int big = sizes.back(), mid = sizes[sizes.size() - 2];
                const double perBig = Seconds(name + "/" + std::to_string(big)) / big;
                const double perMid = Seconds(name + "/" + std::to_string(mid)) / mid;
                if (perBig > 0 && perMid > 0) {
                    const bool met = perBig / perMid <= goal;
                    all = all && met;
                    std::printf("  per item %d/%d: %.2fx (goal %.1fx: %s)", big, mid, perBig / perMid, goal,
                                met ? "met" : "MISSED");
                }
            }
            std::printf("\n");
        }
        return all;
    }

private:
    struct TTimes
    {
        double wall = 0, cpu = 0;
    };

    double Time(const std::string &key, bool cpu) const
    {
        if (const auto plus = key.find('+'); plus != std::string::npos) {
            const double a = Time(key.substr(0, plus), cpu), b = Time(key.substr(plus + 1), cpu);
            return a > 0 && b > 0 ? a + b : 0;
        }
        if (const auto it = fMedian.find(key); it != fMedian.end())
            return cpu ? it->second.cpu : it->second.wall;
        if (const auto it = fSingle.find(key); it != fSingle.end())
            return cpu ? it->second.cpu : it->second.wall;
        return 0;
    }

    bool fWallTime = false;
    std::map<std::string, TTimes> fMedian;
    std::map<std::string, TTimes> fSingle;
    std::map<std::string, std::map<std::string, double>> fCounters;
};

// Runs the registered benchmarks with five repetitions by default, interleaved at random (the repetitions of
// the benchmarks take turns, so that both sides of a ratio meet the same moments of a shared machine rather
// than one its quiet minute and the other its busy one), then calls report with the medians.
inline int RunWithMedians(int argc, char **argv, const std::function<void(const TMedianReporter &)> &report,
                          bool wallTime = false)
{
    std::vector<char *> args(argv, argv + argc);
    const auto given = [&](const char *flag) {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
                return true;
        return false;
    };
    static char defaultRepetitions[] = "--benchmark_repetitions=5";
    static char defaultInterleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions"))
        args.insert(args.begin() + 1, defaultRepetitions);
    if (!given("--benchmark_enable_random_interleaving"))
        args.insert(args.begin() + 1, defaultInterleaving);
    // The program has threads of Qt's own from its start (the X event queue, the D-Bus connection), and from
    // a process's first thread on the C library's heap takes a lock for every block: so does every benchmark
    // here, rather than only those that run after the first benchmark that starts a thread.
    std::thread([] {}).join();
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TMedianReporter reporter(wallTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nMedians:\n");
    report(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace sproutbench
