/*
 * Tests the TDiagram model in memory: where connectors meet their blocks, how line kinds route,
 * deletion, groups, layers, properties, alignment and spacing, drawing order, copy and paste,
 * picture checks, and undo and redo with the modified flag. Changes report success as a bool or a
 * new nonzero id, so a refused change can be checked. DiagramUndo runs each entry of kChanges on
 * the same garden scheme. It checks that undo and redo restore the exact contents and that
 * ModifiedChanged fires once for each step.
 */
#include "DiagramTestData.h"

#include "platform/diagram/Diagram.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <functional>

using namespace sprout;
using namespace diagramtest;

namespace {

TEST(DiagramModel, ConnectorFollowsTheBlockItIsAttachedTo)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    const TDiagramObject &line = *d.Find(s.Path);
    // Bed 2 lies to the right: the line leaves bed 1 on its right side and enters bed 2 on its left.
    EXPECT_EQ(d.EndPoint(line, true), QPointF(140, 50));
    EXPECT_EQ(d.EndPoint(line, false), QPointF(220, 80));

    ASSERT_TRUE(d.MoveObjects({s.Bed2}, QPointF(0, 300)));
    const TDiagramObject &moved = *d.Find(s.Path);
    // Now below: out of the bottom of bed 1, into the top of bed 2.
    EXPECT_EQ(d.EndPoint(moved, true), QPointF(80, 80));
    EXPECT_EQ(d.EndPoint(moved, false), QPointF(270, 340));
    EXPECT_EQ(moved.Start.Block, s.Bed1);
    EXPECT_EQ(moved.End.Block, s.Bed2);
}

TEST(DiagramModel, LineKindsRunThroughTheirPoints)
{
    TDiagram d;
    const qint32 a = d.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 100, 50));
    const qint32 b = d.AddBlock(TDiagramShape::Rectangle, QRectF(300, 100, 100, 50));
    // AtBlock attaches each end to a block with an automatically chosen side.
    const qint32 side = d.AddLine(TLineKind::Side, AtBlock(a), AtBlock(b));
    const qint32 curve = d.AddLine(TLineKind::Curve, AtBlock(a), AtBlock(b));
    const QPolygonF sidePoints = d.LinePoints(*d.Find(side));
    ASSERT_EQ(sidePoints.size(), 4); // right out of a, left into b: two bends
    EXPECT_EQ(sidePoints[0], QPointF(100, 25));
    // The side line bends at x = 200, halfway between a's right side (100) and b's left side
    // (300). It runs from a's middle height (25) to b's (125).
    EXPECT_EQ(sidePoints[1], QPointF(200, 25));
    EXPECT_EQ(sidePoints[2], QPointF(200, 125));
    EXPECT_EQ(sidePoints[3], QPointF(300, 125));
    const QPolygonF curvePoints = d.LinePoints(*d.Find(curve));
    ASSERT_EQ(curvePoints.size(), 4);
    EXPECT_GT(curvePoints[1].x(), 100); // leaves a to the right
    EXPECT_LT(curvePoints[2].x(), 300); // enters b from the left
    // (200, 40) lies on the line's upright segment, so the hit test finds the line rather than
    // empty space.
    EXPECT_EQ(d.ObjectAt(QPointF(200, 40)), side);
}

TEST(DiagramModel, DeletingABlockLeavesItsConnectorsWhereTheyWereDrawn)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    const QPointF end = d.EndPoint(*d.Find(s.Path), false);
    d.Select({s.Bed2});
    // Deleting Bed2 keeps the line that ended on it.
    ASSERT_TRUE(d.DeleteSelection());
    const TDiagramObject *line = d.Find(s.Path);
    ASSERT_NE(line, nullptr);
    // The freed end keeps the point where it was drawn, and the start stays on Bed1.
    EXPECT_EQ(line->End.Block, 0);
    EXPECT_EQ(line->End.Point, end);
    EXPECT_EQ(line->Start.Block, s.Bed1);
    EXPECT_TRUE(d.Selection().isEmpty());
}

