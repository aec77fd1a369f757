/*
 * Prints a report job through QPrinter. It chooses the default printer, or a PDF file when none
 * exists or pdfOnly_ is set, and sets an A4 layout with equal margins and the job's orientation.
 * Each page is then painted with paintReportPage. A failure to start, advance or finish painting
 * returns an IoError naming the target; on success the target's name is written to `where` when
 * given.
 */
#include "platform/kit/qt/qt_page_printer.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/kit/qt/report_painter.h"
#include "platform/text/big5.h"

namespace kit {

xbase::Status QtPagePrinter::print(const PrintJob& job, std::string* where) {
  // Fonts and painting need a QGuiApplication; a run with only a QCoreApplication has none.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return xbase::Status::NotFound("No printer is available");
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrinterInfo info = pdfOnly_ ? QPrinterInfo() : QPrinterInfo::defaultPrinter();
  std::string target;
  if (info.isNull()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(job.pdfFile));
    target = job.pdfFile;
  } else {
    printer.setPrinterName(info.printerName());
    target = info.printerName().toStdString();
  }
  printer.setDocName(QString::fromStdString(big5ToUtf8(job.title)));
  printer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4), job.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(kSheetMarginMm, kSheetMarginMm, kSheetMarginMm, kSheetMarginMm),
      QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&printer)) {
    return xbase::Status::IoError("cannot print to " + target);
  }
  // The area starts at 0,0 because a painter on a QPrinter has its origin at the paintable
  // rectangle inside the margins, measured in device pixels.
  QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  for (size_t i = 0; i < job.pages.size(); ++i) {
    // newPage is called only between pages, never before the first, so no blank leading sheet is
    // made.
    if (i > 0 && !printer.newPage()) {
      return xbase::Status::IoError("cannot print to " + target);
    }
    paintReportPage(painter, area, job, job.pages[i]);
  }
  if (!painter.end()) {
    return xbase::Status::IoError("cannot print to " + target);
  }
  if (where != nullptr) {
    *where = target;
  }
  return xbase::Status::Ok();
}

void useQtPrinting() {
  setPagePrinter(std::make_unique<QtPagePrinter>());
}

}  // namespace kit
