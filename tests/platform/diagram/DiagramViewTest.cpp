/*
 * Drives the diagram editor's widgets through Qt Test and checks the outcome against the drawing
 * model. A fixture fills a garden scheme, shows a 700 by 480 view scrolled to its top left, and
 * maps scene points to viewport pixels so that mouse events land on known objects. Mouse and wheel
 * events go to the viewport and keys to the view, and each test reads the result back from
 * TDiagram (selection, rectangles, text, undo) or from a grab of the pixels. Dialogs are answered
 * by a scripted UI runner installed for a scope, whose queued answers are taken in the order the
 * prompts come. The panel and action tests build their own drawing and view instead of using the
 * fixture.
 */
#include "DiagramTestData.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramActions.h"
#include "platform/diagram/DiagramControls.h"
#include "platform/diagram/DiagramLibrary.h"
#include "platform/diagram/DiagramPanels.h"
#include "platform/diagram/DiagramView.h"
#include "platform/files/SafeFile.h"
#include "platform/seams/UiRunner.h"

#include "ScriptedUiRunner.h"
#include "TestEnv.h"

#include "TypeText.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <utility>
#include <vector>

using namespace sprout;
using namespace diagramtest;

namespace {

QColor At(const QImage &image, const QPoint &p) { return image.pixelColor(p); }

// True when the red, green and blue channels each differ by at most tolerance, with alpha ignored.
// With the default of 24, (40,150,60) and (60,170,80) count as near, but a gap of 25 in any one
// channel does not.
bool Near(const QColor &a, const QColor &b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A pixel counts as dark when its channels sum to less than 200. Black outlines and connector ink
// pass, while the light bed fill (200+240+200 = 640) and white paper fail.
bool Dark(const QColor &c) { return c.red() + c.green() + c.blue() < 200; }

struct ViewFixture : ::testing::Test
{
    // Diagram is declared before View, so it is built first and destroyed last, and the view's
    // pointer to it stays valid for the whole test.
    TDiagram Diagram;
    TDiagramView View;
    // Ids of the objects FillGardenScheme adds, filled in SetUp.
    TGardenScheme Scheme;

    void SetUp() override
    {
        // The drawing is filled before the view is attached, so the view starts from the complete
        // scheme.
        Scheme = FillGardenScheme(Diagram);
        View.SetDiagram(&Diagram);
        View.resize(700, 480);
        View.show();
        // Grabs and mouse events need a window that is actually shown. A fatal failure here ends
        // SetUp, and googletest then skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
        // Scrolled to the minimum on both axes so the page origin is in view and sample points
        // such as (20,20) map inside the viewport.
        View.horizontalScrollBar()->setValue(View.horizontalScrollBar()->minimum());
        View.verticalScrollBar()->setValue(View.verticalScrollBar()->minimum());
    }

    // Applies the view's current zoom and scroll. The QTest mouse events and the viewport grabs
    // both work in these viewport coordinates, so every position in the tests passes through here.
    QPoint OnScreen(const QPointF &scenePoint) const { return View.mapFromScene(scenePoint); }
};

TEST_F(ViewFixture, AGrabShowsTheBlocksTheConnectorAndItsArrows)
{
    // A width of 3 makes the connector thick enough for the sampled points to fall on ink. The
    // selection is cleared again so that no handles are painted over the samples.
    Diagram.Select({Scheme.Path});
    Diagram.SetProperty(TDiagramProperty::LineWidth, 3.0);
    Diagram.ClearSelection();
    // Lets the pending repaint run before the viewport is grabbed.
    QApplication::processEvents();
    const QImage grab = View.viewport()->grab().toImage();
    // Saved under the test home for inspection. When the environment variable is set, a grab of
    // the whole widget is also written to the path it names.
    grab.save(sprouttest::TestHome() + QStringLiteral("/diagram-grab.png"));
    if (qEnvironmentVariableIsSet("SPROUT_DIAGRAM_GRAB"))
        View.grab().save(qEnvironmentVariable("SPROUT_DIAGRAM_GRAB"));

    // Bed 1: a vertical gradient from light green at the top to green at the bottom, black outline.
    EXPECT_TRUE(Near(At(grab, OnScreen({80, 24})), QColor(200, 240, 200), 30));
    // y 76 lies just above bed 1's bottom edge at 80, where the gradient is expected to reach
    // plain green.
    EXPECT_TRUE(Near(At(grab, OnScreen({80, 76})), QColor(0, 128, 0), 40));
    // (20,50) is on bed 1's left edge, halfway down its height of 20 to 80, where the black
    // outline is drawn.
    EXPECT_TRUE(Dark(At(grab, OnScreen({20, 50}))));
    // Bed 2 holds its picture in the middle.
    EXPECT_TRUE(Near(At(grab, OnScreen({270, 100})), QColor(40, 150, 60)));
    // The connector between them, the solid end arrow at bed 2 and the diamond start arrow at bed 1.
    const QPointF from(140, 50), to(220, 80);
    // from is the middle of bed 1's right side (x 140, y 20+60/2) and to is the middle of bed 2's
    // left side (x 220, y 40+80/2), so their midpoint (180,65) must lie on the line.
    EXPECT_TRUE(Dark(At(grab, OnScreen((from + to) / 2))));
    // 6% of the way back from bed 2 is about (215.2,78.2), inside the end arrow. 7% of the way
    // from bed 1 is about (145.6,52.1), inside the diamond.
    EXPECT_TRUE(Dark(At(grab, OnScreen(to + (from - to) * 0.06))));
    EXPECT_TRUE(Dark(At(grab, OnScreen(from + (to - from) * 0.07))));
    // Paper beside the drawing is the drawing's white (or the silver grid), the area off the page grey.
    const QColor paper = At(grab, OnScreen({500, 300}));
    // (500,300) is clear of every object. The wide tolerance of 70 still passes when a grid line
    // runs under the sample.
    EXPECT_TRUE(Near(paper, Qt::white, 70)) << paper.name().toStdString();
    // (-30,-30) lies left of and above the page origin, so it samples the area outside the pages,
    // which must be grey within 10.
    EXPECT_TRUE(Near(At(grab, OnScreen({-30, -30})), QColor(171, 171, 171), 10));
}

TEST_F(ViewFixture, DraggingABlockMovesItOnTheGridAndTheConnectorFollows)
{
    // Taken before the drag, so the check below can show that the connector's end moved along with
    // bed 2.
    const QPointF before = Diagram.EndPoint(*Diagram.Find(Scheme.Path), false);
    // (250,60) is inside bed 2's ellipse. In normalised terms ((250-270)/50)² + ((60-80)/40)² =
    // 0.41, which is below 1. The first small move starts the drag.
    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, OnScreen({250, 60}));
    QTest::mouseMove(View.viewport(), OnScreen({260, 70}));
    QTest::mouseMove(View.viewport(), OnScreen({293, 104}));
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, OnScreen({293, 104}));
    EXPECT_EQ(Diagram.Selection(), QList<qint32>{Scheme.Bed2});
    // Moved by (43, 44) and snapped to the 10-unit ticks of the ruler.
    EXPECT_EQ(Diagram.Find(Scheme.Bed2)->Rect.topLeft(), QPointF(260, 80));
    EXPECT_NE(Diagram.EndPoint(*Diagram.Find(Scheme.Path), false), before);
    // A single undo takes the whole drag back to the starting position.
    EXPECT_TRUE(Diagram.Undo());
    EXPECT_EQ(Diagram.Find(Scheme.Bed2)->Rect.topLeft(), QPointF(220, 40));
}

