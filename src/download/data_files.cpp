#include "download/data_files.h"

#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "common/app_state.h"
#include "common/low_level_files.h"
#include "common/stock_code_scrambler.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"

namespace download {
namespace {

using xbase::Date;
using xbase::Result;
using xbase::Status;

// The day the current checksum record carries, and the last day an older "9997" record counts.
const Date kChecksumDay = Date::fromYmd(2006, 3, 22);

std::string yymmdd(Date day) {
  return day.dtos().substr(2);
}

const std::string& key() {
  return common::app().pDecodeSeed;
}

// `n` scaled to `decimals` (0 to 4) when it lies within a millionth of a whole number below
// 10^15, so that rounding cannot go either way: its magnitude, its sign and the bytes it takes
// written with its point. Otherwise (and for other decimals) nothing: the caller takes the
// general way.
struct WholeScaled {
  unsigned long long magnitude;
  bool negative;
  int length;
};

std::optional<WholeScaled> wholeScaled(double n, int decimals) {
  static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
  static constexpr unsigned long long kPowers[] = {1,
                                                   10,
                                                   100,
                                                   1000,
                                                   10000,
                                                   100000,
                                                   1000000,
                                                   10000000,
                                                   100000000,
                                                   1000000000,
                                                   10000000000,
                                                   100000000000,
                                                   1000000000000,
                                                   10000000000000,
                                                   100000000000000,
                                                   1000000000000000};
  if (decimals < 0 || decimals > 4) {
    return std::nullopt;
  }
  const double scaled = n * kScale[decimals];
  if (!(std::fabs(scaled) < 1e15)) {
    return std::nullopt;
  }
  // Below 10^15 every whole number is a double, and the nearest one is found by the cast.
  const auto whole = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
  if (std::fabs(scaled - static_cast<double>(whole)) > 1e-6) {
    return std::nullopt;
  }
  WholeScaled w;
  w.negative = whole < 0;
  w.magnitude = w.negative ? 0ULL - static_cast<unsigned long long>(whole)
                           : static_cast<unsigned long long>(whole);
  // The digits before the point (at least one), the point and the decimals, the sign.
  int digits = decimals + 1;
  while (digits < 16 && w.magnitude >= kPowers[digits]) {
    ++digits;
  }
  w.length = digits + (decimals > 0 ? 1 : 0) + (w.negative ? 1 : 0);
  return w;
}

// `n` right-aligned in `width` bytes at `out` when wholeScaled() takes it and it fits; false
// otherwise, so that the caller takes the general way.
bool putWholeScaled(double n, int width, int decimals, char* out) {
  const std::optional<WholeScaled> w = wholeScaled(n, decimals);
  if (!w || w->length > width) {
    return false;
  }
  unsigned long long v = w->magnitude;
  char* p = out + width;
  for (int k = 0; k < decimals; ++k) {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  if (decimals > 0) {
    *--p = '.';
  }
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (w->negative) {
    *--p = '-';
  }
  std::memset(out, ' ', static_cast<size_t>(p - out));
  return true;
}

// One field: `n` in `width` with `decimals`, appended to `out` after a comma when `out` is not
// empty. False when the value does not fit (or is not a finite number).
bool putNumber(std::string& out, double n, int width, int decimals) {
  if (!out.empty()) {
    out += ',';
  }
  const size_t at = out.size();
  out.resize(at + width);
  return n == n && (putWholeScaled(n, width, decimals, out.data() + at) ||
                    xbase::strInto(n, width, decimals, out.data() + at));
}

// Whether `n` fits `width` with `decimals`, as putNumber() would write it.
bool fits(double n, int width, int decimals) {
  // Most values are well inside the field: below 10^k - 1 in magnitude, with k the digits the
  // field has before its point (one fewer for a sign), they round to k digits at most.
  const int before = width - decimals - (decimals > 0 ? 1 : 0);
  if (decimals >= 0 && before >= 1 && before <= 15) {
    if (n >= 0 ? n < xbase::kPowersOfTen[before] - 1
               : before >= 2 && n > 1 - xbase::kPowersOfTen[before - 1]) {
      return true;
    }
  }
  if (const std::optional<WholeScaled> w = wholeScaled(n, decimals); w && w->length <= width) {
    return true;
  }
  char field[32];
  return n == n && width < static_cast<int>(sizeof field) &&
         xbase::strInto(n, width, decimals, field);
}

void putText(std::string& out, const std::string& text) {
  if (!out.empty()) {
    out += ',';
  }
  out += text;
}

bool putDay(std::string& out, Date day) {
  if (day.isEmpty()) {
    return false;
  }
  putText(out, day.dtos());
  return true;
}

// `text` padded to `width` bytes; false when it is wider, or when it would end inside a Big5
// character.
bool putPadded(std::string& out, const std::string& text, size_t width) {
  if (text.size() > width) {
    return false;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    if (kit::isBig5Lead(static_cast<unsigned char>(text[i]))) {
      if (i + 1 >= text.size()) {
        return false;
      }
      ++i;
    }
  }
  putText(out, xbase::padRight(text, width));
  return true;
}

Status tooWide(const std::string& what, const std::string& field) {
  return Status::InvalidArgument(what + ": " + field + " does not fit its field");
}

// Fields of a record line: each up to the next comma, trimmed of blanks; the last one runs to
// the end of the line. The views point into `line`.
void splitFieldViews(std::string_view line, size_t count, std::vector<std::string_view>& fields) {
  fields.clear();
  size_t from = 0;
  while (fields.size() + 1 < count) {
    size_t comma = line.find(',', from);
    if (comma == std::string_view::npos) {
      break;
    }
    fields.push_back(line.substr(from, comma - from));
    from = comma + 1;
    while (from < line.size() && line[from] == ' ') {
      ++from;
    }
  }
  fields.push_back(line.substr(std::min(from, line.size())));
}

std::vector<std::string> splitFields(const std::string& line, size_t count) {
  std::vector<std::string_view> views;
  splitFieldViews(line, count, views);
  return std::vector<std::string>(views.begin(), views.end());
}

// A number field: blanks ignored.
double number(std::string_view field) {
  char packed[32];
  size_t n = 0;
  for (char c : field) {
    if (c != ' ') {
      if (n == sizeof packed) {
        std::string digits;
        for (char d : field) {
          if (d != ' ') {
            digits += d;
          }
        }
        return xbase::val(digits);
      }
      packed[n++] = c;
    }
  }
  return xbase::val(std::string_view(packed, n));
}

// True when a number field holds one number and nothing else: blanks around it, a sign, digits
// and at most one point among them.
bool isNumberField(std::string_view field) {
  const size_t first = field.find_first_not_of(' ');
  const size_t last = field.find_last_not_of(' ');
  if (first == std::string_view::npos) {
    return false;
  }
  const std::string_view text = field.substr(first, last - first + 1);
  size_t i = text[0] == '-' ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// A stock code or sequence field: digits, blanks around them.
bool isCodeField(std::string_view field) {
  return isNumberField(field) && field.find_first_of("-.") == std::string_view::npos;
}

// The first of `fields` (their places in `f`) that is no number, as "field n"; "" when all are.
template <typename Fields>
std::string notANumber(const Fields& f, std::initializer_list<size_t> fields) {
  for (size_t i : fields) {
    if (i >= f.size() || !isNumberField(f[i])) {
      return "field " + std::to_string(i + 1) + " is no number";
    }
  }
  return {};
}

// The lines of a restored text, split at CR LF; lines of blanks only are dropped. A record line
// keeps its leading blanks: the scrambler keeps blanks in place and works by place, so a line
// cut at the front would not unscramble.
template <typename Each>
void eachLine(const std::string& text, Each each) {
  std::string line;  // one buffer for all the lines
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find("\r\n", from);
    const size_t next = end == std::string::npos ? text.size() : end + 2;
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string_view whole = std::string_view(text).substr(from, end - from);
    const size_t last = whole.find_last_not_of(' ');
    if (last != std::string_view::npos) {
      line.assign(whole.substr(0, last + 1));
      each(line);
    }
    from = next;
  }
}

// The start of a record line as a log line shows it: its first 20 bytes, each byte that is no
// printable ASCII character shown as "?".
std::string lineHead(std::string_view line) {
  std::string head(line.substr(0, 20));
  for (char& c : head) {
    if (c < 0x20 || c > 0x7E) {
      c = '?';
    }
  }
  return "\"" + head + "\"";
}

// The current-layout stock record of exactly 127 bytes is read by the places of its fields, so
// that a comma inside a name never moves the fields behind it.
bool isCurrentStockShape(const std::string& line) {
  static const int commas[] = {6, 15, 17, 25, 33, 41, 49, 57, 65, 78, 91, 107, 124};
  if (line.size() != 127) {
    return false;
  }
  for (int at : commas) {
    if (line[at - 1] != ',') {
      return false;
    }
  }
  return true;
}

// A stock record; `damage` gets why it cannot be read (a field missing or no number, a
// suspension flag other than "Y", "N" or blank).
StockRecord readStock(const std::string& line, bool oldLayout, std::string& damage) {
  StockRecord r;
  std::vector<std::string> f;
  const size_t fields = oldLayout ? 16 : 14;
  if (!oldLayout && isCurrentStockShape(line)) {
    static const int starts[] = {1, 7, 16, 18, 26, 34, 42, 50, 58, 66, 79, 92, 108, 125};
    static const int widths[] = {5, 8, 1, 7, 7, 7, 7, 7, 7, 12, 12, 15, 16, 3};
    for (int i = 0; i < 14; ++i) {
      f.push_back(line.substr(starts[i] - 1, widths[i]));
    }
  } else {
    // An old-layout record needs its fields up to the turnover; what follows counts only on the
    // first stock record (the market values), read as 0 when it is not there. A current-layout
    // record split into more than its 14 fields has a comma too many, which would move every
    // field behind it into its neighbour's place.
    const size_t needed = oldLayout ? 11 : fields;
    f = splitFields(line, oldLayout ? fields : fields + 1);
    if (f.size() < needed) {
      damage = "holds " + std::to_string(f.size()) + " fields of " + std::to_string(needed);
    } else if (f.size() > fields) {
      damage = "holds more than its " + std::to_string(fields) + " fields";
    }
    f.resize(std::max<size_t>(f.size(), fields));
  }
  if (damage.empty() && !isCodeField(f[0])) {
    damage = "the stock code is no number";
  }
  if (damage.empty()) {
    damage = notANumber(f, {0, 3, 4, 5, 6, 7, 8, 9, 10});
  }
  if (damage.empty() && f[2] != "Y" && f[2] != "N" && f[2] != " " && !f[2].empty()) {
    damage = "the suspension flag is neither Y nor blank";
  }
  if (damage.empty() && !oldLayout && f[13] != "SEC" && f[13] != "GEM" && f[13] != "WAR") {
    damage = "its board code is none of SEC, GEM and WAR";
  }
  r.code = static_cast<int>(number(f[0]));
  r.day = Date::fromDtos(xbase::allTrim(f[1]));
  r.suspended = f[2].substr(0, 1) == "Y";
  r.bid = number(f[3]);
  r.ask = number(f[4]);
  r.high = number(f[5]);
  r.low = number(f[6]);
  r.close = number(f[7]);
  r.preClose = number(f[8]);
  r.shares = number(f[9]);
  r.turnover = number(f[10]);
  if (oldLayout) {
    std::vector<double> market;
    for (size_t i = 11; i < 16; ++i) {
      market.push_back(number(f[i]));
    }
    r.oldMarketValues = market;
  } else {
    r.engName = f[11];
    r.chiName = f[12];
    r.board = f[13];
  }
  return r;
}

}  // namespace

std::string summaryFileName(Date day) {
  return "S" + yymmdd(day) + ".DAT";
}
std::string detailFileName(Date day) {
  return "D" + yymmdd(day) + ".DAT";
}
std::string summaryWorkName(Date day) {
  return "S" + yymmdd(day) + ".TXT";
}
std::string detailWorkName(Date day) {
  return "D" + yymmdd(day) + ".TXT";
}

Result<std::string> formatStockRecord(const StockRecord& r) {
  auto what = [&r] { return "stock " + std::to_string(r.code); };
  std::string out;
  out.reserve(128);
  if (r.code <= 0 || !putNumber(out, r.code, 5, 0)) {
    return tooWide(what(), "the stock code");
  }
  if (!putDay(out, r.day)) {
    return tooWide(what(), "the day");
  }
  putText(out, r.suspended ? "Y" : " ");
  const std::pair<double, const char*> prices[] = {
      {r.bid, "the bid"}, {r.ask, "the ask"},     {r.high, "the high"},
      {r.low, "the low"}, {r.close, "the close"}, {r.preClose, "the previous close"}};
  for (const auto& [p, name] : prices) {
    if (!putNumber(out, r.suspended ? 0 : p, 7, 3)) {
      return tooWide(what(), std::string(name) + " " + xbase::allTrim(xbase::str(p, 16, 3)));
    }
  }
  if (!putNumber(out, r.suspended ? 0 : r.shares, 12, 0) ||
      !putNumber(out, r.suspended ? 0 : r.turnover, 12, 0)) {
    return tooWide(what(), "an amount");
  }
  if (!putPadded(out, r.engName, 15)) {
    return tooWide(what(), "the English name");
  }
  if (!putPadded(out, r.chiName, 16)) {
    return tooWide(what(), "the Chinese name");
  }
  if (r.board != "SEC" && r.board != "GEM" && r.board != "WAR") {
    return tooWide(what(), "the board code");
  }
  putText(out, r.board);
  return out;
}

Result<std::string> formatShortSellRecord(const ShortSellRecord& r) {
  auto what = [&r] { return "short selling of " + std::to_string(r.code); };
  std::string out = "SHORTSELL";
  out.reserve(84);
  if (r.code <= 0 || !putNumber(out, r.code, 5, 0)) {
    return tooWide(what(), "the stock code");
  }
  if (!putDay(out, r.day)) {
    return tooWide(what(), "the day");
  }
  const double amounts[] = {r.shortShares, r.shortTurnover, r.shares, r.turnover};
  for (double a : amounts) {
    if (!putNumber(out, a, 12, 0)) {
      return tooWide(what(), "an amount");
    }
  }
  if (!putNumber(out, r.percent, 6, 2)) {
    return tooWide(what(), "the percentage");
  }
  return out;
}

Result<std::string> formatMarketRecord(const MarketRecord& r) {
  auto what = [] { return std::string("market row"); };
  std::string out = "HSIDATA ";
  out.reserve(70);
  if (!putDay(out, r.day)) {
    return tooWide(what(), "the day");
  }
  if (!putNumber(out, r.index, 8, 2) || !putNumber(out, r.previousIndex, 8, 2)) {
    return tooWide(what(), "the index");
  }
  if (!putNumber(out, r.turnover, 12, 0) || !putNumber(out, r.shares, 12, 0)) {
    return tooWide(what(), "an amount");
  }
  if (!putNumber(out, r.deals, 7, 0)) {
    return tooWide(what(), "the number of deals");
  }
  return out;
}

namespace {

// The dtos() text of the day last asked for: the deals of a file share their day.
class DayText {
 public:
  const std::string& of(Date day) {
    if (m_text.empty() || day != m_day) {
      m_day = day;
      m_text = day.dtos();
    }
    return m_text;
  }

