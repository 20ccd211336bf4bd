// Repainting the journal's day table: a 1000-day grid designed as the project window designs it, under the
// program's skin, its viewport 1131 x 419 pixels (twenty rows in sight, as on a full-HD screen), repainted
// whole. Cells drawn wholly by the style against cells whose text the delegate draws from prepared layouts
// (the program's way; the pixels are the same).
#include "../common/BenchRatios.h"

#include "platform/grid/GridWidgets.h"
#include "ui/main/Skin.h"
#include "ui/common/ProjectGrids.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QScrollBar>

#include <cstdio>
#include <memory>

using namespace sprout;

namespace {

constexpr int kDays = 1000;
const QSize kViewport(1131, 419);

// A day row as the engine fills it: mark, date, day and week numbers, counts, power, climate, moon.
void FillDays(TGridDataController *data)
{
    const QString moons[] = {QStringLiteral(u"Растущая Луна"), QStringLiteral(u"Полнолуние"),
                             QStringLiteral(u"Убывающая Луна в Скорпионе"), QStringLiteral(u"Новолуние")};
    data->BeginUpdate();
    for (int r = 0; r < kDays; ++r) {
        const int d = data->AppendRecord();
        const QVariant values[] = {r % 5 == 0,
                                   QDate(2014, 5, 1).addDays(r),
                                   r + 1,
                                   r / 7 + 1,
                                   r % 3 ? QVariant() : QVariant(QString::number(r % 4 + 1)),
                                   r % 4 ? QVariant() : QVariant(QStringLiteral("1")),
                                   QVariant(),
                                   QStringLiteral(u"%1 кВат/день").arg(QLocale().toString(11.5 + r % 40 * 0.01, 'f', 2)),
                                   QString::number(22 + r % 6),
                                   QString::number(55 + r % 15),
                                   r % 2 ? QString() : QString::number(400 + r % 300),
                                   moons[r / 7 % 4]};
        for (int c = 0; c < int(std::size(values)); ++c)
            data->SetValue(d, c, values[c]);
    }
    data->EndUpdate();
}

struct DayTable
{
    TGridTableView view{QStringLiteral("cxGridTimetable")};
    std::unique_ptr<TGridControl> control;
    TGridTable *table = nullptr;

    DayTable()
    {
        DesignTimetableGrid(view);
        FillDays(view.DataController());
        control = std::make_unique<TGridControl>(&view);
        control->resize(kViewport + QSize(40, 80));
        control->show();
        QApplication::processEvents();
        table = control->MasterTable();
        // The control's size that gives the viewport its size.
        control->resize(control->size() + kViewport - table->viewport()->size());
        QApplication::processEvents();
        table->verticalScrollBar()->setValue(300);
        table->selectRow(table->rowAt(100));
        QApplication::processEvents();
    }
};

DayTable *gDays = nullptr; // made in main, after the application and gone before it

DayTable &Days() { return *gDays; }

void BM_DayTableRepaint(benchmark::State &state)
{
    DayTable &days = Days();
    auto *delegate = qobject_cast<TGridItemDelegate *>(days.table->itemDelegate());
    delegate->SetPreparedText(state.range(0) != 0);
    days.table->viewport()->grab(); // the prepared texts made outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(days.table->viewport()->grab().width());
    delegate->SetPreparedText(true);
}
BENCHMARK(BM_DayTableRepaint)->ArgName("prepared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ApplySkin();
    const auto days = std::make_unique<DayTable>();
    gDays = days.get();
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        const QSize size = Days().table->viewport()->size();
        std::printf("day table viewport %d x %d, %d rows in sight\n", size.width(), size.height(),
                    Days().table->rowAt(size.height() - 1) - Days().table->rowAt(0) + 1);
        r.PrintRatios({{"BM_DayTableRepaint/prepared:1", "BM_DayTableRepaint/prepared:0",
                        "prepared text against the style's drawing", 0}});
    });
}
