#include "ui/project/FormProjectView.h"
#include "ui/common/WindowState.h"

#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/chart/ChartModel.h"
#include "platform/chart/ChartViewWidget.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramLibrary.h"
#include "platform/edits/DecimalPoint.h"
#include "platform/grid/GridWidgets.h"
#include "platform/pages/PageLayout.h"
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLabel.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichEdit.h"
#include "platform/richtext/RichEditActions.h"
#include "platform/richtext/RichRuler.h"
#include "platform/scheduler/DateNavigator.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/SchedulerView.h"
#include "platform/dialogs/BusyCursor.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"
#include "platform/shelllist/ShellListModel.h"
#include "platform/shelllist/ShellListView.h"
#include "ui/diagram/DiagramEditor.h"
#include "ui/dialogs/EngineMessages.h"
#include "ui/common/ProjectGrids.h"

#include "ui_FormProjectView.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QSplitter>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace sprout {
namespace {

constexpr int kTimerInterval = 300000; // five minutes

void Place(QWidget *host, QWidget *child)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

QToolBar *BarIn(QWidget *host, const QString &name)
{
    auto *bar = new QToolBar(host);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    Place(host, bar);
    return bar;
}

QAction *Toggle(QToolBar *bar, const QString &name, const QString &caption, bool down)
{
    QAction *action = bar->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(down);
    return action;
}

template <class TSpin>
TSpin *BarEdit(QToolBar *bar, const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption + QLatin1Char(' '), bar);
    label->setObjectName(name + QStringLiteral("Label"));
    bar->addWidget(label);
    auto *spin = new TSpin(bar);
    spin->setObjectName(name);
    spin->setAccelerated(true); // fast spin buttons
    bar->addWidget(spin);
    return spin;
}

} // namespace

TFormProjectView::TFormProjectView(QWidget *parent)
    : QWidget(parent), MioVerdello(std::make_unique<TSproutholdEngine>()), fUi(std::make_unique<Ui::TFormProjectView>())
{
    FormCreate();
}

TFormProjectView::~TFormProjectView()
{
    // The engine refers to the window's models; it goes before them.
    MioVerdello.reset();
}

QString TFormProjectView::DesignedCaption() { return QStringLiteral(u"Проект"); }

void TFormProjectView::FormCreate()
{
    fUi->setupUi(this);
    setObjectName(QStringLiteral("FormProjectView"));
    setWindowTitle(DesignedCaption());
    cxPageControl1 = fUi->cxPageControl1;
    cxPageControl1->setCurrentIndex(0);
    for (QTabWidget *pages : findChildren<QTabWidget *>())
        SkipLayoutRequestsThatMoveNothing(pages);
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int page) { cxPageControl1PageChanging(page); });

    // The tables on the left of a page keep their width; the rest goes to what they show.
    const QList<std::tuple<QSplitter *, int, int>> stretch = {
        {fUi->JournalSplitter, 1, 1},       {fUi->JournalUpperSplitter, 3, 2}, {fUi->WateringChartSplitter, 1, 3},
        {fUi->GallerySplitter, 1, 3},       {fUi->NotebookSplitter, 1, 3},     {fUi->SchemesSplitter, 1, 3},
        {fUi->ChartsSplitter, 1, 3},        {fUi->ChartListsSplitter, 1, 1}};
    for (const auto &[splitter, first, second] : stretch) {
        splitter->setStretchFactor(0, first);
        splitter->setStretchFactor(1, second);
        // Proportions for the first layout, whatever the size hints of the two sides.
        splitter->setSizes({first * 1000, second * 1000});
    }
    fUi->SchedulerSidePanel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // All side tabs readable at once: no scroll arrows hiding the last ones.
    fUi->cxPageControl2->setUsesScrollButtons(false);

    CreateGrids();
    CreateEditors();
    CreateChartBars();
    SetEngineReferences();

    // The feeding tables get one column per fertiliser after their ten designed ones, all hidden.
    AddFeedingColumns(*cxGridPlantWhatering);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    SetupJournalTab();
    SetupSchemesTab();
    SetupCalendarTab();
    SetupChartsTab();
    SetupFeedingChartTab();
    SetupGalleryTab();
    SetupNotebookTab();

    // What the hidden tabs hold is made when they first show.
    for (QTabWidget *tabs : {cxPageControl1, fUi->cxPageControl2})
        fDeferred.Follow(tabs);
}

