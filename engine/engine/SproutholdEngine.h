#pragma once

#include "engine/engine/EngineModels.h"
#include "engine/engine/EngineResult.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/grid/GridModel.h"
#include "platform/picture/PictureImage.h"
#include "platform/shelllist/ShellListModel.h"

#include <QLockFile>
#include <QString>

#include <QList>
#include <QPair>

#include <cstdint>
#include <functional>
#include <memory>

class QTextDocument;

namespace sprout {

// The engine of one open project: the paths of its project file and folder, its stores, and the models of
// the project window that it fills. One engine per project window; the window hands over its models
// (AttachModels) once right after creating the engine, and the engine never creates or frees them.
//
// The engine is implemented across several files, one per area (lifecycle, days, plants, ...).
class TSproutholdEngine : public TEngineModels
{
public:
    // The name of the lock file that a project folder holds while a program has the project open.
    static QString ProjectLockFileName() { return QStringLiteral(".sprouthold.lock"); }
    // Set by a LoadProject refused because another running program has the project open.
    bool ProjectLockedElsewhere = false;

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

    // Models of the project window: the base TEngineModels, null until the window hands them over.
    void AttachModels(const TEngineModels &Models) { static_cast<TEngineModels &>(*this) = Models; }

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

    // Read access for the windows, which change the stores only through the operations below.
    // The journal store; null before a project is created or loaded.
    const TSproutholdJournalMemory *JournalStore() const { return prjMemory.get(); }
    // The open project's record; null without one.
    const TSproutholdProject *ProjectRecord() const;
    // The names of the gallery's albums in their order; empty without a project.
    QStringList GalleryAlbumNames() const;
    // The schemes in their order (name and bare file name); null without a project.
    const TSchemeItems *SchemeItems() const;
    // The user charts in their order; null before a project is created or loaded.
    const TSproutholdCharts *ChartRecords() const;
    // The gallery view's filter that shows exactly album Album's pictures ("/" for none or no album).
    QString GalleryAlbumFilter(int Album) const;

    // Lifecycle --------------------------------------------------------------------------------------------
    // Creates a new project named ProjectName (set by the caller) in the projects folder, with DaysCount
    // days from StartDate. Refuses (false, with a message) a name that gives no usable file name and a
    // name whose project file or folder is already there: an existing project is never touched. On failure
    // nothing stays on disk and the engine has no stores.
    TEngineResult CreateNewProject(double StartDate, uint32_t DaysCount);
    // Loads the project whose file the caller put in ProjectFilePath. Failed, with a message naming the
    // path and nothing created, moved or written, when the file cannot be read, names no project folder,
    // the folder holds no readable, whole journal.dat, or a data file or folder of the project is a link.
    TEngineResult LoadProject();
    // The data files that the last LoadProject found but could not read (charts, gallery, schemes, calendar):
    // their data opened empty, and each is set aside rather than overwritten by the first save.
    QStringList UnreadableFiles;
    // Moves the project folder beside FileName under FileName's base name and writes the project file
    // there. False, with a message and nothing changed, when the target exists, lies inside the project
    // folder, or the move fails. The same path in other letter case does nothing (true).
    TEngineResult SaveProjectAs(const QString &FileName);
    // Removes what a save as across file systems killed part-way left behind (its unfinished copy); the
    // program calls it once at start.
    static void RemovePartialCopies();
    // New display name, written to the project file; file and folder keep their names.
    TEngineResult RenameProject(const QString &Name);
    // Writes journal.dat. False when the project folder is gone (nothing written, nor the folder made again)
    // or the write failed; the message says which, and the file keeps its old content.
    TEngineResult SaveJournal();
    // Changes that did not reach the disk: after a failed save of journal.dat, calendar.dat, charts.dat or
    // gallery.dat the data stays in memory (and on the lists) until a later save of that file succeeds. The
    // reason is the first failure still standing; empty when everything is on disk.
    bool HasUnsavedChanges() const { return !fUnsaved.isEmpty(); }
    QString UnsavedChangesReason() const;
    // Writes again each file whose last save failed; the first failure, if any.
    TEngineResult SaveUnsavedChanges();
    // Called whenever HasUnsavedChanges or the reason changes, so the window can show it.
    std::function<void()> UnsavedChangesChanged;
    // Computes the paths of a new project from ProjectName and creates its folders.
    TEngineResult BuildProjectPaths();
    // Stores the layouts of the five journal grids in jGrid1.dat .. jGrid5.dat of the project folder
    // (nothing when the folder is gone, which fails as SaveJournal does). False when a file could not be written.
    TEngineResult SaveJournalGrids();
    // Restores each grid whose layout file exists; a missing or unreadable file leaves its grid as designed.
    void LoadJournalGrids();

