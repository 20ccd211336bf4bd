#include "ui/main/FormMain.h"

#include "ui/forum/FormForumExport.h"
#include "ui/forum/ForumTemplates.h"
#include "ui/main/MainDialogs.h"
#include "ui/diagram/FormDiagramName.h"
#include "ui/main/UpdateCheck.h"
#include "ui/dialogs/CalendarDialogs.h"
#include "ui/dialogs/ChartDialogs.h"
#include "ui/dialogs/EfficiencyCalc.h"
#include "ui/main/Skin.h"
#include "ui/common/WindowState.h"
#include "ui/dialogs/DialogFocus.h"
#include "ui/dialogs/EngineMessages.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/dialogs/NotebookDialogs.h"
#include "ui/project/FormProjectView.h"
#include "ui/main/StartupWork.h"
#include "ui_FormNewProject.h"
#include "ui_FormProjectName.h"

#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "engine/helpers/VersionData.h"
#include "platform/files/SafeFile.h"
#include "platform/os/FileTypeRegistration.h"
#include "platform/os/Localization.h"
#include "platform/pages/PageLayout.h"
#include "platform/seams/Clock.h"
#include "platform/seams/Launcher.h"
#include "platform/dialogs/BusyCursor.h"
#include "platform/seams/UiRunner.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <iterator>

namespace sprout {

QString MainWindowTitle() { return QStringLiteral(u"Sprоuthold"); }

namespace {

QString RecentListWhat() { return QStringLiteral(u"список последних проектов"); }
QString OpenProjectsListWhat() { return QStringLiteral(u"список открытых проектов"); }

template <class TForm> void MakeOnce(QPointer<TForm> &form, QWidget *owner)
{
    if (!form)
        form = new TForm(owner);
}

// The main window's own dialogs; one that is given a name is found by it.
template <class TForm> void MakeOnce(TForm *&form, QWidget *owner, const QString &name = {})
{
    if (form)
        return;
    form = new TForm(owner);
    if (!name.isEmpty())
        form->setObjectName(name);
}

// Tabs and menu entries take "&" as the mark of a shortcut letter and do not show it: a project name or a
// path shows its own "&" only doubled.
QString ShownAsIs(const QString &text) { return ShownText(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// What saves killed part-way left of the lists and the templates beside the projects folder, and of project
// files in it. Other running copies of the program write there too, and other programs' files lie beside.
void RemoveLeftoversOfKilledSaves(const QString &projectsPath, const QStringList &besideFiles)
{
    QStringList names;
    for (const QString &file : besideFiles)
        names << QFileInfo(file).fileName();
    RemoveLeftoverTemporaries(QFileInfo(projectsPath).absolutePath(),
                              [&](const QString &target) { return names.contains(target); }, true);
    RemoveLeftoverTemporaries(
        projectsPath, [](const QString &target) { return target.endsWith(QLatin1String(".spproject")); }, true);
}

// The project tabs, telling the main window of each tab they take: a project window is a tab from then on.
class TProjectTabs : public QTabWidget
{
public:
    using QTabWidget::QTabWidget;
    std::function<void(int)> OnTabInserted;

protected:
    void tabInserted(int index) override
    {
        QTabWidget::tabInserted(index);
        if (OnTabInserted)
            OnTabInserted(index);
    }
};

} // namespace

TFormMain::TFormMain(const QString &argument, QWidget *parent) : QMainWindow(parent), fArgument(argument)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowIcon(ApplicationIcon());
    resize(1200, 800);

    auto *tabs = new TProjectTabs(this);
    // Every project window that becomes a tab shows its busy text in the status bar, however it was made.
    tabs->OnTabInserted = [this, tabs](int index) {
        if (auto *view = qobject_cast<TFormProjectView *>(tabs->widget(index)))
            connect(view, &TFormProjectView::BusyTextChanged, this, &TFormMain::SetBusyText, Qt::UniqueConnection);
    };
    dxTabbedMDIManager1 = tabs;
    dxTabbedMDIManager1->setObjectName(QStringLiteral("dxTabbedMDIManager1"));
    dxTabbedMDIManager1->setDocumentMode(true);
    dxTabbedMDIManager1->setTabsClosable(true);
    dxTabbedMDIManager1->setMovable(true);
    SkipLayoutRequestsThatMoveNothing(dxTabbedMDIManager1);
    PaintPendingChangesWithTheNextPaint(this);
    setCentralWidget(dxTabbedMDIManager1);
    connect(dxTabbedMDIManager1, &QTabWidget::tabCloseRequested, this, &TFormMain::CloseProjectTab);
    connect(dxTabbedMDIManager1, &QTabWidget::currentChanged, this, [this] { UpdateTitle(); });

    dxStatusBar1Panel0 = new QLabel(this);
    dxStatusBar1Panel0->setObjectName(QStringLiteral("dxStatusBar1Panel0"));
    dxStatusBar1Panel0->setFixedWidth(100);
    dxStatusBar1Panel1 = new QLabel(this);
    dxStatusBar1Panel1->setObjectName(QStringLiteral("dxStatusBar1Panel1"));
    statusBar()->setObjectName(QStringLiteral("dxStatusBar1"));
    statusBar()->addWidget(dxStatusBar1Panel0);
    statusBar()->addWidget(dxStatusBar1Panel1, 1);

    BuildMenus();

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon1 = new QSystemTrayIcon(ApplicationIcon(), this);
        TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
        connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this] { JvTrayIcon1Click(); });
        TrayIcon1->show();
    }

    InstallDialogFocus();
    // The dialogs are made right after the first paint rather than before it: the window shows sooner. One
    // a turn, so that the window answers its user in between.
    RunAfterFirstPaintInSteps(this, [this] { return MakeNextDialog(); });
}

