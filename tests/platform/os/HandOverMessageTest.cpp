/*
 * Checks the framing ParseHandOverMessage reads: a header of three 32-bit words (magic, kind, byte
 * count), then text. Header builds raw headers so tests can state magics and counts the encoder
 * never writes.
 */
#include "platform/os/HandOver.h"

#include <gtest/gtest.h>

using namespace sprout;

namespace {

struct TRead
{
    THandOverParse Result = THandOverParse::Incomplete;
    quint32 Kind = 0;
    QString Text;
    qsizetype Length = 0;
};

TRead Read(const QByteArray &bytes)
{
    TRead r;
    r.Result = ParseHandOverMessage(bytes, &r.Kind, &r.Text, &r.Length);
    return r;
}

QByteArray Header(quint32 magic, quint32 kind, quint32 size)
{
    QByteArray out;
    // Least significant byte first, so each header is 12 bytes.
    for (quint32 v : {magic, kind, size})
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

} // namespace

TEST(HandOverMessage, EveryShorterPrefixWaitsAndTheWholeMessageReads)
{
    const QString path = QStringLiteral(u"/home/ира/Sprouthold/Томаты.spproject");
    const QByteArray message = EncodeHandOverMessage(1, path);
    // Every cut short of the end, inside the header too, waits rather than refuses.
    for (qsizetype cut = 0; cut < message.size(); ++cut)
        EXPECT_EQ(Read(message.left(cut)).Result, THandOverParse::Incomplete) << cut;
    // Bytes after the message are not part of it.
    const TRead r = Read(message + QByteArray("more"));
    ASSERT_EQ(r.Result, THandOverParse::Complete);
    EXPECT_EQ(r.Kind, 1u);
    EXPECT_EQ(r.Text, path);
    // Length ends at the message, leaving the trailing bytes unread.
    EXPECT_EQ(r.Length, message.size());
}

TEST(HandOverMessage, ForeignOrOversizedHeadersAreRefusedAndTextEndsAtItsZero)
{
    EXPECT_EQ(Read(Header(0x12345678, 1, 2) + QByteArray("a\0", 2)).Result, THandOverParse::Refused);
    // Too large a count is refused from the header alone, before any text.
    EXPECT_EQ(Read(Header(0x53484F31, 1, kMaxHandOverBytes + 2)).Result, THandOverParse::Refused);
    EXPECT_EQ(Read(Header(0x53484F31, 1, 0xFFFFFFFFu)).Result, THandOverParse::Refused);
    // The largest allowed count is only waited for.
    EXPECT_EQ(Read(Header(0x53484F31, 1, kMaxHandOverBytes + 1)).Result, THandOverParse::Incomplete);

    const TRead empty = Read(Header(0x53484F31, 7, 0));
    ASSERT_EQ(empty.Result, THandOverParse::Complete);
    EXPECT_EQ(empty.Kind, 7u);
    EXPECT_TRUE(empty.Text.isEmpty());
    EXPECT_EQ(empty.Length, 12);

    // The text stops at the first zero, while Length still covers all 12 + 6 = 18 bytes.
    const TRead cut = Read(Header(0x53484F31, 1, 6) + QByteArray("/a\0/b\xFF\0", 6));
    ASSERT_EQ(cut.Result, THandOverParse::Complete);
    EXPECT_EQ(cut.Text, QStringLiteral("/a"));
    EXPECT_EQ(cut.Length, 18);
}
