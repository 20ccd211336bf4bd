/*
 * Checks the recent-project list and the path-list file: the list keeps the five newest paths,
 * merges paths that are equal up to ASCII letter case and drops entries that are not existing
 * files, and the file reads back what was written, with or without a byte order mark.
 */
#include "ui/main/ProjectLists.h"
#include "TestEnv.h"

#include "platform/files/SafeFile.h"

#include <gtest/gtest.h>

using namespace sprout;

TEST(RecentList, KeepsFiveNewestFirstAndMovesAReopenedPathToTheTop)
{
    TRecentList list;
    // Six adds into a list of five: the first path falls off the end.
    for (int i = 1; i <= 6; ++i)
        list.Add(QStringLiteral("/p/%1.spproject").arg(i));
    EXPECT_EQ(list.Items(), QStringList({"/p/6.spproject", "/p/5.spproject", "/p/4.spproject", "/p/3.spproject",
                                         "/p/2.spproject"}));
    // Same path in other ASCII letter case: one entry, moved to the top, with the new spelling.
    list.Add("/P/3.SPPROJECT");
    EXPECT_EQ(list.Items(), QStringList({"/P/3.SPPROJECT", "/p/6.spproject", "/p/5.spproject", "/p/4.spproject",
                                         "/p/2.spproject"}));
}

TEST(RecentList, CaseFoldingTouchesOnlyAsciiLetters)
{
    EXPECT_TRUE(SameTextIgnoringAsciiCase("/Docs/Tomato.spproject", "/docs/TOMATO.SPPROJECT"));
    // These Cyrillic letters differ only in case, yet the paths stay different.
    EXPECT_FALSE(SameTextIgnoringAsciiCase(QStringLiteral(u"/Томат"), QStringLiteral(u"/томат")));
}

TEST(RecentList, RemoveMissingDropsGoneFiles)
{
    const QString dir = sprouttest::MakeScratchDir();
    ASSERT_TRUE(WriteFileAtomically(dir + "/a.spproject", "x"));
    TRecentList list;
    // The folder itself is dropped along with the missing file: only an existing file stays.
    list.SetItems({dir + "/gone.spproject", dir + "/a.spproject", dir});
    list.RemoveMissing();
    EXPECT_EQ(list.Items(), QStringList({dir + "/a.spproject"}));
}

TEST(PathList, RoundTripAndByteOrderMarks)
{
    const QString dir = sprouttest::MakeScratchDir();
    const QStringList paths = {QStringLiteral(u"/home/ира/Томат.spproject"), "/tmp/b c.spproject"};
    ASSERT_TRUE(WritePathList(dir + "/l.list", paths));
    QByteArray raw;
    ASSERT_TRUE(ReadWholeFile(dir + "/l.list", raw));
    // The writer adds no UTF-8 byte order mark.
    EXPECT_FALSE(raw.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(ReadPathList(dir + "/l.list"), paths);

    // The reader strips the mark and the CR of CRLF line ends.
    ASSERT_TRUE(WriteFileAtomically(dir + "/bom.list", QByteArray("\xEF\xBB\xBF/a\r\n/b\r\n")));
    EXPECT_EQ(ReadPathList(dir + "/bom.list"), QStringList({"/a", "/b"}));
    QByteArray utf16("\xFF\xFE");
    // Each ASCII byte followed by a zero byte gives the UTF-16 little-endian text that the FF FE
    // mark announces.
    for (char c : QByteArray("/x\n")) {
        utf16.append(c);
        utf16.append('\0');
    }
    ASSERT_TRUE(WriteFileAtomically(dir + "/u16.list", utf16));
    EXPECT_EQ(ReadPathList(dir + "/u16.list"), QStringList({"/x"}));
    EXPECT_TRUE(ReadPathList(dir + "/missing.list").isEmpty());
    ASSERT_TRUE(WritePathList(dir + "/empty.list", {}));
    EXPECT_TRUE(ReadPathList(dir + "/empty.list").isEmpty());
}
