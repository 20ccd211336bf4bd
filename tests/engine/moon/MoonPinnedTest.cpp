// Today's moon of journal days, pinned bit for bit: labels in three computer zones, values, texts, moon
// ages and the signs of all twelve bodies, and the whole astrology object of three moments. Any change in
// how the ephemeris is called must leave every one of these exactly as it is.
#include "engine/moon/Astro.h"
#include "engine/moon/Moon.h"

#include "MoonTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using moontest::TScopedTimeZone;

// One journal day count and every output pinned for it. The three labels come from the same count
// read under three computer zones; values, texts, age and sign indexes are compared with exact
// equality.
struct TPinnedDay
{
    // Day count with the fraction as the time of day; negative counts lie before day zero.
    double date;
    // In every row the angle is the same in all three zones, and only the number after z: can
    // move. For example, 187,7° reads z:10 in UTC and Los Angeles but z:9 in Kolkata.
    const char16_t *labelUtc, *labelKolkata, *labelLosAngeles;
    // Distance, illumination and phase angle as doubles, written in hex so that the comparison can
    // be bit exact.
    sprout::TMoonValues values;
    // Formatted texts use a comma as the decimal mark: whole kilometres, illumination to two
    // decimals with %, phase angle to one decimal with °, and age to two decimals.
    const char16_t *distance, *illumination, *phaseAngle, *age;
    // Moon age in days, compared exactly rather than within a tolerance.
    double ageDays;
    std::array<int, 12> signsUtc; // GetPlanetZodiacIndex of bodies 0..11
};

