/*
 * Tests of the project window built from its design: its tabs, table columns, bands and
 * master-detail levels, and the engine holding the window's own grids, documents and views. They
 * also cover creating, loading and closing a project, the timer, and the busy display. Tests that
 * need a project use ProjectFixture, which gives each test its own project name and fixes the
 * clock nine days after kStart, so a fresh journal has TodayIndex 9. The fixture deletes the
 * project folder and file afterwards. Tests that reopen a project close the first window with
 * FormClose, then load the same file into a new window.
 */
#include "ui/project/FormProjectView.h"
#include "engine/engine/JournalColumns.h"
#include "EngineResultMessage.h"
#include "ui/main/FormMain.h"
#include "ui/common/ProjectGrids.h"
#include "CellEditor.h"
#include "FixedClock.h"
#include "TestEnv.h"

#include "engine/engine/SproutholdEngine.h"
#include "platform/chart/ChartViewWidget.h"
#include "platform/grid/GridWidgets.h"
#include "platform/picture/PictureImage.h"
#include "platform/richtext/RichEdit.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/SchedulerView.h"
#include "platform/seams/Clock.h"
#include "platform/shelllist/ShellListModel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace sprout;
using namespace sprout::journalcols;

namespace {

// Collects every tab caption in index order, so the whole designed list is compared in one check.
QStringList TabTexts(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// A negative count takes all columns; a count such as kFirstFeedingColumn stops before the hidden
// solution columns that follow the designed ones.
QStringList Captions(const TGridTableView *view, int count = -1)
{
    QStringList out;
    for (int c = 0; c < (count < 0 ? view->ColumnCount() : count); ++c)
        out << view->Column(c).Caption;
    return out;
}

// Journal start for every created project; with the fixture clock nine days later, today is row 9.
const QDate kStart(2026, 3, 1);

// Noon by default keeps the moment well inside its day; hour 0 puts it exactly at the start of the
// day, as the midnight tests need.
QDateTime At(const QDate &date, int hour = 12) { return QDateTime(date, QTime(hour, 0)); }

// A fresh project under a name of its own, in a window of its own.
struct ProjectFixture : ::testing::Test
{
    void SetUp() override
    {
        // The process id and a counter that grows over the process's lifetime make each name
        // distinct, both between tests and between test processes running at once, so two projects
        // never share a folder.
        static int counter = 0;
        name = QStringLiteral(u"Огород %1 %2").arg(QCoreApplication::applicationPid()).arg(++counter);
    }
    void TearDown() override
    {
        // Only a test that created a project has paths to clean; the folder and the project file
        // are removed separately.
        if (!projectPath.isEmpty()) {
            QDir(projectPath).removeRecursively();
            QFile::remove(projectFile);
        }
    }
    void Create(TFormProjectView &w, int days = 30)
    {
        w.MioVerdello->ProjectName = name;
        QString error;
        // The start is passed as a day count for midnight of kStart; WithMessage puts the engine's
        // message into error, so a failed creation prints why.
        ASSERT_TRUE(sprouttest::WithMessage(w.NewProject(DateTimeToDayCount(QDateTime(kStart, QTime(0, 0))), days), error))
            << error.toStdString();
        // Taken right after creation, so TearDown can remove the project even when later
        // assertions fail.
        projectPath = w.MioVerdello->ProjectPath;
        projectFile = w.MioVerdello->ProjectFilePath;
    }

    // Declared before clockScope, so the scope installs a clock that already exists and is
    // destroyed before it.
    TFixedClock clock{At(QDate(2026, 3, 10))};
    TScopedClock clockScope{clock};
    QString name, projectPath, projectFile;
};

} // namespace

TEST(FormProjectView, TabsAndSubTabsInOrder)
{
    // No project is loaded: everything checked here comes from the window's design alone.
    TFormProjectView w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral(u"Проект"));
    ASSERT_EQ(w.findChild<QTabWidget *>("cxPageControl1"), w.cxPageControl1);
    EXPECT_EQ(TabTexts(w.cxPageControl1),
              QStringList({u"•  Садовый журнал"_qs, u"•  Галерея"_qs, u"•  Календарь"_qs, u"•  Блокнот"_qs,
                           u"•  Схемы"_qs, u"•  Графики  "_qs}));
    EXPECT_EQ(TabTexts(w.findChild<QTabWidget *>("cxPageControl2")),
              QStringList({u"Напоминания"_qs, u"Электричество"_qs, u"Заметка"_qs, u"Медиа"_qs, u"Удобрения"_qs,
                           u"Луна"_qs}));
    EXPECT_EQ(TabTexts(w.findChild<QTabWidget *>("cxPageControl3")),
              QStringList({u"Таблица растений"_qs, u"График питания"_qs}));
    // The journal tab is current right after construction.
    EXPECT_EQ(w.cxPageControl1->currentIndex(), 0);
    // The moon tab's captions and value labels as designed.
    EXPECT_EQ(w.findChild<QLabel *>("cxLabel5")->text(), u"Дата:"_qs);
    EXPECT_EQ(w.findChild<QLabel *>("cxLabel4")->text(), u"Освещеность:"_qs);
    EXPECT_EQ(w.findChild<QLabel *>("cxLabel11")->text(), u"%"_qs);
}

