#pragma once

#include "engine/store/SproutholdJournalMemory.h"
#include "platform/grid/GridModel.h"
#include "platform/picture/PictureImage.h"
#include "platform/shelllist/ShellListModel.h"

#include <QString>

#include <cstdint>
#include <memory>

class QTextDocument;

namespace sprout {

// The engine of one open project: the paths of its project file and folder, its stores, and the models of
// the project window that it fills. One engine per project window; the window sets the model references
// once right after creating the engine, and the engine never creates or frees them.
//
// The engine is implemented across several files, one per area (lifecycle, days, plants, ...).
class TSproutholdEngine
{
public:
    // Paths of the open project ----------------------------------------------------------------------------
    QString ProjectName;         // display name (key "name" of the project file)
    QString ProjectFilePath;     // full path of the project file
    QString ProjectPath;         // full path of the project folder, no trailing "/"
    QString ProjectFileName;     // the project file's name without folder and extension
    QString ProjectPicturesPath; // ProjectPath + "/Pictures"
    QString ProjectSchemesPath;  // ProjectPath + "/Schemes"
    QString SchemesLibraryPath;  // ProjectPath + "/SchemesLibrary"
    QString ProjectNotebookPath; // ProjectPath + "/Notebook"
    QString LstNotebookFile;     // the notebook page shown last; empty when none

    // Models of the project window (not owned; null until the window sets them) -------------------------
    TGridTableView *cxGridTimetable = nullptr;          // day grid
    TGridTableView *cxGridPlants = nullptr;             // plant grid, banded, with the feeding detail
    TGridTableView *cxGridReminds = nullptr;            // reminders of the focused day
    TGridTableView *cxGridElectro = nullptr;            // device grid
    TGridTableView *cxGridSoils = nullptr;              // fertiliser grid
    TGridTableView *cxGridPlantWhatering = nullptr;     // feeding detail view under each plant row
    TGridTableView *cxGridCharts = nullptr;             // chart list
    TGridTableView *cxGridChartPoints = nullptr;        // series of the shown chart, points as detail
    TGridTableView *cxGridWateringCharts = nullptr;     // plant list of the feeding chart
    TGridTableView *cxGridWateringChartSeries = nullptr; // fertiliser list of the feeding chart
    TGridTableView *cxSchemesGrid = nullptr;            // scheme list
    TGridTableView *cxGalleryAlbumsGrid = nullptr;      // album list
    TGridTableView *cxNoteBookGrid = nullptr;           // notebook page list
    TPictureCanvas *MoonCanvas = nullptr;               // drawing surface of the moon picture
    TPictureImage *MoonImage = nullptr;                 // the moon picture

    // Drawing options of the user chart and of the feeding chart.
    bool ChartCrossVisible = false;
    bool ChartXGridVisible = false;
    bool ChartYGridVisible = false;
    bool ChartShowValues = false;
    bool WateringChartCrossVisible = false;
    bool WateringChartXGridVisible = false;
    bool WateringChartYGridVisible = false;
    bool WateringChartShowValues = false;
    int32_t WateringChartXVal = 0;
    double WateringChartYVal = 0;

    // Stores: created by CreateNewProject or LoadProject, alive as long as the engine.
    std::unique_ptr<TSproutholdJournalMemory> prjMemory;

    // Lifecycle --------------------------------------------------------------------------------------------
    // Creates a new project named ProjectName (set by the caller) in the projects folder, with DaysCount
    // days from StartDate. Refuses (false, with a message) a name that gives no usable file name and a
    // name whose project file or folder is already there: an existing project is never touched. On failure
    // nothing stays on disk and the engine has no stores.
    bool CreateNewProject(double StartDate, uint32_t DaysCount, QString *Error = nullptr);
    // Loads the project whose file the caller put in ProjectFilePath. False, with nothing created, moved or
    // written, when the file names no project folder holding a loadable journal.dat.
    bool LoadProject();
    // Moves the project folder beside FileName under FileName's base name and writes the project file
    // there. False, with a message and nothing changed, when the target exists, lies inside the project
    // folder, or the move fails. The same path in other letter case does nothing (true).
    bool SaveProjectAs(const QString &FileName, QString *Error = nullptr);
    // New display name, written to the project file; file and folder keep their names.
    bool RenameProject(const QString &Name, QString *Error = nullptr);
    // Writes journal.dat. False when the project folder is gone (nothing written, no message) or the write
    // failed (*Error says why; the file keeps its old content).
    bool SaveJournal(QString *Error = nullptr);
    // Computes the paths of a new project from ProjectName and creates its folders.
    bool BuildProjectPaths(QString *Error = nullptr);
    // Stores the layouts of the five journal grids in jGrid1.dat .. jGrid5.dat of the project folder
    // (nothing when the folder is gone). False when a file could not be written.
    bool SaveJournalGrids(QString *Error = nullptr);
    // Restores each grid whose layout file exists; a missing or unreadable file leaves its grid as designed.
    void LoadJournalGrids();

