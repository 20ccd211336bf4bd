// Scheme list: the project's garden schemes, their list and schemes.dat.
#include "engine/engine/SproutholdEngine.h"

#include "engine/store/SchemesMemory.h"
#include "engine/store/StoredNames.h"

#include <QFile>
#include <QFileInfo>

namespace sprout {
namespace {

enum TSchemeColumn { kSchemeNumber = 0, kSchemeName = 1 };

void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

void TSproutholdEngine::TSchemesDelete::operator()(TSproutholdSchemes *Schemes) const { delete Schemes; }

void TSproutholdEngine::CreateSchemesStore() { prjSchemesList.reset(new TSproutholdSchemes); }

void TSproutholdEngine::LoadSchemesStore()
{
    prjSchemesList.reset(new TSproutholdSchemes);
    const QString file = ProjectPath + QStringLiteral("/schemes.dat");
    if (QFileInfo::exists(file))
        prjSchemesList->LoadFromFile(file); // a damaged file leaves the list empty
}

void TSproutholdEngine::FillSchemesGrid()
{
    if (!cxSchemesGrid || !prjSchemesList)
        return;
    TGridDataController *data = cxSchemesGrid->DataController();
    data->BeginUpdate();
    data->DeleteAllRecords();
    for (const TSchemeItem &scheme : prjSchemesList->Schemes) {
        const int r = data->AppendRecord();
        data->SetValue(r, kSchemeNumber, r + 1);
        data->SetValue(r, kSchemeName, scheme.Name);
    }
    data->EndUpdate();
}

namespace {

bool SaveSchemes(const TSproutholdSchemes &store, const QString &projectPath, QString *error)
{
    if (projectPath.isEmpty()) {
        SetError(error, QStringLiteral(u"Проект не загружен"));
        return false;
    }
    QString reason;
    if (store.SaveToFile(projectPath + QStringLiteral("/schemes.dat"), &reason))
        return true;
    SetError(error, QStringLiteral(u"Не удалось сохранить список схем: %1").arg(reason));
    return false;
}

} // namespace

bool TSproutholdEngine::NewScheme(const QString &Name, const QString &FileName, QString *Error)
{
    if (!prjSchemesList || ProjectPath.isEmpty()) {
        SetError(Error, QStringLiteral(u"Проект не загружен"));
        return false;
    }
    if (!IsBareFileName(FileName)) {
        SetError(Error, QStringLiteral(u"Недопустимое имя файла схемы: \"%1\"").arg(FileName));
        return false;
    }
    prjSchemesList->AddScheme(Name, FileName);
    if (!SaveSchemes(*prjSchemesList, ProjectPath, Error)) {
        prjSchemesList->DeleteScheme(uint32_t(prjSchemesList->Schemes.size() - 1));
        return false;
    }
    if (cxSchemesGrid) {
        TGridDataController *data = cxSchemesGrid->DataController();
        const int r = data->AppendRecord();
        data->SetValue(r, kSchemeNumber, r + 1);
        data->SetValue(r, kSchemeName, Name);
    }
    return true;
}

bool TSproutholdEngine::EditScheme(uint32_t SchemeInde, const QString &Name, QString *Error)
{
    if (!prjSchemesList || SchemeInde >= uint32_t(prjSchemesList->Schemes.size())) {
        SetError(Error, QStringLiteral(u"Схема не найдена"));
        return false;
    }
    QString &stored = prjSchemesList->Schemes[SchemeInde].Name;
    const QString old = stored;
    stored = Name;
    if (SaveSchemes(*prjSchemesList, ProjectPath, Error))
        return true;
    stored = old;
    return false;
}

bool TSproutholdEngine::DeleteScheme(uint32_t SchemeInde, QString *Error)
{
    if (!prjSchemesList || SchemeInde >= uint32_t(prjSchemesList->Schemes.size())) {
        SetError(Error, QStringLiteral(u"Схема не найдена"));
        return false;
    }
    // The list is written first: should that fail, the scheme is still listed and its file still there.
    const TSchemeItem removed = prjSchemesList->Schemes[SchemeInde];
    prjSchemesList->DeleteScheme(SchemeInde);
    if (!SaveSchemes(*prjSchemesList, ProjectPath, Error)) {
        prjSchemesList->Schemes.insert(SchemeInde, removed);
        return false;
    }
    // A name from the file that is no bare file name names nothing of ours; a file that cannot be
    // deleted is left as it is.
    if (IsBareFileName(removed.FileName))
        QFile::remove(ProjectSchemesPath + QLatin1Char('/') + removed.FileName);
    return true;
}

} // namespace sprout
