#pragma once
// The designed columns of the project window's tables, one function per table view.

#include <QIcon>
#include <QList>
#include <QPixmap>

namespace sprout {

class TGridTableView;

// The window's 35 pictures of reminders and calendar events, in their fixed order.
QList<QPixmap> EventPictures();

// The header pictures of the day grid's count columns.
enum class TDayColumnPicture { Reminds, Note, Media };
QIcon DayColumnPicture(TDayColumnPicture which);

// The pictures of the plant-sex combo, in the order of its items.
QList<QIcon> PlantSexPictures();

void DesignTimetableGrid(TGridTableView &view);  // cxGridTimetable
void DesignPlantsGrid(TGridTableView &view);     // cxGridPlants
void DesignFeedingGrid(TGridTableView &view);    // cxGridPlantWhatering (the ten designed columns)
void AddFeedingColumns(TGridTableView &view);    // Column10 .. Column109
void DesignRemindsGrid(TGridTableView &view);    // cxGridReminds
void DesignElectroGrid(TGridTableView &view);    // cxGridElectro
void DesignSoilsGrid(TGridTableView &view);      // cxGridSoils
void DesignChartsGrid(TGridTableView &view);     // cxGrid7TableView1
void DesignChartSeriesGrid(TGridTableView &view); // cxGrid6TableView1
void DesignChartPointsGrid(TGridTableView &view); // its point rows
void DesignWateringPlantsGrid(TGridTableView &view); // cxGridTableView4
void DesignWateringSeriesGrid(TGridTableView &view); // cxGrid11TableView1
void DesignSchemesGrid(TGridTableView &view);    // cxGridTableView1
void DesignAlbumsGrid(TGridTableView &view);     // cxGridTableView2
void DesignNotebookGrid(TGridTableView &view);   // cxGridTableView3

} // namespace sprout
