#pragma once

#include "engine/store/SproutholdJournalMemory.h"
#include "platform/grid/GridModel.h"

#include <QString>

#include <cstdint>
#include <memory>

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