 private:
  Date m_day;
  std::string m_text;
};

// The deal record line of `r` into `out`, which it replaces; the format of formatDealRecord().
Status putDealRecord(std::string& out, const DealRecord& r, DayText& days) {
  out.clear();
  auto what = [&r] {
    return "deal " + std::to_string(r.sequence) + " of " + std::to_string(r.code);
  };
  if (r.code <= 0 || !putNumber(out, r.code, 5, 0)) {
    return tooWide(what(), "the stock code");
  }
  if (r.day.isEmpty()) {
    return tooWide(what(), "the day");
  }
  putText(out, days.of(r.day));
  if (r.sequence <= 0 || !putNumber(out, r.sequence, 4, 0)) {
    return tooWide(what(), "the sequence");
  }
  if (!putNumber(out, r.shares, 12, 0)) {
    return tooWide(what(), "the shares");
  }
  if (!putNumber(out, r.price, 7, 3)) {
    return tooWide(what(), "the price");
  }
  if (!putNumber(out, r.turnover, 12, 0)) {
    return tooWide(what(), "the turnover");
  }
  if (r.mark != "bf" && r.mark != "am" && r.mark != "pm" && r.mark != "af") {
    return tooWide(what(), "the time-of-day mark");
  }
  putText(out, r.mark);
  const std::string_view type =
      r.type == " " || r.type.empty() ? std::string_view("0") : std::string_view(r.type);
  if (type.size() != 1 || std::string_view("CMUYDPX0").find(type[0]) == std::string::npos) {
    return tooWide(what(), "the trade type");
  }
  out += ',';
  out += type;
  return Status::Ok();
}

// Why the values of a deal cannot be true: shares or a price not above 0, a turnover that is not
// dealTurnover() of them; "" when they can.
std::string dealDamage(const DealRecord& r) {
  if (!(r.shares > 0)) {
    return "its shares " + xbase::allTrim(xbase::str(r.shares, 20, 0)) + " are not above 0";
  }
  if (!(r.price > 0)) {
    return "its price " + xbase::allTrim(xbase::str(r.price, 20, 3)) + " is not above 0";
  }
  if (const double turnover = dealTurnover(r.shares, r.price);
      xbase::roundTo(r.turnover, 0) != turnover) {
    return "its turnover " + xbase::allTrim(xbase::str(r.turnover, 20, 0)) +
           " is not its shares times its price, " + xbase::allTrim(xbase::str(turnover, 20, 0));
  }
  return {};
}

}  // namespace

double dealTurnover(double shares, double price) {
  return xbase::roundTo(shares * xbase::roundTo(price, 3), 0);
}

Status dealFits(const DealRecord& r) {
  auto what = [&r] {
    return "deal " + std::to_string(r.sequence) + " of " + std::to_string(r.code);
  };
  if (r.sequence <= 0 || r.sequence > kMaxDealsOfStock) {
    return tooWide(what(), "the sequence");
  }
  if (!fits(r.shares, 12, 0)) {
    return tooWide(what(), "the shares " + xbase::allTrim(xbase::str(r.shares, 20, 0)));
  }
  if (!fits(r.price, 7, 3)) {
    return tooWide(what(), "the price " + xbase::allTrim(xbase::str(r.price, 20, 3)));
  }
  if (!fits(r.turnover, 12, 0)) {
    return tooWide(what(), "the turnover " + xbase::allTrim(xbase::str(r.turnover, 20, 0)));
  }
  if (std::string why = dealDamage(r); !why.empty()) {
    return Status::InvalidArgument(what() + ": " + why);
  }
  return Status::Ok();
}

Result<std::string> formatDealRecord(const DealRecord& r) {
  std::string out;
  DayText days;
  if (Status s = putDealRecord(out, r, days); !s.ok()) {
    return s;
  }
  return out;
}

DataFileWriter::DataFileWriter(Kind kind, std::string workPath, std::string dataPath)
    : m_kind(kind), m_workPath(std::move(workPath)), m_dataPath(std::move(dataPath)) {}

DataFileWriter::~DataFileWriter() {
  discard();
}

void DataFileWriter::discard() {
  m_zip.reset();
  if (m_file != nullptr) {
    std::fclose(m_file);
    m_file = nullptr;
    std::remove(m_workPath.c_str());
  }
}

Status DataFileWriter::open() {
  discard();
  m_file = std::fopen(m_workPath.c_str(), "wb");
  if (m_file == nullptr) {
    return Status::IoError(m_workPath + ": cannot create: " + std::strerror(errno));
  }
  // One gzip member, as common::MYZIP writes it, at the fastest level (the record lines are many
  // and alike).
  m_zip = std::make_unique<GzipMemberWriter>(m_file, m_workPath, Z_BEST_SPEED);
  m_count = 0;
  m_failed = false;
  m_piece.clear();
  m_lineSizes.clear();
  if (Status s = m_zip->start(); !s.ok()) {
    m_failed = true;
    return s;
  }
  return Status::Ok();
}

Status DataFileWriter::submitPiece() {
  GzipMemberWriter::Prepare prepare;
  if (!m_deals.empty()) {
    prepare = [deals = std::exchange(m_deals, {}), seed = key()](std::string& piece) {
      std::string line;
      DayText days;
      piece.reserve(deals.size() * 60);
      for (const DealRecord& d : deals) {
        if (Status s = putDealRecord(line, d, days); !s.ok()) {
          return s;
        }
        common::scrambleInPlace(line.data(), line.size(), seed);
        piece += line;
        piece += "\r\n";
      }
      return Status::Ok();
    };
  } else if (!m_piece.empty()) {
    prepare = [sizes = std::exchange(m_lineSizes, {}), seed = key()](std::string& piece) {
      size_t at = 0;
      for (uint32_t size : sizes) {
        common::scrambleInPlace(piece.data() + at, size, seed);
        at += size + 2;
      }
      return Status::Ok();
    };
  } else {
    return Status::Ok();
  }
  Status s = m_zip->add(std::exchange(m_piece, {}), std::move(prepare));
  m_failed = !s.ok();
  return s;
}

Status DataFileWriter::addLine(const std::string& plainLine) {
  if (m_file == nullptr || m_failed) {
    return Status::IoError(m_workPath + ": not open for writing");
  }
  if (!m_deals.empty()) {
    if (Status s = submitPiece(); !s.ok()) {
      return s;
    }
  }
  m_piece += plainLine;
  m_piece += "\r\n";
  m_lineSizes.push_back(static_cast<uint32_t>(plainLine.size()));
  ++m_count;
  return m_piece.size() < kPieceSize ? Status::Ok() : submitPiece();
}

Status DataFileWriter::addDeal(const DealRecord& deal) {
  if (m_file == nullptr || m_failed) {
    return Status::IoError(m_workPath + ": not open for writing");
  }
  // A deal whose values are wider than its record is refused here, and the file goes on.
  if (Status s = dealFits(deal); !s.ok()) {
    return s;
  }
  if (!m_piece.empty()) {
    if (Status s = submitPiece(); !s.ok()) {
      return s;
    }
  }
  // A deal record line with its line end takes 60 bytes.
  constexpr size_t kDealsInPiece = kPieceSize / 60;
  if (m_deals.empty()) {
    m_deals.reserve(kDealsInPiece);
  }
  m_deals.push_back(deal);
  ++m_count;
  return m_deals.size() < kDealsInPiece ? Status::Ok() : submitPiece();
}

Status DataFileWriter::settle() {
  if (m_file == nullptr || m_failed) {
    return Status::IoError(m_workPath + ": not open for writing");
  }
  Status s = submitPiece();
  if (s.ok()) {
    s = m_zip->drain();
  }
  m_failed = !s.ok();
  return s;
}

Status DataFileWriter::finish() {
  if (m_file == nullptr || m_failed) {
    return Status::IoError(m_workPath + ": not open for writing");
  }
  if (Status s = submitPiece(); !s.ok()) {
    return s;
  }
  if (m_kind == Kind::kSummary) {
    if (m_count > 999999) {
      return tooWide(m_dataPath, "the count of record lines");
    }
    char digits[24];
    std::snprintf(digits, sizeof digits, "%06ld", m_count);
    m_piece += std::string("CHECKSUM,") + digits + "\r\n";
  } else if (m_count > 0) {
    std::string line = "CHECKSUM";
    putDay(line, kChecksumDay);
    putNumber(line, 0, 4, 0);
    putNumber(line, static_cast<double>(m_count), 12, 0);
    putNumber(line, 0, 7, 3);
    putNumber(line, 0, 12, 0);
    putText(line, "--");
    putText(line, "0");
    m_piece += common::DFDECODE(line, key());
    m_piece += "\r\n";
  }
  if (Status s = m_zip->finish(std::exchange(m_piece, {}), nullptr); !s.ok()) {
    m_failed = true;
    return s;
  }
  m_zip.reset();
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  if (!closed || std::rename(m_workPath.c_str(), m_dataPath.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(m_workPath.c_str());
    return Status::IoError(m_dataPath + ": cannot write: " + why);
  }
  return Status::Ok();
}

Status writeSummaryFile(const std::string& folder, Date day, const SummaryData& data,
                        const LeftOut& leftOut) {
  DataFileWriter w(DataFileWriter::Kind::kSummary, folder + summaryWorkName(day),
                   folder + summaryFileName(day));
  if (Status s = w.open(); !s.ok()) {
    return s;
  }
  // A record that cannot be written is left out, and told; the others are written.
  auto add = [&w, &leftOut](const Result<std::string>& line) {
    if (line.ok()) {
      return w.addLine(line.value());
    }
    if (leftOut) {
      leftOut(line.status().message());
    }
    return Status::Ok();
  };
  for (bool growth : {false, true}) {
    for (const StockRecord& r : data.stocks) {
      if ((r.board == "GEM") != growth) {
        continue;
      }
      if (Status s = add(formatStockRecord(r)); !s.ok()) {
        return s;
      }
    }
    if (growth) {
      break;
    }
    for (const ShortSellRecord& r : data.shortSells) {
      if (Status s = add(formatShortSellRecord(r)); !s.ok()) {
        return s;
      }
    }
    if (data.market && data.market->index > 0) {
      if (Status s = add(formatMarketRecord(*data.market)); !s.ok()) {
        return s;
      }
    }
  }
  return w.finish();
}

Status writeDetailFile(const std::string& folder, Date day, const std::vector<DealRecord>& deals,
                       const LeftOut& leftOut) {
  DataFileWriter w(DataFileWriter::Kind::kDetail, folder + detailWorkName(day),
                   folder + detailFileName(day));
  if (Status s = w.open(); !s.ok()) {
    return s;
  }
  for (const DealRecord& r : deals) {
    if (Status s = w.addDeal(r); !s.ok()) {
      if (w.failed()) {
        return s;
      }
      if (leftOut) {
        leftOut(s.message());
      }
    }
  }
  return w.finish();
}

Result<std::string> restoreDataText(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return Status::NotFound(path + ": cannot find the file");
  }
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) {
    return Status::IoError(path + ": cannot start decompression");
  }
  std::string text;
  // The gzip trailer ends with the restored length (of the last member, modulo 2^32): room for
  // it at once spares the text its regrowth.
  in.seekg(0, std::ios::end);
  if (const std::streamoff size = in.tellg(); size >= 18) {
    unsigned char length[4] = {};
    in.seekg(size - 4);
    in.read(reinterpret_cast<char*>(length), 4);
    const size_t restored =
        length[0] | length[1] << 8 | length[2] << 16 | static_cast<size_t>(length[3]) << 24;
    // Deflate shrinks a text 1032 times at the most: a damaged trailer reserves no more.
    if (in && restored <= limit && restored <= static_cast<size_t>(size) * 1032) {
      text.reserve(restored);
    }
  }
  in.clear();
  in.seekg(0);
  std::vector<char> inBuf(64 * 1024);
  std::vector<unsigned char> outBuf(64 * 1024);
  Status status;
  bool ended = false;
  while (status.ok() && !ended) {
    in.read(inBuf.data(), static_cast<std::streamsize>(inBuf.size()));
    const auto got = static_cast<uInt>(in.gcount());
    if (got == 0) {
      status = Status::Corruption(path + ": compressed data cut short");
      break;
    }
    zs.next_in = reinterpret_cast<Bytef*>(inBuf.data());
    zs.avail_in = got;
    do {
      zs.next_out = outBuf.data();
      zs.avail_out = static_cast<uInt>(outBuf.size());
      const int rc = inflate(&zs, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
        status = Status::Corruption(path + ": " + (zs.msg ? zs.msg : "damaged compressed data"));
        break;
      }
      const size_t produced = outBuf.size() - zs.avail_out;
      if (text.size() + produced > limit) {
        status = Status::Corruption(path + ": restores to more than " + std::to_string(limit) +
                                    " bytes");
        break;
      }
      text.append(reinterpret_cast<const char*>(outBuf.data()), produced);
      ended = rc == Z_STREAM_END;
      if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
        break;
      }
    } while (!ended && (zs.avail_out == 0 || zs.avail_in > 0));
  }
  if (status.ok() && (zs.avail_in != 0 || in.peek() != std::char_traits<char>::eof())) {
    status = Status::Corruption(path + ": data after the end of the compressed data");
  }
  inflateEnd(&zs);
  if (!status.ok()) {
    return status;
  }
  return text;
}

