// Project lifecycle: create, load, save as, rename, and the journal save.
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/TextHelpers.h"

#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/IniFile.h"
#include "platform/files/FileError.h"
#include "platform/files/SafeFile.h"
#include "platform/heap/LargePages.h"
#include "platform/base/DayCount.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace sprout {
namespace {

namespace fs = std::filesystem;

const QString kProjectSection = QStringLiteral("Project");
const QString kNameKey = QStringLiteral("name");
const QString kWorkdirKey = QStringLiteral("workdir");
const QString kProjectExtension = QStringLiteral(".spproject");

fs::path ToFsPath(const QString &path) { return fs::path(path.toStdU16String()); }

bool PathExists(const QString &path)
{
    // A dangling link still occupies the name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool IsUnusableName(const QString &name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
}

bool IsInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString AbsoluteClean(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The project folder named by a "workdir" value, or "" when the value names none that may be used. The
// value comes from a file that may have been made anywhere, so it may only name the folder beside the
// project file (one path component) or, as older projects do, an existing folder by its full path.
bool IsAllowedWorkdir(const QString &workdir)
{
    return QDir::isAbsolutePath(workdir) || (!workdir.contains(QLatin1Char('/')) && !IsUnusableName(workdir));
}

QString ResolveWorkdir(const QString &fileFolder, const QString &workdir)
{
    if (workdir.isEmpty() || !IsAllowedWorkdir(workdir))
        return QString();
    QString folder;
    if (QDir::isAbsolutePath(workdir)) {
        folder = QDir::cleanPath(workdir);
    } else {
        folder = fileFolder + QLatin1Char('/') + workdir;
        // Earlier versions wrote a folder named 'Tomato' as it stands, and reading takes its quotes off: the
        // folder beside the file is looked for with them too.
        if (!QFileInfo(folder).isDir()) {
            for (const QLatin1Char quote : {QLatin1Char('\''), QLatin1Char('"')}) {
                const QString quoted = fileFolder + QLatin1Char('/') + quote + workdir + quote;
                if (QFileInfo(quoted).isDir())
                    return quoted;
            }
        }
    }
    return QFileInfo(folder).isDir() ? folder : QString();
}

// Renames a folder without ever replacing an existing entry. False with *crossed set when the two lie on
// different file systems, where only a copy can move it.
bool RenameFolder(const QString &from, const QString &to, QString *error, bool *crossed)
{
    *crossed = false;
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL && !PathExists(to))
        result = ::rename(src.constData(), dst.constData()); // a file system without the no-replace flag
    if (result == 0)
        return true;
    const int failure = errno;
    *crossed = failure == EXDEV;
    if (error)
        *error = FileErrorReason(failure);
    return false;
}

// The copies of a save as across file systems that are not finished yet, one "folder<TAB>project file" a
// line. A program killed during such a save leaves its copy listed, and the next start removes it.
QString PendingCopiesFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/partial-copies.lst");
}