TEST_F(ViewFixture, PaletteToolsDrawBlocksAndConnectors)
{
    TDiagramTool block;
    block.Kind = TDiagramTool::Block;
    block.Shape = TDiagramShape::Hexagon;
    View.SetTool(block);
    // The press and release span 81 by 62 from (400,200) to (481,262), and the new block is
    // expected to be 80 by 60 on the ten-unit grid.
    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, OnScreen({400, 200}));
    QTest::mouseMove(View.viewport(), OnScreen({450, 240}));
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, OnScreen({481, 262}));
    ASSERT_EQ(Diagram.Selection().size(), 1);
    const qint32 hexagon = Diagram.Selection().first();
    EXPECT_EQ(Diagram.Find(hexagon)->Shape, TDiagramShape::Hexagon);
    EXPECT_EQ(Diagram.Find(hexagon)->Rect, QRectF(400, 200, 80, 60));
    // Once a block is drawn the view falls back to the select tool, which is why the line tool is
    // set explicitly below.
    EXPECT_EQ(View.Tool().Kind, TDiagramTool::Select);

    TDiagramTool line;
    line.Kind = TDiagramTool::Line;
    line.LineKind = TLineKind::Side;
    View.SetTool(line);
    // The press at (80,50) is on bed 1 and the release at (440,230) is on the new hexagon, so each
    // end of the connector attaches to the block under it.
    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, OnScreen({80, 50}));
    QTest::mouseMove(View.viewport(), OnScreen({300, 150}));
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, OnScreen({440, 230}));
    ASSERT_EQ(Diagram.Selection().size(), 1);
    const TDiagramObject *connector = Diagram.Find(Diagram.Selection().first());
    // Asserting first keeps the field reads below from running on an object that is not a line.
    ASSERT_TRUE(connector->IsLine());
    EXPECT_EQ(connector->LineKind, TLineKind::Side);
    EXPECT_EQ(connector->Start.Block, Scheme.Bed1);
    EXPECT_EQ(connector->End.Block, hexagon);
}

