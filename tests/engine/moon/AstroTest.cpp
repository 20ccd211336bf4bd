/*
 * Checks the astrology object and its zodiac helpers against fixed expectations. It covers how an
 * ecliptic longitude maps to one of twelve signs, what a new object holds when the clock is
 * pinned, and which time zones the setter accepts. It also checks how zone and place feed the
 * Julian day and the bodies, and how a date and a time are read from two day counts. Results
 * change only when Calculate runs, so tests set inputs, call Calculate and then read; one test
 * checks that a setter alone leaves the old results in place.
 */
#include "engine/moon/Astro.h"

#include "FixedClock.h"
#include "MoonTestSupport.h"

#include "platform/plan404/Ephemeris.h"
#include "platform/seams/Clock.h"

#include <gtest/gtest.h>

#include <swephexp.h>

namespace {

TEST(Astro, ZodiacIndexMovesBoundariesHalfAnArcMinuteEarlier)
{
    // Each sign boundary sits 30 arcseconds before the multiple of 30°. So 29.9917 is past
    // 29.99167 and counts as sign 1, while 29.9916 stays in 0; 29°59'31" is sign 1 and 29°59'29"
    // is sign 0. Near 360° the shift wraps, so 359°59'30.5" and 359.995 already count as sign 0,
    // and 329.995 is sign 11 while 329.99 is still 10.
    const struct {
        double longitude;
        int index;
    } cases[] = {
        {0.0, 0},
        {29.9917, 1},
        {29.9916, 0},
        {29.0 + 59.0 / 60 + 31.0 / 3600, 1},
        {29.0 + 59.0 / 60 + 29.0 / 3600, 0},
        {120.0, 4},
        {329.99, 10},
        {329.995, 11},
        {359.99, 11},
        {359.0 + 59.0 / 60 + 30.5 / 3600, 0},
        {359.995, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sprout::GetZodiacIndex(c.longitude), c.index) << c.longitude;
        // The name found from a longitude must equal the name of the expected index, so both paths
        // share the shifted boundaries.
        EXPECT_EQ(sprout::GetZodiacName(c.longitude), sprout::ZodiacNameOfIndex(c.index));
    }
    EXPECT_EQ(sprout::ZodiacNameOfIndex(0), QStringLiteral(u"Овен"));
    EXPECT_EQ(sprout::ZodiacNameOfIndex(4), QStringLiteral(u"Лев"));
    EXPECT_EQ(sprout::ZodiacNameOfIndex(11), QStringLiteral(u"Рыбы"));
    // An index past the last sign gives an empty string rather than wrapping to the first.
    EXPECT_EQ(sprout::ZodiacNameOfIndex(12), QString());
}

TEST(Astro, NewObjectIsComputedForNowInBangkok)
{
    const sprout::TFixedClock clock(QDateTime(QDate(2014, 6, 1), QTime(21, 45, 10, 250)));
    // The fixed clock stays installed while the scoped holder lives, so the object built next
    // reads that moment as now.
    const sprout::TScopedClock scoped(clock);
    sprout::TAstroObj astro;
    EXPECT_EQ(astro.Year(), 2014);
    EXPECT_EQ(astro.Month(), 6);
    EXPECT_EQ(astro.Day(), 1);
    EXPECT_EQ(astro.Hour(), 21);
    EXPECT_EQ(astro.Minute(), 45);
    EXPECT_EQ(astro.Second(), 10);
    EXPECT_EQ(astro.MSec(), 250);
    // A new object defaults to zone +7 and to 13.75° N, 100.5° E.
    EXPECT_EQ(astro.TimeZone(), 7);
    EXPECT_NEAR(astro.LatGeo(), 13.75, 1e-12);
    EXPECT_NEAR(astro.LongGeo(), 100.5, 1e-12);
    // 256 is the value of SEFLG_SPEED, the flag the direct ephemeris call in another test passes.
    EXPECT_EQ(astro.Flag(), 256);
    EXPECT_EQ(astro.HouseSystem(), 0);
    // Computed: 21:45:10 in zone +7 is 14:45:10 UT; milliseconds are not used.
    EXPECT_NEAR(astro.JulianDay(), 2456809.5 + (14 + 45 / 60.0 + 10 / 3600.0) / 24, 1e-9);
    // Twelve bodies, each with an ID equal to its index, a longitude in [0, 360), and sign fields
    // that agree with the free helpers.
    EXPECT_EQ(astro.GetPlanetsCount(), 12);
    EXPECT_EQ(astro.GetPlanet(0).Name, QStringLiteral("Sun"));
    EXPECT_EQ(astro.GetPlanet(1).Name, QStringLiteral("Moon"));
    for (int i = 0; i < 12; ++i) {
        const sprout::TPlanetRec p = astro.GetPlanet(i);
        EXPECT_EQ(p.ID, i);
        EXPECT_LE(p.Name.size(), 20);
        EXPECT_GE(p.Longitude, 0.0);
        EXPECT_LT(p.Longitude, 360.0);
        EXPECT_EQ(p.ZodInx, sprout::GetZodiacIndex(p.Longitude));
        EXPECT_EQ(p.Zodiac, sprout::GetZodiacName(p.Longitude));
    }
    // ARMC is the sidereal time in hours turned into degrees at 15° per hour.
    EXPECT_NEAR(astro.ARMC(), astro.SideRealTime() * 15, 1e-9);
    // Houses are numbered 1 to 12.
    for (int h = 1; h <= 12; ++h) {
        EXPECT_GE(astro.GetHouse(h), 0.0);
        EXPECT_LT(astro.GetHouse(h), 360.0);
        EXPECT_EQ(astro.GetHouseZodiac(h), sprout::GetZodiacName(astro.GetHouse(h)));
    }
    EXPECT_NEAR(astro.GetHouse(1), astro.Ascendant(), 1e-9); // Placidus: the first cusp is the ascendant
    EXPECT_NEAR(astro.GetHouse(10), astro.MC(), 1e-9);
}

// A value outside −12..12 is ignored and the previous zone stays: 13 and −13 both leave the
// default 7, while both ends of the range are accepted.
TEST(Astro, TimeZoneAcceptsOnlyTwelveHoursEitherWay)
{
    sprout::TAstroObj astro;
    astro.SetTimeZone(13);
    EXPECT_EQ(astro.TimeZone(), 7);
    astro.SetTimeZone(-13);
    EXPECT_EQ(astro.TimeZone(), 7);
    astro.SetTimeZone(-12);
    EXPECT_EQ(astro.TimeZone(), -12);
    astro.SetTimeZone(12);
    EXPECT_EQ(astro.TimeZone(), 12);
}

TEST(Astro, ZoneShiftsTheJulianDayAndTheBodiesFollowTheEphemeris)
{
    sprout::TAstroObj astro;
    astro.SetDate(2014, 6, 1, 0, 30, 0, 0);
    astro.SetTimeZone(0);
    astro.Calculate();
    const double inZoneZero = astro.JulianDay();
    astro.SetTimeZone(7);
    astro.Calculate();
    // The same local 00:30 read in zone +7 is seven hours earlier in universal time, so the Julian
    // day drops by 7/24, about 0.2917.
    EXPECT_NEAR(inZoneZero - astro.JulianDay(), 7.0 / 24, 1e-9);

    // West and south flip the signs of the place.
    astro.SetLatitude(33, 52, 0, 1);
    astro.SetLongitude(151, 12, 36, 1);
    // Calculate stores the signed place that LatGeo and LongGeo return.
    astro.Calculate();
    EXPECT_NEAR(astro.LatGeo(), -(33 + 52 / 60.0), 1e-12);
    EXPECT_NEAR(astro.LongGeo(), -(151 + 12 / 60.0 + 36 / 3600.0), 1e-12);

    // Inputs alone do not recompute.
    astro.SetDay(2);
    // The Julian day still comes from the last Calculate, which used day 1 and zone +7.
    EXPECT_NEAR(inZoneZero - astro.JulianDay(), 7.0 / 24, 1e-9);

    sprout::UseInstalledEphemeris();
    double moon[6];
    char error[AS_MAXCH];
    // With SEFLG_SPEED, swe_calc_ut fills longitude, latitude and distance, then their three daily
    // speeds, in that order.
    swe_calc_ut(astro.JulianDay(), SE_MOON, SEFLG_SPEED, moon, error);
    const sprout::TPlanetRec p = astro.GetPlanet(1);
    EXPECT_DOUBLE_EQ(p.Longitude, moon[0]);
    EXPECT_DOUBLE_EQ(p.Latitude, moon[1]);
    EXPECT_DOUBLE_EQ(p.Distance, moon[2]);
    EXPECT_DOUBLE_EQ(p.SpeedLong, moon[3]);
    EXPECT_DOUBLE_EQ(p.SpeedDis, moon[5]);
}

TEST(Astro, DateAndTimeFromDayCounts)
{
    sprout::TAstroObj astro;
    // Whole part of the first argument, fraction of the second.
    astro.SetDate(moontest::DayCount(1969, 7, 20, 5.5), moontest::DayCount(2000, 1, 1, 20 + 17.0 / 60 + 40.0 / 3600));
    // The date comes from 1969-07-20, and the 5.5 hours of that count are dropped. The time,
    // 20:17:40, comes from the second count's fraction, and its date is dropped.
    EXPECT_EQ(astro.Year(), 1969);
    EXPECT_EQ(astro.Month(), 7);
    EXPECT_EQ(astro.Day(), 20);
    EXPECT_EQ(astro.Hour(), 20);
    EXPECT_EQ(astro.Minute(), 17);
    EXPECT_EQ(astro.Second(), 40);
    EXPECT_EQ(astro.MSec(), 0);
}

} // namespace
