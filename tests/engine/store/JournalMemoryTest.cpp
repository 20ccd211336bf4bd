/*
 * Tests the in-memory journal store, whose single project keeps per-day arrays of device, plant
 * and fertiliser entries parallel to its device, plant and fertiliser lists. Fixtures build small
 * journals through the store's own Add calls. Tests then check that adding, deleting and timetable
 * changes keep every parallel array aligned. They check that out-of-range indexes leave the
 * serialised bytes unchanged. Derived values (consumption text, plant progress, watering due) are
 * read against a fixed clock. File tests round-trip through SaveToFile and LoadFromFile and check
 * that damaged, cut or misaligned files are refused and leave the store empty.
 */
#include "engine/store/SproutholdJournalMemory.h"

#include "engine/encoding/DynArray.h"
#include "engine/moon/Moon.h"
#include "platform/files/SafeFile.h"
#include "platform/seams/Clock.h"
#include "FixedClock.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <functional>
#include <vector>

namespace sprout {
namespace {

// Converts a local date and time to the store's day count; with the defaults it is midnight, and
// later checks rely on one calendar day being exactly 1.0 in this count.
double Day(int y, int m, int d, int hh = 0, int mm = 0)
{
    return DateTimeToDayCount(QDateTime(QDate(y, m, d), QTime(hh, mm)));
}

// Builds value-initialised soil items with only Weight set. When passed to AddPlantStuff, the
// first value is the water weight and the rest are fertiliser amounts in list order.
TReportSoilItems Amounts(std::initializer_list<long double> values)
{
    TReportSoilItems items;
    for (long double v : values) {
        TReportSoilItem item{};
        item.Weight = v;
        items.push_back(item);
    }
    return items;
}

// Every parallel array of the journal has the length its list demands (devices, plants, fertilisers).
::testing::AssertionResult Aligned(const TSproutholdJournalMemory &store)
{
    // Exactly one project is expected, since every store call here acts on ilVerdello[0].
    if (store.ilVerdello.size() != 1)
        return ::testing::AssertionFailure() << "projects: " << store.ilVerdello.size();
    const TSproutholdProject &p = store.ilVerdello[0];
    // Each recipe must carry one amount per fertiliser.
    for (size_t r = 0; r < size_t(p.TemplateStuffItems.size()); ++r)
        if (p.TemplateStuffItems[r].ReportSoilItems.size() != p.SoilItems.size())
            return ::testing::AssertionFailure() << "recipe " << r;
    // Each day needs one device entry per device and one plant entry per plant, and each plant
    // entry needs one amount per fertiliser.
    for (size_t d = 0; d < size_t(p.DayItems.size()); ++d) {
        const TDayItem &day = p.DayItems[d];
        if (day.ReportElectroItems.size() != p.ElectroItems.size())
            return ::testing::AssertionFailure() << "devices of day " << d;
        if (day.ReportPlantItems.size() != p.PlantItems.size())
            return ::testing::AssertionFailure() << "plants of day " << d;
        for (const TReportPlantItem &entry : day.ReportPlantItems)
            if (entry.ReportSoilItems.size() != p.SoilItems.size())
                return ::testing::AssertionFailure() << "amounts of day " << d;
    }
    return ::testing::AssertionSuccess();
}

// A small journal: 3 days from 2014-05-01, two devices, two plants, three fertilisers and one recipe,
// with distinct values in every parallel entry so that a shifted position shows.
class JournalFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.NewProject(QStringLiteral(u"Томаты"), Day(2014, 5, 1), 3);
        store.AddDevice(QStringLiteral(u"Лампа"), 600);
        store.AddDevice(QStringLiteral(u"Вентилятор"), 40);
        store.AddSoil(QStringLiteral("N"), QStringLiteral(u"мл"));
        store.AddSoil(QStringLiteral("P"), QStringLiteral(u"мл"));
        store.AddSoil(QStringLiteral("K"), QStringLiteral(u"г"));
        store.AddPlant(QStringLiteral("A"), QStringLiteral("r1"), Day(2014, 5, 1), Day(2014, 5, 3), QString(), 1);
        store.AddPlant(QStringLiteral("B"), QStringLiteral("r2"), Day(2014, 5, 1), Day(2014, 5, 3), QString(), 2);
        TReportPlantItem recipe{};
        recipe.Name = QStringLiteral(u"Рецепт");
        recipe.ReportSoilItems = Amounts({7, 8, 9});
        // The recipe is pushed straight into the project, bypassing the store, with one amount per
        // fertiliser (7, 8, 9).
        store.ilVerdello[0].TemplateStuffItems.push_back(recipe);
        // Day d, plant p gets water 100d+p, N = 1+p, P = 2+d and K = 3. For example, day 2 plant 1
        // gets water 201, amounts 2, 4, 3. The false flag replaces rather than adds.
        for (int d = 0; d < 3; ++d)
            for (int p = 0; p < 2; ++p)
                store.AddPlantStuff(p, d, Amounts({100.0L * d + p, 1.0L + p, 2.0L + d, 3}), QString(), QString(),
                                    QString(), false);
    }

