// The journal tab's commands that collect the user's entries in a dialog and pass them to the engine.
#include "ui/project/JournalTab.h"
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/TextHelpers.h"
#include "engine/store/GalleryMemory.h"
#include "platform/grid/GridModel.h"
#include "platform/richtext/RichEdit.h"
#include "platform/seams/Clock.h"
#include "platform/seams/UiRunner.h"
#include "platform/shelllist/ShellListModel.h"
#include "ui/dialogs/EngineMessages.h"
#include "ui/dialogs/JournalDialogs.h"
#include "ui/project/FormProjectView.h"
#include "ui/project/GalleryTab.h"

#include "ui_FormAlbumName.h"
#include "ui_FormDaysCheck.h"
#include "ui_FormDevice.h"
#include "ui_FormPlant.h"
#include "ui_FormSoil.h"
#include "ui_FormStuff.h"
#include "ui_FormWeightEdit.h"

#include <QDateEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace sprout {
namespace {

using namespace journalcols;

// The dialogs are made once with the main window; a window without one (a test, a window made on its own)
// makes its own the first time it needs it.
template <class TForm>
TForm *Dialog(QPointer<TForm> &form, QWidget *owner)
{
    // A QPointer goes null when its dialog is deleted, so a deleted dialog is made again on the
    // next call rather than used after deletion.
    if (!form)
        form = new TForm(owner);
    return form.data();
}

// Dereferences ProjectRecord without a check. Callers first pass HasJournal, JournalDateRange or a
// focused-row check.
const TSproutholdProject &ProjectOf(const TSproutholdEngine &engine) { return *engine.ProjectRecord(); }

bool HasJournal(const TSproutholdEngine &engine) { return engine.ProjectRecord() != nullptr; }

// day must be a valid index of DayItems. Its ReportDate day count is turned into the date shown in
// the editors.
QDate DayDate(const TSproutholdEngine &engine, int day) { return DayCountToDate(ProjectOf(engine).DayItems.at(day).ReportDate); }

// The journal's run on a date editor before its date is set, so that a date of this journal is never
// pulled to the limits left from another one.
void Limit(QDateEdit *edit, const QDate &first, const QDate &last)
{
    edit->setDateRange(first, last);
}

} // namespace

// Shared steps ---------------------------------------------------------------------------------------------

bool TFormProjectView::ConfirmDelete(const QString &Text)
{
    // Only Yes counts as consent. No, or any other way out of the box, keeps the item.
    return UiRunner().MessageBox(this, TMsgKind::Confirmation, DeleteConfirmationCaption(), Text,
                                 mbYes | mbNo)
           == mbYes;
}

void TFormProjectView::ShowJournalError(const TEngineResult &Result) { ShowEngineResult(this, Result); }

void TFormProjectView::RewriteDeviceDayCells(int Day)
{
    // A negative Day means no day is focused, and the device grid is left as it is.
    if (Day < 0 || !HasJournal(*MioVerdello))
        return;
    const TDayItem &day = ProjectOf(*MioVerdello).DayItems.at(Day);
    TGridDataController *devices = cxGridElectro->DataController();
    devices->BeginUpdate();
    // Only rows that both the grid and the day's entries have are written. Example: 3 device rows
    // and 2 entries rewrite rows 0 and 1.
    const int n = std::min<int>(devices->RecordCount(), int(day.ReportElectroItems.size()));
    for (int i = 0; i < n; ++i) {
        const TReportElectroItem &entry = day.ReportElectroItems.at(i);
        devices->SetValue(i, kDeviceOn, entry.DeviceOn);
        // Minutes are capped at 0xFFFF before narrowing to quint16, so the value cannot wrap.
        // Example: 70000 is shown as 65535.
        devices->SetValue(i, kDeviceCycle,
                          FormatMinutesAsLightCycle(quint16(std::min<quint32>(entry.DayMinutesOn, 0xFFFF))));
    }
    devices->EndUpdate();
}

// Range marking --------------------------------------------------------------------------------------------

