/*
 * Turns y-up rectangles into Qt's top-left form by flooring each edge rather than the size: x 10.6
 * with width 5.6 gives left 10, right 16, width 6.
 */
#include "platform/kit/qt/y_up_rect.h"

#include <cmath>

namespace kit {

QRect toQtRect(const Rect& r, int parentHeight) {
  const int left = static_cast<int>(std::floor(r.pos.x));
  const int right = static_cast<int>(std::floor(r.pos.x + r.size.width));
  const int bottom = static_cast<int>(std::floor(r.pos.y));
  const int top = static_cast<int>(std::floor(r.pos.y + r.size.height));
  return QRect(left, parentHeight - top, right - left, top - bottom);
}

}  // namespace kit
