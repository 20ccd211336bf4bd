#pragma once
// Angle units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykAngleType : unsigned char {
    Radians,
    Milliradians,
    Microradians,
    Nanoradians,
    Degrees,
    Grads,
    Minutes,
    Seconds,
    Millidegrees,
    Microdegrees,
    BinaryDegrees,
    BinaryRadians,
    PointsAngle,
    Grade,
    GradePerMil,
    RiseRatio,
};

// 16 units, indexed by the ordinal of TVykAngleType.
const TUnitTable &AngleUnitTable();

} // namespace vykset
