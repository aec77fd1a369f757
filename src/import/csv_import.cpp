/*
 * Imports one CSV file that the user picks, either one stock's daily prices into DLYSUMY or the
 * market index into HSINDEX. CsvRun::run binds its PRIVATE variables so the form can read and set
 * them by name, detects the line end, opens the tables exclusively and shows the form. When the
 * form returns true, the stock code and then every line are checked: passContent fills m_rows and
 * m_errors through checkLine. Only a file with no refused line, and only when Check Only is off,
 * reaches doImport. The import writes the rows first and then fills each day's previous value from
 * its neighbouring stored row. The free functions below split and date the lines and read the
 * stock code from the file's name.
 */
#include "import/csv_import.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "common/app_state.h"
#include "common/language.h"
#include "common/low_level_files.h"
#include "common/stock_code_scrambler.h"
#include "common/text_file_lines.h"
#include "import/import_forms.h"
#include "import/import_tables.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"

namespace import {

using namespace kit::literals;
using xbase::Date;
using xbase::Value;

namespace {

// Largest values the daily tables hold: prices N7,3, index points N8,2, shares N12.
constexpr double kMaxPrice = 999.999;
constexpr double kMaxIndex = 99999.99;
constexpr double kMaxShares = 999999999999.0;
// An index close below 1000 points is refused as an error, as is one above kMaxIndex.
constexpr double kLowestIndex = 1000;
// The code of a price file's name when its number is too large for any stock (and an int).
constexpr int kNoStockCode = 1000000;

// True when the text begins with a number (blanks, a sign, digits or a point and a digit).
bool beginsWithNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) {
    return false;
  }
  if (text[i] == '+' || text[i] == '-') {
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
  }
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
}

std::string digitsOf(int n) {
  return std::to_string(n);
}

// A checked row of either file.
struct CsvRow {
  // Left empty when the line passed but gives no row, which is an index file's holiday.
  Date day;
  double high = 0, low = 0, close = 0, shares = 0;
};

enum class Kind { kPrice, kIndex };

// One run of a CSV import: its PRIVATE variables and steps.
class CsvRun {
 public:
  explicit CsvRun(Kind kind) : m_kind(kind) {}
  void run();

 private:
  std::vector<ImportTable> tables() const;
  bool passStockCode();
  bool passContent();
  std::optional<std::string> checkLine(const CsvLine& line, CsvRow& row);
  void doImport();
  void importPrices();
  void importIndex();

  Kind m_kind;
  // Set by the form: true only when the user confirmed.
  Value xRet{false};
  Value xInFile{std::string()};
  Value xLineMode{std::string()};
  // Starts true, so the form opens with Check Only on.
  Value xCheckOnly{true};
  Value xIsReplace{false};
  Value xMsgLine1{std::string()};
  Value xMsgLine2{std::string()};
  Value xMsgLine3{std::string()};
  // "\r\n" only for the mode "CRLF"; any other mode, an empty one too, reads lines ending in "\n".
  std::string m_delim;
  // Set only for a price file; checkLine and importPrices key DLYSUMY with it.
  int m_stCode = 0;
  std::vector<CsvRow> m_rows;
  std::vector<std::string> m_errors;
};

std::vector<ImportTable> CsvRun::tables() const {
  // The price import also reads the non-trade days (shared), so that a holiday is refused.
  if (m_kind == Kind::kPrice) {
    return {{"STMAST", {"STMAST1"}},
            {"DLYSUMY", {"DLYSUMY1"}},
            {"RESTDAY", {"RESTDAY1"}, false, /*shared=*/true}};
  }
  return {{"HSINDEX", {"HSINDEX1"}}, {"RESTDAY", {"RESTDAY1"}}};
}

