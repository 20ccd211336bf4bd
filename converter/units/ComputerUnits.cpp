/*
 * Defines the computer storage units as a table whose row order must follow TVykComputerType, and
 * exposes it through ComputerUnitTable. Each row holds the display name, the steps that bring a
 * value to Bytes and the steps that take it back, applied one 80-bit operation at a time. Bytes
 * and Octets have no steps, so they pass values through unchanged. Bit rows chain the prefix
 * factor with 8 bits per byte: one Kilobit goes ×1024 to 1024 and ÷8 to 128 Bytes, and back ×8 to
 * 1024 and ÷1024 to 1. The (2) rows use the same powers of 1024 as the Kibi rows, and the (10)
 * rows use powers of 1000. For the Peta and Exa (10) rows, the from-step multiplies by a decimal
 * literal such as 1e-15 or 8e-15 rather than dividing, so the two directions round differently.
 */
#include "converter/units/ComputerUnits.h"

#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Bytes, steps from Bytes; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Bytes */ {u"Байты", {}, {}},
    /*  1 Octets */ {u"Октет", {}, {}},
    /*  2 Bits */ {u"Биты", {Div(8.0L)}, {Mul(8.0L)}},
    /*  3 Nibbles */ {u"Полубайты", {Div(2.0L)}, {Mul(2.0L)}},
    /*  4 Blocks */ {u"Блоки", {Mul(512.0L)}, {Div(512.0L)}},
    /*  5 KiloBytes */ {u"Килобайты (2)", {Mul(1024.0L)}, {Div(1024.0L)}},
    /*  6 MegaBytes */ {u"Мегабайты (2)", {Mul(1048576.0L)}, {Div(1048576.0L)}},
    /*  7 GigaBytes */ {u"Гигабайты (2)", {Mul(1073741824.0L)}, {Div(1073741824.0L)}},
    /*  8 TeraBytes */ {u"Терабайты (2)", {Mul(1099511627776.0L)}, {Div(1099511627776.0L)}},
    /*  9 PetaBytes */ {u"Петабайты (2)", {Mul(1125899906842624.0L)}, {Div(1125899906842624.0L)}},
    /* 10 ExaBytes */ {u"Эксабайты (2)", {Mul(1152921504606846976.0L)}, {Div(1152921504606846976.0L)}},
    /* 11 KibiBytes */ {u"Кибибайты", {Mul(1024.0L)}, {Div(1024.0L)}},
    /* 12 MebiBytes */ {u"Мебибайты", {Mul(1048576.0L)}, {Div(1048576.0L)}},
    /* 13 GibiBytes */ {u"Гибибайты", {Mul(1073741824.0L)}, {Div(1073741824.0L)}},
    /* 14 TebiBytes */ {u"Тебибайты", {Mul(1099511627776.0L)}, {Div(1099511627776.0L)}},
    /* 15 PebiBytes */ {u"Пебибайты", {Mul(1125899906842624.0L)}, {Div(1125899906842624.0L)}},
    /* 16 ExbiBytes */ {u"Эксбибайты", {Mul(1152921504606846976.0L)}, {Div(1152921504606846976.0L)}},
    /* 17 KiloBytes10 */ {u"Килобайты (10)", {Mul(1000.0L)}, {Div(1000.0L)}},
    /* 18 MegaBytes10 */ {u"Мегабайты (10)", {Mul(1000000.0L)}, {Div(1000000.0L)}},
    /* 19 GigaBytes10 */ {u"Гигабайты (10)", {Mul(1000000000.0L)}, {Div(1000000000.0L)}},
    /* 20 TeraBytes10 */ {u"Терабайты (10)", {Mul(1000000000000.0L)}, {Div(1000000000000.0L)}},
    /* 21 PetaBytes10 */ {u"Петабайты (10)", {Mul(1000000000000000.0L)}, {Mul(1e-15L)}},
    /* 22 ExaBytes10 */ {u"Экабайты (10)", {Mul(1000000000000000000.0L)}, {Mul(1e-18L)}},
    /* 23 Kilobits */ {u"Килобиты (2)", {Mul(1024.0L), Div(8.0L)}, {Mul(8.0L), Div(1024.0L)}},
    /* 24 Megabits */ {u"Мегабиты (2)", {Mul(1048576.0L), Div(8.0L)}, {Mul(8.0L), Div(1048576.0L)}},
    /* 25 Gigabits */ {u"Гигабиты (2)", {Mul(1073741824.0L), Div(8.0L)}, {Mul(8.0L), Div(1073741824.0L)}},
    /* 26 Terabits */ {u"Терабиты (2)", {Mul(1099511627776.0L), Div(8.0L)}, {Mul(8.0L), Div(1099511627776.0L)}},
    /* 27 Petabits */ {u"Петабиты (2)", {Mul(1125899906842624.0L), Div(8.0L)}, {Mul(8.0L), Div(1125899906842624.0L)}},
    /* 28 Exabits */ {u"Эксабиты (2)", {Mul(1152921504606846976.0L), Div(8.0L)}, {Mul(8.0L), Div(1152921504606846976.0L)}},
    /* 29 Kibibits */ {u"Кибибиты", {Mul(1024.0L), Div(8.0L)}, {Mul(8.0L), Div(1024.0L)}},
    /* 30 Mebibits */ {u"Мебибиты", {Mul(1048576.0L), Div(8.0L)}, {Mul(8.0L), Div(1048576.0L)}},
    /* 31 Gibibits */ {u"Гибибиты", {Mul(1073741824.0L), Div(8.0L)}, {Mul(8.0L), Div(1073741824.0L)}},
    /* 32 Tebibits */ {u"Тебибиты", {Mul(1099511627776.0L), Div(8.0L)}, {Mul(8.0L), Div(1099511627776.0L)}},
    /* 33 Pebibits */ {u"Пебибиты", {Mul(1125899906842624.0L), Div(8.0L)}, {Mul(8.0L), Div(1125899906842624.0L)}},
    /* 34 Exbibits */ {u"Эксбибиты", {Mul(1152921504606846976.0L), Div(8.0L)}, {Mul(8.0L), Div(1152921504606846976.0L)}},
    /* 35 Kilobits10 */ {u"Килобиты (10)", {Mul(1000.0L), Div(8.0L)}, {Mul(8.0L), Div(1000.0L)}},
    /* 36 Megabits10 */ {u"Мегабиты (10)", {Mul(1000000.0L), Div(8.0L)}, {Mul(8.0L), Div(1000000.0L)}},
    /* 37 Gigabits10 */ {u"Гигабиты (10)", {Mul(1000000000.0L), Div(8.0L)}, {Mul(8.0L), Div(1000000000.0L)}},
    /* 38 Terabits10 */ {u"Терабиты (10)", {Mul(1000000000000.0L), Div(8.0L)}, {Mul(8.0L), Div(1000000000000.0L)}},
    /* 39 Petabits10 */ {u"Петабиты (10)", {Mul(1000000000000000.0L), Div(8.0L)}, {Mul(8e-15L)}},
    /* 40 Exabits10 */ {u"Эксабиты (10)", {Mul(1000000000000000000.0L), Div(8.0L)}, {Mul(8e-18L)}},
    /* 41 AudioMinutes */ {u"Минуты (Audio CD)", {Mul(10584240.0L)}, {Div(10584240.0L)}},
};

// Fails the build if a row is added or removed, so the table cannot quietly fall out of step with
// the 42 enumerators. Only the count is checked; the ordinal comments inside the rows are not.
static_assert(std::size(kUnits) == 42);
// Pins the last enumerator to the last row, so an enumerator added without a row, or a row added
// without an enumerator, stops compilation.
static_assert(static_cast<int>(TVykComputerType::AudioMinutes) + 1 == 42);

} // namespace

// Builds the table once, on the first call, as a function-local static; its initialisation is
// thread-safe under C++11. Every later call returns a reference to that same object.
const TUnitTable &ComputerUnitTable()
{
    // The count is taken from the array rather than written as a literal, so it matches the rows
    // whenever the static_asserts above hold.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