TEST_F(ViewFixture, HandlesResizeAndRubberBandSelects)
{
    Diagram.Select({Scheme.Bed1});
    QApplication::processEvents();
    // The bottom right handle of bed 1 at (140, 80).
    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, OnScreen({140, 80}));
    QTest::mouseMove(View.viewport(), OnScreen({170, 100}));
    // The release at (181,118) puts the right and bottom edges at 181 and 118. These round to 180
    // and 120, which gives 160 by 100 from the unchanged top left.
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, OnScreen({181, 118}));
    EXPECT_EQ(Diagram.Find(Scheme.Bed1)->Rect, QRectF(20, 20, 160, 100));

    // A right-to-left drag from empty paper at (600,400) to (5,5) encloses both beds and the
    // label's rectangle (20,140)-(220,170).
    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, OnScreen({600, 400}));
    QTest::mouseMove(View.viewport(), OnScreen({300, 200}));
    QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, OnScreen({5, 5}));
    EXPECT_TRUE(Diagram.Selection().contains(Scheme.Bed1));
    EXPECT_TRUE(Diagram.Selection().contains(Scheme.Bed2));
    EXPECT_TRUE(Diagram.Selection().contains(Scheme.Label));
}

// A key pressed while the mouse still holds a handle or a line end can take the object out of the selection
// (Escape) or out of the drawing (Delete); the release then changes nothing.
TEST_F(ViewFixture, AHandleReleasedAfterItsObjectLeftTheSelectionChangesNothing)
{
    struct TCase
    {
        bool line;
        Qt::Key key;
    };
    // Each case pairs the grabbed object (bed 1's corner handle or the connector's start) with the
    // key pressed in the middle of the drag.
    for (const TCase c : {TCase{false, Qt::Key_Escape}, TCase{false, Qt::Key_Delete}, TCase{true, Qt::Key_Escape},
                          TCase{true, Qt::Key_Delete}}) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line << " key " << int(c.key));
        // The saved bytes are a snapshot of the whole drawing. After Escape it must match
        // directly, and after Delete it must match once the deletion is undone, so any change made
        // by the release would show up.
        const QByteArray before = Diagram.SaveToBytes();
        const qint32 id = c.line ? Scheme.Path : Scheme.Bed1;
        Diagram.Select({id});
        QApplication::processEvents();
        // The bottom right handle of bed 1, or the connector's start on bed 1's right side.
        const QPointF grip = c.line ? Diagram.EndPoint(*Diagram.Find(Scheme.Path), true) : QPointF(140, 80);
        QTest::mousePress(View.viewport(), Qt::LeftButton, {}, OnScreen(grip));
        QTest::mouseMove(View.viewport(), OnScreen(grip + QPointF(30, 30)));
        // The key arrives while the button is still held and after a move of (30,30), so the drag
        // is already under way.
        QTest::keyClick(&View, c.key);
        QTest::mouseRelease(View.viewport(), Qt::LeftButton, {}, OnScreen(grip + QPointF(60, 60)));
        if (c.key == Qt::Key_Delete) {
            EXPECT_EQ(Diagram.Find(id), nullptr);
            // Undo also restores the drawing for the next case, since all four cases share the
            // fixture's one drawing.
            Diagram.Undo();
        }
        EXPECT_EQ(Diagram.SaveToBytes(), before);
    }
}

// A click on a handle, with no drag, leaves the block as it is, even where its corner is off the grid (moved
// by Ctrl+arrow, aligned, or drawn at another zoom).
TEST_F(ViewFixture, AClickOnAHandleDoesNotResize)
{
    Diagram.Select({Scheme.Bed1});
    // A move of (1,1) puts bed 1 at (21,21), off the ten-unit grid. A click that snapped the
    // handle would then visibly change the rectangle.
    Diagram.MoveSelection({1, 1});
    const QRectF before = Diagram.Find(Scheme.Bed1)->Rect;
    ASSERT_EQ(before, QRectF(21, 21, 120, 60));
    QApplication::processEvents();
    // The bottom right corner at (141,81) and the middle of the right side at (141,51).
    for (const QPointF &handle : {before.bottomRight(), QPointF(before.right(), before.center().y())}) {
        QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, OnScreen(handle));
        EXPECT_EQ(Diagram.Find(Scheme.Bed1)->Rect, before);
    }
}

TEST_F(ViewFixture, WheelScrollsAndControlWheelZoomsByTheSteps)
{
    // Makes the scene tall enough for the vertical scroll bar to have room to move.
    Diagram.AddBlock(TDiagramShape::Rectangle, QRectF(100, 2000, 50, 50)); // two pages down
    QApplication::processEvents();
    const int before = View.verticalScrollBar()->value();
    // An angle delta of (0,-120) is one notch toward the user, which scrolls down. The global
    // position is derived from the viewport position.
    QWheelEvent down(QPointF(200, 200), View.viewport()->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View.viewport(), &down);
    EXPECT_GT(View.verticalScrollBar()->value(), before);
    // Without Ctrl the wheel only scrolls and the zoom stays at 100.
    EXPECT_EQ(View.Zoom(), 100);
    QWheelEvent zoomIn(QPointF(200, 200), View.viewport()->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View.viewport(), &zoomIn);
    // With Ctrl, one notch away from the user raises the zoom from 100 to 150.
    EXPECT_EQ(View.Zoom(), 150);
    QWheelEvent zoomOut(QPointF(200, 200), View.viewport()->mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, -240),
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View.viewport(), &zoomOut);
    // With Ctrl, two notches toward the user bring the zoom back to 100.
    EXPECT_EQ(View.Zoom(), 100);
    View.SetWheelZoom(false);
    // The same Ctrl notch is sent again after wheel zoom is turned off, and the zoom must stay
    // where it was.
    QApplication::sendEvent(View.viewport(), &zoomIn);
    EXPECT_EQ(View.Zoom(), 100);
    EXPECT_EQ(TDiagramView::ZoomSteps().front(), 10);
}

