#include "platform/files/SafeFile.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

TEST(SafeFile, FailureKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("kept")));
    ::chmod(dir.toLocal8Bit().constData(), 0500);
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, QByteArray("lost"), &error));
    EXPECT_FALSE(error.isEmpty());
    ::chmod(dir.toLocal8Bit().constData(), 0700);
    QByteArray back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, QByteArray("kept"));
}

TEST(SafeFile, MissingFolderAndMissingFileFail)
{
    QString error;
    EXPECT_FALSE(WriteFileAtomically(sprouttest::TestHome() + "/no/such/dir/x.dat", "x", &error));
    QByteArray bytes;
    EXPECT_FALSE(ReadWholeFile(sprouttest::TestHome() + "/none.dat", bytes));
}
