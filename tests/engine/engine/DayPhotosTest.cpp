// Photos of a day: copies into Pictures, the media cell, the list filter, the gallery links, deletion.
#include "DaysFixture.h"
#include "EngineResultMessage.h"

#include "engine/store/GalleryMemory.h"
#include "platform/files/SafeFile.h"

#include <QStringList>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sprout::daystest {
namespace {

class DayPhotos : public DaysTest
{
protected:
    void SetUp() override
    {
        Create(3);
        sources = sprouttest::MakeScratchDir(QStringLiteral("photos"));
    }

    QString Source(const QString &name, const QByteArray &bytes = "picture")
    {
        const QString path = sources + QLatin1Char('/') + name;
        EXPECT_TRUE(WriteFileAtomically(path, bytes));
        return path;
    }

    QString Picture(const QString &name) const { return engine->ProjectPicturesPath + QLatin1Char('/') + name; }

    void Select(const QStringList &names)
    {
        models->Photos.Refresh();
        QList<int> indexes;
        for (const QString &n : names)
            indexes << models->Photos.IndexOf(n);
        models->Photos.SetSelection(indexes);
        ASSERT_EQ(models->Photos.SelectedNames(), names);
    }

    QStringList StoredNames(int d)
    {
        QStringList names;
        for (const TReportPhotoItem &photo : Journal().DayItems[d].ReportPhotoItems)
            names << photo.FileName;
        return names;
    }

    QString sources;
    // The gallery's pictures as album/name: in memory, and as gallery.dat holds them.
    static QStringList EntriesOf(const TSproutholdGallery &gallery)
    {
        QStringList entries;
        for (const TGalleryAlbum &album : gallery.Gallery)
            for (const auto &item : album.MediaItems)
                entries << album.Name + QLatin1Char('/') + item.FileName;
        return entries;
    }
    QStringList GalleryEntries() const { return EntriesOf(*engine->prjGalleryMemory); }
    QStringList SavedGalleryEntries() const
    {
        TSproutholdGallery saved;
        if (!saved.LoadFromFile(engine->ProjectPath + QStringLiteral("/gallery.dat")))
            return {QStringLiteral("(unreadable)")};
        return EntriesOf(saved);
    }
};

TEST_F(DayPhotos, CopiesTakeTheNextFreeNumbersAndTheDayShowsThem)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(WriteFileAtomically(Picture(QStringLiteral("%1.jpg").arg(i)), "old"));
    FocusDay(1);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg", "A"), Source("b.PNG", "B"), Source("c.jpeg", "C")},
                                        QStringLiteral("Урожай")));
    EXPECT_EQ(StoredNames(1), (QStringList{"6.jpg", "7.PNG", "8.jpeg"}));
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(Picture("7.PNG"), bytes));
    EXPECT_EQ(bytes, QByteArray("B"));
    EXPECT_EQ(models->DayCell(1, kDayPhotos), QVariant(3)); // the count as a number after an addition
    EXPECT_EQ(models->Photos.Filter(), QStringLiteral("6.jpg;7.PNG;8.jpeg;"));
    EXPECT_EQ(models->Photos.Names(), (QStringList{"6.jpg", "7.PNG", "8.jpeg"}));
    EXPECT_EQ(GalleryEntries(), (QStringList{QStringLiteral(u"Урожай/6.jpg"), QStringLiteral(u"Урожай/7.PNG"), QStringLiteral(u"Урожай/8.jpeg")}));
    EXPECT_EQ(SavedGalleryEntries(), GalleryEntries());
    ExpectSaved();
}

TEST_F(DayPhotos, AFailedCopyKeepsAndSavesWhatWasCopiedBefore)
{
    FocusDay(0);
    QString error;
    EXPECT_FALSE(sprouttest::WithMessage(engine->NewPhotosForDay({Source("a.jpg"), sources + "/missing.jpg", Source("c.jpg")},
                                         QStringLiteral("x")), error));
    EXPECT_EQ(error, QStringLiteral(u"Не удалось скопировать файл \"%1/missing.jpg\": файл или папка не найдены").arg(sources));
    EXPECT_EQ(StoredNames(0), QStringList{"1.jpg"});
    EXPECT_EQ(models->DayCell(0, kDayPhotos), QVariant(1));
    EXPECT_EQ(models->Photos.Filter(), QStringLiteral("1.jpg;"));
    EXPECT_EQ(GalleryEntries(), QStringList{"x/1.jpg"});
    EXPECT_EQ(SavedGalleryEntries(), GalleryEntries());
    ExpectSaved();
}