// Dates from 1700 to 2150, before and after day zero (1899-12-30), at several times of day.
const TPinnedDay kDays[] = {
        {-0x1.1c62ccccccccdp+14, u"314,4° / z:8", u"314,4° / z:8", u"314,4° / z:8", {0x1.7977p+18, 0x1.3d6a9a01727d5p+6, 0x1.31f341460ce38p+8}, u"386524 km", u"79,35%", u"306,0°", u"18,43", 0x1.26e07ff84p+4, {11, 7, 10, 11, 2, 5, 0, 0, 11, 0, 4, 4}},
        {-0x1.4p+0, u"226,1° / z:8", u"226,1° / z:8", u"226,1° / z:8", {0x1.757dp+18, 0x1.af377eb85e912p+3, 0x1.be25259b3509fp+7}, u"382452 km", u"13,48%", u"223,1°", u"26,22", 0x1.a37886bcap+4, {9, 7, 8, 10, 9, 8, 8, 8, 2, 2, 8, 8}},
        {-0x1.8p-1, u"213,7° / z:9", u"213,7° / z:9", u"213,7° / z:9", {0x1.6d5bp+18, 0x1.17d336cf2e902p+2, 0x1.984743de3da7cp+7}, u"374124 km", u"4,37%", u"204,1°", u"27,72", 0x1.bb7886bcap+4, {9, 8, 8, 10, 9, 8, 8, 8, 2, 2, 8, 8}},
        {0x1p+1, u"187,7° / z:10", u"187,7° / z:9", u"187,7° / z:10", {0x1.67c18p+18, 0x1.cea49c7f5b82p-2, 0x1.776a99c31e88dp+7}, u"368390 km", u"0,45%", u"187,7°", u"28,97", 0x1.cf7886bcap+4, {9, 9, 8, 10, 9, 8, 8, 8, 2, 2, 8, 8}},
        {0x1.206fff92c5f93p+14, u"182,4° / z:5", u"182,4° / z:4", u"182,4° / z:5", {0x1.7d30cp+18, 0x1.54f2df0b9c706p-1, 0x1.5546e9b0ee024p+7}, u"390339 km", u"0,67%", u"170,6°", u"0,79", 0x1.930d7018p-1, {3, 4, 3, 2, 6, 11, 5, 3, 6, 4, 0, 0}},
        {0x1.b838p+14, u"182,0° / z:11", u"182,0° / z:11", u"182,0° / z:12", {0x1.75ebcp+18, 0x1.e3e51ae79d54p-6, 0x1.6bf0588d832b7p+7}, u"382895 km", u"0,03%", u"182,0°", u"29,41", 0x1.d688ec5c2p+4, {10, 10, 10, 0, 10, 1, 4, 7, 8, 6, 6, 6}},
        {0x1.1d5b8p+15, u"253,8° / z:8", u"253,8° / z:8", u"253,8° / z:8", {0x1.86b28p+18, 0x1.d3d7c797274a7p+4, 0x1.eaefc7091161cp+7}, u"400074 km", u"29,24%", u"245,5°", u"23,81", 0x1.7cf838aa4p+4, {9, 7, 9, 8, 10, 0, 1, 10, 10, 8, 4, 4}},
        {0x1.1d5dp+15, u"242,7° / z:8", u"242,7° / z:8", u"242,7° / z:8", {0x1.89044p+18, 0x1.6ecd1064f4634p+4, 0x1.da6db5fb257dbp+7}, u"402449 km", u"22,93%", u"237,2°", u"24,56", 0x1.88f838aa4p+4, {9, 7, 9, 8, 10, 0, 1, 10, 10, 8, 4, 4}},
        {0x1.40108aaaaaaabp+15, u"101,5° / z:3", u"101,5° / z:2", u"101,5° / z:3", {0x1.89a9p+18, 0x1.54aa63ba856a5p+5, 0x1.8a1f3dfd0b3fp+6}, u"403108 km", u"42,58%", u"98,5°", u"7,33", 0x1.d51292608p+2, {11, 2, 11, 0, 5, 1, 6, 0, 11, 9, 8, 8}},
        {0x1.467ep+15, u"143,3° / z:4", u"143,3° / z:4", u"143,3° / z:4", {0x1.89058p+18, 0x1.3dde6ff2e0a1ep+3, 0x1.1e83d4b402964p+7}, u"402454 km", u"9,93%", u"143,3°", u"3,22", 0x1.9c534c28p+1, {2, 3, 3, 1, 6, 3, 7, 0, 11, 9, 6, 6}},
        {0x1.4685b55555555p+15, u"110,4° / z:6", u"110,4° / z:6", u"110,4° / z:6", {0x1.89d38p+18, 0x1.42a7dd128acb5p+5, 0x1.94988d503edb8p+6}, u"403278 km", u"40,33%", u"101,1°", u"7,08", 0x1.c4d450be8p+2, {2, 5, 3, 1, 6, 3, 7, 0, 11, 9, 6, 6}},
        {0x1.570c5p+15, u"228,4° / z:11", u"228,4° / z:11", u"228,4° / z:11", {0x1.8670cp+18, 0x1.f573ea5d6914p+3, 0x1.c547331d3e1f4p+7}, u"399811 km", u"15,67%", u"226,6°", u"25,51", 0x1.9821c0b92p+4, {0, 10, 11, 1, 9, 9, 9, 1, 11, 9, 3, 3}},
        {0x1.6263p+15, u"185,3° / z:12", u"185,3° / z:12", u"185,3° / z:12", {0x1.5c924p+18, 0x1.9e94e1eeea38p-6, 0x1.645aab2157a5p+7}, u"356937 km", u"0,03%", u"178,2°", u"0,12", 0x1.fb9b04ep-4, {11, 11, 0, 10, 10, 1, 11, 1, 11, 10, 0, 0}},
        {0x1.6a46p+15, u"115,2° / z:11", u"115,2° / z:11", u"115,2° / z:12", {0x1.86e04p+18, 0x1.cb90714db02d1p+4, 0x1.ccbd9725e00b4p+6}, u"400257 km", u"28,72%", u"115,2°", u"5,96", 0x1.7da4b494p+2, {8, 10, 8, 7, 5, 4, 0, 2, 0, 10, 10, 10}},
        {0x1.89f044e81b4e8p+15, u"27,4° / z:4", u"27,4° / z:4", u"27,4° / z:4", {0x1.74c74p+18, 0x1.7c288c16fce91p+6, 0x1.9bcd5f9bfec6p+4}, u"381725 km", u"95,04%", u"25,7°", u"13,56", 0x1.b2060a3f8p+3, {9, 3, 9, 9, 1, 3, 5, 3, 0, 10, 3, 3}},
        {0x1.ad732aaaaaaabp+15, u"60,5° / z:8", u"60,5° / z:8", u"60,5° / z:8", {0x1.7ad4cp+18, 0x1.3ecac3d3a7278p+6, 0x1.ac7ddb6c339ap+5}, u"387923 km", u"79,70%", u"53,6°", u"11,23", 0x1.677c88c68p+3, {3, 7, 3, 4, 10, 4, 10, 5, 1, 11, 7, 7}},
        {0x1.1d5afaaaaaaabp+16, u"316,5° / z:6", u"316,5° / z:6", u"316,5° / z:6", {0x1.6b06p+18, 0x1.37157d5d570a5p+6, 0x1.2fbd58530ec6ep+8}, u"371736 km", u"77,77%", u"303,7°", u"20,01", 0x1.40329baeap+4, {9, 5, 9, 10, 0, 6, 6, 0, 5, 1, 11, 11}},
        {0x1.652d6p+16, u"77,4° / z:6", u"77,4° / z:5", u"77,4° / z:6", {0x1.74e88p+18, 0x1.032ca5095355fp+6, 0x1.232921e4a7414p+6}, u"381858 km", u"64,79%", u"72,8°", u"8,00", 0x1.ffe00d1fp+2, {1, 5, 0, 0, 0, 9, 2, 8, 9, 2, 3, 3}},
        {-0x1.1d55f55555555p+16, u"47,5° / z:3", u"47,5° / z:3", u"47,5° / z:3", {0x1.640b4p+18, 0x1.6c7659c039064p+6, 0x1.15771179fe85p+5}, u"364589 km", u"91,12%", u"34,7°", u"12,59", 0x1.92c98e1e8p+3, {9, 2, 10, 9, 6, 9, 10, 3, 0, 4, 5, 5}},
};

