#include "download/report_parser.h"

#include <algorithm>

#include "common/error_log.h"
#include "common/language.h"
#include "download/report_text.h"
#include "platform/text/big5.h"

namespace download {
namespace {

using namespace kit::literals;
using xbase::Date;

constexpr double kCheckSeconds = 5;
constexpr double kReaderSeconds = 8;
const Date kSkipValueFrom = Date::fromYmd(2011, 4, 4);
const char* const kDashes19 = "-------------------";
const char* const kDashes15 = "---------------";

void report(double seconds, const std::string& text) {
  common::SAYANDKEEPERROR(seconds, text);
}

// A refusal of the day: told like a report, and kept as the day's reason (the first one counts).
// `cut`: the page came cut short or broken, so that a new download may help.
void refuse(ReportRun& run, double seconds, const std::string& text, bool cut = false) {
  report(seconds, text);
  if (run.failure.empty()) {
    run.failure = text;
  }
  run.refused = true;
  run.cutShort = run.cutShort || cut;
}

std::string passText(const char* eng, const char* chiUtf8) {
  return common::engChi(eng, kit::utf8ToBig5(chiUtf8));
}

// The facts a check gathers over a report.
struct Seen {
  bool holiday = false;
  bool board = false;
  bool daily = false;
  int otherInfo = 0;
  long lines = 0;
  bool dateLine = false;
  Date date;
};

Seen scanReport(const ReportLines& lines, bool gem, ReportRun& run) {
  Seen s;
  const std::string process = passText("Process ", "處理 ");
  // The headings in Big5, looked up once for all the lines.
  const std::string_view otherInfo = "其他資料"_b5;
  const std::string_view closed = "休市一天"_b5;
  const std::string_view closedToday = "是日休市"_b5;
  const std::string_view date = "日期"_b5;
  const std::string_view weekday = "星期"_b5;
  const std::string_view board =
      gem ? "GROWTH ENTERPRISE MARKET" : "MAIN BOARD AND TRADING ONLY STOCKS";
  for (std::string_view line : lines) {
    run.count(process);
    ++s.lines;
    if (big5Contains(line, otherInfo)) {
      ++s.otherInfo;
    } else if (gem ? big5Contains(line, "No Trading was recorded")
                   : (big5Contains(line, closed) || big5Contains(line, closedToday))) {
      s.holiday = true;
    } else if (big5Contains(line, board)) {
      s.board = true;
    } else if (big5Contains(line, "DAILY QUOTATIONS")) {
      s.daily = true;
    } else if (big5Contains(line, date) && big5Contains(line, weekday)) {
      s.dateLine = true;
      s.date = dateOfDateLine(line);
    }
  }
  return s;
}

bool check(const std::string& path, ReportRun& run, Date& date, bool& holiday, bool gem) {
  ReportLines lines;
  readReportLines(path, lines);  // a file that cannot be read is judged with nothing seen
  const Seen s = scanReport(lines, gem, run);
  holiday = s.holiday;
  date = s.date;
  if (s.holiday) {
    return false;
  }
  bool ok = false;
  if (!s.board) {
    refuse(run, kCheckSeconds,
           std::string(gem ? "STM900 Error:Not a GEM board report, check "
                           : "STM900 Error:Not a main board report, check ") +
               path);
  } else if (!s.daily) {
    refuse(run, kCheckSeconds, "STM900 Error:Not a daily report, check " + path);
  } else if (s.otherInfo != 2) {
    // A report without its closing heading (or with one too many) came cut or broken.
    refuse(run, kCheckSeconds, "STM900 Error:Raw file error, check " + path, true);
  } else if (gem && s.lines < 500) {
    refuse(run, kCheckSeconds, "STM900 Too less line in " + path, true);
  } else {
    ok = true;
  }
  if (s.date.isEmpty()) {
    refuse(run, kCheckSeconds, "STM900 Cannot get trade date in " + path);
    ok = false;
  }
  return ok;
}

// Reads the lines from `i` on until one holds `end` (consumed); true when it was found. The
// closing line is left in `closing`.
template <typename Each>
bool pass(const ReportLines& lines, size_t& i, ReportRun& run, const std::string& what,
          std::string_view end, Each each, std::string_view* closing = nullptr) {
  while (i < lines.size()) {
    const std::string_view line = lines[i++];
    run.count(what);
    if (big5Contains(line, end)) {
      if (closing != nullptr) {
        *closing = line;
      }
      return true;
    }
    each(line);
  }
  return false;
}

// The blank-separated tokens of a line.
std::vector<std::string_view> tokensOf(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t at = line.find_first_not_of(' ');
  while (at != std::string_view::npos) {
    const size_t blank = line.find(' ', at);
    tokens.push_back(line.substr(at, blank == std::string_view::npos ? blank : blank - at));
    at = blank == std::string_view::npos ? blank : line.find_first_not_of(' ', blank);
  }
  return tokens;
}

bool isNumberToken(std::string_view t) {
  return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '.') &&
         t.find_first_not_of("0123456789,.") == std::string_view::npos;
}

bool isDigits(std::string_view t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// A currency of a quotation row: three capital letters ("HKD", "USD", "RMB").
bool isCurrencyToken(std::string_view t) {
  return t.size() == 3 &&
         std::all_of(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A line with the shape of a quotation row, whatever its code reads: a currency followed by a
// value or "TRADING SUSPENDED", or (rows of the days before the currency column) eight values at
// its end.
bool quotationShaped(std::string_view line) {
  const std::vector<std::string_view> t = tokensOf(line);
  for (size_t k = 1; k + 1 < t.size(); ++k) {
    if (isCurrencyToken(t[k]) && (isNumberToken(t[k + 1]) || t[k + 1] == "TRADING")) {
      return true;
    }
  }
  if (t.size() >= 9 && std::all_of(t.end() - 8, t.end(), isNumberToken)) {
    return true;
  }
  return big5Contains(line, "TRADING SUSPENDED");
}

// A line with the shape of a short-selling row, whatever its code reads: four values at its end
// after a code and a name.
bool shortShaped(std::string_view line) {
  const std::vector<std::string_view> t = tokensOf(line);
  return t.size() >= 6 && std::all_of(t.end() - 4, t.end(), isNumberToken);
}

// The line that closes a section holds its dashes and nothing else: text run into it tells that
// the line ends of the report were lost (pre-formatted text closed early, a table opened inside
// the report).
bool onlyDashes(std::string_view line) {
  const std::string_view t = blanksTrimmed(line);
  return !t.empty() && t.find_first_not_of('-') == std::string_view::npos;
}

// A token of the sales records as the report writes them: a deal, shares "-" price with an
// optional trade-type letter before it, alone or in brackets; or a mark of the time of day ("<",
// ">", "//", "]<"). A deal cut in two by a broken line, or text run into the records, is none.
bool isSalesToken(std::string_view t) {
  if (big5Contains(t, "<") || big5Contains(t, ">") || big5Contains(t, "//")) {
    return true;
  }
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
    t = t.substr(1, t.size() - 2);
  }
  if (!t.empty() && t[0] >= 'A' && t[0] <= 'Z') {
    t.remove_prefix(1);
  }
  const size_t dash = t.find('-');
  return dash != std::string_view::npos && t[0] >= '1' && t[0] <= '9' &&
         isNumberToken(t.substr(0, dash)) && isNumberToken(t.substr(dash + 1));
}

// What a reader knows of the report text it reads: where damage is told once.
struct Reading {
  ReportRun& run;
  const std::string& path;
  bool damageTold = false;

  // Markup broke the report's layout: the day is refused as a damaged page (a new download may
  // mend it). The first sign is told, with the line that shows it.
  void damaged(const std::string& what, std::string_view line) {
    if (!damageTold) {
      damageTold = true;
      refuse(
          run, kReaderSeconds,
          "STM900 Error:Damaged page, " + what + ", check " + path +
              (blanksTrimmed(line).empty() ? std::string()
                                           : ": " + std::string(big5Prefix(trimBlanks(line), 80))),
          true);
    }
  }
  // A section of rows: the lines from `i` on up to the one that holds `dashes` (consumed), each
  // non-blank one to `each`; true when the closing line was found. It holds the dashes alone:
  // text run into it tells that the line ends of the report were lost.
  template <typename Each>
  bool section(const ReportLines& lines, size_t& i, const std::string& what,
               std::string_view dashes, const char* name, Each each) {
    std::string_view closing;
    const bool ended = pass(
        lines, i, run, what, dashes,
        [&](std::string_view line) {
          if (!blanksTrimmed(line).empty()) {
            each(line);
          }
        },
        &closing);
    if (ended && !onlyDashes(closing)) {
      damaged(std::string("the ") + name + " end in a line run together with other text", closing);
    }
    return ended;
  }
  // A row that cannot be read: left out, told by one line of the log.
  void leaveOut(const char* kind, const std::string& why, std::string_view line) {
    run.leaveOut(std::string(kind) + " line of " + path + " left out, " + why + ": " +
                 std::string(big5Prefix(trimBlanks(line), 80)));
  }
};

// Pass D of both boards: the sales-record lines that hold "-" or "[", trimmed. The number of
// stocks whose sales records were read; a line that holds anything but sales records, lines run
// together and a stock's sales records seen a second time are damage.
long salesPass(const ReportLines& lines, size_t& i, Reading& r) {
  const std::string what = passText("Process detail ", "處理買賣數據 ");
  long stocks = 0;
  bool started = false;  // a stock's first line was seen
  r.section(lines, i, what, kDashes19, "sales records", [&](std::string_view line) {
    const std::string_view trimmed = blanksTrimmed(line);
    // A stock's first line: its code and name, then from its "<" on the records.
    const size_t start = big5Find(trimmed, " <");
    const std::string_view records =
        start == std::string_view::npos ? trimmed : trimmed.substr(start + 1);
    const std::vector<std::string_view> tokens = tokensOf(records);
    if (!std::all_of(tokens.begin(), tokens.end(), isSalesToken)) {
      r.damaged("a sales-record line broken", line);
    }
    if (!big5Contains(trimmed, "-") && !big5Contains(trimmed, "[")) {
      return;  // marks alone
    }
    if (start != std::string_view::npos) {
      started = true;
      const std::string_view code = trimmed.substr(0, trimmed.find(' '));
      const int n = static_cast<int>(numberOf(code));
      if (!isDigits(code) || big5Find(trimmed, " <", start + 2) != std::string_view::npos) {
        r.damaged("sales-record lines run together", line);
      } else if (n > 0 && !r.run.salesSeen.insert(n).second) {
        r.damaged("the sales records of stock " + std::to_string(n) + " come a second time", line);
      } else if (n <= 0) {
        r.leaveOut("sales-record", "its code is no stock code", line);
      } else {
        ++stocks;
      }
    } else if (!started) {
      r.damaged("a sales record before the first stock of the sales records", line);
    }
    if (r.run.salesLine) {
      r.run.salesLine(trimmed);
    }
  });
  return stocks;
}

// Passes C and D: the text up to "股票名稱", then the sales records when detail is wanted. The
// number of stocks whose sales records were read, -1 when the sales records were not found.
long salesSection(const ReportLines& lines, size_t& i, Reading& r, const std::string& betweenText,
                  bool mainBoard) {
  const bool found = pass(lines, i, r.run, betweenText, "股票名稱"_b5, [](std::string_view) {});
  if (mainBoard && r.run.progress) {
    r.run.progress(passText("Process... ", "處理中..."));
  }
  if (!found) {
    return -1;
  }
  if (!r.run.needDetail) {
    return 0;
  }
  if (r.run.salesSectionStart) {
    r.run.salesSectionStart();
  }
  return salesPass(lines, i, r);
}

// Why a line of the quotation section that has the shape of a row is no whole quotation row, or
// nothing when it is one: its code is no stock code, or its values stop short.
std::string brokenRow(std::string_view line, Date day) {
  std::string rest = trimBlanks(blankRowMarks(std::string(line)));
  const std::string code = rest.substr(0, rest.find(' '));
  if (!isDigits(code) || numberOf(code) <= 0) {
    return "its code is no stock code";
  }
  rest = trimBlanks(std::string_view(rest).substr(std::min(rest.size(), code.size())));
  const std::string_view eng = big5Prefix(rest, 15);
  const std::string_view chi = big5Prefix(std::string_view(rest).substr(eng.size()), 16);
  rest = trimBlanks(std::string_view(rest).substr(eng.size() + chi.size()));
  if (big5Contains(rest, "TRADING SUSPENDED")) {
    return {};
  }
  const int values = !day.isEmpty() && day >= kSkipValueFrom ? 9 : 8;
  for (int k = 1; k < values; ++k) {
    if (cutToken(rest).empty()) {
      return "it holds fewer values than a quotation";
    }
  }
  return rest.empty() ? "it holds fewer values than a quotation" : std::string();
}

// The quotation rows of pass B; the number of rows taken, -1 when the section has no end. Every
// line with the shape of a row is judged: one that cannot be read is left out and told. Any
// other text among the rows, a closing line run together with other text and a stock quoted a
// second time are damage.
long quotationPass(const ReportLines& lines, size_t& i, Reading& r, const std::string& what,
                   const std::string& board, SummaryData& out) {
  long rows = 0;
  const bool ended = r.section(lines, i, what, kDashes19, "quotations", [&](std::string_view line) {
    if (!quotationShaped(line)) {
      r.damaged("a line that is no quotation among the quotations", line);
      return;
    }
    if (const std::string why = brokenRow(line, r.run.tradeDate); !why.empty()) {
      r.leaveOut("quotation", why, line);
      return;
    }
    StockRecord s = cutQuotationRow(blankRowMarks(std::string(line)), board, r.run.tradeDate);
    if (!r.run.quoted.insert(s.code).second) {
      r.damaged("stock " + std::to_string(s.code) + " is quoted a second time", line);
      return;
    }
    out.stocks.push_back(std::move(s));
    ++rows;
  });
  return ended ? rows : -1;
}

// The short-selling rows of pass F. Lines without a number before the first row are its
// headings; every other line is a row. A row that cannot be read is left out and told; any other
// text among the rows, a closing line run together with other text and a stock listed a second time
// are damage.
void shortPass(const ReportLines& lines, size_t& i, Reading& r, const std::string& what,
               SummaryData& out) {
  std::set<int> listed;
  bool rows = false;
  r.section(lines, i, what, kDashes15, "short-selling rows", [&](std::string_view line) {
    if (!shortShaped(line)) {
      // The headings come before the rows and hold no number.
      if (rows || line.find_first_of("0123456789") != std::string_view::npos) {
        r.damaged("a line that is no short-selling row among the short-selling rows", line);
      }
      return;
    }
    rows = true;
    std::string rest = trimBlanks(line);
    ShortSellRecord s;
    s.day = r.run.tradeDate;
    const std::string code = cutToken(rest);
    s.code = static_cast<int>(numberOf(code));
    cutToken(rest);
    const std::string shortShares = cutToken(rest);
    const std::string shortTurnover = cutToken(rest);
    const std::string shares = cutToken(rest);
    if (!isDigits(code) || s.code <= 0) {
      r.leaveOut("short-selling", "its code is no stock code", line);
      return;
    }
    if (!isNumberToken(shortShares) || !isNumberToken(shortTurnover) || !isNumberToken(shares) ||
        !isNumberToken(rest)) {
      r.leaveOut("short-selling", "its values do not read as a short-selling row", line);
      return;
    }
    if (!listed.insert(s.code).second) {
      r.damaged("stock " + std::to_string(s.code) + " is listed a second time", line);
      return;
    }
    s.shortShares = numberOf(shortShares);
    s.shortTurnover = numberOf(shortTurnover);
    s.shares = numberOf(shares);
    s.turnover = numberOf(rest);
    s.percent = s.turnover != 0 ? s.shortTurnover / s.turnover * 100 : 0;
    out.shortSells.push_back(s);
  });
}

// A report whose closing heading "其他資料" does not follow its last section came cut short (a
// page closed early, or markup that swallowed part of it): the rows behind the cut are lost.
bool endsAfter(const ReportLines& lines, size_t from) {
  const std::string_view otherInfo = "其他資料"_b5;
  for (size_t k = from; k < lines.size(); ++k) {
    if (big5Contains(lines[k], otherInfo)) {
      return true;
    }
  }
  return false;
}

double marketValue(std::string_view line) {
  const size_t colon = big5Find(line, ":");
  return numberOf(trimBlanks(colon == std::string_view::npos ? line : line.substr(colon + 1)));
}

// The index row: three numbers after "INDEX" (the first four bytes dropped when there is none),
// each ended by a blank; the day's index is the second (the first when the second is 0), the
// previous index the third. A number with no blank behind it reads as 0.
void indexRow(std::string_view line, MarketRecord& m) {
  const size_t at = big5Find(line, "INDEX");
  std::string_view rest = at == std::string_view::npos
                              ? line.substr(std::min<size_t>(4, line.size()))
                              : line.substr(at + 5);
  double numbers[3] = {0, 0, 0};
  for (double& n : numbers) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(start);
    const size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) {
      break;
    }
    n = numberOf(rest.substr(0, blank));
    rest.remove_prefix(blank);
  }
  m.index = numbers[1] != 0 ? numbers[1] : numbers[0];
  m.previousIndex = numbers[2];
}

}  // namespace