void TFormProjectView::MarkRange(int Target)
{
    TFormDaysCheck *form = Dialog(FormDaysCheck, window());
    // Target 1 gets the plant-choosing title, and every other target gets the day title.
    form->setWindowTitle(Target == 1 ? QStringLiteral(u"Выберите растения") : QStringLiteral(u"Выберите дни"));
    if (form->Execute() != QDialog::Accepted)
        return;
    // Positions from 1; the records lo - 1 .. hi - 1 that exist.
    const int lo = std::min(form->From(), form->To()) - 1;
    const int hi = std::max(form->From(), form->To()) - 1;
    // Clamps the range to the records the controller has. With hi 4 and three records, last
    // becomes 2. A From of 0 gives lo -1, and marking still starts at record 0. When lo is past
    // last, nothing is marked.
    auto mark = [lo, hi](TGridDataController *data, int column) {
        const int last = std::min(hi, data->RecordCount() - 1);
        for (int r = std::max(0, lo); r <= last; ++r)
            data->SetValue(r, column, true);
    };
    // Target 0 marks day rows and 1 marks plant rows. Any other value marks the feeding rows of
    // every plant whose own mark is already set.
    if (Target == 0) {
        TGridDataController *days = cxGridTimetable->DataController();
        days->BeginUpdate();
        mark(days, kDayMark);
        days->EndUpdate();
        return;
    }
    TGridDataController *plants = cxGridPlants->DataController();
    plants->BeginUpdate();
    if (Target == 1) {
        mark(plants, kPlantMark);
    } else {
        // Plants that are not marked, or whose DetailDataController returns null, are skipped.
        // Only the feeding rows inside the range are set.
        for (int p = 0; p < plants->RecordCount(); ++p)
            if (plants->Value(p, kPlantMark).toBool())
                if (TGridDataController *detail = plants->DetailDataController(p))
                    mark(detail, kFeedMark);
    }
    plants->EndUpdate();
}

// Readings -------------------------------------------------------------------------------------------------

void TFormProjectView::ReadingsDialog(int Column)
{
    // The three reading columns are taken as consecutive from kDayTemperature to kDayCo2. Any
    // other column returns before a dialog is shown.
    if (Column < kDayTemperature || Column > kDayCo2)
        return;
    const int d = JournalFocusedDay();
    QDate first, last;
    if (d < 0 || !JournalDateRange(MioVerdello->ProjectRecord(), first, last))
        return;
    TFormWeightEdit *form = Dialog(FormWeightEdit, window());
    Ui::TFormWeightEdit *f = form->ui();
    form->MaxDate = last;
    form->MinDate = first;
    Limit(f->cxDateEdit1, first, last);
    f->cxDateEdit1->setDate(DayDate(*MioVerdello, d));
    const TDayItem &day = ProjectOf(*MioVerdello).DayItems.at(d);
    const QString captions[] = {QStringLiteral(u"Температура"), QStringLiteral(u"Влажность"), QStringLiteral("Co2")};
    const QString stored[] = {day.ReportTemperature, day.ReportRh, day.ReportCO2};
    // k indexes captions and stored and picks the engine call. For example, Column kDayTemperature
    // + 1 gives k 1: the humidity caption, ReportRh as the starting text, and EditRh on accept.
    const int k = Column - kDayTemperature;
    form->setWindowTitle(captions[k]);
    // The two extra buttons are shown only for temperature (k 0) and hidden for the other
    // readings.
    f->cxButton3->setVisible(k == 0);
    f->cxButton4->setVisible(k == 0);
    // A free text without a list: Enter would otherwise add every reading to the box's list, and its
    // completion then turns a typed "25" into an earlier "250".
    f->cxComboBox1->setInsertPolicy(QComboBox::NoInsert);
    f->cxComboBox1->setCurrentText(stored[k]);
    // The dialog is reused, so the check box is reset on each showing and no earlier choice is
    // carried over.
    f->cxCheckBox1->setChecked(false);
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormWeightEdit::TValues v = form->Values();
    // The NothingToDo start value is replaced on every branch below.
    TEngineResult done = TEngineResult::NothingToDo();
    if (k == 0)
        done = MioVerdello->EditTemperature(v.Text, v.AtOnly);
    else if (k == 1)
        done = MioVerdello->EditRh(v.Text, v.AtOnly);
    else
        done = MioVerdello->EditCo2(v.Text, v.AtOnly);
    ShowJournalError(done);
}

// Timetable ------------------------------------------------------------------------------------------------

namespace {

// The record a journal day has after a timetable action: days added or removed at the beginning move the
// others by their number.
int DayRecordAfter(int32_t action, uint32_t days, int record)
{
    // A negative record means nothing was focused, and it is passed through unchanged.
    if (record < 0)
        return record;
    // Example: action 3 with 2 days moves record 4 to 6.
    if (action == 3)
        return record + int(days);
    // Example: action 5 with 7 days would give -3 for record 4. It is clamped to the first record,
    // 0.
    if (action == 5)
        return std::max(0, record - int(days));
    return record;
}

} // namespace

