/*
 * Tests that adding, renaming and deleting schemes keep three things in step: the engine's
 * in-memory list, the schemes.dat file in the project folder, and the rows of the scheme grid.
 * Each test calls Create() on the fixture and puts drawing files into the schemes folder. It then
 * calls NewScheme, EditScheme or DeleteScheme and checks the names, the grid rows, the bytes on
 * disk and which files remain. Other tests load a project into a fresh engine wired to the same
 * grid. They cover entries that point outside the schemes folder, a damaged list carried through a
 * save as, and two entries sharing one file.
 */
#include "EngineAreaFixture.h"
#include "EngineResultMessage.h"

#include "engine/encoding/DynArray.h"

namespace sprout::galleryarea {
namespace {

using EngineSchemes = EngineArea;

// Flattens the list to "Name=FileName" strings, so one comparison checks both fields of every
// entry and their order.
QStringList SchemeNames(const TSproutholdEngine &engine)
{
    QStringList names;
    for (const TSchemeItem &s : engine.prjSchemesList->Schemes)
        names << s.Name + "=" + s.FileName;
    return names;
}

TEST_F(EngineSchemes, NewRenameAndDeleteKeepListFileAndRowsInStep)
{
    Create();
    // Each file holds its own name as content, so a later read shows which file survived
    // untouched.
    for (const char *f : {"1.dat", "2.dat", "3.dat"})
        WriteBytes(Engine.ProjectSchemesPath + "/" + f, f);
    QString error;
    // WithMessage puts the engine's message into error, so a failed assertion prints why.
    ASSERT_TRUE(sprouttest::WithMessage(Engine.NewScheme(QStringLiteral(u"Теплица"), QStringLiteral("1.dat")), error)) << error.toStdString();
    // A second scheme with the same name is accepted; only the file differs.
    ASSERT_TRUE(Engine.NewScheme(QStringLiteral(u"Теплица"), QStringLiteral("2.dat")));
    // An empty name is accepted too, and it shows as an empty string in the grid.
    ASSERT_TRUE(Engine.NewScheme(QString(), QStringLiteral("3.dat")));
    EXPECT_EQ(SchemeNames(Engine), (QStringList{QStringLiteral(u"Теплица=1.dat"), QStringLiteral(u"Теплица=2.dat"), "=3.dat"}));
    // Each grid row holds a 1-based number followed by the name.
    EXPECT_EQ(Rows(*SchemeGrid), (QList<QVariantList>{{1, QStringLiteral(u"Теплица")},
                                                      {2, QStringLiteral(u"Теплица")},
                                                      {3, QString()}}));
    // schemes.dat must equal what SaveArray gives for the current list, so every change rewrites
    // the whole list.
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/schemes.dat"), SaveArray(Engine.prjSchemesList->Schemes));

    // Renaming changes the name only.
    ASSERT_TRUE(Engine.EditScheme(2, QStringLiteral("Grow box")));
    // Index 2 is the third entry, 3.dat; indices are 0-based positions in the list.
    EXPECT_EQ(SchemeNames(Engine).last(), QStringLiteral("Grow box=3.dat"));
    EXPECT_EQ(ReadBytes(Engine.ProjectSchemesPath + "/3.dat"), QByteArray("3.dat"));

    // Deleting the first removes its file and entry; the others keep theirs.
    ASSERT_TRUE(Engine.DeleteScheme(0));
    EXPECT_FALSE(QFileInfo::exists(Engine.ProjectSchemesPath + "/1.dat"));
    EXPECT_TRUE(QFileInfo::exists(Engine.ProjectSchemesPath + "/2.dat"));
    // After index 0 is deleted, the rest move down: 2.dat is now at 0 and 3.dat at 1.
    EXPECT_EQ(SchemeNames(Engine), (QStringList{QStringLiteral(u"Теплица=2.dat"), "Grow box=3.dat"}));
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/schemes.dat"), SaveArray(Engine.prjSchemesList->Schemes));

    // A scheme whose file was removed outside the program goes without a word.
    QFile::remove(Engine.ProjectSchemesPath + "/3.dat");
    // Index 1 now names the 3.dat just removed by hand; the delete still returns true and drops
    // the entry.
    EXPECT_TRUE(sprouttest::WithMessage(Engine.DeleteScheme(1), error));
    EXPECT_EQ(SchemeNames(Engine), QStringList{QStringLiteral(u"Теплица=2.dat")});

    // Index 5 is past the end of a one-entry list, so both the delete and the edit fail.
    EXPECT_FALSE(sprouttest::WithMessage(Engine.DeleteScheme(5), error));
    EXPECT_FALSE(Engine.EditScheme(5, QStringLiteral("x")));
    // A file name that climbs out of the schemes folder with ".." is refused.
    EXPECT_FALSE(sprouttest::WithMessage(Engine.NewScheme(QStringLiteral("x"), QStringLiteral("../x.dat")), error));
    EXPECT_EQ(SchemeNames(Engine).size(), 1);
}

TEST_F(EngineSchemes, AListThatCannotBeWrittenChangesNothing)
{
    Create();
    WriteBytes(Engine.ProjectSchemesPath + "/1.dat", "one");
    ASSERT_TRUE(Engine.NewScheme(QStringLiteral("A"), QStringLiteral("1.dat")));
    // schemes.dat replaced by a folder: no write can succeed.
    QFile::remove(Engine.ProjectPath + "/schemes.dat");
    // mkpath turns schemes.dat into a folder with a child inside, so it can no longer be opened as
    // a file.
    ASSERT_TRUE(QDir().mkpath(Engine.ProjectPath + "/schemes.dat/x"));

    QString error;
    EXPECT_FALSE(sprouttest::WithMessage(Engine.NewScheme(QStringLiteral("B"), QStringLiteral("2.dat")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Engine.EditScheme(0, QStringLiteral("C")));
    EXPECT_FALSE(Engine.DeleteScheme(0));
    // The list, the grid and the drawing are left as they were before the three failed calls.
    EXPECT_EQ(SchemeNames(Engine), QStringList{"A=1.dat"});
    EXPECT_EQ(Rows(*SchemeGrid).size(), 1);
    EXPECT_EQ(ReadBytes(Engine.ProjectSchemesPath + "/1.dat"), QByteArray("one"));
}

TEST_F(EngineSchemes, LoadFillsTheListAndNeverDeletesOutsideTheSchemesFolder)
{
    Create();
    // journal.dat lies in the project folder, outside the schemes folder; its bytes are kept to
    // prove no delete touched it.
    const QString outside = Engine.ProjectPath + "/journal.dat";
    const QByteArray journal = ReadBytes(outside);
    // One entry reaches the journal through "..", one by an absolute path; only the third names a
    // file inside the schemes folder.
    TSchemeItems stored{{QStringLiteral("bad"), QStringLiteral("../journal.dat")},
                        {QStringLiteral("abs"), outside},
                        {QStringLiteral("good"), QStringLiteral("1.dat")}};
    WriteBytes(Engine.ProjectSchemesPath + "/1.dat", "one");
    // Written straight to disk, because NewScheme refuses a ".." name, as the first test shows.
    ASSERT_TRUE(SaveArrayToFile(Engine.ProjectPath + "/schemes.dat", stored));

    TSproutholdEngine loaded;
    Wire(loaded);
    loaded.ProjectFilePath = Engine.ProjectFilePath;
    // A stray row added before loading shows that the load replaces the grid's rows rather than
    // adding to them.
    SchemeGrid->DataController()->AppendRecord();
    ASSERT_TRUE(loaded.LoadProject());
    // Loading keeps the stored entries as they are, the two bad paths included.
    EXPECT_EQ(loaded.prjSchemesList->Schemes, stored);
    EXPECT_EQ(Rows(*SchemeGrid), (QList<QVariantList>{{1, QStringLiteral("bad")},
                                                      {2, QStringLiteral("abs")},
                                                      {3, QStringLiteral("good")}}));
    // Deleting "abs" and then "bad" succeeds, yet the journal's bytes must stay the same.
    ASSERT_TRUE(loaded.DeleteScheme(1));
    ASSERT_TRUE(loaded.DeleteScheme(0));
    EXPECT_EQ(ReadBytes(outside), journal);
    ASSERT_TRUE(loaded.DeleteScheme(0));
    EXPECT_FALSE(QFileInfo::exists(Engine.ProjectSchemesPath + "/1.dat"));
    // The list, now empty, is written again and must match these exact bytes.
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/schemes.dat"), QByteArray::fromHex("080E00"));

    // A damaged list loads empty.
    WriteBytes(Engine.ProjectPath + "/schemes.dat", QByteArray::fromHex("080E01"));
    TSproutholdEngine damaged;
    Wire(damaged);
    damaged.ProjectFilePath = Engine.ProjectFilePath;
    // Loading still succeeds; the damaged list gives an empty list and an empty grid.
    ASSERT_TRUE(damaged.LoadProject());
    EXPECT_TRUE(damaged.prjSchemesList->Schemes.isEmpty());
    EXPECT_TRUE(Rows(*SchemeGrid).isEmpty());
}

// The grower is told at the opening that a damaged list is renamed before the first save: a save as in
// between moves it with the project, and the first save at the new place still keeps it.
TEST_F(EngineSchemes, ADamagedListMovedBySaveAsIsSetAsideNotOverwritten)
{
    Create();
    const QByteArray damagedList = QByteArray::fromHex("080E01");
    WriteBytes(Engine.ProjectPath + "/schemes.dat", damagedList);
    ASSERT_TRUE(Engine.LoadProject());
    // Exactly one file is reported unreadable after the load.
    ASSERT_EQ(Engine.UnreadableFiles.size(), 1);

    const QString target = sprouttest::MakeScratchDir(QStringLiteral("schemes-saveas")) + "/Moved.spproject";
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(Engine.SaveProjectAs(target), error)) << error.toStdString();
    // The save as must carry the damaged bytes to the new folder without rewriting them.
    ASSERT_EQ(ReadBytes(Engine.ProjectPath + "/schemes.dat"), damagedList);
    WriteBytes(Engine.ProjectSchemesPath + "/1.dat", "one");
    // Adding a scheme is the first write of the list at the new place.
    ASSERT_TRUE(sprouttest::WithMessage(Engine.NewScheme(QStringLiteral("A"), QStringLiteral("1.dat")), error))
        << error.toStdString();
    // The damaged bytes are kept under the old name with ".unreadable" added before the new list
    // is written.
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/schemes.dat.unreadable"), damagedList);
    EXPECT_EQ(SchemeNames(Engine), QStringList{"A=1.dat"});
}

// A list from an older version may name one file under two entries; deleting one entry keeps the drawing
// the other still shows.
TEST_F(EngineSchemes, DeletingAnEntryKeepsAFileAnotherEntryStillNames)
{
    Create();
    WriteBytes(Engine.ProjectSchemesPath + "/1.dat", "one");
    ASSERT_TRUE(Engine.NewScheme(QStringLiteral("A"), QStringLiteral("1.dat")));
    // A second entry naming the same file is accepted.
    ASSERT_TRUE(Engine.NewScheme(QStringLiteral("B"), QStringLiteral("1.dat")));
    ASSERT_TRUE(Engine.DeleteScheme(0));
    EXPECT_EQ(SchemeNames(Engine), QStringList{"B=1.dat"});
    // The file stays because entry B still names it.
    EXPECT_EQ(ReadBytes(Engine.ProjectSchemesPath + "/1.dat"), QByteArray("one"));
    // The last entry naming it takes the file with it.
    ASSERT_TRUE(Engine.DeleteScheme(0));
    EXPECT_FALSE(QFileInfo::exists(Engine.ProjectSchemesPath + "/1.dat"));
}

} // namespace
} // namespace sprout::galleryarea
