/*
 * Hosts the diagram editing dialog and the component that runs it. TfmDiagramEditor embeds a
 * QMainWindow as a plain child widget, so the diagram view sits in the centre with toolbars and
 * dockable panels around it. Menus and toolbars take their commands by name from
 * TDgrEditorActions. Apart from the palette, panels are created the first time they are shown, and
 * SetPanelVisible keeps the remembered side widths and the "Вид" ticks in step.
 * TDiagramEditor::Execute builds a new form on each call, hands it the callbacks and settings,
 * runs it modally and forgets it when it returns.
 */
#include "ui/diagram/DiagramEditor.h"

#include "platform/diagram/DiagramActions.h"
#include "platform/diagram/DiagramControls.h"
#include "platform/diagram/DiagramPanels.h"
#include "platform/diagram/DiagramView.h"
#include "platform/dialogs/BusyCursor.h"
#include "platform/seams/UiRunner.h"
#include "ui/common/SaveKey.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace sprout {

namespace {

// Shared by the first entry of the layer combo and the first item of the layer context menu.
const QString kNoLayer = QStringLiteral("(no layer)");

// The caption strip of a docked panel; the panel is dragged and floated by it.
QLabel *PanelCaption(const QString &caption, QWidget *parent)
{
    // Parented to the dock. As the dock's title bar widget it replaces the standard title bar, so
    // no close button is drawn.
    auto *title = new QLabel(caption, parent);
    title->setObjectName(QStringLiteral("PanelCaption"));
    // Light on dark, as the rest of the program's dark palette.
    title->setStyleSheet(
        QStringLiteral("QLabel { background: #2b2b2b; color: #eeeeee; padding: 2px 4px; font-weight: bold; }"));
    return title;
}

} // namespace

// --- navigator panel -----------------------------------------------------------------------------------

