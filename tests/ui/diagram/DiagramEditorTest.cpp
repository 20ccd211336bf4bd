/*
 * Tests for the diagram editor component and its form, run against a scripted UI runner that
 * answers dialogs, message boxes, file prompts and input prompts from queues the tests fill. The
 * fixture writes a one-bed scheme file into a scratch folder and installs the runner for the
 * test's lifetime. It points the editor at that file, with a create hook that loads it into the
 * form. Run queues a dialog handler that shows the form, performs one step and returns the form's
 * result, then calls Execute. Each test then inspects captions, prompts, saved files, shortcuts,
 * panels, menus, toolbars or readability.
 */
#include "ui/diagram/DiagramEditor.h"

#include "platform/diagram/DiagramActions.h"
#include "platform/diagram/DiagramControls.h"
#include "platform/diagram/DiagramPanels.h"
#include "platform/diagram/DiagramView.h"
#include "platform/seams/UiRunner.h"
#include "ui/main/Skin.h"

#include "BarReach.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>

using namespace sprout;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; tests take byte snapshots with it to prove a file was left unwritten.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A scheme file with one bed named as given.
void WriteScheme(const QString &path, const QString &bed)
{
    // ASSERT_TRUE in a void helper returns only from this helper, so a failed save marks the test
    // failed but the caller still goes on.
    TDiagram d;
    d.AddBlock(TDiagramShape::Rectangle, QRectF(20, 20, 100, 50), bed);
    ASSERT_TRUE(d.SaveToFile(path).Ok());
}

// Members are destroyed in reverse order, so Editor goes first, then Scope, then Runner; Scope is
// built from Runner and must not outlive it.
struct EditorFixture : ::testing::Test
{
    QString Dir;
    QString Own;
    TScriptedUiRunner Runner;
    std::unique_ptr<TScopedUiRunner> Scope;
    TDiagramEditor Editor;

    void SetUp() override
    {
        // Every test gets its own scratch folder; the scheme's file is "3.dat", the name the
        // captions and error texts are expected to show.
        Dir = sprouttest::MakeScratchDir(QStringLiteral("Schemes"));
        Own = Dir + QStringLiteral("/3.dat");
        WriteScheme(Own, QStringLiteral(u"Томаты"));
        Scope = std::make_unique<TScopedUiRunner>(Runner);
        Editor.Title = QStringLiteral(u"Редактор схем");
        Editor.OpenFileName = Own;
        // Loads Own into the form's diagram. On failure it fills error with a message naming
        // "3.dat" and returns false, which ends Execute before any window is shown; the lambda
        // captures this, which is valid because the fixture outlives every run.
        Editor.OnCreateDesigner = [this](TfmDiagramEditor &form, QString &error) {
            const TDiagramResult r = form.Diagram()->LoadFromFile(Own);
            if (!r.Ok())
                error = DiagramMessage(r, QStringLiteral("3.dat"));
            return r.Ok();
        };
    }

    // Runs the editor with one step done on the shown form.
    bool Run(const std::function<void(TfmDiagramEditor &)> &step)
    {
        // The handler runs in place of a modal loop. Showing the form and processing events lays
        // out and maps its widgets before the step. Processing again after the step delivers
        // anything the step posted. The dialog's result is returned as the outcome. The tests
        // expect Execute to return true even when the step cancels.
        Runner.DialogHandlers.push_back([step](QDialog &dialog) {
            auto &form = static_cast<TfmDiagramEditor &>(dialog);
            form.show();
            QApplication::processEvents();
            step(form);
            QApplication::processEvents();
            return form.result();
        });
        return Editor.Execute();
    }

    // Reads the file back from disk, so the result shows what was saved rather than what the form
    // holds. It returns an empty string when there are no objects. EXPECT is used because gtest's
    // ASSERT cannot appear in a function that returns a value.
    QString OwnFirstText()
    {
        TDiagram d;
        EXPECT_TRUE(d.LoadFromFile(Own).Ok());
        return d.Objects().empty() ? QString() : d.Objects()[0].Text;
    }
};

