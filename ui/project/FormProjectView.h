#pragma once
// The window of one open project, shown as a tab of the main window. It owns the project's engine and
// hands it the models of its tables, editors, calendar, charts, shell lists and moon picture.

#include "platform/http/HttpClient.h"
#include "ui/forum/ForumExportSource.h"
#include "ui/project/DeferredParts.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "engine/types/Types.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QPushButton;
class QDoubleSpinBox;
class QFontComboBox;
class QMenu;
class QSlider;
class QToolButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolBar;

namespace Ui {
class TFormProjectView;
} // namespace Ui

namespace sprout {

class TChartView;
class TDgrLibraryManager;
class TDiagram;
class TDiagramEditor;
class TDiagramView;
class TfmDiagramEditor;
class TChartViewWidget;
class TDateNavigator;
struct TEngineModels;
class TEngineResult;
class TGridControl;
class TGridTableView;
class TPictureCanvas;
class TPictureImage;
class TPictureLabel;
class TRichDocument;
class TRichEdit;
class TRichEditActions;
class TRichRuler;
class TSchedulerStorage;
class TSchedulerView;
class TShellListModel;
class TShellListView;
class TSproutholdEngine;
class TPageChangeGuard;
struct TSchedulerEvent;

class TFormForumExport;
struct TSproutholdProject;

class TFormProjectView : public QWidget, public TForumExportSource
{
    Q_OBJECT
public:
    explicit TFormProjectView(QWidget *parent = nullptr);
    ~TFormProjectView() override;

    // The caption a window keeps when its project could not be loaded.
    static QString DesignedCaption();

    // Fields of the window ---------------------------------------------------------------------------
    QString LastSchemeFile;
    std::unique_ptr<TSproutholdEngine> MioVerdello;
    int TodayIndex = -1;
    bool IsProjectLoaded = false;
    bool AbortExport = false;
    // The photo upload's client (ui/project/ForumPhotoUpload.cpp); AbortForumExport and closing the window
    // abort it.
    THttpClient HttpCli1;
    // Uploads one picture to the image host: 0 with both links filled, -1 on failure.
    int UploadImageFile(const QString &AFileName, QString &PictureUrl, QString &PreviewUrl) override;

    // Creates the project whose name the caller set in the engine. False (with the reason) when refused.
    TEngineResult NewProject(double StartDate, quint32 DaysCount);
    // Loads the project whose file the caller set in the engine's ProjectFilePath.
    // Failed with the engine's reason when the project could not be loaded (the window then stays empty).
    TEngineResult LoadProject();
    TEngineResult SaveProjectAs(const QString &FileName);

    // Busy display around longer operations: the text goes out as BusyTextChanged (the main window shows it
    // in its status bar), the pages are closed to input while paint events still get through.
    void ShowBusy(const QString &Text);
    void ShowIdle();
    QString BusyText() const { return fBusyText; }

    // Event handlers.
    void FormShow();
    void FormActivate();
    // Saves what the window keeps on closing: only for a loaded project. False when the window stays open:
    // the changed notebook page could not be written (the user was told).
    bool FormClose();
    // Takes in an open cell editor and offers a changed notebook page for saving; false when the page
    // could not be written, and the window stays.
    bool CanClose();
    // The session ends: what is being edited (a cell, the notebook page, a scheme in its editor) and what
    // the window keeps on closing are saved without a question. The first failure, if any.
    TEngineResult SaveForSessionEnd();
    // "Изменения не сохранены: <reason>" while changes of the project did not reach the disk (a save failed),
    // empty when everything is on disk. SavedStateChanged says when it changes.
    QString UnsavedChangesText() const;
    void Timer1Timer();
    void cxPageControl1PageChanging(int newPage);

    // Controls ---------------------------------------------------------------------------------------
    Ui::TFormProjectView *ui() const { return fUi.get(); }
    QTabWidget *cxPageControl1 = nullptr;
    QTimer *Timer1 = nullptr;

