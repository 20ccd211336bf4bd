// The forum export's run over the project window's journal: one pass over the journal's days, each day
// filled into the template of the export window, block by block, with the empty blocks removed.
#include "ui/forum/ForumRenderer.h"

#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/DateTimeText.h"
#include "engine/helpers/TextHelpers.h"
#include "engine/moon/Astro.h"
#include "engine/moon/Moon.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "engine/store/StoredNames.h"
#include "platform/grid/GridModel.h"
#include "platform/base/DayCount.h"
#include "platform/seams/UiRunner.h"
#include "ui/forum/FormForumExport.h"
#include "ui/project/FormProjectView.h"
#include "ui/project/JournalTab.h"

#include <QCoreApplication>
#include <QTabWidget>


namespace sprout {

namespace {

using T = TGrowJournalExportTemplate;
// Line break used between list items and after each kept line of a day's entry.
const QString kCrLf = QStringLiteral("\r\n");

// Gender names by the plant's Gender 0..3.
QString GenderName(quint16 gender)
{
    // The array index is the plant's Gender value, so the order of these four names must match it;
    // any value of 4 or more gives empty text.
    static const QString names[4] = {QStringLiteral(u"Женский"), QStringLiteral(u"Гермафродит"),
                                     QStringLiteral(u"Не определен"), QStringLiteral(u"Мужской")};
    return gender < 4 ? names[gender] : QString();
}

// Replaces every occurrence of the placeholder, ignoring case, so a template may write it in any
// case; the placeholder must be Latin-1 text.
void Replace(QString &text, const char *placeholder, const QString &value)
{
    text.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
}

// A list grows item by item: the first item is the list, each further one follows a CR LF.
void AddItem(QString &list, bool &empty, const QString &item)
{
    // The separate empty flag, not list.isEmpty(), decides the first item: items "A" then "B" give
    // "A\r\nB", and a first item with empty text still makes the next one start with CR LF.
    list = empty ? item : list + kCrLf + item;
    empty = false;
}

bool MarkSet(TGridTableView *view, int record, int column)
{
    // The caller's project index is passed as the grid record number, so this relies on the grid's
    // records being in the same order as the project's items.
    return view->DataController()->Value(record, column).toBool();
}

} // namespace

// One day of a run. Each stage first asks whether the run was cancelled; a cancelled day gives no text.
class TForumDayRenderer
{
public:
    TForumDayRenderer(TFormProjectView &view, TFormForumExport &window, const TSproutholdProject &project,
                      const QString &dayFormat, const QString &dateFormat)
        : fView(view), fWindow(window), fProject(project), fDayFormat(dayFormat), fDateFormat(dateFormat)
    {
        // The plants to export are fixed once per run, when the renderer is built; changing a mark
        // during the run does not affect days rendered later.
        const int plants = int(project.PlantItems.size());
        for (int p = 0; p < plants; ++p)
            if (!window.OnlyMarkedPlants() || MarkSet(view.cxGridPlants, p, journalcols::kPlantMark))
                fPlants.append(p);
    }

    void RenderDayText(int d)
    {
        // Stages fill the day template in this order. A stage with nothing to show leaves its
        // block placeholder in the text, and that whole line is removed at the end. A cancel at
        // any check adds nothing for the day.
        if (Aborted())
            return;
        const TDayItem &day = fProject.DayItems.at(d);
        QString text = Header(d, day);
        Reminders(day, text);
        if (Aborted())
            return;
        Electricity(d, day, text);
        if (Aborted())
            return;
        Note(day, text);
        if (Aborted())
            return;
        Fertilisers(day, text);
        if (Aborted())
            return;
        Plants(day, text);
        if (Aborted())
            return;
        // A false result means the run was cancelled during the uploads, so the day is dropped.
        if (!Pictures(day, text))
            return;
        if (Aborted())
            return;
        QString entry;
        // Removes each line that still holds a block placeholder. Every kept line, including the
        // last, ends with CR LF, so consecutive day entries do not run together.
        for (const QString &line : DeletePlaceholderLines(SplitTextLines(text), DayBlockPlaceholders()))
            entry += line + kCrLf;
        fWindow.AddResult(entry);
    }

private:
    bool Aborted() const { return fView.AbortExport; }
    // Reads the window's current text for one field of the export template.
    QString Editor(QString T::*field) const { return fWindow.EditorText(field); }

