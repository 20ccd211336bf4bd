// The day grid and the focused day's details: note, photos and readings.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"
#include "engine/store/GalleryMemory.h"
#include "engine/store/StoredNames.h"

#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/files/FileError.h"
#include "platform/files/SafeFile.h"
#include "platform/seams/Clock.h"
#include "platform/base/DayCount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <dirent.h>

namespace sprout {
namespace {

using daycount::WholeDaysBetween;

using namespace journalcols;

// Notes are kept with CR LF line breaks, as the note editor of the journal's home platform returned them;
// the editor here works with plain line feeds.
QString ToStoredNote(QString text)
{
    // First every CR LF pair and then every lone CR become LF, so each break is a single LF before
    // each LF is widened to CR LF. Skipping those two steps would turn a stored CR LF into CR CR
    // LF. Example: "a\r\nb\rc\nd" becomes "a\nb\nc\nd" and then "a\r\nb\r\nc\r\nd".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Pairs are replaced before lone CRs. In the other order "a\r\nb" would become "a\n\nb", and the
// note would gain an empty line each time it is loaded.
QString FromStoredNote(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

// Shared pieces -------------------------------------------------------------------------------------------

bool TSproutholdEngine::Journal() const { return prjMemory && prjMemory->HasProject(); }

// Reads element 0 without a check. Every caller in these files reaches it only after Journal() is
// true, or after FocusedDay() has returned a day, which implies a journal.
TSproutholdProject &TSproutholdEngine::Project() const { return prjMemory->ilVerdello[0]; }

// The checked form of Project(): it gives null when no journal is loaded.
const TSproutholdProject *TSproutholdEngine::ProjectRecord() const { return Journal() ? &Project() : nullptr; }

void TSproutholdEngine::ShowSoilTotals(const TDayItem *day)
{
    if (!cxGridSoils)
        return;
    TGridDataController *data = cxGridSoils->DataController();
    data->BeginUpdate();
    const int rows = data->RecordCount();
    // Every row is zeroed first. Rows beyond the fertiliser count, and every row when there is no
    // day or no plants, then show 0 instead of the previous day's sums.
    for (int j = 0; j < rows; ++j)
        data->SetValue(j, kSoilTotal, 0.0);
    if (day && !Project().PlantItems.empty() && !Project().SoilItems.empty()) {
        // Only rows that have both a grid record and a fertiliser are filled. Each plant entry
        // must carry at least that many ReportSoilItems, since they are indexed without a check.
        const int soils = std::min<int>(rows, static_cast<int>(Project().SoilItems.size()));
        for (int j = 0; j < soils; ++j) {
            // Summed in long double and narrowed to double only when written to the cell.
            long double total = 0;
            for (const TReportPlantItem &entry : day->ReportPlantItems)
                total += entry.ReportSoilItems[j].Weight;
            data->SetValue(j, kSoilTotal, static_cast<double>(total));
        }
    }
    data->EndUpdate();
}

void TSproutholdEngine::ShowFocusedDaySoilTotals()
{
    const int d = FocusedDay();
    // With no focused day the null pointer zeroes all totals.
    ShowSoilTotals(d >= 0 ? &Project().DayItems[d] : nullptr);
}

int TSproutholdEngine::FocusedDay() const
{
    // Returns the focused record only when it lies below both the grid's record count and the day
    // count; every other case gives -1, which callers read as no day. The record index is used as
    // the day index, because FillDayRows makes one record per day in day order. A result of 0 or
    // more also means the journal and the day grid exist.
    if (!Journal() || !cxGridTimetable)
        return -1;
    const TGridDataController *data = cxGridTimetable->DataController();
    const int d = data->FocusedRecordIndex();
    if (d < 0 || d >= data->RecordCount() || d >= Project().DayItems.size())
        return -1;
    return d;
}

// Day rows ------------------------------------------------------------------------------------------------

QVariant TSproutholdEngine::DayCellValue(int Day, int Column) const
{
    // Day must index DayItems, since it is not checked here; JournalDayValue and the refresh
    // methods check it before calling.
    const TSproutholdProject &p = Project();
    const TDayItem &day = p.DayItems[Day];
    switch (Column) {
    case kDayMark:
        // The mark cell starts unticked on every row; EditReading and SetDeviceTimetable read the
        // ticks back from the grid.
        return false;
    case kDayDate:
        return day.ReportDate;
    case kDayNumber:
        // Day numbers are 1-based: the first day shows 1.
        return Day + 1;
    case kDayWeek:
        // Weeks count from the first day, with the times of day removed by floor. Example: floored
        // dates 8 days apart give 8 / 7 = 1, which is week 2; dates 0 to 6 days apart give week 1.
        return static_cast<int>(
                   WholeDaysBetween(std::floor(p.DayItems[0].ReportDate), std::floor(day.ReportDate)) / 7)
               + 1;
    case kDayReminds:
        return IntToTextOrEmpty(static_cast<qint32>(day.ReportRemindItems.size()));
    case kDayNote:
        // Shows the stored note's length in characters, so each CR LF line break counts as two.
        return IntToTextOrEmpty(static_cast<qint32>(day.ReportNote.size()));
    case kDayPhotos:
        return IntToTextOrEmpty(static_cast<qint32>(day.ReportPhotoItems.size()));
    case kDayPower:
        return prjMemory->GetDevicesDayliConsum(static_cast<uint32_t>(Day));
    case kDayTemperature:
        return day.ReportTemperature;
    case kDayRh:
        return day.ReportRh;
    case kDayCo2:
        return day.ReportCO2;
    case kDayMoon:
        return day.MoonPhase;
    default:
        return QVariant();
    }
}

QVariant TSproutholdEngine::JournalDayValue(int Day, int Column) const
{
    // Guarded entry for the grid's value source. An unloaded journal, a record past the day list
    // or a column outside kDayMark..kDayMoon yields an empty QVariant instead of reaching
    // DayCellValue.
    if (!Journal() || Day < 0 || Day >= Project().DayItems.size() || Column < kDayMark || Column > kDayMoon)
        return QVariant();
    return DayCellValue(Day, Column);
}

void TSproutholdEngine::FillDayRows(qint64 Days)
{
    // cxGridTimetable is not tested here; FillDayGrid and FillTimetableGrid call this only when it
    // exists.
    TGridDataController *data = cxGridTimetable->DataController();
    data->BeginUpdate();
    data->DeleteAllRecords();
    if (Journal()) {
        // Cells are pulled on demand through this source. The lambda holds the handle taken from
        // fSelfRef and tests it on every call, and it returns an empty value once the handle is
        // unset instead of calling into the engine.
        data->SetValueSource([engine = fSelfRef.Of(this)](const TGridDataController &, int record, int column) {
            return *engine ? (*engine)->JournalDayValue(record, column) : QVariant();
        });
        // The row count is the smaller of the request and the day list: 200 requested over 150
        // days gives 150 rows.
        const int days = static_cast<int>(std::min<qint64>(Days, Project().DayItems.size()));
        data->AppendRecords(days);
    }
    data->EndUpdate();
}

void TSproutholdEngine::RefreshConsumption(int Day)
{
    // Power cells depend on the devices, so device changes call this to re-read one day. A day
    // outside the list is ignored.
    if (cxGridTimetable && Journal() && Day >= 0 && Day < Project().DayItems.size())
        cxGridTimetable->DataController()->SetValue(Day, kDayPower, DayCellValue(Day, kDayPower));
}

void TSproutholdEngine::RefreshAllConsumption()
{
    if (!cxGridTimetable || !Journal())
        return;
    TGridDataController *data = cxGridTimetable->DataController();
    data->BeginUpdate();
    // Bounded by both counts, so neither a grid with fewer rows than days nor one with more is
    // indexed past its end.
    const int days = std::min<int>(data->RecordCount(), static_cast<int>(Project().DayItems.size()));
    for (int d = 0; d < days; ++d)
        data->SetValue(d, kDayPower, DayCellValue(d, kDayPower));
    data->EndUpdate();
}

void TSproutholdEngine::FillDayGrid()
{
    // Without a journal 0 rows are requested, which just empties the grid.
    if (cxGridTimetable)
        FillDayRows(Journal() ? Project().DayItems.size() : 0);
}

void TSproutholdEngine::FillTimetableGrid(uint32_t DaysCount, double StartDate)
{
    // The rows show the days the journal made, so every date is the stored day at 00:00 whatever time of
    // day StartDate carried.
    Q_UNUSED(StartDate);
    if (cxGridTimetable)
        FillDayRows(DaysCount);
}

// Day details ---------------------------------------------------------------------------------------------

void TSproutholdEngine::WriteDeviceDayCells(int Device, int Day)
{
    // Shows device row Device's on box and light-cycle text for day Day. With no day, no journal
    // or a device index past the list, the row shows off and an empty cycle, as WriteDeviceRow
    // leaves it.
    if (!cxGridElectro)
        return;
    TGridDataController *data = cxGridElectro->DataController();
    if (Day < 0 || !Journal() || Device >= Project().ElectroItems.size()) {
        data->SetValue(Device, kDeviceOn, false);
        data->SetValue(Device, kDeviceCycle, QString());
        return;
    }
    // The day must hold an electro entry for every device index, since this one is read without a
    // check.
    const TReportElectroItem &entry = Project().DayItems[Day].ReportElectroItems[Device];
    data->SetValue(Device, kDeviceOn, entry.DeviceOn);
    // Minutes are capped at 0xFFFF before narrowing to quint16, so 70000 shows as 65535 instead of
    // wrapping to 4464.
    data->SetValue(Device, kDeviceCycle,
                   FormatMinutesAsLightCycle(static_cast<quint16>(std::min<quint32>(entry.DayMinutesOn, 0xFFFF))));
}

void TSproutholdEngine::LoadDayDetails()
{
    // Without a focused day the panels are emptied rather than left showing another day.
    const int d = FocusedDay();
    const TDayItem *day = d >= 0 ? &Project().DayItems[d] : nullptr;

    if (cxGridReminds) {
        TGridDataController *data = cxGridReminds->DataController();
        data->BeginUpdate();
        // Reminds are rebuilt from scratch and numbered 1, 2, ... by record position.
        data->DeleteAllRecords();
        if (day) {
            for (const TReportRemindItem &remind : day->ReportRemindItems) {
                const int r = data->AppendRecord();
                data->SetValue(r, kRemindNumber, r + 1);
                data->SetValue(r, kRemindText, remind.Text);
                data->SetValue(r, kRemindImage, remind.ImgageIndex);
            }
        }
        data->EndUpdate();
    }

    if (cxGridElectro) {
        TGridDataController *data = cxGridElectro->DataController();
        data->BeginUpdate();
        // Every device row is rewritten, so with d = -1 each one is cleared to off.
        for (int i = 0; i < data->RecordCount(); ++i)
            WriteDeviceDayCells(i, d);
        data->EndUpdate();
    }

    if (cxRichEdit) {
        cxRichEdit->clear();
        // The stored CR LF form is turned back into LF lines for the editor.
        if (day)
            cxRichEdit->setPlainText(FromStoredNote(day->ReportNote));
        // Cleared after loading, so the filled-in text does not count as an edit for
        // KeepShownNote.
        cxRichEdit->setModified(false);
        // The index and date of the shown day are kept, so KeepShownNote can store edits into this
        // day after the focus or the day list has changed.
        fNoteDay = day ? d : -1;
        fNoteDate = day ? day->ReportDate : 0;
    }

    if (JamShellList)
        JamShellList->SetFilter(day ? prjMemory->GetDayPictures(static_cast<uint32_t>(d)) : QStringLiteral("/"));

    ShowSoilTotals(day);

    // The moon is redrawn only when there is a day.
    if (day)
        DrawTheMoon(day->ReportDate);
}

TEngineResult TSproutholdEngine::SaveNoteForDay()
{
    const int d = FocusedDay();
    // d >= 0 also means cxGridTimetable exists, which the cell update below relies on.
    if (d < 0 || !cxRichEdit)
        return TEngineResult::NothingToDo();
    TDayItem &day = Project().DayItems[d];
    day.ReportNote = ToStoredNote(EditorPlainText(*cxRichEdit));
    // The modified flag is cleared before saving. A failed save still leaves the editor
    // unmodified, and the failure travels only in the returned result.
    cxRichEdit->setModified(false);
    const TEngineResult saved = SaveJournal();
    // The note-length cell is updated whatever the save result.
    cxGridTimetable->DataController()->SetValue(d, kDayNote, DayCellValue(d, kDayNote));
    return saved;
}

TEngineResult TSproutholdEngine::KeepShownNote()
{
    // Only an edited note that belongs to a day is kept. That day is the one LoadDayDetails
    // showed, not necessarily the focused one.
    if (!Journal() || !cxRichEdit || fNoteDay < 0 || !cxRichEdit->isModified())
        return TEngineResult::NothingToDo();
    const TDayItems &days = Project().DayItems;
    // The run may have changed since the note was shown: the day is found again by its date.
    int d = fNoteDay;
    // Example: if a day was added before the shown one, index fNoteDay now holds another date, so
    // the day is looked up by fNoteDate. If that date is gone, NothingToDo is returned and the
    // editor stays modified.
    if (d >= days.size() || days[d].ReportDate != fNoteDate)
        d = prjMemory->GetDayIndex(fNoteDate);
    if (d < 0)
        return TEngineResult::NothingToDo();
    Project().DayItems[d].ReportNote = ToStoredNote(EditorPlainText(*cxRichEdit));
    cxRichEdit->setModified(false);
    const TEngineResult saved = SaveJournal();
    // The grid may have fewer rows than days, so the cell is written only when the row exists.
    if (cxGridTimetable && d < cxGridTimetable->DataController()->RecordCount())
        cxGridTimetable->DataController()->SetValue(d, kDayNote, DayCellValue(d, kDayNote));
    return saved;
}

// Photos --------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::NewPhotosForDay(const QStringList &FileNames, const QString &AlbumName)
{
    const int d = FocusedDay();
    // Needs a focused day and a pictures path; the folder is created if it is missing.
    if (d < 0 || ProjectPicturesPath.isEmpty())
        return TEngineResult::NothingToDo();
    QDir().mkpath(ProjectPicturesPath);
    // The picture names are listed once, before any copy, and passed to each name choice.
    const QStringList listed = ListedPictureNames();
    QString failure;
    for (const QString &source : FileNames) {
        const QString suffix = QFileInfo(source).suffix();
        // Each target gets a new numbered name in the pictures folder with the source's suffix:
        // "leaf.JPG" keeps ".JPG", and a file without a suffix gets none.
        const QString target = GetUniqueNumberedFileName(
            ProjectPicturesPath, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix, listed);
        QString reason;
        // The first failed copy stops the loop. Files copied before it stay recorded for the day
        // and in the gallery.
        if (!CopyToNewFile(source, target, &reason)) {
            failure = QStringLiteral(u"Не удалось скопировать файл \"%1\": %2").arg(source, reason);
            break;
        }
        const QString name = QFileInfo(target).fileName();
        // The day and the gallery record the bare file name, not the path.
        prjMemory->AddPhoto(static_cast<uint32_t>(d), name);
        if (prjGalleryMemory)
            prjGalleryMemory->AddMediaFile(name, AlbumName);
    }

    // Whatever was copied is kept, saved and shown before a failure is reported.
    return FinishPhotoChange(d, failure);
}

TEngineResult TSproutholdEngine::DeletePhoto()
{
    const int d = FocusedDay();
    if (d < 0)
        return TEngineResult::NothingToDo();
    const QStringList selected = JamShellList ? JamShellList->SelectedNames() : QStringList();
    // Only a file that really is in the Pictures folder is deleted, named as the folder lists it. A folder that
    // cannot be listed would hide every file: nothing is deleted then, and every entry stays.
    QStringList present;
    if (!ProjectPicturesPath.isEmpty() && !selected.isEmpty()) {
        // Probes the folder first. A missing folder (ENOENT) leaves present empty, so entries are
        // removed without touching any file. Any other open error returns a failure before
        // anything changes.
        if (DIR *listing = ::opendir(QFile::encodeName(ProjectPicturesPath).constData()))
            ::closedir(listing);
        else if (errno != ENOENT)
            return TEngineResult::Failed(QStringLiteral(u"Не удалось прочитать папку \"%1\": %2. Медиа файлы не удалены.")
                                             .arg(ProjectPicturesPath, FileErrorReason(errno)));
        // Hidden and system files are listed too, so their names can match a selected picture.
        present = QDir(ProjectPicturesPath).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QString failure;
    for (const QString &name : selected) {
        // Taken again on each pass, because DeletePhoto shifts the list.
        const TReportPhotoItems &photos = Project().DayItems[d].ReportPhotoItems;
        int found = -1;
        // Searched from the end, so with duplicate names the last entry goes, one entry per
        // selected name. Only bare names match, compared ignoring ASCII case.
        for (int k = static_cast<int>(photos.size()) - 1; k >= 0; --k) {
            if (IsBareFileName(photos[k].FileName) && SameTextIgnoringAsciiCase(photos[k].FileName, name)) {
                found = k;
                break;
            }
        }
        if (found < 0)
            continue; // not this day's picture: its gallery entry is not this day's either
        // The file goes first: a picture whose file stays keeps its day and gallery entries.
        if (present.contains(name)) {
            // The file is removed only when the folder listing holds the name exactly as selected;
            // this containment test is case-sensitive.
            const QString path = ProjectPicturesPath + QLatin1Char('/') + name;
            QFile file(path);
            // A failed remove still counts as done when the path no longer exists and is not a
            // symlink. Otherwise the loop stops, and this picture keeps its day and gallery
            // entries.
            if (!file.remove() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
                failure = QStringLiteral(u"Не удалось удалить файл \"%1\": %2").arg(path, FileErrorReason(file));
                break;
            }
        }
        prjMemory->DeletePhoto(static_cast<uint32_t>(d), static_cast<uint32_t>(found));
        if (prjGalleryMemory)
            prjGalleryMemory->DeleteMediaFile(name);
    }

    return FinishPhotoChange(d, failure);
}

TEngineResult TSproutholdEngine::FinishPhotoChange(int d, const QString &failure)
{
    // Runs after every add or delete, whether it succeeded or not: it updates the photo count cell
    // and the shell list filter, saves the journal and the gallery, and refreshes the albums.
    // Needs a valid d, which both callers take from FocusedDay.
    cxGridTimetable->DataController()->SetValue(d, kDayPhotos, DayCellValue(d, kDayPhotos));
    if (JamShellList)
        JamShellList->SetFilter(prjMemory->GetDayPictures(static_cast<uint32_t>(d)));
    TEngineResult saved = SaveJournal();
    if (prjGalleryMemory)
        saved.Also(SaveGallery());
    GalleryRefreshAlbums();
    // A copy or delete failure takes precedence over the save result, which is then not returned.
    if (!failure.isEmpty())
        return TEngineResult::Failed(failure);
    return saved;
}

// Readings ------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::EditReading(QString TDayItem::*Field, int Column, const QString &Text, bool AtOnly)
{
    // Writes Text into the reading chosen by the member pointer Field and refreshes its grid
    // column Column. The three Edit wrappers pair each field with its column.
    if (!Journal() || !cxGridTimetable)
        return TEngineResult::NothingToDo();
    TGridDataController *data = cxGridTimetable->DataController();
    TDayItems &days = Project().DayItems;
    // With AtOnly, every row whose mark is ticked in the grid gets the text, bounded by both the
    // row and day counts; otherwise only the focused day does.
    if (AtOnly) {
        data->BeginUpdate();
        const int rows = std::min<int>(data->RecordCount(), static_cast<int>(days.size()));
        for (int d = 0; d < rows; ++d) {
            if (!data->Value(d, kDayMark).toBool())
                continue;
            days[d].*Field = Text;
            data->SetValue(d, Column, DayCellValue(d, Column));
        }
        data->EndUpdate();
    } else {
        const int d = FocusedDay();
        if (d < 0)
            return TEngineResult::NothingToDo();
        days[d].*Field = Text;
        data->SetValue(d, Column, DayCellValue(d, Column));
    }
    // A single save covers all changed days, and it runs even when no row was ticked.
    return SaveJournal();
}

TEngineResult TSproutholdEngine::EditTemperature(const QString &Text, bool AtOnly)
{
    return EditReading(&TDayItem::ReportTemperature, kDayTemperature, Text, AtOnly);
}

TEngineResult TSproutholdEngine::EditRh(const QString &Text, bool AtOnly)
{
    return EditReading(&TDayItem::ReportRh, kDayRh, Text, AtOnly);
}

TEngineResult TSproutholdEngine::EditCo2(const QString &Text, bool AtOnly)
{
    return EditReading(&TDayItem::ReportCO2, kDayCo2, Text, AtOnly);
}

TEngineResult TSproutholdEngine::EditJournalDayTRC()
{
    // Copies the focused row's three reading cells from the grid back into the day, the opposite
    // direction to EditReading. An invalid or null cell becomes an empty string.
    const int d = FocusedDay();
    if (d < 0)
        return TEngineResult::NothingToDo();
    const TGridDataController *data = cxGridTimetable->DataController();
    TDayItem &day = Project().DayItems[d];
    const std::pair<int, QString TDayItem::*> cells[] = {
        {kDayTemperature, &TDayItem::ReportTemperature},
        {kDayRh, &TDayItem::ReportRh},
        {kDayCo2, &TDayItem::ReportCO2},
    };
    for (const auto &[column, field] : cells) {
        const QVariant value = data->Value(d, column);
        day.*field = value.isValid() && !value.isNull() ? value.toString() : QString();
    }
    return SaveJournal();
}

void TSproutholdEngine::GoToDay()
{
    if (!Journal() || !cxGridTimetable)
        return;
    // Looks up today's day count in the run. Nothing happens when today is outside the run or past
    // the grid's rows.
    const int t = prjMemory->GetDayIndex(TodayAsDayCount());
    TGridDataController *data = cxGridTimetable->DataController();
    if (t < 0 || t >= data->RecordCount())
        return;
    // The day index is a record; the grid may be sorted, so scroll to the row that shows it.
    data->SetTopRowIndex(data->RowIndexOfRecord(t));
    // Focus is set by record index after scrolling, so it lands on today's day even in a sorted
    // grid.
    data->SetFocusedRecordIndex(t);
}

} // namespace sprout
