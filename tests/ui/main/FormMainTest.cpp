#include "ui/main/FormMain.h"
#include "ui/main/StartupWork.h"
#include "ui/forum/FormForumExport.h"
#include "ui/main/MainDialogs.h"
#include "ui/project/FormProjectView.h"
#include "RecordingLauncher.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"
#include "CellEditor.h"
#include "FileDialogKeys.h"

#include "engine/engine/JournalColumns.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "engine/helpers/IniFile.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/files/SafeFile.h"
#include "platform/seams/Clock.h"
#include "platform/seams/Launcher.h"
#include "platform/seams/UiRunner.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichEdit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QThread>

using namespace sprout;

namespace {

class FormMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(Projects()).removeRecursively();
        QFile::remove(Projects() + "mru.list");
        QFile::remove(Projects() + "lstopndprj.list");
    }

    static QString Projects() { return QDir::homePath() + "/Documents/Sprouthold"; }

    // Answers the next new-project dialog with a name and a number of days.
    void AnswerNewProject(const QString &name, int days = 10)
    {
        runner.DialogHandlers.push_back([name, days](QDialog &d) {
            d.findChild<QLineEdit *>("cxTextEdit1")->setText(name);
            d.findChild<QDateEdit *>("cxDateEdit1")->setDate(QDate(2026, 12, 1));
            d.findChild<QSpinBox *>("cxSpinEdit1")->setValue(days);
            return d.findChild<QPushButton *>("btnOk")->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    // New projects of these names, made with the menu command one after the other.
    void NewProjects(TFormMain &w, const QStringList &names)
    {
        for (const QString &name : names) {
            AnswerNewProject(name);
            w.dxBarButton3Click();
        }
    }

    TScriptedUiRunner runner;
    TScopedUiRunner scope{runner};
};

QStringList Captions(TFormMain &w)
{
    QStringList out;
    for (int i = 0; i < w.dxTabbedMDIManager1->count(); ++i)
        out << w.dxTabbedMDIManager1->tabText(i);
    return out;
}

} // namespace

TEST_F(FormMainTest, MenusCarryTheirCaptionsInOrder)
{
    TFormMain w;
    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({QStringLiteral(u"Проект"), QStringLiteral(u"Инструменты"), QStringLiteral(u"Справка")}));
    QStringList project;
    for (QAction *a : w.menuBar()->actions().at(0)->menu()->actions())
        project << a->text();
    EXPECT_EQ(project, QStringList({QStringLiteral(u"Новый проект"), QStringLiteral(u"Открыть ..."),
                                    QStringLiteral(u"Последние"), QStringLiteral(u"Переименовать"),
                                    QStringLiteral(u"Открыть каталог проекта"), QStringLiteral(u"Экспорт"),
                                    QStringLiteral(u"Сохранить как ...")}));
}

// The commands of the menu "Проект" that work on the active project are offered only while there is one.
TEST_F(FormMainTest, TheProjectsCommandsAreGreyedWithoutAProject)
{
    TFormMain w;
    w.FormShow();
    w.show();
    QMenu *project = w.menuBar()->actions().at(0)->menu();
    const QStringList projects{QStringLiteral(u"Переименовать"), QStringLiteral(u"Открыть каталог проекта"),
                               QStringLiteral(u"Экспорт"), QStringLiteral(u"Сохранить как ...")};
    // Which of them the menu offers as the user opens it.
    auto offered = [&] {
        project->popup(w.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QStringList on;
        for (QAction *a : project->actions())
            if (projects.contains(a->text()) && a->isEnabled())
                on << a->text();
        project->hide();
        return on;
    };
    EXPECT_EQ(offered(), QStringList());
    NewProjects(w, {QStringLiteral(u"Рассада")});
    EXPECT_EQ(offered(), projects);
}

// A window that never showed has no projects folder yet: closing it writes no list into the working folder.
TEST_F(FormMainTest, AWindowNeverShownWritesNoListsWhenClosed)
{
    const QString scratch = sprouttest::MakeScratchDir();
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(scratch));
    {
        TFormMain w;
        w.FormClose();
    }
    QDir::setCurrent(before);
    EXPECT_EQ(QDir(scratch).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The recent list and the list of open projects that cannot be written (here a folder stands in their place)
// are named with the reason, at the change and at the close.
TEST_F(FormMainTest, AListThatCannotBeWrittenIsReported)
{
    QString recent, open;
    {
        TFormMain w;
        w.FormShow();
        recent = w.RecentListFile();
        open = w.OpenProjectsListFile();
        ASSERT_TRUE(QDir().mkpath(recent + "/x") && QDir().mkpath(open + "/x"));
        runner.Messages.clear();
        AnswerNewProject(QStringLiteral(u"Лук"));
        w.dxBarButton3Click();
        ASSERT_EQ(w.ProjectWindows().size(), 1);
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
        EXPECT_TRUE(runner.Messages[0].Text.startsWith(
            QStringLiteral(u"Не удалось сохранить список последних проектов %1: ").arg(recent)))
            << runner.Messages[0].Text.toStdString();
        w.close();
        ASSERT_EQ(runner.Messages.size(), 2);
        EXPECT_EQ(runner.Messages[1].Kind, TMsgKind::Error);
        EXPECT_TRUE(runner.Messages[1].Text.startsWith(
            QStringLiteral(u"Не удалось сохранить список открытых проектов %1: ").arg(open)))
            << runner.Messages[1].Text.toStdString();
    }
    EXPECT_TRUE(QFileInfo(recent + "/x").isDir() && QFileInfo(open + "/x").isDir());
    QDir(recent).removeRecursively();
    QDir(open).removeRecursively();
}

TEST_F(FormMainTest, FirstShowSetsTitleFoldersAndRegistration)
{
    TFormMain w;
    w.FormShow();
    w.FormShow(); // only the first show does the work
    EXPECT_EQ(w.ShowCount, 1u);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(u"Sprоuthold"));
    EXPECT_EQ(w.DefaultProjectsPath, Projects());
    EXPECT_TRUE(QFileInfo(Projects()).isDir());
    if (::geteuid() == 0) {
        // An administrator's start registers the file type, but only once the window has been painted.
        const QString xml = qEnvironmentVariable("SPROUT_REGISTRATION_ROOT") + "/share/mime/packages/spproject.xml";
        QFile::remove(xml);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QFileInfo::exists(xml));
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&xml] { return QFileInfo::exists(xml); }, 10000));
    }
}