    // The serialised projects serve as a snapshot, so comparing two snapshots proves a call
    // changed nothing at all.
    QByteArray Bytes() const { return SaveProjects(store.ilVerdello); }

    TSproutholdJournalMemory store;
};

TEST(JournalMemory, NewProjectMakesConsecutiveDaysAtMidnightWithMoonLabels)
{
    TSproutholdJournalMemory store;
    // Starts at 18:45 to show that the day dates are cut back to midnight.
    store.NewProject(QStringLiteral(u"Огород"), Day(2014, 3, 10, 18, 45), 3);
    ASSERT_EQ(store.ilVerdello.size(), 1u);
    const TSproutholdProject &p = store.ilVerdello[0];
    EXPECT_EQ(p.Name, QStringLiteral(u"Огород"));
    EXPECT_TRUE(p.UID.isEmpty());
    EXPECT_TRUE(p.ElectroItems.empty() && p.PlantItems.empty() && p.SoilItems.empty()
                && p.TemplateStuffItems.empty());
    ASSERT_EQ(p.DayItems.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TDayItem &day = p.DayItems[i];
        // Day i is dated start midnight + i, so the days are consecutive.
        EXPECT_EQ(day.ReportDate, Day(2014, 3, 10 + i));
        EXPECT_EQ(day.MoonPhase, GetMoonLabel(Day(2014, 3, 10 + i)));
        EXPECT_FALSE(day.MoonPhase.isEmpty());
        EXPECT_TRUE(day.ReportNote.isEmpty() && day.ReserveString.isEmpty());
        EXPECT_EQ(day.ReserveInteger, 0);
        EXPECT_FALSE(day.ReserveBoolean);
    }

    // A second NewProject replaces the project instead of adding one, and a zero day count gives
    // an empty timetable.
    store.NewProject(QStringLiteral("Empty"), Day(2014, 3, 10), 0);
    ASSERT_EQ(store.ilVerdello.size(), 1u);
    EXPECT_TRUE(store.ilVerdello[0].DayItems.empty());
}

TEST_F(JournalFixture, AddingAppendsZeroEntriesEverywhere)
{
    ASSERT_TRUE(Aligned(store));
    const TSproutholdProject &p = store.ilVerdello[0];
    for (const TDayItem &day : p.DayItems) {
        for (const TReportElectroItem &e : day.ReportElectroItems) {
            EXPECT_EQ(e.DayMinutesOn, 0u);
            EXPECT_FALSE(e.DeviceOn);
        }
    }
    // A plant added last starts empty on every day, with one zero amount per fertiliser.
    store.AddPlant(QStringLiteral("C"), QString(), Day(2014, 5, 1), Day(2014, 5, 2), QString(), 0);
    ASSERT_TRUE(Aligned(store));
    for (const TDayItem &day : p.DayItems) {
        const TReportPlantItem &entry = day.ReportPlantItems.back();
        EXPECT_FALSE(entry.RemindWhatering || entry.JobDone);
        EXPECT_TRUE(entry.MixPH.isEmpty() && entry.MixEC.isEmpty() && entry.MixTemperature.isEmpty());
        EXPECT_EQ(entry.MixWhaterWeight, 0);
        for (const TReportSoilItem &amount : entry.ReportSoilItems)
            EXPECT_EQ(amount.Weight, 0);
    }
    // A fertiliser added last gets amount 0 in every plant entry and in every recipe.
    store.AddSoil(QStringLiteral("Mg"), QStringLiteral(u"г"));
    ASSERT_TRUE(Aligned(store));
    EXPECT_EQ(p.TemplateStuffItems[0].ReportSoilItems.back().Weight, 0);
    EXPECT_EQ(p.DayItems[2].ReportPlantItems[1].ReportSoilItems.back().Weight, 0);
    // Appending a fertiliser shifts no position; plant 1's N amount is still 1 + 1.
    EXPECT_EQ(p.DayItems[2].ReportPlantItems[1].ReportSoilItems[0].Weight, 2); // 1 + plant 1
}