TNavigatorForm::TNavigatorForm(QWidget *parent) : TDiagramDockableForm(parent)
{
    // The navigator fills the form with a 5-pixel margin on a white background.
    FNavigator = new TDiagramNavigator(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(FNavigator);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    resize(250, 150);
}

// The navigator follows a view, so it is given the editor's TDiagramView rather than the diagram
// model.
void TNavigatorForm::SetDiagram(TDiagramView *view) { FNavigator->SetView(view); }

// --- editor form ---------------------------------------------------------------------------------------

TfmDiagramEditor::TfmDiagramEditor(QWidget *parent, TDiagram *diagram) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDiagramEditor"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Without a diagram the form makes one and owns it through fOwnDiagram. Otherwise the caller's
    // diagram is edited in place and has to outlive the form.
    if (!diagram) {
        fOwnDiagram = std::make_unique<TDiagram>();
        diagram = fOwnDiagram.get();
    }
    FDiagram = diagram;
    fHost = new QMainWindow(this);
    fHost->setObjectName(QStringLiteral("DockHost"));
    // With Qt::Widget flags the QMainWindow is laid out inside the dialog as an ordinary child,
    // not as a window of its own.
    fHost->setWindowFlags(Qt::Widget);
    // Without animation: a toolbar's extension and a panel's new width take effect at once.
    fHost->setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    // Panels are shown and hidden through "Вид" only, so its ticks and the docks' widths stay in step.
    fHost->setContextMenuPolicy(Qt::NoContextMenu);
    fView = new TDiagramView(fHost);
    fView->SetDiagram(FDiagram);
    fHost->setCentralWidget(fView);
    // The view has to exist before the actions, and the actions before BuildMenus and
    // BuildToolBars, which look commands up through FDesigner by name.
    FDesigner = new TDgrEditorActions(fView, this);
    connect(FDesigner, &TDgrEditorActions::FileNameChanged, this, &TfmDiagramEditor::UpdateCaption);
    // The caption's "*" follows the modified flag, not only file name changes.
    connect(FDiagram, &TDiagram::ModifiedChanged, this, [this] { UpdateCaption(FDiagram->FileName()); });

    BuildMenus();
    BuildToolBars();
    BuildDocks();

    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(6, 4, 6, 6);
    strip->addStretch(1);
    cxButton2 = new QPushButton(QStringLiteral("Ok"), this);
    cxButton1 = new QPushButton(QStringLiteral(u"Отмена"), this);
    // Neither button becomes the dialog's default, so Enter pressed inside an editor or selector
    // does not press Ok or Cancel.
    cxButton2->setAutoDefault(false);
    cxButton1->setAutoDefault(false);
    strip->addWidget(cxButton2);
    strip->addWidget(cxButton1);
    connect(cxButton2, &QPushButton::clicked, this, &TfmDiagramEditor::OkClick);
    connect(cxButton1, &QPushButton::clicked, this, &TfmDiagramEditor::CancelClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menu bar sits at the top of the dialog, above the embedded main window.
    layout->setMenuBar(fMenuBar);
    layout->addWidget(fHost, 1);
    layout->addLayout(strip);

    resize(1227, 615);
    // The 1227×615 window is centred on the primary screen's available area; without a screen it
    // keeps its position.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    SetTitle(QStringLiteral("Diagram Designer"));
    // Creates and shows the layer panel at start. This needs the panel actions that BuildMenus
    // made, because SetPanelVisible ends in UpdateViewMenu.
    SetPanelVisible(LayerPanel, true);
}

// The destructor body runs before fOwnDiagram is destroyed, and QDialog deletes its children only
// after that. Without the explicit delete, the view would outlive a diagram the form owns.
TfmDiagramEditor::~TfmDiagramEditor()
{
    // The view goes before a model the form owns.
    delete fView;
    fView = nullptr;
}

void TfmDiagramEditor::BuildMenus()
{
    // Action names are plain Latin-1 identifiers looked up in TDgrEditorActions.
    auto a = [this](const char *name) { return FDesigner->Action(QLatin1String(name)); };
    fMenuBar = new QMenuBar(this);
    fFileMenu = fMenuBar->addMenu(QStringLiteral("&File"));
    for (const char *n : {"FileNew", "FileOpen", "FileSave", "FileSaveAs"})
        fFileMenu->addAction(a(n));
    fFileMenu->menuAction()->setVisible(false); // the form's own file commands take their place

    QMenu *edit = fMenuBar->addMenu(QStringLiteral(u"Редактировать"));
    for (const char *n : {"Undo", "Redo"})
        edit->addAction(a(n));
    edit->addSeparator();
    for (const char *n : {"Cut", "Copy", "Paste", "Delete"})
        edit->addAction(a(n));
    edit->addSeparator();
    edit->addAction(a("SelectAll"));
    QMenu *background = edit->addMenu(QStringLiteral(u"Фон"));
    background->addAction(a("BackgroundLoad"));
    background->addAction(a("BackgroundClear"));
    edit->addAction(a("CopyAsPicture"));

    fViewMenu = fMenuBar->addMenu(QStringLiteral(u"Вид"));
    for (const char *n : {"LeftRuler", "TopRuler", "Grid"})
        fViewMenu->addAction(a(n));
    QMenu *zoom = fViewMenu->addMenu(QStringLiteral(u"Приближение"));
    // Items follow this list's order, each taking the action named "Zoom" plus the number, for
    // example "Zoom150".
    for (int z : {100, 300, 150, 75, 50, 25, 10})
        zoom->addAction(FDesigner->Action(QStringLiteral("Zoom%1").arg(z)));
    fViewMenu->addAction(a("AutomaticNodes"));
    fViewMenu->addSeparator();
    // Captions are indexed by the enum value p, so their order must follow the values of TPanel,
    // not the order of the loop below.
    const QString captions[4] = {QStringLiteral(u"Навигатор"), QStringLiteral(u"Объекты схемы"),
                                 QStringLiteral(u"Слои схемы"), QStringLiteral(u"Библиотека")};
    for (TPanel p : {NavigatorPanel, LayerPanel, LibraryPanel, PalettePanel}) {
        QAction *toggle = fViewMenu->addAction(captions[p]);
        toggle->setCheckable(true);
        // triggered carries the new check state, so unticking hides the panel and ticking shows
        // it, creating it on first use.
        connect(toggle, &QAction::triggered, this, [this, p](bool on) { SetPanelVisible(p, on); });
        fPanelActions[p] = toggle;
    }

    QMenu *object = fMenuBar->addMenu(QStringLiteral(u"Объект"));
    object->addAction(a("ShapeColor"));
    object->addAction(a("LineColor"));
    QMenu *gradient = object->addMenu(QStringLiteral(u"Градиент"));
    for (const char *n : {"GradientNone", "GradientHorizontal", "GradientVertical", "GradientDiagonal", "GradientRadial"})
        gradient->addAction(a(n));
    QMenu *picture = object->addMenu(QStringLiteral(u"Рисунок"));
    picture->addAction(a("BlockPicture"));
    picture->addAction(a("ClearBlockPicture"));
    QMenu *start = object->addMenu(QStringLiteral(u"Начальная стрелка"));
    for (const QString &n : TDgrEditorActions::ArrowNames(true))
        start->addAction(FDesigner->Action(n));
    QMenu *end = object->addMenu(QStringLiteral(u"Конечная стрелка"));
    for (const QString &n : TDgrEditorActions::ArrowNames(false))
        end->addAction(FDesigner->Action(n));
    object->addAction(a("Font"));
    object->addAction(a("EditText"));

    fPopup = new QMenu(this);
    for (const char *n : {"Group", "Ungroup", "ShapeColor", "LineColor", "BlockPicture", "AddToLibrary", "Font",
                          "EditText", "BringToFront", "SendToBack"})
        fPopup->addAction(a(n));
    // Refilled from the diagram's current layers each time it is about to open.
    miLayer = fPopup->addMenu(QStringLiteral(u"Слой"));
    miLayer->setObjectName(QStringLiteral("miLayer"));
    connect(miLayer, &QMenu::aboutToShow, this, &TfmDiagramEditor::FillLayerMenu);
    fPopup->addMenu(start);
    fPopup->addMenu(end);
    // The layer submenu is enabled only while something is selected. The direct call sets its
    // state for the diagram as loaded.
    auto layerEnabled = [this] { miLayer->menuAction()->setEnabled(!FDiagram->Selection().isEmpty()); };
    connect(FDiagram, &TDiagram::SelectionChanged, this, layerEnabled);
    layerEnabled();
    fView->SetContextMenu(fPopup);
}

void TfmDiagramEditor::BuildToolBars()
{
    auto a = [this](const char *name) { return FDesigner->Action(QLatin1String(name)); };
    fToolBar1 = new QToolBar(this);
    fToolBar1->setObjectName(QStringLiteral("MainToolBar"));
    dxBarButton3 = fToolBar1->addAction(QStringLiteral(u"Новая схема"), this, &TfmDiagramEditor::NewScheme);
    dxBarButton2 = fToolBar1->addAction(QStringLiteral(u"Открыть схему"), this, &TfmDiagramEditor::OpenScheme);
    // SaveScheme's bool result is not needed here; errors are shown inside SaveTo.
    dxBarButton1 = fToolBar1->addAction(QStringLiteral(u"Сохранить схему"), this, [this] { SaveScheme(); });
    // Ctrl+S acts while focus is anywhere inside this dialog.
    GiveSaveKey(*dxBarButton1, *this);
    fToolBar1->addSeparator();
    for (const char *n : {"Print", "PrintPreview", "PageSetup"})
        fToolBar1->addAction(a(n));
    fToolBar1->addSeparator();
    for (const char *n : {"Cut", "Copy", "Paste", "BlockPicture", "BringToFront", "SendToBack", "Font", "Group", "Ungroup"})
        fToolBar1->addAction(a(n));
    fToolBar1->addSeparator();
    fLayerBox = new QComboBox(fToolBar1);
    fLayerBox->setToolTip(QStringLiteral(u"Слой"));
    fLayerBox->setMinimumWidth(100);
    fLayerBox->setEnabled(false);
    // Rebuilt from the layer list on every Changed signal and once now, always starting with the
    // no-layer entry.
    auto fillLayers = [this] {
        fLayerBox->clear();
        fLayerBox->addItem(kNoLayer);
        for (const TDiagramLayer &layer : FDiagram->Layers())
            fLayerBox->addItem(layer.Name);
    };
    connect(FDiagram, &TDiagram::Changed, this, fillLayers);
    fillLayers();
    fToolBar1->addWidget(fLayerBox);
    fConnections = new QToolBar(QStringLiteral(u"Соединения"), this);
    fConnections->setObjectName(QStringLiteral(u"Соединения"));
    // Only palette entries whose tool draws lines become buttons. Each lambda keeps its own copy
    // of the tool.
    for (const TDiagramPaletteEntry &entry : DiagramPalette()) {
        if (entry.Tool.Kind != TDiagramTool::Line)
            continue;
        const TDiagramTool tool = entry.Tool;
        QAction *act = fConnections->addAction(entry.Tool.Name, this, [this, tool] { fView->SetTool(tool); });
        act->setToolTip(entry.Hint);
    }

    fToolBar2 = new QToolBar(this);
    fToolBar2->setObjectName(QStringLiteral("SelectorToolBar"));
    auto *zoomBox = new QComboBox(fToolBar2);
    zoomBox->setToolTip(QStringLiteral(u"Приближение"));
    for (int z : TDiagramView::ZoomSteps())
        zoomBox->addItem(QStringLiteral("%1 %").arg(z), z);
    // If the view's zoom is not among the steps, findData gives -1 and no item is selected.
    zoomBox->setCurrentIndex(zoomBox->findData(fView->Zoom()));
    connect(zoomBox, &QComboBox::activated, this, [this, zoomBox](int i) { fView->SetZoom(zoomBox->itemData(i).toInt()); });
    // Keeps the box in step when the zoom changes elsewhere, for example through the "Приближение"
    // menu. A zoom outside the list clears the selection.
    connect(fView, &TDiagramView::ZoomChanged, zoomBox, [zoomBox](int z) {
        const int i = zoomBox->findData(z);
        zoomBox->setCurrentIndex(i);
    });
    fToolBar2->addWidget(zoomBox);
    fSelectors = MakeDiagramSelectors(fToolBar2);
    for (TDiagramSelector *selector : fSelectors) {
        selector->SetDiagram(FDiagram);
        // The font-name selector is allowed 150 pixels; every other selector 118.
        selector->setMaximumWidth(selector->Property() == TDiagramProperty::FontName ? 150 : 118);
        fToolBar2->addWidget(selector);
        if (selector->IsColorSelector())
            connect(selector, &TDiagramSelector::ExtraColorsRequested, this, [this, selector] { ExtraColors(selector); });
    }
    fToolBar2->addSeparator();
    for (const char *n : {"Bold", "Italic", "Underline", "AlignTextLeft", "AlignTextCenter", "AlignTextRight",
                          "AlignTextTop", "AlignTextMiddle", "AlignTextBottom"})
        fToolBar2->addAction(a(n));
    // The object alignment and spacing commands end the second toolbar, on a row of their own.
    fToolBar3 = new QToolBar(this);
    fToolBar3->setObjectName(QStringLiteral("AlignToolBar"));
    for (const char *n : {"AlignLefts", "AlignCenters", "AlignRights", "AlignTops", "AlignMiddles", "AlignBottoms",
                          "SpaceHorizontally", "SpaceVertically"})
        fToolBar3->addAction(a(n));

    // The breaks give three rows: the main and connection toolbars, then the formatting toolbar,
    // then the alignment toolbar.
    fHost->addToolBar(fToolBar1);
    fHost->addToolBar(fConnections);
    fHost->addToolBarBreak();
    fHost->addToolBar(fToolBar2);
    fHost->addToolBarBreak();
    fHost->addToolBar(fToolBar3);
    fToolBar1->setWindowTitle(QStringLiteral(u"Схема"));
    fToolBar2->setWindowTitle(QStringLiteral(u"Оформление"));
    fToolBar3->setWindowTitle(QStringLiteral(u"Выравнивание"));
}

void TfmDiagramEditor::BuildDocks()
{
    // The object palette is made at once and docked on the left.
    FButtons = new TDiagramButtons;
    // FButtons is made without a parent; the scroll area takes it over through setWidget, and the
    // dock takes the scroll area in AddDock.
    FButtons->SetView(fView);
    // The palette scrolls, so the window keeps its designed height on small screens too.
    auto *paletteScroll = new QScrollArea;
    paletteScroll->setWidget(FButtons);
    paletteScroll->setWidgetResizable(true);
    paletteScroll->setFrameShape(QFrame::NoFrame);
    paletteScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // AddDock hides every new dock, so the palette is shown directly here. This bypasses
    // SetPanelVisible and its remembered widths.
    FButtonsForm = AddDock(PalettePanel, QStringLiteral(u"Объекты"), paletteScroll, Qt::LeftDockWidgetArea);
    FButtonsForm->resize(300, 400);
    FButtonsForm->show();
}

QDockWidget *TfmDiagramEditor::AddDock(TPanel panel, const QString &caption, QWidget *content,
                                       Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(caption, fHost);
    // The caption also serves as the dock's object name.
    dock->setObjectName(caption);
    dock->setTitleBarWidget(PanelCaption(caption, dock));
    dock->setWidget(content);
    // Without DockWidgetClosable a panel can't be closed by itself; it is hidden only through
    // SetPanelVisible.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    fHost->addDockWidget(area, dock, Qt::Vertical); // below the panels already on that side
    dock->hide();
    // From here on the panel counts for SetPanelVisible, PanelVisible and DockedIn; until then its
    // slot is null.
    fPanels[panel] = dock;
    return dock;
}

QDockWidget *TfmDiagramEditor::Panel(TPanel panel) const { return fPanels[panel]; }

bool TfmDiagramEditor::PanelVisible(TPanel panel) const
{
    // False for a panel never created.
    return fPanels[panel] && !fPanels[panel]->isHidden();
}

QAction *TfmDiagramEditor::ViewMenuAction(TPanel panel) const { return fPanelActions[panel]; }

void TfmDiagramEditor::SetPanelVisible(TPanel panel, bool visible)
{
    // The navigator needs the factory set by SetNavigatorFormClass; without it the request is
    // ignored and the menu is not updated. The palette has no case of its own because BuildDocks
    // already made it.
    if (visible && !fPanels[panel]) {
        // Panels are made when first shown.
        switch (panel) {
        case NavigatorPanel:
            if (!FNavigatorFormClass)
                return;
            FNavigatorForm = FNavigatorFormClass(nullptr);
            FNavigatorForm->SetDiagram(fView);
            AddDock(panel, QStringLiteral(u"Навигатор"), FNavigatorForm, Qt::LeftDockWidgetArea); // below the palette
            break;
        case LayerPanel:
            FLayerManager = new TDgrLayerManager;
            FLayerManager->SetDiagram(FDiagram);
            AddDock(panel, QStringLiteral(u"Слои"), FLayerManager, Qt::RightDockWidgetArea); // at the top
            break;
        case LibraryPanel:
            FLibraryManagerEditor = new TDgrLibraryManagerEditor;
            FLibraryManagerEditor->SetManager(FLibManager);
            FLibraryManagerEditor->SetDiagram(FDiagram);
            FDesigner->SetLibraryEditor(FLibraryManagerEditor);
            AddDock(panel, QStringLiteral(u"Библиотека"), FLibraryManagerEditor, Qt::RightDockWidgetArea); // below
            break;
        case PalettePanel:
            break;
        }
    }
    QDockWidget *dock = fPanels[panel];
    if (!dock)
        return;
    // A side with no panel left collapses, remembering its width; the first panel back takes that width again.
    const bool left = fHost->dockWidgetArea(dock) == Qt::LeftDockWidgetArea;
    int &remembered = left ? fLeftWidth : fRightWidth;
    const QList<QDockWidget *> docked = DockedIn(left);
    if (!visible) {
        // docked is taken before the hide, so "only this dock" means the side is about to empty.
        // While the dialog isn't shown, its widths are not stored.
        if (isVisible() && docked == QList<QDockWidget *>{dock})
            remembered = dock->width();
        dock->hide();
    } else if (dock->isHidden()) {
        dock->show();
        // A floating panel keeps its own size; only a panel docked on an empty side takes the
        // remembered width.
        if (docked.isEmpty() && !dock->isFloating())
            fHost->resizeDocks({dock}, {remembered}, Qt::Horizontal);
        else if (docked.size() == 1 && !dock->isFloating() && (panel == NavigatorPanel || panel == LibraryPanel))
            fHost->resizeDocks({docked[0], dock}, panel == NavigatorPanel ? QList<int>{400, 170} : QList<int>{250, 300},
                               Qt::Vertical);
    }
    UpdateViewMenu();
}

QList<QDockWidget *> TfmDiagramEditor::DockedIn(bool left) const
{
    QList<QDockWidget *> out;
    // Slots of panels not created yet are null and skipped.
    for (QDockWidget *dock : fPanels)
        if (dock && !dock->isHidden() && !dock->isFloating()
            && fHost->dockWidgetArea(dock) == (left ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea))
            out.append(dock);
    return out;
}

// The widest visible docked panel on that side, or 0 when none is docked there.
int TfmDiagramEditor::DockWidth(bool left) const
{
    int width = 0;
    for (QDockWidget *dock : DockedIn(left))
        width = std::max(width, dock->width());
    return width;
}

int TfmDiagramEditor::LeftDockWidth() const { return DockWidth(true); }
int TfmDiagramEditor::RightDockWidth() const { return DockWidth(false); }
bool TfmDiagramEditor::LeftSplitterVisible() const { return !DockedIn(true).isEmpty(); }

void TfmDiagramEditor::UpdateViewMenu()
{
    // The navigator entry is offered only when allowed and a factory exists, and the library entry
    // only with a library manager. The ticks of all four follow the panels' actual visibility.
    fPanelActions[NavigatorPanel]->setVisible(FShowNavigator && bool(FNavigatorFormClass));
    fPanelActions[LayerPanel]->setVisible(FShowLayerManager);
    fPanelActions[LibraryPanel]->setVisible(FShowLibraryManager && FLibManager);
    for (TPanel p : {NavigatorPanel, PalettePanel, LayerPanel, LibraryPanel})
        fPanelActions[p]->setChecked(PanelVisible(p));
}

void TfmDiagramEditor::SetTitle(const QString &title)
{
    FTitle = title;
    UpdateCaption(FDiagram->FileName());
}

void TfmDiagramEditor::UpdateCaption(const QString &fileName)
{
    // Unsaved changes are marked with "*" after the name, as the desktop's editors do.
    const QString mark = FDiagram->Modified() ? QStringLiteral("*") : QString();
    if (fileName.isEmpty())
        setWindowTitle(FTitle + mark);
    else
        setWindowTitle(QStringLiteral("%1 - %2%3").arg(FTitle, QFileInfo(fileName).fileName(), mark));
}

void TfmDiagramEditor::SetLibManager(TDgrLibraryManager *manager)
{
    FLibManager = manager;
    // The editor exists only after the library panel has been shown once.
    if (FLibraryManagerEditor)
        FLibraryManagerEditor->SetManager(manager);
    UpdateViewMenu();
}

void TfmDiagramEditor::SetShowLayerManager(bool on)
{
    FShowLayerManager = on;
    // Turning the panel off also hides one already shown; turning it on shows nothing by itself.
    if (!on)
        SetPanelVisible(LayerPanel, false);
    UpdateViewMenu();
}

void TfmDiagramEditor::SetShowLibraryManager(bool on)
{
    FShowLibraryManager = on;
    if (!on)
        SetPanelVisible(LibraryPanel, false);
    UpdateViewMenu();
}

void TfmDiagramEditor::SetShowNavigator(bool on)
{
    FShowNavigator = on;
    if (!on)
        SetPanelVisible(NavigatorPanel, false);
    UpdateViewMenu();
}

bool TfmDiagramEditor::NavigatorVisible() const { return PanelVisible(NavigatorPanel); }

// An "on" request counts only while the navigator is allowed; otherwise it hides the navigator.
void TfmDiagramEditor::SetNavigatorVisible(bool on) { SetPanelVisible(NavigatorPanel, on && FShowNavigator); }

void TfmDiagramEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The docks are placed before their widths are set, or the widths would apply to no layout yet.
    fHost->layout()->activate();
    // The first time the docks take their designed widths. Each time one pixel wider and back again settles
    // their layout.
    const bool first = !fShownOnce;
    fShownOnce = true;
    for (bool left : {true, false}) {
        const QList<QDockWidget *> docked = DockedIn(left);
        if (docked.isEmpty())
            continue;
        // On the first show each side takes its remembered width; later shows keep the current
        // width and only nudge it.
        const int width = first ? (left ? fLeftWidth : fRightWidth) : docked[0]->width();
        fHost->resizeDocks({docked[0]}, {width + 1}, Qt::Horizontal);
        fHost->resizeDocks({docked[0]}, {width}, Qt::Horizontal);
        if (first && docked.size() == 2) {
            const int height = docked[0]->height() + docked[1]->height();
            // Two stacked panels on the left keep 170 pixels for the lower one: a total of 600
            // gives 430 and 170. On the right they are halved: 601 gives 300 and 301.
            fHost->resizeDocks(docked, left ? QList<int>{std::max(0, height - 170), 170}
                                            : QList<int>{height / 2, height - height / 2},
                               Qt::Vertical);
        }
    }
    // The palette is refilled and expanded at every show, before the show callback runs.
    FButtons->Fill();
    FButtons->ExpandAll();
    if (OnNotifyShow)
        OnNotifyShow(*this);
    fView->viewport()->update();
}

void TfmDiagramEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int buttons = fConnections->actions().size();
    // Recomputed on every resize. For example, 5 connection buttons with 16-pixel icons give 5 ×
    // 64 = 320 pixels.
    fConnections->setFixedWidth(buttons * (fConnections->iconSize().width() + 48));
}

bool TfmDiagramEditor::MayDropChanges()
{
    // A text still being typed in place is committed first, so that Modified counts it.
    fView->CommitTextEdit();
    return !FDiagram->Modified()
           || UiRunner().MessageBox(this, TMsgKind::Information, windowTitle(),
                                    QStringLiteral(u"Закрыть редактор и отменить несохранённые изменения схемы?"),
                                    mbYes | mbNo)
                  == mbYes;
}

void TfmDiagramEditor::closeEvent(QCloseEvent *event)
{
    // The close box, like Escape, leaves unsaved changes only when the user says so. A window already
    // closed by "Ok" or "Отмена" is past asking.
    if (isVisible() && !MayDropChanges()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfmDiagramEditor::keyPressEvent(QKeyEvent *event)
{
    // Escape reaches the window from any of its selectors and lists; a dialog would take it as "Отмена" and
    // drop the drawing.
    if (event->matches(QKeySequence::Cancel)) {
        // The event is accepted so QDialog's own Escape handling, which would reject at once,
        // never sees it.
        event->accept();
        if (MayDropChanges())
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmDiagramEditor::done(int result)
{
    // done can be reached more than once, for example through accept and then a close. Closed is
    // emitted only the first time.
    QDialog::done(result);
    if (!fClosedSignalled) {
        fClosedSignalled = true;
        emit Closed();
    }
}

// --- commands ------------------------------------------------------------------------------------------

void TfmDiagramEditor::NewScheme()
{
    fView->CommitTextEdit();
    // The diagram is cleared only when it is unmodified or the user agrees.
    if (FDiagram->Modified()
        && UiRunner().MessageBox(this, TMsgKind::Information, windowTitle(),
                                 QStringLiteral("Create new diagram and discard changes?"), mbYes | mbNo)
               != mbYes)
        return;
    FDiagram->Clear();
}

void TfmDiagramEditor::OpenScheme()
{
    fView->CommitTextEdit();
    // The file is chosen before the unsaved-changes question. Cancelling the file dialog leaves
    // the diagram untouched.
    const QString path = FDesigner->ChooseFileToOpen();
    if (path.isEmpty())
        return;
    if (FDiagram->Modified()
        && UiRunner().MessageBox(this, TMsgKind::Information, windowTitle(),
                                 QStringLiteral("Open new diagram and discard current changes?"), mbYes | mbNo)
               != mbYes)
        return;
    // WhileBusy runs the load and returns its result. A failure is reported with the file's name
    // only, not its full path.
    const TDiagramResult result = WhileBusy([&] { return FDiagram->LoadFromFile(path); });
    if (!result.Ok())
        UiRunner().MessageBox(this, TMsgKind::Error, windowTitle(), DiagramMessage(result, QFileInfo(path).fileName()),
                              mbOK);
}

bool TfmDiagramEditor::SaveTo()
{
    fView->CommitTextEdit();
    // Saves to FOpenFileName, which Execute copied from the component. OnSaveDiagram runs only
    // after a successful save.
    const TDiagramResult result = WhileBusy([this] { return FDiagram->SaveToFile(FOpenFileName); });
    if (!result.Ok()) {
        UiRunner().MessageBox(this, TMsgKind::Error, windowTitle(),
                              DiagramMessage(result, QFileInfo(FOpenFileName).fileName()), mbOK);
        return false;
    }
    if (OnSaveDiagram)
        OnSaveDiagram(*this);
    return true;
}

bool TfmDiagramEditor::SaveScheme() { return SaveTo(); }

void TfmDiagramEditor::OkClick()
{
    // A failed save leaves the dialog open with the error shown.
    if (SaveTo())
        accept();
}

// "Отмена" rejects at once, without the unsaved-changes question that Escape and the close box
// ask.
void TfmDiagramEditor::CancelClick() { reject(); }

void TfmDiagramEditor::FillLayerMenu()
{
    // clear deletes the menu's old actions, and their connections go with them, so handlers don't
    // pile up across openings.
    miLayer->clear();
    QAction *none = miLayer->addAction(kNoLayer);
    none->setData(QString());
    for (const TDiagramLayer &layer : FDiagram->Layers())
        miLayer->addAction(layer.Name)->setData(layer.Name);
    // Connected after all items are added, the no-layer item included. Any choice marks the
    // diagram modified.
    for (QAction *item : miLayer->actions())
        connect(item, &QAction::triggered, this, [this, item] {
            // By the item's data, not its caption: captions can gain "&" accelerators.
            FDiagram->SetLayerOfSelection(item->data().toString());
            FDiagram->SetModified(true);
        });
}

void TfmDiagramEditor::ExtraColors(TDiagramSelector *selector)
{
    // An invalid colour from AskColor counts as no choice, and the selector re-applies its current
    // colour.
    const QColor chosen = TDgrEditorActions::AskColor(this, selector->Color());
    // The selector applies its colour either way: the chosen one, or the one it had.
    selector->SetColor(chosen.isValid() ? chosen : selector->Color());
}

// --- component -----------------------------------------------------------------------------------------

TDiagramEditor::TDiagramEditor(QObject *parent) : QObject(parent) {}

TDiagramEditor::~TDiagramEditor() = default;

bool TDiagramEditor::Execute(QWidget *parent, QString *error)
{
    // A new form for each call, owned here and deleted when Execute returns.
    std::unique_ptr<TfmDiagramEditor> form(new TfmDiagramEditor(parent, Diagram));
    fForm = form.get();
    // Relays Closed only while fForm is set; fForm is cleared once the dialog has run or was
    // refused.
    connect(form.get(), &TfmDiagramEditor::Closed, this, [this] {
        if (OnCloseDesigner && fForm)
            OnCloseDesigner(*fForm);
    });
    if (OnCreateDesigner) {
        QString why;
        // OnCreateDesigner may refuse the form and give a reason. The form is then deleted without
        // being shown.
        if (!OnCreateDesigner(*form, why)) {
            if (error)
                *error = why;
            fForm = nullptr;
            return false;
        }
    }
    form->OnSaveDiagram = OnSaveDiagram;
    form->OnNotifyShow = OnShowDesigner;
    form->SetLibManager(fLibManager);
    form->SetTitle(Title);
    form->FOpenFileName = OpenFileName;
    // The factory is set before SetShowNavigator and SetNavigatorVisible, because showing the
    // navigator needs it.
    form->SetNavigatorFormClass([](QWidget *p) { return new TNavigatorForm(p); });
    form->SetShowNavigator(ShowNavigator);
    form->SetNavigatorVisible(NavigatorVisible);
    // Runs modally. The result is true whether the user left with Ok or Cancel.
    UiRunner().ExecDialog(*form);
    fForm = nullptr;
    return true;
}

} // namespace sprout
