/*
 * Builds the journal tab's grid models, ties them to an engine and gives the day tests a fixture
 * that makes a fresh project. TJournalModels adds every column in table order and checks with
 * EXPECT_EQ that each lands at the index its journalcols constant names, so tests can read cells
 * by those names. Attach passes the grids to the engine and connects day-grid focus changes to
 * LoadDayDetails, so FocusDay also reloads the day's details. DaysTest owns the clock, the engine
 * and the models; a test calls Create first, acts, then ExpectSaved compares journal.dat with
 * memory.
 */
#pragma once

// The journal tab's models as the project window sets them up (columns, bands, the feeding columns,
// the master-detail link and the focus binding of the day grid), an engine wired to them, and a project
// made in the test's own Documents folder under a fixed clock.

#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"
#include "EngineResultMessage.h"
#include "HeadlessModels.h"

#include "engine/moon/Moon.h"
#include "platform/seams/Clock.h"
#include "FixedClock.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <memory>

namespace sprout::daystest {

using namespace journalcols; // cells are read by their names in the column map

// Turns a calendar date and time into the engine's day count, the form CreateNewProject takes for
// a project's start; hours and minutes default to midnight.
inline double Day(int y, int m, int d, int h = 0, int min = 0)
{
    return DateTimeToDayCount(QDateTime(QDate(y, m, d), QTime(h, min)));
}

// Every field not set here keeps TGridColumn's default; ImmediatePost is switched on for check-box
// columns only.
inline TGridColumn Col(const QString &name, const QString &caption, TGridColumnKind kind, bool readOnly = true,
                       int band = -1)
{
    TGridColumn c;
    c.Name = name;
    c.Caption = caption;
    c.Kind = kind;
    c.ReadOnly = readOnly;
    c.BandIndex = band;
    c.ImmediatePost = kind == TGridColumnKind::CheckBox;
    return c;
}

// The journal tab's part of the window's models, designed here; the engine gets only these.
struct TJournalModels : sprouttest::THeadlessModels
{
    TJournalModels()
    {
        using K = TGridColumnKind;
        // Each row pairs the index the engine expects with the column's settings; the loop below
        // fails the test at construction if a row is out of order, instead of letting cells be
        // read from the wrong column.
        const struct { int index; const char *name; const char16_t *caption; K kind; bool ro; } days[] = {
            {kDayMark, "cxGridTimetableColumn2", u"@", K::CheckBox, false},
            {kDayDate, "cxGridTimetableColumn3", u"Дата", K::Date, true},
            {kDayNumber, "cxGridTimetableColumn4", u"День", K::Integer, true},
            {kDayWeek, "cxGridTimetableColumn5", u"Неделя", K::Integer, true},
            {kDayReminds, "cxGridTimetableColumn9", u"", K::Text, true},
            {kDayNote, "cxGridTimetableColumn6", u"Заметка", K::Text, true},
            {kDayPhotos, "cxGridTimetableColumn7", u"Медиа", K::Text, true},
            {kDayPower, "cxGridTimetableColumn8", u"Электричество", K::Text, true},
            {kDayTemperature, "cxGridTimetableColumn10", u"° Температура", K::Text, false},
            {kDayRh, "cxGridTimetableColumn11", u"% Влажность", K::Text, false},
            {kDayCo2, "cxGridTimetableColumn12", u"Co²", K::Text, false},
            {kDayMoon, "cxGridTimetableColumn1", u"Луна", K::Text, true},
        };
        // AddColumn returns the index the column got, which must equal the row's index.
        for (const auto &c : days)
            EXPECT_EQ(Timetable.AddColumn(Col(QString::fromLatin1(c.name), QString::fromUtf16(c.caption), c.kind,
                                              c.ro)), c.index);

        // Bands are added before the columns, because each column refers to its band by position:
        // 0 for the first band added, 1 for the next.
        Plants.AddBand(QStringLiteral(u"Основные"));
        Plants.AddBand(QStringLiteral(u"Возраст"));
        Plants.AddBand(QStringLiteral(u"Напоминание"));
        const struct { int index; const char16_t *caption; K kind; bool ro; int band; } plants[] = {
            {kPlantNumber, u"№", K::Integer, true, 0},
            {kPlantMark, u"@", K::CheckBox, false, 0},
            {kPlantRoots, u"Корневая система", K::Text, true, 0},
            {kPlantName, u"Сорт", K::Text, true, 0},
            {kPlantGender, u"Пол", K::PictureCombo, false, 0},
            {kPlantStage, u"Стадия", K::TextCombo, false, 0},
            {kPlantStart, u"Начало", K::Date, true, 1},
            {kPlantDays, u"День", K::Integer, true, 1},
            {kPlantWeeks, u"Неделя", K::Integer, true, 1},
            {kPlantProgress, u"Зрелость", K::ProgressBar, true, 1},
            {kPlantWatering, u"Сегодня полив", K::CheckBox, false, 2},
        };
        // The counter is pre-incremented, so the first column's name ends in 1, the second's in 2,
        // and so on in table order.
        int n = 0;
        for (const auto &c : plants)
            EXPECT_EQ(Plants.AddColumn(Col(QStringLiteral("cxGridPlantsColumn%1").arg(++n),
                                           QString::fromUtf16(c.caption), c.kind, c.ro, c.band)), c.index);

        Feeding.AddBand(QStringLiteral(u"Время"));
        Feeding.AddBand(QStringLiteral(u"Полив"));
        // Only the solution band gets an explicit width; SolutionBandWidth reads it back.
        Feeding.AddBand(QStringLiteral(u"Раствор"), kSolutionBandWidth);
        const struct { int index; const char16_t *caption; K kind; bool ro; int band; } feeding[] = {
            {kFeedDate, u"Дата", K::Date, true, 0},
            {kFeedDay, u"День", K::Integer, true, 0},
            {kFeedWeek, u"Неделя", K::Integer, true, 0},
            {kFeedMark, u"@", K::CheckBox, false, 0},
            {kFeedRemind, u"Напомнить", K::CheckBox, false, 1},
            {kFeedDone, u"Выполнено", K::CheckBox, false, 1},
            {kFeedPH, u"pH", K::Text, false, kSolutionBand},
            {kFeedEC, u"EC/TDS", K::Text, false, kSolutionBand},
            {kFeedTemperature, u"°C/°F", K::Text, false, kSolutionBand},
            {kFeedWater, u"Вода", K::Float, false, kSolutionBand},
        };
        // Reset, so the feeding names again start at 1.
        n = 0;
        for (const auto &c : feeding)
            EXPECT_EQ(Feeding.AddColumn(Col(QStringLiteral("cxGridPlantWhateringColumn%1").arg(++n),
                                            QString::fromUtf16(c.caption), c.kind, c.ro, c.band)), c.index);
        // The fertiliser columns the window makes once, all hidden.
        for (int i = kFirstFeedingColumn; i < kFirstFeedingColumn + kFeedingColumnCount; ++i) {
            // These columns take the indexes after the feeding table's, from kFirstFeedingColumn
            // on; unlike the other tables, their indexes are not checked against AddColumn's
            // result.
            TGridColumn c = Col(QStringLiteral("Column%1").arg(i), QString(), K::Float, false, kSolutionBand);
            c.Width = kFeedingColumnWidth;
            c.Visible = false;
            c.MinValue = 0.0;
            c.StoredInLayout = false;
            Feeding.AddColumn(c);
        }

        // The reminder grid has no table, so each column's index is checked one call at a time.
        EXPECT_EQ(Reminds.AddColumn(Col(QStringLiteral("cxGridRemindsColumn1"), QStringLiteral(u"№"), K::Integer)),
                  kRemindNumber);
        EXPECT_EQ(Reminds.AddColumn(Col(QStringLiteral("cxGridRemindsColumn2"), QString(), K::PictureCombo)),
                  kRemindImage);
        EXPECT_EQ(Reminds.AddColumn(Col(QStringLiteral("cxGridRemindsColumn3"), QStringLiteral(u"Напоминание"),
                                        K::Text)), kRemindText);

        const struct { int index; const char16_t *caption; K kind; bool ro; } devices[] = {
            {kDeviceNumber, u"№", K::Integer, true},
            {kDeviceName, u"Устройство", K::Text, true},
            {kDevicePower, u"Мощность", K::Integer, true},
            {kDeviceOn, u"Работает", K::CheckBox, false},
            {kDeviceCycle, u"Суточная работа", K::Text, true},
        };
        // The device and soil tables number their names from 1, just as the plant table does.
        n = 0;
        for (const auto &c : devices)
            EXPECT_EQ(Electro.AddColumn(Col(QStringLiteral("cxGridElectroColumn%1").arg(++n),
                                            QString::fromUtf16(c.caption), c.kind, c.ro)), c.index);
        const struct { int index; const char16_t *caption; K kind; } soils[] = {
            {kSoilNumber, u"№", K::Integer},
            {kSoilName, u"Название", K::Text},
            {kSoilTotal, u"Расход", K::Float},
            {kSoilMeasure, u"Единица изм.", K::Text},
        };
        n = 0;
        for (const auto &c : soils)
            EXPECT_EQ(Soils.AddColumn(Col(QStringLiteral("cxGridSoilsColumn%1").arg(++n),
                                          QString::fromUtf16(c.caption), c.kind)), c.index);
    }

