// The day's electricity use of the devices.
#include "engine/store/SproutholdJournalMemory.h"

#include "engine/helpers/TextHelpers.h"

#include <QLocale>

#include <cmath>

namespace sprout {

QString TSproutholdJournalMemory::GetDevicesDayliConsum(uint32_t DayNo) const
{
    long double sum = 0;
    if (HasProject() && DayNo < static_cast<uint32_t>(ilVerdello[0].DayItems.size())) {
        const TSproutholdProject &p = ilVerdello[0];
        const TDayItem &day = p.DayItems[DayNo];
        for (qsizetype i = 0; i < static_cast<qsizetype>(p.ElectroItems.size()); ++i) {
            const TReportElectroItem &entry = day.ReportElectroItems[i];
            if (entry.DeviceOn)
                sum += static_cast<long double>(p.ElectroItems[i].Power)
                       * (static_cast<long double>(entry.DayMinutesOn) / 60.0L);
        }
        sum *= 0.001L; // watt-hours to kilowatt-hours
    }
    // Days mostly share their devices' settings, so a fill of the day grid formats the same sum over and
    // over: the last text is kept, with the decimal separator it was made with.
    thread_local struct
    {
        long double Sum = -1;
        QString Separator;
        QString Text;
    } last;
    const QString separator = QLocale().decimalPoint();
    if (last.Sum == sum && last.Separator == separator && !last.Text.isNull())
        return last.Text;
    QString text = sum != std::truncl(sum) ? FloatToRoundedText(sum) + QStringLiteral(u" кВат/день")
                                           : QString::number(static_cast<qlonglong>(std::llroundl(sum)))
                                                 + QStringLiteral(u" кВат/день");
    last.Sum = sum;
    last.Separator = separator;
    last.Text = text;
    return text;
}

} // namespace sprout
