#pragma once

#include <ostream>
#include <utility>

namespace gfx {

// Pixel geometry of a drawing surface: the origin is the lower-left pixel, x grows to the right
// and y upwards. Qt counts rows from the top; the conversion happens in one place (y_flip.h).
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its lower-left {x1, y1} and upper-right {x2, y2} pixels, both included: {x, y1,
// x, y2} is the single column of pixels at x from y1 to y2, (x2 - x1 + 1) x (y2 - y1 + 1) pixels.
// Corners given the other way round are taken in order.
struct Rect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  friend bool operator==(const Rect&, const Rect&) = default;

  // The same rectangle with x1 <= x2 and y1 <= y2.
  Rect normalized() const;
  int width() const { return normalized().x2 - normalized().x1 + 1; }
  int height() const { return normalized().y2 - normalized().y1 + 1; }
};

inline Rect Rect::normalized() const {
  Rect r = *this;
  if (r.x2 < r.x1) {
    std::swap(r.x1, r.x2);
  }
  if (r.y2 < r.y1) {
    std::swap(r.y1, r.y2);
  }
  return r;
}

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "{" << p.x << ", " << p.y << "}";
}
inline std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << s.width << " x " << s.height;
}
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << "}";
}

}  // namespace gfx
