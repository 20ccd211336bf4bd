// The stored layouts of the five journal grids (column order, widths, visibility, sorting).
#include "engine/engine/SproutholdEngine.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace sprout {
namespace {

using TGridFiles = std::array<std::pair<TGridTableView *, QString>, 5>;

TGridFiles JournalGridFiles(const TSproutholdEngine &engine)
{
    return {{{engine.cxGridTimetable, QStringLiteral("jGrid1.dat")},
             {engine.cxGridPlants, QStringLiteral("jGrid2.dat")},
             {engine.cxGridReminds, QStringLiteral("jGrid3.dat")},
             {engine.cxGridElectro, QStringLiteral("jGrid4.dat")},
             {engine.cxGridSoils, QStringLiteral("jGrid5.dat")}}};
}

} // namespace

TEngineResult TSproutholdEngine::SaveJournalGrids()
{
    if (TEngineResult folder = CheckProjectFolderForSave(); !folder)
        return folder;
    TEngineResult result = TEngineResult::Done();
    for (const auto &[grid, file] : JournalGridFiles(*this)) {
        if (!grid)
            continue;
        QString error;
        // The other layouts are still worth keeping; the first failure is the one reported.
        if (!grid->SaveLayout(ProjectPath + QLatin1Char('/') + file, &error))
            result.Also(TEngineResult::Failed(error));
    }
    return result;
}

void TSproutholdEngine::LoadJournalGrids()
{
    for (const auto &[grid, file] : JournalGridFiles(*this)) {
        const QString path = ProjectPath + QLatin1Char('/') + file;
        if (grid && QFileInfo::exists(path))
            grid->RestoreLayout(path);
    }
}

} // namespace sprout