TEST(FormProjectView, DesignedColumnsOfEveryTable)
{
    TFormProjectView w;
    struct Case { const char *view; QStringList captions; };
    const Case cases[] = {
        {"cxGridTimetable", {u"@"_qs, u"Дата"_qs, u"День"_qs, u"Неделя"_qs, u""_qs, u"Заметка"_qs, u"Медиа"_qs,
                             u"Электричество"_qs, u"° Температура"_qs, u"% Влажность"_qs, u"Co²"_qs, u"Луна"_qs}},
        {"cxGridPlants", {u"№"_qs, u"@"_qs, u"Корневая система"_qs, u"Сорт"_qs, u"Пол"_qs, u"Стадия"_qs,
                          u"Начало"_qs, u"День"_qs, u"Неделя"_qs, u"Зрелость"_qs, u"Сегодня полив"_qs}},
        {"cxGridReminds", {u"№"_qs, u"Глиф"_qs, u"Текст"_qs}},
        {"cxGridElectro", {u"№"_qs, u"Устройство"_qs, u"Мощность"_qs, u"Работает"_qs, u"Суточная работа"_qs}},
        {"cxGridSoils", {u"№"_qs, u"Название"_qs, u"Расход"_qs, u"Единица изм."_qs}},
        {"cxGrid7TableView1", {u"№"_qs, u"График"_qs}},
        {"cxGrid6TableView1", {u""_qs, u""_qs, u"Серия"_qs}},
        {"cxGrid6TableView2", {u"ось X"_qs, u"ось Y"_qs}},
        {"cxGridTableView4", {u"№"_qs, u"Корневая система"_qs, u"Сорт"_qs}},
        {"cxGrid11TableView1", {u"№"_qs, u"Удобрение"_qs, u"Показ"_qs, u""_qs}},
        {"cxGridTableView1", {u"№"_qs, u"Схема"_qs}},
        {"cxGridTableView2", {u"№"_qs, u"Альбом"_qs, u"Кол-во."_qs}},
        {"cxGridTableView3", {u"№"_qs, u"Листы"_qs}},
    };
    // ASSERT stops the loop at the first missing view, before Captions would dereference a null
    // pointer.
    for (const Case &c : cases) {
        auto *view = w.findChild<TGridTableView *>(QString::fromLatin1(c.view));
        ASSERT_NE(view, nullptr) << c.view;
        EXPECT_EQ(Captions(view), c.captions) << c.view;
    }
    // The day grid's named columns, by the names the window's code uses.
    EXPECT_EQ(w.cxGridTimetable->ColumnIndexByName("cxGridTimetableColumn2"), kDayMark);
    EXPECT_EQ(w.cxGridTimetable->ColumnIndexByName("cxGridTimetableColumn1"), kDayMoon);
    EXPECT_EQ(w.cxGridTimetable->Column(kDayDate).Kind, TGridColumnKind::Date);
    EXPECT_TRUE(w.cxGridTimetable->Column(kDayTemperature).HasEllipsisButton);
    EXPECT_FALSE(w.cxGridTimetable->Column(kDayNote).CaptionVisible);
    EXPECT_EQ(w.cxGridReminds->EmptyText(), u"<Напоминаний нет>"_qs);
    EXPECT_EQ(w.cxGridReminds->Column(kRemindImage).Images.size(), 35);
    QStringList bands;
    for (int b = 0; b < w.cxGridPlants->BandCount(); ++b)
        bands << w.cxGridPlants->Band(b).Caption;
    EXPECT_EQ(bands, QStringList({u"Основные"_qs, u"Возраст"_qs, u"Напоминание"_qs}));
    EXPECT_EQ(w.cxGridPlants->Column(kPlantGender).ComboItems.size(), 4);
    EXPECT_EQ(w.cxGridPlants->Column(kPlantStage).ComboItems.at(1).Text, u"Вегитация"_qs);
    // Master-detail levels.
    EXPECT_EQ(w.cxGridPlants->DetailView(), w.cxGridPlantWhatering);
    EXPECT_EQ(w.cxGridPlantWhatering->LevelCaption(), u"Таблица питания"_qs);
    EXPECT_EQ(w.cxGrid6TableView1->DetailView(), w.cxGrid6TableView2);
    EXPECT_EQ(w.cxGridTableView4->DetailView(), w.cxGrid11TableView1);
    // GridOf makes a grid on demand, so every top-level view must yield a grid control, even in a
    // window that has never been shown.
    for (TGridTableView *view : w.TopLevelViews())
        EXPECT_NE(w.GridOf(view), nullptr) << view->Name().toStdString();
}

