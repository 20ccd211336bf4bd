// What the engine does with damaged, crafted or hostile project folders, oversized day counts, a second
// program on the same project, and saves cut short: nothing stored is lost and every refusal has a reason.
#include "engine/engine/SproutholdEngine.h"
#include "EngineResultMessage.h"

#include "engine/encoding/DynArray.h"
#include "engine/store/ChartMemory.h"
#include "engine/store/GalleryMemory.h"
#include "engine/store/SchemesMemory.h"
#include "platform/files/SafeFile.h"
#include "platform/base/DayCount.h"
#include "Sanitizer.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QCoreApplication>

#include <cmath>
#include <limits>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>


namespace sprout {
namespace {

QByteArray ReadBytes(const QString &path)
{
    QByteArray bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

void CreateProject(TSproutholdEngine &engine, const QString &name, uint32_t days = 5)
{
    engine.ProjectName = name;
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(engine.CreateNewProject(daycount::FromDate(QDate(2024, 3, 1)), days), error))
        << error.toStdString();
}

// Crafted input ---------------------------------------------------------------------------------------------

// A journal.dat of about 10 MB whose day list claims 9.5 million days: every field up to the day count is
// a real journal's, then the count, a checksum and zeros.
QByteArray CraftedJournal()
{
    TSproutholdProjects projects(1);
    projects[0].Name = QStringLiteral("x");
    QByteArray bytes = SaveProjects(projects);
    // The empty day list is the first empty blob after the three empty item lists: find it by encoding
    // the same project with one day and comparing.
    TSproutholdProjects withDay = projects;
    withDay[0].DayItems.append(TDayItem{});
    const QByteArray longer = SaveProjects(withDay);
    qsizetype at = 0;
    while (at < bytes.size() && bytes[at] == longer[at])
        ++at;
    // bytes[at] is the day count (0) of the empty list in the shorter form.
    QByteArray crafted = bytes.left(at);
    crafted += EncodeVarUInt32(9500000);
    crafted += QByteArray(4, '\0');
    crafted += QByteArray(10 * 1024 * 1024, '\0');
    return crafted;
}

TEST(CraftedJournal, ClaimingMillionsOfDaysFailsBeforeReservingThem)
{
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer needs the whole address space";
    const QByteArray crafted = CraftedJournal();
    ASSERT_GT(crafted.size(), 10 * 1024 * 1024);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // At most 400 MB more than the child has now: the days announced would need several GB.
        long pages = 0;
        if (FILE *f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + 400ull * 1024 * 1024;
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_AS, &rl);
        TSproutholdProjects loaded;
        const bool ok = LoadProjects(crafted, loaded);
        ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the crafted journal loaded";
}

TEST(CraftedJournal, DatesOutsideTheCalendarAreRefusedOnLoad)
{
    const double cases[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1e300, -1e300, 3e6, -7e5};
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("dates"));
    for (const double bad : cases) {
        SCOPED_TRACE(bad);
        for (int where = 0; where < 3; ++where) {
            TSproutholdJournalMemory journal;
            journal.NewProject(QStringLiteral("d"), daycount::FromDate(QDate(2024, 3, 1)), 3);
            journal.AddPlant(QStringLiteral("p"), QString(), 45000, 45010, QString(), 0);
            TSproutholdProject &p = journal.ilVerdello[0];
            if (where == 0)
                p.DayItems[1].ReportDate = bad;
            else if (where == 1)
                p.PlantItems[0].StartDate = bad;
            else
                p.PlantItems[0].EndDate = bad;
            ASSERT_TRUE(journal.SaveToFile(dir + "/journal.dat"));
            TSproutholdJournalMemory loaded;
            EXPECT_FALSE(loaded.LoadFromFile(dir + "/journal.dat")) << where;
            EXPECT_FALSE(loaded.HasProject());
        }
    }
    // The calendar's own ends still load.
    TSproutholdJournalMemory journal;
    journal.NewProject(QStringLiteral("d"), daycount::kFirstCount, 1);
    journal.AddPlant(QStringLiteral("p"), QString(), daycount::kFirstCount, daycount::kEndCount - 1, QString(), 0);
    ASSERT_TRUE(journal.SaveToFile(dir + "/journal.dat"));
    TSproutholdJournalMemory loaded;
    EXPECT_TRUE(loaded.LoadFromFile(dir + "/journal.dat"));
}

// Day counts ------------------------------------------------------------------------------------------------

TEST(DayCounts, ANewProjectPastTheBoundIsRefusedWithAMessage)
{
    for (const uint32_t days : {daycount::kMaxJournalDays + 1, 100000u, 2147483647u, 4294967295u}) {
        SCOPED_TRACE(days);
        TSproutholdEngine engine;
        engine.ProjectName = QStringLiteral("Big%1").arg(days);
        const TEngineResult created = engine.CreateNewProject(daycount::FromDate(QDate(2024, 3, 1)), days);
        EXPECT_TRUE(created.IsFailed());
        EXPECT_TRUE(created.Message().contains(QString::number(daycount::kMaxJournalDays)))
            << created.Message().toStdString();
        EXPECT_FALSE(engine.JournalStore());
        EXPECT_FALSE(QFileInfo::exists(TSproutholdEngine::ProjectsFolder() + "/" + engine.ProjectName));
    }
}

TEST(DayCounts, TimetableChangesPastTheBoundsAreRefusedAndReported)
{
    TSproutholdEngine engine;
    CreateProject(engine, QStringLiteral("Timetable bounds"));
    const QByteArray before = ReadBytes(engine.ProjectPath + "/journal.dat");
    struct TCase {
        int32_t Action;
        uint32_t Days;
    };
    const TCase refused[] = {
        {2, daycount::kMaxJournalDays},      // more days at the end: past the bound
        {3, 2147483647u},                    // before the beginning
        {0, 4000000u},                       // forward past the year 9999
        {1, 1000000u},                       // backward before the year 1
        {4, 5u},                             // shorter at the end by every day there is
        {5, 6u},                             // at the beginning by more
        {4, 4294967295u},
    };
    for (const TCase &c : refused) {
        SCOPED_TRACE(testing::Message() << c.Action << " " << c.Days);
        const TEngineResult result = engine.ProcTimetable(c.Action, c.Days);
        EXPECT_TRUE(result.IsFailed());
        EXPECT_FALSE(result.Message().isEmpty());
        EXPECT_EQ(engine.JournalStore()->ilVerdello[0].DayItems.size(), 5);
        EXPECT_EQ(ReadBytes(engine.ProjectPath + "/journal.dat"), before);
    }
    // One day more than the bound is refused; the cut that leaves one day is done.
    EXPECT_TRUE(engine.ProcTimetable(3, daycount::kMaxJournalDays - 4).IsFailed());
    EXPECT_TRUE(engine.ProcTimetable(4, 4).IsDone());
    EXPECT_EQ(engine.JournalStore()->ilVerdello[0].DayItems.size(), 1);
}

// Loading ---------------------------------------------------------------------------------------------------

TEST(LoadFailures, EachNamesTheFileOrFolder)
{
    TSproutholdEngine made;
    CreateProject(made, QStringLiteral("Load failures"));
    const QString file = made.ProjectFilePath;
    const QString journal = made.ProjectPath + "/journal.dat";
    const QByteArray good = ReadBytes(journal);
    made.prjMemory.reset();

    {
        TSproutholdEngine engine;
        engine.ProjectFilePath = file + ".missing";
        const TEngineResult r = engine.LoadProject();
        EXPECT_TRUE(r.IsFailed());
        EXPECT_TRUE(r.Message().contains(file + ".missing")) << r.Message().toStdString();
    }
    {
        ASSERT_TRUE(WriteFileAtomically(journal, good.left(good.size() - 3)));
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        const TEngineResult r = engine.LoadProject();
        EXPECT_TRUE(r.IsFailed());
        EXPECT_TRUE(r.Message().contains(journal)) << r.Message().toStdString();
        EXPECT_TRUE(r.Message().contains(QStringLiteral(u"повреждён"))) << r.Message().toStdString();
        ASSERT_TRUE(WriteFileAtomically(journal, good));
    }
    {
        const QString other = QFileInfo(file).absolutePath() + "/Elsewhere.spproject";
        ASSERT_TRUE(WriteFileAtomically(other, "[Project]\r\nname=x\r\nworkdir=NoSuchFolder\r\n"));
        TSproutholdEngine engine;
        engine.ProjectFilePath = other;
        const TEngineResult r = engine.LoadProject();
        EXPECT_TRUE(r.IsFailed());
        EXPECT_TRUE(r.Message().contains(other)) << r.Message().toStdString();
        EXPECT_TRUE(r.Message().contains(QStringLiteral("NoSuchFolder"))) << r.Message().toStdString();
    }
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(journal, QFileDevice::WriteOwner));
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        const TEngineResult r = engine.LoadProject();
        QFile::setPermissions(journal, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_TRUE(r.IsFailed());
        EXPECT_TRUE(r.Message().contains(journal)) << r.Message().toStdString();
    }
    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    EXPECT_TRUE(engine.LoadProject().IsDone());
}

