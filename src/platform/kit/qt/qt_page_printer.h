#pragma once

#include "platform/kit/report_output.h"

namespace kit {

// The report engine's printer device on Qt: QPrinter on the platform's default printer, or,
// where no printer exists (or `pdfOnly`), a PDF file at the job's pdfFile. A4, landscape for
// wide reports.
class QtPagePrinter : public PagePrinter {
 public:
  explicit QtPagePrinter(bool pdfOnly = false) : pdfOnly_(pdfOnly) {}
  xbase::Status print(const PrintJob& job, std::string* where) override;

 private:
  bool pdfOnly_;
};

// Installs the Qt printer as the report engine's printer device. Needs a QGuiApplication (the
// offscreen platform will do in runs without a display).
void useQtPrinting();

}  // namespace kit