TEST(FormProjectView, FeedingTableHasTenDesignedAndHundredHiddenColumns)
{
    TFormProjectView w;
    const TGridTableView *feeding = w.cxGridPlantWhatering;
    // The designed columns come first, followed by kFeedingColumnCount solution columns. The
    // opening test shows how loading uses them: with one soil, the first column is shown under the
    // soil's name and the rest stay hidden.
    ASSERT_EQ(feeding->ColumnCount(), kFirstFeedingColumn + kFeedingColumnCount);
    EXPECT_EQ(Captions(feeding, kFirstFeedingColumn),
              QStringList({u"Дата"_qs, u"День"_qs, u"Неделя"_qs, u"@"_qs, u"Напомнить"_qs, u"Выполнено"_qs, u"pH"_qs,
                           u"EC/TDS"_qs, u"°C/°F"_qs, u"Вода"_qs}));
    QStringList bands;
    for (int b = 0; b < feeding->BandCount(); ++b)
        bands << feeding->Band(b).Caption;
    EXPECT_EQ(bands, QStringList({u"Время"_qs, u"Полив"_qs, u"Раствор"_qs}));
    EXPECT_EQ(feeding->Band(kSolutionBand).Width, kSolutionBandWidth);
    // Every solution column starts unnamed in the caption sense, hidden, in the solution band, of
    // float kind, with a name built from its own index.
    for (int c = kFirstFeedingColumn; c < kFirstFeedingColumn + kFeedingColumnCount; ++c) {
        const TGridColumn &column = feeding->Column(c);
        EXPECT_EQ(column.Name, QStringLiteral("Column%1").arg(c));
        EXPECT_TRUE(column.Caption.isEmpty());
        EXPECT_EQ(column.Width, kFeedingColumnWidth);
        EXPECT_EQ(column.BandIndex, kSolutionBand);
        EXPECT_FALSE(column.Visible);
        EXPECT_EQ(column.Kind, TGridColumnKind::Float);
    }
}

