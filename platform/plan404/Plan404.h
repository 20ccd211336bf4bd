#pragma once

#include <cstddef>
#include <cstdint>

namespace sprout {

// The call record of Plan404: the caller sets the Julian day and the body, the call fills the rest.
// Laid out exactly as the old library's record (little-endian, offsets below).
struct TPlan404Record
{
    double JulianDay;  // 0: Julian day, Terrestrial Time (dynamical time), as the old library took it
    double Longitude;  // 8: ecliptic longitude, radians (J2000 ecliptic and equinox)
    double Latitude;   // 16: ecliptic latitude, radians
    double Radius;     // 24: distance, astronomical units
    double X;          // 32: geocentric rectangular coordinates, astronomical units (J2000 ecliptic)
    double Y;          // 40
    double Z;          // 48
    std::int32_t Body; // 56: body number; only the Moon is served
};

static_assert(offsetof(TPlan404Record, JulianDay) == 0);
static_assert(offsetof(TPlan404Record, X) == 32);
static_assert(offsetof(TPlan404Record, Y) == 40);
static_assert(offsetof(TPlan404Record, Z) == 48);
static_assert(offsetof(TPlan404Record, Body) == 56);

// Body number of the Moon in the record.
inline constexpr std::int32_t kPlan404Moon = 11;

// Fills the record with the geometric geocentric position of the body at record.JulianDay, read as
// Terrestrial Time. Returns 0 on success; a body other than the Moon, a null record or an ephemeris error
// gives a non-zero result and leaves the output fields at zero.
int Plan404(TPlan404Record *record);

} // namespace sprout
