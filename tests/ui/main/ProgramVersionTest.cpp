/*
 * Reads the version block back out of each built executable with GetEXEVersionData and checks
 * every field against fixed values: both programs share one file version, product version and
 * company, while internal name, original file name and description follow each program.
 */
#include "engine/helpers/VersionData.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace sprout;

// Both programs carry the version block; it is read back from the files themselves.
TEST(ProgramVersion, BothProgramsCarryTheirBlock)
{
    const struct {
        const char *name;
        QString description;
    } programs[] = {
        {"ProjectSproutholdV2", QStringLiteral(u"Дневник садовода")},
        {"Metrovine", QStringLiteral(u"Конвертер единиц измерения")},
    };
    for (const auto &p : programs) {
        // An absent executable stops the test with ASSERT, rather than failing field by field.
        const QString path = QStringLiteral(SPROUT_BIN_DIR "/") + QLatin1String(p.name);
        ASSERT_TRUE(QFileInfo::exists(path)) << "build the programs first: " << p.name;
        const TEXEVersionData v = GetEXEVersionData(path);
        EXPECT_EQ(v.FileVersion, QStringLiteral("0.8.17.690")) << p.name;
        EXPECT_EQ(v.ProductVersion, QStringLiteral("0.8.17.690")) << p.name;
        EXPECT_EQ(v.InternalName, QLatin1String(p.name));
        EXPECT_EQ(v.OriginalFileName, QLatin1String(p.name));
        EXPECT_EQ(v.CompanyName, QStringLiteral("Sprouthold"));
        EXPECT_EQ(v.FileDescription, p.description) << p.name;
        EXPECT_TRUE(v.SpecialBuild.isEmpty());
    }
}
