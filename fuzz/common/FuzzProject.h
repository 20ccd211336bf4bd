#pragma once
// For the targets that load a whole project: a project folder of this process whose files the input
// replaces, and the models of a project window (designed as the window designs them) for the engine to fill.

#include "fuzz/common/FuzzFiles.h"
#include "tests/common/HeadlessModels.h"

#include "engine/engine/SproutholdEngine.h"
#include "engine/store/ChartMemory.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartDrawingWidget.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "platform/richtext/RichDocument.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/shelllist/ShellListModel.h"
#include "ui/common/ProjectGrids.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <cstdlib>
#include <memory>

namespace sproutfuzz {

using namespace sprout;

// The grids, chart views and other models of one project window, designed as the window designs them.
struct TWindowModels : sprouttest::THeadlessModels
{
    TWindowModels()
    {
        DesignTimetableGrid(Timetable);
        DesignPlantsGrid(Plants);
        DesignFeedingGrid(Feeding);
        DesignRemindsGrid(Reminds);
        DesignElectroGrid(Electro);
        DesignSoilsGrid(Soils);
        DesignChartsGrid(Charts);
        DesignChartSeriesGrid(ChartPoints);
        DesignChartPointsGrid(ChartPointDetail);
        DesignWateringPlantsGrid(WateringPlants);
        DesignWateringSeriesGrid(WateringSeries);
        DesignSchemesGrid(Schemes);
        DesignAlbumsGrid(Albums);
        DesignNotebookGrid(Notebook);
    }

    // As the project window does right after making its engine.
    void Attach(TSproutholdEngine &e)
    {
        e.AttachModels(Models());
        e.ChartCrossVisible = e.ChartXGridVisible = e.ChartYGridVisible = true;
        e.WateringChartXVal = 30;
        e.WateringChartYVal = 100;
    }
};

// The widgets' application, without a screen. Its end runs the clean-ups of the program's drawn-once
// pictures, so it must come before those pictures go: they are made here, and the end is registered after
// them (at exit, handlers and statics go newest first). What a run makes later goes before the application.
// So every run exits cleanly, and LeakSanitizer gets to check.
inline void StartApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    EventPictures();
    PlantSexPictures();
    std::atexit([] { delete app; });
}

// Draws the first pane of a chart model as the chart tabs show it, at a usual size.
inline void DrawChart(TChartView &view)
{
    // The drawing itself, linked in (the program opens it from its chart library).
    static TChartView *shown = nullptr;
    static const std::unique_ptr<TChartDrawingWidget> widget = [] {
        auto w = std::make_unique<TChartDrawingWidget>(nullptr, [] { return shown ? shown->Pane(0) : nullptr; });
        w->resize(640, 400);
        return w;
    }();
    shown = &view;
    widget->Rebuild();
    const QPixmap drawn = widget->grab();
    if (drawn.isNull())
        std::abort();
    shown = nullptr;
    widget->Rebuild();
}

// Paints a grid as the project window shows it (cells, pictures, combos, dates, the focused record's
// detail), at a usual size.
inline void DrawGrid(TGridTableView &view)
{
    TGridControl control(&view);
    control.resize(900, 500);
    const QPixmap drawn = control.grab();
    if (drawn.isNull())
        std::abort();
}

// The project file and folder of this process: Fuzz.spproject beside the folder Fuzz.
inline QString ProjectFolder() { return ScratchPath("Fuzz"); }

inline QString ProjectFile()
{
    const QString file = ScratchPath("Fuzz.spproject");
    if (!QFile::exists(file)) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write("[Project]\r\nname=Fuzz\r\nworkdir=Fuzz\r\n") <= 0)
            std::abort();
        QDir().mkpath(ProjectFolder());
    }
    return file;
}

// Writes a data file of the project folder, or removes it for an empty input.
inline void PutProjectFile(const char *name, const QByteArray &bytes)
{
    const QString path = ProjectFolder() + QLatin1Char('/') + QLatin1String(name);
    QFile::remove(path);
    if (bytes.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// What a load may leave in the folder besides the input: set-aside damaged stores and grid layouts go, so
// each input starts from the same folder.
inline void CleanProjectFolder()
{
    QDir dir(ProjectFolder());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != QLatin1String("journal.dat"))
            QFile::remove(dir.filePath(name));
}

} // namespace sproutfuzz
