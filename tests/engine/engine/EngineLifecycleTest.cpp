/*
 * Drives TSproutholdEngine through the project lifecycle on the real file system: it creates
 * projects under the home Documents folder, loads them back from their project files, renames
 * them, saves them elsewhere, and saves the journal and grid layouts. Each case sets public fields
 * such as ProjectName or ProjectFilePath and then calls CreateNewProject, LoadProject,
 * RenameProject or SaveProjectAs. It checks the resulting paths, the key=value text of the project
 * file and the bytes of journal.dat. Refusals are checked by comparing Snapshot maps of whole
 * folders before and after the call. TSaveCounter watches folders through inotify, so these cases
 * need Linux.
 */
#include "engine/engine/SproutholdEngine.h"
#include "EngineResultMessage.h"

#include "engine/encoding/DynArray.h"
#include "engine/helpers/TextHelpers.h"
#include "engine/moon/Moon.h"
#include "platform/files/SafeFile.h"
#include "platform/seams/Clock.h"
#include "HugeFile.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sprout {
namespace {

// Returns midnight of a calendar date as the engine's day count, so dates compare exactly with
// what the engine stores. For example, Day(2014, 5, 3) is the third report date of a project
// started on Day(2014, 5, 1).
double Day(int y, int m, int d) { return DateTimeToDayCount(QDateTime(QDate(y, m, d), QTime(0, 0))); }

// This is the folder new projects are laid out in, as the expected paths of the first case show.
QString Base() { return QDir::homePath() + QStringLiteral("/Documents/Sprouthold"); }

QByteArray ReadBytes(const QString &path)
{
    QByteArray bytes;
    // The success flag of ReadWholeFile is not looked at, so callers judge a read only by the
    // bytes they compare.
    ReadWholeFile(path, bytes);
    return bytes;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first because callers write to folders that do not exist yet, such
    // as root + "/Damaged/journal.dat".
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A fatal assertion in a void helper returns only from this helper, and the calling case keeps
    // running.
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
}

// The keys of a project file as written on disk (UTF-8 text, one "key=value" per line).
QMap<QString, QString> ProjectFileKeys(const QString &path)
{
    QMap<QString, QString> keys;
    // Keys are "section/key". For example, "[Project]" followed by "name=Pair" gives
    // "Project/name" mapped to "Pair".
    const QString text = QString::fromUtf8(ReadBytes(path));
    QString section;
    // The line is taken by value so that chop can strip it in place.
    for (QString line : text.split(QLatin1Char('\n'))) {
        // The engine writes CRLF line ends, and splitting on '\n' leaves the '\r' on each line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // "[Project]" gives mid(1, 9 - 2), which is "Project". Lines with neither a bracket nor
        // '=' are ignored.
        if (line.startsWith(QLatin1Char('[')))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(QLatin1Char('=')))
            keys.insert(section + QLatin1Char('/') + line.section(QLatin1Char('='), 0, 0),
                        line.section(QLatin1Char('='), 1));
    }
    return keys;
}

void WriteProjectFile(const QString &path, const QString &name, const QString &workdir)
{
    // Name and workdir are put in verbatim. An empty, relative, absolute or "../" workdir
    // therefore reaches the engine's reader unchanged, and the file always has exactly these two
    // keys.
    WriteBytes(path, (QStringLiteral("[Project]\r\nname=") + name + QStringLiteral("\r\nworkdir=") + workdir
                      + QStringLiteral("\r\n"))
                         .toUtf8());
}

// Every entry below a folder with its kind, size and content hash: two snapshots differ whenever anything
// was created, removed, moved or written.
QMap<QString, QByteArray> Snapshot(const QString &root)
{
    QMap<QString, QByteArray> entries;
    // Hidden and System entries are included so that dot-files count too. Only kind and content
    // are recorded, so a change of timestamp or permission alone leaves a snapshot equal.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The key is the full path, so a move changes the key, and a rewrite changes the SHA-1 of
        // the content.
        entries.insert(path, info.isDir() ? QByteArray("dir")
                                          : QCryptographicHash::hash(ReadBytes(path), QCryptographicHash::Sha1));
    }
    return entries;
}

// Holds the two helpers shared by the cases; it keeps no state of its own.
class EngineLifecycle : public ::testing::Test
{
protected:
    // A new project in the projects folder, as the main window makes one.
    void Create(TSproutholdEngine &engine, const QString &name, uint32_t days = 10)
    {
        // CreateNewProject takes the project's name from this field, so the field must be set
        // before the call.
        engine.ProjectName = name;
        QString error;
        // Every project here starts on 1 May 2014. Days is the number of DayItems the new journal
        // gets.
        ASSERT_TRUE(sprouttest::WithMessage(engine.CreateNewProject(Day(2014, 5, 1), days), error)) << error.toStdString();
    }

    // A loadable project folder "P" with its file "x.spproject" in a fresh scratch folder; the folder's name
    // is written into the file as given.
    QString MakePair(QString *root = nullptr, const QString &folder = QStringLiteral("P"))
    {
        // Each call gets a fresh scratch folder, so pairs made by different cases never meet.
        const QString dir = sprouttest::MakeScratchDir(QStringLiteral("pair"));
        TSproutholdJournalMemory journal;
        // A two-day journal named "Pair" is saved straight into the folder. The subfolders
        // Pictures, Schemes and so on are not made here; loading must make them.
        journal.NewProject(QStringLiteral("Pair"), Day(2014, 5, 1), 2);
        QDir().mkpath(dir + "/" + folder);
        EXPECT_TRUE(journal.SaveToFile(dir + "/" + folder + "/journal.dat"));
        // The workdir is written as the folder's bare name, which resolves relative to the project
        // file's folder.
        WriteProjectFile(dir + "/x.spproject", QStringLiteral("Pair"), folder);
        if (root)
            *root = dir;
        return dir + "/x.spproject";
    }
};

