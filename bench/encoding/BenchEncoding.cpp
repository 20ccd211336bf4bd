// Cost of encoding and decoding a large journal, as a ratio to copying the same bytes into a new buffer
// (allocation and memcpy, as a new QByteArray of the file would cost). Goal: encode within 3x and decode
// within 4x of that copy. The real save (encoding and the atomic writer) is reported beside a plain write of
// the same bytes.
//
// Journal: 1000 days, 20 plants, 30 fertilisers, 10 devices, 3 reminders and 2 photos a day.

#include "../common/BenchRatios.h"

#include "engine/encoding/DynArray.h"
#include "platform/files/SafeFile.h"
#include "platform/heap/LargePages.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace sprout;

namespace {

// A plant's feeding on a day: fed every third day with amounts of that day, nothing otherwise.
TReportPlantItem Feeding(int day, int plant, int soils)
{
    const int seed = day + plant;
    TReportPlantItem f;
    f.RemindWhatering = seed % 3 == 0;
    f.JobDone = seed % 5 == 0;
    f.MixPH = QStringLiteral("6.2");
    f.MixEC = QStringLiteral("1.4");
    f.MixTemperature = QStringLiteral("21");
    f.MixWhaterWeight = 1.5L + seed % 7;
    f.ReportSoilItems.resize(soils);
    const bool fed = seed % 3 == 0;
    for (int k = 0; k < soils; ++k)
        f.ReportSoilItems[k].Weight = fed ? (plant + k) % 8 * 0.25L + (day % 1000) * 0.001L : 0;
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
            day.ReportPlantItems.append(Feeding(d, i, kSoils));
        p.DayItems.append(day);
    }
    for (int i = 0; i < 5; ++i) {
        TReportPlantItem recipe = Feeding(i, 0, kSoils);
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

// The raw cost: a new buffer of the file's size and a memcpy of the bytes into it.
void BM_CopyBytes(benchmark::State &state)
{
    const QByteArray &src = Encoded();
    for (auto _ : state) {
        std::unique_ptr<char[]> dst(new char[std::size_t(src.size())]);
        std::memcpy(dst.get(), src.constData(), std::size_t(src.size()));
        benchmark::DoNotOptimize(dst.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * src.size());
}

// A plain write of the encoded bytes to a file, the baseline of the save.
void BM_PlainWrite(benchmark::State &state)
{
    const QByteArray &src = Encoded();
    const std::string path = ScratchFile();
    for (auto _ : state)
        WriteFile(path, src.constData(), std::size_t(src.size()));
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

// What a store's save costs in all: encoding and the atomic writer (temporary file, flush, rename).
void BM_EncodeAndSaveAtomically(benchmark::State &state)
{
    const TSproutholdProjects &journal = Journal();
    const QString path = QString::fromStdString(ScratchFile());
    for (auto _ : state)
        if (!WriteFileAtomically(path, SaveProjects(journal)))
            state.SkipWithError("save failed");
    QFile::remove(path);
    state.SetBytesProcessed(state.iterations() * Encoded().size());
}

BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAndSaveAtomically)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    UseLargePageHeap(kProgramHeapRoom); // the heap as the program has it
    Encoded();                          // build the journal outside the timings
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        std::printf("Journal file: %lld bytes\n", static_cast<long long>(Encoded().size()));
        r.PrintRatios({{"BM_Encode", "BM_CopyBytes", "encode", 3},
                       {"BM_Decode", "BM_CopyBytes", "decode", 4},
                       {"BM_EncodeAndSaveAtomically", "BM_PlainWrite", "save (encode + atomic writer)", 0}});
    });
}