    // The file name a project name gets: each of < > : " / \ | ? * and blank becomes ".", and so do line
    // breaks, which could not be stored in the project file. The main window uses the same rule to refuse
    // a name that is taken.
    static QString ProjectFileNameOf(const QString &Name);
    // The folder every new project goes into: the Documents folder + "/Sprouthold".
    static QString ProjectsFolder();

    // Days: day grid and day details, plants and feeding, devices and fertilisers, timetable --------------
    // The operations below act on the focused day / plant / feeding row / device / fertiliser. Each one
    // that changes the journal saves it; false means nothing was there to act on, or a file could not be
    // written or copied (*Error then says why; what was done is kept, saved and shown).

    // Day grid and day details.
    void FillTimetableGrid(uint32_t DaysCount, double StartDate);
    void LoadDayDetails();
    TEngineResult SaveNoteForDay();
    // The note editor's text, when the user changed it, goes into the day it was shown for and the
    // journal is saved; the windows call it before another day is shown and when they close, so a note
    // is never dropped by leaving its day.
    TEngineResult KeepShownNote();
    TEngineResult NewPhotosForDay(const QStringList &FileNames, const QString &AlbumName);
    TEngineResult DeletePhoto();
    TEngineResult EditTemperature(const QString &Text, bool AtOnly);
    TEngineResult EditRh(const QString &Text, bool AtOnly);
    TEngineResult EditCo2(const QString &Text, bool AtOnly);
    TEngineResult EditJournalDayTRC();
    void GoToDay();

    // Plants and feeding.
    TEngineResult NewPlant(const QString &PlantName, const QString &RootsName, double Birthday, double EndDay,
                  const QString &GrowStage, uint16_t PlantGender);
    TEngineResult EditPlant(const QString &PlantName, const QString &RootsName, double Birthday, double EndDay,
                   const QString &GrowStage, uint16_t PlantGender);
    TEngineResult DeletePlant();
    TEngineResult EditGender();
    TEngineResult EditStage();
    TEngineResult SetRemind();
    TEngineResult SetWateringDone();
    TEngineResult SetTodayWateringDone();
    void CheckForWateringReminds();
    TEngineResult EditStuffParams();
    // A negative PlantIndex means every @-marked plant, a negative DateIndex every @-marked feeding row.
    TEngineResult WritePlantStuff(int32_t PlantIndex, int32_t DateIndex, const TReportSoilItems &SComponents,
                         const QString &PH, const QString &EC, const QString &T, bool Sum);
    // Replaces the project's feeding recipes and saves the journal.
    TEngineResult SaveRecipes(const TReportPlantItems &Recipes);

    // Devices and fertilisers.
    TEngineResult NewDevice(const QString &DeviceName, uint32_t DevicePower);
    TEngineResult EditDevice(const QString &DeviceName, uint32_t DevicePower);
    TEngineResult DeleteDevice();
    // On every @-marked day.
    TEngineResult SetDeviceTimetable(uint32_t DeviceIndex, uint32_t MinutesOn, bool DeviceOn);
    // On the journal day of ToDate; a date outside the journal does nothing.
    TEngineResult SetDeviceTimetable(uint32_t DeviceIndex, double ToDate, uint32_t MinutesOn, bool DeviceOn);
    TEngineResult SetDeviceOnStatus();
    TEngineResult NewSoil(const QString &SoilName, const QString &SoilMeasure);
    TEngineResult EditSoil(const QString &SoilName, const QString &MeasureName);
    TEngineResult DeleteSoil();