// The start-up work after the first paint comes one piece a turn of the event loop, so that the window takes
// its user's input in between: the dialogs appear one at a time, in their order, until all are there.
TEST_F(FormMainTest, AfterTheFirstPaintTheDialogsAreMadeOneATurn)
{
    TFormMain w;
    const auto dialogs = [&w] { return w.findChildren<QDialog *>(Qt::FindDirectChildrenOnly).size(); };
    w.show();
    for (int i = 0; i < 2000 && dialogs() == 0; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    ASSERT_EQ(dialogs(), 1);
    EXPECT_NE(w.FormNewProject, nullptr);
    qsizetype last = 1;
    for (int turn = 0; turn < 10000 && StartupWorkPending(); ++turn) {
        QCoreApplication::processEvents();
        EXPECT_LE(dialogs(), last + 1) << "turn " << turn;
        last = dialogs();
        QThread::msleep(1);
    }
    EXPECT_FALSE(StartupWorkPending());
    EXPECT_EQ(dialogs(), 24);
    EXPECT_NE(sprout::FormForumExport, nullptr);
    EXPECT_NE(w.FormProjectName, nullptr);
}

TEST_F(FormMainTest, NewOpenRenameSaveAsAndClose)
{
    QString path;
    {
        TFormMain w;
        w.FormShow();
        AnswerNewProject(QStringLiteral(u"Томаты: грядка 2"));
        w.dxBarButton3Click();
        ASSERT_EQ(w.ProjectWindows().size(), 1);
        path = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
        EXPECT_EQ(path, Projects() + QStringLiteral(u"/Томаты..грядка.2.spproject"));
        EXPECT_EQ(Captions(w), QStringList({QStringLiteral(u"Томаты: грядка 2")}));
        EXPECT_EQ(ReadPathList(w.RecentListFile()), QStringList({path}));

        // The same name again is refused while it is open; its file name on disk is refused too.
        AnswerNewProject(QStringLiteral(u"Томаты: грядка 2"));
        w.dxBarButton3Click();
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages[0].Text, QStringLiteral(u"Проект с таким названием уже открыт"));
        AnswerNewProject(QStringLiteral(u"Томаты/ грядка 2"));
        w.dxBarButton3Click();
        ASSERT_EQ(runner.Messages.size(), 2);
        EXPECT_EQ(runner.Messages[1].Kind, TMsgKind::Error);
        AnswerNewProject(QStringLiteral(".."));
        w.dxBarButton3Click();
        EXPECT_EQ(runner.Messages.size(), 3);
        EXPECT_EQ(w.ProjectWindows().size(), 1);

        w.OpenProject(path);
        ASSERT_EQ(runner.Messages.size(), 4);
        EXPECT_EQ(runner.Messages[3].Text, QStringLiteral(u"Такой проект уже открыт"));
        EXPECT_EQ(w.ProjectWindows().size(), 1);

        runner.DialogHandlers.push_back([](QDialog &d) {
            d.findChild<QLineEdit *>("cxTextEdit1")->setText(QStringLiteral(u"Перцы"));
            return int(QDialog::Accepted);
        });
        w.dxBarButton9Click();
        EXPECT_EQ(Captions(w), QStringList({QStringLiteral(u"Перцы")}));
        EXPECT_EQ(TIniFile(path).ReadString("Project", "name", ""), QStringLiteral(u"Перцы"));

        const QString moved = sprouttest::MakeScratchDir("moved") + "/Перцы.spproject";
        runner.FileAnswers.push_back({moved});
        w.dxBarButton5Click();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo(moved).isFile());
        EXPECT_TRUE(QFileInfo(QFileInfo(moved).absolutePath() + QStringLiteral(u"/Перцы/journal.dat")).isFile());
        path = moved;
        w.close();
        EXPECT_EQ(ReadPathList(w.OpenProjectsListFile()), QStringList({path}));
    }
    // The next start without an argument reopens what was open.
    TFormMain again;
    again.FormShow();
    ASSERT_EQ(again.ProjectWindows().size(), 1);
    EXPECT_EQ(Captions(again), QStringList({QStringLiteral(u"Перцы")}));
    // A start with an argument opens only that one.
    again.close();
    TFormMain withArgument(path);
    withArgument.FormShow();
    EXPECT_EQ(withArgument.ProjectWindows().size(), 1);
}

// After "Сохранить как ..." Проект -> Последние names the project where it now lies: the old entry named a
// file the move had deleted ("Файл не найден"), and the next start dropped it, so a project closed before
// then was in the list no more.
TEST_F(FormMainTest, SaveAsPutsTheProjectsNewPlaceInTheRecentList)
{
    TFormMain w;
    w.FormShow();
    NewProjects(w, {QStringLiteral(u"Огурцы"), QStringLiteral(u"Перцы")});
    const QString first = w.ProjectWindows().at(0)->MioVerdello->ProjectFilePath;
    const QString old = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
    const QString moved = sprouttest::MakeScratchDir("movedrecent") + QStringLiteral(u"/Перцы в теплице.spproject");
    runner.FileAnswers.push_back({moved});
    w.findChild<QAction *>(QStringLiteral("dxBarButton5"))->trigger();
    ASSERT_TRUE(QFileInfo(moved).isFile());
    ASSERT_FALSE(QFileInfo::exists(old));
    const std::string listed = QStringList{moved, first}.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.RecentList().Items().join(QLatin1Char('\n')).toStdString(), listed);
    EXPECT_EQ(ReadPathList(w.RecentListFile()).join(QLatin1Char('\n')).toStdString(), listed);

    // Closed, it opens again from the list.
    w.findChild<QAction *>(QStringLiteral("CloseProjectKey"))->trigger();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    QMenu *recent = w.findChild<QMenu *>(QStringLiteral("dxBarMRUListItem1"));
    ASSERT_TRUE(recent);
    ASSERT_FALSE(recent->actions().isEmpty());
    recent->actions().first()->trigger();
    EXPECT_TRUE(runner.Messages.isEmpty()) << runner.Messages.value(0).Text.toStdString();
    ASSERT_EQ(w.ProjectWindows().size(), 2);
    EXPECT_EQ(w.ActiveProjectWindow()->MioVerdello->ProjectFilePath, moved);
}

