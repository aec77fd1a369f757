/*
 * Draws a ChartSurface's gathered lines and dots, one call each, before any text is written or
 * measured. While a list is set, texts go into it and are measured by a fixed box.
 */
#include "chart/engine/chart_surface.h"

#include <algorithm>

namespace chart {

void ChartSurface::flush() const {
  if (!m_pending.empty()) {
    m_space.lines(m_pending);
    m_pending.clear();
  }
  if (!m_pendingDots.empty()) {
    m_space.dots(m_pendingDots);
    m_pendingDots.clear();
  }
}

void ChartSurface::text(gfx::Point at, const std::string& text) {
  flush();
  if (m_texts != nullptr) {
    m_texts->push_back({at, text, m_space.color(), m_space.font()});
    return;
  }
  m_space.text(at, text);
}

gfx::Rect ChartSurface::textBox(gfx::Point at, const std::string& text) const {
  flush();
  if (m_texts != nullptr) {
    // Example: "ABC" at (10, 20) is 18 wide, giving the box (10, 18) to (27, 27), ten pixels high.
    int width = std::max(1, static_cast<int>(text.size()) * 6);
    return {at.x, at.y - 2, at.x + width - 1, at.y + 7};
  }
  return m_space.textBox(at, text);
}

}  // namespace chart
