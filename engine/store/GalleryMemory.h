#pragma once

#include "engine/types/Types.h"
#include "platform/files/SafeFile.h"

#include <QString>

#include <cstdint>

namespace sprout {

// The album every picture goes into when the user names none (the gallery tab and the day photos).
inline QString DefaultAlbumName() { return QStringLiteral(u"Без альбома"); }

// The gallery of the open project: the pictures of the Pictures folder sorted into named albums, in the
// order they were made. Only file names are kept; the files are the engine's business, and so is saving.
//
// Album names are compared ignoring the case of A to Z only, so "summer" finds "Summer" while "лето" does
// not find "Лето". Names are not kept unique; a lookup finds the first album of that name.
//
// Indexes are 0-based; an index outside its list changes nothing (false), so a stale row can never reach
// past the end of an array.
class TSproutholdGallery
{
public:
    TGalleryItems Gallery;

    // Replaces the whole content with the file's albums. A missing, unreadable or damaged file leaves the
    // gallery empty; the result says whether the file decoded.
    bool LoadFromFile(const QString &FilePath);
    // Writes every album, replacing the file atomically; on failure the old file stays and *Error says why.
    bool SaveToFile(const QString &FilePath, QString *Error = nullptr) const;

    // Index of the first album named AName, or -1.
    int32_t GetAlbumIndex(const QString &AName) const;
    // Appends the picture (empty description) to the album named AlbumName, which is made at the end when
    // no album has that name.
    void AddMediaFile(const QString &FileName, const QString &AlbumName);
    // Appends the picture (empty description) to album AlbumIndex itself, whatever its name; false when
    // there is no such album.
    bool AddMediaFileToAlbum(uint32_t AlbumIndex, const QString &FileName);
    // Removes picture FileIndex of album AlbumIndex, and the album with it when that was its last picture.
    bool DeleteMediaFile(uint32_t AlbumIndex, uint32_t FileIndex);
    // Removes the first picture of that name (A to Z in either case), looking through the albums in order;
    // its album goes when it becomes empty. False when no picture has the name.
    bool DeleteMediaFile(const QString &FileName);
    // The shell-list filter that shows exactly the album's pictures: "3.jpg;7.png;", or "/" (matches no
    // file) for an album without pictures or outside the list. Stored names that are not bare file names,
    // or that hold the separator ";", are left out.
    QString GetAlbumFilesForFilter(uint32_t AlbumIndex) const;
    // Moves picture FileIndex of album AlbumIndex, description and all, to the end of the album named
    // AlbumName (made, empty, at the end when no album has the name). The source album stays even when it
    // becomes empty; a move into the same album puts the picture at its end.
    bool ChangeItemAlbum(uint32_t AlbumIndex, uint32_t FileIndex, const QString &AlbumName);
    // Index in album AlbumIndex of its first picture of that name (A to Z in either case), or -1.
    int32_t GetMediaIndex(uint32_t AlbumIndex, const QString &FileName) const;

private:
    // A damaged file found at load is set aside before the first save replaces it.
    TUnreadableFileGuard fFile;
};

} // namespace sprout
