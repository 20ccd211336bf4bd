/*
 * Tests the schemes tab of the project window without a person at the keyboard: each test gets a
 * new project whose name is made unique by the process id and a counter, and the project's folder
 * and file are removed afterwards. Dialogs and message boxes are answered by a scripted runner
 * from queues that a test fills before it triggers a command. Handlers are used one per dialog, in
 * the order they were pushed, so a name answer must be queued before the editor step it leads to.
 * The checks then read the scheme list, the preview model, the files in the schemes folder and
 * what the runner recorded.
 */
#include "ui/project/FormProjectView.h"
#include "engine/engine/JournalColumns.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramLibrary.h"
#include "platform/diagram/DiagramView.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridWidgets.h"
#include "platform/seams/UiRunner.h"
#include "ui/diagram/DiagramEditor.h"
#include "ui/diagram/FormDiagramName.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace sprout;
using namespace sprout::journalcols;

namespace {

// A new project in a window of its own, with the scheme-name dialog the main window makes at start.
struct SchemesFixture : ::testing::Test
{
    // Answers dialogs from DialogHandlers and messages from MessageAnswers, and records the
    // dialogs shown and the messages said, which the tests compare.
    TScriptedUiRunner Runner;
    // Declared after Runner and before Window, so it is destroyed after the window and before the
    // runner it was made from.
    std::unique_ptr<TScopedUiRunner> Scope;
    std::unique_ptr<TFormProjectView> Window;
    QString ProjectPath, ProjectFile;

    void SetUp() override
    {
        // Shared by every test in the process; together with the process id it keeps names apart,
        // e.g. the second SetUp in process 1234 names its project with "1234 2".
        static int counter = 0;
        // Made once and kept for every later test.
        if (!FormDiagramName)
            FormDiagramName = new TFormDiagramName;
        Scope = std::make_unique<TScopedUiRunner>(Runner);
        Window = std::make_unique<TFormProjectView>();
        Window->MioVerdello->ProjectName =
            QStringLiteral(u"Схемы %1 %2").arg(QCoreApplication::applicationPid()).arg(++counter);
        const TEngineResult created = Window->NewProject(46000, 10);
        ASSERT_TRUE(created.IsDone()) << created.Message().toStdString();
        // Copied now because TearDown resets the window before it deletes these paths.
        ProjectPath = Window->MioVerdello->ProjectPath;
        ProjectFile = Window->MioVerdello->ProjectFilePath;
        Window->FormShow();
    }
    void TearDown() override
    {
        // The window goes first; the paths kept in the fixture stay valid for the removals after
        // it.
        Window.reset();
        QDir(ProjectPath).removeRecursively();
        QFile::remove(ProjectFile);
    }

    QString Schemes() const { return Window->MioVerdello->ProjectSchemesPath; }
    // The record list behind the schemes grid; tests read its rows by the kSchemeName and
    // kSchemeNumber columns.
    TGridDataController *List() const { return Window->cxGridTableView1->DataController(); }

    // The name dialog answered with a text.
    void Name(const QString &text)
    {
        // Finds the dialog's line edit by object name and accepts, so this handler fits only a
        // dialog that has such a child.
        Runner.DialogHandlers.push_back([text](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("cxTextEdit1"))->setText(text);
            return int(QDialog::Accepted);
        });
    }
    // The editor run with one step on its form; returns what the form's buttons left.
    void Edit(const std::function<void(TfmDiagramEditor &)> &step)
    {
        // The cast takes the next dialog to be the editor; the return value is whatever result the
        // step's button clicks left on the form.
        Runner.DialogHandlers.push_back([step](QDialog &dialog) {
            auto &form = static_cast<TfmDiagramEditor &>(dialog);
            step(form);
            return form.result();
        });
    }
    // Queues a name and an editor closed with OK, then runs the command; each call uses up exactly
    // the two handlers it queued.
    void MakeScheme(const QString &name)
    {
        Name(name);
        Edit([](TfmDiagramEditor &form) { form.OkClick(); });
        Window->dxBarButton45Click();
    }
};

