#pragma once
// The 28 category tables of the units folder, with their base ordinals, and the per-unit figures of the
// fixture, for the table-driven tests.

#include "converter/core/UnitTable.h"

#include <map>
#include <string>
#include <vector>

namespace vykset::test {

struct TCategory
{
    const char *Short;
    const TUnitTable &(*Table)();
    int Base;  // ordinal of the base unit
    int Count; // units in the category
};

const std::vector<TCategory> &Categories();
const TCategory &Category(const std::string &shortName);

enum class TFigureKind { Exact, Rounded15, None };

struct TFigure
{
    std::string Short;
    int Ordinal = 0;
    std::string Value; // the enumeration value's name
    std::string Text;  // the figure as written
    Ext PerUnit = 0;   // one unit in base units
    TFigureKind Kind = TFigureKind::None;
};

// Every unit's row of tests/fixtures/converter/unit_figures.tsv, in file order.
const std::vector<TFigure> &Figures();
// The ordinal of a unit by its enumeration name; -1 when unknown.
int OrdinalOf(const std::string &shortName, const std::string &value);

// Distance between two values in units in the last place of `b`.
Ext UlpsBetween(Ext a, Ext b);

std::string Hex(Ext v);

} // namespace vykset::test
