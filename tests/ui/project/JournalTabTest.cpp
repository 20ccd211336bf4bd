/*
 * Tests the project window's journal tab. One pure rule, today's cell colour, is checked on its
 * own; the rest drives the window through its actions, grids and dialogs and checks both the
 * widgets and what journal.dat holds afterwards. The JournalTab fixture builds no project until a
 * test calls Create. Answer queues the reply to the next dialog on the scripted runner, the
 * recording launcher takes the place of starting programs, and the clock is fixed at noon on
 * kToday. Stored reloads journal.dat from disk, while Live reaches the engine's project in memory,
 * so a test must call Create before using either.
 */
#include "ui/project/FormProjectView.h"
#include "EngineResultMessage.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/project/JournalTab.h"
#include "ui/main/Skin.h"
#include "FindChild.h"
#include "FixedClock.h"
#include "PixelContrast.h"
#include "RecordingLauncher.h"
#include "ScriptedUiRunner.h"
#include "TestEnv.h"
#include "TypeText.h"

#include "engine/engine/SproutholdEngine.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/grid/GridWidgets.h"
#include "platform/richtext/RichEdit.h"
#include "platform/seams/Clock.h"
#include "platform/seams/Launcher.h"
#include "platform/seams/UiRunner.h"
#include "platform/shelllist/ShellListModel.h"
#include "platform/shelllist/ShellListView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <set>

using namespace sprout;

namespace {

const QDate kStart(2026, 3, 1);
// Journals start on kStart, so 10 March is record 9 (1 March is record 0). Tests with at least ten
// days therefore expect TodayIndex 9, and Create(5) expects -1.
const QDate kToday(2026, 3, 10); // day index 9

using sprouttest::Get;

// Collects the records whose value in the column converts to true, so a whole mark column can be
// compared with a std::set literal.
std::set<int> Marked(const TGridDataController *data, int column)
{
    std::set<int> out;
    for (int r = 0; r < data->RecordCount(); ++r)
        if (data->Value(r, column).toBool())
            out.insert(r);
    return out;
}

// Sets the column to true exactly on the listed rows and to false on every other record. An empty
// set clears all marks, and listed rows at or beyond RecordCount are ignored.
void SetMarks(TGridDataController *data, int column, const std::set<int> &rows)
{
    for (int r = 0; r < data->RecordCount(); ++r)
        data->SetValue(r, column, rows.count(r) > 0);
}

// A project window on a fresh project, with a scripted runner, a recording launcher and a fixed clock.
struct JournalTab : ::testing::Test
{
    // Only names the project and installs the launcher. The project itself is made by Create, so a
    // test that never calls it leaves projectPath empty.
    void SetUp() override
    {
        // The process id and a per-process counter together give each test its own project name,
        // both within one run and across processes running at once.
        static int counter = 0;
        name = QStringLiteral(u"Журнал %1 %2").arg(QCoreApplication::applicationPid()).arg(++counter);
        // With the recording launcher installed, opening a photo adds an entry to launcher.Calls
        // instead of starting a program.
        SetLauncher(&launcher);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the launcher is unset while
        // it still exists.
        SetLauncher(nullptr);
        // The guard matters because an empty path would make QDir refer to the current folder, and
        // removeRecursively would then act on it.
        if (!projectPath.isEmpty()) {
            QDir(projectPath).removeRecursively();
            QFile::remove(projectFile);
        }
    }
    // The project starts at midnight on kStart and has the given number of days. A failed ASSERT
    // inside this void helper ends only the helper, not the calling test.
    void Create(int days = 30)
    {
        w.MioVerdello->ProjectName = name;
        // The error text filled in by WithMessage is streamed into the failure message below.
        QString error;
        ASSERT_TRUE(sprouttest::WithMessage(w.NewProject(DateTimeToDayCount(QDateTime(kStart, QTime(0, 0))), days), error))
            << error.toStdString();
        // Kept for Stored, which reads files under projectPath, and for TearDown, which deletes
        // both paths.
        projectPath = w.MioVerdello->ProjectPath;
        projectFile = w.MioVerdello->ProjectFilePath;
    }
    // The journal as stored on disk.
    TSproutholdProject Stored() const
    {
        // A fresh memory object is loaded from journal.dat, so the result shows only what the
        // window has written to disk. A failed load is reported, but the test carries on.
        TSproutholdJournalMemory memory;
        EXPECT_TRUE(memory.LoadFromFile(projectPath + QStringLiteral("/journal.dat")));
        // A file without a project yields a default-constructed project rather than a reference
        // into an empty list.
        return memory.HasProject() ? memory.ilVerdello.front() : TSproutholdProject();
    }
    // The engine's first project in memory. Tests use it to plant data, such as a humidity reading
    // or a photo entry, that the window then reads without anything being saved first.
    TSproutholdProject &Live() { return w.MioVerdello->prjMemory->ilVerdello.front(); }
    TGridDataController *Days() { return w.cxGridTimetable->DataController(); }
    TGridDataController *Plants() { return w.cxGridPlants->DataController(); }
    void FocusDay(int d) { w.cxGridTimetable->FocusRecord(Days(), d); }
    // The plant lives 30 days, from kStart to kStart plus 29, so in journals of 30 days or fewer
    // it covers every day; for example its feeding table has 4 rows in a 4-day journal.
    void AddPlant(const QString &plantName)
    {
        ASSERT_TRUE(w.MioVerdello->NewPlant(plantName, QString(), DateTimeToDayCount(QDateTime(kStart, QTime())),
                                            DateTimeToDayCount(QDateTime(kStart.addDays(29), QTime())),
                                            QStringLiteral(u"Вегитация"), 2));
    }
    // Answers the next dialog with Ok after letting fill() set its fields.
    void Answer(std::function<void(QDialog &)> fill, int result = QDialog::Accepted)
    {
        // Pushes a handler onto runner.DialogHandlers. The handler runs fill on the dialog, so
        // fill can check fields as well as set them, and then returns result as the dialog's
        // answer; Rejected stands for Cancel. fill is copied, but anything it captures by
        // reference must still be alive when the dialog opens, which holds because each test
        // triggers the action right after calling Answer.
        runner.DialogHandlers.push_back([fill, result](QDialog &d) {
            fill(d);
            return result;
        });
    }

    // Noon on kToday makes TodayIndex, the default dates of the dialogs and the note's time stamp
    // all predictable.
    TFixedClock clock{QDateTime(kToday, QTime(12, 0))};
    // The clock and runner scopes are declared before w, so they are in place when the window is
    // built. Members are destroyed in reverse order, so they are also still in place when w goes.
    TScopedClock clockScope{clock};
    TScriptedUiRunner runner;
    TScopedUiRunner runnerScope{runner};
    TRecordingLauncher launcher;
    QString name, projectPath, projectFile;
    TFormProjectView w;
};

using namespace journalcols;

} // namespace