TEST_F(EngineLifecycle, NewProjectLaysOutFolderProjectFileAndJournal)
{
    TSproutholdEngine engine;
    // ':' , ' ' and '/' each become '.' in the file name: "Tomato" + ":" + " " + "bed" + " " + "2"
    // + "/" + "3" gives "Tomato..bed.2.3".
    Create(engine, QStringLiteral("Tomato: bed 2/3"), 3);
    EXPECT_EQ(engine.ProjectName, QStringLiteral("Tomato: bed 2/3"));
    EXPECT_EQ(engine.ProjectFileName, QStringLiteral("Tomato..bed.2.3"));
    EXPECT_EQ(engine.ProjectFilePath, Base() + "/Tomato..bed.2.3.spproject");
    EXPECT_EQ(engine.ProjectPath, Base() + "/Tomato..bed.2.3");
    EXPECT_EQ(engine.ProjectPicturesPath, engine.ProjectPath + "/Pictures");
    EXPECT_EQ(engine.ProjectSchemesPath, engine.ProjectPath + "/Schemes");
    EXPECT_EQ(engine.SchemesLibraryPath, engine.ProjectPath + "/SchemesLibrary");
    EXPECT_EQ(engine.ProjectNotebookPath, engine.ProjectPath + "/Notebook");
    // All four subfolders must exist right after creation, not only once something is stored in
    // them.
    for (const char *sub : {"Pictures", "Schemes", "SchemesLibrary", "Notebook"})
        EXPECT_TRUE(QFileInfo(engine.ProjectPath + "/" + sub).isDir()) << sub;

    const QMap<QString, QString> keys = ProjectFileKeys(engine.ProjectFilePath);
    EXPECT_EQ(keys.value("Project/name"), QStringLiteral("Tomato: bed 2/3"));
    EXPECT_EQ(keys.value("Project/workdir"), QStringLiteral("Tomato..bed.2.3"));
    // Exactly two keys: the file holds nothing besides the name and the folder.
    EXPECT_EQ(keys.size(), 2);

    // journal.dat: exactly the encoded journal of one project with three days.
    const QByteArray bytes = ReadBytes(engine.ProjectPath + "/journal.dat");
    ASSERT_TRUE(engine.prjMemory);
    // The file on disk must equal the encoding of the in-memory journal byte for byte.
    EXPECT_EQ(bytes, SaveProjects(engine.prjMemory->ilVerdello));
    TSproutholdProjects decoded;
    ASSERT_TRUE(LoadProjects(bytes, decoded));
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded[0].Name, QStringLiteral("Tomato: bed 2/3"));
    ASSERT_EQ(decoded[0].DayItems.size(), 3);
    // Index 2 is the third day, so its report date is two days after the 1 May start.
    EXPECT_EQ(decoded[0].DayItems[2].ReportDate, Day(2014, 5, 3));
    // The stored moon phase is the label computed for that same date.
    EXPECT_EQ(decoded[0].DayItems[2].MoonPhase, GetMoonLabel(Day(2014, 5, 3)));
}

TEST_F(EngineLifecycle, ProjectFileIsUtf8AndANameCannotAddAKey)
{
    TSproutholdEngine engine;
    Create(engine, QStringLiteral(u"Огурцы\nworkdir=/etc\r\n[Other]"), 1);
    // Line breaks turn into points in the file name, into blanks in the stored name.
    EXPECT_EQ(engine.ProjectFileName, QStringLiteral(u"Огурцы.workdir=.etc..[Other]"));
    const QByteArray raw = ReadBytes(engine.ProjectFilePath);
    EXPECT_TRUE(raw.contains(QStringLiteral(u"Огурцы").toUtf8()));
    const QMap<QString, QString> keys = ProjectFileKeys(engine.ProjectFilePath);
    // If the name's line breaks had reached the file raw, a second workdir line or an [Other]
    // section would appear; two keys prove they did not.
    EXPECT_EQ(keys.size(), 2);
    // The workdir is the sanitized file name, not the "/etc" hidden inside the project name.
    EXPECT_EQ(keys.value("Project/workdir"), engine.ProjectFileName);

    TSproutholdEngine reopened;
    reopened.ProjectFilePath = engine.ProjectFilePath;
    ASSERT_TRUE(reopened.LoadProject());
    // In the stored name, "\n" and the whole "\r\n" each became one blank, unlike the two points
    // in the file name.
    EXPECT_EQ(reopened.ProjectName, QStringLiteral(u"Огурцы workdir=/etc [Other]"));
    EXPECT_EQ(reopened.ProjectPath, engine.ProjectPath);
}