    QString Header(int d, const TDayItem &day) const
    {
        // Moon values are computed for midnight at the start of the report day, not for the
        // report's time of day.
        const double midnight = daycount::Compose(daycount::WholeDays(day.ReportDate), 0);
        const TMoonTexts moon = GetMoonTexts(midnight);
        QString text = fDayFormat;
        TGridDataController *days = fView.cxGridTimetable->DataController();
        // The day number is 1-based: row 0 gives "1".
        Replace(text, "{day.no}", QString::number(d + 1));
        // The week number is taken from the timetable grid's column, read as text.
        Replace(text, "{day.week.no}", days->Value(d, journalcols::kDayWeek).toString());
        Replace(text, "{day.date}", FormatDateTime(fDateFormat, day.ReportDate));
        Replace(text, "{day.moon.illumination}", moon.Illumination);
        Replace(text, "{day.moon.phase}", moon.PhaseAngle);
        Replace(text, "{day.moon.zodiac}", ZodiacNameOfIndex(GetPlanetZodiacIndex(1, midnight)));
        return text;
    }

    void Reminders(const TDayItem &day, QString &text) const
    {
        // With no reminders the block placeholder stays, and its line is deleted later.
        if (day.ReportRemindItems.isEmpty())
            return;
        QString block = Editor(&T::BlockReminds);
        Replace(block, "{remind.count}", QString::number(day.ReportRemindItems.size()));
        QString list;
        bool empty = true;
        for (const TReportRemindItem &remind : day.ReportRemindItems) {
            QString item = Editor(&T::RemindListFormat);
            Replace(item, "{remind.text}", remind.Text);
            AddItem(list, empty, item);
        }
        Replace(block, "{remind.list}", list);
        Replace(text, "{block.day.reminds}", block);
    }

    void Electricity(int d, const TDayItem &day, QString &text) const
    {
        if (fProject.ElectroItems.isEmpty())
            return;
        QString block = Editor(&T::BlockElectro);
        Replace(block, "{totalconsum}", fView.cxGridTimetable->DataController()->Value(d, journalcols::kDayPower).toString());
        Replace(block, "{device.count}", QString::number(fProject.ElectroItems.size()));
        QString list;
        bool empty = true;
        for (int i = 0; i < fProject.ElectroItems.size(); ++i) {
            const TElectroItem &device = fProject.ElectroItems.at(i);
            QString item = Editor(&T::DeviceListFormat);
            Replace(item, "{device.name}", device.Name);
            AddItem(list, empty, item);
            // A day with fewer device entries than the project has devices uses a
            // default-constructed entry for the missing ones.
            const TReportElectroItem work =
                i < day.ReportElectroItems.size() ? day.ReportElectroItems.at(i) : TReportElectroItem{};
            // This replaces in the whole list, not the item. Earlier items already had their
            // placeholders filled, so only the newest item's placeholders remain to be matched. An
            // earlier value that contains placeholder text would be replaced as well.
            Replace(list, "{device.power}", QString::number(device.Power));
            Replace(list, "{device.worktime}",
                    work.DeviceOn ? FormatMinutesAsLightCycle(quint16(work.DayMinutesOn)) : QStringLiteral("0"));
        }
        Replace(block, "{device.list}", list);
        Replace(text, "{block.day.electro}", block);
    }

    void Note(const TDayItem &day, QString &text) const
    {
        if (day.ReportNote.isEmpty())
            return;
        QString block = Editor(&T::BlockNote);
        Replace(block, "{Note}", day.ReportNote);
        Replace(text, "{block.day.note}", block);
    }

    // The amount of fertiliser j in plant p's entry of the day.
    static long double Amount(const TDayItem &day, int p, int j)
    {
        // A plant with no entry for the day, or a fertiliser index beyond the entry's list, counts
        // as 0.
        if (p >= day.ReportPlantItems.size())
            return 0;
        const TReportSoilItems &amounts = day.ReportPlantItems.at(p).ReportSoilItems;
        return j < amounts.size() ? amounts.at(j).Weight : 0;
    }

    // Only the taken plants are added up. If only plants 0 and 2 are taken and weigh 1.5 and 2,
    // the sum is 3.5, whatever plant 1 used.
    long double SumSolutionForDay(const TDayItem &day, int j) const
    {
        long double sum = 0;
        for (int p : fPlants)
            sum += Amount(day, p, j);
        return sum;
    }

