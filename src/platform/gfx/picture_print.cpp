/*
 * Prints a bitmap in landscape to a named printer or, when no printer is named, to a PDF file. The
 * bitmap is scaled so that the page plus the paper's left and bottom offsets fills the printable
 * area. It is anchored at the lower-left corner.
 */
#include "platform/gfx/picture_print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace gfx {

// Example: page 1000x700 with offsets 50 gives 1050x750. Printable 2100x1500 gives scale 2, so a
// 500x300 bitmap becomes 1000x600 at y 1500-600=900. A non-positive page gives an empty area, and
// nothing is drawn.
QRectF pictureArea(Size bitmap, Size page, const PaperInfo& paper) {
  double pageWidth = page.width + paper.leftOffset;
  double pageHeight = page.height + paper.bottomOffset;
  if (pageWidth <= 0 || pageHeight <= 0) {
    return {};
  }
  double scaleX = paper.printable.width() / pageWidth;
  double scaleY = paper.printable.height() / pageHeight;
  double width = bitmap.width * scaleX;
  double height = bitmap.height * scaleY;
  return {0, paper.printable.height() - height, width, height};
}

xbase::Status printPicture(const Bitmap& bitmap, Size page, const PrintTarget& target) {
  QPrinter printer(QPrinter::HighResolution);
  std::string device;
  if (target.printerName.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(target.pdfPath));
    device = "the PDF file " + target.pdfPath;
  } else {
    printer.setPrinterName(QString::fromStdString(target.printerName));
    device = "the printer " + target.printerName;
    if (!printer.isValid()) {
      return xbase::Status::NotFound(device + " is not available");
    }
  }
  if (target.paperWidth > 0 && target.paperHeight > 0) {
    printer.setPageSize(
        QPageSize(QSizeF(target.paperWidth, target.paperHeight), QPageSize::Millimeter));
  }
  printer.setPageOrientation(QPageLayout::Landscape);

  QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
  PaperInfo paper;
  // Margins in millimetres are multiplied by ten before being added to the page size.
  paper.leftOffset = margins.left() * 10;
  paper.bottomOffset = margins.bottom() * 10;
  paper.printable = printer.pageRect(QPrinter::DevicePixel).size();

  // The painter's origin is the printable area's upper-left corner.
  QPainter painter;
  if (!painter.begin(&printer)) {
    return xbase::Status::IoError("cannot print to " + device);
  }
  QRectF area = pictureArea(bitmap.size(), page, paper);
  // A null bitmap or an empty area draws nothing, but the painter is still ended so the job
  // finishes.
  if (!bitmap.isNull() && !area.isEmpty()) {
    painter.drawImage(area, bitmap.image());
  }
  if (!painter.end()) {
    return xbase::Status::IoError("cannot finish printing to " + device);
  }
  return xbase::Status::Ok();
}

}  // namespace gfx