    // Timetable: 0..5 = forward, backward, more days at the end, before the beginning, fewer at the end,
    // at the beginning; any other action changes no day but still saves and refills.
    // Refused, with a message and nothing changed, when the run would hold more than
    // daycount::kMaxJournalDays days, a date would leave the calendar, or a cut would leave no day.
    TEngineResult ProcTimetable(int32_t ActionIndex, uint32_t DaysCount);
    // A journal of DaysCount days may be made (CreateNewProject and the dialogs ask the same).
    static TEngineResult CheckDaysCount(uint64_t DaysCount);

    // Grid fills of the load (and of the timetable and fertiliser changes).
    void FillDayGrid();
    void ShowFeedingColumns();
    void FillPlantGrid();
    void FillDeviceGrid();
    void FillSoilGrid();

private:
    // The fertiliser list's "Расход": each fertiliser's total over the plants of the day (zeros for none).
    void ShowSoilTotals(const TDayItem *day);
    void ShowFocusedDaySoilTotals();
    // Before a store is written: "nothing to do" with no project, a failure that names the folder when the
    // project folder is gone (it is not made again, and the user must know the change is not kept), else Done.
    TEngineResult CheckProjectFolderForSave() const;
    // One rule per cell: the value a day-grid, plant-grid or feeding-table cell shows for the journal.
    QVariant DayCellValue(int Day, int Column) const;
    QVariant PlantCellValue(int Plant, int Column) const;
    QVariant FeedingCellValue(int Plant, int Day, int Column) const;
    // The day rows (as many as given, at most the journal's) read every cell the engine has not written
    // from the journal, as the feeding rows do: a fill copies no day value.
    void FillDayRows(qint64 Days);
    QVariant JournalDayValue(int Day, int Column) const; // null outside the journal
    void WritePlantRow(int Plant, bool WithWatering); // cells 0..9, and 10 when asked
    void WriteFeedingRow(TGridDataController *Detail, int Plant, int Day, bool NewRow);
    void AppendPlantRows(int Plant, bool WithWatering);
    // The feeding rows of a plant read the cells the engine has not written from the journal (what
    // WriteFeedingRow would have written for a new row), so a load copies no feeding value.
    void ReadFeedingFromJournal(TGridDataController *Detail) const;
    QVariant JournalFeedingValue(int Plant, int Day, int Column) const; // null outside the journal
    void WriteDeviceDayCells(int Device, int Day);
    void RefreshConsumption(int Day);
    void RefreshAllConsumption();
    void RenumberRows(TGridTableView *Grid, int NumberColumn);
    // The record the grower has just added becomes the current one, so that edit and delete are ready for it.
    static void FocusAddedRecord(TGridTableView *Grid, int Record);
    bool EnsureFeedingColumn(int Column);
    void SetSolutionBandWidth(int Width);
    int FocusedDay() const;
    // After photos of day d were added or deleted: the cell, the photo list, journal and gallery saved and
    // the albums refreshed; then the first failure (or a save error) is reported.
    TEngineResult FinishPhotoChange(int d, const QString &failure);
    int FocusedPlant() const;
    int FocusedFeedingRow(int Plant) const;
    TEngineResult EditReading(QString TDayItem::*Field, int Column, const QString &Text, bool AtOnly);
    TEngineResult CheckTimetableChange(int32_t ActionIndex, uint32_t DaysCount) const;
    // The day whose note the editor shows, by position and date (-1 when none).
    int fNoteDay = -1;
    double fNoteDate = 0;
    bool Journal() const;
    TSproutholdProject &Project() const;

public:
    // (end of days)

