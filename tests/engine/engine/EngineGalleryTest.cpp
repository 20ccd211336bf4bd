#include "EngineAreaFixture.h"
#include "EngineResultMessage.h"

#include "engine/encoding/DynArray.h"

namespace sprout::galleryarea {
namespace {

using EngineGallery = EngineArea;

QStringList AlbumNames(const TSproutholdGallery &store, int album)
{
    QStringList names;
    for (const TMediaItem &m : store.Gallery[album].MediaItems)
        names << m.FileName;
    return names;
}

QStringList DayPhotos(const TSproutholdEngine &engine, int day)
{
    QStringList names;
    for (const TReportPhotoItem &p : engine.prjMemory->ilVerdello[0].DayItems[day].ReportPhotoItems)
        names << p.FileName;
    return names;
}

// gallery.dat on disk holds exactly the store.
void ExpectSaved(const TSproutholdEngine &engine)
{
    EXPECT_EQ(ReadBytes(engine.ProjectPath + "/gallery.dat"), SaveArray(engine.prjGalleryMemory->Gallery));
}

TEST_F(EngineGallery, NewProjectStartsEmptyAndWritesNoGallery)
{
    Create();
    EXPECT_TRUE(Engine.prjGalleryMemory->Gallery.isEmpty());
    EXPECT_TRUE(Engine.prjSchemesList->Schemes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Engine.ProjectPath + "/gallery.dat"));
    EXPECT_FALSE(QFileInfo::exists(Engine.ProjectPath + "/schemes.dat"));
}

TEST_F(EngineGallery, AddedPicturesGetTheNextNumbersAndTheirAlbum)
{
    Create();
    PutPictures({"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"});
    const QString src = sprouttest::MakeScratchDir(QStringLiteral("src"));
    WriteBytes(src + "/a.JPG", "bytes of a");
    WriteBytes(src + "/b.png", "bytes of b");

    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(Engine.NewGalleryMediaFiles({src + "/a.JPG", src + "/b.png"}, DefaultAlbumName()), error))
        << error.toStdString();
    EXPECT_EQ(ReadBytes(Pictures() + "/6.JPG"), QByteArray("bytes of a"));
    EXPECT_EQ(ReadBytes(Pictures() + "/7.png"), QByteArray("bytes of b"));
    EXPECT_TRUE(QFileInfo::exists(src + "/a.JPG")); // copied, not moved
    ASSERT_EQ(Engine.prjGalleryMemory->Gallery.size(), 1);
    EXPECT_EQ(Engine.prjGalleryMemory->Gallery[0].Name, QStringLiteral(u"Без альбома"));
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 0), (QStringList{"6.JPG", "7.png"}));
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral(u"Без альбома"), 2}}));
    ExpectSaved(Engine);

    // "summer" goes into "Summer"; "лето" is another album than "Лето".
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("x.jpg"), QStringLiteral("Summer"));
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("y.jpg"), QStringLiteral(u"Лето"));
    ASSERT_TRUE(Engine.NewGalleryMediaFiles({src + "/a.JPG"}, QStringLiteral("summer")));
    ASSERT_TRUE(Engine.NewGalleryMediaFiles({src + "/b.png"}, QStringLiteral(u"лето")));
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral(u"Без альбома"), 2},
                                                     {2, QStringLiteral("Summer"), 2},
                                                     {3, QStringLiteral(u"Лето"), 1},
                                                     {4, QStringLiteral(u"лето"), 1}}));
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 1), (QStringList{"x.jpg", "8.JPG"}));
    ExpectSaved(Engine);

    // The focused album is focused again and scrolled to the top.
    FocusAlbum(2);
    ASSERT_TRUE(Engine.NewGalleryMediaFiles({src + "/a.JPG"}, QStringLiteral(u"Лето")));
    EXPECT_EQ(AlbumGrid->DataController()->FocusedRecordIndex(), 2);
    EXPECT_EQ(AlbumGrid->DataController()->TopRowIndex(), 2);
    EXPECT_EQ(Rows(*AlbumGrid)[2], (QVariantList{3, QStringLiteral(u"Лето"), 2}));
}

