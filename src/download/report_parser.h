#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "download/data_files.h"
#include "platform/xbase/date.h"
#include "platform/xbase/status.h"

namespace download {

// One line of the sales records as the reader cut it into its blank-separated tokens: on a
// stock's first line (its code and name, then from a "<" on its records) `first` is set, `code`
// is the number its first token reads as (0 when none) and `tokens` begin at that "<"; on the
// lines that go on with a stock's records, `tokens` are all of the line's.
struct SalesLine {
  bool first = false;
  int code = 0;
  std::span<const std::string_view> tokens;
};

// What one driver run shares with the report parsing of its days.
struct ReportRun {
  xbase::Date tradeDate;    // the day being parsed; its pages must carry this date
  long readCount = 0;       // lines and work rows handled for the day (0 before each day)
  long screenCount = 0;     // since the progress text was last renewed (runs on across days)
  bool needDetail = false;  // sales records go to the work table, the detail file is written
  bool unattended = false;  // nothing waits for a key
  std::string dataFolder;   // where the data files go, ending in '/'
  bool holiday = false;     // set when the day's report is a holiday report (no data file)
  // Replaces the progress text (the message window); may be empty.
  std::function<void(const std::string&)> progress;
  // Receives each sales-record line of the day (main board first), when needDetail is set.
  std::function<void(const SalesLine&)> salesLine;
  // Starts a new stock section of the sales records (the code is unknown until its first line).
  std::function<void()> salesSectionStart;

  // Rows of the day left out of its data files, each told once in the error log.
  std::vector<std::string> leftOut;
  // Why the day gave no summary data file (the last refusal told), and whether a new download
  // of its pages can help (a page cut short).
  std::string failure;
  bool refused = false;  // the checks or the readers refused the reports
  bool cutShort = false;
  // The codes quoted so far in the day (a stock is quoted once), and those whose sales records
  // were read (a stock's sales records come once).
  std::set<int> quoted;
  std::set<int> salesSeen;

  // Counts one line; every 1234 lines the progress text becomes `what` + " HTM " + day + count.
  void count(const std::string& what);
  // A row that cannot be written: "STM900 Error:" + `why` goes to the error log and to leftOut.
  void leaveOut(const std::string& why);
};

// The report's shape checks. True when the text is the daily quotation report of the board,
// not a holiday report, complete (two "其他資料" headings; the growth board at least 500 lines)
// and with a readable date line, whose date goes to `date`. A holiday report gives false without
// a word; every other refusal is shown for 5 seconds and logged. `holiday` tells which.
bool checkMainReport(const std::string& path, ReportRun& run, xbase::Date& date, bool& holiday);
bool checkGemReport(const std::string& path, ReportRun& run, xbase::Date& date, bool& holiday);

// A quotation row cut into a stock record of `day` (board code "SEC" or "GEM"); code 0 when the
// row does not begin with a positive stock code.
StockRecord cutQuotationRow(std::string_view line, const std::string& board, xbase::Date day);
// The line with the first "*", "%" and "#" within its first 8 bytes blanked.
std::string blankRowMarks(std::string line);

// The readers: one board's report text into `out`. False, with the reason logged, when the text
// misses a section the day cannot do without (main board: the second closing-quotation heading,
// the end of the quotations, any quotation row, the index, any short-selling row and, when deal
// detail is wanted, any sales record; growth board: the heading, the end of the quotations, any
// quotation row), or when it shows that markup broke the report's layout (a damaged page): a
// line among the rows of a section that holds values but is no row of it, rows run together in
// one line, a section's closing line run together with other text, a sales-record token of a deal
// cut in two, sales-record lines run together, a stock quoted, listed or given sales records a
// second time. A line among the rows without any of a row's values is a heading that the printed
// report repeats on every page (a continued title with its page number, column headings) and is
// passed over. A line with the shape of a row that cannot be read, or that begins with a code but
// lost its values, is left out, told by one line of the log.
bool readMainBoard(const std::string& path, ReportRun& run, SummaryData& out);
bool readGemBoard(const std::string& path, ReportRun& run, SummaryData& out);

// The summary generation of one day: both checks, the date of both reports against
// run.tradeDate, both readers, and the summary data file S<yymmdd>.DAT in run.dataFolder. True
// when the data file was written; a day that fails leaves no data file of this run behind.
bool generateSummary(const std::string& mainText, const std::string& gemText, ReportRun& run);

}  // namespace download