bool TFormMain::MakeNextDialog()
{
    // The dialogs live as long as the main window, made once in this order; one that a command already made
    // on its own is kept.
    const std::function<void()> makers[] = {
        [this] { MakeOnce(FormNewProject, this, QStringLiteral("FormNewProject")); },
        [this] { MakeOnce(sprout::FormPlant, this); },
        [this] { MakeOnce(sprout::FormSoil, this); },
        [this] { MakeOnce(sprout::FormDevice, this); },
        [this] { MakeOnce(sprout::FormRemind, this); },
        [this] { MakeOnce(sprout::FormStuff, this); },
        [this] { MakeOnce(sprout::FormRemDelete, this); },
        [this] { MakeOnce(sprout::FormWeightEdit, this); },
        [this] { MakeOnce(sprout::FormTimetable, this); },
        [this] { MakeOnce(sprout::FormSchedulerEvent, this); },
        [this] { MakeOnce(FormAbout, this, QStringLiteral("FormAbout")); },
        [this] { MakeOnce(sprout::FormChartName, this); },
        [this] { MakeOnce(sprout::FormChartCoordinates, this); },
        [this] { MakeOnce(sprout::FormSerie, this); },
        [this] { MakeOnce(sprout::FormSerieEdit, this); },
        [this] { MakeOnce(sprout::FormChartPoints, this); },
        [this] { MakeOnce(sprout::FormDiagramName, this); },
        [this] { MakeOnce(sprout::FormAlbumName, this); },
        [this] { MakeOnce(sprout::FormEfficiencyCalc, this); },
        [this] { MakeOnce(FormUpdateCheck, this); },
        [this] { MakeOnce(FormDownloadProgress, this); },
        [this] { MakeOnce(sprout::FormDaysCheck, this); },
        [this] { MakeOnce(sprout::FormNoteBookPage, this); },
        [this] { MakeOnce(FormProjectName, this, QStringLiteral("FormProjectName")); },
        [this] {
            if (!sprout::FormForumExport) {
                sprout::FormForumExport = new TFormForumExport(this);
                sprout::FormForumExport->DefaultProjectsPath = DefaultProjectsPath;
            }
        },
    };
    if (fDialogsMade >= std::size(makers))
        return false;
    makers[fDialogsMade++]();
    return fDialogsMade < std::size(makers);
}

