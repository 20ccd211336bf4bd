/*
 * Exercises the engine's charts tab: charts, series and points are added, edited and deleted,
 * drawn into chart view panes, listed in the chart and series grids, saved to charts.dat and read
 * back when a project opens; a second part covers the feeding chart, drawn per plant from the
 * journal's fertiliser amounts. Shown and ShownLines turn a drawn pane and its lines into text,
 * and ChartRows and SeriesRows do the same for the grids, so one comparison checks many properties
 * at once. EngineCharts creates a fresh project for each test and fixes the chart options first;
 * EngineFeedingChart adds journal shortcuts on top of that fixture.
 */
#include "EngineCalChartsSupport.h"

#include "engine/helpers/TextHelpers.h"
#include "platform/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace sprout::calcharts {
namespace {

// What the charts tab shows of a pane: its title, the axis captions, which grids are drawn, the X range,
// whether the crosshair follows the mouse and whether the navigator is under the chart.
QString Shown(const TChartPane &pane)
{
    const auto on = [](bool shown) { return shown ? QStringLiteral("on") : QStringLiteral("off"); };
    return QStringLiteral("%1 | %2 / %3 | grid X %4 Y %5 | X %6..%7 | cross %8 | navigator %9")
        .arg(pane.Title.Text, pane.XAxis.Text, pane.YAxis.Text, on(pane.XGrid.Visible), on(pane.YGrid.Visible))
        .arg(pane.XRange.Minimum)
        .arg(pane.XRange.Maximum)
        .arg(on(pane.Crosshair.Visible), on(pane.Navigator.Visible));
}

// Of each line: its legend, colour (line and markers), whether it and its values are shown, the Y scale and
// the points: "legend #rrggbb shown|hidden values|plain Y min..max [x=y ...]".
std::vector<QString> ShownLines(const TChartPane &pane)
{
    std::vector<QString> lines;
    for (const TChartSeries &s : pane.Series) {
        // A line counts as one colour only when its line colour and marker fill both equal the
        // series colour; otherwise "(mixed)" follows the colour, so a mismatch fails the text
        // comparison.
        const bool oneColour = s.LineColor == s.Color && s.Marker.FillColor == s.Color;
        // The colour prints as six zero-padded hex digits, for example 0x00FF00 as "00ff00". An
        // auto-ranged Y scale prints "auto" at both ends instead of numbers.
        QString line = QStringLiteral("%1 #%2%3 %4 %5 Y %6..%7 [")
                           .arg(s.LegendText)
                           .arg(s.Color, 6, 16, QLatin1Char('0'))
                           .arg(oneColour ? QString() : QStringLiteral("(mixed)"))
                           .arg(s.Visible ? QStringLiteral("shown") : QStringLiteral("hidden"))
                           .arg(s.ShowValues ? QStringLiteral("values") : QStringLiteral("plain"))
                           .arg(s.YAutoRange ? QStringLiteral("auto") : QString::number(s.YMinimum))
                           .arg(s.YAutoRange ? QStringLiteral("auto") : QString::number(s.YMaximum));
        for (qsizetype p = 0; p < s.Points.size(); ++p)
            line += (p ? QStringLiteral(" ") : QString()) + QString::number(s.Points[p].X) + QLatin1Char('=')
                + QString::number(s.Points[p].Y);
        lines.push_back(line + QLatin1Char(']'));
    }
    return lines;
}

class EngineCharts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateProject(engine, models);
        // These options are set before every test, so drawings in this fixture expect the
        // crosshair on, X grid lines on and Y grid lines off.
        engine.ChartCrossVisible = true;
        engine.ChartXGridVisible = true;
        engine.ChartYGridVisible = false;
    }

    TGridDataController *ChartGrid() const { return models.Charts->DataController(); }
    TGridDataController *SeriesGrid() const { return models.ChartPoints->DataController(); }
    TSproutholdCharts &Charts() const { return engine.prjChartMemory->Charts; }
    QString ChartsFile() const { return engine.ProjectPath + QStringLiteral("/charts.dat"); }
    // The file is read into a separate memory object so it can be compared with the engine's
    // in-memory charts; a failed load is reported but the test goes on with what was read.
    TSproutholdCharts OnDisk() const
    {
        TSproutholdChartMemory memory;
        EXPECT_TRUE(memory.LoadFromFile(ChartsFile()));
        return memory.Charts;
    }
    std::vector<QString> ChartRows() const
    {
        std::vector<QString> rows;
        for (int r = 0; r < ChartGrid()->RecordCount(); ++r)
            rows.push_back(ChartGrid()->Value(r, kChartNumber).toString() + QLatin1Char(':') + ChartGrid()->Value(r, kChartName).toString());
        return rows;
    }
    // "shown:colour:name[x=y ...]" per series row.
    std::vector<QString> SeriesRows() const
    {
        std::vector<QString> rows;
        for (int r = 0; r < SeriesGrid()->RecordCount(); ++r) {
            QString row = SeriesGrid()->Value(r, kSerieVisible).toString() + QLatin1Char(':') + SeriesGrid()->Value(r, kSerieColor).toString()
                + QLatin1Char(':') + SeriesGrid()->Value(r, kSerieName).toString() + QLatin1Char('[');
            const TGridDataController *points = SeriesGrid()->ExistingDetail(r);
            for (int p = 0; points && p < points->RecordCount(); ++p)
                row += (p ? QStringLiteral(" ") : QString()) + points->Value(p, kPointX).toString() + QLatin1Char('=')
                    + points->Value(p, kPointY).toString();
            rows.push_back(row + QLatin1Char(']'));
        }
        return rows;
    }
    // Two charts as the charts tab makes them; the second is focused and holds two series.
    void MakeTwoCharts()
    {
        // NewChart takes the name, then the Y maximum, then the X maximum: the second chart gets Y
        // 50.5 and X 30. Each new chart becomes the focused row, so the series and points that
        // follow go to the second chart.
        ASSERT_TRUE(engine.NewChart(QStringLiteral("first"), 10, 20));
        ASSERT_TRUE(engine.NewChart(QStringLiteral(u"Рост"), 50.5L, 30));
        ASSERT_TRUE(engine.NewChartSerie(QStringLiteral("h"), 0x0000FF));
        ASSERT_TRUE(engine.NewChartSerie(QStringLiteral("w"), 0x00FF00));
        // Each point is X, Y and the series index. Series 0 gets X 5 twice, and the later Y 2.5
        // replaces 1.5.
        ASSERT_TRUE(engine.NewChartPoints({{5, 1.5L, 0}, {2, 3, 0}, {9, 4, 1}, {5, 2.5L, 0}}));
    }

    TSproutholdEngine engine;
    TWindowModels models;
};