    // Calendar and charts: reminders and calendar events, user charts, feeding chart ---------------------
    // The chart store, named by an elaborated type specifier so that this header needs no more includes:
    // engine/store/ChartMemory.h.
    struct TChartMemoryDelete { void operator()(class TSproutholdChartMemory *Memory) const; };
    std::unique_ptr<TSproutholdChartMemory, TChartMemoryDelete> prjChartMemory; // the chart store

    // The label colour of a reminder's event (pale green, Windows 0x00BBGGRR).
    static constexpr quint32 kRemindEventColor = 13369054;

    // Reminders. Each operation changes the journal, writes the day's count into day-grid cell 4, keeps
    // the reminders grid of the focused day in step, saves journal.dat and calendar.dat; with bScheduler
    // the reminder's calendar events change too. The one-date forms do nothing for a date that is not a
    // day of the journal; edit and delete skip a day without a reminder at the focused reminder's
    // position. A reminder's UID is renewed by an edit only together with its event, so the two stay
    // linked. False when a file could not be written (*Error says why; memory and grids are changed).
    TEngineResult NewRemind(double ToDate, const QString &Text, uint16_t GlyphIndex, bool bScheduler);
    TEngineResult NewRemind(const QString &Text, uint16_t GlyphIndex, bool bScheduler);
    TEngineResult EditRemind(double ToDate, const QString &Text, uint16_t GlyphIndex, bool bScheduler);
    TEngineResult EditRemind(const QString &Text, uint16_t GlyphIndex, bool bScheduler);
    TEngineResult DeleteRemind(bool bScheduler);
    TEngineResult DeleteRemind(double Date, bool bScheduler);

    // Calendar events. An all-day event from StartDate to EndDate with the custom fields "IconIndex" and
    // "uid".
    void NewSchedulerEvent(double StartDate, double EndDate, quint32 LabelColor, const QString &EvCaption,
                           const QString &EvMessage, int32_t ImageIndex, const QString &Uid);
    // The first event of the days StartDate to EndDate whose "uid" is Uid gets the new texts, colour,
    // picture and NewUid; its Start and Finish stay. No such event: nothing changes.
    void ChangeSchedulerEvent(double StartDate, double EndDate, quint32 LabelColor, const QString &EvCaption,
                              const QString &EvMessage, int32_t ImageIndex, const QString &Uid,
                              const QString &NewUid);
    // Deletes the first event of the day of Date whose "uid" is Uid.
    void DeleteSchedulerEvent(double Date, const QString &Uid);
    // An event with a fresh "uid" of its own.
    void SchedullerAddEvent(double StartDate, double EndDate, quint32 LabelColor, const QString &EvCaption,
                            const QString &EvMessage, int32_t ImageIndex, bool AllDayEvent);
    // Writes calendar.dat; nothing when the project folder is gone. A calendar.dat found unreadable at
    // load is moved aside first, never overwritten.
    TEngineResult SaveSchedulerStorage();

    // User charts. Each change saves charts.dat at once and redraws the chart into the first pane of
    // ChartView. Indexes that name no chart, series or point change nothing. False when charts.dat could
    // not be written (*Error says why; the store and the grids are changed).
    TEngineResult SaveCharts();
    TEngineResult NewChart(const QString &ChartName, long double MaxY, uint32_t MaxX);
    // Draws chart ChartIndex; with ReloadPointsGrid also refills the series grid. -1 or an index past
    // the last chart leaves the drawing as it is.
    void LoadChart(int32_t ChartIndex, bool ReloadPointsGrid);
    TEngineResult NewChartPoint(int32_t SerieIndex, int32_t X, long double Y);
    // A negative X maximum counts as 0: the stored maximum is unsigned.
    TEngineResult ChangeChartMaxXY(int32_t ChartIndex, int32_t X, long double Y);
    TEngineResult EditChart(int32_t ChartIndex, const QString &NewName, int32_t maxX, long double maxY);
    TEngineResult DeleteChart(int32_t ChartIndex);
    TEngineResult NewChartSerie(const QString &SerieName, quint32 Color);
    TEngineResult EditChartSerie(int32_t ChartIndex, int32_t SerieIndex, const QString &NewName, quint32 NewColor);
    TEngineResult DeleteChartSerie(int32_t ChartIndex, int32_t SerieIndex);
    // Shows or hides one drawn series; nothing is stored and the next drawing shows it again.
    void ChartSerieVisible(int32_t ChartIndex, int32_t SerieIndex, bool Visible);
    TEngineResult NewChartPoints(const TVarChartSerieItems &VarChartSerieItems);
    TEngineResult DeleteChartPoint(int32_t ChartIndex, int32_t SerieIndex, int32_t PointIndex);
    // Fills the chart list from the store and empties the series grid.
    void FillChartGrids();