    // Table views (the models; the grid widgets are "<view>Grid").
    TGridTableView *cxGridTimetable = nullptr;
    TGridTableView *cxGridPlants = nullptr;
    TGridTableView *cxGridPlantWhatering = nullptr;
    TGridTableView *cxGridReminds = nullptr;
    TGridTableView *cxGridElectro = nullptr;
    TGridTableView *cxGridSoils = nullptr;
    TGridTableView *cxGrid7TableView1 = nullptr;  // chart list
    TGridTableView *cxGrid6TableView1 = nullptr;  // series of the shown chart
    TGridTableView *cxGrid6TableView2 = nullptr;  // points of a series
    TGridTableView *cxGridTableView4 = nullptr;   // plants of the feeding chart
    TGridTableView *cxGrid11TableView1 = nullptr; // fertilisers of a plant in the feeding chart
    TGridTableView *cxGridTableView1 = nullptr;   // scheme list
    TGridTableView *cxGridTableView2 = nullptr;   // album list
    TGridTableView *cxGridTableView3 = nullptr;   // notebook page list
    QList<TGridTableView *> TopLevelViews() const;
    // The table widget of a view. The tables of pages not on view at the first paint are made when their
    // page first shows; asking for one here makes it first.
    TGridControl *GridOf(const TGridTableView *view);

    TRichDocument *cxRichEdit1Document = nullptr;   // the day's note
    TRichEdit *cxRichEdit1 = nullptr;
    TRichDocument *RichViewEdit1Document = nullptr; // the notebook page (its editor: Notebook())
    TShellListModel *JamShellList1 = nullptr; // photos of the focused day
    TShellListModel *JamShellList2 = nullptr; // pictures of the focused album
    TShellListView *JamShellList1View = nullptr;
    TShellListView *JamShellList2View = nullptr;
    TSchedulerStorage *cxSchedulerStorage1 = nullptr;
    TSchedulerView *cxScheduler1 = nullptr;
    TDateNavigator *cxDateNavigator1 = nullptr;
    TChartView *ChartView = nullptr;         // drawn by AdvGDIPChartView1
    TChartView *WateringChartView = nullptr; // drawn by AdvGDIPChartView2
    TChartViewWidget *AdvGDIPChartView1 = nullptr;
    TChartViewWidget *AdvGDIPChartView2 = nullptr;
    TPictureImage *MoonImage = nullptr;
    std::unique_ptr<TPictureCanvas> MoonCanvas;
    TPictureLabel *Image1 = nullptr;

    // Option bars of the two charts.
    QAction *dxBarButton143 = nullptr; // "Прицел"
    QAction *dxBarButton144 = nullptr; // "Сетка Y"
    QAction *dxBarButton145 = nullptr; // "Сетка X"
    QAction *dxBarButton185 = nullptr; // "Значения"
    QDoubleSpinBox *cxBarEditItemYaxis = nullptr;
    QSpinBox *cxBarEditItemXaxis = nullptr;
    QAction *dxBarButton186 = nullptr; // feeding chart "Прицел"
    QAction *dxBarButton187 = nullptr; // "Сетка Y"
    QAction *dxBarButton188 = nullptr; // "Сетка X"
    QAction *dxBarButton189 = nullptr; // "Значения"
    QSpinBox *cxBarEditItem1 = nullptr; // "Ось Y"
    QSpinBox *cxBarEditItem3 = nullptr; // "Ось X"

protected:
    void showEvent(QShowEvent *event) override;
    void ArrangeSplitters();
    bool event(QEvent *event) override;

private:
    void FormCreate();
    void CreateGrids();
    // The table widget of a view, in its host; first made at once, or when its page first shows.
    void PlaceGrid(TGridTableView *view, QWidget *host, bool deferred);
    // Runs then on the view's table widget: now when it is made, otherwise once it is.
    void OnGridMade(const TGridTableView *view, std::function<void(TGridControl &)> then);
    TGridControl *MadeGridOf(const TGridTableView *view) const;
    TDeferredParts fDeferred;
    QHash<const TGridTableView *, QWidget *> fGridHosts;
    QHash<const TGridTableView *, std::vector<std::function<void(TGridControl &)>>> fGridMade;
    void CreateEditors();
    void CreateChartBars();
    // The window's models as the engine gets them: the one place that lists them.
    TEngineModels EngineModels() const;
    void SetEngineReferences();
    void AfterProjectReady();
    // Takes in the value of a table cell whose editor is still open, as leaving the row does.
    void PostOpenCellEditor();
    // The day note, the calendar and the table layouts, as closing writes them.
    TEngineResult SaveWindowData();
    // Changes a failed save left in memory: saved again, let go, or the window stays (false).
    bool AskSaveUnsavedChanges();
    bool fUnsavedLetGo = false; // the user closes without them: not asked again, no further message