TEST(MoonPinned, DaysKeepTheirLabelsValuesTextsAndSigns)
{
    // Each day is checked three ways: labels under three zones, signs under UTC, then zone-free
    // values and texts.
    for (const TPinnedDay &d : kDays) {
        // Tags every failure inside this pass with the day count.
        SCOPED_TRACE(d.date);
        {
            // Labels and sign indexes are read with the computer zone set to UTC.
            TScopedTimeZone zone("UTC");
            EXPECT_EQ(sprout::GetMoonLabel(d.date), QString::fromUtf16(d.labelUtc));
            // Signs are pinned only for UTC.
            for (int body = 0; body < 12; ++body)
                EXPECT_EQ(sprout::GetPlanetZodiacIndex(body, d.date), d.signsUtc[std::size_t(body)]) << body;
        }
        {
            // Kolkata is +5:30, which counts as +5, so its labels can differ from UTC's in the z
            // part.
            TScopedTimeZone zone("Asia/Kolkata");
            EXPECT_EQ(sprout::GetMoonLabel(d.date), QString::fromUtf16(d.labelKolkata));
        }
        {
            // Los Angeles is read at its standard offset, whatever the season of the date.
            TScopedTimeZone zone("America/Los_Angeles");
            EXPECT_EQ(sprout::GetMoonLabel(d.date), QString::fromUtf16(d.labelLosAngeles));
        }
        // Values, texts and age are read after the zone scopes have closed.
        const sprout::TMoonValues v = sprout::GetMoonValues(d.date);
        EXPECT_EQ(v.Distance, d.values.Distance);
        EXPECT_EQ(v.Illumination, d.values.Illumination);
        EXPECT_EQ(v.PhaseAngle, d.values.PhaseAngle);
        const sprout::TMoonTexts t = sprout::GetMoonTexts(d.date);
        EXPECT_EQ(t.Distance, QString::fromUtf16(d.distance));
        EXPECT_EQ(t.Illumination, QString::fromUtf16(d.illumination));
        EXPECT_EQ(t.PhaseAngle, QString::fromUtf16(d.phaseAngle));
        EXPECT_EQ(t.Age, QString::fromUtf16(d.age));
        // Exact double equality; any change in how the age is computed shows up here.
        EXPECT_EQ(sprout::GetMoonAge(d.date), d.ageDays);
    }
    // A body index outside 0..11 gives −1, on either side.
    EXPECT_EQ(sprout::GetPlanetZodiacIndex(12, kDays[0].date), -1);
    EXPECT_EQ(sprout::GetPlanetZodiacIndex(-1, kDays[0].date), -1);
}