TEST_F(ViewFixture, PagesGrowWithTheDrawing)
{
    const QSizeF page = Diagram.PageSize();
    EXPECT_EQ(View.PagesRect(), QRectF(QPointF(0, 0), page));
    // A block past both the right and the bottom edge of the first page needs a second column and
    // a second row, so the pages rectangle doubles in both directions.
    Diagram.AddBlock(TDiagramShape::Rectangle, QRectF(page.width() + 10, page.height() + 10, 40, 40));
    EXPECT_EQ(View.PagesRect(), QRectF(0, 0, 2 * page.width(), 2 * page.height()));
    Diagram.SetAutoPages(false);
    // With automatic pages off, the rectangle falls back to a single page even though the block is
    // still outside it.
    EXPECT_EQ(View.PagesRect(), QRectF(QPointF(0, 0), page));
}

TEST_F(ViewFixture, TextIsEditedInPlace)
{
    // The editor open now: one that was closed lingers hidden until it is deleted.
    const auto openEditor = [this]() -> QPlainTextEdit * {
        for (QPlainTextEdit *editor : View.viewport()->findChildren<QPlainTextEdit *>())
            if (editor->isVisible())
                return editor;
        // nullptr means no editor is showing, which the checks below use to confirm that
        // Ctrl+Return or Escape closed it.
        return nullptr;
    };
    View.show();
    Diagram.Select({Scheme.Bed1});
    // Opens the editor on bed 1, the selected block, filled with its current text.
    ASSERT_TRUE(View.EditText());
    QPlainTextEdit *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral(u"Томаты"));
    editor->setPlainText(QStringLiteral(u"Томаты черри"));
    // Ctrl+Return writes the editor's text into the block and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(Diagram.Find(Scheme.Bed1)->Text, QStringLiteral(u"Томаты черри"));

    // Escape ends the editing as leaving it does, and keeps what was typed; one undo takes it back.
    ASSERT_TRUE(View.EditText());
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Ctrl+End puts the cursor after the existing text, so the typed words are appended to it.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    sprouttest::TypeText(editor, QStringLiteral(u" и базилик"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(Diagram.Find(Scheme.Bed1)->Text, QStringLiteral(u"Томаты черри и базилик"));
    ASSERT_TRUE(Diagram.Undo());
    EXPECT_EQ(Diagram.Find(Scheme.Bed1)->Text, QStringLiteral(u"Томаты черри"));
}

TEST_F(ViewFixture, ClipboardCopiesObjectsAndPictures)
{
    Diagram.Select({Scheme.Bed1});
    View.CopyToClipboard();
    ASSERT_TRUE(View.PasteFromClipboard());
    // The scheme holds four objects (two beds, the connector, the label), so pasting a copy of bed
    // 1 makes five.
    EXPECT_EQ(Diagram.Objects().size(), 5u);
    View.CopyAsPicture();
    const QImage picture = QApplication::clipboard()->image();
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 300);
}