    std::unique_ptr<Ui::TFormProjectView> fUi;
    // Set and cleared like a flag; a change is shown at once (the notebook tab's "*").
    class TShownFlag
    {
    public:
        std::function<void(bool)> Shown;
        TShownFlag &operator=(bool on)
        {
            if (on != FOn) {
                FOn = on;
                if (Shown)
                    Shown(on);
            }
            return *this;
        }
        operator bool() const { return FOn; }

    private:
        bool FOn = false;
    };
    TShownFlag RVNoteBookEdited;
    bool fShown = false;
    QString fBusyText;
    // Journal tab ----
public:
    // Commands of the journal tab's bars and pop-up menus, made by SetupJournalTab.
    QMenu *dxBarSubItemDayMarks = nullptr;      // day bar "@"
    QAction *dxBarButtonTimetable = nullptr;    // "Расписание"
    QAction *dxBarButtonGoToDay = nullptr;      // "На сегодня"
    QAction *dxBarButton3 = nullptr;            // reminders "Добавить"
    QAction *dxBarButton10 = nullptr;           // reminders "Редактировать"
    QAction *dxBarButton11 = nullptr;           // reminders "Удалить"
    QAction *dxBarButtonDeviceAdd = nullptr;
    QAction *dxBarButtonDeviceEdit = nullptr;
    QAction *dxBarButtonDeviceDelete = nullptr;
    QAction *dxBarButtonNoteSave = nullptr;
    QAction *dxBarButtonNoteTime = nullptr;     // "[Время]"
    QAction *dxBarButtonNotePaste = nullptr;
    QAction *dxBarButtonMediaAdd = nullptr;
    QAction *dxBarButtonMediaDelete = nullptr;
    QAction *dxBarButtonSoilAdd = nullptr;
    QAction *dxBarButtonSoilEdit = nullptr;
    QAction *dxBarButtonSoilDelete = nullptr;
    QMenu *dxBarSubItemPlantMarks = nullptr;    // plant bar "@"
    QAction *dxBarButtonPlantNew = nullptr;
    QAction *dxBarButtonPlantEdit = nullptr;
    QAction *dxBarButtonPlantDelete = nullptr;
    QAction *dxBarButtonPlantStuff = nullptr;   // "Внести раствор"
    QList<QAction *> DayMarkActions;            // the day "@" menu's commands, in menu order
    QList<QAction *> PlantMarkActions;          // the plant "@" menu's commands, in menu order
    QMenu *dxBarPopupMenuDays = nullptr;        // pop-up of the day grid
    QList<QAction *> DayPopupActions;           // its nine items, in menu order
    QMenu *dxBarPopupMenuFeeding = nullptr;     // pop-up of the feeding tables
    QAction *dxBarButtonFeedingToday = nullptr; // its "На сегодня"

    void UpdateToolbarButtons();
    void UpdateRemindTabIcon();
    void MarkDays(int Kind);   // 1..10
    void MarkPlants(int Kind); // 1..4
    // Range marking: 0 days, 1 plants, 2 the feeding rows of the marked plants.
    void MarkRange(int Target);

    // Handlers of the tab's grids, bars and menus.
    void cxGridTimetableFocusedRecordChanged();
    void cxGridTimetableAfterPost();
    void ReadingsDialog(int Column); // 8 temperature, 9 humidity, 10 CO2
    void dxBarPopupMenuDaysPopup();
    void dxBarPopupMenuFeedingPopup();
    void cxGridPlantsDetailExpanded(int Record);
    void GoToDayClick();
    void FeedingGoToDayClick();
    void TimetableClick();
    void PlantNewClick();
    void PlantEditClick();
    void PlantDeleteClick();
    void PlantStuffClick();
    void DeviceAddClick();
    void DeviceEditClick();
    void DeviceDeleteClick();
    void SoilAddClick();
    void SoilEditClick();
    void SoilDeleteClick();
    void MediaAddClick();
    void MediaDeleteClick();
    void NoteSaveClick();
    void NoteTimeClick();
    void NotePasteClick();

private:
    void SetupJournalTab();
    void CreateJournalBars();
    void CreateJournalMenus();
    void ConnectJournalGrids();
    int JournalFocusedDay() const;
    int JournalFocusedPlant() const;
    void RewriteDeviceDayCells(int Day);
    bool ConfirmDelete(const QString &Text);
    void ShowJournalError(const TEngineResult &Result);

public:
    // (end of journal tab)

