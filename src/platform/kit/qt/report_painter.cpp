/*
 * Sizes an A4 sheet for a print job and paints report pages on it as a fixed grid of character
 * cells, so columns line up whatever the font. renderReportPage makes a white image of the whole
 * sheet at the given resolution, insets the margin and hands that area to paintReportPage.
 * paintReportPage derives the cell size from the area and the job's columns and lines, picks plain
 * and bold fixed-pitch faces sized to one cell, then draws each byte, or Big5 pair, centred in its
 * cells.
 */
#include "platform/kit/qt/report_painter.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/text/big5.h"

namespace kit {
namespace {

constexpr double kA4ShortMm = 210.0;
constexpr double kA4LongMm = 297.0;
constexpr double kMmPerInch = 25.4;
// A fixed-pitch glyph is about 0.6 of the type size wide; the line leaves a little air.
constexpr double kGlyphWidthRatio = 0.6;
constexpr double kLineFill = 0.85;

QFont reportFont(double cellWidth, double cellHeight, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  // The type size is the smaller of what fits the line height and what keeps a glyph within the
  // cell width: a cell 10 px wide and 20 px high gives min(17, 16.67), floored to 16 px.
  double size = std::min(cellHeight * kLineFill, cellWidth / kGlyphWidthRatio);
  font.setPixelSize(std::max(1, static_cast<int>(std::floor(size))));
  font.setBold(bold);
  return font;
}

}  // namespace

QSizeF sheetSizeMm(const PrintJob& job) {
  return job.landscape() ? QSizeF(kA4LongMm, kA4ShortMm) : QSizeF(kA4ShortMm, kA4LongMm);
}

void paintReportPage(QPainter& painter, const QRectF& area, const PrintJob& job,
                     const ReportPage& page) {
  int columns = std::max(job.columns, 1);
  // The grid has at least the job's page length but grows to the page's own line count, so extra
  // lines still fall inside the area.
  int lines = std::max(job.pageLines, static_cast<int>(page.lines.size()));
  double cellWidth = area.width() / columns;
  double cellHeight = area.height() / std::max(lines, 1);
  QFont plain = reportFont(cellWidth, cellHeight, false);
  QFont bold = reportFont(cellWidth, cellHeight, true);
  painter.save();
  painter.setPen(Qt::black);
  for (size_t row = 0; row < page.lines.size(); ++row) {
    const ReportLine& line = page.lines[row];
    double top = area.top() + static_cast<double>(row) * cellHeight;
    for (size_t col = 0; col < line.text.size(); ++col) {
      auto byte = static_cast<unsigned char>(line.text[col]);
      int cells = 1;
      QString glyph;
      // A lead byte with a byte after it is decoded as a pair over two cells; a lead byte that
      // ends the line falls to the tests below.
      if (isBig5Lead(byte) && col + 1 < line.text.size()) {
        glyph = QString::fromStdString(big5ToUtf8(line.text.substr(col, 2)));
        cells = 2;
      } else if (byte >= 0x20 && byte < 0x7F) {
        glyph = QChar(byte);
      } else if (byte != ' ') {
        glyph = QStringLiteral("?");
      }
      if (!glyph.isEmpty() && glyph != QStringLiteral(" ")) {
        painter.setFont(line.isBold(static_cast<int>(col)) ? bold : plain);
        QRectF cell(area.left() + static_cast<double>(col) * cellWidth, top, cellWidth * cells,
                    cellHeight);
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter, glyph);
      }
      // Skips the second byte of a pair already drawn.
      col += static_cast<size_t>(cells - 1);
    }
  }
  painter.restore();
}

QImage renderReportPage(const PrintJob& job, size_t index, double dpi) {
  QSizeF mm = sheetSizeMm(job);
  auto pixels = [dpi](double millimetres) { return millimetres / kMmPerInch * dpi; };
  // Millimetres become pixels as mm / 25.4 × dpi: 210 mm at 300 dpi gives 2480.3, rounded to 2480.
  QImage image(static_cast<int>(std::lround(pixels(mm.width()))),
               static_cast<int>(std::lround(pixels(mm.height()))), QImage::Format_RGB32);
  image.fill(Qt::white);
  // An index past the last page gives a blank white sheet.
  if (index < job.pages.size()) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    double margin = pixels(kSheetMarginMm);
    QRectF area(margin, margin, image.width() - 2 * margin, image.height() - 2 * margin);
    paintReportPage(painter, area, job, job.pages[index]);
  }
  return image;
}

}  // namespace kit