// A project file value is read with its surrounding blanks and one pair of enclosing quotes taken off, so
// names and folders that start and end that way must still come back as they were written.
TEST_F(EngineLifecycle, QuotedAndBlankEdgedNamesOpenAgainAsWritten)
{
    // Each name begins or ends with a quote or a blank. The last one has mismatched quote kinds.
    const QString names[] = {QStringLiteral("'Tomato'"), QStringLiteral("''"), QStringLiteral(u"\"Белая вдова\""),
                             QStringLiteral(u" Перец "), QStringLiteral(u"'Огурцы\"")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QString file, folder, error;
        {
            TSproutholdEngine engine; // each engine is closed before the project is opened again
            Create(engine, name, 2);
            file = engine.ProjectFilePath;
            folder = engine.ProjectPath;
        }
        // The name is wrapped in one more pair of quotes, so the reader must undo only the pair
        // the writer adds.
        const QString renamed = QStringLiteral("'") + name + QStringLiteral("'");
        // The target's base name "'moved '" is quote-edged with a blank inside, and it also
        // becomes the folder name.
        const QString target = sprouttest::MakeScratchDir(QStringLiteral("quoted")) + QStringLiteral("/'moved '.spproject");
        {
            TSproutholdEngine reopened;
            reopened.ProjectFilePath = file;
            EXPECT_TRUE(sprouttest::WithMessage(reopened.LoadProject(), error)) << error.toStdString();
            EXPECT_EQ(reopened.ProjectName, name);
            EXPECT_EQ(reopened.ProjectPath, folder);
            // If loading failed, the failure is already recorded, and the rename and save as
            // cannot run without a loaded journal.
            if (!reopened.prjMemory)
                continue;
            // A rename and a save as write the same two keys.
            ASSERT_TRUE(reopened.RenameProject(renamed));
            ASSERT_TRUE(sprouttest::WithMessage(reopened.SaveProjectAs(target), error)) << error.toStdString();
        }
        TSproutholdEngine moved;
        moved.ProjectFilePath = target;
        EXPECT_TRUE(sprouttest::WithMessage(moved.LoadProject(), error)) << error.toStdString();
        EXPECT_EQ(moved.ProjectName, renamed);
        // After a save as, the folder sits beside the target file and takes the target's base
        // name.
        EXPECT_EQ(moved.ProjectPath, QFileInfo(target).absolutePath() + QStringLiteral("/'moved '"));
    }

    // A file written before, with the quoted folder name as it stands, still finds its folder.
    QString dir;
    TSproutholdEngine old;
    // MakePair writes the value 'Old' with no escaping, as a file from before would have it.
    old.ProjectFilePath = MakePair(&dir, QStringLiteral("'Old'"));
    ASSERT_TRUE(old.LoadProject());
    EXPECT_EQ(old.ProjectPath, dir + "/'Old'");
}