    int CountPlantSolutions(const TDayItem &day, int p) const
    {
        int count = 0;
        for (int j = 0; j < fProject.SoilItems.size(); ++j)
            if (Amount(day, p, j) > 0)
                ++count;
        return count;
    }

    void Fertilisers(const TDayItem &day, QString &text) const
    {
        if (fProject.SoilItems.isEmpty())
            return;
        QString block = Editor(&T::BlockSolutions);
        Replace(block, "{solution.count}", QString::number(fProject.SoilItems.size()));
        QString list;
        bool empty = true;
        for (int j = 0; j < fProject.SoilItems.size(); ++j) {
            const TSoilItem &soil = fProject.SoilItems.at(j);
            QString item = Editor(&T::SolutionListFormat);
            Replace(item, "{solution.name}", soil.Name);
            AddItem(list, empty, item);
            Replace(list, "{solution.measure}", soil.MeasureName);
            // Shows the day's total for the taken plants, from SumSolutionForDay.
            Replace(list, "{solution.consum}", FloatToFixedText(SumSolutionForDay(day, j)));
        }
        Replace(block, "{solution.list}", list);
        Replace(text, "{block.day.solutions}", block);
    }

    QString PlantItem(const TDayItem &day, int p, int number) const
    {
        const TPlantItem &plant = fProject.PlantItems.at(p);
        // Copies the plant's entry for the day, or uses a default-constructed one when the day has
        // no entry for this plant.
        const TReportPlantItem entry = p < day.ReportPlantItems.size() ? day.ReportPlantItems.at(p) : TReportPlantItem{};
        // With a count of 9, the plant's day is 10 and its week is 9 / 7 + 1 = 2.
        const qint64 days = daycount::WholeDaysBetween(day.ReportDate, plant.StartDate);
        QString item = Editor(&T::PlantListFormat);
        Replace(item, "{plant.num}", QString::number(number));
        Replace(item, "{plant.roots}", plant.Roots);
        Replace(item, "{plant.sort}", plant.Name);
        Replace(item, "{plant.gender}", GenderName(plant.Gender));
        Replace(item, "{plant.stage}", plant.Stage);
        Replace(item, "{plant.bday}", DateToStr(plant.StartDate));
        Replace(item, "{plant.progress}", QString::number(fView.MioVerdello->JournalStore()->GetPlantCompleted(p)));
        Replace(item, "{plant.days}", QString::number(days + 1));
        // Templates must spell this placeholder exactly as written here, in any case, or it is
        // left unfilled.
        Replace(item, "{palnt.weeks}", QString::number(days / 7 + 1));
        // Fills one optional line's value into its own format, then puts that line into the item.
        // An optional line whose value is empty is skipped, so its placeholder remains and Plants
        // deletes that line.
        auto optional = [&](const char *placeholder, QString T::*format, const char *valuePlaceholder,
                            const QString &value) {
            QString line = Editor(format);
            Replace(line, valuePlaceholder, value);
            Replace(item, placeholder, line);
        };
        if (!entry.MixEC.isEmpty())
            optional("{plant.solution.ectds}", &T::PlantSolEctdsFormat, "{ectdsvalue}", entry.MixEC);
        if (!entry.MixPH.isEmpty())
            optional("{plant.solution.ph}", &T::PlantSolPhFormat, "{phvalue}", entry.MixPH);
        if (!entry.MixTemperature.isEmpty())
            optional("{plant.solution.temperature}", &T::PlantSolTemperatureFormat, "{temperaturevalue}",
                     entry.MixTemperature);
        if (entry.MixWhaterWeight > 0)
            optional("{water.weight}", &T::PlantSolWaterWeightFormat, "{waterweightvalue}",
                     FloatToFixedText(entry.MixWhaterWeight));
        const int count = CountPlantSolutions(day, p);
        // The consumption block appears only when at least one fertiliser has a positive amount
        // for this plant.
        if (count > 0) {
            QString block = Editor(&T::BlockPlantSolConsum);
            Replace(block, "{plant.solution.count}", QString::number(count));
            QString list;
            bool empty = true;
            for (int j = 0; j < fProject.SoilItems.size(); ++j) {
                if (Amount(day, p, j) <= 0)
                    continue;
                const TSoilItem &soil = fProject.SoilItems.at(j);
                QString line = Editor(&T::PlantSolConsumListFormat);
                Replace(line, "{solution.name}", soil.Name);
                AddItem(list, empty, line);
                // Like the day's list, this replaces in the whole list, where only the newest
                // line's placeholders are still unfilled.
                Replace(list, "{solution.consum}", FloatToFixedText(Amount(day, p, j)));
                Replace(list, "{solution.measure}", soil.MeasureName);
            }
            Replace(block, "{plant.solution.consum.list}", list);
            Replace(item, "{block.plant.solution.consum}", block);
        }
        return item;
    }