void CsvRun::run() {
  // The names stay bound only while `privates` lives, which is the whole run, form included.
  kit::PrivateScope privates{{"xRet", &xRet},
                             {"xInFile", &xInFile},
                             {"xLineMode", &xLineMode},
                             {"xCheckOnly", &xCheckOnly},
                             {"xIsReplace", &xIsReplace},
                             {"xMsgLine1", &xMsgLine1},
                             {"xMsgLine2", &xMsgLine2},
                             {"xMsgLine3", &xMsgLine3}};
  xMsgLine1 = m_kind == Kind::kPrice
                  ? common::engChi("YYYY-MM-DD,Dummy,High,Low,Close,Volume,Dummy",
                                   "YYYY-MM-DD,備用,最高價,最低價,收市價,成交股數,備用"_b5)
                  : common::engChi("YYYY-MM-DD,Dummy,Dummy,Dummy,Close,Volume,Dummy",
                                   "YYYY-MM-DD,備用,備用,備用,收市價,成交股數,備用"_b5);
  xMsgLine2 = common::engChi("(Import start from second row)", "(資料由第二行開始匯入)"_b5);
  xMsgLine3 = common::engChi("(Please run CheckOnly once before import)",
                             "(為安全起見,匯入前請檢查資料最少一次)"_b5);

  std::optional<std::string> chosen = kit::ui().openFile(
      {common::engChi("Please select CSV file", "請選擇CSV股價檔案"_b5), "*.CSV", ""});
  if (!chosen) {
    return;
  }
  xInFile = *chosen;
  xLineMode = DETECTLINEMODE(*chosen);
  // An undetected mode only warns; the form still opens and may set xLineMode.
  if (xLineMode.text().empty()) {
    kit::DBMSGERR(common::engChi("Cannot determine linefeed mode !", "找不到換行模式 !"_b5));
  }
  // The tables are opened from the program's folder, whatever folder the dialog went through.
  std::error_code ec;
  // The error code is ignored: on failure the folder stays where the dialog left it.
  std::filesystem::current_path(common::app().pExePath, ec);
  const std::vector<ImportTable> list = tables();
  if (openTables(list, /*exclusive=*/true, 2) && setOrders(list)) {
    CsvImportForm& form = m_kind == Kind::kPrice ? STM108F() : STM109F();
    form.EXE("a");
    if (xRet.logical()) {
      m_delim = xLineMode.text() == "CRLF" ? "\r\n" : "\n";
      // The stock code is checked before the content, because checkLine keys DLYSUMY by m_stCode.
      if ((m_kind == Kind::kIndex || passStockCode()) && passContent()) {
        if (xCheckOnly.logical()) {
          kit::DBMSGW(common::engChi("Validation Pass !", "檢查完成而且資料正確 ! "_b5));
        } else {
          doImport();
        }
      }
    }
  }
  // Runs whether or not the opening succeeded.
  closeTables(list);
}

bool CsvRun::passStockCode() {
  const std::string& name = xInFile.text();
  // The dialog gives a path with a folder, so a name without '/' is not expected here.
  if (name.rfind('/') == std::string::npos) {
    kit::DBMSGERR("System Error on " + name);
    return false;
  }
  // For example, ".../00005.CSV" gives 5, and codeKey(5) must be found in STMAST.
  m_stCode = csvStockCode(name);
  xbase::WorkArea* stmast = table("STMAST");
  if (stmast == nullptr || !stmast->seek(codeKey(m_stCode)).ok() || !stmast->found()) {
    kit::DBMSGERR(common::engChi("Stock code not found ", " 找不到股票號碼 "_b5) +
                  codeKey(m_stCode));
    return false;
  }
  return true;
}

bool CsvRun::passContent() {
  const std::string& name = xInFile.text();
  const int handle = openTextFile(name);
  if (handle < 0) {
    return false;
  }
  kit::DBMSGON(common::engChi("Checking......", "檢查中......"_b5));
  // The whole file is read and closed before any line is judged.
  std::vector<CsvLine> lines = readCsvLines(handle, m_delim);
  common::FCLOSE(handle);
  for (const CsvLine& line : lines) {
    CsvRow row;
    std::optional<std::string> error = checkLine(line, row);
    if (error) {
      m_errors.push_back(*error + digitsOf(line.number));
    } else if (!row.day.isEmpty()) {
      m_rows.push_back(row);
    }
  }
  kit::DFINKEY(1);
  kit::DBMSGOFF();
  SAYERRORS(m_errors, common::engChi("TotalError:", "總共錯誤:"_b5));
  // A single refused line refuses the whole file.
  return m_errors.empty();
}