void TFormMain::MakeDialogs()
{
    while (MakeNextDialog()) {
    }
}

TFormMain::~TFormMain() = default;

QAction *TFormMain::AddCommand(QMenu *menu, const QString &name, const QString &caption,
                               void (TFormMain::*handler)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TFormMain::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("dxBarManager1Bar"));

    QMenu *project = bar->addMenu(QStringLiteral(u"Проект"));
    project->setObjectName(QStringLiteral("dxBarSubItem1"));
    connect(project, &QMenu::aboutToShow, this, &TFormMain::dxBarSubItem1Popup);
    AddCommand(project, QStringLiteral("dxBarButton3"), QStringLiteral(u"Новый проект"), &TFormMain::dxBarButton3Click)
        ->setShortcuts(QKeySequence::New);
    AddCommand(project, QStringLiteral("dxBarButton4"), QStringLiteral(u"Открыть ..."), &TFormMain::dxBarButton4Click)
        ->setShortcuts(QKeySequence::Open);
    fRecentMenu = project->addMenu(QStringLiteral(u"Последние"));
    fRecentMenu->setObjectName(QStringLiteral("dxBarMRUListItem1"));
    AddCommand(project, QStringLiteral("dxBarButton9"), QStringLiteral(u"Переименовать"), &TFormMain::dxBarButton9Click);
    AddCommand(project, QStringLiteral("dxBarButton6"), QStringLiteral(u"Открыть каталог проекта"),
               &TFormMain::dxBarButton6Click);
    QMenu *exportMenu = project->addMenu(QStringLiteral(u"Экспорт"));
    exportMenu->setObjectName(QStringLiteral("dxBarSubItem2"));
    AddCommand(exportMenu, QStringLiteral("dxBarButton11"), QStringLiteral(u"Экспорт садового журнала для форума"),
               &TFormMain::dxBarButton11Click);
    AddCommand(project, QStringLiteral("dxBarButton5"), QStringLiteral(u"Сохранить как ..."),
               &TFormMain::dxBarButton5Click)
        ->setShortcuts(QKeySequence::SaveAs);

    QMenu *tools = bar->addMenu(QStringLiteral(u"Инструменты"));
    tools->setObjectName(QStringLiteral("dxBarSubItem3"));
    connect(tools, &QMenu::aboutToShow, this, &TFormMain::dxBarSubItem3Popup);
    AddCommand(tools, QStringLiteral("dxBarButton7"), QStringLiteral(u"Конвертер величин"), &TFormMain::dxBarButton7Click);
    AddCommand(tools, QStringLiteral("dxBarButton10"), QStringLiteral(u"Калькулятор эффективности"),
               &TFormMain::dxBarButton10Click);

    QMenu *help = bar->addMenu(QStringLiteral(u"Справка"));
    help->setObjectName(QStringLiteral("dxBarSubItem4"));
    AddCommand(help, QStringLiteral("dxBarButton8"), QStringLiteral(u"Проверить наличие обновлений"),
               &TFormMain::dxBarButton8Click);
    // The program has no manual: its help key shows the about box with the contact lines.
    AddCommand(help, QStringLiteral("dxBarButton2"), QStringLiteral(u"О программе"), &TFormMain::dxBarButton2Click)
        ->setShortcuts(QKeySequence::HelpContents);

    // Closing a project tab and the window have no menu entries, only the desktop's keys; they go the way of
    // the tab's close button and of the window's own.
    auto *closeProject = new QAction(this);
    closeProject->setObjectName(QStringLiteral("CloseProjectKey"));
    closeProject->setShortcuts(QKeySequence::Close);
    connect(closeProject, &QAction::triggered, this, [this] {
        if (dxTabbedMDIManager1->currentIndex() >= 0)
            CloseProjectTab(dxTabbedMDIManager1->currentIndex());
    });
    addAction(closeProject);
    auto *quit = new QAction(this);
    quit->setObjectName(QStringLiteral("QuitKey"));
    quit->setShortcuts(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
}

