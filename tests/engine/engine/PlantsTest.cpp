// The plant grid and the feeding tables, and the operations on plants, watering and feeding values.
#include "DaysFixture.h"

#include <iterator>

namespace sprout::daystest {
namespace {

// Builds an amount list from plain numbers, one item per value in order; with WritePlantStuff the
// first value goes to the water and the rest to the fertilisers in turn.
TReportSoilItems Amounts(std::initializer_list<long double> values)
{
    TReportSoilItems items;
    for (long double v : values)
        items.push_back(TReportSoilItem{v});
    return items;
}

TEST_F(DaysTest, PlantAgeAndProgressFollowTheClock)
{
    Create(40, Day(2014, 2, 20));
    // Days is whole days from the start to now plus one, and weeks is (days - 1) / 7 + 1. Progress
    // is the whole days elapsed out of a 10-day run: at noon on 5 March, 4 days gives 40, and a
    // finished run gives 100. The cases all fit these rules.
    const struct { QDateTime now; double start, end; int days, weeks, progress; } cases[] = {
        // Run over: the whole run counts.
        {QDateTime(QDate(2014, 3, 20), QTime(9, 0)), Day(2014, 3, 1), Day(2014, 3, 10), 10, 2, 100},
        // Under way, at noon: 4 whole days since the start.
        {QDateTime(QDate(2014, 3, 5), QTime(12, 0)), Day(2014, 3, 1), Day(2014, 3, 10), 5, 1, 40},
        {QDateTime(QDate(2014, 3, 9), QTime(0, 0)), Day(2014, 3, 1), Day(2014, 3, 10), 9, 2, 80},
        // Started today.
        {QDateTime(QDate(2014, 3, 1), QTime(8, 0)), Day(2014, 3, 1), Day(2014, 3, 10), 1, 1, 0},
        // Start three days ahead: the days until the start count the same way.
        {QDateTime(QDate(2014, 3, 1), QTime(0, 0)), Day(2014, 3, 4), Day(2014, 3, 10), 4, 1, 0},
    };
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(i);
        // The clock is set before each plant is added, so each new row's age cells are read
        // against that case's time.
        clock.Set(c.now);
        ASSERT_TRUE(engine->NewPlant(QStringLiteral("P%1").arg(i), QStringLiteral("R"), c.start, c.end,
                                     QStringLiteral(u"Вегитация"), 2));
        // Each new plant appends a row numbered one higher than its index.
        EXPECT_EQ(models->PlantCell(i, kPlantNumber).toInt(), i + 1);
        EXPECT_EQ(models->PlantCell(i, kPlantDays).toInt(), c.days);
        EXPECT_EQ(models->PlantCell(i, kPlantWeeks).toInt(), c.weeks);
        EXPECT_EQ(models->PlantCell(i, kPlantProgress).toInt(), c.progress);
        ++i;
    }
}

TEST_F(DaysTest, NewPlantGetsItsRowAndOneFeedingRowPerDay)
{
    Create(30);
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("K"), QStringLiteral("g")));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("Sort"), QStringLiteral("Roots"), Day(2014, 5, 1), Day(2014, 5, 30),
                                 QStringLiteral(u"Цветение"), 3));
    ExpectSaved();
    ASSERT_EQ(models->Plants.DataController()->RecordCount(), 1);
    // Values follow the column order: number, mark, roots, name, sex, stage, start, days, weeks,
    // progress, watering. The 3, 1, 6 are days, weeks and progress: 2 whole days of a 30-day run
    // is 6.67 per cent, shown as 6.
    const QVariant row[] = {1, false, QStringLiteral("Roots"), QStringLiteral("Sort"), 3, QStringLiteral(u"Цветение"),
                            Day(2014, 5, 1), 3, 1, 6, false};
    // Ties the array's length to the column constants, so adding a plant column breaks the build
    // here until this row is updated.
    static_assert(std::size(row) == kPlantWatering + 1, "a value for every plant column, in their order");
    for (int c = 0; c < int(std::size(row)); ++c)
        EXPECT_EQ(models->PlantCell(0, c), row[c]) << c;
    const TGridDataController *detail = models->Detail(0);
    // One feeding row for each of the 30 journal days.
    ASSERT_EQ(detail->RecordCount(), 30);
    for (int d : {0, 7, 29}) {
        SCOPED_TRACE(d);
        // The week number changes every seven days: day index 7 gives week 2. Texts start empty,
        // and water and both fertilisers start at 0.
        const QVariant feeding[] = {Day(2014, 5, 1 + d), d + 1, d / 7 + 1, false, false, false, QString(), QString(),
                                    QString(), 0.0, 0.0, 0.0};
        static_assert(std::size(feeding) == kFirstFeedingColumn + 2, "the designed columns and both fertilisers");
        for (int c = 0; c < int(std::size(feeding)); ++c)
            EXPECT_EQ(models->FeedCell(0, d, c), feeding[c]) << c;
        // There is no column after the second fertiliser, because only two were added.
        EXPECT_FALSE(models->FeedCell(0, d, kFirstFeedingColumn + 2).isValid());
    }
}

