// The feeding rows of a loaded project show the journal, cell for cell, and stay with their plant.
#include "DaysFixture.h"

#include "engine/engine/JournalColumns.h"

namespace sprout::daystest {
namespace {

using namespace journalcols;

// What a feeding cell shows for the journal: as written into a new row.
QVariant Expected(const TSproutholdProject &p, int plant, int day, int column)
{
    const TDayItem &d = p.DayItems[day];
    const TReportPlantItem &e = d.ReportPlantItems[plant];
    switch (column) {
    case kFeedDate: return d.ReportDate;
    case kFeedDay: return day + 1;
    case kFeedWeek: return day / 7 + 1;
    case kFeedMark: return false;
    case kFeedRemind: return e.RemindWhatering;
    case kFeedDone: return e.JobDone;
    case kFeedPH: return e.MixPH;
    case kFeedEC: return e.MixEC;
    case kFeedTemperature: return e.MixTemperature;
    case kFeedWater: return static_cast<double>(e.MixWhaterWeight);
    default: break;
    }
    const int j = column - kFirstFeedingColumn;
    return j < p.SoilItems.size() ? QVariant(static_cast<double>(e.ReportSoilItems[j].Weight)) : QVariant();
}

TEST_F(DaysTest, LoadedFeedingRowsShowTheJournalAndFollowTheirPlant)
{
    Create(9);
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("K"), QStringLiteral("g")));
    for (int p = 0; p < 3; ++p)
        ASSERT_TRUE(engine->NewPlant(QStringLiteral("P%1").arg(p), QString(), Day(2014, 5, 1), Day(2014, 5, 9),
                                     QString(), 0));
    for (int d = 0; d < 9; ++d) {
        for (int p = 0; p < 3; ++p) {
            TReportPlantItem &e = Journal().DayItems[d].ReportPlantItems[p];
            e.RemindWhatering = (d + p) % 2 == 0;
            e.JobDone = (d + p) % 3 == 0;
            e.MixPH = QStringLiteral("6.%1").arg(p);
            e.MixEC = d % 2 ? QStringLiteral("1.4") : QString();
            e.MixTemperature = QStringLiteral("2%1").arg(d);
            e.MixWhaterWeight = 0.5L * (d + 1) + p;
            e.ReportSoilItems[0].Weight = 0.25L * d;
            e.ReportSoilItems[1].Weight = 1.0L / 3 + p;
        }
    }
    ASSERT_TRUE(engine->SaveJournal());

    auto loaded = std::make_unique<TSproutholdEngine>();
    auto grids = std::make_unique<TJournalModels>();
    grids->Attach(*loaded);
    loaded->ProjectFilePath = engine->ProjectFilePath;
    ASSERT_TRUE(loaded->LoadProject());
    const TSproutholdProject &journal = *loaded->ProjectRecord();
    auto expectRows = [&](int row, int plant) {
        const TGridDataController *detail = grids->Plants.DataController()->ExistingDetail(row);
        ASSERT_NE(detail, nullptr);
        ASSERT_EQ(detail->RecordCount(), 9);
        for (int d = 0; d < 9; ++d)
            for (int c = 0; c < grids->Feeding.ColumnCount(); ++c) {
                const QVariant shown = detail->Value(d, c), expected = Expected(journal, plant, d, c);
                EXPECT_EQ(shown.typeId(), expected.typeId()) << row << " " << d << " " << c;
                EXPECT_EQ(shown, expected) << row << " " << d << " " << c;
            }
    };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        expectRows(p, p);
    }

    // A cell the user changes keeps the change.
    grids->Plants.FocusRecord(grids->Plants.DataController(), 2);
    grids->Feeding.PostEditValue(grids->Detail(2), 4, kFeedMark, true);
    EXPECT_EQ(grids->FeedCell(2, 4, kFeedMark), QVariant(true));
    grids->Feeding.PostEditValue(grids->Detail(2), 4, kFeedMark, false);

    // With the first plant gone, the rows under the old second and third plants show those plants.
    grids->Plants.FocusRecord(grids->Plants.DataController(), 0);
    ASSERT_TRUE(loaded->DeletePlant());
    ASSERT_EQ(grids->Plants.DataController()->RecordCount(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        expectRows(p, p); // the journal's plants moved alike
    }
    EXPECT_EQ(grids->FeedCell(1, 3, kFeedPH), QVariant(QStringLiteral("6.2")));
    grids->Feeding.PostEditValue(grids->Detail(1), 4, kFeedMark, true);

    // Grids that outlive their engine show nothing of a journal that is gone.
    loaded.reset();
    EXPECT_FALSE(grids->FeedCell(0, 3, kFeedPH).isValid());
    EXPECT_EQ(grids->FeedCell(1, 4, kFeedMark), QVariant(true));
}

} // namespace
} // namespace sprout::daystest