TEST_F(EditorFixture, TheCaptionNamesTheSchemeFile)
{
    QString caption;
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        caption = form.windowTitle();
        // 1227x615 is the designed size, checked again by the reachability test.
        EXPECT_EQ(form.size(), QSize(1227, 615));
        form.CancelClick();
    }));
    // The caption is the Title, " - ", and the bare file name without its folder.
    EXPECT_EQ(caption, QStringLiteral(u"Редактор схем - 3.dat"));
    EXPECT_EQ(Runner.DialogsShown, QStringList{QStringLiteral("fmDiagramEditor")});
}

TEST_F(EditorFixture, AFailingSetUpEndsExecuteWithNoWindowShown)
{
    // With the file gone the create hook's load fails, so Execute must return false, put the file
    // name into the error, show no dialog and leave no form behind.
    QFile::remove(Own);
    QString error;
    EXPECT_FALSE(Editor.Execute(nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("3.dat")));
    EXPECT_TRUE(Runner.DialogsShown.isEmpty());
    EXPECT_EQ(Editor.Form(), nullptr);
}

TEST_F(EditorFixture, OkAfterOpeningAnotherDrawingReplacesTheSchemesOwnFile)
{
    const QString other = Dir + QStringLiteral("/other.dat");
    WriteScheme(other, QStringLiteral(u"Огурцы"));
    const QByteArray otherBytes = ReadAll(other);
    // The queued file answer is what OpenScheme's "Select diagram file" prompt gets back, so the
    // form loads the other scheme. OK then writes it into Own, and the other file's bytes stay
    // untouched.
    Runner.FileAnswers.push_back({other});
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        form.OpenScheme();
        EXPECT_EQ(form.Diagram()->Objects()[0].Text, QStringLiteral(u"Огурцы"));
        form.OkClick();
    }));
    EXPECT_EQ(Runner.FileCaptions, QStringList{QStringLiteral("Select diagram file")});
    EXPECT_EQ(OwnFirstText(), QStringLiteral(u"Огурцы"));
    EXPECT_EQ(ReadAll(other), otherBytes);
}

// The close box asks as Escape does: "Нет" keeps the window with the drawing, "Да" lets it go unsaved; an
// unchanged drawing closes at once.
TEST_F(EditorFixture, TheCloseBoxAsksBeforeUnsavedChangesAreDropped)
{
    const QByteArray before = ReadAll(Own);
    bool closed = false;
    bool stayed = false;
    Editor.OnCloseDesigner = [&](TfmDiagramEditor &) { closed = true; };
    // Answers are taken in order: the first close gets "Нет" and the second "Да".
    Runner.MessageAnswers = {mbNo, mbYes};
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        form.Diagram()->AddBlock(TDiagramShape::Ellipse, QRectF(200, 200, 40, 40));
        QCloseEvent first;
        QApplication::sendEvent(&form, &first);
        // The first close must be ignored, with the window still shown and OnCloseDesigner not yet
        // called.
        stayed = !first.isAccepted() && form.isVisible() && !closed;
        QCloseEvent second;
        QApplication::sendEvent(&form, &second);
    }));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Runner.Messages.size(), 2);
    EXPECT_EQ(Runner.Messages[0].Text, QStringLiteral(u"Закрыть редактор и отменить несохранённые изменения схемы?"));
    EXPECT_EQ(Runner.Messages[0].Buttons, mbYes | mbNo);
    // Own's bytes are unchanged, so "Да" dropped the added ellipse without saving it.
    EXPECT_EQ(ReadAll(Own), before);
    EXPECT_TRUE(closed);

    // The second run loads the untouched file, so closing is accepted at once and no message is
    // asked.
    Runner.Messages.clear();
    bool gone = false;
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        QCloseEvent close;
        QApplication::sendEvent(&form, &close);
        gone = close.isAccepted() && !form.isVisible();
    }));
    EXPECT_TRUE(gone);
    EXPECT_TRUE(Runner.Messages.isEmpty());
}