// "Сохранить как ..." onto a project file that is there already asks no "Заменить его?": the move never
// replaces a project, so a "Да" ended in the refusal all the same. The refusal is said at once. The real
// dialogs, answered with the keys.
TEST_F(FormMainTest, SaveAsOntoAnExistingProjectIsRefusedWithoutOfferingToReplaceIt)
{
    TFormMain w;
    w.FormShow();
    NewProjects(w, {QStringLiteral("Ogurcy"), QStringLiteral("Percy")});
    const QString other = w.ProjectWindows().at(0)->MioVerdello->ProjectFilePath;
    const QString own = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
    TWidgetUiRunner real;
    TScopedUiRunner realScope{real};
    sprouttest::TFileDialogKeys keys;
    keys.Type(QStringLiteral("Ogurcy"));
    w.findChild<QAction *>(QStringLiteral("dxBarButton5"))->trigger();
    const QStringList asked = keys.Messages;
    ASSERT_EQ(asked.size(), 1) << asked.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral(u"уже существует"))) << asked[0].toStdString();
    EXPECT_FALSE(asked[0].contains(QStringLiteral(u"Заменить"))) << asked[0].toStdString();
    EXPECT_EQ(w.ActiveProjectWindow()->MioVerdello->ProjectFilePath, own);
    EXPECT_TRUE(QFileInfo(other).isFile());
    EXPECT_TRUE(QFileInfo(own).isFile());
}

// Damaged charts, gallery, scheme and calendar files open as empty data, and the grower is told which files did
// not load; the project opens, and the files are still there.
TEST_F(FormMainTest, DamagedDataFilesBesideTheJournalAreNamedWhenTheProjectOpens)
{
    QString path, folder;
    {
        TFormMain w;
        w.FormShow();
        AnswerNewProject(QStringLiteral("Damaged"));
        w.dxBarButton3Click();
        ASSERT_EQ(w.ProjectWindows().size(), 1);
        path = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
        folder = w.ActiveProjectWindow()->MioVerdello->ProjectPath;
        w.close();
    }
    ASSERT_TRUE(runner.Messages.isEmpty());
    const QStringList damaged = {folder + "/charts.dat", folder + "/calendar.dat", folder + "/gallery.dat",
                                 folder + "/schemes.dat"};
    for (const QString &file : damaged) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x20\x0e\x03garbage");
    }
    TFormMain w(path);
    w.FormShow();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    EXPECT_TRUE(w.ActiveProjectWindow()->IsProjectLoaded);
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    for (const QString &file : damaged) {
        EXPECT_TRUE(runner.Messages[0].Text.contains(QDir::toNativeSeparators(file))) << file.toStdString();
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }

    // A project whose files all load says nothing.
    w.close();
    runner.Messages.clear();
    for (const QString &file : damaged)
        QFile::remove(file);
    TFormMain clean(path);
    clean.FormShow();
    ASSERT_EQ(clean.ProjectWindows().size(), 1);
    EXPECT_TRUE(runner.Messages.isEmpty());
}

TEST_F(FormMainTest, FailedLoadStaysAnEmptyTabAndIsNotListed)
{
    QDir().mkpath(Projects());
    const QString broken = Projects() + "/broken.spproject";
    TIniFile(broken).WriteStrings("Project", {{"workdir", "no-such-folder"}});
    TFormMain w;
    w.FormShow();
    w.OpenProject(broken);
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    EXPECT_FALSE(w.ActiveProjectWindow()->IsProjectLoaded);
    EXPECT_EQ(Captions(w), QStringList({TFormProjectView::DesignedCaption()}));
    // The user is told why, with the file's path.
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(runner.Messages[0].Text.contains(broken)) << runner.Messages[0].Text.toStdString();
    EXPECT_TRUE(runner.Messages[0].Text.contains(QStringLiteral("no-such-folder")));
    runner.Messages.clear();
    EXPECT_TRUE(w.RecentList().Items().isEmpty());
    // Rename and save as do nothing for it: its project file stays as it is.
    w.dxBarButton9Click();
    w.dxBarButton5Click();
    EXPECT_TRUE(runner.DialogsShown.isEmpty());
    EXPECT_TRUE(runner.FileCaptions.isEmpty());
    w.close();
    EXPECT_TRUE(ReadPathList(w.OpenProjectsListFile()).isEmpty());
    EXPECT_TRUE(QFileInfo(broken).isFile());
}

TEST_F(FormMainTest, TheSameProjectNamedAnotherWayIsRecognisedAsOpen)
{
    TFormMain w;
    w.FormShow();
    AnswerNewProject(QStringLiteral(u"Перцы в теплице"));
    w.dxBarButton3Click();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    const QString path = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
    const QString link = sprouttest::MakeScratchDir("link") + "/linked.spproject";
    ASSERT_TRUE(QFile::link(path, link));
    const QString dotted = QFileInfo(path).absolutePath() + "/./" + QFileInfo(path).fileName();
    for (const QString &other : {dotted, link}) {
        SCOPED_TRACE(other.toStdString());
        runner.Messages.clear();
        w.OpenProject(other);
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages[0].Text, QStringLiteral(u"Такой проект уже открыт"));
        EXPECT_EQ(w.ProjectWindows().size(), 1);
    }
}