TEST_F(ViewFixture, PrintingGivesOnePagePerPageOfTheDrawing)
{
    const QString pdf = sprouttest::MakeScratchDir(QStringLiteral("print")) + QStringLiteral("/scheme.pdf");
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The block sits just past the first page's right edge on the top row. That adds one page to
    // the right and none below, so two pages are expected.
    Diagram.AddBlock(TDiagramShape::Rectangle, QRectF(Diagram.PageSize().width() + 10, 10, 40, 40));
    View.PrintTo(printer);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Page objects are counted as "/Type /Page" followed by a newline, a carriage return or a
    // space. This leaves out the "/Type /Pages" node of the page tree.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

TEST_F(ViewFixture, TheNavigatorShowsAndMovesTheVisibleFrame)
{
    // The far block makes the drawing reach about y 2050, far below the visible part.
    Diagram.AddBlock(TDiagramShape::Rectangle, QRectF(100, 2000, 50, 50));
    TDiagramNavigator navigator;
    navigator.resize(250, 150);
    navigator.SetView(&View);
    navigator.show();
    QApplication::processEvents();
    const QRectF frame = navigator.ViewFrame();
    EXPECT_GT(frame.width(), 10);
    // A click near the bottom of the 250 by 150 navigator moves the view toward the bottom of the
    // drawing, so the visible centre must pass y 1000.
    QTest::mouseClick(&navigator, Qt::LeftButton, {}, QPoint(125, 140));
    EXPECT_GT(navigator.ViewFrame().top(), frame.top());
    EXPECT_GT(View.VisibleSceneRect().center().y(), 1000);
}

// The navigator keeps its miniature while the view scrolls; after every kind of change of the drawing it shows
// what a navigator made afresh shows.
TEST_F(ViewFixture, TheNavigatorsMiniatureFollowsEveryChangeOfTheDrawing)
{
    TDiagramNavigator navigator;
    navigator.resize(250, 150);
    navigator.SetView(&View);
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    // A navigator built at this moment on the same view and at the same size draws from the
    // current drawing. Comparing against it shows whether the long-lived navigator is up to date.
    const auto fresh = [&] {
        TDiagramNavigator other;
        other.resize(navigator.size());
        other.SetView(&View);
        return other.grab().toImage();
    };
    const auto shows = [&] { return navigator.grab().toImage(); };
    EXPECT_EQ(shows(), fresh());

    // The cache key identifies the pixmap. If the key is unchanged after scrolling and zooming,
    // the miniature was not rebuilt.
    const qint64 drawn = navigator.Picture().cacheKey();
    View.CenterOnScene(QPointF(300, 200));
    View.SetZoom(150);
    QApplication::processEvents();
    EXPECT_EQ(navigator.Picture().cacheKey(), drawn) << "scrolling and zooming draw the miniature again";
    EXPECT_EQ(shows(), fresh());

    // The changes run in order, each on the result of the one before. The two undos take back the
    // move and then the added ellipse, and the redo adds the ellipse again.
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"a block added", [&] { Diagram.AddBlock(TDiagramShape::Ellipse, QRectF(400, 300, 200, 120)); }},
        {"a bed moved", [&] { Diagram.MoveObjects({Scheme.Bed1}, QPointF(0, 200)); }},
        {"undone", [&] { Diagram.Undo(); }},
        {"undone again", [&] { Diagram.Undo(); }},
        {"redone", [&] { Diagram.Redo(); }},
        {"a layer hidden", [&] { Diagram.SetLayerVisible(0, false); }},
        {"the colour", [&] { Diagram.SetColor(QColor(200, 230, 200)); }},
        {"the page size", [&] { Diagram.SetPageSize(QSizeF(400, 300)); }},
        {"a block far away, more pages", [&] { Diagram.AddBlock(TDiagramShape::Rectangle, QRectF(100, 2000, 50, 50)); }},
        {"the panel resized", [&] { navigator.resize(300, 200); }},
    };
    for (const auto &[what, change] : changes) {
        const QImage before = shows();
        change();
        QApplication::processEvents();
        const QImage now = shows();
        // The inequality proves the change is visible in the miniature at all. Without it, the
        // equality that follows could hold simply because neither image changed.
        EXPECT_NE(now, before) << what;
        EXPECT_EQ(now, fresh()) << what;
    }

    // Another drawing in the view is followed as well, and so are its changes.
    TDiagram other;
    other.AddBlock(TDiagramShape::Rectangle, QRectF(10, 10, 300, 200));
    // Switching the view to another drawing must make the navigator follow the new one and its
    // later edits.
    View.SetDiagram(&other);
    QApplication::processEvents();
    EXPECT_EQ(shows(), fresh());
    other.MoveObjects({other.Objects().front().Id}, QPointF(200, 100));
    QApplication::processEvents();
    EXPECT_EQ(shows(), fresh());
    // The fixture's drawing is put back before other goes out of scope, so the view never keeps a
    // pointer to a destroyed drawing.
    View.SetDiagram(&Diagram);
}

TEST(DiagramPanels, TheLayerManagerAddsHidesRenamesAndDeletesLayers)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    TDgrLayerManager manager;
    manager.SetDiagram(&d);
    // After FillGardenScheme the manager lists a single layer.
    ASSERT_EQ(manager.List()->count(), 1);
    TScriptedUiRunner runner;
    // While scope lives, dialogs go to the scripted runner. The answers queued in InputAnswers and
    // MessageAnswers are used in the order the prompts appear.
    TScopedUiRunner scope(runner);
    runner.InputAnswers.push_back(QStringLiteral(u"Дорожки"));
    ASSERT_TRUE(manager.AddLayer());
    ASSERT_EQ(manager.List()->count(), 2);
    EXPECT_EQ(manager.List()->item(1)->text(), QStringLiteral(u"Дорожки"));
    runner.InputAnswers.push_back(QStringLiteral(u"Дорожки")); // taken: refused with a message
    EXPECT_FALSE(manager.AddLayer());
    EXPECT_EQ(runner.Messages.size(), 1);
    // Unchecking the row hides layer 0 in the drawing. (50,150) lies inside the label's rectangle,
    // and ObjectAt returning 0 shows that hidden objects are not hit.
    manager.List()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(d.Layers()[0].Visible);
    EXPECT_EQ(d.ObjectAt(QPointF(50, 150)), 0);
    manager.List()->setCurrentRow(0);
    runner.InputAnswers.push_back(QStringLiteral(u"Посадки"));
    // Renaming the current row also moves the objects on that layer, here the label, to the new
    // name.
    ASSERT_TRUE(manager.RenameLayer());
    EXPECT_EQ(d.Find(s.Label)->Layer, QStringLiteral(u"Посадки"));
    manager.List()->setCurrentRow(0);
    // The first delete is declined with No and changes nothing. The second is confirmed with Yes
    // and removes the row.
    runner.MessageAnswers.push_back(mbNo);
    EXPECT_FALSE(manager.DeleteLayer());
    runner.MessageAnswers.push_back(mbYes);
    ASSERT_TRUE(manager.DeleteLayer());
    EXPECT_EQ(manager.List()->count(), 1);
    EXPECT_EQ(runner.Messages.last().Caption, QStringLiteral(u"Подтверждение удаления"));
}