void TFormProjectView::CreateGrids()
{
    auto make = [this](const char *name, void (*design)(TGridTableView &)) {
        auto *view = new TGridTableView(QString::fromLatin1(name), this);
        view->setObjectName(QString::fromLatin1(name));
        design(*view);
        return view;
    };
    cxGridTimetable = make("cxGridTimetable", DesignTimetableGrid);
    cxGridPlants = make("cxGridPlants", DesignPlantsGrid);
    cxGridPlantWhatering = make("cxGridPlantWhatering", DesignFeedingGrid);
    cxGridReminds = make("cxGridReminds", DesignRemindsGrid);
    cxGridElectro = make("cxGridElectro", DesignElectroGrid);
    cxGridSoils = make("cxGridSoils", DesignSoilsGrid);
    cxGrid7TableView1 = make("cxGrid7TableView1", DesignChartsGrid);
    cxGrid6TableView1 = make("cxGrid6TableView1", DesignChartSeriesGrid);
    cxGrid6TableView2 = make("cxGrid6TableView2", DesignChartPointsGrid);
    cxGridTableView4 = make("cxGridTableView4", DesignWateringPlantsGrid);
    cxGrid11TableView1 = make("cxGrid11TableView1", DesignWateringSeriesGrid);
    cxGridTableView1 = make("cxGridTableView1", DesignSchemesGrid);
    cxGridTableView2 = make("cxGridTableView2", DesignAlbumsGrid);
    cxGridTableView3 = make("cxGridTableView3", DesignNotebookGrid);

    cxGridPlantWhatering->SetLevelCaption(QStringLiteral(u"Таблица питания"));
    cxGridPlants->SetDetailView(cxGridPlantWhatering);
    cxGrid6TableView1->SetDetailView(cxGrid6TableView2);
    cxGridTableView4->SetDetailView(cxGrid11TableView1);

    // The tables on view at the first paint are made now; those of hidden tabs when their tab first shows.
    // Tables with a detail level are made now wherever they are: their level splitter's position is restored
    // at the first show, and showing a detail creates its level.
    PlaceGrid(cxGridTimetable, fUi->cxGridTimetableHost, false);
    PlaceGrid(cxGridPlants, fUi->cxGridPlantsHost, false);
    PlaceGrid(cxGridReminds, fUi->cxGridRemindsHost, false);
    PlaceGrid(cxGridElectro, fUi->cxGridElectroHost, true);
    PlaceGrid(cxGridSoils, fUi->cxGridSoilsHost, true);
    PlaceGrid(cxGrid7TableView1, fUi->cxGrid7TableView1Host, true);
    PlaceGrid(cxGrid6TableView1, fUi->cxGrid6TableView1Host, false);
    PlaceGrid(cxGridTableView4, fUi->cxGridTableView4Host, false);
    PlaceGrid(cxGridTableView1, fUi->cxGridTableView1Host, true);
    PlaceGrid(cxGridTableView2, fUi->cxGridTableView2Host, true);
    PlaceGrid(cxGridTableView3, fUi->cxGridTableView3Host, true);
}

void TFormProjectView::PlaceGrid(TGridTableView *view, QWidget *host, bool deferred)
{
    // The host's layout is there from the start: bars that go under or over the table join it at once.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto make = [this, view, host, layout] {
        auto *grid = new TGridControl(view, host);
        grid->setObjectName(view->Name() + QStringLiteral("Grid"));
        layout->insertWidget(0, grid);
        for (const std::function<void(TGridControl &)> &then : fGridMade.take(view))
            then(*grid);
    };
    if (!deferred) {
        make();
        return;
    }
    fGridHosts.insert(view, host);
    fDeferred.Add(host, make);
}

void TFormProjectView::OnGridMade(const TGridTableView *view, std::function<void(TGridControl &)> then)
{
    if (TGridControl *grid = MadeGridOf(view))
        then(*grid);
    else
        fGridMade[view].push_back(std::move(then));
}

QList<TGridTableView *> TFormProjectView::TopLevelViews() const
{
    return {cxGridTimetable,   cxGridPlants,     cxGridReminds,    cxGridElectro,    cxGridSoils,
            cxGrid7TableView1, cxGrid6TableView1, cxGridTableView4, cxGridTableView1, cxGridTableView2,
            cxGridTableView3};
}

TGridControl *TFormProjectView::MadeGridOf(const TGridTableView *view) const
{
    return view ? findChild<TGridControl *>(view->Name() + QStringLiteral("Grid")) : nullptr;
}

