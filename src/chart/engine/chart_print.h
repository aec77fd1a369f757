#pragma once

#include <string>

#include "chart/engine/chart_state.h"
#include "platform/gfx/bitmap.h"

namespace chart {

// The ownership notice that printing stamps on the chart.
std::string printNotice();

// The printed picture: the notice written from xInnerX1 just above the price panel's top line
// xInnerY4 (the line stays whole under it) in xoFont08 and pale grey onto the screen (not into
// oScrFull), then the chart's rectangle from (0, xInnerY1 - 45), xInnerX2 + 5
// wide and xInnerY5 - xInnerY1 + 45 high, copied.
gfx::Bitmap chartPrintPicture(ChartState& s);

// PRINTRTN: the picture above, printed on one landscape page after the print dialog.
void PRINTRTN(ChartState& s);

}  // namespace chart
