// Scheme list: the project's garden schemes, their list and schemes.dat.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"

#include "engine/store/SchemesMemory.h"
#include "engine/store/StoredNames.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace sprout {
namespace {

using namespace journalcols;

} // namespace

// The delete happens here, where TSproutholdSchemes is a complete type through SchemesMemory.h.
void TSproutholdEngine::TSchemesDelete::operator()(TSproutholdSchemes *Schemes) const { delete Schemes; }

const TSchemeItems *TSproutholdEngine::SchemeItems() const
{
    // Null when no schemes store exists yet.
    return prjSchemesList ? &prjSchemesList->Schemes : nullptr;
}

void TSproutholdEngine::CreateSchemesStore() { prjSchemesList.reset(new TSproutholdSchemes); }

void TSproutholdEngine::LoadSchemesStore()
{
    // The store is always replaced with a new one, so a missing schemes.dat leaves an empty list,
    // not the previous project's list.
    prjSchemesList.reset(new TSproutholdSchemes);
    const QString file = ProjectPath + QStringLiteral("/schemes.dat");
    if (QFileInfo::exists(file) && !prjSchemesList->LoadFromFile(file)) // a damaged file leaves it empty
        UnreadableFiles.append(QDir::toNativeSeparators(file));
}

void TSproutholdEngine::FillSchemesGrid()
{
    if (!cxSchemesGrid || !prjSchemesList)
        return;
    TGridDataController *data = cxSchemesGrid->DataController();
    // The controller is bracketed by hand here, so every path between BeginUpdate and EndUpdate
    // must reach EndUpdate.
    data->BeginUpdate();
    data->DeleteAllRecords();
    for (const TSchemeItem &scheme : prjSchemesList->Schemes) {
        const int r = data->AppendRecord();
        // Rows are numbered from 1 in list order.
        data->SetValue(r, kSchemeNumber, r + 1);
        data->SetValue(r, kSchemeName, scheme.Name);
    }
    data->EndUpdate();
}

namespace {

TEngineResult SaveSchemes(const TSproutholdSchemes &store, const QString &projectPath)
{
    // Only an empty path is refused here; whether the folder exists is left to SaveToFile.
    if (projectPath.isEmpty())
        return TEngineResult::Failed(QStringLiteral(u"Проект не загружен"));
    QString reason;
    if (store.SaveToFile(projectPath + QStringLiteral("/schemes.dat"), &reason))
        return TEngineResult::Done();
    return TEngineResult::Failed(QStringLiteral(u"Не удалось сохранить список схем: %1").arg(reason));
}

} // namespace

TEngineResult TSproutholdEngine::NewScheme(const QString &Name, const QString &FileName)
{
    if (!prjSchemesList || ProjectPath.isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Проект не загружен"));
    }
    // A file name that is not a bare name is refused before the list is changed.
    if (!IsBareFileName(FileName)) {
        return TEngineResult::Failed(QStringLiteral(u"Недопустимое имя файла схемы: \"%1\"").arg(FileName));
    }
    prjSchemesList->AddScheme(Name, FileName);
    if (TEngineResult saved = SaveSchemes(*prjSchemesList, ProjectPath); !saved) {
        // The new entry is removed from the end of the list, which assumes AddScheme appends.
        prjSchemesList->DeleteScheme(uint32_t(prjSchemesList->Schemes.size() - 1));
        return saved;
    }
    // The grid row is added only after a successful save, so the grid never shows a scheme that
    // was not written.
    if (cxSchemesGrid) {
        TGridDataController *data = cxSchemesGrid->DataController();
        const int r = data->AppendRecord();
        data->SetValue(r, kSchemeNumber, r + 1);
        data->SetValue(r, kSchemeName, Name);
    }
    return TEngineResult::Done();
}

TEngineResult TSproutholdEngine::EditScheme(uint32_t SchemeInde, const QString &Name)
{
    if (!prjSchemesList || SchemeInde >= uint32_t(prjSchemesList->Schemes.size())) {
        return TEngineResult::Failed(QStringLiteral(u"Схема не найдена"));
    }
    QString &stored = prjSchemesList->Schemes[SchemeInde].Name;
    const QString old = stored;
    stored = Name;
    const TEngineResult saved = SaveSchemes(*prjSchemesList, ProjectPath);
    if (!saved)
        stored = old;
    return saved;
}

TEngineResult TSproutholdEngine::DeleteScheme(uint32_t SchemeInde)
{
    if (!prjSchemesList || SchemeInde >= uint32_t(prjSchemesList->Schemes.size())) {
        return TEngineResult::Failed(QStringLiteral(u"Схема не найдена"));
    }
    // The list is written first: should that fail, the scheme is still listed and its file still there.
    const TSchemeItem removed = prjSchemesList->Schemes[SchemeInde];
    prjSchemesList->DeleteScheme(SchemeInde);
    if (TEngineResult saved = SaveSchemes(*prjSchemesList, ProjectPath); !saved) {
        // The removed scheme is put back at its old index, so the list order is unchanged after a
        // failed save.
        prjSchemesList->Schemes.insert(SchemeInde, removed);
        return saved;
    }
    // A name from the file that is no bare file name names nothing of ours, and a file another entry still
    // names (a list of an older version) is that scheme's drawing; a file that cannot be deleted is left as
    // it is.
    const bool stillListed = std::any_of(prjSchemesList->Schemes.cbegin(), prjSchemesList->Schemes.cend(),
                                         [&](const TSchemeItem &s) { return s.FileName == removed.FileName; });
    if (IsBareFileName(removed.FileName) && !stillListed)
        QFile::remove(ProjectSchemesPath + QLatin1Char('/') + removed.FileName);
    return TEngineResult::Done();
}

} // namespace sprout
