// Filling the journal's grids: the grid model against a plain std::vector of the same QVariants. The
// vectors keep their storage from one repetition to the next, so the baseline is the copying and not the
// page faults of freshly mapped memory; the heap is set up as the program sets it up (LargePages.h), so
// that the grid's blocks do not come freshly mapped either. Goal: the grid within 3x of the vector, at
// 100, 1000 and 10,000 rows, and the cost per row at 10,000 rows within 1.5x of that at 1000.
#include "../common/BenchRatios.h"

#include "platform/grid/GridModel.h"
#include "platform/heap/LargePages.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <vector>

using namespace sprout;

namespace {

constexpr int kColumns = 12;

// One day row's worth of cells, as the day grid gets them: flag, date, numbers, texts.
std::vector<QVariant> RowValues(int r)
{
    return {false,
            QDate(2014, 5, 1).addDays(r),
            r + 1,
            r / 7 + 1,
            QString(),
            QStringLiteral("12"),
            QString(),
            QStringLiteral(u"11,64 кВат/день"),
            QStringLiteral("24"),
            QStringLiteral("60"),
            QString(),
            QStringLiteral(u"Растущая Луна")};
}

std::vector<std::vector<QVariant>> Rows(int n)
{
    std::vector<std::vector<QVariant>> rows;
    for (int r = 0; r < n; ++r)
        rows.push_back(RowValues(r));
    return rows;
}

TGridTableView *MakeView(TGridTableView &view, int columns)
{
    for (int c = 0; c < columns; ++c) {
        TGridColumn col;
        col.Name = QStringLiteral("c%1").arg(c);
        view.AddColumn(col);
    }
    return &view;
}

void BM_VectorFill(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto rows = Rows(n);
    std::vector<QVariant> cells;
    cells.reserve(size_t(n) * kColumns);
    auto fill = [&] {
        cells.clear();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < kColumns; ++c)
                cells.push_back(rows[size_t(r)][size_t(c)]);
    };
    fill(); // the storage is touched once before the timing: a repetition with one iteration would time faults
    for (auto _ : state) {
        fill();
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetItemsProcessed(state.iterations() * n * kColumns);
}

void BM_GridFill(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto rows = Rows(n);
    TGridTableView view;
    MakeView(view, kColumns);
    TGridDataController *data = view.DataController();
    for (auto _ : state) {
        data->BeginUpdate();
        data->DeleteAllRecords();
        for (int r = 0; r < n; ++r) {
            const int rec = data->AppendRecord();
            for (int c = 0; c < kColumns; ++c)
                data->SetValue(rec, c, rows[size_t(r)][size_t(c)]);
        }
        data->EndUpdate();
        benchmark::DoNotOptimize(data->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * n * kColumns);
}

// 20 plants x 1000 days of feeding rows.
void BM_VectorFillMasterDetail(benchmark::State &state)
{
    const int masters = 20, details = int(state.range(0));
    const auto rows = Rows(details);
    std::vector<std::vector<QVariant>> perMaster(masters);
    for (auto &cells : perMaster)
        cells.reserve(size_t(details) * kColumns);
    auto fill = [&] {
        for (int m = 0; m < masters; ++m) {
            perMaster[size_t(m)].clear();
            for (int r = 0; r < details; ++r)
                for (int c = 0; c < kColumns; ++c)
                    perMaster[size_t(m)].push_back(rows[size_t(r)][size_t(c)]);
        }
    };
    fill(); // as above: at 10,000 rows each repetition has one iteration, which would time the page faults
    for (auto _ : state) {
        fill();
        benchmark::DoNotOptimize(perMaster.data());
    }
    state.SetItemsProcessed(state.iterations() * masters * details * kColumns);
}

void BM_GridFillMasterDetail(benchmark::State &state)
{
    const int masters = 20, details = int(state.range(0));
    const auto rows = Rows(details);
    TGridTableView plants, feeding;
    MakeView(plants, kColumns);
    MakeView(feeding, kColumns);
    plants.SetDetailView(&feeding);
    TGridDataController *data = plants.DataController();
    for (auto _ : state) {
        data->BeginUpdate();
        data->DeleteAllRecords();
        for (int m = 0; m < masters; ++m) {
            const int rec = data->AppendRecord();
            TGridDataController *detail = data->DetailDataController(rec);
            detail->BeginUpdate();
            for (int r = 0; r < details; ++r) {
                const int d = detail->AppendRecord();
                for (int c = 0; c < kColumns; ++c)
                    detail->SetValue(d, c, rows[size_t(r)][size_t(c)]);
            }
            detail->EndUpdate();
        }
        data->EndUpdate();
        benchmark::DoNotOptimize(data->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * masters * details * kColumns);
}

BENCHMARK(BM_VectorFill)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_GridFill)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_VectorFillMasterDetail)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_GridFillMasterDetail)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace

int main(int argc, char **argv)
{
    UseLargePageHeap(kProgramHeapRoom); // the heap as the program has it
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        std::vector<sproutbench::TRatio> ratios;
        for (const char *n : {"100", "1000", "10000"}) {
            ratios.push_back({std::string("BM_GridFill/") + n, std::string("BM_VectorFill/") + n,
                              std::string("grid fill, rows ") + n, 3});
            ratios.push_back({std::string("BM_GridFillMasterDetail/") + n,
                              std::string("BM_VectorFillMasterDetail/") + n,
                              std::string("master-detail fill, rows ") + n, 3});
        }
        r.PrintRatios(ratios);
        std::printf("\nPer row (growth from 100 to 10,000 rows):\n");
        r.PrintGrowth({"BM_VectorFill", "BM_GridFill", "BM_VectorFillMasterDetail", "BM_GridFillMasterDetail"},
                      {100, 1000, 10000}, 1.5);
    });
}