TEST(FormProjectView, EngineHoldsTheWindowsModelsAndTheBarsStartStates)
{
    TFormProjectView w;
    // The engine is built with pointers to the window's parts; each check ties one engine member
    // to the window object it must drive, including pairs whose names differ.
    const TSproutholdEngine &e = *w.MioVerdello;
    EXPECT_EQ(e.cxGridTimetable, w.cxGridTimetable);
    EXPECT_EQ(e.cxGridPlants, w.cxGridPlants);
    EXPECT_EQ(e.cxGridReminds, w.cxGridReminds);
    EXPECT_EQ(e.cxGridElectro, w.cxGridElectro);
    EXPECT_EQ(e.cxGridSoils, w.cxGridSoils);
    EXPECT_EQ(e.cxGridPlantWhatering, w.cxGridPlantWhatering);
    EXPECT_EQ(e.cxGridCharts, w.cxGrid7TableView1);
    EXPECT_EQ(e.cxGridChartPoints, w.cxGrid6TableView1);
    EXPECT_EQ(e.cxGridWateringCharts, w.cxGridTableView4);
    EXPECT_EQ(e.cxGridWateringChartSeries, w.cxGrid11TableView1);
    EXPECT_EQ(e.cxSchemesGrid, w.cxGridTableView1);
    EXPECT_EQ(e.cxGalleryAlbumsGrid, w.cxGridTableView2);
    EXPECT_EQ(e.cxNoteBookGrid, w.cxGridTableView3);
    EXPECT_EQ(e.MoonImage, w.MoonImage);
    EXPECT_EQ(e.cxRichEdit, w.cxRichEdit1->document());
    EXPECT_EQ(e.JamShellList, w.JamShellList1);
    EXPECT_EQ(e.JamGallery, w.JamShellList2);
    EXPECT_EQ(e.cxTRichViewEdit, w.RichViewEdit1Document);
    EXPECT_EQ(e.cxSchedulerStorage, w.cxSchedulerStorage1);
    EXPECT_EQ(e.ChartView, w.ChartView);
    EXPECT_EQ(e.WateringChartView, w.WateringChartView);
    ASSERT_NE(e.MoonCanvas, nullptr);
    EXPECT_EQ(&e.MoonCanvas->Image(), w.MoonImage);
    EXPECT_EQ(w.MoonImage->Size(), QSize(108, 108));

    // Start states of the two chart bars: the main chart shows its cross and both grids, the
    // watering chart shows none of them, and values are hidden on both.
    EXPECT_TRUE(e.ChartCrossVisible);
    EXPECT_TRUE(e.ChartXGridVisible);
    EXPECT_TRUE(e.ChartYGridVisible);
    EXPECT_FALSE(e.ChartShowValues);
    EXPECT_FALSE(e.WateringChartCrossVisible);
    EXPECT_FALSE(e.WateringChartXGridVisible);
    EXPECT_FALSE(e.WateringChartYGridVisible);
    EXPECT_FALSE(e.WateringChartShowValues);
    EXPECT_EQ(e.WateringChartXVal, 30);
    EXPECT_EQ(e.WateringChartYVal, 100.0);
    EXPECT_EQ(w.dxBarButton143->text(), u"Прицел"_qs);
    EXPECT_EQ(w.dxBarButton189->text(), u"Значения"_qs);
    EXPECT_EQ(w.cxBarEditItemYaxis->value(), 250);
    EXPECT_EQ(w.cxBarEditItemXaxis->value(), 30);

    EXPECT_EQ(w.cxScheduler1->ActiveView(), TSchedulerViewKind::Month);
    EXPECT_EQ(w.AdvGDIPChartView1->View(), w.ChartView);
    EXPECT_EQ(w.AdvGDIPChartView2->View(), w.WateringChartView);
    // The timer is already running with its 300000 ms interval before any project exists;
    // Timer1Timer itself does nothing until one is loaded.
    EXPECT_EQ(w.Timer1->interval(), 300000);
    EXPECT_TRUE(w.Timer1->isActive());
}

