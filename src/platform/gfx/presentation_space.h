#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/palette.h"

namespace gfx {

enum class BoxFill { kOutline, kFilled };

// The drawing surface of a window: an image of width x height pixels, origin at the lower-left
// pixel, y upwards. Like a device's presentation space it keeps its current colour (a palette
// number) and font until they are set again; every drawing uses them. Nothing is smoothed: a
// pixel is either drawn in the colour or left as it was. Drawing outside the surface is clipped.
class PresentationSpace {
 public:
  // A surface filled with palette colour `background`; colour black, the default font.
  explicit PresentationSpace(Size size, int background = kWhite);

  Size size() const { return {m_image.width(), m_image.height()}; }

  void setColor(int color) { m_color = color; }
  int color() const { return m_color; }
  void setFont(const Font& font) { m_font = font; }
  const Font& font() const { return m_font; }

  // Fills the whole surface with palette colour `color` (the current colour stays).
  void clear(int color);
  // A line one pixel wide from `from` to `to`, both ends included; from == to is one dot.
  void line(Point from, Point to);
  // Many such lines in the current colour at once, each exactly as line() draws it: for
  // pictures of thousands of strokes, which are drawn with one painter.
  void lines(const std::vector<std::pair<Point, Point>>& segments);
  // Many one-pixel dots in the current colour at once, each as line(p, p) draws it.
  void dots(const std::vector<Point>& points);
  // The rectangle's outline, or the rectangle filled (and so outlined) in the current colour.
  void box(Rect rect, BoxFill fill);
  // Writes the Big5 `text` with its start point (left end of the base line) at `start`.
  void text(Point start, const std::string& text);
  // The box that `text` covers when written at `start` in the current font: from the start
  // point's x to the end of its advance, from the font's descent below the base line to its
  // ascent above it.
  Rect textBox(Point start, const std::string& text) const;

  // A copy of the `size` pixels whose lower-left pixel is `pos`; pixels off the surface are
  // black. A size without pixels gives no bitmap.
  Bitmap copy(Point pos, Size size) const;
  // Puts the whole bitmap, unscaled, with its lower-left pixel at `pos`: a plain copy of pixels.
  void draw(Point pos, const Bitmap& bitmap);
  // Puts the `source` rectangle of the bitmap into the `target` rectangle of the surface,
  // stretched or shrunk to fit (each target pixel takes the nearest source pixel); equal sizes
  // copy the pixels unchanged.
  void drawPart(Rect target, Rect source, const Bitmap& bitmap);

  // The colour of the pixel at `p`; 0 outside the surface.
  QRgb pixel(Point p) const;

  // The image, for showing it in a window; row 0 of the image is the top row of the surface.
  const QImage& image() const { return m_image; }

 private:
  QImage m_image;
  int m_color = kBlack;
  Font m_font;
};

}  // namespace gfx