// Two files exist in the folder but are not listed, so the new scheme skips 1.dat and 2.dat and
// takes 3.dat; the list starts empty, and the three commands checked are disabled until it has a
// row.
TEST_F(SchemesFixture, ANewSchemeTakesTheNextNumberAndCancelLeavesItEmptyAndListed)
{
    TDiagram().SaveToFile(Schemes() + QStringLiteral("/1.dat"));
    TDiagram().SaveToFile(Schemes() + QStringLiteral("/2.dat"));
    EXPECT_FALSE(Window->dxBarButton63->isEnabled());
    EXPECT_FALSE(Window->dxBarButton138->isEnabled());
    EXPECT_FALSE(Window->dxBarButton154->isEnabled());
    QString caption, file;
    Name(QStringLiteral(u"Теплица"));
    Edit([&](TfmDiagramEditor &form) {
        caption = form.windowTitle();
        file = form.FOpenFileName;
        form.Diagram()->AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 50, 50));
        // The block added before the cancel is not kept: the preview below is empty but still
        // names 3.dat.
        form.CancelClick();
    });
    Window->dxBarButton45Click();
    EXPECT_EQ(caption, QStringLiteral(u"Редактор схем - 3.dat"));
    EXPECT_EQ(file, Schemes() + QStringLiteral("/3.dat"));
    ASSERT_EQ(List()->RecordCount(), 1);
    EXPECT_EQ(List()->Value(0, kSchemeName).toString(), QStringLiteral(u"Теплица"));
    EXPECT_EQ(List()->FocusedRecordIndex(), 0);
    EXPECT_TRUE(Window->atDiagram1Model->IsEmpty()); // the preview shows the empty scheme
    EXPECT_EQ(Window->atDiagram1Model->FileName(), file);
    EXPECT_TRUE(Window->dxBarButton63->isEnabled());
    // The name dialog comes first and the editor second; no other dialog is shown.
    EXPECT_EQ(Runner.DialogsShown, (QStringList{QStringLiteral("FormDiagramName"), QStringLiteral("fmDiagramEditor")}));
}

// A listed scheme whose file was removed outside the program keeps its file name: a new scheme gets a name
// of its own, so deleting the old entry cannot take the new drawing's file with it.
TEST_F(SchemesFixture, ANewSchemeNeverTakesTheFileNameOfAListedScheme)
{
    MakeScheme(QStringLiteral(u"Грядки"));
    MakeScheme(QStringLiteral(u"Теплица"));
    // Leaves the second entry listed with 2.dat gone, so the next free number by files alone would
    // be 2.
    ASSERT_TRUE(QFile::remove(Schemes() + QStringLiteral("/2.dat")));
    Name(QStringLiteral(u"Сад"));
    Edit([](TfmDiagramEditor &form) {
        form.Diagram()->AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 50, 50), QStringLiteral(u"Яблоня"));
        form.OkClick();
    });
    Window->dxBarButton45Click();
    const TSchemeItems &schemes = *Window->MioVerdello->SchemeItems();
    ASSERT_EQ(schemes.size(), 3);
    EXPECT_EQ(schemes[1].FileName, QStringLiteral("2.dat"));
    EXPECT_EQ(schemes[2].FileName, QStringLiteral("3.dat"));

    // Deleting the entry whose file is gone leaves the new scheme's drawing.
    Window->cxGridTableView1->FocusRecord(List(), 1);
    // Cleared so the confirmation is the only message recorded, and answered with Yes.
    Runner.Messages.clear();
    Runner.MessageAnswers.push_back(mbYes);
    Window->dxBarButton138Click();
    ASSERT_EQ(List()->RecordCount(), 2);
    TDiagram kept;
    // The drawing written under 3.dat survived the removal of the entry listed under 2.dat.
    ASSERT_TRUE(kept.LoadFromFile(Schemes() + QStringLiteral("/3.dat")).Ok());
    ASSERT_EQ(kept.Objects().size(), 1u);
    EXPECT_EQ(kept.Objects()[0].Text, QStringLiteral(u"Яблоня"));
}

TEST_F(SchemesFixture, ACancelledNameMakesNothing)
{
    // Only one handler is queued: when the name dialog is rejected the editor never opens, and no
    // file is written.
    Runner.DialogHandlers.push_back([](QDialog &) { return int(QDialog::Rejected); });
    Window->dxBarButton45Click();
    EXPECT_EQ(List()->RecordCount(), 0);
    EXPECT_TRUE(QDir(Schemes()).entryList(QDir::Files).isEmpty());
}

