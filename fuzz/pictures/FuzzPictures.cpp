// Feeds outside bytes as a picture file to the program's own picture readers: the thumbnails of the
// Pictures folder's photos (the day's media panel and the gallery at its smallest, first and largest zoom),
// a scheme block's picture and background, and a picture inside a notebook page. Whatever the bytes (a
// damaged file, a header that promises a picture of giga-pixels), a thumbnail is empty or fits its box, a
// scheme takes only a picture within its size limit and says why it refused one, and a page takes a picture
// only when it can show it, keeping its bytes as given.

#include "fuzz/common/FuzzFiles.h"
#include "fuzz/common/FuzzGui.h"

#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramFile.h"
#include "platform/diagram/DiagramPainter.h"
#include "platform/richtext/RichDocument.h"
#include "platform/shelllist/ShellThumbnail.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <iterator>

using namespace sprout;

namespace {

// The thumbnail boxes: the day's photos and the gallery's first zoom, the gallery's smallest and largest.
constexpr int kThumbSides[] = {90, 50, 800};

void CheckThumbnail(const QString &path, int side)
{
    const QImage thumb = MakeShellThumbnail(path, side, side);
    if (!thumb.isNull() && (thumb.width() > side || thumb.height() > side || thumb.width() < 1 || thumb.height() < 1))
        std::abort();
}

void CheckScheme(const QByteArray &bytes)
{
    TDiagram diagram;
    const qint32 block = diagram.AddBlock(TDiagramShape::Rectangle, QRectF(10, 10, 120, 80));
    QString why;
    if (!diagram.SetPicture(block, bytes, &why)) {
        if (why.isEmpty())
            std::abort();
        return;
    }
    // The same picture as the page's background, which the same reader takes.
    if (!diagram.SetBackground(bytes, &why))
        std::abort();
    const TDiagramContent &c = diagram.Content();
    if (c.Background != bytes || c.BackgroundImage.isNull() || c.BackgroundImage.width() > kDiagramMaxPictureSide
        || c.BackgroundImage.height() > kDiagramMaxPictureSide)
        std::abort();
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.scale(0.25, 0.25);
    PaintDiagramObjects(painter, diagram);
}

void CheckPage(const QByteArray &bytes)
{
    TRichDocument page;
    QTextCursor cursor(page.Document());
    if (!page.InsertPicture(cursor, bytes))
        return;
    // The picture keeps its bytes under its name.
    const QString name = cursor.charFormat().toImageFormat().name();
    if (name.isEmpty() || page.PictureBytes(name) != bytes)
        std::abort();
    QImage canvas(300, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    page.Document()->drawContents(&painter, QRectF(canvas.rect()));
}

} // namespace

extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt says of every refused size bomb that it was refused.
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio=false");
    sproutfuzz::StartGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    // Photos are read by their file; the suffix does not choose the reader. One of the thumbnail sizes per
    // input, by its length, so that each input costs a few decodes only.
    CheckThumbnail(sproutfuzz::WriteScratch("photo.jpg", bytes, size), kThumbSides[size % std::size(kThumbSides)]);
    const QByteArray picture(bytes, qsizetype(size));
    CheckScheme(picture);
    CheckPage(picture);
    return 0;
}