TEST(LoadFailures, DamagedStoresAreSetAsideBeforeTheFirstSave)
{
    TSproutholdEngine made;
    CreateProject(made, QStringLiteral("Set aside"));
    const QString folder = made.ProjectPath;
    const QString file = made.ProjectFilePath;
    made.prjMemory.reset();
    const QByteArray damaged("\x08\x0e\x05 damaged by a disk", 22);
    for (const char *name : {"charts.dat", "gallery.dat", "schemes.dat"})
        ASSERT_TRUE(WriteFileAtomically(folder + "/" + name, damaged));

    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    ASSERT_TRUE(engine.LoadProject().IsDone());
    EXPECT_TRUE(engine.prjChartMemory->Charts.isEmpty());
    ASSERT_TRUE(engine.SaveCharts().IsDone());
    ASSERT_TRUE(engine.SaveGallery().IsDone());
    ASSERT_TRUE(engine.NewScheme(QStringLiteral("s"), QStringLiteral("1.sch")).IsDone());
    for (const char *name : {"charts.dat", "gallery.dat", "schemes.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadBytes(folder + "/" + name + ".unreadable"), damaged);
        EXPECT_NE(ReadBytes(folder + "/" + name), damaged);
    }
    // Once set aside, later saves write the file as usual and keep the set-aside copy.
    ASSERT_TRUE(engine.SaveCharts().IsDone());
    EXPECT_FALSE(QFileInfo::exists(folder + "/charts.dat.unreadable.1"));
}

TEST(LoadFailures, LeftoverTemporaryFilesOfKilledSavesAreRemoved)
{
    TSproutholdEngine made;
    CreateProject(made, QStringLiteral("Leftovers"));
    const QString folder = made.ProjectPath;
    const QString file = made.ProjectFilePath;
    made.prjMemory.reset();
    made.ProjectPath.clear();
    const QStringList leftovers = {"journal.dat.sprouthold-tmp-a1B2c3", "calendar.dat.sprouthold-tmp-ZZZZZZ",
                                   "Notebook/page.rvf.sprouthold-tmp-x0x0x0", "Schemes/gallery.dat.sprouthold-tmp-QxWbTe",
                                   "Sprouthold.spproject.sprouthold-tmp-000000"};
    // Any other name may be the grower's own copy, also one that looks like a save's temporary file of
    // earlier versions ("journal.dat.copy01", "journal.dat.a1B2c3").
    const QStringList kept = {"journal.dat.unreadable", "photo.jpg.abcdef", "Notebook/page.rvf", "notes.txt.a1B2c3",
                              "journal.dat.backup", "journal.dat.Backup", "charts.dat.201412",
                              "Notebook/page.rvf.backup", "Schemes/a.dat.archiv", "journal.dat.copy01",
                              "journal.dat.a1B2c3", "Notebook/page.rvf.x0x0x0", "journal.dat.sprouthold-tmp-a1B2",
                              "Pictures/1.jpg.sprouthold-tmp-a1B2c3"};
    for (const QString &name : leftovers + kept)
        ASSERT_TRUE(WriteFileAtomically(folder + "/" + name, "x"));
    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    ASSERT_TRUE(engine.LoadProject().IsDone());
    for (const QString &name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(folder + "/" + name)) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + name)) << name.toStdString();
}

