/*
 * Checks the registration of the project file type and the program's menu entries. Most tests call
 * RegisterProjectFileType with a fresh scratch directory as the root, then read back what it wrote
 * below it: the MIME package XML, the desktop entry and the two icon copies. The tests compare
 * those files as text, parse the XML, and compare inode numbers to see which files were replaced.
 * The pure text builders ProjectFileTypeEntries, DesktopEntryText and ConverterDesktopEntryText
 * are checked directly. The last test checks that the embedded Russian translation installs.
 */
#include "platform/os/FileTypeRegistration.h"
#include "platform/os/Localization.h"
#include "DesktopFileCheck.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <sys/stat.h>

using namespace sprout;

TEST(FileTypeRegistration, EntriesCarryTheProgramPath)
{
    // The icon is the program path with ",1" appended. The open command quotes both the program
    // and %1.
    const TFileTypeRegistration e = ProjectFileTypeEntries("/opt/sprout/ProjectSproutholdV2");
    EXPECT_EQ(e.Extension, ".spproject");
    EXPECT_EQ(e.ClassName, "spproject");
    EXPECT_EQ(e.Description, "Sprouthold project file");
    EXPECT_EQ(e.Icon, "/opt/sprout/ProjectSproutholdV2,1");
    EXPECT_EQ(e.OpenCommand, "\"/opt/sprout/ProjectSproutholdV2\" \"%1\"");
}