    void Plants(const TDayItem &day, QString &text) const
    {
        if (fPlants.isEmpty())
            return;
        QString block = Editor(&T::BlockPlants);
        Replace(block, "{plant.count}", QString::number(fPlants.size()));
        QString list;
        bool empty = true;
        for (int n = 0; n < fPlants.size(); ++n)
            AddItem(list, empty, PlantItem(day, fPlants.at(n), n + 1));
        // Deletes the lines left with plant-level placeholders. The lines are joined without a
        // trailing CR LF, because the block's own template follows.
        list = DeletePlaceholderLines(SplitTextLines(list), PlantBlockPlaceholders()).join(kCrLf);
        Replace(block, "{plant.list}", list);
        Replace(text, "{block.day.plants}", block);
    }

    // False when the run was cancelled on the way.
    bool Pictures(const TDayItem &day, QString &text) const
    {
        // Returns true when nothing is to be uploaded, which is not a cancel.
        if (!fWindow.UploadPictures() || day.ReportPhotoItems.isEmpty())
            return true;
        QString list;
        QString block = Editor(&T::BlockPictures);
        int uploaded = 0;
        for (const TReportPhotoItem &photo : day.ReportPhotoItems) {
            if (Aborted())
                return false;
            // Only a bare name is joined to the project's folder.
            if (!IsBareFileName(photo.FileName))
                continue;
            const QString path = fView.MioVerdello->ProjectPicturesPath + QLatin1Char('/') + photo.FileName;
            QString url, preview;
            // A photo whose upload fails is skipped silently and does not count toward uploaded.
            if (!fView.UploadDayPicture(fWindow, path, url, preview))
                continue;
            ++uploaded;
            // Preview items are joined with nothing between them. Plain picture items each start
            // with CR LF.
            if (fWindow.MakePreviews()) {
                QString item = Editor(&T::PicturePreviewFormat);
                Replace(item, "{picture.preview.url}", preview);
                Replace(item, "{picture.url}", url);
                list += item;
            } else {
                QString item = Editor(&T::PictureFormat);
                Replace(item, "{picture.url}", url);
                list += kCrLf + item;
            }
        }
        // Catches a cancel made during the last upload, after the loop's own check.
        if (Aborted())
            return false;
        // The block is filled only if at least one photo uploaded. Otherwise its placeholder line
        // is removed with the others.
        if (uploaded > 0) {
            Replace(block, "{pictures}", list);
            Replace(text, "{block.day.pictures}", block);
        }
        return true;
    }

