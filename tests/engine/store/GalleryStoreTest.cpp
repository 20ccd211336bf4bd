/*
 * Tests the gallery, scheme and file-name stores. It covers album lookup and merging that fold
 * only ASCII letters, deleting and moving pictures by position or by name, and the
 * semicolon-separated filter built from an album. It also checks the exact bytes of gallery.dat
 * and of a scheme file, and loads them back. Expected files are compared as spaced hex so that a
 * mismatch shows byte by byte. Albums are often assigned straight to Gallery through Album, to
 * reach states such as duplicate names that AddMediaFile would merge. After each failed load the
 * store is checked to be empty.
 */
#include "engine/store/GalleryMemory.h"
#include "engine/store/SchemesMemory.h"
#include "engine/store/StoredNames.h"

#include "platform/files/SafeFile.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>

namespace sprout {
namespace {

// Spaces are removed first, so the expected bytes can be written in readable groups.
QByteArray Hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

QByteArray ReadBytes(const QString &path)
{
    QByteArray bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// Album with the given name and files in order, each with an empty description.
TGalleryAlbum Album(const QString &name, const QStringList &files)
{
    TGalleryAlbum album;
    album.Name = name;
    for (const QString &f : files)
        album.MediaItems.append(TMediaItem{f, QString()});
    return album;
}

// File names in album order, for comparison with a QStringList.
QStringList Names(const TGalleryAlbum &album)
{
    QStringList names;
    for (const TMediaItem &m : album.MediaItems)
        names << m.FileName;
    return names;
}

// gallery.dat of an album "Лето" with 6.JPG and an album "B" whose last picture was moved out.
const char *const kGalleryBytes = "08 0E 02 34 35 44 41"
                                  " 08 1B 04 35 04 42 04 3E 04"
                                  " 08 0E 01 0A C7 28 3A 0A 36 00 2E 00 4A 00 50 00 47 00 00"
                                  " 02 42 00 08 0E 00";

TEST(GalleryStore, FileBytesOfASmallGalleryAndBack)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("gallerydat"));
    TSproutholdGallery store;
    // AddMediaFile creates an album for each new name, so these two calls make "Лето" at index 0
    // and "B" at index 1.
    store.AddMediaFile(QStringLiteral("6.JPG"), QStringLiteral(u"Лето"));
    store.AddMediaFile(QStringLiteral("7.png"), QStringLiteral("B"));
    // Moves 7.png to the end of "Лето". "B" stays behind as an empty album, and the saved bytes
    // include it.
    ASSERT_TRUE(store.ChangeItemAlbum(1, 0, QStringLiteral(u"Лето")));
    ASSERT_TRUE(store.DeleteMediaFile(0, 1)); // 7.png again; "Лето" keeps 6.JPG
    ASSERT_TRUE(store.SaveToFile(dir + "/gallery.dat"));
    EXPECT_EQ(ReadBytes(dir + "/gallery.dat").toHex(' '), Hex(kGalleryBytes).toHex(' '));

    TSproutholdGallery loaded;
    loaded.AddMediaFile(QStringLiteral("old.jpg"), QStringLiteral("old")); // replaced by the load
    ASSERT_TRUE(loaded.LoadFromFile(dir + "/gallery.dat"));
    // The load replaced the "old" album instead of appending to it.
    EXPECT_EQ(loaded.Gallery, store.Gallery);