// A picture whose file was removed outside the program stays listed on its day and in the gallery; a new
// photo gets a name of its own, so the old day neither shows it as its own nor deletes it with its entry.
TEST_F(DayPhotos, ANewPhotoNeverTakesTheNameOfAListedOne)
{
    FocusDay(0);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg"), Source("b.jpg")}, QStringLiteral("x")));
    ASSERT_TRUE(QFile::remove(Picture("2.jpg")));
    engine->prjGalleryMemory->AddMediaFile(QStringLiteral("3.JPG"), QStringLiteral("z"));

    FocusDay(1);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("c.jpg", "C")}, QStringLiteral("y")));
    EXPECT_EQ(StoredNames(1), QStringList{"4.jpg"});
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(Picture("4.jpg"), bytes));
    EXPECT_EQ(bytes, QByteArray("C"));
    EXPECT_FALSE(QFileInfo::exists(Picture("2.jpg")));
    EXPECT_FALSE(QFileInfo::exists(Picture("3.jpg")));

    FocusDay(0);
    EXPECT_EQ(models->Photos.Names(), QStringList{"1.jpg"});
    ExpectSaved();
}

TEST_F(DayPhotos, DeletionRemovesTheSelectedEntriesAndFiles)
{
    FocusDay(2);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg"), Source("b.jpg"), Source("c.jpg")}, QStringLiteral("x")));
    // A stored name that differs from the file's only in letter case still finds its entry.
    Journal().DayItems[2].ReportPhotoItems[1].FileName = QStringLiteral("2.JPG");
    Select({"1.jpg", "2.jpg"});
    ASSERT_TRUE(engine->DeletePhoto());
    EXPECT_EQ(StoredNames(2), QStringList{"3.jpg"});
    EXPECT_FALSE(QFileInfo::exists(Picture("1.jpg")));
    EXPECT_FALSE(QFileInfo::exists(Picture("2.jpg")));
    EXPECT_TRUE(QFileInfo::exists(Picture("3.jpg")));
    EXPECT_EQ(GalleryEntries(), QStringList{"x/3.jpg"});
    EXPECT_EQ(models->DayCell(2, kDayPhotos).toString(), QStringLiteral("1"));
    EXPECT_EQ(models->Photos.Filter(), QStringLiteral("3.jpg;"));
    EXPECT_EQ(SavedGalleryEntries(), GalleryEntries());
    ExpectSaved();

    Select({"3.jpg"});
    ASSERT_TRUE(engine->DeletePhoto());
    EXPECT_EQ(models->DayCell(2, kDayPhotos), QVariant(QString()));
    EXPECT_EQ(models->Photos.Filter(), QStringLiteral("/"));
    EXPECT_EQ(models->Photos.Count(), 0);
}

TEST_F(DayPhotos, AFileAlreadyGoneCountsAsDeleted)
{
    FocusDay(0);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg"), Source("b.jpg")}, QStringLiteral("x")));
    Select({"1.jpg", "2.jpg"});
    ASSERT_TRUE(QFile::remove(Picture("1.jpg")));
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(engine->DeletePhoto(), error)) << error.toStdString();
    EXPECT_TRUE(StoredNames(0).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Picture("2.jpg")));
    ExpectSaved();
}

// A folder whose entries cannot be removed, whoever runs the test: read-only for a user, and for an
// administrator, who may remove anything from a read-only folder, also marked unchangeable.
class UnchangeableFolder
{
public:
    explicit UnchangeableFolder(const QString &path) : FPath(path)
    {
        FPermissions = QFile(path).permissions();
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (::geteuid() == 0)
            FImmutable = SetImmutable(true);
    }
    ~UnchangeableFolder()
    {
        if (FImmutable)
            SetImmutable(false);
        QFile(FPath).setPermissions(FPermissions);
    }
    bool Holds() const { return ::geteuid() != 0 || FImmutable; }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(FPath).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString FPath;
    QFileDevice::Permissions FPermissions;
    bool FImmutable = false;
};

