// A project folder where the lock file cannot be written: on read-only media the project opens without
// one (nothing can be overwritten there); on a full disk or any other failure to write it is not opened,
// for a second program would then open it too and the two would save over each other.
#include "engine/engine/SproutholdEngine.h"
#include "EngineResultMessage.h"

#include "platform/files/FileError.h"
#include "platform/base/DayCount.h"
#include "FileSizeLimit.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sched.h>
#include <sys/mount.h>

namespace sprout {
namespace {

namespace fs = std::filesystem;

// A copy of a new project at `folder`: its project file and project folder side by side.
QString ProjectCopyIn(const QString &folder, const QString &name)
{
    TSproutholdEngine made;
    made.ProjectName = name;
    QString error;
    EXPECT_TRUE(sprouttest::WithMessage(made.CreateNewProject(daycount::FromDate(QDate(2024, 3, 1)), 5), error))
        << error.toStdString();
    const QString file = folder + QLatin1Char('/') + QFileInfo(made.ProjectFilePath).fileName();
    const fs::path projectFolder = made.ProjectPath.toStdString();
    const QString madeFile = made.ProjectFilePath;
    made = TSproutholdEngine(); // its lock goes with it
    fs::copy(projectFolder, fs::path(folder.toStdString()) / projectFolder.filename(), fs::copy_options::recursive);
    EXPECT_TRUE(QFile::copy(madeFile, file));
    return file;
}

bool HasLock(const QString &projectFile)
{
    return QFileInfo::exists(QFileInfo(projectFile).absolutePath() + QLatin1Char('/')
                             + QFileInfo(projectFile).completeBaseName() + QLatin1Char('/')
                             + TSproutholdEngine::ProjectLockFileName());
}

// A small file system of this test's own, in a mount namespace of its own so that nothing outside sees it.
class TSmallFileSystem
{
public:
    TSmallFileSystem()
    {
        fPath = sprouttest::MakeScratchDir(QStringLiteral("small"));
        fMounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                   && ::mount("tmpfs", QFile::encodeName(fPath).constData(), "tmpfs", 0, "size=512k") == 0;
    }
    ~TSmallFileSystem()
    {
        if (fMounted)
            ::umount2(QFile::encodeName(fPath).constData(), MNT_DETACH);
    }
    bool Mounted() const { return fMounted; }
    const QString &Path() const { return fPath; }
    bool MakeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(fPath).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Writes a file until the file system takes no more.
    void Fill()
    {
        QFile filler(fPath + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void Free() { QFile::remove(fPath + QStringLiteral("/filler")); }

private:
    QString fPath;
    bool fMounted = false;
};

void ExpectRefusedForTheLock(TSproutholdEngine &engine, const TEngineResult &r, const QString &reason)
{
    EXPECT_TRUE(r.IsFailed());
    EXPECT_TRUE(r.Message().contains(QStringLiteral(u"не удалось создать файл блокировки"))) << r.Message().toStdString();
    EXPECT_TRUE(r.Message().contains(reason)) << r.Message().toStdString();
    EXPECT_FALSE(engine.ProjectLockedElsewhere);
    EXPECT_FALSE(engine.JournalStore());
}

} // namespace

TEST(ProjectLockFailure, AFullDiskRefusesTheProjectUntilThereIsRoomAgain)
{
    TSmallFileSystem disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    const QString file = ProjectCopyIn(disk.Path(), QStringLiteral("Полный диск"));
    disk.Fill();

    TSproutholdEngine first;
    first.ProjectFilePath = file;
    ExpectRefusedForTheLock(first, first.LoadProject(), QStringLiteral(u"на диске нет свободного места"));
    EXPECT_FALSE(HasLock(file));
    // No probe of the failure stays behind.
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath() + "/" + QFileInfo(file).completeBaseName())
                  .entryList({QStringLiteral(".sprouthold*")}, QDir::Files | QDir::Hidden),
              QStringList());

    disk.Free();
    TSproutholdEngine again;
    again.ProjectFilePath = file;
    EXPECT_TRUE(again.LoadProject().IsDone());
    EXPECT_TRUE(HasLock(file));
}

TEST(ProjectLockFailure, AFileTooLargeForTheLimitRefusesTheProject)
{
    const QString file = ProjectCopyIn(sprouttest::MakeScratchDir(QStringLiteral("limited")), QStringLiteral("Лимит"));
    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    TEngineResult r = TEngineResult::NothingToDo();
    {
        sprouttest::TFileSizeLimit limit(0);
        ASSERT_TRUE(limit.Set());
        r = engine.LoadProject();
    }
    ExpectRefusedForTheLock(engine, r, sprout::FileErrorReason(EFBIG));
    EXPECT_FALSE(HasLock(file));
}

TEST(ProjectLockFailure, ReadOnlyMediaOpenWithoutALock)
{
    TSmallFileSystem disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    const QString file = ProjectCopyIn(disk.Path(), QStringLiteral("Только чтение"));
    ASSERT_TRUE(disk.MakeReadOnly());

    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    const TEngineResult r = engine.LoadProject();
    EXPECT_TRUE(r.IsDone()) << r.Message().toStdString();
    EXPECT_TRUE(engine.JournalStore());
    EXPECT_FALSE(engine.ProjectLockedElsewhere);
    EXPECT_FALSE(HasLock(file));
}

} // namespace sprout
