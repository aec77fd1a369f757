#include "import/data_file_import.h"

#include <algorithm>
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

// The prices of a stock agree: none negative, and a stock that traded (a high or a low) has
// 0 < low <= close <= high.
bool pricesAgree(const StockRecord& r) {
  for (double p : {r.bid, r.ask, r.high, r.low, r.close, r.preClose, r.shares, r.turnover}) {
    if (p < 0) {
      return false;
    }
  }
  if (r.high == 0 && r.low == 0) {
    return true;
  }
  return r.low > 0 && r.low <= r.close && r.close <= r.high;
}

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

bool SummaryImport::DODLYSUMY300(const std::string& fileName, bool checkOnly, bool showProgress) {
  const std::string path = dataPath(fileName);
  const std::string name = bareName(fileName);
  if (!present(path)) {
    return false;
  }
  const std::string refusal = common::engChi(path + " has error, please download again !",
                                             path + " 有錯誤 請從新下載 !"_b5);
  xbase::Result<SummaryData> data = download::readSummaryFile(path);
  std::string why = data.ok() ? judge(name, *data) : data.status().message();
  if (!why.empty()) {
    m_messages.refused(refusal);
    common::appendErrorLog(why);
    return false;
  }
  if (checkOnly) {
    return true;
  }
  if (!m_ordersSet) {
    return false;
  }
  if (Status s = write(name, *data, showProgress); !s.ok()) {
    m_messages.box(path + ": " + s.message());
    return false;
  }
  return true;
}

// Why the file may not be written; "" when it may.
std::string SummaryImport::judge(const std::string& fileName, const SummaryData& data) const {
  const Date day = common::GETTRADEDATE(fileName);
  if (day.isEmpty()) {
    return fileName + ": the name holds no trading day";
  }
  auto wrongDay = [&](Date d) { return d != day; };
  for (const StockRecord& r : data.stocks) {
    const std::string which = fileName + ": stock " + std::to_string(r.code);
    if (!codeInRange(r.code)) {
      return which + " is outside 1-99999";
    }
    if (wrongDay(r.day)) {
      return which + " carries another day than " + day.toText();
    }
    if (!pricesAgree(r)) {
      return which + ": its low, close and high disagree";
    }
  }
  for (const ShortSellRecord& r : data.shortSells) {
    const std::string which = fileName + ": short selling of " + std::to_string(r.code);
    if (!codeInRange(r.code)) {
      return which + " is outside 1-99999";
    }
    if (wrongDay(r.day)) {
      return which + " carries another day than " + day.toText();
    }
  }
  if (data.market && wrongDay(data.market->day)) {
    return fileName + ": the market record carries another day than " + day.toText();
  }
  return {};
}

Status SummaryImport::write(const std::string& fileName, const SummaryData& data,
                            bool showProgress) {
  Pacer pacer(showProgress, kSummaryPace,
              fileName + common::engChi(" Import Line ", " 匯入行數 "_b5));
  Status s;
  for (size_t i = 0; i < data.stocks.size() && s.ok(); ++i) {
    pacer.step(i + 1);
    s = writeStock(data.stocks[i]);
  }
  if (!data.oldLayout) {
    for (size_t i = 0; i < data.stocks.size() && s.ok(); ++i) {
      s = updateName(data.stocks[i]);
    }
  }
  double shortTurnover = 0;
  for (const ShortSellRecord& r : data.shortSells) {
    shortTurnover += r.shortTurnover;
  }
  for (size_t i = 0; i < data.shortSells.size() && s.ok(); ++i) {
    s = writeShortSell(data.shortSells[i]);
  }
  // The market row: from the first stock record of an old-layout file, and the market record.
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
  for (size_t i = 0; i < markets.size() && s.ok(); ++i) {
    s = writeMarket(markets[i], shortTurnover);
  }
  if (s.ok()) {
    s = commitAll(tables());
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

Status SummaryImport::writeMarket(const MarketRecord& r, double shortTurnover) {
  xbase::WorkArea& hsindex = *table("HSINDEX");
  Status s = hsindex.seek(dateKey(r.day));
  if (s.ok() && !hsindex.found()) {
    s = hsindex.append({{"TxDate", r.day}});
  }
  if (!s.ok()) {
    return s;
  }
  const double percent = r.turnover == 0 ? 0 : shortTurnover / r.turnover * 100;
  return hsindex.replace({{"DlyHsi", r.index},
                          {"PreHsi", r.previousIndex},
                          {"TurnOver", r.turnover},
                          {"ShaTrade", r.shares},
                          {"NoOfDeal", r.deals},
                          {"ShortTurn", shortTurnover},
                          {"Percent", percent}});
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
  const Date day = fileDay(name);
  if (data.ok()) {
    for (const DealRecord& d : data->deals) {
      if (day.isEmpty() || d.day != day) {
        why = name + ": deal " + std::to_string(d.code) + "/" + std::to_string(d.sequence) +
              " carries another day than its file's";
        break;
      }
    }
  }
  if (!why.empty()) {
    m_messages.refused(common::engChi(path + " has error, please download again !",
                                      path + " 有錯誤, 請從新下載 !"_b5));
    common::appendErrorLog(why);
    return false;
  }
  if (checkOnly) {
    return true;
  }
  if (!m_ordersSet) {
    return false;
  }
  if (Status s = write(name, data->deals, showProgress); !s.ok()) {
    m_messages.box(path + ": " + s.message());
    return false;
  }
  return true;
}

Status DetailImport::write(const std::string& fileName, const std::vector<DealRecord>& deals,
                           bool showProgress) {
  xbase::WorkArea& dlydetl = *table("DLYDETL");
  Pacer pacer(showProgress, kDetailPace,
              fileName + common::engChi(" Import Line ", " 匯入行數 "_b5));
  // The deals of each stock, in the order the stocks first come in the file.
  std::vector<int> codes;
  std::map<int, std::vector<const DealRecord*>> byCode;
  for (const DealRecord& d : deals) {
    std::vector<const DealRecord*>& group = byCode[d.code];
    if (group.empty()) {
      codes.push_back(d.code);
    }
    group.push_back(&d);
  }
  Status s;
  size_t position = 0;
  for (size_t c = 0; c < codes.size() && s.ok(); ++c) {
    const std::vector<const DealRecord*>& group = byCode[codes[c]];
    if (codes[c] == 0) {
      position += group.size();  // counted, never written
      continue;
    }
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
        s = dlydetl.append({{"StCode2", code2}, {"TxDate", d.day}, {"Seq2", d.sequence}});
      } else {
        s = dlydetl.seek(stockDay + xbase::str(d.sequence, 4, 0));
      }
      if (s.ok()) {
        s = dlydetl.replace({{"ShaTrade", d.shares},
                             {"StPrice", d.price},
                             {"TurnOver", d.turnover},
                             {"AmPm", d.mark},
                             {"TxType", d.type}});
      }
    }
  }
  if (s.ok()) {
    s = dlydetl.sync();  // on the disk before the file counts as imported
  }
  return s;
}

}  // namespace import
