#include "engine/moon/Astro.h"
#include "engine/moon/Moon.h"

#include "MoonReference.h"
#include "MoonTestSupport.h"

#include "platform/seams/Clock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace {

using moontest::DayCount;
using moontest::TScopedTimeZone;

constexpr double kJulianDayOfDayZero = 2415018.5;

TEST(MoonPhases, TruePhaseInstantsOfTheStandardAlgorithm)
{
    EXPECT_NEAR(sprout::GetLunarPhaseJDE(-283), 2443192.65118, 0.000005);  // new moon, February 1977
    EXPECT_NEAR(sprout::GetLunarPhaseJDE(544.75), 2467636.49186, 0.000005); // last quarter, January 2044
    EXPECT_NEAR(sprout::GetLunarPhaseJDE(0), 2451550.2603, 0.00005);        // new moon, 6 January 2000
    EXPECT_TRUE(std::isnan(sprout::GetLunarPhaseJDE(0.3)));
    EXPECT_TRUE(std::isnan(sprout::GetLunarPhaseJDE(-0.1)));

    // First and last quarter differ in the sign of the quarter correction; the four phases of a lunation
    // come in order about a week apart.
    const sprout::TLunarPhases p = sprout::GetLunarPhasesOfYear(2014.5);
    EXPECT_EQ(p.NewMoon, sprout::GetLunarPhaseJDE(std::floor(14.5 * 12.3685)));
    for (double gap : {p.FirstQuarter - p.NewMoon, p.FullMoon - p.FirstQuarter, p.LastQuarter - p.FullMoon})
        EXPECT_NEAR(gap, 7.38, 1.2);
}

TEST(MoonPhases, FloatModTruncatesTowardZero)
{
    EXPECT_DOUBLE_EQ(sprout::FloatMod(360, 725), 5);
    EXPECT_DOUBLE_EQ(sprout::FloatMod(360, -5), -5);
    EXPECT_DOUBLE_EQ(sprout::FloatMod(360, 360), 0);
}

// Dates spread over 1900-2100 at various clock times, against Swiss Ephemeris called here directly.
// Tolerances: the distance is the ephemeris' own, taken at the clock time read as dynamical time less 1.27 s,
// so it may differ by the Moon's radial speed times that time-scale gap (Delta T - 1.27 s), plus a kilometre;
// the phase angle is a short formula that leaves out terms of about half a degree in all (0.6°), which moves
// the lit fraction by at most half a percentage point together with the Moon's latitude that the formula
// neglects; the age is the true new moon of the standard algorithm (accurate to well under a minute), in
// dynamical time, so it is compared after adding Delta T (0.0005 day = 43 s).
TEST(MoonState, AgreesWithSwissEphemerisFrom1900To2100)
{
    const double dates[] = {
        DayCount(1900, 1, 1),         DayCount(1903, 7, 14, 6.5),    DayCount(1912, 2, 29, 23),
        DayCount(1925, 11, 3, 12),    DayCount(1937, 5, 21, 3.25),   DayCount(1944, 9, 9, 18),
        DayCount(1959, 12, 31, 23.75), DayCount(1969, 7, 20, 20.25), DayCount(1977, 2, 18, 3),
        DayCount(1988, 4, 1, 9),      DayCount(1999, 12, 31, 12),    DayCount(2000, 1, 6, 18.25),
        DayCount(2003, 1, 2),         DayCount(2014, 6, 1),          DayCount(2021, 5, 26, 11.25),
        DayCount(2033, 8, 15, 15),    DayCount(2044, 1, 21, 23),     DayCount(2056, 10, 10, 7.5),
        DayCount(2068, 3, 3, 1),      DayCount(2079, 6, 30, 16),     DayCount(2088, 12, 24, 21.5),
        DayCount(2097, 1, 1, 0.5),    DayCount(2100, 12, 31, 12),
    };
    for (double date : dates) {
        SCOPED_TRACE(QDate(1899, 12, 30).addDays(static_cast<qint64>(date)).toString(Qt::ISODate).toStdString());
        const double jd = date + kJulianDayOfDayZero;
        const moontest::TReferenceMoon ref = moontest::ReferenceMoon(jd);

        const sprout::TMoonValues values = sprout::GetMoonValues(date);
        const double timeGap = std::fabs(swe_deltat(jd) - 1.27 / 86400.0);
        EXPECT_NEAR(values.Distance, ref.DistanceKm, std::fabs(ref.DistanceSpeed) * timeGap + 1.0);
        EXPECT_EQ(values.Distance, std::nearbyint(values.Distance));
        EXPECT_NEAR(moontest::Wrap180(values.PhaseAngle - ref.PhaseAngle), 0.0, 0.6);
        EXPECT_NEAR(values.Illumination, ref.Illuminated * 100.0, 0.5);

        const double age = sprout::GetMoonAge(date);
        EXPECT_NEAR(age + swe_deltat(ref.LastNewMoonUT), jd - ref.LastNewMoonUT, 0.0005);

        const sprout::TMoonState state = sprout::GetMoonState(jd);
        EXPECT_NEAR(state.DistanceKm, state.DistanceAU * 149597870.691, 1e-6);
        EXPECT_NEAR(state.Illuminated, (1 + std::cos(state.PhaseAngle * M_PI / 180)) / 2, 1e-12);
    }
}

