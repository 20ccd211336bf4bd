/*
 * Tests the file helpers on real scratch folders. It covers the temp and documents folder paths
 * and the choice of the next free numbered file name. It also covers recursive deletion of a
 * folder, including its refusal of root, empty, relative and dot paths, and listing the entries of
 * a folder that match a wildcard. Touch and MakeFolderWith build each fixture from empty files and
 * subfolders.
 */
#include "engine/helpers/FileHelpers.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace sprout;

namespace {

// Opening for writing creates the empty file, and it closes when f leaves scope. An ASSERT in this
// void helper returns only from the helper, not from the calling test.
void Touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Subfolders are made with mkpath, so nested or dotted folder names such as 2.jpg work as well.
QString MakeFolderWith(const QStringList &files, const QStringList &folders = {})
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("numbered"));
    for (const QString &f : files)
        Touch(dir + '/' + f);
    for (const QString &f : folders)
        QDir().mkpath(dir + '/' + f);
    return dir;
}

} // namespace

TEST(FileHelpers, Folders)
{
    EXPECT_EQ(GetTempFolder(), QDir::tempPath() + '/');
    const QString docs = GetMyDocumentsFolder();
    EXPECT_EQ(docs, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_FALSE(docs.endsWith('/'));
    // Ties the documents folder to the home that the test environment sets up.
    EXPECT_TRUE(docs.startsWith(sprouttest::TestHome()));
}

TEST(FileHelpers, UniqueNumberedFileName)
{
    const struct {
        const char *what;
        QStringList files;
        QStringList folders;
        const char *ext;
        const char *expected;
    } cases[] = {
        {"empty folder", {}, {}, ".jpg", "1.jpg"},
        {"1, 2 and a note: N = 3", {"1.jpg", "2.jpg", "notes.txt"}, {}, ".jpg", "4.jpg"},
        {"only 7.png", {"7.png"}, {}, ".png", "8.png"},
        {"two named files", {"a.png", "b.png"}, {}, ".png", "3.png"},
        {"taken ignoring case", {"a.png", "3.JPG"}, {}, ".jpg", "4.jpg"},
        {"a folder takes the name", {"x"}, {"2.jpg"}, ".jpg", "3.jpg"},
        {"folders are not counted", {}, {"a", "b", "c"}, ".jpg", "1.jpg"},
        {"signs and blanks are no numbers", {"+9.jpg", " 8.jpg", "-7.jpg"}, {}, ".jpg", "4.jpg"},
        {"long extension stays part of the name", {"12.backup"}, {}, ".jpg", "2.jpg"},
        {"five-letter extension goes", {"12.large"}, {}, ".jpg", "13.jpg"},
        {"64-bit numbers", {"9000000000.jpg"}, {}, ".jpg", "9000000001.jpg"},
        {"below the count is ignored", {"1.jpg", "a", "b", "c"}, {}, ".jpg", "5.jpg"},
        {"no extension", {"5"}, {}, ".dat", "6.dat"},
    };
    // The expected names fit this rule. The candidate starts one above both the count of plain
    // files and the largest number among file names with the extension dropped. It then moves up
    // past any name already in the folder, case ignored. For example, 1.jpg, 2.jpg and notes.txt
    // are three files, so the answer is 4.jpg, and a folder named 2.jpg pushes 2 to 3.
    for (const auto &c : cases) {
        const QString dir = MakeFolderWith(c.files, c.folders);
        EXPECT_EQ(GetUniqueNumberedFileName(dir, QString::fromLatin1(c.ext)), dir + '/' + c.expected) << c.what;
        // A trailing slash on the folder must give the same path, without a doubled separator.
        EXPECT_EQ(GetUniqueNumberedFileName(dir + '/', QString::fromLatin1(c.ext)), dir + '/' + c.expected) << c.what;
    }

    // Names stored elsewhere whose files are gone are passed over too, ignoring case.
    const QString dir = MakeFolderWith({"1.jpg"}, {});
    // Names listed in the third argument only block exact matches. 2.JPG and 3.jpg push the answer
    // from 2 to 4, while 9.jpg does not raise it to 10.
    EXPECT_EQ(GetUniqueNumberedFileName(dir, QStringLiteral(".jpg"), {QStringLiteral("2.JPG"), QStringLiteral("3.jpg")}),
              dir + QStringLiteral("/4.jpg"));
    EXPECT_EQ(GetUniqueNumberedFileName(dir, QStringLiteral(".jpg"), {QStringLiteral("9.jpg")}), dir + QStringLiteral("/2.jpg"));
}

TEST(FileHelpers, DeleteFolderTree)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("tree"));
    QDir().mkpath(dir + "/Pictures/sub");
    Touch(dir + "/Pictures/1.jpg");
    Touch(dir + "/Pictures/sub/.hidden");
    // The tree holds a nested folder and a hidden file, so deletion must recurse and must not skip
    // dot-files. The parent folder stays.
    EXPECT_TRUE(DeleteFolderTree(dir + "/Pictures"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/Pictures"));
    EXPECT_TRUE(QFileInfo::exists(dir));

    EXPECT_TRUE(DeleteFolderTree(dir + "/missing")); // nothing to do, no error

    // Refused outright.
    Touch(dir + "/keep");
    // Each of these is rejected, even where the path exists.
    for (const QString &bad : {QString(), QStringLiteral("/"), QStringLiteral("//"), QStringLiteral("/tmp/.."),
                               QStringLiteral("keep"), QStringLiteral("."), QStringLiteral("./")}) {
        EXPECT_FALSE(DeleteFolderTree(bad)) << bad.toStdString();
    }
    const QString oldCwd = QDir::currentPath();
    // Even with the current folder set so that keep names a real file, the relative path is
    // refused. The working folder is restored before the file is checked.
    QDir::setCurrent(dir);
    EXPECT_FALSE(DeleteFolderTree(QStringLiteral("keep")));
    QDir::setCurrent(oldCwd);
    EXPECT_TRUE(QFileInfo::exists(dir + "/keep"));
}

TEST(FileHelpers, ListFilesByMask)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("notebook"));
    for (const char *f : {"week 1.rvf", ".hidden.rvf", "UPPER.RVF", "notes.txt", "a.rvf.bak"})
        Touch(dir + '/' + f);
    QDir().mkpath(dir + "/folder.rvf");

    QStringList list{QStringLiteral("kept")};
    // Matching ignores case and includes hidden names and folders. a.rvf.bak is left out because
    // the mask must match the whole name.
    ListFilesByMask(dir, QStringLiteral("*.rvf"), list);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.front(), QStringLiteral("kept")); // appends
    QStringList found = list.mid(1);
    found.sort();
    EXPECT_EQ(found, QStringList({".hidden.rvf", "UPPER.RVF", "folder.rvf", "week 1.rvf"}));

    QStringList none;
    // A missing folder adds nothing and raises no error.
    ListFilesByMask(dir + "/missing", QStringLiteral("*.rvf"), none);
    EXPECT_TRUE(none.isEmpty());
}
