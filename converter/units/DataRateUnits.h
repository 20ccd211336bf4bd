#pragma once
// DataRate units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykDataRateType : unsigned char {
    BitsPS,
    KilobitsPS,
    MegabitsPS,
    GigabitsPS,
    TerabitsPS,
    BytesPS,
    KilobytesPS,
    MegabytesPS,
    GigabytesPS,
    TerabytesPS,
    Baud,
    BitsPM,
    KilobitsPM,
    MegabitsPM,
    GigabitsPM,
    TerabitsPM,
    BytesPM,
    KilobytesPM,
    MegabytesPM,
    GigabytesPM,
    TerabytesPM,
    BitsPH,
    KilobitsPH,
    MegabitsPH,
    GigabitsPH,
    TerabitsPH,
    BytesPH,
    KilobytesPH,
    MegabytesPH,
    GigabytesPH,
    TerabytesPH,
};

// 31 units, indexed by the ordinal of TVykDataRateType.
const TUnitTable &DataRateUnitTable();

} // namespace vykset