// Ctrl+S is "Сохранить схему": wherever the focus is in the editor, the drawing goes into the scheme's file
// and the window stays open.
TEST_F(EditorFixture, CtrlSSavesTheSchemeAndTheWindowStays)
{
    bool open = false;
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        form.Diagram()->AddBlock(TDiagramShape::Ellipse, QRectF(200, 200, 40, 40), QStringLiteral(u"Огурцы"));
        form.activateWindow();
        form.View()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(form.View(), Qt::Key_S, Qt::ControlModifier);
        // Modified turning false proves the save ran; isVisible proves the shortcut did not also
        // close the window.
        open = form.isVisible() && !form.Diagram()->Modified();
        form.CancelClick();
    }));
    EXPECT_TRUE(open);
    TDiagram saved;
    ASSERT_TRUE(saved.LoadFromFile(Own).Ok());
    // Two objects: the bed written by SetUp plus the ellipse added before Ctrl+S.
    ASSERT_EQ(saved.Objects().size(), 2u);
    EXPECT_EQ(saved.Objects()[1].Text, QStringLiteral(u"Огурцы"));
}

// Escape pressed where the focus happens to be (a selector of the toolbar, the layers list) leaves unsaved
// changes only when the user agrees; an unchanged drawing closes at once.
TEST_F(EditorFixture, EscapeAsksBeforeUnsavedChangesAreDropped)
{
    const QByteArray before = ReadAll(Own);
    // Cases 0 to 3 map to the zoom box, the colour selector, the view and, for the default case,
    // the layers list, so the loop below covers each focus place once.
    auto focusOf = [](TfmDiagramEditor &form, int where) -> QWidget * {
        switch (where) {
        case 0: return form.SelectorToolBar()->findChild<QComboBox *>(); // the zoom box
        case 1: return form.Selectors()[0];                                // the shape colour
        case 2: return form.View();                                        // nothing selected on it
        default: return form.Panel(TfmDiagramEditor::LayerPanel)->findChild<QListWidget *>();
        }
    };
    for (int where = 0; where < 4; ++where) {
        SCOPED_TRACE(where);
        Runner.Messages.clear();
        Runner.MessageAnswers = {mbNo, mbYes};
        bool stayed = false;
        ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
            form.Diagram()->AddBlock(TDiagramShape::Ellipse, QRectF(200, 200, 40, 40));
            // The selection is cleared so that the view case has nothing selected, as the case 2
            // note in focusOf describes.
            form.Diagram()->ClearSelection();
            QWidget *target = focusOf(form, where);
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, Qt::Key_Escape);
            // A result of 0 with the window still shown means the first Escape, answered "Нет",
            // did not end the dialog; the second Escape gets "Да".
            stayed = form.isVisible() && form.result() == 0;
            QTest::keyClick(target, Qt::Key_Escape);
        }));
        EXPECT_TRUE(stayed);
        ASSERT_EQ(Runner.Messages.size(), 2);
        EXPECT_EQ(Runner.Messages[0].Text, QStringLiteral(u"Закрыть редактор и отменить несохранённые изменения схемы?"));
        EXPECT_EQ(Runner.Messages[0].Buttons, mbYes | mbNo);
        EXPECT_EQ(ReadAll(Own), before);
    }
    Runner.Messages.clear();
    bool closed = false;
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        // A fresh run holds an unchanged drawing, so Escape on the colour selector closes without
        // asking.
        QTest::keyClick(form.Selectors()[0], Qt::Key_Escape);
        closed = !form.isVisible();
    }));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Runner.Messages.isEmpty());
}