void TFormMain::RebuildRecentMenu()
{
    fRecentMenu->clear();
    for (const QString &path : fRecent.Items()) {
        QAction *a = fRecentMenu->addAction(ShownAsIs(path));
        connect(a, &QAction::triggered, this, [this, path] { dxBarMRUListItem1Click(path); });
    }
    fRecentMenu->setEnabled(!fRecent.Items().isEmpty());
}

QString TFormMain::RecentListFile() const { return DefaultProjectsPath + QStringLiteral("mru.list"); }

QString TFormMain::OpenProjectsListFile() const { return DefaultProjectsPath + QStringLiteral("lstopndprj.list"); }

QString TFormMain::ConverterPath() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Metrovine");
}

void TFormMain::SetBusyText(const QString &text) { dxStatusBar1Panel1->setText(text); }

int TFormMain::InfoMessage(const QString &text)
{
    return UiRunner().MessageBox(this, TMsgKind::Information, MainWindowTitle(), text, mbOK);
}

int TFormMain::ErrorMessage(const QString &text)
{
    return UiRunner().MessageBox(this, TMsgKind::Error, MainWindowTitle(), text, mbOK);
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TFormMain::FormShow()
{
    if (ShowCount != 0)
        return;
    ShowCount = 1;
    UpdateTitle();

    const QString exe = QCoreApplication::applicationFilePath();
    try {
        dxStatusBar1Panel0->setText(QStringLiteral("v: ") + GetEXEVersionData(exe).FileVersion);
    } catch (const EOSError &) {
        // A build without its version block shows no version.
    }
    // Started with no project to open, the recent list is written safely (flushed to the disk) once the window
    // shows: the list as it is then, after the projects left open last time are open again. Queued first, so
    // that its flush on the UI thread does not wait behind the registration's.
    if (fArgument.isEmpty())
        RunAfterFirstPaint(this, [this] { SaveRecentList(); });
    // The registration writes to the disk and waits for the desktop database tools: after the first picture,
    // on a thread of its own.
    if (IsUserAdmin())
        RunOffUiThreadAfterFirstPaint(this, [exe, root = RegistrationRoot(), icon = ApplicationIconSvg()] {
            RegisterProjectFileType(exe, root, icon);
        });

    DefaultProjectsPath = GetMyDocumentsFolder() + QStringLiteral("/Sprouthold");
    QDir().mkpath(DefaultProjectsPath);
    RemoveLeftoversOfKilledSaves(DefaultProjectsPath,
                                 {RecentListFile(), OpenProjectsListFile(), TemplatesFilePath(DefaultProjectsPath)});
    if (sprout::FormForumExport)
        sprout::FormForumExport->DefaultProjectsPath = DefaultProjectsPath;

    if (QFileInfo::exists(RecentListFile())) {
        fRecent.SetItems(ReadPathList(RecentListFile()));
        fRecent.RemoveMissing();
    }
    RebuildRecentMenu();

    InstallPackTranslation();

    if (!fArgument.isEmpty()) {
        OpenProject(fArgument);
    } else {
        if (QFileInfo::exists(OpenProjectsListFile())) {
            const QStringList open = ReadPathList(OpenProjectsListFile());
            for (const QString &path : open)
                if (QFileInfo(path).isFile()) // a project removed since is simply no longer open
                    OpenProject(path);
            if (!open.isEmpty() && dxTabbedMDIManager1->count() > 0)
                dxTabbedMDIManager1->setCurrentIndex(0);
        }
    }
}

void TFormMain::SaveRecentList()
{
    // Before the first show there is no projects folder to keep the list beside (the bare name would land
    // in the working folder), and no list was read that a write could keep.
    if (!DefaultProjectsPath.isEmpty())
        SavePathList(RecentListFile(), fRecent.Items(), RecentListWhat());
    RebuildRecentMenu();
}

void TFormMain::SavePathList(const QString &file, const QStringList &paths, const QString &what)
{
    QString error;
    if (WritePathList(file, paths, &error))
        return;
    if (fSessionEndFailures) // the session is ending: no window may wait for an answer
        fSessionEndFailures->append(NotSavedMessage(what, file, error));
    else
        ErrorMessage(NotSavedMessage(what, file, error));
}

QList<TFormProjectView *> TFormMain::ProjectWindows() const
{
    QList<TFormProjectView *> views;
    for (int i = 0; i < dxTabbedMDIManager1->count(); ++i)
        if (auto *v = qobject_cast<TFormProjectView *>(dxTabbedMDIManager1->widget(i)))
            views.append(v);
    return views;
}

TFormProjectView *TFormMain::ActiveProjectWindow() const
{
    return qobject_cast<TFormProjectView *>(dxTabbedMDIManager1->currentWidget());
}

void TFormMain::SelectProjectWindow(TFormProjectView *view) { dxTabbedMDIManager1->setCurrentWidget(view); }

void TFormMain::UpdateTitle()
{
    QString title = MainWindowTitle();
    if (dxTabbedMDIManager1 && dxTabbedMDIManager1->currentWidget()) {
        title += QStringLiteral(" - ") + dxTabbedMDIManager1->currentWidget()->windowTitle();
        if (const TFormProjectView *view = ActiveProjectWindow(); view && !view->UnsavedChangesText().isEmpty())
            title += QLatin1Char('*');
    }
    setWindowTitle(title);
}

void TFormMain::ShowProjectCaption(TFormProjectView *view)
{
    const int at = dxTabbedMDIManager1->indexOf(view);
    if (at >= 0) {
        const QString unsaved = view->UnsavedChangesText();
        dxTabbedMDIManager1->setTabText(at, ShownAsIs(view->windowTitle() + (unsaved.isEmpty() ? QString() : QStringLiteral("*"))));
        dxTabbedMDIManager1->setTabToolTip(at, unsaved);
    }
    UpdateTitle();
}

TFormProjectView *TFormMain::CreateProjectWindow(const QString &caption)
{
    auto *view = new TFormProjectView(this);
    const int index = dxTabbedMDIManager1->addTab(view, ShownAsIs(caption));
    dxTabbedMDIManager1->setCurrentIndex(index);
    connect(view, &QWidget::windowTitleChanged, this, [this, view] { ShowProjectCaption(view); });
    connect(view, &TFormProjectView::SavedStateChanged, this, [this, view] { ShowProjectCaption(view); });
    view->setWindowTitle(ShownText(caption));
    return view;
}

TFormProjectView *TFormMain::WindowOfProjectFolder(const TFormProjectView *view) const
{
    const QString folder = QFileInfo(view->MioVerdello->ProjectPath).canonicalFilePath();
    if (folder.isEmpty())
        return nullptr;
    for (TFormProjectView *other : ProjectWindows())
        if (other != view && other->IsProjectLoaded
            && QFileInfo(other->MioVerdello->ProjectPath).canonicalFilePath() == folder)
            return other;
    return nullptr;
}

bool TFormMain::CloseProjectTab(int index)
{
    auto *view = qobject_cast<TFormProjectView *>(dxTabbedMDIManager1->widget(index));
    if (!view)
        return true;
    if (!view->FormClose())
        return false;
    dxTabbedMDIManager1->removeTab(index);
    // A forum export under way holds the window until it has seen the cancel.
    if (view->ForumExportRunning)
        connect(view, &TFormProjectView::ForumExportFinished, view, &QObject::deleteLater, Qt::QueuedConnection);
    else
        view->deleteLater();
    UpdateTitle();
    return true;
}

void TFormMain::OpenProject(const QString &path)
{
    if (fClosed)
        return; // the session ended while the start was opening the projects left open
    if (!QFileInfo(path).isFile()) {
        ErrorMessage(QStringLiteral(u"Файл проекта не найден: %1").arg(ShownText(path)));
        return;
    }
    // The same file named another way ("./", "..", a link) is still the same project.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (TFormProjectView *view : ProjectWindows()) {
        const QString open = QFileInfo(view->MioVerdello->ProjectFilePath).canonicalFilePath();
        if (SameTextIgnoringAsciiCase(view->MioVerdello->ProjectFilePath, path)
            || (!canonical.isEmpty() && open == canonical)) {
            InfoMessage(QStringLiteral(u"Такой проект уже открыт"));
            SelectProjectWindow(view);
            return;
        }
    }
    TFormProjectView *view = CreateProjectWindow(TFormProjectView::DesignedCaption());
    view->MioVerdello->ProjectFilePath = path;
    const TEngineResult loaded = WhileBusy([view] { return view->LoadProject(); });
    // Another project file may name the folder of a project open here (a copy of the file, or one that names
    // the folder by its full path): a second window over that folder would write its own journal over the
    // first one's changes. The folder is known only once the file has been read.
    if (TFormProjectView *open = view->IsProjectLoaded ? WindowOfProjectFolder(view) : nullptr) {
        dxTabbedMDIManager1->removeTab(dxTabbedMDIManager1->indexOf(view));
        view->deleteLater();
        InfoMessage(QStringLiteral(u"Такой проект уже открыт"));
        SelectProjectWindow(open);
        return;
    }
    if (view->MioVerdello->ProjectLockedElsewhere) {
        // Another running program has it: nothing is opened here, so neither overwrites the other's saves.
        dxTabbedMDIManager1->removeTab(dxTabbedMDIManager1->indexOf(view));
        view->deleteLater();
        ShowEngineResult(this, loaded, QGuiApplication::applicationDisplayName());
        return;
    }
    // A project that does not load keeps its empty tab, and the user is told why.
    ShowEngineResult(this, loaded, QGuiApplication::applicationDisplayName());
    if (view->IsProjectLoaded && !view->MioVerdello->UnreadableFiles.isEmpty())
        ErrorMessage(QStringLiteral(u"Повреждённые файлы проекта не загружены: %1. Их данные открыты пустыми; "
                                    u"перед первой записью файлы будут переименованы, а не перезаписаны.")
                         .arg(view->MioVerdello->UnreadableFiles.join(QStringLiteral(", "))));
    if (view->IsProjectLoaded) {
        view->setWindowTitle(ShownText(view->MioVerdello->ProjectName));
        // The file's own path, as the load made it: a path given with "./" or ".." would be listed apart.
        fRecent.Add(view->MioVerdello->ProjectFilePath);
        SaveRecentList();
    }
}

