#pragma once

#include <memory>
#include <string>

#include "platform/kit/report_page.h"
#include "platform/xbase/status.h"

namespace kit {

// The printer device of the report engine. The Qt layer installs one that prints through the
// platform's printer, or into the job's PDF file where no printer exists; without one (no
// window layer) printing fails with a message.
class PagePrinter {
 public:
  virtual ~PagePrinter() = default;
  // Prints the job's pages; on success `where` names the printer or the PDF file written.
  virtual xbase::Status print(const PrintJob& job, std::string* where) = 0;
};

// Installs `next` (null: none) and returns the one it replaces.
std::unique_ptr<PagePrinter> setPagePrinter(std::unique_ptr<PagePrinter> next);
PagePrinter* pagePrinter();

// The file device: the pages' lines as Big5 bytes, each line ended by CR LF, a form feed
// between two pages.
xbase::Status writeReportFile(const PrintJob& job, const std::string& path);

}  // namespace kit
