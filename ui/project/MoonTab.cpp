// The moon tab of the project window: the moon of the focused day, at its start and at its end, and the
// gardening advice for its start.
#include "engine/helpers/DateTimeText.h"
#include "engine/types/Types.h"
#include "engine/moon/Astro.h"
#include "engine/moon/Moon.h"
#include "engine/moon/MoonCalendar.h"
#include "platform/grid/GridModel.h"
#include "platform/base/DayCount.h"
#include "ui/project/FormProjectView.h"

#include "ui_FormProjectView.h"


namespace sprout {

namespace {

// Separator put between each value at the day's start and the same value at its end in every label
// below.
const QString kBetween = QStringLiteral("  -  ");

QString SignName(double date) { return ZodiacNameOfIndex(GetPlanetZodiacIndex(1, date)); }

} // namespace

void TFormProjectView::ShowMoonInfo()
{
    // The focused row of the timetable grid is used as an index into the project's day items.
    const int d = cxGridTimetable->DataController()->FocusedRecordIndex();
    const TSproutholdProject *project = JournalProject();
    // With no focused row, no project, or a row past the day items, the labels keep what they
    // showed before.
    if (d < 0 || !project || d >= project->DayItems.size())
        return;
    // The report date is cut to whole days with time 0, so a date at 15:30 becomes that day's
    // midnight; b is the next midnight.
    const double a = daycount::Compose(daycount::WholeDays(project->DayItems.at(d).ReportDate), 0);
    const double b = a + 1;
    const TMoonTexts ta = GetMoonTexts(a);
    const TMoonTexts tb = GetMoonTexts(b);
    fUi->cxLabel7->setText(DateTimeToStr(a) + kBetween + DateTimeToStr(b) + QStringLiteral("  /  ") + ta.Age +
                           kBetween + tb.Age + QStringLiteral(u"  лунный день"));
    fUi->cxLabel8->setText(ta.Distance + kBetween + tb.Distance);
    fUi->cxLabel9->setText(ta.PhaseAngle + kBetween + tb.PhaseAngle);
    // The start sign index is computed once because it is both shown and passed to the advice
    // lookup.
    const int signAtStart = GetPlanetZodiacIndex(1, a);
    fUi->cxLabel10->setText(ZodiacNameOfIndex(signAtStart) + kBetween + SignName(b));
    fUi->cxLabel11->setText(ta.Illumination + kBetween + tb.Illumination);
    // The advice uses the numeric phase angle at the day's start, not the formatted text in ta.
    const QString advice = GetMoonCalendarText(GetMoonValues(a).PhaseAngle, signAtStart);
    fUi->cxRichEdit2->setPlainText(QString(advice).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace sprout