    // One changed byte inside a name fails the checksum: the gallery is left empty.
    QByteArray damaged = Hex(kGalleryBytes);
    damaged[9] = char(0x1C);
    ASSERT_TRUE(WriteFileAtomically(dir + "/damaged.dat", damaged));
    EXPECT_FALSE(loaded.LoadFromFile(dir + "/damaged.dat"));
    EXPECT_TRUE(loaded.Gallery.isEmpty());
    // The store is non-empty again, so the missing-file case shows it is cleared too.
    loaded.AddMediaFile(QStringLiteral("x.jpg"), QStringLiteral("x"));
    EXPECT_FALSE(loaded.LoadFromFile(dir + "/missing.dat"));
    EXPECT_TRUE(loaded.Gallery.isEmpty());
}

TEST(GalleryStore, AlbumNamesMatchIgnoringTheCaseOfLatinLettersOnly)
{
    // Each case adds two pictures under two album names. It states how many albums result and
    // which album received 2.jpg.
    struct Case {
        const char16_t *existing;
        const char16_t *added;
        int albums;        // albums afterwards
        int target;        // album that got the picture
    } cases[] = {
        {u"Summer", u"summer", 1, 0},
        {u"Summer", u"SUMMER", 1, 0},
        {u"Лето", u"лето", 2, 1},
        {u"Лето", u"Лето", 1, 0},
        {u"", u"", 1, 0},
        {u"Summer ", u"Summer", 2, 1},
    };
    for (const Case &c : cases) {
        TSproutholdGallery store;
        store.AddMediaFile(QStringLiteral("1.jpg"), QString::fromUtf16(c.existing));
        store.AddMediaFile(QStringLiteral("2.jpg"), QString::fromUtf16(c.added));
        const QString label = QString::fromUtf16(c.added);
        ASSERT_EQ(store.Gallery.size(), c.albums) << label.toStdString();
        EXPECT_EQ(Names(store.Gallery[c.target]).last(), QStringLiteral("2.jpg")) << label.toStdString();
        // When the names merge, the album keeps the first spelling, so "Summer" then "SUMMER"
        // leaves one album named "Summer". Otherwise the new album carries the added name.
        EXPECT_EQ(store.Gallery[c.albums - 1].Name, c.albums == 1 ? QString::fromUtf16(c.existing) : label);
        // GetAlbumIndex applies the same folding, so it finds the album the picture went to.
        EXPECT_EQ(store.GetAlbumIndex(label), c.target) << label.toStdString();
    }
    TSproutholdGallery store;
    // An empty gallery gives -1.
    EXPECT_EQ(store.GetAlbumIndex(QStringLiteral("x")), -1);
    // Names are not unique: the first of two equal names is found.
    store.Gallery = {Album("a", {"1.jpg"}), Album("A", {"2.jpg"})};
    EXPECT_EQ(store.GetAlbumIndex(QStringLiteral("A")), 0);
}

TEST(GalleryStore, DeletingPicturesByPositionAndByName)
{
    TSproutholdGallery store;
    store.Gallery = {Album("one", {"1.jpg"}), Album("two", {"2.jpg", "3.JPG", "3.jpg"}), Album("three", {"3.jpg"})};

    // By name: the first match over all albums, letters A to Z in either case; its album stays while it
    // has pictures.
    EXPECT_TRUE(store.DeleteMediaFile(QStringLiteral("3.jpg")));
    // "3.jpg" deleted the "3.JPG" at position 1 of "two". That is the first match in
    // album-then-item order; the exact-case entry after it and the one in "three" stay.
    EXPECT_EQ(Names(store.Gallery[1]), (QStringList{"2.jpg", "3.jpg"}));
    EXPECT_EQ(Names(store.Gallery[2]), QStringList{"3.jpg"});
    // A name with no match in any album returns false.
    EXPECT_FALSE(store.DeleteMediaFile(QStringLiteral("9.jpg")));

    // The last picture takes its album with it.
    EXPECT_TRUE(store.DeleteMediaFile(QStringLiteral("1.JPG")));
    // "one" is gone, so "two" moves to index 0 and "three" to index 1.
    ASSERT_EQ(store.Gallery.size(), 2);
    EXPECT_EQ(store.Gallery[0].Name, QStringLiteral("two"));

    // Removes 3.jpg from "three", its last picture, so that album is removed as well.
    EXPECT_TRUE(store.DeleteMediaFile(1, 0));
    ASSERT_EQ(store.Gallery.size(), 1);
    // Position 2 is past the two pictures of "two", and album 1 no longer exists.
    EXPECT_FALSE(store.DeleteMediaFile(0, 2));
    EXPECT_FALSE(store.DeleteMediaFile(1, 0));
    EXPECT_EQ(Names(store.Gallery[0]), (QStringList{"2.jpg", "3.jpg"}));
}

TEST(GalleryStore, MovingPicturesBetweenAlbums)
{
    TSproutholdGallery store;
    store.Gallery = {Album("a", {"1.jpg", "2.jpg", "3.jpg"}), Album("b", {"4.jpg"})};
    // The description is set on the picture about to move, to show that it travels with the
    // picture.
    store.Gallery[0].MediaItems[1].Describtion = QStringLiteral("kept");

    // Into an album of that name (A to Z in either case), at its end, description and all.
    ASSERT_TRUE(store.ChangeItemAlbum(0, 1, QStringLiteral("B")));
    EXPECT_EQ(Names(store.Gallery[0]), (QStringList{"1.jpg", "3.jpg"}));
    EXPECT_EQ(Names(store.Gallery[1]), (QStringList{"4.jpg", "2.jpg"}));
    EXPECT_EQ(store.Gallery[1].MediaItems[1].Describtion, QStringLiteral("kept"));

    // Into the same album: to its end.
    ASSERT_TRUE(store.ChangeItemAlbum(0, 0, QStringLiteral("a")));
    EXPECT_EQ(Names(store.Gallery[0]), (QStringList{"3.jpg", "1.jpg"}));

    // The only picture of an album moved to a new one: the source stays, empty.
    ASSERT_TRUE(store.ChangeItemAlbum(1, 0, QStringLiteral(u"Новый")));
    ASSERT_TRUE(store.ChangeItemAlbum(1, 0, QStringLiteral(u"Новый")));
    ASSERT_EQ(store.Gallery.size(), 3);
    EXPECT_TRUE(store.Gallery[1].MediaItems.isEmpty());
    EXPECT_EQ(Names(store.Gallery[2]), (QStringList{"4.jpg", "2.jpg"}));
    // An album with no names to offer filters to "/".
    EXPECT_EQ(store.GetAlbumFilesForFilter(1), QStringLiteral("/"));

    // Album 1 has no picture 0 any more, so nothing moves, and the size check shows no album "x"
    // was created.
    EXPECT_FALSE(store.ChangeItemAlbum(1, 0, QStringLiteral("x")));
    EXPECT_FALSE(store.ChangeItemAlbum(7, 0, QStringLiteral("x")));
    EXPECT_EQ(store.Gallery.size(), 3);
}

TEST(GalleryStore, FilterOfAnAlbumNamesOnlyBareFileNames)
{
    TSproutholdGallery store;
    store.Gallery = {Album("a", {"3.jpg", "7.png"}), Album("b", {"../../etc/passwd", "..", "9.jpg", "x\\y.jpg", ""}),
                     Album("c", {"/abs.jpg"}), Album("d", {"1.jpg;2.jpg", "5.jpg", ";"})};
    // Every kept name is followed by ';', the last one included.
    EXPECT_EQ(store.GetAlbumFilesForFilter(0), QStringLiteral("3.jpg;7.png;"));
    // Only 9.jpg passes. The parent paths, "..", the backslash path and the empty name are not
    // bare names.
    EXPECT_EQ(store.GetAlbumFilesForFilter(1), QStringLiteral("9.jpg;"));
    // Album "c" has no bare names either.
    EXPECT_EQ(store.GetAlbumFilesForFilter(2), QStringLiteral("/"));
    // A name with the filter's separator would show pictures of other albums.
    EXPECT_EQ(store.GetAlbumFilesForFilter(3), QStringLiteral("5.jpg;"));
    // An album index past the end also yields "/".
    EXPECT_EQ(store.GetAlbumFilesForFilter(4), QStringLiteral("/"));
}

TEST(StoredNames, BareFileNames)
{
    // Leading dots, dots only, spaces and Cyrillic letters are all accepted as bare names.
    for (const char16_t *name : {u"1.jpg", u"Лист.rvf", u".rvf", u"...", u"a b.dat"})
        EXPECT_TRUE(IsBareFileName(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    // Rejected: the empty name, "." and "..", any forward or backward separator, and an embedded
    // NUL.
    for (const QString &name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../1.jpg"),
                                QStringLiteral("/etc/passwd"), QStringLiteral("a/b"), QStringLiteral("..\\x.jpg"),
                                QStringLiteral("a") + QChar(0) + QStringLiteral("b")})
        EXPECT_FALSE(IsBareFileName(name)) << name.toStdString();
}

TEST(SchemesStore, FileBytesAndBack)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("schemesdat"));
    TSproutholdSchemes store;
    // AddScheme takes the scheme's name first, then its file name.
    store.AddScheme(QStringLiteral("A"), QStringLiteral("1.dat"));
    ASSERT_TRUE(store.SaveToFile(dir + "/one.dat"));
    EXPECT_EQ(ReadBytes(dir + "/one.dat"), Hex("08 0E 01 0B 42 58 0F 02 41 00 0A 31 00 2E 00 64 00 61 00 74 00"));