// The message of the first check that the line fails, without its number; nothing when it
// passes. A holiday line of the index file passes without a row (`row.day` stays empty).
std::optional<std::string> CsvRun::checkLine(const CsvLine& line, CsvRow& row) {
  std::string shown;
  const Date day = csvLineDate(line.text, &shown);
  if (day.isEmpty()) {
    return shown + common::engChi(" Trade day error on line ", " 交易日錯誤, 行數 "_b5);
  }
  const std::string weekend = common::engChi("Not a trade day on line ", "不是交易日, 行數 "_b5);
  // Days that dayOfWeek() numbers 1 and 7 are refused as weekend days before any field is read.
  if (day.dayOfWeek() == 1 || day.dayOfWeek() == 7) {
    return weekend;
  }
  // Always seven fields, so f[2] to f[5] exist even for a short line.
  const std::vector<std::string> f = splitCsvLine(line.text);
  xbase::WorkArea& restday = *table("RESTDAY");
  const std::string duplicate = common::engChi("Record duplicate on line ", "資料重複, 行數 "_b5);
  if (m_kind == Kind::kIndex) {
    const double value = xbase::val(f[4]);
    const double shares = xbase::val(f[5]);
    // The value is checked before the holiday test, so a holiday line with a bad value is still
    // refused.
    if (value < kLowestIndex || value > kMaxIndex || shares < 0 || shares > kMaxShares) {
      return common::engChi("HSI value error on line ", "恆指數值錯誤, 行數 "_b5);
    }
    if (!isTradeDay(restday, day)) {
      return std::nullopt;  // a holiday: no row, no error
    }
    xbase::WorkArea& hsindex = *table("HSINDEX");
    // With Replace on, an existing row is not a duplicate; the import then overwrites it.
    if (!xIsReplace.logical() && hsindex.seek(dateKey(day)).ok() && hsindex.found()) {
      return duplicate;
    }
    row.day = day;
    row.close = value;
    row.shares = shares;
    return std::nullopt;
  }
  // A weekday holiday holds no prices either.
  if (!isTradeDay(restday, day)) {
    // A weekday holiday gets the same message as a weekend day.
    return weekend;
  }
  xbase::WorkArea& dlysumy = *table("DLYSUMY");
  if (!xIsReplace.logical() && dlysumy.seek(dailyKey(m_stCode, day)).ok() && dlysumy.found()) {
    return duplicate;
  }
  row.high = xbase::val(f[2]);
  row.low = xbase::val(f[3]);
  row.close = xbase::val(f[4]);
  row.shares = xbase::val(f[5]);
  // Every price must be there, above 0 and within the table's room.
  for (int i : {2, 3, 4}) {
    const double price = xbase::val(f[static_cast<size_t>(i)]);
    if (!beginsWithNumber(f[static_cast<size_t>(i)]) || price <= 0 || price > kMaxPrice) {
      return common::engChi("Price error on line ", "股價錯誤, 行數 "_b5);
    }
  }
  if (row.shares < 0 || row.shares > kMaxShares) {
    return common::engChi("Price error on line ", "股價錯誤, 行數 "_b5);
  }
  // A low above the high can never satisfy this, so such a line always fails here.
  if (row.close < row.low || row.close > row.high) {
    return common::engChi("Closing price error on line ", "收市價要在最高和最低之間, 行數 "_b5);
  }
  row.day = day;
  return std::nullopt;
}