// Links in a received project ----------------------------------------------------------------------------------

TEST(ProjectLinks, ALinkedDataFileOrFolderIsRefusedAndNothingIsWrittenThrough)
{
    const QString victimDir = sprouttest::MakeScratchDir(QStringLiteral("victim"));
    const QString victim = victimDir + "/precious.txt";
    ASSERT_TRUE(WriteFileAtomically(victim, "precious"));
    for (const char *entry : {"gallery.dat", "charts.dat", "calendar.dat", "jGrid1.dat", "JGRID9.DAT", "Pictures", "Schemes"}) {
        SCOPED_TRACE(entry);
        TSproutholdEngine made;
        CreateProject(made, QStringLiteral("Linked %1").arg(QString::fromLatin1(entry).replace('.', '_')));
        const QString path = made.ProjectPath + "/" + entry;
        const QString file = made.ProjectFilePath;
        made.prjMemory.reset();
        if (QFileInfo(path).isDir())
            ASSERT_TRUE(QDir(path).removeRecursively());
        else
            QFile::remove(path);
        const bool folder = QByteArray(entry).indexOf('.') < 0;
        ASSERT_TRUE(QFile::link(folder ? victimDir : victim, path));

        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        const TEngineResult r = engine.LoadProject();
        EXPECT_TRUE(r.IsFailed());
        EXPECT_TRUE(r.Message().contains(path)) << r.Message().toStdString();
        EXPECT_FALSE(engine.JournalStore());
        EXPECT_EQ(ReadBytes(victim), QByteArray("precious"));
    }
    // A folder that may be entered but not listed still has its links found (an administrator lists anyway).
    if (::geteuid() != 0) {
        TSproutholdEngine made;
        CreateProject(made, QStringLiteral("Linked unlisted"));
        const QString folder = made.ProjectPath, file = made.ProjectFilePath;
        made.prjMemory.reset();
        QFile::remove(folder + "/charts.dat");
        ASSERT_TRUE(QFile::link(victim, folder + "/charts.dat"));
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        const TEngineResult r = engine.LoadProject();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(r.IsFailed());
        EXPECT_TRUE(r.Message().contains(folder + "/charts.dat")) << r.Message().toStdString();
    }
}

