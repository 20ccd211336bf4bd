#pragma once

// The dynamic-array encoding of every record file (journal.dat, charts.dat, schemes.dat, gallery.dat,
// templates.dat): one blob per file, no header, nothing after it.
//
//   blob := varuint32 element size, kind byte (0 = raw elements, 14 = field-wise records),
//           varuint32 count, and when count > 0: uint32 ComputeHash32(elements), elements
//
// A record element lists its fields in declaration order: raw runs copied from the record's 32-bit memory
// image (pad bytes written as zero, ignored when read), texts as varuint32 byte count + UTF-16LE, nested
// arrays as complete nested blobs. Element sizes are constants of the format (the records' sizes on the
// 32-bit platform), whatever our own memory layout.
//
// A .dat file may come from anywhere: every read is bounds-checked, counts are checked against what the
// remaining bytes can hold before anything is allocated, and any failed check at any level of nesting fails
// the whole load and leaves the array empty.

#include "engine/types/Types.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace sprout {

// ---- primitives ------------------------------------------------------------------------------------------

// The checksum of a blob's element bytes.
quint32 ComputeHash32(const void *data, std::size_t length);
inline quint32 ComputeHash32(const QByteArray &bytes)
{
    return ComputeHash32(bytes.constData(), std::size_t(bytes.size()));
}

// Little-endian base 128, 1 to 5 bytes. Writes at dest (room for 5 bytes) and returns the byte count.
int EncodeVarUInt32(quint32 value, unsigned char *dest);
QByteArray EncodeVarUInt32(quint32 value);
// Reads one varuint32 from [*pos, end). False for a value running past end, longer than 5 bytes or with
// bits beyond 32; *pos is moved past it only on success.
bool DecodeVarUInt32(const unsigned char *&pos, const unsigned char *end, quint32 &value);

// The kinds of a blob that this system writes.
enum : quint8 { kDynArrayKindRaw = 0, kDynArrayKindRecord = 14 };

// Largest count x element size that a blob may announce.
inline constexpr quint64 kDynArrayMaxBytes = 536870904;

// ---- per element type: the constants of the format ---------------------------------------------------

template <class Elem> struct TDynArrayInfo; // ElemSize, Kind, TypeName (the array type's name)

#define SPROUT_DYNARRAY_INFO(Elem, Arr, size, kind)                                                        \
    template <> struct TDynArrayInfo<Elem> {                                                               \
        static constexpr quint32 ElemSize = size;                                                          \
        static constexpr quint8 Kind = kind;                                                               \
        static constexpr const char *TypeName = #Arr;                                                      \
    };
SPROUT_DYNARRAY_INFO(TSproutholdProject, TSproutholdProjects, 28, 14)
SPROUT_DYNARRAY_INFO(TElectroItem, TElectroItems, 8, 14)
SPROUT_DYNARRAY_INFO(TPlantItem, TPlantItems, 32, 14)
SPROUT_DYNARRAY_INFO(TSoilItem, TSoilItems, 8, 14)
SPROUT_DYNARRAY_INFO(TDayItem, TDayItems, 56, 14)
SPROUT_DYNARRAY_INFO(TReportElectroItem, TReportElectroItems, 8, 0)
SPROUT_DYNARRAY_INFO(TReportRemindItem, TReportRemindItems, 12, 14)
SPROUT_DYNARRAY_INFO(TReportPhotoItem, TReportPhotoItems, 4, 14)
SPROUT_DYNARRAY_INFO(TReportPlantItem, TReportPlantItems, 40, 14)
SPROUT_DYNARRAY_INFO(TReportSoilItem, TReportSoilItems, 16, 0)
SPROUT_DYNARRAY_INFO(TSproutholdChart, TSproutholdCharts, 32, 14)
SPROUT_DYNARRAY_INFO(TChartSerieItem, TChartSerieItems, 12, 14)
SPROUT_DYNARRAY_INFO(TChartPointItem, TChartPointItems, 16, 0)
SPROUT_DYNARRAY_INFO(TVarChartSerieItem, TVarChartSerieItems, 24, 0)
SPROUT_DYNARRAY_INFO(TSchemeItem, TSchemeItems, 8, 14)
SPROUT_DYNARRAY_INFO(TGalleryAlbum, TGalleryItems, 8, 14)
SPROUT_DYNARRAY_INFO(TMediaItem, TMediaItems, 8, 14)
SPROUT_DYNARRAY_INFO(TGrowJournalExportTemplate, TGrowJournalExportTemplates, 84, 14)
#undef SPROUT_DYNARRAY_INFO

// ---- blobs -----------------------------------------------------------------------------------------------
// Overloaded for every array that is stored (top-level or nested).
//   ArraySavedSize  exact byte size of the blob
//   SaveArray       the blob
//   AppendArray     writes the blob at the end of out (sized once), returns the position after it
//   LoadArray       reads one blob from src at *pos (0 when pos is null), replacing the whole array.
//                   On success *pos ends just after the blob (bytes after it are not read); on failure
//                   the array is empty and *pos is unchanged.
#define SPROUT_DYNARRAY_DECL(Arr)                                                                          \
    qint64 ArraySavedSize(const Arr &array);                                                              \
    QByteArray SaveArray(const Arr &array);                                                               \
    qsizetype AppendArray(QByteArray &out, const Arr &array);                                             \
    bool LoadArray(const QByteArray &src, Arr &array, qsizetype *pos = nullptr);                          \
    bool LoadArray(const char *data, std::size_t size, Arr &array, std::size_t *pos = nullptr);
