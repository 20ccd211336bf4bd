#pragma once
// Shared by the benchmark programs: every benchmark runs five times, the repetitions of all of them taking
// turns, unless the command line says otherwise; after the usual table the ratios of the medians (never of
// a single repetition) are printed, each against its goal.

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
    std::string baseline; // the benchmark it is measured against
    std::string label;
    double goal = 0;      // 0: reported without a goal
};

// Median time of each benchmark in seconds (the single run when there was only one repetition): CPU time,
// since the machines are shared and wall time counts the waits for a core; wall time for benchmarks that
// time a whole child process themselves.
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
            const double seconds = (fWallTime ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime())
                                   / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                fMedian[key] = seconds;
                for (const auto &[name, counter] : r.counters)
                    fCounters[key][name] = counter.value;
            } else if (r.run_type == Run::RT_Iteration && !fMedian.count(key)) {
                fSingle[key] = seconds;
                for (const auto &[name, counter] : r.counters)
                    fCounters[key][name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median seconds of a benchmark, or 0 when it did not run.
    double Seconds(const std::string &key) const
    {
        if (const auto it = fMedian.find(key); it != fMedian.end())
            return it->second;
        if (const auto it = fSingle.find(key); it != fSingle.end())
            return it->second;
        return 0;
    }

    // Median of a benchmark's counter, or 0.
    double Counter(const std::string &key, const std::string &name) const
    {
        const auto it = fCounters.find(key);
        if (it == fCounters.end())
            return 0;
        const auto c = it->second.find(name);
        return c == it->second.end() ? 0 : c->second;
    }

    // Prints "label  ratio x baseline (goal: met/missed)" for each pair that ran; true when every goal held.
    bool PrintRatios(const std::vector<TRatio> &ratios) const
    {
        bool all = true;
        for (const TRatio &r : ratios) {
            const double value = Seconds(r.name), base = Seconds(r.baseline);
            if (value <= 0 || base <= 0)
                continue;
            const double ratio = value / base;
            if (r.goal > 0) {
                const bool met = ratio <= r.goal;
                all = all && met;
                std::printf("%-40s %7.2fx %s (goal %.1fx: %s)\n", r.label.c_str(), ratio, r.baseline.c_str(), r.goal,
                            met ? "met" : "MISSED");
            } else {
                std::printf("%-40s %7.2fx %s\n", r.label.c_str(), ratio, r.baseline.c_str());
            }
        }
        return all;
    }

private:
    bool fWallTime = false;
    std::map<std::string, double> fMedian;
    std::map<std::string, double> fSingle;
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
