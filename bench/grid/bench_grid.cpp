// Filling the journal's grids: the grid model against a plain std::vector of the same QVariants.
// Goal: the grid within 3x of the vector.
#include "platform/grid/GridModel.h"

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
    for (auto _ : state) {
        std::vector<QVariant> cells;
        cells.reserve(size_t(n) * kColumns);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < kColumns; ++c)
                cells.push_back(rows[size_t(r)][size_t(c)]);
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
    for (auto _ : state) {
        std::vector<std::vector<QVariant>> perMaster(masters);
        for (int m = 0; m < masters; ++m) {
            perMaster[size_t(m)].reserve(size_t(details) * kColumns);
            for (int r = 0; r < details; ++r)
                for (int c = 0; c < kColumns; ++c)
                    perMaster[size_t(m)].push_back(rows[size_t(r)][size_t(c)]);
        }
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

} // namespace

BENCHMARK(BM_VectorFill)->Arg(1000);
BENCHMARK(BM_GridFill)->Arg(1000);
BENCHMARK(BM_VectorFillMasterDetail)->Arg(1000);
BENCHMARK(BM_GridFillMasterDetail)->Arg(1000);

BENCHMARK_MAIN();
