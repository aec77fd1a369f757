#include "download/report_parser.h"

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
  for (std::string_view line : lines) {
    run.count(process);
    ++s.lines;
    if (big5Contains(line, "其他資料"_b5)) {
      ++s.otherInfo;
    } else if (gem ? big5Contains(line, "No Trading was recorded")
                   : (big5Contains(line, "休市一天"_b5) || big5Contains(line, "是日休市"_b5))) {
      s.holiday = true;
    } else if (big5Contains(
                   line, gem ? "GROWTH ENTERPRISE MARKET" : "MAIN BOARD AND TRADING ONLY STOCKS")) {
      s.board = true;
    } else if (big5Contains(line, "DAILY QUOTATIONS")) {
      s.daily = true;
    } else if (big5Contains(line, "日期"_b5) && big5Contains(line, "星期"_b5)) {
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
    report(kCheckSeconds, std::string(gem ? "STM900 Error:Not a GEM board report, check "
                                          : "STM900 Error:Not a main board report, check ") +
                              path);
  } else if (!s.daily) {
    report(kCheckSeconds, "STM900 Error:Not a daily report, check " + path);
  } else if (s.otherInfo != 2) {
    report(kCheckSeconds, "STM900 Error:Raw file error, check " + path);
  } else if (gem && s.lines < 500) {
    report(kCheckSeconds, "STM900 Too less line in " + path);
  } else {
    ok = true;
  }
  if (s.date.isEmpty()) {
    report(kCheckSeconds, "STM900 Cannot get trade date in " + path);
    ok = false;
  }
  return ok;
}

// Reads the lines from `i` on until one holds `end` (consumed); true when it was found.
template <typename Each>
bool pass(const ReportLines& lines, size_t& i, ReportRun& run, const std::string& what,
          std::string_view end, Each each) {
  while (i < lines.size()) {
    const std::string_view line = lines[i++];
    run.count(what);
    if (big5Contains(line, end)) {
      return true;
    }
    each(line);
  }
  return false;
}

// Pass D of both boards: the sales-record lines that hold "-" or "[", trimmed.
void salesPass(const ReportLines& lines, size_t& i, ReportRun& run) {
  const std::string what = passText("Process detail ", "處理買賣數據 ");
  pass(lines, i, run, what, kDashes19, [&](std::string_view line) {
    const std::string_view trimmed = blanksTrimmed(line);
    if ((big5Contains(trimmed, "-") || big5Contains(trimmed, "[")) && run.salesLine) {
      run.salesLine(trimmed);
    }
  });
}

// Passes C and D: the text up to "股票名稱", then the sales records when detail is wanted.
void salesSection(const ReportLines& lines, size_t& i, ReportRun& run,
                  const std::string& betweenText, bool mainBoard) {
  const bool found = pass(lines, i, run, betweenText, "股票名稱"_b5, [](std::string_view) {});
  if (mainBoard && run.progress) {
    run.progress(passText("Process... ", "處理中..."));
  }
  if (found && run.needDetail) {
    if (run.salesSectionStart) {
      run.salesSectionStart();
    }
    salesPass(lines, i, run);
  }
}

// The quotation rows of pass B; the number of rows taken, -1 when the section has no end.
long quotationPass(const ReportLines& lines, size_t& i, ReportRun& run, const std::string& what,
                   const std::string& board, SummaryData& out) {
  long rows = 0;
  const bool ended = pass(lines, i, run, what, kDashes19, [&](std::string_view line) {
    StockRecord r = cutQuotationRow(blankRowMarks(std::string(line)), board, run.tradeDate);
    if (r.code > 0) {
      out.stocks.push_back(std::move(r));
      ++rows;
    }
  });
  return ended ? rows : -1;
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
  while (i < lines.size() && headings < 2) {
    const std::string_view line = lines[i++];
    run.count(summaryText);
    if (big5Contains(line, "金額(HK$)"_b5)) {
      m.turnover = marketValue(line);
    } else if (big5Contains(line, "股數(Shares)"_b5)) {
      m.shares = marketValue(line);
    } else if (big5Contains(line, "宗數(Deals)"_b5)) {
      m.deals = marketValue(line);
    } else if (big5Contains(line, "報價"_b5)) {
      ++headings;
    } else if (big5Contains(line, "恆生指數"_b5)) {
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
  bool whole = true;
  long rows = 0;
  if (headings < 2) {
    report(kReaderSeconds, "STM900 Error:Cannot find second close rate tag, check " + path);
    whole = false;
  } else {
    rows = quotationPass(lines, i, run, summaryText, "SEC", out);
    if (rows < 0) {
      report(kReaderSeconds, "STM900 Error:The quotations have no end, check " + path);
      whole = false;
    } else if (rows == 0) {
      report(kReaderSeconds, "STM900 Error:No quotation row, check " + path);
      whole = false;
    }
  }
  salesSection(lines, i, run, processText, true);
  const bool shortReport =
      pass(lines, i, run, processText, "賣空成交-每日報表"_b5, [](std::string_view) {});
  if (shortReport) {
    pass(lines, i, run, processText, kDashes15, [&](std::string_view line) {
      std::string rest = trimBlanks(line);
      ShortSellRecord s;
      s.day = run.tradeDate;
      s.code = static_cast<int>(numberOf(cutToken(rest)));
      if (s.code <= 0) {
        return;
      }
      cutToken(rest);
      s.shortShares = numberOf(cutToken(rest));
      s.shortTurnover = numberOf(cutToken(rest));
      s.shares = numberOf(cutToken(rest));
      s.turnover = numberOf(rest);
      s.percent = s.turnover != 0 ? s.shortTurnover / s.turnover * 100 : 0;
      out.shortSells.push_back(s);
    });
  }
  if (out.shortSells.empty()) {
    report(kReaderSeconds, "STM900 Error:no short sell today, check " + path);
  }
  if (m.index > 0) {
    out.market = m;
  } else {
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
  while (i < lines.size() && headings < 2) {
    run.count(summaryText);
    if (big5Contains(lines[i++], "報價"_b5)) {
      ++headings;
    }
  }
  bool whole = true;
  if (headings < 2) {
    report(kReaderSeconds, "STM900 Error:Cannot find second close rate tag, check " + path);
    whole = false;
  } else {
    const long rows = quotationPass(lines, i, run, processText, "GEM", out);
    if (rows <= 0) {
      report(kReaderSeconds,
             std::string(rows < 0 ? "STM900 Error:The quotations have no end, check "
                                  : "STM900 Error:No quotation row, check ") +
                 path);
      whole = false;
    }
  }
  salesSection(lines, i, run, processText, false);
  return whole;
}

bool generateSummary(const std::string& mainText, const std::string& gemText, ReportRun& run) {
  Date mainDate;
  Date gemDate;
  bool holiday = false;
  run.holiday = false;
  if (!checkMainReport(mainText, run, mainDate, holiday) ||
      !checkGemReport(gemText, run, gemDate, holiday)) {
    run.holiday = holiday;
    return false;
  }
  for (const auto& [date, path] : {std::pair{mainDate, mainText}, std::pair{gemDate, gemText}}) {
    if (date != run.tradeDate) {
      report(kCheckSeconds, "STM900 Error:Report of " + date.toText() + " is not of " +
                                run.tradeDate.toText() + ", check " + path);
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
  if (xbase::Status s = writeSummaryFile(run.dataFolder, run.tradeDate, data); !s.ok()) {
    report(kReaderSeconds, "STM900 Error:" + s.message());
    return false;
  }
  return true;
}

}  // namespace download
