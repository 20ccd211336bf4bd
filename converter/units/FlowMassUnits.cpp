/*
 * Lists 15 mass-flow units as steps to and from kilograms per second and serves them as one shared
 * TUnitTable in TVykFlowMassType order. Per-minute and per-hour rows convert the mass first and
 * then scale the time: 120 grams per minute becomes 0.12 kilograms per minute, then 0.002
 * kilograms per second. The pounds-per-minute and pounds-per-hour rows come back by dividing by
 * 0.45359237 directly, where PoundsPerSecond calls KilogramsToPounds.
 */
#include "converter/units/FlowMassUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to KilogramsPerSecond, steps from KilogramsPerSecond; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 KilogramsPerSecond */ {u"Килограмм в секунду", {}, {}},
    /*  1 KilogramsPerMinute */ {u"Килограмм в минуту", {Mul((1.0L / 60.0L))}, {Mul(60.0L)}},
    /*  2 KilogramsPerHour */ {u"Килограмм в час", {Mul((1.0L / 3600.0L))}, {Mul(3600.0L)}},
    /*  3 GramsPerSecond */ {u"Грамм в секунду", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  4 GramsPerMinute */ {u"Грамм в минуту", {Mul(0.001L), Mul((1.0L / 60.0L))}, {Mul(60.0L), Mul(1000.0L)}},
    /*  5 GramsPerHour */ {u"Грамм в час", {Mul(0.001L), Mul((1.0L / 3600.0L))}, {Mul(3600.0L), Mul(1000.0L)}},
    /*  6 PoundsPerSecond */ {u"Фунтов в секунду", {Call(PoundsToKilograms)}, {Call(KilogramsToPounds)}},
    /*  7 PoundsPerMinute */ {u"Фунтов в минуту", {Call(PoundsToKilograms), Mul((1.0L / 60.0L))}, {Div(0.45359237L), Mul(60.0L)}},
    /*  8 PoundsPerHour */ {u"Фунтов в час", {Call(PoundsToKilograms), Mul((1.0L / 3600.0L))}, {Div(0.45359237L), Mul(3600.0L)}},
    /*  9 OuncesPerSecond */ {u"Унций в секунду", {Call(OuncesToKilograms)}, {Call(KilogramsToOunces)}},
    /* 10 OuncesPerMinute */ {u"Унций в минуту", {Call(OuncesToKilograms), Mul((1.0L / 60.0L))}, {Call(KilogramsToOunces), Mul(60.0L)}},
    /* 11 OuncesPerHour */ {u"Унций в час", {Call(OuncesToKilograms), Mul((1.0L / 3600.0L))}, {Call(KilogramsToOunces), Mul(3600.0L)}},
    /* 12 SlugsPerSecond */ {u"Слагов в секунду", {Call(SlugsToKilograms)}, {Call(KilogramsToSlugs)}},
    /* 13 SlugsPerMinute */ {u"Слагов в минуту", {Call(SlugsToKilograms), Mul((1.0L / 60.0L))}, {Call(KilogramsToSlugs), Mul(60.0L)}},
    /* 14 SlugsPerHour */ {u"Слагов в час", {Call(SlugsToKilograms), Mul((1.0L / 3600.0L))}, {Call(KilogramsToSlugs), Mul(3600.0L)}},
};

// Fails the build unless there are exactly 15 rows, one per unit in enumeration order.
static_assert(std::size(kUnits) == 15);
// SlugsPerHour must stay the last enumerator, so that the enumeration and kUnits keep the same
// length.
static_assert(static_cast<int>(TVykFlowMassType::SlugsPerHour) + 1 == 15);

} // namespace

// Returns one table that is built on the first call and shared by every later caller.
const TUnitTable &FlowMassUnitTable()
{
    // The function-local static is initialised once, even if first calls overlap; its count is
    // read from the array.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