    // The file name a project name gets: each of < > : " / \ | ? * and blank becomes ".", and so do line
    // breaks, which could not be stored in the project file. The main window uses the same rule to refuse
    // a name that is taken.
    static QString ProjectFileNameOf(const QString &Name);
    // The folder every new project goes into: the Documents folder + "/Sprouthold".
    static QString ProjectsFolder();

    // Days: day grid and day details, plants and feeding, devices and fertilisers, timetable --------------
    // The day's panels besides the grids (not owned; null until the window sets them).
    QTextDocument *cxRichEdit = nullptr;     // the day note editor (plain text)
    TShellListModel *JamShellList = nullptr; // the focused day's photos in the Pictures folder

    // What the day operations need of the gallery, the moon picture and the feeding chart, which are
    // areas of their own. An empty link does nothing.
    struct TDayLinks
    {
        std::function<void(const QString &FileName, const QString &AlbumName)> AddMediaFile;
        std::function<void(const QString &FileName)> DeleteMediaFile;
        std::function<bool(QString *Error)> SaveGallery;
        std::function<void()> GalleryRefreshAlbums;
        std::function<void(double Date)> DrawTheMoon;
        std::function<void(bool Reload)> UpdateWateringChartGrid;
    };
    TDayLinks DayLinks;

    // The operations below act on the focused day / plant / feeding row / device / fertiliser. Each one
    // that changes the journal saves it; false means nothing was there to act on, or a file could not be
    // written or copied (*Error then says why; what was done is kept, saved and shown).

    // Day grid and day details.
    void FillTimetableGrid(uint32_t DaysCount, double StartDate);
    void LoadDayDetails();
    bool SaveNoteForDay(QString *Error = nullptr);
    bool NewPhotosForDay(const QStringList &FileNames, const QString &AlbumName, QString *Error = nullptr);
    bool DeletePhoto(QString *Error = nullptr);
    bool EditTemperature(const QString &Text, bool AtOnly, QString *Error = nullptr);
    bool EditRh(const QString &Text, bool AtOnly, QString *Error = nullptr);
    bool EditCo2(const QString &Text, bool AtOnly, QString *Error = nullptr);
    bool EditJournalDayTRC(QString *Error = nullptr);
    void GoToDay();

    // Plants and feeding.
    bool NewPlant(const QString &PlantName, const QString &RootsName, double Birthday, double EndDay,
                  const QString &GrowStage, uint16_t PlantGender, QString *Error = nullptr);
    bool EditPlant(const QString &PlantName, const QString &RootsName, double Birthday, double EndDay,
                   const QString &GrowStage, uint16_t PlantGender, QString *Error = nullptr);
    bool DeletePlant(QString *Error = nullptr);
    bool EditGender(QString *Error = nullptr);
    bool EditStage(QString *Error = nullptr);
    bool SetRemind(QString *Error = nullptr);
    bool SetWateringDone(QString *Error = nullptr);
    bool SetTodayWateringDone(QString *Error = nullptr);
    void CheckForWateringReminds();
    bool EditStuffParams(QString *Error = nullptr);
    // A negative PlantIndex means every @-marked plant, a negative DateIndex every @-marked feeding row.
    bool WritePlantStuff(int32_t PlantIndex, int32_t DateIndex, const TReportSoilItems &SComponents,
                         const QString &PH, const QString &EC, const QString &T, bool Sum,
                         QString *Error = nullptr);
    // Empties Dest and fills it with copies of the items of Source that share nothing with them.
    static void CopyReportPlantItems(const TReportPlantItems &Source, TReportPlantItems &Dest);

