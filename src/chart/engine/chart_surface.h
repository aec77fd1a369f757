#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/presentation_space.h"

namespace chart {

// A text the chart wrote: where, what, in which colour and font.
struct WrittenText {
  gfx::Point at;
  std::string text;
  int color = 0;
  gfx::Font font;
  friend bool operator==(const WrittenText&, const WrittenText&) = default;
};

// The chart's presentation space (oPs): the picture every chart routine draws into, with its
// current colour and font. Texts can be taken down in a list instead of being drawn, so that what
// the chart writes can be read back as strings and positions, independent of the fonts installed.
// Lines of one colour are gathered and drawn together when the colour changes or anything else
// touches the picture, so a chart of thousands of strokes is drawn in a few passes; every
// accessor of the picture sees it complete.
class ChartSurface {
 public:
  explicit ChartSurface(gfx::Size size, int background = 0) : m_space(size, background) {}

  gfx::PresentationSpace& space() {
    flush();
    return m_space;
  }
  const gfx::PresentationSpace& space() const {
    flush();
    return m_space;
  }
  gfx::Size size() const { return m_space.size(); }

  void setColor(int color) {
    if (color != m_space.color()) {
      flush();
      m_space.setColor(color);
    }
  }
  int color() const { return m_space.color(); }
  void setFont(const gfx::Font& font) { m_space.setFont(font); }
  const gfx::Font& font() const { return m_space.font(); }
  void clear(int color) {
    m_pending.clear();
    m_pendingDots.clear();
    m_space.clear(color);
  }

  void line(gfx::Point from, gfx::Point to) { m_pending.emplace_back(from, to); }
  void dot(gfx::Point at) { m_pendingDots.push_back(at); }
  // Writes `text` with its start point at `at` in the current font and colour, or, while texts
  // are taken down, appends it to the list instead.
  void text(gfx::Point at, const std::string& text);
  // The box that `text` covers at `at` in the current font; while texts are taken down, a box of
  // 6 pixels per character and 10 pixels high (no font is measured then).
  gfx::Rect textBox(gfx::Point at, const std::string& text) const;
  void fill(gfx::Rect rect) {
    flush();
    m_space.box(rect, gfx::BoxFill::kFilled);
  }

  gfx::Bitmap save(gfx::Point pos, gfx::Size size) const {
    flush();
    return m_space.copy(pos, size);
  }
  void restore(gfx::Point pos, const gfx::Bitmap& bitmap) {
    flush();
    m_space.draw(pos, bitmap);
  }
  void restorePart(gfx::Rect target, gfx::Rect source, const gfx::Bitmap& bitmap) {
    flush();
    m_space.drawPart(target, source, bitmap);
  }

  // From now on texts go into `list` (null: they are drawn again).
  void takeTextsDown(std::vector<WrittenText>* list) { m_texts = list; }

 private:
  // Draws the gathered lines in the current colour.
  void flush() const;

  // The picture is complete only after flush(), which readers call; so both are mutable.
  mutable gfx::PresentationSpace m_space;
  mutable std::vector<std::pair<gfx::Point, gfx::Point>> m_pending;
  mutable std::vector<gfx::Point> m_pendingDots;
  std::vector<WrittenText>* m_texts = nullptr;
};

}  // namespace chart
