#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// One printed line of a report: Big5 bytes on a fixed pitch, one byte to a column, so a Chinese
// character takes two columns. Cells printed bold are kept as column ranges.
struct ReportLine {
  std::string text;
  std::vector<std::pair<int, int>> bold;  // first column, number of columns

  // Lays `value` out from `column`: a column beyond the end pads the line with blanks up to it;
  // a column the line has already passed puts the value right after the line's text. Nothing
  // is overwritten, and a value is never cut, so no double-byte character is split.
  void print(int column, std::string_view value, bool inBold);
  bool isBold(int column) const;

  friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

// One page: its number (from 1) and its lines, the page header's first.
struct ReportPage {
  int number = 0;
  std::vector<ReportLine> lines;

  // The lines' texts, for comparisons and the text file.
  std::vector<std::string> texts() const;
};

// Where a report goes.
enum class PrintDevice { kPrinter, kPreview, kFile };

// The part of a report's print configuration that the print menu shows and the kit keeps for
// each report id between runs: the device, the text file of the file device, the PDF file that
// the printer device writes where no printer exists, and the lines of a page (the page header's
// included). File names are paths of the file system, not Big5 texts.
struct PrintSetup {
  PrintDevice device = PrintDevice::kPrinter;
  std::string fileName;
  std::string pdfFile;
  int pageLines = 60;

  friend bool operator==(const PrintSetup&, const PrintSetup&) = default;
};

// Reports up to this many columns print portrait; wider ones print landscape, with the pitch
// condensed so that the widest line fits.
inline constexpr int kPortraitColumns = 96;
// Every page is laid out at least this wide, so narrow reports keep a normal pitch.
inline constexpr int kMinimumColumns = 80;

// A rendered report on its way to a device.
struct PrintJob {
  std::string title;  // Big5
  std::vector<ReportPage> pages;
  int pageLines = 60;
  int columns = kMinimumColumns;  // the widest line, at least kMinimumColumns
  std::string pdfFile;            // where the printer device writes when there is no printer

  bool landscape() const { return columns > kPortraitColumns; }
};

// A job of `pages`: the columns are the widest line's.
PrintJob makePrintJob(std::string title, std::vector<ReportPage> pages, int pageLines,
                      std::string pdfFile);

}  // namespace kit