void CsvRun::doImport() {
  // Reached when every line was blank or, for an index file, a holiday.
  if (m_rows.empty()) {
    kit::DBMSGERR(common::engChi("Nothing to do !", "無任何匯入  !"_b5));
    return;
  }
  kit::DBMSGON(common::engChi("Import.....", "匯入中......"_b5));
  if (m_kind == Kind::kPrice) {
    importPrices();
  } else {
    importIndex();
  }
}

void CsvRun::importPrices() {
  xbase::WorkArea& dlysumy = *table("DLYSUMY");
  // DLYSUMY stores the stock's scrambled code in StCode2.
  const std::string code2 = common::STENCODE(m_stCode);
  xbase::Status s;
  // Once a call fails, `s` stays failed and the remaining rows are passed over.
  for (const CsvRow& r : m_rows) {
    if (s.ok()) {
      s = dlysumy.seek(dailyKey(m_stCode, r.day));
    }
    if (s.ok() && !dlysumy.found()) {
      // A new row gets its key fields on append; the prices follow in the replace.
      s = dlysumy.append({{"StCode2", code2}, {"TxDate", r.day}});
    }
    if (s.ok()) {
      s = dlysumy.replace(
          {{"DlyHigh", r.high}, {"DlyLow", r.low}, {"DlyClo", r.close}, {"ShaTrade", r.shares}});
    }
  }
  // The previous close of each imported day: the close of the stock's next older stored day.
  for (const CsvRow& r : m_rows) {
    if (!s.ok()) {
      break;
    }
    s = dlysumy.seek(dailyKey(m_stCode, r.day));
    if (!s.ok() || !dlysumy.found()) {
      continue;
    }
    // Kept so that the imported row can be found again after reading its neighbour.
    const uint32_t recno = dlysumy.recno();
    s = dlysumy.skip(1);
    // At the end of the table or at another stock, PreClo is left as it was.
    if (s.ok() && !dlysumy.eof() && textOf(dlysumy, "StCode2") == code2) {
      const double previous = numberOf(dlysumy, "DlyClo");
      s = dlysumy.goTo(recno);
      if (s.ok()) {
        s = dlysumy.replace("PreClo", previous);
      }
    }
  }
  if (s.ok()) {
    s = dlysumy.sync();
  }
  // The progress window is closed before any error box is shown.
  kit::DBMSGOFF();
  if (!s.ok()) {
    kit::DBMSGERR(s.message());
    return;
  }
  kit::DBMSGW(common::engChi("Import Completed !", "匯入完成 !"_b5));
}

void CsvRun::importIndex() {
  xbase::WorkArea& hsindex = *table("HSINDEX");
  xbase::Status s;
  for (const CsvRow& r : m_rows) {
    if (s.ok()) {
      s = hsindex.seek(dateKey(r.day));
    }
    if (s.ok() && !hsindex.found()) {
      s = hsindex.append({{"TxDate", r.day}});
    }
    if (s.ok()) {
      s = hsindex.replace("DlyHsi", r.close);
    }
    // A stored volume that is not 0 is kept, even when Replace is on.
    if (s.ok() && numberOf(hsindex, "ShaTrade") == 0) {
      s = hsindex.replace("ShaTrade", r.shares);
    }
  }
  // The previous index of each imported day: the value of the next older stored day, when set.
  for (const CsvRow& r : m_rows) {
    if (!s.ok()) {
      break;
    }
    s = hsindex.seek(dateKey(r.day));
    if (!s.ok() || !hsindex.found()) {
      continue;
    }
    const uint32_t recno = hsindex.recno();
    s = hsindex.skip(1);
    // No stock test is needed here; an older row whose index is 0 leaves PreHsi unchanged.
    if (s.ok() && !hsindex.eof()) {
      const double previous = numberOf(hsindex, "DlyHsi");
      if (previous != 0) {
        s = hsindex.goTo(recno);
        if (s.ok()) {
          s = hsindex.replace("PreHsi", previous);
        }
      }
    }
  }
  if (s.ok()) {
    s = hsindex.sync();
  }
  kit::DFINKEY(1);
  kit::DBMSGOFF();
  if (!s.ok()) {
    kit::DBMSGERR(s.message());
    return;
  }
  kit::DBMSGW(common::engChi("Import Completed !", "匯入完成 !"_b5));
}

}  // namespace