Result<SummaryData> readSummaryFile(const std::string& path) {
  Result<std::string> text = restoreDataText(path);
  if (!text.ok()) {
    return text.status();
  }
  SummaryData data;
  long count = 0;
  long expected = -1;
  bool layoutKnown = false;
  std::string damage;  // the first record that cannot be read
  auto damaged = [&](const std::string& why) {
    if (damage.empty() && !why.empty()) {
      damage = "record line " + std::to_string(count) + " " + why;
    }
  };
  eachLine(*text, [&](const std::string& raw) {
    if (raw.compare(0, 8, "CHECKSUM") == 0) {
      const std::string digits = raw.substr(std::min<size_t>(9, raw.size()), 6);
      expected = static_cast<long>(xbase::val(digits));
      return;
    }
    ++count;
    const std::string line = common::DFDECODE(raw, key());
    const std::string first = line.substr(0, line.find(','));
    if (number(first) != 0) {
      if (!layoutKnown) {
        data.oldLayout = line.size() == 136;
        layoutKnown = true;
      }
      std::string why;
      data.stocks.push_back(readStock(line, data.oldLayout, why));
      damaged(why.empty() ? why : "(stock " + xbase::allTrim(first) + ") " + why);
    } else if (line.compare(0, 9, "SHORTSELL") == 0) {
      std::vector<std::string> f = splitFields(line, 8);
      std::string why = f.size() < 8 ? "holds too few fields" : notANumber(f, {1, 3, 4, 5, 6, 7});
      if (why.empty() && !isCodeField(f[1])) {
        why = "the stock code is no number";
      }
      damaged(why.empty() ? why : "(short selling) " + why);
      f.resize(8);
      ShortSellRecord r;
      r.code = static_cast<int>(number(f[1]));
      r.day = Date::fromDtos(xbase::allTrim(f[2]));
      r.shortShares = number(f[3]);
      r.shortTurnover = number(f[4]);
      r.shares = number(f[5]);
      r.turnover = number(f[6]);
      r.percent = number(f[7]);
      data.shortSells.push_back(r);
    } else if (line.compare(0, 7, "HSIDATA") == 0) {
      std::vector<std::string> f = splitFields(line, 7);
      damaged(f.size() < 7 ? "(market) holds too few fields" : notANumber(f, {2, 3, 4, 5, 6}));
      damaged(data.market ? "(market) is a second market record" : "");
      f.resize(7);
      MarketRecord r;
      r.day = Date::fromDtos(xbase::allTrim(f[1]));
      r.index = number(f[2]);
      r.previousIndex = number(f[3]);
      r.turnover = number(f[4]);
      r.shares = number(f[5]);
      r.deals = number(f[6]);
      data.market = r;
    } else {
      // A stock record of the code 0, or a line of another kind than the three: another
      // writer's line, passed over (it still counts as a record line).
      data.passedOver.push_back(
          "record line " + std::to_string(count) + " " + lineHead(line) +
          (isCodeField(first) ? " is a stock record of the code 0" : " is of no known kind") +
          "; passed over");
    }
  });
  if (expected < 0) {
    return Status::Corruption(path + ": no checksum line");
  }
  if (count != expected) {
    return Status::Corruption(path + ": holds " + std::to_string(count) +
                              " record lines, its checksum says " + std::to_string(expected));
  }
  if (!damage.empty()) {
    return Status::Corruption(path + ": " + damage);
  }
  return data;
}

