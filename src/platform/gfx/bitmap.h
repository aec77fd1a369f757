#pragma once

#include <QImage>

#include "platform/gfx/geometry.h"

namespace gfx {

// A picture of its own, width x height pixels with y-up coordinates like a surface's. A bitmap
// saved from a presentation space is an independent copy: later drawing on the surface does not
// change it, and drawing the bitmap somewhere does not change it either. A default-made bitmap
// holds no picture.
class Bitmap {
 public:
  Bitmap() = default;
  explicit Bitmap(QImage image) : m_image(std::move(image)) {}

  bool isNull() const { return m_image.isNull(); }
  Size size() const { return {m_image.width(), m_image.height()}; }

  // The colour of the pixel at `p`; 0 outside the picture.
  QRgb pixel(Point p) const;

  const QImage& image() const { return m_image; }

 private:
  QImage m_image;
};

}  // namespace gfx