TEST(ProjectLinks, TheOneWriterNeverWritesThroughALink)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("writer"));
    ASSERT_TRUE(WriteFileAtomically(dir + "/target", "keep"));
    ASSERT_TRUE(QFile::link(dir + "/target", dir + "/link.dat"));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(dir + "/link.dat", "overwritten", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(dir + "/target"), QByteArray("keep"));
    EXPECT_TRUE(QFileInfo(dir + "/link.dat").isSymLink());
    // A dangling link would make a new file wherever it points.
    ASSERT_TRUE(QFile::link(dir + "/nowhere/new", dir + "/dangling.dat"));
    EXPECT_FALSE(WriteFileAtomically(dir + "/dangling.dat", "x"));
}

// One program per project ---------------------------------------------------------------------------------

TEST(ProjectLock, AProjectOpenInAnotherProgramIsNotOpenedUntilThatProgramIsGone)
{
    TSproutholdEngine made;
    CreateProject(made, QStringLiteral("Locked"));
    const QString folder = made.ProjectPath;
    const QString file = made.ProjectFilePath;
    made = TSproutholdEngine(); // releases this program's lock
    ASSERT_FALSE(QFileInfo::exists(folder + "/" + TSproutholdEngine::ProjectLockFileName()));

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // Another program with the project open.
        QLockFile lock(folder + "/" + TSproutholdEngine::ProjectLockFileName());
        const char ok = lock.tryLock(0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        for (;;)
            ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    const QByteArray journal = ReadBytes(folder + "/journal.dat");
    TSproutholdEngine engine;
    engine.ProjectFilePath = folder + "/./../" + QFileInfo(file).fileName();
    const TEngineResult r = engine.LoadProject();
    EXPECT_TRUE(r.IsFailed());
    EXPECT_TRUE(engine.ProjectLockedElsewhere);
    EXPECT_TRUE(r.Message().contains(QFileInfo(file).absoluteFilePath())) << r.Message().toStdString();
    EXPECT_FALSE(engine.JournalStore());
    EXPECT_EQ(ReadBytes(folder + "/journal.dat"), journal);

    // Open elsewhere is the answer also when the journal could not be read either.
    ASSERT_TRUE(WriteFileAtomically(folder + "/journal.dat", QByteArrayLiteral("not a journal")));
    TSproutholdEngine damaged;
    damaged.ProjectFilePath = file;
    const TEngineResult refused = damaged.LoadProject();
    EXPECT_TRUE(refused.IsFailed());
    EXPECT_TRUE(damaged.ProjectLockedElsewhere);
    EXPECT_EQ(refused.Message(), r.Message());
    EXPECT_FALSE(damaged.JournalStore());
    ASSERT_TRUE(WriteFileAtomically(folder + "/journal.dat", journal));

    // The other program is killed: its lock is stale and taken over.
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    TSproutholdEngine after;
    after.ProjectFilePath = file;
    EXPECT_TRUE(after.LoadProject().IsDone());
    EXPECT_FALSE(after.ProjectLockedElsewhere);
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + TSproutholdEngine::ProjectLockFileName()));
}

