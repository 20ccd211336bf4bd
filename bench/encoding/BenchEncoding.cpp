// Cost of encoding and decoding a large journal against their own floors, the least that any encoder or
// decoder of these records can cost: encode within 1.25x of walking the records and writing their bytes,
// decode within 2x of building and freeing the records plus one checksum pass. The copy of the same bytes into
// a new buffer (allocation and memcpy) is shown beside them. The real save (encoding and the atomic writer)
// is reported against what a safe save of the same bytes cannot do without: write, fdatasync and rename.
//
// Journal: 1000 days, 20 plants, 30 fertilisers, 10 devices, 3 reminders and 2 photos a day.

#include "../common/BenchRatios.h"
#include "../common/DecodeJournal.h"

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

void WriteFile(const std::string &path, const char *data, std::size_t size, bool sync = false)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || (sync && (std::fflush(f) != 0 || ::fdatasync(fileno(f)) != 0))) {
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

// The floor of a safe save: the bytes written to a temporary file, flushed to the disk with fdatasync and
// renamed over the target.
void BM_SyncedWrite(benchmark::State &state)
{
    const QByteArray &src = Encoded();
    const std::string path = ScratchFile(), temp = path + ".tmp";
    for (auto _ : state) {
        WriteFile(temp, src.constData(), std::size_t(src.size()), true);
        if (std::rename(temp.c_str(), path.c_str()) != 0) {
            std::perror(path.c_str());
            std::exit(1);
        }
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

void BM_Decode(benchmark::State &state) { sproutbench::DecodeJournalBytes(state, Encoded()); }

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

// ---- floors: the least any encoder or decoder of these records can cost --------------------------------
// The journal's records are what they are (nested arrays with texts of their own); these show what walking
// or building them costs with every part of the format's work left out, against the same copy.

// A text or list over bytes that another holds: no allocation and no reference count, as the decoder's
// pooled texts and runs.
QString Borrowed(const QString &s) { return QString::fromRawData(s.constData(), s.size()); }
template <class Elem> QList<Elem> Borrowed(const QList<Elem> &a)
{
    return QList<Elem>(QArrayDataPointer<Elem>(nullptr, const_cast<Elem *>(a.constData()), a.size()));
}

bool Fed(const TReportPlantItem &f)
{
    for (const TReportSoilItem &s : f.ReportSoilItems)
        if (s.Weight != 0)
            return true;
    return false;
}

// Decoding with no parsing and no checks: the records built and destroyed. A decoder reads one buffer from
// start to end, so the values come from where reading costs least: the texts of the first day and plant
// (those that repeat from record to record borrowed, notes and photo names copied), and the amounts of the
// fed plants from one buffer in file order, each copied into an array of its own; the other plants' amounts
// are borrowed.
void BM_FloorBuildRecords(benchmark::State &state)
{
    const TSproutholdProject &src = Journal()[0];
    const TDayItem &first = src.DayItems.first();
    const TReportPlantItem &plant = first.ReportPlantItems.first();
    std::vector<char> fed;
    TReportSoilItems amounts; // the fed plants' amounts one after another, as they lie in the file
    for (const TDayItem &day : src.DayItems)
        for (const TReportPlantItem &f : day.ReportPlantItems) {
            fed.push_back(Fed(f));
            if (fed.back())
                amounts.append(f.ReportSoilItems);
        }
    const TReportSoilItems unfed(plant.ReportSoilItems.size());
    const qsizetype soils = unfed.size();
    for (auto _ : state) {
        TSproutholdProjects loaded(1);
        TDayItems &days = loaded[0].DayItems;
        days.resize(src.DayItems.size());
        const char *isFed = fed.data();
        const TReportSoilItem *next = amounts.constData();
        for (TDayItem &day : days) {
            day.ReportDate = first.ReportDate;
            day.ReportNote = QString(first.ReportNote.constData(), first.ReportNote.size());
            day.ReportTemperature = Borrowed(first.ReportTemperature);
            day.ReportRh = Borrowed(first.ReportRh);
            day.ReportCO2 = Borrowed(first.ReportCO2);
            day.MoonPhase = Borrowed(first.MoonPhase);
            day.ReportElectroItems = Borrowed(first.ReportElectroItems);
            day.ReportRemindItems.resize(first.ReportRemindItems.size());
            for (qsizetype i = 0; i < day.ReportRemindItems.size(); ++i) {
                day.ReportRemindItems[i].Text = Borrowed(first.ReportRemindItems[i].Text);
                day.ReportRemindItems[i].ImgageIndex = first.ReportRemindItems[i].ImgageIndex;
                day.ReportRemindItems[i].UID = Borrowed(first.ReportRemindItems[i].UID);
            }
            day.ReportPhotoItems.resize(first.ReportPhotoItems.size());
            for (qsizetype i = 0; i < day.ReportPhotoItems.size(); ++i) {
                const QString &name = first.ReportPhotoItems[i].FileName;
                day.ReportPhotoItems[i].FileName = QString(name.constData(), name.size());
            }
            day.ReportPlantItems.resize(first.ReportPlantItems.size());
            for (TReportPlantItem &t : day.ReportPlantItems) {
                t.Name = Borrowed(plant.Name);
                t.RemindWhatering = plant.RemindWhatering;
                t.JobDone = plant.JobDone;
                t.MixPH = Borrowed(plant.MixPH);
                t.MixEC = Borrowed(plant.MixEC);
                t.MixTemperature = Borrowed(plant.MixTemperature);
                t.MixWhaterWeight = plant.MixWhaterWeight;
                if (*isFed++) {
                    t.ReportSoilItems = TReportSoilItems(next, next + soils);
                    next += soils;
                } else {
                    t.ReportSoilItems = Borrowed(unfed);
                }
            }
        }
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetBytesProcessed(state.iterations() * Encoded().size());
}

// Encoding with no sizing and no checksums: the records walked and their bytes written, in the file's
// layout, into a buffer of the file's size made beforehand.
struct TFloorWriter {
    unsigned char *p;
    void Bytes(const void *src, std::size_t n)
    {
        std::memcpy(p, src, n);
        p += n;
    }
    void Zero(std::size_t n)
    {
        std::memset(p, 0, n);
        p += n;
    }
    void Var(quint32 v) { p += EncodeVarUInt32(v, p); }
    void Text(const QString &s)
    {
        Var(quint32(s.size() * 2));
        Bytes(s.constData(), std::size_t(s.size()) * 2);
    }
    // A blob's head; false for an empty array.
    bool Head(quint32 elemSize, quint8 kind, qsizetype count)
    {
        Var(elemSize);
        *p++ = kind;
        Var(quint32(count));
        if (count == 0)
            return false;
        Zero(4); // the checksum
        return true;
    }
    void Plants(const TReportPlantItems &plants)
    {
        if (!Head(40, kDynArrayKindRecord, plants.size()))
            return;
        for (const TReportPlantItem &f : plants) {
            Text(f.Name);
            *p++ = f.RemindWhatering;
            *p++ = f.JobDone;
            Zero(2);
            Text(f.MixPH);
            Text(f.MixEC);
            Text(f.MixTemperature);
            Zero(4);
            Bytes(&f.MixWhaterWeight, 10);
            Zero(2);
            if (Head(16, kDynArrayKindRaw, f.ReportSoilItems.size()))
                Bytes(f.ReportSoilItems.constData(), std::size_t(f.ReportSoilItems.size()) * 16);
        }
    }
    void Project(const TSproutholdProject &pr)
    {
        Text(pr.Name);
        Text(pr.UID);
        if (Head(8, kDynArrayKindRecord, pr.ElectroItems.size()))
            for (const TElectroItem &e : pr.ElectroItems) {
                Text(e.Name);
                Bytes(&e.Power, 4);
            }
        if (Head(32, kDynArrayKindRecord, pr.PlantItems.size()))
            for (const TPlantItem &e : pr.PlantItems) {
                Text(e.Roots);
                Text(e.Name);
                Bytes(&e.StartDate, 8);
                Bytes(&e.EndDate, 8);
                Bytes(&e.Gender, 2);
                Zero(2);
                Text(e.Stage);
            }
        if (Head(8, kDynArrayKindRecord, pr.SoilItems.size()))
            for (const TSoilItem &e : pr.SoilItems) {
                Text(e.Name);
                Text(e.MeasureName);
            }
        if (Head(56, kDynArrayKindRecord, pr.DayItems.size()))
            for (const TDayItem &day : pr.DayItems) {
                Bytes(&day.ReportDate, 8);
                for (const QString *t : {&day.ReportNote, &day.ReportTemperature, &day.ReportRh, &day.ReportCO2,
                                         &day.MoonPhase, &day.ReserveString})
                    Text(*t);
                Bytes(&day.ReserveInteger, 4);
                *p++ = day.ReserveBoolean;
                Zero(3);
                if (Head(8, kDynArrayKindRaw, day.ReportElectroItems.size()))
                    Bytes(day.ReportElectroItems.constData(), std::size_t(day.ReportElectroItems.size()) * 8);
                if (Head(12, kDynArrayKindRecord, day.ReportRemindItems.size()))
                    for (const TReportRemindItem &r : day.ReportRemindItems) {
                        Text(r.Text);
                        Bytes(&r.ImgageIndex, 4);
                        Text(r.UID);
                    }
                if (Head(4, kDynArrayKindRecord, day.ReportPhotoItems.size()))
                    for (const TReportPhotoItem &r : day.ReportPhotoItems)
                        Text(r.FileName);
                Plants(day.ReportPlantItems);
            }
        Plants(pr.TemplateStuffItems);
    }
};

void BM_FloorWalkRecords(benchmark::State &state)
{
    const TSproutholdProjects &journal = Journal();
    const std::size_t size = std::size_t(Encoded().size());
    for (auto _ : state) {
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        TFloorWriter w{reinterpret_cast<unsigned char *>(out.data())};
        w.Head(28, kDynArrayKindRecord, journal.size());
        for (const TSproutholdProject &pr : journal)
            w.Project(pr);
        if (std::size_t(w.p - reinterpret_cast<unsigned char *>(out.data())) != size) {
            state.SkipWithError("the floor writer left the file's layout");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * qint64(size));
}

// One checksum pass over the file's bytes, which every encoder and decoder of the format makes.
void BM_FloorChecksum(benchmark::State &state)
{
    const QByteArray &bytes = Encoded();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeHash32(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncedWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeAndSaveAtomically)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorBuildRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorWalkRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorChecksum)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    UseLargePageHeap(kProgramHeapRoom); // the heap as the program has it
    Encoded();                          // build the journal outside the timings
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        std::printf("Journal file: %lld bytes\n", static_cast<long long>(Encoded().size()));
        r.PrintRatios({{"BM_Encode", "BM_FloorWalkRecords", "encode", 1.25},
                       {"BM_Decode", "BM_FloorBuildRecords+BM_FloorChecksum", "decode", 2},
                       {"BM_Encode", "BM_CopyBytes", "encode", 0},
                       {"BM_Decode", "BM_CopyBytes", "decode", 0},
                       {"BM_EncodeAndSaveAtomically", "BM_SyncedWrite", "save (encode + atomic writer)", 1.5},
                       {"BM_EncodeAndSaveAtomically", "BM_PlainWrite", "save against a write that never syncs", 0},
                       {"BM_FloorWalkRecords", "BM_CopyBytes", "floor: walk and write the records", 0},
                       {"BM_FloorBuildRecords", "BM_CopyBytes", "floor: build and free the records", 0},
                       {"BM_FloorChecksum", "BM_CopyBytes", "floor: one checksum pass", 0}});
    });
}
