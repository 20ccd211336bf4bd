// Feeds outside bytes to the scheme reader. The first byte picks the kind of file (scheme, library block,
// fragment) and, when odd, has the rest taken as the body and given a sound header, so the fuzzer gets past
// the checksum into the fields. A file that loads must save to exactly its own bytes and draw; a file that
// does not load must leave the drawing as it was.

#include "fuzz/common/FuzzGui.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramFile.h"
#include "platform/diagram/DiagramPainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

using namespace sprout;

namespace {

QByteArray WithHeader(TDiagramFileKind kind, const char *data, std::size_t size)
{
    QByteArray out(kDiagramMagic, sizeof kDiagramMagic);
    char b[4];
    qToBigEndian<quint16>(kDiagramVersion, b);
    out.append(b, 2);
    qToBigEndian<quint16>(quint16(kind), b);
    out.append(b, 2);
    qToBigEndian<quint32>(quint32(size), b);
    out.append(b, 4);
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(data), uInt(size))), b);
    out.append(b, 4);
    out.append(data, qsizetype(size));
    return out;
}

} // namespace

extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    sproutfuzz::StartGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const TDiagramFileKind kind = TDiagramFileKind(1 + (data[0] >> 1) % 3);
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const QByteArray bytes = (data[0] & 1) ? WithHeader(kind, rest, size - 1) : QByteArray(rest, qsizetype(size - 1));

    if (kind != TDiagramFileKind::Scheme) {
        TDiagramContent content;
        content.NextId = 7;
        const TDiagramResult result = DecodeDiagram(bytes, kind, content);
        if (!result.Ok()) {
            if (content.NextId != 7 || result.Detail.isEmpty())
                std::abort();
            return 0;
        }
        if (EncodeDiagram(content, kind) != bytes)
            std::abort();
        TDiagram target;
        target.AddBlock(TDiagramShape::Rectangle, QRectF(0, 0, 10, 10));
        if (kind == TDiagramFileKind::Fragment && !content.Objects.empty() && !target.Paste(bytes))
            std::abort();
        if (kind == TDiagramFileKind::LibraryBlock)
            target.PlaceObjects(content.Objects, QPointF(100, 100));
        target.SaveToBytes();
        return 0;
    }

    TDiagram diagram;
    diagram.AddBlock(TDiagramShape::Ellipse, QRectF(1, 2, 3, 4), QStringLiteral("before"));
    const TDiagramContent before = diagram.Content();
    const TDiagramResult result = diagram.LoadFromBytes(bytes);
    if (!result.Ok()) {
        if (!(diagram.Content() == before) || result.Detail.isEmpty())
            std::abort();
        return 0;
    }
    if (diagram.SaveToBytes() != bytes)
        std::abort();
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.scale(0.05, 0.05);
    PaintDiagramObjects(painter, diagram);
    painter.end();
    diagram.ObjectAt(QPointF(10, 10));
    diagram.SelectAll();
    diagram.MoveSelection(QPointF(1, 1));
    diagram.DeleteSelection();
    while (diagram.Undo()) {
    }
    if (diagram.SaveToBytes() != bytes)
        std::abort();
    return 0;
}