TEST_F(EngineCharts, NewChartAddsAFocusedRowAnEmptyPaneAndTheFile)
{
    ASSERT_TRUE(engine.NewChart(QStringLiteral("a"), 10, 20));
    ASSERT_TRUE(engine.NewChart(QStringLiteral("b"), 7.25L, 40));
    EXPECT_EQ(ChartRows(), (std::vector<QString>{QStringLiteral("1:a"), QStringLiteral("2:b")}));
    // The new row is both focused and scrolled to the top, and the pane is reset to an empty
    // default one.
    EXPECT_EQ(ChartGrid()->FocusedRecordIndex(), 1);
    EXPECT_EQ(ChartGrid()->TopRowIndex(), 1);
    ASSERT_EQ(models.ChartView.PaneCount(), 1);
    EXPECT_EQ(*models.ChartView.Pane(0), TChartPane());
    ASSERT_EQ(Charts().size(), 2);
    EXPECT_EQ(Charts()[1].ChartName, QStringLiteral("b"));
    EXPECT_EQ(Charts()[1].YAxisMaxView, 7.25L);
    EXPECT_EQ(Charts()[1].XAxisMaxView, 40u);
    EXPECT_EQ(OnDisk(), Charts());
}

// A charts file that cannot be written: the change stays in memory, and the message says that the charts were
// not saved, not only the file system's reason.
TEST_F(EngineCharts, AFailedWriteSaysTheChartsWereNotSaved)
{
    ASSERT_TRUE(engine.NewChart(QStringLiteral("a"), 10, 20));
    ASSERT_TRUE(QFile::remove(ChartsFile()));
    // A directory now occupies the file's name, so the atomic write must fail.
    ASSERT_TRUE(QDir().mkdir(ChartsFile())); // nothing can be written under this name
    const TEngineResult saved = engine.NewChart(QStringLiteral("b"), 10, 20);
    EXPECT_TRUE(saved.IsFailed());
    EXPECT_TRUE(saved.Message().startsWith(
        QStringLiteral(u"Не удалось сохранить графики проекта %1: ").arg(QDir::toNativeSeparators(ChartsFile()))))
        << saved.Message().toStdString();
    // Both charts remain in memory even though the write failed.
    EXPECT_EQ(Charts().size(), 2);
}