// Today's colour ---------------------------------------------------------------------------------------------

TEST(JournalTodayHighlight, PureRuleOfRecordColumnAndFocus)
{
    struct Case
    {
        // Each case gives the grid kind, today's record index, the cell's record and column, the
        // two focus flags and whether the cell gets today's colour.
        TTodayGrid grid;
        int today, record, column;
        bool rowFocused, viewFocused, coloured;
    };
    const Case cases[] = {
        {TTodayGrid::Days, 9, 9, kDayPower, false, false, true},    // today, not focused: every cell
        {TTodayGrid::Days, 9, 8, kDayDate, false, false, false},    // another day
        {TTodayGrid::Days, -1, 0, kDayDate, false, false, false},   // today outside the journal
        {TTodayGrid::Days, 9, 9, kDayWeek, true, false, true},      // focused row: "Неделя" keeps the colour
        {TTodayGrid::Days, 9, 9, kDayReminds, true, false, false},  // ... the rest shows the focus colour
        {TTodayGrid::Feeding, 9, 9, kFeedPH, true, false, true},    // feeding table without focus: whole row
        {TTodayGrid::Feeding, 9, 9, kFeedPH, true, true, false},    // with focus: only the first four
        {TTodayGrid::Feeding, 9, 9, kFeedDate, true, true, true},
    };
    for (const Case &c : cases) {
        TGridCellInfo cell;
        cell.Record = c.record;
        cell.Column = c.column;
        cell.RowFocused = c.rowFocused;
        cell.ViewFocused = c.viewFocused;
        // An empty optional means the cell keeps the grid's normal painting; a value is the colour
        // to paint.
        const std::optional<QColor> colour = TodayCellBackground(c.today, c.grid, cell);
        EXPECT_EQ(colour.has_value(), c.coloured) << c.record << "/" << c.column;
        if (colour) {
            // rgb() drops the alpha channel, so only the red, green and blue parts are compared.
            EXPECT_EQ(colour->rgb(), QColor(155, 253, 96).rgb());
        }
    }
}

TEST_F(JournalTab, RenderedGrabShowsTodaysRowOnGreen)
{
    Create();
    // The default 30 days puts today, 10 March, inside the journal at record 9.
    ASSERT_EQ(w.TodayIndex, 9);
    w.resize(1400, 900);
    w.show();
    QCoreApplication::processEvents();
    // Focusing another day puts today's row under the unfocused rule, where every cell is green.
    FocusDay(2); // today's row unfocused: all its cells green
    QCoreApplication::processEvents();
    TGridTable *table = w.GridOf(w.cxGridTimetable)->MasterTable();
    // Scrolling to the top keeps records 8 and 9 in the viewport. A row scrolled out of view would
    // give no usable visualRect, and the ASSERT below would stop the test.
    Days()->SetTopRowIndex(0);
    QCoreApplication::processEvents();
    const QImage image = table->viewport()->grab().toImage();
    const QModelIndex today = w.GridOf(w.cxGridTimetable)->Model()->IndexOfRecord(-1, 9, kDayTemperature);
    const QModelIndex other = w.GridOf(w.cxGridTimetable)->Model()->IndexOfRecord(-1, 8, kDayTemperature);
    const QRect todayRect = table->visualRect(today), otherRect = table->visualRect(other);
    ASSERT_TRUE(todayRect.isValid());
    // visualRect is in logical pixels and the grab is in device pixels, so the centre is scaled by
    // the ratio. For example, a centre of (50, 10) at ratio 2 is sampled at pixel (100, 20).
    const qreal ratio = image.devicePixelRatio();
    // An empty cell ("° Температура"), sampled in its middle, away from text and grid lines.
    auto pixel = [&](const QRect &r) { return image.pixelColor((QPointF(r.center()) * ratio).toPoint()); };
    EXPECT_EQ(pixel(todayRect).rgb(), QColor(155, 253, 96).rgb());
    // The neighbouring day must not be green, which shows that the colour belongs to today alone.
    EXPECT_NE(pixel(otherRect).rgb(), QColor(155, 253, 96).rgb());
}

// Day marking ------------------------------------------------------------------------------------------------

TEST_F(JournalTab, DayMarkingCommandsFromTheMenu)
{
    Create(5);
    // Index 0 marks all, 1 marks none, 2 inverts, 3 to 9 mark by content in one column each, and
    // 10 opens the range dialog.
    ASSERT_EQ(w.DayMarkActions.size(), 11);
    EXPECT_EQ(w.DayMarkActions.at(0)->text(), u"Отметить все"_qs);
    EXPECT_EQ(w.DayMarkActions.at(10)->text(), u"Отметить диапазон дней ..."_qs);

    // Inverting {1, 3} over the five records 0 to 4 gives {0, 2, 4}.
    SetMarks(Days(), kDayMark, {1, 3});
    w.DayMarkActions.at(2)->trigger(); // invert
    EXPECT_EQ(Marked(Days(), kDayMark), (std::set<int>{0, 2, 4}));
    w.DayMarkActions.at(1)->trigger(); // none
    EXPECT_TRUE(Marked(Days(), kDayMark).empty());
    w.DayMarkActions.at(0)->trigger(); // all
    EXPECT_EQ(Marked(Days(), kDayMark).size(), 5u);

    // By content: record 3 has the content, record 0 was marked before and stays marked.
    struct Case { int action, column; QVariant content, emptyContent; };
    // In each case only record 3 gets content and the other records get the empty value. For power
    // the empty value is "0 кВат/день" rather than an empty string, so a zero reading counts as no
    // content.
    const Case cases[] = {
        {3, kDayReminds, 1, QString()},       // reminders (an integer count after an add)
        {4, kDayNote, u"12"_qs, QString()},   // note
        {5, kDayPhotos, u"2"_qs, QString()},  // photos
        {6, kDayPower, u"0,9 кВат/день"_qs, u"0 кВат/день"_qs},
        {7, kDayTemperature, u"24"_qs, QString()},
        {8, kDayRh, u"60"_qs, QString()},
        {9, kDayCo2, u"800"_qs, QString()},
    };
    for (const Case &c : cases) {
        for (int r = 0; r < 5; ++r)
            Days()->SetValue(r, c.column, r == 3 ? c.content : c.emptyContent);
        // Record 0 is marked beforehand and has no content, so the expected {0, 3} shows that
        // marking by content adds marks and clears none.
        SetMarks(Days(), kDayMark, {0});
        w.DayMarkActions.at(c.action)->trigger();
        EXPECT_EQ(Marked(Days(), kDayMark), (std::set<int>{0, 3})) << "column " << c.column;
    }
}