    // Feeding chart: one line per fertiliser of one plant, X = the day's number, Y = the amount.
    // Brings the plant list and its fertiliser lists in line with the journal, then draws the focused
    // plant's chart. Without plants the lists are emptied and the chart cleared.
    void UpdateWateringChartGrid(bool GridReload);
    // Draws plant ChartIndex; -1 (or no such plant) leaves the view empty.
    void LoadWateringChart(int32_t ChartIndex);
    void WateringChartSerieVisible(int32_t ChartIndex, int32_t SerieIndex, bool Visible);

private:
    // The pane settings shared by the user chart and the feeding chart.
    static void ConfigureChartPane(struct TChartPane &Pane, const QString &Title, double XMaximum,
                                   bool CrossVisible, bool XGridVisible, bool YGridVisible);
    static void ConfigureChartSeries(struct TChartSeries &Series, const QString &Legend, quint32 Color,
                                     bool ShowValues, double YMaximum);
    static void SetDrawnSeriesVisible(TChartView *View, int32_t SerieIndex, bool Visible);
    // The chart store and the calendar at project creation and load.
    void CreateChartStore();
    void LoadChartStore();
    void LoadCalendar();
    // The reminder steps shared by the operations.
    TEngineResult SaveAfterRemind();
    int32_t FocusedRemind() const;
    // The day of Date and the focused reminder position on it; false when either is not there.
    bool FocusedRemindOn(double Date, int32_t &Day, int32_t &Remind) const;
    bool IsMarkedDay(int32_t Day) const;
    // The marked days of the journal, and those of them that have a reminder at position Remind.
    QList<int32_t> MarkedDays() const;
    QList<int32_t> MarkedDaysHolding(int32_t Remind) const;
    void SetDayRemindCount(int32_t Day, bool EmptyForZero);
    void RefillRemindsGrid();
    void AppendRemindRow(const QString &Text, uint16_t GlyphIndex);
    // The day to look for a changed or deleted reminder's event on: its day, unless the event is elsewhere
    // (moved in the calendar, or the journal's days were shifted) and is the only one with Uid, while no
    // reminder holds Uid any more.
    double RemindEventDate(double Date, const QString &Uid) const;
    bool AnyRemindHolds(const QString &Uid) const;
    // A new event of the calendar with the given "uid"; nothing without a calendar.
    void PostNewSchedulerEvent(double StartDate, double EndDate, quint32 LabelColor, const QString &EvCaption,
                               const QString &EvMessage, int32_t ImageIndex, bool AllDayEvent, const QString &Uid);

public:
    // (end of calendar and charts)

    // Gallery, scheme list, notebook pages, moon picture -------------------------------------------------
    // Their models are in TEngineModels. The stores are named by elaborated type specifiers so that this
    // header needs no more includes: engine/store/SchemesMemory.h and engine/store/GalleryMemory.h.
    // The scheme and gallery stores, made by CreateNewProject or LoadProject.
    struct TSchemesDelete { void operator()(class TSproutholdSchemes *Schemes) const; };
    struct TGalleryDelete { void operator()(class TSproutholdGallery *Gallery) const; };
    std::unique_ptr<TSproutholdSchemes, TSchemesDelete> prjSchemesList;
    std::unique_ptr<TSproutholdGallery, TGalleryDelete> prjGalleryMemory;

