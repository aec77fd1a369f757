#pragma once

#include <ostream>

namespace kit {

// Geometry of the program's own window classes, in pixels with y growing upwards: a position is
// the lower-left corner of a part relative to the lower-left corner of its parent's drawing area,
// a size is {width, height}. Centring may leave halves; the toolkit rounds them when it places
// the part (see qt/y_up_rect.h, the one place where these become Qt's y-down rectangles).
struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
  friend Size operator+(Size a, Size b) { return {a.width + b.width, a.height + b.height}; }
};

struct Rect {
  Point pos;
  Size size;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "{" << p.x << ", " << p.y << "}";
}
inline std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << s.width << " x " << s.height;
}
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << r.pos << " " << r.size;
}

}  // namespace kit
