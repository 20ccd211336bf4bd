/*
 * Each function builds a fresh value from literals, so a test can compare a decoded copy with a
 * newly built one and get equality only if every field came back. SampleJournal calls
 * SampleFeeding for each day's two feedings and for its template, and the seed passed in decides
 * the feeding's name, its JobDone flag, its pH text and its water weight. SampleCharts,
 * SampleGallery, SampleSchemes and SampleTemplates each pair a filled entry with a second, sparser
 * one.
 */
#pragma once

// Small but complete records for the encoding tests: every field set to something that is not its zero
// value, every nested array non-empty, texts with Cyrillic letters.

#include "engine/types/Types.h"

namespace sprouttest {

// Only seed 0 gives a named feeding; odd seeds set JobDone. Soil weights step by 0.5 from 0.1, so
// soils 3 gives 0.1, 0.6 and 1.1.
inline sprout::TReportPlantItem SampleFeeding(int seed, int soils)
{
    sprout::TReportPlantItem f;
    f.Name = seed ? QString() : QStringLiteral(u"Рецепт «весна»");
    f.RemindWhatering = true;
    f.JobDone = seed % 2;
    // The seed becomes the digits after "6.": seed 2 gives "6.2", seed 12 gives "6.12".
    f.MixPH = QStringLiteral("6.%1").arg(seed);
    f.MixEC = QStringLiteral(u"1,2 мСм");
    f.MixTemperature = QStringLiteral("21");
    f.MixWhaterWeight = 1.25L + seed / 3.0L; // thirds need the whole 64-bit significand
    for (int k = 0; k < soils; ++k)
        f.ReportSoilItems.append(sprout::TReportSoilItem{k * 0.5L + 0.1L});
    return f;
}

// One project with three days. Its feedings take seeds d + 1 and d + 4 (1 and 4, 2 and 5, 3 and
// 6), and the template takes seed 0, so the journal holds seven distinct feedings.
inline sprout::TSproutholdProjects SampleJournal()
{
    using namespace sprout;
    TSproutholdProject p;
    p.Name = QStringLiteral(u"Томаты 2026");
    p.UID = QString();
    p.ElectroItems = {{QStringLiteral(u"Лампа ДНаТ"), 600}, {QStringLiteral("Fan"), 35}};
    // The second plant leaves both of its text fields empty and its integer at zero, beside the
    // first plant's filled ones.
    p.PlantItems = {{QStringLiteral(u"Открытая"), QStringLiteral(u"Черри"), 46000.0, 46090.0, 2,
                     QStringLiteral(u"Рассада")},
                    {QString(), QStringLiteral("B"), 46001.0, 46100.5, 0, QString()}};
    p.SoilItems = {{QStringLiteral("NPK"), QStringLiteral(u"мл")},
                   {QStringLiteral("CalMag"), QStringLiteral(u"г")},
                   {QStringLiteral("pH-"), QString()}};
    // The three days differ: day 0 has no CO2 and no reminders, day 1 alone has a note and photos,
    // and day 2 alone sets the reserve integer and boolean.
    for (int d = 0; d < 3; ++d) {
        TDayItem day;
        day.ReportDate = 46000.0 + d;
        day.ReportNote = d == 1 ? QStringLiteral(u"Полив, подвязка.\nВторая строка") : QString();
        day.ReportTemperature = QStringLiteral("24");
        day.ReportRh = QStringLiteral("55%");
        day.ReportCO2 = d ? QStringLiteral("800") : QString();
        day.MoonPhase = QStringLiteral(u"Растущая Луна");
        day.ReserveString = QString();
        day.ReserveInteger = d == 2 ? -7 : 0; // carried along from older files
        day.ReserveBoolean = d == 2;
        // The first item's number moves with the day (1080, 1081, 1082); the second stays zero and
        // false.
        day.ReportElectroItems = {{quint32(1080 + d), true}, {0, false}};
        if (d != 0)
            day.ReportRemindItems = {{QStringLiteral(u"Подкормка"), 65535,
                                      QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}")}};
        if (d == 1)
            day.ReportPhotoItems = {{QStringLiteral("1.jpg")}, {QStringLiteral("2.jpg")}};
        day.ReportPlantItems = {SampleFeeding(d + 1, 3), SampleFeeding(d + 4, 3)};
        p.DayItems.append(day);
    }
    p.TemplateStuffItems = {SampleFeeding(0, 3)};
    // The single project is wrapped into a one-element list.
    return {p};
}

inline sprout::TSproutholdCharts SampleCharts()
{
    using namespace sprout;
    TSproutholdChart c;
    c.ChartName = QStringLiteral(u"Высота");
    c.YAxisMaxView = 120.5L;
    c.XAxisMaxView = 90;
    // The first series mixes exact values with -1/3, which has no exact binary form. The second
    // series has a negative number, no name and no points.
    c.SerieItems = {{0x60C1FF, QStringLiteral(u"Черри"), {{10.0L, 1}, {12.75L, 3}, {-1.0L / 3, 7}}},
                    {-1, QString(), {}}};
    // Only its name is set; every other field keeps its default.
    TSproutholdChart empty;
    empty.ChartName = QStringLiteral("pH");
    return {c, empty};
}

inline sprout::TGalleryItems SampleGallery()
{
    return {{QStringLiteral(u"Без альбома"), {{QStringLiteral("3.jpg"), QString()}, {QStringLiteral("4.png"), QStringLiteral("x")}}},
            {QStringLiteral("Empty"), {}}};
}

inline sprout::TSchemeItems SampleSchemes()
{
    return {{QStringLiteral(u"Теплица"), QStringLiteral("1.dgr")}, {QStringLiteral("B"), QStringLiteral("2.dgr")}};
}

inline sprout::TGrowJournalExportTemplates SampleTemplates()
{
    sprout::TGrowJournalExportTemplate t;
    t.TemplateName = QStringLiteral(u"Мой шаблон");
    t.DayFormat = QStringLiteral("[b]{day}[/b]");
    t.BlockReminds = QStringLiteral("\"[b]Напоминания[/b]\",{remind.list}");
    t.PlantSolWaterWeightFormat = QStringLiteral("{w}");
    // A default-constructed template follows the filled one.
    return {t, sprout::TGrowJournalExportTemplate{}};
}

} // namespace sprouttest
