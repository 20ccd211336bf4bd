/*
 * Builds the torque table with Newton metres as the base. Most rows split into a force step,
 * usually a Call into the force conversions, and a length step into metres. Pound feet, for
 * example, turn pounds-force into newtons and then multiply by 0.0254 × 12 = 0.3048. Their
 * from-chain turns newtons back to pounds-force and multiplies by the reciprocal of that length.
 * Gram centimetres reuse the kilogram-force step and scale by 0.00001, which is 0.001 kg times
 * 0.01 m.
 */
#include "converter/units/TorqueUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to NewtonMetres, steps from NewtonMetres; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 NewtonMetres */ {u"Newton Metres", {}, {}},
    /*  1 DyneCentimetres */ {u"Дина на сантимет", {Mul(0.00001L), Mul(0.01L)}, {Mul(100000.0L), Mul(100.0L)}},
    /*  2 GramCentimetres */ {u"Грамм на сантиметр", {Call(KilogramsForceToNewtons), Mul(0.00001L)}, {Div(9.80665L), Mul(100000.0L)}},
    /*  3 KilogramMetres */ {u"Kilogram Metres", {Call(KilogramsForceToNewtons)}, {Call(NewtonsToKilogramsForce)}},
    /*  4 OunceInches */ {u"Унций на дьюйм", {Call(OuncesForceToNewtons), Mul(0.0254L)}, {Call(NewtonsToOuncesForce), Mul((1.0L / 0.0254L))}},
    /*  5 PoundInches */ {u"Фунтов на дьюйм", {Call(PoundsForceToNewtons), Mul(0.0254L)}, {Call(NewtonsToPoundsForce), Mul((1.0L / 0.0254L))}},
    /*  6 PoundFeet */ {u"Фунтов на фут", {Call(PoundsForceToNewtons), Mul((0.0254L * 12.0L))}, {Call(NewtonsToPoundsForce), Mul(((1.0L / 0.0254L) / 12.0L))}},
    /*  7 PoundalFeet */ {u"Паундаль на фут", {Div((9.80665L * ((1.0L / 0.0254L) / 12.0L))), Mul(0.45359237L), Mul(9.80665L), Mul((0.0254L * 12.0L))}, {Div(9.80665L), Div(0.45359237L), Mul((9.80665L * ((1.0L / 0.0254L) / 12.0L))), Mul(((1.0L / 0.0254L) / 12.0L))}},
    /*  8 TonFeet */ {u"Тонн на фут", {Call(TonsForceToNewtons), Mul((0.0254L * 12.0L))}, {Call(NewtonsToTonsForce), Mul(((1.0L / 0.0254L) / 12.0L))}},
    /*  9 ShortTonFeet */ {u"Тонн (коротких) на фут", {Call(ShortTonsForceToNewtons), Mul((0.0254L * 12.0L))}, {Call(NewtonsToShortTonsForce), Mul(((1.0L / 0.0254L) / 12.0L))}},
    /* 10 TonneMetres */ {u"Метрических тонн на метр", {Call(TonnesForceToNewtons)}, {Call(NewtonsToTonnesForce)}},
    /* 11 NewtonMicrons */ {u"Newton Microns", {Mul(0.000001L)}, {Mul(1000000.0L)}},
    /* 12 NanonewtonMetres */ {u"Nanonewton Metres", {Mul(1e-9L)}, {Mul(1000000000.0L)}},
    /* 13 NanonewtonMicrons */ {u"Nanonewton Microns", {Mul(1e-15L)}, {Mul(1000000000000000.0L)}},
    /* 14 NewtonCentimetres */ {u"Newton Centimetres", {Div(100.0L)}, {Mul(100.0L)}},
};

// Fails the build if the row count drifts from 15.
static_assert(std::size(kUnits) == 15);
// NewtonCentimetres, the last enumerator, must map to row 14; the order of the rows before it is
// not checked.
static_assert(static_cast<int>(TVykTorqueType::NewtonCentimetres) + 1 == 15);

} // namespace

const TUnitTable &TorqueUnitTable()
{
    // Built once on the first call and shared by all later calls.
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