    // Schemes tab ----
public:
    TDiagram *atDiagram1Model = nullptr;   // the preview's drawing (changes made there are never saved)
    TDiagramView *atDiagram1 = nullptr;    // the preview
    TDiagram *atDiagram2 = nullptr;        // hidden and empty: written to make a new scheme's file
    TDiagramEditor *DiagramEditor1 = nullptr;
    TDgrLibraryManager *DgrLibraryManager1 = nullptr;
    QAction *dxBarButton45 = nullptr;  // "Новая схема"
    QAction *dxBarButton154 = nullptr; // "Переименовать"
    QAction *dxBarButton63 = nullptr;  // "Редактировать"
    QAction *dxBarButton138 = nullptr; // "Удалить"

    void UpdateSchemeButtons();
    void cxGridTableView1FocusedRecordChanged();
    void dxBarButton45Click();
    void dxBarButton63Click();
    void dxBarButton154Click();
    void dxBarButton138Click();
    // The set-up event of the editor: the scheme settings, then LastSchemeFile loaded.
    bool SetupSchemeDesigner(TfmDiagramEditor &Form, QString &Error);
    // The scheme settings of every diagram of the tab and the editor.
    static void ApplySchemeDiagramSettings(TDiagramView &View);

private:
    void SetupSchemesTab();
    void PrepareSchemeDiagrams(); // on a project load
    void FocusFirstScheme();      // when an opened project shows its schemes
    bool RunSchemeEditor(const QString &Path); // false when the editor could not open (its error shown)
    QString SchemeFilePath(int Scheme) const; // empty for a name that is not bare
    // (end of schemes tab)
    // Reminders and calendar tab ----
public:
    QPushButton *cxButton1 = nullptr; // "День    "
    QPushButton *cxButton2 = nullptr; // "Неделя"
    QPushButton *cxButton3 = nullptr; // "Месяц   "
    QPushButton *cxButton4 = nullptr; // "Год       "
    QPushButton *Button1 = nullptr;   // hidden: "Новое событие"
    QPushButton *Button2 = nullptr;   // hidden: recurrence of the selected event
    QPushButton *Button3 = nullptr;   // hidden, no action
    QMenu *dxBarPopupMenuScheduler = nullptr; // over free calendar space
    QAction *dxBarButton38 = nullptr;         // its "Новое событие"

    void dxBarButton3Click();  // add a reminder
    void dxBarButton10Click(); // edit the focused reminder
    void dxBarButton11Click(); // delete the focused reminder
    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxButton4Click();
    void dxBarButton38Click(); // new calendar event
    void Button2Click();       // recurrence of the selected event
    QList<int> cxScheduler1InitEventImages(const TSchedulerEvent &AEvent) const;

private:
    void SetupCalendarTab();
    // Writes calendar.dat after a change made in the calendar itself; a failure is shown.
    void SaveCalendarNow();
    // The reminder dialogs' start: the date of Day and the journal's limits set in the dialog. False when
    // Day is none or the journal has no days.
    template <class Dialog> bool PrepareRemindDialog(Dialog *Form, int Day);
    // The same for the focused day, and false too when no reminder of it is focused.
    template <class Dialog> bool PrepareFocusedRemindDialog(Dialog *Form);

    // Charts tab and feeding chart tab ----
public:
    QAction *dxBarButton140 = nullptr; // bar "Новый график"
    QAction *dxBarButton147 = nullptr; // bar "Добавить серию"
    QAction *dxBarButton139 = nullptr; // "Точка"
    QAction *dxBarButton150 = nullptr; // "Точки"
    QMenu *dxBarPopupMenu2 = nullptr;  // charts list
    QAction *dxBarButton141 = nullptr; // "Новый график"
    QAction *dxBarButton148 = nullptr; // "Переименовать"
    QAction *dxBarButton146 = nullptr; // "Удалить"
    QMenu *dxBarPopupMenu3 = nullptr;  // series rows
    QAction *dxBarButton149 = nullptr; // "Добавить серию"
    QAction *dxBarButton151 = nullptr; // "Редактировать"
    QAction *dxBarButton152 = nullptr; // "Удалить"
    QMenu *dxBarPopupMenu5 = nullptr;  // point rows
    QAction *dxBarButton157 = nullptr; // "Удалить точку"
    // The lists' own navigator buttons: 16 new, 17 rename / edit, 18 delete.
    QToolButton *cxGrid7NavigatorButtons[3] = {};
    QToolButton *cxGrid6NavigatorButtons[3] = {};
    QTabWidget *cxPageControl3 = nullptr; // plant table / feeding chart
    TPageChangeGuard *cxPageControl3Guard = nullptr;

