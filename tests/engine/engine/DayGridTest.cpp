// The day grid's rows, the focused day's panels, the note, the readings and GoToDay.
#include "DaysFixture.h"

#include "engine/helpers/TextHelpers.h"
#include "platform/picture/PictureImage.h"

#include <QTextCursor>

namespace sprout::daystest {
namespace {

TEST_F(DaysTest, NewProjectRowsCarryStoredDatesNumbersWeeksAndMoonLabels)
{
    // A start with a time of day: every date cell still holds the stored day at 00:00.
    Create(15, Day(2014, 3, 10, 18, 45));
    ASSERT_EQ(models->Timetable.DataController()->RecordCount(), 15);
    // The week is d / 7 + 1: day 6 is still week 1, day 7 starts week 2, and day 14 starts week 3.
    const struct { int d; int week; } rows[] = {{0, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.d);
        EXPECT_EQ(models->DayCell(r.d, kDayMark), QVariant(false));
        EXPECT_EQ(models->DayCell(r.d, kDayDate).toDouble(), Day(2014, 3, 10 + r.d));
        EXPECT_EQ(models->DayCell(r.d, kDayNumber).toInt(), r.d + 1);
        EXPECT_EQ(models->DayCell(r.d, kDayWeek).toInt(), r.week);
        for (int c : {kDayReminds, kDayNote, kDayPhotos, kDayTemperature, kDayRh, kDayCo2})
            EXPECT_EQ(models->DayCell(r.d, c), QVariant(QString())) << c;
        // No device is on any day yet, so every row's power label reads zero.
        EXPECT_EQ(models->DayCell(r.d, kDayPower).toString(), QStringLiteral(u"0 кВат/день"));
        EXPECT_EQ(models->DayCell(r.d, kDayMoon).toString(), GetMoonLabel(Day(2014, 3, 10 + r.d)));
        EXPECT_FALSE(models->DayCell(r.d, kDayMoon).toString().isEmpty());
    }
    // The date column's shown text adds the weekday abbreviation to the stored day; the cell
    // itself holds a number.
    EXPECT_EQ(models->Timetable.DisplayText(models->Timetable.DataController(), 0, kDayDate),
              QStringLiteral(u"Пн. 10.03.2014"));
}

TEST_F(DaysTest, OneDayProjectHasOneRow)
{
    Create(1);
    ASSERT_EQ(models->Timetable.DataController()->RecordCount(), 1);
    EXPECT_EQ(models->DayCell(0, kDayNumber).toInt(), 1);
    EXPECT_EQ(models->DayCell(0, kDayWeek).toInt(), 1);
    EXPECT_EQ(models->DayCell(0, kDayPower).toString(), QStringLiteral(u"0 кВат/день"));
}

// Everything is saved through the first engine and read by a separate engine with its own grids,
// so the cells come only from the file.
TEST_F(DaysTest, LoadFillsTheDayRowsFromTheJournal)
{
    Create(10);
    engine->prjMemory->AddRemind(2, QStringLiteral("water"), 3, NewGuidString());
    engine->prjMemory->AddRemind(2, QStringLiteral("feed"), 4, NewGuidString());
    engine->prjMemory->AddPhoto(2, QStringLiteral("1.jpg"));
    Journal().DayItems[2].ReportNote = QStringLiteral("note\r\ntext");
    Journal().DayItems[2].ReportTemperature = QStringLiteral("24");
    Journal().DayItems[2].ReportRh = QStringLiteral("60");
    Journal().DayItems[2].ReportCO2 = QStringLiteral("400");
    engine->prjMemory->AddDevice(QStringLiteral("Lamp"), 600);
    engine->prjMemory->SetDeviceReportWork(0, 2, 1080, true);
    ASSERT_TRUE(engine->SaveJournal());

    TSproutholdEngine loaded;
    TJournalModels grids;
    grids.Attach(loaded);
    loaded.ProjectFilePath = engine->ProjectFilePath;
    ASSERT_TRUE(loaded.LoadProject());
    ASSERT_EQ(grids.Timetable.DataController()->RecordCount(), 10);
    EXPECT_EQ(grids.DayCell(2, kDayReminds).toString(), QStringLiteral("2"));
    // The note cell shows the note's length: "note\r\ntext" is 10 characters, counting CR and LF.
    EXPECT_EQ(grids.DayCell(2, kDayNote).toString(), QStringLiteral("10"));
    EXPECT_EQ(grids.DayCell(2, kDayPhotos).toString(), QStringLiteral("1"));
    // 600 W for 1080 minutes is 600 × 18 h = 10800 Wh, shown as 10,8 with a decimal comma.
    EXPECT_EQ(grids.DayCell(2, kDayPower).toString(), QStringLiteral(u"10,8 кВат/день"));
    EXPECT_EQ(grids.DayCell(2, kDayTemperature).toString(), QStringLiteral("24"));
    EXPECT_EQ(grids.DayCell(2, kDayRh).toString(), QStringLiteral("60"));
    EXPECT_EQ(grids.DayCell(2, kDayCo2).toString(), QStringLiteral("400"));
    EXPECT_EQ(grids.DayCell(3, kDayPower).toString(), QStringLiteral(u"0 кВат/день"));
    // Device and fertiliser grids of the load.
    ASSERT_EQ(grids.Electro.DataController()->RecordCount(), 1);
    EXPECT_EQ(grids.Electro.DataController()->Value(0, kDeviceName).toString(), QStringLiteral("Lamp"));
    EXPECT_EQ(grids.Electro.DataController()->Value(0, kDevicePower).toUInt(), 600u);
    // Right after the load the per-day on flag and cycle cells show false and empty text.
    EXPECT_EQ(grids.Electro.DataController()->Value(0, kDeviceOn), QVariant(false));
    EXPECT_EQ(grids.Electro.DataController()->Value(0, kDeviceCycle), QVariant(QString()));
}

// The day rows of a load read the journal: a later change of a day shows at once, a cell the user set
// keeps its value, and rows that outlive their engine show nothing of a journal that is gone.
TEST_F(DaysTest, LoadedDayRowsReadTheJournalUntilACellIsSet)
{
    Create(4);
    Journal().DayItems[1].ReportTemperature = QStringLiteral("22");
    ASSERT_TRUE(engine->SaveJournal());

    // Held in a unique_ptr so the engine can be destroyed while the grids attached to it stay
    // alive.
    auto loaded = std::make_unique<TSproutholdEngine>();
    TJournalModels grids;
    grids.Attach(*loaded);
    loaded->ProjectFilePath = engine->ProjectFilePath;
    ASSERT_TRUE(loaded->LoadProject());
    const QVariant date = grids.DayCell(1, kDayDate);
    EXPECT_EQ(date.typeId(), QMetaType::Double);
    EXPECT_EQ(grids.DayCell(1, kDayNumber).typeId(), QMetaType::Int);
    EXPECT_EQ(grids.DayCell(1, kDayMark), QVariant(false));
    EXPECT_EQ(grids.DayCell(1, kDayTemperature), QVariant(QStringLiteral("22")));
    EXPECT_FALSE(grids.DayCell(4, kDayDate).isValid());      // no such day
    EXPECT_FALSE(grids.DayCell(1, kDayMoon + 1).isValid()); // no such column

    // The journal is edited directly, with no reload; the grid cell shows the new value at once.
    loaded->prjMemory->ilVerdello[0].DayItems[1].ReportRh = QStringLiteral("70");
    EXPECT_EQ(grids.DayCell(1, kDayRh), QVariant(QStringLiteral("70")));
    // A mark and a reading set through the grid; these two cells must survive the engine.
    grids.Timetable.DataController()->SetValue(1, kDayMark, true);
    grids.Timetable.DataController()->SetValue(2, kDayCo2, QStringLiteral("900"));

    // With the engine gone, journal-backed cells turn invalid while the two cells set above keep
    // their values.
    loaded.reset();
    EXPECT_FALSE(grids.DayCell(1, kDayDate).isValid());
    EXPECT_EQ(grids.DayCell(1, kDayMark), QVariant(true));
    EXPECT_EQ(grids.DayCell(2, kDayCo2), QVariant(QStringLiteral("900")));
}

TEST_F(DaysTest, FocusedDayFillsThePanelsAndNoFocusEmptiesThem)
{
    Create(5);
    TPictureImage moon;
    engine->MoonImage = &moon;
    ASSERT_TRUE(engine->NewDevice(QStringLiteral("Lamp"), 600));
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("P"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 5), QString(), 0));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("B"), QString(), Day(2014, 5, 1), Day(2014, 5, 5), QString(), 0));
    // Day 1 of this project is 2 May, so the lamp's timetable entry belongs to the day focused
    // below.
    ASSERT_TRUE(engine->SetDeviceTimetable(0, Day(2014, 5, 2), 1110, true));
    // The totals add both plants' amounts for day 1: 5 and 3 give 8 for the first soil, and only
    // the second plant gives 2 for the other.
    engine->prjMemory->AddPlantStuff(0, 1, {{0}, {5}}, {}, {}, {}, false);
    engine->prjMemory->AddPlantStuff(1, 1, {{0}, {3}, {2}}, {}, {}, {}, false);
    engine->prjMemory->AddRemind(1, QStringLiteral("first"), 7, QString());
    engine->prjMemory->AddRemind(1, QStringLiteral("second"), 9, QString());
    engine->prjMemory->AddPhoto(1, QStringLiteral("3.jpg"));
    Journal().DayItems[1].ReportNote = QStringLiteral("line 1\r\nline 2");

    FocusDay(1);
    const TGridDataController *reminds = models->Reminds.DataController();
    ASSERT_EQ(reminds->RecordCount(), 2);
    EXPECT_EQ(reminds->Value(1, kRemindNumber).toInt(), 2);
    EXPECT_EQ(reminds->Value(1, kRemindImage).toInt(), 9);
    EXPECT_EQ(reminds->Value(1, kRemindText).toString(), QStringLiteral("second"));
    EXPECT_EQ(models->Electro.DataController()->Value(0, kDeviceOn), QVariant(true));
    EXPECT_EQ(models->Electro.DataController()->Value(0, kDeviceCycle).toString(), FormatMinutesAsLightCycle(1110));
    EXPECT_EQ(models->Note.toPlainText(), QStringLiteral("line 1\nline 2"));
    // Each photo of the focused day is followed by a semicolon in the filter; with no focus the
    // filter is "/", as checked below.
    EXPECT_EQ(models->Photos.Filter(), QStringLiteral("3.jpg;"));
    EXPECT_EQ(models->Soils.DataController()->Value(0, kSoilTotal).toDouble(), 8.0);
    EXPECT_EQ(models->Soils.DataController()->Value(1, kSoilTotal).toDouble(), 2.0);
    // The focused day's moon is drawn: the picture is the one drawn for that date, not another day's.
    const QImage drawn = moon.Picture();
    ASSERT_FALSE(drawn.isNull());
    // The drawn picture equals a fresh drawing for 2 May and differs from one for 16 May, so
    // focusing really drew the focused date.
    ASSERT_TRUE(engine->DrawTheMoon(Day(2014, 5, 2)));
    EXPECT_EQ(moon.Picture(), drawn);
    ASSERT_TRUE(engine->DrawTheMoon(Day(2014, 5, 16)));
    EXPECT_NE(moon.Picture(), drawn);
    // Reset before moon goes out of scope, so the engine keeps no pointer to it.
    engine->MoonImage = nullptr;

    FocusDay(0); // a day without reminders empties the reminders grid
    EXPECT_EQ(reminds->RecordCount(), 0);
    EXPECT_EQ(models->Soils.DataController()->Value(0, kSoilTotal).toDouble(), 0.0);

    FocusDay(1);
    // -1 is no focus at all: every panel empties, not only the reminders.
    FocusDay(-1);
    EXPECT_EQ(reminds->RecordCount(), 0);
    EXPECT_EQ(models->Electro.DataController()->Value(0, kDeviceOn), QVariant(false));
    EXPECT_EQ(models->Electro.DataController()->Value(0, kDeviceCycle), QVariant(QString()));
    EXPECT_TRUE(models->Note.toPlainText().isEmpty());
    EXPECT_EQ(models->Photos.Filter(), QStringLiteral("/"));
    EXPECT_EQ(models->Soils.DataController()->Value(0, kSoilTotal).toDouble(), 0.0);
}