// A picture whose file was removed outside the program stays listed in its album and on its day; a new
// picture gets a name of its own, so the old entries neither show it nor delete it with themselves.
TEST_F(EngineGallery, ANewPictureNeverTakesTheNameOfAListedOne)
{
    Create();
    const QString src = sprouttest::MakeScratchDir(QStringLiteral("src"));
    WriteBytes(src + "/a.jpg", "bytes of a");
    WriteBytes(src + "/b.jpg", "bytes of b");
    ASSERT_TRUE(Engine.NewGalleryMediaFiles({src + "/a.jpg", src + "/b.jpg"}, QStringLiteral(u"Весна")));
    ASSERT_TRUE(Engine.prjMemory->AddPhoto(0, QStringLiteral("3.JPG")));
    ASSERT_TRUE(QFile::remove(Pictures() + "/2.jpg"));

    ASSERT_TRUE(Engine.NewGalleryMediaFiles({src + "/a.jpg", src + "/b.jpg"}, QStringLiteral(u"Лето")));
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 1), (QStringList{"4.jpg", "5.jpg"}));
    EXPECT_EQ(Engine.prjGalleryMemory->GetAlbumFilesForFilter(0), QStringLiteral("1.jpg;2.jpg;"));

    // Deleting the album of the removed picture leaves the new pictures on the disk.
    FocusAlbum(0);
    ASSERT_TRUE(Engine.DeleteGalleryAlbum());
    EXPECT_EQ(ReadBytes(Pictures() + "/4.jpg"), QByteArray("bytes of a"));
    EXPECT_EQ(ReadBytes(Pictures() + "/5.jpg"), QByteArray("bytes of b"));
}

TEST_F(EngineGallery, AlbumFilterNamesExactlyTheAlbumsPictures)
{
    EXPECT_EQ(Engine.GalleryAlbumFilter(0), QStringLiteral("/")); // no project
    Create();
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("3.jpg"), QStringLiteral("A"));
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("7.png"), QStringLiteral("A"));
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("1.jpg"), QStringLiteral("B"));
    EXPECT_EQ(Engine.GalleryAlbumFilter(0), QStringLiteral("3.jpg;7.png;"));
    EXPECT_EQ(Engine.GalleryAlbumFilter(1), QStringLiteral("1.jpg;"));
    EXPECT_EQ(Engine.GalleryAlbumFilter(2), QStringLiteral("/"));
    EXPECT_EQ(Engine.GalleryAlbumFilter(-1), QStringLiteral("/"));
    EXPECT_EQ(Engine.GalleryAlbumNames(), (QStringList{"A", "B"}));
}

TEST_F(EngineGallery, ACopyThatFailsKeepsAndSavesThePicturesBeforeIt)
{
    Create();
    const QString src = sprouttest::MakeScratchDir(QStringLiteral("src"));
    WriteBytes(src + "/a.jpg", "a");
    WriteBytes(src + "/c.jpg", "c");
    FocusAlbum(-1);

    QString error = QStringLiteral("left from an earlier call");
    EXPECT_FALSE(sprouttest::WithMessage(Engine.NewGalleryMediaFiles({src + "/a.jpg", src + "/gone.jpg", src + "/c.jpg"},
                                             QStringLiteral("A")), error));
    EXPECT_EQ(error, QStringLiteral(u"Не удалось скопировать файл \"%1/gone.jpg\": файл или папка не найдены").arg(src));
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 0), QStringList{"1.jpg"});
    EXPECT_EQ(QDir(Pictures()).entryList(QDir::Files), QStringList{"1.jpg"});
    EXPECT_EQ(Rows(*AlbumGrid).size(), 1);
    ExpectSaved(Engine);
}

