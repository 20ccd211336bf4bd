// Project lifecycle: create, load, save as, rename, and the journal save.
#include "engine/engine/SproutholdEngine.h"
#include "engine/helpers/TextHelpers.h"

#include "engine/helpers/FileHelpers.h"
#include "engine/helpers/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>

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
QString ResolveWorkdir(const QString &fileFolder, const QString &workdir)
{
    if (workdir.isEmpty())
        return QString();
    QString folder;
    if (QDir::isAbsolutePath(workdir)) {
        folder = QDir::cleanPath(workdir);
    } else {
        if (workdir.contains(QLatin1Char('/')) || IsUnusableName(workdir))
            return QString();
        folder = fileFolder + QLatin1Char('/') + workdir;
    }
    return QFileInfo(folder).isDir() ? folder : QString();
}

// Moves a folder with everything in it. Within one file system this is a rename that never replaces an
// existing entry; across file systems the tree is copied and the original removed only when the copy is
// complete. A failed copy is removed again, so the old folder is all that is left.
bool MoveFolder(const QString &from, const QString &to, QString *error)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL && !PathExists(to))
        result = ::rename(src.constData(), dst.constData()); // a file system without the no-replace flag
    if (result == 0)
        return true;
    const int failure = errno;
    if (failure != EXDEV) {
        if (error)
            *error = qt_error_string(failure);
        return false;
    }
    std::error_code ec;
    fs::copy(ToFsPath(from), ToFsPath(to), fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(ToFsPath(to), ignored);
        if (error)
            *error = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    // The copy is complete; whatever of the old tree cannot be removed stays behind as a harmless copy.
    fs::remove_all(ToFsPath(from), ec);
    return true;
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
    TIniFile ini(FilePath);
    if (ini.WriteString(kProjectSection, kNameKey, ProjectName)
        && ini.WriteString(kProjectSection, kWorkdirKey, WorkdirValue()))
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
    // New: save the empty calendar (calendar area).
    (void)SaveSchedulerStorage(); // empty; a failed write is retried by the next reminder change or the close
    // New: (end of calendar)
    return TEngineResult::Done();
}

// Load ----------------------------------------------------------------------------------------------------

bool TSproutholdEngine::LoadProject()
{
    if (ProjectFilePath.isEmpty())
        return false;
    // A relative path (from the command line) is taken against the working folder, never against "/".
    ProjectFilePath = AbsoluteClean(ProjectFilePath);
    const QFileInfo file(ProjectFilePath);
    if (!file.isFile())
        return false;

    const TIniFile ini(ProjectFilePath);
    const QString name = ini.ReadString(kProjectSection, kNameKey, QString());
    const QString workdir = ini.ReadString(kProjectSection, kWorkdirKey, QString());

    // Everything is checked before anything is set or created: a folder that is missing, not allowed, or
    // without a journal of one project is no project, and its files are left exactly as they are.
    const QString folder = ResolveWorkdir(file.absolutePath(), workdir);
    if (folder.isEmpty())
        return false;
    auto journal = std::make_unique<TSproutholdJournalMemory>();
    if (!journal->LoadFromFile(folder + QStringLiteral("/journal.dat")))
        return false;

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
    return true;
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
        return TEngineResult::Failed(QStringLiteral("The specified directory already exists"));
    }
    if (PathExists(target)) {
        return TEngineResult::Failed(QStringLiteral("The specified file already exists"));
    }

    const QString oldPath = ProjectPath;
    const QString oldFilePath = ProjectFilePath;
    const QString oldFileName = ProjectFileName;
    const QString oldNotebookFile = LstNotebookFile;
    QString moveError;
    if (!MoveFolder(oldPath, newFolder, &moveError))
        return TEngineResult::Of(false, moveError);

    ProjectFilePath = target;
    ProjectFileName = baseName;
    ProjectPath = newFolder;
    SetFolderPaths();
    CreateFolderPaths();
    if (!LstNotebookFile.isEmpty())
        LstNotebookFile = ProjectNotebookPath + QLatin1Char('/') + QFileInfo(LstNotebookFile).fileName();

    // The new project file is written before the old one goes, so that one of them always opens the folder.
    if (const TEngineResult written = WriteProjectFile(target); !written) {
        QFile::remove(target); // whatever part of it was written; no file was there before
        QString ignored;
        MoveFolder(newFolder, oldPath, &ignored);
        ProjectFilePath = oldFilePath;
        ProjectFileName = oldFileName;
        ProjectPath = oldPath;
        LstNotebookFile = oldNotebookFile;
        SetFolderPaths();
        return written;
    }
    // Save as: point both shell lists at the new Pictures folder (days and gallery areas).
    if (JamShellList)
        JamShellList->SetFolder(ProjectPicturesPath);
    PointGalleryAtPictures();
    // Save as: (end of shell lists)
    QFile::remove(oldFilePath);
    return TEngineResult::Done();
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

TEngineResult TSproutholdEngine::SaveJournal()
{
    if (!prjMemory || ProjectPath.isEmpty() || !QFileInfo(ProjectPath).isDir())
        return TEngineResult::NothingToDo();
    QString error;
    const bool saved = prjMemory->SaveToFile(ProjectPath + QStringLiteral("/journal.dat"), &error);
    return TEngineResult::Of(saved, error);
}

} // namespace sprout
