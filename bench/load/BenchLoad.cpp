// Cost of opening a project (LoadProject: project file, folder checks, journal.dat read and decoded, the
// project's folders made) as a ratio to decoding the bytes of its journal.dat alone, for a large journal:
// 1000 days, 20 plants, 30 fertilisers, 10 devices, 3 reminders and 2 photos a day, 5 recipes.

#include "engine/encoding/DynArray.h"
#include "engine/engine/SproutholdEngine.h"
#include "platform/files/SafeFile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace sprout;

namespace {

// Built through the store's own operations, so the journal has the shape the program gives it.
TSproutholdJournalMemory BuildJournal()
{
    constexpr uint32_t kDays = 1000, kPlants = 20, kSoils = 30, kDevices = 10, kReminds = 3, kPhotos = 2;
    TSproutholdJournalMemory store;
    store.NewProject(QStringLiteral(u"Большой проект"), 46000.0, kDays);
    for (uint32_t i = 0; i < kDevices; ++i)
        store.AddDevice(QStringLiteral(u"Лампа %1").arg(i), 100 + 50 * i);
    for (uint32_t i = 0; i < kSoils; ++i)
        store.AddSoil(QStringLiteral(u"Удобрение %1").arg(i), QStringLiteral(u"мл"));
    for (uint32_t i = 0; i < kPlants; ++i)
        store.AddPlant(QStringLiteral(u"Растение %1").arg(i), QStringLiteral(u"Мочковатая"), 46000.0,
                       46000.0 + kDays, QStringLiteral(u"Вегетация"), quint16(i % 3));
    TReportSoilItems amounts(kSoils + 1);
    for (uint32_t d = 0; d < kDays; ++d) {
        TDayItem &day = store.ilVerdello[0].DayItems[d];
        day.ReportNote = QStringLiteral(u"Полив, осмотр листьев, подвязка. День %1").arg(d + 1);
        day.ReportTemperature = QStringLiteral("24");
        day.ReportRh = QStringLiteral("55");
        day.ReportCO2 = QStringLiteral("800");
        for (uint32_t i = 0; i < kDevices; ++i)
            store.SetDeviceReportWork(i, d, 1080 - i, i % 2 == 0);
        for (uint32_t i = 0; i < kReminds; ++i)
            store.AddRemind(d, QStringLiteral(u"Напоминание %1").arg(i), quint16(i),
                            QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
        for (uint32_t i = 0; i < kPhotos; ++i)
            store.AddPhoto(d, QStringLiteral("%1.jpg").arg(d * kPhotos + i + 1));
        for (uint32_t p = 0; p < kPlants; ++p) {
            for (uint32_t k = 0; k <= kSoils; ++k)
                amounts[k].Weight = (d + p + k) % 4 * 0.25L;
            store.AddPlantStuff(p, d, amounts, QStringLiteral("6.2"), QStringLiteral("1.4"), QStringLiteral("21"),
                                false);
        }
    }
    for (int i = 0; i < 5; ++i) {
        TReportPlantItem recipe = store.ilVerdello[0].DayItems[i].ReportPlantItems[0];
        recipe.Name = QStringLiteral(u"Рецепт %1").arg(i);
        store.ilVerdello[0].TemplateStuffItems.append(recipe);
    }
    return store;
}

struct TProjectOnDisk
{
    TProjectOnDisk()
    {
        if (!folder.isValid())
            Fail("no temporary folder");
        const TSproutholdJournalMemory journal = BuildJournal();
        bytes = SaveProjects(journal.ilVerdello);
        QDir().mkpath(folder.path() + "/Big");
        if (!journal.SaveToFile(folder.path() + "/Big/journal.dat"))
            Fail("journal.dat not written");
        projectFile = folder.path() + "/Big.spproject";
        if (!WriteFileAtomically(projectFile, QByteArrayLiteral("[Project]\r\nname=Big\r\nworkdir=Big\r\n")))
            Fail("project file not written");
    }
    static void Fail(const char *what)
    {
        std::fprintf(stderr, "bench_load: %s\n", what);
        std::exit(1);
    }

    QTemporaryDir folder;
    QByteArray bytes;
    QString projectFile;
};

const TProjectOnDisk &Project()
{
    static const TProjectOnDisk project;
    return project;
}

// The bytes of journal.dat, already in memory, decoded.
void BM_DecodeJournalBytes(benchmark::State &state)
{
    const QByteArray &bytes = Project().bytes;
    for (auto _ : state) {
        TSproutholdProjects loaded;
        if (!LoadProjects(bytes, loaded))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The whole project load of a fresh engine, as the project window does it.
void BM_LoadProject(benchmark::State &state)
{
    const TProjectOnDisk &project = Project();
    for (auto _ : state) {
        TSproutholdEngine engine;
        engine.ProjectFilePath = project.projectFile;
        if (!engine.LoadProject())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(engine.prjMemory.get());
    }
    state.SetBytesProcessed(state.iterations() * project.bytes.size());
}

BENCHMARK(BM_DecodeJournalBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

// Prints the ratio of the load to the decoding after the usual table.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                fTimes[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto decode = fTimes.find("BM_DecodeJournalBytes");
        const auto load = fTimes.find("BM_LoadProject");
        if (decode == fTimes.end() || load == fTimes.end() || decode->second <= 0)
            return;
        std::printf("\njournal.dat: %lld bytes\nLoadProject %.2fx decoding the bytes alone\n",
                    static_cast<long long>(Project().bytes.size()), load->second / decode->second);
    }

private:
    std::map<std::string, double> fTimes;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Project(); // build and write the project outside the timings
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
