// A garden scheme of 1,000 objects (500 beds with text, a picture in every tenth, 499 connectors between
// neighbours, one label): reading it from its file bytes, saving it, drawing every object into a picture,
// a full repaint of the diagram view showing the whole drawing, and the frames of the scheme editor's window
// (view, rulers and navigator) while the scheme is scrolled and zoomed with the mouse wheel (goal: every frame
// within 16 ms, 60 frames a second).

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramPainter.h"
#include "platform/diagram/DiagramView.h"

#include "ui/diagram/DiagramEditor.h"

#include "../common/BenchRatios.h"
#include "../common/PaintWatch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

using namespace sprout;

namespace {

QByteArray BigSchemeBytes()
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor(60, 140, 60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    TDiagram d;
    d.AddLayer(QStringLiteral(u"Грядки"));
    QList<qint32> beds;
    for (int i = 0; i < 500; ++i) {
        const QRectF rect(40 + (i % 25) * 120, 40 + (i / 25) * 90, 90, 50);
        const qint32 id = d.AddBlock(i % 3 ? TDiagramShape::Rectangle : TDiagramShape::RoundRect, rect,
                                     QStringLiteral(u"Грядка %1").arg(i + 1));
        if (i % 10 == 0)
            d.SetPicture(id, png);
        beds.append(id);
    }
    const auto atBlock = [](qint32 block) {
        TLineEnd end;
        end.Block = block;
        return end;
    };
    for (int i = 1; i < 500; ++i)
        d.AddLine(i % 2 ? TLineKind::Straight : TLineKind::Side, atBlock(beds[i - 1]), atBlock(beds[i]));
    d.AddBlock(TDiagramShape::Text, QRectF(40, 10, 300, 24), QStringLiteral(u"Теплица"));
    d.SelectAll();
    d.SetLayerOfSelection(QStringLiteral(u"Грядки"));
    return d.SaveToBytes();
}

const QByteArray &Bytes()
{
    static const QByteArray bytes = BigSchemeBytes();
    return bytes;
}

void BM_LoadScheme(benchmark::State &state)
{
    for (auto _ : state) {
        TDiagram d;
        if (!d.LoadFromBytes(Bytes()).Ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(d.Objects().size());
    }
    state.SetBytesProcessed(state.iterations() * Bytes().size());
}
BENCHMARK(BM_LoadScheme)->Unit(benchmark::kMillisecond);

void BM_SaveScheme(benchmark::State &state)
{
    TDiagram d;
    d.LoadFromBytes(Bytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(d.SaveToBytes().size());
}
BENCHMARK(BM_SaveScheme)->Unit(benchmark::kMillisecond);

void BM_DrawScheme(benchmark::State &state)
{
    TDiagram d;
    d.LoadFromBytes(Bytes());
    const QRectF area = d.ContentRect();
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        PaintDiagramBackground(painter, d, area);
        PaintDiagramObjects(painter, d);
    }
}
BENCHMARK(BM_DrawScheme)->Unit(benchmark::kMillisecond);

void BM_ViewRepaint(benchmark::State &state)
{
    TDiagram d;
    d.LoadFromBytes(Bytes());
    TDiagramView view;
    view.SetDiagram(&d);
    view.resize(1200, 800);
    view.SetZoom(50); // the whole drawing in sight
    view.show();
    QApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(view.viewport()->grab().width());
}
BENCHMARK(BM_ViewRepaint)->Unit(benchmark::kMillisecond);

void BM_LoadIntoView(benchmark::State &state)
{
    TDiagram d;
    TDiagramView view;
    view.SetDiagram(&d);
    view.resize(1200, 800);
    for (auto _ : state) {
        d.LoadFromBytes(Bytes());
        benchmark::DoNotOptimize(view.viewport()->grab().width());
    }
}
BENCHMARK(BM_LoadIntoView)->Unit(benchmark::kMillisecond);

// The editor window with the scheme loaded, shown and painted.
std::unique_ptr<TfmDiagramEditor> ShownEditor()
{
    auto editor = std::make_unique<TfmDiagramEditor>();
    // The navigator as the editor component sets it up.
    editor->SetNavigatorFormClass([](QWidget *parent) { return new TNavigatorForm(parent); });
    editor->SetShowNavigator(true);
    editor->SetNavigatorVisible(true);
    editor->Diagram()->LoadFromBytes(Bytes());
    editor->show();
    sproutbench::TPaintWatch(editor.get()).Settle();
    return editor;
}

// One wheel step over the middle of the view, then the frame it asks for: the time until the window is
// repainted, one frame per step. Steps go one way, then back.
void WheelFrames(benchmark::State &state, Qt::KeyboardModifiers modifiers, int stepsEachWay)
{
    const auto editor = ShownEditor();
    TDiagramView *view = editor->View();
    view->SetZoom(100);
    sproutbench::TPaintWatch watch(editor.get());
    watch.Settle();
    QWidget *viewport = view->viewport();
    if (!editor->NavigatorVisible()) {
        state.SkipWithError("no navigator");
        return;
    }
    const QPointF at = QRectF(viewport->rect()).center();
    int step = 0, paints = 0;
    double worst = 0;
    for (auto _ : state) {
        const int delta = (step++ / stepsEachWay) % 2 ? 120 : -120;
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        watch.Restart();
        const long long start = sproutbench::MonotonicNs();
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
        const double frame = double(sproutbench::MonotonicNs() - start) / 1e9;
        if (watch.Paints() == 0) {
            state.SkipWithError("the wheel step painted nothing");
            return;
        }
        paints += watch.Paints();
        worst = std::max(worst, frame);
        state.SetIterationTime(frame);
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["paints"] = double(paints) / double(state.iterations());
}

void BM_SchemeScroll(benchmark::State &state) { WheelFrames(state, Qt::NoModifier, 5); }
BENCHMARK(BM_SchemeScroll)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Between 100% and 50%: the whole scheme in sight, then a quarter of it.
void BM_SchemeZoom(benchmark::State &state) { WheelFrames(state, Qt::ControlModifier, 2); }
BENCHMARK(BM_SchemeZoom)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bytes(); // the scheme is built outside the timings
    return sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        std::printf("scheme of 1,000 objects: %lld bytes\n", static_cast<long long>(Bytes().size()));
        r.PrintRatios({{"BM_LoadScheme", "BM_SaveScheme", "load against save", 0},
                       {"BM_ViewRepaint", "BM_DrawScheme", "view repaint against drawing every object", 0}});
        for (const char *name : {"BM_SchemeScroll", "BM_SchemeZoom"}) {
            const double frame = r.Seconds(name), worst = r.Counter(name, "worst_ms");
            if (frame > 0)
                std::printf("%-40s %6.1f ms a frame, worst %.1f ms (goal 16 ms: %s)\n",
                            std::string(name).substr(3).c_str(), frame * 1e3, worst,
                            worst <= 16 ? "met" : "MISSED");
        }
    });
}
