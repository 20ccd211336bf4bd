#pragma once

#include <QByteArray>
#include <QString>

namespace sprout {

class TRichDocument;

// Outcome of reading a notebook page.
enum class TRichPageStatus {
    Ok,
    Missing,      // no such file
    ReadFailed,   // the file exists but cannot be read
    NotOurs,      // not a page of this program (another format, or no header)
    NewerVersion, // a page written by a newer version of the program
    Damaged,      // our header, but the content is cut short or corrupted
    WriteFailed,  // saving: the file could not be written (the old file stays as it was)
};

struct TRichPageResult
{
    TRichPageStatus Status = TRichPageStatus::Ok;
    QString Detail; // what exactly went wrong, for the log or the message
    bool Ok() const { return Status == TRichPageStatus::Ok; }
};

// The message shown to the user for a result (Russian), with the file name.
QString RichPageMessage(const TRichPageResult &result, const QString &fileName);

// The page file: an 8-byte magic "SproutRV", a 16-bit version and 16 reserved bits, the 32-bit length of
// the document data (all big-endian), then that data compressed with zlib. The data holds the layout, the
// pictures with their original bytes, the list formats and the document tree (blocks with their fragments,
// tables with their cells, frames), each format with all its properties.
inline constexpr char kRichPageMagic[8] = {'S', 'p', 'r', 'o', 'u', 't', 'R', 'V'};
inline constexpr quint16 kRichPageVersion = 1;
inline constexpr quint32 kRichPageMaxData = 256u * 1024u * 1024u;

QByteArray EncodeRichPage(const TRichDocument &document);
// Replaces the document's content only when the whole page was read; otherwise the document stays.
TRichPageResult DecodeRichPage(const QByteArray &bytes, TRichDocument &document);

// Files. Saving goes through the atomic writer, so a failed save leaves the old page whole.
TRichPageResult LoadRichPage(const QString &path, TRichDocument &document);
TRichPageResult SaveRichPage(const QString &path, const TRichDocument &document);

} // namespace sprout
