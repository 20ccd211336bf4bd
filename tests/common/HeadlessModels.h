#pragma once
// One of every model a project window hands its engine, without the window: the tables named and linked to
// their detail levels as the window names and links them, with no columns (the user designs them). For the
// programs that drive a whole engine without a screen (tests, fuzz targets, benchmarks).

#include "engine/engine/EngineModels.h"
#include "platform/chart/ChartModel.h"
#include "platform/grid/GridModel.h"
#include "platform/picture/PictureImage.h"
#include "platform/richtext/RichDocument.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/shelllist/ShellListModel.h"

#include <QTextDocument>

namespace sprouttest {

struct THeadlessModels
{
    using TGridTableView = sprout::TGridTableView;

    TGridTableView Timetable{QStringLiteral("cxGridTimetable")};
    TGridTableView Plants{QStringLiteral("cxGridPlants")};
    TGridTableView Feeding{QStringLiteral("cxGridPlantWhatering")};
    TGridTableView Reminds{QStringLiteral("cxGridReminds")};
    TGridTableView Electro{QStringLiteral("cxGridElectro")};
    TGridTableView Soils{QStringLiteral("cxGridSoils")};
    TGridTableView Charts{QStringLiteral("cxGrid7TableView1")};
    TGridTableView ChartPoints{QStringLiteral("cxGrid6TableView1")};
    TGridTableView ChartPointDetail{QStringLiteral("cxGrid6TableView2")};
    TGridTableView WateringPlants{QStringLiteral("cxGridTableView4")};
    TGridTableView WateringSeries{QStringLiteral("cxGrid11TableView1")};
    TGridTableView Schemes{QStringLiteral("cxGridTableView1")};
    TGridTableView Albums{QStringLiteral("cxGridTableView2")};
    TGridTableView Notebook{QStringLiteral("cxGridTableView3")};
    sprout::TSchedulerStorage Storage;
    sprout::TChartView ChartView, WateringChartView;
    sprout::TShellListModel Photos, Gallery; // the day's photos, the gallery's pictures
    QTextDocument Note;
    sprout::TRichDocument NotebookPage;
    sprout::TPictureImage MoonImage;
    sprout::TPictureCanvas MoonCanvas{MoonImage};

    THeadlessModels()
    {
        Plants.SetDetailView(&Feeding);
        ChartPoints.SetDetailView(&ChartPointDetail);
        WateringPlants.SetDetailView(&WateringSeries);
    }
    THeadlessModels(const THeadlessModels &) = delete;
    THeadlessModels &operator=(const THeadlessModels &) = delete;

    // All of them, as the project window hands them over.
    sprout::TEngineModels Models()
    {
        sprout::TEngineModels m;
        m.cxGridTimetable = &Timetable;
        m.cxGridPlants = &Plants;
        m.cxGridReminds = &Reminds;
        m.cxGridElectro = &Electro;
        m.cxGridSoils = &Soils;
        m.cxGridPlantWhatering = &Feeding;
        m.cxGridCharts = &Charts;
        m.cxGridChartPoints = &ChartPoints;
        m.cxGridWateringCharts = &WateringPlants;
        m.cxGridWateringChartSeries = &WateringSeries;
        m.cxSchemesGrid = &Schemes;
        m.cxGalleryAlbumsGrid = &Albums;
        m.cxNoteBookGrid = &Notebook;
        m.MoonCanvas = &MoonCanvas;
        m.MoonImage = &MoonImage;
        m.cxRichEdit = &Note;
        m.JamShellList = &Photos;
        m.cxSchedulerStorage = &Storage;
        m.ChartView = &ChartView;
        m.WateringChartView = &WateringChartView;
        m.JamGallery = &Gallery;
        m.cxTRichViewEdit = &NotebookPage;
        return m;
    }
};

} // namespace sprouttest
