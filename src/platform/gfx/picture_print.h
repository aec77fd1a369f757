#pragma once

#include <QRectF>
#include <QSizeF>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/xbase/status.h"

namespace gfx {

// Where a picture is printed: the printer of that name, or, when the name is empty, a PDF file.
struct PrintTarget {
  std::string printerName;
  std::string pdfPath;
  // The paper in millimetres, its shorter side first; 0: the printer's own paper.
  double paperWidth = 0;
  double paperHeight = 0;
};

// The paper information that places a picture: the offsets of the printable area from the
// paper's left and bottom edges in tenths of a millimetre, and the size of the printable area on
// the device (device pixels).
struct PaperInfo {
  double leftOffset = 0;
  double bottomOffset = 0;
  QSizeF printable;
};

// Where a bitmap of `bitmap` pixels lands on the printable area, in device pixels from the
// printable area's upper-left corner, y downwards. The page of (page.width + left offset) x
// (page.height + bottom offset) units is mapped onto the whole printable area, each axis by its
// own factor, and the bitmap, one unit to a pixel, takes the page's lower-left corner: a blank
// band as wide as the left offset stays at its right and one as high as the bottom offset above
// it, and the picture is stretched to the printable area's proportions rather than keeping its
// own. A page without extent places nothing (an empty rectangle).
QRectF pictureArea(Size bitmap, Size page, const PaperInfo& paper);

// Prints `bitmap` on one landscape page of one document on `target`, placed by pictureArea with
// the printer's paper information; `page` is the picture's width and height as the caller gives
// them. The bitmap is not changed. Fails when the printer is not available or the output cannot
// be started (a PDF file that cannot be written).
xbase::Status printPicture(const Bitmap& bitmap, Size page, const PrintTarget& target);

}  // namespace gfx
