// Notebook pages: the page list of the Notebook folder, loading, saving and creating pages.
#include "engine/engine/SproutholdEngine.h"

#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/richtext/RichDocument.h"
#include "platform/shelllist/ShellListModel.h"

#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>

namespace sprout {
namespace {

enum TPageColumn { kPageNumber = 0, kPageName = 1 };

const QString kPageExtension = QStringLiteral(".rvf");

void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool EntryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

void TSproutholdEngine::ReloadNotebookFiles()
{
    if (!cxNoteBookGrid)
        return;
    QStringList names;
    if (!ProjectNotebookPath.isEmpty())
        ListFilesByMask(ProjectNotebookPath, QStringLiteral("*.rvf"), names);
    // The folder's own order means nothing to the user; pages are shown as the file lists show names.
    std::stable_sort(names.begin(), names.end(), TShellListModel::NaturalLess);
    TGridDataController *data = cxNoteBookGrid->DataController();
    data->BeginUpdate();
    data->DeleteAllRecords();
    for (const QString &name : names) {
        const int r = data->AppendRecord();
        data->SetValue(r, kPageNumber, r + 1);
        data->SetValue(r, kPageName, name);
    }
    data->EndUpdate();
}

bool TSproutholdEngine::LoadNotePadFromFile(QString *Error)
{
    if (!cxNoteBookGrid || ProjectNotebookPath.isEmpty()) {
        SetError(Error, QStringLiteral(u"Проект не загружен"));
        return false;
    }
    TGridDataController *data = cxNoteBookGrid->DataController();
    const int record = data->FocusedRecordIndex();
    if (record < 0) {
        SetError(Error, QStringLiteral(u"Страница блокнота не выбрана"));
        return false;
    }
    const QString name = data->Value(record, kPageName).toString();
    // The list holds names of the folder's own entries; anything else never reaches the disk.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String("..")) {
        SetError(Error, QStringLiteral(u"Недопустимое имя страницы: \"%1\"").arg(name));
        return false;
    }
    const QString path = ProjectNotebookPath + QLatin1Char('/') + name;
    if (cxTRichViewEdit && EntryExists(path)) {
        const TRichPageResult result = cxTRichViewEdit->LoadFromFile(path);
        if (!result.Ok()) {
            SetError(Error, RichPageMessage(result, name));
            return false;
        }
        cxTRichViewEdit->Document()->setModified(false);
    }
    LstNotebookFile = path;
    return true;
}

bool TSproutholdEngine::SaveNotepad(QString *Error)
{
    if (!cxTRichViewEdit) {
        SetError(Error, QStringLiteral(u"Редактор блокнота не подключён"));
        return false;
    }
    if (LstNotebookFile.isEmpty()) {
        SetError(Error, QStringLiteral(u"Страница блокнота не выбрана"));
        return false;
    }
    if (ProjectNotebookPath.isEmpty() || !QFileInfo(ProjectNotebookPath).isDir()) {
        SetError(Error, QStringLiteral(u"Папка блокнота не найдена: \"%1\"").arg(ProjectNotebookPath));
        return false;
    }
    const TRichPageResult result = cxTRichViewEdit->SaveToFile(LstNotebookFile);
    if (!result.Ok()) {
        SetError(Error, RichPageMessage(result, QFileInfo(LstNotebookFile).fileName()));
        return false;
    }
    cxTRichViewEdit->Document()->setModified(false);
    return true;
}

bool TSproutholdEngine::NoteBookAddNewPageFile(const QString &PageName, QString *Error)
{
    if (!cxTRichViewEdit || ProjectNotebookPath.isEmpty()) {
        SetError(Error, QStringLiteral(u"Проект не загружен"));
        return false;
    }
    if (PageName.trimmed().isEmpty()) {
        SetError(Error, QStringLiteral(u"Введите название страницы"));
        return false;
    }
    if (!QFileInfo(ProjectNotebookPath).isDir()) {
        SetError(Error, QStringLiteral(u"Папка блокнота не найдена: \"%1\"").arg(ProjectNotebookPath));
        return false;
    }
    const QString base = MakeSafeFileName(PageName);
    QString name = base + kPageExtension;
    for (int n = 1; EntryExists(ProjectNotebookPath + QLatin1Char('/') + name); ++n)
        name = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + kPageExtension;
    const QString path = ProjectNotebookPath + QLatin1Char('/') + name;

    // The page exists on disk before it is listed; a page that cannot be written is not listed.
    cxTRichViewEdit->Clear();
    const TRichPageResult result = cxTRichViewEdit->SaveToFile(path);
    if (!result.Ok()) {
        SetError(Error, RichPageMessage(result, name));
        return false;
    }
    cxTRichViewEdit->Document()->setModified(false);
    LstNotebookFile = path;
    if (cxNoteBookGrid) {
        TGridDataController *data = cxNoteBookGrid->DataController();
        const int r = data->AppendRecord();
        data->SetValue(r, kPageNumber, r + 1);
        data->SetValue(r, kPageName, name);
        data->SetFocusedRecordIndex(r);
    }
    return true;
}

} // namespace sprout