// Sixty days from 2014-03-01 in Kolkata (+5:30, taken as +5), as a new project stores them.
TEST(MoonPinned, SixtyDaysInARow)
{
    // Expected labels for sixty consecutive days. The angle falls about 10 to 14° a day and wraps
    // from 8,2° to 356,8° and from 3,8° to 351,6°. The z number steps up every two or three days
    // and wraps from 12 back to 1.
    const char16_t *const labels[] = {
            u"184,6° / z:12",
            u"170,8° / z:12",
            u"157,3° / z:1",
            u"144,2° / z:1",
            u"131,5° / z:1",
            u"119,3° / z:2",
            u"107,4° / z:2",
            u"96,0° / z:3",
            u"84,9° / z:3",
            u"74,0° / z:4",
            u"63,1° / z:4",
            u"52,4° / z:4",
            u"41,5° / z:5",
            u"30,6° / z:5",
            u"19,5° / z:6",
            u"8,2° / z:6",
            u"356,8° / z:6",
            u"345,2° / z:7",
            u"333,4° / z:7",
            u"321,3° / z:8",
            u"309,1° / z:8",
            u"296,7° / z:9",
            u"284,0° / z:9",
            u"271,0° / z:9",
            u"257,9° / z:10",
            u"244,5° / z:10",
            u"231,0° / z:11",
            u"217,4° / z:11",
            u"203,8° / z:12",
            u"190,4° / z:12",
            u"177,1° / z:1",
            u"164,2° / z:1",
            u"151,5° / z:2",
            u"139,3° / z:2",
            u"127,4° / z:3",
            u"115,9° / z:3",
            u"104,7° / z:3",
            u"93,7° / z:4",
            u"82,9° / z:4",
            u"72,0° / z:5",
            u"61,2° / z:5",
            u"50,1° / z:5",
            u"38,9° / z:6",
            u"27,5° / z:6",
            u"15,8° / z:7",
            u"3,8° / z:7",
            u"351,6° / z:8",
            u"339,2° / z:8",
            u"326,6° / z:8",
            u"313,8° / z:9",
            u"300,8° / z:9",
            u"287,7° / z:10",
            u"274,6° / z:10",
            u"261,4° / z:11",
            u"248,1° / z:11",
            u"234,9° / z:12",
            u"221,8° / z:12",
            u"208,8° / z:1",
            u"195,9° / z:1",
            u"183,3° / z:2",
    };
    TScopedTimeZone zone("Asia/Kolkata");
    // DayCount turns the calendar date into the journal's day count, so first + i is the i-th
    // following day at the same time of day.
    const double first = moontest::DayCount(2014, 3, 1);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(sprout::GetMoonLabel(first + i), QString::fromUtf16(labels[i])) << i;
}

// Expected contents of one TPlanetRec: English body name, Russian sign name and sign index, then
// the position and its speeds.
struct TPinnedBody
{
    const char16_t *name, *zodiac;
    int zodInx;
    // Ecliptic longitude, latitude and distance, then their speeds: the six values swe_calc_ut
    // fills when asked for speed.
    double longitude, latitude, distance, speedLong, speedLat, speedDis;
};

// Inputs to the astrology object for one moment, and everything Calculate derives from them.
struct TPinnedMoment
{
    // Local date and time, the zone in whole hours, and the house system code.
    int year, month, day, hour, minute, second, zone, houseSystem;
    // Latitude in degrees and minutes, longitude in degrees, minutes and seconds, each with a flag
    // that is 1 for south or west. Latitude seconds are not part of the record and are passed as
    // 0.
    int latDeg, latMin, latNS, longDeg, longMin, longSec, longEW;
    // Julian day, sidereal time, ARMC, ascendant, MC and vertex.
    double julianDay, siderealTime, armc, ascendant, mc, vertex;
    TPinnedBody bodies[12];
    // Cusps of houses 1 to 12, stored from index 0.
    double houses[12];
};