// A garden scheme, a library manager on a fresh SchemesLibrary folder and its editor panel on the scheme.
struct TLibraryBench
{
    // Members are initialised in declaration order. Base exists before the constructor body points
    // the filer at it, the scheme fills Drawing after Drawing is built, and Scope installs Runner
    // for the bench's lifetime and is destroyed before it.
    QString Base = sprouttest::MakeScratchDir(QStringLiteral("SchemesLibrary"));
    TDiagram Drawing;
    TGardenScheme Scheme = FillGardenScheme(Drawing);
    TDgrLibraryManager Manager;
    TDgrLibraryManagerEditor Editor;
    TScriptedUiRunner Runner;
    TScopedUiRunner Scope{Runner};
    TLibraryBench()
    {
        Manager.Filer().SetBaseFolder(Base);
        Editor.SetManager(&Manager);
        Editor.SetDiagram(&Drawing);
    }
};

TEST(DiagramPanels, LibraryBlocksAreAddedFromTheSelectionAndDroppedOnTheView)
{
    TLibraryBench bench;
    const QString &base = bench.Base;
    TDiagram &d = bench.Drawing;
    const TGardenScheme &s = bench.Scheme;
    TDgrLibraryManagerEditor &editor = bench.Editor;
    TScriptedUiRunner &runner = bench.Runner;
    d.Select({s.Bed1, s.Bed2, s.Path});
    // The first answer names the new library and the second names the block. The file lands at
    // Base/library/block.dgo.
    runner.InputAnswers.push_back(QStringLiteral(u"Огород")); // the first library
    runner.InputAnswers.push_back(QStringLiteral(u"Две грядки"));
    ASSERT_TRUE(editor.AddSelection());
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(u"/Огород/Две грядки.dgo")));
    ASSERT_EQ(editor.Tree()->topLevelItemCount(), 1);
    // The only library is the top-level row, and its first child is the block just added.
    QTreeWidgetItem *row = editor.Tree()->topLevelItem(0)->child(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral(u"Две грядки"));
    EXPECT_FALSE(row->icon(0).isNull());

    // Dragging the row gives a fragment; dropping it on a view places the block there.
    editor.Tree()->setCurrentItem(row);
    // The model's mimeData hands ownership of the new object to the caller, so the unique_ptr
    // frees it.
    std::unique_ptr<QMimeData> mime(editor.Tree()->model()->mimeData({editor.Tree()->currentIndex()}));
    ASSERT_TRUE(mime && mime->hasFormat(QLatin1String(kDiagramFragmentMime)));
    TDiagram target;
    TDiagramView view;
    view.SetDiagram(&target);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QPoint at = view.mapFromScene(QPointF(300, 200));
    // As a real drag does: the view accepts the entering drag, then takes the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    ASSERT_EQ(target.Objects().size(), 3u);
    // The first object of the dropped fragment is placed with its top left exactly at the drop
    // point.
    EXPECT_EQ(target.Objects()[0].Rect.topLeft(), QPointF(300, 200));
}

