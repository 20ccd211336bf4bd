/*
 * Tests TDgrLibraryManager, which stores a drawing's selection as a block file with the .dgo
 * extension in a library folder under a base folder set through Filer. The tests read blocks back,
 * place them into another drawing, check library and block names, and handle damaged files and
 * deletion. Each test works in its own scratch folder. Reading checks use a second manager on the
 * same folder, so their results come from the files on disk.
 */
#include "DiagramTestData.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramLibrary.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace sprout;
using namespace diagramtest;

namespace {

TEST(DiagramLibrary, ABlockAddedFromTheSelectionIsReadBackAndPlaced)
{
    const QString base = sprouttest::MakeScratchDir(QStringLiteral("SchemesLibrary"));
    TDiagram source;
    const TGardenScheme s = FillGardenScheme(source);
    source.Select({s.Bed1, s.Bed2, s.Path});

    TDgrLibraryManager manager;
    manager.Filer().SetBaseFolder(base);
    // With a base folder that holds nothing, loading succeeds and lists no libraries.
    ASSERT_TRUE(manager.LoadLibraries().Ok());
    EXPECT_TRUE(manager.Libraries().empty());
    ASSERT_TRUE(manager.AddLibrary(QStringLiteral(u"Грядки")));
    // The block is saved as a file named after it, inside its library's folder.
    ASSERT_TRUE(manager.AddItem(0, QStringLiteral(u"Две грядки"), source).Ok());
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(u"/Грядки/Две грядки.dgo")));

    TDgrLibraryManager reread;
    reread.Filer().SetBaseFolder(base);
    // A new manager has read nothing until LoadLibraries is called.
    EXPECT_FALSE(reread.Loaded());
    ASSERT_TRUE(reread.LoadLibraries().Ok());
    ASSERT_EQ(reread.Libraries().size(), 1u);
    const TDgrLibrary &library = reread.Libraries()[0];
    EXPECT_EQ(library.Name, QStringLiteral(u"Грядки"));
    ASSERT_EQ(library.Items.size(), 1u);
    EXPECT_EQ(library.Items[0].Name, QStringLiteral(u"Две грядки"));
    ASSERT_EQ(library.Items[0].Objects.size(), 3u);

    TDiagram target;
    target.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 10, 10));
    // The selection's top-left moves to the drop point. Bed1 starts at (20, 20) and is the
    // topmost-leftmost object, so the shift is (480, 480), which puts Bed1 at (500, 500) at its
    // size of 120 by 60.
    ASSERT_TRUE(target.PlaceObjects(library.Items[0].Objects, QPointF(500, 500))); // as a drop places it
    ASSERT_EQ(target.Objects().size(), 4u);
    // Only the three placed objects end up selected, not the block that was already there.
    ASSERT_EQ(target.Selection().size(), 3);
    const TDiagramObject *line = nullptr;
    for (qint32 id : target.Selection())
        if (target.Find(id)->IsLine())
            line = target.Find(id);
    ASSERT_NE(line, nullptr);
    const TDiagramObject *from = target.Find(line->Start.Block);
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->Rect, QRectF(500, 500, 120, 60));
    EXPECT_EQ(from->Text, QStringLiteral(u"Томаты"));
    // The picture of the block at the line's end comes through the library file too.
    EXPECT_FALSE(target.Find(line->End.Block)->PictureImage.isNull());
    EXPECT_TRUE(target.CanUndo());
    // One undo takes back the whole placement, leaving only the first block.
    target.Undo();
    EXPECT_EQ(target.Objects().size(), 1u);
}

TEST(DiagramLibrary, ABlockKeepsAConnectorToAnUnselectedBlockAsAFreeEnd)
{
    const QString base = sprouttest::MakeScratchDir(QStringLiteral("SchemesLibrary"));
    TDiagram source;
    const TGardenScheme s = FillGardenScheme(source);
    // The end point is computed before the copy, while the line still ends on Bed2, which is left
    // out of the selection.
    const QPointF end = source.EndPoint(*source.Find(s.Path), false);
    source.Select({s.Bed1, s.Path});
    TDgrLibraryManager manager;
    manager.Filer().SetBaseFolder(base);
    ASSERT_TRUE(manager.AddLibrary(QStringLiteral("A")));
    ASSERT_TRUE(manager.AddItem(0, QStringLiteral("B"), source).Ok());
    const TDgrLibraryItem &item = manager.Libraries()[0].Items[0];
    ASSERT_EQ(item.Objects.size(), 2u);
    // The line is the second stored object. Its end no longer names a block (0) and keeps the
    // point where it was drawn.
    EXPECT_EQ(item.Objects[1].End.Block, 0);
    EXPECT_EQ(item.Objects[1].End.Point, end);
}