// "Расход" is the focused day's total: a solution given on that day shows at once, one given on another day
// leaves it alone, and a deleted plant's amounts drop out of it.
TEST_F(DaysTest, FertiliserTotalsFollowASolutionGivenOnTheFocusedDay)
{
    Create(5);
    ASSERT_TRUE(engine->NewSoil(QStringLiteral("N"), QStringLiteral("ml")));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("A"), QString(), Day(2014, 5, 1), Day(2014, 5, 5), QString(), 0));
    ASSERT_TRUE(engine->NewPlant(QStringLiteral("B"), QString(), Day(2014, 5, 1), Day(2014, 5, 5), QString(), 0));
    engine->prjMemory->AddPlantStuff(1, 1, {{0}, {3}}, {}, {}, {}, false);
    FocusDay(1);
    const TGridDataController *soils = models->Soils.DataController();
    // Only plant B gave day 1 a solution so far: 3.
    ASSERT_EQ(soils->Value(0, kSoilTotal).toDouble(), 3.0);
    // Plant A on day 1 adds 5, giving 8 at once without refocusing.
    ASSERT_TRUE(engine->WritePlantStuff(0, 1, {{0}, {5}}, {}, {}, {}, false));
    EXPECT_EQ(soils->Value(0, kSoilTotal).toDouble(), 8.0);
    // The same plant on day 2 leaves day 1's total alone.
    ASSERT_TRUE(engine->WritePlantStuff(0, 2, {{0}, {4}}, {}, {}, {}, false));
    EXPECT_EQ(soils->Value(0, kSoilTotal).toDouble(), 8.0);

    // A deleted plant's feeding leaves the total with it.
    FocusPlant(1);
    // Deleting plant B removes its 3, leaving 5; deleting A leaves 0.
    ASSERT_TRUE(engine->DeletePlant());
    EXPECT_EQ(soils->Value(0, kSoilTotal).toDouble(), 5.0);
    FocusPlant(0);
    ASSERT_TRUE(engine->DeletePlant());
    EXPECT_EQ(soils->Value(0, kSoilTotal).toDouble(), 0.0);
}

