/*
 * Computes a chart for a civil moment and a place. TAstroObj keeps the date, a whole-hour zone,
 * and latitude and longitude as degree, minute, second and sign, and none of its setters recompute
 * anything. Calculate turns these into a Julian day of universal time and decimal degrees, then
 * asks the ephemeris for twelve bodies, the sidereal time and the houses, overwriting every result
 * field. A change is therefore seen only after the next Calculate. The free functions share the
 * Julian-day and sign rules with it.
 */
#include "engine/moon/Astro.h"

#include "engine/moon/MoonDate.h"
#include "platform/plan404/Ephemeris.h"
#include "platform/seams/Clock.h"

#include <cmath>

namespace sprout {

namespace {

// Indexed by FHouseSystem; the chosen character is passed to the ephemeris as the house system.
const char16_t kHouseSystems[10] = {u'P', u'K', u'O', u'R', u'C', u'E', u'V', u'X', u'H', u'T'};

const char16_t *const kZodiacNames[12] = {
    u"Овен", u"Телец", u"Близнецы", u"Рак", u"Лев", u"Дева",
    u"Весы", u"Скорпион", u"Стрелец", u"Козерог", u"Водолей", u"Рыбы",
};

double Decimal(std::uint16_t deg, std::uint16_t min, std::uint16_t sec, std::uint16_t negative)
{
    // 13° 45' 0" gives 13.75; a nonzero sign flag negates the value.
    const double value = deg + min / 60.0 + sec / 3600.0;
    return negative != 0 ? -value : value;
}

} // namespace

int GetZodiacIndex(double longitude)
{
    // Adds 1/120 degree (30 arc-seconds) before dividing: 29.995 gives 30.0033 / 30, index 1;
    // 359.995 gives 12, which % 12 wraps to 0.
    return static_cast<int>(std::trunc((longitude + 1.0 / 120.0) / 30.0)) % 12;
}

QString ZodiacNameOfIndex(int index)
{
    if (index < 0 || index > 11)
        return {};
    return QString::fromUtf16(kZodiacNames[index]);
}

QString GetZodiacName(double longitude)
{
    return ZodiacNameOfIndex(GetZodiacIndex(longitude));
}

TAstroObj::TAstroObj()
{
    const double now = NowAsDayCount();
    SetDate(now, now);
    FTimeZone = 7;
    SetLatitude(13, 45, 0, 0);
    SetLongitude(100, 30, 0, 0);
    FFlag = 256;
    FHouseSystem = 0;
    // Run once here so every getter already holds results for these defaults.
    Calculate();
}

void TAstroObj::SetDate(double date, double time)
{
    const moondate::TCivilDate d = moondate::SplitDate(date);
    const moondate::TCivilTime t = moondate::SplitTime(time);
    FYear = static_cast<std::uint16_t>(d.Year);
    FMonth = static_cast<std::uint16_t>(d.Month);
    FDay = static_cast<std::uint16_t>(d.Day);
    FHour = static_cast<std::uint16_t>(t.Hour);
    FMinute = static_cast<std::uint16_t>(t.Minute);
    FSecond = static_cast<std::uint16_t>(t.Second);
    FMsec = static_cast<std::uint16_t>(t.MSec);
}

void TAstroObj::SetDate(std::uint16_t nYear, std::uint16_t nMonth, std::uint16_t nDay, std::uint16_t nHoure,
                        std::uint16_t nMinute, std::uint16_t nSecond, std::uint16_t nMSec)
{
    FYear = nYear;
    FMonth = nMonth;
    FDay = nDay;
    FHour = nHoure;
    FMinute = nMinute;
    FSecond = nSecond;
    FMsec = nMSec;
}

void TAstroObj::SetLatitude(std::uint16_t nLatDeg, std::uint16_t nLatMin, std::uint16_t nLatSec,
                            std::uint16_t nLatNS)
{
    FLatDeg = nLatDeg;
    FLatMin = nLatMin;
    FLatSec = nLatSec;
    FLatNS = nLatNS;
}

void TAstroObj::SetLongitude(std::uint16_t nLongDeg, std::uint16_t nLongMin, std::uint16_t nLongSec,
                             std::uint16_t nLongEW)
{
    FLongDeg = nLongDeg;
    FLongMin = nLongMin;
    FLongSec = nLongSec;
    FLongEW = nLongEW;
}

void TAstroObj::SetTimeZone(int value)
{
    if (value != FTimeZone && value >= -12 && value <= 12)
        FTimeZone = value;
}

double AstroJulianDay(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
                      std::uint16_t minute, std::uint16_t second, std::int32_t timeZone)
{
    // Local time minus the zone: in zone 7, 12:00 local is 05:00 UT, 7/24 of a day earlier.
    const double zoneOffset = timeZone != 0 ? -timeZone / 24.0 : 0.0;
    const double hours = hour + minute / 60.0 + second / 3600.0; // milliseconds are not used
    return EphemerisJulianDay(year, month, day, hours) + zoneOffset;
}

std::uint16_t AstroBodyZodiacIndex(double julianDay, int body, std::int32_t flag)
{
    double result[6] = {};
    // result[0] is the longitude, the same element Calculate uses for the sign.
    EphemerisBodyUT(julianDay, body, flag, result);
    return static_cast<std::uint16_t>(GetZodiacIndex(result[0]));
}

void TAstroObj::Calculate()
{
    FJullianDay = AstroJulianDay(FYear, FMonth, FDay, FHour, FMinute, FSecond, FTimeZone);

    FLatGeo = Decimal(FLatDeg, FLatMin, FLatSec, FLatNS);
    // Recomputed on each call from degree, minute, second and sign, so a value set through
    // SetLatGeo or SetLongGeo is replaced here.
    FLongGeo = Decimal(FLongDeg, FLongMin, FLongSec, FLongEW);

    for (int i = 0; i < 12; ++i) {
        double result[6] = {};
        EphemerisBodyUT(FJullianDay, i, FFlag, result);
        TPlanetRec &p = FPlanets[i];
        p.ID = i;
        // Names are cut to 20 characters.
        p.Name = EphemerisBodyName(i).left(20);
        p.Zodiac = GetZodiacName(result[0]);
        p.ZodInx = static_cast<std::uint16_t>(GetZodiacIndex(result[0]));
        p.Longitude = result[0];
        p.Latitude = result[1];
        p.Distance = result[2];
        p.SpeedLong = result[3];
        p.SpeedLat = result[4];
        p.SpeedDis = result[5];
    }

    // The longitude is divided by 15 to be added as hours (15° per hour); FArmc multiplies the sum
    // back into degrees.
    FSideRealTime = EphemerisSiderealTime(FJullianDay) + FLongGeo / 15.0;
    FArmc = FSideRealTime * 15.0;

    double cusps[13] = {};
    double angles[10] = {};
    // A house-system number of 10 or more falls back to the first entry rather than reading past
    // the table.
    const int system = FHouseSystem < 10 ? kHouseSystems[FHouseSystem] : kHouseSystems[0];
    EphemerisHouses(FJullianDay, FFlag, FLatGeo, FLongGeo, system, cusps, angles);
    FAscendant = angles[0];
    FMc = angles[1];
    FVertex = angles[3];
    // Cusps arrive at 1..12 of the array and are stored at 0..11, which GetHouse undoes with index
    // - 1.
    for (int i = 1; i <= 12; ++i)
        FHouses[i - 1] = cusps[i];
}

} // namespace sprout