TEST_F(ProjectFixture, NewProjectSetsTodayShellListsAndCalendar)
{
    TFormProjectView w;
    Create(w);
    EXPECT_TRUE(w.IsProjectLoaded);
    // Today is nine days after kStart, so today is row 9 of the 30 rows.
    EXPECT_EQ(w.TodayIndex, 9);
    for (TShellListModel *list : {w.JamShellList1, w.JamShellList2}) {
        EXPECT_EQ(list->Folder(), w.MioVerdello->ProjectPicturesPath);
        EXPECT_EQ(list->Filter(), u"/"_qs);
        EXPECT_EQ(list->Count(), 0);
    }
    EXPECT_EQ(w.cxScheduler1->ActiveView(), TSchedulerViewKind::Month);
}

TEST_F(ProjectFixture, TodayOutsideTheJournal)
{
    // The clock is set past the journal's last day: no row is today, and the day grid stays at its
    // first row.
    clock.Set(At(QDate(2027, 1, 1)));
    TFormProjectView w;
    Create(w);
    EXPECT_EQ(w.TodayIndex, -1);
    EXPECT_EQ(w.cxGridTimetable->DataController()->TopRowIndex(), 0);
}

TEST_F(ProjectFixture, TimerFollowsTheClockOnlyForALoadedProject)
{
    TFormProjectView w;
    Create(w);
    ASSERT_EQ(w.TodayIndex, 9);
    // Just past midnight counts as the next day: one tick moves TodayIndex from 9 to 10.
    clock.Set(At(QDate(2026, 3, 11), 0)); // past midnight
    w.Timer1Timer();
    EXPECT_EQ(w.TodayIndex, 10);
    // Beyond the journal's 30 days, the tick sets TodayIndex to -1.
    clock.Set(At(QDate(2026, 5, 1)));
    w.Timer1Timer();
    EXPECT_EQ(w.TodayIndex, -1);

    // TodayIndex is set to 4 by hand, only so the check can show that a tick leaves it untouched.
    TFormProjectView empty; // nothing loaded: the timer does nothing
    empty.TodayIndex = 4;
    empty.Timer1Timer();
    EXPECT_EQ(empty.TodayIndex, 4);
}

TEST_F(ProjectFixture, LoadGivesTheCaptionAndClosingSavesTheGridLayouts)
{
    {
        // The first window is destroyed at the end of this block, before a second window loads the
        // same file.
        TFormProjectView w;
        Create(w);
    }
    TFormProjectView w;
    w.MioVerdello->ProjectFilePath = projectFile;
    (void)w.LoadProject();
    ASSERT_TRUE(w.IsProjectLoaded);
    EXPECT_EQ(w.windowTitle(), name);
    EXPECT_EQ(w.TodayIndex, 9);
    EXPECT_EQ(w.JamShellList1->Folder(), w.MioVerdello->ProjectPicturesPath);
    // A widened column is the layout change that must survive: FormClose writes the five jGrid
    // files, and the next load applies them.
    w.cxGridTimetable->SetColumnWidth(kDayMoon, 222);
    w.FormClose();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(QFileInfo::exists(projectPath + QStringLiteral("/jGrid%1.dat").arg(i))) << i;

    TFormProjectView again;
    again.MioVerdello->ProjectFilePath = projectFile;
    (void)again.LoadProject();
    EXPECT_EQ(again.cxGridTimetable->Column(kDayMoon).Width, 222);
}

