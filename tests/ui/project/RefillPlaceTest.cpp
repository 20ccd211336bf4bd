// Commands that fill the journal's tables anew leave the grower where they were: "Расписание" keeps the day
// current and where it was on screen, also when days come or go before it, and the plant chosen with the day
// of its feeding table; deleting a fertiliser keeps the plant and its feeding day.
#include "ProjectTabFixture.h"

#include "engine/engine/JournalColumns.h"
#include "platform/grid/GridWidgets.h"
#include "ui/dialogs/JournalDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

using namespace sprout;
using namespace tabtest;

namespace {

struct RefillPlace : ProjectTab
{
    TGridDataController *Plants() { return w.cxGridPlants->DataController(); }
    TGridTable *DayTable() { return w.GridOf(w.cxGridTimetable)->MasterTable(); }
    TGridTable *PlantTable() { return w.GridOf(w.cxGridPlants)->MasterTable(); }
    void AddPlants()
    {
        for (const char16_t *name : {u"Томат", u"Огурец", u"Перец"})
            ASSERT_TRUE(w.MioVerdello->NewPlant(QString::fromUtf16(name), QString(), Days(kStart),
                                                Days(kStart.addDays(89)), QStringLiteral(u"Вегитация"), 0));
    }
    void ShowWindow()
    {
        w.resize(1500, 1000);
        w.show();
        QApplication::setActiveWindow(&w);
        Settle();
    }
    // Three plants and two fertilisers; the grower clicks the plant of the given record.
    void ShowWindowOnPlant(int plant)
    {
        AddPlants();
        for (const char16_t *name : {u"Гумат", u"Селитра"})
            ASSERT_TRUE(w.MioVerdello->NewSoil(QString::fromUtf16(name), QStringLiteral(u"мл")));
        ShowWindow();
        TGridTable *plants = PlantTable();
        ASSERT_TRUE(plants && plants->isVisible());
        QTest::mouseClick(plants->viewport(), Qt::LeftButton, {},
                          plants->visualRect(plants->model()->index(plant, 2)).center());
        Settle();
        ASSERT_EQ(Plants()->FocusedRecordIndex(), plant);
    }
    void DeleteFirstFertiliser()
    {
        w.cxGridSoils->FocusRecord(w.cxGridSoils->DataController(), 0);
        runner.MessageAnswers.push_back(mbYes);
        w.dxBarButtonSoilDelete->trigger();
        Settle();
    }
    // The record of the day table's current row as the table shows it.
    int CurrentDay()
    {
        const QModelIndex current = DayTable()->currentIndex();
        return current.isValid() ? Days_()->RecordIndexOfRow(current.row()) : -1;
    }
    // "Расписание" with an action of its list ("Действие") and a number of days.
    void Timetable(int action, int days)
    {
        Answer<TFormTimetable>([action, days](TFormTimetable &f) {
            f.findChild<QRadioButton *>(QStringLiteral("cxRadioGroup1Item%1").arg(action))->setChecked(true);
            f.findChild<QSpinBox *>(QStringLiteral("cxSpinEdit1"))->setValue(days);
        });
        w.dxBarButtonTimetable->trigger();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
};

} // namespace

TEST_F(RefillPlace, TheDayAndThePlantTheGrowerWasOnStayWhereTheyWere)
{
    Create(90);
    AddPlants();
    ShowWindow();
    TGridTable *table = DayTable();
    ASSERT_TRUE(table && table->isVisible());
    Days_()->SetTopRowIndex(50);
    Settle();
    // The grower clicks day 56 (record 55), four rows below the top, and the second plant.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(55, 1)).center());
    w.cxGridPlants->FocusRecord(Plants(), 1);
    Settle();
    ASSERT_EQ(CurrentDay(), 55);
    const int shownAt = table->visualRect(table->currentIndex()).top();

    struct TCase
    {
        int action, days, dayAfter;
    } const cases[] = {
        {0, 3, 55}, // dates shifted forward: the same day record
        {2, 5, 55}, // days added at the end
        {3, 2, 57}, // days added before the beginning: the day moved down by two
        {5, 4, 53}, // days cut from the beginning
        {4, 1, 53}, // a day cut from the end
        {5, 500, 53}, // refused: more days than the journal has; nothing moves
    };
    for (const TCase &c : cases) {
        Timetable(c.action, c.days);
        EXPECT_EQ(Days_()->FocusedRecordIndex(), c.dayAfter) << c.action;
        EXPECT_EQ(CurrentDay(), c.dayAfter) << c.action;
        EXPECT_EQ(table->visualRect(table->currentIndex()).top(), shownAt) << c.action;
        EXPECT_EQ(Plants()->FocusedRecordIndex(), 1) << c.action;
    }
    EXPECT_EQ(Days_()->RecordCount(), 90 + 5 + 2 - 4 - 1);
}

TEST_F(RefillPlace, DeletingAFertiliserKeepsThePlant)
{
    Create(30);
    ShowWindowOnPlant(2);
    TGridTable *plants = PlantTable();
    DeleteFirstFertiliser();
    EXPECT_EQ(Stored().SoilItems.size(), 1);
    EXPECT_EQ(Plants()->FocusedRecordIndex(), 2);
    EXPECT_EQ(Plants()->RecordIndexOfRow(plants->currentIndex().row()), 2);
}

// The feeding row the grower was on, in the plant's table under the plant table, stays current and where it
// was on screen through the commands that fill the plant table anew, and the next "Внести раствор" proposes
// its day: the table went back to today with no row current, and the solution to today's date.
TEST_F(RefillPlace, TheFeedingRowTheGrowerWasOnStaysWhereItWas)
{
    Create(90);
    ShowWindowOnPlant(1);
    TGridTable *feeding = w.GridOf(w.cxGridPlants)->DetailTable();
    ASSERT_TRUE(feeding && feeding->isVisible());
    auto feedingCell = [&](int day) {
        return w.GridOf(w.cxGridPlants)->Model()->IndexOfRecord(Plants()->FocusedRecordIndex(), day, 1);
    };
    auto currentFeedingDay = [&] {
        const QModelIndex current = feeding->currentIndex();
        return current.isValid() ? Plants()->DetailDataController(1)->RecordIndexOfRow(current.row()) : -1;
    };
    Plants()->DetailDataController(1)->SetTopRowIndex(52);
    Settle();
    // The grower clicks day 56 (record 55) of the second plant's feeding table.
    QTest::mouseClick(feeding->viewport(), Qt::LeftButton, {}, feeding->visualRect(feedingCell(55)).center());
    Settle();
    ASSERT_EQ(currentFeedingDay(), 55);
    const int shownAt = feeding->visualRect(feeding->currentIndex()).top();
    ASSERT_GT(feeding->verticalScrollBar()->value(), 0);

    struct TCase
    {
        int action, days, dayAfter;
    } const cases[] = {
        {2, 5, 55}, // days added at the end
        {3, 2, 57}, // days added before the beginning: the day moved down by two
        {5, 4, 53}, // days cut from the beginning
        {5, 500, 53}, // refused: more days than the journal has; nothing moves
    };
    for (const TCase &c : cases) {
        Timetable(c.action, c.days);
        EXPECT_EQ(Plants()->FocusedRecordIndex(), 1) << c.action;
        EXPECT_EQ(Plants()->DetailDataController(1)->FocusedRecordIndex(), c.dayAfter) << c.action;
        EXPECT_EQ(currentFeedingDay(), c.dayAfter) << c.action;
        EXPECT_EQ(feeding->visualRect(feeding->currentIndex()).top(), shownAt) << c.action;
    }

    DeleteFirstFertiliser();
    ASSERT_EQ(Stored().SoilItems.size(), 1);
    EXPECT_EQ(currentFeedingDay(), 53);
    EXPECT_EQ(feeding->visualRect(feeding->currentIndex()).top(), shownAt);

    QDate proposed;
    Answer<TFormStuff>([&](TFormStuff &f) { proposed = f.findChild<QDateEdit *>(QStringLiteral("cxDateEdit1"))->date(); },
                       QDialog::Rejected);
    w.dxBarButtonPlantStuff->trigger();
    EXPECT_EQ(proposed, DayCountToDate(Stored().DayItems.at(53).ReportDate));
}

// "Расписание" cannot be confirmed before an action is chosen: its "Ok", and Enter on it, changed no day
// but filled the tables anew, which took away every @-mark of the days, the plants and the feeding rows.
TEST_F(RefillPlace, TheTimetableWaitsForAnActionAndTheMarksStay)
{
    Create(30);
    AddPlants();
    ShowWindow();
    w.DayMarkActions.at(0)->trigger();   // "Отметить все"
    w.PlantMarkActions.at(0)->trigger(); // "Отметить все растения"
    w.PlantMarkActions.at(2)->trigger(); // "Отметить все дни отмеченых растений"
    auto marks = [this] {
        int n = 0;
        for (int d = 0; d < Days_()->RecordCount(); ++d)
            n += Days_()->Value(d, journalcols::kDayMark).toBool();
        for (int p = 0; p < Plants()->RecordCount(); ++p) {
            n += Plants()->Value(p, journalcols::kPlantMark).toBool();
            const TGridDataController *feeding = Plants()->ExistingDetail(p);
            for (int d = 0; feeding && d < feeding->RecordCount(); ++d)
                n += feeding->Value(d, journalcols::kFeedMark).toBool();
        }
        return n;
    };
    ASSERT_EQ(marks(), 30 + 3 + 3 * 30);

    auto okOf = [](QDialog &d) { return d.findChild<QPushButton *>(QStringLiteral("btnOk")); };
    runner.DialogHandlers.push_back([okOf](QDialog &d) {
        EXPECT_FALSE(okOf(d)->isEnabled());
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result();
    });
    w.dxBarButtonTimetable->trigger();
    Settle();
    EXPECT_EQ(marks(), 30 + 3 + 3 * 30);

    // An action chosen: "Ok" takes it.
    runner.DialogHandlers.push_back([okOf](QDialog &d) {
        QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("cxRadioGroup1Item2")), Qt::LeftButton);
        EXPECT_TRUE(okOf(d)->isEnabled());
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        return d.result();
    });
    w.dxBarButtonTimetable->trigger();
    Settle();
    EXPECT_EQ(Stored().DayItems.size(), 31);
}
