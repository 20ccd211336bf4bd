#include "platform/files/SafeFile.h"
#include "TestEnv.h"
#include "HugeFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <sys/resource.h>

using namespace sprout;

TEST(SafeFile, ReplacesContentAndLeavesNoTemporaryBehind)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("first")));
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("second, longer")));
    QByteArray back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, QByteArray("second, longer"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({"journal.dat"}));
}

// A write that fails half-way, made without file permissions (root ignores those): the process may write no
// more than a few bytes into any file while the limit stands, so the new content cannot be written out.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &fOld);
        fOldSignal = ::signal(SIGXFSZ, SIG_IGN); // the write then fails with EFBIG instead of ending the process
        rlimit limit = fOld;
        limit.rlim_cur = bytes;
        fSet = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &fOld);
        ::signal(SIGXFSZ, fOldSignal);
    }
    bool Set() const { return fSet; }

private:
    rlimit fOld{};
    sighandler_t fOldSignal = SIG_DFL;
    bool fSet = false;
};

TEST(SafeFile, FailureKeepsTheOldFile)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("kept")));
    QString error;
    {
        TFileSizeLimit limit(2);
        ASSERT_TRUE(limit.Set());
        EXPECT_FALSE(WriteFileAtomically(path, QByteArray("lost, and longer than the limit"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    QByteArray back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, QByteArray("kept"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({"journal.dat"}));
}

TEST(SafeFile, MissingFolderAndMissingFileFail)
{
    QString error;
    EXPECT_FALSE(WriteFileAtomically(sprouttest::TestHome() + "/no/such/dir/x.dat", "x", &error));
    QByteArray bytes;
    EXPECT_FALSE(ReadWholeFile(sprouttest::TestHome() + "/none.dat", bytes));
}

// A damaged file system can give a file any size: one larger than the memory to be had fails to read, with
// the reason, instead of ending the program. The test caps its own address space so that the file cannot be
// read on any machine.
TEST(SafeFile, AFileLargerThanMemoryFailsToReadInsteadOfEndingTheProgram)
{
    if (sprouttest::kAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer needs the whole address space";
    const QString path = sprouttest::MakeScratchDir() + "/page.rtf";
    QString error;
    if (!sprouttest::WriteHugeSparseFile(path, QByteArray("{\\rtf1 kept}"), &error))
        GTEST_SKIP() << "no sparse file of 64 GiB here: " << error.toStdString();
    QByteArray bytes("before");
    bool read = true;
    EXPECT_EQ(sprouttest::RunWithAddressSpaceCapped([&] { read = ReadWholeFile(path, bytes, &error); }),
              sprouttest::TCappedRun::Returned);
    QFile::remove(path);
    EXPECT_FALSE(read);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.contains("larger than the memory")) << error.toStdString();
}