void ReportRun::count(const std::string& what) {
  ++readCount;
  if (++screenCount >= 1234) {
    if (progress) {
      progress(what + " HTM " + tradeDate.toText() + " " + std::to_string(readCount));
    }
    screenCount = 0;
  }
}

void ReportRun::leaveOut(const std::string& why) {
  const std::string text = "STM900 Error:" + why;
  common::appendErrorLog(text);
  leftOut.push_back(text);
}

bool checkMainReport(const std::string& path, ReportRun& run, Date& date, bool& holiday) {
  return check(path, run, date, holiday, false);
}

bool checkGemReport(const std::string& path, ReportRun& run, Date& date, bool& holiday) {
  return check(path, run, date, holiday, true);
}

std::string blankRowMarks(std::string line) {
  for (char mark : {'*', '%', '#'}) {
    const size_t at = big5Find(line, std::string(1, mark));
    if (at != std::string::npos && at < 8) {
      line[at] = ' ';
    }
  }
  return line;
}

StockRecord cutQuotationRow(std::string_view line, const std::string& board, Date day) {
  StockRecord r;
  r.day = day;
  std::string rest = trimBlanks(line);
  const size_t blank = rest.find(' ');
  r.code = static_cast<int>(numberOf(rest.substr(0, blank)));
  rest = blank == std::string::npos ? std::string() : trimBlanks(rest.substr(blank + 1));
  const std::string_view eng = big5Prefix(rest, 15);
  const std::string_view chi = big5Prefix(std::string_view(rest).substr(eng.size()), 16);
  r.engName = std::string(eng);
  r.chiName = big5RemoveAll(trimBlanks(chi), "\xA1\x40");
  rest = trimBlanks(std::string_view(rest).substr(eng.size() + chi.size()));
  if (r.code <= 0) {
    r.code = 0;
    return r;
  }
  r.board = board;
  if (big5Contains(rest, "TRADING SUSPENDED")) {
    r.suspended = true;
    return r;
  }
  if (!day.isEmpty() && day >= kSkipValueFrom) {
    cutToken(rest);
  }
  double* values[] = {&r.preClose, &r.bid, &r.ask, &r.high, &r.low, &r.close, &r.shares};
  for (double* v : values) {
    *v = numberOf(cutToken(rest));
  }
  r.turnover = numberOf(rest);
  if (board != "GEM" && (big5Contains(r.engName, "@") || big5Contains(r.engName, "#") ||
                         r.engName.compare(0, 4, "EFN ") == 0)) {
    r.board = "WAR";
  }
  return r;
}

