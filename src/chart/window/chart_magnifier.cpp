/*
 * Puts the magnifier square on the side away from the mouse and picks the picture square it
 * enlarges.
 */
#include "chart/window/chart_magnifier.h"

#include <algorithm>

namespace chart {

int magnifierLeft(const ChartState& s, int x) {
  return x > s.xInnerX2 / 2 ? 0 : s.xInnerX2 - kMagnifierSide;
}

gfx::Rect magnifierSource(const ChartState& s, int x, int y, int ratio) {
  int h = 100 - ratio * 10;
  gfx::Size size = s.oPs.size();
  // With ratio 3, h is 70, so on a picture 1000 wide x = 20 becomes 70 and x = 990 becomes 929.
  int cx = std::clamp(x, h, std::max(h, size.width - 1 - h));
  int cy = std::clamp(y, h, std::max(h, size.height - 1 - h));
  return {cx - h, cy - h, cx + h, cy + h};
}

}  // namespace chart