// A block added under the name of a block the library has already asks before that block is replaced.
TEST(DiagramPanels, ABlockOfAUsedNameReplacesTheOldOneOnlyWhenTheUserSaysSo)
{
    TLibraryBench bench;
    bench.Drawing.Select({bench.Scheme.Bed1, bench.Scheme.Bed2});
    bench.Runner.InputAnswers.push_back(QStringLiteral(u"Огород"));
    bench.Runner.InputAnswers.push_back(QStringLiteral(u"Блок"));
    ASSERT_TRUE(bench.Editor.AddSelection());
    const QString file = bench.Base + QStringLiteral(u"/Огород/Блок.dgo");
    QByteArray first;
    ASSERT_TRUE(ReadWholeFile(file, first));
    // A name that is not yet taken is saved without any question.
    EXPECT_TRUE(bench.Runner.Messages.isEmpty());

    bench.Drawing.Select({bench.Scheme.Path});
    // Only the block name is queued from here on, whereas the first call also took a library name.
    bench.Runner.InputAnswers.push_back(QStringLiteral(u"Блок"));
    bench.Runner.MessageAnswers.push_back(mbNo);
    EXPECT_FALSE(bench.Editor.AddSelection());
    ASSERT_EQ(bench.Runner.Messages.size(), 1);
    EXPECT_EQ(bench.Runner.Messages[0].Kind, TMsgKind::Confirmation);
    EXPECT_TRUE(bench.Runner.Messages[0].Text.contains(QStringLiteral(u"Блок"))) << bench.Runner.Messages[0].Text.toStdString();
    QByteArray kept;
    ASSERT_TRUE(ReadWholeFile(file, kept));
    // After a No, the file's bytes and the stored item with its two objects are left exactly as
    // they were.
    EXPECT_EQ(kept, first);
    ASSERT_EQ(bench.Manager.Libraries()[0].Items.size(), 1u);
    EXPECT_EQ(bench.Manager.Libraries()[0].Items[0].Objects.size(), 2u);

    bench.Runner.InputAnswers.push_back(QStringLiteral(u"Блок"));
    bench.Runner.MessageAnswers.push_back(mbYes);
    // After a Yes, the library still has one item under that name, which now holds only the
    // connector.
    ASSERT_TRUE(bench.Editor.AddSelection());
    ASSERT_EQ(bench.Manager.Libraries()[0].Items.size(), 1u);
    EXPECT_EQ(bench.Manager.Libraries()[0].Items[0].Objects.size(), 1u);

    // Another name asks nothing.
    bench.Runner.InputAnswers.push_back(QStringLiteral(u"Дорожка"));
    // The message count is taken before the call, so the check can show that a new name adds no
    // question.
    const qsizetype asked = bench.Runner.Messages.size();
    ASSERT_TRUE(bench.Editor.AddSelection());
    EXPECT_EQ(bench.Runner.Messages.size(), asked);
    EXPECT_EQ(bench.Manager.Libraries()[0].Items.size(), 2u);
}

TEST(DiagramControls, ThePaletteHasEveryCategoryAndSetsTheTool)
{
    TDiagramView view;
    TDiagramButtons palette;
    palette.SetView(&view);
    palette.Fill();
    // One header is expected for each palette category and one button for each palette entry.
    ASSERT_EQ(palette.Headers().size(), DiagramPaletteCategories().size());
    EXPECT_EQ(palette.Headers().last()->text(), QStringLiteral(u"Мои блоки")); // an empty category, shown
    ASSERT_EQ(palette.Buttons().size(), DiagramPalette().size());
    for (QToolButton *b : palette.Buttons())
        EXPECT_FALSE(b->toolTip().isEmpty());
    // The third button is expected to be the ellipse block tool. Clicking it sets the view's tool
    // and leaves the button checked.
    palette.Buttons()[2]->click();
    EXPECT_EQ(view.Tool().Kind, TDiagramTool::Block);
    EXPECT_EQ(view.Tool().Shape, TDiagramShape::Ellipse);
    EXPECT_TRUE(palette.Buttons()[2]->isChecked());
}

TEST(DiagramControls, SelectorsShowAndSetTheSelectionsProperty)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    // The selectors are created without a parent, which is why qDeleteAll frees them at the end.
    const QList<TDiagramSelector *> selectors = MakeDiagramSelectors(nullptr);
    QStringList captions;
    for (TDiagramSelector *selector : selectors) {
        selector->SetDiagram(&d);
        captions.append(selector->Caption());
    }
    // Only the first nine captions and their order are fixed. Any selectors after them are not
    // checked.
    EXPECT_EQ(captions.mid(0, 9),
              (QStringList{QStringLiteral(u"Цвет формы объекта"), QStringLiteral(u"Градиент"), QStringLiteral(u"Стиль кисти"),
                           QStringLiteral(u"Тень"), QStringLiteral(u"Стиль линий"), QStringLiteral(u"Цвет линии"),
                           QStringLiteral(u"Ширина линии"), QStringLiteral(u"Цвет текста"), QStringLiteral(u"Прозрачность")}));
    // Indices 0 and 6 match the positions of the shape colour and line width captions above.
    TDiagramSelector *color = selectors[0];
    TDiagramSelector *width = selectors[6];
    d.Select({s.Bed1});
    // With bed 1 selected, the colour selector shows the fill that FillGardenScheme gave it.
    EXPECT_EQ(color->currentData().value<QColor>(), QColor(200, 240, 200));
    color->Choose(color->findText(QStringLiteral(u"Жёлтый")));
    EXPECT_EQ(d.Find(s.Bed1)->Style.Color, QColor(255, 255, 0));
    bool asked = false;
    QObject::connect(color, &TDiagramSelector::ExtraColorsRequested, [&] { asked = true; });
    // Choosing the last entry emits ExtraColorsRequested instead of applying a colour. SetColor
    // then applies the colour that came back.
    color->Choose(color->count() - 1);
    EXPECT_TRUE(asked);
    color->SetColor(QColor(10, 20, 30));
    EXPECT_EQ(d.Find(s.Bed1)->Style.Color, QColor(10, 20, 30));
    EXPECT_EQ(color->currentData().value<QColor>(), QColor(10, 20, 30));
    d.Select({s.Path});
    // The line width selector shows the connector's width of 2 set by FillGardenScheme.
    EXPECT_EQ(width->currentText(), QStringLiteral("2"));
    width->Choose(width->findText(QStringLiteral("5")));
    EXPECT_EQ(d.Find(s.Path)->Style.LineWidth, 5);
    qDeleteAll(selectors);
}