Result<DetailData> readDetailFile(const std::string& path) {
  Result<std::string> text = restoreDataText(path);
  if (!text.ok()) {
    return text.status();
  }
  DetailData data;
  data.deals.reserve(text->size() / 60);  // a deal record line with its line end takes 60 bytes
  long count = 0;                         // the deal records, those passed over too
  long expected = -1;
  std::string damage;  // the first record that cannot be read
  const std::string& seed = key();
  std::string line;                 // the unscrambled line, one buffer for all
  std::vector<std::string_view> f;  // its fields
  eachLine(*text, [&](const std::string& raw) {
    line.assign(raw);
    common::scrambleInPlace(line.data(), line.size(), seed);
    splitFieldViews(line, 8, f);
    const size_t fields = f.size();
    f.resize(8);
    const Date day = Date::fromDtos(xbase::trimmedView(f[1]));
    if (f[0] == "CHECKSUM" || (f[0] == "9997" && !day.isEmpty() && day <= kChecksumDay)) {
      expected = static_cast<long>(number(f[3]));
      return;
    }
    ++count;
    std::string why;
    if (damage.empty()) {
      why = fields < 8 ? "holds " + std::to_string(fields) + " fields of 8"
                       : notANumber(f, {2, 3, 4, 5});
      if (why.empty() && (!isCodeField(f[0]) || !isCodeField(f[2]))) {
        why = "its stock code or sequence is no whole number";
      }
    }
    if (why.empty() && number(f[0]) == 0) {
      // A deal of no stock: counted, not read.
      data.passedOver.push_back("deal record " + std::to_string(count) + " " + lineHead(line) +
                                " is of the stock code 0; passed over");
      return;
    }
    DealRecord& r = data.deals.emplace_back();
    r.code = static_cast<int>(number(f[0]));
    r.day = day;
    r.sequence = static_cast<int>(number(f[2]));
    r.shares = number(f[3]);
    r.price = number(f[4]);
    r.turnover = number(f[5]);
    r.mark = f[6];
    r.type = f[7] == "0" ? std::string_view(" ") : f[7];
    if (why.empty() && damage.empty()) {
      why = dealDamage(r);
    }
    if (!why.empty()) {
      damage = "deal record " + std::to_string(count) + " (" + xbase::allTrim(f[0]) + ") " + why;
    }
  });
  if (count + expected == -1) {
    return data;  // neither a deal nor a checksum record: no data
  }
  if (count != expected) {
    return Status::Corruption(path + ": holds " + std::to_string(count) +
                              " deal records, its checksum record says " +
                              std::to_string(expected));
  }
  if (!damage.empty()) {
    return Status::Corruption(path + ": " + damage);
  }
  data.hasData = true;
  return data;
}

}  // namespace download
