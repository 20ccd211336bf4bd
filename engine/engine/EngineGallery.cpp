// Gallery: the albums of the project's pictures, their list, and adding, moving and deleting pictures.
#include "engine/engine/SproutholdEngine.h"
#include "engine/engine/JournalColumns.h"

#include "engine/encoding/DynArray.h"
#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/TextHelpers.h"
#include "platform/files/FileError.h"
#include "platform/files/SafeFile.h"
#include "engine/store/GalleryMemory.h"
#include "engine/store/StoredNames.h"
#include "platform/shelllist/ShellListModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace sprout {
namespace {

using namespace journalcols;

TEngineResult NotLoaded() { return TEngineResult::Failed(QStringLiteral(u"Проект не загружен")); }

// Counts a dangling symbolic link as present, since QFileInfo::exists follows the link and answers
// false for it; RemovePictureFile then removes the link itself rather than taking it as gone.
bool FileIsThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Removes a picture file of the Pictures folder; one that is not there is removed already.
TEngineResult RemovePictureFile(const QString &path)
{
    QFile file(path);
    if (FileIsThere(path) && !file.remove())
        return TEngineResult::Failed(QStringLiteral(u"Не удалось удалить файл \"%1\": %2")
                                         .arg(QDir::toNativeSeparators(path), FileErrorReason(file)));
    return TEngineResult::Done();
}

} // namespace

// Stores ------------------------------------------------------------------------------------------------

void TSproutholdEngine::TGalleryDelete::operator()(TSproutholdGallery *Gallery) const { delete Gallery; }

// Gives an empty store without touching the album grid; the caller fills or refreshes it later.
void TSproutholdEngine::CreateGalleryStore()
{
    prjGalleryMemory.reset(new TSproutholdGallery);
}

// Always replaces the store, so a project without gallery.dat gets an empty gallery and no error;
// only a file that exists but fails to load is listed in UnreadableFiles. The album grid is
// rebuilt from the new store.
void TSproutholdEngine::LoadGalleryStore()
{
    prjGalleryMemory.reset(new TSproutholdGallery);
    const QString file = ProjectPath + QStringLiteral("/gallery.dat");
    if (QFileInfo::exists(file) && !prjGalleryMemory->LoadFromFile(file)) // a damaged file leaves it empty
        UnreadableFiles.append(QDir::toNativeSeparators(file));
    GalleryRefreshAlbums();
}

void TSproutholdEngine::PointGalleryAtPictures()
{
    if (JamGallery)
        JamGallery->SetFolder(ProjectPicturesPath);
}

// Both outcomes pass through NoteSave, so a failure is remembered under SaveGallery for
// SaveUnsavedChanges to retry and a later success clears it; the not-loaded refusal is not noted.
TEngineResult TSproutholdEngine::SaveGallery()
{
    if (!prjGalleryMemory || ProjectPath.isEmpty())
        return NotLoaded();
    QString reason;
    if (prjGalleryMemory->SaveToFile(ProjectPath + QStringLiteral("/gallery.dat"), &reason))
        return NoteSave(&TSproutholdEngine::SaveGallery, TEngineResult::Done());
    return NoteSave(&TSproutholdEngine::SaveGallery, TEngineResult::Failed(QStringLiteral(u"Не удалось сохранить галерею: %1").arg(reason)));
}

// Album list --------------------------------------------------------------------------------------------

QStringList TSproutholdEngine::GalleryAlbumNames() const
{
    QStringList names;
    if (prjGalleryMemory)
        for (const TGalleryAlbum &album : prjGalleryMemory->Gallery)
            names << album.Name;
    return names;
}

// An album index outside the store gives the same "/" filter that GalleryRestoreFocus sets when no
// album record is left.
QString TSproutholdEngine::GalleryAlbumFilter(int Album) const
{
    if (!prjGalleryMemory || Album < 0 || Album >= int(prjGalleryMemory->Gallery.size()))
        return QStringLiteral("/");
    return prjGalleryMemory->GetAlbumFilesForFilter(uint32_t(Album));
}