void TFormProjectView::TimetableClick()
{
    TFormTimetable *form = Dialog(FormTimetable, window());
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormTimetable::TValues v = form->Values();
    // The grids are filled anew: the day and the plant the user was on stay focused, where they were shown.
    TGridDataController *days = cxGridTimetable->DataController();
    TGridDataController *plants = cxGridPlants->DataController();
    // Both places are taken before ProcTimetable, because that call can refill the grids and drop
    // the focus.
    TGridDataController::TPlace dayPlace = days->Place();
    TGridDataController::TPlace plantPlace = plants->Place(); // with the day of its feeding table
    ShowJournalError(MioVerdello->ProcTimetable(v.Action, v.DaysCount));
    // A refill leaves no row focused; a refused change filled nothing, and the place is still there.
    if (days->FocusedRecordIndex() < 0) {
        dayPlace.Record = DayRecordAfter(v.Action, v.DaysCount, dayPlace.Record);
        cxGridTimetable->RestorePlace(days, dayPlace);
    }
    if (plants->FocusedRecordIndex() < 0) {
        // DetailRecord is the day row inside the focused plant's feeding table, so it shifts by
        // the same days as the day record.
        plantPlace.DetailRecord = DayRecordAfter(v.Action, v.DaysCount, plantPlace.DetailRecord);
        cxGridPlants->RestorePlace(plants, plantPlace);
    }
    // Recomputed after the change because today's record can move. Without a journal store it is
    // -1, and no row gets today's colour.
    TodayIndex = MioVerdello->JournalStore() ? MioVerdello->JournalStore()->GetDayIndex(NowAsDayCount()) : -1;
    UpdateToolbarButtons();
    UpdateRemindTabIcon();
}

// Plants ---------------------------------------------------------------------------------------------------

void TFormProjectView::PlantNewClick()
{
    QDate first, last;
    // Without a date range no dialog is shown. All the other date editors are limited to this
    // range first.
    if (!JournalDateRange(MioVerdello->ProjectRecord(), first, last))
        return;
    TFormPlant *form = Dialog(FormPlant, window());
    Ui::TFormPlant *f = form->ui();
    // The dialog is reused, so the name fields are cleared. The dates start at today and at the
    // journal's last day.
    f->cxTextEdit1->clear();
    f->cxTextEdit2->clear();
    form->MaxDate = last;
    form->MinDate = first;
    Limit(f->cxDateEdit1, first, last);
    Limit(f->cxDateEdit2, first, last);
    f->cxDateEdit1->setDate(Clock().Now().date());
    f->cxDateEdit2->setDate(last);
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormPlant::TValues v = form->Values();
    ShowJournalError(
        MioVerdello->NewPlant(v.PlantName, v.RootsName, v.Birthday, v.EndDay, v.GrowStage, v.PlantGender));
    UpdateToolbarButtons();
}

void TFormProjectView::PlantEditClick()
{
    const int p = JournalFocusedPlant();
    QDate first, last;
    if (p < 0 || !JournalDateRange(MioVerdello->ProjectRecord(), first, last))
        return;
    // A copy of the plant, taken before the dialog runs, so the fields are filled from the state
    // before the edit.
    const TPlantItem plant = ProjectOf(*MioVerdello).PlantItems.at(p);
    TFormPlant *form = Dialog(FormPlant, window());
    Ui::TFormPlant *f = form->ui();
    form->MaxDate = last;
    form->MinDate = first;
    Limit(f->cxDateEdit1, first, last);
    Limit(f->cxDateEdit2, first, last);
    f->cxTextEdit1->setText(plant.Name);
    f->cxTextEdit2->setText(plant.Roots);
    f->cxDateEdit1->setDate(DayCountToDate(plant.StartDate));
    f->cxDateEdit2->setDate(DayCountToDate(plant.EndDate));
    f->cxComboBox1->setCurrentText(plant.Stage);
    // A Gender value outside the combo's items leaves no item selected. Example: with 3 items,
    // Gender 5 gives index -1.
    f->cxImageComboBox1->setCurrentIndex(plant.Gender < f->cxImageComboBox1->count() ? int(plant.Gender) : -1);
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormPlant::TValues v = form->Values();
    ShowJournalError(
        MioVerdello->EditPlant(v.PlantName, v.RootsName, v.Birthday, v.EndDay, v.GrowStage, v.PlantGender));
}

