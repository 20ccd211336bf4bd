#include "converter/units/VisDynUnits.h"

#include "converter/units/Conversion.h"
#include "converter/units/UnitConstants.h"

#include <iterator>

namespace vykset {

namespace {

// Name, steps to PascalSecs, steps from PascalSecs; every step is one 80-bit operation in the order written.
const TUnitDef kUnits[] = {
    /*  0 PascalSecs */ {u"Pascal Seconds", {}, {}},
    /*  1 Poise */ {u"Poises", {Mul(0.1L)}, {Mul(10.0L)}},
    /*  2 Centipoise */ {u"Centipoises", {Div(100.0L), Mul(0.1L)}, {Mul(10.0L), Mul(100.0L)}},
    /*  3 Poiseuille */ {u"Poiseuilles", {}, {}},
    /*  4 Reynolds */ {u"Reynolds", {Mul(144.0L), Call(PoundsPerSqFootToPascals)}, {Call(PascalsToPoundsPerSqFoot), Div(144.0L)}},
    /*  5 LbSecsPerSqFt */ {u"Pound Seconds per Square Foot", {Call(PoundsPerSqFootToPascals)}, {Call(PascalsToPoundsPerSqFoot)}},
    /*  6 LbSecsPerSqInch */ {u"Pound Seconds per Square Inch", {Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch)}},
    /*  7 PSISecs */ {u"PSI Seconds", {Call(PoundsPerSqInchToPascals)}, {Call(PascalsToPoundsPerSqInch)}},
    /*  8 DyneSecsPerSqCm */ {u"Dyne Seconds per Square Centimetre", {Mul(0.1L)}, {Mul(10.0L)}},
    /*  9 GSecsPerSqCM */ {u"Gram Seconds per Square Centimetre", {Call(GramsPerSqCentimetreToPascals)}, {Call(PascalsToGramsPerSqCentimetre)}},
    /* 10 KGSecsPerSqM */ {u"Kilogram Seconds per Square Metre", {Call(KilogramsPerSqMetreToPascals)}, {Call(PascalsToKilogramsPerSqMetre)}},
};

static_assert(std::size(kUnits) == 11);
static_assert(static_cast<int>(TVykVisDynType::KGSecsPerSqM) + 1 == 11);

} // namespace

const TUnitTable &VisDynUnitTable()
{
    static const TUnitTable table{kUnits, static_cast<int>(std::size(kUnits))};
    return table;
}

} // namespace vykset