// The grid's focused record is returned unchecked, so it may be -1 or past the store's albums;
// callers compare it with the store's size.
int TSproutholdEngine::GalleryFocusedAlbum() const
{
    if (!cxGalleryAlbumsGrid)
        return -1;
    return cxGalleryAlbumsGrid->DataController()->FocusedRecordIndex();
}

// Records are appended in store order, so record index equals album index and the number column is
// 1-based. Focus is read before the records are deleted and put back only if still in range: with
// focus on record 3 and three albums left (0 to 2), no record is focused.
void TSproutholdEngine::GalleryRefreshAlbums()
{
    if (!cxGalleryAlbumsGrid || !prjGalleryMemory)
        return;
    TGridDataController *data = cxGalleryAlbumsGrid->DataController();
    const int focused = data->FocusedRecordIndex();
    data->DeleteAllRecords();
    data->BeginUpdate();
    const TGalleryItems &albums = prjGalleryMemory->Gallery;
    for (qsizetype a = 0; a < albums.size(); ++a) {
        const int r = data->AppendRecord();
        data->SetValue(r, kAlbumNumber, r + 1);
        data->SetValue(r, kAlbumName, albums[a].Name);
        data->SetValue(r, kAlbumCount, int(albums[a].MediaItems.size()));
    }
    data->EndUpdate();
    if (focused >= 0 && focused < data->RecordCount())
        data->SetFocusedRecordIndex(focused);
}

// An index at or past the record count, as after deleting the last album, focuses nothing and sets
// the gallery filter to "/"; a negative index changes nothing.
void TSproutholdEngine::GalleryRestoreFocus(int Album)
{
    if (!cxGalleryAlbumsGrid)
        return;
    TGridDataController *data = cxGalleryAlbumsGrid->DataController();
    if (Album >= data->RecordCount()) {
        if (JamGallery)
            JamGallery->SetFilter(QStringLiteral("/"));
        return;
    }
    if (Album < 0)
        return;
    data->SetFocusedRecordIndex(Album);
    data->SetTopRowIndex(data->RowIndexOfRecord(Album));
}

// A journal save that reports neither success nor failure becomes a failure, since days were
// changed but nothing was written. Also keeps the first failure, so a journal failure is reported
// ahead of a gallery one. The grid is refreshed before focus is restored so the target record
// exists.
TEngineResult TSproutholdEngine::GalleryFinish(bool Journal, int Album, bool RestoreFocus)
{
    TEngineResult result = TEngineResult::Done();
    if (Journal) {
        // The journal tab's photo list shows the focused day's photos: those just taken off it go from it.
        if (const int d = FocusedDay(); d >= 0 && JamShellList)
            JamShellList->SetFilter(prjMemory->GetDayPictures(uint32_t(d)));
        const TEngineResult saved = SaveJournal();
        if (!saved)
            result = saved.IsFailed() ? saved : TEngineResult::Failed(QStringLiteral(u"Не удалось сохранить журнал"));
    }
    result.Also(SaveGallery());
    GalleryRefreshAlbums();
    if (RestoreFocus)
        GalleryRestoreFocus(Album);
    return result;
}

// Only the first photo in each day whose name matches, ignoring ASCII case, is deleted, and that
// day's photo cell is rewritten if the day grid has the row. The number of days is read once
// before the loop. Returns true if any day lost a photo.
bool TSproutholdEngine::RemovePhotoFromDays(const QString &FileName)
{
    if (!prjMemory || !prjMemory->HasProject())
        return false;
    bool changed = false;
    // Looked up afresh for every day: a deletion may detach the journal's lists from a copy held elsewhere.
    const qsizetype dayCount = std::as_const(prjMemory->ilVerdello)[0].DayItems.size();
    for (qsizetype d = 0; d < dayCount; ++d) {
        qsizetype found = -1;
        const TReportPhotoItems &photos = std::as_const(prjMemory->ilVerdello)[0].DayItems[d].ReportPhotoItems;
        for (qsizetype k = 0; k < photos.size() && found < 0; ++k)
            if (SameTextIgnoringAsciiCase(photos[k].FileName, FileName))
                found = k;
        if (found < 0)
            continue;
        prjMemory->DeletePhoto(uint32_t(d), uint32_t(found));
        changed = true;
        if (cxGridTimetable && d < cxGridTimetable->DataController()->RecordCount())
            cxGridTimetable->DataController()->SetValue(int(d), kDayPhotos,
                                                        DayCellValue(int(d), kDayPhotos));
    }
    return changed;
}