TEST_F(JournalTab, RangeMarkingOfDaysPlantsAndFeedingRows)
{
    Create(10);
    struct Case { int from, to; std::set<int> marked; };
    // The spin boxes take 1-based day numbers. 7 to 3 is reversed and still marks records 2 to 6,
    // 4 to 4 marks record 3 alone, and 8 to 20 runs past the ten days and is cut to records 7 to
    // 9.
    const Case cases[] = {
        {7, 3, {2, 3, 4, 5, 6}},
        {4, 4, {3}},
        {8, 20, {7, 8, 9}},
    };
    for (const Case &c : cases) {
        SetMarks(Days(), kDayMark, {});
        Answer([&](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), u"Выберите дни"_qs);
            Get<QSpinBox>(d, "cxSpinEdit3")->setValue(c.from);
            Get<QSpinBox>(d, "cxSpinEdit4")->setValue(c.to);
        });
        // Argument 0 selects the day grid, as the dialog title checked above confirms.
        w.MarkRange(0);
        EXPECT_EQ(Marked(Days(), kDayMark), c.marked) << c.from << ".." << c.to;
    }
    // Cancelled: nothing changes; marks outside a range stay.
    SetMarks(Days(), kDayMark, {0});
    Answer([](QDialog &) {}, QDialog::Rejected);
    w.MarkRange(0);
    EXPECT_EQ(Marked(Days(), kDayMark), (std::set<int>{0}));

    // The plants become records 0, 1 and 2, in the order they are added.
    for (const char16_t *p : {u"А", u"Б", u"В"})
        AddPlant(QString::fromUtf16(p));
    Answer([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Выберите растения"_qs);
        Get<QSpinBox>(d, "cxSpinEdit3")->setValue(3);
        Get<QSpinBox>(d, "cxSpinEdit4")->setValue(2);
    });
    // Plants 3 to 2, reversed, mark plant records 1 and 2.
    w.PlantMarkActions.at(4)->trigger();
    EXPECT_EQ(Marked(Plants(), kPlantMark), (std::set<int>{1, 2}));

    Answer([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Выберите дни"_qs);
        Get<QSpinBox>(d, "cxSpinEdit3")->setValue(9);
        Get<QSpinBox>(d, "cxSpinEdit4")->setValue(12);
    });
    // Days 9 to 12 are cut to feeding records 8 and 9, and they are marked only in the tables of
    // the plants marked by the previous step.
    w.PlantMarkActions.at(5)->trigger();
    EXPECT_TRUE(Marked(Plants()->DetailDataController(0), kFeedMark).empty()); // plant 1 not marked
    EXPECT_EQ(Marked(Plants()->DetailDataController(1), kFeedMark), (std::set<int>{8, 9}));
    EXPECT_EQ(Marked(Plants()->DetailDataController(2), kFeedMark), (std::set<int>{8, 9}));
}

TEST_F(JournalTab, PlantMarkingCommands)
{
    Create(4);
    AddPlant(u"А"_qs);
    AddPlant(u"Б"_qs);
    // Index 0 marks all plants, 1 unmarks them, 2 marks every day of the marked plants, 3 clears
    // the feeding marks, 4 marks a range of plants and 5 marks a range of days.
    ASSERT_EQ(w.PlantMarkActions.size(), 6);
    // All days of marked plants with no plant marked changes nothing.
    w.PlantMarkActions.at(2)->trigger();
    EXPECT_TRUE(Marked(Plants()->DetailDataController(0), kFeedMark).empty());
    w.PlantMarkActions.at(0)->trigger();
    EXPECT_EQ(Marked(Plants(), kPlantMark), (std::set<int>{0, 1}));
    Plants()->SetValue(1, kPlantMark, false);
    w.PlantMarkActions.at(2)->trigger();
    // The 4-day journal gives plant 0's feeding table 4 rows, and all of them are marked.
    EXPECT_EQ(Marked(Plants()->DetailDataController(0), kFeedMark).size(), 4u);
    EXPECT_TRUE(Marked(Plants()->DetailDataController(1), kFeedMark).empty());
    // Clearing the feeding marks reaches unmarked plants too.
    SetMarks(Plants()->DetailDataController(1), kFeedMark, {2});
    // Index 3 also clears the mark on plant 1's day 2, although plant 1 is not marked.
    w.PlantMarkActions.at(3)->trigger();
    EXPECT_TRUE(Marked(Plants()->DetailDataController(0), kFeedMark).empty());
    EXPECT_TRUE(Marked(Plants()->DetailDataController(1), kFeedMark).empty());
    w.PlantMarkActions.at(1)->trigger();
    EXPECT_TRUE(Marked(Plants(), kPlantMark).empty());
}

// Enabled states ---------------------------------------------------------------------------------------------

