#include "import/data_file_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/app_state.h"
#include "common/date_helpers.h"
#include "common/error_log.h"
#include "common/language.h"
#include "common/low_level_files.h"
#include "common/stock_code_scrambler.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"

namespace import {

using namespace kit::literals;
using download::DealRecord;
using download::MarketRecord;
using download::ShortSellRecord;
using download::StockRecord;
using download::SummaryData;
using xbase::Date;
using xbase::Status;

namespace {

constexpr int kSummaryPace = 543;
constexpr int kDetailPace = 1234;
constexpr int kLowestCode = 1;
constexpr int kHighestCode = 99999;

// The file's full name: a name with a folder as it is, a bare name in the daily data folder.
std::string dataPath(const std::string& fileName) {
  return fileName.find('/') != std::string::npos ? fileName : common::app().pDlyDatDir + fileName;
}

std::string bareName(const std::string& fileName) {
  const size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

bool codeInRange(int code) {
  return code >= kLowestCode && code <= kHighestCode;
}

// True when the text holds a control character (Big5 bytes are all above them).
bool hasControl(const std::string& text) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      return true;
    }
  }
  return false;
}

// A number as a log line shows it.
std::string shown(double n) {
  return xbase::allTrim(xbase::str(n, 20, 3));
}

// Named values of one row, for the checks that judge the row.
using NamedValues = std::initializer_list<std::pair<const char*, double>>;

// The room of a table's fields: whether a value can be stored in a field. Values well within a
// number field's width are let through at once; the others are tried as the table would store
// them.
class FieldRoom {
 public:
  explicit FieldRoom(const char* tableName) : m_area(table(tableName)), m_name(tableName) {
    if (m_area != nullptr) {
      m_scratch.assign(static_cast<size_t>(m_area->schema().recordLength()), ' ');
    }
  }
  // Why the row cannot be written: the first value that is negative or does not fit its field;
  // "" when all can.
  std::string misfit(NamedValues values) {
    for (const auto& [field, value] : values) {
      if (value < 0) {
        return "its " + std::string(field) + " " + shown(value) + " is negative";
      }
      if (!fits(field, value)) {
        return "its " + std::string(field) + " " + shown(value) + " does not fit " + m_name;
      }
    }
    return {};
  }
  bool fits(const char* field, double value) {
    const Room& room = roomOf(field);
    return room.index < 0 || value < room.surely ||
           xbase::encodeField(m_area->schema().field(room.index), xbase::Value(value),
                              m_scratch.data())
               .ok();
  }

 private:
  struct Room {
    const char* field;
    int index;      // in the table; -1 when it has no such field
    double surely;  // a number below this fits (0 for a field that is no number)
  };
  const Room& roomOf(const char* field) {
    for (const Room& r : m_rooms) {
      if (r.field == field) {
        return r;
      }
    }
    Room r{field, m_area == nullptr ? -1 : m_area->fieldIndex(field), 0};
    if (r.index >= 0) {
      const xbase::FieldDescriptor& f = m_area->schema().field(r.index);
      if (f.type == xbase::FieldType::kNumeric) {
        // Whole places less one, so that rounding can never reach the width.
        r.surely = std::pow(10.0, f.width - (f.decimals > 0 ? f.decimals + 1 : 0) - 1);
      }
    }
    m_rooms.push_back(r);
    return m_rooms.back();
  }

  xbase::WorkArea* m_area;
  std::string m_name;
  std::string m_scratch;
  std::vector<Room> m_rooms;
};

// A progress counter that rewrites the message window every `pace` steps.
class Pacer {
 public:
  Pacer(bool show, int pace, std::string prefix)
      : m_show(show), m_pace(pace), m_prefix(std::move(prefix)) {}
  void step(size_t position) {
    if (m_show && ++m_count >= m_pace) {
      kit::DBMSGUPD(m_prefix + std::to_string(position));
      m_count = 0;
    }
  }