TEST(DiagramModel, AGroupIsSelectedMovedAndUngroupedAsOne)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    d.Select({s.Bed1, s.Label});
    // Grouping gives both objects the same nonzero group number.
    ASSERT_TRUE(d.Group());
    EXPECT_NE(d.Find(s.Bed1)->Group, 0);
    EXPECT_EQ(d.Find(s.Bed1)->Group, d.Find(s.Label)->Group);
    d.Select({s.Bed1});
    // Selecting one member selects the whole group.
    EXPECT_EQ(d.Selection(), (QList<qint32>{s.Bed1, s.Label}));
    // Moving the label moves Bed1 with it: (20, 20) becomes (25, 27), and the label goes from (20,
    // 140) to (25, 147). Bed2, outside the group, stays put.
    d.MoveObjects({s.Label}, QPointF(5, 7));
    EXPECT_EQ(d.Find(s.Bed1)->Rect.topLeft(), QPointF(25, 27));
    EXPECT_EQ(d.Find(s.Label)->Rect.topLeft(), QPointF(25, 147));
    EXPECT_EQ(d.Find(s.Bed2)->Rect.topLeft(), QPointF(220, 40));
    ASSERT_TRUE(d.Ungroup());
    d.Select({s.Bed1});
    EXPECT_EQ(d.Selection(), QList<qint32>{s.Bed1});
    // Once ungrouped, a further Ungroup has nothing to do and returns false.
    EXPECT_FALSE(d.Ungroup()); // nothing grouped any more
}

TEST(DiagramModel, LayersHideTheirObjectsFromDrawingAndSelection)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    EXPECT_EQ(d.Find(s.Label)->Layer, QStringLiteral(u"Грядки"));
    EXPECT_EQ(d.ObjectAt(QPointF(50, 150)), s.Label);
    d.Select({s.Label});
    // Hiding the layer drops its objects from the selection, from hit tests and from SelectAll.
    ASSERT_TRUE(d.SetLayerVisible(0, false));
    EXPECT_TRUE(d.Selection().isEmpty());
    EXPECT_EQ(d.ObjectAt(QPointF(50, 150)), 0);
    d.SelectAll();
    EXPECT_FALSE(d.Selection().contains(s.Label));
    // Moving the selection to a layer that does not exist is refused.
    EXPECT_FALSE(d.SetLayerOfSelection(QStringLiteral(u"Нет такого")));
    ASSERT_TRUE(d.RenameLayer(0, QStringLiteral(u"Посадки")));
    // Renaming a layer also renames it on every object that uses it.
    EXPECT_EQ(d.Find(s.Label)->Layer, QStringLiteral(u"Посадки"));
    EXPECT_FALSE(d.AddLayer(QStringLiteral(u"Посадки"))); // names are unique
    EXPECT_FALSE(d.AddLayer(QString()));
    ASSERT_TRUE(d.DeleteLayer(0));
    // Deleting a layer keeps its objects and clears their layer name.
    EXPECT_TRUE(d.Find(s.Label)->Layer.isEmpty());
}

TEST(DiagramModel, PropertiesGoToTheSelectionOrToNewObjects)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    d.Select({s.Bed1});
    EXPECT_EQ(d.Property(TDiagramProperty::Color).value<QColor>(), QColor(200, 240, 200));
    EXPECT_TRUE(d.Property(TDiagramProperty::Bold).toBool());
    // Out-of-range values are refused as a whole, with no partial change.
    EXPECT_FALSE(d.SetProperty(TDiagramProperty::Transparency, 101)); // out of range: nothing changes
    EXPECT_FALSE(d.SetProperty(TDiagramProperty::FontSize, 0));
    EXPECT_TRUE(d.SetProperty(TDiagramProperty::Transparency, 40));
    EXPECT_EQ(d.Find(s.Bed1)->Style.Transparency, 40);
    // Arrows belong to lines: a block in the selection keeps none.
    d.Select({s.Bed1, s.Path});
    // On a mixed selection the arrow is set only on the line; the block keeps no arrow.
    EXPECT_TRUE(d.SetProperty(TDiagramProperty::EndArrow, int(TArrowShape::Square)));
    EXPECT_EQ(d.Find(s.Path)->EndArrow, TArrowShape::Square);
    EXPECT_EQ(d.Find(s.Bed1)->EndArrow, TArrowShape::None);
    // With nothing selected the value becomes the style of what is drawn next.
    d.ClearSelection();
    // With nothing selected, SetProperty changes no object and returns false, but the value still
    // becomes the style for the next object drawn.
    EXPECT_FALSE(d.SetProperty(TDiagramProperty::LineColor, QColor(Qt::red)));
    const qint32 next = d.AddBlock(TDiagramShape::Star, QRectF(0, 0, 40, 40));
    EXPECT_EQ(d.Find(next)->Style.LineColor, QColor(Qt::red));
    EXPECT_EQ(d.Find(next)->Style.FontName, QStringLiteral("Tahoma"));
}