TEST_F(EngineLifecycle, NewProjectRefusesUnusableAndTakenNames)
{
    {
        TSproutholdEngine first;
        // The block ends the engine but leaves the project "Taken" on disk for the refusal below.
        Create(first, QStringLiteral("Taken"));
    }
    // Only a folder exists for "Folder.only", and only a file exists for "File.only". A name that
    // maps to either one must be refused.
    QDir().mkpath(Base() + "/Folder.only");
    WriteBytes(Base() + "/Folder.only/keep.txt", "keep");
    WriteBytes(Base() + "/File.only.spproject", "[Project]\r\nname=x\r\n");

    // By the blank-to-point mapping, "Folder only" and "File only" map to the two entries made
    // above. The other names are empty, blank, or only points and slashes.
    const QString names[] = {QString(), " ", "  ", ".", "..", "/", "Taken", "Folder only", "File only"};
    for (const QString &name : names) {
        // The whole Documents folder is snapshotted, so a stray write beside Sprouthold is caught
        // too.
        const auto before = Snapshot(QDir::homePath() + "/Documents");
        TSproutholdEngine engine;
        engine.ProjectName = name;
        QString error;
        EXPECT_FALSE(sprouttest::WithMessage(engine.CreateNewProject(Day(2014, 5, 1), 5), error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty()) << name.toStdString();
        EXPECT_FALSE(engine.prjMemory) << name.toStdString();
        // A refused creation must also leave the path fields empty, not half filled.
        EXPECT_TRUE(engine.ProjectPath.isEmpty() && engine.ProjectFilePath.isEmpty()) << name.toStdString();
        EXPECT_EQ(Snapshot(QDir::homePath() + "/Documents"), before) << name.toStdString();
    }
}

TEST_F(EngineLifecycle, LoadsBackWhatWasCreated)
{
    TSproutholdEngine engine;
    Create(engine, QStringLiteral(u"Перец"), 7);
    // The journal is changed after creation, so the reload below proves that SaveJournal wrote the
    // change.
    engine.prjMemory->AddPlant("a", "b", Day(2014, 5, 1), Day(2014, 5, 7), "c", 1);
    ASSERT_TRUE(engine.SaveJournal());

    TSproutholdEngine reopened;
    reopened.ProjectFilePath = engine.ProjectFilePath;
    ASSERT_TRUE(reopened.LoadProject());
    EXPECT_EQ(reopened.ProjectName, engine.ProjectName);
    EXPECT_EQ(reopened.ProjectFileName, engine.ProjectFileName);
    EXPECT_EQ(reopened.ProjectPath, engine.ProjectPath);
    EXPECT_EQ(reopened.ProjectNotebookPath, engine.ProjectNotebookPath);
    ASSERT_TRUE(reopened.prjMemory);
    // The whole project list must compare equal, which means the added plant came back too.
    EXPECT_EQ(reopened.prjMemory->ilVerdello, engine.prjMemory->ilVerdello);
}

TEST_F(EngineLifecycle, LoadsAMovedPairAndAnAbsoluteWorkdir)
{
    QString root;
    const QString file = MakePair(&root);
    const QString moved = sprouttest::MakeScratchDir(QStringLiteral("moved"));
    // Both the folder and the file move to a new place. A relative workdir must then resolve
    // against the file's new folder.
    ASSERT_TRUE(QDir().rename(root + "/P", moved + "/P"));
    ASSERT_TRUE(QFile::rename(file, moved + "/x.spproject"));
    {
        TSproutholdEngine engine;
        engine.ProjectFilePath = moved + "/x.spproject";
        ASSERT_TRUE(engine.LoadProject());
        EXPECT_EQ(engine.ProjectPath, moved + "/P");
        // The file name comes from the project file's base name "x", not from the stored name
        // "Pair".
        EXPECT_EQ(engine.ProjectFileName, QStringLiteral("x"));
        EXPECT_EQ(engine.ProjectName, QStringLiteral("Pair"));
        for (const char *sub : {"Pictures", "Schemes", "SchemesLibrary", "Notebook"})
            EXPECT_TRUE(QFileInfo(moved + "/P/" + sub).isDir()) << sub; // made when missing
    }

    // A project file elsewhere naming the folder by its full path; renaming keeps that form.
    const QString elsewhere = sprouttest::MakeScratchDir(QStringLiteral("elsewhere")) + "/y.spproject";
    // This file sits in another scratch folder and names the moved folder by its absolute path.
    WriteProjectFile(elsewhere, QStringLiteral("Abs"), moved + "/P");
    TSproutholdEngine engine;
    engine.ProjectFilePath = elsewhere;
    ASSERT_TRUE(engine.LoadProject());
    EXPECT_EQ(engine.ProjectPath, moved + "/P");
    ASSERT_TRUE(engine.RenameProject(QStringLiteral(u"Новое")));
    // Renaming rewrites the file but keeps the workdir absolute instead of turning it into a
    // relative one.
    EXPECT_EQ(ProjectFileKeys(elsewhere).value("Project/workdir"), moved + "/P");
    TSproutholdEngine again;
    again.ProjectFilePath = elsewhere;
    ASSERT_TRUE(again.LoadProject());
    EXPECT_EQ(again.ProjectName, QStringLiteral(u"Новое"));
}

TEST_F(EngineLifecycle, UnusableWorkdirOrJournalLoadsNothingAndWritesNothing)
{
    // Every refused folder is set up so that it would otherwise be found: the folders "." and ".." and the
    // folder above hold a good journal.dat too.
    QString root;
    const QString file = MakePair(&root);
    TSproutholdJournalMemory twoProjects;
    twoProjects.NewProject("a", Day(2014, 5, 1), 1);
    // The first project is appended a second time, giving a journal with two projects, which must
    // be refused.
    twoProjects.ilVerdello.append(twoProjects.ilVerdello[0]);
    QByteArray damaged = ReadBytes(root + "/P/journal.dat");
    // One bit of the third-to-last byte is flipped, giving a journal of full length whose content
    // is damaged.
    damaged[damaged.size() - 3] = char(damaged[damaged.size() - 3] ^ 0x40);

    // A good journal is placed in root, in root's parent and in sub/Q, so that ".", "..", "sub/Q"
    // and the "../" path would each find one if they were followed.
    WriteBytes(root + "/journal.dat", ReadBytes(root + "/P/journal.dat"));
    WriteBytes(root + "/../journal.dat", ReadBytes(root + "/P/journal.dat"));
    WriteBytes(root + "/sub/Q/journal.dat", ReadBytes(root + "/P/journal.dat"));
    QDir().mkpath(root + "/Empty");
    WriteBytes(root + "/Damaged/journal.dat", damaged);
    WriteBytes(root + "/Two/journal.dat", SaveProjects(twoProjects.ilVerdello));
    // The first 20 bytes of a good journal, which is a cut-off file.
    WriteBytes(root + "/Short/journal.dat", ReadBytes(root + "/P/journal.dat").left(20));

    // "../<root name>/P" leads back to the good folder P through the parent, and "./P" and "P/"
    // name it too. All are refused because only a bare name or an absolute path is allowed.
    const QString workdirs[] = {QString(), ".", "..", "../" + QFileInfo(root).fileName() + "/P", "sub/Q", "./P", "P/", "/nonexistent/P", "Missing",
                                "Empty", "Damaged", "Two", "Short"};
    // The parent of root is snapshotted because one planted journal lives there, outside root.
    const QString top = QFileInfo(root).absolutePath();
    for (const QString &workdir : workdirs) {
        // The project file is rewritten before the snapshot, so this write is not counted against
        // the engine.
        WriteProjectFile(file, QStringLiteral("Name"), workdir);
        const auto before = Snapshot(top);
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        EXPECT_FALSE(engine.LoadProject()) << workdir.toStdString();
        EXPECT_FALSE(engine.prjMemory) << workdir.toStdString();
        EXPECT_TRUE(engine.ProjectName.isEmpty() && engine.ProjectPath.isEmpty()) << workdir.toStdString();
        EXPECT_EQ(Snapshot(top), before) << workdir.toStdString();
    }
    // The planted journal in the shared parent is removed so it does not stay beside other scratch
    // folders.
    QFile::remove(root + "/../journal.dat");

    // Nor does a project file that is missing.
    TSproutholdEngine engine;
    engine.ProjectFilePath = root + "/none.spproject";
    EXPECT_FALSE(engine.LoadProject());
}

// A file that names no project folder is no project file (or a damaged one), and is reported as such by its
// path, never as a folder "" that is missing.
TEST_F(EngineLifecycle, AFileNamingNoFolderIsReportedAsNoProjectFile)
{
    QString root;
    const QString file = MakePair(&root);
    // The inputs are an empty file, binary bytes, a file with no workdir key, a file with a blank
    // workdir, and a workdir under a section other than Project.
    const QByteArray files[] = {
        QByteArray(),
        QByteArrayLiteral("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00 garbage \x01\x02"),
        QByteArrayLiteral("[Project]\r\nname=Name\r\n"),
        QByteArrayLiteral("[Project]\r\nname=Name\r\nworkdir=  \r\n"),
        QByteArrayLiteral("[Other]\r\nworkdir=P\r\n"),
    };
    for (const QByteArray &bytes : files) {
        WriteBytes(file, bytes);
        const auto before = Snapshot(root);
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        const TEngineResult r = engine.LoadProject();
        EXPECT_TRUE(r.IsFailed()) << bytes.toStdString();
        // Every one of these gives the same message naming the file's path, never a missing folder
        // "".
        EXPECT_EQ(r.Message(), QStringLiteral(u"Файл %1 не является файлом проекта или повреждён").arg(file))
            << bytes.toStdString();
        EXPECT_FALSE(engine.prjMemory);
        EXPECT_EQ(Snapshot(root), before);
    }
}

// A folder the project file may not name is refused with that reason, even where such a folder exists; only a
// folder that may be named and is not there is reported as not found.
TEST_F(EngineLifecycle, ARefusedWorkdirIsToldApartFromAMissingFolder)
{
    QString root;
    const QString file = MakePair(&root);
    QDir().mkpath(root + "/sub/Q");
    const QString refused = QStringLiteral(u"Проект не открыт: файл проекта %1 называет папку \"%2\", а папкой "
                                           u"проекта может быть только папка рядом с файлом проекта (одно имя, не "
                                           u"\".\" и не \"..\") или папка, заданная полным путём");
    const QString missing = QStringLiteral(u"Папка проекта не найдена (файл проекта %1, папка \"%2\")");
    // The struct holds a reference to one of the two message strings, which are declared above and
    // outlive the array.
    const struct {
        QString workdir;
        const QString &text;
    } cases[] = {
        {"..", refused}, {".", refused}, {"sub/Q", refused}, {"./P", refused}, {"P/", refused},
        {"Missing", missing}, {"/nonexistent/P", missing},
    };
    for (const auto &c : cases) {
        WriteProjectFile(file, QStringLiteral("Name"), c.workdir);
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        const TEngineResult r = engine.LoadProject();
        // arg(file, workdir) fills %1 with the file path and %2 with the workdir as written.
        EXPECT_EQ(r.Message(), c.text.arg(file, c.workdir)) << c.workdir.toStdString();
    }
    // A folder named at length is shown cut in the message.
    const QString longName = QString(100000, QLatin1Char('w'));
    WriteProjectFile(file, QStringLiteral("Name"), longName);
    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    const QString message = engine.LoadProject().Message();
    EXPECT_LT(message.size(), 1000);
    // The name is cut to kShownTextLength / 2 characters followed by U+2026, the horizontal
    // ellipsis, keeping the message under 1000 characters.
    EXPECT_TRUE(message.contains(QString(kShownTextLength / 2, QLatin1Char('w')) + QChar(0x2026)));
}

TEST_F(EngineLifecycle, RelativeProjectFilePathIsTakenAgainstTheWorkingFolder)
{
    QString root;
    MakePair(&root);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    TSproutholdEngine engine;
    engine.ProjectFilePath = QStringLiteral("x.spproject");
    // The result is taken before the working folder is restored, and the restore comes before any
    // ASSERT. A failure therefore cannot leave the process in root for later cases.
    const bool loaded = engine.LoadProject().IsDone();
    QDir::setCurrent(saved);
    ASSERT_TRUE(loaded);
    // The relative path is stored back as an absolute one.
    EXPECT_EQ(engine.ProjectFilePath, root + "/x.spproject");
    EXPECT_EQ(engine.ProjectPath, root + "/P");
}

TEST_F(EngineLifecycle, OldNotebookBecomesAPageButNeverReplacesOne)
{
    QString root;
    const QString file = MakePair(&root);
    // A notebook file in the top level of the project folder, which loading moves into Notebook.
    WriteBytes(root + "/P/notepad.dat", "old notebook");
    {
        TSproutholdEngine engine;
        engine.ProjectFilePath = file;
        ASSERT_TRUE(engine.LoadProject());
        // The moved file is removed from the top level and copied byte for byte to
        // Notebook/notepad.rvf.
        EXPECT_FALSE(QFileInfo::exists(root + "/P/notepad.dat"));
        EXPECT_EQ(ReadBytes(root + "/P/Notebook/notepad.rvf"), QByteArray("old notebook"));
    }
    // A second top-level notebook now meets an existing notepad.rvf. Both must stay as they are.
    WriteBytes(root + "/P/notepad.dat", "older notebook");
    TSproutholdEngine engine;
    engine.ProjectFilePath = file;
    ASSERT_TRUE(engine.LoadProject());
    EXPECT_EQ(ReadBytes(root + "/P/notepad.dat"), QByteArray("older notebook"));
    EXPECT_EQ(ReadBytes(root + "/P/Notebook/notepad.rvf"), QByteArray("old notebook"));
}

TEST_F(EngineLifecycle, SaveAsMovesTheWholeProject)
{
    TSproutholdEngine engine;
    Create(engine, QStringLiteral(u"Клубника"));
    const QString oldFile = engine.ProjectFilePath;
    const QString oldFolder = engine.ProjectPath;
    WriteBytes(engine.ProjectPicturesPath + "/1.jpg", "jpeg");
    WriteBytes(engine.ProjectSchemesPath + "/1.tds", "scheme");
    WriteBytes(engine.ProjectNotebookPath + "/page.rvf", "page");
    // This path points into the old folder; save as must rewrite it.
    engine.LstNotebookFile = engine.ProjectNotebookPath + "/page.rvf";
    const QByteArray journal = ReadBytes(oldFolder + "/journal.dat");

    const QString target = sprouttest::MakeScratchDir(QStringLiteral("saveas")) + "/New name.spproject";
    QString error;
    ASSERT_TRUE(sprouttest::WithMessage(engine.SaveProjectAs(target), error)) << error.toStdString();
    // The new folder takes the new file's base name, "New name", and sits beside that file.
    const QString folder = QFileInfo(target).absolutePath() + "/New name";
    EXPECT_FALSE(QFileInfo::exists(oldFile));
    // Neither the old file nor the old folder is left behind.
    EXPECT_FALSE(QFileInfo::exists(oldFolder));
    EXPECT_EQ(engine.ProjectFilePath, target);
    EXPECT_EQ(engine.ProjectFileName, QStringLiteral("New name"));
    EXPECT_EQ(engine.ProjectPath, folder);
    EXPECT_EQ(engine.ProjectPicturesPath, folder + "/Pictures");
    EXPECT_EQ(engine.LstNotebookFile, folder + "/Notebook/page.rvf");
    // The display name is kept; only the file and folder names change.
    EXPECT_EQ(engine.ProjectName, QStringLiteral(u"Клубника"));
    EXPECT_EQ(ReadBytes(folder + "/Pictures/1.jpg"), QByteArray("jpeg"));
    EXPECT_EQ(ReadBytes(folder + "/Schemes/1.tds"), QByteArray("scheme"));
    EXPECT_EQ(ReadBytes(folder + "/Notebook/page.rvf"), QByteArray("page"));
    EXPECT_EQ(ReadBytes(folder + "/journal.dat"), journal);
    // The workdir is written as the relative folder name.
    EXPECT_EQ(ProjectFileKeys(target).value("Project/workdir"), QStringLiteral("New name"));
    EXPECT_EQ(ProjectFileKeys(target).value("Project/name"), QStringLiteral(u"Клубника"));

    // The journal is saved after the move, so it must land in the new folder, where the reload
    // then finds it.
    ASSERT_TRUE(engine.SaveJournal());
    TSproutholdEngine reopened;
    reopened.ProjectFilePath = target;
    ASSERT_TRUE(reopened.LoadProject());
    EXPECT_EQ(reopened.ProjectPath, folder);
}

TEST_F(EngineLifecycle, SaveAsRefusalsChangeNothing)
{
    TSproutholdEngine engine;
    Create(engine, QStringLiteral("Source"));
    const QString other = sprouttest::MakeScratchDir(QStringLiteral("other"));
    QDir().mkpath(other + "/Taken");
    WriteBytes(other + "/File.spproject", "not ours");

    struct Case {
        QString target;
        // The first two cases check the exact message. The rest require only some message.
        QString error; // empty: any message
    };
    const Case cases[] = {
        {other + "/Taken.spproject", QStringLiteral(u"Папка %1/Taken уже существует").arg(other)},
        {other + "/File.spproject", QStringLiteral(u"Файл %1/File.spproject уже существует").arg(other)},
        {engine.ProjectPath + "/Inner.spproject", QString()},
        {engine.ProjectPath + "/Pictures/Inner.spproject", QString()},
        {other + "/NoExtension", QString()},
        {other + "/.spproject", QString()},
        {other + "/missing/folder/New.spproject", QString()},
    };
    const struct {
        QString ProjectFilePath, ProjectPath, ProjectFileName, ProjectPicturesPath;
    } original{engine.ProjectFilePath, engine.ProjectPath, engine.ProjectFileName, engine.ProjectPicturesPath};
    for (const Case &c : cases) {
        // Both the source side and the target side are snapshotted, so a partial copy or a partial
        // removal is caught.
        const auto docs = Snapshot(Base());
        const auto target = Snapshot(other);
        QString error;
        EXPECT_FALSE(sprouttest::WithMessage(engine.SaveProjectAs(c.target), error)) << c.target.toStdString();
        EXPECT_FALSE(error.isEmpty()) << c.target.toStdString();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(Snapshot(Base()), docs) << c.target.toStdString();
        EXPECT_EQ(Snapshot(other), target) << c.target.toStdString();
        EXPECT_EQ(engine.ProjectFilePath, original.ProjectFilePath);
        EXPECT_EQ(engine.ProjectPath, original.ProjectPath);
        EXPECT_EQ(engine.ProjectFileName, original.ProjectFileName);
        EXPECT_EQ(engine.ProjectPicturesPath, original.ProjectPicturesPath);
    }

    // The same path in other letter case is the same project: nothing happens, and that is no error.
    const auto docs = Snapshot(Base());
    // Different letter case is treated as the same path here: the call reports nothing to do
    // rather than a failure, and nothing on disk changes.
    EXPECT_TRUE(engine.SaveProjectAs(Base() + "/SOURCE.SPPROJECT").IsNothingToDo());
    EXPECT_EQ(Snapshot(Base()), docs);
    EXPECT_EQ(engine.ProjectFilePath, original.ProjectFilePath);
}

TEST_F(EngineLifecycle, SaveAsAcrossFileSystemsCopiesThenRemoves)
{
    struct stat home {}, shm {};
    // The case runs only when /dev/shm is writable and sits on another device than the home
    // folder, so the move cannot be a plain rename.
    if (::stat(QFile::encodeName(QDir::homePath()).constData(), &home) != 0
        || ::stat("/dev/shm", &shm) != 0 || home.st_dev == shm.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system";
    // The process id keeps folders of parallel runs apart, and any leftover from a crashed run is
    // removed first.
    const QString dir = QStringLiteral("/dev/shm/sprouthold-test-%1").arg(QCoreApplication::applicationPid());
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));

    TSproutholdEngine engine;
    Create(engine, QStringLiteral("Across"));
    const QString oldFolder = engine.ProjectPath;
    WriteBytes(engine.ProjectPicturesPath + "/1.jpg", "jpeg");
    QString error;
    // All results are captured before cleanup. removeRecursively then runs even when a later
    // ASSERT stops the case.
    const bool moved = static_cast<bool>(sprouttest::WithMessage(engine.SaveProjectAs(dir + "/Across.spproject"), error));
    const QByteArray picture = ReadBytes(dir + "/Across/Pictures/1.jpg");
    const bool oldGone = !QFileInfo::exists(oldFolder);
    QDir(dir).removeRecursively();
    ASSERT_TRUE(moved) << error.toStdString();
    EXPECT_EQ(picture, QByteArray("jpeg"));
    EXPECT_TRUE(oldGone);
}

