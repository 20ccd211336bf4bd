// Two commands of the journal window as the grower sees them, from the click to the window's last repaint:
// a new 3650-day project from the "Новый проект" dialog (answered at once) against the engine's creation of the
// same project into the window's grids, designed as the window designs them (goal: within 2x), and "Сохранить"
// of a day's note in a 1000-day and a 10,000-day project against write + fdatasync + rename of the journal's
// bytes (goals: at 1000 days the window repainted within 100 ms of the click, and at both sizes the UI thread
// held by the command within 1.5x of that floor). The time runs until the last paint of the window; the event loop is then watched for a further
// quarter second to be sure no later repaint was left out (not counted). Offscreen platform, an empty home, the
// heap set up as the program sets it up.

#include "../common/BenchRatios.h"
#include "../common/BigProject.h"
#include "../common/PaintWatch.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/grid/GridModel.h"
#include "platform/heap/LargePages.h"
#include "platform/richtext/RichEdit.h"
#include "platform/seams/UiRunner.h"
#include "ui/main/FormMain.h"
#include "ui/project/FormProjectView.h"
#include "ui/common/ProjectGrids.h"

#include "ScriptedUiRunner.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <memory>

#include <unistd.h>

using namespace sprout;
using sproutbench::MonotonicNs;
using sproutbench::TPaintWatch;

namespace {

constexpr int kNewProjectDays = 3650;
constexpr double kStartDate = 46000.0;

QString ProjectsFolder() { return QDir::homePath() + QStringLiteral("/Documents/Sprouthold"); }

// The journal window shown and painted, its start-up work done.
std::unique_ptr<TFormMain> ShownMainWindow()
{
    auto w = std::make_unique<TFormMain>();
    w->resize(1400, 900);
    w->show();
    TPaintWatch watch(w.get());
    watch.Settle();
    w->MakeDialogs();
    return w;
}

void CloseAll(std::unique_ptr<TFormMain> &w)
{
    w->FormClose();
    w.reset();
    QDir(ProjectsFolder()).removeRecursively();
    QCoreApplication::processEvents();
}

// The engine alone: folders, journal, the day grid filled, journal and project file written.
void BM_EngineNewProject(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto timetable = std::make_unique<TGridTableView>(), plants = std::make_unique<TGridTableView>();
        DesignTimetableGrid(*timetable);
        DesignPlantsGrid(*plants);
        auto engine = std::make_unique<TSproutholdEngine>();
        engine->AttachModels({.cxGridTimetable = timetable.get(), .cxGridPlants = plants.get()});
        engine->ProjectName = QStringLiteral(u"Новый %1").arg(++n);
        state.ResumeTiming();
        if (!engine->CreateNewProject(kStartDate, kNewProjectDays)) {
            state.SkipWithError("not created");
            return;
        }
        state.PauseTiming();
        engine.reset();
        QDir(ProjectsFolder()).removeRecursively();
        state.ResumeTiming();
    }
}

// The menu command with its dialog answered, to the last repaint of the window.
void BM_NewProjectWindow(benchmark::State &state)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scope{runner};
    double block = 0;
    int n = 0;
    for (auto _ : state) {
        auto w = ShownMainWindow();
        const QString name = QStringLiteral(u"Новый %1").arg(++n);
        runner.DialogHandlers.push_back([name](QDialog &d) {
            d.findChild<QLineEdit *>("cxTextEdit1")->setText(name);
            d.findChild<QDateEdit *>("cxDateEdit1")->setDate(QDate(2026, 1, 1));
            d.findChild<QSpinBox *>("cxSpinEdit1")->setValue(kNewProjectDays);
            return int(QDialog::Accepted);
        });
        TPaintWatch watch(w.get());
        watch.Restart();
        const long long click = MonotonicNs();
        w->dxBarButton3Click();
        const long long returned = MonotonicNs();
        watch.Settle();
        if (w->ProjectWindows().size() != 1 || watch.LastPaint() == 0) {
            state.SkipWithError("no project window");
            return;
        }
        state.SetIterationTime(double(watch.LastPaint() - click) / 1e9);
        block += double(returned - click) / 1e9;
        CloseAll(w);
    }
    state.counters["command_ms"] = block / double(state.iterations()) * 1e3;
}

const sproutbench::TProjectOnDisk &Project(int days)
{
    static std::map<int, std::unique_ptr<sproutbench::TProjectOnDisk>> projects;
    auto &project = projects[days];
    if (!project)
        project = std::make_unique<sproutbench::TProjectOnDisk>(uint32_t(days));
    return *project;
}

// The journal window with a project open and a day focused, kept from one repetition to the next while the
// benchmarks ask for the same project (one project is open at a time).
std::unique_ptr<TFormMain> gProjectWindow;
int gProjectDays = 0;