TEST_F(JournalFixture, DeletingTheMiddleEntryKeepsTheOthersInPlace)
{
    // Removing P (index 1) takes away the 2+d amounts, so the remaining ones are N = 1+pl and K =
    // 3, and the recipe keeps 7 and 9.
    ASSERT_TRUE(store.DeleteSoil(1));
    ASSERT_TRUE(Aligned(store));
    const TSproutholdProject &p = store.ilVerdello[0];
    EXPECT_EQ(p.SoilItems[0].Name, QStringLiteral("N"));
    EXPECT_EQ(p.SoilItems[1].Name, QStringLiteral("K"));
    EXPECT_EQ(p.TemplateStuffItems[0].ReportSoilItems[0].Weight, 7);
    EXPECT_EQ(p.TemplateStuffItems[0].ReportSoilItems[1].Weight, 9);
    for (int d = 0; d < 3; ++d)
        for (int pl = 0; pl < 2; ++pl) {
            EXPECT_EQ(p.DayItems[d].ReportPlantItems[pl].ReportSoilItems[0].Weight, 1 + pl);
            EXPECT_EQ(p.DayItems[d].ReportPlantItems[pl].ReportSoilItems[1].Weight, 3);
        }

    ASSERT_TRUE(store.DeletePlant(0));
    ASSERT_TRUE(Aligned(store));
    EXPECT_EQ(p.PlantItems[0].Name, QStringLiteral("B"));
    // B moved to index 0 together with its entries; on day 2 its water is 100·2 + 1 = 201.
    EXPECT_EQ(p.DayItems[2].ReportPlantItems[0].MixWhaterWeight, 201);

    // Device 1 on day 2 is set to 30 minutes; after device 0 is deleted, that entry moves to index
    // 0 unchanged.
    ASSERT_TRUE(store.SetDeviceReportWork(1, 2, 30, true));
    ASSERT_TRUE(store.DeleteDevice(0));
    ASSERT_TRUE(Aligned(store));
    EXPECT_EQ(p.DayItems[2].ReportElectroItems[0].DayMinutesOn, 30u);
    // Deleting the last device leaves every day with an empty device array, not a stale entry.
    ASSERT_TRUE(store.DeleteDevice(0));
    for (const TDayItem &day : p.DayItems)
        EXPECT_TRUE(day.ReportElectroItems.empty());
}

TEST_F(JournalFixture, OutOfRangeIndexesChangeNothing)
{
    const QByteArray before = Bytes();
    // Each index is one past the end (2 plants, 3 fertilisers, 2 devices, 3 days). Day 0 has no
    // reminders or photos, so index 0 is out of range there. 0xFFFFFFFF and -1 probe the unsigned
    // and signed extremes.
    const std::vector<std::pair<const char *, std::function<bool()>>> cases = {
        {"SetPlant", [&] { return store.SetPlant(2, "x", "x", 0, 0, "x", 0); }},
        {"DeletePlant", [&] { return store.DeletePlant(2); }},
        {"SetSoil", [&] { return store.SetSoil(3, "x", "x"); }},
        {"DeleteSoil", [&] { return store.DeleteSoil(3); }},
        {"SetDevice", [&] { return store.SetDevice(2, "x", 1); }},
        {"DeleteDevice", [&] { return store.DeleteDevice(0xFFFFFFFFu); }},
        {"SetDeviceReportWork device", [&] { return store.SetDeviceReportWork(2, 0, 1, true); }},
        {"SetDeviceReportWork day", [&] { return store.SetDeviceReportWork(0, 3, 1, true); }},
        {"AddRemind", [&] { return store.AddRemind(3, "x", 1, "u"); }},
        {"SetRemind", [&] { return store.SetRemind(0, 0, "x", 1, "u"); }},
        {"DeleteRemind", [&] { return store.DeleteRemind(0, 0); }},
        {"AddPhoto", [&] { return store.AddPhoto(3, "1.jpg"); }},
        {"DeletePhoto", [&] { return store.DeletePhoto(0, 0); }},
        {"AddPlantStuff plant", [&] { return store.AddPlantStuff(-1, 0, Amounts({1}), "x", "x", "x", false); }},
        {"AddPlantStuff day", [&] { return store.AddPlantStuff(0, 3, Amounts({1}), "x", "x", "x", false); }},
    };
    // Every refused call must return false and also leave the serialised bytes identical.
    for (const auto &[name, op] : cases) {
        EXPECT_FALSE(op()) << name;
        EXPECT_EQ(Bytes(), before) << name;
    }
    // Read-only getters answer out-of-range indexes with neutral values: 0 %, no watering, zero
    // consumption and the "/" text of a day without pictures.
    EXPECT_EQ(store.GetPlantCompleted(5), 0);
    EXPECT_FALSE(store.IsTodayWateringRequired(5));
    EXPECT_EQ(store.GetDevicesDayliConsum(3), QStringLiteral(u"0 кВат/день"));
    EXPECT_EQ(store.GetDayPictures(3), QStringLiteral("/"));
}

