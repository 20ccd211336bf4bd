#include "platform/plan404/Ephemeris.h"

#include <swephexp.h>

namespace sprout {

void UseInstalledEphemeris()
{
    swe_set_ephe_path(kEphemerisPath);
}

} // namespace sprout