void TFormProjectView::PlantDeleteClick()
{
    // The question is asked only when a plant is focused. Answering anything but Yes leaves the
    // plant.
    if (JournalFocusedPlant() < 0 || !ConfirmDelete(QStringLiteral(u"Удалить выбранное растение?")))
        return;
    ShowJournalError(MioVerdello->DeletePlant());
    UpdateToolbarButtons();
    // After a deletion the watering chart grid is rebuilt as well.
    MioVerdello->UpdateWateringChartGrid(true);
}

void TFormProjectView::PlantStuffClick()
{
    if (!HasJournal(*MioVerdello))
        return;
    const TSproutholdProject &project = ProjectOf(*MioVerdello);
    TFormStuff *form = Dialog(FormStuff, window());
    Ui::TFormStuff *f = form->ui();

    // names and measures are parallel lists: entry i of each comes from SoilItems[i].
    QStringList names, measures;
    for (const TSoilItem &soil : project.SoilItems) {
        names << soil.Name;
        measures << soil.MeasureName;
    }
    form->SetSoilRows(names, measures);

    f->cxComboBox1->clear();
    for (int i = 0; i < project.PlantItems.size(); ++i) {
        const TPlantItem &plant = project.PlantItems.at(i);
        // Plants are numbered from 1. Example: the second plant, named X with empty Roots, shows
        // as "2. X". With roots R it shows as "2. (R) X".
        f->cxComboBox1->addItem(plant.Roots.isEmpty()
                                    ? QStringLiteral("%1. %2").arg(i + 1).arg(plant.Name)
                                    : QStringLiteral("%1. (%2) %3").arg(i + 1).arg(plant.Roots, plant.Name));
    }
    // A single plant is preselected even when none is focused. Otherwise the focused plant is
    // used, or -1, which selects nothing.
    const int selected = project.PlantItems.size() == 1 ? 0 : JournalFocusedPlant();
    f->cxComboBox1->setCurrentIndex(selected);

    // A journal without days gives no limits; none are kept from an earlier showing either.
    QDate first, last;
    // The result is ignored on purpose. When there is no range, first stays invalid and the editor
    // gets the widest range QDate allows instead.
    JournalDateRange(MioVerdello->ProjectRecord(), first, last);
    form->MinDate = first;
    form->MaxDate = last;
    if (first.isValid())
        Limit(f->cxDateEdit1, first, last);
    else
        f->cxDateEdit1->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    QDate date = Clock().Now().date();
    if (selected >= 0) {
        // The starting date is the day focused in the selected plant's feeding table, when that
        // table exists and its row is a journal day. Otherwise it is today.
        const TGridDataController *detail = cxGridPlants->DataController()->ExistingDetail(selected);
        const int row = detail ? detail->FocusedRecordIndex() : -1;
        if (row >= 0 && row < project.DayItems.size())
            date = DayDate(*MioVerdello, row);
    }
    f->cxDateEdit1->setDate(date);
    f->cxTextEdit1->clear();
    f->cxTextEdit2->clear();
    f->cxTextEdit3->clear();
    form->SetRecipes(project.TemplateStuffItems);

    const int result = form->Execute();
    // Recipes saved or changed in the dialog are the project's, whether or not the solution is applied.
    const TEngineResult saved = MioVerdello->SaveRecipes(form->TemplateStuffItems);
    if (result != QDialog::Accepted) {
        ShowJournalError(saved);
        return;
    }
    const TFormStuff::TValues v = form->Values();
    // With AtDaysOnly the date index is -1, which the engine reads as the marked rows. Otherwise
    // GetDayIndex gives a negative index for a date that is not a journal day.
    const int32_t dateIndex = v.AtDaysOnly ? -1 : MioVerdello->JournalStore()->GetDayIndex(v.Date);
    // A plant or a date that names no row must not turn into "every @-marked row".
    if ((!f->cxCheckBox1->isChecked() && v.PlantIndex < 0) || (!v.AtDaysOnly && dateIndex < 0)) {
        ShowJournalError(MioVerdello->SaveJournal());
        return;
    }
    ShowJournalError(MioVerdello->WritePlantStuff(v.PlantIndex, dateIndex, v.SComponents, v.PH, v.EC, v.T, v.Sum));
}

// Devices --------------------------------------------------------------------------------------------------