TEST_F(EngineLifecycle, RenameChangesTheDisplayNameOnly)
{
    TSproutholdEngine engine;
    Create(engine, QStringLiteral("Before"));
    const QString file = engine.ProjectFilePath;
    const QByteArray journal = ReadBytes(engine.ProjectPath + "/journal.dat");
    ASSERT_TRUE(engine.RenameProject(QStringLiteral(u"После переименования")));
    EXPECT_EQ(engine.ProjectName, QStringLiteral(u"После переименования"));
    EXPECT_EQ(engine.ProjectFilePath, file);
    EXPECT_EQ(ProjectFileKeys(file).value("Project/name"), QStringLiteral(u"После переименования"));
    // Renaming keeps the folder: the workdir stays "Before" while the name changes.
    EXPECT_EQ(ProjectFileKeys(file).value("Project/workdir"), QStringLiteral("Before"));
    // The journal bytes do not change, because renaming rewrites only the project file.
    EXPECT_EQ(ReadBytes(engine.ProjectPath + "/journal.dat"), journal); // the journal keeps its own name

    TSproutholdEngine reopened;
    reopened.ProjectFilePath = file;
    ASSERT_TRUE(reopened.LoadProject());
    EXPECT_EQ(reopened.ProjectName, QStringLiteral(u"После переименования"));

    // An engine whose load failed has no project to rename or move, and writes no project file.
    TSproutholdEngine empty;
    // Nothing exists at this path, so LoadProject fails.
    empty.ProjectFilePath = sprouttest::MakeScratchDir() + "/none.spproject";
    ASSERT_FALSE(empty.LoadProject());
    EXPECT_FALSE(empty.RenameProject(QStringLiteral("x")));
    EXPECT_FALSE(empty.SaveProjectAs(sprouttest::MakeScratchDir() + "/y.spproject"));
    // The failed engine still holds that path, and neither call may create a file there.
    EXPECT_FALSE(QFileInfo::exists(empty.ProjectFilePath));
}