TEST_F(EngineGallery, DeletedPicturesLeaveTheGalleryTheDaysAndTheDisk)
{
    Create(3);
    PutPictures({"1.jpg", "2.jpg", "3.jpg"});
    TSproutholdGallery &store = *Engine.prjGalleryMemory;
    store.AddMediaFile(QStringLiteral("1.jpg"), QStringLiteral("A"));
    store.AddMediaFile(QStringLiteral("2.jpg"), QStringLiteral("A"));
    store.AddMediaFile(QStringLiteral("3.jpg"), QStringLiteral("B"));
    // 1.jpg is listed by days 0 and 2, and twice by day 2.
    Engine.prjMemory->AddPhoto(0, QStringLiteral("1.JPG"));
    Engine.prjMemory->AddPhoto(2, QStringLiteral("3.jpg"));
    Engine.prjMemory->AddPhoto(2, QStringLiteral("1.jpg"));
    Engine.prjMemory->AddPhoto(2, QStringLiteral("1.jpg"));
    Engine.GalleryRefreshAlbums();
    FocusAlbum(0);
    SelectPictures({"1.jpg"});
    DayGrid->DataController()->SetValue(1, kDayPhotos, QStringLiteral("untouched"));

    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(Engine.DeleteGalleryPhotos(), error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Pictures() + "/1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(Pictures() + "/2.jpg"));
    EXPECT_EQ(AlbumNames(store, 0), QStringList{"2.jpg"});
    EXPECT_EQ(DayPhotos(Engine, 0), QStringList());
    EXPECT_EQ(DayPhotos(Engine, 2), (QStringList{"3.jpg", "1.jpg"}));
    const TGridDataController *days = DayGrid->DataController();
    EXPECT_EQ(days->Value(0, kDayPhotos), QVariant(QString()));
    EXPECT_EQ(days->Value(2, kDayPhotos), QVariant(QStringLiteral("2")));
    EXPECT_EQ(days->Value(1, kDayPhotos), QVariant(QStringLiteral("untouched"))); // day 1 lists no such picture
    ExpectSaved(Engine);
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/journal.dat"), SaveProjects(Engine.prjMemory->ilVerdello));
    // The album stays focused and the list shows the new count.
    EXPECT_EQ(AlbumGrid->DataController()->FocusedRecordIndex(), 0);
    EXPECT_EQ(Rows(*AlbumGrid)[0], (QVariantList{1, QStringLiteral("A"), 1}));

    // Deleting the only picture of an album removes the album.
    FocusAlbum(1);
    SelectPictures({"3.jpg"});
    ASSERT_TRUE(Engine.DeleteGalleryPhotos());
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral("A"), 1}}));
    EXPECT_EQ(DayPhotos(Engine, 2), QStringList{"1.jpg"});
    // The focused row is gone: nothing is focused and the view shows nothing.
    EXPECT_EQ(AlbumGrid->DataController()->FocusedRecordIndex(), -1);
    EXPECT_EQ(Gallery.Filter(), QStringLiteral("/"));
}

TEST_F(EngineGallery, APictureThatCannotBeDeletedStopsWithItKept)
{
    Create(1);
    PutPictures({"1.jpg", "3.jpg"});
    // A folder of that name cannot be removed as a file, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(Pictures() + "/2.jpg/inside"));
    for (const char *n : {"1.jpg", "2.jpg", "3.jpg"}) {
        Engine.prjGalleryMemory->AddMediaFile(QString::fromLatin1(n), QStringLiteral("A"));
        Engine.prjMemory->AddPhoto(0, QString::fromLatin1(n));
    }
    Engine.GalleryRefreshAlbums();
    FocusAlbum(0);
    // The shell list shows files only; the folder is selected by name as the view would have it.
    SelectPictures({"1.jpg", "3.jpg"});
    ASSERT_TRUE(Engine.DeleteGalleryPhotos()); // fine so far
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 0), QStringList{"2.jpg"});

    // Deleting the album: 2.jpg cannot go, so it stays in the album and in the day, and is saved so.
    PutPictures({"4.jpg"});
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("4.jpg"), QStringLiteral("A"));
    Engine.prjMemory->AddPhoto(0, QStringLiteral("4.jpg"));
    QString error;
    EXPECT_FALSE(sprouttest::WithMessage(Engine.DeleteGalleryAlbum(), error));
    EXPECT_TRUE(error.contains(QStringLiteral("2.jpg"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Pictures() + "/4.jpg"));
    ASSERT_EQ(Engine.prjGalleryMemory->Gallery.size(), 1);
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 0), QStringList{"2.jpg"});
    EXPECT_EQ(DayPhotos(Engine, 0), QStringList{"2.jpg"});
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral("A"), 1}}));
    ExpectSaved(Engine);
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/journal.dat"), SaveProjects(Engine.prjMemory->ilVerdello));
}