TEST_F(ProjectFixture, FailedLoadKeepsTheDesignedCaptionAndSavesNothing)
{
    // A project file whose work folder exists but holds no journal.dat, so loading fails on
    // reading the journal.
    const QString folder = sprouttest::MakeScratchDir(QStringLiteral("broken"));
    const QString file = folder + QStringLiteral("/broken.spproject");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[project]\nname=x\nworkdir=broken\n");
    f.close();
    QDir(folder).mkdir(QStringLiteral("broken")); // a folder without journal.dat
    TFormProjectView w;
    w.MioVerdello->ProjectFilePath = file;
    const TEngineResult loaded = w.LoadProject();
    EXPECT_TRUE(loaded.IsFailed());
    // The failure message names the full path of the missing journal.
    EXPECT_TRUE(loaded.Message().contains(folder + QStringLiteral("/broken/journal.dat"))) << loaded.Message().toStdString();
    EXPECT_FALSE(w.IsProjectLoaded);
    // After a failed load, the window keeps its designed caption, and FormClose writes nothing
    // into the folder, neither layouts nor calendar.
    EXPECT_EQ(w.windowTitle(), TFormProjectView::DesignedCaption());
    w.FormClose();
    EXPECT_EQ(QDir(folder + QStringLiteral("/broken")).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/broken/calendar.dat")));
}

TEST(FormProjectView, BusyTextGoesToTheMainWindowAndClosesThePagesToInput)
{
    TFormMain main;
    // Hosted as a tab of the main window, so the busy text also reaches the main window's first
    // status panel.
    auto *w = new TFormProjectView(&main);
    main.dxTabbedMDIManager1->addTab(w, QStringLiteral("p"));
    w->ShowBusy(u"Удаление напоминаний ..."_qs);
    EXPECT_EQ(main.dxStatusBar1Panel1->text(), u"Удаление напоминаний ..."_qs);
    EXPECT_EQ(w->BusyText(), u"Удаление напоминаний ..."_qs);
    // While busy, the page control is disabled, so the pages take no input until ShowIdle.
    EXPECT_FALSE(w->cxPageControl1->isEnabled());
    w->ShowIdle();
    EXPECT_EQ(main.dxStatusBar1Panel1->text(), QString());
    EXPECT_TRUE(w->cxPageControl1->isEnabled());

    // With no main window, only the page control's enabled state changes.
    TFormProjectView alone; // without a main window the display still works
    alone.ShowBusy(u"x"_qs);
    EXPECT_FALSE(alone.cxPageControl1->isEnabled());
    alone.ShowIdle();
    EXPECT_TRUE(alone.cxPageControl1->isEnabled());
}

TEST_F(ProjectFixture, TwoWindowsHaveTheirOwnEngines)
{
    // Only a gets a project; b still has its own engine, wired to b's own grids, and stays
    // unloaded.
    TFormProjectView a, b;
    Create(a, 5);
    EXPECT_NE(a.MioVerdello.get(), b.MioVerdello.get());
    EXPECT_EQ(b.MioVerdello->cxGridTimetable, b.cxGridTimetable);
    EXPECT_FALSE(b.IsProjectLoaded);
}

namespace {

// Record count of the view's own data controller; for a master view, its master rows only.
int Rows(const TGridTableView *view) { return view->DataController()->RecordCount(); }

} // namespace

TEST_F(ProjectFixture, OpeningAProjectFillsEveryTableAndClosingSavesCalendarAndLayouts)
{
    {
        TFormProjectView w;
        Create(w, 30);
        ASSERT_EQ(Rows(w.cxGridTimetable), 30);
        // Today's row is the top row and focused.
        EXPECT_EQ(w.cxGridTimetable->DataController()->FocusedRecordIndex(), 9);
        EXPECT_EQ(w.cxGridTimetable->DataController()->TopRowIndex(), 9);
        TSproutholdEngine &e = *w.MioVerdello;
        // One item of each kind, so that every table has a row after reopening. The soil also
        // becomes the caption of the first solution column.
        ASSERT_TRUE(e.NewSoil(u"Азот"_qs, u"мл"_qs));
        ASSERT_TRUE(e.NewDevice(u"ДНАТ"_qs, 600));
        ASSERT_TRUE(e.NewPlant(u"Сорт"_qs, u"Корни"_qs, DateTimeToDayCount(QDateTime(kStart, QTime(0, 0))),
                               DateTimeToDayCount(QDateTime(kStart.addDays(29), QTime(0, 0))), u"Цветение"_qs, 1));
        // The reminder is for today's row 9, so after reloading, that day's reminds column reads 1
        // and the scheduler holds one event.
        ASSERT_TRUE(e.NewRemind(DateTimeToDayCount(QDateTime(QDate(2026, 3, 10), QTime(0, 0))), u"Полив"_qs, 3, true));
        ASSERT_TRUE(e.NewChart(u"Рост"_qs, 100, 30));
        ASSERT_TRUE(e.NewScheme(u"Грядка"_qs, u"1.dat"_qs));
        ASSERT_TRUE(e.NoteBookAddNewPageFile(u"Лист"_qs));
        const QString picture = sprouttest::MakeScratchDir(QStringLiteral("pic")) + QStringLiteral("/a.png");
        // An 8x8 image in a scratch folder gives the gallery one real file to import.
        QImage(8, 8, QImage::Format_RGB32).save(picture);
        ASSERT_TRUE(e.NewGalleryMediaFiles({picture}, u"Без альбома"_qs));
        w.cxGridTimetable->SetColumnWidth(kDayMoon, 222);
        w.FormClose();
        EXPECT_TRUE(QFileInfo::exists(projectPath + QStringLiteral("/calendar.dat")));
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(QFileInfo::exists(projectPath + QStringLiteral("/jGrid%1.dat").arg(i))) << i;
    }

    TFormProjectView w;
    w.MioVerdello->ProjectFilePath = projectFile;
    (void)w.LoadProject();
    ASSERT_TRUE(w.IsProjectLoaded);
    EXPECT_EQ(Rows(w.cxGridTimetable), 30);
    EXPECT_EQ(w.cxGridTimetable->DataController()->FocusedRecordIndex(), 9);
    EXPECT_EQ(w.cxGridTimetable->Column(kDayMoon).Width, 222); // the stored layout
    // Row 9 counts the one reminder made before closing.
    EXPECT_EQ(w.cxGridTimetable->DataController()->Value(9, kDayReminds).toString(), u"1"_qs);
    ASSERT_EQ(Rows(w.cxGridPlants), 1);
    // The plant spans all 30 days, so its feeding detail has 30 rows.
    EXPECT_EQ(w.cxGridPlants->DataController()->DetailDataController(0)->RecordCount(), 30);
    EXPECT_TRUE(w.cxGridPlantWhatering->Column(kFirstFeedingColumn).Visible);
    EXPECT_EQ(w.cxGridPlantWhatering->Column(kFirstFeedingColumn).Caption, u"Азот"_qs);
    // Only one soil exists, so only the first solution column is shown.
    EXPECT_FALSE(w.cxGridPlantWhatering->Column(kFirstFeedingColumn + 1).Visible);
    EXPECT_EQ(Rows(w.cxGridElectro), 1);
    EXPECT_EQ(Rows(w.cxGridSoils), 1);
    EXPECT_EQ(Rows(w.cxGrid7TableView1), 1);
    EXPECT_EQ(Rows(w.cxGridTableView4), 1);
    EXPECT_EQ(w.cxGridTableView4->DataController()->DetailDataController(0)->RecordCount(), 1);
    EXPECT_EQ(Rows(w.cxGridTableView1), 1);
    EXPECT_EQ(Rows(w.cxGridTableView2), 1);
    EXPECT_EQ(Rows(w.cxGridTableView3), 1);
    EXPECT_EQ(w.cxSchedulerStorage1->EventCount(), 1);
    // The focused day's details: its reminder.
    w.MioVerdello->LoadDayDetails();
    EXPECT_EQ(Rows(w.cxGridReminds), 1);
    EXPECT_FALSE(w.MoonImage->Picture().isNull()); // the moon of the focused day
    EXPECT_EQ(w.JamShellList2->Folder(), w.MioVerdello->ProjectPicturesPath);
}

TEST_F(ProjectFixture, TimerRefreshesTheWateringFlagAfterMidnight)
{
    TFormProjectView w;
    Create(w, 30);
    TSproutholdEngine &e = *w.MioVerdello;
    ASSERT_TRUE(e.NewPlant(u"Сорт"_qs, u""_qs, DateTimeToDayCount(QDateTime(kStart, QTime(0, 0))),
                           DateTimeToDayCount(QDateTime(kStart.addDays(29), QTime(0, 0))), u"x"_qs, 0));
    // A watering reminder on day 11 (11 March): not due today (10 March).
    TGridDataController *feeding = w.cxGridPlants->DataController()->DetailDataController(0);
    w.cxGridPlants->FocusRecord(feeding, 10);
    // The tick is posted as an edit and stored by SetRemind; the plant's watering flag must not
    // turn on for a day that has not come.
    w.cxGridPlantWhatering->PostEditValue(feeding, 10, kFeedRemind, true);
    ASSERT_TRUE(e.SetRemind());
    w.Timer1Timer();
    EXPECT_FALSE(w.cxGridPlants->DataController()->Value(0, kPlantWatering).toBool());
    // At midnight of the next day, row 10 becomes today, and the tick recomputes the flag from the
    // stored reminder.
    clock.Set(At(QDate(2026, 3, 11), 0));
    w.Timer1Timer();
    EXPECT_EQ(w.TodayIndex, 10);
    EXPECT_TRUE(w.cxGridPlants->DataController()->Value(0, kPlantWatering).toBool());
}

// A value still being typed into a table cell when the project window closes (its tab's close button, or the
// main window closing) goes into the journal like one left by a click elsewhere: it was dropped.
TEST_F(ProjectFixture, AValueStillBeingTypedIntoACellIsKeptWhenTheWindowCloses)
{
    TFormProjectView w;
    Create(w, 5);
    w.resize(1200, 800);
    w.show();
    QApplication::setActiveWindow(&w);
    TGridControl *grid = w.GridOf(w.cxGridTimetable);
    ASSERT_TRUE(grid);
    // An editor opened on day row 1's temperature; the typed text is never committed, so only
    // FormClose can carry it into the journal.
    QLineEdit *editor = sprouttest::OpenCellEditor(*grid, 1, kDayTemperature);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("31"));
    w.FormClose();
    // Hiding and processing events lets anything queued by closing run before the journal is read
    // from disk.
    w.hide();
    QApplication::processEvents();

    // The journal is read straight from the file, apart from the window, so only what was written
    // counts.
    TSproutholdJournalMemory stored;
    ASSERT_TRUE(stored.LoadFromFile(projectPath + QStringLiteral("/journal.dat")));
    EXPECT_EQ(stored.ilVerdello[0].DayItems[1].ReportTemperature, QStringLiteral("31"));
}