// The caption marks unsaved changes and loses the mark when they are saved or undone.
TEST_F(EditorFixture, TheCaptionMarksUnsavedChanges)
{
    QStringList captions;
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        TDiagram &d = *form.Diagram();
        d.AddBlock(TDiagramShape::Ellipse, QRectF(200, 200, 40, 40));
        captions << form.windowTitle();
        form.SaveScheme();
        captions << form.windowTitle();
        d.AddBlock(TDiagramShape::Star, QRectF(0, 0, 30, 30));
        captions << form.windowTitle();
        d.Undo();
        captions << form.windowTitle();
        form.CancelClick();
    }));
    // Trace: after the add the caption gets "*"; the save clears it; the star sets it again; Undo
    // returns to the saved state and clears it. The mark therefore follows whether the drawing
    // differs from its saved state, not merely whether a command ran.
    EXPECT_EQ(captions, (QStringList{QStringLiteral(u"Редактор схем - 3.dat*"), QStringLiteral(u"Редактор схем - 3.dat"),
                                     QStringLiteral(u"Редактор схем - 3.dat*"), QStringLiteral(u"Редактор схем - 3.dat")}));
}

// Ctrl+Y redoes, as Ctrl+Shift+Z does.
TEST_F(EditorFixture, CtrlYAndCtrlShiftZRedo)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        TDiagram &d = *form.Diagram();
        form.activateWindow();
        form.View()->setFocus();
        QApplication::processEvents();
        // In each pass a star is added, Ctrl+Z takes the count down by one, and the redo key under
        // test must bring it back.
        for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
                                          QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)}) {
            d.AddBlock(TDiagramShape::Star, QRectF(0, 0, 30, 30));
            const size_t count = d.Objects().size();
            QTest::keyClick(form.View(), Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(d.Objects().size(), count - 1);
            QTest::keyClick(form.View(), key.key(), key.keyboardModifiers());
            // The streamed key text names which of the two combinations failed.
            EXPECT_EQ(d.Objects().size(), count) << QKeySequence(key).toString().toStdString();
        }
        form.CancelClick();
    }));
}

TEST_F(EditorFixture, SaveThenCancelKeepsTheSavedState)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        // dxBarButton1 saves "Перцы"; the file still holding "Перцы" afterwards shows that
        // cxButton1 ends the editor without writing the later "Лук".
        form.Diagram()->SetText(form.Diagram()->Objects()[0].Id, QStringLiteral(u"Перцы"));
        form.dxBarButton1->trigger();
        form.Diagram()->SetText(form.Diagram()->Objects()[0].Id, QStringLiteral(u"Лук"));
        form.cxButton1->click();
    }));
    EXPECT_EQ(OwnFirstText(), QStringLiteral(u"Перцы"));
}

// A text still being typed in place belongs to the drawing: the toolbar's buttons take no focus, so
// nothing else would end the typing before the scheme is saved or replaced.
TEST_F(EditorFixture, ATextStillBeingTypedIsPartOfWhatTheEditorsCommandsSee)
{
    // Selects the first object, opens the in-place text editor on the view's viewport and sets its
    // text without committing it. ASSERTs inside the lambda return only from the lambda.
    auto type = [](TfmDiagramEditor &form, const QString &text) {
        TDiagram &d = *form.Diagram();
        d.Select({d.Objects()[0].Id});
        ASSERT_TRUE(form.View()->EditText());
        auto *editor = form.View()->viewport()->findChild<QPlainTextEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setPlainText(text);
    };
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        type(form, QStringLiteral(u"Перцы"));
        form.dxBarButton1->trigger(); // "Сохранить схему"
        form.CancelClick();
    }));
    EXPECT_EQ(OwnFirstText(), QStringLiteral(u"Перцы"));

    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        type(form, QStringLiteral(u"Лук"));
        form.cxButton2->click(); // "Ok"
    }));
    EXPECT_EQ(OwnFirstText(), QStringLiteral(u"Лук"));

    // The typed text is a change: "Новая схема" asks before it is dropped.
    Runner.MessageAnswers.push_back(mbNo);
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        type(form, QStringLiteral(u"Чеснок"));
        form.dxBarButton3->trigger(); // "Новая схема"
        ASSERT_FALSE(form.Diagram()->IsEmpty());
        EXPECT_EQ(form.Diagram()->Objects()[0].Text, QStringLiteral(u"Чеснок"));
        form.CancelClick();
    }));
    ASSERT_EQ(Runner.Messages.size(), 1);
    EXPECT_EQ(Runner.Messages[0].Text, QStringLiteral("Create new diagram and discard changes?"));
}