TGridControl *TFormProjectView::GridOf(const TGridTableView *view)
{
    if (TGridControl *grid = MadeGridOf(view))
        return grid;
    fDeferred.Make(fGridHosts.value(view));
    return MadeGridOf(view);
}

void TFormProjectView::CreateEditors()
{
    // The day's note: plain text.
    cxRichEdit1Document = new TRichDocument(this);
    cxRichEdit1Document->setObjectName(QStringLiteral("cxRichEdit1Document"));
    cxRichEdit1 = new TRichEdit(*cxRichEdit1Document, fUi->cxRichEdit1Host);
    cxRichEdit1->setObjectName(QStringLiteral("cxRichEdit1"));
    cxRichEdit1->setAcceptRichText(false);
    Place(fUi->cxRichEdit1Host, cxRichEdit1);

    // The notebook's page; its editor is made with the notebook tab (CreateNotebookEditor).
    RichViewEdit1Document = new TRichDocument(this);
    RichViewEdit1Document->setObjectName(QStringLiteral("RichViewEdit1Document"));

    // Shell lists of the project's Pictures folder: the day's photos and the album's pictures.
    auto shell = [this](const char *name, QWidget *host, TShellListView *&view) {
        auto *model = new TShellListModel(this);
        model->setObjectName(QString::fromLatin1(name));
        view = new TShellListView(*model, host);
        view->setObjectName(QString::fromLatin1(name) + QStringLiteral("View"));
        view->SetThumbnailSize(90, 90);
        Place(host, view);
        return model;
    };
    JamShellList1 = shell("JamShellList1", fUi->JamShellList1Host, JamShellList1View);
    JamShellList2 = shell("JamShellList2", fUi->JamShellList2Host, JamShellList2View);
    JamShellList2View->setStyleSheet(QStringLiteral("QListView { background: #E3E3E3; color: black; }"));

    // Calendar.
    cxSchedulerStorage1 = new TSchedulerStorage(this);
    cxSchedulerStorage1->setObjectName(QStringLiteral("cxSchedulerStorage1"));
    cxScheduler1 = fUi->cxScheduler1;
    cxScheduler1->SetStorage(cxSchedulerStorage1);
    cxScheduler1->SetEventImages(EventPictures());
    cxScheduler1->SetActiveView(TSchedulerViewKind::Month);
    cxDateNavigator1 = fUi->cxDateNavigator1;
    cxDateNavigator1->SetScheduler(cxScheduler1);
    cxDateNavigator1->SetRowCount(2);

    // Charts.
    ChartView = new TChartView(this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    AdvGDIPChartView1 = fUi->AdvGDIPChartView1;
    AdvGDIPChartView1->SetView(ChartView);
    WateringChartView = new TChartView(this);
    WateringChartView->setObjectName(QStringLiteral("WateringChartView"));
    AdvGDIPChartView2 = fUi->AdvGDIPChartView2;
    AdvGDIPChartView2->SetView(WateringChartView);

    // Moon picture.
    MoonImage = new TPictureImage(QSize(108, 108), this);
    MoonImage->setObjectName(QStringLiteral("MoonImage"));
    MoonCanvas = std::make_unique<TPictureCanvas>(*MoonImage);
    Image1 = fUi->Image1;
    Image1->SetImage(MoonImage);
}

void TFormProjectView::CreateNotebookEditor(TNotebookWidgets &n)
{
    // The notebook: editor, its actions in menus and a toolbar, and the ruler.
    n.RichViewEdit1 = new TRichEdit(*RichViewEdit1Document, fUi->RichViewEdit1Host);
    n.RichViewEdit1->setObjectName(QStringLiteral("RichViewEdit1"));
    n.RichViewEdit1->ShowAsPrinted();
    Place(fUi->RichViewEdit1Host, n.RichViewEdit1);
    n.RichViewEdit1Actions = new TRichEditActions(*n.RichViewEdit1, this);
    n.RichViewEdit1Actions->setObjectName(QStringLiteral("RichViewEdit1Actions"));
    n.RVRuler2 = new TRichRuler(*n.RichViewEdit1, fUi->RVRuler2Host);
    n.RVRuler2->setObjectName(QStringLiteral("RVRuler2"));
    n.RVRuler2->SetUnit(TRichUnit::Pixels);
    Place(fUi->RVRuler2Host, n.RVRuler2);
}

void TFormProjectView::CreateChartBars()
{
    QToolBar *options = BarIn(fUi->dxBarDockChartOptions, QStringLiteral("dxBarChartOptions"));
    cxBarEditItemYaxis = BarEdit<TDecimalSpinBox>(options, QStringLiteral("cxBarEditItemYaxis"), QStringLiteral(u"Ось Y"));
    cxBarEditItemYaxis->setRange(0, 1e9);
    cxBarEditItemYaxis->setValue(250);
    cxBarEditItemXaxis = BarEdit<QSpinBox>(options, QStringLiteral("cxBarEditItemXaxis"), QStringLiteral(u"Ось Х"));
    cxBarEditItemXaxis->setRange(0, 1000000);
    cxBarEditItemXaxis->setValue(30);
    options->addSeparator();
    dxBarButton143 = Toggle(options, QStringLiteral("dxBarButton143"), QStringLiteral(u"Прицел"), true);
    dxBarButton144 = Toggle(options, QStringLiteral("dxBarButton144"), QStringLiteral(u"Сетка Y"), true);
    dxBarButton145 = Toggle(options, QStringLiteral("dxBarButton145"), QStringLiteral(u"Сетка X"), true);
    dxBarButton185 = Toggle(options, QStringLiteral("dxBarButton185"), QStringLiteral(u"Значения"), false);

    QToolBar *feeding = BarIn(fUi->dxBarDockWateringChart, QStringLiteral("dxBarWateringChart"));
    cxBarEditItem1 = BarEdit<QSpinBox>(feeding, QStringLiteral("cxBarEditItem1"), QStringLiteral(u"Ось Y"));
    cxBarEditItem1->setRange(0, 1000000000);
    cxBarEditItem1->setValue(100);
    cxBarEditItem3 = BarEdit<QSpinBox>(feeding, QStringLiteral("cxBarEditItem3"), QStringLiteral(u"Ось X"));
    cxBarEditItem3->setRange(0, 1000000);
    cxBarEditItem3->setValue(30);
    feeding->addSeparator();
    dxBarButton186 = Toggle(feeding, QStringLiteral("dxBarButton186"), QStringLiteral(u"Прицел"), false);
    dxBarButton187 = Toggle(feeding, QStringLiteral("dxBarButton187"), QStringLiteral(u"Сетка Y"), false);
    dxBarButton188 = Toggle(feeding, QStringLiteral("dxBarButton188"), QStringLiteral(u"Сетка X"), false);
    dxBarButton189 = Toggle(feeding, QStringLiteral("dxBarButton189"), QStringLiteral(u"Значения"), false);
}

TEngineModels TFormProjectView::EngineModels() const
{
    TEngineModels m;
    m.cxGridTimetable = cxGridTimetable;
    m.cxGridPlants = cxGridPlants;
    m.cxGridReminds = cxGridReminds;
    m.cxGridElectro = cxGridElectro;
    m.cxGridSoils = cxGridSoils;
    m.cxGridPlantWhatering = cxGridPlantWhatering;
    m.cxGridCharts = cxGrid7TableView1;
    m.cxGridChartPoints = cxGrid6TableView1;
    m.cxGridWateringCharts = cxGridTableView4;
    m.cxGridWateringChartSeries = cxGrid11TableView1;
    m.cxSchemesGrid = cxGridTableView1;
    m.cxGalleryAlbumsGrid = cxGridTableView2;
    m.cxNoteBookGrid = cxGridTableView3;
    m.MoonCanvas = MoonCanvas.get();
    m.MoonImage = MoonImage;
    m.cxRichEdit = cxRichEdit1->document();
    m.JamShellList = JamShellList1;
    m.cxSchedulerStorage = cxSchedulerStorage1;
    m.ChartView = ChartView;
    m.WateringChartView = WateringChartView;
    m.JamGallery = JamShellList2;
    m.cxTRichViewEdit = RichViewEdit1Document;
    return m;
}

void TFormProjectView::SetEngineReferences()
{
    TSproutholdEngine &e = *MioVerdello;
    e.UnsavedChangesChanged = [this] {
        fUnsavedLetGo = false; // a new failure is asked about again
        emit SavedStateChanged();
    };
    e.AttachModels(EngineModels());
    e.ChartCrossVisible = dxBarButton143->isChecked();
    e.ChartXGridVisible = dxBarButton145->isChecked();
    e.ChartYGridVisible = dxBarButton144->isChecked();
    e.WateringChartCrossVisible = dxBarButton186->isChecked();
    e.WateringChartXGridVisible = dxBarButton188->isChecked();
    e.WateringChartYGridVisible = dxBarButton187->isChecked();
    e.WateringChartShowValues = dxBarButton189->isChecked();
    e.WateringChartXVal = cxBarEditItem3->value();
    e.WateringChartYVal = double(cxBarEditItem1->value());
}

// Showing and activation ----------------------------------------------------------------------------------

void TFormProjectView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The start-up runs once; a tab switch shows the window again and only activates it.
    if (!fShown) {
        fShown = true;
        ArrangeSplitters();
        FormShow();
    }
    FormActivate();
}