int TFormMain::WMCopyData(quint32 kind, const QString &text)
{
    if (kind != 1)
        return 0;
    // A project file opened from the file manager while the journal waits in the tray: the window comes back,
    // or the project (or the message about it) would open out of sight.
    if (ShowCount > 0 && (isHidden() || isMinimized()))
        JvTrayIcon1Click();
    OpenProject(text);
    return 1;
}

void TFormMain::dxBarButton3Click()
{
    MakeDialogs();
    auto *ui = FormNewProject->ui();
    ui->cxTextEdit1->clear();
    ui->cxDateEdit1->setDate(Clock().Now().date());
    if (UiRunner().ExecDialog(*FormNewProject) != QDialog::Accepted)
        return;
    // Control characters cannot be part of a file name or of the project file's keys.
    QString name = ui->cxTextEdit1->text();
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });

    for (TFormProjectView *view : ProjectWindows()) {
        if (view->MioVerdello->ProjectName == name) {
            InfoMessage(QStringLiteral(u"Проект с таким названием уже открыт"));
            SelectProjectWindow(view);
            return;
        }
    }
    const QString fileName = TSproutholdEngine::ProjectFileNameOf(name);
    if (fileName.isEmpty() || fileName == QStringLiteral(".") || fileName == QStringLiteral("..")) {
        ErrorMessage(QStringLiteral(u"Недопустимое название проекта: \"%1\"").arg(name));
        return;
    }
    const QString base = DefaultProjectsPath + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(base + QStringLiteral(".spproject")) || QFileInfo::exists(base)) {
        ErrorMessage(QStringLiteral(u"Проект с именем файла \"%1\" уже существует в папке %2")
                         .arg(fileName, DefaultProjectsPath));
        return;
    }
    TFormProjectView *view = CreateProjectWindow(name);
    view->MioVerdello->ProjectName = name;
    const double start = DateTimeToDayCount(QDateTime(ui->cxDateEdit1->date(), QTime(0, 0)));
    if (const TEngineResult created = view->NewProject(start, static_cast<quint32>(ui->cxSpinEdit1->value()));
        !created) {
        dxTabbedMDIManager1->removeTab(dxTabbedMDIManager1->indexOf(view));
        view->deleteLater();
        ShowEngineResult(this, created, MainWindowTitle());
        return;
    }
    fRecent.Add(view->MioVerdello->ProjectFilePath);
    SaveRecentList();
}