 private:
  bool m_show;
  int m_pace;
  int m_count = 0;
  std::string m_prefix;
};

Status commitAll(const std::vector<ImportTable>& tables) {
  for (const ImportTable& t : tables) {
    if (xbase::WorkArea* area = table(t.name)) {
      if (Status s = area->sync(); !s.ok()) {  // on the disk before the file counts as imported
        return s;
      }
    }
  }
  return Status::Ok();
}

}  // namespace

// ---- UnitMessages --------------------------------------------------------------------------

void UnitMessages::refused(const std::string& text, double seconds) const {
  common::SAYANDKEEPERROR(m_unattended ? 0 : seconds, text);
}

void UnitMessages::box(const std::string& text) const {
  if (m_unattended) {
    common::appendErrorLog(text);
  } else {
    kit::DBMSGERR(text);
  }
}

// ---- ImportUnit ----------------------------------------------------------------------------

bool ImportUnit::conclude(const std::string& path, const std::string& refusal,
                          const std::string& why, const std::vector<std::string>& notes,
                          bool checkOnly, const std::function<xbase::Status()>& write) {
  if (!why.empty()) {
    m_messages.refused(refusal);
    common::appendErrorLog(why);
    return false;
  }
  for (const std::string& note : notes) {
    common::appendErrorLog(note);
  }
  if (checkOnly) {
    return true;
  }
  if (!m_ordersSet) {
    return false;
  }
  if (Status s = write(); !s.ok()) {
    m_messages.box(common::engChi("Import failed: ", "匯入失敗: "_b5) + path + ": " + s.message());
    return false;
  }
  return true;
}

bool ImportUnit::present(const std::string& path) const {
  if (common::FILE(path)) {
    return true;
  }
  m_messages.box(common::engChi("Cannot find " + path, "找不到檔案 "_b5 + path));
  return false;
}

// ---- SummaryImport -------------------------------------------------------------------------

const std::vector<ImportTable>& SummaryImport::tables() {
  static const std::vector<ImportTable> list = {
      {"DLYNEWS", {"DLYNEWS1"}, true},
      {"DLYSUMY", {"DLYSUMY1"}},
      {"HSINDEX", {"HSINDEX1"}},
      {"SHORTSL", {"SHORTSL1", "SHORTSL2"}},
      {"STMAST", {"STMAST1", "STMAST2", "STMAST3"}, true},
      {"B4NAME", {"B4NAME1"}, true},
  };
  return list;
}

// ---- Judging a file's rows --------------------------------------------------------------------

// The market row of the day as it is written to HSINDEX.
struct MarketRow {
  Date day;
  double index = 0, previousIndex = 0, turnover = 0, shares = 0, deals = 0, shortTurnover = 0,
         percent = 0;
};

// A summary file judged: the rows to write, and one log line for each row that is written
// although its values disagree or that is left out.
struct SummaryPlan {
  std::vector<const StockRecord*> daily;
  std::vector<const ShortSellRecord*> shortSells;
  std::vector<MarketRow> markets;
  std::vector<std::string> notes;
};

struct DetailPlan {
  std::vector<const DealRecord*> deals;
  std::vector<std::string> notes;
};

