/*
 * Checks that a grid's column layout goes to a file and comes back. SaveLayout on the plant view
 * writes order, widths, visibility and sorting of it and its feeding detail; RestoreLayout reads
 * such a file, and ApplyLayoutBytes takes the bytes directly. The bytes are JSON with format
 * SproutholdGridLayout and version 1; stored columns are matched by name, columns marked
 * StoredInLayout false are left to the program, and a stored width never goes below a column's
 * minimum. A file that is missing, or damaged or foreign in any part, fails with a reason and
 * leaves both views as built.
 */
#include "platform/grid/GridModel.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace sprout;

namespace {

// The plant grid (jGrid2.dat) with its feeding level and the run-time feeding columns.
struct Grids
{
    TGridTableView plants{QStringLiteral("cxGridPlants")};
    TGridTableView feeding{QStringLiteral("cxGridPlantWhatering")};
    // Five plant columns at width 50 and twelve feeding columns Column0 to Column11, of which 10
    // and 11 are hidden and kept out of layouts; feeding widths stay at the default, which the
    // failure test expects to be 64.
    Grids()
    {
        for (const char *n : {"num", "mark", "roots", "name", "gender"}) {
            TGridColumn c;
            c.Name = QString::fromLatin1(n);
            c.Width = 50;
            plants.AddColumn(c);
        }
        for (int i = 0; i < 12; ++i) {
            TGridColumn c;
            c.Name = QStringLiteral("Column%1").arg(i);
            if (i >= 10) {
                c.StoredInLayout = false;
                c.Visible = false;
            }
            feeding.AddColumn(c);
        }
        plants.SetDetailView(&feeding);
    }
};

// Writes bytes to name in the layout scratch folder without checking either step; f is closed when
// it is destroyed, before the caller uses the path.
QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = sprouttest::MakeScratchDir("layout") + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(GridLayout, RoundTripRestoresOrderWidthsVisibilityAndSorting)
{
    const QString path = sprouttest::MakeScratchDir("layout") + "/jGrid2.dat";
    {
        // Saved from views that live only in this block and restored into a fresh set, so nothing
        // but the file carries the layout across.
        Grids a;
        a.plants.SetColumnOrder({3, 0, 1, 4, 2});
        a.plants.SetColumnWidth(3, 180);
        a.plants.SetColumnVisible(1, false);
        a.plants.SetSorting(3, TGridSortOrder::Descending);
        a.feeding.SetColumnWidth(6, 77);
        // The program's own columns: shown and sized at run time, never taken from a layout.
        a.feeding.SetColumnVisible(10, true);
        a.feeding.SetColumnWidth(10, 160);
        QString error;
        ASSERT_TRUE(a.plants.SaveLayout(path, &error)) << error.toStdString();
    }
    Grids b;
    // Column 10 was shown at 160 when saved; here it gets 33 beforehand, and after the restore it
    // is still hidden at 33 with 10 and 11 still closing the order, so the layout touched neither.
    b.feeding.SetColumnWidth(10, 33);
    ASSERT_TRUE(b.plants.RestoreLayout(path));
    EXPECT_EQ(b.plants.ColumnOrder(), (QList<int>{3, 0, 1, 4, 2}));
    EXPECT_EQ(b.plants.Column(3).Width, 180);
    EXPECT_FALSE(b.plants.Column(1).Visible);
    EXPECT_TRUE(b.plants.Column(2).Visible);
    EXPECT_EQ(b.plants.SortColumn(), 3);
    EXPECT_EQ(b.plants.SortOrder(), TGridSortOrder::Descending);
    EXPECT_EQ(b.feeding.Column(6).Width, 77);
    EXPECT_FALSE(b.feeding.Column(10).Visible);
    EXPECT_EQ(b.feeding.Column(10).Width, 33);
    EXPECT_EQ(b.feeding.ColumnOrder().mid(10), (QList<int>{10, 11}));
}

TEST(GridLayout, ColumnsMissingOnEitherSideKeepTheirPlaces)
{
    Grids g;
    // No sort is stored, so the sort column stays -1; mark, roots and name are not listed and keep
    // positions 1 to 3.
    const QByteArray bytes = R"({"format":"SproutholdGridLayout","version":1,"columns":[
        {"name":"gender","width":90,"visible":true},
        {"name":"gone","width":10,"visible":false},
        {"name":"num","width":20,"visible":true}]})";
    ASSERT_TRUE(g.plants.ApplyLayoutBytes(bytes));
    // "num" and "gender" swap their places; the unknown column is passed over.
    EXPECT_EQ(g.plants.ColumnOrder(), (QList<int>{4, 1, 2, 3, 0}));
    EXPECT_EQ(g.plants.Column(4).Width, 90);
    EXPECT_EQ(g.plants.Column(0).Width, 20);
    EXPECT_EQ(g.plants.SortColumn(), -1);
}