QStringList ReadPendingCopies()
{
    QByteArray bytes;
    if (!ReadWholeFile(PendingCopiesFile(), bytes))
        return {};
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void WritePendingCopies(const QStringList &lines)
{
    if (lines.isEmpty()) {
        QFile::remove(PendingCopiesFile());
        return;
    }
    QDir().mkpath(QFileInfo(PendingCopiesFile()).absolutePath());
    WriteFileAtomically(PendingCopiesFile(), lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

QString PendingLine(const QString &folder, const QString &projectFile)
{
    return folder + QLatin1Char('\t') + projectFile;
}

// The copy of a save as across file systems goes to a hidden folder beside the target first, so that a
// half-made copy never carries the project's name.
QString PartialCopyOf(const QString &folder)
{
    const QFileInfo info(folder);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial-copy");
}

// Copies a folder with everything in it to `to`, through its partial-copy folder. A failed copy is
// removed again; the original is not touched.
bool CopyFolder(const QString &from, const QString &to, QString *error)
{
    const QString partial = PartialCopyOf(to);
    std::error_code ec;
    if (PathExists(partial))
        fs::remove_all(ToFsPath(partial), ec);
    fs::copy(ToFsPath(from), ToFsPath(partial), fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    bool crossed = false;
    if (!ec && RenameFolder(partial, to, error, &crossed))
        return true;
    if (ec && error)
        *error = FileErrorReason(ec);
    std::error_code ignored;
    fs::remove_all(ToFsPath(partial), ignored);
    return false;
}

// The first entry of the project folder that a save or deletion would follow out of the project: a data
// file or one of the project's folders that is a symbolic link. Empty when there is none.
QString FindLinkedProjectEntry(const QString &folder)
{
    static const char *const kEntries[] = {"journal.dat", "calendar.dat", "charts.dat", "gallery.dat",
                                            "schemes.dat", "Pictures", "Schemes", "SchemesLibrary", "Notebook",
                                            "notepad.dat"};
    // One listing of the folder tells each entry's kind, where a look at every name would be a call each.
    QStringList links;
    bool listed = false;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        listed = true;
        if (it.fileInfo().isSymLink())
            links << it.fileName();
    }
    if (!listed) {
        // A folder that may be entered but not listed: each name is looked at on its own.
        for (const char *entry : kEntries)
            if (const QString path = folder + QLatin1Char('/') + QLatin1String(entry); QFileInfo(path).isSymLink())
                return path;
        return QString();
    }
    if (links.isEmpty())
        return QString();
    for (const char *entry : kEntries)
        if (links.contains(QLatin1String(entry)))
            return folder + QLatin1Char('/') + QLatin1String(entry);
    // The grid layouts, "jGrid*.dat" in any case, the first by name.
    QStringList layouts;
    for (const QString &name : std::as_const(links))
        if (name.startsWith(QLatin1String("jGrid"), Qt::CaseInsensitive)
            && name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
            layouts << name;
    if (layouts.isEmpty())
        return QString();
    layouts.sort(Qt::CaseInsensitive);
    return folder + QLatin1Char('/') + layouts.first();
}

// A save killed part-way can leave the temporary file it was writing beside its target. Only names that are
// unmistakably a save's own are removed (never a grower's "journal.dat.copy01"). The project folder is
// cleaned while the project's lock is held, so no running save loses its file; the project file's own folder
// holds other projects too, which other running copies may be saving.
void RemoveProjectFileLeftovers(const QString &projectFile)
{
    const QString fileName = QFileInfo(projectFile).fileName();
    RemoveLeftoverTemporaries(QFileInfo(projectFile).absolutePath(),
                              [&](const QString &target) { return target == fileName; }, true);
}

void RemoveProjectLeftovers(const QString &folder, const QString &projectFile)
{
    const auto any = [](const QString &) { return true; };
    for (const QString &sub : {QString(), QStringLiteral("/Notebook"), QStringLiteral("/Schemes")})
        RemoveLeftoverTemporaries(folder + sub, any, false);
    RemoveProjectFileLeftovers(projectFile);
}

// A regular project file without "workdir": it opens nothing.
bool NamesNoFolder(const QString &projectFile)
{
    const QFileInfo info(projectFile);
    if (!info.isFile() || info.isSymLink())
        return false;
    const TIniFile ini(projectFile);
    return ini.LastError().isEmpty() && ini.ReadString(kProjectSection, kWorkdirKey).trimmed().isEmpty();
}

// Whether a process of this machine runs; one that has ended but was not yet waited for (a zombie) does not.
bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true; // no /proc to look into: kill() has answered
    const QByteArray line = stat.readAll();
    const qsizetype name = line.lastIndexOf(')'); // the program name may hold anything, even ")"
    return name < 0 || line.mid(name + 1).trimmed().left(1) != "Z";
}

// A lock file Qt does not count stale but no running program holds: empty or unreadable (killed between
// making it and writing it), or written by a process of this machine that is gone. A lock of a living
// program keeps the file locked (flock) as well, so removing a stale one never takes a live program's lock.
bool IsAbandonedLock(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return true;
    return (host.isEmpty() || host == QSysInfo::machineHostName()) && !ProcessRuns(pid);
}

// Nothing at all can be written in the folder: read-only media, or a folder closed to this user.
bool FolderTakesNoWrites(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
}

// Why a small file cannot be written and synced in the folder, as the lock file is; empty when it can
// (the failure has passed).
QString WhyNoFileCanBeWritten(const QString &folder)
{
    QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.sprouthold.probe.XXXXXX"));
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return FileErrorReason(errno);
    static const char kBytes[64] = {};
    int failure = 0;
    errno = 0;
    if (::write(fd, kBytes, sizeof kBytes) != static_cast<ssize_t>(sizeof kBytes) || ::fsync(fd) != 0)
        failure = errno ? errno : ENOSPC; // a short write is a full disk
    ::close(fd);
    ::unlink(probe.constData());
    return failure ? FileErrorReason(failure) : QString();
}

} // namespace

// Names and folders ---------------------------------------------------------------------------------------

QString TSproutholdEngine::ProjectFileNameOf(const QString &Name)
{
    QString result = Name;
    for (QChar &c : result) {
        switch (c.unicode()) {
        case u'<': case u'>': case u':': case u'"': case u'/': case u'\\': case u'|': case u'?': case u'*':
        case u' ': case u'\r': case u'\n':
            c = QLatin1Char('.');
            break;
        default:
            break;
        }
    }
    return result;
}

QString TSproutholdEngine::ProjectsFolder() { return GetMyDocumentsFolder() + QStringLiteral("/Sprouthold"); }

void TSproutholdEngine::SetFolderPaths()
{
    ProjectPicturesPath = ProjectPath + QStringLiteral("/Pictures");
    ProjectSchemesPath = ProjectPath + QStringLiteral("/Schemes");
    SchemesLibraryPath = ProjectPath + QStringLiteral("/SchemesLibrary");
    ProjectNotebookPath = ProjectPath + QStringLiteral("/Notebook");
}

void TSproutholdEngine::CreateFolderPaths() const
{
    for (const QString &folder : {ProjectSchemesPath, SchemesLibraryPath, ProjectPicturesPath, ProjectNotebookPath})
        QDir().mkpath(folder);
}

QString TSproutholdEngine::WorkdirValue() const
{
    const QFileInfo folder(ProjectPath);
    if (QFileInfo(ProjectFilePath).absolutePath() == folder.absolutePath())
        return folder.fileName();
    return folder.absoluteFilePath();
}

TEngineResult TSproutholdEngine::WriteProjectFile(const QString &FilePath) const
{
    // The INI file turns line breaks in a value into blanks, so a name can never add a key of its own.
    // Both keys in one save: a file with a name but no folder would open nothing, nor let a second save as
    // take its name.
    TIniFile ini(FilePath);
    if (ini.WriteStrings(kProjectSection, {{kNameKey, ProjectName}, {kWorkdirKey, WorkdirValue()}}))
        return TEngineResult::Done();
    return TEngineResult::Failed(ini.LastError());
}

TEngineResult TSproutholdEngine::BuildProjectPaths()
{
    const QString fileName = ProjectFileNameOf(ProjectName);
    if (IsUnusableName(fileName)) {
        return TEngineResult::Failed(QStringLiteral(u"Недопустимое имя проекта: \"%1\"").arg(ProjectName));
    }
    if (GetMyDocumentsFolder().isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Не найдена папка документов пользователя"));
    }
    const QString base = ProjectsFolder();
    const QString filePath = base + QLatin1Char('/') + fileName + kProjectExtension;
    const QString folder = base + QLatin1Char('/') + fileName;
    // Only a name that no project file and no folder uses yet: nothing that was there before is touched.
    if (PathExists(filePath) || PathExists(folder)) {
        return TEngineResult::Failed(QStringLiteral(u"Проект с именем \"%1\" уже существует").arg(fileName));
    }
    if (!QDir().mkpath(base) || !QDir().mkdir(folder)) {
        return TEngineResult::Failed(QStringLiteral(u"Не удалось создать папку проекта \"%1\"").arg(folder));
    }
    for (const QString &sub : {QStringLiteral("Pictures"), QStringLiteral("Schemes"), QStringLiteral("SchemesLibrary"),
                               QStringLiteral("Notebook")}) {
        if (!QDir().mkdir(folder + QLatin1Char('/') + sub)) {
            QDir(folder).removeRecursively(); // made by this call, nothing of the user's is in it
            return TEngineResult::Failed(QStringLiteral(u"Не удалось создать папку \"%1\"").arg(folder + QLatin1Char('/') + sub));
        }
    }
    ProjectFileName = fileName;
    ProjectFilePath = filePath;
    ProjectPath = folder;
    SetFolderPaths();
    return TEngineResult::Done();
}

// Create --------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::CreateNewProject(double StartDate, uint32_t DaysCount)
{
    // The folders come first so that a refused name leaves the engine as it was: no store, no paths.
    if (TEngineResult counted = CheckDaysCount(DaysCount); counted.IsFailed())
        return counted;
    if (!daycount::IsCalendarCount(StartDate) || !daycount::IsCalendarCount(StartDate + DaysCount))
        return TEngineResult::Failed(QStringLiteral(u"Даты журнала вышли бы за пределы календаря"));
    if (TEngineResult built = BuildProjectPaths(); !built)
        return built;
    // New: the stores of schemes, charts and gallery (their areas), then the journal.
    CreateSchemesStore();
    CreateChartStore();
    CreateGalleryStore();
    // New: (end of stores)
    auto journal = std::make_unique<TSproutholdJournalMemory>();
    journal->NewProject(ProjectName, StartDate, DaysCount);
    prjMemory = std::move(journal);
    if (cxGridPlants)
        cxGridPlants->DataController()->DeleteAllRecords();
    // New: fill the day grid (days area).
    FillTimetableGrid(DaysCount, StartDate);
    // New: (end of day grid)

    TEngineResult written = SaveJournal();
    if (written)
        written = WriteProjectFile(ProjectFilePath);
    if (!written) {
        // Everything on disk was made by this call; take it away again.
        QFile::remove(ProjectFilePath);
        QDir(ProjectPath).removeRecursively();
        prjMemory.reset();
        prjChartMemory.reset();
        prjSchemesList.reset();
        prjGalleryMemory.reset();
        if (cxGridTimetable)
            cxGridTimetable->DataController()->DeleteAllRecords();
        ProjectFilePath.clear();
        ProjectPath.clear();
        ProjectFileName.clear();
        ProjectPicturesPath.clear();
        ProjectSchemesPath.clear();
        SchemesLibraryPath.clear();
        ProjectNotebookPath.clear();
        return written;
    }
    (void)LockProjectFolder(ProjectPath, ProjectFilePath); // a folder this call made: nobody else has it
    // New: save the empty calendar (calendar area).
    (void)SaveSchedulerStorage(); // empty; a failed write is retried by the next reminder change or the close
    // New: (end of calendar)
    return TEngineResult::Done();
}

// Load ----------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::LoadProject()
{
    UnreadableFiles.clear();
    if (ProjectFilePath.isEmpty())
        return TEngineResult::Failed(QStringLiteral(u"Не указан файл проекта"));
    // A relative path (from the command line) is taken against the working folder, never against "/".
    ProjectFilePath = AbsoluteClean(ProjectFilePath);
    const QFileInfo file(ProjectFilePath);
    if (!file.isFile())
        return TEngineResult::Failed(QStringLiteral(u"Файл проекта не найден: %1").arg(ProjectFilePath));
    if (!file.isReadable())
        return TEngineResult::Failed(QStringLiteral(u"Не удалось прочитать файл проекта: %1").arg(ProjectFilePath));

    const TIniFile ini(ProjectFilePath);
    // A file that is there but cannot be read (a read error, or larger than the memory to be had) says so,
    // rather than reading as one without keys, whose folder is then not found.
    if (!ini.LastError().isEmpty())
        return TEngineResult::Failed(
            QStringLiteral(u"Не удалось прочитать файл проекта: %1 (%2)").arg(ProjectFilePath, ini.LastError()));
    const QString name = ini.ReadString(kProjectSection, kNameKey, QString());
    const QString workdir = ini.ReadString(kProjectSection, kWorkdirKey, QString());
    // Every project file names its folder; a file without one is some other file, or a damaged project file.
    if (workdir.trimmed().isEmpty())
        return TEngineResult::Failed(
            QStringLiteral(u"Файл %1 не является файлом проекта или повреждён").arg(ProjectFilePath));

    // Everything is checked before anything is set or created: a folder that is missing, not allowed, or
    // without a journal of one project is no project, and its files are left exactly as they are.
    if (!IsAllowedWorkdir(workdir))
        return TEngineResult::Failed(
            QStringLiteral(u"Проект не открыт: файл проекта %1 называет папку \"%2\", а папкой проекта может быть "
                           u"только папка рядом с файлом проекта (одно имя, не \".\" и не \"..\") или папка, "
                           u"заданная полным путём")
                .arg(ProjectFilePath, ShownText(workdir)));
    const QString folder = ResolveWorkdir(file.absolutePath(), workdir);
    if (folder.isEmpty())
        return TEngineResult::Failed(QStringLiteral(u"Папка проекта не найдена (файл проекта %1, папка \"%2\")")
                                         .arg(ProjectFilePath, ShownText(workdir)));
    const QString journalFile = folder + QStringLiteral("/journal.dat");
    // A project received from elsewhere may hold links where its files and folders should be; every save
    // and deletion would then reach outside the project, so such a project is not opened.
    if (const QString link = FindLinkedProjectEntry(folder); !link.isEmpty())
        return TEngineResult::Failed(
            QStringLiteral(u"Проект не открыт: «%1» является ссылкой, а не файлом или папкой проекта").arg(link));
    const QFileInfo journalInfo(journalFile); // looked at once: kind and size
    if (!journalInfo.isFile())
        return TEngineResult::Failed(QStringLiteral(u"Журнал проекта не найден: %1").arg(journalFile));
    QFile probe(journalFile);
    if (!probe.open(QIODevice::ReadOnly))
        return TEngineResult::Failed(
            QStringLiteral(u"Не удалось прочитать журнал проекта %1: %2").arg(journalFile, FileErrorReason(probe)));
    probe.close();
    // The decoded journal takes about three times its file's size, and the file's bytes are read into the
    // heap too; a larger journal than the program's standing room gets it from large pages as well (the
    // load waits mostly for fresh pages otherwise).
    const TLargePageReserve room(std::size_t(std::max<qint64>(0, journalInfo.size())) * 4);
    // The lock is taken while the journal is read: writing it waits for the disk (the lock file is synced).
    // Its answer comes first, as if taken before: a project open elsewhere is refused whatever its journal.
    auto locking = std::async(std::launch::async, [&] { return LockProjectFolder(folder, ProjectFilePath); });
    auto journal = std::make_unique<TSproutholdJournalMemory>();
    const bool read = journal->LoadFromFile(journalFile);
    if (TEngineResult locked = locking.get(); locked.IsFailed())
        return locked;
    if (!read) {
        fProjectLock.reset();
        return TEngineResult::Failed(QStringLiteral(u"Журнал проекта повреждён: %1").arg(journalFile));
    }

    if (fProjectLock)
        RemoveProjectLeftovers(folder, ProjectFilePath);
    ProjectName = name;
    ProjectPath = folder;
    ProjectFileName = file.fileName();
    if (ProjectFileName.endsWith(kProjectExtension, Qt::CaseInsensitive))
        ProjectFileName.chop(kProjectExtension.size());
    else
        ProjectFileName = file.completeBaseName();
    SetFolderPaths();

    QDir().mkpath(ProjectPicturesPath);
    prjMemory = std::move(journal);
    // Load: the scheme store (schemes area).
    LoadSchemesStore();
    // Load: (end of scheme store)
    QDir().mkpath(ProjectSchemesPath);
    QDir().mkpath(SchemesLibraryPath);
    // Load: the chart store (charts area).
    LoadChartStore();
    // Load: (end of chart store)
    QDir().mkpath(ProjectNotebookPath);

    // The notebook of earlier versions becomes an ordinary page, unless a page of that name is there.
    const QString oldNotebook = ProjectPath + QStringLiteral("/notepad.dat");
    const QString page = ProjectNotebookPath + QStringLiteral("/notepad.rvf");
    if (QFileInfo::exists(oldNotebook) && !PathExists(page))
        QFile::rename(oldNotebook, page); // refuses to replace an existing file

    // Load: the notebook page list, the gallery store and its albums, the scheme list grid (their areas).
    ReloadNotebookFiles();
    LoadGalleryStore();
    FillSchemesGrid();
    // Load: (end of notebook, gallery, scheme list)
    // Load: the chart list and chart points grids (charts area).
    FillChartGrids();
    // Load: (end of chart grids)
    // Load: the day grid, the plant grid with its feeding detail (days area).
    FillDayGrid();
    ShowFeedingColumns();
    FillPlantGrid();
    // Load: (end of day and plant grids)
    // Load: the feeding-chart lists (charts area).
    UpdateWateringChartGrid(true);
    // Load: (end of feeding-chart lists)

    // The reminders grid is filled when a day gets the focus.
    if (cxGridReminds)
        cxGridReminds->DataController()->DeleteAllRecords();
    // Load: the device and fertiliser grids (days area).
    FillDeviceGrid();
    FillSoilGrid();
    // Load: (end of device and fertiliser grids)
    // Load: calendar.dat into the scheduler storage (calendar area).
    LoadCalendar();
    // Load: (end of calendar)

    LoadJournalGrids();
    return TEngineResult::Done();
}

// Save as -------------------------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::SaveProjectAs(const QString &FileName)
{
    if (!prjMemory || ProjectPath.isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Проект не загружен"));
    }
    const QString target = AbsoluteClean(FileName);
    if (SameTextIgnoringAsciiCase(target, ProjectFilePath))
        return TEngineResult::NothingToDo();

    const QFileInfo info(target);
    const QString baseName = info.completeBaseName();
    const QString targetFolder = info.absolutePath();
    const QString newFolder = targetFolder + QLatin1Char('/') + baseName;
    if (IsUnusableName(baseName) || newFolder == target || baseName.contains(QLatin1Char('\r'))
        || baseName.contains(QLatin1Char('\n'))) {
        return TEngineResult::Failed(QStringLiteral(u"Недопустимое имя файла проекта: \"%1\"").arg(target));
    }
    if (IsInside(targetFolder, ProjectPath)) {
        return TEngineResult::Failed(QStringLiteral(u"Проект нельзя сохранить внутри его собственной папки"));
    }
    if (PathExists(newFolder)) {
        return TEngineResult::Failed(QStringLiteral(u"Папка %1 уже существует").arg(QDir::toNativeSeparators(newFolder)));
    }
    if (PathExists(target)) {
        return TEngineResult::Failed(QStringLiteral(u"Файл %1 уже существует").arg(QDir::toNativeSeparators(target)));
    }

    const QString oldPath = ProjectPath;
    const QString oldFilePath = ProjectFilePath;
    const QString oldFileName = ProjectFileName;
    const QString oldNotebookFile = LstNotebookFile;
    QString moveError;
    // The lock file goes with the folder; it is taken again at whichever place the project ends up.
    fProjectLock.reset();
    bool crossed = false;
    const bool renamed = RenameFolder(oldPath, newFolder, &moveError, &crossed);
    // Across file systems the old tree stays whole until the new project file is written, so one of the
    // two project files always opens a complete folder; the copy is listed until then.
    const QString pending = PendingLine(newFolder, target);
    const auto forgetPending = [&] {
        if (!renamed) {
            QStringList lines = ReadPendingCopies();
            lines.removeAll(pending);
            WritePendingCopies(lines);
        }
    };
    if (!renamed) {
        if (crossed) {
            WritePendingCopies(ReadPendingCopies() << pending);
            moveError.clear();
        }
        if (!crossed || !CopyFolder(oldPath, newFolder, &moveError)) {
            forgetPending();
            (void)LockProjectFolder(oldPath, oldFilePath);
            return TEngineResult::Failed(moveError);
        }
    }

    ProjectFilePath = target;
    ProjectFileName = baseName;
    ProjectPath = newFolder;
    SetFolderPaths();
    CreateFolderPaths();
    if (!LstNotebookFile.isEmpty())
        LstNotebookFile = ProjectNotebookPath + QLatin1Char('/') + QFileInfo(LstNotebookFile).fileName();

    // The new project file is written before anything old goes, so that one of them always opens a folder.
    if (const TEngineResult written = WriteProjectFile(target); !written) {
        QFile::remove(target); // whatever part of it was written; no file was there before
        if (renamed) {
            bool ignored = false;
            RenameFolder(newFolder, oldPath, nullptr, &ignored);
        } else {
            std::error_code ec;
            fs::remove_all(ToFsPath(newFolder), ec); // the copy; the old tree is still whole
        }
        forgetPending();
        ProjectFilePath = oldFilePath;
        ProjectFileName = oldFileName;
        ProjectPath = oldPath;
        LstNotebookFile = oldNotebookFile;
        SetFolderPaths();
        (void)LockProjectFolder(ProjectPath, ProjectFilePath);
        return written;
    }
    // Save as: point both shell lists at the new Pictures folder (days and gallery areas).
    if (JamShellList)
        JamShellList->SetFolder(ProjectPicturesPath);
    PointGalleryAtPictures();
    // Save as: (end of shell lists)
    QFile::remove(oldFilePath);
    if (!renamed) {
        // The copy is complete and opens; whatever of the old tree cannot be removed stays as a harmless copy.
        std::error_code ec;
        fs::remove_all(ToFsPath(oldPath), ec);
    }
    forgetPending();
    (void)LockProjectFolder(ProjectPath, ProjectFilePath);
    return TEngineResult::Done();
}

void TSproutholdEngine::RemovePartialCopies()
{
    for (const QString &line : ReadPendingCopies()) {
        const QString folder = line.section(QLatin1Char('\t'), 0, 0);
        const QString projectFile = line.section(QLatin1Char('\t'), 1);
        std::error_code ec;
        if (!folder.isEmpty() && PathExists(PartialCopyOf(folder)))
            fs::remove_all(ToFsPath(PartialCopyOf(folder)), ec);
        if (folder.isEmpty() || projectFile.isEmpty())
            continue;
        // Without a project file that names it the copy was never finished: the project still opens from
        // where it was. A file with the name alone is what an earlier version's save left half-written.
        const bool unfinished = !PathExists(projectFile) || NamesNoFolder(projectFile);
        if (unfinished && QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink()) {
            fs::remove_all(ToFsPath(folder), ec);
            if (PathExists(projectFile))
                QFile::remove(projectFile);
        }
        RemoveProjectFileLeftovers(projectFile);
    }
    WritePendingCopies({});
}

// Lock of the project folder ------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::LockProjectFolder(const QString &Folder, const QString &FilePath)
{
    ProjectLockedElsewhere = false;
    fProjectLock.reset();
    static QHash<QString, std::weak_ptr<QLockFile>> held; // this program's locks by folder
    const QString key = QFileInfo(Folder).canonicalFilePath();
    if (key.isEmpty())
        return TEngineResult::NothingToDo();
    if (std::shared_ptr<QLockFile> same = held.value(key).lock()) {
        fProjectLock = std::move(same);
        return TEngineResult::Done();
    }
    auto lock = std::make_shared<QLockFile>(key + QLatin1Char('/') + ProjectLockFileName());
    // A project stays open for days: only a lock whose program is gone counts as stale, never an old one.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)
        || (lock->error() == QLockFile::LockFailedError && IsAbandonedLock(*lock) && lock->removeStaleLockFile()
            && lock->tryLock(0))) {
        held.insert(key, lock);
        fProjectLock = std::move(lock);
        return TEngineResult::Done();
    }
    if (lock->error() == QLockFile::LockFailedError) {
        ProjectLockedElsewhere = true;
        return TEngineResult::Failed(
            QStringLiteral(u"Проект %1 уже открыт в другой копии программы").arg(FilePath));
    }
    // A folder where nothing can be written (read-only media) is still opened: nobody can overwrite anything
    // there. Anywhere else a project without its lock could be opened by a second program as well, and the
    // two would save over each other once the disk takes writes again.
    if (FolderTakesNoWrites(key))
        return TEngineResult::NothingToDo();
    const QString why = WhyNoFileCanBeWritten(key);
    return TEngineResult::Failed(
        QStringLiteral(u"Проект %1 не открыт: в папке проекта %2 не удалось создать файл блокировки%3. "
                       u"Освободите место на диске или проверьте носитель и откройте проект снова.")
            .arg(FilePath, QDir::toNativeSeparators(key),
                 why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)));
}