TEST_F(EngineCharts, LoadChartDrawsEverySeriesAndFillsTheSeriesGrid)
{
    MakeTwoCharts();
    EXPECT_EQ(OnDisk(), Charts());
    // The later entry for series 0 at X 5 won; the points are in X order.
    EXPECT_EQ(SeriesRows(), (std::vector<QString>{QStringLiteral("true:255:h[2=3 5=2.5]"),
                                                  QStringLiteral("true:65280:w[9=4]")}));

    // The spy counts Changed signals, so the test fails if drawing the pane emits one signal per
    // property.
    QSignalSpy changed(&models.ChartView, &TChartView::Changed);
    engine.LoadChart(1, true);
    EXPECT_EQ(changed.count(), 1); // one update for the whole drawing
    ASSERT_EQ(models.ChartView.PaneCount(), 1);
    const TChartPane &pane = *models.ChartView.Pane(0);
    // The title is the chart name, the X range runs from 0 to the chart's X maximum, and each
    // line's Y scale runs from -1 to the chart's Y maximum.
    EXPECT_EQ(Shown(pane),
              QStringLiteral(u"Рост | ось X / ось Y | grid X on Y off | X 0..30 | cross on | navigator on"));
    EXPECT_EQ(ShownLines(pane), (std::vector<QString>{QStringLiteral("h #0000ff shown plain Y -1..50.5 [2=3 5=2.5]"),
                                                      QStringLiteral("w #00ff00 shown plain Y -1..50.5 [9=4]")}));
    // Lines of width 2 with round markers outlined in black.
    for (const TChartSeries &s : pane.Series) {
        EXPECT_EQ(s.Type, TChartType::XYLine);
        EXPECT_EQ(s.LineWidth, 2);
        EXPECT_EQ(s.Marker.Shape, TChartMarkerShape::Circle);
        EXPECT_EQ(s.Marker.Size, 6);
        EXPECT_EQ(s.Marker.OutlineColor, 0x000000u);
    }

    // Options apply to the next drawing.
    engine.ChartShowValues = true;
    engine.ChartCrossVisible = false;
    engine.LoadChart(1, false);
    EXPECT_TRUE(models.ChartView.Pane(0)->Series[0].ShowValues);
    EXPECT_FALSE(models.ChartView.Pane(0)->Crosshair.Visible);
}

