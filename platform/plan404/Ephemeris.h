#pragma once

namespace sprout {

// Folder of the installed Swiss Ephemeris data files (Debian's swe-data).
inline constexpr const char *kEphemerisPath = "/usr/share/libswe/ephe";

// Points Swiss Ephemeris at the installed data folder. Called before every computation: the library's own
// default search looks in the current working folder first, and swe_close() may drop the setting.
void UseInstalledEphemeris();

} // namespace sprout
