/*
 * Tests for the picture folder list. TShellListModel reads a folder and keeps only the files whose
 * names appear in a semicolon-separated filter, matched exactly and without case. It sorts them
 * with NaturalLess and keeps selection and ticks by name when it reads the folder again.
 * TShellListView and TShellListItemModel present the same model, and their selection and check
 * state must stay in step with it. MakeShellThumbnail is tested on its own, and the default
 * command goes through the launcher seam, which TRecordingLauncher replaces here.
 */
#include "platform/seams/Launcher.h"
#include "platform/shelllist/ShellListModel.h"
#include "platform/shelllist/ShellListView.h"
#include "platform/shelllist/ShellThumbnail.h"

#include "RecordingLauncher.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QSignalSpy>

using namespace sprout;

namespace {

// In a void helper a failing ASSERT_TRUE returns only from the helper, but the failure is still
// recorded for the test.
void Touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A Pictures folder as the journal leaves it, plus the things a shell list must not show.
class ShellListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh scratch folder. It holds mixed-case and Cyrillic names, a file
        // literally named with an asterisk, a hidden file, a text file and a folder named like a
        // picture.
        Dir = sprouttest::MakeScratchDir(QStringLiteral("shell"));
        for (const char *name : {"1.jpg", "2.JPG", "10.jpg", "3.png", "*.jpg", ".5.jpg", "notes.txt", "Фото.jpg"})
            Touch(Dir + QLatin1Char('/') + QString::fromUtf8(name));
        QDir(Dir).mkdir(QStringLiteral("4.jpg")); // a folder named like a picture
        // Only the folder is set here; each test chooses its own filter.
        List.SetFolder(Dir);
    }
    QString Dir;
    TShellListModel List;
};

} // namespace

TEST_F(ShellListFixture, FilterShowsExactlyTheNamedFiles)
{
    struct TCase
    {
        const char *Filter;
        QStringList Expected;
    };
    // Entries are split at semicolons, and trailing or empty entries are allowed. A name matches
    // whole and without case, Cyrillic letters included, and the result is sorted, so
    // "2.jpg;10.jpg;1.jpg;" comes back as 1, 2, 10.
    const TCase cases[] = {
        {"1.jpg;", {"1.jpg"}},
        {"2.jpg;10.jpg;1.jpg;", {"1.jpg", "2.JPG", "10.jpg"}}, // natural order, case ignored
        {"3.PNG", {"3.png"}},
        {"фото.JPG;", {"Фото.jpg"}},
        {"/", {}},
        {"", {}},
        {";;", {}},
        {"*", {}},                // no wildcards
        {"*.jpg;", {"*.jpg"}},    // only the file literally named so
        {"?.jpg;1.jp;", {}},
        {"4.jpg;", {}},           // folders are never listed
        {".5.jpg;", {".5.jpg"}},  // hidden files are real entries too
        {"../1.jpg;" , {}},       // a path never matches a name
        {"missing.jpg;1.jpg", {"1.jpg"}},
    };
    for (const TCase &c : cases) {
        List.SetFilter(QString::fromUtf8(c.Filter));
        EXPECT_EQ(List.Names(), c.Expected) << c.Filter;
    }
    List.SetFilter(QStringLiteral("1.jpg"));
    ASSERT_EQ(List.Count(), 1);
    // An item's path is the folder and the file name joined by a slash.
    EXPECT_EQ(List.Item(0).FilePath, Dir + QStringLiteral("/1.jpg"));
}