SPROUT_DYNARRAY_DECL(TSproutholdProjects)
SPROUT_DYNARRAY_DECL(TElectroItems)
SPROUT_DYNARRAY_DECL(TPlantItems)
SPROUT_DYNARRAY_DECL(TSoilItems)
SPROUT_DYNARRAY_DECL(TDayItems)
SPROUT_DYNARRAY_DECL(TReportElectroItems)
SPROUT_DYNARRAY_DECL(TReportRemindItems)
SPROUT_DYNARRAY_DECL(TReportPhotoItems)
SPROUT_DYNARRAY_DECL(TReportPlantItems)
SPROUT_DYNARRAY_DECL(TReportSoilItems)
SPROUT_DYNARRAY_DECL(TSproutholdCharts)
SPROUT_DYNARRAY_DECL(TChartSerieItems)
SPROUT_DYNARRAY_DECL(TChartPointItems)
SPROUT_DYNARRAY_DECL(TSchemeItems)
SPROUT_DYNARRAY_DECL(TGalleryItems)
SPROUT_DYNARRAY_DECL(TMediaItems)
SPROUT_DYNARRAY_DECL(TGrowJournalExportTemplates)
#undef SPROUT_DYNARRAY_DECL

// The top-level arrays by name.
inline QByteArray SaveProjects(const TSproutholdProjects &a) { return SaveArray(a); }
inline bool LoadProjects(const QByteArray &src, TSproutholdProjects &a) { return LoadArray(src, a); }
inline QByteArray SaveCharts(const TSproutholdCharts &a) { return SaveArray(a); }
inline bool LoadCharts(const QByteArray &src, TSproutholdCharts &a) { return LoadArray(src, a); }
inline QByteArray SaveSchemes(const TSchemeItems &a) { return SaveArray(a); }
inline bool LoadSchemes(const QByteArray &src, TSchemeItems &a) { return LoadArray(src, a); }
inline QByteArray SaveGallery(const TGalleryItems &a) { return SaveArray(a); }
inline bool LoadGallery(const QByteArray &src, TGalleryItems &a) { return LoadArray(src, a); }
inline QByteArray SaveExportTemplates(const TGrowJournalExportTemplates &a) { return SaveArray(a); }
inline bool LoadExportTemplates(const QByteArray &src, TGrowJournalExportTemplates &a)
{
    return LoadArray(src, a);
}

// ---- files -----------------------------------------------------------------------------------------------
// Save: the blob written through WriteFileAtomically (creates or replaces the file; on failure the old file
// stays and *error says why). Load: the whole file decoded; a missing, unreadable or damaged file leaves
// the array empty and returns false.
#define SPROUT_DYNARRAY_FILE_DECL(Arr)                                                                     \
    bool SaveArrayToFile(const QString &path, const Arr &array, QString *error = nullptr);                \
    bool LoadArrayFromFile(const QString &path, Arr &array);
SPROUT_DYNARRAY_FILE_DECL(TSproutholdProjects)
SPROUT_DYNARRAY_FILE_DECL(TSproutholdCharts)
SPROUT_DYNARRAY_FILE_DECL(TSchemeItems)
SPROUT_DYNARRAY_FILE_DECL(TGalleryItems)
SPROUT_DYNARRAY_FILE_DECL(TGrowJournalExportTemplates)
#undef SPROUT_DYNARRAY_FILE_DECL

// ---- container operations the stores use ---------------------------------------------------------------
// New elements start with empty texts, empty arrays and zero values before the copied value is put in.

// Appends value; returns its index.
template <class Elem> qsizetype DynAdd(QList<Elem> &array, const Elem &value = Elem{})
{
    array.append(value);
    return array.size() - 1;
}

// Inserts value at index; an index at or past the end appends. Returns the index used, or -1 (nothing
// inserted) for a negative index.
template <class Elem> qsizetype DynInsert(QList<Elem> &array, qsizetype index, const Elem &value = Elem{})
{
    if (index < 0)
        return -1;
    if (index >= array.size())
        return DynAdd(array, value);
    array.insert(index, value);
    return index;
}

// Deletes the element at index (its texts and nested arrays go with it); the elements behind move down.
// An index outside the array does nothing. Returns whether an element was deleted.
template <class Elem> bool DynDelete(QList<Elem> &array, qsizetype index)
{
    if (index < 0 || index >= array.size())
        return false;
    array.removeAt(index);
    return true;
}

template <class Elem> void DynClear(QList<Elem> &array) { array.clear(); }

// Sets the length to count: new elements zeroed, removed ones released. A length whose bytes would exceed
// the format's limit fails with "SetLength(<array type>,<count>)" in *error and leaves the array as it was.
template <class Elem> bool DynSetCount(QList<Elem> &array, qint64 count, QString *error = nullptr)
{
    using Info = TDynArrayInfo<Elem>;
    if (count < 0 || quint64(count) * Info::ElemSize > kDynArrayMaxBytes) {
        if (error)
            *error = QStringLiteral("SetLength(%1,%2)").arg(QLatin1String(Info::TypeName)).arg(count);
        return false;
    }
    array.resize(qsizetype(count));
    return true;
}

// Releases the texts and nested arrays of one element (it becomes a zeroed element).
template <class Elem> void ClearArrayElement(Elem &element) { element = Elem{}; }

} // namespace sprout
