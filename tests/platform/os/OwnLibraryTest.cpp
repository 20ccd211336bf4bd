/*
 * Tests that OwnLibraryEntry opens a library only from OwnLibraryFolder and returns the named
 * entry from it. That folder is the program's own by default, and TScopedOwnLibraryFolder can
 * point it elsewhere for one scope. Every failure returns null and writes an error that names the
 * full path and the reason.
 */
#include "platform/os/OwnLibrary.h"

#include "ScopedSeams.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace sprout;

namespace {

// The chart library is built beside every test program.
const QString kChartLibrary = QStringLiteral("libsprouthold-charts.so");
// The entry name that the chart library is expected to export.
constexpr char kChartEntry[] = "SproutholdNewChartDrawing1";

// An ASSERT here only leaves this helper, so the calling test goes on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(OwnLibrary, IsLookedForInTheProgramsFolder)
{
    EXPECT_EQ(OwnLibraryFolder(), QCoreApplication::applicationDirPath());
    // The error is preset so the test can show that a success leaves it untouched.
    QString error = QStringLiteral("untouched");
    EXPECT_NE(OwnLibraryEntry(kChartLibrary, kChartEntry, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("untouched"));
}

// A library of the same name in the current folder is never loaded, even when the program's own is missing.
TEST(OwnLibrary, TheCurrentFolderIsNotSearched)
{
    const QString here = sprouttest::MakeScratchDir(QStringLiteral("libcwd"));
    const QString empty = sprouttest::MakeScratchDir(QStringLiteral("libempty"));
    // A working copy is placed in the current folder, and the lookup folder is pointed at an empty
    // one: the failure and an error naming the empty folder show the copy in the current folder
    // was not used.
    QFile::copy(QCoreApplication::applicationDirPath() + u'/' + kChartLibrary, here + u'/' + kChartLibrary);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(here));
    {
        TScopedOwnLibraryFolder folder(empty);
        QString error;
        EXPECT_EQ(OwnLibraryEntry(kChartLibrary, kChartEntry, &error), nullptr);
        EXPECT_TRUE(error.contains(empty)) << error.toStdString();
    }
    // The current folder is restored by hand; the lookup folder went back when the scoped setter's
    // block ended, which the next line checks.
    QDir::setCurrent(before);
    EXPECT_EQ(OwnLibraryFolder(), QCoreApplication::applicationDirPath());
}

TEST(OwnLibrary, WhatCannotBeOpenedIsSaidWithTheFileAndTheReason)
{
    const QString folder = sprouttest::MakeScratchDir(QStringLiteral("libbad"));
    WriteFile(folder + QStringLiteral("/libnot-a-library.so"), "this is no shared object\n");
    QDir(folder).mkdir(QStringLiteral("libfolder.so"));
    QFile::copy(QCoreApplication::applicationDirPath() + u'/' + kChartLibrary, folder + u'/' + kChartLibrary);
    // A folder with a library's name is reported like a missing file. A text file only has a fixed
    // prefix in its error, so the check uses startsWith, and the loader's own reason may follow. A
    // missing entry names both the file and the function.
    const struct
    {
        const char *file;
        const char *symbol;
        QString said;
    } cases[] = {
        {"libmissing.so", kChartEntry, QStringLiteral(u"Файл %1/libmissing.so не найден.").arg(folder)},
        {"libfolder.so", kChartEntry, QStringLiteral(u"Файл %1/libfolder.so не найден.").arg(folder)},
        {"libnot-a-library.so", kChartEntry, QStringLiteral("%1/libnot-a-library.so cannot be loaded: ").arg(folder)},
        {"libsprouthold-charts.so", "SproutholdNoSuchEntry",
         QStringLiteral("%1/libsprouthold-charts.so has no function SproutholdNoSuchEntry").arg(folder)},
    };
    TScopedOwnLibraryFolder scoped(folder);
    for (const auto &c : cases) {
        QString error;
        // startsWith also lets any text after the expected part pass.
        EXPECT_EQ(OwnLibraryEntry(QString::fromLatin1(c.file), c.symbol, &error), nullptr) << c.file;
        EXPECT_TRUE(error.startsWith(c.said)) << error.toStdString();
    }
    // The copy beside the right entry opens.
    EXPECT_NE(OwnLibraryEntry(kChartLibrary, kChartEntry, nullptr), nullptr);
}