void TFormProjectView::ArrangeSplitters()
{
    // At the first show the splitters know their real size: the user's positions of the last run, or
    // proportions that give the plant and feeding tables (two tables, each under a two-row header) room
    // for several rows: half the tab.
    if (!RestoreSplitterStates(*this)) {
        const int height = fUi->JournalSplitter->height();
        if (height > 200)
            fUi->JournalSplitter->setSizes({height / 2, height - height / 2});
    }
    KeepSplitterStates(*this);
}

bool TFormProjectView::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return QWidget::event(event);
}

void TFormProjectView::FormShow()
{
    UpdateSchemeButtons();
    BindNotebookActions();
    RVNoteBookEdited = false;
}

void TFormProjectView::FormActivate() { cxPageControl1PageChanging(cxPageControl1->currentIndex()); }

void TFormProjectView::cxPageControl1PageChanging(int newPage)
{
    // Picture loading is the same on every page here: the standard image readers serve the schemes too.
    Q_UNUSED(newPage);
}

// Project creation and loading ----------------------------------------------------------------------------

TEngineResult TFormProjectView::NewProject(double StartDate, quint32 DaysCount)
{
    const TEngineResult created = MioVerdello->CreateNewProject(StartDate, DaysCount);
    if (created)
        AfterProjectReady();
    return created;
}