TEST_F(DaysTest, EditingAndDeletingPlantsKeepsRowsInStep)
{
    Create(5);
    for (const char *name : {"A", "B", "C"})
        ASSERT_TRUE(engine->NewPlant(QString::fromLatin1(name), QString(), Day(2014, 5, 1), Day(2014, 5, 5), QString(), 0));
    // Plant index 2 (C) on day 4 gets water 7 and pH "6.5"; these are checked after the delete to
    // show they moved with C.
    ASSERT_TRUE(engine->WritePlantStuff(2, 4, Amounts({7}), QStringLiteral("6.5"), {}, {}, false));
    // EditPlant and DeletePlant take no index; they act on the focused plant, here B.
    FocusPlant(1);
    models->Plants.DataController()->SetValue(1, kPlantMark, true);
    ASSERT_TRUE(engine->EditPlant(QStringLiteral("B2"), QStringLiteral("R2"), Day(2014, 5, 2), Day(2014, 5, 4),
                                  QStringLiteral("S"), 1));
    EXPECT_EQ(models->PlantCell(1, kPlantMark), QVariant(false)); // the edit clears the mark
    EXPECT_EQ(models->PlantCell(1, kPlantRoots).toString(), QStringLiteral("R2"));
    EXPECT_EQ(models->PlantCell(1, kPlantName).toString(), QStringLiteral("B2"));
    EXPECT_EQ(models->PlantCell(1, kPlantGender).toInt(), 1);
    EXPECT_EQ(models->PlantCell(1, kPlantStart).toDouble(), Day(2014, 5, 2));
    ExpectSaved();

    // Deletes B; C moves up to row 1 and is renumbered 2, and its feeding values come with it.
    ASSERT_TRUE(engine->DeletePlant());
    ASSERT_EQ(models->Plants.DataController()->RecordCount(), 2);
    EXPECT_EQ(models->PlantCell(0, kPlantNumber).toInt(), 1);
    EXPECT_EQ(models->PlantCell(1, kPlantNumber).toInt(), 2);
    EXPECT_EQ(models->PlantCell(1, kPlantName).toString(), QStringLiteral("C"));
    EXPECT_EQ(models->FeedCell(1, 4, kFeedPH).toString(), QStringLiteral("6.5"));
    EXPECT_EQ(models->FeedCell(1, 4, kFeedWater).toDouble(), 7.0);
    ExpectSaved();

    // In-place sex and stage.
    FocusPlant(0);
    // SetValue changes only the cell; EditGender then copies the focused row's value into the
    // journal.
    models->Plants.DataController()->SetValue(0, kPlantGender, 3);
    ASSERT_TRUE(engine->EditGender());
    models->Plants.DataController()->SetValue(0, kPlantStage, QStringLiteral(u"Предцвет"));
    ASSERT_TRUE(engine->EditStage());
    EXPECT_EQ(Journal().PlantItems[0].Gender, 3);
    EXPECT_EQ(Journal().PlantItems[0].Stage, QStringLiteral(u"Предцвет"));
    ExpectSaved();
    // A value that is no sex the journal can hold: the cell shows the stored one again.
    models->Plants.DataController()->SetValue(0, kPlantGender, -1);
    // -1 is refused: the call returns false and the cell goes back to the stored 3.
    EXPECT_FALSE(engine->EditGender());
    EXPECT_EQ(models->PlantCell(0, kPlantGender).toInt(), 3);
    EXPECT_EQ(Journal().PlantItems[0].Gender, 3);
}