TEST_F(EditorFixture, NewSchemeAsksOnlyWhenThereAreChanges)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        // The freshly loaded drawing is unchanged, so NewScheme clears it with no prompt. Undo
        // brings the bed back, and the star makes two objects. "Нет" keeps both and "Да" clears,
        // so exactly two messages are asked.
        form.NewScheme(); // unchanged: cleared at once
        EXPECT_TRUE(form.Diagram()->IsEmpty());
        form.Diagram()->Undo();
        form.Diagram()->AddBlock(TDiagramShape::Star, QRectF(0, 0, 30, 30));
        Runner.MessageAnswers.push_back(mbNo);
        form.NewScheme();
        EXPECT_EQ(form.Diagram()->Objects().size(), 2u);
        Runner.MessageAnswers.push_back(mbYes);
        form.NewScheme();
        EXPECT_TRUE(form.Diagram()->IsEmpty());
        form.CancelClick();
    }));
    ASSERT_EQ(Runner.Messages.size(), 2);
    EXPECT_EQ(Runner.Messages[0].Text, QStringLiteral("Create new diagram and discard changes?"));
    // The prompt is shown as an information message.
    EXPECT_EQ(Runner.Messages[0].Kind, TMsgKind::Information);
}

TEST_F(EditorFixture, HidingTheLeftPanelsCollapsesTheDockAndTheNavigatorRestoresIt)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        EXPECT_TRUE(form.NavigatorVisible());
        // The starting width, over 100, is what the navigator must restore later.
        const int width = form.LeftDockWidth();
        EXPECT_GT(width, 100);
        form.SetPanelVisible(TfmDiagramEditor::NavigatorPanel, false);
        // Hiding only the navigator leaves the palette shown, so the dock keeps a width.
        EXPECT_GT(form.LeftDockWidth(), 0);
        form.ViewMenuAction(TfmDiagramEditor::PalettePanel)->trigger();
        QApplication::processEvents();
        // With the palette hidden too, no left panel remains, and the dock collapses to zero along
        // with its splitter.
        EXPECT_EQ(form.LeftDockWidth(), 0);
        EXPECT_FALSE(form.LeftSplitterVisible());
        form.ViewMenuAction(TfmDiagramEditor::NavigatorPanel)->trigger();
        QApplication::processEvents();
        // Showing the navigator restores the exact earlier width, while the palette's menu item
        // stays unchecked.
        EXPECT_EQ(form.LeftDockWidth(), width);
        EXPECT_TRUE(form.LeftSplitterVisible());
        EXPECT_TRUE(form.ViewMenuAction(TfmDiagramEditor::NavigatorPanel)->isChecked());
        EXPECT_FALSE(form.ViewMenuAction(TfmDiagramEditor::PalettePanel)->isChecked());
        form.CancelClick();
    }));
}

TEST_F(EditorFixture, TheLayerMenuListsNoLayerAndTheLayersAndSetsTheSelectionsLayer)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        TDiagram &d = *form.Diagram();
        d.AddLayer(QStringLiteral(u"Грядки"));
        d.AddLayer(QStringLiteral(u"A&B"));
        // The layer menu is disabled with no selection and enabled once an object is selected.
        EXPECT_FALSE(form.LayerMenu()->menuAction()->isEnabled());
        d.Select({d.Objects()[0].Id});
        EXPECT_TRUE(form.LayerMenu()->menuAction()->isEnabled());
        form.FillLayerMenu();
        const QList<QAction *> items = form.LayerMenu()->actions();
        // Three items: "(no layer)" followed by the two added layers in order.
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), QStringLiteral("(no layer)"));
        items[2]->trigger();
        // The stored layer is the plain name "A&B", even though "&" marks a mnemonic in menu
        // texts.
        EXPECT_EQ(d.Objects()[0].Layer, QStringLiteral(u"A&B"));
        items[0]->trigger();
        // "(no layer)" clears the object's layer to empty, and the change counts as a
        // modification.
        EXPECT_TRUE(d.Objects()[0].Layer.isEmpty());
        EXPECT_TRUE(d.Modified());
        form.CancelClick();
    }));
}

