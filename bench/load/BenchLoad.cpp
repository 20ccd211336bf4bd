// Cost of opening a project (LoadProject: project file, folder checks, journal.dat read and decoded, the
// project's folders made, and every journal grid of the project window filled) as a ratio to reading and
// decoding its journal.dat alone, in wall time (the lock file's sync on another thread and the waits for the
// disk count; CPU time is that of the whole process). Goal: within 2x. Journal: 20 plants, 30 fertilisers, 10
// devices, 3 reminders and 2 photos a day, 5 recipes; 100, 1000 and 10,000 days for the growth, reported per
// day with the save (through the atomic writer) and its floor, write + fdatasync + rename of the same bytes,
// beside it. Goal: the cost per day at 10,000 days within 1.5x of that at 1000.

#include "../common/BenchRatios.h"
#include "../common/BigProject.h"
#include "../common/DecodeJournal.h"

#include "engine/encoding/DynArray.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/files/SafeFile.h"
#include "platform/grid/GridModel.h"
#include "platform/heap/LargePages.h"
#include "ui/common/ProjectGrids.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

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
        engine.AttachModels({.cxGridTimetable = &timetable,
                             .cxGridPlants = &plants,
                             .cxGridReminds = &reminds,
                             .cxGridElectro = &electro,
                             .cxGridSoils = &soils,
                             .cxGridPlantWhatering = &feeding});
    }
    TGridTableView timetable, plants, feeding, reminds, electro, soils;
};

// The bytes of journal.dat, already in memory, decoded.
void BM_DecodeJournalBytes(benchmark::State &state)
{
    sproutbench::DecodeJournalBytes(state, Project(uint32_t(state.range(0))).bytes);
}

// The file read from the disk and decoded, through the store's own reader: the least a load of the journal
// does.
void BM_ReadAndDecodeJournal(benchmark::State &state)
{
    const TProjectOnDisk &project = Project(uint32_t(state.range(0)));
    const QString path = project.folder.path() + QStringLiteral("/Big/journal.dat");
    for (auto _ : state) {
        TSproutholdProjects loaded;
        if (!LoadArrayFromFile(path, loaded))
            state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetBytesProcessed(state.iterations() * project.bytes.size());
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

// The floor of a safe save of the journal's bytes: written to a temporary file, fdatasync, renamed.
void BM_SyncedWrite(benchmark::State &state)
{
    const TProjectOnDisk &project = Project(uint32_t(state.range(0)));
    const QByteArray path = QFile::encodeName(project.folder.path() + QStringLiteral("/Big/journal-synced.dat"));
    const QByteArray temp = path + ".tmp";
    for (auto _ : state) {
        std::FILE *f = std::fopen(temp.constData(), "wb");
        if (!f || std::fwrite(project.bytes.constData(), 1, std::size_t(project.bytes.size()), f)
                      != std::size_t(project.bytes.size())
            || std::fflush(f) != 0 || ::fdatasync(fileno(f)) != 0 || std::fclose(f) != 0
            || std::rename(temp.constData(), path.constData()) != 0)
            state.SkipWithError("write failed");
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
BENCHMARK(BM_ReadAndDecodeJournal)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Arg(100)->Arg(1000)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProjectWithoutGrids)->Arg(1000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignJournalGrids)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJournal)->Arg(100)->Arg(1000)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncedWrite)->Arg(100)->Arg(1000)->Arg(10000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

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
        r.PrintRatios({{"BM_LoadProject/1000", "BM_ReadAndDecodeJournal/1000", "LoadProject with grids", 2},
                       {"BM_LoadProjectWithoutGrids/1000", "BM_ReadAndDecodeJournal/1000", "LoadProject without grids",
                        0},
                       {"BM_LoadProject/1000", "BM_DecodeJournalBytes/1000", "LoadProject against decoding alone", 0},
                       {"BM_SaveJournal/1000", "BM_SyncedWrite/1000", "save, 1000 days", 1.5},
                       {"BM_SaveJournal/10000", "BM_SyncedWrite/10000", "save, 10,000 days", 1.5}});
        std::printf("\nPer day (growth from 100 to 10,000 days):\n");
        r.PrintGrowth({"BM_DecodeJournalBytes", "BM_ReadAndDecodeJournal", "BM_LoadProject", "BM_SaveJournal",
                       "BM_SyncedWrite"},
                      {100, 1000, 10000}, 1.5);
    });
}