// Three moments. The first is 2014 in zone +7 at 13°45' N, 100°30' E with house system 0, the same
// moment and place the astro test reads from a new object under its fixed clock. The second is
// 1969 in zone 0 at 33°52' S, 151°12'36" W with system 1, and the third is 2031 in zone −5 at
// 60°10' N, 30°20'10" E with system 9. In each, the first cusp equals the ascendant and the tenth
// equals the MC, and both nodes have zero latitude and zero latitude speed.
const TPinnedMoment kMoments[] = {
    {2014, 6, 1, 21, 45, 10, 7, 0, 13, 45, 0, 100, 30, 0, 0,
     0x1.2be750eae7592p+21, 0x1.c3d757b4ef526p+3, 0x1.a799e239a05d4p+7, 0x1.266fb82f2108ep+8, 0x1.ac19b184f9dedp+7, 0x1.3c195d4b8d986p+7,
     {
       {u"Sun", u"Близнецы", 2, 0x1.1c2555252a414p+6, -0x1.1732382dcb2fdp-13, 0x1.0399a5a0f4e7ep+0, 0x1.ead9794c8827dp-1, 0x1.27b882867dcffp-21, 0x1.372e2720d4ef1p-13},
       {u"Moon", u"Рак", 3, 0x1.ca24dee62920fp+6, -0x1.4892061d5a67cp+2, 0x1.61a938909f128p-9, 0x1.7f9243890771bp+3, -0x1.bf7d75862f01ap-5, 0x1.6f4aba2583e1ep-17},
       {u"Mercury", u"Рак", 3, 0x1.6f5e53fa86564p+6, 0x1.d2323569ae604p-1, 0x1.6553eb5198c0cp-1, 0x1.cd096468e4ee7p-2, -0x1.a53bf0a0e13ep-3, -0x1.fe36773723f6p-7},
       {u"Venus", u"Телец", 1, 0x1.1125e98c7b251p+5, -0x1.01fc970fe6e0ap+1, 0x1.354af4ed43abap+0, 0x1.2be751e7a897ap+0, 0x1.08961f882c55bp-9, 0x1.b9f602dd578e2p-8},
       {u"Mars", u"Весы", 6, 0x1.7bfbaef662a1bp+7, 0x1.4bfc922005d7ap-2, 0x1.98777965e609ep-1, 0x1.33a6664f94056p-3, -0x1.160190e68d39ep-5, 0x1.90958573b80bdp-8},
       {u"Jupiter", u"Рак", 3, 0x1.b9f675674b4d8p+6, 0x1.5414b62dded3bp-2, 0x1.7f6b88e4a6f58p+2, 0x1.90d15bc390e1bp-3, 0x1.07f3f8597ae57p-10, 0x1.52ee78444374fp-7},
       {u"Saturn", u"Скорпион", 7, 0x1.c8e1c5a5bd6ddp+7, 0x1.39a7cec2850f1p+1, 0x1.1f0b0a11c1e76p+3, -0x1.0f5bc1d1e3dap-4, -0x1.35ad816a23c93p-9, 0x1.a0d29e2ca94f3p-8},
       {u"Uranus", u"Овен", 0, 0x1.f071c4d899c7dp+3, -0x1.5042f6ccbed42p-1, 0x1.4946afa5bb622p+4, 0x1.349f36ddf87f5p-5, -0x1.827d1beca9bep-12, -0x1.c4363fbb39b31p-7},
       {u"Neptune", u"Рыбы", 11, 0x1.5193d2035b8e7p+8, -0x1.6ce71b96e762fp-1, 0x1.de57f21a609ecp+4, 0x1.2608d61c0a063p-8, -0x1.2c88a80c40509p-11, -0x1.14621529c4f5p-6},
       {u"Pluto", u"Козерог", 9, 0x1.1b0ea1e600337p+8, 0x1.52b3497af77a2p+1, 0x1.fcc55589ecda3p+4, -0x1.4afa201dcf5dbp-6, -0x1.e83ae4e8f18fdp-11, -0x1.16d63bfcc26fp-7},
       {u"mean Node", u"Весы", 6, 0x1.9c7a5116da968p+7, 0x0p+0, 0x1.50cbf7deb263ep-9, -0x1.b1aee5b92bf1p-5, 0x0p+0, 0x0p+0},
       {u"true Node", u"Весы", 6, 0x1.9eed2ceca6dddp+7, 0x0p+0, 0x1.5484bd3834b7p-9, -0x1.de04a65deefep-4, 0x0p+0, -0x1.2e1c5e96fc329p-17},
     },
     {0x1.266fb82f2108ep+8, 0x1.4791a31280fdcp+8, 0x1.0460f7527604p+1, 0x1.1066c613e77bp+5, 0x1.f109a9a24226p+5, 0x1.5fb8ca7238eacp+6, 0x1.c9bee0bc84238p+6, 0x1.2723462501fb8p+7, 0x1.6c1183dd49d81p+7, 0x1.ac19b184f9dedp+7, 0x1.e4426a6890899p+7, 0x1.0bee329c8e3abp+8}},
    {1969, 7, 20, 20, 17, 40, 0, 1, 33, 52, 1, 151, 12, 36, 1,
     0x1.29e73ac3cae76p+21, 0x1.86fdd6938e8c8p+2, 0x1.6e8df92a55a3cp+6, 0x1.6d09ac6db3cc8p+7, 0x1.6e03808cbadc2p+6, 0x1.15c137b496d21p+0,
     {
       {u"Sun", u"Рак", 3, 0x1.d7a50db0c2047p+6, -0x1.732945b1b01ap-14, 0x1.041e54e2c811dp+0, 0x1.e8c826e26dbc9p-1, -0x1.0eb213ee2af74p-15, -0x1.5f0e11755f904p-14},
       {u"Moon", u"Весы", 6, 0x1.77c261f13272cp+7, -0x1.5d18517029d36p+0, 0x1.5544cf48192edp-9, 0x1.9748c57f4148p+3, -0x1.195fa11f35d5ap+0, -0x1.0d80301e37714p-15},
       {u"Mercury", u"Рак", 3, 0x1.cf6027337df1cp+6, 0x1.75777cda0bb5ep+0, 0x1.53e824855622cp+0, 0x1.114014dc61f51p+1, 0x1.760ad3efbb721p-4, 0x1.8f0a14904f632p-8},
       {u"Venus", u"Близнецы", 2, 0x1.2c26d79907797p+6, -0x1.3a237f4bdf054p+1, 0x1.edd2e62dd5342p-1, 0x1.19d50d32d6ea1p+0, 0x1.427c43575481fp-5, 0x1.f01c6afc7154dp-8},
       {u"Mars", u"Стрелец", 8, 0x1.e58bf783e20c4p+7, -0x1.b24eb0dfd29bep+1, 0x1.2eb895fdd85a5p-1, 0x1.56cf4c7656effp-3, -0x1.ceea552b51ffep-10, 0x1.283cbafed45fep-8},
       {u"Jupiter", u"Весы", 6, 0x1.697e1c2b8b9a7p+7, 0x1.381c05610b524p+0, 0x1.75dd79e45fdf3p+2, 0x1.2b387c4624866p-3, -0x1.7bab7cbc0eab3p-9, 0x1.c5f7082ded68ap-7},
       {u"Saturn", u"Телец", 1, 0x1.30c8c041450abp+5, -0x1.36d7057329097p+1, 0x1.2c396849b2acap+3, 0x1.b114008d846c2p-5, -0x1.01cf588b010dap-8, -0x1.0b259c191ba12p-6},
       {u"Uranus", u"Весы", 6, 0x1.69614c9c031f2p+7, 0x1.6be16774085f9p-1, 0x1.2c08356dbc99ep+4, 0x1.2a3ef8dcd2df8p-5, -0x1.455bf5b5515bep-11, 0x1.e72c858bffa78p-7},
       {u"Neptune", u"Скорпион", 7, 0x1.d80bbc4565dd7p+7, 0x1.badb877f5be12p+0, 0x1.dd50d866569ecp+4, -0x1.2fa251624bc04p-7, -0x1.df661b1f86d15p-11, 0x1.e69496c5aac53p-7},
       {u"Pluto", u"Дева", 5, 0x1.5a03aef4a69a9p+7, 0x1.e9cb6b8545c55p+3, 0x1.02813399fdccep+5, 0x1.8700e1dc7eb6ep-6, -0x1.769bd6d6c3a84p-8, 0x1.a23019ba4653ep-7},
       {u"mean Node", u"Рыбы", 11, 0x1.61fa9b754e018p+8, 0x0p+0, 0x1.50cbf7deb263ep-9, -0x1.b1fad5a17799dp-5, 0x0p+0, 0x0p+0},
       {u"true Node", u"Рыбы", 11, 0x1.607a12b196df3p+8, 0x0p+0, 0x1.400cc81d8cd6cp-9, 0x1.08f3b31433ab6p-6, 0x0p+0, -0x1.89ef99f87553ap-17},
     },
     {0x1.6d09ac6db3cc8p+7, 0x1.b45a4a91f98d6p+7, 0x1.ef187ebfd66dep+7, 0x1.0f80e0232eb7p+8, 0x1.280784f166342p+8, 0x1.464cbe8887166p+8, 0x1.426b1b6cf32p+1, 0x1.31692a47e6358p+5, 0x1.0e30fd7facdbcp+6, 0x1.6e03808cbadc2p+6, 0x1.d01e13c598d06p+6, 0x1.24997d110e2ccp+7}},
    {2031, 11, 3, 4, 5, 6, -5, 9, 60, 10, 0, 30, 20, 10, 0,
     0x1.2cae2f0740da8p+21, 0x1.bdf83a5bfd1f9p+3, 0x1.a218b6b63d4d9p+7, 0x1.fc5448b3bbbdp+7, 0x1.a6604e53fcd6ap+7, 0x1.fe7448f11f0cap+6,
     {
       {u"Sun", u"Скорпион", 7, 0x1.b97afecfae32ap+7, -0x1.8e5574fde6b7ap-14, 0x1.fbf3b4c3628b7p-1, 0x1.0041413c22e83p+0, -0x1.b081e2afe490cp-16, -0x1.07ecf149b5835p-12},
       {u"Moon", u"Близнецы", 2, 0x1.5fd2d0cc3dfbep+6, -0x1.aa3d1192b2cb8p+1, 0x1.5e8909ccd5b34p-9, 0x1.84266afcb6138p+3, -0x1.bd25265c1646ap-1, 0x1.4f9c10909e608p-16},
       {u"Mercury", u"Стрелец", 8, 0x1.e5c066a7ea86dp+7, -0x1.49d5d614b0bdp+1, 0x1.2226fa10453c7p+0, 0x1.3d169078daeep+0, -0x1.b3c6e4ecc85b7p-5, -0x1.122312e808512p-6},
       {u"Venus", u"Дева", 5, 0x1.5db2687d53f3cp+7, 0x1.b1eb475465972p-1, 0x1.950fff86494fbp-1, 0x1.12deac58cb9f3p+0, 0x1.3607f5d2d261ep-4, 0x1.ea539b1b0a1d5p-8},
       {u"Mars", u"Козерог", 9, 0x1.1f37708f0d788p+8, -0x1.c27ec732355e6p+0, 0x1.6fe49e44db0cdp+0, 0x1.7a9e31decf551p-1, 0x1.4780ebee0ffe7p-7, 0x1.6defbd58b7113p-8},
       {u"Jupiter", u"Стрелец", 8, 0x1.0b9db633d3757p+8, 0x1.b1772b39af1aap-4, 0x1.76f79772e3955p+2, 0x1.849ae8bd9241ep-3, -0x1.e929827c56204p-10, 0x1.6b7376575231dp-7},
       {u"Saturn", u"Близнецы", 2, 0x1.49182db61d81fp+6, -0x1.979d969103ca3p+0, 0x1.0870e4a7b92f6p+3, -0x1.9d0a17daada42p-5, -0x1.62a8963e1962ap-11, -0x1.6714dfe4b1b39p-7},
       {u"Uranus", u"Близнецы", 2, 0x1.5b66d7d0c6626p+6, 0x1.2c6ecbcaf6e6p-3, 0x1.264be407a861p+4, -0x1.a3463b3a0bcfp-6, 0x1.086c49d45f39ep-12, -0x1.956c41f9498cfp-7},
       {u"Neptune", u"Овен", 0, 0x1.afd0f815607a6p+3, -0x1.9c9604b2757a7p+0, 0x1.cf6af439fcb4dp+4, -0x1.892d2ec4c8a6fp-6, 0x1.75e4880dc3dd8p-12, 0x1.07ff260d7a4edp-7},
       {u"Pluto", u"Водолей", 10, 0x1.37492825add01p+8, -0x1.a7c83686aa886p+2, 0x1.272d7e31f3e5bp+5, 0x1.1fcdf3eead643p-8, 0x1.efbbcf37346acp-10, 0x1.247334f7b5ff2p-6},
       {u"mean Node", u"Скорпион", 7, 0x1.ca829b1fac396p+7, 0x0p+0, 0x1.50cbf7deb263fp-9, -0x1.b1ab058511487p-5, 0x0p+0, 0x0p+0},
       {u"true Node", u"Скорпион", 7, 0x1.c9f6f6cbd9657p+7, 0x0p+0, 0x1.4a1d01cc365f1p-9, 0x1.eec47616bd075p-7, 0x0p+0, -0x1.2cba02ee7bcbep-16},
     },
     {0x1.fc5448b3bbbdp+7, 0x1.2e4112b2eb446p+8, 0x1.669d0bda9c2b7p+8, 0x1.f302729fe6b5p+4, 0x1.953e9b49eep+5, 0x1.01e1915a8603p+6, 0x1.28a89167777ap+6, 0x1.e9044acbad118p+6, 0x1.653a17b53857p+7, 0x1.a6604e53fcd6ap+7, 0x1.cd4fa6d27b7ffp+7, 0x1.e8f0c8ad43018p+7}},
};

