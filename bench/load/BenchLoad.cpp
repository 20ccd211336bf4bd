// Cost of opening a project (LoadProject: project file, folder checks, journal.dat read and decoded, the
// project's folders made, and every journal grid of the project window filled) as a ratio to decoding the
// bytes of its journal.dat alone. Goal: within 1.5x. Journal: 20 plants, 30 fertilisers, 10 devices, 3
// reminders and 2 photos a day, 5 recipes; 100, 1000 and 10,000 days for the growth, reported per day with
// the save (through the atomic writer) beside it.

#include "../common/BenchRatios.h"
#include "../common/BigProject.h"

#include "engine/encoding/DynArray.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/files/SafeFile.h"
#include "platform/grid/GridModel.h"
#include "platform/heap/LargePages.h"
#include "ui/project/ProjectGrids.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

using namespace sprout;

namespace {

using sproutbench::TProjectOnDisk;

const TProjectOnDisk &Project(uint32_t days)
{
    static std::map<uint32_t, std::unique_ptr<TProjectOnDisk>> projects;
    auto &project = projects[days];
    if (!project)
        project = std::make_unique<TProjectOnDisk>(days);
    return *project;
}

// The journal grids of a project window, designed as the window designs them.
struct TJournalGrids
{
    TJournalGrids()
    {
        DesignTimetableGrid(timetable);
        DesignPlantsGrid(plants);
        DesignFeedingGrid(feeding);
        DesignRemindsGrid(reminds);
        DesignElectroGrid(electro);
        DesignSoilsGrid(soils);
        plants.SetDetailView(&feeding);
    }
    void Attach(TSproutholdEngine &engine)
    {
        engine.cxGridTimetable = &timetable;
        engine.cxGridPlants = &plants;
        engine.cxGridPlantWhatering = &feeding;
        engine.cxGridReminds = &reminds;
        engine.cxGridElectro = &electro;
        engine.cxGridSoils = &soils;
    }
    TGridTableView timetable, plants, feeding, reminds, electro, soils;
};

// The bytes of journal.dat, already in memory, decoded.
void BM_DecodeJournalBytes(benchmark::State &state)
{
    const QByteArray &bytes = Project(uint32_t(state.range(0))).bytes;
    for (auto _ : state) {
        TSproutholdProjects loaded;
        if (!LoadProjects(bytes, loaded))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The whole project load of a fresh engine with the window's journal grids, as the project window does it.
void BM_LoadProject(benchmark::State &state)
{
    const TProjectOnDisk &project = Project(uint32_t(state.range(0)));
    for (auto _ : state) {
        // Fresh, empty grids as a new project window has them; making and freeing them is not the load.
        state.PauseTiming();
        auto grids = std::make_unique<TJournalGrids>();
        state.ResumeTiming();
        {
            TSproutholdEngine engine;
            grids->Attach(engine);
            engine.ProjectFilePath = project.projectFile;
            if (!engine.LoadProject())
                state.SkipWithError("load failed");
            benchmark::DoNotOptimize(engine.prjMemory.get());
        }
        state.PauseTiming();
        grids.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

// Designing the journal grids of one project window, columns, pictures and all.
void BM_DesignJournalGrids(benchmark::State &state)
{
    for (auto _ : state) {
        TJournalGrids grids;
        benchmark::DoNotOptimize(&grids);
    }
}

// The same load without grids: what the store alone costs.
void BM_LoadProjectWithoutGrids(benchmark::State &state)
{
    const TProjectOnDisk &project = Project(uint32_t(state.range(0)));
    for (auto _ : state) {
        TSproutholdEngine engine;
        engine.ProjectFilePath = project.projectFile;
        if (!engine.LoadProject())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(engine.prjMemory.get());
    }
}

// The journal's save as the store makes it: encoded and written through the atomic writer.
void BM_SaveJournal(benchmark::State &state)
{
    const TProjectOnDisk &project = Project(uint32_t(state.range(0)));
    const QString path = project.folder.path() + QStringLiteral("/Big/journal-saved.dat");
    for (auto _ : state)
        if (!project.journal.SaveToFile(path))
            state.SkipWithError("save failed");
}

BENCHMARK(BM_DecodeJournalBytes)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProjectWithoutGrids)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignJournalGrids)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJournal)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseLargePageHeap(kProgramHeapRoom); // the heap as the program has it
    QApplication app(argc, argv);       // the grids' pictures need a GUI application
    for (uint32_t days : {100u, 1000u, 10000u})
        Project(days); // build and write the projects outside the timings
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        std::printf("journal.dat of 1000 days: %lld bytes\n", static_cast<long long>(Project(1000).bytes.size()));
        r.PrintRatios({{"BM_LoadProject/1000", "BM_DecodeJournalBytes/1000", "LoadProject with grids", 1.5},
                       {"BM_LoadProjectWithoutGrids/1000", "BM_DecodeJournalBytes/1000", "LoadProject without grids",
                        0}});
        std::printf("\nPer day (growth from 100 to 10,000 days):\n");
        for (const char *name : {"BM_DecodeJournalBytes", "BM_LoadProject", "BM_SaveJournal"}) {
            std::printf("%-24s", name);
            for (int days : {100, 1000, 10000})
                std::printf("  %6d days: %8.2f us/day", days,
                            r.Seconds(std::string(name) + "/" + std::to_string(days)) * 1e6 / days);
            std::printf("\n");
        }
    });
}