TEST_F(JournalTab, EnabledStateOfEveryCommand)
{
    Create(12);
    // With no day focused, every command that depends on a day starts disabled.
    Days()->SetFocusedRecordIndex(-1);
    // Thirteen commands that each need a focused or existing item. They are compared as one
    // vector, so the first check covers all of them at once.
    auto state = [&] {
        return std::vector<bool>{w.dxBarButtonPlantEdit->isEnabled(),   w.dxBarButtonPlantDelete->isEnabled(),
                                 w.dxBarButtonFeedingToday->isEnabled(), w.dxBarButtonPlantStuff->isEnabled(),
                                 w.dxBarSubItemPlantMarks->menuAction()->isEnabled(),
                                 w.dxBarButton3->isEnabled(),           w.dxBarButtonNoteSave->isEnabled(),
                                 w.dxBarButtonNoteTime->isEnabled(),    w.dxBarButtonMediaAdd->isEnabled(),
                                 w.dxBarButton10->isEnabled(),          w.dxBarButtonDeviceEdit->isEnabled(),
                                 w.dxBarButtonMediaDelete->isEnabled(), w.dxBarButtonSoilEdit->isEnabled()};
    };
    EXPECT_EQ(state(), std::vector<bool>(13, false));
    // These six stay enabled with nothing focused and nothing in the journal.
    for (QAction *always : {w.dxBarButtonDeviceAdd, w.dxBarButtonSoilAdd, w.dxBarButtonPlantNew,
                            w.dxBarButtonNotePaste, w.dxBarButtonTimetable, w.dxBarButtonGoToDay})
        EXPECT_TRUE(always->isEnabled()) << always->text().toStdString();

    w.dxBarPopupMenuDaysPopup();
    // With nothing focused, only the first popup action and the last (index 8, the timetable
    // dialog) are enabled, while indexes 1 and 7 are off.
    ASSERT_EQ(w.DayPopupActions.size(), 9);
    EXPECT_TRUE(w.DayPopupActions.at(0)->isEnabled());
    EXPECT_FALSE(w.DayPopupActions.at(1)->isEnabled());
    EXPECT_FALSE(w.DayPopupActions.at(7)->isEnabled());
    EXPECT_TRUE(w.DayPopupActions.at(8)->isEnabled());

    // A plant without focus: only the commands that need any plant.
    AddPlant(u"А"_qs);
    // An existing but unfocused plant turns on the commands that work on all plants, but not
    // editing, which needs a focused plant.
    Plants()->SetFocusedRecordIndex(-1);
    EXPECT_TRUE(w.dxBarButtonPlantStuff->isEnabled());
    EXPECT_TRUE(w.dxBarSubItemPlantMarks->menuAction()->isEnabled());
    EXPECT_FALSE(w.dxBarButtonPlantEdit->isEnabled());

    ASSERT_TRUE(w.MioVerdello->NewDevice(u"ДНАТ"_qs, 600));
    ASSERT_TRUE(w.MioVerdello->NewSoil(u"Гумат"_qs, u"миллилитры"_qs));
    ASSERT_TRUE(w.MioVerdello->NewRemind(DateTimeToDayCount(QDateTime(kStart.addDays(3), QTime())), u"Полить"_qs, 0,
                                         false));
    // An empty file in Pictures, added to day 3's photos through Live, gives the photo list one
    // item once day 3 is focused.
    QFile picture(projectPath + QStringLiteral("/Pictures/photo.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    Live().DayItems[3].ReportPhotoItems.append(TReportPhotoItem{u"photo.png"_qs});

    FocusDay(3);
    w.cxGridPlants->FocusRecord(Plants(), 0);
    w.cxGridElectro->FocusRecord(w.cxGridElectro->DataController(), 0);
    w.cxGridSoils->FocusRecord(w.cxGridSoils->DataController(), 0);
    w.cxGridReminds->FocusRecord(w.cxGridReminds->DataController(), 0);
    // A focused day with a photo is not enough for Delete; a photo has to be selected.
    EXPECT_FALSE(w.dxBarButtonMediaDelete->isEnabled());
    ASSERT_EQ(w.JamShellList1->Count(), 1);
    w.JamShellList1->SetSelected(0, true);
    EXPECT_EQ(state(), std::vector<bool>(13, true));
    EXPECT_TRUE(w.dxBarButton11->isEnabled());
    w.dxBarPopupMenuDaysPopup();
    for (QAction *a : w.DayPopupActions)
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // The reminders tab shows whether the focused day has reminders.
    auto *pages = w.findChild<QTabWidget *>("cxPageControl2");
    // Day 3 has the reminder added above and reports picture 10, while day 4 has none and reports
    // 2.
    EXPECT_EQ(pages->property("RemindTabPicture").toInt(), 10);
    FocusDay(4);
    EXPECT_EQ(pages->property("RemindTabPicture").toInt(), 2);
}

// Counts the layout requests that reach a widget: each one makes a tab widget lay itself out and repaint all
// it holds.
struct TLayoutRequests : QObject
{
    // The filter counts events without consuming them (it returns false), so the watched widget
    // still handles every event.
    explicit TLayoutRequests(QObject *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The bool adds 1 for each layout request and 0 for any other event.
        count += event->type() == QEvent::LayoutRequest;
        return false;
    }
    int count = 0;
};

TEST_F(JournalTab, NoteSaveAndDayChangeRepaintOnlyTheRemindersTab)
{
    Create();
    ASSERT_TRUE(w.MioVerdello->NewRemind(DateTimeToDayCount(QDateTime(kStart.addDays(3), QTime())), u"Полить"_qs, 0,
                                         false));
    w.resize(1400, 900);
    w.show();
    // A layout request reaches the next tab widget up after a turn of the event loop for each level.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };
    FocusDay(2);
    settle();
    auto *pages = w.findChild<QTabWidget *>("cxPageControl2");
    // The counter starts only after the first settle, so the layouts from showing the window and
    // focusing day 2 are not counted.
    TLayoutRequests journalPage(w.findChild<QTabWidget *>("cxPageControl1"));

    w.cxRichEdit1->setPlainText(u"Полив"_qs);
    w.NoteSaveClick();
    settle();
    // The note is saved for the focused day 2 and reaches the file.
    EXPECT_EQ(Stored().DayItems.at(2).ReportNote, u"Полив"_qs);
    // The reminders tab's picture changes with the day, without a new layout of the journal.
    FocusDay(3);
    settle();
    EXPECT_EQ(pages->property("RemindTabPicture").toInt(), 10);
    // The icon the tab widget reports for tab 0 has the same cache key as the one its tab bar
    // draws.
    EXPECT_EQ(pages->tabIcon(0).cacheKey(), pages->tabBar()->tabIcon(0).cacheKey());
    FocusDay(4);
    settle();
    EXPECT_EQ(pages->property("RemindTabPicture").toInt(), 2);
    // Zero requests reached cxPageControl1 during the save and the two day changes.
    EXPECT_EQ(journalPage.count, 0);
}

// Edits posting to the engine ----------------------------------------------------------------------------------

TEST_F(JournalTab, InPlaceEditsReachJournalDat)
{
    Create(12);
    AddPlant(u"А"_qs);
    ASSERT_TRUE(w.MioVerdello->NewSoil(u"Гумат"_qs, u"миллилитры"_qs));
    ASSERT_TRUE(w.MioVerdello->NewDevice(u"ДНАТ"_qs, 600));

    // A reading typed into the day grid.
    w.cxGridTimetable->PostEditValue(Days(), 5, kDayTemperature, u"23,5"_qs);
    EXPECT_EQ(Stored().DayItems.at(5).ReportTemperature, u"23,5"_qs);

    // A feeding cell: the fertiliser's amount on day 6 of plant 1.
    TGridDataController *feeding = Plants()->DetailDataController(0);
    // The first feeding column maps to ReportSoilItems[0], the plant's first fertiliser on that
    // day.
    w.cxGridPlantWhatering->PostEditValue(feeding, 6, kFirstFeedingColumn, 2.5);
    EXPECT_EQ(double(Stored().DayItems.at(6).ReportPlantItems.at(0).ReportSoilItems.at(0).Weight), 2.5);
    w.cxGridPlantWhatering->PostEditValue(feeding, 6, kFeedRemind, true); // "Напомнить"
    EXPECT_TRUE(Stored().DayItems.at(6).ReportPlantItems.at(0).RemindWhatering);

    // The device's running box for the focused day.
    FocusDay(7);
    w.cxGridElectro->PostEditValue(w.cxGridElectro->DataController(), 0, kDeviceOn, true);
    EXPECT_TRUE(Stored().DayItems.at(7).ReportElectroItems.at(0).DeviceOn);
    EXPECT_FALSE(Stored().DayItems.at(6).ReportElectroItems.at(0).DeviceOn);

    // The plant's sex from its picture combo.
    w.cxGridPlants->PostEditValue(Plants(), 0, kPlantGender, 3);
    EXPECT_EQ(Stored().PlantItems.at(0).Gender, 3);
}

TEST_F(JournalTab, ReadingsDialogForTheFocusedOrMarkedDays)
{
    Create(6);
    FocusDay(2);
    // The value is set in memory only, so showing "55" proves the dialog reads the live project.
    Live().DayItems[2].ReportRh = u"55"_qs;
    Answer([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Влажность"_qs);
        // cxButton3 is hidden for a single focused cell and shown when marked days are in play.
        EXPECT_FALSE(Get<QPushButton>(d, "cxButton3")->isVisibleTo(&d));
        EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->currentText(), u"55"_qs);
        EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit1")->date(), kStart.addDays(2));
        Get<QComboBox>(d, "cxComboBox1")->setCurrentText(u"60"_qs);
    });
    w.cxGridTimetable->ClickEllipsisButton(Days(), 2, kDayRh);
    EXPECT_EQ(Stored().DayItems.at(2).ReportRh, u"60"_qs);

    // With days 0 and 4 marked, popup action 5 opens the temperature dialog for the marked days.
    // The focused day 2 stays empty, and after cxButton3 the stored text is "21°C".
    SetMarks(Days(), kDayMark, {0, 4});
    Answer([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), u"Температура"_qs);
        EXPECT_TRUE(Get<QPushButton>(d, "cxButton3")->isVisibleTo(&d));
        Get<QComboBox>(d, "cxComboBox1")->setCurrentText(u"21"_qs);
        Get<QPushButton>(d, "cxButton3")->click();
        Get<QCheckBox>(d, "cxCheckBox1")->setChecked(true);
    });
    w.DayPopupActions.at(5)->trigger();
    const TSproutholdProject stored = Stored();
    EXPECT_EQ(stored.DayItems.at(0).ReportTemperature, u"21°C"_qs);
    EXPECT_EQ(stored.DayItems.at(4).ReportTemperature, u"21°C"_qs);
    EXPECT_EQ(stored.DayItems.at(2).ReportTemperature, QString());
}

