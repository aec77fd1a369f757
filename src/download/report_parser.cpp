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

// The blank-separated tokens of a line, each a view into it. A line is cut once and every
// judgement of it works on the cut; the room is kept from line to line.
class LineTokens {
 public:
  void cut(std::string_view line) {
    m_line = line;
    m_tokens.clear();
    size_t at = line.find_first_not_of(' ');
    while (at != std::string_view::npos) {
      const size_t blank = line.find(' ', at);
      m_tokens.push_back(line.substr(at, blank == std::string_view::npos ? blank : blank - at));
      at = blank == std::string_view::npos ? blank : line.find_first_not_of(' ', blank);
    }
  }
  std::string_view line() const { return m_line; }
  size_t size() const { return m_tokens.size(); }
  bool empty() const { return m_tokens.empty(); }
  std::string_view operator[](size_t k) const { return m_tokens[k]; }
  // The tokens from `k` on.
  std::span<const std::string_view> from(size_t k) const {
    return std::span<const std::string_view>(m_tokens).subspan(k);
  }
  auto begin() const { return m_tokens.begin(); }
  auto end() const { return m_tokens.end(); }
  // Where token `k` starts in the line.
  size_t offset(size_t k) const { return static_cast<size_t>(m_tokens[k].data() - m_line.data()); }

 private:
  std::string_view m_line;
  std::vector<std::string_view> m_tokens;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isNumberToken(std::string_view t) {
  return !t.empty() && (isDigit(t[0]) || t[0] == '.') &&
         t.find_first_not_of("0123456789,.") == std::string_view::npos;
}

bool isDigits(std::string_view t) {
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// A token that carries one of a row's values: a price or a comma-grouped figure, alone or within
// a deal ("41.05", "5,123,456", "2,000-41.00", "C20,000"). A plain whole number, such as a stock
// code or a page number, carries none. (Neither "," nor "." nor a digit is ever the second byte
// of a Chinese character, so no name is taken for a value.)
bool carriesValue(std::string_view t) {
  for (size_t k = 1; k + 1 < t.size(); ++k) {
    if ((t[k] == '.' || t[k] == ',') && isDigit(t[k - 1]) && isDigit(t[k + 1])) {
      return true;
    }
  }
  return false;
}

bool holdsValue(const LineTokens& t) {
  return std::any_of(t.begin(), t.end(), carriesValue);
}

// Of a line that holds none of a row's values: one that begins with a code is a row that lost its
// values; any other is a heading that the printed report repeats on each page (a continued title
// with its page number, column headings).
bool beginsWithCode(const LineTokens& t) {
  return !t.empty() && isDigits(t[0]);
}

// A currency of a quotation row: three capital letters ("HKD", "USD", "RMB").
bool isCurrencyToken(std::string_view t) {
  return t.size() == 3 &&
         std::all_of(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A line with the shape of a quotation row, whatever its code reads: a currency followed by a
// value or "TRADING SUSPENDED", or (rows of the days before the currency column) eight values at
// its end.
bool quotationShaped(const LineTokens& t) {
  for (size_t k = 1; k + 1 < t.size(); ++k) {
    if (isCurrencyToken(t[k]) && (isNumberToken(t[k + 1]) || t[k + 1] == "TRADING")) {
      return true;
    }
  }
  if (t.size() >= 9 && std::all_of(t.end() - 8, t.end(), isNumberToken)) {
    return true;
  }
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k] == "TRADING" && t[k + 1] == "SUSPENDED") {
      return true;
    }
  }
  return false;
}

// A line with the shape of a short-selling row, whatever its code reads: four values at its end
// after a code and a name.
bool shortShaped(const LineTokens& t) {
  return t.size() >= 6 && std::all_of(t.end() - 4, t.end(), isNumberToken);
}

// The line that closes a section holds its dashes and nothing else: text run into it tells that
// the line ends of the report were lost (pre-formatted text closed early, a table opened inside
// the report).
bool onlyDashes(std::string_view line) {
  const std::string_view t = blanksTrimmed(line);
  return !t.empty() && t.find_first_not_of('-') == std::string_view::npos;
}

// Reads a figure as the report writes it from `k` on: digits, in groups of three behind the first
// when commas group them, then (`decimals`) an optional point with digits. False when it is cut
// (a group short, a point without digits) or no figure starts there; `k` ends behind it.
bool readFigure(std::string_view t, size_t& k, bool decimals) {
  size_t run = 0;  // digits since the last comma
  bool grouped = false;
  for (; k < t.size() && (isDigit(t[k]) || t[k] == ','); ++k) {
    if (t[k] != ',') {
      ++run;
    } else if (run == 0 || run > 3 || (grouped && run != 3)) {
      return false;
    } else {
      grouped = true;
      run = 0;
    }
  }
  if (run == 0 || (grouped && run != 3)) {
    return false;
  }
  if (!decimals || k == t.size() || t[k] != '.') {
    return true;
  }
  const size_t point = k++;
  while (k < t.size() && isDigit(t[k])) {
    ++k;
  }
  return k > point + 1;
}

bool isWrittenFigure(std::string_view t, bool decimals) {
  size_t k = 0;
  return readFigure(t, k, decimals) && k == t.size();
}

// What a token of the sales records is to the checks. A deal: shares "-" price, or a figure alone
// (shares without a price), with a trade-type letter or brackets around it. Broken: a deal cut by
// a lost line end or text run into it: a "-" without a figure on one side of it, a figure whose
// digits are cut ("1,0", "41."), digits among other characters. Anything else is sound and no
// deal: a mark of the time of day ("<", ">", "//", "]<"), a trade-type letter alone, a word, a
// whole number alone (a page number), the empty token.
enum class SalesShape { kOther, kDeal, kBroken };

SalesShape salesShape(std::string_view t) {
  // The common deal, read in one pass: a letter, the shares, "-", the price.
  size_t k = !t.empty() && t[0] >= 'A' && t[0] <= 'Z' ? 1 : 0;
  if (k < t.size() && t[k] >= '1' && t[k] <= '9' && readFigure(t, k, false) && k < t.size() &&
      t[k] == '-' && readFigure(t, ++k, true) && k == t.size()) {
    return SalesShape::kDeal;
  }
  if (t.find_first_of("<>") != std::string_view::npos || t.find("//") != std::string_view::npos) {
    // A mark, or a mark run into a deal: never a sign of damage.
    return carriesValue(t) ? SalesShape::kDeal : SalesShape::kOther;
  }
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
    t = t.substr(1, t.size() - 2);
  }
  if (!t.empty() && t[0] >= 'A' && t[0] <= 'Z') {
    t.remove_prefix(1);
  }
  if (std::none_of(t.begin(), t.end(), isDigit)) {
    return SalesShape::kOther;
  }
  const size_t dash = t.find('-');
  if (dash == std::string_view::npos) {
    return !isWrittenFigure(t, true) ? SalesShape::kBroken
           : carriesValue(t)         ? SalesShape::kDeal
                                     : SalesShape::kOther;
  }
  const std::string_view shares = t.substr(0, dash);
  const bool whole = !shares.empty() && shares[0] != '0' && isWrittenFigure(shares, false) &&
                     isWrittenFigure(t.substr(dash + 1), true);
  return whole ? SalesShape::kDeal : SalesShape::kBroken;
}