// Rename and journal save ---------------------------------------------------------------------------------

TEngineResult TSproutholdEngine::RenameProject(const QString &Name)
{
    // Without a loaded project there is no folder to name, and a file without "workdir" opens nothing.
    if (!prjMemory || ProjectFilePath.isEmpty() || ProjectPath.isEmpty()) {
        return TEngineResult::Failed(QStringLiteral(u"Проект не загружен"));
    }
    const QString oldName = ProjectName;
    ProjectName = Name;
    const TEngineResult written = WriteProjectFile(ProjectFilePath);
    if (!written)
        ProjectName = oldName; // the file still holds the old name
    return written;
}

TEngineResult TSproutholdEngine::CheckProjectFolderForSave() const
{
    if (ProjectPath.isEmpty())
        return TEngineResult::NothingToDo();
    if (!QFileInfo(ProjectPath).isDir())
        return TEngineResult::Failed(
            QStringLiteral(u"Папка проекта не найдена: %1. Изменения не сохранены.").arg(QDir::toNativeSeparators(ProjectPath)));
    return TEngineResult::Done();
}

TEngineResult TSproutholdEngine::SaveJournal()
{
    if (!prjMemory)
        return TEngineResult::NothingToDo();
    if (TEngineResult folder = CheckProjectFolderForSave(); !folder)
        return NoteSave(&TSproutholdEngine::SaveJournal, folder);
    QString error;
    const bool saved = prjMemory->SaveToFile(ProjectPath + QStringLiteral("/journal.dat"), &error);
    return NoteSave(&TSproutholdEngine::SaveJournal, TEngineResult::Of(saved, error));
}

