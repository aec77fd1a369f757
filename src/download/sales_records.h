#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "download/report_parser.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace xbase {
class WorkArea;
}

namespace download {

// The sales-record work table STM900 (alias "Stm900") in the program's folder: one row per
// token of a sales-record line, StCode N5 and TransStr C40, in the order the tokens were read
// (the record order is the walk's order: a stock's tokens stay together and in report order).
// Every driver opens it exclusively, empties it before each day and after its last day.
xbase::Status registerWorkTable(xbase::DataDictionary& dictionary);

class SalesWorkTable {
 public:
  SalesWorkTable() = default;
  ~SalesWorkTable();
  SalesWorkTable(const SalesWorkTable&) = delete;
  SalesWorkTable& operator=(const SalesWorkTable&) = delete;

  // Opens STM900 exclusively in the active workspace (two tries); false when it is not open.
  bool open();
  void close();
  bool isOpen() const { return m_area != nullptr; }
  // Removes every row.
  xbase::Status zap();
  xbase::Status append(int code, std::string_view token);
  // Calls `each` for every row in record order; stops at the first error.
  // The token comes without its trailing blanks and is valid during the call only.
  xbase::Status walk(const std::function<void(int code, std::string_view token)>& each);

 private:
  xbase::WorkArea* m_area = nullptr;
  std::string m_alias;
  // Positions of StCode and TransStr, found once when the table opens.
  int m_codeField = -1;
  int m_tokenField = -1;
};

// Keeps the tokens of a day's sales-record lines under their stocks. A stock's first line sets
// the stock; lines before the first stock (and the lines of a stock whose code is no number) are
// dropped. Each token becomes one row.
class SalesCollector {
 public:
  explicit SalesCollector(std::function<void(int, std::string_view)> store)
      : m_store(std::move(store)) {}
  void startSection() { m_code = 0; }
  void add(const SalesLine& line);

 private:
  std::function<void(int, std::string_view)> m_store;
  int m_code = 0;
};

// One deal token judged: a deal (shares "-" price, an optional trade-type letter before it), a
// time-of-day mark ("am" for ">", "pm" for "//", "af" for "]<"), or nothing.
struct SalesToken {
  enum class Kind { kNothing, kDeal, kMark } kind = Kind::kNothing;
  std::string type = "0";  // the trade-type letter, "0" for an ordinary deal
  double shares = 0;
  double price = 0;
  std::string mark;
};
SalesToken judgeToken(std::string_view token);

// The detail generation of run.tradeDate from the rows of the work table: the detail data file
// D<yymmdd>.DAT in run.dataFolder. False, with the reason logged and no data file written, when
// a deal does not fit its record (more than 9999 deals of a stock, a value too wide) or the file
// cannot be written. A day without rows gets an empty data file and a logged note; fewer than
// 500 deals a logged warning naming `mainText`.
bool generateDetail(SalesWorkTable& table, ReportRun& run, const std::string& mainText);

// One report day as every driver runs it: empties the work table, sets the day's read count to 0,
// runs the summary generation with the sales records going to the work table, and after a
// written summary file the detail generation when run.needDetail is set. True when the summary
// data file was written.
bool generateDay(SalesWorkTable& table, ReportRun& run, const std::string& mainText,
                 const std::string& gemText);

}  // namespace download
