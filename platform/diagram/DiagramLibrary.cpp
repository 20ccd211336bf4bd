/*
 * Keeps the block libraries in memory as a list of folders, each with its block files, and changes
 * the disk before announcing each change with Changed. LoadLibraries rebuilds the whole list from
 * the filer's base folder, reading each block through ReadItem. AddLibrary, DeleteLibrary, AddItem
 * and DeleteItem then edit that list in place. Libraries and items are sorted by name after each
 * addition, so the integer indexes the editing methods take are positions in that order and shift
 * after any add or delete.
 */
#include "platform/diagram/DiagramLibrary.h"

#include "platform/diagram/Diagram.h"
#include "platform/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sprout {

namespace {

// Copies the objects into fresh content whose NextId is one past the largest Id, so Ids 3 and 7
// give NextId 8 and an empty list keeps the default 1. The content's layer list stays empty,
// matching the cleared Layer fields.
TDiagramContent BlockContent(const TDiagramObjects &objects)
{
    TDiagramContent content;
    content.Objects = objects;
    for (TDiagramObject &o : content.Objects) {
        o.Layer.clear(); // a block belongs to no drawing's layers
        content.NextId = std::max(content.NextId, o.Id + 1);
    }
    return content;
}

} // namespace

// A name passes only if it is non-empty, has no leading or trailing white space, is not "." or
// "..", and holds no slash, backslash or NUL. " Roses" fails because trimming changes it, and
// "a/b" fails on the slash. Whether the name is already taken is left to the callers.
bool IsValidLibraryName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && trimmed == name && name != QStringLiteral(".") && name != QStringLiteral("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

TDgrLibraryManager::TDgrLibraryManager(QObject *parent) : QObject(parent) {}

// Linear, exact and case-sensitive search over the libraries now in memory; -1 when there is no
// match, which includes every name before any load.
int TDgrLibraryManager::LibraryIndex(const QString &name) const
{
    for (size_t i = 0; i < fLibraries.size(); ++i)
        if (fLibraries[i].Name == name)
            return int(i);
    return -1;
}

// Fills item only on success. A read failure comes back as ReadFailed with the file helper's text,
// and a decoding failure as DecodeDiagram's own result. The name is the file name up to its last
// dot, so "Pond.v2.dgo" gives "Pond.v2".
TDiagramResult TDgrLibraryManager::ReadItem(const QString &path, TDgrLibraryItem &item)
{
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, bytes, &error))
        return {TDiagramStatus::ReadFailed, error};
    TDiagramContent content;
    TDiagramResult result = DecodeDiagram(bytes, TDiagramFileKind::LibraryBlock, content);
    if (!result.Ok())
        return result;
    item.Name = QFileInfo(path).completeBaseName();
    item.FilePath = path;
    item.Objects = std::move(content.Objects);
    return result;
}

TDiagramResult TDgrLibraryManager::LoadLibraries()
{
    // The old list is dropped and fLoaded set even when the base folder is unset or missing, so
    // the manager then counts as loaded with no libraries.
    fLibraries.clear();
    fLoaded = true;
    TDiagramResult result;
    QStringList bad;
    const QDir base(fFiler.BaseFolder());
    if (!fFiler.BaseFolder().isEmpty() && base.exists()) {
        // Hidden entries too: a name the user gave that starts with a point is hidden on this system.
        const QStringList folders = base.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        // Every sub-folder becomes a library, even one with no blocks or with only unreadable
        // ones.
        for (const QString &folder : folders) {
            TDgrLibrary library;
            library.Name = folder;
            library.Folder = base.filePath(folder);
            const QStringList files = QDir(library.Folder)
                                          .entryList({QStringLiteral("*") + fFiler.Extension()},
                                                     QDir::Files | QDir::Hidden, QDir::Name);
            for (const QString &file : files) {
                TDgrLibraryItem item;
                const TDiagramResult one = ReadItem(QDir(library.Folder).filePath(file), item);
                // A bad file is skipped and noted as "folder/file: reason", and the rest of its
                // library still loads.
                if (one.Ok())
                    library.Items.push_back(std::move(item));
                else
                    bad.append(folder + QLatin1Char('/') + file + QStringLiteral(": ") + one.Detail);
            }
            fLibraries.push_back(std::move(library));
        }
    }
    // Any skipped file turns the result into Damaged, with all notes joined by "; ". The libraries
    // that did load are kept, and Changed is emitted either way.
    if (!bad.isEmpty())
        result = {TDiagramStatus::Damaged, bad.join(QStringLiteral("; "))};
    emit Changed();
    return result;
}