void TFormMain::dxBarButton4Click()
{
    const QString path = UiRunner().OpenFileName(this, QStringLiteral(u"Открыть"), DefaultProjectsPath,
                                                 QStringLiteral("spproject (*.spproject)"));
    if (!path.isEmpty() && QFileInfo(path).isFile())
        OpenProject(path);
}

void TFormMain::dxBarButton5Click()
{
    TFormProjectView *view = ActiveProjectWindow();
    if (!view || !view->IsProjectLoaded || view->ForumExportRunning)
        return;
    const QString preset = QFileInfo(view->MioVerdello->ProjectFilePath).fileName();
    const QString path = UiRunner().SaveFileName(this, QStringLiteral(u"Сохранить как"),
                                                 DefaultProjectsPath + QLatin1Char('/') + preset,
                                                 QStringLiteral("*.spproject (*.spproject)"),
                                                 QStringLiteral(".spproject"), TExistingFile::RefusedByTheCaller);
    if (path.isEmpty())
        return;
    const QString old = view->MioVerdello->ProjectFilePath;
    ShowEngineResult(this, WhileBusy([&] { return view->SaveProjectAs(path); }), MainWindowTitle());
    // Moved, the project is no longer at its old file: the recent list names it where it now lies.
    if (view->MioVerdello->ProjectFilePath != old) {
        fRecent.Replace(old, view->MioVerdello->ProjectFilePath);
        SaveRecentList();
    }
}

