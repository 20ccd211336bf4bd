#pragma once

// The scheme file, the library block file (.dgo) and the clipboard fragment share one format: an 8-byte
// magic "SproutDG", a 16-bit version, a 16-bit kind, the 32-bit length and the CRC-32 of the body (all
// big-endian), then the body: the drawing's settings, its layers and its objects, every field in a fixed
// order, pictures embedded with their own file bytes. Writing a loaded file gives the same bytes. Reading
// checks every count, value and reference and builds the whole drawing before anything is replaced.

#include "platform/diagram/DiagramObject.h"

#include <QByteArray>
#include <QString>

namespace sprout {

enum class TDiagramStatus {
    Ok,
    Missing,      // no such file
    ReadFailed,   // the file exists but cannot be read
    NotOurs,      // not a file of this program, or of another kind
    NewerVersion, // written by a newer version of the program
    Damaged,      // ours, but cut short or corrupted
    WriteFailed,  // saving: the file could not be written (the old file stays as it was)
};

struct TDiagramResult
{
    TDiagramStatus Status = TDiagramStatus::Ok;
    QString Detail; // what exactly went wrong
    bool Ok() const { return Status == TDiagramStatus::Ok; }
};

// The message shown to the user for a failed result (Russian), with the file name.
QString DiagramMessage(const TDiagramResult &result, const QString &fileName);

enum class TDiagramFileKind : quint16 { Scheme = 1, LibraryBlock = 2, Fragment = 3 };

inline constexpr char kDiagramMagic[8] = {'S', 'p', 'r', 'o', 'u', 't', 'D', 'G'};
inline constexpr quint16 kDiagramVersion = 1;
inline constexpr int kDiagramHeaderSize = 20;
inline constexpr quint32 kDiagramMaxBody = 512u * 1024u * 1024u;
inline constexpr double kDiagramMaxCoordinate = 1.0e6;
inline constexpr int kDiagramMaxPictureSide = 8192;

QByteArray EncodeDiagram(const TDiagramContent &content, TDiagramFileKind kind);
// Fills content only when the whole file was read and checked.
TDiagramResult DecodeDiagram(const QByteArray &bytes, TDiagramFileKind kind, TDiagramContent &content);

// The brush and line styles a scheme may hold; every drawing the model makes stays within these limits, so
// whatever it saves it can load.
bool IsDiagramBrushStyle(int style);
bool IsDiagramLineStyle(int style);
bool IsWithinDiagramBounds(const TDiagramContent &content);

// A picture's file bytes decoded, within the size limits; a null image (with a reason) otherwise.
QImage DecodeDiagramPicture(const QByteArray &bytes, QString *error = nullptr);

} // namespace sprout