    TSproutholdSchemes two;
    two.AddScheme(QStringLiteral(u"Теплица"), QStringLiteral("3.dat"));
    // A scheme with an empty name is kept and saved.
    two.AddScheme(QString(), QStringLiteral("4.dat"));
    ASSERT_TRUE(two.SaveToFile(dir + "/two.dat"));
    EXPECT_EQ(ReadBytes(dir + "/two.dat"),
              Hex("08 0E 02 31 CB 94 69 0E 22 04 35 04 3F 04 3B 04 38 04 46 04 30 04"
                  " 0A 33 00 2E 00 64 00 61 00 74 00 00 0A 34 00 2E 00 64 00 61 00 74 00"));

    TSproutholdSchemes loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir + "/two.dat"));
    EXPECT_EQ(loaded.Schemes, two.Schemes);
    // Deleting index 0 leaves one scheme, so index 1 is then out of range.
    EXPECT_TRUE(loaded.DeleteScheme(0));
    EXPECT_FALSE(loaded.DeleteScheme(1));
    ASSERT_EQ(loaded.Schemes.size(), 1);
    EXPECT_EQ(loaded.Schemes[0].FileName, QStringLiteral("4.dat"));

    // An element size of 9 is no scheme list.
    QByteArray wrong = ReadBytes(dir + "/one.dat");
    // Only the first byte, the element size, changes. The failed load also empties the store it
    // was given.
    wrong[0] = 9;
    ASSERT_TRUE(WriteFileAtomically(dir + "/wrong.dat", wrong));
    EXPECT_FALSE(loaded.LoadFromFile(dir + "/wrong.dat"));
    EXPECT_TRUE(loaded.Schemes.isEmpty());
}

} // namespace
} // namespace sprout