TEST_F(EngineGallery, MovingPicturesToAnotherAlbum)
{
    Create();
    PutPictures({"1.jpg", "2.jpg", "3.jpg"});
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("1.jpg"), QStringLiteral("A"));
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("2.jpg"), QStringLiteral("A"));
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("3.jpg"), QStringLiteral("B"));
    Engine.GalleryRefreshAlbums();

    // Within the same album: to its end.
    FocusAlbum(0);
    SelectPictures({"1.jpg"});
    ASSERT_TRUE(Engine.MoveGalleryItemsToNewAlbum(QStringLiteral("a")));
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 0), (QStringList{"2.jpg", "1.jpg"}));

    // The only picture of B moved out: B stays with count 0 and shows nothing.
    FocusAlbum(1);
    SelectPictures({"3.jpg"});
    ASSERT_TRUE(Engine.MoveGalleryItemsToNewAlbum(QStringLiteral("C")));
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral("A"), 2},
                                                     {2, QStringLiteral("B"), 0},
                                                     {3, QStringLiteral("C"), 1}}));
    EXPECT_EQ(Engine.prjGalleryMemory->GetAlbumFilesForFilter(1), QStringLiteral("/"));
    EXPECT_EQ(AlbumGrid->DataController()->FocusedRecordIndex(), 1);
    ExpectSaved(Engine);

    // Several at once, all into one album; the files stay where they are.
    FocusAlbum(0);
    SelectPictures({"1.jpg", "2.jpg"});
    ASSERT_TRUE(Engine.MoveGalleryItemsToNewAlbum(QStringLiteral("C")));
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 2).size(), 3);
    EXPECT_TRUE(Engine.prjGalleryMemory->Gallery[0].MediaItems.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Pictures() + "/1.jpg"));

    // Renaming the focused album.
    FocusAlbum(2);
    ASSERT_TRUE(Engine.RenameAlbum(QStringLiteral(u"Лето")));
    EXPECT_EQ(Engine.prjGalleryMemory->Gallery[2].Name, QStringLiteral(u"Лето"));
    ExpectSaved(Engine);

    FocusAlbum(-1);
    QString error;
    EXPECT_FALSE(sprouttest::WithMessage(Engine.RenameAlbum(QStringLiteral("x")), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Engine.MoveGalleryItemsToNewAlbum(QStringLiteral("x")));
}

TEST_F(EngineGallery, DeletingAlbums)
{
    Create(2);
    PutPictures({"1.jpg", "3.jpg", "4.jpg"}); // 2.jpg was removed outside the program
    for (const char *n : {"1.jpg", "2.jpg", "3.jpg"}) {
        Engine.prjGalleryMemory->AddMediaFile(QString::fromLatin1(n), QStringLiteral("A"));
        Engine.prjMemory->AddPhoto(1, QString::fromLatin1(n));
    }
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("4.jpg"), QStringLiteral("B"));
    Engine.prjGalleryMemory->ChangeItemAlbum(1, 0, QStringLiteral("A")); // B stays, empty
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("x.jpg"), QStringLiteral("C"));
    Engine.GalleryRefreshAlbums();

    FocusAlbum(0);
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(Engine.DeleteGalleryAlbum(), error)) << error.toStdString();
    EXPECT_TRUE(QDir(Pictures()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(DayPhotos(Engine, 1), QStringList());
    EXPECT_EQ(DayGrid->DataController()->Value(1, kDayPhotos), QVariant(QString()));
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral("B"), 0}, {2, QStringLiteral("C"), 1}}));
    EXPECT_EQ(AlbumGrid->DataController()->FocusedRecordIndex(), 0); // the next album takes the row
    ExpectSaved(Engine);

    // The album in the last row: no row stays focused and the view shows nothing.
    FocusAlbum(1);
    ASSERT_TRUE(Engine.DeleteGalleryAlbum());
    EXPECT_EQ(AlbumGrid->DataController()->FocusedRecordIndex(), -1);
    EXPECT_EQ(Gallery.Filter(), QStringLiteral("/"));
    // An album without pictures goes as well.
    FocusAlbum(0);
    ASSERT_TRUE(Engine.DeleteGalleryAlbum());
    EXPECT_TRUE(Engine.prjGalleryMemory->Gallery.isEmpty());
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/gallery.dat"), QByteArray::fromHex("080E00"));
}