TEngineResult TFormProjectView::LoadProject()
{
    IsProjectLoaded = false;
    const TEngineResult loaded = MioVerdello->LoadProject();
    if (!loaded)
        return loaded;
    IsProjectLoaded = true;
    setWindowTitle(ShownText(MioVerdello->ProjectName));
    AfterProjectReady();
    PrepareSchemeDiagrams();
    // Read when the schemes tab first shows, as its table is made: an opening reads no scheme the grower
    // does not look at, and a scheme that cannot be read is told where it is seen.
    OnGridMade(cxGridTableView1, [this](TGridControl &) { FocusFirstScheme(); });
    return loaded;
}

void TFormProjectView::AfterProjectReady()
{
    TodayIndex = MioVerdello->JournalStore() ? MioVerdello->JournalStore()->GetDayIndex(NowAsDayCount()) : -1;
    // Nothing is shown until a day or an album is focused: "/" matches no file name.
    for (TShellListModel *list : {JamShellList1, JamShellList2}) {
        list->SetFolder(MioVerdello->ProjectPicturesPath);
        list->SetFilter(QStringLiteral("/"));
    }
    cxScheduler1->SetActiveView(TSchedulerViewKind::Month);
    cxScheduler1->GoToDate(DayCountToDateTime(cxScheduler1->SelStart()).date());
    TGridDataController *days = cxGridTimetable->DataController();
    if (TodayIndex >= 0 && TodayIndex < days->RecordCount()) {
        days->SetTopRowIndex(days->RowIndexOfRecord(TodayIndex));
        days->SetFocusedRecordIndex(TodayIndex);
    }
    RVNoteBookEdited = false;
    IsProjectLoaded = true;
}

TEngineResult TFormProjectView::SaveProjectAs(const QString &FileName)
{
    const TEngineResult moved = MioVerdello->SaveProjectAs(FileName);
    // Block libraries already read know their folders where the project was: read again from where it is
    // now, so a block added or deleted later is written or removed in the moved folder.
    if (moved.IsDone() && DgrLibraryManager1->Loaded()) {
        DgrLibraryManager1->Filer().SetBaseFolder(MioVerdello->SchemesLibraryPath);
        DgrLibraryManager1->LoadLibraries();
    }
    return moved;
}

// Timer, busy display, closing ----------------------------------------------------------------------------

void TFormProjectView::Timer1Timer()
{
    if (!IsProjectLoaded || !MioVerdello->JournalStore())
        return;
    TodayIndex = MioVerdello->JournalStore()->GetDayIndex(NowAsDayCount());
    MioVerdello->CheckForWateringReminds();
}

