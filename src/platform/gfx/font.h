#pragma once

#include <string>

namespace gfx {

// A font of a presentation space: a face name ("Courier New", "Times New Roman") and a size in
// points (at least 1). A face that is not installed is replaced by the system's closest match.
// Surfaces have 96 dots per inch, so 12 points are 16 pixels.
struct Font {
  std::string face = "Courier New";
  double pointSize = 10;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace gfx