// A second project file naming the folder of an open project (a copy made beside it, a file moved elsewhere
// with the folder's full path) is that project again: two windows over one folder would each write their
// own journal over the other's changes.
TEST_F(FormMainTest, AnotherProjectFileOfAnOpenProjectsFolderIsRecognisedAsOpen)
{
    TFormMain w;
    w.FormShow();
    AnswerNewProject(QStringLiteral(u"Огурцы"));
    w.dxBarButton3Click();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    TFormProjectView *first = w.ActiveProjectWindow();
    const QString path = first->MioVerdello->ProjectFilePath;
    const QString folder = first->MioVerdello->ProjectPath;
    const QString copy = Projects() + QStringLiteral(u"/Огурцы - копия.spproject");
    ASSERT_TRUE(QFile::copy(path, copy));
    const QString elsewhere = sprouttest::MakeScratchDir("elsewhere") + "/far.spproject";
    TIniFile(elsewhere).WriteStrings("Project", {{"name", QStringLiteral(u"Огурцы")}});
    TIniFile(elsewhere).WriteStrings("Project", {{"workdir", folder}});
    AnswerNewProject(QStringLiteral(u"Другой"));
    w.dxBarButton3Click();
    ASSERT_EQ(w.ProjectWindows().size(), 2);
    for (const QString &other : {copy, elsewhere}) {
        SCOPED_TRACE(other.toStdString());
        runner.Messages.clear();
        w.OpenProject(other);
        ASSERT_EQ(runner.Messages.size(), 1);
        EXPECT_EQ(runner.Messages[0].Text, QStringLiteral(u"Такой проект уже открыт"));
        EXPECT_EQ(w.ProjectWindows().size(), 2);
        EXPECT_EQ(w.ActiveProjectWindow(), first);
        EXPECT_EQ(w.RecentList().Items().size(), 2);
    }
}

// A path given another way (from the command line: "./", "..") goes into the recent list as the path of the
// file, so the list never shows one project twice.
TEST_F(FormMainTest, TheRecentListHoldsAProjectOnceWhateverWayItsPathWasGiven)
{
    TFormMain w;
    w.FormShow();
    AnswerNewProject(QStringLiteral(u"Редис"));
    w.dxBarButton3Click();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    const QString path = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
    emit w.dxTabbedMDIManager1->tabCloseRequested(0);
    ASSERT_TRUE(w.ProjectWindows().isEmpty());

    const QString roundabout = Projects() + "/./../Sprouthold/" + QFileInfo(path).fileName();
    w.OpenProject(roundabout);
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    EXPECT_TRUE(w.ActiveProjectWindow()->IsProjectLoaded);
    EXPECT_EQ(w.RecentList().Items(), QStringList({path}));
    EXPECT_EQ(ReadPathList(w.RecentListFile()), QStringList({path}));
    EXPECT_TRUE(runner.Messages.isEmpty());
}

// Closing the main window takes in a value still being typed into a cell of a project that is not on the first
// tab: the window turns to its first tab before it closes them all, which hid the editor with its value.
namespace {

// A new page in the project window's notebook, with text typed and never saved.
void TypeNotebookPage(TFormProjectView &view, const QString &text)
{
    ASSERT_TRUE(view.MioVerdello->NoteBookAddNewPageFile(QStringLiteral(u"Лист")));
    QTextCursor cursor = view.Notebook().RichViewEdit1->textCursor();
    cursor.insertText(text);
    ASSERT_TRUE(view.NotebookEdited());
}

QString StoredPageText(const QString &path)
{
    TRichDocument page;
    EXPECT_TRUE(page.LoadFromFile(path).Ok()) << path.toStdString();
    return page.Document()->toPlainText();
}

// Types into a day's cell of the project's journal, leaving the cell's editor open.
void TypeIntoDayCell(TFormMain &w, TFormProjectView &view, int day, int column, const QString &text)
{
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    TGridControl *grid = view.GridOf(view.cxGridTimetable);
    ASSERT_TRUE(grid);
    QLineEdit *editor = sprouttest::OpenCellEditor(*grid, day, column);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, text);
}

} // namespace

TEST_F(FormMainTest, AValueStillBeingTypedIsKeptWhenTheMainWindowCloses)
{
    QString folder;
    {
        TFormMain w;
        w.resize(1200, 800);
        w.show();
        NewProjects(w, {QStringLiteral(u"Первый"), QStringLiteral(u"Второй")});
        ASSERT_EQ(w.ProjectWindows().size(), 2);
        TFormProjectView *second = w.ActiveProjectWindow();
        folder = second->MioVerdello->ProjectPath;
        TypeIntoDayCell(w, *second, 2, journalcols::kDayRh, QStringLiteral("65"));
        w.close();
    }
    TSproutholdJournalMemory stored;
    ASSERT_TRUE(stored.LoadFromFile(folder + "/journal.dat"));
    EXPECT_EQ(stored.ilVerdello[0].DayItems[2].ReportRh, QStringLiteral("65"));
}