TEST_F(ShellListFixture, SettingTheFilterOrRefreshReadsTheFolderAgain)
{
    // Three signals are expected below: one for each SetFilter and one for Refresh.
    QSignalSpy items(&List, &TShellListModel::ItemsChanged);
    List.SetFilter(QStringLiteral("1.jpg;11.jpg;"));
    EXPECT_EQ(List.Names(), QStringList{"1.jpg"});

    // 11.jpg is created after the first filter, so it appears only because the second SetFilter,
    // with unchanged text, reads the folder again.
    Touch(Dir + QStringLiteral("/11.jpg"));
    List.SetFilter(QStringLiteral("1.jpg;11.jpg;")); // same text: still re-read
    EXPECT_EQ(List.Names(), (QStringList{"1.jpg", "11.jpg"}));

    QFile::remove(Dir + QStringLiteral("/1.jpg"));
    List.Refresh();
    EXPECT_EQ(List.Names(), QStringList{"11.jpg"});
    EXPECT_EQ(items.count(), 3);

    // A folder that does not exist gives an empty list instead of keeping the old names.
    List.SetFolder(Dir + QStringLiteral("/gone"));
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(ShellListFixture, SelectionIsInListOrderAndFollowsTheFiles)
{
    List.SetFilter(QStringLiteral("10.jpg;1.jpg;2.jpg;3.png;"));
    ASSERT_EQ(List.Names(), (QStringList{"1.jpg", "2.JPG", "3.png", "10.jpg"}));
    QSignalSpy changed(&List, &TShellListModel::SelectionChanged);

    // Indexes 7 and -1 are out of range and are dropped. The rest come back in list order, 1.jpg
    // before 10.jpg, whatever order they were given in.
    List.SetSelection({3, 0, 7, -1});
    EXPECT_EQ(List.SelectedNames(), (QStringList{"1.jpg", "10.jpg"}));
    EXPECT_EQ(List.SelectedFilePaths().first(), Dir + QStringLiteral("/1.jpg"));
    EXPECT_EQ(changed.count(), 1);
    // The same set in another order is no change, so SelectionChanged stays at one.
    List.SetSelection({0, 3}); // no change, no signal
    EXPECT_EQ(changed.count(), 1);

    // A refresh keeps the names still listed; a deleted file leaves the selection.
    QFile::remove(Dir + QStringLiteral("/10.jpg"));
    Touch(Dir + QStringLiteral("/0.jpg"));
    // After the re-read the list is 0.jpg, 1.jpg, 2.JPG, 3.png. 1.jpg stays selected although its
    // index moved from 0 to 1, and the deleted 10.jpg drops out.
    List.SetFilter(QStringLiteral("0.jpg;1.jpg;2.jpg;3.png;10.jpg;"));
    EXPECT_EQ(List.SelectedNames(), QStringList{"1.jpg"});
    EXPECT_EQ(List.SelectedIndexes(), QList<int>{1});

    List.SetSelected(2, true);
    EXPECT_EQ(List.SelectedCount(), 2);
    // Index 99 is past the four items and changes nothing.
    List.SetSelected(99, true);
    EXPECT_EQ(List.SelectedCount(), 2);
    List.SelectAll();
    EXPECT_EQ(List.SelectedCount(), List.Count());
    List.ClearSelection();
    EXPECT_EQ(List.SelectedCount(), 0);

    // Another folder starts without a selection.
    List.SelectAll();
    // Setting even the same folder again clears the selection.
    List.SetFolder(Dir);
    EXPECT_EQ(List.SelectedCount(), 0);
}

TEST(ShellListOrder, NaturalNameOrder)
{
    QStringList names{"10.jpg", "9.jpg", "b.jpg", "A.jpg", "100.jpg", "09.png", "1.jpg"};
    // Numbers in names compare by value, so 9 comes before 10 and 100, and 9.jpg still precedes
    // 09.png; letters ignore case, which puts A.jpg before b.jpg.
    std::sort(names.begin(), names.end(), TShellListModel::NaturalLess);
    EXPECT_EQ(names, (QStringList{"1.jpg", "9.jpg", "09.png", "10.jpg", "100.jpg", "A.jpg", "b.jpg"}));
}

TEST(ShellThumbnail, FitsTheBoxKeepingProportions)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("thumb"));
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(dir + QStringLiteral("/wide.jpg"), "JPEG"));
    QImage tiny(20, 30, QImage::Format_RGB32);
    tiny.fill(Qt::blue);
    ASSERT_TRUE(tiny.save(dir + QStringLiteral("/tiny.png"), "PNG"));
    Touch(dir + QStringLiteral("/clip.mp4"), "not a picture");

    // The 400x200 picture in a 90x90 box is scaled by 90/400, giving 90x45. A larger box, or a
    // picture smaller than the box, keeps the original size, so thumbnails are never enlarged.
    EXPECT_EQ(MakeShellThumbnail(dir + QStringLiteral("/wide.jpg"), 90, 90).size(), QSize(90, 45));
    EXPECT_EQ(MakeShellThumbnail(dir + QStringLiteral("/wide.jpg"), 800, 800).size(), QSize(400, 200));
    EXPECT_EQ(MakeShellThumbnail(dir + QStringLiteral("/tiny.png"), 90, 90).size(), QSize(20, 30));
    // A file that is not a picture and a file that is missing both give a null image.
    EXPECT_TRUE(MakeShellThumbnail(dir + QStringLiteral("/clip.mp4"), 90, 90).isNull());
    EXPECT_TRUE(MakeShellThumbnail(dir + QStringLiteral("/none.jpg"), 90, 90).isNull());
}