TEST(FileTypeRegistration, WritesMimeAndDesktopEntriesBelowTheRoot)
{
    const QString root = sprouttest::MakeScratchDir("reg");
    // The path holds a space, quotes and a dollar sign. In the written file the line reads
    // Exec="/opt/my \\"green\\" \\$HOME/ProjectSproutholdV2" %f. Each quote and dollar sign is
    // preceded by a doubled backslash, as the string and then the command line of a desktop entry
    // each take off one level.
    const QString exe = "/opt/my \"green\" $HOME/ProjectSproutholdV2";
    ASSERT_TRUE(RegisterProjectFileType(exe, root));

    QFile mime(root + "/share/mime/packages/spproject.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(mime.readAll());
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-spproject\">"));
    // The glob ties *.spproject to the MIME type the desktop entry lists.
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.spproject\"/>"));

    QFile desktop(root + "/share/applications/ProjectSproutholdV2.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(desktop.readAll());
    // Quotes, dollar signs and backslashes of the path cannot turn into shell syntax or extra arguments.
    EXPECT_TRUE(text.contains("Exec=\"/opt/my \\\\\"green\\\\\" \\\\$HOME/ProjectSproutholdV2\" %f\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("MimeType=application/x-spproject;\n"));
}

TEST(FileTypeRegistration, InstallsTheIconUnderTheNamesTheEntriesUse)
{
    const QString root = sprouttest::MakeScratchDir("reg-icon");
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    // One SVG is installed twice: under the program's name, which the desktop entry's Icon= uses,
    // and under application-x-spproject, the icon name of the MIME type.
    ASSERT_TRUE(RegisterProjectFileType("/opt/sprout/ProjectSproutholdV2", root, svg));
    QFile desktop(root + "/share/applications/ProjectSproutholdV2.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(desktop.readAll()).contains("Icon=ProjectSproutholdV2\n"));
    for (const char *icon : {"/share/icons/hicolor/scalable/apps/ProjectSproutholdV2.svg",
                             "/share/icons/hicolor/scalable/mimetypes/application-x-spproject.svg"}) {
        QFile file(root + icon);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << icon;
        EXPECT_EQ(file.readAll(), svg) << icon;
    }
}

// An administrator's every start registers the file type; one already in place is left untouched (no new
// files, no syncs), one that differs is written again.
TEST(FileTypeRegistration, ARegistrationInPlaceIsNotWrittenAgain)
{
    const QString root = sprouttest::MakeScratchDir("reg-again");
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    const QStringList files = {"/share/mime/packages/spproject.xml",
                               "/share/applications/ProjectSproutholdV2.desktop",
                               "/share/icons/hicolor/scalable/apps/ProjectSproutholdV2.svg",
                               "/share/icons/hicolor/scalable/mimetypes/application-x-spproject.svg"};
    // Collects the inode of each file, with 0 for one that is missing. An unchanged inode means
    // the file was not replaced.
    const auto inodes = [&] {
        QList<ino_t> list;
        for (const QString &file : files) {
            struct stat st {};
            list.append(::stat(QFile::encodeName(root + file).constData(), &st) == 0 ? st.st_ino : 0);
        }
        return list;
    };
    ASSERT_TRUE(RegisterProjectFileType("/opt/sprout/ProjectSproutholdV2", root, svg));
    const QList<ino_t> first = inodes();
    // After the first registration all four files must exist.
    ASSERT_FALSE(first.contains(ino_t(0)));
    ASSERT_TRUE(RegisterProjectFileType("/opt/sprout/ProjectSproutholdV2", root, svg));
    EXPECT_EQ(inodes(), first); // each write would have renamed a new file over the old one

    // Another program path changes the desktop entry, and only that.
    ASSERT_TRUE(RegisterProjectFileType("/opt/other/ProjectSproutholdV2", root, svg));
    const QList<ino_t> moved = inodes();
    // The MIME package does not depend on the program path, so it keeps its inode. The desktop
    // entry gets a new one.
    EXPECT_EQ(moved[0], first[0]);
    EXPECT_NE(moved[1], first[1]);
    QFile desktop(root + files[1]);
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_TRUE(desktop.readAll().contains("/opt/other/ProjectSproutholdV2"));
}

// The registration writes the journal's own menu entry, as the install does, and takes away the hidden entry
// of older versions: one entry opens the file type, and its window class is the program's.
TEST(FileTypeRegistration, WritesTheProgramsMenuEntryInPlaceOfAHiddenOne)
{
    const QString root = sprouttest::MakeScratchDir("reg-menu");
    const QString apps = root + "/share/applications";
    ASSERT_TRUE(QDir().mkpath(apps));
    // A hidden entry from older versions, which also claims the MIME type, is written first.
    QFile old(apps + "/sprouthold-spproject.desktop");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[Desktop Entry]\nType=Application\nName=Sprouthold\nExec=/old/ProjectSproutholdV2 %f\n"
              "MimeType=application/x-spproject;\nNoDisplay=true\n");
    old.close();

    const QString exe = "/usr/local/lib/sprouthold/ProjectSproutholdV2";
    ASSERT_TRUE(RegisterProjectFileType(exe, root));
    // Afterwards the applications directory holds only the program's own entry, so exactly one
    // entry opens the file type.
    EXPECT_EQ(QDir(apps).entryList({"*.desktop"}, QDir::Files), QStringList{"ProjectSproutholdV2.desktop"});
    QFile desktop(apps + "/ProjectSproutholdV2.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(desktop.readAll()), DesktopEntryText(exe, ProjectFileTypeEntries(exe)));
    // Pins the full entry text, including the Russian keys, the quoted Exec with %f, and a
    // StartupWMClass equal to the program's file name.
    EXPECT_EQ(DesktopEntryText(exe, ProjectFileTypeEntries(exe)),
              QString::fromUtf8(u8"[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Sprouthold\n"
                                "Name[ru]=Sprouthold\n"
                                "GenericName=Garden Journal\n"
                                "GenericName[ru]=Дневник сада и огорода\n"
                                "Comment=Keep a diary of your garden and open Sprouthold project files\n"
                                "Comment[ru]=Дневник сада и огорода: посадки, подкормки, фото; открывает файлы "
                                "проектов Sprouthold\n"
                                "Exec=\"/usr/local/lib/sprouthold/ProjectSproutholdV2\" %f\n"
                                "Icon=ProjectSproutholdV2\n"
                                "Terminal=false\n"
                                "Categories=Office;\n"
                                "StartupWMClass=ProjectSproutholdV2\n"
                                "MimeType=application/x-spproject;\n"));
    // The written file is passed to the desktop file check, and no problems may be reported.
    EXPECT_EQ(sprouttest::DesktopFileProblems(apps + "/ProjectSproutholdV2.desktop"), "");
}

TEST(FileTypeRegistration, ConverterEntryNamesItsProgramAndOpensNoFiles)
{
    // The converter entry quotes its program, takes no %f and has no MimeType, so it opens no
    // files. Its icon and window class are the program's file name.
    const QString text = ConverterDesktopEntryText("/usr/lib/sprouthold/Metrovine");
    EXPECT_TRUE(text.contains("Exec=\"/usr/lib/sprouthold/Metrovine\"\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("StartupWMClass=Metrovine\n"));
    EXPECT_TRUE(text.contains("Icon=Metrovine\n"));
    EXPECT_TRUE(text.contains("Categories=Utility;Calculator;\n"));
    EXPECT_FALSE(text.contains("MimeType"));
    EXPECT_EQ(DesktopFileName("/usr/lib/sprouthold/Metrovine"), "Metrovine.desktop");
}

// A Russian desktop names the file type and both menu entries in Russian: the file manager and the file
// dialogs read the type's comment from the database that update-mime-database builds, the menus the
// entries' [ru] keys. An administrator's start writes the same texts as the install.
TEST(FileTypeRegistration, TheFileTypeAndTheMenuEntriesHaveRussianTexts)
{
    const QString root = sprouttest::MakeScratchDir("reg-ru");
    ASSERT_TRUE(RegisterProjectFileType("/usr/local/lib/sprouthold/ProjectSproutholdV2", root));
    // A missing file reads as "<missing>", so later checks fail instead of matching empty text.
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    };
    // Comments are keyed by xml:lang. The one without a language is stored under the empty key.
    QMap<QString, QString> comments; // language -> comment
    QXmlStreamReader xml(read(root + "/share/mime/packages/spproject.xml"));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"comment") {
            QString language;
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.qualifiedName() == u"xml:lang")
                    language = a.value().toString();
            comments[language] = xml.readElementText();
        }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(comments.value(""), "Sprouthold project file");
    EXPECT_EQ(comments.value("ru"), QStringLiteral(u"Файл проекта Sprouthold"));
    // Only when update-mime-database is installed: the registration is then expected to have built
    // the database below the root, and the Russian comment must appear in it.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) { // the database the desktop reads
        EXPECT_TRUE(read(root + "/share/mime/application/x-spproject.xml")
                        .contains(QStringLiteral(u"<comment xml:lang=\"ru\">Файл проекта Sprouthold</comment>")));
    }

    const QString journal = read(root + "/share/applications/ProjectSproutholdV2.desktop");
    const QString converter = ConverterDesktopEntryText("/usr/local/lib/sprouthold/Metrovine");
    // Each of the four keys must exist in both entries and be followed by text. The next newline
    // must lie past the key's end: for "\nComment=" (9 characters) an empty value puts the newline
    // at at+9, which fails the check.
    for (const QString &entry : {journal, converter})
        for (const char *key : {"\nName[ru]=", "\nGenericName[ru]=", "\nComment=", "\nComment[ru]="}) {
            const qsizetype at = entry.indexOf(QLatin1String(key));
            ASSERT_GE(at, 0) << key << '\n' << entry.toStdString();
            EXPECT_GT(entry.indexOf(u'\n', at + 1), at + qsizetype(qstrlen(key))) << key; // not empty
        }
    EXPECT_TRUE(journal.contains(QStringLiteral(u"\nComment[ru]=Дневник сада и огорода")));
    EXPECT_TRUE(converter.contains(QStringLiteral(u"\nComment[ru]=Перевод единиц измерения\n")));
}

TEST(FileTypeRegistration, UnwritableRootFails)
{
    // No directory can be created under /proc, so the registration must report failure.
    EXPECT_FALSE(RegisterProjectFileType("/x", "/proc/sprout-no-such-root"));
}

TEST(Localization, RussianPackTextsAreEmbedded)
{
    // After the embedded Russian pack is installed, Qt's own "Cancel" in the QPlatformTheme
    // context must come back translated.
    ASSERT_TRUE(InstallPackTranslation());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral(u"Отмена"));
}