// A Pictures folder that can be entered but not listed hides its files: the delete fails with the reason
// and every picture keeps its file and its entries. An administrator reads any folder, so the delete then
// runs in a child process as an ordinary user.
TEST_F(DayPhotos, APicturesFolderThatCannotBeListedDeletesNothing)
{
    FocusDay(1);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg"), Source("b.jpg")}, QStringLiteral("x")));
    Select({"1.jpg", "2.jpg"});
    const QStringList galleryBefore = GalleryEntries();
    const QString folder = engine->ProjectPicturesPath;
    const QFileDevice::Permissions permissions = QFile(folder).permissions();
    // Enter only (x), for everyone, and no listing (r).
    ASSERT_TRUE(QFile(folder).setPermissions(QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                                             | QFileDevice::WriteOwner));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const TEngineResult r = engine->DeletePhoto();
        const bool kept = StoredNames(1) == QStringList({"1.jpg", "2.jpg"}) && GalleryEntries() == galleryBefore;
        const bool told = r.IsFailed() && r.Message().contains(folder);
        ::_exit(kept && told ? 0 : kept ? 1 : 2);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    QFile(folder).setPermissions(permissions);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: entries kept without a message, 2: entries taken, 3: no ordinary user";
    EXPECT_TRUE(QFileInfo::exists(Picture("1.jpg")) && QFileInfo::exists(Picture("2.jpg")));
}

// A picture whose file cannot be deleted stays on its day and in the gallery, as the message says; the
// pictures deleted before it are gone with their entries.
TEST_F(DayPhotos, APictureThatCannotBeDeletedKeepsItsEntries)
{
    FocusDay(1);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg"), Source("b.jpg")}, QStringLiteral("x")));
    Select({"1.jpg", "2.jpg"});
    QString error;
    {
        UnchangeableFolder locked(engine->ProjectPicturesPath);
        if (!locked.Holds())
            GTEST_SKIP() << "no folder can be made unchangeable here";
        EXPECT_FALSE(sprouttest::WithMessage(engine->DeletePhoto(), error));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("1.jpg"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Picture("1.jpg")));
    EXPECT_EQ(StoredNames(1), (QStringList{"1.jpg", "2.jpg"}));
    EXPECT_EQ(GalleryEntries(), (QStringList{"x/1.jpg", "x/2.jpg"}));
    EXPECT_EQ(SavedGalleryEntries(), GalleryEntries());
    EXPECT_EQ(models->Photos.Names(), (QStringList{"1.jpg", "2.jpg"}));
    ExpectSaved();
}

TEST_F(DayPhotos, AnEntryOfAnotherDayOrAPathIsNeverDeleted)
{
    FocusDay(0);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg")}, QStringLiteral("x")));
    FocusDay(1);
    // Day 1 names a file beside the project folder; day 0's picture is not day 1's.
    const QString outside = engine->ProjectPath + QStringLiteral("/1.jpg");
    ASSERT_TRUE(WriteFileAtomically(outside, "keep"));
    engine->prjMemory->AddPhoto(1, QStringLiteral("../1.jpg"));
    models->Photos.SetFilter(QStringLiteral("1.jpg;"));
    Select({"1.jpg"});
    ASSERT_TRUE(engine->DeletePhoto());
    EXPECT_TRUE(QFileInfo::exists(Picture("1.jpg")));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(StoredNames(0), QStringList{"1.jpg"});
    EXPECT_EQ(StoredNames(1), QStringList{"../1.jpg"});
    EXPECT_EQ(GalleryEntries(), QStringList{"x/1.jpg"}); // day 0's picture keeps its gallery entry
}

TEST_F(DayPhotos, SaveAsPointsThePhotoListAtTheMovedPictures)
{
    FocusDay(0);
    ASSERT_TRUE(engine->NewPhotosForDay({Source("a.jpg")}, QStringLiteral("x")));
    const QString target = sprouttest::MakeScratchDir(QStringLiteral("moved")) + QStringLiteral("/Moved.spproject");
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(engine->SaveProjectAs(target), error)) << error.toStdString();
    EXPECT_EQ(models->Photos.Folder(), engine->ProjectPicturesPath);
    EXPECT_EQ(models->Photos.Names(), QStringList{"1.jpg"});
}

} // namespace
} // namespace sprout::daystest