TEST(MoonPinned, AstroObjectKeepsEveryBodyAndHouse)
{
    for (const TPinnedMoment &m : kMoments) {
        // The three years differ, so the year alone identifies the failing moment.
        SCOPED_TRACE(m.year);
        sprout::TAstroObj astro;
        // Milliseconds are always 0 here.
        astro.SetDate(m.year, m.month, m.day, m.hour, m.minute, m.second, 0);
        // All three zones lie within −12..12; a value outside that range would be ignored and the
        // default kept.
        astro.SetTimeZone(m.zone);
        astro.SetHouseSystem(m.houseSystem);
        astro.SetLatitude(m.latDeg, m.latMin, 0, m.latNS);
        astro.SetLongitude(m.longDeg, m.longMin, m.longSec, m.longEW);
        // Setters alone leave the results stale, so Calculate has to come after all of them.
        astro.Calculate();
        // EXPECT_EQ on doubles demands bit equality with no tolerance.
        EXPECT_EQ(astro.JulianDay(), m.julianDay);
        EXPECT_EQ(astro.SideRealTime(), m.siderealTime);
        EXPECT_EQ(astro.ARMC(), m.armc);
        EXPECT_EQ(astro.Ascendant(), m.ascendant);
        EXPECT_EQ(astro.MC(), m.mc);
        EXPECT_EQ(astro.Vertex(), m.vertex);
        for (int i = 0; i < 12; ++i) {
            const sprout::TPlanetRec p = astro.GetPlanet(i);
            const TPinnedBody &b = m.bodies[i];
            // The record's ID, name and sign must match as well as its numbers.
            EXPECT_EQ(p.ID, i);
            EXPECT_EQ(p.Name, QString::fromUtf16(b.name));
            EXPECT_EQ(p.Zodiac, QString::fromUtf16(b.zodiac));
            EXPECT_EQ(p.ZodInx, b.zodInx);
            EXPECT_EQ(p.Longitude, b.longitude) << i;
            EXPECT_EQ(p.Latitude, b.latitude) << i;
            EXPECT_EQ(p.Distance, b.distance) << i;
            EXPECT_EQ(p.SpeedLong, b.speedLong) << i;
            EXPECT_EQ(p.SpeedLat, b.speedLat) << i;
            EXPECT_EQ(p.SpeedDis, b.speedDis) << i;
        }
        // Houses are read 1-based and compared with the array at h − 1.
        for (int h = 1; h <= 12; ++h)
            EXPECT_EQ(astro.GetHouse(h), m.houses[h - 1]) << h;
    }
}

} // namespace