TEST_F(DaysTest, NoteIsStoredWithCrLfAndItsLengthShown)
{
    Create(3);
    // Fails before any day is focused, since the note has no day to go to.
    EXPECT_FALSE(engine->SaveNoteForDay()); // no day focused
    FocusDay(1);
    models->Note.setPlainText(QStringLiteral("twelve chars"));
    ASSERT_TRUE(engine->SaveNoteForDay());
    // "twelve chars" is 12 characters long.
    EXPECT_EQ(models->DayCell(1, kDayNote).toString(), QStringLiteral("12"));
    ExpectSaved();

    models->Note.setPlainText(QStringLiteral(u"день\nночь"));
    ASSERT_TRUE(engine->SaveNoteForDay());
    // The editor's single LF is stored as CR LF, so the stored note is 10 characters while 9 are
    // shown; the cell counts the stored ones.
    EXPECT_EQ(Journal().DayItems[1].ReportNote, QStringLiteral(u"день\r\nночь"));
    EXPECT_EQ(models->DayCell(1, kDayNote).toString(), QStringLiteral("10"));
    FocusDay(0);
    FocusDay(1);
    // Refocusing the day gives the editor back a plain LF.
    EXPECT_EQ(models->Note.toPlainText(), QStringLiteral(u"день\nночь"));

    models->Note.clear();
    ASSERT_TRUE(engine->SaveNoteForDay());
    // An emptied note shows an empty cell, not "0".
    EXPECT_EQ(models->DayCell(1, kDayNote), QVariant(QString()));
    ExpectSaved();
}