    void UpdateChartButtons();
    void NewChartClick(bool FromBar);       // dxBarButton140Click / dxBarButton141Click
    void RenameChartClick();                // dxBarButton148Click
    void DeleteChartClick();                // dxBarButton146Click
    void cxGrid7TableView1NavigatorButtonsButtonClick(int Button);
    void cxGrid7TableView1FocusedRecordChanged();
    void NewSerieClick(bool FromBarOrMenu); // dxBarButton147Click / dxBarButton149Click
    void EditSerieClick();                  // dxBarButton151Click
    void DeleteSerieClick();                // dxBarButton152Click
    void cxGrid6TableView1NavigatorButtonsButtonClick(int Button);
    void cxGrid6TableView1FocusedRecordChanged();
    void cxGrid6TableView1Column2PropertiesEditValueChanged(int Serie);
    void dxBarButton139Click(); // one point
    void dxBarButton150Click(); // several points
    void dxBarButton157Click(); // delete point
    void AxisPropertiesEditValueChanged(); // "Ось Х" or "Ось Y"
    void ChartOptionClick(QAction *Button);
    // Feeding chart.
    bool cxPageControl3PageChanging(int NewPage);
    void cxGridTableView4FocusedRecordChanged();
    void cxGridTableView4CellClick(int Record);
    void cxGrid11TableView1Column2PropertiesEditValueChanged(int Serie);
    void dxBarButton186Click();
    void dxBarButton187Click();
    void dxBarButton188Click();
    void dxBarButton189Click();
    void cxBarEditItem1PropertiesEditValueChanged();
    void cxBarEditItem3PropertiesEditValueChanged();

private:
    void SetupChartsTab();
    void SetupFeedingChartTab();
    int FocusedChart() const;
    int FocusedSerie() const;
    void FocusSerie(int Serie); // after a redraw of the series list
    int FocusedPoint() const;
    const TChartSerieItems *ChartSeries(int Chart) const;
    void SetAxisFields(int Chart);
    bool fAxisEventsDetached = false;
    bool fChartFocusDetached = false;
    bool fSerieFocusDetached = false;
public:
    // Gallery tab ----
    QAction *dxBarButton153 = nullptr; // "Добавить "
    QAction *dxBarButton155 = nullptr; // "Удалить"
    QSlider *cxBarEditItem2 = nullptr; // "Зум"
    QMenu *dxBarPopupMenu7 = nullptr;  // pop-up of the pictures
    QAction *dxBarButton170 = nullptr; // "Добавить"
    QAction *dxBarButton169 = nullptr; // "Переместить в другой альбом ..."
    QAction *dxBarButton171 = nullptr; // "Удалить"
    QMenu *dxBarPopupMenu8 = nullptr;  // pop-up of the album list
    QAction *dxBarButton174 = nullptr; // "Добавить в альбом ..."
    QAction *dxBarButton172 = nullptr; // "Переименовать"
    QAction *dxBarButton173 = nullptr; // "Удалить"
    QMenu *FakePopupMenu1 = nullptr;   // its opening shows dxBarPopupMenu7

    void UpdateGalleryDeleteButton();
    void JamShellList2SelectItem();
    void cxGridTableView2FocusedRecordChanged();
    void dxBarButton153Click();
    void dxBarButton174Click();
    void dxBarButton155Click();
    void dxBarButton169Click();
    void dxBarButton172Click();
    void dxBarButton173Click();
    void dxBarPopupMenu7Popup();
    void dxBarPopupMenu8Popup();
    void FakePopupMenu1Popup();
    bool JamShellList2BeforeShellCommand(const QString &Verb) const;
    void cxBarEditItem2PropertiesChange();
    // Fills and shows the album dialog for adding and moving; the album name it gives.
    QString AskAlbumName();

private:
    void SetupGalleryTab();
    int GalleryFocusedAlbum() const;
    QString GalleryAlbumFilter(int Album) const;

public:
    // Notebook tab ----
    // The tab's editor, bars and menus, and the page list's table: made when the tab first shows, or by the
    // first call of Notebook(), whichever comes first. The page list's data and the editor's document are
    // the window's own from the start (the engine fills them as it loads).
    struct TNotebookWidgets
    {
        TRichEdit *RichViewEdit1 = nullptr;
        TRichEditActions *RichViewEdit1Actions = nullptr;
        TRichRuler *RVRuler2 = nullptr;
        QAction *dxBarButton176 = nullptr; // "Новый лист"
        QAction *dxBarButton178 = nullptr; // "Переименовать"
        QAction *dxBarButton177 = nullptr; // "Удалить"
        QMenu *dxBarPopupMenu9 = nullptr;  // pop-up of the page list
        QAction *dxBarButton179 = nullptr, *dxBarButton180 = nullptr, *dxBarButton181 = nullptr;
        QAction *dxBarButton182 = nullptr; // "Обновить список листов"
        QList<QMenu *> NotebookMenus;      // "Действия", "Правка", "Шрифт", "Абзац", "Формат", "Вставить", "Таблица"
        QAction *dxBarButton175 = nullptr; // "Очистить все"
        QAction *dxBarButton142 = nullptr; // "Открыть файл ..."
        QAction *dxBarButton36 = nullptr;  // "Сохранить"
        QAction *dxBarButton191 = nullptr; // "Отметка о дате и времени"
        QAction *dxBarButton51 = nullptr;  // insert table
        QComboBox *dxBarCombo1 = nullptr;  // "единицы"
        QFontComboBox *cmbFont = nullptr;
        QComboBox *cmbFontSize = nullptr;
        QWidget *Panel1 = nullptr;         // anchor of the table-size picker
        // The 19 formatting buttons in the order of their table, with the action and picture each gets.
        struct TNotebookButton
        {
            QToolButton *Button;
            QAction *Action;
            int Picture;
        };
        QList<TNotebookButton> NotebookButtons;
    };
    TNotebookWidgets &Notebook();
    bool NotebookMade() const { return fNotebook != nullptr; }