// Ctrl+S is the "Сохранить" of the page that holds the focus: the notebook page or the day note of the project
// on view. The other project's changed page in the same window is not touched, and the key is never ambiguous.
TEST_F(FormMainTest, CtrlSSavesTheNotebookPageOrTheDayNoteThatHasTheFocus)
{
    TFormMain w;
    w.resize(1400, 900);
    w.show();
    NewProjects(w, {QStringLiteral(u"Первый"), QStringLiteral(u"Второй")});
    ASSERT_EQ(w.ProjectWindows().size(), 2);
    TFormProjectView *first = w.ProjectWindows().at(0);
    TFormProjectView *second = w.ProjectWindows().at(1);
    ASSERT_EQ(w.ActiveProjectWindow(), second);
    TypeNotebookPage(*first, QStringLiteral(u"первый лист"));
    TypeNotebookPage(*second, QStringLiteral(u"второй лист"));
    QApplication::setActiveWindow(&w);
    auto press = [](QWidget *target) {
        target->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    };

    second->cxPageControl1->setCurrentWidget(second->findChild<QWidget *>(QStringLiteral("cxTabSheet4")));
    press(second->Notebook().RichViewEdit1);
    EXPECT_FALSE(second->NotebookEdited());
    EXPECT_EQ(StoredPageText(second->MioVerdello->ProjectNotebookPath + QStringLiteral(u"/Лист.rvf")),
              QStringLiteral(u"второй лист"));
    EXPECT_TRUE(first->NotebookEdited());
    EXPECT_EQ(StoredPageText(first->MioVerdello->ProjectNotebookPath + QStringLiteral(u"/Лист.rvf")), QString());

    second->cxPageControl1->setCurrentIndex(0);
    second->cxGridTimetable->FocusRecord(second->cxGridTimetable->DataController(), 2);
    auto *note = second->findChild<QWidget *>(QStringLiteral("cxTabSheetNote"));
    ASSERT_TRUE(note);
    auto *tabs = qobject_cast<QTabWidget *>(note->parentWidget()->parentWidget());
    ASSERT_TRUE(tabs);
    tabs->setCurrentWidget(note);
    QTextCursor cursor(second->cxRichEdit1->document());
    cursor.insertText(QStringLiteral(u"полив"));
    second->cxRichEdit1->document()->setModified(true);
    press(second->cxRichEdit1);
    TSproutholdJournalMemory stored;
    ASSERT_TRUE(stored.LoadFromFile(second->MioVerdello->ProjectPath + "/journal.dat"));
    EXPECT_EQ(stored.ilVerdello[0].DayItems[2].ReportNote, QStringLiteral(u"полив"));
    EXPECT_TRUE(runner.Messages.isEmpty());
}

// A changed page that cannot be written when the main window closes keeps the window and every project in it.
TEST_F(FormMainTest, APageThatCannotBeWrittenKeepsTheMainWindowOpen)
{
    TFormMain w;
    w.show();
    NewProjects(w, {QStringLiteral(u"Первый"), QStringLiteral(u"Второй")});
    ASSERT_EQ(w.ProjectWindows().size(), 2);
    TFormProjectView *first = w.ProjectWindows().at(0);
    TypeNotebookPage(*first, QStringLiteral(u"важное"));
    ASSERT_TRUE(QDir(first->MioVerdello->ProjectNotebookPath).removeRecursively());
    runner.MessageAnswers = {mbYes};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.ProjectWindows().size(), 2);
    EXPECT_EQ(w.ActiveProjectWindow(), first);
    EXPECT_TRUE(first->NotebookEdited());
    EXPECT_EQ(first->Notebook().RichViewEdit1->toPlainText(), QStringLiteral(u"важное"));
    ASSERT_FALSE(runner.Messages.isEmpty());
    EXPECT_EQ(runner.Messages.last().Kind, TMsgKind::Error);

    runner.MessageAnswers = {mbNo}; // the user lets the page go
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.dxTabbedMDIManager1->count(), 0);
}

// Logging out or SIGTERM: the page being typed, a cell still in its editor and what closing writes are
// saved, and nothing is asked.
TEST_F(FormMainTest, TheSessionEndSavesWhatIsBeingEditedWithoutAQuestion)
{
    TFormMain w;
    w.resize(1200, 800);
    w.show();
    AnswerNewProject(QStringLiteral(u"Сеанс"));
    w.dxBarButton3Click();
    TFormProjectView *view = w.ActiveProjectWindow();
    ASSERT_TRUE(view);
    const QString folder = view->MioVerdello->ProjectPath;
    TypeNotebookPage(*view, QStringLiteral(u"не сохранено"));
    const QString page = view->MioVerdello->LstNotebookFile;
    TypeIntoDayCell(w, *view, 2, journalcols::kDayRh, QStringLiteral("65"));
    const int shown = int(runner.Messages.size());

    EXPECT_EQ(w.SaveForSessionEnd(), QStringList());
    EXPECT_EQ(int(runner.Messages.size()), shown);
    EXPECT_EQ(StoredPageText(page), QStringLiteral(u"не сохранено"));
    TSproutholdJournalMemory stored;
    ASSERT_TRUE(stored.LoadFromFile(folder + "/journal.dat"));
    EXPECT_EQ(stored.ilVerdello[0].DayItems[2].ReportRh, QStringLiteral("65"));
    EXPECT_EQ(ReadPathList(w.OpenProjectsListFile()), QStringList{view->MioVerdello->ProjectFilePath});
    // The program quits next; a close on the way asks nothing either.
    w.close();
    EXPECT_EQ(int(runner.Messages.size()), shown);
}

TEST_F(FormMainTest, AListThatCannotBeWrittenAtTheSessionEndIsReturnedAndAsksNothing)
{
    TFormMain w;
    w.resize(1200, 800);
    w.show();
    AnswerNewProject(QStringLiteral(u"Сеанс"));
    w.dxBarButton3Click();
    ASSERT_TRUE(w.ActiveProjectWindow());
    const QString open = w.OpenProjectsListFile();
    ASSERT_TRUE(QDir().mkpath(open + "/x"));
    const int shown = int(runner.Messages.size());

    const QStringList failures = w.SaveForSessionEnd();
    EXPECT_EQ(int(runner.Messages.size()), shown); // no box waits for an answer while the session ends
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral(u"Не удалось сохранить список открытых проектов %1: ").arg(open)))
        << failures[0].toStdString();
    w.close();
    EXPECT_EQ(int(runner.Messages.size()), shown);
    QDir(open).removeRecursively();
}

