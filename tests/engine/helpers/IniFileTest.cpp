/*
 * Tests TIniFile, which reads and writes sectioned key=value files. Reading trims blanks, strips
 * one pair of quotes, ignores case in section and key names, and sees only the first of any
 * repeated section or key. Writing edits the file in place, keeping comments, blank lines and the
 * order of the other lines. New keys go after the last key of their section, and new sections go
 * at the end. Later tests cover values that could inject keys, values whose quotes or blanks would
 * be lost, a path that cannot be read, and lines in another encoding.
 */
#include "engine/helpers/IniFile.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace sprout;

namespace {

// Writes raw bytes, so each test controls the BOM, the encoding and the line endings. The file
// closes before TIniFile opens it, and the path is returned for chaining.
QString Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Returns an empty array when the path cannot be opened, so a comparison fails instead of
// throwing.
QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(IniFile, ReadsLikeTheProfileFunctions)
{
    // The fixture mixes CRLF and LF lines, a UTF-8 BOM, a key before any section, a comment,
    // blanks around names and values, a quoted value, a repeat of a key in another case, an empty
    // value, a line without an equals sign, a padded section name and a second section differing
    // only in case.
    const QString path = Write(sprouttest::MakeScratchDir() + "/p.spproject",
                               "\xEF\xBB\xBF"
                               "orphan=before any section\r\n"
                               "; comment=not a key\r\n"
                               "[Project]\r\n"
                               "  name  =  Томаты 2026  \r\n"
                               "workdir=\"Tomaty 2026\"\r\n"
                               "NAME=second one loses\r\n"
                               "empty=\r\n"
                               "no equals sign\r\n"
                               "[ other ]\n"
                               "n=5\n"
                               "hex=$1F\n"
                               "bad=12x\n"
                               "[project]\n"
                               "extra=duplicate section is not read\n");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Project", "name"), QStringLiteral(u"Томаты 2026"));
    // Section and key names match regardless of case, and the first name line wins over the later
    // NAME.
    EXPECT_EQ(ini.ReadString("PROJECT", "Name"), QStringLiteral(u"Томаты 2026"));
    EXPECT_EQ(ini.ReadString("Project", "workdir"), QStringLiteral("Tomaty 2026"));
    // An empty value counts as present, so the default is returned only for an absent key.
    EXPECT_EQ(ini.ReadString("Project", "empty", "d"), QString());
    EXPECT_EQ(ini.ReadString("Project", "missing"), QString());
    EXPECT_EQ(ini.ReadString("Project", "missing", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString("Nowhere", "name"), QString());
    EXPECT_EQ(ini.ReadString("Project", "comment"), QString());
    // The first of two sections equal apart from case wins, so keys under the later [project] are
    // never seen.
    EXPECT_EQ(ini.ReadString("Project", "extra"), QString());
    // A key before any section belongs to none, so even an empty section name does not find it.
    EXPECT_EQ(ini.ReadString("", "orphan"), QString());
    // Values come back as raw text, and $1F is not converted.
    EXPECT_EQ(ini.ReadString("OTHER", "hex"), QStringLiteral("$1F"));
    // Section names keep the spelling from the file, trimmed of blanks, each listed once.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Project", "other"}));
    // Only lines with an equals sign are keys, and the repeated NAME appears once.
    EXPECT_EQ(ini.ReadSection("Project"), QStringList({"name", "workdir", "empty"}));
}

TEST(IniFile, WritesInPlaceAndKeepsTheRest)
{
    const QString path = Write(sprouttest::MakeScratchDir() + "/p.ini",
                               "; kept\n[Project]\nname=Old\n\n[Other]\nx=1\n");
    {
        TIniFile ini(path);
        // The existing line is found regardless of case and rewritten with the key spelled as now
        // given, NAME.
        ASSERT_TRUE(ini.WriteStrings("project", {{"NAME", QStringLiteral(u"Новое имя")}}));
        ASSERT_TRUE(ini.WriteStrings("Project", {{"workdir", "New"}}));
        // A new section is appended after a blank line. A new key in an existing section goes
        // after its last key, before the blank line that separates sections.
        ASSERT_TRUE(ini.WriteStrings("Third", {{"n", "-4"}}));
        ASSERT_TRUE(ini.WriteStrings("Other", {{"flag", "1"}}));
    }
    EXPECT_EQ(QString::fromUtf8(Read(path)),
              QStringLiteral(u"; kept\n[Project]\nNAME=Новое имя\nworkdir=New\n\n[Other]\nx=1\nflag=1\n\n[Third]\nn=-4\n"));

    TIniFile again(path);
    EXPECT_EQ(again.ReadString("Project", "name"), QStringLiteral(u"Новое имя"));
    EXPECT_EQ(again.ReadString("Third", "n"), QStringLiteral("-4"));
}

TEST(IniFile, NewFileAndOneLineValues)
{
    const QString path = sprouttest::MakeScratchDir() + "/new.spproject";
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Project", "name"), QString());
    // A line break in a value must not add a key of its own (the folder name is read back as a path).
    ASSERT_TRUE(ini.WriteStrings("Project", {{"name", "a\nworkdir=/etc\r\nb"}}));
    ASSERT_TRUE(ini.WriteStrings("Project", {{"workdir", "a"}}));
    // Each line break, a CRLF pair included, becomes one blank. The file thus keeps one line per
    // key, and only the real workdir key is read back.
    EXPECT_EQ(Read(path), QByteArray("[Project]\nname=a workdir=/etc b\nworkdir=a\n"));
    EXPECT_EQ(TIniFile(path).ReadString("Project", "workdir"), QStringLiteral("a"));
}

// What reading takes off (outer blanks, one pair of quotes) is put in quotes when written, so every value
// reads back as it was; an ordinary value is written bare.
TEST(IniFile, ValuesReadBackAsWritten)
{
    const QString path = sprouttest::MakeScratchDir() + "/quotes.spproject";
    // Values with quotes at both ends, outer blanks, a lone quote and inner quotes, plus one plain
    // value that must be written bare.
    const QStringList values = {"'Tomato'", "\"Белая вдова\"", " Перец ", "x ", "'", "a'b'", "Сад"};
    {
        TIniFile ini(path);
        for (int i = 0; i < values.size(); ++i)
            ASSERT_TRUE(ini.WriteStrings("Project", {{QString::number(i), values[i]}}));
    }
    const TIniFile read(path);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(read.ReadString("Project", QString::number(i)), values[i]) << values[i].toStdString();
    EXPECT_TRUE(Read(path).contains(QStringLiteral(u"\n6=Сад\n").toUtf8()));
}

TEST(IniFile, UnreadableFileIsNeverOverwritten)
{
    // Something that exists at the path but cannot be read as a file (a folder: root reads every file, so
    // permissions would not do), holding what must survive.
    const QString path = sprouttest::MakeScratchDir() + "/locked.ini";
    // A folder stands at the path, so opening it as a file fails. WriteStrings must then return
    // false and leave the folder as it was.
    ASSERT_TRUE(QDir().mkpath(path));
    Write(path + "/inside", "[Project]\nname=Keep\n");
    TIniFile ini(path);
    EXPECT_FALSE(ini.WriteStrings("Project", {{"name", "Lost"}}));
    EXPECT_TRUE(ini.LastError().contains(QStringLiteral(u"файл не удалось прочитать, поэтому он не перезаписан")))
        << ini.LastError().toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Only the original file remains inside, so the failed write added no file there.
    EXPECT_EQ(QDir(path).entryList(QDir::Files | QDir::Hidden), QStringList({"inside"}));
    EXPECT_EQ(Read(path + "/inside"), QByteArray("[Project]\nname=Keep\n"));
}

TEST(IniFile, LinesInAnotherEncodingKeepTheirBytesThroughAWrite)
{
    // "Огород" in Windows-1251 and a stray byte: no UTF-8, yet the lines are the user's and must survive.
    const QByteArray cp1251Name("name=\xCE\xE3\xEE\xF0\xEE\xE4");
    // Lines that are not valid UTF-8 are copied byte for byte. Only the changed or added lines are
    // newly written.
    const QByteArray comment("; \xFF stray");
    const QString path = Write(sprouttest::MakeScratchDir() + "/ansi.ini",
                               "[Project]\r\n" + cp1251Name + "\r\n" + comment + "\n[Other]\nx=1\n");
    {
        TIniFile ini(path);
        ASSERT_TRUE(ini.WriteStrings("Other", {{"x", "2"}}));
        ASSERT_TRUE(ini.WriteStrings("Project", {{"workdir", QStringLiteral(u"Сад")}}));
    }
    // The written file uses LF throughout, even where the original had CRLF. The new workdir key
    // goes after the comment that closed the Project section.
    EXPECT_EQ(Read(path), "[Project]\n" + cp1251Name + "\n" + comment + "\nworkdir=" + QStringLiteral(u"Сад").toUtf8()
                              + "\n[Other]\nx=2\n");
    TIniFile again(path);
    EXPECT_EQ(again.ReadString("Other", "x"), "2");
    EXPECT_EQ(again.ReadString("Project", "workdir"), QStringLiteral(u"Сад"));
}