TEST_F(EngineCharts, ChartWithoutSeriesAndIndexesThatNameNoChart)
{
    MakeTwoCharts();
    // The second argument decides whether the series grid is refilled. A chart with no series
    // gives an empty default pane and an empty grid.
    engine.LoadChart(0, true); // no series: an empty pane, an empty grid
    ASSERT_EQ(models.ChartView.PaneCount(), 1);
    EXPECT_EQ(*models.ChartView.Pane(0), TChartPane());
    EXPECT_TRUE(SeriesRows().empty());

    engine.LoadChart(1, true);
    const TChartPane drawn = *models.ChartView.Pane(0);
    // For an index that names no chart, refilling empties the series grid, not refilling leaves it
    // as it was, and in both cases the last drawing stays. Chart 1 is loaded again after each
    // index to restore the grid's two rows.
    for (int index : {-1, 2, -7}) {
        engine.LoadChart(index, false);
        EXPECT_EQ(SeriesRows().size(), 2u) << index;
        engine.LoadChart(index, true);
        EXPECT_TRUE(SeriesRows().empty()) << index;
        ASSERT_EQ(models.ChartView.PaneCount(), 1);
        EXPECT_EQ(*models.ChartView.Pane(0), drawn) << index; // the drawing stays
        engine.LoadChart(1, true);
    }

    // No chart focused: the operations on the focused chart do nothing.
    const TSproutholdCharts before = Charts();
    ChartGrid()->SetFocusedRecordIndex(-1);
    // With the file removed, any save would make it again, so its absence at the end proves that
    // none of these calls wrote.
    QFile::remove(ChartsFile());
    EXPECT_TRUE(engine.NewChartSerie(QStringLiteral("x"), 1).IsNothingToDo());
    EXPECT_TRUE(engine.NewChartPoint(0, 1, 1).IsNothingToDo());
    EXPECT_TRUE(engine.NewChartPoints({{1, 1, 0}}).IsNothingToDo());
    EXPECT_TRUE(engine.EditChartSerie(1, 2, QStringLiteral("x"), 1).IsNothingToDo());
    EXPECT_TRUE(engine.DeleteChartSerie(1, -1).IsNothingToDo());
    EXPECT_TRUE(engine.DeleteChartPoint(1, 0, 2).IsNothingToDo());
    EXPECT_TRUE(engine.DeleteChart(-1).IsNothingToDo());
    EXPECT_TRUE(engine.EditChart(3, QStringLiteral("x"), 1, 1).IsNothingToDo());
    EXPECT_TRUE(engine.ChangeChartMaxXY(-1, 1, 1).IsNothingToDo());
    EXPECT_EQ(Charts(), before);
    EXPECT_FALSE(QFileInfo::exists(ChartsFile()));
}

TEST_F(EngineCharts, ChangesOfSeriesAndPointsRedrawAndRefill)
{
    MakeTwoCharts();
    engine.LoadChart(1, true);
    // The grid cell is changed as the user's click would change it; ChartSerieVisible then hides
    // only the drawn line. Indexes of series that were never drawn are expected to return without
    // failing.
    SeriesGrid()->SetValue(1, kSerieVisible, false); // the user hid series "w"
    engine.ChartSerieVisible(1, 1, false);
    EXPECT_FALSE(models.ChartView.Pane(0)->Series[1].Visible);
    engine.ChartSerieVisible(1, 5, false); // no such drawn series
    engine.ChartSerieVisible(1, -1, false);

    // Maxima redraw without touching the grid; a negative X maximum counts as 0.
    ASSERT_TRUE(engine.ChangeChartMaxXY(1, -5, 80));
    EXPECT_EQ(Charts()[1].XAxisMaxView, 0u);
    EXPECT_EQ(Charts()[1].YAxisMaxView, 80.0L);
    EXPECT_EQ(models.ChartView.Pane(0)->XRange.Maximum, 0);
    EXPECT_EQ(models.ChartView.Pane(0)->Series[0].YMaximum, 80);
    EXPECT_TRUE(models.ChartView.Pane(0)->Series[1].Visible); // every series is drawn again
    EXPECT_EQ(SeriesGrid()->Value(1, kSerieVisible), QVariant(false));

    // The new point goes into series 1 and is kept in X order, so X -3 comes before 9.
    ASSERT_TRUE(engine.NewChartPoint(1, -3, 7));
    EXPECT_EQ(SeriesRows(), (std::vector<QString>{QStringLiteral("true:255:h[2=3 5=2.5]"),
                                                  QStringLiteral("true:65280:w[-3=7 9=4]")}));
    ASSERT_TRUE(engine.DeleteChartPoint(1, 0, 0));
    // The grid shows the new colour in decimal: 0x123456 is 1193046.
    ASSERT_TRUE(engine.EditChartSerie(1, 1, QStringLiteral("W"), 0x123456));
    EXPECT_EQ(SeriesRows(), (std::vector<QString>{QStringLiteral("true:255:h[5=2.5]"),
                                                  QStringLiteral("true:1193046:W[-3=7 9=4]")}));
    EXPECT_EQ(models.ChartView.Pane(0)->Series[1].Color, 0x123456u);
    ASSERT_TRUE(engine.DeleteChartSerie(1, 0));
    EXPECT_EQ(SeriesRows(), std::vector<QString>{QStringLiteral("true:1193046:W[-3=7 9=4]")});
    EXPECT_EQ(models.ChartView.Pane(0)->Series.size(), 1);

    // EditChart takes X before Y, unlike NewChart, so 12 becomes the X range maximum.
    ASSERT_TRUE(engine.EditChart(1, QStringLiteral("renamed"), 12, 3));
    EXPECT_EQ(ChartRows(), (std::vector<QString>{QStringLiteral("1:first"), QStringLiteral("2:renamed")}));
    EXPECT_EQ(models.ChartView.Pane(0)->Title.Text, QStringLiteral("renamed"));
    EXPECT_EQ(models.ChartView.Pane(0)->XRange.Maximum, 12);
    EXPECT_EQ(OnDisk(), Charts());
}