TEST_F(JournalFixture, AddPlantStuffAddsOrReplaces)
{
    // The reference is kept across the calls below, and the asserts read the entry's changes
    // through it.
    const TReportPlantItem &entry = store.ilVerdello[0].DayItems[1].ReportPlantItems[0];
    // before: water 100, amounts 1, 3, 3
    ASSERT_TRUE(store.AddPlantStuff(0, 1, Amounts({0.5L, 1, 2, 3}), "6.5", "1.2", "20", true));
    EXPECT_EQ(entry.MixWhaterWeight, 100.5L);
    EXPECT_EQ(entry.ReportSoilItems[0].Weight, 2);
    EXPECT_EQ(entry.ReportSoilItems[1].Weight, 5);
    EXPECT_EQ(entry.ReportSoilItems[2].Weight, 6);
    EXPECT_EQ(entry.MixPH, QStringLiteral("6.5"));

    // Replacing; the texts are replaced by empty texts too, and amounts beyond the fertilisers are dropped.
    ASSERT_TRUE(store.AddPlantStuff(0, 1, Amounts({4, 5, 6, 7, 8, 9}), "", "", "", false));
    EXPECT_EQ(entry.MixWhaterWeight, 4);
    EXPECT_EQ(entry.ReportSoilItems.size(), 3u);
    EXPECT_EQ(entry.ReportSoilItems[2].Weight, 7);
    EXPECT_TRUE(entry.MixPH.isEmpty() && entry.MixEC.isEmpty() && entry.MixTemperature.isEmpty());

    // Water only: no amount changes.
    ASSERT_TRUE(store.AddPlantStuff(0, 1, Amounts({1}), "", "", "", true));
    EXPECT_EQ(entry.MixWhaterWeight, 5);
    EXPECT_EQ(entry.ReportSoilItems[0].Weight, 5);
    EXPECT_TRUE(Aligned(store));
}

TEST(JournalMemory, DailyConsumptionText)
{
    struct Case {
        std::vector<std::tuple<uint32_t, uint32_t, bool>> devices; // power, minutes, in use
        QString expected;
    };
    // Energy is power × hours for devices in use, in kW. For example, 600 W × 1.5 h = 0.9, and
    // adding 1000 W × 1 h gives 1.9. 1234 W × 1/60 h ≈ 0.0206 shows as 0,02, and a whole 2 shows
    // without decimals. The comma assumes a default locale with that separator.
    const std::vector<Case> cases = {
        {{{600, 90, true}}, QStringLiteral(u"0,9 кВат/день")},
        {{{600, 90, true}, {1000, 60, true}}, QStringLiteral(u"1,9 кВат/день")},
        {{{600, 90, false}, {1000, 60, false}}, QStringLiteral(u"0 кВат/день")},
        {{{1000, 120, true}}, QStringLiteral(u"2 кВат/день")},
        {{{600, 90, true}, {1000, 60, false}}, QStringLiteral(u"0,9 кВат/день")},
        {{{1234, 1, true}}, QStringLiteral(u"0,02 кВат/день")},
        {{}, QStringLiteral(u"0 кВат/день")},
    };
    for (const Case &c : cases) {
        TSproutholdJournalMemory store;
        // Two days, with work set only on day 1, so day 0 must stay at zero.
        store.NewProject("p", Day(2014, 5, 1), 2);
        for (uint32_t i = 0; i < c.devices.size(); ++i) {
            const auto [power, minutes, on] = c.devices[i];
            store.AddDevice("d", power);
            // The device index i matches the order of the AddDevice calls.
            store.SetDeviceReportWork(i, 1, minutes, on);
        }
        EXPECT_EQ(store.GetDevicesDayliConsum(1), c.expected);
        EXPECT_EQ(store.GetDevicesDayliConsum(0), QStringLiteral(u"0 кВат/день"));
    }
}

// Days with the same use give the same text, also many in a row, and the text follows a change of the
// decimal separator between two such days.
TEST(JournalMemory, DailyConsumptionTextOfRepeatedDays)
{
    TSproutholdJournalMemory store;
    store.NewProject("p", Day(2014, 5, 1), 4);
    store.AddDevice("d", 600);
    for (uint32_t d = 0; d < 3; ++d)
        store.SetDeviceReportWork(0, d, 90, true);
    // The default locale is saved so it can be restored; switching it to C must change the
    // separator to a dot, which shows the text is not kept from an earlier day.
    const QLocale before;
    for (uint32_t d = 0; d < 3; ++d)
        EXPECT_EQ(store.GetDevicesDayliConsum(d), QStringLiteral(u"0,9 кВат/день")) << d;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(store.GetDevicesDayliConsum(1), QStringLiteral(u"0.9 кВат/день"));
    // Restoring the locale keeps later tests on the comma separator.
    QLocale::setDefault(before);
    EXPECT_EQ(store.GetDevicesDayliConsum(2), QStringLiteral(u"0,9 кВат/день"));
    // Day 3 has no device use and so reads zero.
    EXPECT_EQ(store.GetDevicesDayliConsum(3), QStringLiteral(u"0 кВат/день"));
}

