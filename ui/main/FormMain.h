#pragma once
// The program's main window: projects as tabs, the menus, the recent and open project lists, the tray icon.

#include "ui/main/ProjectLists.h"

#include <QMainWindow>
#include <QPointer>

#include <cstddef>

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;

namespace sprout {

class TFormAbout;
class TFormDownloadProgress;
class TFormNewProject;
class TFormProjectName;
class TFormProjectView;
class TFormUpdateCheck;

// The main window's title; the hand-over probe of a second instance looks for it.
QString MainWindowTitle();

class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    // argument: the first command-line argument (a project file), or empty.
    explicit TFormMain(const QString &argument = QString(), QWidget *parent = nullptr);
    ~TFormMain() override;

    quint32 ShowCount = 0;
    QString DefaultProjectsPath;

    void OpenProject(const QString &path);
    // Makes the dialogs that are not made yet, in their start order (right after the first paint, or
    // before a command of this window needs one).
    void MakeDialogs();
    // Makes the next of them; false once all are made.
    bool MakeNextDialog();
    // The single-instance hand-over: kind 1 carries a project-file path. Answers 1 when taken, else 0.
    int WMCopyData(quint32 kind, const QString &text);

    // Menu commands and events, by the names the rest of the program knows them under.
    void FormShow();
    // Closes the project windows; false when one of them stays open (its changed notebook page could not be
    // written), and then all of them stay.
    bool FormClose();
    // The session ends (log-out, SIGTERM): saves what closing saves, and what is being edited, without a
    // question. The windows stay for the program to quit. The failures, one text each.
    QStringList SaveForSessionEnd();
    void dxBarButton3Click();  // new project
    void dxBarButton4Click();  // open
    void dxBarButton5Click();  // save as
    void dxBarButton6Click();  // show the project's folder
    void dxBarButton7Click();  // unit converter
    void dxBarButton9Click();  // rename
    void dxBarButton2Click();  // about box
    void dxBarButton8Click();  // update check
    void dxBarButton10Click(); // efficiency calculator
    void dxBarButton11Click(); // forum export
    void dxBarMRUListItem1Click(const QString &path);
    void dxBarSubItem1Popup();
    void dxBarSubItem3Popup();
    void JvTrayIcon1Click();

    // Tabs in tab order, and the active one (null when none).
    QList<TFormProjectView *> ProjectWindows() const;
    TFormProjectView *ActiveProjectWindow() const;
    void SelectProjectWindow(TFormProjectView *view);

    const TRecentList &RecentList() const { return fRecent; }
    QString RecentListFile() const;
    QString OpenProjectsListFile() const;
    // The converter next to the program's own executable.
    QString ConverterPath() const;

    // Shows panel 1 of the status bar (busy text of a project window).
    void SetBusyText(const QString &text);

    QTabWidget *dxTabbedMDIManager1 = nullptr;
    QLabel *dxStatusBar1Panel0 = nullptr;
    QLabel *dxStatusBar1Panel1 = nullptr;
    QSystemTrayIcon *TrayIcon1 = nullptr;
    TFormNewProject *FormNewProject = nullptr;
    TFormProjectName *FormProjectName = nullptr;
    TFormAbout *FormAbout = nullptr;
    TFormUpdateCheck *FormUpdateCheck = nullptr;
    TFormDownloadProgress *FormDownloadProgress = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::size_t fDialogsMade = 0; // how many of the dialogs' makers have run
    void BuildMenus();
    QAction *AddCommand(QMenu *menu, const QString &name, const QString &caption, void (TFormMain::*handler)());
    TFormProjectView *CreateProjectWindow(const QString &caption);
    // The tab of a project window: its caption, with the desktop's "*" and the reason as the tab's tip while
    // changes of the project are not on disk.
    void ShowProjectCaption(TFormProjectView *view);
    // The other loaded window whose project folder is the one `view` loaded, or null.
    TFormProjectView *WindowOfProjectFolder(const TFormProjectView *view) const;
    bool CloseProjectTab(int index);
    // The window's place and the list of the projects open now, for the next start.
    void KeepWindowLists();
    void SaveRecentList();
    // Writes one of the two lists; the grower is told when it could not be written.
    void SavePathList(const QString &file, const QStringList &paths, const QString &what);
    void RebuildRecentMenu();
    void UpdateTitle();
    int InfoMessage(const QString &text);
    int ErrorMessage(const QString &text);

    QString fArgument;
    TRecentList fRecent;
    QMenu *fRecentMenu = nullptr;
    bool fClosed = false;
    QStringList *fSessionEndFailures = nullptr; // where the lists' write failures go while the session ends
};

} // namespace sprout