// The note is stored with the characters the editor shows: no-break spaces (as Russian text pasted from a
// forum has them between numbers and units) stay what they are, whether saved or kept on leaving the day.
TEST_F(DaysTest, NoteKeepsNoBreakSpaces)
{
    Create(3);
    const QString stored = QStringLiteral(u"5\u00A0л воды\r\nт.\u00A0е. полив");
    Journal().DayItems[1].ReportNote = stored;
    FocusDay(1);
    ASSERT_TRUE(engine->SaveNoteForDay());
    EXPECT_EQ(Journal().DayItems[1].ReportNote, stored);
    ExpectSaved();

    QTextCursor end(&models->Note);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(u"\u00A0!"));
    // Keeping the shown note writes it to the journal and to the file, just as saving does.
    ASSERT_TRUE(engine->KeepShownNote()); // as the window does on leaving the day
    EXPECT_EQ(Journal().DayItems[1].ReportNote, stored + QStringLiteral(u"\u00A0!"));
    ExpectSaved();
}

TEST_F(DaysTest, ReadingsGoToTheFocusedDayOrToEveryMarkedDay)
{
    Create(5);
    using TEdit = TEngineResult (TSproutholdEngine::*)(const QString &, bool);
    // Each row ties an edit method to the day field it writes and the grid column that shows it,
    // so one loop checks all three readings.
    const struct { TEdit edit; QString TDayItem::*field; int cell; } readings[] = {
        {&TSproutholdEngine::EditTemperature, &TDayItem::ReportTemperature, kDayTemperature},
        {&TSproutholdEngine::EditRh, &TDayItem::ReportRh, kDayRh},
        {&TSproutholdEngine::EditCo2, &TDayItem::ReportCO2, kDayCo2},
    };
    for (const auto &r : readings) {
        SCOPED_TRACE(r.cell);
        FocusDay(0);
        ASSERT_TRUE((engine.get()->*r.edit)(QStringLiteral("abc"), false));
        EXPECT_EQ(Journal().DayItems[0].*r.field, QStringLiteral("abc"));
        EXPECT_EQ(models->DayCell(0, r.cell).toString(), QStringLiteral("abc"));

        MarkDay(1);
        MarkDay(3);
        // With true, the value goes to the marked days only: day 0 keeps "abc" and the unmarked
        // days stay empty.
        ASSERT_TRUE((engine.get()->*r.edit)(QStringLiteral("21,5"), true));
        for (int d = 0; d < 5; ++d) {
            const QString expected = d == 1 || d == 3 ? QStringLiteral("21,5") : d == 0 ? QStringLiteral("abc") : QString();
            EXPECT_EQ(Journal().DayItems[d].*r.field, expected) << d;
            EXPECT_EQ(models->DayCell(d, r.cell).toString(), expected) << d;
        }
        EXPECT_EQ(models->DayCell(1, kDayMark), QVariant(true)); // the marks stay
        ExpectSaved();
        // Unmarking keeps the next reading's check free of these marks.
        MarkDay(1, false);
        MarkDay(3, false);
    }

    // No marked day: nothing changes, and the journal is still written.
    const TSproutholdProject before = Journal();
    // Deleting the file first lets ExpectSaved show that the journal was written again.
    DropJournalFile();
    ASSERT_TRUE(engine->EditRh(QStringLiteral("99"), true));
    EXPECT_TRUE(Journal() == before);
    ExpectSaved();
}