    // Gallery. The focused album is the album of the focused record of cxGalleryAlbumsGrid (record i shows
    // album i); the selected pictures are those selected in JamGallery. An operation that fails part-way
    // keeps what it did, saves it and refreshes the album list, and returns false with the reason in
    // *Error. Stored file names that are not bare file names are never used as paths.
    // Writes gallery.dat; false when there is no project or the file cannot be written.
    TEngineResult SaveGallery();
    // Rebuilds the album list (number, name, picture count) and focuses the same record again when it is
    // still there.
    void GalleryRefreshAlbums();
    // Copies each file under the next free number of the Pictures folder (never replacing a file) and puts
    // it into the album named AlbumName, made when no album has the name. Stops at a file that cannot be
    // copied.
    TEngineResult NewGalleryMediaFiles(const QStringList &FileNames, const QString &AlbumName);
    // The same into album Album itself (the album list's "Добавить в альбом ..."), even when an album
    // before it has the same name.
    TEngineResult NewGalleryMediaFilesToAlbum(const QStringList &FileNames, int Album);
    // Deletes the selected pictures from the gallery, from the journal days (the first entry of each day
    // that names the file) and from the Pictures folder. A file already gone is no failure; one that cannot
    // be deleted stops the operation with that picture and the ones not yet handled kept as they were.
    TEngineResult DeleteGalleryPhotos();
    // Moves the selected pictures of the focused album to the end of the album named AlbumName.
    TEngineResult MoveGalleryItemsToNewAlbum(const QString &AlbumName);
    // New name of the focused album; the caller rewrites the list cell.
    TEngineResult RenameAlbum(const QString &AlbumName);
    // Deletes the focused album with its pictures, their files and their day entries. A file that exists
    // but cannot be deleted stops the operation at that picture; the album then stays with the pictures
    // not yet handled.
    TEngineResult DeleteGalleryAlbum();

    // Scheme list: every change is written to schemes.dat at once; when that fails, the list is left as it
    // was and false comes back with the reason.
    // Appends the scheme (its file, a bare name in the Schemes folder, made by the caller) and its list row.
    TEngineResult NewScheme(const QString &Name, const QString &FileName);
    // New name of scheme SchemeInde; the caller rewrites the list cell.
    TEngineResult EditScheme(uint32_t SchemeInde, const QString &Name);
    // Removes scheme SchemeInde from the list, then its file (a file that cannot be deleted is left
    // silently). The caller removes the row and renumbers the others.
    TEngineResult DeleteScheme(uint32_t SchemeInde);

    // Notebook pages: the *.rvf files of ProjectNotebookPath, shown in cxNoteBookGrid (number, file name).
    // Fills the page list from the folder, in natural name order (2 before 10, letter case ignored).
    void ReloadNotebookFiles();
    // Loads the page of the focused row into the editor and makes it the current page. A page whose file is
    // missing still becomes current, the editor keeping its document. A page that cannot be read, is not
    // ours or is damaged does not load: false with the reason; the editor is emptied and there is no current
    // page, so a save can put no other page's text over it, nor over the page shown before.
    TEngineResult LoadNotePadFromFile();
    // Writes the editor's document to the current page. False with the reason when there is no current
    // page, the Notebook folder is gone or the file cannot be written (the old file stays whole); the
    // caller then keeps its changed flag.
    TEngineResult SaveNotepad();
    // Makes a new empty page named after PageName (cleaned by MakeSafeFileName, "(1)", "(2)", ... before
    // the extension while the name is taken), lists it, makes it current and focuses its row. An empty or
    // blank name is refused.
    TEngineResult NoteBookAddNewPageFile(const QString &PageName);