TEST_F(DaysTest, WateringFlagsAndTodaysWateringCell)
{
    Create(5); // the clock says 3 May: day 2 is today
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 5), QString(), 0));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("B"), QString(), Day(2014, 5, 1), Day(2014, 5, 5), QString(), 0));
    TGridDataController *detail = models->Detail(0);

    FocusFeeding(0, 2);
    // The cell is set first; SetRemind then reads the focused feeding row and stores its flag.
    detail->SetValue(2, kFeedRemind, true);
    ASSERT_TRUE(engine->SetRemind());
    EXPECT_TRUE(Journal().DayItems[2].ReportPlantItems[0].RemindWhatering);
    ExpectSaved();
    EXPECT_EQ(models->PlantCell(0, kPlantWatering), QVariant(false)); // brought up to date by the next check
    // The check sets the watering cell for a plant whose reminder for today is not yet done; B has
    // none.
    engine->CheckForWateringReminds();
    EXPECT_EQ(models->PlantCell(0, kPlantWatering), QVariant(true));
    EXPECT_EQ(models->PlantCell(1, kPlantWatering), QVariant(false));

    // Unticking "Сегодня полив" records today's watering as done; ticking takes it back.
    FocusPlant(0);
    // An unticked cell means watered: the call stores the opposite of the cell as today's JobDone,
    // and the feeding grid follows.
    models->Plants.DataController()->SetValue(0, kPlantWatering, false);
    ASSERT_TRUE(engine->SetTodayWateringDone());
    EXPECT_TRUE(Journal().DayItems[2].ReportPlantItems[0].JobDone);
    EXPECT_EQ(models->FeedCell(0, 2, kFeedDone), QVariant(true));
    ExpectSaved();
    models->Plants.DataController()->SetValue(0, kPlantWatering, true);
    ASSERT_TRUE(engine->SetTodayWateringDone());
    EXPECT_FALSE(Journal().DayItems[2].ReportPlantItems[0].JobDone);
    EXPECT_EQ(models->FeedCell(0, 2, kFeedDone), QVariant(false));

    // A plant without a reminder today: nothing changes, the cell shows the journal again.
    FocusPlant(1);
    // A copy of the journal, to show that the failed call below changes nothing.
    const TSproutholdProject before = Journal();
    models->Plants.DataController()->SetValue(1, kPlantWatering, true);
    EXPECT_FALSE(engine->SetTodayWateringDone());
    EXPECT_TRUE(Journal() == before);
    EXPECT_EQ(models->PlantCell(1, kPlantWatering), QVariant(false));

    // "Выполнено" on today's row updates the plant's cell at once; on another day it does not.
    FocusFeeding(0, 2);
    detail->SetValue(2, kFeedDone, true);
    // Done on today's row clears the watering cell, and undoing it sets the cell again.
    ASSERT_TRUE(engine->SetWateringDone());
    EXPECT_EQ(models->PlantCell(0, kPlantWatering), QVariant(false));
    detail->SetValue(2, kFeedDone, false);
    ASSERT_TRUE(engine->SetWateringDone());
    EXPECT_EQ(models->PlantCell(0, kPlantWatering), QVariant(true));
    // Day 3 is not today, so marking it done leaves today's watering cell set.
    FocusFeeding(0, 3);
    detail->SetValue(3, kFeedRemind, true);
    ASSERT_TRUE(engine->SetRemind());
    detail->SetValue(3, kFeedDone, true);
    ASSERT_TRUE(engine->SetWateringDone());
    EXPECT_TRUE(Journal().DayItems[3].ReportPlantItems[0].JobDone);
    EXPECT_EQ(models->PlantCell(0, kPlantWatering), QVariant(true));
    ExpectSaved();
}