// A lock left by a program killed before it wrote its lock file, or by one that is gone (also one that has
// ended but was not yet waited for), is taken over; one naming a running program still refuses.
TEST(ProjectLock, ALockWithoutARunningOwnerIsTakenOverAndALiveOwnersRefuses)
{
    TSproutholdEngine made;
    CreateProject(made, QStringLiteral("Left"));
    const QString folder = made.ProjectPath;
    const QString file = made.ProjectFilePath;
    made = TSproutholdEngine();
    const QString lockFile = folder + "/" + TSproutholdEngine::ProjectLockFileName();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();

    const pid_t zombie = ::fork();
    ASSERT_GE(zombie, 0);
    if (zombie == 0)
        ::_exit(0);
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // gone with the test, whatever it ends with
        for (;;)
            ::pause();
    }
    // The zombie has ended once its /proc entry says so.
    for (int i = 0; i < 500; ++i) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(zombie));
        if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z"))
            break;
        ::usleep(10000);
    }
    const QByteArray appName = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const auto owner = [&](pid_t pid) { return QByteArray::number(pid) + "\n" + appName + "\n" + host + "\n"; };

    const struct {
        const char *what;
        QByteArray lock;
        bool opens;
    } cases[] = {
        {"empty", QByteArray(), true},
        {"garbage", QByteArrayLiteral("\x01\x02 not a lock"), true},
        {"ended, not waited for", owner(zombie), true},
        {"running", owner(live), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lockFile);
        QFile write(lockFile);
        ASSERT_TRUE(write.open(QIODevice::WriteOnly));
        ASSERT_EQ(write.write(c.lock), c.lock.size());
        write.close();
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        const TEngineResult r = engine.LoadProject();
        EXPECT_EQ(r.IsDone(), c.opens) << r.Message().toStdString();
        EXPECT_EQ(engine.ProjectLockedElsewhere, !c.opens);
        if (c.opens) {
            QLockFile mine(lockFile);
            qint64 pid = 0;
            QString h, a;
            ASSERT_TRUE(mine.getLockInfo(&pid, &h, &a));
            EXPECT_EQ(pid, QCoreApplication::applicationPid());
        } else {
            EXPECT_EQ(ReadBytes(lockFile), c.lock);
        }
    }
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
    ::waitpid(zombie, nullptr, 0);
}

// Save as ----------------------------------------------------------------------------------------------------