TEST_F(EditorFixture, TheMenusToolbarsAndSelectorsCarryTheirCaptions)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        QStringList menus;
        // Only visible top-level menus are collected; the File menu exists but is hidden.
        for (QAction *a : form.MenuBar()->actions())
            if (a->isVisible())
                menus.append(a->text());
        EXPECT_EQ(menus, (QStringList{QStringLiteral(u"Редактировать"), QStringLiteral(u"Вид"), QStringLiteral(u"Объект")}));
        EXPECT_FALSE(form.FileMenu()->menuAction()->isVisible());
        QStringList captions;
        for (TDiagramSelector *s : form.Selectors())
            captions.append(s->Caption());
        EXPECT_TRUE(captions.contains(QStringLiteral(u"Цвет формы объекта")));
        EXPECT_TRUE(captions.contains(QStringLiteral(u"Прозрачность")));
        EXPECT_EQ(form.dxBarButton3->text(), QStringLiteral(u"Новая схема"));
        EXPECT_EQ(form.ConnectionToolBar()->windowTitle(), QStringLiteral(u"Соединения"));
        // The layer box is disabled when the form opens with nothing selected.
        EXPECT_FALSE(form.LayerBox()->isEnabled());
        form.CancelClick();
    }));
}

// A small garden scheme drawn through the real window: two beds from the palette, a connector between
// them, a text typed in place and a layer. SPROUT_EDITOR_SHOT=<png> keeps a picture of the window.
TEST_F(EditorFixture, AGardenSchemeIsDrawnThroughTheWindow)
{
    // Own is replaced by an empty diagram, so the three drawn objects take indices 0, 1 and 2.
    QFile::remove(Own);
    TDiagram().SaveToFile(Own);
    // This answer is the name the layer manager's AddLayer asks for.
    Runner.InputAnswers.push_back(QStringLiteral(u"Грядки"));
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        TDiagramView *view = form.View();
        TDiagram &d = *form.Diagram();
        auto *palette = form.Panel(TfmDiagramEditor::PalettePanel)->findChild<TDiagramButtons *>();
        ASSERT_NE(palette, nullptr);
        // Picks a palette tool, then presses, moves to the midpoint and releases, with scene
        // points mapped to viewport pixels so the view sees a drag.
        auto draw = [&](int button, QPointF from, QPointF to) {
            palette->Buttons()[button]->click();
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(from));
            QTest::mouseMove(view->viewport(), view->mapFromScene((from + to) / 2));
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(to));
        };
        draw(0, {40, 40}, {200, 120});   // rectangle bed
        draw(2, {300, 60}, {420, 160});  // round bed
        // Start (120,80) lies inside the first bed (40..200, 40..120) and end (360,110) inside the
        // round bed (300..420, 60..160), so the connector attaches to both, as checked below.
        draw(9, {120, 80}, {360, 110});  // a straight connector from bed to bed
        ASSERT_EQ(d.Objects().size(), 3u);
        const qint32 bed1 = d.Objects()[0].Id;
        EXPECT_EQ(d.Objects()[2].Start.Block, bed1);
        EXPECT_EQ(d.Objects()[2].End.Block, d.Objects()[1].Id);
        d.Select({bed1});
        ASSERT_TRUE(view->EditText());
        auto *editor = view->viewport()->findChild<QPlainTextEdit *>();
        ASSERT_NE(editor, nullptr);
        for (const QChar ch : QStringLiteral(u"Томаты")) { // typed key by key (QTest types ASCII only)
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(editor, &press);
        }
        // Ctrl+Return ends the in-place typing and commits the text to the object.
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        auto *layers = form.Panel(TfmDiagramEditor::LayerPanel)->findChild<TDgrLayerManager *>();
        ASSERT_TRUE(layers->AddLayer());
        d.Select({bed1});
        form.FillLayerMenu();
        // Index 1 is the first real layer after "(no layer)", the "Грядки" created above.
        form.LayerMenu()->actions()[1]->trigger();
        // Selector 0 is the shape colour; the saved file must hold this entry as QColor(200, 240,
        // 200).
        form.Selectors()[0]->Choose(form.Selectors()[0]->findText(QStringLiteral(u"Светло-зелёный")));
        d.ClearSelection();
        QApplication::processEvents();
        if (qEnvironmentVariableIsSet("SPROUT_EDITOR_SHOT"))
            form.grab().save(qEnvironmentVariable("SPROUT_EDITOR_SHOT"));
        form.cxButton2->click();
    }));
    TDiagram saved;
    ASSERT_TRUE(saved.LoadFromFile(Own).Ok());
    ASSERT_EQ(saved.Objects().size(), 3u);
    EXPECT_EQ(saved.Objects()[0].Text, QStringLiteral(u"Томаты"));
    EXPECT_EQ(saved.Objects()[0].Layer, QStringLiteral(u"Грядки"));
    EXPECT_EQ(saved.Objects()[0].Style.Color, QColor(200, 240, 200));
    EXPECT_EQ(saved.Objects()[1].Shape, TDiagramShape::Ellipse);
}

