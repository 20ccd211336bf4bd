// A click on a plant of the feeding chart page ("График питания") as the grower makes it, a press and a
// release of the mouse on the plant's row, in a project of 1000 and of 10,000 days (20 plants, 30
// fertilisers): from the press to the window's last repaint (goal: 100 ms at 1000 days, and the cost per day
// at 10,000 days within 1.5x of that at 1000), with the time the UI thread was held by the click beside it.
// Each click turns to the next plant. The event loop is then watched for a quarter second to be sure no later
// repaint was left out (not counted). Offscreen platform, an empty home, the heap set up as the program's.

#include "../common/BenchRatios.h"
#include "../common/BigProject.h"
#include "../common/PaintWatch.h"

#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "platform/heap/LargePages.h"
#include "platform/pages/PageChangeGuard.h"
#include "ui/main/FormMain.h"
#include "ui/project/FormProjectView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <map>
#include <memory>

using namespace sprout;
using namespace sproutbench;

namespace {

struct TOpened
{
    std::unique_ptr<TProjectOnDisk> project;
    std::unique_ptr<TFormMain> window;
    TFormProjectView *view = nullptr;
    TGridTable *plants = nullptr;
};

// The journal window with the project open on its feeding chart page, kept from one repetition to the next.
std::map<int, TOpened> gOpened;

TOpened *Opened(int days)
{
    TOpened &o = gOpened[days];
    if (!o.window) {
        // One project open at a time: the other size's window is closed first.
        for (auto &[other, opened] : gOpened)
            if (other != days && opened.window) {
                opened.window->FormClose();
                opened.window.reset();
                opened.view = nullptr;
            }
        o.project = std::make_unique<TProjectOnDisk>(uint32_t(days));
        o.window = std::make_unique<TFormMain>();
        o.window->resize(1400, 900);
        o.window->show();
        TPaintWatch watch(o.window.get());
        watch.Settle();
        o.window->OpenProject(o.project->projectFile);
        watch.Settle();
        o.view = o.window->ActiveProjectWindow();
        if (!o.view || !o.view->cxPageControl3Guard->RequestPage(1))
            return nullptr;
        watch.Settle();
        o.plants = o.view->GridOf(o.view->cxGridTableView4)->MasterTable();
        if (!o.plants->isVisible())
            return nullptr;
    }
    return &o;
}

void BM_FeedingChartClick(benchmark::State &state)
{
    const int days = int(state.range(0));
    TOpened *o = Opened(days);
    if (!o) {
        state.SkipWithError("feeding chart page not shown");
        return;
    }
    TPaintWatch watch(o->window.get());
    static int plant = 0;
    double held = 0;
    for (auto _ : state) {
        plant = (plant + 1) % 5;
        const QRect row = o->plants->visualRect(o->plants->model()->index(plant, 2, o->plants->rootIndex()));
        watch.Settle();
        watch.Restart();
        const long long press = MonotonicNs();
        QTest::mouseClick(o->plants->viewport(), Qt::LeftButton, {}, row.center());
        const long long returned = MonotonicNs();
        watch.Settle();
        if (o->view->cxGridTableView4->DataController()->FocusedRecordIndex() != plant) {
            state.SkipWithError("the click did not focus the plant");
            return;
        }
        state.SetIterationTime(double(std::max(watch.LastPaint(), returned) - press) / 1e9);
        held += double(returned - press) / 1e9;
    }
    state.counters["held_ms"] = held / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_FeedingChartClick)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    static QTemporaryDir home;
    UseOwnHome(home.path());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseLargePageHeap(kProgramHeapRoom);
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0);
    const int result = RunWithMedians(argc, argv, [](const TMedianReporter &r) {
        const double small = r.Seconds("BM_FeedingChartClick/1000"), big = r.Seconds("BM_FeedingChartClick/10000");
        if (small > 0)
            std::printf("%-40s %7.1f ms after the press, UI held %.1f ms (goal 100 ms: %s)\n",
                        "plant clicked at 1000 days, repainted", small * 1e3,
                        r.Counter("BM_FeedingChartClick/1000", "held_ms"), small <= 0.1 ? "met" : "MISSED");
        if (big > 0)
            std::printf("%-40s %7.1f ms after the press, UI held %.1f ms\n", "plant clicked at 10,000 days",
                        big * 1e3, r.Counter("BM_FeedingChartClick/10000", "held_ms"));
        if (small > 0 && big > 0) {
            const double growth = (big / 10000) / (small / 1000);
            std::printf("%-40s %7.2fx per day, 10,000 against 1000 days (goal 1.50x: %s)\n", "plant clicked",
                        growth, growth <= 1.5 ? "met" : "MISSED");
        }
    }, true);
    for (auto &[days, opened] : gOpened)
        if (opened.window)
            opened.window->FormClose();
    gOpened.clear();
    return result;
}
