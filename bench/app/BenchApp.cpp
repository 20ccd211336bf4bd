// Start-up of the journal program to its first painted window, each start a fresh process with its own empty
// home and runtime folders: with no project, and opening a 1000-day project (20 plants, 30 fertilisers),
// against a bare Qt main window of the journal's size. The time runs from the start of the process to the
// flushed first paint; the memory is the peak resident size at that moment. Each start then runs its start-up
// work to the end: beside the first paint the benchmark gives the time from the first paint until that work is
// done (idle_ms) and the longest time the UI thread was held up meanwhile (block_ms), and the CPU time of the
// whole process (cpu_ms, every thread). Started as root the program registers the file type: the registration
// folder is kept from start to start as on a real desktop (in place after the first start), and
// BM_StartFirstRegistration gives each start a new one. Goals: no project within 1.3x of the bare window; what
// opening the project adds to a start with no project within 1.5x of that project's own floor, its journal.dat
// read and decoded (BM_ReadAndDecodeJournal) and the first paint of its three tables, the day table and the
// plant table with the feeding table under it, filled (BM_PaintJournalTables), both in this process (and, for
// comparison, the read and decode in a fresh process, whose memory the kernel zeroes first:
// BM_ReadAndDecodeFresh); the
// project within 2x of no project in memory; start-up work done within 150 ms of the first paint and no block
// over 16 ms. Runs under the offscreen platform unless QT_QPA_PLATFORM says otherwise (e.g. xcb under Xvfb).

#include "../common/BenchRatios.h"
#include "../common/BigProject.h"

#include "engine/encoding/DynArray.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "ui/common/ProjectGrids.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <memory>
#include <sys/resource.h>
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

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The registration folder that the starts share, as the starts of one desktop do.
const QTemporaryDir &SharedRegistrationRoot()
{
    static const QTemporaryDir root;
    return root;
}

struct TStart
{
    double firstPaint = -1; // seconds from the start of the process
    double peakKiB = 0;
    double idle = 0;        // seconds from the first paint until the start-up work was done
    double longestBlock = 0; // seconds
    double cpu = 0;          // seconds of the whole process
};

// One start, to the first paint and on until the start-up work is done; firstPaint < 0 when it did not paint.
TStart StartOnce(const QString &program, const QStringList &args, bool newRegistration)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("SPROUT_REGISTRATION_ROOT"),
               (newRegistration ? home.path() : SharedRegistrationRoot().path()) + QStringLiteral("/usr-local"));
    env.insert(QStringLiteral("SPROUT_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("idle"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const double cpuBefore = ChildrenCpuSeconds();
    const long long started = MonotonicNs();
    process.start(program, args);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    TStart start;
    start.cpu = ChildrenCpuSeconds() - cpuBefore;
    long long paintNs = 0;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "first-paint") {
            paintNs = parts[1].toLongLong();
            start.firstPaint = double(paintNs - started) / 1e9;
            start.peakKiB = parts[2].toDouble();
        } else if (parts.size() == 3 && parts[0] == "idle" && paintNs > 0) {
            start.idle = double(parts[1].toLongLong() - paintNs) / 1e9;
            start.longestBlock = double(parts[2].toLongLong()) / 1e9;
        }
    }
    return start;
}

void Starts(benchmark::State &state, const QString &program, const QStringList &args, bool newRegistration = false)
{
    TStart last;
    double idle = 0, block = 0, cpu = 0;
    for (auto _ : state) {
        const TStart start = StartOnce(program, args, newRegistration);
        if (start.firstPaint < 0) {
            state.SkipWithError("no first paint");
            return;
        }
        state.SetIterationTime(start.firstPaint);
        last = start;
        idle += start.idle;
        block = std::max(block, start.longestBlock);
        cpu += start.cpu;
    }
    const double n = double(state.iterations());
    state.counters["peak_MiB"] = last.peakKiB / 1024.0;
    state.counters["idle_ms"] = idle / n * 1e3;
    state.counters["block_ms"] = block * 1e3; // the longest of the repetition's starts
    state.counters["cpu_ms"] = cpu / n * 1e3;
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
void BM_StartFirstRegistration(benchmark::State &state)
{
    Starts(state, kBin + "/ProjectSproutholdV2", {}, true);
}

BENCHMARK(BM_OpenProject)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartFirstRegistration)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The floor of the open, first part: the project's journal.dat read from the disk and decoded.
void BM_ReadAndDecodeJournal(benchmark::State &state)
{
    const QString path = Project().folder.path() + QStringLiteral("/Big/journal.dat");
    for (auto _ : state) {
        sprout::TSproutholdProjects loaded;
        if (!sprout::LoadArrayFromFile(path, loaded))
            state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(loaded.data());
    }
}