TEST(GridLayout, AStoredWidthNeverNarrowsAColumnBelowItsMinimum)
{
    Grids g;
    TGridColumn gender = g.plants.Column(4);
    // The applied width is the larger of the stored width and the minimum: 110 against 140 gives
    // 140, and 200 against 140 gives 200.
    gender.Width = gender.MinWidth = 140;
    g.plants.SetColumn(4, gender);
    const QByteArray bytes = R"({"format":"SproutholdGridLayout","version":1,"columns":[
        {"name":"gender","width":110,"visible":true},
        {"name":"name","width":30,"visible":true}]})";
    ASSERT_TRUE(g.plants.ApplyLayoutBytes(bytes));
    EXPECT_EQ(g.plants.Column(4).Width, 140); // a layout stored before the column needed more
    EXPECT_EQ(g.plants.Column(3).Width, 30);  // no minimum: as stored
    const QByteArray wider = R"({"format":"SproutholdGridLayout","version":1,"columns":[
        {"name":"gender","width":200,"visible":true}]})";
    ASSERT_TRUE(g.plants.ApplyLayoutBytes(wider));
    EXPECT_EQ(g.plants.Column(4).Width, 200); // the user's wider column stays
}

TEST(GridLayout, UnreadableOrForeignFilesLeaveTheGridAsDesigned)
{
    const QList<QByteArray> files = {
        QByteArray(),
        QByteArray("\x00\x01\x02garbage", 10),
        R"({"format":"SproutholdGridLayout","version":1,"columns":[{"name":"num","width":20,"visible":true})",
        R"({"format":"OtherGrid","version":1,"columns":[]})",
        R"({"format":"SproutholdGridLayout","version":2,"columns":[]})",
        R"({"format":"SproutholdGridLayout","version":1,"columns":{}})",
        R"({"format":"SproutholdGridLayout","version":1,"columns":[{"name":"num","width":-5,"visible":true}]})",
        R"({"format":"SproutholdGridLayout","version":1,"columns":[{"name":"num","width":"wide","visible":true}]})",
        // damaged in its second part: the first part must not be applied either
        R"({"format":"SproutholdGridLayout","version":1,"columns":[{"name":"num","width":20,"visible":false}],
            "sort":{"column":"num","order":"sideways"}})",
        R"({"format":"SproutholdGridLayout","version":1,"columns":[{"name":"num","width":20,"visible":false}],
            "detail":{"columns":[{"name":"Column1","width":1}]}})",
    };
    for (const QByteArray &bytes : files) {
        // A fresh pair of views per file, so whatever one file might have applied cannot carry
        // into the next; the checks after it are the state the views are built with.
        Grids g;
        const QString path = WriteFile("jGrid2.dat", bytes);
        QString error;
        EXPECT_FALSE(g.plants.RestoreLayout(path, &error)) << bytes.constData();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(g.plants.ColumnOrder(), (QList<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(g.plants.Column(0).Width, 50);
        EXPECT_TRUE(g.plants.Column(0).Visible);
        EXPECT_EQ(g.feeding.Column(1).Width, 64);
        EXPECT_EQ(g.plants.SortColumn(), -1);
    }
    Grids g;
    // A missing file fails too, here without asking for the reason.
    EXPECT_FALSE(g.plants.RestoreLayout(sprouttest::MakeScratchDir("layout") + "/missing.dat"));
}

TEST(GridLayout, SaveReplacesTheFileAndFailsCleanlyWithoutAFolder)
{
    Grids g;
    const QString path = WriteFile("jGrid1.dat", "old");
    // The file held other bytes before, so finding the format marker shows it was replaced.
    ASSERT_TRUE(g.plants.SaveLayout(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("SproutholdGridLayout"));
    QString error;
    EXPECT_FALSE(g.plants.SaveLayout(sprouttest::TestHome() + "/no/such/dir/jGrid1.dat", &error));
    EXPECT_FALSE(error.isEmpty());
}
