#pragma once
// The large project of the benchmarks: 20 plants, 30 fertilisers, 10 devices, 3 reminders and 2 photos a
// day, 5 recipes, over a given number of days, written to a temporary folder as the program writes it.

#include "engine/encoding/DynArray.h"
#include "engine/store/SproutholdJournalMemory.h"
#include "platform/files/SafeFile.h"

#include <QDir>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace sproutbench {

using namespace sprout;

// Built through the store's own operations, so the journal has the shape the program gives it.
inline TSproutholdJournalMemory BuildJournal(uint32_t kDays)
{
    constexpr uint32_t kPlants = 20, kSoils = 30, kDevices = 10, kReminds = 3, kPhotos = 2;
    // The day labels in the Russian formats that the program sets at its start ("123,4° / z:5"), whatever the
    // system locale of the benchmark.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TSproutholdJournalMemory store;
    store.NewProject(QStringLiteral(u"Большой проект"), 46000.0, kDays);
    for (uint32_t i = 0; i < kDevices; ++i)
        store.AddDevice(QStringLiteral(u"Лампа %1").arg(i), 100 + 50 * i);
    for (uint32_t i = 0; i < kSoils; ++i)
        store.AddSoil(QStringLiteral(u"Удобрение %1").arg(i), QStringLiteral(u"мл"));
    for (uint32_t i = 0; i < kPlants; ++i)
        store.AddPlant(QStringLiteral(u"Растение %1").arg(i), QStringLiteral(u"Мочковатая"), 46000.0,
                       46000.0 + kDays, QStringLiteral(u"Вегетация"), quint16(i % 3));
    TReportSoilItems amounts(kSoils + 1);
    for (uint32_t d = 0; d < kDays; ++d) {
        TDayItem &day = store.ilVerdello[0].DayItems[d];
        day.ReportNote = QStringLiteral(u"Полив, осмотр листьев, подвязка. День %1").arg(d + 1);
        day.ReportTemperature = QStringLiteral("24");
        day.ReportRh = QStringLiteral("55");
        day.ReportCO2 = QStringLiteral("800");
        for (uint32_t i = 0; i < kDevices; ++i)
            store.SetDeviceReportWork(i, d, 1080 - i, i % 2 == 0);
        for (uint32_t i = 0; i < kReminds; ++i)
            store.AddRemind(d, QStringLiteral(u"Напоминание %1").arg(i), quint16(i),
                            QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
        for (uint32_t i = 0; i < kPhotos; ++i)
            store.AddPhoto(d, QStringLiteral("%1.jpg").arg(d * kPhotos + i + 1));
        for (uint32_t p = 0; p < kPlants; ++p) {
            // Each plant is fed every third day, with amounts of that day; nothing on the other days.
            const bool fed = (d + p) % 3 == 0;
            for (uint32_t k = 0; k <= kSoils; ++k)
                amounts[k].Weight = fed ? (p + k) % 8 * 0.25L + (d % 1000) * 0.001L : 0;
            store.AddPlantStuff(p, d, amounts, QStringLiteral("6.2"), QStringLiteral("1.4"), QStringLiteral("21"),
                                false);
        }
    }
    for (int i = 0; i < 5; ++i) {
        TReportPlantItem recipe = store.ilVerdello[0].DayItems[i].ReportPlantItems[0];
        recipe.Name = QStringLiteral(u"Рецепт %1").arg(i);
        store.ilVerdello[0].TemplateStuffItems.append(recipe);
    }
    return store;
}

struct TProjectOnDisk
{
    explicit TProjectOnDisk(uint32_t days)
    {
        if (!folder.isValid())
            Fail("no temporary folder");
        journal = BuildJournal(days);
        bytes = SaveProjects(journal.ilVerdello);
        projectFile = Write(journal, folder.path());
    }
    // Writes the project "Big" into the folder: its journal folder and project file. The project file's path.
    static QString Write(const TSproutholdJournalMemory &journal, const QString &folder)
    {
        QDir().mkpath(folder + "/Big");
        if (!journal.SaveToFile(folder + "/Big/journal.dat"))
            Fail("journal.dat not written");
        const QString file = folder + "/Big.spproject";
        if (!WriteFileAtomically(file, QByteArrayLiteral("[Project]\r\nname=Big\r\nworkdir=Big\r\n")))
            Fail("project file not written");
        return file;
    }
    static void Fail(const char *what)
    {
        std::fprintf(stderr, "benchmark project: %s\n", what);
        std::exit(1);
    }

    QTemporaryDir folder;
    TSproutholdJournalMemory journal;
    QByteArray bytes;
    QString projectFile;
};

} // namespace sproutbench