TEST_F(EngineCharts, DeleteChartRenumbersAndClearsTheDrawing)
{
    ASSERT_TRUE(engine.NewChart(QStringLiteral("a"), 1, 1));
    ASSERT_TRUE(engine.NewChart(QStringLiteral("b"), 1, 1));
    ASSERT_TRUE(engine.NewChart(QStringLiteral("c"), 1, 1));
    // Deleting renumbers the remaining rows from 1 and leaves the chart view with no pane at all.
    ASSERT_TRUE(engine.DeleteChart(0));
    EXPECT_EQ(ChartRows(), (std::vector<QString>{QStringLiteral("1:b"), QStringLiteral("2:c")}));
    EXPECT_EQ(models.ChartView.PaneCount(), 0);
    ASSERT_EQ(OnDisk().size(), 2);
    EXPECT_EQ(OnDisk()[0].ChartName, QStringLiteral("b"));
}

TEST_F(EngineCharts, LoadProjectFillsTheChartListFromChartsDat)
{
    MakeTwoCharts();
    TSproutholdEngine reopened;
    TWindowModels window;
    // A stale series row left in the new window's grid must be gone once the project loads.
    window.ChartPoints->DataController()->AppendRecord(); // left over: emptied by the load
    window.Attach(reopened);
    reopened.ProjectFilePath = engine.ProjectFilePath;
    ASSERT_TRUE(reopened.LoadProject());
    EXPECT_EQ(reopened.prjChartMemory->Charts, Charts());
    TGridDataController *list = window.Charts->DataController();
    ASSERT_EQ(list->RecordCount(), 2);
    EXPECT_EQ(list->Value(0, kChartNumber), QVariant(1));
    EXPECT_EQ(list->Value(1, kChartName), QVariant(QStringLiteral(u"Рост")));
    EXPECT_EQ(window.ChartPoints->DataController()->RecordCount(), 0);

    // A damaged charts.dat loads as no charts, and the project still opens.
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(ChartsFile(), bytes));
    // Cutting three bytes off the end leaves a charts file that cannot be read back in full.
    bytes.chop(3);
    ASSERT_TRUE(WriteFileAtomically(ChartsFile(), bytes));
    TSproutholdEngine damaged;
    TWindowModels other;
    other.Attach(damaged);
    damaged.ProjectFilePath = engine.ProjectFilePath;
    // A damaged charts file does not stop the project from opening; it yields an empty chart
    // memory and an empty chart list.
    ASSERT_TRUE(damaged.LoadProject());
    ASSERT_TRUE(damaged.prjChartMemory);
    EXPECT_TRUE(damaged.prjChartMemory->Charts.isEmpty());
    EXPECT_EQ(other.Charts->DataController()->RecordCount(), 0);
}

