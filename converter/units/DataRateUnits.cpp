/*
 * Defines the data-rate units as a table keyed by TVykDataRateType, with bits per second as the
 * base row, and exposes it through DataRateUnitTable. A row's to-steps scale the prefix by powers
 * of 1024, multiply by 8 for byte units, and divide by 60 or 3600 for per-minute and per-hour
 * units. The from-steps undo them, with byte rows folding 1024ⁿ × 8 into a single divisor. For
 * example, one kilobyte per minute goes ×1024, ×8 and ÷60 to about 136.53 bits per second; going
 * back, ×60 gives 8192 and ÷8192 gives 1. Baud has no steps, so it converts one to one with bits
 * per second.
 */
#include "converter/units/DataRateUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to BitsPS, steps from BitsPS; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 BitsPS */ {u"Бит в Секунду", {}, {}},
    /*  1 KilobitsPS */ {u"Килобит в Секунду", {Mul(1024.0L)}, {Div(1024.0L)}},
    /*  2 MegabitsPS */ {u"Мегабит в Секунду", {Mul(1048576.0L)}, {Div(1048576.0L)}},
    /*  3 GigabitsPS */ {u"Гигабит в Секунду", {Mul(1073741824.0L)}, {Div(1073741824.0L)}},
    /*  4 TerabitsPS */ {u"Терабит в Секунду", {Mul(1099511627776.0L)}, {Div(1099511627776.0L)}},
    /*  5 BytesPS */ {u"Байт в Секунду", {Mul(8.0L)}, {Div(8.0L)}},
    /*  6 KilobytesPS */ {u"Килобайт в Секунду", {Mul(1024.0L), Mul(8.0L)}, {Div(8192.0L)}},
    /*  7 MegabytesPS */ {u"Мегабайт Секунду", {Mul(1048576.0L), Mul(8.0L)}, {Div(8388608.0L)}},
    /*  8 GigabytesPS */ {u"Гигабайт в Секунду", {Mul(1073741824.0L), Mul(8.0L)}, {Div(8589934592.0L)}},
    /*  9 TerabytesPS */ {u"Терабайт в Секунду", {Mul(1099511627776.0L), Mul(8.0L)}, {Div(8796093022208.0L)}},
    /* 10 Baud */ {u"Бод", {}, {}},
    /* 11 BitsPM */ {u"Бит в Минуту", {Div(60.0L)}, {Mul(60.0L)}},
    /* 12 KilobitsPM */ {u"Килобит в Минуту", {Mul(1024.0L), Div(60.0L)}, {Mul(60.0L), Div(1024.0L)}},
    /* 13 MegabitsPM */ {u"Мегабит в Минуту", {Mul(1048576.0L), Div(60.0L)}, {Mul(60.0L), Div(1048576.0L)}},
    /* 14 GigabitsPM */ {u"Гигабит в Минуту", {Mul(1073741824.0L), Div(60.0L)}, {Mul(60.0L), Div(1073741824.0L)}},
    /* 15 TerabitsPM */ {u"Терабит в Минуту", {Mul(1099511627776.0L), Div(60.0L)}, {Mul(60.0L), Div(1099511627776.0L)}},
    /* 16 BytesPM */ {u"Байт в Минуту", {Mul(8.0L), Div(60.0L)}, {Mul(60.0L), Div(8.0L)}},
    /* 17 KilobytesPM */ {u"Килобайт в Минуту", {Mul(1024.0L), Mul(8.0L), Div(60.0L)}, {Mul(60.0L), Div(8192.0L)}},
    /* 18 MegabytesPM */ {u"Мегабайт в Минуту", {Mul(1048576.0L), Mul(8.0L), Div(60.0L)}, {Mul(60.0L), Div(8388608.0L)}},
    /* 19 GigabytesPM */ {u"Гигабайт в Минуту", {Mul(1073741824.0L), Mul(8.0L), Div(60.0L)}, {Mul(60.0L), Div(8589934592.0L)}},
    /* 20 TerabytesPM */ {u"Терабайт в Минуту", {Mul(1099511627776.0L), Mul(8.0L), Div(60.0L)}, {Mul(60.0L), Div(8796093022208.0L)}},
    /* 21 BitsPH */ {u"Бит в Час", {Div(3600.0L)}, {Mul(3600.0L)}},
    /* 22 KilobitsPH */ {u"Килобит в Час", {Mul(1024.0L), Div(3600.0L)}, {Mul(3600.0L), Div(1024.0L)}},
    /* 23 MegabitsPH */ {u"Мегабит в Час", {Mul(1048576.0L), Div(3600.0L)}, {Mul(3600.0L), Div(1048576.0L)}},
    /* 24 GigabitsPH */ {u"Гигабит в Час", {Mul(1073741824.0L), Div(3600.0L)}, {Mul(3600.0L), Div(1073741824.0L)}},
    /* 25 TerabitsPH */ {u"Терабит в Час", {Mul(1099511627776.0L), Div(3600.0L)}, {Mul(3600.0L), Div(1099511627776.0L)}},
    /* 26 BytesPH */ {u"Байт в Час", {Mul(8.0L), Div(3600.0L)}, {Mul(3600.0L), Div(8.0L)}},
    /* 27 KilobytesPH */ {u"Килобайт в Час", {Mul(1024.0L), Mul(8.0L), Div(3600.0L)}, {Mul(3600.0L), Div(8192.0L)}},
    /* 28 MegabytesPH */ {u"Мегабайт в Час", {Mul(1048576.0L), Mul(8.0L), Div(3600.0L)}, {Mul(3600.0L), Div(8388608.0L)}},
    /* 29 GigabytesPH */ {u"Гигабайт в Час", {Mul(1073741824.0L), Mul(8.0L), Div(3600.0L)}, {Mul(3600.0L), Div(8589934592.0L)}},
    /* 30 TerabytesPH */ {u"Терабайт в Час", {Mul(1099511627776.0L), Mul(8.0L), Div(3600.0L)}, {Mul(3600.0L), Div(8796093022208.0L)}},
};

// Adding or dropping a row breaks the build here rather than shifting every later unit against its
// enumerator.
static_assert(std::size(kUnits) == 31);
// Ties the last enumerator to the last row, so the enum and the table have to grow together.
static_assert(static_cast<int>(TVykDataRateType::TerabytesPH) + 1 == 31);

} // namespace

// The table is built once on first use, and every call returns a reference to that same table.
const TUnitTable &DataRateUnitTable()
{
    // Passes the array with a count taken from the array itself, so the count cannot drift away
    // from the rows.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