TEST(MoonState, AgeAroundNewMoonAndTheTurnOfTheYear)
{
    // At the new-moon instant itself (the instant read as clock time).
    const double newMoon = sprout::GetLunarPhaseJDE(0) - kJulianDayOfDayZero;
    EXPECT_EQ(sprout::GetMoonTexts(newMoon).Age, QStringLiteral(u"0,00"));
    // In the first days of January the estimated lunation's new moon is still ahead: the previous one counts.
    for (int year : {1901, 1950, 2000, 2024, 2099}) {
        for (int day = 1; day <= 5; ++day) {
            const double date = DayCount(year, 1, day);
            const double age = sprout::GetMoonAge(date);
            EXPECT_GE(age, 0.0) << year << "-01-" << day;
            EXPECT_LT(age, 29.6) << year << "-01-" << day;
        }
    }
    // 1 January 2000: the new moon of 7 December 1999 at 22:32 TT.
    EXPECT_NEAR(sprout::GetMoonAge(DayCount(2000, 1, 1)), DayCount(2000, 1, 1) - DayCount(1999, 12, 7, 22.53), 0.01);
}

TEST(MoonTexts, FormattedWithTheRegionalDecimalSeparator)
{
    const struct {
        double date;
        const char16_t *distance, *illumination, *phase, *age;
    } cases[] = {
        {DayCount(2014, 6, 1), u"402454 km", u"9,93%", u"143,3°", u"3,22"},
        {DayCount(1977, 2, 18), u"382895 km", u"0,03%", u"182,0°", u"29,41"},
        {DayCount(2024, 3, 10, 12), u"356937 km", u"0,03%", u"178,2°", u"0,12"},
    };
    for (const auto &c : cases) {
        const sprout::TMoonTexts t = sprout::GetMoonTexts(c.date);
        EXPECT_EQ(t.Distance, QString::fromUtf16(c.distance));
        EXPECT_EQ(t.Illumination, QString::fromUtf16(c.illumination));
        EXPECT_EQ(t.PhaseAngle, QString::fromUtf16(c.phase));
        EXPECT_EQ(t.Age, QString::fromUtf16(c.age));
    }
    // Another regional setting, another separator.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const sprout::TMoonTexts english = sprout::GetMoonTexts(DayCount(2014, 6, 1));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(english.Illumination, QStringLiteral("9.93%"));
    EXPECT_EQ(english.Distance, QStringLiteral("402454 km"));
}

// The sign applies the computer's standard zone to the clock time: compare with the ephemeris called directly
// for the universal time of that clock time.
TEST(MoonSign, AgreesWithSwissEphemerisInTheComputerZone)
{
    const struct {
        const char *tz;
        int hours;
    } zones[] = {{"UTC", 0}, {"Europe/Moscow", 3}, {"Asia/Kolkata", 5}, {"America/Los_Angeles", -8}};
    for (const auto &zone : zones) {
        TScopedTimeZone scoped(zone.tz);
        for (int n = 0; n < 40; ++n) {
            // Every 1831 days and 7 hours 13 minutes from 1900: all signs, all times of day.
            const double minutes = n * (1831.0 * 1440 + 433);
            const double date = DayCount(1900, 1, 1) + minutes / 1440.0;
            const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(date));
            const int minuteOfDay = static_cast<int>(std::lround((date - std::trunc(date)) * 1440.0));
            sprout::UseInstalledEphemeris();
            const double jd = swe_julday(day.year(), day.month(), day.day(), minuteOfDay / 60.0, SE_GREG_CAL)
                              - zone.hours / 24.0;
            double x[6];
            char error[AS_MAXCH];
            swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED, x, error);
            const int expected = static_cast<int>((x[0] + 1.0 / 120.0) / 30.0) % 12;
            EXPECT_EQ(sprout::GetPlanetZodiacIndex(1, date), expected) << zone.tz << " " << n;
        }
    }
}

TEST(MoonSign, ZoneOutsideTwelveHoursFallsBackToSeven)
{
    const double date = DayCount(2014, 6, 4, 20.5);
    int inZoneSeven = 0;
    {
        TScopedTimeZone zone("Asia/Bangkok"); // +7
        inZoneSeven = sprout::GetPlanetZodiacIndex(1, date);
    }
    int inZoneZero = 0;
    {
        TScopedTimeZone zone("UTC");
        inZoneZero = sprout::GetPlanetZodiacIndex(1, date);
    }
    ASSERT_NE(inZoneSeven, inZoneZero) << "the date was chosen with a sign change between 13:30 and 20:30 UTC";
    TScopedTimeZone zone("Pacific/Tongatapu"); // +13
    EXPECT_EQ(sprout::GetLocalTimeZoneHours(), 13);
    EXPECT_EQ(sprout::GetPlanetZodiacIndex(1, date), inZoneSeven);
}

TEST(MoonLabel, PhaseAtMidnightAndSignNumberAtTheDate)
{
    TScopedTimeZone zone("UTC");
    const struct {
        double date;
        const char16_t *label;
    } cases[] = {
        {DayCount(2014, 6, 1), u"143,3° / z:4"},
        {DayCount(1977, 2, 18), u"182,0° / z:11"},
        {DayCount(2024, 3, 10, 12), u"185,3° / z:12"}, // phase of 00:00, sign of 12:00
    };
    for (const auto &c : cases)
        EXPECT_EQ(sprout::GetMoonLabel(c.date), QString::fromUtf16(c.label));
    // A sign change during the day moves the sign number but not the phase.
    const double date = DayCount(2014, 6, 4);
    EXPECT_EQ(sprout::GetMoonLabel(date + 20.5 / 24).left(6), sprout::GetMoonLabel(date).left(6));
    EXPECT_NE(sprout::GetMoonLabel(date + 20.5 / 24), sprout::GetMoonLabel(date));
    // Sign numbers run 1..12: the last half arc-minute before 360° is already the first sign.
    EXPECT_EQ(sprout::GetZodiacIndex(359.0 + 59.0 / 60 + 45.0 / 3600) + 1, 1);
}

} // namespace