void TFormProjectView::DeviceAddClick()
{
    QDate first, last;
    if (!JournalDateRange(MioVerdello->ProjectRecord(), first, last))
        return;
    // With no focused day (-1), the date starts at the journal's first day and the mark check box
    // keeps its last state.
    const int d = JournalFocusedDay();
    TFormDevice *form = Dialog(FormDevice, window());
    Ui::TFormDevice *f = form->ui();
    form->MaxDate = last;
    form->MinDate = first;
    Limit(f->cxDateEdit1, first, last);
    f->cxDateEdit1->setDate(d >= 0 ? DayDate(*MioVerdello, d) : first);
    // The device choice is cleared and the power set to 0, so nothing from the last showing
    // remains.
    f->cxComboBox1->setCurrentIndex(-1);
    f->cxComboBox1->setCurrentText(QString());
    f->cxSpinEdit1->setValue(0);
    if (d >= 0)
        f->cxCheckBox1->setChecked(cxGridTimetable->DataController()->Value(d, kDayMark).toBool());
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormDevice::TValues v = form->Values();
    // If adding fails, its result is shown and no timetable is set for a device that was never
    // made.
    if (const TEngineResult added = MioVerdello->NewDevice(v.DeviceName, v.DevicePower); !added) {
        ShowJournalError(added);
        return;
    }
    // After a successful NewDevice, the new device is taken to be the last entry of ElectroItems.
    const uint32_t device = uint32_t(ProjectOf(*MioVerdello).ElectroItems.size() - 1);
    // AtOnly uses the overload without ToDate. Otherwise the timetable is applied up to ToDate.
    const TEngineResult done = v.AtOnly ? MioVerdello->SetDeviceTimetable(device, v.MinutesOn, v.DeviceOn)
                               : MioVerdello->SetDeviceTimetable(device, v.ToDate, v.MinutesOn, v.DeviceOn);
    ShowJournalError(done);
    // The focused day is read again after the engine calls, and only its device cells are
    // rewritten from the project.
    RewriteDeviceDayCells(JournalFocusedDay());
    UpdateRemindTabIcon();
    UpdateToolbarButtons();
}

void TFormProjectView::DeviceEditClick()
{
    const int d = JournalFocusedDay();
    const TGridDataController *devices = cxGridElectro->DataController();
    const int i = devices->FocusedRecordIndex();
    QDate first, last;
    // Row i is checked against the grid here. Below it is checked against both project lists
    // before any .at() call.
    if (d < 0 || i < 0 || i >= devices->RecordCount() || !JournalDateRange(MioVerdello->ProjectRecord(), first, last))
        return;
    const TSproutholdProject &project = ProjectOf(*MioVerdello);
    // The device list and the focused day's entries must both have row i. A grid that is out of
    // step with the project is left alone.
    if (i >= project.ElectroItems.size() || i >= project.DayItems.at(d).ReportElectroItems.size())
        return;
    const TElectroItem device = project.ElectroItems.at(i);
    const TReportElectroItem entry = project.DayItems.at(d).ReportElectroItems.at(i);
    TFormDevice *form = Dialog(FormDevice, window());
    Ui::TFormDevice *f = form->ui();
    form->MaxDate = last;
    form->MinDate = first;
    Limit(f->cxDateEdit1, first, last);
    f->cxDateEdit1->setDate(DayDate(*MioVerdello, d));
    f->cxComboBox1->setCurrentText(device.Name);
    f->cxSpinEdit1->setValue(double(device.Power));
    f->cxDateEdit1->setEnabled(true);
    f->cxCheckBox1->setChecked(cxGridTimetable->DataController()->Value(d, kDayMark).toBool());
    f->cxCheckBox2->setChecked(entry.DeviceOn);
    form->SetDayMinutesOn(entry.DayMinutesOn);
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormDevice::TValues v = form->Values();
    // The timetable is set before the name and power are edited. Both results are shown, one after
    // the other.
    const TEngineResult timed = v.AtOnly ? MioVerdello->SetDeviceTimetable(uint32_t(i), v.MinutesOn, v.DeviceOn)
                                : MioVerdello->SetDeviceTimetable(uint32_t(i), v.ToDate, v.MinutesOn, v.DeviceOn);
    ShowJournalError(timed);
    ShowJournalError(MioVerdello->EditDevice(v.DeviceName, v.DevicePower));
}