    // Moon picture: draws the Moon of Date into MoonImage; false when there is no picture control or the
    // photograph is missing.
    bool DrawTheMoon(double Date);

private:
    // Steps of creation, loading and save-as for these areas.
    void CreateSchemesStore();
    void CreateGalleryStore();
    void LoadSchemesStore();
    void LoadGalleryStore();
    void FillSchemesGrid();
    void PointGalleryAtPictures();
    // The focused record of the album list, -1 when none.
    int GalleryFocusedAlbum() const;
    // The focused album, or -1 with the failure "Альбом не выбран" in Refusal.
    int FocusedAlbumOrError(TEngineResult &Refusal) const;
    // Focuses record Album again and makes it the top row, or empties the gallery view when the list has no
    // such record (-1 leaves no record focused).
    void GalleryRestoreFocus(int Album);
    // Removes, from every journal day, the first photo entry naming FileName and rewrites the day's photo
    // count; true when any day changed.
    bool RemovePhotoFromDays(const QString &FileName);
    // Every picture name the gallery and the journal days list, whether or not its file is still there: a
    // new picture never takes one of them, or their entries would show and delete it as their own.
    QStringList ListedPictureNames() const;
    // Saves the journal (when Journal) and the gallery, refreshes the album list and restores the focus to
    // Album (when RestoreFocus); the first failure is the one reported.
    TEngineResult GalleryFinish(bool Journal, int Album, bool RestoreFocus);
    // The copying of both NewGalleryMediaFiles: each copy goes into album Album when it is an album's
    // index, else into the album named AlbumName.
    TEngineResult CopyGalleryMediaFiles(const QStringList &FileNames, const QString &AlbumName, int Album);

public:
    // (end of gallery, schemes, notebook, moon)

private:
    // The "workdir" value for the current paths: the folder's own name when it lies beside the project
    // file, its full path otherwise, so that rewriting the file never makes the project unopenable.
    QString WorkdirValue() const;
    TEngineResult WriteProjectFile(const QString &FilePath) const;
    // Takes the project folder's lock (a stale one left by a killed program is taken over); Failed, with
    // ProjectLockedElsewhere set, when another running program holds it.
    TEngineResult LockProjectFolder(const QString &Folder, const QString &FilePath);
    // Shared by the engines of this program that have the same folder open (the windows never do; tests
    // reopen a project beside the engine that made it).
    std::shared_ptr<QLockFile> fProjectLock;
    void SetFolderPaths();
    void CreateFolderPaths() const;
    // Every save of a store's file reports here: a failure is remembered with the save that failed, a success
    // forgets it; "nothing to do" changes nothing.
    using TStoreSave = TEngineResult (TSproutholdEngine::*)();
    TEngineResult NoteSave(TStoreSave Save, TEngineResult Result);
    QList<QPair<TStoreSave, QString>> fUnsaved; // the save, its reason; in the order the failures came

    // What the day and feeding rows' value sources reach the engine through; cleared first when the engine
    // goes or is assigned another, so a grid that outlives it reads nulls. Never carried over to another
    // engine. Declared last, so destroyed first.
    struct TSelfRef
    {
        std::shared_ptr<const TSproutholdEngine *> Engine;
        TSelfRef() = default;
        TSelfRef(TSelfRef &&) noexcept {}
        TSelfRef &operator=(TSelfRef &&) noexcept
        {
            Release();
            return *this;
        }
        ~TSelfRef() { Release(); }
        // The pointer to self, made on first use.
        const std::shared_ptr<const TSproutholdEngine *> &Of(const TSproutholdEngine *self)
        {
            if (!Engine)
                Engine = std::make_shared<const TSproutholdEngine *>(self);
            return Engine;
        }
        void Release()
        {
            if (Engine)
                *Engine = nullptr;
            Engine.reset();
        }
    };
    mutable TSelfRef fSelfRef;
};

} // namespace sprout