namespace {

// The market rows of a file: from the first stock record of an old-layout file, and the market
// record. A value that is negative or does not fit its HSINDEX field is written as 0, noted.
void planMarkets(const std::string& fileName, const SummaryData& data, double shortTurnover,
                 SummaryPlan& plan) {
  std::vector<MarketRecord> markets;
  if (data.oldLayout && !data.stocks.empty() && data.stocks.front().oldMarketValues) {
    const std::vector<double>& v = *data.stocks.front().oldMarketValues;
    MarketRecord m;
    m.day = data.stocks.front().day;
    double* parts[] = {&m.index, &m.previousIndex, &m.turnover, &m.shares, &m.deals};
    for (size_t i = 0; i < std::size(parts) && i < v.size(); ++i) {
      *parts[i] = v[i];
    }
    markets.push_back(m);
  }
  if (data.market) {
    markets.push_back(*data.market);
  }
  FieldRoom room("HSINDEX");
  for (const MarketRecord& m : markets) {
    MarketRow row{m.day, m.index, m.previousIndex, m.turnover, m.shares, m.deals, shortTurnover, 0};
    row.percent = m.turnover == 0 ? 0 : shortTurnover / m.turnover * 100;
    const std::pair<const char*, double*> fields[] = {
        {"DlyHsi", &row.index},      {"PreHsi", &row.previousIndex},
        {"TurnOver", &row.turnover}, {"ShaTrade", &row.shares},
        {"NoOfDeal", &row.deals},    {"ShortTurn", &row.shortTurnover},
        {"Percent", &row.percent}};
    for (const auto& [field, value] : fields) {
      if (std::string why = room.misfit({{field, *value}}); !why.empty()) {
        plan.notes.push_back(fileName + ": the market row of " + m.day.toText() + ": " + why +
                             "; written as 0");
        *value = 0;
      }
    }
    plan.markets.push_back(row);
  }
}

// Judges a summary file of the trading day `day`: why it is damaged and may not be written at
// all ("" when it is sound), and otherwise, in `plan`, what is written of it.
std::string judgeSummary(const std::string& fileName, Date day, const SummaryData& data,
                         SummaryPlan& plan) {
  if (day.isEmpty()) {
    return fileName + ": the name holds no trading day";
  }
  const std::string otherDay = " carries another day than " + day.toText();
  FieldRoom daily("DLYSUMY");
  std::set<int> codes;
  for (const StockRecord& r : data.stocks) {
    const std::string which = fileName + ": stock " + std::to_string(r.code);
    if (!codeInRange(r.code)) {
      return which + " is outside 1-99999";
    }
    if (r.day != day) {
      return which + otherDay;
    }
    if (!codes.insert(r.code).second) {
      return which + " comes twice";
    }
    if (hasControl(r.engName) || hasControl(r.chiName) || hasControl(r.board)) {
      return which + ": its name or board holds a control character";
    }
    const std::string why = daily.misfit({{"BidClo", r.bid},
                                          {"AskClo", r.ask},
                                          {"DlyHigh", r.high},
                                          {"DlyLow", r.low},
                                          {"DlyClo", r.close},
                                          {"PreClo", r.preClose},
                                          {"ShaTrade", r.shares},
                                          {"TurnOver", r.turnover}});
    if (!why.empty()) {
      plan.notes.push_back(which + " left out: " + why);
      continue;
    }
    // A stock that traded (a high or a low) has 0 < low <= close <= high; a close outside its
    // day's range is written as read.
    if ((r.high != 0 || r.low != 0) && !(r.low > 0 && r.low <= r.close && r.close <= r.high)) {
      plan.notes.push_back(which + ": the close " + shown(r.close) + " lies outside the low " +
                           shown(r.low) + " and the high " + shown(r.high) + "; imported as read");
    }
    plan.daily.push_back(&r);
  }
  FieldRoom shortsl("SHORTSL");
  std::set<int> shortCodes;
  double shortTurnover = 0;
  for (const ShortSellRecord& r : data.shortSells) {
    const std::string which = fileName + ": short selling of " + std::to_string(r.code);
    if (!codeInRange(r.code)) {
      return which + " is outside 1-99999";
    }
    if (r.day != day) {
      return which + otherDay;
    }
    if (!shortCodes.insert(r.code).second) {
      return which + " comes twice";
    }
    const std::string why = shortsl.misfit({{"ShortSha", r.shortShares},
                                            {"ShortTurn", r.shortTurnover},
                                            {"ShaTrade", r.shares},
                                            {"TurnOver", r.turnover},
                                            {"Percent", r.percent}});
    if (!why.empty()) {
      plan.notes.push_back(which + " left out: " + why);
      continue;
    }
    shortTurnover += r.shortTurnover;
    plan.shortSells.push_back(&r);
  }
  if (data.market && data.market->day != day) {
    return fileName + ": the market record" + otherDay;
  }
  planMarkets(fileName, data, shortTurnover, plan);
  return {};
}

// The lines the reader passed over, each a note of the file named, ahead of the notes on its rows.
void passedOver(const std::string& fileName, const std::vector<std::string>& lines,
                std::vector<std::string>& notes) {
  std::vector<std::string> named;
  named.reserve(lines.size() + notes.size());
  for (const std::string& line : lines) {
    named.push_back(fileName + ": " + line);
  }
  named.insert(named.end(), notes.begin(), notes.end());
  notes = std::move(named);
}

// Judges a detail file of the trading day `day` as judgeSummary() does.
std::string judgeDetail(const std::string& fileName, Date day, const std::vector<DealRecord>& deals,
                        DetailPlan& plan) {
  FieldRoom dlydetl("DLYDETL");
  auto which = [&fileName](int code, int sequence) {
    return fileName + ": deal " + std::to_string(sequence) + " of stock " + std::to_string(code);
  };
  // Stock and sequence of every deal, to find one that comes twice.
  std::vector<uint64_t> keys;
  keys.reserve(deals.size());
  for (const DealRecord& d : deals) {
    if (day.isEmpty() || d.day != day) {
      return which(d.code, d.sequence) + " carries another day than its file's";
    }
    if (!codeInRange(d.code) || d.sequence < 1) {
      return which(d.code, d.sequence) + ": its stock code or sequence is out of range";
    }
    keys.push_back(uint64_t{static_cast<uint32_t>(d.code)} << 32 |
                   static_cast<uint32_t>(d.sequence));
    if (d.mark != "bf" && d.mark != "am" && d.mark != "pm" && d.mark != "af") {
      return which(d.code, d.sequence) + ": its time-of-day mark is none of bf, am, pm, af";
    }
    if (d.type.size() != 1 || std::string_view(" CMUYDPX").find(d.type[0]) == std::string::npos) {
      return which(d.code, d.sequence) + ": its trade type is unknown";
    }
    const std::string why = dlydetl.misfit({{"Seq2", static_cast<double>(d.sequence)},
                                            {"ShaTrade", d.shares},
                                            {"StPrice", d.price},
                                            {"TurnOver", d.turnover}});
    if (!why.empty()) {
      plan.notes.push_back(which(d.code, d.sequence) + " left out: " + why);
      continue;
    }
    plan.deals.push_back(&d);
  }
  std::sort(keys.begin(), keys.end());
  if (auto twice = std::adjacent_find(keys.begin(), keys.end()); twice != keys.end()) {
    return which(static_cast<int>(*twice >> 32), static_cast<int>(*twice & 0xFFFFFFFFu)) +
           " comes twice";
  }
  return {};
}

}  // namespace