void TFormProjectView::DeviceDeleteClick()
{
    const TGridDataController *devices = cxGridElectro->DataController();
    const int i = devices->FocusedRecordIndex();
    // The confirmation is asked only when a device row is focused and inside the grid.
    if (i < 0 || i >= devices->RecordCount() || !ConfirmDelete(QStringLiteral(u"Удалить выбранное устройство?")))
        return;
    ShowJournalError(MioVerdello->DeleteDevice());
    UpdateToolbarButtons();
    UpdateRemindTabIcon();
}

// Fertilisers ----------------------------------------------------------------------------------------------

void TFormProjectView::SoilAddClick()
{
    if (!HasJournal(*MioVerdello))
        return;
    TFormSoil *form = Dialog(FormSoil, window());
    form->ui()->cxTextEdit1->clear();
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormSoil::TValues v = form->Values();
    ShowJournalError(MioVerdello->NewSoil(v.SoilName, v.SoilMeasure));
    UpdateToolbarButtons();
}

void TFormProjectView::SoilEditClick()
{
    const TGridDataController *soils = cxGridSoils->DataController();
    const int j = soils->FocusedRecordIndex();
    if (!HasJournal(*MioVerdello) || j < 0 || j >= soils->RecordCount() || j >= ProjectOf(*MioVerdello).SoilItems.size())
        return;
    const TSoilItem soil = ProjectOf(*MioVerdello).SoilItems.at(j);
    TFormSoil *form = Dialog(FormSoil, window());
    form->ui()->cxTextEdit1->setText(soil.Name);
    form->ui()->cxComboBox1->setCurrentText(soil.MeasureName);
    if (form->Execute() != QDialog::Accepted)
        return;
    const TFormSoil::TValues v = form->Values();
    ShowJournalError(MioVerdello->EditSoil(v.SoilName, v.SoilMeasure));
}

void TFormProjectView::SoilDeleteClick()
{
    const TGridDataController *soils = cxGridSoils->DataController();
    const int j = soils->FocusedRecordIndex();
    if (j < 0 || j >= soils->RecordCount() || !ConfirmDelete(QStringLiteral(u"Удалить выбранное удобрение?")))
        return;
    // The plant table is filled anew without the fertiliser's amounts: the plant the user was on stays.
    TGridDataController *plants = cxGridPlants->DataController();
    // The plant place is taken before DeleteSoil refills the table and restored right after, so
    // the user's plant stays focused.
    const TGridDataController::TPlace plantPlace = plants->Place();
    ShowJournalError(MioVerdello->DeleteSoil());
    cxGridPlants->RestorePlace(plants, plantPlace);
    UpdateToolbarButtons();
}

// Photos ---------------------------------------------------------------------------------------------------

void TFormProjectView::MediaAddClick()
{
    if (JournalFocusedDay() < 0)
        return;
    // Cancelling the file choice ends the command before the album name is asked.
    const QStringList files = AskMediaFiles(this);
    if (files.isEmpty())
        return;
    const QString album = AskAlbumName();
    ShowJournalError(MioVerdello->NewPhotosForDay(files, album));
    UpdateRemindTabIcon();
    UpdateToolbarButtons();
}

void TFormProjectView::MediaDeleteClick()
{
    // At least one photo must be selected in the shell list before the deletion is confirmed.
    if (JournalFocusedDay() < 0 || JamShellList1->SelectedCount() == 0
        || !ConfirmDelete(QStringLiteral(u"Удалить выбранные фото?")))
        return;
    ShowJournalError(MioVerdello->DeletePhoto());
    UpdateToolbarButtons();
    UpdateRemindTabIcon();
}

// Note -----------------------------------------------------------------------------------------------------

void TFormProjectView::NoteSaveClick()
{
    // A note is saved only for a focused day, matching the read-only hint shown when none is
    // focused.
    if (JournalFocusedDay() < 0)
        return;
    ShowJournalError(MioVerdello->SaveNoteForDay());
    UpdateRemindTabIcon();
}

void TFormProjectView::NoteTimeClick()
{
    if (JournalFocusedDay() < 0)
        return;
    // Adds the current time in the locale's short format, in brackets, then an empty line to write
    // on.
    cxRichEdit1->append(QLatin1Char('[') + QLocale().toString(Clock().Now(), QLocale::ShortFormat)
                        + QLatin1Char(']'));
    cxRichEdit1->append(QString());
}

// Unlike the other note commands, pasting does not check for a focused day.
void TFormProjectView::NotePasteClick() { cxRichEdit1->paste(); }

} // namespace sprout
