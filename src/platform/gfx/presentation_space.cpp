/*
 * Implements the y-up drawing surface on a 32-bit RGB QImage. Each drawing call turns its points
 * into Qt rows with the y_flip helpers, using the image height at that moment, and then either
 * writes pixels directly or draws through paintOn's non-smoothing painter. The current colour and
 * font are read at each call, so setting them affects only later drawings.
 */
#include "platform/gfx/presentation_space.h"

#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QList>
#include <QPainter>
#include <algorithm>

#include "platform/gfx/y_flip.h"
#include "platform/text/big5.h"

namespace gfx {
namespace {

// 96 dots per inch, in dots per metre: the resolution that turns font points into pixels.
constexpr int kDotsPerMetre = 3780;

// A point size below 1, including 0, becomes 1, and NoAntialias keeps glyph pixels in the pen
// colour only.
QFont toQFont(const Font& font) {
  QFont qfont(QString::fromStdString(font.face));
  qfont.setPointSizeF(std::max(1.0, font.pointSize));
  qfont.setStyleStrategy(QFont::NoAntialias);
  return qfont;
}

QString fromBig5(const std::string& text) {
  return QString::fromStdString(kit::big5ToUtf8(text));
}

// Runs `paint` with a painter on `image` that draws whole pixels only (no smoothing).
template <typename Paint>
void paintOn(QImage& image, Paint paint) {
  // A null image, which is any surface with a zero side, has nothing to paint on, so no painter is
  // opened.
  if (image.isNull()) {
    return;
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  paint(painter);
}

}  // namespace

// Negative sizes become 0, which gives a null image that every drawing call then skips or clips.
// The 96 dpi set here is what QFontMetrics and QPainter use to turn point sizes into pixels.
PresentationSpace::PresentationSpace(Size size, int background)
    : m_image(std::max(size.width, 0), std::max(size.height, 0), QImage::Format_RGB32) {
  m_image.setDotsPerMeterX(kDotsPerMetre);
  m_image.setDotsPerMeterY(kDotsPerMetre);
  clear(background);
}

void PresentationSpace::clear(int color) {
  m_image.fill(paletteColor(color));
}

void PresentationSpace::line(Point from, Point to) {
  int height = m_image.height();
  paintOn(m_image, [&](QPainter& painter) {
    painter.setPen(QPen(paletteColor(m_color), 1));
    // A one-pixel pen with square ends covers both end pixels; equal ends give one dot.
    painter.drawLine(toQtPixel(from, height), toQtPixel(to, height));
  });
}

void PresentationSpace::lines(const std::vector<std::pair<Point, Point>>& segments) {
  if (segments.empty() || m_image.isNull()) {
    return;
  }
  int height = m_image.height();
  int width = m_image.width();
  QRgb rgb = paletteColor(m_color).rgb();
  // Upright and level strokes are the pixels between their ends, put straight into the image;
  // slanted ones go to the painter, all in one pass.
  QList<QLine> slanted;
  for (const auto& [from, to] : segments) {
    if (from.x == to.x && from.x >= 0 && from.x < width) {
      int y1 = std::max(std::min(from.y, to.y), 0);
      int y2 = std::min(std::max(from.y, to.y), height - 1);
      for (int y = y1; y <= y2; ++y) {
        reinterpret_cast<QRgb*>(m_image.scanLine(height - 1 - y))[from.x] = rgb;
      }
    } else if (from.y == to.y && from.y >= 0 && from.y < height) {
      int x1 = std::max(std::min(from.x, to.x), 0);
      int x2 = std::min(std::max(from.x, to.x), width - 1);
      QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(height - 1 - from.y));
      for (int x = x1; x <= x2; ++x) {
        row[x] = rgb;
      }
    } else if (from.x != to.x && from.y != to.y) {
      slanted.append(QLine(toQtPixel(from, height), toQtPixel(to, height)));
    }
  }
  // No slanted segments means no QPainter is created at all.
  if (slanted.isEmpty()) {
    return;
  }
  paintOn(m_image, [&](QPainter& painter) {
    painter.setPen(QPen(paletteColor(m_color), 1));
    painter.drawLines(slanted);
  });
}

void PresentationSpace::dots(const std::vector<Point>& points) {
  if (points.empty()) {
    return;
  }
  int height = m_image.height();
  QRgb rgb = paletteColor(m_color).rgb();
  for (Point p : points) {
    QPoint q = toQtPixel(p, height);
    if (m_image.valid(q)) {
      m_image.setPixel(q, rgb);
    }
  }
}

void PresentationSpace::box(Rect rect, BoxFill fill) {
  int height = m_image.height();
  // After normalizing, (x1,y1) is the lower-left corner whatever order the corners came in. For
  // example, (5,5)-(2,3) fills columns 2..5 and rows 3..5.
  rect = rect.normalized();
  paintOn(m_image, [&](QPainter& painter) {
    QColor color = paletteColor(m_color);
    if (fill == BoxFill::kFilled) {
      painter.fillRect(toQtRect(rect, height), color);
      return;
    }
    painter.setPen(QPen(color, 1));
    QPoint lowerLeft = toQtPixel({rect.x1, rect.y1}, height);
    QPoint upperRight = toQtPixel({rect.x2, rect.y2}, height);
    QPoint lowerRight = toQtPixel({rect.x2, rect.y1}, height);
    QPoint upperLeft = toQtPixel({rect.x1, rect.y2}, height);
    painter.drawLine(lowerLeft, lowerRight);
    painter.drawLine(lowerRight, upperRight);
    painter.drawLine(upperRight, upperLeft);
    painter.drawLine(upperLeft, lowerLeft);
  });
}

void PresentationSpace::text(Point start, const std::string& text) {
  int height = m_image.height();
  paintOn(m_image, [&](QPainter& painter) {
    painter.setFont(toQFont(m_font));
    painter.setPen(paletteColor(m_color));
    // On a surface 100 high, start.y 10 gives Qt baseline 90, the edge under Qt row 89, which is
    // surface row 10.
    painter.drawText(QPoint(start.x, toQtBaseline(start.y, height)), fromBig5(text));
  });
}

Rect PresentationSpace::textBox(Point start, const std::string& text) const {
  QFontMetrics metrics(toQFont(m_font), &m_image);
  // The advance is at least 1, so empty text still gives a box one pixel wide. With ascent 12,
  // descent 3 and advance 30 at (10,20), the box is (10,17)-(39,31).
  int advance = std::max(1, metrics.horizontalAdvance(fromBig5(text)));
  return {start.x, start.y - metrics.descent(), start.x + advance - 1,
          start.y + metrics.ascent() - 1};
}

Bitmap PresentationSpace::copy(Point pos, Size size) const {
  if (size.width <= 0 || size.height <= 0) {
    return Bitmap();
  }
  return Bitmap(m_image.copy(toQtRect(pos, size, m_image.height())));
}

void PresentationSpace::draw(Point pos, const Bitmap& bitmap) {
  if (bitmap.isNull()) {
    return;
  }
  QRect place = toQtRect(pos, bitmap.size(), m_image.height());
  paintOn(m_image, [&](QPainter& painter) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(place.topLeft(), bitmap.image());
  });
}

void PresentationSpace::drawPart(Rect target, Rect source, const Bitmap& bitmap) {
  if (bitmap.isNull()) {
    return;
  }
  QRect to = toQtRect(target, m_image.height());
  // The source is flipped with the bitmap's own height, because its rows count up from the
  // bitmap's bottom.
  QRect from = toQtRect(source, bitmap.size().height);
  paintOn(m_image, [&](QPainter& painter) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(to, bitmap.image(), from);
  });
}

QRgb PresentationSpace::pixel(Point p) const {
  QPoint q = toQtPixel(p, m_image.height());
  return m_image.valid(q) ? m_image.pixel(q) : 0;
}

}  // namespace gfx
