#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace sprout {

// One body as computed by Swiss Ephemeris.
struct TPlanetRec
{
    std::int32_t ID = 0;    // body number as passed to the ephemeris (0..11)
    QString Name;           // body name as the ephemeris reports it, at most 20 characters
    QString Zodiac;         // name of the sign of Longitude
    std::uint16_t ZodInx = 0; // sign index 0..11 of Longitude
    double Longitude = 0.0; // degrees, 0 <= value < 360
    double Latitude = 0.0;  // degrees
    double Distance = 0.0;  // astronomical units
    double SpeedLong = 0.0; // degrees per day
    double SpeedLat = 0.0;  // degrees per day
    double SpeedDis = 0.0;  // AU per day
};

// Sign index of an ecliptic longitude in degrees; a longitude within 30 arc-seconds below a boundary
// already counts as the next sign, and 359° 59' 30" and above wrap to 0.
int GetZodiacIndex(double longitude);
// Russian name of the sign of an ecliptic longitude in degrees.
QString GetZodiacName(double longitude);
// Russian name of a sign index 0..11; empty for any other index.
QString ZodiacNameOfIndex(int index);

// Julian day of universal time of a civil moment in a whole-hour zone (east positive), as Calculate takes
// it; milliseconds are not used.
double AstroJulianDay(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
                      std::uint16_t minute, std::uint16_t second, std::int32_t timeZone);
// Sign index of one body (0..11) at a Julian day of universal time, computed as Calculate computes it, for
// the one body alone.
std::uint16_t AstroBodyZodiacIndex(double julianDay, int body, std::int32_t flag);

// A small wrapper round the ephemeris of platform/plan404 (Swiss Ephemeris): for a civil date and time in a
// whole-hour time zone and a place, one Calculate gives the Julian day, twelve bodies with their signs, the
// sidereal time, the house cusps and the angles.
class TAstroObj
{
public:
    // Current local moment, zone 7, 13° 45' N, 100° 30' E; computed once, so a new object is complete.
    TAstroObj();
    virtual ~TAstroObj() = default;

    void Calculate();

    // Date from the whole-day part of date, time of day from the fractional part of time (day counts
    // from 1899-12-30).
    void SetDate(double date, double time);
    void SetDate(std::uint16_t nYear, std::uint16_t nMonth, std::uint16_t nDay, std::uint16_t nHoure,
                 std::uint16_t nMinute, std::uint16_t nSecond, std::uint16_t nMSec);
    void SetLatitude(std::uint16_t nLatDeg, std::uint16_t nLatMin, std::uint16_t nLatSec, std::uint16_t nLatNS);
    void SetLongitude(std::uint16_t nLongDeg, std::uint16_t nLongMin, std::uint16_t nLongSec,
                      std::uint16_t nLongEW);

    TPlanetRec GetPlanet(int index) const { return FPlanets[index]; }
    int GetPlanetsCount() const { return 12; }
    double GetHouse(int index) const { return FHouses[index - 1]; }
    QString GetHouseZodiac(int index) const { return GetZodiacName(GetHouse(index)); }

    std::uint16_t Year() const { return FYear; }
    void SetYear(std::uint16_t v) { FYear = v; }
    std::uint16_t Month() const { return FMonth; }
    void SetMonth(std::uint16_t v) { FMonth = v; }
    std::uint16_t Day() const { return FDay; }
    void SetDay(std::uint16_t v) { FDay = v; }
    std::uint16_t Hour() const { return FHour; }
    void SetHour(std::uint16_t v) { FHour = v; }
    std::uint16_t Minute() const { return FMinute; }
    void SetMinute(std::uint16_t v) { FMinute = v; }
    std::uint16_t Second() const { return FSecond; }
    void SetSecond(std::uint16_t v) { FSecond = v; }
    std::uint16_t MSec() const { return FMsec; }
    void SetMSec(std::uint16_t v) { FMsec = v; }

    int TimeZone() const { return FTimeZone; }
    // Accepts -12..12 only; any other value is ignored and the zone stays.
    void SetTimeZone(int value);

    std::uint16_t LongDeg() const { return FLongDeg; }
    void SetLongDeg(std::uint16_t v) { FLongDeg = v; }
    std::uint16_t LongMin() const { return FLongMin; }
    void SetLongMin(std::uint16_t v) { FLongMin = v; }
    std::uint16_t LongSec() const { return FLongSec; }
    void SetLongSec(std::uint16_t v) { FLongSec = v; }
    std::uint16_t LongEW() const { return FLongEW; }
    void SetLongEW(std::uint16_t v) { FLongEW = v; }
    double LongGeo() const { return FLongGeo; }
    void SetLongGeo(double v) { FLongGeo = v; }
    std::uint16_t LatDeg() const { return FLatDeg; }
    void SetLatDeg(std::uint16_t v) { FLatDeg = v; }
    std::uint16_t LatMin() const { return FLatMin; }
    void SetLatMin(std::uint16_t v) { FLatMin = v; }
    std::uint16_t LatSec() const { return FLatSec; }
    void SetLatSec(std::uint16_t v) { FLatSec = v; }
    std::uint16_t LatNS() const { return FLatNS; }
    void SetLatNS(std::uint16_t v) { FLatNS = v; }
    double LatGeo() const { return FLatGeo; }
    void SetLatGeo(double v) { FLatGeo = v; }
    std::int32_t Flag() const { return FFlag; }
    void SetFlag(std::int32_t v) { FFlag = v; }
    std::uint16_t HouseSystem() const { return FHouseSystem; }
    void SetHouseSystem(std::uint16_t v) { FHouseSystem = v; }

    double JulianDay() const { return FJullianDay; }
    double SideRealTime() const { return FSideRealTime; }
    double ARMC() const { return FArmc; }
    double Ascendant() const { return FAscendant; }
    double MC() const { return FMc; }
    double Vertex() const { return FVertex; }

private:
    std::array<TPlanetRec, 12> FPlanets{};
    std::array<double, 12> FHouses{}; // cusps 1..12 at 0..11
    std::uint16_t FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FSecond = 0, FMinute = 0, FMsec = 0;
    double FJullianDay = 0.0;
    std::int32_t FTimeZone = 0;
    std::uint16_t FLongDeg = 0, FLongEW = 0, FLongMin = 0, FLongSec = 0;
    double FLongGeo = 0.0;
    std::uint16_t FLatNS = 0, FLatDeg = 0, FLatMin = 0, FLatSec = 0;
    double FLatGeo = 0.0;
    std::int32_t FFlag = 256;
    double FSideRealTime = 0.0;
    double FArmc = 0.0;
    std::uint16_t FHouseSystem = 0;
    double FMc = 0.0, FAscendant = 0.0, FVertex = 0.0;
};

} // namespace sprout