TFormProjectView *OpenedProject(int days)
{
    if (gProjectWindow && gProjectDays != days)
        CloseAll(gProjectWindow);
    if (!gProjectWindow) {
        gProjectWindow = ShownMainWindow();
        gProjectDays = days;
        TPaintWatch watch(gProjectWindow.get());
        gProjectWindow->OpenProject(Project(days).projectFile);
        watch.Settle();
        if (TFormProjectView *view = gProjectWindow->ActiveProjectWindow()) {
            view->cxGridTimetable->DataController()->SetFocusedRecordIndex(10);
            // The note's page, where its "Сохранить" is.
            auto *pages = view->findChild<QTabWidget *>(QStringLiteral("cxPageControl2"));
            pages->setCurrentWidget(view->findChild<QWidget *>(QStringLiteral("cxTabSheetNote")));
        }
        watch.Settle();
    }
    TFormProjectView *view = gProjectWindow->ActiveProjectWindow();
    return view && view->IsProjectLoaded ? view : nullptr;
}

// "Сохранить" of the focused day's note, to the last repaint of the window.
void BM_SaveNote(benchmark::State &state)
{
    TScriptedUiRunner runner;
    TScopedUiRunner scope{runner};
    TFormProjectView *view = OpenedProject(int(state.range(0)));
    if (!view) {
        state.SkipWithError("not opened");
        return;
    }
    TPaintWatch watch(gProjectWindow.get());
    double block = 0;
    int paints = 0;
    static int n = 0;
    for (auto _ : state) {
        view->cxRichEdit1->setPlainText(QStringLiteral(u"Полив, осмотр листьев. Запись %1").arg(++n));
        watch.Settle();
        watch.Restart();
        const long long click = MonotonicNs();
        view->dxBarButtonNoteSave->trigger();
        const long long returned = MonotonicNs();
        watch.Settle();
        const long long last = std::max(watch.LastPaint(), returned);
        state.SetIterationTime(double(last - click) / 1e9);
        block += double(returned - click) / 1e9;
        paints += watch.Paints();
    }
    state.counters["command_ms"] = block / double(state.iterations()) * 1e3;
    state.counters["paints"] = double(paints) / double(state.iterations());
    if (!runner.Messages.isEmpty())
        state.SkipWithError(runner.Messages.front().Text.toStdString().c_str());
}

// The floor of the note's save: the journal's bytes written to a temporary file, fdatasync, renamed.
void BM_WriteSyncRename(benchmark::State &state)
{
    const QByteArray &bytes = Project(int(state.range(0))).bytes;
    const QString folder = QDir::homePath() + QStringLiteral("/floor");
    QDir().mkpath(folder);
    const QByteArray temp = QFile::encodeName(folder + QStringLiteral("/journal.tmp"));
    const QByteArray target = QFile::encodeName(folder + QStringLiteral("/journal.dat"));
    for (auto _ : state) {
        std::FILE *f = std::fopen(temp.constData(), "wb");
        if (!f || std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) != size_t(bytes.size())
            || std::fflush(f) != 0 || ::fdatasync(fileno(f)) != 0 || std::fclose(f) != 0
            || std::rename(temp.constData(), target.constData()) != 0) {
            state.SkipWithError("floor write failed");
            return;
        }
    }
}

BENCHMARK(BM_EngineNewProject)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewProjectWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNote)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSyncRename)->Arg(1000)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A home of its own: the projects, lists and settings the window writes.
    static QTemporaryDir home;
    sproutbench::UseOwnHome(home.path());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseLargePageHeap(kProgramHeapRoom); // the heap as the program has it
    QApplication app(argc, argv);
    // A text cursor that blinks would repaint the focused editor twice a second, whatever the command.
    QApplication::setCursorFlashTime(0);
    Project(1000); // written before the timings
    Project(10000);
    const int result = sproutbench::RunWithMedians(argc, argv, [](const sproutbench::TMedianReporter &r) {
        r.PrintRatios({{"BM_NewProjectWindow", "BM_EngineNewProject",
                        "new 3650-day project, click to painted", 2}});
        const double save = r.Seconds("BM_SaveNote/1000");
        if (save > 0)
            std::printf("%-40s %7.1f ms after the click (goal 100 ms: %s)\n", "note saved, 1000 days, last repaint",
                        save * 1e3, save <= 0.1 ? "met" : "MISSED");
        for (const int days : {1000, 10000}) {
            const std::string arg = "/" + std::to_string(days);
            const double floor = r.Seconds("BM_WriteSyncRename" + arg);
            const double held = r.Counter("BM_SaveNote" + arg, "command_ms");
            if (held > 0 && floor > 0)
                std::printf("note saved, %5d days, UI thread held %7.2fx write + fdatasync + rename (goal 1.50x: %s), "
                            "%.1f ms against %.1f ms\n",
                            days, held / 1e3 / floor, held / 1e3 / floor <= 1.5 ? "met" : "MISSED", held, floor * 1e3);
        }
    }, true);
    if (gProjectWindow)
        CloseAll(gProjectWindow);
    return result;
}