    // The references and the focus binding of the project window.
    void Attach(TSproutholdEngine &engine)
    {
        // The engine receives pointers to these grids, and the test reaches the same grids through
        // models.
        engine.AttachModels({.cxGridTimetable = &Timetable,
                             .cxGridPlants = &Plants,
                             .cxGridReminds = &Reminds,
                             .cxGridElectro = &Electro,
                             .cxGridSoils = &Soils,
                             .cxGridPlantWhatering = &Feeding,
                             .cxRichEdit = &Note,
                             .JamShellList = &Photos});
        // Every focused-record change on the day grid reloads the day's details; the lambda
        // ignores the indexes it is given. The connection lives as long as Timetable, and it holds
        // engine by reference.
        QObject::connect(Timetable.DataController(), &TGridDataController::FocusedRecordChanged, &Timetable,
                         [&engine](int, int) { engine.LoadDayDetails(); });
    }

    QVariant DayCell(int d, int c) const { return Timetable.DataController()->Value(d, c); }
    QVariant PlantCell(int p, int c) const { return Plants.DataController()->Value(p, c); }
    // Returns an invalid QVariant when plant p has no detail controller yet, so a read never needs
    // one to exist.
    QVariant FeedCell(int p, int d, int c) const
    {
        const TGridDataController *detail = Plants.DataController()->ExistingDetail(p);
        return detail ? detail->Value(d, c) : QVariant();
    }
    // Used by FocusFeeding to reach plant p's feeding rows.
    TGridDataController *Detail(int p) { return Plants.DataController()->DetailDataController(p); }
    int SolutionBandWidth() const { return Feeding.Band(kSolutionBand).Width; }
};

class DaysTest : public ::testing::Test
{
protected:
    // clock is declared before scoped, so scoped is built from a clock that already exists; the
    // engine and models are made in the body, after that clock is in place.
    DaysTest() : clock(QDateTime(QDate(2014, 5, 3), QTime(12, 0))), scoped(clock)
    {
        engine = std::make_unique<TSproutholdEngine>();
        models = std::make_unique<TJournalModels>();
        models->Attach(*engine);
    }