TEST(DiagramModel, AlignAndSpaceWorkOnTheSelectedBlocks)
{
    TDiagram d;
    const qint32 a = d.AddBlock(TDiagramShape::Rectangle, QRectF(0, 10, 40, 20));
    const qint32 b = d.AddBlock(TDiagramShape::Rectangle, QRectF(100, 50, 20, 20));
    const qint32 c = d.AddBlock(TDiagramShape::Rectangle, QRectF(300, 30, 60, 20));
    d.Select({a, b, c});
    // All three tops go to 10, the topmost of them (a).
    ASSERT_TRUE(d.Align(TDiagramAlign::Tops));
    for (qint32 id : {a, b, c})
        EXPECT_EQ(d.Find(id)->Rect.top(), 10);
    // The span runs from a's left (0) to c's right (360). The blocks are 40 + 20 + 60 = 120 wide,
    // leaving 240 for two gaps. So b starts at 40 + 120 = 160 and c at 180 + 120 = 300.
    ASSERT_TRUE(d.Space(TDiagramSpace::Horizontal));
    // From 0 to 360 with 120 of blocks: gaps of 120.
    EXPECT_EQ(d.Find(a)->Rect.left(), 0);
    EXPECT_EQ(d.Find(b)->Rect.left(), 160);
    EXPECT_EQ(d.Find(c)->Rect.left(), 300);
    // All right sides go to 360, the rightmost of them.
    ASSERT_TRUE(d.Align(TDiagramAlign::Rights));
    for (qint32 id : {a, b, c})
        EXPECT_EQ(d.Find(id)->Rect.right(), 360);
    d.Select({a});
    EXPECT_FALSE(d.Align(TDiagramAlign::Lefts)); // one block: nothing to align to
}

TEST(DiagramModel, FrontAndBackChangeTheDrawingOrder)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    d.Select({s.Bed1});
    ASSERT_TRUE(d.BringToFront());
    EXPECT_EQ(d.Objects().back().Id, s.Bed1);
    // A block that is already in front is not moved again, and the call reports no change.
    EXPECT_FALSE(d.BringToFront());
    ASSERT_TRUE(d.SendToBack());
    EXPECT_EQ(d.Objects().front().Id, s.Bed1);
}

