// The reasons of failed file operations are Russian whatever the session's language, Qt's English part and
// the system's text in the session's language replaced alike.
#include "platform/files/FileError.h"
#include "platform/files/SafeFile.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

using namespace sprout;

TEST(FileError, TheErrorsOfFileOperationsReadInRussian)
{
    const struct
    {
        int code;
        const char16_t *text;
    } cases[] = {
        {ENOSPC, u"на диске нет свободного места"},
        {EDQUOT, u"превышена дисковая квота пользователя"},
        {EFBIG, u"файл больше, чем допускает система"},
        {EACCES, u"нет прав доступа"},
        {EROFS, u"носитель доступен только для чтения"},
        {ENOENT, u"файл или папка не найдены"},
        {EEXIST, u"файл или папка с таким именем уже существуют"},
        {EISDIR, u"это папка, а не файл"},
        {EIO, u"ошибка ввода-вывода носителя"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileErrorReason(c.code), QString::fromUtf16(c.text)) << c.code;
    // One without a text of its own is named by its number, the system's text following.
    EXPECT_TRUE(FileErrorReason(EHOSTDOWN).startsWith(QStringLiteral(u"ошибка файловой системы № %1 (").arg(EHOSTDOWN)));
    EXPECT_EQ(FileErrorReason(std::make_error_code(std::errc::no_space_on_device)),
              QStringLiteral(u"на диске нет свободного места"));
}

// Qt's file errors carry the system's text in the session's language; the error is found by it.
TEST(FileError, QtsFileErrorsReadInRussian)
{
    const QString dir = sprouttest::MakeScratchDir();
    QFile missing(dir + "/none.jpg");
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorReason(missing), QStringLiteral(u"файл или папка не найдены"));
    QFile folder(dir);
    ASSERT_FALSE(folder.open(QIODevice::WriteOnly));
    EXPECT_EQ(FileErrorReason(folder), QStringLiteral(u"это папка, а не файл"));
}

// A copy that runs out of room says so in Russian, whichever part of the copy failed. The file size limit
// stands in for a full disk: the write fails the same way, with EFBIG for ENOSPC.
TEST(FileError, ACopyThatCannotBeWrittenOrReadGivesARussianReason)
{
    const QString dir = sprouttest::MakeScratchDir();
    ASSERT_TRUE(WriteFileAtomically(dir + "/big.jpg", QByteArray(256 * 1024, 'j')));
    QString error;
    EXPECT_FALSE(CopyToNewFile(dir + "/none.jpg", dir + "/1.jpg", &error));
    EXPECT_EQ(error, QStringLiteral(u"файл или папка не найдены"));
    ASSERT_TRUE(WriteFileAtomically(dir + "/2.jpg", "taken"));
    EXPECT_FALSE(CopyToNewFile(dir + "/big.jpg", dir + "/2.jpg", &error));
    EXPECT_EQ(error, QStringLiteral(u"файл или папка с таким именем уже существуют"));

    rlimit kept {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
    rlimit capped = kept;
    capped.rlim_cur = 64 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
    const bool copied = CopyToNewFile(dir + "/big.jpg", dir + "/3.jpg", &error);
    ::setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(copied);
    EXPECT_EQ(error, QStringLiteral(u"файл больше, чем допускает система"));
    EXPECT_FALSE(QFile::exists(dir + "/3.jpg"));
}