TEST(JournalMemory, PlantProgressByToday)
{
    TSproutholdJournalMemory store;
    store.NewProject("p", Day(2014, 1, 1), 1);
    store.AddPlant("short", "", Day(2014, 1, 1), Day(2014, 1, 10), "", 0); // day 0 to day 9
    store.AddPlant("long", "", Day(2014, 1, 1), Day(2014, 4, 10), "", 0);  // 99 days: 100 day slots
    struct Case {
        double now;
        int32_t shortPlant, longPlant;
    };
    // Before the start date the result is 0, and from the end date on it is 100. In between it is
    // whole days since start out of (end − start + 1) day slots. For example, 2014-02-23 is 53
    // days after 1 January, which gives 53 of 100 for the long plant.
    const Case cases[] = {
        {Day(2013, 12, 25), 0, 0},
        {Day(2014, 1, 1, 23, 59), 0, 0},
        {Day(2014, 1, 6), 50, 5},        // 5 / 10
        {Day(2014, 1, 6, 18, 0), 50, 5}, // the time of day adds no whole day
        {Day(2014, 1, 10), 100, 9},
        {Day(2014, 2, 23), 100, 53}, // 53 of 100 days: exactly 53 %
        {Day(2014, 4, 9, 12, 0), 100, 98},
        {Day(2014, 4, 10), 100, 100},
        {Day(2015, 1, 1), 100, 100},
    };
    for (const Case &c : cases) {
        // The scoped clock makes the store's notion of now read the fixed time for this iteration
        // only.
        TFixedClock clock(DayCountToDateTime(c.now));
        TScopedClock scoped(clock);
        EXPECT_EQ(store.GetPlantCompleted(0), c.shortPlant) << DayCountToDateTime(c.now).toString().toStdString();
        EXPECT_EQ(store.GetPlantCompleted(1), c.longPlant) << DayCountToDateTime(c.now).toString().toStdString();
    }
}

TEST(JournalMemory, TodayWateringNeedsADueAndUndoneEntryOfToday)
{
    TSproutholdJournalMemory store;
    store.NewProject("p", Day(2014, 5, 1), 3);
    store.AddPlant("a", "", Day(2014, 5, 1), Day(2014, 5, 3), "", 0);
    struct Case {
        bool remind, done;
        double today;
        bool expected;
    };
    // Watering is due only when today has a journal day and the plant's entry there has the
    // reminder set and the job not done; the 08:30 time does not matter.
    const Case cases[] = {
        {true, false, Day(2014, 5, 2, 8, 30), true},  {true, true, Day(2014, 5, 2), false},
        {false, false, Day(2014, 5, 2), false},       {false, true, Day(2014, 5, 2), false},
        {true, false, Day(2014, 5, 4), false}, // no journal day today
    };
    for (const Case &c : cases) {
        // The entry is taken afresh each iteration and edited directly, bypassing the store.
        TReportPlantItem &entry = store.ilVerdello[0].DayItems[1].ReportPlantItems[0];
        entry.RemindWhatering = c.remind;
        entry.JobDone = c.done;
        TFixedClock clock(DayCountToDateTime(c.today));
        TScopedClock scoped(clock);
        EXPECT_EQ(store.IsTodayWateringRequired(0), c.expected) << c.remind << c.done;
    }
}

TEST(JournalMemory, DayIndexByCalendarDate)
{
    TSproutholdJournalMemory store;
    store.NewProject("p", Day(2014, 5, 1), 3);
    // Any time within a journal day maps to that day's index, and a time outside the timetable
    // maps to -1.
    EXPECT_EQ(store.GetDayIndex(Day(2014, 4, 30, 23, 59)), -1);
    EXPECT_EQ(store.GetDayIndex(Day(2014, 5, 1, 23, 59)), 0);
    EXPECT_EQ(store.GetDayIndex(Day(2014, 5, 3, 12, 0)), 2);
    EXPECT_EQ(store.GetDayIndex(Day(2014, 5, 4)), -1);
}