// The floor of the open, second part: the first paint of the project's three tables as the window shows them
// (the day table beside the plant table with the feeding table under it, the journal's size), made afresh
// over views already filled with the project.
void BM_PaintJournalTables(benchmark::State &state)
{
    using namespace sprout;
    TGridTableView timetable, plants, feeding;
    DesignTimetableGrid(timetable);
    DesignPlantsGrid(plants);
    DesignFeedingGrid(feeding);
    plants.SetDetailView(&feeding);
    TSproutholdEngine engine;
    engine.AttachModels({.cxGridTimetable = &timetable, .cxGridPlants = &plants, .cxGridPlantWhatering = &feeding});
    engine.ProjectFilePath = Project().projectFile;
    if (!engine.LoadProject()) {
        state.SkipWithError("load failed");
        return;
    }
    plants.DataController()->SetFocusedRecordIndex(0);
    for (auto _ : state) {
        auto host = std::make_unique<QWidget>();
        host->resize(1200, 800);
        auto *layout = new QHBoxLayout(host.get());
        layout->addWidget(new TGridControl(&timetable, host.get()), 3);
        layout->addWidget(new TGridControl(&plants, host.get()), 2);
        benchmark::DoNotOptimize(host->grab().width());
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadAndDecodeJournal)->Unit(benchmark::kMillisecond);

// The same in a process of its own (bench_app_decode), its memory fresh as in a real start: the time it reports
// for the read and the decode alone.
void BM_ReadAndDecodeFresh(benchmark::State &state)
{
    const QString path = Project().folder.path() + QStringLiteral("/Big/journal.dat");
    for (auto _ : state) {
        QProcess process;
        process.start(kBin + "/bench_app_decode", {path});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("bench_app_decode failed");
            return;
        }
        const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 2 || parts[0] != "decode") {
            state.SkipWithError("bench_app_decode said nothing");
            return;
        }
        state.SetIterationTime(double(parts[1].toLongLong()) / 1e9);
    }
}
BENCHMARK(BM_ReadAndDecodeFresh)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintJournalTables)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The tables of the floor are painted here; the programs started inherit the platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Project(); // written before the timings
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        std::printf("started as root (the file type is registered): %s\n", ::geteuid() == 0 ? "yes" : "no");
        r.PrintRatios({{"BM_StartNoProject", "BM_BareMainWindow", "start, no project", 1.3},
                       {"BM_OpenProject", "BM_StartNoProject", "start opening a 1000-day project", 0}});
        const double added = r.Seconds("BM_OpenProject") - r.Seconds("BM_StartNoProject");
        const double floor = r.Seconds("BM_ReadAndDecodeJournal+BM_PaintJournalTables");
        if (added > 0 && floor > 0)
            std::printf("%-40s %7.2fx its journal read and decoded + its tables' first paint (goal 1.50x: %s), "
                        "%.1f ms against %.1f + %.1f ms\n",
                        "opening the project adds", added / floor, added / floor <= 1.5 ? "met" : "MISSED",
                        added * 1e3, r.Seconds("BM_ReadAndDecodeJournal") * 1e3,
                        r.Seconds("BM_PaintJournalTables") * 1e3);
        const double fresh = r.Seconds("BM_ReadAndDecodeFresh+BM_PaintJournalTables");
        if (added > 0 && fresh > 0)
            std::printf("%-40s %7.2fx the same floor with the journal decoded into a fresh process's memory, "
                        "%.1f ms against %.1f + %.1f ms\n",
                        "", added / fresh, added * 1e3, r.Seconds("BM_ReadAndDecodeFresh") * 1e3,
                        r.Seconds("BM_PaintJournalTables") * 1e3);
        const double open = r.Counter("BM_OpenProject", "peak_MiB"), none = r.Counter("BM_StartNoProject", "peak_MiB");
        if (open > 0 && none > 0)
            std::printf("%-40s %7.2fx BM_StartNoProject (goal 2.0x: %s), %.1f MiB against %.1f MiB\n",
                        "peak memory opening the project", open / none, open / none <= 2 ? "met" : "MISSED", open,
                        none);
        std::printf("\nAfter the first paint (goals: start-up work done within 150 ms, no block over 16 ms):\n");
        for (const char *name : {"BM_BareMainWindow", "BM_StartNoProject", "BM_OpenProject", "BM_StartFirstRegistration"}) {
            const double idle = r.Counter(name, "idle_ms"), block = r.Counter(name, "block_ms");
            std::printf("%-28s idle %7.1f ms (%s), longest block %6.1f ms (%s), whole-process CPU %7.1f ms\n", name,
                        idle, idle <= 150 ? "met" : "MISSED", block, block <= 16 ? "met" : "MISSED",
                        r.Counter(name, "cpu_ms"));
        }
    }, true);
}