// A picture kept with a colour table (what drawing programs save for flat colours) keeps its colours in the
// gallery's thumbnail, scaled down or not.
TEST(ShellThumbnail, APalettePictureKeepsItsColours)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("palette"));
    const QList<QRgb> colours{qRgb(220, 20, 30), qRgb(255, 255, 255)};
    struct TCase
    {
        const char *name;
        QImage::Format format;
        QSize size;
    } const cases[] = {
        {"mono.png", QImage::Format_Mono, QSize(300, 200)},
        {"small-mono.png", QImage::Format_Mono, QSize(40, 30)},
        {"indexed.png", QImage::Format_Indexed8, QSize(300, 200)},
        {"mono.bmp", QImage::Format_Mono, QSize(300, 200)},
    };
    for (const TCase &c : cases) {
        QImage picture(c.size, c.format);
        picture.setColorTable(colours);
        // Every pixel takes index 0, the red entry. The thumbnail's middle must therefore stay
        // strongly red for one-bit and eight-bit pictures, PNG and BMP, and both when scaled down
        // from 300x200 and when kept at 40x30.
        picture.fill(0);
        const QString file = dir + QLatin1Char('/') + QString::fromLatin1(c.name);
        ASSERT_TRUE(picture.save(file)) << c.name;
        const QImage thumb = MakeShellThumbnail(file, 90, 90);
        ASSERT_FALSE(thumb.isNull()) << c.name;
        const QColor middle = thumb.pixelColor(thumb.width() / 2, thumb.height() / 2);
        EXPECT_GT(middle.red(), 200) << c.name;
        EXPECT_LT(middle.green(), 60) << c.name;
        EXPECT_LT(middle.blue(), 60) << c.name;
    }
}

TEST_F(ShellListFixture, ViewSelectionAndModelSelectionStayInStep)
{
    TShellListView view(List);
    List.SetFilter(QStringLiteral("1.jpg;2.jpg;3.png;notes.txt;"));
    // notes.txt is listed because the filter names it, and the view gives it a non-null icon.
    ASSERT_EQ(view.model()->rowCount(), 4);
    EXPECT_EQ(view.model()->index(2, 0).data().toString(), QStringLiteral("3.png"));
    EXPECT_FALSE(view.model()->index(3, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // Rows selected in the view's selection model must reach the list model; rows 1 and 3 are
    // 2.JPG and notes.txt.
    view.selectionModel()->select(view.model()->index(1, 0), QItemSelectionModel::Select);
    view.selectionModel()->select(view.model()->index(3, 0), QItemSelectionModel::Select);
    EXPECT_EQ(List.SelectedNames(), (QStringList{"2.JPG", "notes.txt"}));

    // In the other direction, a model selection replaces the view's, leaving only row 0 selected.
    List.SetSelection({0});
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 1);
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(0, 0)));

    // The model keeps its selection through a refresh, and so does the view.
    List.Refresh();
    EXPECT_EQ(List.SelectedNames(), QStringList{"1.jpg"});
    EXPECT_TRUE(view.selectionModel()->isSelected(view.model()->index(0, 0)));

    // Setting a thumbnail size also switches the view to icon mode with that icon size.
    view.SetThumbnailSize(200, 200);
    EXPECT_EQ(view.iconSize(), QSize(200, 200));
    EXPECT_EQ(view.viewMode(), QListView::IconMode);
}

