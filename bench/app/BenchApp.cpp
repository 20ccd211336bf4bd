// Start-up of the journal program to its first painted window, each start a fresh process with its own empty
// home, runtime and registration folders: with no project, and opening a 1000-day project (20 plants, 30
// fertilisers), against a bare Qt main window. The time runs from the start of the process to the flushed
// first paint; the memory is the peak resident size at that moment. Goals: no project within 1.3x of the bare
// window (also when started as root, which registers the file type), the project within 2x of no project in
// time and in memory. Runs under the offscreen platform unless QT_QPA_PLATFORM says otherwise (e.g. xcb under
// Xvfb).

#include "../common/BenchRatios.h"
#include "../common/BigProject.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ctime>
#include <unistd.h>

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

const sproutbench::TProjectOnDisk &Project()
{
    static const sproutbench::TProjectOnDisk project(1000);
    return project;
}

// One start: seconds to the first paint and peak KiB, or a negative time when the program did not paint.
std::pair<double, double> StartOnce(const QString &program, const QStringList &args)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("SPROUT_REGISTRATION_ROOT"), home.path() + QStringLiteral("/usr-local"));
    env.insert(QStringLiteral("SPROUT_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const long long started = MonotonicNs();
    process.start(program, args);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {-1, 0};
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "first-paint")
            return {double(parts[1].toLongLong() - started) / 1e9, parts[2].toDouble()};
    }
    return {-1, 0};
}

void Starts(benchmark::State &state, const QString &program, const QStringList &args)
{
    double kib = 0;
    for (auto _ : state) {
        const auto [seconds, peak] = StartOnce(program, args);
        if (seconds < 0) {
            state.SkipWithError("no first paint");
            return;
        }
        state.SetIterationTime(seconds);
        kib = peak;
    }
    state.counters["peak_MiB"] = kib / 1024.0;
}

const QString kBin = QStringLiteral(SPROUT_BIN_DIR);

void BM_BareMainWindow(benchmark::State &state) { Starts(state, kBin + "/bench_app_bare", {}); }
void BM_StartNoProject(benchmark::State &state) { Starts(state, kBin + "/ProjectSproutholdV2", {}); }
void BM_OpenProject(benchmark::State &state)
{
    Starts(state, kBin + "/ProjectSproutholdV2", {Project().projectFile});
}

BENCHMARK(BM_BareMainWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartNoProject)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Project(); // written before the timings
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        std::printf("started as root (the file type is registered): %s\n", ::geteuid() == 0 ? "yes" : "no");
        r.PrintRatios({{"BM_StartNoProject", "BM_BareMainWindow", "start, no project", 1.3},
                       {"BM_OpenProject", "BM_StartNoProject", "start opening a 1000-day project", 2}});
        const double open = r.Counter("BM_OpenProject", "peak_MiB"), none = r.Counter("BM_StartNoProject", "peak_MiB");
        if (open > 0 && none > 0)
            std::printf("%-40s %7.2fx BM_StartNoProject (goal 2.0x: %s), %.1f MiB against %.1f MiB\n",
                        "peak memory opening the project", open / none, open / none <= 2 ? "met" : "MISSED", open,
                        none);
    }, true);
}
