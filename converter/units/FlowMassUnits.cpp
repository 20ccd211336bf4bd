#include "converter/units/FlowMassUnits.h"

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
    /*  6 PoundsPerSecond */ {u"Фунтов в секунду", {Mul(0.45359237L)}, {Div(0.45359237L)}},
    /*  7 PoundsPerMinute */ {u"Фунтов в минуту", {Mul(0.45359237L), Mul((1.0L / 60.0L))}, {Div(0.45359237L), Mul(60.0L)}},
    /*  8 PoundsPerHour */ {u"Фунтов в час", {Mul(0.45359237L), Mul((1.0L / 3600.0L))}, {Div(0.45359237L), Mul(3600.0L)}},
    /*  9 OuncesPerSecond */ {u"Унций в секунду", {Div(16.0L), Mul(0.45359237L)}, {Div(0.45359237L), Mul(16.0L)}},
    /* 10 OuncesPerMinute */ {u"Унций в минуту", {Div(16.0L), Mul(0.45359237L), Mul((1.0L / 60.0L))}, {Div(0.45359237L), Mul(16.0L), Mul(60.0L)}},
    /* 11 OuncesPerHour */ {u"Унций в час", {Div(16.0L), Mul(0.45359237L), Mul((1.0L / 3600.0L))}, {Div(0.45359237L), Mul(16.0L), Mul(3600.0L)}},
    /* 12 SlugsPerSecond */ {u"Слагов в секунду", {Mul(9.80665L), Div(0.3048L), Mul(0.45359237L)}, {Div(0.45359237L), Mul(0.3048L), Div(9.80665L)}},
    /* 13 SlugsPerMinute */ {u"Слагов в минуту", {Mul(9.80665L), Div(0.3048L), Mul(0.45359237L), Mul((1.0L / 60.0L))}, {Div(0.45359237L), Mul(0.3048L), Div(9.80665L), Mul(60.0L)}},
    /* 14 SlugsPerHour */ {u"Слагов в час", {Mul(9.80665L), Div(0.3048L), Mul(0.45359237L), Mul((1.0L / 3600.0L))}, {Div(0.45359237L), Mul(0.3048L), Div(9.80665L), Mul(3600.0L)}},
};

static_assert(std::size(kUnits) == 15);
static_assert(static_cast<int>(TVykFlowMassType::SlugsPerHour) + 1 == 15);

} // namespace

const TUnitTable &FlowMassUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
