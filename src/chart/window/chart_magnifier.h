#pragma once

#include "chart/engine/chart_state.h"
#include "platform/gfx/geometry.h"

namespace chart {

inline constexpr int kMagnifierSide = 400;

// The left edge of the magnifier square: at the left while the mouse is in the right half of the
// panels, else ending at their right edge.
int magnifierLeft(const ChartState& s, int x);

// The square around (x, y) that the magnifier enlarges at `ratio` (1 to 5): 2h pixels a side with
// h = 100 - 10 x ratio, moved inside the picture where the mouse stands closer than h to an edge.
gfx::Rect magnifierSource(const ChartState& s, int x, int y, int ratio);

}  // namespace chart
