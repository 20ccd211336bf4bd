#pragma once

#include <QString>

namespace sprout {

// Folder of the installed Swiss Ephemeris data files (Debian's swe-data).
inline constexpr const char *kEphemerisPath = "/usr/share/libswe/ephe";

// Points Swiss Ephemeris at the installed data folder. Only the first call sets the path: setting it again
// closes the library's files and drops what it computed last, and every computation would then read the
// files' headers anew. Each call below makes it first.
void UseInstalledEphemeris();

// The calls the moon's astrology object makes, in the library's own terms: Julian days of universal time,
// body numbers 0..11 (0 the Sun, 1 the Moon), flags of the library (256 asks for the speeds).

// Julian day of a Gregorian civil date and a decimal hour.
double EphemerisJulianDay(int year, int month, int day, double hour);
// Longitude, latitude, distance and their speeds; a negative result on an error, with all values zero.
int EphemerisBodyUT(double julianDayUT, int body, int flags, double result[6]);
// The body's name as the library spells it.
QString EphemerisBodyName(int body);
// Greenwich sidereal time in hours.
double EphemerisSiderealTime(double julianDayUT);
// House cusps 1..12 at cusps[1..12] and the angles (0 ascendant, 1 MC, 2 ARMC, 3 vertex, ...) of a place in
// decimal degrees; system is the library's house letter.
void EphemerisHouses(double julianDayUT, int flags, double latitude, double longitude, int system, double cusps[13],
                     double angles[10]);

} // namespace sprout
