#pragma once

// The scheme editor: the component TDiagramEditor, which makes the modal editor window TfmDiagramEditor for
// one run of Execute, hands it the file to save to and the block library, shows it and frees it again.

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramLibrary.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QMainWindow;
class QMenuBar;
class QPushButton;
class QTabBar;
class QToolBar;

namespace sprout {

class TDiagramView;
class TDiagramButtons;
class TDiagramNavigator;
class TDiagramSelector;
class TDgrEditorActions;
class TDgrLayerManager;
class TDgrLibraryManagerEditor;
class TfmDiagramEditor;

// A dockable panel of the editor: one of the side panels, made when it is first shown.
class TDiagramDockableForm : public QWidget
{
    Q_OBJECT

public:
    explicit TDiagramDockableForm(QWidget *parent = nullptr) : QWidget(parent) {}
    virtual void SetDiagram(TDiagramView *view) = 0;
};

// The navigator panel: the navigator filling it, white.
class TNavigatorForm : public TDiagramDockableForm
{
    Q_OBJECT

public:
    explicit TNavigatorForm(QWidget *parent = nullptr);
    void SetDiagram(TDiagramView *view) override;
    TDiagramNavigator *Navigator() const { return FNavigator; }

private:
    TDiagramNavigator *FNavigator;
};

using TNotifyEvent = std::function<void(TfmDiagramEditor &)>;
// The set-up event: may fail (a scheme file that cannot be read); the message says why.
using TCreateDesignerEvent = std::function<bool(TfmDiagramEditor &, QString &error)>;
using TNavigatorFormClass = std::function<TDiagramDockableForm *(QWidget *parent)>;

class TfmDiagramEditor : public QDialog
{
    Q_OBJECT

public:
    // A new diagram of the form's own, or the given one (not owned).
    explicit TfmDiagramEditor(QWidget *parent = nullptr, TDiagram *diagram = nullptr);
    ~TfmDiagramEditor() override;

    TDiagram *Diagram() const { return FDiagram; }
    TDiagramView *View() const { return fView; }
    TDgrEditorActions *Actions() const { return FDesigner; }

    QString Title() const { return FTitle; }
    void SetTitle(const QString &title);
    QString FOpenFileName; // the file that "Ok" and "Сохранить схему" write

    TDgrLibraryManager *LibManager() const { return FLibManager; }
    void SetLibManager(TDgrLibraryManager *manager);
    void SetNavigatorFormClass(TNavigatorFormClass make) { FNavigatorFormClass = std::move(make); }
    bool ShowLayerManager() const { return FShowLayerManager; }
    void SetShowLayerManager(bool on);
    bool ShowLibraryManager() const { return FShowLibraryManager; }
    void SetShowLibraryManager(bool on);
    bool ShowNavigator() const { return FShowNavigator; }
    void SetShowNavigator(bool on);
    bool NavigatorVisible() const;
    void SetNavigatorVisible(bool on);
    TNotifyEvent OnNotifyShow;
    TNotifyEvent OnSaveDiagram;

    // The side panels: "Навигатор", "Объекты схемы" in the left dock; "Слои схемы", "Библиотека" in the right.
    // Each is a dock window of the editor's own: it can be dragged to the other side or float on its own.
    enum TPanel { NavigatorPanel, PalettePanel, LayerPanel, LibraryPanel };
    void SetPanelVisible(TPanel panel, bool visible);
    bool PanelVisible(TPanel panel) const;
    QDockWidget *Panel(TPanel panel) const;
    int LeftDockWidth() const;
    int RightDockWidth() const;
    bool LeftSplitterVisible() const;

    // Commands of the form itself.
    void NewScheme();    // "Новая схема"
    void OpenScheme();   // "Открыть схему"
    bool SaveScheme();   // "Сохранить схему": the window stays open
    void OkClick();      // "Ok": save and close
    void CancelClick();  // "Отмена": close without saving
    // The layer pop-up: "(no layer)" and the layers; choosing gives the selection that layer.
    QMenu *LayerMenu() const { return miLayer; }
    void FillLayerMenu();

