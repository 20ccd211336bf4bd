// The chart library's entry point (see ChartDrawing.h).
#include "platform/chart/ChartDrawingWidget.h"

#include <type_traits>

// C linkage keeps this exported name unmangled, so it can be looked up by that exact string.
extern "C" Q_DECL_EXPORT sprout::TChartDrawing *SproutholdNewChartDrawing1(QWidget *parent,
                                                                          const sprout::TChartPaneSource &pane)
{
    return new sprout::TChartDrawingWidget(parent, pane);
}

// Compilation stops if this signature ever differs from TNewChartDrawing.
static_assert(std::is_same_v<decltype(&SproutholdNewChartDrawing1), sprout::TNewChartDrawing>);
