// Feeds outside bytes to the reader of hand-over messages as they arrive on the socket, whole and cut at
// every length the first byte picks. A message is complete at one length only and stays complete with more
// bytes behind it; a shorter prefix is never taken for it; what is taken is within the bounds and encodes
// back to a message that reads the same.

#include "platform/os/HandOver.h"

#include <cstdint>
#include <cstdlib>

using namespace sprout;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    quint32 kind = 0;
    QString text;
    qsizetype length = 0;
    const THandOverParse whole = ParseHandOverMessage(bytes, &kind, &text, &length);
    if (whole == THandOverParse::Complete) {
        if (length < 12 || length > bytes.size() || length > 12 + qsizetype(kMaxHandOverBytes) + 1)
            std::abort();
        if (text.contains(QChar(0)) || text.toUtf8().size() > 3 * (length - 12))
            std::abort();
        // The same message with anything after it, and the message alone, read the same.
        quint32 k2 = 0;
        QString t2;
        qsizetype l2 = 0;
        if (ParseHandOverMessage(bytes.left(length), &k2, &t2, &l2) != THandOverParse::Complete || k2 != kind
            || t2 != text || l2 != length)
            std::abort();
        if (ParseHandOverMessage(bytes + QByteArray("tail", 4), &k2, &t2, &l2) != THandOverParse::Complete
            || l2 != length)
            std::abort();
        // Ours, written again, reads back the same (a text from broken UTF-8 is already replaced).
        const QByteArray again = EncodeHandOverMessage(kind, text);
        if (ParseHandOverMessage(again, &k2, &t2, &l2) != THandOverParse::Complete || k2 != kind || t2 != text
            || l2 != again.size())
            std::abort();
    }
    // Cut short: a prefix of a complete message is incomplete, or refused already by its header.
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(data[0]) % (bytes.size() + 1);
    quint32 k3 = 0;
    QString t3;
    qsizetype l3 = 0;
    const THandOverParse part = ParseHandOverMessage(bytes.left(cut), &k3, &t3, &l3);
    if (whole == THandOverParse::Complete && cut < length && part == THandOverParse::Complete)
        std::abort();
    if (whole == THandOverParse::Refused && cut >= 12 && part != THandOverParse::Refused)
        std::abort();
    if (whole == THandOverParse::Incomplete && part == THandOverParse::Complete)
        std::abort();
    return 0;
}
