#pragma once
// The window of one open project, shown as a tab of the main window. It owns the project's engine and
// hands it the models of its tables, editors, calendar, charts, shell lists and moon picture.

#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QDoubleSpinBox;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolBar;

namespace Ui {
class TFormProjectView;
} // namespace Ui

namespace sprout {

class TChartView;
class TChartViewWidget;
class TDateNavigator;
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

class TFormProjectView : public QWidget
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

    // Creates the project whose name the caller set in the engine. False (with the reason) when refused.
    TEngineResult NewProject(double StartDate, quint32 DaysCount);
    // Loads the project whose file the caller set in the engine's ProjectFilePath.
    // Failed with the engine's reason when the project could not be loaded (the window then stays empty).
    TEngineResult LoadProject();
    TEngineResult SaveProjectAs(const QString &FileName);

    // Busy display around longer operations: the text in the main window's status bar, the pages closed
    // to input while paint events still get through.
    void ShowBusy(const QString &Text);
    void ShowIdle();
    QString BusyText() const { return fBusyText; }

    // Event handlers.
    void FormShow();
    void FormActivate();
    // Saves what the window keeps on closing: only for a loaded project.
    void FormClose();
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
    TGridControl *GridOf(const TGridTableView *view) const;

    TRichDocument *cxRichEdit1Document = nullptr;   // the day's note
    TRichEdit *cxRichEdit1 = nullptr;
    TRichDocument *RichViewEdit1Document = nullptr; // the notebook page
    TRichEdit *RichViewEdit1 = nullptr;
    TRichEditActions *RichViewEdit1Actions = nullptr;
    TRichRuler *RVRuler2 = nullptr;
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
    bool event(QEvent *event) override;

private:
    void FormCreate();
    void CreateGrids();
    void CreateEditors();
    void CreateChartBars();
    void SetEngineReferences();
    void AfterProjectReady();

    std::unique_ptr<Ui::TFormProjectView> fUi;
    bool RVNoteBookEdited = false;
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
};

} // namespace sprout