bool readMainBoard(const std::string& path, ReportRun& run, SummaryData& out) {
  ReportLines lines;
  if (!readReportLines(path, lines)) {
    report(kReaderSeconds, "STM900 Cannot open " + path);
    return false;
  }
  MarketRecord m;
  m.day = run.tradeDate;
  size_t i = 0;
  int headings = 0;
  const std::string summaryText = passText("Process summary ", "處理收市數據 ");
  const std::string processText = passText("Process ", "處理 ");
  const std::string_view turnover = "金額(HK$)"_b5;
  const std::string_view shares = "股數(Shares)"_b5;
  const std::string_view deals = "宗數(Deals)"_b5;
  const std::string_view quotations = "報價"_b5;
  const std::string_view index = "恆生指數"_b5;
  while (i < lines.size() && headings < 2) {
    const std::string_view line = lines[i++];
    run.count(summaryText);
    if (big5Contains(line, turnover)) {
      m.turnover = marketValue(line);
    } else if (big5Contains(line, shares)) {
      m.shares = marketValue(line);
    } else if (big5Contains(line, deals)) {
      m.deals = marketValue(line);
    } else if (big5Contains(line, quotations)) {
      ++headings;
    } else if (big5Contains(line, index)) {
      indexRow(line, m);
    }
  }
  const std::pair<double, const char*> market[] = {
      {m.index, "STM900 Error:xDlyHsiPt    is empty, check "},
      {m.shares, "STM900 Error:xHsiShaTrade is empty, check "},
      {m.turnover, "STM900 Error:xHsiTurnOver is empty, check "},
      {m.deals, "STM900 Error:xNoOfDeal    is empty, check "},
      {m.previousIndex, "STM900 Error:xPreHsiPt    is empty, check "},
  };
  for (const auto& [value, text] : market) {
    if (value == 0) {
      report(kReaderSeconds, text + path);
    }
  }
  Reading reading{run, path};
  bool whole = true;
  long rows = 0;
  if (headings < 2) {
    refuse(run, kReaderSeconds, "STM900 Error:Cannot find second close rate tag, check " + path);
    whole = false;
  } else {
    rows = quotationPass(lines, i, reading, summaryText, "SEC", out);
    if (rows < 0) {
      refuse(run, kReaderSeconds, "STM900 Error:The quotations have no end, check " + path, true);
      whole = false;
    } else if (rows == 0) {
      // Every trading day quotes stocks: a page without them lost them.
      refuse(run, kReaderSeconds, "STM900 Error:No quotation row, check " + path, true);
      whole = false;
    }
  }
  const long salesStocks = salesSection(lines, i, reading, processText, true);
  size_t lastSection = i;
  const bool shortReport =
      pass(lines, i, run, processText, "賣空成交-每日報表"_b5, [](std::string_view) {});
  if (shortReport) {
    shortPass(lines, i, reading, processText, out);
    lastSection = i;
  }
  if (whole && !endsAfter(lines, lastSection)) {
    refuse(run, kReaderSeconds, "STM900 Error:The report is cut short, check " + path, true);
    whole = false;
  }
  // The sections that every trading day fills: found empty, the page lost them.
  if (whole && salesStocks == 0 && run.needDetail) {
    reading.damaged("the sales records are empty", "");
  }
  if (out.shortSells.empty()) {
    if (whole) {
      refuse(run, kReaderSeconds, "STM900 Error:no short sell today, check " + path, true);
      whole = false;
    } else {
      report(kReaderSeconds, "STM900 Error:no short sell today, check " + path);
    }
  }
  whole = whole && !reading.damageTold;
  if (m.index > 0) {
    out.market = m;
  } else {
    if (run.failure.empty()) {
      run.failure = "STM900 Error:xDlyHsiPt    is empty, check " + path;
    }
    run.refused = true;
    whole = false;
  }
  if (out.stocks.size() + out.shortSells.size() + (out.market ? 1 : 0) < 500) {
    report(kReaderSeconds, "STM900 Error:Summary checksum too small today, check " + path);
  }
  return whole;
}