std::string DETECTLINEMODE(const std::string& path) {
  // A missing file keeps `first` empty, which gives "".
  int handle = common::FILE(path) ? common::FOPEN(path, common::kFoRead) : -1;
  std::string first;
  if (handle >= 0) {
    first = common::FREADLN(handle);
    common::FCLOSE(handle);
  }
  // CR LF is tested first because it also holds LF.
  if (first.find("\r\n") != std::string::npos) {
    return "CRLF";
  }
  return first.find('\n') != std::string::npos ? "LF" : "";
}

std::vector<CsvLine> readCsvLines(int handle, const std::string& delimiter) {
  std::vector<CsvLine> lines;
  int number = 1;
  (void)common::FREADLN(handle, 1, 80, delimiter);  // the header
  while (!common::FEOF(handle)) {
    // The text is read in pieces of at most 80 bytes; the delimiter is cut off after the blanks
    // are trimmed.
    std::string text = xbase::allTrim(common::FREADLN(handle, 1, 80, delimiter));
    if (text.size() >= delimiter.size() &&
        text.compare(text.size() - delimiter.size(), delimiter.size(), delimiter) == 0) {
      text.resize(text.size() - delimiter.size());
    }
    // Blank lines are counted even though they are not kept.
    ++number;
    if (!text.empty()) {
      lines.push_back({number, std::move(text)});
    }
  }
  return lines;
}

std::vector<std::string> splitCsvLine(const std::string& line) {
  // Traced: "a,b,,c" gives "a", "b" and "" for the first three fields; the next three find no
  // comma and read ""; the seventh field is "c".
  std::vector<std::string> fields(7);
  size_t comma = line.find(',');
  fields[0] = line.substr(0, comma);
  std::string rest = comma == std::string::npos ? std::string() : line.substr(comma + 1);
  for (size_t i = 1; i < 6; ++i) {
    comma = rest.find(',');
    if (comma == std::string::npos) {
      continue;  // the field reads empty; the rest stays for the next one
    }
    fields[i] = rest.substr(0, comma);
    rest = xbase::allTrim(rest.substr(comma + 1));
  }
  fields[6] = rest;
  return fields;
}

Date csvLineDate(const std::string& line, std::string* shown) {
  // Guards substr, which throws when the start lies past the end.
  auto part = [&line](size_t from, size_t count) {
    return from < line.size() ? line.substr(from, count) : std::string();
  };
  // Fixed places only; the separators between the parts are not checked.
  const std::string year = part(0, 4), month = part(5, 2), day = part(8, 2);
  if (shown != nullptr) {
    *shown = day + "/" + month + "/" + year;
  }
  // Each part must be exactly its width in digits, otherwise it is -1.
  auto number = [](const std::string& text, size_t width) {
    if (text.size() != width) {
      return -1;
    }
    int n = 0;
    for (char c : text) {
      if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
        return -1;
      }
      n = n * 10 + (c - '0');
    }
    return n;
  };
  return Date::fromYmd(number(year, 4), number(month, 2), number(day, 2));
}

int csvStockCode(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A name shorter than four characters becomes "", which gives code 0.
  name = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
  // Clamped before the cast: a name of many digits is no stock, and no STMAST row has it.
  const double code = beginsWithNumber(name) ? xbase::val(name) : 0;
  // For example, "12345678901.CSV" reads as more than a million and becomes kNoStockCode, while
  // "-5.CSV" stays -5.
  return code >= kNoStockCode || code <= -kNoStockCode ? kNoStockCode : static_cast<int>(code);
}

void XSTM108() {
  CsvRun(Kind::kPrice).run();
}

void XSTM109() {
  CsvRun(Kind::kIndex).run();
}

}  // namespace import