TEST_F(DaysTest, InPlaceReadingsAreStoredAndAnEmptiedCellStoresEmptyText)
{
    Create(3);
    FocusDay(2);
    ASSERT_TRUE(engine->EditTemperature(QStringLiteral("20"), false));
    TGridDataController *data = models->Timetable.DataController();
    // An emptied cell is stored as empty text, and the integer 800 is stored as the text "800".
    data->SetValue(2, kDayTemperature, QVariant());
    data->SetValue(2, kDayRh, QStringLiteral("55"));
    data->SetValue(2, kDayCo2, 800);
    ASSERT_TRUE(engine->EditJournalDayTRC());
    EXPECT_EQ(Journal().DayItems[2].ReportTemperature, QString());
    EXPECT_EQ(Journal().DayItems[2].ReportRh, QStringLiteral("55"));
    EXPECT_EQ(Journal().DayItems[2].ReportCO2, QStringLiteral("800"));
    ExpectSaved();
}

TEST_F(DaysTest, GoToDayFocusesTodaysRowOnlyWhenTodayIsAJournalDay)
{
    Create(10); // 1 to 10 May; the clock says 3 May
    TGridDataController *data = models->Timetable.DataController();
    // The clock's 3 May is record 2; focusing it also scrolls that row to the top.
    engine->GoToDay();
    EXPECT_EQ(data->FocusedRecordIndex(), 2);
    EXPECT_EQ(data->TopRowIndex(), 2);

    // Sorted newest first, record 2 is shown in row 7.
    models->Timetable.SetSorting(1, TGridSortOrder::Descending);
    data->SetFocusedRecordIndex(0);
    engine->GoToDay();
    EXPECT_EQ(data->FocusedRecordIndex(), 2);
    EXPECT_EQ(data->TopRowIndex(), 7);

    // 1 June lies outside the journal's days, so GoToDay leaves both the focus and the scroll
    // where they were.
    clock.Set(QDateTime(QDate(2014, 6, 1), QTime(9, 0)));
    data->SetFocusedRecordIndex(5);
    data->SetTopRowIndex(4);
    engine->GoToDay();
    EXPECT_EQ(data->FocusedRecordIndex(), 5);
    EXPECT_EQ(data->TopRowIndex(), 4);
}

} // namespace
} // namespace sprout::daystest