TEST_F(SchemesFixture, EditingAndSavingShowsTheSavedDrawingInThePreview)
{
    MakeScheme(QStringLiteral(u"Грядки"));
    Edit([](TfmDiagramEditor &form) {
        form.Diagram()->AddBlock(TDiagramShape::Ellipse, QRectF(10, 10, 80, 40), QStringLiteral(u"Томаты"));
        // Saves while the editor is still open; the cancel afterwards does not undo that save, as
        // the preview shows.
        form.SaveScheme();
        form.CancelClick();
    });
    Window->dxBarButton63Click();
    ASSERT_EQ(Window->atDiagram1Model->Objects().size(), 1u);
    EXPECT_EQ(Window->atDiagram1Model->Objects()[0].Text, QStringLiteral(u"Томаты"));
    EXPECT_TRUE(Window->atDiagram1->ReadOnly());
    // Runs only when the variable is set; index 4 is the schemes tab, the same tab that is clicked
    // in the opened-project test.
    if (qEnvironmentVariableIsSet("SPROUT_SCHEMES_SHOT")) { // SPROUT_SCHEMES_SHOT=<png>: a picture of the tab
        Window->cxPageControl1->setCurrentIndex(4);
        Window->resize(1100, 650);
        Window->show();
        QCoreApplication::processEvents();
        Window->grab().save(qEnvironmentVariable("SPROUT_SCHEMES_SHOT"));
    }
}

TEST_F(SchemesFixture, RenameChangesTheNameOnly)
{
    MakeScheme(QStringLiteral(u"Грядки"));
    Name(QStringLiteral(u"Клумбы"));
    Window->dxBarButton154Click();
    EXPECT_EQ(List()->Value(0, kSchemeName).toString(), QStringLiteral(u"Клумбы"));
    EXPECT_EQ((*Window->MioVerdello->SchemeItems())[0].Name, QStringLiteral(u"Клумбы"));
    // The entry keeps its file 1.dat; only the name changed.
    EXPECT_EQ((*Window->MioVerdello->SchemeItems())[0].FileName, QStringLiteral("1.dat"));
}