// A reading typed at the keyboard and confirmed with Enter is the reading stored: the box offers no list of
// readings typed before, so its completion cannot turn a typed "25" into an earlier "250".
TEST_F(JournalTab, AReadingTypedWithEnterIsStoredAsTyped)
{
    Create(6);
    struct TCase
    {
        int Day;
        int Column;
        QString Typed;
    };
    // Each later reading is a prefix of an earlier one in the same kind of column, such as "25"
    // after "250" and "2" after "25". A list of earlier readings could therefore complete it to
    // the longer value.
    const TCase cases[] = {
        {1, kDayTemperature, u"250"_qs}, {2, kDayTemperature, u"25"_qs}, {3, kDayRh, u"2"_qs},
        {4, kDayCo2, u"25"_qs},          {5, kDayCo2, u"2"_qs},
    };
    for (const TCase &c : cases) {
        // listed starts at -1, so a handler that never ran fails the check on count 0.
        int listed = -1;
        Answer([&c, &listed](QDialog &d) {
            QComboBox *box = Get<QComboBox>(d, "cxComboBox1");
            listed = box->count();
            // Shown and focused, as at the keyboard: the box completes only what is typed into it there.
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            box->lineEdit()->setFocus();
            box->lineEdit()->clear();
            QTest::keyClicks(box->lineEdit(), c.Typed);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            d.hide();
        });
        w.cxGridTimetable->ClickEllipsisButton(Days(), c.Day, c.Column);
        // The box lists no earlier readings at all.
        EXPECT_EQ(listed, 0) << "day " << c.Day;
    }
    const TSproutholdProject stored = Stored();
    EXPECT_EQ(stored.DayItems.at(1).ReportTemperature, u"250"_qs);
    EXPECT_EQ(stored.DayItems.at(2).ReportTemperature, u"25"_qs);
    EXPECT_EQ(stored.DayItems.at(3).ReportRh, u"2"_qs);
    EXPECT_EQ(stored.DayItems.at(4).ReportCO2, u"25"_qs);
    EXPECT_EQ(stored.DayItems.at(5).ReportCO2, u"2"_qs);
}

// Photos, note, timetable ------------------------------------------------------------------------------------

TEST_F(JournalTab, PhotosAddedOpenedAndDeleted)
{
    Create(8);
    // The source photos live in a scratch folder outside the project, so adding them copies them
    // into it.
    const QString source = sprouttest::MakeScratchDir(QStringLiteral("photos"));
    for (const char *n : {"a.jpg", "b.png"}) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(source + QLatin1Char('/') + QString::fromLatin1(n)));
    }
    FocusDay(1);
    // The file dialog's answer is queued first, and the album dialog shown after it takes the
    // Answer handler.
    runner.FileAnswers.push_back({source + u"/a.jpg"_qs, source + u"/b.png"_qs});
    Answer([](QDialog &d) {
        // The album dialog suggests "Без альбома" by default.
        EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->currentText(), u"Без альбома"_qs);
        Get<QComboBox>(d, "cxComboBox1")->setCurrentText(u"Рассада"_qs);
    });
    w.dxBarButtonMediaAdd->trigger();
    ASSERT_EQ(Stored().DayItems.at(1).ReportPhotoItems.size(), 2);
    EXPECT_EQ(w.JamShellList1->Count(), 2);
    // The photo column of day 1 shows the count of its photos.
    EXPECT_EQ(Days()->Value(1, kDayPhotos).toInt(), 2);

    // A cancelled album dialog files the photos under "Без альбома".
    FocusDay(2);
    runner.FileAnswers.push_back({source + u"/a.jpg"_qs});
    // The name typed before Rejected is dropped, and the photo goes to the default album.
    Answer([](QDialog &d) { Get<QComboBox>(d, "cxComboBox1")->setCurrentText(u"Лето"_qs); }, QDialog::Rejected);
    w.dxBarButtonMediaAdd->trigger();
    w.cxPageControl1->setCurrentIndex(1);
    bool noAlbum = false;
    // The album grid only has to contain some row named "Без альбома".
    for (int r = 0; r < w.cxGridTableView2->DataController()->RecordCount(); ++r)
        noAlbum = noAlbum || w.cxGridTableView2->DataController()->Value(r, kAlbumName).toString() == u"Без альбома"_qs;
    EXPECT_TRUE(noAlbum);

    // Opening a picture goes through the desktop's default command only.
    FocusDay(1);
    // Opening photo 0 of day 1 records exactly one "open" call on a file under the project's
    // Pictures folder.
    EXPECT_TRUE(w.JamShellList1View->RunDefaultCommand(0));
    ASSERT_EQ(launcher.Calls.size(), 1);
    EXPECT_EQ(launcher.Calls.front().Kind, u"open"_qs);
    EXPECT_TRUE(launcher.Calls.front().Target.startsWith(projectPath + u"/Pictures/"_qs));
    // The filter refuses any verb but the default, so "delete" cannot run through the shell.
    EXPECT_FALSE(w.JamShellList1View->BeforeShellCommand(u"delete"_qs));

    // Deleting asks first; No keeps the photo.
    const QString first = w.JamShellList1->Item(0).FilePath;
    w.JamShellList1->SetSelected(0, true);
    runner.MessageAnswers.push_back(mbNo);
    w.dxBarButtonMediaDelete->trigger();
    EXPECT_TRUE(QFile::exists(first));
    runner.MessageAnswers.push_back(mbYes);
    w.dxBarButtonMediaDelete->trigger();
    ASSERT_GE(runner.Messages.size(), 2);
    EXPECT_EQ(runner.Messages.back().Text, u"Удалить выбранные фото?"_qs);
    EXPECT_EQ(runner.Messages.back().Caption, u"Подтверждение удаления"_qs);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(Stored().DayItems.at(1).ReportPhotoItems.size(), 1);
    // The deleted photo leaves nothing selected, so Delete turns off again.
    EXPECT_FALSE(w.dxBarButtonMediaDelete->isEnabled());
}