bool readGemBoard(const std::string& path, ReportRun& run, SummaryData& out) {
  ReportLines lines;
  if (!readReportLines(path, lines)) {
    report(kReaderSeconds, "STM900 Cannot open " + path);
    return false;
  }
  size_t i = 0;
  int headings = 0;
  const std::string summaryText = passText("Process summary ", "處理收市數據 ");
  const std::string processText = passText("Process ", "處理 ");
  const std::string_view quotations = "報價"_b5;
  while (i < lines.size() && headings < 2) {
    run.count(summaryText);
    if (big5Contains(lines[i++], quotations)) {
      ++headings;
    }
  }
  Reading reading{run, path};
  bool whole = true;
  if (headings < 2) {
    refuse(run, kReaderSeconds, "STM900 Error:Cannot find second close rate tag, check " + path);
    whole = false;
  } else {
    const long rows = quotationPass(lines, i, reading, processText, "GEM", out);
    if (rows <= 0) {
      refuse(run, kReaderSeconds,
             std::string(rows < 0 ? "STM900 Error:The quotations have no end, check "
                                  : "STM900 Error:No quotation row, check ") +
                 path,
             true);
      whole = false;
    }
  }
  salesSection(lines, i, reading, processText, false);
  if (whole && !endsAfter(lines, i)) {
    refuse(run, kReaderSeconds, "STM900 Error:The report is cut short, check " + path, true);
    whole = false;
  }
  return whole && !reading.damageTold;
}