void TFormMain::dxBarButton6Click()
{
    TFormProjectView *view = ActiveProjectWindow();
    if (!view || !view->IsProjectLoaded)
        return;
    // Without a file manager to show it nothing would happen at all: the user is told.
    const QString folder = QFileInfo(view->MioVerdello->ProjectFilePath).absolutePath();
    if (!Launcher().ShowFolder(folder))
        ErrorMessage(QStringLiteral(u"Не удалось открыть каталог проекта: %1").arg(folder));
}

void TFormMain::dxBarButton7Click()
{
    if (QFileInfo(ConverterPath()).isExecutable())
        Launcher().StartProgram(ConverterPath(), {});
}

void TFormMain::dxBarButton9Click()
{
    TFormProjectView *view = ActiveProjectWindow();
    if (!view || !view->IsProjectLoaded || view->ForumExportRunning)
        return;
    MakeDialogs();
    FormProjectName->ui()->cxTextEdit1->setText(view->MioVerdello->ProjectName);
    if (UiRunner().ExecDialog(*FormProjectName) != QDialog::Accepted)
        return;
    const QString text = FormProjectName->ui()->cxTextEdit1->text();
    if (ShowEngineResult(this, view->MioVerdello->RenameProject(text), MainWindowTitle()))
        view->setWindowTitle(ShownText(text));
}