// Collects names from both the gallery albums and the day photo lists, duplicates included, as the
// names a new numbered file must not take.
QStringList TSproutholdEngine::ListedPictureNames() const
{
    QStringList listed;
    if (prjGalleryMemory)
        for (const TGalleryAlbum &album : std::as_const(prjGalleryMemory->Gallery))
            for (const TMediaItem &item : album.MediaItems)
                listed << item.FileName;
    if (prjMemory && prjMemory->HasProject())
        for (const TDayItem &day : std::as_const(prjMemory->ilVerdello)[0].DayItems)
            for (const TReportPhotoItem &photo : day.ReportPhotoItems)
                listed << photo.FileName;
    return listed;
}

// Operations --------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::NewGalleryMediaFiles(const QStringList &FileNames, const QString &AlbumName)
{
    // An album index of -1 makes CopyGalleryMediaFiles add each file under AlbumName.
    return CopyGalleryMediaFiles(FileNames, AlbumName, -1);
}

TEngineResult TSproutholdEngine::NewGalleryMediaFilesToAlbum(const QStringList &FileNames, int Album)
{
    // Without a store the range check is skipped and CopyGalleryMediaFiles refuses with the
    // not-loaded result.
    if (prjGalleryMemory && (Album < 0 || Album >= prjGalleryMemory->Gallery.size()))
        return TEngineResult::Failed(QStringLiteral(u"Альбом не выбран"));
    return CopyGalleryMediaFiles(FileNames, QString(), Album);
}

TEngineResult TSproutholdEngine::CopyGalleryMediaFiles(const QStringList &FileNames, const QString &AlbumName,
                                                       int Album)
{
    if (!prjGalleryMemory || ProjectPicturesPath.isEmpty())
        return NotLoaded();
    const int focused = GalleryFocusedAlbum();
    QDir().mkpath(ProjectPicturesPath);
    const QStringList listed = ListedPictureNames();
    TEngineResult result = TEngineResult::Done();
    for (const QString &source : FileNames) {
        const QString target = GetUniqueNumberedFileName(ProjectPicturesPath, ExtractFileExt(source), listed);
        // Set beforehand because an empty target leaves CopyToNewFile uncalled; when the copy
        // itself fails, CopyToNewFile replaces it.
        QString reason = QStringLiteral(u"в папке не осталось свободного номера для имени файла");
        if (target.isEmpty() || !CopyToNewFile(source, target, &reason)) {
            result = TEngineResult::Failed(QStringLiteral(u"Не удалось скопировать файл \"%1\": %2")
                                      .arg(QDir::toNativeSeparators(source), reason));
            // Files copied before the failure stay in Pictures and keep their entries.
            break;
        }
        const QString name = QFileInfo(target).fileName();
        if (Album >= 0)
            prjGalleryMemory->AddMediaFileToAlbum(uint32_t(Album), name);
        else
            prjGalleryMemory->AddMediaFile(name, AlbumName);
    }
    // Runs even after a failure, so the entries added before it are saved and shown.
    return result.Also(GalleryFinish(false, focused, true));
}