TEST_F(SchemesFixture, DeletingTheSecondOfThreeRenumbersAndRemovesItsFile)
{
    for (const QString &n : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        MakeScheme(n);
    ASSERT_EQ(List()->RecordCount(), 3);
    List()->SetFocusedRecordIndex(1);
    // The first delete is answered No and changes nothing; the second, answered Yes, removes "B".
    Runner.MessageAnswers.push_back(mbNo);
    Window->dxBarButton138Click();
    EXPECT_EQ(List()->RecordCount(), 3);
    Runner.MessageAnswers.push_back(mbYes);
    Window->dxBarButton138Click();
    ASSERT_EQ(List()->RecordCount(), 2);
    EXPECT_EQ(List()->Value(0, kSchemeNumber).toInt(), 1);
    EXPECT_EQ(List()->Value(1, kSchemeNumber).toInt(), 2);
    EXPECT_EQ(List()->Value(1, kSchemeName).toString(), QStringLiteral("C"));
    // Numbers are recounted to 1 and 2, but "C" keeps its file 3.dat; only the deleted entry's
    // 2.dat goes.
    EXPECT_FALSE(QFile::exists(Schemes() + QStringLiteral("/2.dat")));
    EXPECT_TRUE(QFile::exists(Schemes() + QStringLiteral("/3.dat")));
    // At least the two confirmations are recorded; the first one holds the texts checked.
    ASSERT_GE(Runner.Messages.size(), 2);
    EXPECT_EQ(Runner.Messages[0].Caption, QStringLiteral(u"Подтверждение удаления"));
    EXPECT_EQ(Runner.Messages[0].Text, QStringLiteral(u"Удалить выбранную схему?"));
}

TEST_F(SchemesFixture, AnUnreadableSchemeShowsTheErrorAndAnEmptyPreview)
{
    MakeScheme(QStringLiteral("A"));
    MakeScheme(QStringLiteral("B"));
    // Focus starts on the first row, so moving it to the second row below loads the broken file.
    List()->SetFocusedRecordIndex(0);
    QFile broken(Schemes() + QStringLiteral("/2.dat"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a scheme");
    broken.close();
    Runner.Messages.clear();
    List()->SetFocusedRecordIndex(1);
    // Exactly one error is shown for the bad file, and the preview is left empty rather than
    // stale.
    ASSERT_EQ(Runner.Messages.size(), 1);
    EXPECT_EQ(Runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(Window->atDiagram1Model->IsEmpty());
    QFile again(broken.fileName());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("not a scheme")); // nothing written
    // Editing it fails in the set-up: the error is shown and the editor never opens.
    const int shown = Runner.DialogsShown.size();
    const int said = Runner.Messages.size();
    Window->dxBarButton63Click();
    EXPECT_EQ(Runner.DialogsShown.size(), shown);
    // The edit command adds exactly one error and opens no dialog.
    ASSERT_EQ(Runner.Messages.size(), said + 1); // once, not again by the preview
    EXPECT_EQ(Runner.Messages.last().Kind, TMsgKind::Error);
}

// The block libraries move with the project at a save as: blocks added or deleted afterwards in the same
// session are written and removed in the moved folder, not looked for where the project was.
TEST_F(SchemesFixture, BlockLibrariesFollowTheProjectToItsNewPlace)
{
    TDgrLibraryManager &libraries = *Window->DgrLibraryManager1;
    // As the editor's library panel reads them the first time it shows.
    libraries.Filer().SetBaseFolder(Window->MioVerdello->SchemesLibraryPath);
    ASSERT_TRUE(libraries.LoadLibraries().Ok());
    ASSERT_TRUE(libraries.AddLibrary(QStringLiteral(u"Грядки")));
    TDiagram drawing;
    drawing.Select({drawing.AddBlock(TDiagramShape::Rectangle, QRectF(20, 20, 120, 60), QStringLiteral(u"Томаты"))});
    ASSERT_TRUE(libraries.AddItem(0, QStringLiteral(u"Первая"), drawing).Ok());

    // ProjectPath and ProjectFile are updated so that TearDown removes the moved project rather
    // than the old one.
    const QString moved = sprouttest::MakeScratchDir(QStringLiteral("moved")) + QStringLiteral(u"/Теплица.spproject");
    ASSERT_TRUE(Window->SaveProjectAs(moved).IsDone());
    ProjectPath = Window->MioVerdello->ProjectPath;
    ProjectFile = moved;
    const QString library = Window->MioVerdello->SchemesLibraryPath + QStringLiteral(u"/Грядки/");
    ASSERT_TRUE(QFileInfo::exists(library + QStringLiteral(u"Первая.dgo")));

    // The editor runs again, in the moved project.
    libraries.Filer().SetBaseFolder(Window->MioVerdello->SchemesLibraryPath);
    ASSERT_EQ(libraries.Libraries().size(), 1u);
    const TDiagramResult added = libraries.AddItem(0, QStringLiteral(u"Вторая"), drawing);
    EXPECT_TRUE(added.Ok()) << added.Detail.toStdString();
    EXPECT_TRUE(QFileInfo::exists(library + QStringLiteral(u"Вторая.dgo")));
    // The new item is put first, which puts the older "Первая" at index 1 for the delete below.
    ASSERT_EQ(libraries.Libraries()[0].Items.front().Name, QStringLiteral(u"Вторая"));
    ASSERT_TRUE(libraries.DeleteItem(0, 1)); // "Первая"
    EXPECT_FALSE(QFileInfo::exists(library + QStringLiteral(u"Первая.dgo")));
}

} // namespace

// An opened project's schemes tab shows its first scheme with the commands for it ready, as a click on it.
TEST_F(SchemesFixture, AnOpenedProjectShowsItsFirstScheme)
{
    // Each scheme gets one block whose text is its own name, saved through a second editor run.
    for (const QString &name : {QStringLiteral(u"Грядки"), QStringLiteral(u"Теплица")}) {
        MakeScheme(name);
        Edit([name](TfmDiagramEditor &form) {
            form.Diagram()->AddBlock(TDiagramShape::Ellipse, QRectF(10, 10, 80, 40), name);
            form.SaveScheme();
            form.CancelClick();
        });
        Window->dxBarButton63Click();
    }
    // The project files stay on disk; TearDown later removes them through the paths kept in the
    // fixture.
    Window->FormClose();
    Window.reset();

    TFormProjectView opened;
    opened.MioVerdello->ProjectFilePath = ProjectFile;
    ASSERT_TRUE(opened.LoadProject().IsDone());
    opened.FormShow();
    opened.resize(1100, 650);
    opened.show();
    QTabBar *tabs = opened.cxPageControl1->tabBar();
    // A real mouse click on tab 4 rather than setCurrentIndex, so the tab is changed the way a
    // user changes it.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    ASSERT_EQ(opened.cxPageControl1->currentIndex(), 4);
    EXPECT_EQ(opened.cxGridTableView1->DataController()->FocusedRecordIndex(), 0);
    // The table, made when the tab first shows, shows that row as the current one.
    QCoreApplication::processEvents();
    const TGridTable *table = opened.GridOf(opened.cxGridTableView1)->MasterTable();
    EXPECT_EQ(table->currentIndex().row(), 0);
    EXPECT_TRUE(table->selectionModel()->isRowSelected(0, table->rootIndex()));
    ASSERT_EQ(opened.atDiagram1Model->Objects().size(), 1u);
    EXPECT_EQ(opened.atDiagram1Model->Objects()[0].Text, QStringLiteral(u"Грядки"));
    for (QAction *command : {opened.dxBarButton63, opened.dxBarButton138, opened.dxBarButton154})
        EXPECT_TRUE(command->isEnabled()) << command->text().toStdString();
    // Loading the project and showing the tab raised no message.
    EXPECT_TRUE(Runner.Messages.isEmpty());
}
