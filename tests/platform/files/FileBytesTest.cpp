#include "platform/files/FileBytes.h"
#include "platform/files/SafeFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace sprout;

namespace {

QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 seed = 2024;
    for (qsizetype i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = char(seed >> 24);
    }
    return bytes;
}

} // namespace

// Small and large files (the large ones in huge-page memory of their own) read back byte for byte, and a file can be
// read again into the same holder.
TEST(FileBytes, ReadsEveryFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFileBytes bytes;
    constexpr auto large = qsizetype(TFileBytes::kLargeFile);
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(4097), qsizetype(11 << 20) + 3, large - 1, large,
                                 large + 12345}) {
        SCOPED_TRACE(size);
        const QByteArray content = Pattern(size);
        const QString path = dir.filePath(QStringLiteral("f%1.dat").arg(size));
        ASSERT_TRUE(WriteFileAtomically(path, content));
        QString error;
        ASSERT_TRUE(bytes.Read(path, &error)) << error.toStdString();
        ASSERT_EQ(bytes.Size(), std::size_t(size));
        EXPECT_EQ(std::memcmp(bytes.Data(), content.constData(), std::size_t(size)), 0);
    }
}

TEST(FileBytes, AMissingOrUnreadableFileFailsWithItsReason)
{
    QTemporaryDir dir;
    TFileBytes bytes;
    QString error;
    EXPECT_FALSE(bytes.Read(dir.filePath(QStringLiteral("none.dat")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytes.Size(), 0u);
    // A folder is no file to read.
    error.clear();
    EXPECT_FALSE(bytes.Read(dir.path(), &error));
    EXPECT_EQ(bytes.Size(), 0u);
}