TEST_F(JournalTab, NoteSavedAndStamped)
{
    Create(5);
    FocusDay(3);
    w.cxRichEdit1->setPlainText(u"Полил рассаду"_qs);
    // The stamp is the fixed clock's time in the locale's short format, in square brackets,
    // inserted into the editor.
    w.dxBarButtonNoteTime->trigger();
    EXPECT_TRUE(w.cxRichEdit1->toPlainText().contains(QLatin1Char('[') + QLocale().toString(clock.Now(), QLocale::ShortFormat) + QLatin1Char(']')));
    EXPECT_TRUE(Stored().DayItems.at(3).ReportNote.isEmpty()); // the stamp saves nothing
    // The text is reset before saving, so the stored note matches it exactly and carries no stamp.
    w.cxRichEdit1->setPlainText(u"Полил рассаду"_qs);
    w.dxBarButtonNoteSave->trigger();
    EXPECT_EQ(Stored().DayItems.at(3).ReportNote, u"Полил рассаду"_qs);
    // The note column shows the note's length: "Полил" is 5 characters, plus 1 for the space, plus
    // 7 for "рассаду", which gives 13.
    EXPECT_EQ(Days()->Value(3, kDayNote).toString(), u"13"_qs);
}

// Last season's journal: today lies after its days, so no day is focused and a note would belong nowhere.
// The editor says so and takes nothing, neither typed nor pasted; once a day is focused it is written again.
TEST_F(JournalTab, WithoutAFocusedDayTheNoteTakesNoInput)
{
    Create(5); // 1 to 5 March; today is the 10th
    // A negative index means no day record is focused.
    ASSERT_LT(Days()->FocusedRecordIndex(), 0);
    w.show();
    QApplication::setActiveWindow(&w);
    w.cxRichEdit1->setFocus();
    EXPECT_TRUE(w.cxRichEdit1->isReadOnly());
    EXPECT_EQ(w.cxRichEdit1->placeholderText().toStdString(), NoDayNoteHint().toStdString());

    // Typing, Enter, Ctrl+V, and the paste button with text and then with a picture on the
    // clipboard must all leave the document empty and unmodified.
    sprouttest::TypeText(w.cxRichEdit1, u"Полив"_qs);
    QTest::keyClick(w.cxRichEdit1, Qt::Key_Return);
    auto *clipboard = QApplication::clipboard();
    clipboard->setText(u"из буфера"_qs);
    QTest::keyClick(w.cxRichEdit1, Qt::Key_V, Qt::ControlModifier);
    w.dxBarButtonNotePaste->trigger();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    clipboard->setImage(picture);
    w.dxBarButtonNotePaste->trigger();
    EXPECT_TRUE(w.cxRichEdit1->document()->isEmpty()) << w.cxRichEdit1->toPlainText().toStdString();
    EXPECT_FALSE(w.cxRichEdit1->document()->isModified());

    // Focusing a day lifts read-only and clears the hint.
    FocusDay(2);
    EXPECT_FALSE(w.cxRichEdit1->isReadOnly());
    EXPECT_TRUE(w.cxRichEdit1->placeholderText().isEmpty());
    w.cxRichEdit1->setFocus();
    sprouttest::TypeText(w.cxRichEdit1, u"Полив"_qs);
    // The paste lands after the typed text, so the leading space gives "Полив из буфера".
    clipboard->setText(u" из буфера"_qs);
    w.dxBarButtonNotePaste->trigger();
    w.dxBarButtonNoteSave->trigger();
    EXPECT_EQ(Stored().DayItems.at(2).ReportNote, u"Полив из буфера"_qs);

    // Focus lost again: read-only once more.
    Days()->SetFocusedRecordIndex(-1);
    EXPECT_TRUE(w.cxRichEdit1->isReadOnly());
    EXPECT_EQ(w.cxRichEdit1->placeholderText().toStdString(), NoDayNoteHint().toStdString());
}

// The hint of the note editor without a day reads on the program's dark skin.
TEST(JournalLook, TheNoteHintWithoutADayReadsOnTheDarkSkin)
{
    // The application palette is global, so it is saved and restored to keep the dark skin out of
    // later tests.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkGreyPalette());
    {
        // The inner scope destroys the window before the palette is restored.
        TFormProjectView w; // no project: no day
        ASSERT_EQ(w.cxRichEdit1->placeholderText(), NoDayNoteHint());
        w.cxRichEdit1->resize(600, 120);
        const QImage shown = w.cxRichEdit1->viewport()->grab().toImage();
        // The grab is inset by 2 pixels on each side to leave out the frame, and the strongest
        // contrast inside must reach a ratio of 4.5.
        EXPECT_GE(test::StrongestContrastIn(shown, shown.rect().adjusted(2, 2, -2, -2)), 4.5);
    }
    QApplication::setPalette(before);
}