// The lightest and the darkest grey of a widget as drawn: a text is readable when they lie far apart.
int Contrast(QWidget *widget)
{
    // Scans every pixel's grey level and returns the brightest minus the darkest, from 0 to 255.
    // Black text on a white background gives 255, and the test below requires more than 150.
    const QImage image = widget->grab().toImage();
    int lo = 255, hi = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
    return hi - lo;
}

// Under the program's dark palette the white object palette has dark texts, the panel captions light ones.
TEST_F(EditorFixture, ThePalettesAndCaptionsTextsAreReadableUnderTheDarkPalette)
{
    const QPalette before = QApplication::palette();
    // The previous palette is put back at the end so that later tests do not run under the dark
    // one.
    QApplication::setPalette(DarkGreyPalette());
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        auto *palette = form.Panel(TfmDiagramEditor::PalettePanel)->findChild<TDiagramButtons *>();
        ASSERT_NE(palette, nullptr);
        QToolButton *header = nullptr;
        // The first down-arrow tool button in the palette is taken as a group header.
        for (QToolButton *b : palette->findChildren<QToolButton *>())
            if (b->arrowType() == Qt::DownArrow && !header)
                header = b;
        ASSERT_NE(header, nullptr);
        EXPECT_GT(Contrast(header), 150) << header->text().toStdString();
        EXPECT_GT(Contrast(palette->Buttons()[0]), 150);
        // Every panel caption label is named "PanelCaption", and each must be readable.
        const QList<QLabel *> captions = form.findChildren<QLabel *>(QStringLiteral("PanelCaption"));
        ASSERT_FALSE(captions.isEmpty());
        for (QLabel *caption : captions)
            EXPECT_GT(Contrast(caption), 150) << caption->text().toStdString();
        form.CancelClick();
    }));
    QApplication::setPalette(before);
}

// Every toolbar button shows a picture, or a text whose every character its font can draw.
TEST_F(EditorFixture, EveryToolbarButtonShowsAPictureOrTextItsFontHas)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        for (QToolBar *bar : form.findChildren<QToolBar *>()) {
            for (QAction *action : bar->actions()) {
                // Widgets that are not tool buttons, such as the combo boxes, and separators are
                // skipped, as are buttons with an icon; each character of the remaining icon texts
                // must exist in the button's font.
                auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
                if (!button || action->isSeparator())
                    continue;
                if (!action->icon().isNull())
                    continue;
                const QFontMetrics metrics(button->font());
                for (const char32_t c : action->iconText().toUcs4())
                    EXPECT_TRUE(metrics.inFontUcs4(c)) << action->objectName().toStdString() << " U+" << std::hex << quint32(c);
            }
        }
        // The six text alignment actions must have icons of their own whatever their text.
        for (const char *name : {"AlignTextLeft", "AlignTextCenter", "AlignTextRight", "AlignTextTop", "AlignTextMiddle",
                                 "AlignTextBottom"})
            EXPECT_FALSE(form.Actions()->Action(QLatin1String(name))->icon().isNull()) << name;
        form.CancelClick();
    }));
}