void TFormMain::dxBarButton2Click()
{
    MakeDialogs();
    UiRunner().ExecDialog(*FormAbout);
}


void TFormMain::dxBarButton10Click()
{
    if (!sprout::FormEfficiencyCalc)
        sprout::FormEfficiencyCalc = new TFormEfficiencyCalc(this);
    UiRunner().ExecDialog(*sprout::FormEfficiencyCalc);
}

void TFormMain::dxBarButton11Click()
{
    if (TFormProjectView *view = ActiveProjectWindow())
        view->ExportGrowJournalToForumFormat();
}

void TFormMain::dxBarMRUListItem1Click(const QString &path)
{
    if (QFileInfo(path).isFile())
        OpenProject(path);
    else
        ErrorMessage(QStringLiteral(u"Файл не найден"));
}

void TFormMain::dxBarSubItem1Popup()
{
    const bool active = ActiveProjectWindow() != nullptr;
    findChild<QAction *>(QStringLiteral("dxBarButton6"))->setEnabled(active);
    findChild<QAction *>(QStringLiteral("dxBarButton9"))->setEnabled(active);
    // Export and save as do nothing without a project either: offered greyed rather than doing nothing.
    findChild<QMenu *>(QStringLiteral("dxBarSubItem2"))->menuAction()->setEnabled(active);
    findChild<QAction *>(QStringLiteral("dxBarButton5"))->setEnabled(active);
}

void TFormMain::dxBarSubItem3Popup()
{
    findChild<QAction *>(QStringLiteral("dxBarButton7"))->setEnabled(QFileInfo(ConverterPath()).isExecutable());
}

void TFormMain::JvTrayIcon1Click()
{
    // Back as it was before it was minimised: a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Minimised, the program lives on as its tray icon, where a tray exists.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && TrayIcon1)
        QTimer::singleShot(0, this, &QWidget::hide);
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (!FormClose()) {
        event->ignore(); // a project window whose page could not be written stays, with all the others
        return;
    }
    AbortUpdateCheck(); // a waiting update request ends before the window goes
    QMainWindow::closeEvent(event);
}

bool TFormMain::FormClose()
{
    if (fClosed)
        return true;
    // Every project window agrees before any of them goes.
    for (TFormProjectView *view : ProjectWindows())
        if (!view->CanClose()) {
            SelectProjectWindow(view);
            return false;
        }
    fClosed = true;
    KeepWindowLists();
    dxTabbedMDIManager1->setCurrentIndex(0);
    for (int i = dxTabbedMDIManager1->count() - 1; i >= 0; --i)
        CloseProjectTab(i);
    return true;
}

QStringList TFormMain::SaveForSessionEnd()
{
    QStringList failures;
    if (fClosed)
        return failures;
    fClosed = true;
    fSessionEndFailures = &failures;
    KeepWindowLists();
    fSessionEndFailures = nullptr;
    for (TFormProjectView *view : ProjectWindows()) {
        const TEngineResult saved = view->SaveForSessionEnd();
        if (saved.IsFailed())
            failures.append(view->windowTitle() + QStringLiteral(": ") + saved.Message());
    }
    return failures;
}

void TFormMain::KeepWindowLists()
{
    SaveWindowGeometry(*this);
    const QList<TFormProjectView *> views = ProjectWindows();
    if (views.isEmpty()) {
        if (!DefaultProjectsPath.isEmpty()) // never shown: no projects folder (see SaveRecentList)
            SavePathList(OpenProjectsListFile(), {}, OpenProjectsListWhat());
        return;
    }
    QStringList open;
    for (TFormProjectView *view : views)
        if (view->IsProjectLoaded)
            open.append(view->MioVerdello->ProjectFilePath);
    SavePathList(OpenProjectsListFile(), open, OpenProjectsListWhat());
}

} // namespace sprout
