#pragma once
// A plain grid column for the grid tests: its name is its caption too.

#include "platform/grid/GridModel.h"

namespace sprout::gridtest {

inline TGridColumn Col(const QString &name, TGridColumnKind kind = TGridColumnKind::Text)
{
    TGridColumn c;
    c.Name = name;
    c.Caption = name;
    c.Kind = kind;
    return c;
}

} // namespace sprout::gridtest
