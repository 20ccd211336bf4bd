// Devices with the daily consumption, fertilisers with their feeding columns.
#include "DaysFixture.h"

#include "engine/engine/JournalColumns.h"
#include "engine/helpers/TextHelpers.h"

namespace sprout::daystest {
namespace {

// Appends the unit the day grid shows after a consumption amount, so expected texts are written as
// bare numbers with a decimal comma, for example "11,64".
QString Consumption(const QString &amount) { return amount + QStringLiteral(u" кВат/день"); }

// Day power is watts times minutes switched on, turned into kilowatt-hours and shown with at most
// two decimals and no trailing zeros. Each case below changes one device on one day and reads that
// day's text.
TEST_F(DaysTest, ConsumptionTextOfADay)
{
    Create(3);
    // Each entry is power in watts, minutes on the timetable day and the on flag; both devices run
    // on the second journal day.
    const struct { uint32_t power; uint32_t minutes; bool on; } devices[] = {{600, 1080, true}, {35, 1440, true}};
    for (const auto &dv : devices) {
        ASSERT_TRUE(engine->NewDevice(QStringLiteral("D"), dv.power));
        // The pointer difference gives 0 and 1, which are the device indexes because each
        // NewDevice appends a record.
        ASSERT_TRUE(engine->SetDeviceTimetable(static_cast<uint32_t>(&dv - devices), Day(2014, 5, 2), dv.minutes, dv.on));
    }
    // Day 1: 600 W × 1080 min is 18 h, so 10.8 kWh; 35 W × 1440 min is 24 h, so 0.84 kWh; the sum
    // is 11.64. Day 0 has no timetable entry, so it shows "0".
    EXPECT_EQ(models->DayCell(1, kDayPower).toString(), Consumption(QStringLiteral("11,64")));
    EXPECT_EQ(models->DayCell(0, kDayPower).toString(), Consumption(QStringLiteral("0")));
    ExpectSaved();

    // One day, one device at a time: power, minutes, on -> text.
    const struct { uint32_t power, minutes; bool on; const char *text; } cases[] = {
        {1000, 720, true, "12"},   {300, 60, true, "0,3"}, {600, 90, true, "0,9"},
        {1000, 120, true, "2"},    {500, 0, true, "0"},    {1000, 1440, false, "0"},
        {1, 7, true, "0"},         {125, 60, true, "0,13"},
    };
    // The cases run against the third day, 2014-05-03. The ones below show the rounding: 1 W for 7
    // min is about 0.0001 kWh and shows "0"; 125 W for 60 min is 0.125 kWh and rounds up to
    // "0,13"; a device that is off counts nothing, whatever its minutes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Device 1 is switched off on the case day so that the day's sum comes from device 0
        // alone.
        ASSERT_TRUE(engine->SetDeviceTimetable(1, Day(2014, 5, 3), 0, false));
        ASSERT_TRUE(engine->SetDeviceTimetable(0, Day(2014, 5, 3), c.minutes, c.on));
        // EditDevice changes the focused device record, so device 0 is focused first. The cell
        // read afterwards is for day 2, not the focused day 0, which shows that a power change
        // recomputes every day the device runs.
        FocusDay(0);
        models->Electro.FocusRecord(models->Electro.DataController(), 0);
        ASSERT_TRUE(engine->EditDevice(QStringLiteral("D"), c.power));
        EXPECT_EQ(models->DayCell(2, kDayPower).toString(), Consumption(QString::fromLatin1(c.text)));
    }
}

// Adding, editing and deleting devices must keep the device rows numbered from 1 and keep every
// day's summed consumption current, not only the focused day's.
TEST_F(DaysTest, DeviceOperationsKeepRowsAndEveryDaysConsumption)
{
    Create(4);
    for (uint32_t power : {400u, 100u, 50u})
        ASSERT_TRUE(engine->NewDevice(QStringLiteral("D%1").arg(power), power));
    TGridDataController *devices = models->Electro.DataController();
    // A new device is appended last, numbered one past the row before it. With no timetable entry
    // it shows as not running, with an empty cycle text.
    ASSERT_EQ(devices->RecordCount(), 3);
    EXPECT_EQ(devices->Value(2, kDeviceNumber).toInt(), 3);
    EXPECT_EQ(devices->Value(2, kDeviceName).toString(), QStringLiteral("D50"));
    EXPECT_EQ(devices->Value(2, kDevicePower).toUInt(), 50u);
    EXPECT_EQ(devices->Value(2, kDeviceOn), QVariant(false));
    EXPECT_EQ(devices->Value(2, kDeviceCycle), QVariant(QString()));

    // 400 W for 10 h on the marked days 0 and 2, 100 W for 10 h on all days.
    MarkDay(0);
    MarkDay(2);
    // The timetable call without a date applies to every marked day. Marks accumulate, so after
    // the next two MarkDay calls all four days are marked. Day 0 then sums 400 W × 10 h = 4 kWh
    // plus 100 W × 10 h = 1 kWh, which gives "5".
    ASSERT_TRUE(engine->SetDeviceTimetable(0, 600, true));
    MarkDay(1);
    MarkDay(3);
    ASSERT_TRUE(engine->SetDeviceTimetable(1, 600, true));
    EXPECT_EQ(models->DayCell(0, kDayPower).toString(), Consumption(QStringLiteral("5")));
    EXPECT_EQ(models->DayCell(1, kDayPower).toString(), Consumption(QStringLiteral("1")));
    ExpectSaved();

    // A date outside the journal does nothing.
    DropJournalFile();
    // With the journal file gone, a rejected change must not write it again; SaveJournal then
    // restores the file so that the later ExpectSaved checks have a file to compare.
    EXPECT_FALSE(engine->SetDeviceTimetable(0, Day(2014, 6, 1), 60, true));
    EXPECT_FALSE(QFileInfo::exists(JournalFile()));
    ASSERT_TRUE(engine->SaveJournal());

    // Power 400 -> 600 W changes every day the device ran.
    FocusDay(2);
    devices->SetFocusedRecordIndex(0);
    // The new power gives 600 W × 10 h = 6 kWh plus the 1 kWh of D100, so 7 on days 0 and 2. Day
    // 1, where only D100 ran, stays at 1. The On and Cycle cells are taken from the focused day 2,
    // where the device ran 600 minutes.
    ASSERT_TRUE(engine->EditDevice(QStringLiteral("Lamp"), 600));
    EXPECT_EQ(models->DayCell(0, kDayPower).toString(), Consumption(QStringLiteral("7")));
    EXPECT_EQ(models->DayCell(2, kDayPower).toString(), Consumption(QStringLiteral("7")));
    EXPECT_EQ(models->DayCell(1, kDayPower).toString(), Consumption(QStringLiteral("1")));
    EXPECT_EQ(devices->Value(0, kDeviceName).toString(), QStringLiteral("Lamp"));
    EXPECT_EQ(devices->Value(0, kDeviceOn), QVariant(true));
    EXPECT_EQ(devices->Value(0, kDeviceCycle).toString(), FormatMinutesAsLightCycle(600));
    ExpectSaved();

    // Without a focused day the device's day cells are cleared.
    FocusDay(-1);
    devices->SetFocusedRecordIndex(0);
    ASSERT_TRUE(engine->EditDevice(QStringLiteral("Lamp"), 600));
    EXPECT_EQ(devices->Value(0, kDeviceOn), QVariant(false));
    EXPECT_EQ(devices->Value(0, kDeviceCycle), QVariant(QString()));

    // Deleting the first renumbers the others and drops it from every day's sum.
    ASSERT_TRUE(engine->DeleteDevice());
    ASSERT_EQ(devices->RecordCount(), 2);
    EXPECT_EQ(devices->Value(0, kDeviceNumber).toInt(), 1);
    EXPECT_EQ(devices->Value(1, kDeviceNumber).toInt(), 2);
    EXPECT_EQ(devices->Value(0, kDeviceName).toString(), QStringLiteral("D100"));
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(models->DayCell(d, kDayPower).toString(), Consumption(QStringLiteral("1"))) << d;
    ExpectSaved();
}

// Posting true into the On cell and calling SetDeviceOnStatus writes it into the journal for the
// focused day only. The minutes stored earlier are kept, so 1000 W × 90 min gives 1.5 kWh.
TEST_F(DaysTest, TheRunningCellSwitchesTheDeviceForTheFocusedDay)
{
    Create(3);
    ASSERT_TRUE(engine->NewDevice(QStringLiteral("Lamp"), 1000));
    ASSERT_TRUE(engine->SetDeviceTimetable(0, Day(2014, 5, 2), 90, false));
    FocusDay(1);
    TGridDataController *devices = models->Electro.DataController();
    models->Electro.PostEditValue(devices, 0, kDeviceOn, true);
    ASSERT_TRUE(engine->SetDeviceOnStatus());
    EXPECT_TRUE(Journal().DayItems[1].ReportElectroItems[0].DeviceOn);
    EXPECT_EQ(Journal().DayItems[1].ReportElectroItems[0].DayMinutesOn, 90u);
    EXPECT_EQ(models->DayCell(1, kDayPower).toString(), Consumption(QStringLiteral("1,5")));
    ExpectSaved();

    // No day to switch it on for: the cell goes back.
    FocusDay(-1);
    models->Electro.PostEditValue(devices, 0, kDeviceOn, true);
    EXPECT_FALSE(engine->SetDeviceOnStatus());
    EXPECT_EQ(devices->Value(0, kDeviceOn), QVariant(false));
}

// Each fertiliser owns one feeding column after the fixed ones. The band grows by one column width
// per fertiliser, and the column after the last one stays hidden.
TEST_F(DaysTest, FeedingColumnsFollowTheFertilisers)
{
    Create(3);
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 3), QString(), 0));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("B"), QString(), Day(2014, 5, 1), Day(2014, 5, 3), QString(), 0));
    EXPECT_EQ(models->SolutionBandWidth(), kSolutionBandWidth);
    // The feeding chart's lists follow the fertilisers.
    TGridTableView chartPlants(QStringLiteral("wc")), chartSoils(QStringLiteral("wcs"));
    for (const auto &[view, count] : {std::pair{&chartPlants, kWateringPlantName + 1},
                                      std::pair{&chartSoils, kWateringSerieVisible + 1}})
        for (int c = 0; c < count; ++c) {
            TGridColumn column;
            column.Name = QStringLiteral("c%1").arg(c);
            view->AddColumn(column);
        }
    chartPlants.SetDetailView(&chartSoils);
    engine->cxGridWateringCharts = &chartPlants;
    engine->cxGridWateringChartSeries = &chartSoils;
    // Names of the chart's fertiliser rows under one plant; a plant with no detail list yields an
    // empty list.
    const auto chartSoilNames = [&](int plant) {
        QStringList names;
        const TGridDataController *list = chartPlants.DataController()->DetailDataController(plant);
        for (int r = 0; list && r < list->RecordCount(); ++r)
            names << list->Value(r, sprout::journalcols::kWateringSerieName).toString();
        return names;
    };
    for (const char *name : {"N", "P", "K"})
        ASSERT_TRUE(engine->NewSoil(QString::fromLatin1(name), QStringLiteral("ml")));
    ExpectSaved();
    EXPECT_EQ(chartSoilNames(1), (QStringList{QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("K")}));
    EXPECT_EQ(models->SolutionBandWidth(), kSolutionBandWidth + 3 * kFeedingColumnWidth);
    for (int j = 0; j < 3; ++j)
        EXPECT_TRUE(models->Feeding.Column(kFirstFeedingColumn + j).Visible) << j;
    EXPECT_FALSE(models->Feeding.Column(kFirstFeedingColumn + 3).Visible);
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 2).Caption, QStringLiteral("K"));
    for (int p = 0; p < 2; ++p)
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(models->FeedCell(p, d, kFirstFeedingColumn + 2), QVariant(0.0)) << p << d;
    const TGridDataController *soils = models->Soils.DataController();
    ASSERT_EQ(soils->RecordCount(), 3);
    EXPECT_EQ(soils->Value(2, kSoilNumber).toInt(), 3);
    EXPECT_EQ(soils->Value(2, kSoilName).toString(), QStringLiteral("K"));
    EXPECT_EQ(soils->Value(2, kSoilTotal).toDouble(), 0.0);
    EXPECT_EQ(soils->Value(2, kSoilMeasure).toString(), QStringLiteral("ml"));

    // Plant 1, day 2 gets the items 0, 1, 2, 3. The reads below show that the first item lands in
    // no feeding column, so N, P and K hold 1, 2 and 3.
    ASSERT_TRUE(engine->WritePlantStuff(1, 2, {{0}, {1}, {2}, {3}}, {}, {}, {}, false));
    // The mark is set by hand so that the refill after a deletion can be seen clearing it.
    models->Plants.DataController()->SetValue(1, kPlantMark, true);

    // Renaming renames the column; the amounts stay.
    models->Soils.FocusRecord(models->Soils.DataController(), 1);
    ASSERT_TRUE(engine->EditSoil(QStringLiteral("P2"), QStringLiteral("g")));
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 1).Caption, QStringLiteral("P2"));
    EXPECT_EQ(soils->Value(1, kSoilName).toString(), QStringLiteral("P2"));
    EXPECT_EQ(soils->Value(1, kSoilMeasure).toString(), QStringLiteral("g"));
    EXPECT_EQ(models->FeedCell(1, 2, kFirstFeedingColumn + 1).toDouble(), 2.0);
    ExpectSaved();

    // Deleting the first: the others move left with their amounts, the plant rows are written anew.
    models->Soils.FocusRecord(models->Soils.DataController(), 0);
    ASSERT_TRUE(engine->DeleteSoil());
    ExpectSaved();
    EXPECT_EQ(models->SolutionBandWidth(), kSolutionBandWidth + 2 * kFeedingColumnWidth);
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn).Caption, QStringLiteral("P2"));
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 1).Caption, QStringLiteral("K"));
    EXPECT_FALSE(models->Feeding.Column(kFirstFeedingColumn + 2).Visible);
    EXPECT_EQ(models->FeedCell(1, 2, kFirstFeedingColumn).toDouble(), 2.0);
    EXPECT_EQ(models->FeedCell(1, 2, kFirstFeedingColumn + 1).toDouble(), 3.0);
    // The column freed by the deletion holds no value at all (an invalid QVariant), not 0.
    EXPECT_FALSE(models->FeedCell(1, 2, kFirstFeedingColumn + 2).isValid());
    EXPECT_EQ(models->PlantCell(1, kPlantMark), QVariant(false)); // marks cleared by the refill
    EXPECT_EQ(soils->Value(0, kSoilNumber).toInt(), 1);
    EXPECT_EQ(soils->Value(1, kSoilNumber).toInt(), 2);
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(chartSoilNames(p), (QStringList{QStringLiteral("P2"), QStringLiteral("K")})) << p;
    // The chart views are locals of this test body, so the engine must not keep pointers to them
    // once the body ends.
    engine->cxGridWateringCharts = nullptr;
    engine->cxGridWateringChartSeries = nullptr;

    // A load shows the same columns in a fresh window.
    TSproutholdEngine loaded;
    TJournalModels grids;
    grids.Attach(loaded);
    loaded.ProjectFilePath = engine->ProjectFilePath;
    ASSERT_TRUE(loaded.LoadProject());
    EXPECT_EQ(grids.SolutionBandWidth(), kSolutionBandWidth + 2 * kFeedingColumnWidth);
    EXPECT_EQ(grids.Feeding.Column(kFirstFeedingColumn + 1).Caption, QStringLiteral("K"));
    EXPECT_TRUE(grids.Feeding.Column(kFirstFeedingColumn + 1).Visible);
    EXPECT_FALSE(grids.Feeding.Column(kFirstFeedingColumn + 2).Visible);
    EXPECT_EQ(grids.FeedCell(1, 2, kFirstFeedingColumn + 1).toDouble(), 3.0);
    ASSERT_EQ(grids.Soils.DataController()->RecordCount(), 2);
    EXPECT_EQ(grids.Soils.DataController()->Value(1, kSoilName).toString(), QStringLiteral("K"));
}

