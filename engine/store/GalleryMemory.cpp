/*
 * Holds the project's gallery as a list of albums, each with its picture entries, and edits that
 * list in place. Name lookups (GetAlbumIndex, GetMediaIndex) feed the adding, moving and deleting
 * methods. Each method that takes an index checks it before touching a list. Loading and saving go
 * through the array file helpers, with fFile told of each load and asked before each save.
 */
#include "engine/store/GalleryMemory.h"

#include "engine/encoding/DynArray.h"
#include "engine/helpers/TextHelpers.h"
#include "engine/store/StoredNames.h"

namespace sprout {
namespace {

// True only when album is a position in the gallery and file is a position in that album; both are
// unsigned, so no lower bound check is needed.
bool ValidPicture(const TGalleryItems &gallery, uint32_t album, uint32_t file)
{
    return album < uint32_t(gallery.size()) && file < uint32_t(gallery[album].MediaItems.size());
}

} // namespace

bool TSproutholdGallery::LoadFromFile(const QString &FilePath)
{
    // Cleared first, so a failed decode leaves an empty gallery rather than the albums held
    // before.
    Gallery.clear();
    const bool loaded = LoadArrayFromFile(FilePath, Gallery);
    fFile.Loaded(FilePath, loaded);
    return loaded;
}

bool TSproutholdGallery::SaveToFile(const QString &FilePath, QString *Error) const
{
    // The array is written only when BeforeSave succeeds; otherwise its Error is passed on and the
    // write is skipped.
    return fFile.BeforeSave(FilePath, Error) && SaveArrayToFile(FilePath, Gallery, Error);
}

int32_t TSproutholdGallery::GetAlbumIndex(const QString &AName) const
{
    for (qsizetype a = 0; a < Gallery.size(); ++a)
        if (SameTextIgnoringAsciiCase(Gallery[a].Name, AName))
            return int32_t(a);
    return -1;
}

void TSproutholdGallery::AddMediaFile(const QString &FileName, const QString &AlbumName)
{
    // An existing album found by name wins, so a name differing only in A to Z case lands in that
    // album.
    const int32_t album = GetAlbumIndex(AlbumName);
    if (album >= 0) {
        AddMediaFileToAlbum(uint32_t(album), FileName);
        return;
    }
    TMediaItem item;
    item.FileName = FileName;
    TGalleryAlbum created;
    created.Name = AlbumName;
    created.MediaItems.append(item);
    DynAdd(Gallery, created);
}

bool TSproutholdGallery::AddMediaFileToAlbum(uint32_t AlbumIndex, const QString &FileName)
{
    if (AlbumIndex >= uint32_t(Gallery.size()))
        return false;
    TMediaItem item;
    item.FileName = FileName;
    DynAdd(Gallery[AlbumIndex].MediaItems, item);
    return true;
}

bool TSproutholdGallery::DeleteMediaFile(uint32_t AlbumIndex, uint32_t FileIndex)
{
    if (!ValidPicture(Gallery, AlbumIndex, FileIndex))
        return false;
    TMediaItems &items = Gallery[AlbumIndex].MediaItems;
    DynDelete(items, FileIndex);
    // Removing the emptied album shifts the albums after it: deleting the last picture of album 2
    // of 4 leaves 3 albums, and the old album 3 is now 2.
    if (items.isEmpty())
        DynDelete(Gallery, AlbumIndex);
    return true;
}

bool TSproutholdGallery::DeleteMediaFile(const QString &FileName)
{
    for (qsizetype a = 0; a < Gallery.size(); ++a) {
        // Albums are scanned in order, and the search stops at the first album holding the name.
        const int32_t f = GetMediaIndex(uint32_t(a), FileName);
        if (f >= 0)
            return DeleteMediaFile(uint32_t(a), uint32_t(f));
    }
    return false;
}

QString TSproutholdGallery::GetAlbumFilesForFilter(uint32_t AlbumIndex) const
{
    if (AlbumIndex >= uint32_t(Gallery.size()))
        return QStringLiteral("/");
    QString filter;
    // A name holding the filter's separator would show other files than its own (another album's
    // pictures, open to deletion from this one): such a name is left out like a path.
    for (const TMediaItem &item : Gallery[AlbumIndex].MediaItems)
        if (IsBareFileName(item.FileName) && !item.FileName.contains(QLatin1Char(';')))
            filter += item.FileName + QLatin1Char(';');
    return filter.isEmpty() ? QStringLiteral("/") : filter;
}

bool TSproutholdGallery::ChangeItemAlbum(uint32_t AlbumIndex, uint32_t FileIndex, const QString &AlbumName)
{
    if (!ValidPicture(Gallery, AlbumIndex, FileIndex))
        return false;
    int32_t target = GetAlbumIndex(AlbumName);
    if (target < 0) {
        TGalleryAlbum created;
        created.Name = AlbumName;
        // The new album goes at the end, so AlbumIndex still names the source album; DynAdd's
        // result serves as the new album's index.
        target = int32_t(DynAdd(Gallery, created));
    }
    // Copied before the delete, so the entry, description included, outlives its removal from the
    // source list.
    const TMediaItem item = Gallery[AlbumIndex].MediaItems[FileIndex];
    DynDelete(Gallery[AlbumIndex].MediaItems, FileIndex);
    DynAdd(Gallery[target].MediaItems, item);
    return true;
}

int32_t TSproutholdGallery::GetMediaIndex(uint32_t AlbumIndex, const QString &FileName) const
{
    if (AlbumIndex >= uint32_t(Gallery.size()))
        return -1;
    const TMediaItems &items = Gallery[AlbumIndex].MediaItems;
    for (qsizetype f = 0; f < items.size(); ++f)
        if (SameTextIgnoringAsciiCase(items[f].FileName, FileName))
            return int32_t(f);
    return -1;
}

} // namespace sprout
