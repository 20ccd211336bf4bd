#include "converter/units/ForceUnits.h"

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
    /*  5 Dynes */ {u"Дины", {Mul(0.00001L)}, {Mul(100000.0L)}},
    /*  6 KilogramsForce */ {u"Килограмм силы", {Mul(9.80665L)}, {Div(9.80665L)}},
    /*  7 GramsForce */ {u"Грамм силы", {Mul(0.001L), Mul(9.80665L)}, {Div(9.80665L), Mul(1000.0L)}},
    /*  8 PoundsForce */ {u"Фунт силы", {Mul(0.45359237L), Mul(9.80665L)}, {Div(9.80665L), Div(0.45359237L)}},
    /*  9 OuncesForce */ {u"Унция силы", {Div(16.0L), Mul(0.45359237L), Mul(9.80665L)}, {Div(9.80665L), Div(0.45359237L), Mul(16.0L)}},
    /* 10 Poundals */ {u"Паундаль", {Div((9.80665L * (1.0L / 0.0254L / 12.0L))), Mul(0.45359237L), Mul(9.80665L)}, {Div(9.80665L), Div(0.45359237L), Mul((9.80665L * (1.0L / 0.0254L / 12.0L)))}},
    /* 11 TonnesForce */ {u"Тонна силы", {Mul(1000.0L), Mul(9.80665L)}, {Div(9.80665L), Div(1000.0L)}},
    /* 12 TonsForce */ {u"Тонна силы (Великобритания)", {Mul(2240.0L), Mul(0.45359237L), Mul(9.80665L)}, {Div(9.80665L), Div(0.45359237L), Div(2240.0L)}},
    /* 13 ShortTonsForce */ {u"Тонна силы (США)", {Mul(2000.0L), Mul(0.45359237L), Mul(9.80665L)}, {Div(9.80665L), Div(0.45359237L), Div(2000.0L)}},
    /* 14 JoulesPerMetre */ {u"Джоулей на метр", {}, {}},
    /* 15 Nanonewtons */ {u"Nanonewtons", {Mul(1E-9L)}, {Mul(1000000000.0L)}},
    /* 16 Kiloponds */ {u"Kiloponds", {Mul(9.80665L)}, {Div(9.80665L)}},
    /* 17 Crinals */ {u"Crinals", {Mul(0.1L)}, {Mul(10.0L)}},
    /* 18 KipsForce */ {u"Kips Force", {Mul(1000.0L), Mul(0.45359237L), Mul(9.80665L)}, {Div(9.80665L), Div(0.45359237L), Mul(0.001L)}},
    /* 19 KilopoundsForce */ {u"Kilopounds Force", {Mul(1000.0L), Mul(0.45359237L), Mul(9.80665L)}, {Div(9.80665L), Div(0.45359237L), Mul(0.001L)}},
    /* 20 AUForce */ {u"Atomic Units of Force", {Mul(8.2387225E-8L)}, {Div(8.2387225E-8L)}},
    /* 21 Funals */ {u"Funals", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 22 Sthenes */ {u"Sthènes", {Mul(1000.0L)}, {Mul(0.001L)}},
    /* 23 Micronewtons */ {u"Micronewtons", {Mul(1E-6L)}, {Mul(1000000.0L)}},
};

static_assert(std::size(kUnits) == 24);
static_assert(static_cast<int>(TVykForceType::Micronewtons) + 1 == 24);

} // namespace

const TUnitTable &ForceUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