// The window's models hold 100 feeding columns. The first 101 fertilisers go straight into journal
// memory without touching the grids, then NewSoil adds the 102nd, which forces a column past the
// prepared ones to be made.
TEST_F(DaysTest, MoreThanAHundredFertilisersGetColumnsMadeOnDemand)
{
    Create(2);
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 2), QString(), 0));
    for (int j = 0; j < 101; ++j)
        engine->prjMemory->AddSoil(QStringLiteral("S%1").arg(j), QStringLiteral("ml"));
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("S101"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->SaveJournal());
    // The 102nd fertiliser's column is made beyond the 100 of the window.
    EXPECT_EQ(models->Feeding.ColumnCount(), kFirstFeedingColumn + 102);
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 101).Name, QStringLiteral("Column111"));
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 101).Caption, QStringLiteral("S101"));
    EXPECT_TRUE(models->Feeding.Column(kFirstFeedingColumn + 101).Visible);
    EXPECT_FALSE(models->Feeding.Column(kFirstFeedingColumn + 100).Visible);
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 101).Width, kFeedingColumnWidth);
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 101).BandIndex, kSolutionBand);
    EXPECT_EQ(models->Feeding.Column(kFirstFeedingColumn + 101).Kind, TGridColumnKind::Float);
    EXPECT_EQ(models->FeedCell(0, 1, kFirstFeedingColumn + 101), QVariant(0.0));

    TSproutholdEngine loaded;
    TJournalModels grids;
    grids.Attach(loaded);
    loaded.ProjectFilePath = engine->ProjectFilePath;
    ASSERT_TRUE(loaded.LoadProject());
    // After a load the band width counts all 102 fertiliser columns.
    EXPECT_EQ(grids.Feeding.ColumnCount(), kFirstFeedingColumn + 102);
    EXPECT_EQ(grids.Feeding.Column(kFirstFeedingColumn + 101).Caption, QStringLiteral("S101"));
    EXPECT_EQ(grids.SolutionBandWidth(), kSolutionBandWidth + 102 * kFeedingColumnWidth);
    EXPECT_EQ(grids.FeedCell(0, 1, kFirstFeedingColumn + 101), QVariant(0.0));
}

} // namespace
} // namespace sprout::daystest
