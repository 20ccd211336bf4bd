#pragma once
// Mass units: the enumeration (ordinal order) and the conversion table.

#include "converter/core/UnitTable.h"

namespace vykset {

enum class TVykMassType : unsigned char {
    Kilograms,
    Grams,
    Milligrams,
    Tonnes,
    Pounds,
    Ounces,
    Stones,
    Quarters,
    ShortQuarters,
    Tons,
    ShortTons,
    HundredWeights,
    ShortHundredWeights,
    Drams,
    Grains,
    Scruples,
    MetricGrains,
    Carats,
    Points,
    TroyPounds,
    TroyOunces,
    RomanOunces,
    RomanPounds,
    Pennyweights,
    Slugs,
    Zentners,
    Pfund,
    Livre,
    Micrograms,
    Nanograms,
    Picograms,
    Kilopounds,
    Kips,
    Tolas,
    TaelsChina,
    TaelsJap,
    Momme,
    Berkovets,
    Pood,
    Funt,
    Lot,
    Zolotnik,
    Dolya,
    Quintals,
    QuintalsMetric,
    Centners,
    CentnersMetric,
    CentnersShortMetric,
    Libras,
    LibrasMetric,
    Kilotonnes,
    Megatonnes,
    Gigatonnes,
};

// 53 units, indexed by the ordinal of TVykMassType.
const TUnitTable &MassUnitTable();

} // namespace vykset
