#pragma once
// Computer units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykComputerType : unsigned char {
    Bytes,
    Octets,
    Bits,
    Nibbles,
    Blocks,
    KiloBytes,
    MegaBytes,
    GigaBytes,
    TeraBytes,
    PetaBytes,
    ExaBytes,
    KibiBytes,
    MebiBytes,
    GibiBytes,
    TebiBytes,
    PebiBytes,
    ExbiBytes,
    KiloBytes10,
    MegaBytes10,
    GigaBytes10,
    TeraBytes10,
    PetaBytes10,
    ExaBytes10,
    Kilobits,
    Megabits,
    Gigabits,
    Terabits,
    Petabits,
    Exabits,
    Kibibits,
    Mebibits,
    Gibibits,
    Tebibits,
    Pebibits,
    Exbibits,
    Kilobits10,
    Megabits10,
    Gigabits10,
    Terabits10,
    Petabits10,
    Exabits10,
    AudioMinutes,
};

// 42 units, indexed by the ordinal of TVykComputerType.
const TUnitTable &ComputerUnitTable();

} // namespace vykset
