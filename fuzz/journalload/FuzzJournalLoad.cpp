// Feeds outside bytes as journal.dat to the whole project load of an engine with the window's models: the
// journal's checks, the grid fills, the feeding chart, the calendar. A journal that is refused leaves no
// store, and no load ever changes journal.dat. One that loads fills one day row per day and one plant row per
// plant, shows every day's details and every plant's feeding chart, and saves back to a journal that
// decodes to the same days. The grids and charts are drawn.

#include "fuzz/common/FuzzProject.h"

#include "engine/encoding/DynArray.h"
#include "engine/store/SproutholdJournalMemory.h"

#include <cstdint>
#include <cstdlib>

using namespace sprout;

namespace {

QByteArray ReadJournal()
{
    QFile file(sproutfuzz::ProjectFolder() + QStringLiteral("/journal.dat"));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sproutfuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString projectFile = sproutfuzz::ProjectFile();
    sproutfuzz::CleanProjectFolder();
    sproutfuzz::PutProjectFile("journal.dat", bytes);
    if (bytes.isEmpty())
        return 0;

    sproutfuzz::TWindowModels models;
    {
        TSproutholdEngine engine;
        models.Attach(engine);
        engine.ProjectFilePath = projectFile;
        const TEngineResult loaded = engine.LoadProject();
        if (ReadJournal() != bytes)
            std::abort(); // a load never writes the journal
        if (loaded.IsFailed()) {
            if (engine.prjMemory || loaded.Message().isEmpty())
                std::abort(); // refused: no store, and the user is told why
            return 0;
        }
        if (!engine.prjMemory || engine.prjMemory->ilVerdello.size() != 1)
            std::abort();
        const TSproutholdProject &p = engine.prjMemory->ilVerdello[0];
        const int days = int(p.DayItems.size());
        const int plants = int(p.PlantItems.size());
        if (models.Timetable.DataController()->RecordCount() != days
            || models.Plants.DataController()->RecordCount() != plants
            || models.Electro.DataController()->RecordCount() != int(p.ElectroItems.size())
            || models.Soils.DataController()->RecordCount() != int(p.SoilItems.size()))
            std::abort();

        // Every day's details (reminders, devices, note, photos), as when the user walks down the days.
        for (int d = 0; d < days && d < 64; ++d) {
            models.Timetable.DataController()->SetFocusedRecordIndex(d);
            engine.LoadDayDetails();
        }
        for (int i = 0; i < plants && i < 32; ++i) {
            models.Plants.DataController()->SetFocusedRecordIndex(i);
            engine.LoadWateringChart(i);
            sproutfuzz::DrawChart(models.WateringChartView);
        }
        engine.UpdateWateringChartGrid(false);
        // The grids drawn with a day and a plant focused, as the journal tab shows them.
        if (days > 0)
            models.Timetable.DataController()->SetFocusedRecordIndex(0);
        engine.LoadDayDetails();
        if (plants > 0)
            models.Plants.DataController()->SetFocusedRecordIndex(0);
        for (TGridTableView *grid : {&models.Timetable, &models.Plants, &models.Reminds, &models.Electro,
                                     &models.Soils, &models.WateringPlants})
            sproutfuzz::DrawGrid(*grid);

        // What loaded saves back to a journal that reads the same.
        if (engine.SaveJournal().IsFailed())
            std::abort();
        TSproutholdProjects again;
        if (!LoadProjects(ReadJournal(), again) || SaveProjects(again) != SaveProjects(engine.prjMemory->ilVerdello))
            std::abort();
        TSproutholdJournalMemory reread;
        if (!reread.LoadFromFile(sproutfuzz::ProjectFolder() + QStringLiteral("/journal.dat")))
            std::abort();
    }
    return 0;
}