    TFormProjectView &fView;
    TFormForumExport &fWindow;
    const TSproutholdProject &fProject;
    QString fDayFormat;
    QString fDateFormat;
    QList<int> fPlants; // the plants taken, in plant order
};

// The project window's part ----------------------------------------------------------------------------------

const TSproutholdProject *TFormProjectView::JournalProject() const
{
    // May be null. ProcExportToForum stops when it is.
    return MioVerdello->ProjectRecord();
}

namespace {

void LogLine(TFormForumExport &window, const QString &line)
{
    window.AddLog(line);
    window.ScrollDown();
    // Letting events through keeps the log visible and lets a cancel click reach AbortForumExport
    // during the run. This is why the run guards against re-entry and disables the pages.
    QCoreApplication::processEvents();
}

} // namespace

QString TFormProjectView::ProjectPicturesPath() const { return MioVerdello->ProjectPicturesPath; }

QMetaObject::Connection TFormProjectView::OnProjectClosing(QObject *Receiver, std::function<void()> Closing)
{
    return connect(this, &TFormProjectView::ProjectClosing, Receiver, std::move(Closing));
}

QString TFormProjectView::MediaFilterString(bool MarkedOnly) const
{
    // Collects each marked or all days' bare photo names, each followed by ';'. For example, a.jpg
    // and b.jpg give "a.jpg;b.jpg;". "/" is returned when no name was found.
    QString filter;
    if (const TSproutholdProject *project = JournalProject()) {
        for (int d = 0; d < project->DayItems.size(); ++d) {
            if (MarkedOnly && !MarkSet(cxGridTimetable, d, journalcols::kDayMark))
                continue;
            for (const TReportPhotoItem &photo : project->DayItems.at(d).ReportPhotoItems)
                if (IsBareFileName(photo.FileName))
                    filter += photo.FileName + QLatin1Char(';');
        }
    }
    return filter.isEmpty() ? QStringLiteral("/") : filter;
}

QString TFormProjectView::GetAtChecekDaysMediaFilterString() const { return MediaFilterString(true); }

QString TFormProjectView::GetAllDaysMediaFilterString() const { return MediaFilterString(false); }

void TFormProjectView::ExportGrowJournalToForumFormat()
{
    if (!IsProjectLoaded)
        return;
    // The export window is created once and kept. Each call rebinds it to this view.
    if (!FormForumExport)
        FormForumExport = new TFormForumExport(window());
    FormForumExport->BindProjectView(this);
}

void TFormProjectView::AbortForumExport()
{
    // A photo upload under way closes its connection here, so that its waiting request ends at once.
    HttpCli1.Abort();
    // Both the day loop and the renderer check this flag between their stages.
    AbortExport = true;
}

void TFormProjectView::ProcExportToForum(TFormForumExport &Window)
{
    // A second start while events are processed during a run is ignored.
    if (ForumExportRunning)
        return;
    Window.ClearResult();
    // Clears a cancel from an earlier run, so it does not stop this one at once.
    AbortExport = false;
    const QString dayFormat = Window.EditorText(&T::DayFormat);
    const QString dateFormat = Window.EditorText(&T::DateFormat);
    const TSproutholdProject *project = JournalProject();
    if (!project)
        return;
    const int rows = int(project->DayItems.size());

    // The total is the number of days that will be rendered, used only for progress.
    int total = rows;
    if (Window.OnlyMarkedDays()) {
        total = 0;
        for (int d = 0; d < rows; ++d)
            if (MarkSet(cxGridTimetable, d, journalcols::kDayMark))
                ++total;
        // With no day marked, the run stops here, before the running flag is set or the pages are
        // disabled.
        if (total == 0) {
            UiRunner().MessageBox(&Window, TMsgKind::Information, DeleteConfirmationCaption(),
                                  QStringLiteral(u"У вас стоит опция экспорта @ отмеченных дней, но ни один день не "
                                                 u"отмечен!"),
                                  mbOK);
            return;
        }
    }

    // The run lets the window's events through: nothing may change the journal meanwhile.
    ForumExportRunning = true;
    // Saves the pages' enabled state so it can be restored as it was, rather than simply enabled.
    const bool pagesEnabled = cxPageControl1->isEnabled();
    cxPageControl1->setEnabled(false);
    LogLine(Window, QStringLiteral(u"Начало работы"));
    TForumDayRenderer renderer(*this, Window, *project, dayFormat, dateFormat);
    int rendered = 0;
    for (int d = 0; d < rows && !AbortExport; ++d) {
        if (!Window.OnlyMarkedDays() || MarkSet(cxGridTimetable, d, journalcols::kDayMark)) {
            renderer.RenderDayText(d);
            ++rendered;
        }
        // Progress counts rendered days against the total: with a total of 4 and one rendered day,
        // it is 25. The 64-bit product keeps rendered * 100 from overflowing. Skipped days resend
        // the same value.
        Window.SetProgress(total > 0 ? int(qint64(rendered) * 100 / total) : 0);
    }
    // The cancel is logged before the closing line.
    if (AbortExport)
        Window.AddLog(QStringLiteral(u"Отменено"));
    LogLine(Window, QStringLiteral(u"Конец работы"));
    // When a close is pending, the pages stay disabled.
    if (!fClosePending)
        cxPageControl1->setEnabled(pagesEnabled);
    // The running flag is cleared before the signal, so a handler of ForumExportFinished can start
    // another run.
    ForumExportRunning = false;
    emit ForumExportFinished();
}

} // namespace sprout