    QMenuBar *MenuBar() const { return fMenuBar; }
    QToolBar *MainToolBar() const { return fToolBar1; }
    QToolBar *SelectorToolBar() const { return fToolBar2; }
    QToolBar *ConnectionToolBar() const { return fConnections; }
    QMenu *PopupMenu() const { return fPopup; }
    QMenu *FileMenu() const { return fFileMenu; }
    QList<TDiagramSelector *> Selectors() const { return fSelectors; }
    QAction *ViewMenuAction(TPanel panel) const;
    QComboBox *LayerBox() const { return fLayerBox; }
    // The toolbars and side panels are laid out by a main window inside the dialog: a toolbar too long for
    // the window shows all of its buttons and boxes when its extension is opened.
    QMainWindow *DockHost() const { return fHost; }

    QPushButton *cxButton1 = nullptr; // "Отмена"
    QPushButton *cxButton2 = nullptr; // "Ok"
    QAction *dxBarButton1 = nullptr;  // "Сохранить схему"
    QAction *dxBarButton2 = nullptr;  // "Открыть схему"
    QAction *dxBarButton3 = nullptr;  // "Новая схема"

signals:
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void BuildMenus();
    void BuildToolBars();
    void BuildDocks();
    void UpdateCaption(const QString &fileName);
    QDockWidget *AddDock(TPanel panel, const QString &caption, QWidget *content, Qt::DockWidgetArea area);
    QList<QDockWidget *> DockedIn(bool left) const; // shown and docked on that side
    int DockWidth(bool left) const;
    void UpdateViewMenu();
    void ExtraColors(TDiagramSelector *selector);
    bool SaveTo();
    // True when there is nothing unsaved, or the user lets the unsaved changes go.
    bool MayDropChanges();

    TDiagram *FDiagram = nullptr;
    std::unique_ptr<TDiagram> fOwnDiagram;
    TDiagramView *fView = nullptr;
    TDgrEditorActions *FDesigner = nullptr;
    QString FTitle;
    QPointer<TDgrLibraryManager> FLibManager;
    TDgrLayerManager *FLayerManager = nullptr;
    TDgrLibraryManagerEditor *FLibraryManagerEditor = nullptr;
    bool FShowLayerManager = true, FShowLibraryManager = true, FShowNavigator = true;
    TNavigatorFormClass FNavigatorFormClass;
    TDiagramDockableForm *FNavigatorForm = nullptr;
    TDiagramButtons *FButtons = nullptr;
    QWidget *FButtonsForm = nullptr;

    QMenuBar *fMenuBar = nullptr;
    QMenu *fFileMenu = nullptr;
    QMenu *fViewMenu = nullptr;
    QMenu *fPopup = nullptr;
    QMenu *miLayer = nullptr;
    QToolBar *fToolBar1 = nullptr, *fToolBar2 = nullptr, *fToolBar3 = nullptr, *fConnections = nullptr;
    QComboBox *fLayerBox = nullptr;
    QList<TDiagramSelector *> fSelectors;
    QMainWindow *fHost = nullptr;
    QDockWidget *fPanels[4] = {};
    QAction *fPanelActions[4] = {};
    int fLeftWidth = 177, fRightWidth = 180;
    bool fClosedSignalled = false;
    bool fShownOnce = false;
};

class TDiagramEditor : public QObject
{
    Q_OBJECT

public:
    explicit TDiagramEditor(QObject *parent = nullptr);
    ~TDiagramEditor() override;

    QString Title = QStringLiteral("Diagram Designer");
    QString OpenFileName;
    TNotifyEvent OnCloseDesigner;
    TCreateDesignerEvent OnCreateDesigner;
    TNotifyEvent OnShowDesigner;
    TNotifyEvent OnSaveDiagram;
    bool ShowNavigator = true;
    bool NavigatorVisible = true;
    // A diagram the form works on instead of a new one (not owned).
    TDiagram *Diagram = nullptr;

    // The block library; dropped by itself when the manager is destroyed.
    TDgrLibraryManager *LibManager() const { return fLibManager; }
    void SetLibManager(TDgrLibraryManager *manager) { fLibManager = manager; }

    // Makes, shows (modally, through the runner) and frees the form. False with the set-up's message when
    // the set-up fails; the form is then never shown.
    bool Execute(QWidget *parent = nullptr, QString *error = nullptr);
    // The form while Execute runs, else null.
    TfmDiagramEditor *Form() const { return fForm; }

private:
    QPointer<TDgrLibraryManager> fLibManager;
    TfmDiagramEditor *fForm = nullptr;
};

} // namespace sprout
