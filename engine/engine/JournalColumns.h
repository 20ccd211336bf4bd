#pragma once
// The column map of the project window's grids: the data index of every column the engine fills, and the
// band and column widths the engine sets at run time. The engine writes cells at these positions,
// ui/project designs the columns in this order, and the tests read cells by these names; a column that
// moves is moved here only.

namespace sprout::journalcols {

// Day grid (cxGridTimetable).
constexpr int kDayMark = 0;
constexpr int kDayDate = 1;
constexpr int kDayNumber = 2;
constexpr int kDayWeek = 3;
constexpr int kDayReminds = 4;
constexpr int kDayNote = 5;
constexpr int kDayPhotos = 6;
constexpr int kDayPower = 7;
constexpr int kDayTemperature = 8;
constexpr int kDayRh = 9;
constexpr int kDayCo2 = 10;
constexpr int kDayMoon = 11;

// Reminders of the focused day (cxGridReminds).
constexpr int kRemindNumber = 0;
constexpr int kRemindImage = 1;
constexpr int kRemindText = 2;

// Plant grid (cxGridPlants), in three bands.
constexpr int kPlantNumber = 0;
constexpr int kPlantMark = 1;
constexpr int kPlantRoots = 2;
constexpr int kPlantName = 3;
constexpr int kPlantGender = 4;
constexpr int kPlantStage = 5;
constexpr int kPlantStart = 6;
constexpr int kPlantDays = 7;
constexpr int kPlantWeeks = 8;
constexpr int kPlantProgress = 9;
constexpr int kPlantWatering = 10;

// Feeding table under each plant (cxGridPlantWhatering): ten designed columns, then fertiliser j at
// kFirstFeedingColumn + j, kFeedingColumnCount of them made at run time in the band kSolutionBand.
constexpr int kFeedDate = 0;
constexpr int kFeedDay = 1;
constexpr int kFeedWeek = 2;
constexpr int kFeedMark = 3;
constexpr int kFeedRemind = 4;
constexpr int kFeedDone = 5;
constexpr int kFeedPH = 6;
constexpr int kFeedEC = 7;
constexpr int kFeedTemperature = 8;
constexpr int kFeedWater = 9;
constexpr int kFirstFeedingColumn = 10;
constexpr int kFeedingColumnCount = 100;
constexpr int kFeedingColumnWidth = 160;
constexpr int kSolutionBand = 2;        // band "Раствор"
constexpr int kSolutionBandWidth = 275; // its width without fertiliser columns

// Device grid (cxGridElectro); the last two describe the focused day.
constexpr int kDeviceNumber = 0;
constexpr int kDeviceName = 1;
constexpr int kDevicePower = 2;
constexpr int kDeviceOn = 3;
constexpr int kDeviceCycle = 4;

// Fertiliser grid (cxGridSoils); the total is the focused day's.
constexpr int kSoilNumber = 0;
constexpr int kSoilName = 1;
constexpr int kSoilTotal = 2;
constexpr int kSoilMeasure = 3;

// Chart list (cxGridCharts), its series (cxGridChartPoints) and their points (the series' detail).
constexpr int kChartNumber = 0;
constexpr int kChartName = 1;
constexpr int kSerieVisible = 0;
constexpr int kSerieColor = 1;
constexpr int kSerieName = 2;
constexpr int kPointX = 0;
constexpr int kPointY = 1;

// Feeding chart: plant list (cxGridWateringCharts) and fertiliser list (cxGridWateringChartSeries).
constexpr int kWateringPlantNumber = 0;
constexpr int kWateringPlantRoots = 1;
constexpr int kWateringPlantName = 2;
constexpr int kWateringSerieNumber = 0;
constexpr int kWateringSerieName = 1;
constexpr int kWateringSerieVisible = 2;
constexpr int kWateringSerieColor = 3; // the colour its line is drawn in

// Scheme list, album list, notebook page list.
constexpr int kSchemeNumber = 0;
constexpr int kSchemeName = 1;
constexpr int kAlbumNumber = 0;
constexpr int kAlbumName = 1;
constexpr int kAlbumCount = 2;
constexpr int kPageNumber = 0;
constexpr int kPageName = 1;

// Grids of the journal's dialogs: the fertiliser amounts of the solution dialog (TFormStuff, first row
// the water) and the series rows of the new-points dialog (TFormChartPoints).
constexpr int kStuffNumber = 0;
constexpr int kStuffName = 1;
constexpr int kStuffAmount = 2;
constexpr int kStuffMeasure = 3;
constexpr int kNewPointShown = 0;
constexpr int kNewPointColor = 1;
constexpr int kNewPointSerie = 2;
constexpr int kNewPointX = 3;
constexpr int kNewPointY = 4;

} // namespace sprout::journalcols