// Names come from the gallery view's selection; only bare file names are acted on. The first file
// that cannot be removed stops the loop, while deletions made before it are still saved. The
// journal is saved only if a day lost a photo.
TEngineResult TSproutholdEngine::DeleteGalleryPhotos()
{
    if (!prjGalleryMemory || ProjectPicturesPath.isEmpty())
        return NotLoaded();
    const int focused = GalleryFocusedAlbum();
    const QStringList selected = JamGallery ? JamGallery->SelectedNames() : QStringList();
    TEngineResult result = TEngineResult::Done();
    bool daysChanged = false;
    for (qsizetype i = selected.size() - 1; i >= 0; --i) {
        const QString &name = selected[i];
        if (!IsBareFileName(name))
            continue;
        // The file goes first: a picture whose file stays keeps its gallery and day entries.
        result = RemovePictureFile(ProjectPicturesPath + QLatin1Char('/') + name);
        if (result.IsFailed())
            break;
        prjGalleryMemory->DeleteMediaFile(name);
        daysChanged = RemovePhotoFromDays(name) || daysChanged;
    }
    return result.Also(GalleryFinish(daysChanged, focused, true));
}

// Refusal is written only on failure, so the caller's preset value stays when an album is focused.
int TSproutholdEngine::FocusedAlbumOrError(TEngineResult &Refusal) const
{
    const int album = GalleryFocusedAlbum();
    if (!prjGalleryMemory || album < 0 || album >= prjGalleryMemory->Gallery.size()) {
        Refusal = TEngineResult::Failed(QStringLiteral(u"Альбом не выбран"));
        return -1;
    }
    return album;
}

// Selected names not found in the focused album are skipped. Focus is not restored afterwards; the
// refresh keeps the same record focused if it is still in range.
TEngineResult TSproutholdEngine::MoveGalleryItemsToNewAlbum(const QString &AlbumName)
{
    TEngineResult refusal = TEngineResult::NothingToDo();
    const int album = FocusedAlbumOrError(refusal);
    if (album < 0)
        return refusal;
    const QStringList selected = JamGallery ? JamGallery->SelectedNames() : QStringList();
    for (qsizetype i = selected.size() - 1; i >= 0; --i) {
        const int32_t index = prjGalleryMemory->GetMediaIndex(uint32_t(album), selected[i]);
        if (index >= 0)
            prjGalleryMemory->ChangeItemAlbum(uint32_t(album), uint32_t(index), AlbumName);
    }
    return GalleryFinish(false, album, false);
}

// Only the store and gallery.dat change here; the album grid is not refreshed.
TEngineResult TSproutholdEngine::RenameAlbum(const QString &AlbumName)
{
    TEngineResult refusal = TEngineResult::NothingToDo();
    const int album = FocusedAlbumOrError(refusal);
    if (album < 0)
        return refusal;
    QString &name = prjGalleryMemory->Gallery[album].Name;
    const QString old = name;
    name = AlbumName;
    const TEngineResult saved = SaveGallery();
    if (!saved)
        name = old; // the list and the file keep the old name
    return saved;
}

// Entries are removed from the last one back. If a file cannot be removed the loop stops and the
// album remains, holding that entry and every one before it, while the entries already handled are
// gone. The album itself is deleted only when every entry went.
TEngineResult TSproutholdEngine::DeleteGalleryAlbum()
{
    TEngineResult refusal = TEngineResult::NothingToDo();
    const int album = FocusedAlbumOrError(refusal);
    if (album < 0)
        return refusal;
    TMediaItems &items = prjGalleryMemory->Gallery[album].MediaItems;
    TEngineResult result = TEngineResult::Done();
    bool daysChanged = false;
    for (qsizetype f = items.size() - 1; f >= 0; --f) {
        const QString name = items[f].FileName;
        // A name that is no bare file name points at no picture of ours: only its entry goes.
        if (IsBareFileName(name)) {
            result = RemovePictureFile(ProjectPicturesPath + QLatin1Char('/') + name);
            if (result.IsFailed())
                break;
            daysChanged = RemovePhotoFromDays(name) || daysChanged;
        }
        // The entry is removed whether or not a file was removed for it.
        DynDelete(items, f);
    }
    if (!result.IsFailed())
        DynDelete(prjGalleryMemory->Gallery, album);
    // The deleted album's index is passed on, so deleting the last album leaves no focus and sets
    // the "/" filter.
    return result.Also(GalleryFinish(daysChanged, album, true));
}

} // namespace sprout