TEST_F(ShellListFixture, DefaultCommandOpensTheFileUnlessRefused)
{
    TRecordingLauncher launcher;
    SetLauncher(&launcher);
    TShellListView view(List);
    List.SetFilter(QStringLiteral("3.png;"));

    QStringList verbs;
    // The hook gets the verb before the launcher is called and refuses the command by returning
    // false; it records each verb so the test can see when it was asked.
    view.BeforeShellCommand = [&](const QString &verb) {
        verbs.append(verb);
        return verb == QStringLiteral("default");
    };
    EXPECT_TRUE(view.RunDefaultCommand(0));
    // With only 3.png listed, row 1 does not exist; the final check on verbs shows the hook was
    // never asked about it.
    EXPECT_FALSE(view.RunDefaultCommand(1));
    ASSERT_EQ(launcher.Calls.size(), 1);
    EXPECT_EQ(launcher.Calls[0].Kind, QStringLiteral("open"));
    EXPECT_EQ(launcher.Calls[0].Target, Dir + QStringLiteral("/3.png"));

    // A hook that refuses stops the command, so the launcher records no new call.
    view.BeforeShellCommand = [](const QString &) { return false; };
    EXPECT_FALSE(view.RunDefaultCommand(0));
    EXPECT_EQ(launcher.Calls.size(), 1);
    EXPECT_EQ(verbs, QStringList{"default"});
    SetLauncher(nullptr);
}

TEST_F(ShellListFixture, CheckBoxesAreKeptByNameAndReachTheView)
{
    List.SetFilter(QStringLiteral("1.jpg;2.JPG;10.jpg;3.png"));
    ASSERT_EQ(List.Names(), (QStringList{"1.jpg", "2.JPG", "3.png", "10.jpg"}));
    TShellListItemModel items(List);
    const QModelIndex first = items.index(0);
    // Without check boxes the items carry none.
    EXPECT_FALSE(items.data(first, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(items.flags(first) & Qt::ItemIsUserCheckable);
    // setData with a check state is refused while check boxes are off.
    EXPECT_FALSE(items.setData(first, Qt::Checked, Qt::CheckStateRole));

    List.SetCheckBoxes(true);
    EXPECT_TRUE(items.flags(first) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(items.data(first, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QSignalSpy changed(&List, &TShellListModel::CheckedChanged);
    // Ticking row 1 through the item model reaches the list model, fires CheckedChanged once and
    // leaves the selection alone.
    EXPECT_TRUE(items.setData(items.index(1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(List.IsChecked(1));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(List.IsSelected(1)); // a tick is no selection

    // A new filter keeps the ticks of the names still listed; new names come unticked.
    List.SetFilter(QStringLiteral("2.JPG;notes.txt"));
    // 2.JPG was row 1 and is now row 0, still ticked; notes.txt is newly listed and starts
    // unticked.
    ASSERT_EQ(List.Names(), (QStringList{"2.JPG", "notes.txt"}));
    EXPECT_TRUE(List.IsChecked(0));
    EXPECT_FALSE(List.IsChecked(1));

    List.SetAllChecked(true);
    EXPECT_EQ(List.CheckedCount(), 2);
    List.SetAllChecked(false);
    EXPECT_EQ(List.CheckedCount(), 0);
    // Rows out of range read as unticked.
    EXPECT_FALSE(List.IsChecked(-1));
    EXPECT_FALSE(List.IsChecked(5));
}
