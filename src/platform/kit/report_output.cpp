/*
 * Keeps the one installed page printer in a function-local static slot: setPagePrinter swaps it
 * and pagePrinter lends it without giving up ownership. writeReportFile writes a rendered job to a
 * text file for the file device.
 */
#include "platform/kit/report_output.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace kit {
namespace {

std::unique_ptr<PagePrinter>& slot() {
  static std::unique_ptr<PagePrinter> printer;
  return printer;
}

}  // namespace

std::unique_ptr<PagePrinter> setPagePrinter(std::unique_ptr<PagePrinter> next) {
  std::unique_ptr<PagePrinter> previous = std::move(slot());
  slot() = std::move(next);
  return previous;
}

PagePrinter* pagePrinter() {
  return slot().get();
}

xbase::Status writeReportFile(const PrintJob& job, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return xbase::Status::IoError(path + ": " + std::strerror(errno));
  }
  for (size_t p = 0; p < job.pages.size(); ++p) {
    // A form feed goes before every page but the first, so the file neither starts nor ends with
    // one.
    if (p > 0) {
      out << '\f';
    }
    for (const ReportLine& line : job.pages[p].lines) {
      out << line.text << "\r\n";
    }
  }
  out.close();
  // Closing flushes the buffer, so this check also catches write errors that show up only on the
  // flush.
  if (!out) {
    return xbase::Status::IoError(path + ": write failed");
  }
  return xbase::Status::Ok();
}

}  // namespace kit