// The atomic saves of files in some folders, by file name, from inotify: each save renames a temporary file of
// its own name ("<name>.sprouthold-tmp-XXXXXX") over its file, one event each (events of the same name would
// be merged).
class TSaveCounter
{
public:
    // The descriptor is non-blocking, so Count can drain the queue without waiting.
    explicit TSaveCounter(const QStringList &folders) : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString &folder : folders)
            EXPECT_GE(::inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_MOVED_FROM), 0);
    }
    ~TSaveCounter() { ::close(fd); }
    int Count(const QString &name)
    {
        // The buffer is aligned so its start can be read as an inotify_event header.
        alignas(inotify_event) char buffer[64 * 1024];
        // The loop reads until read returns 0 or fails, which on an empty non-blocking queue it
        // does with EAGAIN.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // Events on a watched folder itself have no name and give an empty string, which
                // is no temporary name.
                const QString moved = event->len > 0 ? QFile::decodeName(event->name) : QString();
                if (IsSafeFileTemporaryName(moved))
                    ++counts[moved.left(moved.lastIndexOf(QLatin1String(".sprouthold-tmp-")))];
                // Each record is a fixed header followed by len bytes of padded name.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return counts.value(name);
    }

private:
    // Owned by the counter and closed in the destructor, which also ends all watches.
    int fd;
    // Number of saves seen so far, by target file name.
    QMap<QString, int> counts;
};