TEST_F(FormMainTest, AFailedRenameKeepsTheCaptionAndSaysWhy)
{
    TFormMain w;
    w.FormShow();
    AnswerNewProject(QStringLiteral(u"Салат"));
    w.dxBarButton3Click();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    const QString path = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
    // The project file cannot be replaced: its place is taken by a folder.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    runner.DialogHandlers.push_back([](QDialog &d) {
        d.findChild<QLineEdit *>("cxTextEdit1")->setText(QStringLiteral(u"Шпинат"));
        return int(QDialog::Accepted);
    });
    w.dxBarButton9Click();
    EXPECT_EQ(Captions(w), QStringList({QStringLiteral(u"Салат")}));
    EXPECT_EQ(w.ActiveProjectWindow()->MioVerdello->ProjectName, QStringLiteral(u"Салат"));
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_FALSE(runner.Messages[0].Text.isEmpty());
    QDir(path).removeRecursively();
}

TEST_F(FormMainTest, RecentEntryWhoseFileIsGoneShowsAnError)
{
    TFormMain w;
    w.FormShow();
    w.dxBarMRUListItem1Click(Projects() + "/gone.spproject");
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Text, QStringLiteral(u"Файл не найден"));
}

TEST_F(FormMainTest, ConverterCommandFollowsTheProgramBesideUs)
{
    TRecordingLauncher launcher;
    SetLauncher(&launcher);
    TFormMain w;
    w.dxBarSubItem3Popup();
    auto *converter = w.findChild<QAction *>("dxBarButton7");
    const bool there = QFileInfo(w.ConverterPath()).isExecutable();
    EXPECT_EQ(converter->isEnabled(), there);
    w.dxBarButton7Click();
    if (there) {
        ASSERT_EQ(launcher.Calls.size(), 1);
        EXPECT_EQ(launcher.Calls[0].Target, w.ConverterPath());
        EXPECT_TRUE(launcher.Calls[0].Arguments.isEmpty());
    }
    SetLauncher(nullptr);
}

namespace {

// What a tab or a menu entry shows of its text: "&&" is one "&", a single "&" marks the next letter as the
// shortcut and is not shown.
QString Shown(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        out += text[i];
    }
    return out;
}

} // namespace

// A "&" in a project's name or path is shown like every other character: in the tab, the main title and the
// recent list.
TEST_F(FormMainTest, AnAmpersandInANameOrPathIsShownAsItIs)
{
    const QString name = QStringLiteral(u"Томаты & перцы");
    TFormMain w;
    w.FormShow();
    AnswerNewProject(name);
    w.dxBarButton3Click();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    EXPECT_EQ(Shown(w.dxTabbedMDIManager1->tabText(0)), name);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(u"Sprоuthold - ") + name);

    runner.DialogHandlers.push_back([](QDialog &d) {
        d.findChild<QLineEdit *>("cxTextEdit1")->setText(QStringLiteral(u"Огурцы&Co"));
        return int(QDialog::Accepted);
    });
    w.dxBarButton9Click();
    EXPECT_EQ(Shown(w.dxTabbedMDIManager1->tabText(0)), QStringLiteral(u"Огурцы&Co"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral(u"Sprоuthold - Огурцы&Co"));

    const QString path = w.ActiveProjectWindow()->MioVerdello->ProjectFilePath;
    ASSERT_TRUE(path.contains(QLatin1Char('&')));
    auto *recent = w.findChild<QMenu *>("dxBarMRUListItem1");
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(Shown(recent->actions().at(0)->text()), path);
    // The entry still opens its own file.
    recent->actions().at(0)->trigger();
    ASSERT_FALSE(runner.Messages.isEmpty());
    EXPECT_EQ(runner.Messages.back().Text, QStringLiteral(u"Такой проект уже открыт"));
}

// The tray icon brings the window back as it was before it was minimised.
TEST_F(FormMainTest, TheTrayIconRestoresAMaximisedWindowMaximised)
{
    TFormMain w;
    w.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    w.showMinimized();
    QCoreApplication::processEvents();
    w.hide(); // what minimising does where a tray shows the program
    w.JvTrayIcon1Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isMaximized());

    w.showNormal();
    w.showMinimized();
    w.hide();
    w.JvTrayIcon1Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(w.isMaximized());
}

// A project handed over by a second start while the window waits in the tray brings the window back; another
// kind of message does not.
TEST_F(FormMainTest, AHandedOverProjectBringsTheWindowBackFromTheTray)
{
    TFormMain w;
    w.showMaximized();
    QCoreApplication::processEvents();
    w.showMinimized();
    QCoreApplication::processEvents();
    w.hide();

    EXPECT_EQ(w.WMCopyData(2, QStringLiteral("/nowhere/x.spproject")), 0);
    EXPECT_FALSE(w.isVisible());

    EXPECT_EQ(w.WMCopyData(1, QStringLiteral("/nowhere/x.spproject")), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isMaximized());
    ASSERT_FALSE(runner.Messages.isEmpty()); // the failed open is told with the window in sight
}

// Showing the project's folder can fail (no file manager on the system): the user is told so, with the folder.
TEST_F(FormMainTest, ShowingTheProjectFolderSaysWhenItCannot)
{
    TRecordingLauncher launcher;
    SetLauncher(&launcher);
    const struct TReset { ~TReset() { SetLauncher(nullptr); } } reset;
    TFormMain w;
    w.FormShow();
    AnswerNewProject(QStringLiteral(u"Базилик"));
    w.dxBarButton3Click();
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    const QString folder = QFileInfo(w.ActiveProjectWindow()->MioVerdello->ProjectFilePath).absolutePath();

    w.dxBarButton6Click();
    ASSERT_EQ(launcher.Calls.size(), 1);
    EXPECT_EQ(launcher.Calls[0].Target, folder);
    EXPECT_TRUE(runner.Messages.isEmpty());

    launcher.Result = false;
    w.dxBarButton6Click();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(runner.Messages[0].Text.contains(folder)) << runner.Messages[0].Text.toStdString();
}