    // A new project of `days` days, named uniquely within the test process.
    void Create(uint32_t days = 10, double start = Day(2014, 5, 1))
    {
        // Static across the test process, so each Create gets a different name: the first gives
        // "Days 1", the next "Days 2", even across tests.
        static int counter = 0;
        engine->ProjectName = QStringLiteral("Days %1").arg(++counter);
        QString error;
        ASSERT_TRUE(sprouttest::WithMessage(engine->CreateNewProject(start, days), error)) << error.toStdString();
        // Points the photo list at the new project's Pictures folder; the filter "/" is what a day
        // without photos shows, as the photo deletion test expects after its last delete.
        models->Photos.SetFolder(engine->ProjectPicturesPath);
        models->Photos.SetFilter(QStringLiteral("/"));
    }

    // Returns the engine's first journal by reference, so a test that changes it changes the
    // engine's memory directly.
    TSproutholdProject &Journal() { return engine->prjMemory->ilVerdello[0]; }

    QString JournalFile() const { return engine->ProjectPath + QStringLiteral("/journal.dat"); }

    // journal.dat holds exactly what the engine holds.
    void ExpectSaved()
    {
        // A second memory, loaded from the file alone, so the comparison does not depend on the
        // engine's own copy.
        TSproutholdJournalMemory disk;
        // A failed load ends only this helper; the calling test keeps running with the failure
        // recorded.
        ASSERT_TRUE(disk.LoadFromFile(JournalFile()));
        EXPECT_TRUE(disk.ilVerdello == engine->prjMemory->ilVerdello) << "journal.dat is not the journal in memory";
    }

    // Removes journal.dat, so that a following operation shows whether it saved.
    void DropJournalFile() { ASSERT_TRUE(QFile::remove(JournalFile())); }

    // Focuses through the grid, so FocusedRecordChanged fires and the connection made in Attach
    // runs LoadDayDetails.
    void FocusDay(int d) { models->Timetable.FocusRecord(models->Timetable.DataController(), d); }
    void FocusPlant(int p) { models->Plants.FocusRecord(models->Plants.DataController(), p); }
    void FocusFeeding(int p, int d) { models->Feeding.FocusRecord(models->Detail(p), d); }
    // Writes the mark straight into the data controller; unlike FocusDay, it does not move the
    // focus.
    void MarkDay(int d, bool on = true) { models->Timetable.DataController()->SetValue(d, kDayMark, on); }

    TFixedClock clock;
    TScopedClock scoped;
    std::unique_ptr<TSproutholdEngine> engine;
    std::unique_ptr<TJournalModels> models;
};

} // namespace sprout::daystest