// The project file's two keys are written in one save, so a program stopped at any moment leaves a file with
// the name and the folder, or none: never one with a name that opens no folder.
TEST_F(EngineLifecycle, TheProjectFileIsWrittenInOneSave)
{
    TSproutholdEngine engine;
    Create(engine, QStringLiteral("Once"));
    const QString other = sprouttest::MakeScratchDir(QStringLiteral("once"));
    // The watches start after creation, so only the saves below are counted.
    TSaveCounter saves({Base(), other});
    ASSERT_TRUE(engine.RenameProject(QStringLiteral("Once renamed")));
    // Both the new name and the unchanged workdir reach the file in a single rename.
    EXPECT_EQ(saves.Count(QStringLiteral("Once.spproject")), 1);
    ASSERT_TRUE(engine.SaveProjectAs(other + "/Moved.spproject"));
    // A save as also writes its new project file in one save.
    EXPECT_EQ(saves.Count(QStringLiteral("Moved.spproject")), 1);
    EXPECT_EQ(ProjectFileKeys(other + "/Moved.spproject").value("Project/workdir"), QStringLiteral("Moved"));
}

// A project folder removed while the project is open (a stick pulled out, the folder deleted by hand) is not
// made again, and no save pretends to have kept a change: each says the folder is gone.
TEST_F(EngineLifecycle, SavesNothingWhenTheFolderIsGoneAndSaysSo)
{
    TSproutholdEngine engine;
    Create(engine, QStringLiteral("Gone"));
    // The folder is removed while the engine still has the project loaded.
    ASSERT_TRUE(QDir(engine.ProjectPath).removeRecursively());
    const QString expected = QStringLiteral(u"Папка проекта не найдена: %1. Изменения не сохранены.")
                                 .arg(QDir::toNativeSeparators(engine.ProjectPath));
    // Each save must fail with the same message naming the folder in native separators.
    for (const TEngineResult &saved : {engine.SaveJournal(), engine.SaveJournalGrids(), engine.SaveCharts()}) {
        EXPECT_TRUE(saved.IsFailed());
        EXPECT_EQ(saved.Message(), expected);
    }
    // No save made the folder again.
    EXPECT_FALSE(QFileInfo::exists(engine.ProjectPath));
    // No project at all is still nothing to do.
    TSproutholdEngine empty;
    // With no project loaded, saving is nothing to do, not a failure.
    EXPECT_TRUE(empty.SaveJournal().IsNothingToDo());
    EXPECT_TRUE(empty.SaveJournalGrids().IsNothingToDo());
}