TEST_F(ProjectFixture, ANoteIsSavedWhenItsDayIsLeftAndWhenTheWindowCloses)
{
    TFormProjectView w;
    Create(w, 5);
    TGridDataController *days = w.cxGridTimetable->DataController();
    days->SetFocusedRecordIndex(0);
    // Typed, never saved with the button: leaving the day keeps it.
    w.cxRichEdit1->textCursor().insertText(QStringLiteral(u"Полив утром"));
    // Leaving day 0 saves its unsaved note; the editor then shows day 2's empty note.
    days->SetFocusedRecordIndex(2);
    EXPECT_TRUE(w.cxRichEdit1->toPlainText().isEmpty());
    w.cxRichEdit1->textCursor().insertText(QStringLiteral(u"Подкормка"));
    w.FormClose();

    TSproutholdJournalMemory stored;
    ASSERT_TRUE(stored.LoadFromFile(projectPath + QStringLiteral("/journal.dat")));
    EXPECT_EQ(stored.ilVerdello[0].DayItems[0].ReportNote, QStringLiteral(u"Полив утром"));
    // Day 1 was never focused, so it has no note.
    EXPECT_EQ(stored.ilVerdello[0].DayItems[1].ReportNote, QString());
    EXPECT_EQ(stored.ilVerdello[0].DayItems[2].ReportNote, QStringLiteral(u"Подкормка"));
    // Showing a day without changing its note writes nothing.
    const QDateTime written = QFileInfo(projectPath + QStringLiteral("/journal.dat")).lastModified();
    days->SetFocusedRecordIndex(3);
    days->SetFocusedRecordIndex(4);
    EXPECT_EQ(QFileInfo(projectPath + QStringLiteral("/journal.dat")).lastModified(), written);
}
