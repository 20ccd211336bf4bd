#include "engine/helpers/VersionData.h"

#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace sprout;

// The build embeds the version block in this test program as in both programs (the programs' own blocks are
// read in the ui tests, which wait for them); it is read back from the running file itself.
TEST(VersionData, ReadsTheBlockOfOurExecutable)
{
    const QString path = QCoreApplication::applicationFilePath();
    const TEXEVersionData v = GetEXEVersionData(path);
    EXPECT_EQ(v.FileVersion, QStringLiteral("0.8.17.690"));
    EXPECT_EQ(v.ProductVersion, QStringLiteral("0.8.17.690"));
    EXPECT_EQ(v.InternalName, QFileInfo(path).fileName());
    EXPECT_EQ(v.OriginalFileName, QFileInfo(path).fileName());
    EXPECT_EQ(v.CompanyName, QStringLiteral("Sprouthold"));
    EXPECT_FALSE(v.FileDescription.isEmpty());
    EXPECT_TRUE(v.SpecialBuild.isEmpty());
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
        QFile f(dir + "/text");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an executable");
    }
    for (const auto &c : cases) {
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