TEST(DiagramLibrary, NamesAndDamagedBlockFilesAreHandled)
{
    const QString base = sprouttest::MakeScratchDir(QStringLiteral("SchemesLibrary"));
    TDgrLibraryManager manager;
    QString error;
    // Without a base folder, adding a library fails.
    EXPECT_FALSE(manager.AddLibrary(QStringLiteral("A"), &error)); // no base folder yet
    manager.Filer().SetBaseFolder(base);
    // Refused names: empty, a parent-folder reference, one with a slash, and one starting with a
    // space.
    for (const QString &bad : {QString(), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral(" a")})
        EXPECT_FALSE(manager.AddLibrary(bad, &error)) << bad.toStdString();
    ASSERT_TRUE(manager.AddLibrary(QStringLiteral("A")));
    // A second library with the same name is refused.
    EXPECT_FALSE(manager.AddLibrary(QStringLiteral("A"), &error));
    TDiagram empty;
    EXPECT_FALSE(manager.AddItem(0, QStringLiteral("none"), empty).Ok()); // nothing selected
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    d.Select({s.Bed1});
    // A block name that would step outside the library folder is refused, as is library index 5,
    // which does not exist.
    EXPECT_FALSE(manager.AddItem(0, QStringLiteral("../out"), d).Ok());
    EXPECT_FALSE(manager.AddItem(5, QStringLiteral("x"), d).Ok());
    ASSERT_TRUE(manager.AddItem(0, QStringLiteral("good"), d).Ok());
    // A second add under the same name replaces the block.
    d.Select({s.Bed1, s.Bed2});
    // Adding under an existing name replaces that block instead of adding a second one: there is
    // still one item, now with two objects.
    ASSERT_TRUE(manager.AddItem(0, QStringLiteral("good"), d).Ok());
    ASSERT_EQ(manager.Libraries()[0].Items.size(), 1u);
    EXPECT_EQ(manager.Libraries()[0].Items[0].Objects.size(), 2u);

    QFile broken(base + QStringLiteral("/A/broken.dgo"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A scheme file with the block extension is a file of the wrong kind for a library.
    broken.write(d.SaveToBytes()); // a scheme, not a library block
    broken.close();
    const TDiagramResult result = manager.LoadLibraries();
    // Loading reports the damage and names the file, yet still lists the good block beside it.
    EXPECT_EQ(result.Status, TDiagramStatus::Damaged);
    EXPECT_TRUE(result.Detail.contains(QStringLiteral("broken.dgo")));
    ASSERT_EQ(manager.Libraries()[0].Items.size(), 1u);
    EXPECT_EQ(manager.Libraries()[0].Items[0].Name, QStringLiteral("good"));
    EXPECT_TRUE(QFile::exists(broken.fileName())); // left for the user

    // Deleting a block removes its file.
    ASSERT_TRUE(manager.DeleteItem(0, 0));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("/A/good.dgo")));
    ASSERT_TRUE(manager.DeleteLibrary(0));
    // Deleting the library keeps its folder, because the broken file is still in it.
    EXPECT_TRUE(QDir(base + QStringLiteral("/A")).exists()); // still holds the file that is not a block
}

// A library or block the user named with a leading point is a hidden entry on this system; it is read back
// like any other, not left out of the panel while its file stays.
TEST(DiagramLibrary, NamesWithALeadingPointAreReadBack)
{
    const QString base = sprouttest::MakeScratchDir(QStringLiteral("SchemesLibrary"));
    TDiagram d;
    const TGardenScheme s = FillGardenScheme(d);
    d.Select({s.Bed1});
    TDgrLibraryManager manager;
    manager.Filer().SetBaseFolder(base);
    ASSERT_TRUE(manager.AddLibrary(QStringLiteral(u".Теплица")));
    ASSERT_TRUE(manager.AddItem(0, QStringLiteral(u".грядка"), d).Ok());
    // The same block name with and without the leading point gives two separate items.
    ASSERT_TRUE(manager.AddItem(0, QStringLiteral(u"грядка"), d).Ok());

    TDgrLibraryManager reread;
    reread.Filer().SetBaseFolder(base);
    ASSERT_TRUE(reread.LoadLibraries().Ok());
    ASSERT_EQ(reread.Libraries().size(), 1u);
    EXPECT_EQ(reread.Libraries()[0].Name, QStringLiteral(u".Теплица"));
    ASSERT_EQ(reread.Libraries()[0].Items.size(), 2u);
    // Here the name with the leading point is the first item read back.
    EXPECT_EQ(reread.Libraries()[0].Items[0].Name, QStringLiteral(u".грядка"));
}

} // namespace
