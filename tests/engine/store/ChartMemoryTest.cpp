/*
 * Tests the chart store: points stay sorted by signed X with one point per X, indexes that name
 * nothing are rejected, series lookup folds only ASCII case, and charts.dat is saved byte for
 * byte. Bytes and Blob build the expected file. Each array gets an element-size, kind and count
 * byte and a little-endian 32-bit hash of its elements, and the point, series and chart blobs nest
 * inside one another. Loading must replace what the store held, and must leave it empty when the
 * file is missing, truncated, damaged or foreign.
 */
#include "engine/store/ChartMemory.h"

#include "engine/encoding/DynArray.h"
#include "platform/files/SafeFile.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace sprout {
namespace {

// X values of a series in stored order, so one vector comparison checks the ordering.
std::vector<qint32> Xs(const TChartSerieItem &serie)
{
    std::vector<qint32> xs;
    for (const TChartPointItem &p : serie.PointItems)
        xs.push_back(p.XValue);
    return xs;
}

// One chart (Y maximum 100, X maximum 30) with one empty series at index 0. AddPoint(0, 0, …) and
// the load tests start from this state.
TSproutholdChartMemory OneEmptySeries()
{
    TSproutholdChartMemory memory;
    memory.AddChart(QStringLiteral(u"Рост"), 100, 30);
    memory.AddSerie(0, QStringLiteral("A"), 0xFF);
    return memory;
}

TEST(ChartMemory, PointsStaySortedAndUniqueByX)
{
    struct Case {
        const char *what;
        std::vector<std::pair<qint32, long double>> adds;
        std::vector<qint32> xs;
        std::vector<long double> ys;
    };
    // Each case lists AddPoint calls as (X, Y) pairs and the X and Y sequences expected
    // afterwards. For example, adding {5,1}, {2,2}, {5,8} leaves X 2,5 with Y 2,8: the second add
    // at X 5 overwrites Y in place and adds no point.
    const Case cases[] = {
        {"out of order", {{5, 1}, {2, 2}, {9, 3}, {7, 4}}, {2, 5, 7, 9}, {2, 1, 4, 3}},
        {"same X replaces Y only", {{5, 1}, {2, 2}, {5, 8}}, {2, 5}, {2, 8}},
        {"negative X first (signed)", {{3, 1}, {-4, 2}, {0, 3}, {-1, 4}}, {-4, -1, 0, 3}, {2, 4, 3, 1}},
        {"extremes", {{INT32_MAX, 1}, {INT32_MIN, 2}, {0, 3}}, {INT32_MIN, 0, INT32_MAX}, {2, 3, 1}},
        {"descending input", {{3, 3}, {2, 2}, {1, 1}}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        TSproutholdChartMemory memory = OneEmptySeries();
        // AddPoint takes Y before X, the reverse of the pairs in the table.
        for (const auto &[x, y] : c.adds)
            ASSERT_TRUE(memory.AddPoint(0, 0, y, x)) << c.what;
        const TChartSerieItem &serie = memory.Charts[0].SerieItems[0];
        EXPECT_EQ(Xs(serie), c.xs) << c.what;
        // The size is asserted first, so the loop below cannot index PointItems past its end.
        ASSERT_EQ(serie.PointItems.size(), qsizetype(c.ys.size())) << c.what;
        for (size_t i = 0; i < c.ys.size(); ++i)
            EXPECT_EQ(serie.PointItems[qsizetype(i)].YValue, c.ys[i]) << c.what << " point " << i;
    }
}

TEST(ChartMemory, IndexesThatNameNothingChangeNothing)
{
    TSproutholdChartMemory memory = OneEmptySeries();
    memory.AddPoint(0, 0, 1, 1);
    // Snapshot of the whole store; every rejected call below must leave it equal.
    const TSproutholdCharts before = memory.Charts;
    EXPECT_FALSE(memory.AddSerie(1, QStringLiteral("B"), 0));
    EXPECT_FALSE(memory.AddSerie(-1, QStringLiteral("B"), 0));
    EXPECT_FALSE(memory.AddPoint(0, 1, 1, 2));
    EXPECT_FALSE(memory.AddPoint(-1, 0, 1, 2));
    // The series holds only the point added at X 1, which is index 0, so index 1 names nothing.
    EXPECT_FALSE(memory.DeletePoint(0, 0, 1));
    EXPECT_FALSE(memory.DeletePoint(0, 0, -1));
    EXPECT_FALSE(memory.DeleteSerie(0, 1));
    EXPECT_FALSE(memory.DeleteChart(1));
    EXPECT_FALSE(memory.DeleteChart(-1));
    EXPECT_EQ(memory.Charts, before);

    // With valid indexes the deletes succeed in turn, emptying the points, then the series, then
    // the charts.
    EXPECT_TRUE(memory.DeletePoint(0, 0, 0));
    EXPECT_TRUE(memory.Charts[0].SerieItems[0].PointItems.isEmpty());
    EXPECT_TRUE(memory.DeleteSerie(0, 0));
    EXPECT_TRUE(memory.Charts[0].SerieItems.isEmpty());
    EXPECT_TRUE(memory.DeleteChart(0));
    EXPECT_TRUE(memory.Charts.isEmpty());
}

TEST(ChartMemory, SerieByNameIgnoresAsciiCaseOnly)
{
    TSproutholdChartMemory memory;
    memory.AddChart(QStringLiteral("c"), 1, 1);
    // A chart with no series gives -1 rather than failing.
    EXPECT_EQ(memory.GetSerieIndexByName(0, QStringLiteral("x")), -1); // no series
    memory.AddSerie(0, QStringLiteral("pH"), 0);
    memory.AddSerie(0, QStringLiteral(u"Рост"), 0);
    memory.AddSerie(0, QStringLiteral("PH"), 0);
    EXPECT_EQ(memory.GetSerieIndexByName(0, QStringLiteral("ph")), 0);
    // "pH" and "PH" fold to the same name, and the lower index wins.
    EXPECT_EQ(memory.GetSerieIndexByName(0, QStringLiteral("PH")), 0); // the first match
    EXPECT_EQ(memory.GetSerieIndexByName(0, QStringLiteral(u"Рост")), 1);
    // Cyrillic letters are compared exactly, so only the identically cased name matches.
    EXPECT_EQ(memory.GetSerieIndexByName(0, QStringLiteral(u"рост")), -1);
    EXPECT_EQ(memory.GetSerieIndexByName(0, QStringLiteral(u"РОСТ")), -1);
    EXPECT_EQ(memory.GetSerieIndexByName(0, QStringLiteral("pH ")), -1);
    // A chart index past the end also gives -1.
    EXPECT_EQ(memory.GetSerieIndexByName(5, QStringLiteral("pH")), -1);
}

// charts.dat of one chart "T" (Y maximum 10, X maximum 30) with one series "A" (colour $0000FF) holding the
// point (-2; 1.5), byte by byte.
QByteArray Bytes(std::initializer_list<int> bytes)
{
    // Each int becomes one byte by truncation to char, so values are written as 0..255.
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// elemSize is written as given and is not compared with the length of elements. count goes into a
// single byte, which is enough for the 0 and 1 used here.
QByteArray Blob(int elemSize, int kind, int count, const QByteArray &elements)
{
    QByteArray out = Bytes({elemSize, kind, count});
    // The hash covers only the elements, not the three header bytes before it.
    const quint32 hash = ComputeHash32(elements);
    out += Bytes({int(hash & 0xFF), int(hash >> 8 & 0xFF), int(hash >> 16 & 0xFF), int(hash >> 24)});
    return out + elements;
}

QByteArray SmallChartFile()
{
    const QByteArray f80_1_5 = Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F});
    const QByteArray f80_10 = Bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0x40});
    // A point is the 10-byte Y, two zero bytes and X in four little-endian bytes, 16 bytes in all,
    // matching the element size given to its blob.
    const QByteArray point = f80_1_5 + Bytes({0, 0}) + Bytes({0xFE, 0xFF, 0xFF, 0xFF});
    const QByteArray serie = Bytes({0xFF, 0, 0, 0}) + Bytes({2, 'A', 0}) + Blob(16, 0, 1, point);
    // The series blob sits inside the chart, and the chart inside the file blob. So the point's
    // bytes are covered by three hashes: the series one, the chart one and the file one.
    const QByteArray chart = Bytes({2, 'T', 0}) + Bytes({0, 0, 0, 0}) + f80_10 + Bytes({0, 0}) + Bytes({30, 0, 0, 0})
        + Blob(12, 14, 1, serie) + Bytes({0, 0, 0, 0});
    return Blob(32, 14, 1, chart);
}