TEST(SaveAsCopies, AnUnfinishedCopyIsRemovedAtTheNextStartAndAFinishedOneKept)
{
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("copies"));
    const QString list = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + "/partial-copies.lst";
    // Killed during the copy, after it, and after the new project file was written.
    for (const char *sub : {"/.A.partial-copy", "/B", "/C"})
        ASSERT_TRUE(QDir().mkpath(dir + sub));
    ASSERT_TRUE(WriteFileAtomically(dir + "/.A.partial-copy/journal.dat", "half"));
    ASSERT_TRUE(WriteFileAtomically(dir + "/B/journal.dat", "whole, no project file"));
    ASSERT_TRUE(WriteFileAtomically(dir + "/C/journal.dat", "whole"));
    ASSERT_TRUE(WriteFileAtomically(dir + "/C.spproject", "[Project]\r\nname=C\r\nworkdir=C\r\n"));
    QDir().mkpath(QFileInfo(list).absolutePath());
    ASSERT_TRUE(WriteFileAtomically(list, (dir + "/A\t" + dir + "/A.spproject\n" + dir + "/B\t" + dir
                                           + "/B.spproject\n" + dir + "/C\t" + dir + "/C.spproject\n")
                                              .toUtf8()));
    TSproutholdEngine::RemovePartialCopies();
    EXPECT_FALSE(QFileInfo::exists(dir + "/.A.partial-copy"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/B"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/C/journal.dat"));
    EXPECT_FALSE(QFileInfo::exists(list));
}

// A save as across file systems stopped between the two keys of the new project file by an earlier version left
// a file with the name alone beside a whole copy. The copy goes like one without a project file, the file with
// it, and a second save as to that name goes through; the project still opens from where it was.
TEST(SaveAsCopies, ACopyWhoseProjectFileNamesNoFolderIsRemovedAndTheNameFreed)
{
    TSproutholdEngine engine;
    CreateProject(engine, QStringLiteral("Halfway"));
    const QString dir = sprouttest::MakeScratchDir(QStringLiteral("halfway"));
    const QString list = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + "/partial-copies.lst";
    ASSERT_TRUE(QDir().mkpath(dir + "/Moved/Pictures"));
    ASSERT_TRUE(WriteFileAtomically(dir + "/Moved/journal.dat", ReadBytes(engine.ProjectPath + "/journal.dat")));
    ASSERT_TRUE(WriteFileAtomically(dir + "/Moved.spproject", "[Project]\nname=Halfway\n"));
    QDir().mkpath(QFileInfo(list).absolutePath());
    ASSERT_TRUE(WriteFileAtomically(list, (dir + "/Moved\t" + dir + "/Moved.spproject\n").toUtf8()));
    TSproutholdEngine::RemovePartialCopies();
    EXPECT_FALSE(QFileInfo::exists(dir + "/Moved"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/Moved.spproject"));
    QString error;
    EXPECT_TRUE(sprouttest::WithMessage(engine.SaveProjectAs(dir + "/Moved.spproject"), error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(dir + "/Moved/journal.dat").isFile());
}

// Killed saves of the project file leave their temporary files beside it, among other projects' files that other
// running copies may be saving: opening the project removes its own file's old leftovers only.
TEST(LoadFailures, LeftoversOfTheProjectFileGoWhenItOpens)
{
    TSproutholdEngine made;
    CreateProject(made, QStringLiteral("Beside"));
    const QString file = made.ProjectFilePath;
    made.prjMemory.reset();
    made.ProjectPath.clear();
    const auto leftover = [](const QString &path, bool old) {
        EXPECT_TRUE(sprouttest::WriteAgedFile(path, "[Project]\nname=Beside\n", old ? kLeftoverAgeSeconds + 60 : 0));
        return path;
    };
    const QString own = leftover(file + ".sprouthold-tmp-a1B2c3", true);
    const QString young = leftover(file + ".sprouthold-tmp-Young1", false);
    const QString another = leftover(QFileInfo(file).absolutePath() + "/Other.spproject.sprouthold-tmp-a1B2c3", true);
    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    ASSERT_TRUE(engine.LoadProject().IsDone());
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_TRUE(QFileInfo::exists(another));
}

} // namespace
} // namespace sprout
