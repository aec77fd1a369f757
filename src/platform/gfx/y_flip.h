#pragma once

#include <QPoint>
#include <QRect>

#include "platform/gfx/geometry.h"

namespace gfx {

// The one place where the y-up pixels of a surface `height` rows high become Qt's rows, counted
// from the top: pixel row y is Qt row height - 1 - y.

inline QPoint toQtPixel(Point p, int height) {
  return {p.x, height - 1 - p.y};
}

// The pixels of `r`, corners included.
inline QRect toQtRect(Rect r, int height) {
  r = r.normalized();
  return {r.x1, height - 1 - r.y2, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1};
}

// The rectangle of `size` pixels whose lower-left pixel is `pos`.
inline QRect toQtRect(Point pos, Size size, int height) {
  return {pos.x, height - pos.y - size.height, size.width, size.height};
}

// A text written at row y stands on that row: its lowest pixel without descender is row y. Qt's
// base line is the edge under that row.
inline int toQtBaseline(int y, int height) {
  return height - y;
}

}  // namespace gfx