    // Devices and fertilisers.
    bool NewDevice(const QString &DeviceName, uint32_t DevicePower, QString *Error = nullptr);
    bool EditDevice(const QString &DeviceName, uint32_t DevicePower, QString *Error = nullptr);
    bool DeleteDevice(QString *Error = nullptr);
    // On every @-marked day.
    bool SetDeviceTimetable(uint32_t DeviceIndex, uint32_t MinutesOn, bool DeviceOn, QString *Error = nullptr);
    // On the journal day of ToDate; a date outside the journal does nothing.
    bool SetDeviceTimetable(uint32_t DeviceIndex, double ToDate, uint32_t MinutesOn, bool DeviceOn,
                            QString *Error = nullptr);
    bool SetDeviceOnStatus(QString *Error = nullptr);
    bool NewSoil(const QString &SoilName, const QString &SoilMeasure, QString *Error = nullptr);
    bool EditSoil(const QString &SoilName, const QString &MeasureName, QString *Error = nullptr);
    bool DeleteSoil(QString *Error = nullptr);

    // Timetable: 0..5 = forward, backward, more days at the end, before the beginning, fewer at the end,
    // at the beginning; any other action changes no day but still saves and refills.
    bool ProcTimetable(int32_t ActionIndex, uint32_t DaysCount, QString *Error = nullptr);

    // Grid fills of the load (and of the timetable and fertiliser changes).
    void FillDayGrid();
    void ShowFeedingColumns();
    void FillPlantGrid();
    void FillDeviceGrid();
    void FillSoilGrid();

private:
    static constexpr int kFirstFeedingColumn = 10; // feeding column of fertiliser j: 10 + j
    static constexpr int kSolutionBand = 2;        // band "Раствор" of the feeding table
    static constexpr int kSolutionBandWidth = 275; // its width without fertiliser columns
    static constexpr int kFeedingColumnWidth = 160;
    // Whole 24-hour spans between two moments, whichever comes first.
    static int64_t WholeDaysBetween(double A, double B);
    // One rule per cell: the value a day-grid, plant-grid or feeding-table cell shows for the journal.
    QVariant DayCellValue(int Day, int Column) const;
    QVariant PlantCellValue(int Plant, int Column) const;
    QVariant FeedingCellValue(int Plant, int Day, int Column) const;
    // Write every journal cell of a row; a new row also gets its @-mark cleared.
    void WriteDayRow(int Day, bool NewRow);
    void WritePlantRow(int Plant, bool WithWatering); // cells 0..9, and 10 when asked
    void WriteFeedingRow(TGridDataController *Detail, int Plant, int Day, bool NewRow);
    void AppendPlantRows(int Plant, bool WithWatering);
    void WriteDeviceDayCells(int Device, int Day);
    void RefreshConsumption(int Day);
    void RefreshAllConsumption();
    void RenumberRows(TGridTableView *Grid);
    bool EnsureFeedingColumn(int Column);
    void SetSolutionBandWidth(int Width);
    int FocusedDay() const;
    int FocusedPlant() const;
    int FocusedFeedingRow(int Plant) const;
    bool EditReading(QString TDayItem::*Field, int Column, const QString &Text, bool AtOnly, QString *Error);
    bool Journal() const;
    TSproutholdProject &Project() const;

public:
    // (end of days)

    // Calendar and charts: reminders and calendar events, user charts, feeding chart ---------------------
    // (end of calendar and charts)

    // Gallery, scheme list, notebook pages, moon picture -------------------------------------------------
    // (end of gallery, schemes, notebook, moon)

private:
    // The "workdir" value for the current paths: the folder's own name when it lies beside the project
    // file, its full path otherwise, so that rewriting the file never makes the project unopenable.
    QString WorkdirValue() const;
    bool WriteProjectFile(const QString &FilePath, QString *Error) const;
    void SetFolderPaths();
    void CreateFolderPaths() const;
};

} // namespace sprout
