// Notebook pages: the page list of the Notebook folder, loading, saving and creating pages.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"

#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/richtext/RichDocument.h"
#include "platform/shelllist/ShellListModel.h"

#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>

namespace sprout {
namespace {

using namespace journalcols;

const QString kPageExtension = QStringLiteral(".rvf");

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

TEngineResult TSproutholdEngine::LoadNotePadFromFile()
{
    if (!cxNoteBookGrid || ProjectNotebookPath.isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Проект не загружен"));
    }
    TGridDataController *data = cxNoteBookGrid->DataController();
    const int record = data->FocusedRecordIndex();
    if (record < 0) {
        return TEngineResult::Failed(QStringLiteral(u"Страница блокнота не выбрана"));
    }
    const QString name = data->Value(record, kPageName).toString();
    // The list holds names of the folder's own entries; anything else never reaches the disk.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String("..")) {
        return TEngineResult::Failed(QStringLiteral(u"Недопустимое имя страницы: \"%1\"").arg(name));
    }
    const QString path = ProjectNotebookPath + QLatin1Char('/') + name;
    if (cxTRichViewEdit && EntryExists(path)) {
        const TRichPageResult result = cxTRichViewEdit->LoadFromFile(path);
        if (!result.Ok()) {
            // The page before is left: the editor holds no page, so no save can put its text anywhere.
            cxTRichViewEdit->Clear();
            LstNotebookFile.clear();
            return TEngineResult::Failed(RichPageMessage(result, name));
        }
        cxTRichViewEdit->Document()->setModified(false);
    }
    LstNotebookFile = path;
    return TEngineResult::Done();
}

TEngineResult TSproutholdEngine::SaveNotepad()
{
    if (!cxTRichViewEdit) {
        return TEngineResult::Failed(QStringLiteral(u"Редактор блокнота не подключён"));
    }
    if (LstNotebookFile.isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Страница блокнота не выбрана"));
    }
    if (ProjectNotebookPath.isEmpty() || !QFileInfo(ProjectNotebookPath).isDir()) {
        return TEngineResult::Failed(QStringLiteral(u"Папка блокнота не найдена: \"%1\"").arg(ProjectNotebookPath));
    }
    const TRichPageResult result = cxTRichViewEdit->SaveToFile(LstNotebookFile);
    if (!result.Ok()) {
        return TEngineResult::Failed(RichPageMessage(result, QFileInfo(LstNotebookFile).fileName()));
    }
    cxTRichViewEdit->Document()->setModified(false);
    return TEngineResult::Done();
}

TEngineResult TSproutholdEngine::NoteBookAddNewPageFile(const QString &PageName)
{
    if (!cxTRichViewEdit || ProjectNotebookPath.isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Проект не загружен"));
    }
    if (PageName.trimmed().isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Введите название страницы"));
    }
    if (!QFileInfo(ProjectNotebookPath).isDir()) {
        return TEngineResult::Failed(QStringLiteral(u"Папка блокнота не найдена: \"%1\"").arg(ProjectNotebookPath));
    }
    const QString base = MakeSafeFileName(PageName);
    QString name = base + kPageExtension;
    for (int n = 1; EntryExists(ProjectNotebookPath + QLatin1Char('/') + name); ++n)
        name = base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + kPageExtension;
    const QString path = ProjectNotebookPath + QLatin1Char('/') + name;

    // The page exists on disk before it is listed; a page that cannot be written is not listed. The empty
    // page is written from a document of its own: should that fail, the editor keeps the current page, so
    // a later save cannot put an empty document over it.
    TRichDocument empty;
    empty.SetDocumentUnit(cxTRichViewEdit->DocumentUnit());
    const TRichPageResult result = empty.SaveToFile(path);
    if (!result.Ok()) {
        return TEngineResult::Failed(RichPageMessage(result, name));
    }
    cxTRichViewEdit->Clear();
    LstNotebookFile = path;
    if (cxNoteBookGrid) {
        TGridDataController *data = cxNoteBookGrid->DataController();
        const int r = data->AppendRecord();
        data->SetValue(r, kPageNumber, r + 1);
        data->SetValue(r, kPageName, name);
        data->SetFocusedRecordIndex(r);
    }
    return TEngineResult::Done();
}

} // namespace sprout