// What a reader knows of the report text it reads: where damage is told once.
struct Reading {
  ReportRun& run;
  const std::string& path;
  bool damageTold = false;
  LineTokens tokens;  // the line at hand, cut once

  Reading(ReportRun& r, const std::string& p) : run(r), path(p) {}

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
  // A line among the rows (`row`, of lines of `kind`) that has not their shape, cut into
  // `tokens`: damage when it holds values, a row cut short before its values (left out and told,
  // `cutShort` the reason) when it begins with a code, otherwise a heading, passed over.
  void notARow(std::string_view line, const char* kind, const char* row, const char* cutShort) {
    if (holdsValue(tokens)) {
      damaged(std::string("a line that is no ") + row + " among the " + row + "s", line);
    } else if (beginsWithCode(tokens)) {
      leaveOut(kind, cutShort, line);
    }
  }
};

// Pass D of both boards: the sales-record lines that hold "-" or "[", trimmed. The number of
// stocks whose sales records were read. A line without a deal is a heading of the section (a
// page's continued title, its column headings) or a line of marks, and passed over. Damage: a
// token that shows a deal cut or text run into the records, a stock's first line whose code is no
// number or that runs into another stock's, a line of records before the first stock, a stock's
// name line without its records, a stock's sales records seen a second time.
long salesPass(const ReportLines& lines, size_t& i, Reading& r) {
  const std::string what = passText("Process detail ", "處理買賣數據 ");
  long stocks = 0;
  bool started = false;  // a stock's first line was seen
  r.section(lines, i, what, kDashes19, "sales records", [&](std::string_view line) {
    const std::string_view trimmed = blanksTrimmed(line);
    LineTokens& t = r.tokens;
    t.cut(trimmed);
    // A stock's first line holds a blank followed by "<" (bytes no Chinese character holds as
    // its second): its code and name, then from that "<" on the records.
    size_t first = 1;
    while (first < t.size() && t[first][0] != '<') {
      ++first;
    }
    const bool stockLine = first < t.size();
    if (!stockLine) {
      first = 0;
    }
    bool deals = false;
    for (size_t k = first; k < t.size(); ++k) {
      const SalesShape shape = salesShape(t[k]);
      if (shape == SalesShape::kBroken) {
        r.damaged("a sales-record line broken", line);
        return;
      }
      deals = deals || shape == SalesShape::kDeal;
    }
    SalesLine records{stockLine, 0, t.from(first)};
    if (stockLine) {
      started = true;
      const std::string_view code = t[0];
      records.code = static_cast<int>(numberOf(code));
      const bool another = std::any_of(t.begin() + static_cast<std::ptrdiff_t>(first) + 1, t.end(),
                                       [](std::string_view token) { return token[0] == '<'; });
      if (!isDigits(code) || another) {
        r.damaged("sales-record lines run together", line);
      } else if (records.code > 0 && !r.run.salesSeen.insert(records.code).second) {
        r.damaged(
            "the sales records of stock " + std::to_string(records.code) + " come a second time",
            line);
      } else if (records.code <= 0) {
        r.leaveOut("sales-record", "its code is no stock code", line);
      } else {
        ++stocks;
      }
    } else if (!deals) {
      if (t.size() > 1 && beginsWithCode(t)) {
        // A code and a name without the records that follow them on a stock's first line.
        r.damaged("a sales-record line broken", line);
      }
      return;  // a heading, or marks alone
    } else if (!started) {
      r.damaged("a sales record before the first stock of the sales records", line);
    }
    // Only a line that holds "-" or "[" is a line of deals.
    const bool dealLine =
        trimmed.find('-') != std::string_view::npos ||
        (trimmed.find('[') != std::string_view::npos && big5Contains(trimmed, "["));
    if (dealLine && r.run.salesLine) {
      r.run.salesLine(records);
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

// The row with its marks blanked (see blankRowMarks) when it has one: they stand in its first 8
// bytes, where no byte of a Chinese character can be taken for one.
std::string_view rowWithoutMarks(std::string_view line, std::string& room) {
  const std::string_view head = line.substr(0, 8);
  if (head.find_first_of("*%#") == std::string_view::npos) {
    return line;
  }
  room = blankRowMarks(std::string(line));
  return room;
}

// A quotation row in its columns, from the row's tokens: the code is the text before the first
// blank; the English name the 15 bytes after the blanks behind the code, the Chinese name the 16
// bytes after it; then the values, each token behind the names (the first one less any part of it
// within the names).
struct RowColumns {
  std::string_view code;
  std::string_view eng;
  std::string_view chi;
  std::string_view rest;  // all behind the names, trimmed
  std::vector<std::string_view> values;
};

void columnsOf(const LineTokens& t, RowColumns& c) {
  c.values.clear();
  c.code = t.empty() ? std::string_view() : t[0];
  c.eng = c.chi = c.rest = {};
  if (t.size() < 2) {
    return;
  }
  std::string_view row = t.line();
  row = row.substr(0, row.find_last_not_of(' ') + 1);
  const size_t names = t.offset(1);
  c.eng = big5Prefix(row.substr(names), 15);
  c.chi = big5Prefix(row.substr(names + c.eng.size()), 16);
  const size_t end = names + c.eng.size() + c.chi.size();
  c.rest = blanksTrimmed(row.substr(end));
  for (size_t k = 1; k < t.size(); ++k) {
    const size_t from = t.offset(k);
    const size_t to = from + t[k].size();
    if (to > end) {
      c.values.push_back(from >= end ? t[k] : row.substr(end, to - end));
    }
  }
}

// The tokens behind the names of a quotation row of `day`: the currency (from 04/04/2011 on), the
// six prices, the shares traded and the turnover.
size_t valuesOfRow(Date day) {
  return !day.isEmpty() && day >= kSkipValueFrom ? 9 : 8;
}

// Why a quotation row is no whole row, or nothing when it is one: its code is no stock code, or
// its values stop short.
std::string brokenRow(const RowColumns& c, Date day) {
  if (!isDigits(c.code) || numberOf(c.code) <= 0) {
    return "its code is no stock code";
  }
  if (big5Contains(c.rest, "TRADING SUSPENDED")) {
    return {};
  }
  return c.values.size() < valuesOfRow(day) ? "it holds fewer values than a quotation"
                                            : std::string();
}

// The stock record of a quotation row. The values are cut one token at a time: with none left
// behind a token, the token cut is empty (0) and the last one stays for the turnover.
StockRecord rowRecord(const RowColumns& c, const std::string& board, Date day) {
  StockRecord r;
  r.day = day;
  r.code = static_cast<int>(numberOf(c.code));
  r.engName = std::string(c.eng);
  r.chiName = big5RemoveAll(blanksTrimmed(c.chi), "\xA1\x40");
  if (r.code <= 0) {
    r.code = 0;
    return r;
  }
  r.board = board;
  if (big5Contains(c.rest, "TRADING SUSPENDED")) {
    r.suspended = true;
    return r;
  }
  size_t next = 0;
  const size_t n = c.values.size();
  auto cut = [&]() -> std::string_view { return next + 1 < n ? c.values[next++] : ""; };
  if (!day.isEmpty() && day >= kSkipValueFrom) {
    cut();
  }
  double* values[] = {&r.preClose, &r.bid, &r.ask, &r.high, &r.low, &r.close, &r.shares};
  for (double* v : values) {
    *v = numberOf(cut());
  }
  r.turnover = n == 0 ? 0 : numberOf(c.values[std::min(next, n - 1)]);
  if (board != "GEM" && (big5Contains(r.engName, "@") || big5Contains(r.engName, "#") ||
                         r.engName.compare(0, 4, "EFN ") == 0)) {
    r.board = "WAR";
  }
  return r;
}

// The quotation rows of pass B; the number of rows taken, -1 when the section has no end. Every
// line with the shape of a row is judged: one that cannot be read is left out and told. A line
// without values is a heading, passed over, or a row cut short before its values, left out and
// told. Any other text among the rows, a closing line run together with other text and a stock
// quoted a second time are damage.
long quotationPass(const ReportLines& lines, size_t& i, Reading& r, const std::string& what,
                   const std::string& board, SummaryData& out) {
  long rows = 0;
  std::string room;
  RowColumns columns;
  const bool ended = r.section(lines, i, what, kDashes19, "quotations", [&](std::string_view line) {
    LineTokens& t = r.tokens;
    t.cut(rowWithoutMarks(line, room));
    if (!quotationShaped(t)) {
      r.notARow(line, "quotation", "quotation", "it holds fewer values than a quotation");
      return;
    }
    columnsOf(t, columns);
    if (columns.values.size() > valuesOfRow(r.run.tradeDate)) {
      // More values than one row holds: rows whose line ends were lost.
      r.damaged("quotation rows run together in one line", line);
      return;
    }
    if (const std::string why = brokenRow(columns, r.run.tradeDate); !why.empty()) {
      r.leaveOut("quotation", why, line);
      return;
    }
    StockRecord s = rowRecord(columns, board, r.run.tradeDate);
    if (!r.run.quoted.insert(s.code).second) {
      r.damaged("stock " + std::to_string(s.code) + " is quoted a second time", line);
      return;
    }
    out.stocks.push_back(std::move(s));
    ++rows;
  });
  return ended ? rows : -1;
}

// The short-selling rows of pass F. A line without values is a heading, passed over, or a row cut
// short before its values, left out and told; so is a row that cannot be read. Any other text
// among the rows, a closing line run together with other text and a stock listed a second time
// are damage.
void shortPass(const ReportLines& lines, size_t& i, Reading& r, const std::string& what,
               SummaryData& out) {
  std::set<int> listed;
  r.section(lines, i, what, kDashes15, "short-selling rows", [&](std::string_view line) {
    LineTokens& t = r.tokens;
    t.cut(line);
    if (!shortShaped(t)) {
      r.notARow(line, "short-selling", "short-selling row",
                "its values do not read as a short-selling row");
      return;
    }
    if (std::count_if(t.begin() + 2, t.end(), isNumberToken) > 4) {
      // More values than one row holds: rows whose line ends were lost.
      r.damaged("short-selling rows run together in one line", line);
      return;
    }
    // The code, a name, the short shares and turnover, the shares and turnover of the day.
    const std::string_view code = t[0];
    ShortSellRecord s;
    s.day = r.run.tradeDate;
    s.code = static_cast<int>(numberOf(code));
    if (!isDigits(code) || s.code <= 0) {
      r.leaveOut("short-selling", "its code is no stock code", line);
      return;
    }
    if (t.size() != 6 || !isNumberToken(t[2])) {
      r.leaveOut("short-selling", "its values do not read as a short-selling row", line);
      return;
    }
    if (!listed.insert(s.code).second) {
      r.damaged("stock " + std::to_string(s.code) + " is listed a second time", line);
      return;
    }
    s.shortShares = numberOf(t[2]);
    s.shortTurnover = numberOf(t[3]);
    s.shares = numberOf(t[4]);
    s.turnover = numberOf(t[5]);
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
  LineTokens tokens;
  tokens.cut(blanksTrimmed(line));
  RowColumns columns;
  columnsOf(tokens, columns);
  return rowRecord(columns, board, day);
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