TEST(JournalMemory, RemindersAndPhotosOfADay)
{
    TSproutholdJournalMemory store;
    store.NewProject("p", Day(2014, 5, 1), 2);
    // A day without photos reads "/"; with photos, each file name is followed by ';'.
    EXPECT_EQ(store.GetDayPictures(1), QStringLiteral("/"));
    ASSERT_TRUE(store.AddPhoto(1, "1.jpg"));
    ASSERT_TRUE(store.AddPhoto(1, "2.jpg"));
    EXPECT_EQ(store.GetDayPictures(1), QStringLiteral("1.jpg;2.jpg;"));
    ASSERT_TRUE(store.DeletePhoto(1, 0));
    EXPECT_EQ(store.GetDayPictures(1), QStringLiteral("2.jpg;"));

    ASSERT_TRUE(store.AddRemind(0, QStringLiteral(u"Полить"), 65535, "{A}"));
    ASSERT_TRUE(store.AddRemind(0, QStringLiteral(u"Подкормить"), 3, "{B}"));
    // Replaces reminder 1, and then deleting reminder 0 leaves only the replaced one at index 0.
    ASSERT_TRUE(store.SetRemind(0, 1, QStringLiteral(u"Обрезать"), 4, "{C}"));
    ASSERT_TRUE(store.DeleteRemind(0, 0));
    const TReportRemindItems &reminds = store.ilVerdello[0].DayItems[0].ReportRemindItems;
    ASSERT_EQ(reminds.size(), 1u);
    EXPECT_EQ(reminds[0].Text, QStringLiteral(u"Обрезать"));
    EXPECT_EQ(reminds[0].ImgageIndex, 4);
    EXPECT_EQ(reminds[0].UID, QStringLiteral("{C}"));
    // Reminders belong to their own day; day 1 got none.
    EXPECT_TRUE(store.ilVerdello[0].DayItems[1].ReportRemindItems.empty());
}

// Timetable changes --------------------------------------------------------------------------------------

class TimetableFixture : public JournalFixture
{
protected:
    // Overrides JournalFixture::SetUp without calling it, so only the store and Bytes are
    // inherited. Day d gets note "d", photo "d.jpg", d+1 device minutes, and water 1 with amount
    // 2.
    void SetUp() override
    {
        store.NewProject("p", Day(2014, 5, 1), 10);
        store.AddDevice("d", 100);
        store.AddPlant("a", "", Day(2014, 5, 1), Day(2014, 5, 10), "", 0);
        store.AddSoil("s", "g");
        for (uint32_t d = 0; d < 10; ++d) {
            store.ilVerdello[0].DayItems[d].ReportNote = QString::number(d);
            store.AddPhoto(d, QString::number(d) + ".jpg");
            store.SetDeviceReportWork(0, d, d + 1, true);
            store.AddPlantStuff(0, d, Amounts({1, 2}), "ph", "", "", false);
        }
    }

    const TDayItems &Days() const { return store.ilVerdello[0].DayItems; }

    ::testing::AssertionResult Consecutive(double first) const
    {
        for (qsizetype i = 0; i < qsizetype(Days().size()); ++i) {
            if (Days()[i].ReportDate != first + i)
                return ::testing::AssertionFailure() << "date of day " << i;
            if (Days()[i].MoonPhase != GetMoonLabel(first + i))
                return ::testing::AssertionFailure() << "moon label of day " << i;
        }
        return ::testing::AssertionSuccess();
    }

    // A new day must hold zeroed entries sized to the one device, one plant and one fertiliser.
    void ExpectEmptyDay(const TDayItem &day) const
    {
        EXPECT_TRUE(day.ReportNote.isEmpty());
        EXPECT_TRUE(day.ReportRemindItems.empty());
        EXPECT_TRUE(day.ReportPhotoItems.empty());
        ASSERT_EQ(day.ReportElectroItems.size(), 1u);
        EXPECT_FALSE(day.ReportElectroItems[0].DeviceOn);
        EXPECT_EQ(day.ReportElectroItems[0].DayMinutesOn, 0u);
        ASSERT_EQ(day.ReportPlantItems.size(), 1u);
        EXPECT_TRUE(day.ReportPlantItems[0].MixPH.isEmpty());
        ASSERT_EQ(day.ReportPlantItems[0].ReportSoilItems.size(), 1u);
        EXPECT_EQ(day.ReportPlantItems[0].ReportSoilItems[0].Weight, 0);
    }
};

TEST_F(TimetableFixture, ShiftKeepsEveryDaysContent)
{
    // Shifting changes only the dates, and each day's note, photo and minutes stay at its index.
    ASSERT_TRUE(store.MoveTimeTableForward(3));
    EXPECT_TRUE(Consecutive(Day(2014, 5, 4)));
    EXPECT_EQ(Days().back().ReportDate, Day(2014, 5, 13));
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(Days()[d].ReportNote, QString::number(d));
        EXPECT_EQ(Days()[d].ReportPhotoItems[0].FileName, QString::number(d) + ".jpg");
        EXPECT_EQ(Days()[d].ReportElectroItems[0].DayMinutesOn, uint32_t(d + 1));
    }
    // 2014-05-04 minus 33 days is 2014-04-01.
    ASSERT_TRUE(store.MoveTimeTableBackward(33));
    EXPECT_TRUE(Consecutive(Day(2014, 4, 1)));
    EXPECT_EQ(Days()[9].ReportNote, QStringLiteral("9"));
    // The plants keep their own dates.
    EXPECT_EQ(store.ilVerdello[0].PlantItems[0].StartDate, Day(2014, 5, 1));
}