TEST(DiagramModel, CopyAndPasteGiveNewObjectsWithTheirConnector)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    d.Select({s.Bed1, s.Bed2, s.Path});
    const QByteArray fragment = d.CopySelection();
    ASSERT_FALSE(fragment.isEmpty());
    const size_t before = d.Objects().size();
    // The pasted copies lie 10 to the right of and below the originals, so Bed1's copy starts at
    // (30, 30).
    ASSERT_TRUE(d.Paste(fragment));
    ASSERT_EQ(d.Objects().size(), before + 3);
    ASSERT_EQ(d.Selection().size(), 3);
    const TDiagramObject *line = nullptr;
    for (qint32 id : d.Selection())
        if (d.Find(id)->IsLine())
            line = d.Find(id);
    ASSERT_NE(line, nullptr);
    // The pasted line is attached to the pasted blocks, not to the originals.
    EXPECT_TRUE(d.Selection().contains(line->Start.Block));
    EXPECT_TRUE(d.Selection().contains(line->End.Block));
    EXPECT_EQ(d.Find(line->Start.Block)->Rect, QRectF(30, 30, 120, 60));
    // A whole scheme file is not a fragment.
    QString error;
    // A full scheme file is refused with an error text, as are bytes that are not a fragment at
    // all.
    EXPECT_FALSE(d.Paste(d.SaveToBytes(), QPointF(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(d.Paste(QByteArray("garbage")));
}

// Pasted into another scheme, objects keep their layers: one the scheme has is used, a missing one is made by
// its name. Every repeated paste of one fragment lies one offset further than the last.
TEST(DiagramModel, PastingKeepsLayersAndRepeatedPastesMoveOn)
{
    TDiagram source;
    const TGardenScheme s = FillGardenScheme(source);
    source.AddLayer(QStringLiteral(u"Дорожки"));
    source.Select({s.Bed1});
    source.SetLayerOfSelection(QStringLiteral(u"Дорожки"));
    source.Select({s.Bed1, s.Label});
    const QByteArray fragment = source.CopySelection();

    TDiagram other;
    other.AddLayer(QStringLiteral(u"Грядки"));
    // The hidden layer stays hidden after the pastes, showing that the existing layer is used as
    // it stands.
    other.SetLayerVisible(0, false); // the scheme's own layer, as it stands
    for (int paste = 1; paste <= 3; ++paste) {
        SCOPED_TRACE(paste);
        ASSERT_TRUE(other.Paste(fragment));
        ASSERT_EQ(other.Objects().size(), size_t(2 * paste));
        const TDiagramObject &bed = other.Objects()[size_t(2 * paste - 2)];
        const TDiagramObject &label = other.Objects()[size_t(2 * paste - 1)];
        // Each paste lies 10 further on: paste 1 at (30, 30), paste 2 at (40, 40), paste 3 at (50,
        // 50).
        EXPECT_EQ(bed.Rect, QRectF(20 + 10 * paste, 20 + 10 * paste, 120, 60));
        EXPECT_EQ(label.Rect.topLeft(), QPointF(20 + 10 * paste, 140 + 10 * paste));
        EXPECT_EQ(bed.Layer, QStringLiteral(u"Дорожки"));
        EXPECT_EQ(label.Layer, QStringLiteral(u"Грядки"));
    }
    // The missing layer is made once, after the existing one, and is visible.
    EXPECT_EQ(other.Layers(), (TDiagramLayers{{QStringLiteral(u"Грядки"), false}, {QStringLiteral(u"Дорожки"), true}}));
    // Saved and read again as it is.
    TDiagram again;
    ASSERT_TRUE(again.LoadFromBytes(other.SaveToBytes()).Ok());
    EXPECT_EQ(again.Objects()[0].Layer, QStringLiteral(u"Дорожки"));

    // A paste whose place was emptied goes there again; the source is not covered by its first copy.
    ASSERT_TRUE(other.Undo());
    ASSERT_TRUE(other.Paste(fragment));
    EXPECT_EQ(other.Objects()[4].Rect.topLeft(), QPointF(50, 50));
    // Pasting into the source puts the copy one offset from the original, at (30, 30).
    ASSERT_TRUE(source.Paste(fragment));
    EXPECT_EQ(source.Find(source.Selection()[0])->Rect.topLeft(), QPointF(30, 30));
}

TEST(DiagramModel, PicturesMustBeReadable)
{
    TDiagram d;
    const qint32 bed = d.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 50, 50));
    const qint32 line = d.AddLine(TLineKind::Straight, {0, TBlockAnchor::Auto, QPointF(0, 0)},
                                  {0, TBlockAnchor::Auto, QPointF(10, 10)});
    QString error;
    // Bytes that are not a picture are refused with an error text.
    EXPECT_FALSE(d.SetPicture(bed, QByteArray("not a picture"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Lines cannot take a picture at all, even a valid one.
    EXPECT_FALSE(d.SetPicture(line, PngBytes()));
    EXPECT_TRUE(d.Find(bed)->Picture.isEmpty());
    ASSERT_TRUE(d.SetPicture(bed, PngBytes()));
    EXPECT_EQ(d.Find(bed)->PictureImage.size(), QSize(24, 16));
    EXPECT_FALSE(d.SetBackground(QByteArray("\x89PNG broken")));
    ASSERT_TRUE(d.SetBackground(PngBytes(Qt::yellow)));
    EXPECT_FALSE(d.Content().BackgroundImage.isNull());
}

// A GIF of one pixel on a screen of 51458 x 1: its frame is small, the picture it reads to is beyond the
// scheme's picture size.
TEST(DiagramModel, APictureBeyondTheSizeLimitIsRefusedHoweverItsHeaderReads)
{
    const QByteArray wide = QByteArray::fromBase64(
        "R0lGODlhAskBAIAAAP///wAAACH/C05FVFNDQVBFMi4wAwEAAAAh+QQACgAAACwAAAAAAQABAAACAkQBACH5BAAKAAAALAEAAAABAAECAAICRAEAOw==");
    TDiagram d;
    const qint32 bed = d.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 50, 50));
    QString error;
    EXPECT_FALSE(d.SetPicture(bed, wide, &error));
    // The block picture and the background are both refused, and both stay empty.
    EXPECT_EQ(error, QStringLiteral(u"рисунок слишком велик или не имеет размера"));
    EXPECT_TRUE(d.Find(bed)->Picture.isEmpty());
    EXPECT_FALSE(d.SetBackground(wide));
    EXPECT_TRUE(d.Content().Background.isEmpty());
}

// Each kind of change undoes to exactly the state before it and redoes to the state after it, and the
// changed state follows: clear at the saved state, set away from it.
struct TChangeCase
{
    const char *Name;
    // Returns whether the change was made; each case must succeed on the garden scheme.
    std::function<bool(TDiagram &, const TGardenScheme &)> Change;
};

class DiagramUndo : public ::testing::TestWithParam<TChangeCase>
{
};

TEST_P(DiagramUndo, UndoAndRedoRestoreTheStatesAndTheChangedFlag)
{
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    // The flag is cleared first so the scheme's state counts as saved, and undoing must bring it
    // back.
    d.SetModified(false);
    const TDiagramContent before = d.Content();
    QSignalSpy modified(&d, &TDiagram::ModifiedChanged);
    ASSERT_TRUE(GetParam().Change(d, s)) << GetParam().Name;
    const TDiagramContent after = d.Content();
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(d.Modified());
    ASSERT_TRUE(d.CanUndo());
    ASSERT_TRUE(d.Undo());
    EXPECT_TRUE(d.Content() == before);
    EXPECT_FALSE(d.Modified());
    ASSERT_TRUE(d.Redo());
    EXPECT_TRUE(d.Content() == after);
    EXPECT_TRUE(d.Modified());
    EXPECT_FALSE(d.CanRedo());
    // Three emissions: set by the change, cleared by undo, set again by redo.
    EXPECT_EQ(modified.count(), 3);
}

const TChangeCase kChanges[] = {
    {"AddBlock", [](TDiagram &d, const TGardenScheme &) {
         return d.AddBlock(TDiagramShape::Hexagon, QRectF(400, 400, 50, 50)) != 0;
     }},
    {"AddLine", [](TDiagram &d, const TGardenScheme &s) { return d.AddLine(TLineKind::Straight, AtBlock(s.Bed2), AtBlock(s.Label)) != 0; }},
    {"Move", [](TDiagram &d, const TGardenScheme &s) { return d.MoveObjects({s.Bed1}, QPointF(10, 0)); }},
    {"Resize", [](TDiagram &d, const TGardenScheme &s) { return d.SetBlockRect(s.Bed1, QRectF(0, 0, 10, 10)); }},
    {"Reattach", [](TDiagram &d, const TGardenScheme &s) {
         // Moves the line's end from Bed2 to the top of the label.
         return d.SetLineEnd(s.Path, false, {s.Label, TBlockAnchor::Top, QPointF()});
     }},
    {"Text", [](TDiagram &d, const TGardenScheme &s) { return d.SetText(s.Bed1, QStringLiteral(u"Перцы")); }},
    {"Picture", [](TDiagram &d, const TGardenScheme &s) { return d.SetPicture(s.Bed1, PngBytes(Qt::blue)); }},
    {"ClearPicture", [](TDiagram &d, const TGardenScheme &s) { return d.ClearPicture(s.Bed2); }},
    {"Property", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Bed2});
         return d.SetProperty(TDiagramProperty::Shadow, 4);
     }},
    {"Arrow", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Path});
         return d.SetProperty(TDiagramProperty::EndArrow, int(TArrowShape::Ellipse));
     }},
    {"Delete", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Bed1});
         return d.DeleteSelection();
     }},
    {"Group", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Bed1, s.Bed2});
         return d.Group();
     }},
    {"Front", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Bed1});
         return d.BringToFront();
     }},
    {"Back", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Label});
         return d.SendToBack();
     }},
    {"Align", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Bed1, s.Bed2});
         return d.Align(TDiagramAlign::Lefts);
     }},
    {"Layer", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Bed1});
         return d.SetLayerOfSelection(QStringLiteral(u"Грядки"));
     }},
    {"AddLayer", [](TDiagram &d, const TGardenScheme &) { return d.AddLayer(QStringLiteral(u"Дорожки")); }},
    {"RenameLayer", [](TDiagram &d, const TGardenScheme &) { return d.RenameLayer(0, QStringLiteral("A")); }},
    {"DeleteLayer", [](TDiagram &d, const TGardenScheme &) { return d.DeleteLayer(0); }},
    {"HideLayer", [](TDiagram &d, const TGardenScheme &) { return d.SetLayerVisible(0, false); }},
    {"Paste", [](TDiagram &d, const TGardenScheme &s) {
         d.Select({s.Bed1});
         return d.Paste(d.CopySelection());
     }},
    {"Clear", [](TDiagram &d, const TGardenScheme &) { return d.Clear(); }},
    {"Background", [](TDiagram &d, const TGardenScheme &) { return d.SetBackground(PngBytes(Qt::gray)); }},
};