// The commands carry the desktop's standard keys, and no key stands for two commands.
TEST_F(FormMainTest, CommandsHaveTheDesktopsStandardKeysEachOnlyOnce)
{
    TFormMain w;
    const std::pair<const char *, QKeySequence::StandardKey> keys[] = {
        {"dxBarButton3", QKeySequence::New},          {"dxBarButton4", QKeySequence::Open},
        {"dxBarButton5", QKeySequence::SaveAs},       {"dxBarButton2", QKeySequence::HelpContents},
        {"CloseProjectKey", QKeySequence::Close},     {"QuitKey", QKeySequence::Quit},
    };
    for (const auto &[name, key] : keys) {
        SCOPED_TRACE(name);
        auto *action = w.findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_TRUE(action);
        EXPECT_EQ(action->shortcuts(), QKeySequence::keyBindings(key));
    }
    EXPECT_FALSE(QKeySequence::keyBindings(QKeySequence::New).isEmpty());
    QHash<QKeySequence, QString> taken;
    for (QAction *action : w.findChildren<QAction *>())
        for (const QKeySequence &key : action->shortcuts()) {
            EXPECT_FALSE(taken.contains(key)) << key.toString().toStdString() << " of "
                                              << action->objectName().toStdString() << " and "
                                              << taken.value(key).toStdString();
            taken.insert(key, action->objectName());
        }
}

// The keys do what their commands do: a new project's dialog, the active project's tab closed as by its
// close button, the window closed.
TEST_F(FormMainTest, TheStandardKeysRunTheirCommands)
{
    TFormMain w;
    w.FormShow();
    w.show();
    QApplication::setActiveWindow(&w);
    AnswerNewProject(QStringLiteral(u"Огурцы"));
    QTest::keySequence(&w, QKeySequence::keyBindings(QKeySequence::New).value(0));
    EXPECT_EQ(runner.DialogsShown, QStringList{QStringLiteral("FormNewProject")});
    ASSERT_EQ(Captions(w), QStringList{QStringLiteral(u"Огурцы")});
    const QList<QKeySequence> close = QKeySequence::keyBindings(QKeySequence::Close);
    if (!close.isEmpty()) {
        QTest::keySequence(&w, close.value(0));
        QApplication::processEvents();
        EXPECT_TRUE(Captions(w).isEmpty());
    }
    const QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quit.isEmpty()) {
        QTest::keySequence(&w, quit.value(0));
        EXPECT_FALSE(w.isVisible());
    }
}

namespace {

// Adds a plant through the plant bar's command, as the grower does.
void AddPlant(TScriptedUiRunner &runner, TFormProjectView &view, const QString &name)
{
    runner.DialogHandlers.push_back([name](QDialog &d) {
        d.findChild<QLineEdit *>("cxTextEdit1")->setText(name);
        d.findChild<QLineEdit *>("cxTextEdit2")->setText(QStringLiteral(u"Кокос"));
        return int(QDialog::Accepted);
    });
    view.dxBarButtonPlantNew->trigger();
}

QStringList StoredPlants(const QString &folder)
{
    TSproutholdJournalMemory stored;
    QStringList names;
    if (stored.LoadFromFile(folder + "/journal.dat"))
        for (const TPlantItem &plant : stored.ilVerdello[0].PlantItems)
            names << plant.Name;
    return names;
}

// journal.dat cannot be replaced while a folder takes its place.
void BlockJournal(const QString &folder, bool blocked)
{
    const QString journal = folder + "/journal.dat";
    if (blocked) {
        ASSERT_TRUE(QFile::remove(journal));
        ASSERT_TRUE(QDir().mkpath(journal));
    } else {
        ASSERT_TRUE(QDir(journal).removeRecursively());
    }
}

} // namespace