bool SummaryImport::DODLYSUMY300(const std::string& fileName, bool checkOnly, bool showProgress) {
  const std::string path = dataPath(fileName);
  const std::string name = bareName(fileName);
  if (!present(path)) {
    return false;
  }
  const std::string refusal = common::engChi(path + " has error, please download again !",
                                             path + " 有錯誤 請從新下載 !"_b5);
  // Every check that may refuse the file runs here, before the first write.
  xbase::Result<SummaryData> data = download::readSummaryFile(path);
  SummaryPlan plan;
  std::string why = data.ok() ? judgeSummary(name, common::GETTRADEDATE(name), *data, plan)
                              : data.status().message();
  if (data.ok()) {
    passedOver(name, data->passedOver, plan.notes);
  }
  return conclude(path, refusal, why, plan.notes, checkOnly,
                  [&] { return write(name, *data, plan, showProgress); });
}

Status SummaryImport::write(const std::string& fileName, const SummaryData& data,
                            const SummaryPlan& plan, bool showProgress) {
  Pacer pacer(showProgress, kSummaryPace,
              fileName + common::engChi(" Import Line ", " 匯入行數 "_b5));
  Status s;
  for (size_t i = 0; i < plan.daily.size() && s.ok(); ++i) {
    pacer.step(i + 1);
    s = writeStock(*plan.daily[i]);
  }
  if (!data.oldLayout) {
    for (size_t i = 0; i < data.stocks.size() && s.ok(); ++i) {
      s = updateName(data.stocks[i]);
    }
  }
  for (size_t i = 0; i < plan.shortSells.size() && s.ok(); ++i) {
    s = writeShortSell(*plan.shortSells[i]);
  }
  // The market row last, once the rest of the day is on disk: a day is in HSINDEX only when
  // all of it was written.
  if (s.ok()) {
    s = commitAll(tables());
  }
  for (size_t i = 0; i < plan.markets.size() && s.ok(); ++i) {
    s = writeMarket(plan.markets[i]);
  }
  if (s.ok()) {
    s = table("HSINDEX")->commit();
  }
  return s;
}