INSTANTIATE_TEST_SUITE_P(EveryChange, DiagramUndo, ::testing::ValuesIn(kChanges),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DiagramModel, TheChangedFlagFollowsSavesUndoAndNewChanges)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("diagram-modified"));
    TDiagram d;
    QSignalSpy names(&d, &TDiagram::FileNameChanged);
    // A new drawing's first change marks it modified.
    const qint32 a = d.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 10, 10));
    EXPECT_TRUE(d.Modified());
    ASSERT_TRUE(d.SaveToFile(dir + QStringLiteral("/1.dat")).Ok());
    EXPECT_FALSE(d.Modified());
    // Saving names the file once, so FileNameChanged fires once with the new path.
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), dir + QStringLiteral("/1.dat"));
    // Two moves after the save: one undo still leaves the drawing one move away, the second
    // returns to the saved state, and a third undoes the AddBlock that came before the save.
    d.MoveObjects({a}, QPointF(1, 1));
    d.MoveObjects({a}, QPointF(1, 1));
    d.Undo();
    EXPECT_TRUE(d.Modified());
    d.Undo();
    EXPECT_FALSE(d.Modified()); // back at the saved state
    d.Undo();
    EXPECT_TRUE(d.Modified()); // before the save: the empty drawing
    // Redo returns to the saved state. The following SetText drops the two moves from the redo
    // history, but the saved state stays one undo away.
    d.Redo();
    // A new change after the saved state keeps it within reach.
    d.SetText(a, QStringLiteral("x"));
    d.Undo();
    EXPECT_FALSE(d.Modified());
    d.Redo();
    d.Undo();
    d.Redo();
    EXPECT_TRUE(d.Modified());
    // Clearing the history keeps the flag as it is: set while modified, clear after
    // SetModified(false).
    d.ClearUndo();
    EXPECT_FALSE(d.CanUndo());
    EXPECT_FALSE(d.CanRedo());
    EXPECT_TRUE(d.Modified());
    d.SetModified(false);
    d.ClearUndo();
    EXPECT_FALSE(d.Modified());
}

TEST(DiagramModel, TheUndoHistoryIsBounded)
{
    TDiagram d;
    const qint32 a = d.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 10, 10));
    // Twenty more moves than the history holds, each of 1 to the right.
    for (int i = 0; i < TDiagram::kUndoLimit + 20; ++i)
        d.MoveObjects({a}, QPointF(1, 0));
    int undone = 0;
    while (d.Undo())
        ++undone;
    // Only the newest kUndoLimit moves can be undone. The oldest 20 stay applied, so the block
    // ends with its left side at 20.
    EXPECT_EQ(undone, TDiagram::kUndoLimit);
    EXPECT_EQ(d.Find(a)->Rect.left(), 20);
}

} // namespace