TEST(ChartMemory, ChartsDatBytesOfASmallChart)
{
    TSproutholdChartMemory memory;
    memory.AddChart(QStringLiteral("T"), 10, 30);
    memory.AddSerie(0, QStringLiteral("A"), 0x0000FF);
    memory.AddPoint(0, 0, 1.5L, -2);

    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("charts"));
    const QString file = dir + QStringLiteral("/charts.dat");
    QString error;
    ASSERT_TRUE(memory.SaveToFile(file, &error)) << error.toStdString();
    QByteArray written;
    ASSERT_TRUE(ReadWholeFile(file, written));
    // Spaced hex strings give a byte-by-byte readable difference on failure.
    EXPECT_EQ(written.toHex(' ').toStdString(), SmallChartFile().toHex(' ').toStdString());

    TSproutholdChartMemory loaded;
    loaded.AddChart(QStringLiteral("old"), 1, 1); // replaced by the load
    ASSERT_TRUE(loaded.LoadFromFile(file));
    // Equality includes Y as long double, so the 10-byte value must read back exactly.
    EXPECT_EQ(loaded.Charts, memory.Charts);

    // An empty store writes the empty array and loads back empty.
    TSproutholdChartMemory empty;
    ASSERT_TRUE(empty.SaveToFile(file));
    ASSERT_TRUE(ReadWholeFile(file, written));
    // An empty store is three header bytes with count 0 and no hash. Blob always appends four hash
    // bytes, so this case is written out by hand.
    EXPECT_EQ(written, Bytes({32, 14, 0}));
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_TRUE(loaded.Charts.isEmpty());
}

TEST(ChartMemory, MissingOrDamagedFileLoadsNoCharts)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("charts"));
    QByteArray damaged = SmallChartFile();
    damaged[damaged.size() - 8] = char(0x55); // inside the point: the hash no longer fits
    QByteArray truncated = SmallChartFile();
    // Dropping the last byte removes one of the chart's four trailing zero bytes.
    truncated.chop(1);
    for (const QByteArray &bytes : {damaged, truncated, QByteArray("not a chart file")}) {
        ASSERT_TRUE(WriteFileAtomically(dir + QStringLiteral("/charts.dat"), bytes));
        // The store starts non-empty, so this shows that a failed load clears it instead of
        // keeping the old chart.
        TSproutholdChartMemory memory = OneEmptySeries();
        EXPECT_FALSE(memory.LoadFromFile(dir + QStringLiteral("/charts.dat")));
        EXPECT_TRUE(memory.Charts.isEmpty());
    }
    TSproutholdChartMemory memory = OneEmptySeries();
    // A missing file behaves the same way: false, and no charts.
    EXPECT_FALSE(memory.LoadFromFile(dir + QStringLiteral("/none.dat")));
    EXPECT_TRUE(memory.Charts.isEmpty());
}

} // namespace
} // namespace sprout