TEST_F(EngineGallery, StoredNamesOutsideThePicturesFolderAreNeverTouched)
{
    Create(1);
    // A received project whose gallery and journal name files elsewhere.
    const QString victim = QFileInfo(Engine.ProjectPath).absolutePath() + "/victim.jpg";
    WriteBytes(victim, "keep me");
    WriteBytes(Engine.ProjectPath + "/journal.dat.jpg", "keep me too");
    PutPictures({"1.jpg"});
    TGalleryItems stored;
    TGalleryAlbum album;
    album.Name = QStringLiteral("A");
    for (const QString &n : {QStringLiteral("../../victim.jpg"), victim, QStringLiteral("..\\journal.dat.jpg"),
                             QStringLiteral(".."), QStringLiteral("1.jpg")})
        album.MediaItems.append(TMediaItem{n, QString()});
    stored.append(album);
    ASSERT_TRUE(SaveArrayToFile(Engine.ProjectPath + "/gallery.dat", stored));
    Engine.prjMemory->AddPhoto(0, QStringLiteral("../../victim.jpg"));
    ASSERT_TRUE(Engine.SaveJournal());

    TSproutholdEngine loaded;
    Wire(loaded);
    loaded.ProjectFilePath = Engine.ProjectFilePath;
    ASSERT_TRUE(loaded.LoadProject());
    ASSERT_EQ(loaded.prjGalleryMemory->Gallery, stored); // kept as stored
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral("A"), 5}}));
    EXPECT_EQ(loaded.prjGalleryMemory->GetAlbumFilesForFilter(0), QStringLiteral("1.jpg;"));

    FocusAlbum(0);
    ASSERT_TRUE(loaded.DeleteGalleryAlbum());
    EXPECT_EQ(ReadBytes(victim), QByteArray("keep me"));
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/journal.dat.jpg"), QByteArray("keep me too"));
    EXPECT_FALSE(QFileInfo::exists(Pictures() + "/1.jpg"));
    EXPECT_TRUE(loaded.prjGalleryMemory->Gallery.isEmpty());
    EXPECT_EQ(DayPhotos(loaded, 0), QStringList{"../../victim.jpg"});
}

TEST_F(EngineGallery, LoadFillsTheAlbumListAndADamagedFileLeavesItEmpty)
{
    Create();
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("1.jpg"), QStringLiteral("A"));
    Engine.prjGalleryMemory->AddMediaFile(QStringLiteral("2.jpg"), QStringLiteral("B"));
    ASSERT_TRUE(Engine.SaveGallery());

    TSproutholdEngine loaded;
    Wire(loaded);
    loaded.ProjectFilePath = Engine.ProjectFilePath;
    AlbumGrid->DataController()->AppendRecord(); // a row of the last project goes
    ASSERT_TRUE(loaded.LoadProject());
    EXPECT_EQ(loaded.prjGalleryMemory->Gallery, Engine.prjGalleryMemory->Gallery);
    EXPECT_EQ(Rows(*AlbumGrid),
              (QList<QVariantList>{{1, QStringLiteral("A"), 1}, {2, QStringLiteral("B"), 1}}));
    EXPECT_EQ(AlbumGrid->DataController()->FocusedRecordIndex(), -1);

    QByteArray bytes = ReadBytes(Engine.ProjectPath + "/gallery.dat");
    bytes.chop(1);
    WriteBytes(Engine.ProjectPath + "/gallery.dat", bytes);
    TSproutholdEngine damaged;
    Wire(damaged);
    damaged.ProjectFilePath = Engine.ProjectFilePath;
    ASSERT_TRUE(damaged.LoadProject());
    ASSERT_TRUE(damaged.prjGalleryMemory);
    EXPECT_TRUE(damaged.prjGalleryMemory->Gallery.isEmpty());
    EXPECT_TRUE(Rows(*AlbumGrid).isEmpty());
    // The damaged file is not rewritten by loading.
    EXPECT_EQ(ReadBytes(Engine.ProjectPath + "/gallery.dat"), bytes);
}

TEST_F(EngineGallery, SaveAsPointsTheGalleryViewAtTheMovedPictures)
{
    Create();
    PutPictures({"1.jpg"});
    const QString target = sprouttest::MakeScratchDir(QStringLiteral("saveas")) + "/Moved.spproject";
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(Engine.SaveProjectAs(target), error)) << error.toStdString();
    EXPECT_EQ(Gallery.Folder(), Engine.ProjectPicturesPath);
    Gallery.SetFilter(QStringLiteral("1.jpg;"));
    EXPECT_EQ(Gallery.Names(), QStringList{"1.jpg"});
}

// A project of two days with the journal tab's photo list of the focused day, and pictures to add.
class EngineGalleryDays : public EngineGallery
{
protected:
    ~EngineGalleryDays() override { Engine.JamShellList = nullptr; }
    void CreateWithDayPhotos()
    {
        Create(2);
        Engine.JamShellList = &dayPhotos;
        dayPhotos.SetFolder(Pictures());
        src = sprouttest::MakeScratchDir(QStringLiteral("src"));
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            WriteBytes(src + "/" + name, name);
    }
    TShellListModel dayPhotos;
    QString src;
};

