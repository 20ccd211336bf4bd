// The timetable actions with the refill of the day and plant grids.
#include "DaysFixture.h"

namespace sprout::daystest {
namespace {

class Timetable : public DaysTest
{
protected:
    void SetUp() override
    {
        Create(10, Day(2014, 5, 1));
        ASSERT_TRUE(engine->NewDevice(QStringLiteral("Lamp"), 1000));
        ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
        ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 10), QString(), 0));
        for (int d = 0; d < 10; ++d) {
            Journal().DayItems[d].ReportNote = QStringLiteral("note %1").arg(d + 1);
            engine->prjMemory->AddPhoto(d, QStringLiteral("%1.jpg").arg(d + 1));
            engine->prjMemory->SetDeviceReportWork(0, d, 60, true);
            engine->prjMemory->AddPlantStuff(0, d, {{0}, {static_cast<long double>(d + 1)}}, {}, {}, {}, false);
        }
        ASSERT_TRUE(engine->SaveJournal());
        engine->FillDayGrid();
        engine->FillPlantGrid();
        MarkDay(4);
        models->Plants.DataController()->SetValue(0, kPlantMark, true);
    }

    // The grids show the journal as a load would: one row per day, numbered from the first.
    void ExpectRefilled(int days, double first, int firstNote)
    {
        ASSERT_EQ(Journal().DayItems.size(), days);
        ASSERT_EQ(models->Timetable.DataController()->RecordCount(), days);
        for (int d = 0; d < days; ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(Journal().DayItems[d].ReportDate, first + d);
            EXPECT_EQ(Journal().DayItems[d].MoonPhase, GetMoonLabel(first + d));
            EXPECT_EQ(models->DayCell(d, kDayMark), QVariant(false));
            EXPECT_EQ(models->DayCell(d, kDayDate).toDouble(), first + d);
            EXPECT_EQ(models->DayCell(d, kDayNumber).toInt(), d + 1);
            EXPECT_EQ(models->DayCell(d, kDayWeek).toInt(), d / 7 + 1);
            EXPECT_EQ(models->DayCell(d, kDayMoon).toString(), GetMoonLabel(first + d));
            const int note = firstNote + d; // 1 to 10 for the days that were there, else none
            const bool old = note >= 1 && note <= 10;
            EXPECT_EQ(Journal().DayItems[d].ReportNote, old ? QStringLiteral("note %1").arg(note) : QString());
            EXPECT_EQ(models->DayCell(d, kDayPhotos).toString(), old ? QStringLiteral("1") : QString());
            EXPECT_EQ(models->DayCell(d, kDayPower).toString(),
                      old ? QStringLiteral(u"1 кВат/день") : QStringLiteral(u"0 кВат/день"));
            EXPECT_EQ(models->FeedCell(0, d, kFeedDate).toDouble(), first + d);
            EXPECT_EQ(models->FeedCell(0, d, kFeedDay).toInt(), d + 1);
            EXPECT_EQ(models->FeedCell(0, d, kFirstFeedingColumn).toDouble(), old ? note : 0.0);
            if (!old) {
                EXPECT_TRUE(Journal().DayItems[d].ReportRemindItems.empty());
                EXPECT_TRUE(Journal().DayItems[d].ReportPhotoItems.empty());
                EXPECT_FALSE(Journal().DayItems[d].ReportElectroItems[0].DeviceOn);
                EXPECT_EQ(Journal().DayItems[d].ReportElectroItems[0].DayMinutesOn, 0u);
                EXPECT_FALSE(Journal().DayItems[d].ReportPlantItems[0].RemindWhatering);
            }
        }
        ASSERT_EQ(models->Plants.DataController()->RecordCount(), 1);
        EXPECT_EQ(models->Detail(0)->RecordCount(), days);
        EXPECT_EQ(models->PlantCell(0, kPlantMark), QVariant(false));
        // The fertiliser columns and the band are as they were.
        EXPECT_TRUE(models->Feeding.Column(kFirstFeedingColumn).Visible);
        EXPECT_FALSE(models->Feeding.Column(kFirstFeedingColumn + 1).Visible);
        EXPECT_EQ(models->SolutionBandWidth(), kSolutionBandWidth + kFeedingColumnWidth);
        // Plants keep their dates.
        EXPECT_EQ(Journal().PlantItems[0].StartDate, Day(2014, 5, 1));
        ExpectSaved();
    }
};

TEST_F(Timetable, EachActionChangesTheRunAndRefillsTheGrids)
{
    const struct { int action; uint32_t count; int days; double first; int firstNote; bool refused = false; } cases[] = {
        {0, 3, 10, Day(2014, 5, 4), 1},  // forward
        {1, 3, 10, Day(2014, 5, 1), 1},  // and back again
        {2, 5, 15, Day(2014, 5, 1), 1},  // five more at the end
        {4, 5, 10, Day(2014, 5, 1), 1},  // and off again
        {3, 2, 12, Day(2014, 4, 29), -1}, // two before the beginning: the old first day is day 3
        {5, 5, 7, Day(2014, 5, 4), 4},   // five off the beginning: the old fourth day leads
        {4, 7, 7, Day(2014, 5, 4), 4, true}, // a cut of the whole run is refused, and says so
        {5, 9, 7, Day(2014, 5, 4), 4, true},
        {-1, 3, 7, Day(2014, 5, 4), 4},  // no action chosen: nothing but the save and the refill
        {6, 3, 7, Day(2014, 5, 4), 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " by " << c.count);
        DropJournalFile();
        MarkDay(0);
        const TEngineResult result = engine->ProcTimetable(c.action, c.count);
        if (c.refused) {
            EXPECT_TRUE(result.IsFailed());
            EXPECT_FALSE(result.Message().isEmpty());
            EXPECT_EQ(Journal().DayItems.size(), c.days);
            EXPECT_FALSE(QFileInfo::exists(JournalFile())); // nothing changed, nothing written
            ASSERT_TRUE(engine->SaveJournal());
            continue;
        }
        ASSERT_TRUE(result);
        ExpectRefilled(c.days, c.first, c.firstNote);
    }
    EXPECT_EQ(models->DayCell(2, kDayWeek).toInt(), 1);
}

TEST_F(Timetable, TheOldFirstDayMovesToWeekTwoAfterSevenDaysBefore)
{
    ASSERT_TRUE(engine->ProcTimetable(3, 7));
    EXPECT_EQ(models->DayCell(7, kDayNumber).toInt(), 8);
    EXPECT_EQ(models->DayCell(7, kDayWeek).toInt(), 2);
    EXPECT_EQ(models->DayCell(7, kDayTemperature), QVariant(QString()));
    EXPECT_EQ(Journal().DayItems[7].ReportNote, QStringLiteral("note 1"));
    ExpectRefilled(17, Day(2014, 4, 24), -6);
}

} // namespace
} // namespace sprout::daystest
