/*
 * Thin wrappers over Swiss Ephemeris. The body, sidereal-time and house calls first make sure the
 * data path is set once, through std::call_once, then pass their arguments straight to the
 * library.
 */
#include "platform/plan404/Ephemeris.h"

#include <swephexp.h>

#include <mutex>

namespace sprout {

void UseInstalledEphemeris()
{
    static std::once_flag once;
    std::call_once(once, [] { swe_set_ephe_path(kEphemerisPath); });
}

double EphemerisJulianDay(int year, int month, int day, double hour)
{
    return swe_julday(year, month, day, hour, SE_GREG_CAL);
}

int EphemerisBodyUT(double julianDayUT, int body, int flags, double result[6])
{
    UseInstalledEphemeris();
    // The library writes its error text here; it is dropped, and only the return value tells of a
    // failure.
    char error[AS_MAXCH] = {};
    return swe_calc_ut(julianDayUT, body, flags, result, error);
}

QString EphemerisBodyName(int body)
{
    char name[AS_MAXCH] = {};
    swe_get_planet_name(body, name);
    return QString::fromUtf8(name);
}

double EphemerisSiderealTime(double julianDayUT)
{
    UseInstalledEphemeris();
    return swe_sidtime(julianDayUT);
}

void EphemerisHouses(double julianDayUT, int flags, double latitude, double longitude, int system, double cusps[13],
                     double angles[10])
{
    UseInstalledEphemeris();
    swe_houses_ex(julianDayUT, flags, latitude, longitude, system, cusps, angles);
}

} // namespace sprout