Status SummaryImport::writeStock(const StockRecord& r) {
  xbase::WorkArea& dlysumy = *table("DLYSUMY");
  Status s = dlysumy.seek(dailyKey(r.code, r.day));
  if (!s.ok()) {
    return s;
  }
  if (!dlysumy.found()) {
    s = dlysumy.append({{"StCode2", common::STENCODE(r.code)}, {"TxDate", r.day}});
  }
  if (!s.ok()) {
    return s;
  }
  return dlysumy.replace({{"IsSuspend", std::string(r.suspended ? "Y" : " ")},
                          {"BidClo", r.bid},
                          {"AskClo", r.ask},
                          {"DlyHigh", r.high},
                          {"DlyLow", r.low},
                          {"DlyClo", r.close},
                          {"PreClo", r.preClose},
                          {"ShaTrade", r.shares},
                          {"TurnOver", r.turnover}});
}

Status SummaryImport::updateName(const StockRecord& r) {
  xbase::WorkArea& stmast = *table("STMAST");
  Status s = stmast.seek(codeKey(r.code));
  if (!s.ok()) {
    return s;
  }
  if (!stmast.found()) {
    return stmast.append({{"StCode", r.code},
                          {"StChiName", r.chiName},
                          {"StEngName", r.engName},
                          {"TypeCode", r.board},
                          {"NameStart", r.day}});
  }
  // The same name: the stored English name begins with the file's (the Chinese name takes no
  // part); a rename only on a day after the stored name began.
  const std::string stored = xbase::allTrim(textOf(stmast, "StEngName"));
  const std::string given = xbase::allTrim(r.engName);
  const Date nameStart = dateOf(stmast, "NameStart");
  if (stored.compare(0, given.size(), given) == 0 || r.day <= nameStart) {
    return Status::Ok();
  }
  s = table("B4NAME")->append({{"StCode", r.code},
                               {"NameStart", nameStart},
                               {"StChiName", textOf(stmast, "StChiName")},
                               {"StEngName", textOf(stmast, "StEngName")}});
  if (s.ok()) {
    s = stmast.replace({{"StChiName", r.chiName},
                        {"StEngName", r.engName},
                        {"TypeCode", r.board},
                        {"NameStart", r.day},
                        {"WarExpiry", Date()}});
  }
  return s;
}

