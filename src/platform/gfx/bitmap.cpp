/*
 * Reads one bitmap pixel, turning the y-up point into a Qt row first.
 */
#include "platform/gfx/bitmap.h"

#include "platform/gfx/y_flip.h"

namespace gfx {

QRgb Bitmap::pixel(Point p) const {
  QPoint q = toQtPixel(p, m_image.height());
  return m_image.valid(q) ? m_image.pixel(q) : 0;
}

}  // namespace gfx