bool generateSummary(const std::string& mainText, const std::string& gemText, ReportRun& run) {
  Date mainDate;
  Date gemDate;
  bool holiday = false;
  run.holiday = false;
  run.failure.clear();
  run.refused = false;
  run.cutShort = false;
  run.quoted.clear();
  run.salesSeen.clear();
  if (!checkMainReport(mainText, run, mainDate, holiday) ||
      !checkGemReport(gemText, run, gemDate, holiday)) {
    run.holiday = holiday;
    return false;
  }
  for (const auto& [date, path] : {std::pair{mainDate, mainText}, std::pair{gemDate, gemText}}) {
    if (date != run.tradeDate) {
      refuse(run, kCheckSeconds,
             "STM900 Error:Report of " + date.toText() + " is not of " + run.tradeDate.toText() +
                 ", check " + path);
      return false;
    }
  }
  SummaryData data;
  const bool mainWhole = readMainBoard(mainText, run, data);
  const bool gemWhole = readGemBoard(gemText, run, data);
  if (!mainWhole || !gemWhole) {
    report(kReaderSeconds, "STM900 Error:No data file for " + run.tradeDate.toText() +
                               ": the reports are incomplete");
    return false;
  }
  const std::string file = summaryFileName(run.tradeDate);
  auto leftOut = [&run, &file](const std::string& why) {
    run.leaveOut(why + " - left out of " + file);
  };
  if (xbase::Status s = writeSummaryFile(run.dataFolder, run.tradeDate, data, leftOut); !s.ok()) {
    report(kReaderSeconds, "STM900 Error:" + s.message());
    return false;
  }
  return true;
}

}  // namespace download