Status SummaryImport::writeShortSell(const ShortSellRecord& r) {
  double high = 0, low = 0, close = 0, preClose = 0;
  xbase::WorkArea& dlysumy = *table("DLYSUMY");
  Status s = dlysumy.seek(dailyKey(r.code, r.day));
  if (s.ok() && dlysumy.found()) {
    high = numberOf(dlysumy, "DlyHigh");
    low = numberOf(dlysumy, "DlyLow");
    close = numberOf(dlysumy, "DlyClo");
    preClose = numberOf(dlysumy, "PreClo");
  }
  xbase::WorkArea& shortsl = *table("SHORTSL");
  if (s.ok()) {
    s = shortsl.seek(codeKey(r.code) + dateKey(r.day));
  }
  if (!s.ok()) {
    return s;
  }
  if (!shortsl.found()) {
    s = shortsl.append({{"StCode", r.code}, {"TxDate", r.day}});
  }
  if (!s.ok()) {
    return s;
  }
  return shortsl.replace({{"ShortSha", r.shortShares},
                          {"ShortTurn", r.shortTurnover},
                          {"ShaTrade", r.shares},
                          {"TurnOver", r.turnover},
                          {"Percent", r.percent},
                          {"DlyHigh", high},
                          {"DlyLow", low},
                          {"DlyClo", close},
                          {"PreClo", preClose}});
}

Status SummaryImport::writeMarket(const MarketRow& r) {
  xbase::WorkArea& hsindex = *table("HSINDEX");
  Status s = hsindex.seek(dateKey(r.day));
  if (!s.ok()) {
    return s;
  }
  // A new row is appended whole, so that no blank row of the day is ever left behind.
  if (!hsindex.found()) {
    return hsindex.append({{"TxDate", r.day},
                           {"DlyHsi", r.index},
                           {"PreHsi", r.previousIndex},
                           {"TurnOver", r.turnover},
                           {"ShaTrade", r.shares},
                           {"NoOfDeal", r.deals},
                           {"ShortTurn", r.shortTurnover},
                           {"Percent", r.percent}});
  }
  return hsindex.replace({{"DlyHsi", r.index},
                          {"PreHsi", r.previousIndex},
                          {"TurnOver", r.turnover},
                          {"ShaTrade", r.shares},
                          {"NoOfDeal", r.deals},
                          {"ShortTurn", r.shortTurnover},
                          {"Percent", r.percent}});
}

// ---- DetailImport --------------------------------------------------------------------------

const std::vector<ImportTable>& DetailImport::tables() {
  static const std::vector<ImportTable> list = {
      {"DLYDETL", {"DLYDETL1"}},
      {"RESTDAY", {"RESTDAY1"}, true},
  };
  return list;
}

Date DetailImport::fileDay(const std::string& fileName) {
  return common::GETTRADEDATE(bareName(fileName));
}

bool DetailImport::ISTRADEDAY(const std::string& fileName) {
  const Date day = fileDay(fileName);
  xbase::WorkArea* restday = table("RESTDAY");
  // A name without a day is judged by its records (which then cannot match it).
  return day.isEmpty() || restday == nullptr || isTradeDay(*restday, day);
}

bool DetailImport::DODLYDETL301(const std::string& fileName, bool checkOnly, bool showProgress) {
  if (!ISTRADEDAY(fileName)) {
    return true;
  }
  const std::string path = dataPath(fileName);
  const std::string name = bareName(fileName);
  if (!present(path)) {
    return false;
  }
  xbase::Result<download::DetailData> data = download::readDetailFile(path);
  std::string why = data.ok() ? std::string() : data.status().message();
  if (data.ok() && !data->hasData) {
    m_messages.refused(common::engChi("No data on " + name, "無買賣數據 "_b5 + name));
    if (!m_messages.unattended()) {
      kit::DFINKEY(300);
    }
    return true;
  }
  // Every check that may refuse the file runs here, before the first write.
  DetailPlan plan;
  if (data.ok()) {
    why = judgeDetail(name, fileDay(name), data->deals, plan);
    passedOver(name, data->passedOver, plan.notes);
  }
  return conclude(path,
                  common::engChi(path + " has error, please download again !",
                                 path + " 有錯誤, 請從新下載 !"_b5),
                  why, plan.notes, checkOnly,
                  [&] { return write(name, plan.deals, showProgress); });
}

