#pragma once

#include "platform/grid/GridModel.h"
#include "platform/picture/PictureImage.h"
#include "platform/shelllist/ShellListModel.h"

class QTextDocument;

namespace sprout {

class TChartView;
class TRichDocument;
class TSchedulerStorage;

// The models of a project window that the engine fills and reads (not owned). The window makes them into
// one of these in one place and hands it over whole (TSproutholdEngine::AttachModels), so a model added
// here reaches every engine. A model left null is one the engine leaves alone.
struct TEngineModels
{
    TGridTableView *cxGridTimetable = nullptr;           // day grid
    TGridTableView *cxGridPlants = nullptr;              // plant grid, banded, with the feeding detail
    TGridTableView *cxGridReminds = nullptr;             // reminders of the focused day
    TGridTableView *cxGridElectro = nullptr;             // device grid
    TGridTableView *cxGridSoils = nullptr;               // fertiliser grid
    TGridTableView *cxGridPlantWhatering = nullptr;      // feeding detail view under each plant row
    TGridTableView *cxGridCharts = nullptr;              // chart list
    TGridTableView *cxGridChartPoints = nullptr;         // series of the shown chart, points as detail
    TGridTableView *cxGridWateringCharts = nullptr;      // plant list of the feeding chart
    TGridTableView *cxGridWateringChartSeries = nullptr; // fertiliser list of the feeding chart
    TGridTableView *cxSchemesGrid = nullptr;             // scheme list
    TGridTableView *cxGalleryAlbumsGrid = nullptr;       // album list
    TGridTableView *cxNoteBookGrid = nullptr;            // notebook page list
    TPictureCanvas *MoonCanvas = nullptr;                // drawing surface of the moon picture
    TPictureImage *MoonImage = nullptr;                  // the moon picture

    // The day's panels besides the grids.
    QTextDocument *cxRichEdit = nullptr;     // the day note editor (plain text)
    TShellListModel *JamShellList = nullptr; // the focused day's photos in the Pictures folder

    // Calendar and charts (platform/scheduler/SchedulerStorage.h, platform/chart/ChartModel.h).
    TSchedulerStorage *cxSchedulerStorage = nullptr; // the calendar's events, file calendar.dat
    TChartView *ChartView = nullptr;                 // the user chart
    TChartView *WateringChartView = nullptr;         // the feeding chart

    // Gallery and notebook (platform/richtext/RichDocument.h).
    TShellListModel *JamGallery = nullptr;    // the gallery's view of the Pictures folder
    TRichDocument *cxTRichViewEdit = nullptr; // the document of the notebook editor
};

} // namespace sprout