// Feeding chart ---------------------------------------------------------------------------------------------

class EngineFeedingChart : public EngineCharts
{
protected:
    TGridDataController *Plants() const { return models.WateringCharts->DataController(); }
    TGridDataController *Soils(int plant) const { return Plants()->DetailDataController(plant); }
    TSproutholdJournalMemory &Journal() const { return *engine.prjMemory; }
    // An item is put before the amounts because the engine's drawing skips the first item;
    // amounts[i] becomes fertiliser i's amount on that plant and day.
    void Feed(int plant, int day, std::initializer_list<long double> amounts)
    {
        TReportSoilItems items;
        items.append(TReportSoilItem{1});
        for (long double a : amounts)
            items.append(TReportSoilItem{a});
        ASSERT_TRUE(Journal().AddPlantStuff(plant, day, items, QString(), QString(), QString(), false));
    }
    std::vector<QString> SoilRows(int plant) const
    {
        std::vector<QString> rows;
        const TGridDataController *list = Plants()->ExistingDetail(plant);
        for (int r = 0; list && r < list->RecordCount(); ++r)
            rows.push_back(list->Value(r, kWateringSerieNumber).toString() + QLatin1Char(':') + list->Value(r, kWateringSerieName).toString()
                           + QLatin1Char(':') + list->Value(r, kWateringSerieVisible).toString());
        return rows;
    }
};