TEST_F(JournalTab, TimetableCommandRefillsAndFollowsToday)
{
    Create(5); // 1..5 March: today (10 March) is outside
    EXPECT_EQ(w.TodayIndex, -1);
    Answer([](QDialog &d) {
        // cxRadioGroup1Item2 with 10 adds days at the end. The 5 days grow to 15, so 10 March
        // becomes record 9.
        Get<QRadioButton>(d, "cxRadioGroup1Item2")->setChecked(true); // more days at the end
        Get<QSpinBox>(d, "cxSpinEdit1")->setValue(10);
    });
    w.dxBarButtonTimetable->trigger();
    EXPECT_EQ(Stored().DayItems.size(), 15);
    EXPECT_EQ(Days()->RecordCount(), 15);
    EXPECT_EQ(w.TodayIndex, 9);
    // Cancelled: nothing changes.
    Answer([](QDialog &) {}, QDialog::Rejected);
    // Popup action 8 opens the same timetable dialog; rejecting it keeps the 15 days.
    w.DayPopupActions.at(8)->trigger();
    EXPECT_EQ(Stored().DayItems.size(), 15);

    Days()->SetFocusedRecordIndex(0);
    // Go to day moves the focus from record 0 to today's record.
    w.dxBarButtonGoToDay->trigger();
    EXPECT_EQ(Days()->FocusedRecordIndex(), 9);
}

// Plants, devices, fertilisers, solution -------------------------------------------------------------------

TEST_F(JournalTab, PlantDeviceAndFertiliserDialogs)
{
    Create(10);
    // The new plant dialog starts with an empty name, today as the first date and the last journal
    // day (kStart plus 9 in 10 days) as the second.
    Answer([](QDialog &d) {
        EXPECT_TRUE(Get<QLineEdit>(d, "cxTextEdit1")->text().isEmpty());
        EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit1")->date(), kToday);
        EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit2")->date(), kStart.addDays(9));
        Get<QLineEdit>(d, "cxTextEdit1")->setText(u"Томат"_qs);
        Get<QLineEdit>(d, "cxTextEdit2")->setText(u"Кокос"_qs);
    });
    w.dxBarButtonPlantNew->trigger();
    ASSERT_EQ(Stored().PlantItems.size(), 1);
    EXPECT_EQ(Stored().PlantItems.at(0).Name, u"Томат"_qs);

    // A device of 24 hours on the focused day: opens again as 24:00.
    FocusDay(4);
    Answer([](QDialog &d) {
        EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit1")->date(), kStart.addDays(4));
        Get<QComboBox>(d, "cxComboBox1")->setCurrentText(u"ДНАТ"_qs);
        // The power typed as 599.6 is stored as 600, the nearest whole number.
        Get<QDoubleSpinBox>(d, "cxSpinEdit1")->setValue(599.6);
        Get<QCheckBox>(d, "cxCheckBox1")->setChecked(false);
        Get<QCheckBox>(d, "cxCheckBox2")->setChecked(true);
        // 24 hours on the focused day is stored as 1440 minutes, and reopening the device shows 24
        // and 0.
        Get<QSpinBox>(d, "cxSpinEdit3")->setValue(24);
    });
    w.dxBarButtonDeviceAdd->trigger();
    TSproutholdProject stored = Stored();
    ASSERT_EQ(stored.ElectroItems.size(), 1);
    EXPECT_EQ(stored.ElectroItems.at(0).Power, 600u);
    EXPECT_EQ(stored.DayItems.at(4).ReportElectroItems.at(0).DayMinutesOn, 1440u);
    EXPECT_EQ(w.cxGridElectro->DataController()->Value(0, kDeviceOn).toBool(), true);
    w.cxGridElectro->FocusRecord(w.cxGridElectro->DataController(), 0);
    Answer([](QDialog &d) {
        EXPECT_EQ(Get<QSpinBox>(d, "cxSpinEdit3")->value(), 24);
        EXPECT_EQ(Get<QSpinBox>(d, "cxSpinEdit2")->value(), 0);
        Get<QComboBox>(d, "cxComboBox1")->setCurrentText(u"ДНАЗ"_qs);
    });
    w.dxBarButtonDeviceEdit->trigger();
    EXPECT_EQ(Stored().ElectroItems.at(0).Name, u"ДНАЗ"_qs);

    // "Только для @ отмеченных дней" with no marked day: the device comes without running time.
    SetMarks(Days(), kDayMark, {});
    Answer([](QDialog &d) {
        Get<QComboBox>(d, "cxComboBox1")->setCurrentText(u"ЭСЛ"_qs);
        Get<QCheckBox>(d, "cxCheckBox1")->setChecked(true);
        Get<QSpinBox>(d, "cxSpinEdit3")->setValue(12);
    });
    // Popup action 2 adds a device for the marked days only. With none marked, every day gets 0
    // minutes for the second device.
    w.DayPopupActions.at(2)->trigger();
    stored = Stored();
    ASSERT_EQ(stored.ElectroItems.size(), 2);
    for (const TDayItem &day : stored.DayItems)
        EXPECT_EQ(day.ReportElectroItems.at(1).DayMinutesOn, 0u);

    Answer([](QDialog &d) { Get<QLineEdit>(d, "cxTextEdit1")->setText(u"Гумат"_qs); });
    w.dxBarButtonSoilAdd->trigger();
    ASSERT_EQ(Stored().SoilItems.size(), 1);
    w.cxGridSoils->FocusRecord(w.cxGridSoils->DataController(), 0);
    // Yes deletes the focused fertiliser.
    runner.MessageAnswers.push_back(mbYes);
    w.dxBarButtonSoilDelete->trigger();
    EXPECT_EQ(runner.Messages.back().Text, u"Удалить выбранное удобрение?"_qs);
    EXPECT_TRUE(Stored().SoilItems.isEmpty());

    w.cxGridPlants->FocusRecord(Plants(), 0);
    // No keeps the focused plant.
    runner.MessageAnswers.push_back(mbNo);
    w.dxBarButtonPlantDelete->trigger();
    EXPECT_EQ(Stored().PlantItems.size(), 1);
}

