#include "platform/plan404/Plan404.h"

#include "platform/plan404/Ephemeris.h"

#include <swephexp.h>

#include <cmath>

namespace sprout {

int Plan404(TPlan404Record *record)
{
    if (!record)
        return -1;
    record->Longitude = record->Latitude = record->Radius = 0.0;
    record->X = record->Y = record->Z = 0.0;
    if (record->Body != kPlan404Moon)
        return -1;

    UseInstalledEphemeris();
    // Geometric position (no light time, aberration or deflection) referred to the J2000 ecliptic: the
    // nearest to what the old analytic theory gave. swe_calc, not swe_calc_ut: the day is dynamical time.
    const int flags = SEFLG_SWIEPH | SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NOGDEFL | SEFLG_J2000;
    double polar[6] = {};
    double rect[6] = {};
    char error[AS_MAXCH] = {};
    if (swe_calc(record->JulianDay, SE_MOON, flags, polar, error) < 0)
        return -2;
    if (swe_calc(record->JulianDay, SE_MOON, flags | SEFLG_XYZ, rect, error) < 0)
        return -2;
    const double toRadians = M_PI / 180.0;
    record->Longitude = polar[0] * toRadians;
    record->Latitude = polar[1] * toRadians;
    record->Radius = polar[2];
    record->X = rect[0];
    record->Y = rect[1];
    record->Z = rect[2];
    return 0;
}

} // namespace sprout