// A plant added while journal.dat cannot be written stays on the list; the tab and the title carry "*" and
// the tab's tip says why until a save succeeds, and closing asks before the change is let go.
TEST_F(FormMainTest, AFailedSaveIsMarkedUntilAGoodSaveAndClosingAsks)
{
    TFormMain w;
    w.show();
    NewProjects(w, {QStringLiteral(u"Огород")});
    TFormProjectView *view = w.ActiveProjectWindow();
    ASSERT_TRUE(view);
    const QString folder = view->MioVerdello->ProjectPath;
    const QString unsaved = QStringLiteral(u"Изменения не сохранены: ");

    BlockJournal(folder, true);
    const int before = int(runner.Messages.size());
    AddPlant(runner, *view, QStringLiteral(u"Томат"));
    ASSERT_EQ(int(runner.Messages.size()), before + 1);
    EXPECT_EQ(runner.Messages.last().Kind, TMsgKind::Error);
    EXPECT_EQ(view->cxGridPlants->DataController()->RecordCount(), 1);
    EXPECT_EQ(Captions(w), QStringList({QStringLiteral(u"Огород*")}));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(u"Огород*"))) << w.windowTitle().toStdString();
    EXPECT_EQ(w.dxTabbedMDIManager1->tabToolTip(0), unsaved + runner.Messages.last().Text);

    // Cancel keeps the window; a retry that fails again asks again.
    runner.MessageAnswers = {mbCancel};
    EXPECT_FALSE(w.close());
    const TScriptedUiRunner::TShownMessage asked = runner.Messages.last();
    EXPECT_EQ(asked.Buttons, mbRetry | mbIgnore | mbCancel);
    EXPECT_TRUE(asked.Text.startsWith(unsaved)) << asked.Text.toStdString();
    EXPECT_EQ(asked.Labels, (QList<QPair<int, QString>>{{mbRetry, QStringLiteral(u"Сохранить ещё раз")},
                                                        {mbIgnore, QStringLiteral(u"Закрыть без сохранения")}}));
    const int questions = int(runner.Messages.size());
    runner.MessageAnswers = {mbRetry, mbCancel};
    EXPECT_FALSE(w.close());
    ASSERT_EQ(int(runner.Messages.size()), questions + 2);
    EXPECT_EQ(runner.Messages.last().Buttons, mbRetry | mbIgnore | mbCancel);
    EXPECT_EQ(runner.Messages.last().Text, asked.Text);
    ASSERT_EQ(w.ProjectWindows().size(), 1);

    // The next save that succeeds writes the plant kept in memory too, and the mark goes.
    BlockJournal(folder, false);
    AddPlant(runner, *view, QStringLiteral(u"Огурец"));
    EXPECT_EQ(StoredPlants(folder), QStringList({QStringLiteral(u"Томат"), QStringLiteral(u"Огурец")}));
    EXPECT_EQ(Captions(w), QStringList({QStringLiteral(u"Огород")}));
    EXPECT_TRUE(w.dxTabbedMDIManager1->tabToolTip(0).isEmpty());
    EXPECT_FALSE(w.windowTitle().endsWith(QLatin1Char('*')));

    // Failed again, then "Сохранить ещё раз" on closing once the file can be written: saved, and closed.
    BlockJournal(folder, true);
    AddPlant(runner, *view, QStringLiteral(u"Перец"));
    EXPECT_EQ(Captions(w), QStringList({QStringLiteral(u"Огород*")}));
    BlockJournal(folder, false);
    runner.MessageAnswers = {mbRetry};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.dxTabbedMDIManager1->count(), 0);
    EXPECT_EQ(StoredPlants(folder),
              QStringList({QStringLiteral(u"Томат"), QStringLiteral(u"Огурец"), QStringLiteral(u"Перец")}));
}

// "Закрыть без сохранения" closes the project without a further message about the same failure.
TEST_F(FormMainTest, ClosingWithoutSavingLetsTheFailedChangeGo)
{
    TFormMain w;
    w.show();
    NewProjects(w, {QStringLiteral(u"Грядка")});
    TFormProjectView *view = w.ActiveProjectWindow();
    ASSERT_TRUE(view);
    const QString folder = view->MioVerdello->ProjectPath;
    BlockJournal(folder, true);
    AddPlant(runner, *view, QStringLiteral(u"Томат"));
    const int shown = int(runner.Messages.size());
    runner.MessageAnswers = {mbIgnore};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(w.dxTabbedMDIManager1->count(), 0);
    EXPECT_EQ(int(runner.Messages.size()), shown + 1);
    BlockJournal(folder, false);
}

// A damaged or crafted project file whose name holds 20 million characters opens like any other: the tab, the
// window's title and the recent list show the name cut, which the display takes and the tab bar lays out.
TEST_F(FormMainTest, AProjectNamedAtGreatLengthOpensWithItsNameCut)
{
    QString file;
    {
        TSproutholdEngine made;
        made.ProjectName = QStringLiteral("Long");
        ASSERT_TRUE(made.CreateNewProject(DateTimeToDayCount(QDateTime(QDate(2026, 12, 1), QTime(0, 0))), 3));
        file = made.ProjectFilePath;
    }
    const QString name = QString(20'000'000, QLatin1Char('n'));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Project]\nname=" + name.toLatin1() + "\nworkdir=Long\n");
    }
    TFormMain w;
    w.FormShow();
    w.OpenProject(file);
    ASSERT_EQ(w.ProjectWindows().size(), 1);
    ASSERT_TRUE(w.ActiveProjectWindow()->IsProjectLoaded);
    EXPECT_EQ(w.ActiveProjectWindow()->MioVerdello->ProjectName.size(), name.size()); // the name itself is kept
    const QString shown = name.left(kShownTextLength / 2) + QChar(0x2026) + name.right((kShownTextLength - 1) / 2);
    EXPECT_EQ(Captions(w), QStringList{shown});
    EXPECT_EQ(w.ActiveProjectWindow()->windowTitle(), shown);
    EXPECT_EQ(w.windowTitle(), MainWindowTitle() + QStringLiteral(" - ") + shown);
    EXPECT_TRUE(runner.Messages.isEmpty());
}

// What killed saves left beside the projects folder (the lists, the templates) and in it (project files) goes
// at the start, once old enough that no running copy can still be saving it; other files stay.
TEST_F(FormMainTest, TheStartRemovesOldLeftoversOfTheProgramsOwnSavesOnly)
{
    const QString documents = QDir::homePath() + "/Documents";
    QDir().mkpath(Projects());
    const auto leftover = [](const QString &path, bool old) {
        EXPECT_TRUE(sprouttest::WriteAgedFile(path, "partial", old ? kLeftoverAgeSeconds + 60 : 0));
        return path;
    };
    const QStringList gone = {leftover(documents + "/Sproutholdmru.list.sprouthold-tmp-a1B2c3", true),
                              leftover(documents + "/Sproutholdlstopndprj.list.sprouthold-tmp-Zz09Aa", true),
                              leftover(documents + "/Sproutholdtemplates.dat.sprouthold-tmp-QxWbTe", true),
                              leftover(Projects() + "/Tomato.spproject.sprouthold-tmp-x0x0x0", true)};
    const QStringList kept = {leftover(documents + "/Sproutholdmru.list.sprouthold-tmp-Young1", false),
                              leftover(documents + "/report.odt.sprouthold-tmp-a1B2c3", true),
                              leftover(documents + "/Sproutholdmru.list.a1B2c3", true),
                              leftover(Projects() + "/notes.txt.sprouthold-tmp-a1B2c3", true)};
    TFormMain w;
    w.FormShow();
    for (const QString &path : gone)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : kept) {
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        QFile::remove(path);
    }
}