TEST_F(EngineGalleryDays, DayPhotosAreFiledInTheGalleryAndLeaveItWithTheDay)
{
    CreateWithDayPhotos();
    DayGrid->DataController()->SetFocusedRecordIndex(1);

    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(Engine.NewPhotosForDay({src + "/a.jpg", src + "/b.jpg"}, DefaultAlbumName()), error))
        << error.toStdString();
    ASSERT_EQ(Engine.prjGalleryMemory->Gallery.size(), 1);
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 0), (QStringList{"1.jpg", "2.jpg"}));
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral(u"Без альбома"), 2}}));
    ExpectSaved(Engine);

    dayPhotos.SetSelection({0});
    ASSERT_TRUE(sprouttest::WithMessage(Engine.DeletePhoto(), error)) << error.toStdString();
    EXPECT_EQ(AlbumNames(*Engine.prjGalleryMemory, 0), QStringList{"2.jpg"});
    EXPECT_EQ(Rows(*AlbumGrid), (QList<QVariantList>{{1, QStringLiteral(u"Без альбома"), 1}}));
    ExpectSaved(Engine);
}

// Pictures deleted in the gallery leave the photo list of the focused day at once, as they leave the day:
// the list went on showing them, and deleting such a stale entry there later took the gallery entry of
// a new picture that had been given the freed name.
TEST_F(EngineGalleryDays, PicturesDeletedInTheGalleryLeaveTheFocusedDaysPhotoList)
{
    CreateWithDayPhotos();
    DayGrid->DataController()->SetFocusedRecordIndex(1);
    ASSERT_TRUE(Engine.NewPhotosForDay({src + "/a.jpg", src + "/b.jpg"}, QStringLiteral("A")));
    ASSERT_TRUE(Engine.NewPhotosForDay({src + "/c.jpg"}, QStringLiteral("B")));
    ASSERT_EQ(dayPhotos.Names(), (QStringList{"1.jpg", "2.jpg", "3.jpg"}));

    FocusAlbum(0);
    SelectPictures({"1.jpg"});
    ASSERT_TRUE(Engine.DeleteGalleryPhotos());
    EXPECT_EQ(DayPhotos(Engine, 1), (QStringList{"2.jpg", "3.jpg"}));
    EXPECT_EQ(dayPhotos.Names(), (QStringList{"2.jpg", "3.jpg"}));

    FocusAlbum(1);
    ASSERT_TRUE(Engine.DeleteGalleryAlbum());
    EXPECT_EQ(DayPhotos(Engine, 1), QStringList{"2.jpg"});
    EXPECT_EQ(dayPhotos.Names(), QStringList{"2.jpg"});

    // A new picture may take a freed name; the day's list does not show it as the day's.
    ASSERT_TRUE(Engine.NewGalleryMediaFiles({src + "/a.jpg"}, QStringLiteral("C")));
    EXPECT_EQ(dayPhotos.Names(), QStringList{"2.jpg"});
}

TEST_F(EngineGallery, TheMoonOfADayIsDrawnIntoThePicture)
{
    Create();
    ASSERT_TRUE(Engine.DrawTheMoon(DayCount(2014, 5, 14))); // full moon
    EXPECT_EQ(Moon.Picture().size(), QSize(108, 108));
    const QImage full = Moon.Picture();
    ASSERT_TRUE(Engine.DrawTheMoon(DayCount(2014, 5, 28))); // new moon: the disc is dark
    EXPECT_NE(Moon.Picture(), full);
    const QColor centreFull = full.pixelColor(54, 54);
    const QColor centreNew = Moon.Picture().pixelColor(54, 54);
    EXPECT_GT(centreFull.value(), 40);
    EXPECT_LT(centreNew.value(), 5);
    TSproutholdEngine bare;
    EXPECT_FALSE(bare.DrawTheMoon(DayCount(2014, 5, 14)));

    // Focusing a day draws its moon.
    Moon.Clear();
    DayGrid->DataController()->SetFocusedRecordIndex(0);
    Engine.LoadDayDetails();
    ASSERT_FALSE(Moon.Picture().isNull());
    EXPECT_NE(Moon.Picture(), full); // 2014-05-01: a crescent
}

} // namespace
} // namespace sprout::galleryarea