TEST(DiagramActions, CommandsWorkOnTheViewAndFollowItsState)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    TDiagramView view;
    view.SetDiagram(&d);
    TDgrEditorActions actions(&view);
    // Group is disabled while nothing is selected and becomes enabled once two blocks are
    // selected.
    EXPECT_FALSE(actions.Action(QStringLiteral("Group"))->isEnabled());
    d.Select({s.Bed1, s.Bed2});
    EXPECT_TRUE(actions.Action(QStringLiteral("Group"))->isEnabled());
    actions.Action(QStringLiteral("Group"))->trigger();
    // A nonzero group id shows bed 1 was grouped. The Undo action sets it back to 0.
    EXPECT_NE(d.Find(s.Bed1)->Group, 0);
    EXPECT_TRUE(actions.Action(QStringLiteral("Ungroup"))->isEnabled());
    actions.Action(QStringLiteral("Undo"))->trigger();
    EXPECT_EQ(d.Find(s.Bed1)->Group, 0);
    actions.Action(QStringLiteral("Zoom50"))->trigger();
    EXPECT_EQ(view.Zoom(), 50);
    // The left ruler is visible at first, and triggering the action hides it.
    actions.Action(QStringLiteral("LeftRuler"))->trigger();
    EXPECT_FALSE(view.LeftRulerVisible());
    d.Select({s.Path});
    actions.Action(QStringLiteral("EndArrowEllipse"))->trigger();
    EXPECT_EQ(d.Find(s.Path)->EndArrow, TArrowShape::Ellipse);
    // The open dialog's filter, in Qt's ";;"-separated form.
    EXPECT_EQ(QtFileFilter(actions.OpenDialogFilter), QStringLiteral("Dat (*.dat);;All files (*.*)"));

    TScriptedUiRunner runner;
    TScopedUiRunner scope(runner);
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("actions"));
    const QString png = dir + QStringLiteral("/bed.png");
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PngBytes(Qt::cyan, QSize(40, 30)));
    file.close();
    // Each FileAnswers entry is the list of files returned by the next file prompt.
    runner.FileAnswers.push_back({png});
    actions.Action(QStringLiteral("BackgroundLoad"))->trigger();
    EXPECT_EQ(d.Content().BackgroundImage.size(), QSize(40, 30));
    EXPECT_TRUE(actions.Action(QStringLiteral("BackgroundClear"))->isEnabled());
    // A file that does not exist produces one error message and leaves the loaded background in
    // place.
    runner.FileAnswers.push_back({dir + QStringLiteral("/none.png")});
    actions.Action(QStringLiteral("BackgroundLoad"))->trigger();
    ASSERT_EQ(runner.Messages.size(), 1);
    EXPECT_EQ(runner.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(runner.FileCaptions.last(), QStringLiteral(u"Загрузить рисунок"));

    // The selected block's picture: taken from a picture file, refused with a message for a file that is none.
    d.Select({s.Bed1});
    runner.FileAnswers.push_back({png});
    // A real picture file sets bed 1's picture, and the prompt carries the block picture caption.
    actions.Action(QStringLiteral("BlockPicture"))->trigger();
    EXPECT_EQ(runner.FileCaptions.last(), QStringLiteral(u"Рисунок блока"));
    EXPECT_EQ(d.Find(s.Bed1)->PictureImage.size(), QSize(40, 30));
    const QString notPicture = dir + QStringLiteral("/notes.png");
    QFile text(notPicture);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // A file with a picture name but text content is refused with a message, and bed 1 keeps its
    // earlier picture.
    runner.FileAnswers.push_back({notPicture});
    actions.Action(QStringLiteral("BlockPicture"))->trigger();
    ASSERT_EQ(runner.Messages.size(), 2);
    EXPECT_TRUE(runner.Messages[1].Text.contains(QStringLiteral(u"не является рисунком"))) << runner.Messages[1].Text.toStdString();
    EXPECT_EQ(d.Find(s.Bed1)->PictureImage.size(), QSize(40, 30));
    runner.FileAnswers.push_back({dir + QStringLiteral("/none.dat")});
    // Opening a diagram file that does not exist returns false, after a prompt with its own
    // caption.
    EXPECT_FALSE(actions.FileOpen());
    EXPECT_EQ(runner.FileCaptions.last(), QStringLiteral("Select diagram file"));
}

} // namespace
