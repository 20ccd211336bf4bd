#pragma once

// The Moon computed directly from Swiss Ephemeris, independently of the code under test, for comparisons.

#include "platform/plan404/Ephemeris.h"

#include <swephexp.h>

#include <cmath>

namespace moontest {

struct TReferenceMoon
{
    double DistanceKm;     // geometric geocentric distance at the instant
    double DistanceSpeed;  // km per day
    double PhaseAngle;     // 0..360: 360 at full moon, down through 180 at new moon (latitude neglected)
    double Illuminated;    // fraction 0..1 from the ephemeris' own phenomena (latitude included)
    double LastNewMoonUT;  // instant of the last conjunction in apparent longitude, universal time
    double Longitude;      // apparent ecliptic longitude of date, degrees
};

inline double Wrap180(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

// Moon minus Sun in apparent longitude, degrees, and its rate in degrees per day.
inline void Elongation(double jdUT, double &elongation, double &rate)
{
    double moon[6], sun[6];
    char error[AS_MAXCH];
    swe_calc_ut(jdUT, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED, moon, error);
    swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, sun, error);
    elongation = moon[0] - sun[0];
    rate = moon[3] - sun[3];
}

inline TReferenceMoon ReferenceMoon(double jdUT)
{
    sprout::UseInstalledEphemeris();
    TReferenceMoon ref{};
    char error[AS_MAXCH];
    const int geometric = SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL;
    double moon[6], sun[6];
    swe_calc_ut(jdUT, SE_MOON, geometric, moon, error);
    ref.DistanceKm = moon[2] * 149597870.691;
    ref.DistanceSpeed = moon[5] * 149597870.691;

    double apparentMoon[6];
    swe_calc_ut(jdUT, SE_MOON, SEFLG_SWIEPH, apparentMoon, error);
    swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, sun, error);
    ref.Longitude = apparentMoon[0];
    const double e = (apparentMoon[0] - sun[0]) * M_PI / 180.0;
    const double i = std::atan2(sun[2] * std::sin(e), apparentMoon[2] - sun[2] * std::cos(e)) * 180.0 / M_PI;
    ref.PhaseAngle = i < 0 ? i + 360.0 : i;

    double attr[20];
    swe_pheno_ut(jdUT, SE_MOON, SEFLG_SWIEPH, attr, error);
    ref.Illuminated = attr[1];

    double elong, rate;
    Elongation(jdUT, elong, rate);
    double e0 = std::fmod(elong, 360.0);
    if (e0 < 0)
        e0 += 360.0;
    double t = jdUT - e0 / 12.19;
    for (int n = 0; n < 8; ++n) {
        Elongation(t, elong, rate);
        t -= Wrap180(elong) / rate;
    }
    if (t > jdUT) // a conjunction just after the instant: take the one before
        t -= 29.530588;
    ref.LastNewMoonUT = t;
    return ref;
}

} // namespace moontest