Status DetailImport::write(const std::string& fileName, const std::vector<const DealRecord*>& deals,
                           bool showProgress) {
  xbase::WorkArea& dlydetl = *table("DLYDETL");
  Pacer pacer(showProgress, kDetailPace,
              fileName + common::engChi(" Import Line ", " 匯入行數 "_b5));
  // The deals of each stock, in the order the stocks first come in the file.
  std::vector<int> codes;
  std::map<int, std::vector<const DealRecord*>> byCode;
  for (const DealRecord* d : deals) {
    std::vector<const DealRecord*>& group = byCode[d->code];
    if (group.empty()) {
      codes.push_back(d->code);
    }
    group.push_back(d);
  }
  // The fields' positions, found once for the million rows of a day.
  const int fStCode2 = dlydetl.fieldIndex("StCode2");
  const int fTxDate = dlydetl.fieldIndex("TxDate");
  const int fSeq2 = dlydetl.fieldIndex("Seq2");
  const int fShaTrade = dlydetl.fieldIndex("ShaTrade");
  const int fStPrice = dlydetl.fieldIndex("StPrice");
  const int fTurnOver = dlydetl.fieldIndex("TurnOver");
  const int fAmPm = dlydetl.fieldIndex("AmPm");
  const int fTxType = dlydetl.fieldIndex("TxType");
  for (int f : {fStCode2, fTxDate, fSeq2, fShaTrade, fStPrice, fTurnOver, fAmPm, fTxType}) {
    if (f < 0) {
      return Status::NotFound("DLYDETL lacks a field of the deals");
    }
  }
  Status s;
  size_t position = 0;
  for (size_t c = 0; c < codes.size() && s.ok(); ++c) {
    const std::vector<const DealRecord*>& group = byCode[codes[c]];
    const Date day = group.front()->day;
    const std::string code2 = common::STENCODE(codes[c]);
    const std::string stockDay = code2 + dateKey(day);
    std::set<int> inFile;
    for (const DealRecord* d : group) {
      inFile.insert(d->sequence);
    }
    // The stored deals of the stock and day: those the file no longer holds go.
    std::set<int> stored;
    std::vector<uint32_t> stale;
    s = dlydetl.seek(stockDay);
    const bool anyStored = s.ok() && dlydetl.found();
    while (s.ok() && anyStored && !dlydetl.eof() && textOf(dlydetl, "StCode2") == code2 &&
           dateOf(dlydetl, "TxDate") == day) {
      const int seq = static_cast<int>(numberOf(dlydetl, "Seq2"));
      if (inFile.count(seq) != 0) {
        stored.insert(seq);
      } else {
        stale.push_back(dlydetl.recno());
      }
      s = dlydetl.skip(1);
    }
    for (size_t k = 0; k < stale.size() && s.ok(); ++k) {
      s = dlydetl.goTo(stale[k]);
      if (s.ok()) {
        s = dlydetl.deleteRecord();
      }
    }
    for (size_t k = 0; k < group.size() && s.ok(); ++k) {
      const DealRecord& d = *group[k];
      pacer.step(++position);
      if (stored.count(d.sequence) == 0) {
        // A new deal is written once, whole: it enters the index once, with its final key.
        s = dlydetl.appendAt({{fStCode2, code2},
                              {fTxDate, d.day},
                              {fSeq2, d.sequence},
                              {fShaTrade, d.shares},
                              {fStPrice, d.price},
                              {fTurnOver, d.turnover},
                              {fAmPm, d.mark},
                              {fTxType, d.type}});
        continue;
      }
      s = dlydetl.seek(stockDay + xbase::str(d.sequence, 4, 0));
      if (s.ok()) {
        s = dlydetl.replaceAt({{fShaTrade, d.shares},
                               {fStPrice, d.price},
                               {fTurnOver, d.turnover},
                               {fAmPm, d.mark},
                               {fTxType, d.type}});
      }
    }
  }
  if (s.ok()) {
    s = dlydetl.sync();  // on the disk before the file counts as imported
  }
  return s;
}

}  // namespace import