TEST_F(DaysTest, InPlaceFeedingValuesEmptiedCellsStoreEmptyTextAndZero)
{
    Create(3);
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 3), QString(), 0));
    // Plant 0, day 1: water 0.1 and fertiliser 2.5, with pH, EC and temperature texts.
    ASSERT_TRUE(engine->WritePlantStuff(0, 1, Amounts({0.1L, 2.5L}), QStringLiteral("6"), QStringLiteral("1.2"),
                                        QStringLiteral("20"), false));
    TGridDataController *detail = models->Detail(0);
    FocusFeeding(0, 1);
    detail->SetValue(1, kFeedEC, QVariant()); // EC emptied
    detail->SetValue(1, kFeedTemperature, QStringLiteral("22"));
    detail->SetValue(1, kFirstFeedingColumn, QVariant()); // amount emptied
    // Reads the focused feeding row's cells back into the journal entry.
    ASSERT_TRUE(engine->EditStuffParams());
    const TReportPlantItem &entry = Journal().DayItems[1].ReportPlantItems[0];
    EXPECT_EQ(entry.MixPH, QStringLiteral("6"));
    EXPECT_EQ(entry.MixEC, QString());
    EXPECT_EQ(entry.MixTemperature, QStringLiteral("22"));
    EXPECT_EQ(entry.MixWhaterWeight, 0.1L); // the untouched water keeps its full precision
    EXPECT_EQ(entry.ReportSoilItems[0].Weight, 0.0L);
    EXPECT_EQ(detail->Value(1, kFirstFeedingColumn), QVariant(0.0)); // and the cell shows the 0 it stands for
    ExpectSaved();

    // A changed water cell is taken at its new value.
    detail->SetValue(1, kFeedWater, 3.25);
    ASSERT_TRUE(engine->EditStuffParams());
    EXPECT_EQ(Journal().DayItems[1].ReportPlantItems[0].MixWhaterWeight, 3.25L);
}

TEST_F(DaysTest, InPlaceFeedingAmountTextThatIsNotOneFiniteNumberKeepsTheAmount)
{
    Create(3);
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 3), QString(), 0));
    ASSERT_TRUE(engine->WritePlantStuff(0, 1, Amounts({0.5L, 2.5L}), QString(), QString(), QString(), false));
    TGridDataController *detail = models->Detail(0);
    FocusFeeding(0, 1);
    // Qt reads "inf" and "nan" as numbers; neither is an amount, and neither may reach the journal.
    for (const char *text : {"inf", "-INF", "nan", "1e999", "1,2,3", "2,5 kg"}) {
        // The list also holds 1e999, which overflows, and comma texts that are not one number.
        // Each is refused, the call still returns true, and the stored 2.5 stays.
        detail->SetValue(1, kFirstFeedingColumn, QString::fromLatin1(text));
        ASSERT_TRUE(engine->EditStuffParams());
        EXPECT_EQ(Journal().DayItems[1].ReportPlantItems[0].ReportSoilItems[0].Weight, 2.5L) << text;
    }
    detail->SetValue(1, kFirstFeedingColumn, QStringLiteral("4.75"));
    ASSERT_TRUE(engine->EditStuffParams());
    EXPECT_EQ(Journal().DayItems[1].ReportPlantItems[0].ReportSoilItems[0].Weight, 4.75L);
    ExpectSaved();
}