TEST_F(JournalTab, SolutionDialogWritesTheChosenRowAndKeepsRecipes)
{
    Create(10);
    AddPlant(u"Томат"_qs);
    ASSERT_TRUE(w.MioVerdello->NewSoil(u"Гумат"_qs, u"миллилитры"_qs));
    // No plant is focused, yet the dialog picks the only plant.
    Plants()->SetFocusedRecordIndex(-1);
    Answer([](QDialog &d) {
        // The only plant is chosen although none is focused; the date is today.
        EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->currentIndex(), 0);
        EXPECT_EQ(Get<QComboBox>(d, "cxComboBox1")->currentText(), u"1. Томат"_qs);
        EXPECT_EQ(Get<QDateEdit>(d, "cxDateEdit1")->date(), kToday);
        auto &form = static_cast<TFormStuff &>(d);
        // Row 0 of the dialog's grid is written to MixWhaterWeight, and row 1 to the first
        // fertiliser, Гумат.
        form.cxGridSoils->DataController()->SetValue(0, kStuffAmount, 1.5);
        form.cxGridSoils->DataController()->SetValue(1, kStuffAmount, 3.0);
        Get<QLineEdit>(d, "cxTextEdit1")->setText(u"6,2"_qs);
        // A recipe saved from inside the dialog is stored with the project.
        form.AddTemplateStuff(u"Рост"_qs, {TReportSoilItem{1.5}, TReportSoilItem{3.0}}, u"6,2"_qs, QString(),
                              QString());
        Get<QPushButton>(d, "btnOk")->click();
    });
    w.dxBarButtonPlantStuff->trigger();
    TSproutholdProject stored = Stored();
    // The entry is written to today's record 9 only, and record 8 stays at 0.
    const TReportPlantItem &entry = stored.DayItems.at(9).ReportPlantItems.at(0);
    EXPECT_EQ(double(entry.MixWhaterWeight), 1.5);
    EXPECT_EQ(double(entry.ReportSoilItems.at(0).Weight), 3.0);
    EXPECT_EQ(entry.MixPH, u"6,2"_qs);
    EXPECT_EQ(double(stored.DayItems.at(8).ReportPlantItems.at(0).MixWhaterWeight), 0.0);
    ASSERT_EQ(stored.TemplateStuffItems.size(), 1);

    // Cancelled after saving another recipe: the recipe stays, no amount is written.
    Answer(
        [](QDialog &d) {
            // A recipe saved before Cancel is kept, although Cancel writes no amounts.
            static_cast<TFormStuff &>(d).AddTemplateStuff(u"Цвет"_qs, {TReportSoilItem{2.0}, TReportSoilItem{1.0}},
                                                          QString(), QString(), QString());
        },
        QDialog::Rejected);
    w.dxBarButtonPlantStuff->trigger();
    stored = Stored();
    ASSERT_EQ(stored.TemplateStuffItems.size(), 2);
    EXPECT_EQ(stored.TemplateStuffItems.at(1).Name, u"Цвет"_qs);
}

TEST_F(JournalTab, FeedingTablesScrollToToday)
{
    Create(20);
    AddPlant(u"А"_qs);
    AddPlant(u"Б"_qs);
    // Plant 0 is focused first, so focusing plant 1 can be seen as an effect of expanding it.
    Plants()->SetFocusedRecordIndex(0);
    // Opening a plant's table shows today's row on top and focuses that plant.
    w.cxGridPlants->ExpandDetail(1, true);
    EXPECT_EQ(Plants()->FocusedRecordIndex(), 1);
    EXPECT_EQ(Plants()->DetailDataController(1)->TopRowIndex(), 9);
    Plants()->DetailDataController(1)->SetTopRowIndex(0);
    Plants()->DetailDataController(0)->SetTopRowIndex(0);
    // The popup's handler sets the enabled states, so it runs before the check.
    w.dxBarPopupMenuFeedingPopup();
    ASSERT_TRUE(w.dxBarButtonFeedingToday->isEnabled());
    // The command scrolls only the focused plant's table, and plant 0's table stays at row 0.
    w.dxBarButtonFeedingToday->trigger();
    EXPECT_EQ(Plants()->DetailDataController(1)->TopRowIndex(), 9);
    EXPECT_EQ(Plants()->DetailDataController(0)->TopRowIndex(), 0);
}

TEST_F(JournalTab, SolutionForADateOutsideTheJournalWritesNothing)
{
    Create(10);
    AddPlant(u"Томат"_qs);
    // The marked plant and its marked rows 2 and 3 are where a -1 date read as the marked rows
    // would write.
    Plants()->SetValue(0, kPlantMark, true);
    SetMarks(Plants()->DetailDataController(0), kFeedMark, {2, 3});
    Answer([](QDialog &d) {
        auto &form = static_cast<TFormStuff &>(d);
        form.cxGridSoils->DataController()->SetValue(0, kStuffAmount, 7.0);
        Get<QCheckBox>(d, "cxCheckBox1")->setChecked(true);  // the @-marked plants
        Get<QCheckBox>(d, "cxCheckBox2")->setChecked(false); // one date, not the @-marked rows
        // A date no journal day has: its lookup gives -1, which must not mean "the @-marked rows".
        auto *date = Get<QDateEdit>(d, "cxDateEdit1");
        // Widening the range lets the editor take a date beyond the ten journal days.
        date->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
        date->setDate(QDate(2030, 1, 1));
        form.btnOkClick();
    });
    w.dxBarButtonPlantStuff->trigger();
    // No day of the plant gets an amount.
    for (const TDayItem &day : Stored().DayItems)
        EXPECT_EQ(double(day.ReportPlantItems.at(0).MixWhaterWeight), 0.0);
}

// A click on a day-grid header sorts by that column; the arrow then takes no part of the caption (or the
// picture) the header shows.
TEST_F(JournalTab, ASortedColumnShowsItsWholeCaption)
{
    Create();
    w.resize(1600, 1000);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    TGridTable *table = w.GridOf(w.cxGridTimetable)->MasterTable();
    QHeaderView *header = table->horizontalHeader();
    // Each visible column that shows a caption or a header picture is clicked and checked in turn.
    for (int c = 0; c < w.cxGridTimetable->ColumnCount(); ++c) {
        const TGridColumn &column = w.cxGridTimetable->Column(c);
        if (!column.Visible || (column.Caption.isEmpty() && column.HeaderIcon.isNull()))
            continue;
        // The column is scrolled into view first, so its section has a position to click.
        table->scrollTo(table->model()->index(0, c));
        QCoreApplication::processEvents();
        const int left = header->sectionViewportPosition(c);
        // The click goes to the middle of the section, 4 pixels above the header's bottom edge.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(left + header->sectionSize(c) / 2, header->height() - 4));
        QCoreApplication::processEvents();
        ASSERT_EQ(w.cxGridTimetable->SortColumn(), c) << column.Caption.toStdString();
        ASSERT_EQ(header->sortIndicatorSection(), c);
        // A header option the size of the section, with a sort arrow, asks the style how wide the
        // label area is beside the arrow.
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.rect = QRect(0, 0, header->sectionSize(c), header->height());
        opt.sortIndicator = QStyleOptionHeader::SortDown;
        const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header).width();
        // A shown caption needs its text width, and a header picture alone needs the style's small
        // icon size.
        const int needed = column.CaptionVisible ? header->fontMetrics().horizontalAdvance(column.Caption)
                                                 : header->style()->pixelMetric(QStyle::PM_SmallIconSize);
        EXPECT_GE(room, needed) << column.Caption.toStdString();
    }
}
