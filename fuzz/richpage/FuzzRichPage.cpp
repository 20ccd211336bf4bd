// Feeds outside bytes to the notebook page reader. With the first byte odd, the rest is taken as the
// uncompressed page data and given a header and zlib, so the fuzzer reaches the document tree. A page that
// loads must lay out, save, and load again; a page that does not load must leave the document as it was.

#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichPageFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

#include <zlib.h>

using namespace sprout;

namespace {

QByteArray WithHeader(const char *data, std::size_t size)
{
    QByteArray out(kRichPageMagic, sizeof kRichPageMagic);
    char b[4];
    qToBigEndian<quint16>(kRichPageVersion, b);
    out.append(b, 2);
    qToBigEndian<quint16>(0, b);
    out.append(b, 2);
    qToBigEndian<quint32>(quint32(size), b);
    out.append(b, 4);
    uLongf packedSize = compressBound(uLong(size));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(data),
                  uLong(size), 1)
        != Z_OK)
        std::abort();
    packed.resize(qsizetype(packedSize));
    out.append(packed);
    return out;
}

} // namespace

// Fontconfig keeps the patterns of every font family asked for (a page may name any) for the life of the
// process: its caches are not the page reader's leaks.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // Font caches are filled once, on the first layout; filling them here keeps them out of the leak check.
    TRichDocument warm;
    warm.AppendParagraph(QStringLiteral(u"Рассада"));
    warm.Document()->documentLayout()->documentSize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const QByteArray bytes = (data[0] & 1) ? WithHeader(rest, size - 1) : QByteArray(rest, qsizetype(size - 1));

    TRichDocument document;
    document.AppendParagraph(QStringLiteral("before"));
    const QString before = document.Document()->toPlainText();
    const TRichPageResult result = DecodeRichPage(bytes, document);
    if (!result.Ok()) {
        if (document.Document()->toPlainText() != before)
            std::abort();
        return 0;
    }
    document.Document()->setTextWidth(600);
    document.Document()->documentLayout()->documentSize();
    const QByteArray saved = EncodeRichPage(document);
    TRichDocument again;
    if (!DecodeRichPage(saved, again).Ok())
        std::abort();
    if (again.Document()->toPlainText() != document.Document()->toPlainText())
        std::abort();
    return 0;
}