TEngineResult TSproutholdEngine::NoteSave(TStoreSave Save, TEngineResult Result)
{
    if (Result.IsNothingToDo())
        return Result;
    const QString before = UnsavedChangesReason();
    const auto at = std::find_if(fUnsaved.begin(), fUnsaved.end(), [Save](const auto &e) { return e.first == Save; });
    if (Result.IsFailed()) {
        if (at != fUnsaved.end())
            at->second = Result.Message();
        else
            fUnsaved.append({Save, Result.Message()});
    } else if (at != fUnsaved.end()) {
        fUnsaved.erase(at);
    }
    if (UnsavedChangesReason() != before && UnsavedChangesChanged)
        UnsavedChangesChanged();
    return Result;
}

QString TSproutholdEngine::UnsavedChangesReason() const
{
    return fUnsaved.isEmpty() ? QString() : fUnsaved.constFirst().second;
}

TEngineResult TSproutholdEngine::SaveUnsavedChanges()
{
    if (fUnsaved.isEmpty())
        return TEngineResult::NothingToDo();
    // Each store that failed is written again, in the order the failures came; a save changes fUnsaved.
    const QList<QPair<TStoreSave, QString>> unsaved = fUnsaved;
    TEngineResult result = TEngineResult::Done();
    for (const auto &failed : unsaved)
        result.Also((this->*failed.first)());
    return result;
}

} // namespace sprout