void TFormProjectView::ShowBusy(const QString &Text)
{
    fBusyText = Text;
    emit BusyTextChanged(Text);
    cxPageControl1->setEnabled(false);
    // Paint the text now; input that is queued waits until the handler is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormProjectView::ShowIdle()
{
    fBusyText.clear();
    emit BusyTextChanged(QString());
    cxPageControl1->setEnabled(true);
}

void TFormProjectView::PostOpenCellEditor()
{
    // A value still being typed into a table cell goes in as when another row is clicked: the window's
    // hiding and freeing would drop it with its editor. A cell is edited where the table's focus is, and the
    // editor may be out of sight already (the main window turns to its first tab before it closes them all).
    for (TGridTable *table : findChildren<TGridTable *>()) {
        QWidget *editor = table->indexWidget(table->currentIndex());
        if (!editor)
            continue;
        QAbstractItemDelegate *delegate = table->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TFormProjectView::CanClose()
{
    if (!IsProjectLoaded)
        return true;
    PostOpenCellEditor();
    // A page kept by "Отмена" or that could not be written keeps the window open with its edits.
    if (!AskSaveChangedPage())
        return false;
    RVNoteBookEdited = false; // written, or let go by the user
    return AskSaveUnsavedChanges();
}

QString TFormProjectView::UnsavedChangesText() const
{
    if (!MioVerdello->HasUnsavedChanges())
        return QString();
    return QStringLiteral(u"Изменения не сохранены: %1").arg(MioVerdello->UnsavedChangesReason());
}

bool TFormProjectView::AskSaveUnsavedChanges()
{
    // The main window asks each project before closing any, then closes them: asked once.
    if (fUnsavedLetGo)
        return true;
    // Asked again after each failed attempt, with its reason, until saved or decided.
    while (MioVerdello->HasUnsavedChanges()) {
        const int answer = UiRunner().MessageBox(
            this, TMsgKind::Warning, windowTitle(), UnsavedChangesText() + QStringLiteral(u"\n\nСохранить ещё раз?"),
            mbRetry | mbIgnore | mbCancel,
            {{mbRetry, QStringLiteral(u"Сохранить ещё раз")}, {mbIgnore, QStringLiteral(u"Закрыть без сохранения")}});
        if (answer == mbIgnore) {
            fUnsavedLetGo = true;
            return true;
        }
        if (answer != mbRetry)
            return false;
        // A failure comes back as the question's reason.
        static_cast<void>(WhileBusy([this] { return MioVerdello->SaveUnsavedChanges(); }));
    }
    return true;
}

TEngineResult TFormProjectView::SaveWindowData()
{
    // One message at most: with the project folder gone, every save says the same.
    TEngineResult saved = MioVerdello->KeepShownNote();
    saved.Also(MioVerdello->SaveSchedulerStorage()).Also(MioVerdello->SaveJournalGrids());
    return saved;
}

bool TFormProjectView::FormClose()
{
    if (!CanClose())
        return false;
    if (!fClosePending) {
        fClosePending = true;
        if (ForumExportRunning)
            AbortForumExport();
        emit ProjectClosing();
    }
    HttpCli1.Abort(); // a waiting photo upload ends before the window goes
    if (!IsProjectLoaded)
        return true;
    Timer1->stop();
    const TEngineResult saved = SaveWindowData();
    if (!fUnsavedLetGo)
        ShowEngineResult(this, saved);
    return true;
}

TEngineResult TFormProjectView::SaveForSessionEnd()
{
    if (!IsProjectLoaded)
        return TEngineResult::NothingToDo();
    PostOpenCellEditor();
    TEngineResult saved = TEngineResult::NothingToDo();
    if (RVNoteBookEdited) {
        saved = MioVerdello->SaveNotepad();
        if (saved)
            RVNoteBookEdited = false;
    }
    // A scheme open in its editor is written by the editor's own save, which tells its own failure.
    if (TfmDiagramEditor *scheme = DiagramEditor1 ? DiagramEditor1->Form() : nullptr)
        if (scheme->Diagram() && scheme->Diagram()->Modified() && !scheme->SaveScheme())
            saved.Also(TEngineResult::Failed(QStringLiteral(u"Схема не сохранена: %1").arg(scheme->FOpenFileName)));
    Timer1->stop();
    // What an earlier failed save left in memory gets one more try.
    return saved.Also(SaveWindowData()).Also(MioVerdello->SaveUnsavedChanges());
}

} // namespace sprout