    bool NotebookEdited() const { return RVNoteBookEdited; }
    // The enabled states of the notebook's commands follow the focused page (once they are made).
    void BindNotebookActions();
    static void LocalizeRulerHints(TRichRuler &Ruler);
    void cxGridTableView3FocusedRecordChanged();
    void RichViewEdit1Change();
    void dxBarButton36Click();
    void dxBarButton176Click();
    void dxBarButton177Click();
    void dxBarButton178Click();
    void dxBarButton182Click();
    void dxBarButton191Click();
    void dxBarButton175Click();
    void dxBarButton142Click();
    void dxBarButton51Click();
    void dxBarCombo1PropertiesCloseUp();

private:
    void SetupNotebookTab();
    void MakeNotebook();
    void CreateNotebookEditor(TNotebookWidgets &n);
    void CreateNotebookBars(TNotebookWidgets &n);
    std::unique_ptr<TNotebookWidgets> fNotebook;
    // False when the page is to stay: the user chose "Отмена", or it could not be written.
    bool AskSaveChangedPage();
    int fNotebookFocused = -1;        // the page row whose page the editor shows
    bool fNotebookSwitching = false;  // the engine replaces the editor's document
    bool fNotebookRestoring = false;  // the focus goes back to the page that could not be written
    QString fNotebookLoadError;       // why the focused page is not in the editor; empty when it is

public:
    // Moon tab (MoonTab.cpp) ----
    // Fills the moon tab's labels and advice for the focused day; an empty journal keeps the texts.
    void ShowMoonInfo();

    // Forum export (ui/project/ForumExportRun.cpp; the photo upload in ui/project/ForumPhotoUpload.cpp) ----
    // True while ProcExportToForum runs; the window's data commands stay closed meanwhile.
    bool ForumExportRunning = false;
    QObject *SourceObject() override { return this; }
    QMetaObject::Connection OnProjectClosing(QObject *Receiver, std::function<void()> Closing) override;
    bool ClosePending() const override { return fClosePending; }
    QString ProjectPicturesPath() const override;
    QString GetAtChecekDaysMediaFilterString() const override;
    QString GetAllDaysMediaFilterString() const override;
    // The main window's export command: binds the export window to this project and shows it.
    void ExportGrowJournalToForumFormat();
    void ProcExportToForum(TFormForumExport &Window) override;
    void AbortForumExport() override;
    // Uploads one day photo; true with both links filled when it went up. Every refusal or failure is one
    // line of the export window's log.
    bool UploadDayPicture(TFormForumExport &Window, const QString &FilePath, QString &PictureUrl,
                          QString &PreviewUrl);

signals:
    // The busy text of ShowBusy, or an empty text from ShowIdle.
    void BusyTextChanged(const QString &Text);
    void ProjectClosing();
    void SavedStateChanged();
    void ForumExportFinished();

private:
    // The journal of the loaded project, or null.
    const TSproutholdProject *JournalProject() const;
    QString MediaFilterString(bool MarkedOnly) const;
    bool fClosePending = false;
};

} // namespace sprout