// Grid layouts ----------------------------------------------------------------------------------------------

struct TJournalGrids {
    TJournalGrids()
    {
        // Five views, each with three columns named ColumnA to ColumnC, so a stored layout fits
        // every view.
        for (TGridTableView *view : {&days, &plants, &reminds, &devices, &soils})
            for (const char *name : {"ColumnA", "ColumnB", "ColumnC"}) {
                TGridColumn column;
                column.Name = QString::fromLatin1(name);
                view->AddColumn(column);
            }
    }
    void Attach(TSproutholdEngine &engine)
    {
        // The views are handed over by pointer. Attach must come before LoadProject for a layout
        // to be restored into them.
        engine.AttachModels({.cxGridTimetable = &days,
                             .cxGridPlants = &plants,
                             .cxGridReminds = &reminds,
                             .cxGridElectro = &devices,
                             .cxGridSoils = &soils});
    }
    // Each view is built with its own name.
    TGridTableView days{"days"}, plants{"plants"}, reminds{"reminds"}, devices{"devices"}, soils{"soils"};
};

TEST_F(EngineLifecycle, GridLayoutsAreStoredAndRestoredPerGrid)
{
    TSproutholdEngine engine;
    TJournalGrids grids;
    // The grids are attached before creation, as the main window would have them.
    grids.Attach(engine);
    Create(engine, QStringLiteral("Layouts"));
    grids.days.SetColumnWidth(1, 111);
    grids.plants.SetColumnVisible(2, false);
    grids.soils.SetColumnOrder({2, 0, 1});
    ASSERT_TRUE(engine.SaveJournalGrids());
    // One file per grid, jGrid1.dat to jGrid5.dat. The checks below show that reminds is 3 and
    // devices is 4.
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(QFileInfo::exists(engine.ProjectPath + QStringLiteral("/jGrid%1.dat").arg(i))) << i;
    // The devices layout is removed, and the reminds layout is replaced with text that is not a
    // layout.
    QFile::remove(engine.ProjectPath + "/jGrid4.dat");
    WriteBytes(engine.ProjectPath + "/jGrid3.dat", "{ not a layout");
    // This change comes after the save, so no stored layout holds it.
    grids.devices.SetColumnWidth(0, 5); // would come back from a stored layout

    TSproutholdEngine reopened;
    TJournalGrids fresh;
    fresh.Attach(reopened);
    // These widths are set before loading. A grid with no usable layout file must keep them.
    fresh.devices.SetColumnWidth(0, 77);
    fresh.reminds.SetColumnWidth(0, 55);
    reopened.ProjectFilePath = engine.ProjectFilePath;
    ASSERT_TRUE(reopened.LoadProject());
    EXPECT_EQ(fresh.days.Column(1).Width, 111);
    EXPECT_FALSE(fresh.plants.Column(2).Visible);
    EXPECT_EQ(fresh.soils.ColumnOrder(), (QList<int>{2, 0, 1}));
    EXPECT_EQ(fresh.devices.Column(0).Width, 77); // no file: as designed
    EXPECT_EQ(fresh.reminds.Column(0).Width, 55); // a damaged file: as designed
    // A damaged file does not even reset the column order.
    EXPECT_EQ(fresh.reminds.ColumnOrder(), (QList<int>{0, 1, 2}));
}

// A damaged file system can give a project file any size. One larger than the memory to be had is refused with
// the reason, like any project file that cannot be read, instead of ending the program or reading as a file
// without keys; nothing in the project folder is made or changed.
TEST_F(EngineLifecycle, AProjectFileLargerThanMemoryIsRefusedWithTheReason)
{
    // The address space cap used below cannot work while a sanitizer reserves the address space.
    if (sprouttest::kSanitizerOwnsAddressSpace)
        GTEST_SKIP() << "the sanitizer needs the whole address space";
    QString root;
    const QString path = MakePair(&root);
    QString error;
    // The project file is made 64 GiB and sparse, and its current contents are passed to
    // WriteHugeSparseFile. A file system without sparse files skips the case.
    if (!sprouttest::WriteHugeSparseFile(path, ReadBytes(path), &error))
        GTEST_SKIP() << "no sparse file of 64 GiB here: " << error.toStdString();
    const auto before = Snapshot(root + "/P");

    TSproutholdEngine engine;
    engine.ProjectFilePath = path;
    // Starts as Done, so a call that never returns its result fails the IsFailed check below.
    TEngineResult loaded = TEngineResult::Done();
    // Returned means the load came back instead of ending the process under the cap.
    EXPECT_EQ(sprouttest::RunWithAddressSpaceCapped([&] { loaded = engine.LoadProject(); }),
              sprouttest::TCappedRun::Returned);
    EXPECT_TRUE(loaded.IsFailed());
    // The message must begin with the read failure and the file's path, not report a missing
    // workdir.
    EXPECT_TRUE(loaded.Message().startsWith(QStringLiteral(u"Не удалось прочитать файл проекта: ") + path))
        << loaded.Message().toStdString();
    // No journal store was set up.
    EXPECT_FALSE(engine.JournalStore());
    EXPECT_EQ(Snapshot(root + "/P"), before);
    // The huge file is removed even when an EXPECT above failed, since those checks do not stop
    // the case.
    QFile::remove(path);
}

} // namespace
} // namespace sprout
