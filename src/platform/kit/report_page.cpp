/*
 * Builds report lines by appending text at columns and recording bold spans. It also gathers pages
 * into a print job whose width is its widest line.
 */
#include "platform/kit/report_page.h"

#include <algorithm>

namespace kit {

void ReportLine::print(int column, std::string_view value, bool inBold) {
  // A negative column counts as 0. Example: with 5 bytes of text, column 10 pads to 10 before
  // appending, and column 3 appends at 5.
  size_t at = std::max(static_cast<size_t>(std::max(column, 0)), text.size());
  text.resize(at, ' ');
  text.append(value);
  if (inBold && !value.empty()) {
    // The span starts at the column actually used, which can be later than the one asked for.
    bold.emplace_back(static_cast<int>(at), static_cast<int>(value.size()));
  }
}

bool ReportLine::isBold(int column) const {
  return std::any_of(bold.begin(), bold.end(), [column](const std::pair<int, int>& span) {
    return column >= span.first && column < span.first + span.second;
  });
}

std::vector<std::string> ReportPage::texts() const {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const ReportLine& line : lines) {
    out.push_back(line.text);
  }
  return out;
}

PrintJob makePrintJob(std::string title, std::vector<ReportPage> pages, int pageLines,
                      std::string pdfFile) {
  PrintJob job;
  job.title = std::move(title);
  job.pageLines = pageLines;
  job.pdfFile = std::move(pdfFile);
  for (const ReportPage& page : pages) {
    for (const ReportLine& line : page.lines) {
      // The width starts at kMinimumColumns, so a report whose lines are all shorter still gets
      // that width.
      job.columns = std::max(job.columns, static_cast<int>(line.text.size()));
    }
  }
  job.pages = std::move(pages);
  return job;
}

}  // namespace kit
