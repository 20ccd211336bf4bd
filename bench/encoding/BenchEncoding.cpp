// Cost of saving and loading a large journal, as a ratio to copying the same number of bytes with memcpy
// and writing them to a file. Goal: encode within 3x and decode within 4x of that raw cost.
//
// Journal: 1000 days, 20 plants, 30 fertilisers, 10 devices, 3 reminders and 2 photos a day.

#include "engine/encoding/DynArray.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace sprout;

namespace {

TReportPlantItem Feeding(int seed, int soils)
{
    TReportPlantItem f;
    f.RemindWhatering = seed % 3 == 0;
    f.JobDone = seed % 5 == 0;
    f.MixPH = QStringLiteral("6.2");
    f.MixEC = QStringLiteral("1.4");
    f.MixTemperature = QStringLiteral("21");
    f.MixWhaterWeight = 1.5L + seed % 7;
    f.ReportSoilItems.resize(soils);
    for (int k = 0; k < soils; ++k)
        f.ReportSoilItems[k].Weight = (seed + k) % 4 * 0.25L;
    return f;
}

TSproutholdProjects BuildJournal()
{
    constexpr int kDays = 1000, kPlants = 20, kSoils = 30, kDevices = 10, kReminds = 3, kPhotos = 2;
    TSproutholdProject p;
    p.Name = QStringLiteral(u"Большой проект");
    for (int i = 0; i < kDevices; ++i)
        p.ElectroItems.append({QStringLiteral(u"Лампа %1").arg(i), quint32(100 + 50 * i)});
    for (int i = 0; i < kPlants; ++i)
        p.PlantItems.append({QStringLiteral(u"Мочковатая"), QStringLiteral(u"Растение %1").arg(i), 46000.0,
                             46000.0 + kDays, quint16(i % 3), QStringLiteral(u"Вегетация")});
    for (int i = 0; i < kSoils; ++i)
        p.SoilItems.append({QStringLiteral(u"Удобрение %1").arg(i), QStringLiteral(u"мл")});
    for (int d = 0; d < kDays; ++d) {
        TDayItem day;
        day.ReportDate = 46000.0 + d;
        day.ReportNote = QStringLiteral(u"Полив, осмотр листьев, подвязка. День %1").arg(d + 1);
        day.ReportTemperature = QStringLiteral("24");
        day.ReportRh = QStringLiteral("55");
        day.ReportCO2 = QStringLiteral("800");
        day.MoonPhase = QStringLiteral(u"Растущая Луна");
        for (int i = 0; i < kDevices; ++i)
            day.ReportElectroItems.append({quint32(1080 - i), i % 2 == 0});
        for (int i = 0; i < kReminds; ++i)
            day.ReportRemindItems.append({QStringLiteral(u"Напоминание %1").arg(i), i,
                                          QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}")});
        for (int i = 0; i < kPhotos; ++i)
            day.ReportPhotoItems.append({QStringLiteral("%1.jpg").arg(d * kPhotos + i + 1)});
        for (int i = 0; i < kPlants; ++i)
            day.ReportPlantItems.append(Feeding(d + i, kSoils));
        p.DayItems.append(day);
    }
    for (int i = 0; i < 5; ++i) {
        TReportPlantItem recipe = Feeding(i, kSoils);
        recipe.Name = QStringLiteral(u"Рецепт %1").arg(i);
        p.TemplateStuffItems.append(recipe);
    }
    return {p};
}

const TSproutholdProjects &Journal()
{
    static const TSproutholdProjects journal = BuildJournal();
    return journal;
}

const QByteArray &Encoded()
{
    static const QByteArray bytes = SaveProjects(Journal());
    return bytes;
}

std::string ScratchFile()
{
    return (QDir::tempPath() + QStringLiteral("/bench_encoding_%1.dat").arg(::getpid())).toStdString();
}

void WriteFile(const std::string &path, const char *data, std::size_t size)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

// The raw cost: memcpy of the file's bytes, then writing them to a file.
void BM_RawCopyAndWrite(benchmark::State &state)
{
    const QByteArray &src = Encoded();
    std::vector<char> dst(std::size_t(src.size()));
    const std::string path = ScratchFile();
    for (auto _ : state) {
        std::memcpy(dst.data(), src.constData(), dst.size());
        benchmark::ClobberMemory();
        WriteFile(path, dst.data(), dst.size());
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * src.size());
}

void BM_Encode(benchmark::State &state)
{
    const TSproutholdProjects &journal = Journal();
    for (auto _ : state) {
        QByteArray bytes = SaveProjects(journal);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * Encoded().size());
}

void BM_Decode(benchmark::State &state)
{
    const QByteArray &bytes = Encoded();
    for (auto _ : state) {
        TSproutholdProjects loaded;
        if (!LoadProjects(bytes, loaded))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// What a store's save costs in all: encoding and writing the file.
void BM_EncodeAndWrite(benchmark::State &state)
{
    const TSproutholdProjects &journal = Journal();
    const std::string path = ScratchFile();
    for (auto _ : state) {
        const QByteArray bytes = SaveProjects(journal);
        WriteFile(path, bytes.constData(), std::size_t(bytes.size()));
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(state.iterations() * Encoded().size());
}

BENCHMARK(BM_RawCopyAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAndWrite)->Unit(benchmark::kMillisecond);

// Prints the ratios to the raw cost after the usual table.
class TRatioReporter : public benchmark::ConsoleReporter {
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
        const auto raw = fTimes.find("BM_RawCopyAndWrite");
        if (raw == fTimes.end() || raw->second <= 0)
            return;
        std::printf("\nJournal file: %lld bytes\n", static_cast<long long>(Encoded().size()));
        const struct {
            const char *name, *label;
            double goal;
        } ratios[] = {{"BM_Encode", "encode", 3}, {"BM_Decode", "decode", 4}, {"BM_EncodeAndWrite", "encode + write", 0}};
        for (const auto &r : ratios) {
            const auto it = fTimes.find(r.name);
            if (it == fTimes.end())
                continue;
            const double ratio = it->second / raw->second;
            if (r.goal > 0)
                std::printf("%-15s %.2fx raw copy + write (goal %.0fx: %s)\n", r.label, ratio, r.goal,
                            ratio <= r.goal ? "met" : "missed");
            else
                std::printf("%-15s %.2fx raw copy + write\n", r.label, ratio);
        }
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
    Encoded(); // build the journal outside the timings
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
