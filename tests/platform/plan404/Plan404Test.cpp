#include "platform/plan404/Ephemeris.h"
#include "platform/plan404/Plan404.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <cstring>

namespace {

// The layer reads its Julian day as Terrestrial Time and gives the geometric geocentric Moon in the J2000
// ecliptic: pinned against Swiss Ephemeris called the same way here.
TEST(Plan404, MoonMatchesSwissEphemerisCalledDirectly)
{
    for (double jd : {2415020.5, 2443192.65118, 2451545.0, 2456810.25, 2488069.5}) {
        sprout::TPlan404Record record{};
        record.JulianDay = jd;
        record.Body = sprout::kPlan404Moon;
        ASSERT_EQ(sprout::Plan404(&record), 0);

        sprout::UseInstalledEphemeris();
        double xyz[6];
        char error[AS_MAXCH];
        const int flags = SEFLG_SWIEPH | SEFLG_XYZ | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_J2000;
        ASSERT_GE(swe_calc(jd, SE_MOON, flags, xyz, error), 0) << error;
        EXPECT_DOUBLE_EQ(record.X, xyz[0]);
        EXPECT_DOUBLE_EQ(record.Y, xyz[1]);
        EXPECT_DOUBLE_EQ(record.Z, xyz[2]);
        const double r = std::sqrt(record.X * record.X + record.Y * record.Y + record.Z * record.Z);
        EXPECT_NEAR(record.Radius, r, 1e-12);
        EXPECT_GT(r * 149597870.691, 356000.0); // perigee and apogee bound the distance
        EXPECT_LT(r * 149597870.691, 407000.0);
        EXPECT_NEAR(std::cos(record.Latitude) * std::cos(record.Longitude) * r, record.X, 1e-12);
        EXPECT_EQ(record.JulianDay, jd);
        EXPECT_EQ(record.Body, 11);
    }
}

TEST(Plan404, TheDayIsDynamicalTime)
{
    // The same Julian day read as universal time would be Delta T later; the layer must not do that.
    const double jd = 2460000.5;
    sprout::TPlan404Record record{};
    record.JulianDay = jd;
    record.Body = sprout::kPlan404Moon;
    ASSERT_EQ(sprout::Plan404(&record), 0);
    sprout::UseInstalledEphemeris();
    double ut[6];
    char error[AS_MAXCH];
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_XYZ | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_J2000,
                ut, error);
    EXPECT_GT(std::fabs(record.X - ut[0]), 1e-9);
}

TEST(Plan404, RecordLayoutAndRefusedCalls)
{
    // The caller reads x, y, z at byte offsets 32, 40 and 48 and sets the body at 56.
    sprout::TPlan404Record record{};
    record.JulianDay = 2451545.0;
    record.Body = sprout::kPlan404Moon;
    ASSERT_EQ(sprout::Plan404(&record), 0);
    const auto *bytes = reinterpret_cast<const unsigned char *>(&record);
    double x, y, z;
    std::memcpy(&x, bytes + 32, 8);
    std::memcpy(&y, bytes + 40, 8);
    std::memcpy(&z, bytes + 48, 8);
    EXPECT_EQ(x, record.X);
    EXPECT_EQ(y, record.Y);
    EXPECT_EQ(z, record.Z);

    sprout::TPlan404Record other{};
    other.JulianDay = 2451545.0;
    other.Body = 3;
    other.X = 1.0;
    EXPECT_NE(sprout::Plan404(&other), 0);
    EXPECT_EQ(other.X, 0.0);
    EXPECT_EQ(other.Y, 0.0);
    EXPECT_EQ(other.Z, 0.0);
    EXPECT_NE(sprout::Plan404(nullptr), 0);
}

} // namespace