TEST_F(TimetableFixture, LengtheningAddsEmptyDaysAtEitherEnd)
{
    // Five days are appended after day 9 and dated onward from it.
    ASSERT_TRUE(store.IncTimeTableFromEnd(5));
    ASSERT_EQ(Days().size(), 15u);
    EXPECT_TRUE(Consecutive(Day(2014, 5, 1)));
    for (int d = 10; d < 15; ++d)
        ExpectEmptyDay(Days()[d]);
    EXPECT_EQ(Days()[9].ReportNote, QStringLiteral("9"));

    // Two days are prepended, so the first date moves back to 2014-04-29 and the old day 0 is now
    // at index 2.
    ASSERT_TRUE(store.IncTimeTableBeforeBegin(2));
    ASSERT_EQ(Days().size(), 17u);
    EXPECT_TRUE(Consecutive(Day(2014, 4, 29)));
    ExpectEmptyDay(Days()[0]);
    ExpectEmptyDay(Days()[1]);
    EXPECT_EQ(Days()[2].ReportNote, QStringLiteral("0"));
    EXPECT_TRUE(Aligned(store));
}

TEST_F(TimetableFixture, ShorteningCutsAtEitherEnd)
{
    // The first three days go, so note "3" dated 2014-05-04 leads; cutting three from the end then
    // leaves notes 3 to 6.
    ASSERT_TRUE(store.DecTimeTableFromBegin(3));
    ASSERT_EQ(Days().size(), 7u);
    EXPECT_EQ(Days()[0].ReportNote, QStringLiteral("3"));
    EXPECT_EQ(Days()[0].ReportDate, Day(2014, 5, 4));
    ASSERT_TRUE(store.DecTimeTableFromEnd(3));
    ASSERT_EQ(Days().size(), 4u);
    EXPECT_EQ(Days()[3].ReportNote, QStringLiteral("6"));
}

TEST_F(TimetableFixture, ACutOfEveryDayIsRefused)
{
    const QByteArray before = Bytes();
    // At least one day must remain. Cutting all 10, more than 10, or a huge count is refused with
    // the bytes unchanged, while cutting 9 is allowed.
    EXPECT_FALSE(store.DecTimeTableFromEnd(10));
    EXPECT_FALSE(store.DecTimeTableFromBegin(11));
    EXPECT_FALSE(store.DecTimeTableFromBegin(0xFFFFFFFFu));
    EXPECT_EQ(Bytes(), before);
    ASSERT_TRUE(store.DecTimeTableFromEnd(9));
    EXPECT_EQ(Days().size(), 1u);

    TSproutholdJournalMemory empty;
    empty.NewProject("p", Day(2014, 5, 1), 0);
    // A project without days cannot be lengthened at either end and stays empty.
    EXPECT_FALSE(empty.IncTimeTableFromEnd(2));
    EXPECT_FALSE(empty.IncTimeTableBeforeBegin(2));
    EXPECT_TRUE(empty.ilVerdello[0].DayItems.empty());
}

// Files --------------------------------------------------------------------------------------------------

TEST_F(JournalFixture, FileRoundTripAndDamagedFiles)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    store.ilVerdello[0].DayItems[1].ReportNote = QStringLiteral(u"Заметка дня");
    // The file holds exactly the SaveProjects bytes, and loading then re-saving reproduces them.
    ASSERT_TRUE(store.SaveToFile(path));
    QByteArray bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, Bytes());

    TSproutholdJournalMemory loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(SaveProjects(loaded.ilVerdello), bytes);

    // One changed byte inside the day's note fails the checksum.
    QByteArray utf16(reinterpret_cast<const char *>(QStringLiteral(u"Заметка дня").utf16()), 2 * 11);
    const qsizetype at = bytes.indexOf(utf16);
    ASSERT_GT(at, 0);
    QByteArray damaged = bytes;
    // Flips the lowest bit of the byte at at + 2, which is inside the note's stored text; the load
    // must then fail.
    damaged[at + 2] = char(damaged[at + 2] ^ 0x01);
    ASSERT_TRUE(WriteFileAtomically(path, damaged));
    EXPECT_FALSE(loaded.LoadFromFile(path));
    // A failed load also empties the store, which held a project before.
    EXPECT_TRUE(loaded.ilVerdello.empty());

    // Cut short, or missing.
    ASSERT_TRUE(WriteFileAtomically(path, bytes.left(bytes.size() / 2)));
    EXPECT_FALSE(loaded.LoadFromFile(path));
    EXPECT_FALSE(loaded.LoadFromFile(dir + "/none.dat"));
    EXPECT_TRUE(loaded.ilVerdello.empty());
}