// At the designed width and at the window's smallest size every button and box of every toolbar can be
// reached: shown in the window, or shown once its toolbar's extension is opened.
TEST_F(EditorFixture, EveryToolbarItemIsReachableAtTheDesignedAndTheSmallestSize)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        // Qt clamps a resize to the window's minimum size, so 1x1 yields the smallest size; the
        // trace prints the size actually reached.
        for (const QSize size : {QSize(1227, 615), QSize(1, 1)}) {
            form.resize(size);
            QApplication::processEvents();
            SCOPED_TRACE(std::to_string(form.width()) + "x" + std::to_string(form.height()));
            for (QToolBar *bar : {form.MainToolBar(), form.ConnectionToolBar(), form.SelectorToolBar(),
                                  form.findChild<QToolBar *>(QStringLiteral("AlignToolBar"))}) {
                ASSERT_NE(bar, nullptr);
                sprouttest::ExpectEveryBarItemReachable(form, *bar);
            }
        }
        form.CancelClick();
    }));
}

// The side panels are dock windows: the object palette floats as a window of its own and docks again, the
// layers go to the other side.
TEST_F(EditorFixture, ThePanelsFloatAndDockOnEitherSide)
{
    ASSERT_TRUE(Run([&](TfmDiagramEditor &form) {
        QMainWindow *host = form.DockHost();
        QDockWidget *palette = form.Panel(TfmDiagramEditor::PalettePanel);
        QDockWidget *layers = form.Panel(TfmDiagramEditor::LayerPanel);
        EXPECT_EQ(host->dockWidgetArea(palette), Qt::LeftDockWidgetArea);
        EXPECT_EQ(host->dockWidgetArea(layers), Qt::RightDockWidgetArea);
        EXPECT_TRUE(palette->features().testFlag(QDockWidget::DockWidgetFloatable));
        EXPECT_TRUE(palette->features().testFlag(QDockWidget::DockWidgetMovable));
        EXPECT_EQ(host->contextMenuPolicy(), Qt::NoContextMenu); // no second way to hide them past "Вид"
        palette->setFloating(true);
        QApplication::processEvents();
        EXPECT_TRUE(palette->isFloating());
        EXPECT_TRUE(palette->isVisible());
        EXPECT_TRUE(form.PanelVisible(TfmDiagramEditor::PalettePanel));
        EXPECT_TRUE(palette->findChild<TDiagramButtons *>()->isVisible());
        palette->setFloating(false);
        // Once the layers are moved left, the right dock area is empty and its width must be zero.
        host->addDockWidget(Qt::LeftDockWidgetArea, layers);
        QApplication::processEvents();
        EXPECT_EQ(host->dockWidgetArea(layers), Qt::LeftDockWidgetArea);
        EXPECT_EQ(form.RightDockWidth(), 0);
        EXPECT_GT(form.LeftDockWidth(), 0);
        form.CancelClick();
    }));
}

TEST(DiagramEditorComponent, DefaultsAndTheLibraryManagersRemoval)
{
    TDiagramEditor editor;
    EXPECT_EQ(editor.Title, QStringLiteral("Diagram Designer"));
    EXPECT_TRUE(editor.ShowNavigator);
    EXPECT_TRUE(editor.NavigatorVisible);
    // After the manager is deleted the editor reports a null manager rather than the deleted
    // pointer.
    auto *manager = new TDgrLibraryManager;
    editor.SetLibManager(manager);
    EXPECT_EQ(editor.LibManager(), manager);
    delete manager;
    EXPECT_EQ(editor.LibManager(), nullptr);
}

} // namespace