TEST_F(DaysTest, WritePlantStuffTargetsAndSums)
{
    Create(4);
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
    for (const char *name : {"A", "B", "C"})
        ASSERT_TRUE(engine->NewPlant(QString::fromLatin1(name), QString(), Day(2014, 5, 1), Day(2014, 5, 4), QString(), 0));

    // One row, summed twice.
    ASSERT_TRUE(engine->WritePlantStuff(0, 1, Amounts({2, 5}), QStringLiteral("6.0"), {}, {}, true));
    ASSERT_TRUE(engine->WritePlantStuff(0, 1, Amounts({2, 5}), QStringLiteral("6.3"), {}, {}, true));
    EXPECT_EQ(models->FeedCell(0, 1, kFeedWater).toDouble(), 4.0);
    EXPECT_EQ(models->FeedCell(0, 1, kFirstFeedingColumn).toDouble(), 10.0);
    EXPECT_EQ(models->FeedCell(0, 1, kFeedPH).toString(), QStringLiteral("6.3"));
    ExpectSaved();

    // Marks: plants A and C; rows 0 and 2 of A, row 3 of B (an unmarked plant), row 1 of C.
    TGridDataController *plants = models->Plants.DataController();
    plants->SetValue(0, kPlantMark, true);
    plants->SetValue(2, kPlantMark, true);
    models->Detail(0)->SetValue(0, kFeedMark, true);
    models->Detail(0)->SetValue(2, kFeedMark, true);
    models->Detail(1)->SetValue(3, kFeedMark, true);
    models->Detail(2)->SetValue(1, kFeedMark, true);
    // -1 for both plant and day means every marked row of every marked plant; B's marked row is
    // skipped because B itself is unmarked.
    ASSERT_TRUE(engine->WritePlantStuff(-1, -1, Amounts({1, 1}), QStringLiteral("M"), {}, {}, false));
    auto ph = [&](int p, int d) { return Journal().DayItems[d].ReportPlantItems[p].MixPH; };
    EXPECT_EQ(ph(0, 0), QStringLiteral("M"));
    EXPECT_EQ(ph(0, 2), QStringLiteral("M"));
    EXPECT_EQ(ph(0, 1), QStringLiteral("6.3"));
    EXPECT_EQ(ph(1, 3), QString());
    EXPECT_EQ(ph(2, 1), QStringLiteral("M"));
    EXPECT_EQ(models->FeedCell(2, 1, kFeedPH).toString(), QStringLiteral("M"));
    EXPECT_EQ(models->FeedCell(0, 0, kFeedMark), QVariant(true)); // marks stay

    // Every marked plant on one day; every marked row of one plant.
    ASSERT_TRUE(engine->WritePlantStuff(-1, 3, Amounts({9}), QStringLiteral("D3"), {}, {}, false));
    EXPECT_EQ(ph(0, 3), QStringLiteral("D3"));
    EXPECT_EQ(ph(1, 3), QString());
    EXPECT_EQ(ph(2, 3), QStringLiteral("D3"));
    // Plant 1 with day -1 writes every marked row of B, although B is unmarked; its unmarked row 0
    // stays empty.
    ASSERT_TRUE(engine->WritePlantStuff(1, -1, Amounts({9}), QStringLiteral("B"), {}, {}, false));
    EXPECT_EQ(ph(1, 3), QStringLiteral("B"));
    EXPECT_EQ(ph(1, 0), QString());
    ExpectSaved();

    // Nothing marked: nothing written, the journal still saved.
    plants->SetValue(0, kPlantMark, false);
    plants->SetValue(2, kPlantMark, false);
    const TSproutholdProject before = Journal();
    // Removing the saved journal lets ExpectSaved show that the call still saves even when it
    // writes nothing.
    DropJournalFile();
    ASSERT_TRUE(engine->WritePlantStuff(-1, 0, Amounts({1}), QStringLiteral("X"), {}, {}, false));
    EXPECT_TRUE(Journal() == before);
    ExpectSaved();
}

// A plain copy must be a deep copy: changing the copy's nested amounts or its name leaves the
// source as it was.
TEST(ReportPlantItems, PlainCopiesShareNothingWithTheSource)
{
    TReportPlantItems source(2);
    source[0].Name = QStringLiteral("Bloom");
    source[0].MixPH = QStringLiteral("6");
    source[0].MixWhaterWeight = 10;
    source[0].ReportSoilItems = Amounts({1, 2});
    TReportPlantItems dest(5);
    // dest had five items before; after the assignment it holds the source's two.
    dest = source;
    ASSERT_TRUE(dest == source);
    dest[0].ReportSoilItems[1].Weight = 99;
    dest[0].Name = QStringLiteral("Other");
    EXPECT_EQ(source[0].ReportSoilItems[1].Weight, 2.0L);
    EXPECT_EQ(source[0].Name, QStringLiteral("Bloom"));
}

} // namespace
} // namespace sprout::daystest