bool TDgrLibraryManager::AddLibrary(const QString &name, QString *error)
{
    // Sets the caller's text only when a pointer was given, and always yields false so each check
    // can return through it.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (fFiler.BaseFolder().isEmpty())
        return fail(QStringLiteral(u"Папка библиотек не задана."));
    if (!IsValidLibraryName(name))
        return fail(QStringLiteral(u"Недопустимое название библиотеки."));
    if (LibraryIndex(name) >= 0)
        return fail(QStringLiteral(u"Библиотека с таким названием уже есть."));
    const QString folder = QDir(fFiler.BaseFolder()).filePath(name);
    // QDir::mkpath also succeeds for an existing folder, and the duplicate check above sees only
    // libraries in memory. An existing folder not yet loaded is therefore taken as this library
    // and shown with no blocks.
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral(u"Не удалось создать папку %1.").arg(folder));
    TDgrLibrary library;
    library.Name = name;
    library.Folder = folder;
    fLibraries.push_back(std::move(library));
    // QString order compares code units, so upper-case names sort before lower-case ones. Indexes
    // held by callers are stale after this, and Changed lets the panel rebuild them.
    std::sort(fLibraries.begin(), fLibraries.end(),
              [](const TDgrLibrary &a, const TDgrLibrary &b) { return a.Name < b.Name; });
    emit Changed();
    return true;
}

bool TDgrLibraryManager::DeleteLibrary(int library, QString *error)
{
    // An out-of-range index fails without setting error.
    if (library < 0 || library >= int(fLibraries.size()))
        return false;
    TDgrLibrary &lib = fLibraries[size_t(library)];
    // Files go one by one, and the first that can't be removed stops the deletion with the library
    // still listed. A file already gone from disk is passed over.
    for (const TDgrLibraryItem &item : lib.Items)
        if (QFile::exists(item.FilePath) && !QFile::remove(item.FilePath)) {
            if (error)
                *error = QStringLiteral(u"Не удалось удалить файл %1.").arg(item.FilePath);
            return false;
        }
    // Only our own block files are removed; a folder holding anything else stays.
    QDir().rmdir(lib.Folder);
    fLibraries.erase(fLibraries.begin() + library);
    emit Changed();
    return true;
}

TDiagramResult TDgrLibraryManager::AddItem(int library, const QString &name, const TDiagram &diagram)
{
    return AddItem(library, name, diagram.SelectedObjects());
}

TDiagramResult TDgrLibraryManager::AddItem(int library, const QString &name, const TDiagramObjects &objects)
{
    // All three checks run before the disk is touched, and each failure is reported as
    // WriteFailed.
    if (library < 0 || library >= int(fLibraries.size()))
        return {TDiagramStatus::WriteFailed, QStringLiteral(u"Библиотека не выбрана.")};
    if (!IsValidLibraryName(name))
        return {TDiagramStatus::WriteFailed, QStringLiteral(u"Недопустимое название блока.")};
    if (objects.empty())
        return {TDiagramStatus::WriteFailed, QStringLiteral(u"Не выбрано ни одного объекта.")};
    TDgrLibrary &lib = fLibraries[size_t(library)];
    TDgrLibraryItem item;
    item.Name = name;
    // The block's name is also its file name in the library folder, which is why it must pass
    // IsValidLibraryName.
    item.FilePath = QDir(lib.Folder).filePath(name + fFiler.Extension());
    const TDiagramContent content = BlockContent(objects);
    QString error;
    // The file is written before the list changes, so a failed write leaves memory as it was.
    if (!WriteFileAtomically(item.FilePath, EncodeDiagram(content, TDiagramFileKind::LibraryBlock), &error))
        return {TDiagramStatus::WriteFailed, error};
    // The item keeps the objects as written, with layers cleared, so a later reload gives the same
    // block.
    item.Objects = content.Objects;
    // A block of the same name is replaced in place rather than listed twice, then the list is
    // sorted again.
    auto same = std::find_if(lib.Items.begin(), lib.Items.end(),
                             [&](const TDgrLibraryItem &i) { return i.Name == name; });
    if (same != lib.Items.end())
        *same = std::move(item);
    else
        lib.Items.push_back(std::move(item));
    std::sort(lib.Items.begin(), lib.Items.end(),
              [](const TDgrLibraryItem &a, const TDgrLibraryItem &b) { return a.Name < b.Name; });
    emit Changed();
    return {};
}

bool TDgrLibraryManager::DeleteItem(int library, int item, QString *error)
{
    if (library < 0 || library >= int(fLibraries.size()))
        return false;
    TDgrLibrary &lib = fLibraries[size_t(library)];
    // Both indexes are range-checked, and out of range returns false with error untouched.
    if (item < 0 || item >= int(lib.Items.size()))
        return false;
    const QString path = lib.Items[size_t(item)].FilePath;
    // A file already missing from disk doesn't stop the item being dropped from the list.
    if (QFile::exists(path) && !QFile::remove(path)) {
        if (error)
            *error = QStringLiteral(u"Не удалось удалить файл %1.").arg(path);
        return false;
    }
    lib.Items.erase(lib.Items.begin() + item);
    emit Changed();
    return true;
}

} // namespace sprout
