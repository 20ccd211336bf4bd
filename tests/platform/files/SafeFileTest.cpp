#include "platform/files/SafeFile.h"
#include "TestEnv.h"
#include "FileSizeLimit.h"
#include "HugeFile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Descriptors of this process that name something in folder (a replaced file shows as "<path> (deleted)").
static QStringList OpenFilesIn(const QString &folder)
{
    QStringList open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder + QLatin1Char('/')))
            open << target;
    }
    return open;
}

// A large file replaced is freed off the saving thread; once that is done nothing of it is held, whatever
// the sizes on either side, and the new bytes are what the file holds.
TEST(SafeFile, AReplacedFileIsFreedAfterTheSaveAndNothingOfItIsHeld)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    const qsizetype kLarge = qsizetype(3) << 20;
    const struct {
        qsizetype before, after;
    } cases[] = {{kLarge, kLarge + 1}, {kLarge, 10}, {10, kLarge}, {10, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        ASSERT_TRUE(WriteFileAtomically(path, QByteArray(c.before, 'a')));
        const QByteArray next(c.after, 'b');
        ASSERT_TRUE(WriteFileAtomically(path, next));
        QByteArray back;
        ASSERT_TRUE(ReadWholeFile(path, back));
        EXPECT_TRUE(back == next);
        WaitForReplacedFilesReleased();
        EXPECT_EQ(OpenFilesIn(dir).join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({"journal.dat"}));
    }
}

TEST(SafeFile, FailureKeepsTheOldFile)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("kept")));
    QString error;
    {
        sprouttest::TFileSizeLimit limit(2);
        ASSERT_TRUE(limit.Set());
        EXPECT_FALSE(WriteFileAtomically(path, QByteArray("lost, and longer than the limit"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    QByteArray back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, QByteArray("kept"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList({"journal.dat"}));
}

// A save killed while writing leaves its temporary file beside the target under a name that is the program's
// own, which nothing a grower names a copy can match.
TEST(SafeFile, ASaveKilledWhileWritingLeavesAnUnmistakableTemporaryName)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QString path = dir + "/journal.dat";
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("kept")));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The file size limit ends the process in the middle of its write (SIGXFSZ).
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 10;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
        (void)WriteFileAtomically(path, QByteArray(1000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    EXPECT_EQ(names[0], "journal.dat");
    EXPECT_TRUE(names[1].startsWith("journal.dat.sprouthold-tmp-")) << names[1].toStdString();
    EXPECT_TRUE(IsSafeFileTemporaryName(names[1]));
    QByteArray back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, QByteArray("kept"));

    for (const char *name : {"journal.dat.copy01", "journal.dat.a1B2c3", "journal.dat.Ab12Cd", ".sprouthold-tmp-a1B2c3",
                             "journal.dat.sprouthold-tmp-a1B2", "journal.dat.sprouthold-tmp-a1B2c3.jpg"})
        EXPECT_FALSE(IsSafeFileTemporaryName(QString::fromLatin1(name))) << name;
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
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer needs the whole address space";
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
    EXPECT_TRUE(error.contains(QStringLiteral(u"больше свободной памяти"))) << error.toStdString();
}

// What killed saves left in a folder that other running copies of the program write into too: only the
// temporary files of the program's own targets go, and of those only ones no save holds and old enough that
// no save could be about to take or just have let go of them.
TEST(SafeFile, LeftoversInASharedFolderGoUnlessASaveMayStillHoldThem)
{
    const QString dir = sprouttest::MakeScratchDir();
    const auto make = [&](const QString &name, bool old) {
        EXPECT_TRUE(sprouttest::WriteAgedFile(dir + "/" + name, "partial", old ? kLeftoverAgeSeconds + 60 : 0));
        return dir + "/" + name;
    };
    const QString abandoned = make("mru.list.sprouthold-tmp-a1B2c3", true);
    const QString young = make("mru.list.sprouthold-tmp-Young1", false);
    const QString held = make("templates.dat.sprouthold-tmp-Held01", true);
    const QString others = make("notes.txt.sprouthold-tmp-a1B2c3", true);
    const QString plain = make("mru.list.a1B2c3", true);
    // A save of another copy holds its temporary file locked while it writes.
    const int lock = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const QStringList ours = {"mru.list", "templates.dat"};
    RemoveLeftoverTemporaries(dir, [&](const QString &target) { return ours.contains(target); }, true);
    EXPECT_FALSE(QFile::exists(abandoned));
    for (const QString &kept : {young, held, others, plain})
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
    ::close(lock);
    RemoveLeftoverTemporaries(dir, [&](const QString &target) { return ours.contains(target); }, true);
    EXPECT_FALSE(QFile::exists(held));
}