// The reason of the file system alone ("Permission denied") does not tell the grower that the journal went
// unsaved: the message says what failed and where, then why, and the file keeps its old content.
TEST_F(JournalFixture, AFailedSaveSaysTheJournalWasNotSaved)
{
    const QString dir = sprouttest::MakeScratchDir();
    struct TCase {
        const char *Name;
        QString Path;
    };
    // A journal whose folder is gone, and one whose file name is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(dir + "/taken/journal.dat"));
    const std::vector<TCase> cases = {{"folder missing", dir + "/gone/journal.dat"},
                                      {"name taken by a folder", dir + "/taken/journal.dat"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QString error;
        EXPECT_FALSE(store.SaveToFile(c.Path, &error));
        // The message begins with the fixed failure text and names the path in native separators,
        // so the grower sees where the save failed.
        EXPECT_TRUE(error.startsWith(QStringLiteral(u"Не удалось сохранить журнал проекта"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.Path))) << error.toStdString();
        // No file is left at the path after the failure.
        EXPECT_FALSE(QFileInfo(c.Path).isFile());
        EXPECT_FALSE(store.SaveToFile(c.Path)); // no reason asked for: still a plain failure
    }
    // The folder that takes the name is left in place.
    EXPECT_TRUE(QFileInfo(dir + "/taken/journal.dat").isDir());
}

TEST(JournalMemory, FilesThatAreNotOneAlignedProjectDoNotLoad)
{
    const QString path = sprouttest::MakeScratchDir() + "/journal.dat";
    TSproutholdJournalMemory source;
    source.NewProject("p", Day(2014, 5, 1), 2);
    // Zero start and end dates are enough here, since only the array lengths matter to these
    // loads.
    source.AddPlant("a", "", 0, 0, "", 0);
    source.AddSoil("s", "g");

    std::vector<std::pair<const char *, TSproutholdProjects>> cases;
    cases.push_back({"no project", {}});
    cases.push_back({"two projects", {source.ilVerdello[0], source.ilVerdello[0]}});
    TSproutholdProjects missingPlant = source.ilVerdello;
    missingPlant[0].DayItems[1].ReportPlantItems.clear();
    cases.push_back({"plant entry missing", missingPlant});
    TSproutholdProjects extraDevice = source.ilVerdello;
    extraDevice[0].DayItems[0].ReportElectroItems.push_back(TReportElectroItem{});
    cases.push_back({"device entry without device", extraDevice});
    TSproutholdProjects shortAmounts = source.ilVerdello;
    shortAmounts[0].DayItems[0].ReportPlantItems[0].ReportSoilItems.clear();
    cases.push_back({"amount missing", shortAmounts});

    for (const auto &[name, projects] : cases) {
        // SaveProjects writes misaligned data too, so the loader's own checks must refuse it and
        // leave the store empty.
        ASSERT_TRUE(WriteFileAtomically(path, SaveProjects(projects)));
        TSproutholdJournalMemory store;
        EXPECT_FALSE(store.LoadFromFile(path)) << name;
        EXPECT_TRUE(store.ilVerdello.empty()) << name;
    }
}

TEST(JournalMemory, ARecipeWithTooFewOrTooManyAmountsIsEvenedOutNotTheJournalLost)
{
    const QString path = sprouttest::MakeScratchDir() + "/journal.dat";
    TSproutholdJournalMemory source;
    source.NewProject("p", Day(2014, 5, 1), 2);
    source.AddSoil("s1", "g");
    source.AddSoil("s2", "ml");
    TReportPlantItem none;
    none.Name = "none";
    TReportPlantItem three;
    three.Name = "three";
    // The first recipe has no amounts and this one has three, against two fertilisers.
    three.ReportSoilItems = {TReportSoilItem{1.5L}, TReportSoilItem{2.5L}, TReportSoilItem{9.0L}};
    source.ilVerdello[0].TemplateStuffItems = {none, three};
    ASSERT_TRUE(WriteFileAtomically(path, SaveProjects(source.ilVerdello)));

    TSproutholdJournalMemory store;
    ASSERT_TRUE(store.LoadFromFile(path));
    const TReportPlantItems &recipes = store.ilVerdello[0].TemplateStuffItems;
    ASSERT_EQ(recipes.size(), 2);
    ASSERT_EQ(recipes[0].ReportSoilItems.size(), 2);
    // On load, the missing amount is padded with 0 and the extra 9.0 is dropped, so both recipes
    // end up with two amounts and the journal still loads.
    EXPECT_EQ(recipes[0].ReportSoilItems[1].Weight, 0.0L);
    ASSERT_EQ(recipes[1].ReportSoilItems.size(), 2);
    EXPECT_EQ(recipes[1].ReportSoilItems[1].Weight, 2.5L);
}

} // namespace
} // namespace sprout
