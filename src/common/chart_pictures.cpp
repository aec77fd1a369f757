/*
 * Copies, restores and prints pictures by handing them straight to the presentation space and
 * gfx::printPicture. The copy and the two draws are one call each. TOPRINTER first runs the
 * printer dialog and passes on only the printer, PDF path and paper size it returns.
 */
#include "common/chart_pictures.h"

#include <optional>

#include "common/app_state.h"
#include "common/language.h"
#include "platform/gfx/picture_print.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"

namespace common {

using namespace kit::literals;

gfx::Bitmap GRASAVESCREEN(const gfx::PresentationSpace& ps, gfx::Point pos, gfx::Size size) {
  return ps.copy(pos, size);
}

void GRARESTSCREEN(gfx::PresentationSpace& ps, gfx::Point pos, const gfx::Bitmap& bitmap) {
  ps.draw(pos, bitmap);
}

void GRARESTSCREEN2(gfx::PresentationSpace& ps, gfx::Rect target, gfx::Rect source,
                    const gfx::Bitmap& bitmap) {
  ps.drawPart(target, source, bitmap);
}

void TOPRINTER(const gfx::Bitmap& bitmap, int width, int height) {
  kit::Ui::PrinterRequest request;
  request.title = common::engChi("Print to PDF file", "列印到 PDF 檔案"_b5);
  // The PDF path is only offered; the path the dialog returns is the one used.
  request.pdfPath = app().pExePath + "chart.pdf";
  std::optional<kit::Ui::PrinterChoice> choice = kit::ui().choosePrinter(request);
  // An empty choice means the dialog was cancelled: nothing is printed and no box is shown.
  if (!choice) {
    return;
  }
  gfx::PrintTarget target;
  target.printerName = choice->printerName;
  target.pdfPath = choice->pdfPath;
  target.paperWidth = choice->paperWidth;
  target.paperHeight = choice->paperHeight;
  // Scaling and placing on the page are left to printPicture.
  xbase::Status status = gfx::printPicture(bitmap, {width, height}, target);
  if (!status.ok()) {
    kit::DBMSGERR(common::engChi("Print failed: ", "列印失敗: "_b5) + status.message());
  }
}

}  // namespace common
