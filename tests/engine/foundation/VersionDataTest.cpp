/*
 * Checks GetEXEVersionData against real files. The two built programs must each give the expected
 * version strings and their own file name. A missing file, a plain text file and a system
 * executable without the block must each throw EOSError with the matching errno code and a
 * message.
 */
#include "engine/helpers/VersionData.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace sprout;

// Both programs carry the version block; it is read back from the files themselves.
TEST(VersionData, ReadsTheBlockOfOurExecutables)
{
    for (const char *name : {"ProjectSproutholdV2", "Metrovine"}) {
        const QString path = QStringLiteral(SPROUT_BIN_DIR "/") + QLatin1String(name);
        // The programs are looked up in the build's binary folder named by SPROUT_BIN_DIR. ASSERT
        // ends the whole test if one is absent, since reading a missing file would only throw.
        ASSERT_TRUE(QFileInfo::exists(path)) << "build the programs first: " << name;
        const TEXEVersionData v = GetEXEVersionData(path);
        EXPECT_EQ(v.FileVersion, QStringLiteral("0.8.17.690")) << name;
        EXPECT_EQ(v.ProductVersion, QStringLiteral("0.8.17.690")) << name;
        EXPECT_EQ(v.InternalName, QLatin1String(name));
        EXPECT_EQ(v.OriginalFileName, QLatin1String(name));
        EXPECT_EQ(v.CompanyName, QStringLiteral("Sprouthold"));
        EXPECT_FALSE(v.FileDescription.isEmpty());
        EXPECT_TRUE(v.SpecialBuild.isEmpty());
    }
}

TEST(VersionData, FileWithoutBlockFails)
{
    const QString dir = sprouttest::MakeScratchDir();
    const struct {
        const char *what;
        QString path;
        int code;
    } cases[] = {
        {"missing file", dir + "/none", ENOENT},
        {"no executable", dir + "/text", ENOEXEC},
        {"executable without block", QStringLiteral("/bin/sh"), ENODATA},
    };
    {
        // The text file is written and closed in its own scope before the loop, so the ENOEXEC
        // case reads finished content.
        QFile f(dir + "/text");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an executable");
    }
    for (const auto &c : cases) {
        // Every case must throw; reaching ADD_FAILURE means data came back for a file that has no
        // block.
        try {
            GetEXEVersionData(c.path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EOSError &e) {
            EXPECT_EQ(e.Code(), c.code) << c.what;
            EXPECT_FALSE(e.Message().isEmpty()) << c.what;
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("System Error.  Code: %1.\n").arg(c.code)))
                << e.what();
        }
    }
}
