/*
 * Lists 24 force units as steps to and from newtons and serves them as one shared TUnitTable in
 * TVykForceType order. Several units share identical steps. JoulesPerMetre has the newton's empty
 * lists, Kiloponds matches KilogramsForce, KipsForce matches KilopoundsForce, and Funals matches
 * Sthenes and Kilonewtons. Compound rows scale before converting, so 500 grams-force becomes 0.5
 * kilograms-force before KilogramsForceToNewtons.
 */
#include "converter/units/ForceUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to Newtons, steps from Newtons; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 Newtons */ {u"Ньютоны", {}, {}},
    /*  1 Millinewtons */ {u"Миллиньютоны", {Mul(0.001L)}, {Mul(1000.0L)}},
    /*  2 Kilonewtons */ {u"Килоньютоны", {Mul(1000.0L)}, {Mul(0.001L)}},
    /*  3 Meganewtons */ {u"Меганьютоны", {Mul(1000000.0L)}, {Mul(1E-6L)}},
    /*  4 Giganewtons */ {u"Гиганьютоны", {Mul(1000000000.0L)}, {Mul(1E-9L)}},
    /*  5 Dynes */ {u"Дины", {Call(DynesToNewtons)}, {Call(NewtonsToDynes)}},
    /*  6 KilogramsForce */ {u"Килограмм силы", {Call(KilogramsForceToNewtons)}, {Call(NewtonsToKilogramsForce)}},
    /*  7 GramsForce */ {u"Грамм силы", {Mul(0.001L), Call(KilogramsForceToNewtons)}, {Call(NewtonsToKilogramsForce), Mul(1000.0L)}},
    /*  8 PoundsForce */ {u"Фунт силы", {Call(PoundsForceToNewtons)}, {Call(NewtonsToPoundsForce)}},
    /*  9 OuncesForce */ {u"Унция силы", {Call(OuncesForceToNewtons)}, {Call(NewtonsToOuncesForce)}},
    /* 10 Poundals */ {u"Паундаль", {Call(PoundalsToNewtons)}, {Call(NewtonsToPoundals)}},
    /* 11 TonnesForce */ {u"Тонна силы", {Call(TonnesForceToNewtons)}, {Call(NewtonsToTonnesForce)}},
    /* 12 TonsForce */ {u"Тонна силы (Великобритания)", {Call(TonsForceToNewtons)}, {Call(NewtonsToTonsForce)}},
    /* 13 ShortTonsForce */ {u"Тонна силы (США)", {Call(ShortTonsForceToNewtons)}, {Call(NewtonsToShortTonsForce)}},
    /* 14 JoulesPerMetre */ {u"Джоулей на метр", {}, {}},
    /* 15 Nanonewtons */ {u"Nanonewtons", {Mul(1E-9L)}, {Mul(1000000000.0L)}},
    /* 16 Kiloponds */ {u"Kiloponds", {Call(KilogramsForceToNewtons)}, {Call(NewtonsToKilogramsForce)}},
    /* 17 Crinals */ {u"Crinals", {Mul(0.1L)}, {Mul(10.0L)}},
    /* 18 KipsForce */ {u"Kips Force", {Mul(1000.0L), Call(PoundsForceToNewtons)}, {Call(NewtonsToPoundsForce), Mul(0.001L)}},
    /* 19 KilopoundsForce */ {u"Kilopounds Force", {Mul(1000.0L), Call(PoundsForceToNewtons)}, {Call(NewtonsToPoundsForce), Mul(0.001L)}},
    /* 20 AUForce */ {u"Atomic Units of Force", {Mul(8.2387225E-8L)}, {Div(8.2387225E-8L)}},
    /* 21 Funals */ {u"Funals", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 22 Sthenes */ {u"Sthènes", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 23 Micronewtons */ {u"Micronewtons", {Mul(1E-6L)}, {Mul(1000000.0L)}},
};

// Fails the build unless there are exactly 24 rows, one per unit in enumeration order.
static_assert(std::size(kUnits) == 24);
// Micronewtons, the last enumerator, fixes the expected length, so new units are appended to both
// lists.
static_assert(static_cast<int>(TVykForceType::Micronewtons) + 1 == 24);

} // namespace

// Returns the same table object on every call; it is built on the first call.
const TUnitTable &ForceUnitTable()
{
    // C++ initialises this function-local static once, even if first calls overlap; the row count
    // is read from the array.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