// Only plant 1's amounts appear on its chart, one point per journal day at X = day + 1. With six
// days, N reads [1=2.5 … 4=1 …] and P has 4 at X 4. Plant 0's 9s are not drawn.
TEST_F(EngineFeedingChart, OneLinePerFertiliserInPaletteColours)
{
    Journal().AddPlant(QStringLiteral("Tom"), QStringLiteral("roots"), 0, 0, QString(), 0);
    Journal().AddPlant(QStringLiteral(u"Перец"), QStringLiteral("r2"), 0, 0, QString(), 0);
    Journal().AddSoil(QStringLiteral("N"), QStringLiteral("g"));
    Journal().AddSoil(QStringLiteral("P"), QStringLiteral("ml"));
    Feed(1, 0, {2.5L, 0});
    Feed(1, 3, {1, 4});
    Feed(0, 3, {9, 9});
    engine.WateringChartXVal = 30;
    engine.WateringChartYVal = 100;
    engine.WateringChartShowValues = true;

    // A full rebuild fills one row per plant, each with one row per fertiliser ticked as shown. No
    // plant is focused yet, so no pane is drawn.
    engine.UpdateWateringChartGrid(true);
    ASSERT_EQ(Plants()->RecordCount(), 2);
    EXPECT_EQ(Plants()->Value(1, kWateringPlantNumber), QVariant(2));
    EXPECT_EQ(Plants()->Value(1, kWateringPlantRoots), QVariant(QStringLiteral("r2")));
    EXPECT_EQ(Plants()->Value(1, kWateringPlantName), QVariant(QStringLiteral(u"Перец")));
    EXPECT_EQ(SoilRows(1), (std::vector<QString>{QStringLiteral("1:N:true"), QStringLiteral("2:P:true")}));
    EXPECT_EQ(models.WateringChartView.PaneCount(), 0); // no plant focused

    // The hidden box is carried into the drawing as a hidden line. The feeding chart's own options
    // give values shown, crosshair and grids off, X 0..30 and Y -1..100.
    Soils(1)->SetValue(1, kWateringSerieVisible, false); // the user hid "P" of the second plant
    Plants()->SetFocusedRecordIndex(1);
    engine.LoadWateringChart(1);
    const quint32 c0 = quint32(GetChartSerieColorValue(0));
    const quint32 c1 = quint32(GetChartSerieColorValue(1));
    ASSERT_NE(c0, c1);
    const auto colour = [](quint32 c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')); };
    ASSERT_EQ(models.WateringChartView.PaneCount(), 1);
    const TChartPane &pane = *models.WateringChartView.Pane(0);
    EXPECT_EQ(Shown(pane),
              QStringLiteral(u"Перец | ось X / ось Y | grid X off Y off | X 0..30 | cross off | navigator on"));
    EXPECT_EQ(ShownLines(pane),
              (std::vector<QString>{QStringLiteral("N %1 shown values Y -1..100 [1=2.5 2=0 3=0 4=1 5=0 6=0]").arg(colour(c0)),
                                    QStringLiteral("P %1 hidden values Y -1..100 [1=0 2=0 3=0 4=4 5=0 6=0]").arg(colour(c1))}));

    engine.WateringChartSerieVisible(1, 1, true);
    EXPECT_TRUE(models.WateringChartView.Pane(0)->Series[1].Visible);
    // Both an index of -1 and an index past the last plant leave the feeding chart view with no
    // pane.
    engine.LoadWateringChart(-1);
    EXPECT_EQ(models.WateringChartView.PaneCount(), 0);
    engine.LoadWateringChart(2); // no such plant
    EXPECT_EQ(models.WateringChartView.PaneCount(), 0);
}

// The palette gives 25 distinct series colours, so the 26th fertiliser reuses the first colour.
// The fertiliser list's colour cell holds the same value as the drawn line.
TEST_F(EngineFeedingChart, ColoursRepeatEveryTwentyFiveFertilisers)
{
    Journal().AddPlant(QStringLiteral("Tom"), QStringLiteral("roots"), 0, 0, QString(), 0);
    for (int i = 0; i < 26; ++i)
        Journal().AddSoil(QStringLiteral("s%1").arg(i), QStringLiteral("g"));
    engine.UpdateWateringChartGrid(true);
    engine.LoadWateringChart(0);
    ASSERT_EQ(models.WateringChartView.PaneCount(), 1);
    const QList<TChartSeries> &series = models.WateringChartView.Pane(0)->Series;
    ASSERT_EQ(series.size(), 26);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(series[i].Color, quint32(GetChartSerieColorValue(i))) << i;
    EXPECT_EQ(series[25].Color, series[0].Color);
    // The fertiliser list shows each line's colour beside its name.
    ASSERT_EQ(Soils(0)->RecordCount(), 26);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(quint32(Soils(0)->Value(i, kWateringSerieColor).toInt()), series[i].Color) << i;
    EXPECT_EQ(series[25].LegendText, QStringLiteral("s25"));
}

TEST_F(EngineFeedingChart, NoFertilisersNoPaneAndNoDaysNoLines)
{
    Journal().AddPlant(QStringLiteral("Tom"), QStringLiteral("roots"), 0, 0, QString(), 0);
    // A row is appended by hand so that a focused plant row exists for the update that does not
    // rebuild the rows. With no fertilisers there is no pane at all.
    Plants()->AppendRecord();
    Plants()->SetFocusedRecordIndex(0);
    engine.UpdateWateringChartGrid(false);
    EXPECT_EQ(models.WateringChartView.PaneCount(), 0);

    Journal().AddSoil(QStringLiteral("N"), QStringLiteral("g"));
    // With a fertiliser but no journal days, a pane is drawn with no lines, still using the
    // feeding chart's X maximum and crosshair options.
    Journal().ilVerdello[0].DayItems.clear();
    engine.WateringChartXVal = 14;
    engine.WateringChartCrossVisible = true;
    engine.UpdateWateringChartGrid(false);
    ASSERT_EQ(models.WateringChartView.PaneCount(), 1);
    EXPECT_EQ(Shown(*models.WateringChartView.Pane(0)),
              QStringLiteral(u"Tom | ось X / ось Y | grid X off Y off | X 0..14 | cross on | navigator on"));
    EXPECT_TRUE(models.WateringChartView.Pane(0)->Series.isEmpty());
}

TEST_F(EngineFeedingChart, ShownBoxesSurviveAnUpdateButNotAFullRebuild)
{
    Journal().AddPlant(QStringLiteral("Tom"), QStringLiteral("roots"), 0, 0, QString(), 0);
    Journal().AddPlant(QStringLiteral("Pep"), QStringLiteral("r2"), 0, 0, QString(), 0);
    Journal().AddSoil(QStringLiteral("N"), QStringLiteral("g"));
    Journal().AddSoil(QStringLiteral("P"), QStringLiteral("g"));
    engine.UpdateWateringChartGrid(true);
    Soils(0)->SetValue(0, kWateringSerieVisible, false);
    Soils(0)->SetValue(1, kWateringSerieVisible, false);

    // A new fertiliser, a renamed one: the boxes stay, the new row is shown.
    Journal().AddSoil(QStringLiteral("K"), QStringLiteral("g"));
    Journal().SetSoil(0, QStringLiteral("N2"), QStringLiteral("g"));
    // An update that does not rebuild refreshes names and adds a row for the new fertiliser,
    // ticked as shown, while keeping the existing boxes.
    engine.UpdateWateringChartGrid(false);
    EXPECT_EQ(SoilRows(0), (std::vector<QString>{QStringLiteral("1:N2:false"), QStringLiteral("2:P:false"),
                                                 QStringLiteral("3:K:true")}));
    // A deleted fertiliser takes the surplus row at the end away; the boxes stay by position.
    Journal().DeleteSoil(1);
    // Boxes stay by position: after P is removed, the second row holds K but keeps P's unticked
    // box, and the surplus third row is dropped.
    engine.UpdateWateringChartGrid(false);
    EXPECT_EQ(SoilRows(0), (std::vector<QString>{QStringLiteral("1:N2:false"), QStringLiteral("2:K:false")}));
    EXPECT_EQ(SoilRows(1), (std::vector<QString>{QStringLiteral("1:N2:true"), QStringLiteral("2:K:true")}));

    // A deleted plant: its row stays until a full rebuild, which shows everything again.
    Journal().DeletePlant(0);
    // The plant rows are renamed in place but not removed until a full rebuild, which also ticks
    // every box again.
    engine.UpdateWateringChartGrid(false);
    EXPECT_EQ(Plants()->RecordCount(), 2);
    EXPECT_EQ(Plants()->Value(0, kWateringPlantName), QVariant(QStringLiteral("Pep")));
    engine.UpdateWateringChartGrid(true);
    ASSERT_EQ(Plants()->RecordCount(), 1);
    EXPECT_EQ(SoilRows(0), (std::vector<QString>{QStringLiteral("1:N2:true"), QStringLiteral("2:K:true")}));
}

TEST_F(EngineFeedingChart, TheLastPlantsChartGoesWithIt)
{
    Journal().AddPlant(QStringLiteral("Tom"), QStringLiteral("roots"), 0, 0, QString(), 0);
    Journal().AddSoil(QStringLiteral("N"), QStringLiteral("g"));
    engine.UpdateWateringChartGrid(true);
    Plants()->SetFocusedRecordIndex(0);
    engine.UpdateWateringChartGrid(false);
    ASSERT_EQ(models.WateringChartView.PaneCount(), 1);

    Journal().DeletePlant(0);
    // A full rebuild after the last plant is deleted empties the plant list and removes the pane
    // it drew.
    engine.UpdateWateringChartGrid(true);
    EXPECT_EQ(Plants()->RecordCount(), 0);
    EXPECT_EQ(models.WateringChartView.PaneCount(), 0);
}

} // namespace
} // namespace sprout::calcharts
