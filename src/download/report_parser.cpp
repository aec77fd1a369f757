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

// Why a line of the quotation section that begins with a number is no whole quotation row, or
// nothing when it is one: its code is no plain number, or its values stop short (a row cut by a
// broken page).
std::string brokenRow(std::string_view line, Date day) {
  std::string rest = trimBlanks(blankRowMarks(std::string(line)));
  const std::string code = rest.substr(0, rest.find(' '));
  if (code.find_first_not_of("0123456789") != std::string::npos) {
    return "its code is no number";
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

// The quotation rows of pass B; the number of rows taken, -1 when the section has no end. A line
// that begins like a row but is none, and a stock quoted a second time, are left out and told.
long quotationPass(const ReportLines& lines, size_t& i, ReportRun& run, const std::string& what,
                   const std::string& board, SummaryData& out, const std::string& path) {
  long rows = 0;
  const bool ended = pass(lines, i, run, what, kDashes19, [&](std::string_view line) {
    StockRecord r = cutQuotationRow(blankRowMarks(std::string(line)), board, run.tradeDate);
    if (r.code <= 0) {
      return;
    }
    std::string why = brokenRow(line, run.tradeDate);
    if (why.empty() && !run.quoted.insert(r.code).second) {
      why = "stock " + std::to_string(r.code) + " is quoted twice";
    }
    if (!why.empty()) {
      run.leaveOut("quotation line of " + path + " left out, " + why + ": " +
                   std::string(big5Prefix(trimBlanks(line), 80)));
      return;
    }
    out.stocks.push_back(std::move(r));
    ++rows;
  });
  return ended ? rows : -1;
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
  bool whole = true;
  long rows = 0;
  if (headings < 2) {
    refuse(run, kReaderSeconds, "STM900 Error:Cannot find second close rate tag, check " + path);
    whole = false;
  } else {
    rows = quotationPass(lines, i, run, summaryText, "SEC", out, path);
    if (rows < 0) {
      refuse(run, kReaderSeconds, "STM900 Error:The quotations have no end, check " + path, true);
      whole = false;
    } else if (rows == 0) {
      refuse(run, kReaderSeconds, "STM900 Error:No quotation row, check " + path);
      whole = false;
    }
  }
  salesSection(lines, i, run, processText, true);
  size_t lastSection = i;
  const bool shortReport =
      pass(lines, i, run, processText, "賣空成交-每日報表"_b5, [](std::string_view) {});
  if (shortReport) {
    std::set<int> listed;
    pass(lines, i, run, processText, kDashes15, [&](std::string_view line) {
      std::string rest = trimBlanks(line);
      ShortSellRecord s;
      s.day = run.tradeDate;
      const std::string code = cutToken(rest);
      s.code = static_cast<int>(numberOf(code));
      if (s.code <= 0) {
        return;
      }
      cutToken(rest);
      const std::string shortShares = cutToken(rest);
      const std::string shortTurnover = cutToken(rest);
      const std::string shares = cutToken(rest);
      // A row cut short, or a stock listed twice, is left out and told.
      std::string why;
      if (code.find_first_not_of("0123456789") != std::string::npos || shares.empty() ||
          rest.empty()) {
        why = "it holds fewer values than a short-selling row";
      } else if (!listed.insert(s.code).second) {
        why = "stock " + std::to_string(s.code) + " is listed twice";
      }
      if (!why.empty()) {
        run.leaveOut("short-selling line of " + path + " left out, " + why + ": " +
                     std::string(big5Prefix(trimBlanks(line), 80)));
        return;
      }
      s.shortShares = numberOf(shortShares);
      s.shortTurnover = numberOf(shortTurnover);
      s.shares = numberOf(shares);
      s.turnover = numberOf(rest);
      s.percent = s.turnover != 0 ? s.shortTurnover / s.turnover * 100 : 0;
      out.shortSells.push_back(s);
    });
    lastSection = i;
  }
  if (whole && !endsAfter(lines, lastSection)) {
    refuse(run, kReaderSeconds, "STM900 Error:The report is cut short, check " + path, true);
    whole = false;
  }
  if (out.shortSells.empty()) {
    report(kReaderSeconds, "STM900 Error:no short sell today, check " + path);
  }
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
  bool whole = true;
  if (headings < 2) {
    refuse(run, kReaderSeconds, "STM900 Error:Cannot find second close rate tag, check " + path);
    whole = false;
  } else {
    const long rows = quotationPass(lines, i, run, processText, "GEM", out, path);
    if (rows <= 0) {
      refuse(run, kReaderSeconds,
             std::string(rows < 0 ? "STM900 Error:The quotations have no end, check "
                                  : "STM900 Error:No quotation row, check ") +
                 path,
             rows < 0);
      whole = false;
    }
  }
  salesSection(lines, i, run, processText, false);
  if (whole && !endsAfter(lines, i)) {
    refuse(run, kReaderSeconds, "STM900 Error:The report is cut short, check " + path, true);
    whole = false;
  }
  return whole;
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
